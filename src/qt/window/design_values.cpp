#include "design_values.h"

#include <QApplication>

#include <cmath>

#include "window_support.h"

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
    switch (colour) {
    case form::Colour::WindowText:
    case form::Colour::ButtonFace: // a Qt window's background already is
        return std::nullopt;
    case form::Colour::Navy:
        return QColor(0x00, 0x00, 0x80);
    }
    return std::nullopt;
}

QString resourceOf(form::Picture picture)
{
    switch (picture) {
    case form::Picture::None: return {};
    case form::Picture::WindowIcon: return QStringLiteral(":/hexquill/window_icon.png");
    case form::Picture::MainIcon: return QStringLiteral(":/hexquill/mainicon.ico");
    case form::Picture::ExitBitmap: return QStringLiteral(":/hexquill/exit.bmp");
    case form::Picture::TrivoBitmap: return QStringLiteral(":/hexquill/trivo_data_to.bmp");
    case form::Picture::TableBitmap: return QStringLiteral(":/hexquill/table.bmp");
    case form::Picture::HelpCopyJpeg: return QStringLiteral(":/hexquill/image1.jpg");
    case form::Picture::HelpPasteJpeg: return QStringLiteral(":/hexquill/image2.jpg");
    }
    return {};
}

bool isJpeg(form::Picture picture)
{
    return picture == form::Picture::HelpCopyJpeg || picture == form::Picture::HelpPasteJpeg;
}

} // namespace hexquill::qt
