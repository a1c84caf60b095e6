/*
 * Scales an image into a square by nearest neighbour, sampling each target pixel from the source
 * pixel under its centre.
 */
#include "tools/pixel_art.h"

namespace hexquill::tools {

namespace {

// Doubling both sides keeps the half-pixel in integers, in 64 bits; e.g. target 0 of 4 over a
// source of 8 gives 8/8 = 1.
int sourceIndex(int target, int targetLength, int sourceLength)
{
    // The centre of target pixel t lies at (t + 1/2) * source / target.
    return static_cast<int>((2LL * target + 1) * sourceLength / (2LL * targetLength));
}

} // namespace

QImage scaledPixelArt(const QImage& image, int size)
{
    const QImage source =
        image.convertToFormat(image.hasAlphaChannel() ? QImage::Format_ARGB32 : QImage::Format_RGB32);
    QImage scaled(size, size, source.format());
    for (int y = 0; y < size; ++y) {
        const int sourceY = sourceIndex(y, size, source.height());
        for (int x = 0; x < size; ++x)
            scaled.setPixel(x, y, source.pixel(sourceIndex(x, size, source.width()), sourceY));
    }
    return scaled;
}

} // namespace hexquill::tools
