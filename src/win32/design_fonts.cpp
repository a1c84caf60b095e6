#include "win32/design_fonts.h"

#include <cwchar>

#include "win32/wide_text.h"

namespace hexquill::win32 {

namespace {

struct FontSearch {
    bool found = false;
    bool fixedPitch = false;
    std::wstring firstFixedPitchFace;
};

int CALLBACK noteFont(const LOGFONTW* font, const TEXTMETRICW*, DWORD, LPARAM context)
{
    auto& search = *reinterpret_cast<FontSearch*>(context);
    search.found = true;
    const bool fixed = (font->lfPitchAndFamily & 3) == FIXED_PITCH;
    search.fixedPitch = search.fixedPitch || fixed;
    // Faces starting with "@" are the vertical forms of East Asian fonts.
    if (fixed && search.firstFixedPitchFace.empty() && font->lfFaceName[0] != L'@')
        search.firstFixedPitchFace = font->lfFaceName;
    return 1;
}

FontSearch searchFonts(const wchar_t* face, BYTE charset)
{
    LOGFONTW query{};
    query.lfCharSet = charset;
    wcsncpy(query.lfFaceName, face, LF_FACESIZE - 1);
    FontSearch search;
    HDC screen = GetDC(nullptr);
    EnumFontFamiliesExW(screen, &query, noteFont, reinterpret_cast<LPARAM>(&search), 0);
    ReleaseDC(nullptr, screen);
    return search;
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
    return searchFonts(face, charset).found;
}

bool fixedPitchInstalled(const wchar_t* face)
{
    return searchFonts(face, DEFAULT_CHARSET).fixedPitch;
}

std::wstring paneFontStandIn()
{
    if (fixedPitchInstalled(L"Courier New"))
        return L"Courier New";
    return searchFonts(L"", DEFAULT_CHARSET).firstFixedPitchFace;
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
        const std::wstring standIn = paneFontStandIn();
        wcsncpy(font.lfFaceName, standIn.c_str(), LF_FACESIZE - 1);
        font.lfFaceName[LF_FACESIZE - 1] = L'\0';
        font.lfCharSet = DEFAULT_CHARSET;
        font.lfPitchAndFamily = FIXED_PITCH | FF_MODERN;
    }
    return CreateFontIndirectW(&font);
}

} // namespace hexquill::win32
