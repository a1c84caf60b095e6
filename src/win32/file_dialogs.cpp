#include "win32/file_dialogs.h"

#include <commdlg.h>

#include <vector>

#include "table_options/dump_files.h"
#include "win32/desktop_calls.h"

namespace hexquill::win32 {

namespace {

// Room for long paths: the dialog writes the chosen file's path here.
constexpr DWORD kPathRoom = 32768;

OPENFILENAMEW dialogOf(HWND owner, std::vector<wchar_t>& file, const wchar_t* title, const wchar_t* filter)
{
    OPENFILENAMEW dialog{};
    dialog.lStructSize = sizeof dialog;
    dialog.hwndOwner = owner;
    dialog.lpstrFilter = filter;
    dialog.lpstrFile = file.data();
    dialog.nMaxFile = static_cast<DWORD>(file.size());
    dialog.lpstrTitle = title;
    return dialog;
}

} // namespace

std::optional<std::filesystem::path> askDumpToOpen(HWND owner)
{
    std::vector<wchar_t> file(kPathRoom, L'\0');
    OPENFILENAMEW dialog =
        dialogOf(owner, file, L"Open dump", L"Text files (*.txt, *.log)\0*.txt;*.log\0All files\0*.*\0");
    dialog.Flags = OFN_FILEMUSTEXIST | OFN_PATHMUSTEXIST | OFN_HIDEREADONLY | OFN_EXPLORER;
    if (!desktopCalls().getOpenFileName(&dialog))
        return std::nullopt;
    return std::filesystem::path(file.data());
}

std::optional<std::filesystem::path> askFileForBytes(HWND owner)
{
    std::vector<wchar_t> file(kPathRoom, L'\0');
    OPENFILENAMEW dialog = dialogOf(owner, file, L"Save bytes as", L"Binary files (*.bin)\0*.bin\0All files\0*.*\0");
    dialog.Flags = OFN_OVERWRITEPROMPT | OFN_PATHMUSTEXIST | OFN_HIDEREADONLY | OFN_EXPLORER;
    dialog.nFilterIndex = 1;
    dialog.lpstrDefExt = L"bin";
    if (!desktopCalls().getSaveFileName(&dialog))
        return std::nullopt;
    return options::bytesFileName(std::filesystem::path(file.data()), dialog.nFilterIndex == 1);
}

} // namespace hexquill::win32
