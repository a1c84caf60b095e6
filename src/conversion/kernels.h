#pragma once

// The engine's one choice between its fast paths and their plain references:
// the vector kernels (SSE2 compares, SSSE3 shuffles) and the readers' reading
// of lines by a remembered layout. Each fast path has a plain reference beside
// it that gives the same result for every input; the choice is made once,
// before main, and every fast path asks it.
//
// HEXQUILL_SCALAR_ONLY=1 in the environment, or a build with the CMake option
// HEXQUILL_SCALAR_ONLY, makes the plain paths run everywhere.
#if defined(__SSE2__) && (defined(__x86_64__) || defined(__i386__))
#define HEXQUILL_VECTOR_KERNELS 1
#else
#define HEXQUILL_VECTOR_KERNELS 0
#endif

namespace hexquill {

struct Kernels {
    bool sse2 = false;      // the build's baseline has SSE2 (x86)
    bool ssse3 = false;     // and the processor runs SSSE3
    bool shortcuts = false; // lines read by a remembered layout, one or many at a time

    // Only the plain references.
    static Kernels plain() { return {}; }
    // Every fast path the build and the processor run.
    static Kernels best();
    bool operator==(const Kernels&) const = default;
};

namespace detail {
extern Kernels chosenKernels;
}

// The choice in force.
inline const Kernels& kernels() { return detail::chosenKernels; }

// Sets the choice, for tests and benchmarks that compare both ways (not while
// a reading runs); returns the choice before.
Kernels useKernels(const Kernels& choice);

// Puts the choice before back when it goes.
class ScopedKernels {
public:
    explicit ScopedKernels(const Kernels& choice) : before_(useKernels(choice)) {}
    ~ScopedKernels() { useKernels(before_); }
    ScopedKernels(const ScopedKernels&) = delete;
    ScopedKernels& operator=(const ScopedKernels&) = delete;

private:
    Kernels before_;
};

} // namespace hexquill
