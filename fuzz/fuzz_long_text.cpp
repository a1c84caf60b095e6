// Random edits, pastes, selections, undo and redo, and edits made in a
// control given some rows of the text, applied to a long text and to a plain
// string beside it: after every step both hold the same text, the rows are
// those of a fresh cut, and the control's offsets map to the text's.
#include <cstddef>
#include <cstdint>
#include <deque>
#include <string>
#include <string_view>
#include <vector>

#include "conversion/utf8_text.h"
#include "fuzz/invariant.h"
#include "long_text/control_edit.h"
#include "long_text/long_text_document.h"
#include "long_text/row_slice.h"

using namespace hexquill;
using namespace hexquill::long_text;

namespace {

class Input {
public:
    Input(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}
    bool empty() const { return at_ >= size_; }
    std::size_t next(std::size_t below)
    {
        if (below == 0)
            return 0;
        std::size_t value = 0;
        for (int i = 0; i < 2 && at_ < size_; ++i)
            value = value << 8 | data_[at_++];
        return value % below;
    }

private:
    const std::uint8_t* data_;
    std::size_t size_;
    std::size_t at_ = 0;
};

// Text as pastes and tables bring it: characters of one to four bytes and
// line ends of every kind.
const std::string_view kPieces[] = {"a", "b", " ", "\xC3\xA9", "\xE2\x82\xAC", "\xF0\x9F\x98\x80", "\n", "\r", "\r\n"};

std::string pieces(Input& input, std::size_t most)
{
    std::string text;
    for (std::size_t count = input.next(most + 1); count > 0; --count)
        text += kPieces[input.next(std::size(kPieces))];
    return text;
}

// The starts of the characters of text, a CR LF as one, and its end.
std::vector<std::size_t> boundaries(std::string_view text)
{
    std::vector<std::size_t> starts;
    for (std::size_t at = 0; at < text.size();) {
        starts.push_back(at);
        at += text.substr(at, 2) == "\r\n" ? 2 : characterLength(text, at);
    }
    starts.push_back(text.size());
    return starts;
}

std::size_t anyBoundary(Input& input, std::string_view text)
{
    const std::vector<std::size_t> starts = boundaries(text);
    return starts[input.next(starts.size())];
}

// The plain model: the text and the texts to go back and forth to.
struct Model {
    std::string text;
    std::deque<std::string> done;
    std::vector<std::string> undone;

    void edit(std::size_t from, std::size_t to, std::string_view with)
    {
        if (from == to && with.empty())
            return;
        undone.clear();
        done.push_back(text);
        if (done.size() > EditHistory::kMostSteps)
            done.pop_front();
        text.replace(from, to - from, with);
    }
    // Back or forth: the text from the end of one list, the text before it
    // onto the other.
    template <class From, class To>
    bool step(From& from, To& to)
    {
        if (from.empty())
            return false;
        to.push_back(text);
        text = from.back();
        from.pop_back();
        return true;
    }
};

void checkRows(const LongTextDocument& document, const Model& model)
{
    require(document.text() == model.text, "the text is the plain model's");
    const TextRows& rows = document.rows();
    const TextRows fresh(model.text, rows.width());
    require(rows.rowCount() == fresh.rowCount(), "as many rows as a fresh cut");
    for (std::size_t row = 0; row < rows.rowCount(); ++row) {
        require(rows.rowStart(row) == fresh.rowStart(row) && rows.rowLength(row) == fresh.rowLength(row),
                "the rows of a fresh cut");
        require(utf16Length(std::string_view(model.text).substr(rows.rowStart(row), rows.rowLength(row))) <= rows.width(),
                "no row wider than the width");
    }
    const Selection selection = document.selection();
    require(selection.to() <= model.text.size(), "the selection lies in the text");
}

// Every character boundary of every row held maps to the text and back.
void checkSlice(const RowSlice& slice, const TextRows& rows)
{
    for (std::size_t row = slice.firstRow(); row < slice.endRow(); ++row) {
        const std::string_view text = std::string_view(rows.text()).substr(rows.rowStart(row), rows.rowLength(row));
        const std::size_t controlStart = slice.controlOffset(rows.rowStart(row));
        std::size_t units = 0;
        for (std::size_t at = 0;; at += characterLength(text, at)) {
            require(slice.textOffset(controlStart + units) == rows.rowStart(row) + at, "control offset to text offset");
            const bool cutEnd = at == text.size() && rows.cutAfter(row) && row + 1 < slice.endRow();
            if (!cutEnd)
                require(slice.controlOffset(rows.rowStart(row) + at) == controlStart + units, "text offset to control offset");
            if (at == text.size())
                break;
            units += characterLength(text, at) == 4 ? 2 : 1;
        }
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    Input input(data, size);
    Model model;
    model.text = pieces(input, 60);
    LongTextDocument document(model.text, 2 + input.next(12));
    for (int step = 0; step < 64 && !input.empty(); ++step) {
        switch (input.next(10)) {
        case 0: { // an edit anywhere, as typing or a paste
            std::size_t from = anyBoundary(input, model.text);
            std::size_t to = anyBoundary(input, model.text);
            if (from > to)
                std::swap(from, to);
            const std::string with = pieces(input, 6);
            model.edit(from, to, with);
            document.replace(from, to, with, {from, from + with.size()});
            break;
        }
        case 1:
            document.select({anyBoundary(input, model.text), anyBoundary(input, model.text)});
            break;
        case 2: { // select all, then a key or a paste
            const std::string with = pieces(input, 3);
            document.selectAll();
            model.edit(0, model.text.size(), with);
            document.replaceSelection(with);
            break;
        }
        case 3: {
            const std::string with = pieces(input, 6);
            const Selection selection = document.selection();
            model.edit(selection.from(), selection.to(), with);
            document.replaceSelection(with);
            break;
        }
        case 4:
            require(document.undo() == model.step(model.done, model.undone), "undo while there is a step");
            break;
        case 5:
            require(document.redo() == model.step(model.undone, model.done), "redo while there is a step");
            break;
        case 6:
        case 7: {
            const Selection selection = document.selection();
            std::size_t from = selection.from();
            std::size_t to = selection.to();
            if (selection.empty()) {
                const std::vector<std::size_t> starts = boundaries(model.text);
                std::size_t index = 0;
                while (starts[index] < selection.caret)
                    ++index;
                if (input.next(2) == 0) {
                    from = starts[index > 0 ? index - 1 : 0];
                    document.deleteBackward();
                } else {
                    to = starts[index + 1 < starts.size() ? index + 1 : index];
                    document.deleteForward();
                }
            } else {
                document.deleteForward();
            }
            model.edit(from, to, {});
            break;
        }
        case 8:
            document.setWidth(2 + input.next(12));
            break;
        case 9: { // the view moves: the control gets some rows, and the user edits one of them
            const TextRows& rows = document.rows();
            const std::size_t first = input.next(rows.rowCount());
            const std::size_t end = first + 1 + input.next(rows.rowCount() - first);
            const RowSlice slice(rows, first, end);
            checkSlice(slice, rows);
            const std::size_t row = first + input.next(end - first);
            const std::string_view rowText = std::string_view(rows.text()).substr(rows.rowStart(row), rows.rowLength(row));
            std::vector<std::pair<std::size_t, std::size_t>> places; // (bytes, code units) into the row
            std::size_t units = 0;
            for (std::size_t at = 0;; at += characterLength(rowText, at)) {
                places.emplace_back(at, units);
                if (at == rowText.size())
                    break;
                units += characterLength(rowText, at) == 4 ? 2 : 1;
            }
            auto a = places[input.next(places.size())];
            auto b = places[input.next(places.size())];
            if (a.first > b.first)
                std::swap(a, b);
            // A paragraph end typed in the control can be told apart from the
            // paragraph ends beside it (line ends and cuts) only by where the
            // control put it, which the plain model does not know: the typed
            // text here has none (the unit tests have them).
            std::string typed = pieces(input, 3);
            for (char& c : typed)
                c = c == '\n' ? 'n' : c == '\r' ? 'r' : c;
            const std::size_t rowControl = slice.controlOffset(rows.rowStart(row));
            std::wstring control = slice.controlText();
            control.replace(rowControl + a.second, b.second - a.second, toUtf16(typed));
            const TextChange change(slice, control);
            const std::size_t rowStart = rows.rowStart(row);
            const std::string inserted = change.inserted();
            const std::size_t from = change.from();
            const std::size_t to = change.to();
            if (!change.empty())
                model.edit(rowStart + a.first, rowStart + b.first, typed);
            document.replace(from, to, inserted, {from + inserted.size(), from + inserted.size()});
            break;
        }
        }
        checkRows(document, model);
    }
    return 0;
}
