#pragma once

#include <QByteArray>
#include <QImage>
#include <QList>
#include <QRgb>

namespace hexquill::tools {

// The sixteen colours of the standard VGA palette, in their usual order
// (black, maroon, green, olive, navy, purple, teal, silver, grey, red, lime,
// yellow, blue, fuchsia, aqua, white).
QList<QRgb> standardPalette16();

// A Windows bitmap file: BITMAPINFOHEADER, 24 bits per pixel, rows bottom-up,
// no compression. Alpha is dropped.
QByteArray bmp24File(const QImage& image);

// An icon file holding one image in 4 bits per pixel with the standard
// sixteen-colour palette and an all-opaque AND mask. Every pixel of the image
// must be one of the palette's colours; throws std::invalid_argument if not,
// or if the image is wider than 255 pixels.
QByteArray ico4File(const QImage& image);

} // namespace hexquill::tools
