#pragma once

#include <QByteArray>
#include <QImage>

namespace hexquill::tools {

// Encodes the image with libjpeg as a progressive JPEG: three components
// (YCbCr), no chroma subsampling, the given quality (1 to 100).
// Throws std::runtime_error with libjpeg's message if encoding fails.
QByteArray progressiveJpegFile(const QImage& image, int quality);

} // namespace hexquill::tools
