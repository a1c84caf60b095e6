/*
 * Checks decodeJpeg against the two help pictures embedded as resources in the running test
 * executable. Each must decode to a 364 x 147 bitmap with more than sixteen colours. Cut,
 * tail-less, filler-only and empty inputs must all give null. A frame-header width set past
 * kMaxPictureSide must also give null, while the same edit with width 364 must still decode, which
 * ties that refusal to the size alone. Every bitmap that comes back is released with DeleteObject.
 */
#include "win32/wic_jpeg.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <set>
#include <vector>

#include "win32/picture_resources.h"
#include "tests/common/test_names.h"

namespace hexquill::form {

// googletest finds this through argument-dependent lookup in the enum's namespace, and
// PrintToString in the instantiation below uses its text, so the two parameters get distinct
// names.
inline void PrintTo(Picture picture, std::ostream* os)
{
    *os << (picture == Picture::HelpCopyJpeg ? "help copy" : picture == Picture::HelpPasteJpeg ? "help paste" : "other");
}

} // namespace hexquill::form

namespace {

using namespace hexquill::win32;
using hexquill::form::Picture;

std::vector<std::byte> shippedJpeg(Picture picture)
{
    const auto bytes = resourceBytes(GetModuleHandleW(nullptr), resourceName(picture).c_str());
    return {bytes.begin(), bytes.end()};
}

// Distinct colours in the bitmap: a picture that decoded to one flat colour
// shows nothing.
std::size_t colourCount(HBITMAP bitmap)
{
    DIBSECTION section{};
    GetObjectW(bitmap, sizeof section, &section);
    const auto* pixels = static_cast<const std::uint32_t*>(section.dsBm.bmBits);
    // A top-down DIB section reports a negative height, so the absolute value is taken; the pixel
    // walk assumes 32 bits per pixel.
    const std::size_t count = static_cast<std::size_t>(section.dsBm.bmWidth) * std::abs(section.dsBm.bmHeight);
    return std::set<std::uint32_t>(pixels, pixels + count).size();
}

class ShippedJpegTest : public testing::TestWithParam<Picture> {};

TEST_P(ShippedJpegTest, DecodesTheProgressivePictureAtItsSize)
{
    const std::vector<std::byte> jpeg = shippedJpeg(GetParam());
    ASSERT_FALSE(jpeg.empty());
    HBITMAP bitmap = decodeJpeg(jpeg);
    ASSERT_NE(bitmap, nullptr);
    BITMAP size{};
    GetObjectW(bitmap, sizeof size, &size);
    EXPECT_EQ(size.bmWidth, 364);
    EXPECT_EQ(size.bmHeight, 147);
    EXPECT_GT(colourCount(bitmap), 16u);
    DeleteObject(bitmap);
}

INSTANTIATE_TEST_SUITE_P(, ShippedJpegTest, testing::Values(Picture::HelpCopyJpeg, Picture::HelpPasteJpeg),
                         [](const auto& info) { return hexquill::test::testName(testing::PrintToString(info.param)); });

// Writes a new width into the frame header (SOF0 to SOF2) of a JPEG.
std::vector<std::byte> withWidth(std::vector<std::byte> jpeg, unsigned width)
{
    for (std::size_t i = 2; i + 9 < jpeg.size(); ++i) {
        const auto marker = std::to_integer<unsigned>(jpeg[i + 1]);
        // A start-of-frame marker (0xFFC0 to 0xFFC2) is followed by a two-byte length, one
        // precision byte and a two-byte height, so the big-endian width is at i + 7 and i + 8. The
        // loop bound keeps i + 8 inside the buffer.
        if (std::to_integer<unsigned>(jpeg[i]) == 0xFF && marker >= 0xC0 && marker <= 0xC2) {
            jpeg[i + 7] = std::byte(width >> 8);
            jpeg[i + 8] = std::byte(width & 0xFF);
            return jpeg;
        }
    }
    ADD_FAILURE() << "no frame header";
    return jpeg;
}

TEST(DamagedJpegTest, IsRefused)
{
    const std::vector<std::byte> jpeg = shippedJpeg(Picture::HelpCopyJpeg);
    ASSERT_GT(jpeg.size(), 100u);
    const std::vector<std::byte> truncated(jpeg.begin(), jpeg.begin() + static_cast<long>(jpeg.size() / 2));
    // Dropping the last two bytes removes the end-of-image marker FF D9. The garbage buffer keeps
    // the start and end markers but holds only 0x5A between them.
    const std::vector<std::byte> withoutEnd(jpeg.begin(), jpeg.end() - 2);
    std::vector<std::byte> garbage(jpeg.size(), std::byte{0x5A});
    garbage[0] = std::byte{0xFF};
    garbage[1] = std::byte{0xD8};
    garbage[garbage.size() - 2] = std::byte{0xFF};
    garbage[garbage.size() - 1] = std::byte{0xD9};

    EXPECT_EQ(decodeJpeg(truncated), nullptr);
    EXPECT_EQ(decodeJpeg(withoutEnd), nullptr);
    EXPECT_EQ(decodeJpeg(garbage), nullptr);
    EXPECT_EQ(decodeJpeg({}), nullptr);
}

TEST(OversizedJpegTest, IsRefusedFromItsHeader)
{
    const std::vector<std::byte> jpeg = shippedJpeg(Picture::HelpCopyJpeg);
    EXPECT_EQ(decodeJpeg(withWidth(jpeg, kMaxPictureSide + 1)), nullptr);
    // The same edit within the limit is still read: the refusal above is the size's.
    HBITMAP bitmap = decodeJpeg(withWidth(jpeg, 364));
    EXPECT_NE(bitmap, nullptr);
    DeleteObject(bitmap);
}

} // namespace
