#pragma once

#include <windows.h>

#include <span>
#include <string>

#include "form/form_design.h"

// The program's pictures as Windows resources (see resources/hexquill.rc).
namespace hexquill::win32 {

// The resource name of a picture; empty for Picture::None.
std::wstring resourceName(form::Picture picture);

// Whether the picture is an icon resource.
bool isIcon(form::Picture picture);

// The bytes of an RCDATA resource; empty when the program has none of that name.
std::span<const std::byte> resourceBytes(HINSTANCE instance, const wchar_t* name);

// A 16 x 16 bitmap resource as a 32-bit bitmap with premultiplied alpha,
// every pixel of the bottom-left pixel's colour made transparent; null when
// the resource is missing.
HBITMAP loadMenuBitmap(HINSTANCE instance, const wchar_t* name);

} // namespace hexquill::win32
