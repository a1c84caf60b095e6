#include "stream_converter.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <new>
#include <variant>
#include <vector>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif
#if defined(__linux__)
#include <sys/mman.h>
#endif

#include "dump_line.h"
#include "pair_walk.h"
#include "table_writers.h"

// The stream writers produce byte for byte what the pane writers leave in the
// output pane, but write straight into large output blocks: a big dump turns
// into millions of lines, and building each one as a string first would cost
// more than everything else together.
namespace hexquill {

std::optional<TableKind> tableKindFromName(std::string_view name)
{
    if (name == "asm") return TableKind::Asm;
    if (name == "cpp") return TableKind::Cpp;
    if (name == "delphi") return TableKind::Delphi;
    if (name == "vb") return TableKind::Vb;
    return std::nullopt;
}

namespace {

// Output collected in one block and handed on when full. Writers ask for room
// first and may then copy fixed-size pieces that run past what they keep.
class OutputBlock {
public:
    explicit OutputBlock(ByteSink& sink) : sink_(sink), data_(std::make_unique_for_overwrite<char[]>(capacity_)) {}

    // Room for at least bytes more (at most kSlack at a time). The block
    // starts small, so that a short text costs no large buffer, and grows to
    // its full size before it is handed on.
    char* room(std::size_t bytes)
    {
        if (size_ + bytes > capacity_) {
            if (capacity_ < kCapacity)
                grow();
            else
                flush();
        }
        return data_.get() + size_;
    }
    void advanceTo(const char* end) { size_ = static_cast<std::size_t>(end - data_.get()); }
    std::size_t size() const { return size_; }
    void truncate(std::size_t size) { size_ = size; }

    void write(std::string_view bytes)
    {
        if (bytes.empty())
            return;
        while (size_ + bytes.size() > capacity_ && capacity_ < kCapacity)
            grow();
        if (size_ + bytes.size() <= kBlockSize) {
            std::memcpy(data_.get() + size_, bytes.data(), bytes.size());
            size_ += bytes.size();
            return;
        }
        flush();
        sink_.write(bytes);
    }

    void flush()
    {
        if (size_ > 0)
            sink_.write(std::string_view(data_.get(), size_));
        size_ = 0;
    }

    static constexpr std::size_t kSlack = 4096;

private:
    void grow()
    {
        const std::size_t capacity = std::min(capacity_ * 4, kCapacity);
        auto data = std::make_unique_for_overwrite<char[]>(capacity);
        std::memcpy(data.get(), data_.get(), size_);
        data_ = std::move(data);
        capacity_ = capacity;
    }

    static constexpr std::size_t kBlockSize = 1u << 20;
    static constexpr std::size_t kCapacity = kBlockSize + kSlack;
    ByteSink& sink_;
    std::size_t capacity_ = 4 * kSlack;
    std::unique_ptr<char[]> data_;
    std::size_t size_ = 0;
};

// A short text kept in a zero-padded array, so that it can be copied with one
// fixed-size move.
template <std::size_t N>
struct PaddedText {
    explicit PaddedText(std::string_view text) : length(std::min(text.size(), N))
    {
        std::memcpy(bytes, text.data(), length);
    }
    char* copyTo(char* at) const
    {
        std::memcpy(at, bytes, N);
        return at + length;
    }
    char bytes[N] = {};
    std::size_t length;
};

char* copyPair(char* at, std::string_view pair)
{
    if (pair.size() == 2) {
        at[0] = pair[0];
        at[1] = pair[1];
        return at + 2;
    }
    // A pair past the end of a line is empty, and may have no data at all.
    if (!pair.empty())
        std::memcpy(at, pair.data(), pair.size());
    return at + pair.size();
}

// Holds the C++ table's elements until the end. A few megabytes and more go
// on Linux into an anonymous mapping that grows in place and asks for
// transparent huge pages: tens of megabytes then cost a few dozen page faults
// instead of thousands, and growing copies nothing. Less stays on the heap.
class HeldBytes {
public:
    HeldBytes() = default;
    HeldBytes(const HeldBytes&) = delete;
    HeldBytes& operator=(const HeldBytes&) = delete;
    ~HeldBytes() { release(); }

    std::size_t size() const { return size_; }
    std::string_view view() const { return {data_, size_}; }
    void reserve(std::size_t bytes)
    {
        if (bytes > capacity_)
            grow(bytes);
    }
    void append(std::string_view bytes)
    {
        if (size_ + bytes.size() > capacity_)
            grow(std::max(size_ + bytes.size(), capacity_ * 2));
        if (!bytes.empty())
            std::memcpy(data_ + size_, bytes.data(), bytes.size());
        size_ += bytes.size();
    }
    void truncate(std::size_t size) { size_ = std::min(size, size_); }
    void release()
    {
        if (mapped_)
            unmap();
        else
            delete[] data_;
        data_ = nullptr;
        size_ = capacity_ = 0;
        mapped_ = false;
    }

private:
    static constexpr std::size_t kHugePage = 2u << 20;

    void grow(std::size_t bytes)
    {
        // Once mapped, always mapped: the mapping only grows.
        if ((bytes >= kHugePage || mapped_) && growMapping(bytes))
            return;
        const std::size_t capacity = std::max<std::size_t>(bytes, 4096);
        char* memory = new char[capacity];
        if (size_)
            std::memcpy(memory, data_, size_);
        delete[] data_;
        data_ = memory;
        capacity_ = capacity;
    }

    // Moves the bytes to a mapping of at least bytes; false where there is none.
    bool growMapping([[maybe_unused]] std::size_t bytes)
    {
#if defined(__linux__)
        const std::size_t capacity = (bytes + kHugePage - 1) / kHugePage * kHugePage;
        void* memory = mapped_ ? ::mremap(data_, capacity_, capacity, MREMAP_MAYMOVE)
                               : ::mmap(nullptr, capacity, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
        if (memory == MAP_FAILED)
            throw std::bad_alloc();
        ::madvise(memory, capacity, MADV_HUGEPAGE);
        if (!mapped_ && size_)
            std::memcpy(memory, data_, size_);
        if (!mapped_)
            delete[] data_;
        data_ = static_cast<char*>(memory);
        capacity_ = capacity;
        mapped_ = true;
        return true;
#else
        return false;
#endif
    }

    void unmap()
    {
#if defined(__linux__)
        ::munmap(data_, capacity_);
#endif
    }

    char* data_ = nullptr;
    std::size_t size_ = 0;
    std::size_t capacity_ = 0;
    bool mapped_ = false;
};

// table[12] := $0A;  or  table(12) = &H0A
class AssignmentStream {
public:
    AssignmentStream(AssignmentStyle style, std::string_view tableName, OutputBlock& out)
        : prefix_(std::string(tableName) + std::string(style.open)), middle_(style.middle),
          close_(std::string(style.close) + "\n"), out_(out)
    {
    }
    void lineStart() {}
    void lineEnd() {}
    void pair(std::string_view pair)
    {
        byteNumber_.increment();
        char* at = out_.room(kPiece * 4 + pair.size());
        at = prefix_.copyTo(at);
        at = byteNumber_.copyTo(at);
        static_assert(DecimalCounter::kPaddedSize <= kPiece);
        at = middle_.copyTo(at);
        at = copyPair(at, pair);
        at = close_.copyTo(at);
        out_.advanceTo(at);
    }

private:
    static constexpr std::size_t kPiece = 32;
    PaddedText<kPiece> prefix_, middle_, close_;
    DecimalCounter byteNumber_;
    OutputBlock& out_;
};

// db 055h,08Bh,0ECh
class AsmStream {
public:
    explicit AsmStream(OutputBlock& out) : out_(out) {}
    void lineStart()
    {
        // A line's pairs come from at most 23 characters of up to four bytes,
        // so the whole line fits in the slack without a flush in between.
        char* at = out_.room(OutputBlock::kSlack);
        lineStart_ = out_.size();
        std::memcpy(at, "db ", 3);
        out_.advanceTo(at + 3);
        first_ = true;
    }
    void pair(std::string_view pair)
    {
        char* at = out_.room(0);
        if (!first_)
            *at++ = ',';
        *at++ = '0';
        at = copyPair(at, pair);
        *at++ = 'h';
        out_.advanceTo(at);
        first_ = false;
    }
    // The eight pairs of a full dump line, at every third character from
    // pairs: db 055h,08Bh,0ECh,083h,0C4h,0F0h,0B8h,000h
    void fullLine(const char* pairs)
    {
        static constexpr char kLine[] = "db 0??h,0??h,0??h,0??h,0??h,0??h,0??h,0??h\n";
        char* at = out_.room(sizeof kLine);
        std::memcpy(at, kLine, sizeof kLine - 1);
        for (int i = 0; i < 8; ++i) {
            at[4 + 5 * i] = pairs[3 * i];
            at[5 + 5 * i] = pairs[3 * i + 1];
        }
        out_.advanceTo(at + sizeof kLine - 1);
    }
    void lineEnd()
    {
        if (first_) {
            out_.truncate(lineStart_);
            return;
        }
        char* at = out_.room(0);
        *at++ = '\n';
        out_.advanceTo(at);
    }

private:
    OutputBlock& out_;
    std::size_t lineStart_ = 0;
    bool first_ = true;
};

// The C++ table: the head holds the byte count, so the elements are kept
// until the end.
class CppStream {
public:
    explicit CppStream(OutputBlock& out) : out_(out) {}
    void lineStart() {}
    void lineEnd() {}
    void pair(std::string_view pair)
    {
        ++byteCount_;
        if (knownCount_ >= 0) {
            writeElement(pair);
            return;
        }
        lastElement_ = body_.size();
        if (pair.size() == 2) {
            const char element[5] = {'0', 'x', pair[0], pair[1], ','};
            body_.append(std::string_view(element, sizeof element));
        } else {
            body_.append("0x");
            body_.append(pair);
            body_.append(",");
        }
    }
    void fullLine(const char* pairs)
    {
        if (knownCount_ < 0) {
            char elements[40];
            writeElements(elements, pairs);
            lastElement_ = body_.size() + 35;
            body_.append(std::string_view(elements, sizeof elements));
            byteCount_ += 8;
        } else if (byteCount_ > 0 && byteCount_ + 8 < knownCount_) {
            // Neither the first element (the head goes before it) nor the last.
            char* at = out_.room(40);
            writeElements(at, pairs);
            out_.advanceTo(at + 40);
            byteCount_ += 8;
        } else {
            for (int i = 0; i < 8; ++i)
                pair(std::string_view(pairs + 3 * i, 2));
        }
    }
    void expectElements(std::size_t bytes)
    {
        if (knownCount_ < 0)
            body_.reserve(bytes);
    }
    // With the count known the head goes out first and the elements follow
    // as they come, so nothing is kept.
    void expectByteCount(std::int64_t count) { knownCount_ = count; }

    void finish()
    {
        if (knownCount_ >= 0) {
            if (byteCount_ != knownCount_)
                throw InputChanged();
            return;
        }
        if (byteCount_ == 0)
            return;
        // Every comma of the last element becomes a brace, the one a pair may
        // hold as well as the separator.
        const std::string last = replaceAll(body_.view().substr(lastElement_), ",", "}");
        body_.truncate(lastElement_);
        body_.append(last);
        out_.write(cppTableHead("table", byteCount_));
        out_.write(body_.view());
        body_.release();
    }

private:
    // 0x55,0x8B,... for the eight pairs of a full dump line.
    static void writeElements(char* at, const char* pairs)
    {
        for (int i = 0; i < 8; ++i, at += 5) {
            at[0] = '0';
            at[1] = 'x';
            at[2] = pairs[3 * i];
            at[3] = pairs[3 * i + 1];
            at[4] = ',';
        }
    }

    void writeElement(std::string_view pair)
    {
        if (byteCount_ > knownCount_)
            throw InputChanged();
        if (byteCount_ == 1)
            out_.write(cppTableHead("table", knownCount_));
        char* at = out_.room(pair.size() + 3);
        *at++ = '0';
        *at++ = 'x';
        if (byteCount_ < knownCount_) {
            at = copyPair(at, pair);
            *at++ = ',';
            out_.advanceTo(at);
            return;
        }
        const std::string last = replaceAll(std::string(pair) + ",", ",", "}");
        std::memcpy(at, last.data(), last.size());
        out_.advanceTo(at + last.size());
    }

    OutputBlock& out_;
    HeldBytes body_;
    std::size_t lastElement_ = 0;
    std::int64_t byteCount_ = 0;
    std::int64_t knownCount_ = -1;
};

// Counts the pairs only.
class CountStream {
public:
    void lineStart() {}
    void lineEnd() {}
    void pair(std::string_view) { ++count; }
    void fullLine(const char*) { count += 8; }
    std::int64_t count = 0;
};

struct NoOutput : ByteSink {
    void write(std::string_view) override {}
};

} // namespace

InputChanged::InputChanged() : std::runtime_error("the input changed while it was read") {}

class StreamConverter::Impl {
public:
    Impl(TableKind kind, ByteSink& out) : out_(out), writer_(makeWriter(kind)) {}
    explicit Impl(ByteSink& nowhere) : out_(nowhere), writer_(std::in_place_type<CountStream>) {}

    void feed(std::string_view chunk)
    {
        while (!chunk.empty()) {
            const auto end = chunk.find('\n');
            if (end == std::string_view::npos) {
                hold(chunk);
                return;
            }
            if (pending_.empty()) {
                convertLine(chunk.substr(0, end));
            } else {
                hold(chunk.substr(0, end));
                convertLine(pending_);
                pending_.clear();
            }
            chunk.remove_prefix(end + 1);
        }
    }

    void finish()
    {
        if (!pending_.empty()) {
            // The last line has no line end, so a CR at its end is text.
            walk(pending_);
            pending_.clear();
        }
        if (auto* cpp = std::get_if<CppStream>(&writer_))
            cpp->finish();
        out_.flush();
    }

    void expectByteCount(std::int64_t count)
    {
        if (auto* cpp = std::get_if<CppStream>(&writer_))
            cpp->expectByteCount(count);
    }

    std::int64_t counted() const { return std::get<CountStream>(writer_).count; }

    void expectInputSize(std::size_t bytes)
    {
        // A dump line of 44 bytes holds 8 table bytes, 40 bytes of elements.
        if (auto* cpp = std::get_if<CppStream>(&writer_))
            cpp->expectElements(bytes / 44 * 40 + 64);
    }

private:
    using Writer = std::variant<AssignmentStream, AsmStream, CppStream, CountStream>;

    Writer makeWriter(TableKind kind)
    {
        switch (kind) {
        case TableKind::Delphi: return Writer(std::in_place_type<AssignmentStream>, kDelphiStyle, "table", out_);
        case TableKind::Vb: return Writer(std::in_place_type<AssignmentStream>, kVbStyle, "table", out_);
        case TableKind::Asm: return Writer(std::in_place_type<AsmStream>, out_);
        case TableKind::Cpp: break;
        }
        return Writer(std::in_place_type<CppStream>, out_);
    }

    // Keeps the start of a line that continues in the next chunk. Only the
    // first 33 characters (at most 132 bytes) of a line are ever read, so a
    // line of any length costs at most kHeldBytes of memory. A line cut here
    // is too long to be a single blank, and its CR, if any, lies far beyond
    // the byte columns.
    void hold(std::string_view part)
    {
        if (pending_.size() < kHeldBytes)
            pending_ += part.substr(0, kHeldBytes - pending_.size());
    }

    void convertLine(std::string_view line)
    {
        if (!line.empty() && line.back() == '\r')
            line.remove_suffix(1);
        walk(line);
    }

    void walk(std::string_view line)
    {
        std::visit(
            [&](auto& writer) {
                if (!walkAsciiLine(line, writer)) {
                    normaliseLineInto(normalised_, line);
                    walkLine(normalised_, writer);
                }
            },
            writer_);
    }

    // The common case: the line is ASCII up to the end of its byte columns,
    // so positions are bytes and the blanks can be dropped in one pass.
    template <class W>
    static bool walkAsciiLine(std::string_view line, W& writer)
    {
        if (walkFullDumpLine(line, writer))
            return true;
        constexpr std::size_t columnsEnd = kByteColumnsStart - 1 + kByteColumnsWidth;
        const std::size_t end = std::min(line.size(), columnsEnd);
        unsigned char highBits = 0;
        for (std::size_t i = 0; i < end; ++i)
            highBits |= static_cast<unsigned char>(line[i]);
        if ((highBits & 0x80u) != 0 || line == " ")
            return false;
        char digits[kByteColumnsWidth];
        std::size_t count = 0;
        for (std::size_t i = kByteColumnsStart - 1; i < end; ++i) {
            digits[count] = line[i];
            count += line[i] != ' ';
        }
        writer.lineStart();
        for (std::size_t p = 0; p + 1 < count; p += 2)
            writer.pair(std::string_view(digits + p, 2));
        writer.lineEnd();
        return true;
    }

    // Most lines of a dump hold eight bytes in their usual places: ASCII, and
    // blanks exactly between the pairs. Such a line is checked with a few
    // vector compares and its pairs taken where they stand.
    template <class W>
    static bool walkFullDumpLine([[maybe_unused]] std::string_view line, [[maybe_unused]] W& writer)
    {
#if defined(__SSE2__)
        constexpr std::size_t columnsEnd = kByteColumnsStart - 1 + kByteColumnsWidth;
        if (line.size() < columnsEnd)
            return false;
        const __m128i low = _mm_loadu_si128(reinterpret_cast<const __m128i*>(line.data()));
        const __m128i high = _mm_loadu_si128(reinterpret_cast<const __m128i*>(line.data() + 16));
        const auto last = static_cast<unsigned char>(line[columnsEnd - 1]);
        if ((_mm_movemask_epi8(low) | _mm_movemask_epi8(high) | (last & 0x80u)) != 0)
            return false;
        const __m128i blank = _mm_set1_epi8(' ');
        const std::uint64_t blanks = static_cast<std::uint32_t>(_mm_movemask_epi8(_mm_cmpeq_epi8(low, blank))) |
                                     static_cast<std::uint64_t>(static_cast<std::uint32_t>(
                                         _mm_movemask_epi8(_mm_cmpeq_epi8(high, blank)))) << 16 |
                                     static_cast<std::uint64_t>(last == ' ') << 32;
        // Blanks after every pair but the last, relative to the columns' start.
        constexpr std::uint64_t kSeparators = 0b100100100100100100100;
        if (((blanks >> (kByteColumnsStart - 1)) & 0x7FFFFFu) != kSeparators)
            return false;
        const char* pairs = line.data() + kByteColumnsStart - 1;
        if constexpr (requires { writer.fullLine(pairs); }) {
            writer.fullLine(pairs);
        } else {
            writer.lineStart();
            for (int i = 0; i < 8; ++i)
                writer.pair(std::string_view(pairs + 3 * i, 2));
            writer.lineEnd();
        }
        return true;
#else
        return false;
#endif
    }

    static constexpr std::size_t kHeldBytes = 256;
    OutputBlock out_;
    Writer writer_;
    std::string pending_;
    std::string normalised_;
};

StreamConverter::StreamConverter(TableKind kind, ByteSink& out) : impl_(std::make_unique<Impl>(kind, out)) {}
StreamConverter::~StreamConverter() = default;
void StreamConverter::feed(std::string_view chunk) { impl_->feed(chunk); }
void StreamConverter::finish() { impl_->finish(); }
void StreamConverter::expectInputSize(std::size_t bytes) { impl_->expectInputSize(bytes); }
void StreamConverter::expectByteCount(std::int64_t count) { impl_->expectByteCount(count); }

TableByteCounter::TableByteCounter() : nowhere_(std::make_unique<NoOutput>()), impl_(std::make_unique<StreamConverter::Impl>(*nowhere_)) {}
TableByteCounter::~TableByteCounter() = default;
void TableByteCounter::feed(std::string_view chunk) { impl_->feed(chunk); }
std::int64_t TableByteCounter::finish()
{
    impl_->finish();
    return impl_->counted();
}

std::string convertText(TableKind kind, std::string_view text)
{
    StringSink sink;
    StreamConverter converter(kind, sink);
    converter.feed(text);
    converter.finish();
    return std::move(sink.text);
}

} // namespace hexquill
