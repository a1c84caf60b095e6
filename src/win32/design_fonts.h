#pragma once

#include <windows.h>

#include "form_design.h"

namespace hexquill::win32 {

// The font the design names. A face the system lacks is left to the font
// mapper, except for the panes' fixed-pitch raster font "Terminal" (Wine has
// none): then any fixed-pitch font of the same height stands in, so that the
// dump's columns still line up.
HFONT createFont(const form::FontDesign& design);

// Whether the system has a font of that face in that character set.
bool fontInstalled(const wchar_t* face, BYTE charset);

BYTE charsetOf(form::Charset charset);

} // namespace hexquill::win32
