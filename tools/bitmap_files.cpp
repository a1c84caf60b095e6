/*
 * Serialises QImage pixels into Windows BMP and ICO byte layouts in memory and leaves writing them
 * to disk to the caller. Both encoders share the little-endian writers and the 40-byte info-header
 * builder, and both emit rows bottom-up with each row padded to four bytes. bmp24File converts any
 * image to 24-bit BGR. ico4File maps every pixel to a 4-bit index into standardPalette16 and
 * appends an all-zero AND mask. It throws std::invalid_argument for a side outside 1 to 255 or for
 * a colour that is not in the palette.
 */
#include "tools/bitmap_files.h"

#include <QtEndian>

#include <cstdint>
#include <stdexcept>
#include <string>

namespace hexquill::tools {

namespace {

void put16(QByteArray& out, std::uint16_t value)
{
    char bytes[2];
    qToLittleEndian(value, bytes);
    out.append(bytes, 2);
}

void put32(QByteArray& out, std::uint32_t value)
{
    char bytes[4];
    qToLittleEndian(value, bytes);
    out.append(bytes, 4);
}

// BMP rows are padded to a multiple of four bytes.
int paddedRowBytes(int width, int bitsPerPixel)
{
    // Rounds the bit count up to whole 32-bit words. For example, 5 pixels at 24 bits is 120 bits,
    // which becomes 4 words or 16 bytes (15 of data and 1 of padding). 16 pixels at 4 bits is 8
    // bytes, and 16 pixels at 1 bit is 4 bytes.
    return ((width * bitsPerPixel + 31) / 32) * 4;
}

// Writes exactly 40 bytes, the size its first field announces; callers count on that in their
// offsets.
void putInfoHeader(QByteArray& out, int width, int height, int bitsPerPixel, std::uint32_t imageBytes,
                   std::uint32_t coloursUsed)
{
    put32(out, 40);                                  // biSize
    put32(out, static_cast<std::uint32_t>(width));   // biWidth
    put32(out, static_cast<std::uint32_t>(height));  // biHeight (positive: bottom-up)
    put16(out, 1);                                   // biPlanes
    put16(out, static_cast<std::uint16_t>(bitsPerPixel));
    put32(out, 0);                                   // biCompression = BI_RGB
    put32(out, imageBytes);                          // biSizeImage
    put32(out, 2835);                                // 72 dpi
    put32(out, 2835);
    put32(out, coloursUsed);                         // biClrUsed
    put32(out, 0);                                   // biClrImportant
}

} // namespace

QList<QRgb> standardPalette16()
{
    return {
        qRgb(0x00, 0x00, 0x00), qRgb(0x80, 0x00, 0x00), qRgb(0x00, 0x80, 0x00), qRgb(0x80, 0x80, 0x00),
        qRgb(0x00, 0x00, 0x80), qRgb(0x80, 0x00, 0x80), qRgb(0x00, 0x80, 0x80), qRgb(0xC0, 0xC0, 0xC0),
        qRgb(0x80, 0x80, 0x80), qRgb(0xFF, 0x00, 0x00), qRgb(0x00, 0xFF, 0x00), qRgb(0xFF, 0xFF, 0x00),
        qRgb(0x00, 0x00, 0xFF), qRgb(0xFF, 0x00, 0xFF), qRgb(0x00, 0xFF, 0xFF), qRgb(0xFF, 0xFF, 0xFF),
    };
}

QByteArray bmp24File(const QImage& image)
{
    const QImage rgb = image.convertToFormat(QImage::Format_RGB32);
    const int width = rgb.width();
    const int height = rgb.height();
    const int rowBytes = paddedRowBytes(width, 24);
    const auto imageBytes = static_cast<std::uint32_t>(rowBytes * height);
    // 14 bytes of file header plus 40 of info header, with no palette, so the pixels start right
    // after them; a 16 x 16 image gives 54 + 48 * 16 = 822 bytes in all.
    constexpr std::uint32_t headersBytes = 14 + 40;

    QByteArray out;
    out.reserve(static_cast<qsizetype>(headersBytes + imageBytes));
    out.append("BM", 2);
    put32(out, headersBytes + imageBytes); // bfSize
    put32(out, 0);                         // bfReserved1, bfReserved2
    put32(out, headersBytes);              // bfOffBits
    putInfoHeader(out, width, height, 24, imageBytes, 0);

    // BMP stores the bottom scan line first, matching the positive height in the header.
    for (int y = height - 1; y >= 0; --y) {
        const auto* line = reinterpret_cast<const QRgb*>(rgb.constScanLine(y));
        for (int x = 0; x < width; ++x) {
            out.append(static_cast<char>(qBlue(line[x])));
            out.append(static_cast<char>(qGreen(line[x])));
            out.append(static_cast<char>(qRed(line[x])));
        }
        // Zero padding brings each row up to rowBytes; at width 364 the row is 1092 bytes and no
        // padding is added.
        out.append(rowBytes - width * 3, '\0');
    }
    return out;
}

QByteArray ico4File(const QImage& image)
{
    const int width = image.width();
    const int height = image.height();
    // The directory entry stores width and height in one byte each, which bounds both sides.
    if (width < 1 || width > 255 || height < 1 || height > 255)
        throw std::invalid_argument("an icon image must be 1 to 255 pixels wide and high");

    const QList<QRgb> palette = standardPalette16();
    const QImage rgb = image.convertToFormat(QImage::Format_RGB32);

    const int xorRowBytes = paddedRowBytes(width, 4);
    const int andRowBytes = paddedRowBytes(width, 1);
    // For a 32 x 32 image the colour rows take 16 bytes and the mask rows 4, so the bitmap is 20 *
    // 32 = 640 bytes. Adding the 40-byte header and 64 bytes of palette gives a resourceBytes of
    // 744.
    const auto bitmapBytes = static_cast<std::uint32_t>((xorRowBytes + andRowBytes) * height);
    const auto resourceBytes = 40 + 16 * 4 + bitmapBytes;
    constexpr std::uint32_t directoryBytes = 6 + 16;

    QByteArray out;
    // ICONDIR
    put16(out, 0); // reserved
    put16(out, 1); // type: icon
    put16(out, 1); // one image
    // ICONDIRENTRY
    out.append(static_cast<char>(width));
    out.append(static_cast<char>(height));
    out.append(static_cast<char>(16)); // colours in the palette
    out.append('\0');                  // reserved
    put16(out, 1);                     // planes
    put16(out, 4);                     // bits per pixel
    put32(out, resourceBytes);
    // The image data starts right after the 6-byte directory and its single 16-byte entry.
    put32(out, directoryBytes);

    // The icon's bitmap header gives twice the height: the colour (XOR) rows
    // followed by the transparency (AND) rows.
    putInfoHeader(out, width, height * 2, 4, bitmapBytes, 16);
    for (QRgb colour : palette) {
        out.append(static_cast<char>(qBlue(colour)));
        out.append(static_cast<char>(qGreen(colour)));
        out.append(static_cast<char>(qRed(colour)));
        out.append('\0');
    }

    for (int y = height - 1; y >= 0; --y) {
        const auto* line = reinterpret_cast<const QRgb*>(rgb.constScanLine(y));
        QByteArray row(xorRowBytes, '\0');
        for (int x = 0; x < width; ++x) {
            // The alpha is forced to opaque so that the pixel compares equal to the palette's qRgb
            // values, which always carry full alpha.
            const auto index = palette.indexOf(line[x] | 0xFF000000u);
            if (index < 0)
                throw std::invalid_argument("pixel " + std::to_string(x) + "," + std::to_string(y) +
                                            " is not a colour of the 16-colour palette");
            const int shift = (x % 2 == 0) ? 4 : 0; // the left pixel is the high nibble
            // For example, x = 3 puts its index in the low nibble of byte 1, beside x = 2 in the
            // high nibble; the row is zeroed first so the ORs start clean.
            row[x / 2] = static_cast<char>(row[x / 2] | (index << shift));
        }
        out.append(row);
    }
    // A zero bit in the AND mask keeps the XOR colour, so no pixel is transparent.
    out.append(andRowBytes * height, '\0'); // every pixel opaque
    return out;
}

} // namespace hexquill::tools
