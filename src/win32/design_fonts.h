#pragma once

#include <windows.h>

#include <string>

#include "form/form_design.h"

namespace hexquill::win32 {

// The font the design names. A face the system lacks is left to the font
// mapper, except for the panes' fixed-pitch raster font "Terminal" (Wine has
// none): then a fixed-pitch face of the same height stands in
// (paneFontStandIn), so that the dump's columns still line up.
HFONT createFont(const form::FontDesign& design);

// Whether the system has a font of that face in that character set.
bool fontInstalled(const wchar_t* face, BYTE charset);

// Whether the system has the face, with a fixed pitch.
bool fixedPitchInstalled(const wchar_t* face);

// "Courier New" where the system has it, else the first fixed-pitch face it
// has; empty when it has none.
std::wstring paneFontStandIn();

BYTE charsetOf(form::Charset charset);

} // namespace hexquill::win32
