#pragma once

#include <QColor>
#include <QFont>
#include <QIcon>
#include <QRect>
#include <QString>

#include <optional>
#include <string_view>

#include "form/form_design.h"

// The stored design's values as Qt takes them.
namespace hexquill::qt {

inline QString toQString(std::string_view text)
{
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

inline QRect toQRect(const form::Bounds& bounds)
{
    return {bounds.left, bounds.top, bounds.width, bounds.height};
}

// The font of a role. A family the system lacks gets the fallbacks: a
// sans-serif for the window's and the labels' font, the system's fixed-pitch
// font for the panes'; the status bar takes the desktop's status-bar font.
// Every font but the window's is the widget's own, not inherited.
QFont fontFor(form::FontRole role, const QWidget* widget);

// The colour, or none where the desktop's colour for the role stands.
std::optional<QColor> colourFor(form::Colour colour);

// The Qt resource a picture is read from (":/hexquill/..."); empty for none.
QString resourceOf(form::Picture picture);

// Whether the picture is a JPEG, which our libjpeg decoder reads.
bool isJpeg(form::Picture picture);

} // namespace hexquill::qt
