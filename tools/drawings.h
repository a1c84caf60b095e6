#pragma once

#include <QImage>
#include <QString>

namespace hexquill::tools {

// The colour that menu bitmaps use as their background; the menu makes the
// colour of a bitmap's bottom-left pixel transparent.
inline constexpr QRgb kMenuBitmapBackground = 0xFFFF00FF;

enum class ArrowDirection { Left, Right, Down };

// 16 x 16, transparent corners: a white arrow on a green rounded square.
QImage arrowIcon(ArrowDirection direction);

// 16 x 16, transparent background: a clipboard holding a lined sheet.
QImage clipboardIcon();

// A 16 x 16 menu bitmap: the icon on the magenta background. Edge pixels are
// made fully opaque or fully background, so that no pinkish fringe remains
// once the magenta is made transparent.
QImage menuBitmap(const QImage& icon);

// 32 x 32 in the standard 16-colour palette (each pixel exactly one of its
// colours): a red emblem on a dark red square inside a yellow and green
// chequered frame.
QImage emblem();

// 364 x 147: a debugger's hex-dump view with several rows selected.
QImage debuggerDumpView();

// The dump that debuggerDumpView() shows: its number of rows, and one row as
// the debugger copies it (address, two blanks, eight bytes in hexadecimal
// separated by blanks, two blanks, the bytes as ASCII with '.' for the rest).
int dumpRows();
QString dumpLine(int row);

// The rows that debuggerDumpView() shows selected.
inline constexpr int kFirstSelectedDumpRow = 1;
inline constexpr int kLastSelectedDumpRow = 5;

// The picture of one usage step: the top-left 364 x 147 of the screenshot
// with a large orange caption across it. Throws std::invalid_argument if the
// screenshot is smaller than that.
QImage usageStep(const QImage& screenshot, const QString& caption);

inline constexpr int kUsageStepWidth = 364;
inline constexpr int kUsageStepHeight = 147;

} // namespace hexquill::tools
