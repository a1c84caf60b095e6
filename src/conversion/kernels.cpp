/*
 * Makes the fast-path choice once, while statics are initialised, from the build, the processor
 * and the environment. It also lets tests swap the choice in force and get the old one back.
 */
#include "conversion/kernels.h"

#include <cstdlib>
#include <cstring>

namespace hexquill {

namespace {

Kernels chooseOnce()
{
#if defined(HEXQUILL_SCALAR_ONLY)
    return Kernels::plain();
#else
    const char* plain = std::getenv("HEXQUILL_SCALAR_ONLY");
    // Any non-empty value other than "0" selects the plain paths, while unset, empty or "0" keep
    // the best ones.
    if (plain != nullptr && *plain != '\0' && std::strcmp(plain, "0") != 0)
        return Kernels::plain();
    return Kernels::best();
#endif
}

} // namespace

Kernels Kernels::best()
{
    Kernels best;
    best.shortcuts = true;
#if HEXQUILL_VECTOR_KERNELS
    best.sse2 = true;
    // Chosen before main, perhaps before the library's own look at the processor.
    __builtin_cpu_init();
    best.ssse3 = __builtin_cpu_supports("ssse3");
#endif
    return best;
}

Kernels detail::chosenKernels = chooseOnce();

Kernels useKernels(const Kernels& choice)
{
    const Kernels before = detail::chosenKernels;
    detail::chosenKernels = choice;
    return before;
}

} // namespace hexquill
