#include "qt/window/design_values.h"

#include <QApplication>

#include <cmath>

#include "form/picture_files.h"
#include "qt/toolkit/window_support.h"

namespace hexquill::qt {

namespace {

// The design's fonts have negative heights, character heights in pixels as
// Windows gives them; at 96 pixels per inch -11 is 8 points.
int pointSizeOf(const form::FontDesign& font)
{
    return static_cast<int>(std::lround(-font.height * 72.0 / 96.0));
}

} // namespace

QFont fontFor(form::FontRole role, const QWidget* widget)
{
    using toolkit::ownFont;
    switch (role) {
    case form::FontRole::Window:
        return toolkit::requestedFont(toQString(form::kWindowFont.family), pointSizeOf(form::kWindowFont),
                                      QFont::SansSerif);
    case form::FontRole::Pane:
        // The charset of the raster font has no Qt counterpart; fixed pitch
        // at its pixel height is what the panes need of it.
        return toolkit::fixedPitchFont(toQString(form::kPaneFont.family), -form::kPaneFont.height);
    case form::FontRole::Label:
        return ownFont(toolkit::requestedFont(toQString(form::kLabelFont.family), pointSizeOf(form::kLabelFont),
                                              QFont::SansSerif));
    case form::FontRole::StatusBar:
        return ownFont(QApplication::font(widget));
    }
    return {};
}

std::optional<QColor> colourFor(form::Colour colour)
{
    // The desktop's own colours are those a Qt window already has.
    if (const std::optional<form::Rgb> rgb = form::fixedColour(colour))
        return QColor(rgb->red, rgb->green, rgb->blue);
    return std::nullopt;
}

QString resourceOf(form::Picture picture)
{
    const form::PictureFile* file = form::pictureFile(picture);
    return file ? QStringLiteral(":/hexquill/") + toQString(file->fileName) : QString();
}

bool isJpeg(form::Picture picture)
{
    const form::PictureFile* file = form::pictureFile(picture);
    return file && file->kind == form::PictureKind::Jpeg;
}

} // namespace hexquill::qt
