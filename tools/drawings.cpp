/*
 * Paints the pictures the resource tool writes, using QPainter on QImage with fixed colours and
 * coordinates. The arrow and clipboard icons are drawn antialiased on transparent 16 x 16
 * canvases, and menuBitmap then flattens them onto the menu background colour. emblem builds its
 * 32 x 32 image pixel by pixel from palette entries so that ico4File can encode it.
 * debuggerDumpView draws a mock dump window whose rows come from dumpLine over a fixed byte table,
 * and usageStep crops a screenshot and strokes a caption onto it. The functions share no state
 * apart from those constants.
 */
#include "tools/drawings.h"

#include "tools/bitmap_files.h"

#include <QFont>
#include <QFontMetrics>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>
#include <QTransform>

#include <algorithm>
#include <array>
#include <cstdint>
#include <stdexcept>
#include <utility>

namespace hexquill::tools {

namespace {

QImage transparentImage(int width, int height)
{
    // Premultiplied ARGB filled with transparent leaves alpha 0 wherever nothing is painted, such
    // as the rounded corners.
    QImage image(width, height, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    return image;
}

void drawGreenRoundedSquare(QPainter& painter)
{
    QLinearGradient fill(0, 0, 0, 16);
    fill.setColorAt(0.0, QColor(0x7F, 0xDB, 0x7A));
    fill.setColorAt(1.0, QColor(0x1A, 0x8F, 0x2C));
    painter.setBrush(fill);
    painter.setPen(QPen(QColor(0x12, 0x6A, 0x20), 1.0));
    // The half-pixel offsets put the 1-pixel pen on pixel centres, so the border is crisp and the
    // shape spans exactly 0 to 16.
    painter.drawRoundedRect(QRectF(0.5, 0.5, 15.0, 15.0), 3.0, 3.0);
}

} // namespace

QImage arrowIcon(ArrowDirection direction)
{
    QImage image = transparentImage(16, 16);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    drawGreenRoundedSquare(painter);

    // Drawn pointing right about the centre (8, 8), then turned.
    const QPolygonF arrow{{3, 6}, {8, 6}, {8, 3}, {13, 8}, {8, 13}, {8, 10}, {3, 10}};
    // Qt applies the last call to points first, so each point is shifted by -8, rotated, then
    // shifted back. For Down, the tip (13, 8) becomes (5, 0), then (0, 5), then (8, 13), which
    // points downwards.
    QTransform turn;
    turn.translate(8, 8);
    // The switch has no default; a new enumerator would fall through unrotated.
    switch (direction) {
    case ArrowDirection::Right: break;
    case ArrowDirection::Down: turn.rotate(90); break;
    case ArrowDirection::Left: turn.rotate(180); break;
    }
    turn.translate(-8, -8);

    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(0x0B, 0x4D, 0x15, 110)); // soft shadow under the arrow
    // turn is applied before the 0.7 shift, so the shadow always falls down and to the right in
    // image space, whatever the arrow's direction.
    painter.drawPolygon((turn * QTransform::fromTranslate(0.7, 0.7)).map(arrow));
    painter.setBrush(Qt::white);
    painter.drawPolygon(turn.map(arrow));
    return image;
}

QImage clipboardIcon()
{
    QImage image = transparentImage(16, 16);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);

    QLinearGradient board(0, 1, 0, 16);
    board.setColorAt(0.0, QColor(0xD2, 0x94, 0x52));
    board.setColorAt(1.0, QColor(0x8A, 0x56, 0x26));
    painter.setBrush(board);
    painter.setPen(QPen(QColor(0x5A, 0x36, 0x14), 1.0));
    painter.drawRoundedRect(QRectF(2.5, 1.5, 11.0, 14.0), 1.5, 1.5);

    painter.setBrush(Qt::white);
    painter.setPen(QPen(QColor(0x8C, 0x8C, 0x8C), 1.0));
    painter.drawRect(QRectF(4.5, 3.5, 7.0, 10.0));

    // Without antialiasing, each one-pixel rule covers whole pixels and is not blurred across two
    // rows.
    painter.setRenderHint(QPainter::Antialiasing, false);
    const QColor rule(0x4A, 0x72, 0xC4);
    for (int y : {6, 8, 10})
        painter.fillRect(QRect(5, y, 6, 1), rule);
    painter.fillRect(QRect(5, 12, 4, 1), rule);

    painter.setRenderHint(QPainter::Antialiasing);
    QLinearGradient clip(0, 0, 0, 4);
    clip.setColorAt(0.0, QColor(0xF0, 0xF0, 0xF0));
    clip.setColorAt(1.0, QColor(0x96, 0x96, 0x96));
    painter.setBrush(clip);
    painter.setPen(QPen(QColor(0x4A, 0x4A, 0x4A), 1.0));
    // The clip is painted last so it overlaps the top edge of the board.
    painter.drawRoundedRect(QRectF(5.5, 0.5, 5.0, 4.0), 1.0, 1.0);
    return image;
}

QImage menuBitmap(const QImage& icon)
{
    // Non-premultiplied ARGB keeps the true colour in the RGB bits, so a half-covered pixel keeps
    // its full colour instead of a darkened one.
    const QImage source = icon.convertToFormat(QImage::Format_ARGB32);
    QImage bitmap(source.size(), QImage::Format_RGB32);
    for (int y = 0; y < source.height(); ++y) {
        const auto* in = reinterpret_cast<const QRgb*>(source.constScanLine(y));
        auto* out = reinterpret_cast<QRgb*>(bitmap.scanLine(y));
        for (int x = 0; x < source.width(); ++x)
            out[x] = qAlpha(in[x]) >= 128 ? (in[x] | 0xFF000000u) : kMenuBitmapBackground;
    }
    return bitmap;
}

QImage emblem()
{
    const QList<QRgb> palette = standardPalette16();
    // The indices follow the palette order in bitmap_files.h: 1 maroon, 2 green, 9 red, 11 yellow.
    const QRgb maroon = palette[1];
    const QRgb green = palette[2];
    const QRgb red = palette[9];
    const QRgb yellow = palette[11];

    QImage image(32, 32, QImage::Format_RGB32);
    for (int y = 0; y < 32; ++y) {
        for (int x = 0; x < 32; ++x) {
            const bool frame = x < 4 || x >= 28 || y < 4 || y >= 28;
            QRgb colour = maroon;
            if (frame)
                colour = ((x / 4 + y / 4) % 2 == 0) ? yellow : green;
            image.setPixel(x, y, colour);
        }
    }

    // A hexagon standing on a point, rows 6 to 25, columns 8 to 23; the
    // pointed ends widen by two pixels a row.
    for (int y = 6; y <= 25; ++y) {
        const int fromEnd = std::min(y - 6, 25 - y);
        // Row 6 gives a half width of 1 (columns 15 and 16), row 7 gives 3 and row 9 gives 7. From
        // row 10 to row 21 the cap of 8 fills columns 8 to 23, and rows 22 to 25 mirror the top.
        const int halfWidth = std::min(1 + 2 * fromEnd, 8);
        for (int x = 16 - halfWidth; x < 16 + halfWidth; ++x)
            image.setPixel(x, y, red);
    }
    // An H cut into it.
    for (int y = 11; y <= 20; ++y) {
        for (int x : {12, 13, 18, 19})
            image.setPixel(x, y, maroon);
    }
    for (int y = 15; y <= 16; ++y) {
        for (int x = 14; x <= 17; ++x)
            image.setPixel(x, y, maroon);
    }
    return image;
}

namespace {

// The bytes of a program's entry code and a little data after it.
constexpr std::array<std::uint8_t, 72> kDumpBytes{
    0x55, 0x8B, 0xEC, 0x83, 0xC4, 0xF0, 0xB8, 0x00, 0x10, 0x40, 0x00, 0xE8, 0x5F, 0x3E, 0x00, 0x00,
    0xA1, 0x34, 0x52, 0x40, 0x00, 0x8B, 0x00, 0xE8, 0x8B, 0x9E, 0x00, 0x00, 0x8B, 0x0D, 0x10, 0x53,
    0x40, 0x00, 0xA1, 0x34, 0x52, 0x40, 0x00, 0x8B, 0x00, 0x8B, 0x15, 0x00, 0x1C, 0x40, 0x00, 0xE8,
    0x8B, 0x9E, 0x00, 0x00, 0xE8, 0xBA, 0x2F, 0x00, 0x00, 0x8D, 0x40, 0x00, 0x48, 0x65, 0x78, 0x71,
    0x75, 0x69, 0x6C, 0x6C, 0x00, 0x00, 0x00, 0x00,
};
constexpr std::uint32_t kDumpAddress = 0x00401000;

} // namespace

QString dumpLine(int row)
{
    QString hex;
    QString text;
    for (int i = 0; i < 8; ++i) {
        // row must lie in 0 to dumpRows() - 1; each row reads eight consecutive table bytes.
        const std::uint8_t byte = kDumpBytes[static_cast<std::size_t>(row * 8 + i)];
        if (i > 0)
            hex += QLatin1Char(' ');
        hex += QStringLiteral("%1").arg(byte, 2, 16, QLatin1Char('0')).toUpper();
        // Only printable ASCII (0x20 to 0x7E) is shown as itself; a byte such as 0x00 shows as
        // '.'.
        text += (byte >= 0x20 && byte < 0x7F) ? QChar(byte) : QLatin1Char('.');
    }
    // Each row advances the address by 8, so row 2 gives 00401010, padded to eight uppercase hex
    // digits.
    const QString address = QStringLiteral("%1").arg(kDumpAddress + 8u * static_cast<unsigned>(row), 8, 16,
                                                     QLatin1Char('0')).toUpper();
    return address + QStringLiteral("  ") + hex + QStringLiteral("  ") + text;
}

int dumpRows()
{
    // The table holds 72 bytes, so this is 9.
    return static_cast<int>(kDumpBytes.size() / 8);
}

namespace {

const QColor kButtonFace(0xD4, 0xD0, 0xC8);
const QColor kButtonShadow(0x80, 0x80, 0x80);
const QColor kButtonDarkShadow(0x40, 0x40, 0x40);
const QColor kHighlight(0x0A, 0x24, 0x6A);

void drawRaisedEdge(QPainter& painter, const QRect& r)
{
    // Light top and left edges with dark bottom and right edges make the rectangle look raised;
    // drawSunkenEdge swaps them.
    painter.setPen(Qt::white);
    painter.drawLine(r.topLeft(), r.topRight());
    painter.drawLine(r.topLeft(), r.bottomLeft());
    painter.setPen(kButtonShadow);
    painter.drawLine(r.bottomLeft(), r.bottomRight());
    painter.drawLine(r.topRight(), r.bottomRight());
}

void drawSunkenEdge(QPainter& painter, const QRect& r)
{
    painter.setPen(kButtonShadow);
    painter.drawLine(r.topLeft(), r.topRight());
    painter.drawLine(r.topLeft(), r.bottomLeft());
    painter.setPen(Qt::white);
    painter.drawLine(r.bottomLeft(), r.bottomRight());
    painter.drawLine(r.topRight(), r.bottomRight());
}

QFont uiFont(int pixelSize, bool bold)
{
    QFont font(QStringLiteral("DejaVu Sans"));
    // If the named family is missing, the style hint lets Qt substitute another sans-serif font.
    font.setStyleHint(QFont::SansSerif);
    font.setPixelSize(pixelSize);
    font.setBold(bold);
    return font;
}

} // namespace

QImage debuggerDumpView()
{
    QImage image(kUsageStepWidth, kUsageStepHeight, QImage::Format_RGB32);
    image.fill(kButtonFace);
    QPainter painter(&image);

    // Window frame and title bar.
    const QRect window(0, 0, image.width(), image.height());
    // The raised edge stops one pixel short so that the dark shadow lines can take the outermost
    // right column and bottom row.
    drawRaisedEdge(painter, window.adjusted(0, 0, -1, -1));
    painter.setPen(kButtonDarkShadow);
    painter.drawLine(window.bottomLeft(), window.bottomRight());
    painter.drawLine(window.topRight(), window.bottomRight());

    const QRect title(3, 3, image.width() - 6, 16);
    QLinearGradient titleFill(title.left(), 0, title.right(), 0);
    titleFill.setColorAt(0.0, kHighlight);
    titleFill.setColorAt(1.0, QColor(0xA6, 0xCA, 0xF0));
    painter.fillRect(title, titleFill);
    painter.setFont(uiFont(10, true));
    painter.setPen(Qt::white);
    painter.drawText(title.adjusted(4, 0, 0, 0), Qt::AlignVCenter | Qt::AlignLeft,
                     QStringLiteral("Dump - program.exe, module main"));

    // The list with its column headers and a vertical scroll bar.
    const QRect list(3, 21, image.width() - 6, image.height() - 24);
    drawSunkenEdge(painter, list);
    const QRect client = list.adjusted(1, 1, -1, -1);
    painter.fillRect(client, Qt::white);

    QFont fixed(QStringLiteral("DejaVu Sans Mono"));
    fixed.setStyleHint(QFont::Monospace);
    fixed.setPixelSize(11);
    const QFontMetrics fixedMetrics(fixed);
    const int charWidth = fixedMetrics.horizontalAdvance(QLatin1Char('0'));
    const int textLeft = client.left() + 4;

    const int scrollWidth = 14;
    const QRect scroll(client.right() - scrollWidth + 1, client.top(), scrollWidth, client.height());
    const int headerHeight = 15;
    const std::array<std::pair<int, const char*>, 3> columns{{
        {0, "Address"}, {10, "Hex dump"}, {35, "ASCII"}}};
    painter.setFont(uiFont(10, false));
    for (std::size_t i = 0; i < columns.size(); ++i) {
        const int left = i == 0 ? client.left() : textLeft + columns[i].first * charWidth - 4;
        // Each header ends one pixel before the next one's left edge (next start - 4), so the
        // headers touch without overlapping; the last one runs up to the scroll bar.
        const int right = i + 1 < columns.size() ? textLeft + columns[i + 1].first * charWidth - 5
                                                 : scroll.left() - 1;
        const QRect header(left, client.top(), right - left + 1, headerHeight);
        painter.fillRect(header, kButtonFace);
        drawRaisedEdge(painter, header);
        painter.setPen(Qt::black);
        painter.drawText(header.adjusted(4, 0, 0, 0), Qt::AlignVCenter | Qt::AlignLeft,
                         QString::fromLatin1(columns[i].second));
    }

    const int rowHeight = 13;
    painter.setFont(fixed);
    // The nine rows of 13 pixels start at y 38 and would run to y 155, past the client bottom at
    // 142. The clip cuts them off there, and it also keeps them off the headers and the scroll
    // bar.
    painter.setClipRect(QRect(client.left(), client.top() + headerHeight, scroll.left() - client.left(),
                              client.height() - headerHeight));
    const int rowsTop = client.top() + headerHeight + 1;
    for (int row = 0; row < dumpRows(); ++row) {
        const QRect line(client.left(), rowsTop + row * rowHeight, scroll.left() - client.left(), rowHeight);
        // These are rows 1 to 5 of the 9, drawn with the highlight colour and white text.
        const bool selected = row >= kFirstSelectedDumpRow && row <= kLastSelectedDumpRow;
        if (selected)
            painter.fillRect(line, kHighlight);
        painter.setPen(selected ? Qt::white : Qt::black);
        painter.drawText(line.adjusted(textLeft - client.left(), 0, 0, 0), Qt::AlignVCenter | Qt::AlignLeft,
                         dumpLine(row));
    }
    painter.setClipping(false);

    painter.fillRect(scroll, QColor(0xEC, 0xEA, 0xE6));
    const QRect upButton(scroll.left(), scroll.top(), scrollWidth, scrollWidth);
    const QRect downButton(scroll.left(), scroll.bottom() - scrollWidth + 1, scrollWidth, scrollWidth);
    // The thumb is fixed 20 pixels below the up button and is 30 pixels high; it does not reflect
    // the row count.
    const QRect thumb(scroll.left(), upButton.bottom() + 20, scrollWidth, 30);
    for (const QRect& part : {upButton, downButton, thumb}) {
        painter.fillRect(part, kButtonFace);
        drawRaisedEdge(painter, part.adjusted(0, 0, -1, -1));
    }
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(Qt::black);
    const QPointF up = QRectF(upButton).center();
    // Small triangles about each button's centre: the up arrow's tip is 2 pixels above the centre
    // and the down arrow's is 2 below.
    painter.drawPolygon(QPolygonF{up + QPointF(-3.5, 2), up + QPointF(3.5, 2), up + QPointF(0, -2)});
    const QPointF down = QRectF(downButton).center();
    painter.drawPolygon(QPolygonF{down + QPointF(-3.5, -2), down + QPointF(3.5, -2), down + QPointF(0, 2)});
    return image;
}

QImage usageStep(const QImage& screenshot, const QString& caption)
{
    if (screenshot.width() < kUsageStepWidth || screenshot.height() < kUsageStepHeight)
        throw std::invalid_argument("the screenshot must be at least 364 x 147 pixels");
    // Only the top-left 364 x 147 is kept, which is why the check above rejects anything smaller.
    QImage image = screenshot.copy(0, 0, kUsageStepWidth, kUsageStepHeight).convertToFormat(QImage::Format_RGB32);

    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    QFont font = uiFont(26, true);
    QPainterPath text;
    text.addText(0, 0, font, caption);
    const QRectF bounds = text.boundingRect();
    // Bottom right, clear of the window's edge.
    const QPointF offset(image.width() - 22 - bounds.right(), image.height() - 12 - bounds.bottom());
    text.translate(offset);

    painter.setPen(QPen(QColor(0x3A, 0x1A, 0x00), 4.0, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.setBrush(Qt::NoBrush);
    // The 4-pixel stroke is centred on the glyph outlines, and the fill drawn next covers its
    // inner half, leaving a 2-pixel dark outline outside the letters.
    painter.drawPath(text);
    // The gradient uses the translated path's bounds, so it runs from the top of the caption to
    // its bottom wherever the caption sits.
    QLinearGradient fill(0, text.boundingRect().top(), 0, text.boundingRect().bottom());
    fill.setColorAt(0.0, QColor(0xFF, 0xB0, 0x30));
    fill.setColorAt(1.0, QColor(0xFF, 0x7A, 0x00));
    painter.setPen(Qt::NoPen);
    painter.setBrush(fill);
    painter.drawPath(text);
    return image;
}

} // namespace hexquill::tools
