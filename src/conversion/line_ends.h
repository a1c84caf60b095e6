#pragma once

#include <algorithm>
#include <bit>
#include <cstddef>
#include <string_view>

#include "conversion/kernels.h"

#if HEXQUILL_VECTOR_KERNELS
#include <emmintrin.h>
#endif

// The one line-end rule of the panes and the streaming converter: LF, CR LF
// and a lone CR each end a line. Every other character is text, the Unicode
// line and paragraph separators included.
namespace hexquill {

// The length of the line end that starts at text[at]: 2 for CR LF, 1 for LF
// or a lone CR, 0 for any other character. For text of any character type
// (UTF-8, or UTF-16 as the Windows controls hold it).
template <class Char>
std::size_t lineEndLength(std::basic_string_view<Char> text, std::size_t at)
{
    if (text[at] == Char('\n'))
        return 1;
    if (text[at] != Char('\r'))
        return 0;
    return at + 1 < text.size() && text[at + 1] == Char('\n') ? 2 : 1;
}

// The size of a text as a pane's capacity counts it: UTF-8 bytes, one for
// every line end (a CR LF counts as one).
inline std::size_t textSizeWithOneByteLineEnds(std::string_view text)
{
    std::size_t crLf = 0;
    for (std::size_t at = text.find('\r'); at != std::string_view::npos && at + 1 < text.size();
         at = text.find('\r', at + 1))
        crLf += text[at + 1] == '\n';
    return text.size() - crLf;
}

// The size, as textSizeWithOneByteLineEnds counts it, of text once with has
// taken the place of text[from, to): what a paste over that selection leaves
// in the pane, held against its capacity.
inline std::size_t textSizeAfterReplacing(std::string_view text, std::size_t from, std::size_t to,
                                          std::string_view with)
{
    return textSizeWithOneByteLineEnds(text.substr(0, from)) + textSizeWithOneByteLineEnds(with) +
           textSizeWithOneByteLineEnds(text.substr(to));
}

// The first LF at or after from, or npos. Lines are mostly short, so their
// first 64 bytes are compared here, sixteen at a time where kernels() has
// SSE2, before the library's search takes over.
inline std::size_t findLineFeed(std::string_view text, std::size_t from)
{
#if HEXQUILL_VECTOR_KERNELS
    const __m128i lineFeeds = _mm_set1_epi8('\n');
    for (int step = 0; kernels().sse2 && step < 4 && from + 16 <= text.size(); ++step, from += 16) {
        const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(text.data() + from));
        const auto found = static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(bytes, lineFeeds)));
        if (found != 0)
            return from + static_cast<std::size_t>(std::countr_zero(found));
    }
#endif
    return text.find('\n', from);
}

struct LineEnd {
    std::size_t at;     // where it starts; npos when the text has no more
    std::size_t length; // 1, or 2 for CR LF
};

// Finds the line ends of a text from left to right. It remembers where the
// next LF lies and how far the text is known to have no CR (or where the next
// one lies), and searches again only past them; a CR is searched for a block
// at a time, so that a caller that takes many lines without asking (a dump
// reader's run of lines) does not pay for a search through them.
class LineEndFinder {
public:
    explicit LineEndFinder(std::string_view text) : text_(text), lf_(text.find('\n')) {}

    // The first line end at or after from; from grows from call to call.
    LineEnd next(std::size_t from)
    {
        if (lf_ < from)
            lf_ = findLineFeed(text_, from);
        const std::size_t end = std::min(lf_, text_.size());
        // cr_ past from is the first CR after from: the search that found it
        // started no later than from, as does the one that found none up to crClear_.
        if (cr_ < from || (cr_ == std::string_view::npos && crClear_ < end)) {
            const std::size_t start = cr_ == std::string_view::npos ? std::max(from, crClear_) : from;
            const std::size_t stop = std::min(text_.size(), std::max(end + 1, start + kCrBlock));
            const std::size_t found = text_.substr(0, stop).find('\r', start);
            cr_ = found;
            crClear_ = stop;
        }
        const std::size_t at = std::min(lf_, cr_);
        if (at == std::string_view::npos)
            return {at, 0};
        return {at, at == cr_ && lf_ == at + 1 ? 2u : 1u};
    }

private:
    static constexpr std::size_t kCrBlock = 4096;
    std::string_view text_;
    std::size_t lf_;
    std::size_t cr_ = std::string_view::npos;
    std::size_t crClear_ = 0;
};

} // namespace hexquill
