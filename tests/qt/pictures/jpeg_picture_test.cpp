/*
 * Tests decodeJpeg and loadJpeg on the help pictures shipped as resources, on pictures Qt's writer
 * encodes, and on damaged and shortened copies of image1.jpg. segments walks a JPEG's marker
 * segments and records where each scan's entropy-coded data lies, and nth picks a segment by
 * marker code and index. Together they let each damage case aim at a header field or at the middle
 * of a scan. Every decode returns a JpegResult whose ok(), image, info and error are checked;
 * where a case expects failure, the image must be null.
 */
#include "qt/pictures/jpeg_picture.h"

#include <QBuffer>
#include <QByteArray>
#include <QFile>
#include <QImage>
#include <QImageReader>
#include <QImageWriter>
#include <QString>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "tests/qt/pictures/resource_files.h"

using hexquill::toolkit::decodeJpeg;
using hexquill::toolkit::JpegResult;
using hexquill::toolkit::loadJpeg;

namespace {

// One marker segment of a JPEG stream. For a scan (SOS), dataBegin..dataEnd
// is its entropy-coded data.
struct Segment {
    // The marker code, the byte after 0xFF; for example, 0xDA marks a scan.
    std::uint8_t code = 0;
    qsizetype offset = 0; // of the 0xFF
    // dataBegin and dataEnd stay 0 for every segment except a scan.
    qsizetype dataBegin = 0;
    qsizetype dataEnd = 0;
};

std::uint8_t byteAt(const QByteArray& bytes, qsizetype i)
{
    return static_cast<std::uint8_t>(bytes.at(i));
}

// Walks the marker segments from SOI to EOI.
std::vector<Segment> segments(const QByteArray& jpeg)
{
    std::vector<Segment> found;
    qsizetype i = 2; // after SOI
    // The walk stops on EOI, on a byte that is not a marker's 0xFF, or when too few bytes remain,
    // so a damaged file yields a shorter list.
    while (i + 2 <= jpeg.size() && byteAt(jpeg, i) == 0xFF) {
        Segment s;
        s.code = byteAt(jpeg, i + 1);
        s.offset = i;
        if (s.code == 0xD9) {
            found.push_back(s);
            break;
        }
        if (i + 4 > jpeg.size())
            break;
        // The big-endian length counts its own two bytes but not the marker, so the next segment
        // starts 2 + length bytes further on.
        const qsizetype length = byteAt(jpeg, i + 2) * 256 + byteAt(jpeg, i + 3);
        i += 2 + length;
        // A scan's entropy-coded data follows its header and has no length field of its own.
        if (s.code == 0xDA) {
            s.dataBegin = i;
            // Entropy data runs to the next 0xFF that is neither a stuffed
            // zero nor a restart marker.
            while (i + 1 < jpeg.size() &&
                   !(byteAt(jpeg, i) == 0xFF && byteAt(jpeg, i + 1) != 0x00 &&
                     (byteAt(jpeg, i + 1) < 0xD0 || byteAt(jpeg, i + 1) > 0xD7)))
                ++i;
            s.dataEnd = i;
        }
        found.push_back(s);
    }
    return found;
}

// Counts index down on each match, so index 0 is the first segment with that code. Throws when
// there are fewer matches than that.
const Segment& nth(const std::vector<Segment>& all, std::uint8_t code, int index = 0)
{
    for (const Segment& s : all) {
        if (s.code == code && index-- == 0)
            return s;
    }
    throw std::runtime_error("marker not in the picture");
}

// Writes a big-endian 16-bit value, the byte order of JPEG header fields.
void put16(QByteArray& bytes, qsizetype at, int value)
{
    bytes[at] = static_cast<char>(value >> 8);
    bytes[at + 1] = static_cast<char>(value & 0xFF);
}

std::string text(const QString& s)
{
    return s.toStdString();
}

// The largest difference of any colour channel between two equally sized images.
int largestDifference(const QImage& a, const QImage& b)
{
    // Both images are converted to 32-bit RGB, so colour and grey images compare channel by
    // channel.
    const QImage x = a.convertToFormat(QImage::Format_RGB32);
    const QImage y = b.convertToFormat(QImage::Format_RGB32);
    int largest = 0;
    // Only a's size is walked, so b must be at least as large.
    for (int row = 0; row < x.height(); ++row) {
        for (int col = 0; col < x.width(); ++col) {
            const QRgb p = x.pixel(col, row);
            const QRgb q = y.pixel(col, row);
            largest = std::max({largest, std::abs(qRed(p) - qRed(q)), std::abs(qGreen(p) - qGreen(q)),
                                std::abs(qBlue(p) - qBlue(q))});
        }
    }
    return largest;
}

class ShippedJpeg : public ::testing::Test {
protected:
    // Each test on this fixture starts from an unchanged image1.jpg and its segment layout ending
    // in EOI, so the damage aims at real offsets.
    void SetUp() override
    {
        bytes = readResource("image1.jpg");
        ASSERT_FALSE(bytes.isEmpty()) << "cannot read image1.jpg";
        layout = segments(bytes);
        ASSERT_FALSE(layout.empty());
        ASSERT_EQ(layout.back().code, 0xD9) << "image1.jpg does not end in EOI";
    }

    QByteArray bytes;
    std::vector<Segment> layout;
};

} // namespace

// The help pictures the program ships: progressive, 364 x 147, three
// components without subsampling, and the same pixels as Qt's own JPEG
// reader gives.
TEST(ShippedHelpPictures, DecodeAsProgressive364x147WithThreeComponents)
{
    for (const char* name : {"image1.jpg", "image2.jpg"}) {
        SCOPED_TRACE(name);
        const QByteArray bytes = readResource(name);
        ASSERT_FALSE(bytes.isEmpty()) << "missing";
        const JpegResult result = decodeJpeg(bytes);
        ASSERT_TRUE(result.ok()) << text(result.error);
        EXPECT_TRUE(result.info.progressive);
        EXPECT_EQ(result.info.width, 364);
        EXPECT_EQ(result.info.height, 147);
        EXPECT_EQ(result.info.components, 3);
        ASSERT_EQ(result.image.size(), QSize(364, 147));
        EXPECT_EQ(result.image.format(), QImage::Format_RGB888);

        // Every component sampled 1 x 1 in the progressive frame header.
        const std::vector<Segment> layout = segments(bytes);
        // 0xC2 is the progressive frame header. offset + 9 is its component count, after the
        // marker, length, precision, height and width.
        const Segment& frame = nth(layout, 0xC2);
        ASSERT_EQ(byteAt(bytes, frame.offset + 9), 3);
        for (int component = 0; component < 3; ++component)
            EXPECT_EQ(byteAt(bytes, frame.offset + 11 + 3 * component), 0x11) << "component " << component;

        QImage reference;
        ASSERT_TRUE(reference.loadFromData(bytes, "JPEG"));
        // Each channel must be within 2 of what Qt's own reader gives.
        EXPECT_LE(largestDifference(result.image, reference), 2);
    }
}

// Pictures written by Qt's JPEG writer, baseline and progressive, colour and
// grey, come back with their header facts and close to their pixels.
TEST(JpegDecoding, RoundTripsThroughAnotherEncoder)
{
    struct Case {
        const char* name;
        QImage::Format format;
        bool progressive;
        int components;
        QImage::Format decodedFormat;
    };
    const Case cases[] = {
        {"colour baseline", QImage::Format_RGB32, false, 3, QImage::Format_RGB888},
        {"colour progressive", QImage::Format_RGB32, true, 3, QImage::Format_RGB888},
        {"grey baseline", QImage::Format_Grayscale8, false, 1, QImage::Format_Grayscale8},
        {"grey progressive", QImage::Format_Grayscale8, true, 1, QImage::Format_Grayscale8},
    };
    // Odd sizes, so that rows are padded and blocks are partly outside.
    QImage source(37, 23, QImage::Format_RGB32);
    for (int y = 0; y < source.height(); ++y) {
        for (int x = 0; x < source.width(); ++x)
            source.setPixel(x, y, qRgb(x * 6, y * 10, 255 - x * 3 - y * 2));
    }
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QImage original = source.convertToFormat(c.format);
        QByteArray encoded;
        QBuffer buffer(&encoded);
        QImageWriter writer(&buffer, "JPEG");
        // Quality 100 keeps the loss small enough for the tolerance of 12 below.
        writer.setQuality(100);
        writer.setProgressiveScanWrite(c.progressive);
        ASSERT_TRUE(writer.write(original)) << text(writer.errorString());

        const JpegResult result = decodeJpeg(encoded);
        ASSERT_TRUE(result.ok()) << text(result.error);
        EXPECT_EQ(result.info.progressive, c.progressive);
        EXPECT_EQ(result.info.components, c.components);
        EXPECT_EQ(result.image.size(), original.size());
        // Colour decodes to RGB888 and grey to Grayscale8, whatever format was written.
        EXPECT_EQ(result.image.format(), c.decodedFormat);
        EXPECT_LE(largestDifference(result.image, original), 12);
    }
}

// Damaged pictures give a clear error and no picture, whatever the damage.
TEST_F(ShippedJpeg, DamagedCopiesFailWithLibjpegsMessage)
{
    struct Case {
        const char* name;
        std::function<QByteArray(QByteArray, const std::vector<Segment>&)> damage;
        const char* expected; // part of the error text
    };
    const Case cases[] = {
        {"empty", [](QByteArray, const auto&) { return QByteArray(); }, "Empty input"},
        {"not a JPEG", [](QByteArray, const auto&) { return QByteArray("GIF89a\x01\x00\x01\x00", 10); },
         "Not a JPEG file"},
        {"cut in the middle", [](QByteArray b, const auto&) { return b.left(b.size() / 2); }, "Premature end"},
        {"cut inside the headers", [](QByteArray b, const auto& s) { return b.left(nth(s, 0xC4).offset + 5); },
         "Premature end"},
        {"end marker cut off", [](QByteArray b, const auto&) { return b.left(b.size() - 2); }, "Premature end"},
        {"end marker inside the first scan",
         [](QByteArray b, const auto& s) {
             const Segment& scan = nth(s, 0xDA, 0);
             // Halfway through the first scan's data, so the inserted EOI lands inside that scan.
             const qsizetype at = (scan.dataBegin + scan.dataEnd) / 2;
             b[at] = '\xFF';
             b[at + 1] = '\xD9';
             return b;
         },
         "Corrupt JPEG data"},
        {"run of 0xFF inside a later scan",
         [](QByteArray b, const auto& s) {
             // Index 3 is the fourth scan, which this progressive file must have, or nth throws.
             const Segment& scan = nth(s, 0xDA, 3);
             const qsizetype at = (scan.dataBegin + scan.dataEnd) / 2;
             for (qsizetype i = at; i < at + 16; ++i)
                 b[i] = '\xFF';
             return b;
         },
         "Corrupt JPEG data"},
        {"frame header length broken",
         [](QByteArray b, const auto& s) {
             // A length of 3 is shorter than the frame header's fixed fields.
             put16(b, nth(s, 0xC2).offset + 2, 3);
             return b;
         },
         "Bogus marker length"},
        {"frame type unsupported",
         [](QByteArray b, const auto& s) {
             // Rewrites the frame marker's code to 0xC3, a frame type the decoder is expected to
             // reject.
             b[nth(s, 0xC2).offset + 1] = '\xC3';
             return b;
         },
         "Unsupported JPEG process"},
        {"Huffman table broken",
         [](QByteArray b, const auto& s) {
             // The first of the sixteen code-length counts.
             b[nth(s, 0xC4).offset + 5] = '\xFF';
             return b;
         },
         "Bogus Huffman table"},
        {"scan names an unknown component",
         [](QByteArray b, const auto& s) {
             // offset + 5 is the scan header's first component selector, after the marker, length
             // and component count. 9 names no component of the frame.
             b[nth(s, 0xDA).offset + 5] = '\x09';
             return b;
         },
         "Invalid component ID"},
        {"marker byte lost between segments",
         [](QByteArray b, const auto& s) {
             // Clears the 0xFF of the Huffman table marker, leaving stray bytes where a marker
             // should be.
             b[nth(s, 0xC4).offset] = '\x00';
             return b;
         },
         "Corrupt JPEG data"},
        {"zero height",
         [](QByteArray b, const auto& s) {
             // offset + 5 is the frame's height and offset + 7 its width.
             put16(b, nth(s, 0xC2).offset + 5, 0);
             return b;
         },
         "Empty JPEG image"},
        {"larger than the limit",
         [](QByteArray b, const auto& s) {
             // Height and width both set to 65500, about 4.29 billion pixels.
             put16(b, nth(s, 0xC2).offset + 5, 65500);
             put16(b, nth(s, 0xC2).offset + 7, 65500);
             return b;
         },
         "too large"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QByteArray damaged = c.damage(bytes, layout);
        // Each damage must change the bytes, or the case would only be decoding the undamaged
        // file.
        ASSERT_NE(damaged, bytes);
        const JpegResult result = decodeJpeg(damaged);
        EXPECT_FALSE(result.ok());
        EXPECT_TRUE(result.image.isNull());
        // The expected text only has to appear somewhere in the error.
        EXPECT_NE(result.error.indexOf(QLatin1String(c.expected)), -1) << text(result.error);
    }
}

// Every shorter copy of the file is reported, down to a single byte; none
// shows as a picture with a grey remainder.
TEST_F(ShippedJpeg, EveryTruncationIsReported)
{
    // Lengths 1 to 4 cut inside SOI or just after it.
    std::vector<qsizetype> lengths{1, 2, 3, 4};
    for (const Segment& s : layout) {
        // Cutting at a marker and one byte into it leaves a segment that has not started, or a
        // lone 0xFF.
        lengths.push_back(s.offset);
        lengths.push_back(s.offset + 1);
        if (s.dataEnd > s.dataBegin)
            lengths.push_back((s.dataBegin + s.dataEnd) / 2);
    }
    // Each of the last 64 lengths, ending with the one that drops only the final byte of EOI.
    for (qsizetype n = bytes.size() - 64; n < bytes.size(); ++n)
        lengths.push_back(n);
    for (qsizetype length : lengths) {
        SCOPED_TRACE(length);
        const JpegResult result = decodeJpeg(bytes.left(length));
        EXPECT_FALSE(result.ok());
        EXPECT_TRUE(result.image.isNull());
    }
}

// Garbage anywhere in the file must not crash or abort. Huffman codes fall
// back into step after a few bytes, so garbage inside entropy data is not
// always detectable; whatever is not reported must be a whole picture.
TEST_F(ShippedJpeg, GarbageAnywhereNeverCrashes)
{
    // A fixed seed makes the pseudo-random garbage the same on every run, and the state carries on
    // from one position to the next.
    std::uint32_t seed = 12345;
    int reported = 0;
    // 24 bytes are overwritten at every 61st offset, so the garbage falls on headers and scans
    // alike.
    for (qsizetype at = 0; at + 24 < bytes.size(); at += 61) {
        QByteArray damaged = bytes;
        for (qsizetype i = at; i < at + 24; ++i) {
            seed = seed * 1103515245u + 12345u;
            // Bits 16 to 23 of each new state become one byte.
            damaged[i] = static_cast<char>(seed >> 16);
        }
        const JpegResult result = decodeJpeg(damaged);
        if (result.ok()) {
            // Garbage that goes unreported must still give a picture of the full size.
            EXPECT_EQ(result.image.size(), QSize(364, 147)) << "garbage at " << at;
        } else {
            EXPECT_TRUE(result.image.isNull()) << "garbage at " << at;
            EXPECT_FALSE(result.error.isEmpty()) << "garbage at " << at;
            ++reported;
        }
    }
    // Garbage over the headers and most scans is caught.
    EXPECT_GT(reported, 0);
}

// libjpeg prints its warnings to stderr by default; ours keeps them.
TEST_F(ShippedJpeg, DamageIsNotPrinted)
{
    ::testing::internal::CaptureStderr();
    // Half the file is cut off, giving a premature end that must be reported without printing.
    const JpegResult truncated = decodeJpeg(bytes.left(bytes.size() / 2));
    QByteArray corrupt = bytes;
    const Segment& scan = nth(layout, 0xDA, 0);
    // An EOI written into the middle of the first scan's data, as in the marker damage case.
    corrupt[(scan.dataBegin + scan.dataEnd) / 2] = '\xFF';
    corrupt[(scan.dataBegin + scan.dataEnd) / 2 + 1] = '\xD9';
    const JpegResult hitMarker = decodeJpeg(corrupt);
    const std::string printed = ::testing::internal::GetCapturedStderr();
    EXPECT_FALSE(truncated.ok());
    EXPECT_FALSE(hitMarker.ok());
    EXPECT_EQ(printed, "");
}

TEST(JpegLoading, FromFileAndQtResourcePaths)
{
    struct Case {
        QString path;
        bool ok;
    };
    const Case cases[] = {
        {resourcePath("image1.jpg"), true},
        {QStringLiteral(":/pictures/image1.jpg"), true},
        {QStringLiteral(":/pictures/no-such-picture.jpg"), false},
        {resourcePath("no-such-picture.jpg"), false},
        // Not a JPEG: the error names the file and gives libjpeg's reason.
        {resourcePath("exit.bmp"), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(text(c.path));
        // A path starting with ":/" is a Qt resource; the others come from resourcePath.
        const JpegResult result = loadJpeg(c.path);
        EXPECT_EQ(result.ok(), c.ok) << text(result.error);
        if (c.ok) {
            EXPECT_EQ(result.image.size(), QSize(364, 147));
        } else {
            EXPECT_TRUE(result.image.isNull());
            // Every failure, whether the file is missing or is not a JPEG, starts its error with
            // the path followed by ": ".
            EXPECT_TRUE(result.error.startsWith(c.path + QLatin1String(": "))) << text(result.error);
        }
    }
}
