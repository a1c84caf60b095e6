#pragma once

#include <QByteArray>
#include <QImage>
#include <QString>

#include <cstddef>
#include <span>

namespace hexquill::toolkit {

// What the picture's header says.
struct JpegInfo {
    int width = 0;
    int height = 0;
    int components = 0;
    bool progressive = false;
};

// The outcome of decoding: on success an image and an empty error; on failure
// a null image and libjpeg's (or our) description of what is wrong. info holds
// whatever of the header was read before the failure.
struct JpegResult {
    QImage image;
    JpegInfo info;
    QString error;

    bool ok() const { return error.isEmpty(); }
};

// Largest picture decoded, in pixels; a bigger header is refused before any
// pixel memory is taken.
inline constexpr std::size_t kMaxJpegPixels = std::size_t{1} << 26;

// Decodes a baseline or progressive JPEG through libjpeg. Colour pictures
// (YCbCr or RGB) give QImage::Format_RGB888, grey ones Format_Grayscale8;
// CMYK pictures are refused. Damaged data (a truncated file, corrupt entropy
// data, a broken marker) gives an error, never a partly grey picture, and
// nothing is printed.
JpegResult decodeJpeg(std::span<const unsigned char> bytes);
JpegResult decodeJpeg(const QByteArray& bytes);

// Reads and decodes the file at path, which may be a Qt resource path
// (":/..."). The error names the path.
JpegResult loadJpeg(const QString& path);

} // namespace hexquill::toolkit
