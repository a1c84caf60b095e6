// The icons and menu bitmaps under resources/: their file formats and what
// the window relies on when it loads them.

#include <QByteArray>
#include <QFile>
#include <QImage>
#include <QImageReader>
#include <QList>
#include <QString>

#include <gtest/gtest.h>

#include <cstdint>
#include <set>
#include <string>

#include "tests/qt/pictures/resource_files.h"

namespace {

std::uint32_t le16(const QByteArray& b, qsizetype at)
{
    return static_cast<std::uint8_t>(b[at]) | static_cast<std::uint32_t>(static_cast<std::uint8_t>(b[at + 1])) << 8;
}

std::uint32_t le32(const QByteArray& b, qsizetype at)
{
    return le16(b, at) | le16(b, at + 2) << 16;
}

QImage loadWithQt(const char* name)
{
    QImageReader reader(resourcePath(name));
    QImage image = reader.read();
    EXPECT_FALSE(image.isNull()) << name << ": " << reader.errorString().toStdString();
    return image;
}

constexpr QRgb kMagenta = 0xFFFF00FF;

const QList<QRgb> kStandardPalette{
    0xFF000000, 0xFF800000, 0xFF008000, 0xFF808000, 0xFF000080, 0xFF800080, 0xFF008080, 0xFFC0C0C0,
    0xFF808080, 0xFFFF0000, 0xFF00FF00, 0xFFFFFF00, 0xFF0000FF, 0xFFFF00FF, 0xFF00FFFF, 0xFFFFFFFF,
};

} // namespace

// The menu bitmaps are 16 x 16, 24-bit Windows bitmaps whose bottom-left pixel
// is magenta, the colour the menu makes transparent; some of each picture is
// not background.
TEST(MenuBitmaps, Are16x16TwentyFourBitWithMagentaBottomLeft)
{
    for (const char* name : {"exit.bmp", "trivo_data_to.bmp", "table.bmp"}) {
        SCOPED_TRACE(name);
        const QByteArray file = readResource(name);
        ASSERT_GE(file.size(), 54);
        EXPECT_EQ(file.left(2), QByteArray("BM"));
        EXPECT_EQ(le32(file, 2), static_cast<std::uint32_t>(file.size()));
        EXPECT_EQ(le32(file, 14), 40u);            // BITMAPINFOHEADER
        EXPECT_EQ(le32(file, 18), 16u);            // width
        EXPECT_EQ(le32(file, 22), 16u);            // height, bottom-up
        EXPECT_EQ(le16(file, 28), 24u);            // bits per pixel
        EXPECT_EQ(le32(file, 30), 0u);             // no compression

        const QImage image = loadWithQt(name);
        ASSERT_EQ(image.size(), QSize(16, 16));
        EXPECT_EQ(image.pixel(0, 15), kMagenta);
        int background = 0;
        for (int y = 0; y < 16; ++y) {
            for (int x = 0; x < 16; ++x)
                background += image.pixel(x, y) == kMagenta ? 1 : 0;
        }
        EXPECT_GT(background, 0);
        EXPECT_LT(background, 16 * 16 / 2);
    }
}

// The three menu bitmaps are three different pictures.
TEST(MenuBitmaps, AreDistinctPictures)
{
    const QImage exit = loadWithQt("exit.bmp");
    const QImage right = loadWithQt("trivo_data_to.bmp");
    const QImage table = loadWithQt("table.bmp");
    EXPECT_NE(exit, right);
    EXPECT_NE(exit, table);
    EXPECT_NE(right, table);
}

// MAINICON: one 32 x 32 image in 4 bits per pixel with the standard 16-colour
// palette, which Qt reads.
TEST(ApplicationIcon, IsOne32x32SixteenColourImage)
{
    const QByteArray file = readResource("mainicon.ico");
    ASSERT_GE(file.size(), 6 + 16 + 40 + 64);
    EXPECT_EQ(le16(file, 0), 0u);
    EXPECT_EQ(le16(file, 2), 1u); // icon
    EXPECT_EQ(le16(file, 4), 1u); // one image
    EXPECT_EQ(static_cast<std::uint8_t>(file[6]), 32);
    EXPECT_EQ(static_cast<std::uint8_t>(file[7]), 32);
    EXPECT_EQ(static_cast<std::uint8_t>(file[8]), 16);
    EXPECT_EQ(le16(file, 12), 4u); // bits per pixel
    const std::uint32_t size = le32(file, 14);
    const std::uint32_t offset = le32(file, 18);
    ASSERT_EQ(offset + size, static_cast<std::uint32_t>(file.size()));
    EXPECT_EQ(le32(file, offset + 4), 32u);
    EXPECT_EQ(le32(file, offset + 8), 64u); // colour rows and mask rows
    EXPECT_EQ(le16(file, offset + 14), 4u);
    for (qsizetype i = 0; i < 16; ++i) {
        const qsizetype at = offset + 40 + 4 * i;
        const QRgb colour = qRgb(static_cast<std::uint8_t>(file[at + 2]), static_cast<std::uint8_t>(file[at + 1]),
                                 static_cast<std::uint8_t>(file[at]));
        EXPECT_EQ(colour, kStandardPalette[i]) << "palette entry " << i;
    }

    const QImage icon = loadWithQt("mainicon.ico");
    ASSERT_EQ(icon.size(), QSize(32, 32));
    std::set<QRgb> colours;
    for (int y = 0; y < 32; ++y) {
        for (int x = 0; x < 32; ++x) {
            EXPECT_EQ(qAlpha(icon.pixel(x, y)), 255) << x << "," << y;
            colours.insert(icon.pixel(x, y) | 0xFF000000u);
        }
    }
    for (QRgb colour : colours)
        EXPECT_TRUE(kStandardPalette.contains(colour)) << std::hex << colour;
    // A yellow and green chequered frame, a dark red square, a red emblem.
    for (QRgb expected : {0xFFFFFF00u, 0xFF008000u, 0xFF800000u, 0xFFFF0000u})
        EXPECT_EQ(colours.count(expected), 1u) << std::hex << expected;
}

// The desktop entry's PNG is the same picture as MAINICON.
TEST(ApplicationIcon, PngIsTheSameEmblem)
{
    const QImage icon = loadWithQt("mainicon.ico").convertToFormat(QImage::Format_RGB32);
    const QImage png = loadWithQt("hexquill.png").convertToFormat(QImage::Format_RGB32);
    EXPECT_EQ(png, icon);
}

// The window icon: 16 x 16 with transparent corners, a white arrow over the
// middle, green around it.
TEST(WindowIcon, IsA16x16WhiteArrowOnGreen)
{
    const QImage icon = loadWithQt("window_icon.png").convertToFormat(QImage::Format_ARGB32);
    ASSERT_EQ(icon.size(), QSize(16, 16));
    EXPECT_EQ(qAlpha(icon.pixel(0, 0)), 0);
    EXPECT_EQ(qAlpha(icon.pixel(15, 15)), 0);
    EXPECT_EQ(icon.pixel(7, 7), 0xFFFFFFFFu);
    const QRgb side = icon.pixel(2, 8);
    EXPECT_EQ(qAlpha(side), 255);
    EXPECT_GT(qGreen(side), qRed(side) + 40);
    EXPECT_GT(qGreen(side), qBlue(side) + 40);
}
