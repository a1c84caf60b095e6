#include "design_fonts.h"

#include <cwchar>

#include "wide_text.h"

namespace hexquill::win32 {

namespace {

int CALLBACK noteFound(const LOGFONTW*, const TEXTMETRICW*, DWORD, LPARAM found)
{
    *reinterpret_cast<bool*>(found) = true;
    return 0;
}

} // namespace

BYTE charsetOf(form::Charset charset)
{
    switch (charset) {
    case form::Charset::Default: return DEFAULT_CHARSET;
    case form::Charset::Ansi: return ANSI_CHARSET;
    case form::Charset::Oem: return OEM_CHARSET;
    }
    return DEFAULT_CHARSET;
}

bool fontInstalled(const wchar_t* face, BYTE charset)
{
    LOGFONTW query{};
    query.lfCharSet = charset;
    wcsncpy(query.lfFaceName, face, LF_FACESIZE - 1);
    bool found = false;
    HDC screen = GetDC(nullptr);
    EnumFontFamiliesExW(screen, &query, noteFound, reinterpret_cast<LPARAM>(&found), 0);
    ReleaseDC(nullptr, screen);
    return found;
}

HFONT createFont(const form::FontDesign& design)
{
    LOGFONTW font{};
    font.lfHeight = design.height;
    font.lfWeight = FW_NORMAL;
    font.lfCharSet = charsetOf(design.charset);
    const std::wstring face = toWide(design.family);
    wcsncpy(font.lfFaceName, face.c_str(), LF_FACESIZE - 1);
    if (design == form::kPaneFont && !fontInstalled(font.lfFaceName, font.lfCharSet)) {
        font.lfFaceName[0] = L'\0';
        font.lfCharSet = DEFAULT_CHARSET;
        font.lfPitchAndFamily = FIXED_PITCH | FF_MODERN;
    }
    return CreateFontIndirectW(&font);
}

} // namespace hexquill::win32
