/*
 * Builds the options dialog's template in memory from the shared field designs, then runs it
 * modally or modeless with one object as the dialog procedure's state. Each field gets a label, an
 * input (check box, edit box or drop-down list with an optional byte box), a hint and a hidden
 * error line, followed by OK and Cancel. WM_INITDIALOG fills the inputs from the starting texts
 * and records every control's template position. OK reads the fields back as texts, checks them,
 * and either closes or shows the messages, growing error lines and shifting the controls below
 * them.
 */
#include "win32/table_options_dialog.h"

#include <string>

#include "form/options_dialog_design.h"
#include "win32/wide_text.h"

namespace hexquill::win32 {

using options::OptionField;
using form::OptionFieldDesign;

namespace {

// Control identifiers: ten per field, one for each part.
enum Part { Label, Input, Byte, Hint, Error };
// Ids are kFirstFieldId + field * 10 + part, so (id - 100) / 10 gives the field and (id - 100) %
// 10 the part; field 2's error line is 100 + 20 + 4 = 124. Every part value stays under 10.
constexpr int kFirstFieldId = 100;

int idOf(OptionField field, Part part)
{
    return kFirstFieldId + static_cast<int>(field) * 10 + part;
}

// The classes a dialog template names by atom.
constexpr WORD kButton = 0x0080;
constexpr WORD kEdit = 0x0081;
constexpr WORD kStatic = 0x0082;
constexpr WORD kComboBox = 0x0085;

// Lays out a dialog template in memory: the DLGTEMPLATE, then each item's
// DLGITEMTEMPLATE on a DWORD boundary, with their texts in UTF-16.
class TemplateWriter {
public:
    explicit TemplateWriter(std::vector<WORD>& words) : words_(words) {}

    void dialog(std::wstring_view title, short width, short height)
    {
        const DWORD style = DS_SETFONT | DS_MODALFRAME | DS_CENTER | WS_POPUP | WS_CAPTION | WS_SYSMENU;
        addDword(style);
        addDword(0);        // extended style
        // Remembers where the item count sits so each item() can bump it; dialog() must come
        // before any item().
        countAt_ = words_.size();
        words_.push_back(0); // item count
        words_.push_back(0); // x
        words_.push_back(0); // y
        words_.push_back(static_cast<WORD>(width));
        words_.push_back(static_cast<WORD>(height));
        words_.push_back(0); // no menu
        words_.push_back(0); // the dialog class
        addText(title);
        // DS_SETFONT requires a point size and a face name after the title.
        words_.push_back(8); // points
        addText(L"MS Shell Dlg");
    }

    void item(WORD classAtom, DWORD style, short x, short y, short width, short height, int id,
              std::wstring_view text)
    {
        // Each DLGITEMTEMPLATE must start on a DWORD boundary; an odd count of words means the
        // next item would land halfway, so one zero word pads it.
        if (words_.size() % 2)
            words_.push_back(0);
        addDword(style | WS_CHILD | WS_VISIBLE);
        addDword(0);
        words_.push_back(static_cast<WORD>(x));
        words_.push_back(static_cast<WORD>(y));
        words_.push_back(static_cast<WORD>(width));
        words_.push_back(static_cast<WORD>(height));
        words_.push_back(static_cast<WORD>(id));
        // 0xFFFF followed by a word names the control class by its predefined atom instead of by a
        // string.
        words_.push_back(0xFFFF);
        words_.push_back(classAtom);
        addText(text);
        words_.push_back(0); // no creation data
        ++words_[countAt_];
    }

private:
    void addDword(DWORD value)
    {
        words_.push_back(LOWORD(value));
        words_.push_back(HIWORD(value));
    }
    void addText(std::wstring_view text)
    {
        words_.insert(words_.end(), text.begin(), text.end());
        words_.push_back(0);
    }

    std::vector<WORD>& words_;
    std::size_t countAt_ = 0;
};

// The layout, in dialog units.
constexpr short kMargin = 7;
constexpr short kLabelWidth = 90;
constexpr short kInputLeft = kMargin + kLabelWidth + 4;
constexpr short kInputWidth = 80;
constexpr short kByteWidth = 30; // "0x41" whole, the longest byte --fill takes
constexpr short kHintLeft = kInputLeft + kInputWidth + 4 + kByteWidth + 6;
constexpr short kHintWidth = 210;
constexpr short kDialogWidth = kHintLeft + kHintWidth + kMargin;
constexpr short kRowHeight = 14;
constexpr short kErrorHeight = 10;
constexpr short kFieldHeight = kRowHeight + kErrorHeight + 2;
constexpr short kButtonWidth = 50;
constexpr short kButtonHeight = 14;

// Height is margin + fields * 26 + button row + margin, since each field takes a 14-unit row, a
// 10-unit error line and 2 spare units; with three fields that is 7 + 78 + 14 + 7 = 106. Width is
// 221 + 210 + 7 = 438.
std::vector<WORD> dialogTemplate()
{
    std::vector<WORD> words;
    TemplateWriter writer(words);
    const auto fields = form::optionFieldDesigns();
    const auto fieldsHeight = static_cast<short>(fields.size() * kFieldHeight);
    writer.dialog(toWide(form::kOptionsDialogTitle), kDialogWidth,
                  static_cast<short>(kMargin + fieldsHeight + kButtonHeight + kMargin));
    short top = kMargin;
    for (const OptionFieldDesign& design : fields) {
        writer.item(kStatic, SS_LEFT, kMargin, static_cast<short>(top + 2), kLabelWidth, 8,
                    idOf(design.field, Label), toWide(design.label));
        // The check box's caption is the second choice's, and checked stands for choice 1; at()
        // throws if the design has fewer than two choices. Like the edit box, it spans the list
        // and byte box widths together.
        if (design.checkBox) {
            writer.item(kButton, BS_AUTOCHECKBOX | WS_TABSTOP, kInputLeft, top, kInputWidth + 4 + kByteWidth, 12,
                        idOf(design.field, Input), toWide(design.choices.at(1).caption));
        } else if (design.choices.empty()) {
            writer.item(kEdit, ES_AUTOHSCROLL | WS_BORDER | WS_TABSTOP, kInputLeft, top, kInputWidth + 4 + kByteWidth,
                        12, idOf(design.field, Input), L"");
        } else {
            // A drop-down list's template height includes its open list, so 120 is how far it
            // drops, not the closed box.
            writer.item(kComboBox, CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP, kInputLeft, top, kInputWidth, 120,
                        idOf(design.field, Input), L"");
            if (form::hasByteBox(design))
                writer.item(kEdit, ES_AUTOHSCROLL | ES_UPPERCASE | WS_BORDER | WS_TABSTOP,
                            static_cast<short>(kInputLeft + kInputWidth + 4), top, kByteWidth, 12,
                            idOf(design.field, Byte), L"");
        }
        writer.item(kStatic, SS_LEFT, kHintLeft, static_cast<short>(top + 2), kHintWidth, 8,
                    idOf(design.field, Hint), toWide(design.hint));
        // The error line sits under the row, from the input's left edge to the right margin: 438 -
        // 101 - 7 = 330 units wide.
        writer.item(kStatic, SS_LEFT, kInputLeft, static_cast<short>(top + kRowHeight),
                    static_cast<short>(kDialogWidth - kInputLeft - kMargin), kErrorHeight, idOf(design.field, Error),
                    L"");
        top = static_cast<short>(top + kFieldHeight);
    }
    const short right = kDialogWidth - kMargin;
    // OK sits at 431 - 100 - 4 = 327 and Cancel at 381, right-aligned under the last field.
    writer.item(kButton, BS_DEFPUSHBUTTON | WS_TABSTOP, static_cast<short>(right - 2 * kButtonWidth - 4), top,
                kButtonWidth, kButtonHeight, IDOK, L"OK");
    writer.item(kButton, BS_PUSHBUTTON | WS_TABSTOP, static_cast<short>(right - kButtonWidth), top, kButtonWidth,
                kButtonHeight, IDCANCEL, L"Cancel");
    return words;
}

std::string windowText(HWND hwnd)
{
    // One extra character leaves room for the terminator; the resize then keeps only what was
    // copied.
    std::wstring text(static_cast<std::size_t>(GetWindowTextLengthW(hwnd)) + 1, L'\0');
    text.resize(static_cast<std::size_t>(GetWindowTextW(hwnd, text.data(), static_cast<int>(text.size()))));
    return toUtf8(text);
}

} // namespace

TableOptionsDialog::TableOptionsDialog(const options::OptionTexts& texts)
    : template_(dialogTemplate()), start_(texts)
{
}

// A modal dialog is already gone once run() returns, so only a modeless one still open is
// destroyed here.
TableOptionsDialog::~TableOptionsDialog()
{
    if (hwnd_ && !modal_)
        DestroyWindow(hwnd_);
    if (errorBackground_)
        DeleteObject(errorBackground_);
}

// Blocks until end() calls EndDialog; hwnd_ is cleared because the window no longer exists.
bool TableOptionsDialog::run(HWND owner)
{
    modal_ = true;
    DialogBoxIndirectParamW(GetModuleHandleW(nullptr), reinterpret_cast<LPCDLGTEMPLATEW>(template_.data()), owner,
                            dialogProc, reinterpret_cast<LPARAM>(this));
    hwnd_ = nullptr;
    return accepted_;
}

// hwnd_ is set inside WM_INITDIALOG, which runs before CreateDialogIndirectParamW returns, so it
// is non-null here only if creation got that far.
HWND TableOptionsDialog::open(HWND owner)
{
    modal_ = false;
    CreateDialogIndirectParamW(GetModuleHandleW(nullptr), reinterpret_cast<LPCDLGTEMPLATEW>(template_.data()),
                               owner, dialogProc, reinterpret_cast<LPARAM>(this));
    if (hwnd_)
        ShowWindow(hwnd_, SW_SHOW);
    return hwnd_;
}

HWND TableOptionsDialog::inputOf(HWND dialog, OptionField field)
{
    return GetDlgItem(dialog, idOf(field, Input));
}

HWND TableOptionsDialog::byteBox(OptionField field) const
{
    return GetDlgItem(hwnd_, idOf(field, Byte));
}

HWND TableOptionsDialog::errorLine(OptionField field) const
{
    return GetDlgItem(hwnd_, idOf(field, Error));
}

// The object pointer comes in with WM_INITDIALOG and is kept in DWLP_USER; messages that arrive
// earlier find zero there and get FALSE, the default handling.
INT_PTR CALLBACK TableOptionsDialog::dialogProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_INITDIALOG) {
        auto* dialog = reinterpret_cast<TableOptionsDialog*>(lParam);
        SetWindowLongPtrW(hwnd, DWLP_USER, lParam);
        dialog->hwnd_ = hwnd;
    }
    auto* dialog = reinterpret_cast<TableOptionsDialog*>(GetWindowLongPtrW(hwnd, DWLP_USER));
    return dialog ? dialog->handle(message, wParam, lParam) : FALSE;
}

INT_PTR TableOptionsDialog::handle(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    // Records each child's rectangle in client coordinates and the window's size; fitErrorLines
    // always works from these template positions, so fitting again after a second OK does not pile
    // up shifts.
    case WM_INITDIALOG: {
        showTexts();
        for (HWND child = GetWindow(hwnd_, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
            RECT rect;
            GetWindowRect(child, &rect);
            MapWindowPoints(nullptr, hwnd_, reinterpret_cast<POINT*>(&rect), 2);
            placed_.emplace_back(child, rect);
        }
        RECT window;
        GetWindowRect(hwnd_, &window);
        size_ = {window.right - window.left, window.bottom - window.top};
        // TRUE lets the system give focus to the first tab stop.
        return TRUE;
    }
    // Only error lines are recoloured: dark red text on the button face. The brush is created on
    // first use and kept until the destructor, because the control draws with the handle returned
    // here.
    case WM_CTLCOLORSTATIC: {
        const int id = GetDlgCtrlID(reinterpret_cast<HWND>(lParam));
        if (id < kFirstFieldId || (id - kFirstFieldId) % 10 != Error)
            return FALSE;
        const auto dc = reinterpret_cast<HDC>(wParam);
        SetTextColor(dc, RGB(0x80, 0, 0));
        SetBkColor(dc, GetSysColor(COLOR_BTNFACE));
        if (!errorBackground_)
            errorBackground_ = CreateSolidBrush(GetSysColor(COLOR_BTNFACE));
        return reinterpret_cast<INT_PTR>(errorBackground_);
    }
    case WM_COMMAND: {
        const int id = LOWORD(wParam);
        // OK never closes directly: check() closes only when every field reads.
        if (id == IDOK) {
            check();
            return TRUE;
        }
        if (id == IDCANCEL) {
            end(false);
            return TRUE;
        }
        // A list's selection change re-enables or disables the byte box beside it; the field index
        // comes back from the id as (id - 100) / 10.
        if (HIWORD(wParam) == CBN_SELCHANGE && id >= kFirstFieldId && (id - kFirstFieldId) % 10 == Input) {
            followChoice(static_cast<OptionField>((id - kFirstFieldId) / 10));
            return TRUE;
        }
        return FALSE;
    }
    default:
        return FALSE;
    }
}

// Edit boxes take the text as it is, and check boxes and lists take the choice parsed from it.
// Captions are added in design order, so a list index equals the choice index. Error lines start
// hidden until check() fills them.
void TableOptionsDialog::showTexts()
{
    for (const OptionFieldDesign& design : form::optionFieldDesigns()) {
        const std::string& text = options::textOf(start_, design.field);
        HWND box = input(design.field);
        if (design.choices.empty()) {
            SetWindowTextW(box, toWide(text).c_str());
            continue;
        }
        if (design.checkBox) {
            const bool on = form::choiceStateOf(design, text).choice == 1;
            SendMessageW(box, BM_SETCHECK, on ? BST_CHECKED : BST_UNCHECKED, 0);
            continue;
        }
        for (const form::ChoiceDesign& choice : design.choices)
            SendMessageW(box, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(toWide(choice.caption).c_str()));
        const form::ChoiceState state = form::choiceStateOf(design, text);
        SendMessageW(box, CB_SETCURSEL, state.choice, 0);
        // followChoice runs after the selection is set so the byte box starts enabled only for a
        // choice that takes a byte.
        if (HWND byte = byteBox(design.field)) {
            SetWindowTextW(byte, toWide(state.byteText).c_str());
            followChoice(design.field);
        }
    }
    for (const OptionFieldDesign& design : form::optionFieldDesigns())
        ShowWindow(errorLine(design.field), SW_HIDE);
}

void TableOptionsDialog::followChoice(OptionField field)
{
    HWND byte = byteBox(field);
    if (!byte)
        return;
    const OptionFieldDesign& design = form::optionFieldDesign(field);
    // With nothing selected CB_GETCURSEL returns CB_ERR (-1), which becomes a huge size_t, fails
    // the bound test and leaves the box disabled.
    const auto choice = static_cast<std::size_t>(SendMessageW(input(field), CB_GETCURSEL, 0, 0));
    EnableWindow(byte, choice < design.choices.size() && design.choices[choice].takesByte);
}

options::OptionTexts TableOptionsDialog::texts() const
{
    options::OptionTexts texts;
    for (const OptionFieldDesign& design : form::optionFieldDesigns()) {
        std::string& text = options::textOf(texts, design.field);
        if (design.choices.empty()) {
            text = windowText(input(design.field));
            continue;
        }
        form::ChoiceState state;
        if (design.checkBox) {
            // Checked maps to choice 1 and unchecked to choice 0, matching showTexts.
            state.choice = SendMessageW(input(design.field), BM_GETCHECK, 0, 0) == BST_CHECKED ? 1 : 0;
            text = form::textOfChoice(design, state);
            continue;
        }
        const LRESULT choice = SendMessageW(input(design.field), CB_GETCURSEL, 0, 0);
        // With no selection the first choice is assumed. The byte box is read whether or not it is
        // enabled, and textOfChoice decides what to make of it.
        state.choice = choice == CB_ERR ? 0 : static_cast<std::size_t>(choice);
        if (HWND byte = byteBox(design.field))
            state.byteText = windowText(byte);
        text = form::textOfChoice(design, state);
    }
    return texts;
}

// Every error line is cleared and hidden first, so messages from an earlier failed OK do not
// linger on fields that now read.
void TableOptionsDialog::check()
{
    const options::OptionsReading reading = options::readOptionTexts(texts());
    for (const OptionFieldDesign& design : form::optionFieldDesigns()) {
        SetWindowTextW(errorLine(design.field), L"");
        ShowWindow(errorLine(design.field), SW_HIDE);
    }
    if (reading.errors.empty()) {
        options_ = reading.options;
        end(true);
        return;
    }
    for (const options::FieldError& error : reading.errors) {
        SetWindowTextW(errorLine(error.field), toWide(error.message).c_str());
        ShowWindow(errorLine(error.field), SW_SHOW);
    }
    fitErrorLines();
    const OptionField first = reading.errors.front().field;
    // With a "fill" choice the byte is what did not read.
    HWND byte = byteBox(first);
    // Focus goes to the first failing field's byte box when it is enabled, otherwise to its input;
    // WM_NEXTDLGCTL with TRUE treats wParam as that window's handle.
    HWND focus = byte && IsWindowEnabled(byte) ? byte : input(first);
    SendMessageW(hwnd_, WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(focus), TRUE);
}

void TableOptionsDialog::fitErrorLines()
{
    // How much taller than the template made it each error line must be.
    std::vector<std::pair<int, int>> growth; // the line's top in the template, the pixels it grows
    // Hidden error lines are skipped, so only lines that show a message can grow.
    for (const auto& [control, rect] : placed_) {
        const int id = GetDlgCtrlID(control);
        if (id < kFirstFieldId || (id - kFirstFieldId) % 10 != Error || !IsWindowVisible(control))
            continue;
        std::wstring text(static_cast<std::size_t>(GetWindowTextLengthW(control)) + 1, L'\0');
        text.resize(static_cast<std::size_t>(GetWindowTextW(control, text.data(), static_cast<int>(text.size()))));
        // DT_CALCRECT keeps this width and sets bottom to the height the wrapped text needs in the
        // control's own font.
        RECT needed{0, 0, rect.right - rect.left, 0};
        const HDC dc = GetDC(control);
        const HGDIOBJ old = SelectObject(dc, reinterpret_cast<HFONT>(SendMessageW(control, WM_GETFONT, 0, 0)));
        DrawTextW(dc, text.c_str(), static_cast<int>(text.size()), &needed, DT_CALCRECT | DT_WORDBREAK);
        SelectObject(dc, old);
        ReleaseDC(control, dc);
        const int extra = needed.bottom - (rect.bottom - rect.top);
        if (extra > 0)
            growth.emplace_back(rect.top, extra);
    }
    // A control moves down by the growth of every error line above it, and an error line also
    // grows by its own extra height. If lines at the template's tops 40 and 80 grow 13 and 26
    // pixels, a control at 60 moves 13, one at 100 moves 39, and the dialog grows 39.
    int total = 0;
    for (const auto& [control, rect] : placed_) {
        int shift = 0, grow = 0;
        for (const auto& [top, extra] : growth) {
            if (top < rect.top)
                shift += extra;
            else if (top == rect.top && (GetDlgCtrlID(control) - kFirstFieldId) % 10 == Error)
                grow = extra;
        }
        MoveWindow(control, rect.left, rect.top + shift, rect.right - rect.left, rect.bottom - rect.top + grow, TRUE);
    }
    for (const auto& [top, extra] : growth)
        total += extra;
    // The new size builds on the size recorded at WM_INITDIALOG, so the dialog shrinks again when
    // fewer lines need to grow.
    SetWindowPos(hwnd_, nullptr, 0, 0, size_.cx, size_.cy + total, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

// closed_ lets a modeless caller poll for the end; a modeless window is destroyed at once, so
// hwnd_ is cleared.
void TableOptionsDialog::end(bool accepted)
{
    accepted_ = accepted;
    closed_ = true;
    if (modal_) {
        EndDialog(hwnd_, accepted ? IDOK : IDCANCEL);
    } else {
        DestroyWindow(hwnd_);
        hwnd_ = nullptr;
    }
}

} // namespace hexquill::win32
