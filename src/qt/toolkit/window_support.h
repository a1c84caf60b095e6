#pragma once

#include <QFont>
#include <QIcon>
#include <QRect>
#include <QString>

class QWidget;

namespace hexquill::toolkit {

// Places a window so that its outer frame, title bar and borders included,
// covers bounds when it is first shown. Where the frame's size is not known
// before showing, the client size is corrected as soon as it is.
void setOuterBounds(QWidget* window, const QRect& bounds);

// Adds child to parent's layout, where it fills the parent and follows its
// size (the parent must have a box layout, as PageControl pages do).
void fillWith(QWidget* parent, QWidget* child);

// A font of the given family and size in points; where the family is missing
// the font database's choice for the style hint (a sans-serif, say) stands in.
QFont requestedFont(const QString& family, int pointSize, QFont::StyleHint fallback);

// Whether every printable ASCII character of font is equally wide.
bool isFixedPitch(const QFont& font);

// A fixed-pitch font of the given family and pixel size. When the family is
// missing or is not fixed-pitch, the system's fixed-pitch font takes its
// place at the same size (or else the first fixed-pitch family installed), so
// the result is fixed-pitch wherever the system has such a font.
QFont fixedPitchFont(const QString& family, int pixelSize);

// A copy of font whose every property counts as set, so that a widget given it
// keeps it instead of inheriting its parent's.
QFont ownFont(const QFont& font);

// A 16 x 16 menu bitmap whose background, the colour of its bottom-left
// pixel, is transparent.
QIcon transparentBitmap(const QString& fileName);

} // namespace hexquill::toolkit
