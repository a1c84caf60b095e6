#pragma once

#include <QImage>

namespace hexquill::tools {

// The picture at size x size, scaled by nearest neighbour: each pixel takes
// the colour of the source pixel under its centre, so the result holds only
// the source's colours and keeps its hard edges.
QImage scaledPixelArt(const QImage& image, int size);

} // namespace hexquill::tools
