#pragma once

#include <windows.h>

#include <span>

// JPEG pictures decoded by the Windows Imaging Component, which handles
// progressive JPEG. The caller has initialised COM on this thread.
namespace hexquill::win32 {

// Largest width or height accepted; the help pictures are 364 x 147.
inline constexpr UINT kMaxPictureSide = 4096;

// The picture as a 32-bit top-down bitmap, or null when the data is no
// complete JPEG (it must start with SOI and end with EOI), WIC cannot decode
// it, or it is larger than kMaxPictureSide either way.
HBITMAP decodeJpeg(std::span<const std::byte> data);

} // namespace hexquill::win32
