#include "qt/toolkit/window_support.h"

#include <QBitmap>
#include <QBoxLayout>
#include <QEvent>
#include <QFontDatabase>
#include <QFontInfo>
#include <QFontMetrics>
#include <QImage>
#include <QPixmap>
#include <QWidget>

namespace hexquill::toolkit {

namespace {

// Corrects the client size once the window system knows how wide the frame
// is, then removes itself. Offscreen and on Windows that is at the first show;
// under an X11 window manager only after the manager has put its frame
// around the window, which the window learns from a move event after the show.
class OuterSizeKeeper : public QObject {
public:
    OuterSizeKeeper(QWidget* window, QSize outerSize) : QObject(window), outerSize_(outerSize) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        const QEvent::Type type = event->type();
        shown_ = shown_ || type == QEvent::Show;
        if (!shown_ || (type != QEvent::Show && type != QEvent::Move && type != QEvent::Resize))
            return false;
        auto* window = static_cast<QWidget*>(watched);
        const QRect frame = window->frameGeometry();
        const QRect client = window->geometry();
        const QSize margins(frame.width() - client.width(), frame.height() - client.height());
        if (margins.isNull())
            return false; // no frame, or not known yet
        window->removeEventFilter(this);
        deleteLater();
        window->resize(outerSize_ - margins);
        return false;
    }

private:
    QSize outerSize_;
    bool shown_ = false;
};

} // namespace

void setOuterBounds(QWidget* window, const QRect& bounds)
{
    // For a window, move() places the frame's top-left corner.
    window->move(bounds.topLeft());
    window->resize(bounds.size());
    window->installEventFilter(new OuterSizeKeeper(window, bounds.size()));
}

void fillWith(QWidget* parent, QWidget* child)
{
    child->setParent(parent);
    if (auto* layout = qobject_cast<QBoxLayout*>(parent->layout()))
        layout->addWidget(child);
}

QFont requestedFont(const QString& family, int pointSize, QFont::StyleHint fallback)
{
    QFont font;
    font.setFamilies({family});
    font.setStyleHint(fallback);
    font.setPointSize(pointSize);
    return font;
}

bool isFixedPitch(const QFont& font)
{
    if (QFontInfo(font).fixedPitch())
        return true;
    // Some monospaced families (those with a few double-width glyphs) are not
    // marked fixed-pitch; what matters is that all printable ASCII characters
    // are equally wide.
    const QFontMetrics metrics(font);
    const int width = metrics.horizontalAdvance(QLatin1Char(' '));
    for (char c = '!'; c <= '~'; ++c) {
        if (metrics.horizontalAdvance(QLatin1Char(c)) != width)
            return false;
    }
    return true;
}

QFont fixedPitchFont(const QString& family, int pixelSize)
{
    QFont font;
    font.setFamilies({family});
    // Shaping is for scripts that need it; skipping it for the rest makes
    // laying out a table of megabytes much quicker.
    font.setStyleHint(QFont::TypeWriter, QFont::PreferNoShaping);
    font.setFixedPitch(true);
    font.setPixelSize(pixelSize);
    if (isFixedPitch(font))
        return font;

    QFont system = ownFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    system.setPixelSize(pixelSize);
    system.setStyleStrategy(QFont::PreferNoShaping);
    if (isFixedPitch(system))
        return system;

    const QStringList families = QFontDatabase::families();
    for (const QString& candidate : families) {
        if (!QFontDatabase::isFixedPitch(candidate))
            continue;
        QFont fixed = system;
        fixed.setFamilies({candidate});
        if (isFixedPitch(fixed))
            return fixed;
    }
    return system;
}

QFont ownFont(const QFont& font)
{
    QFont own = font;
    own.setFamilies(font.families().isEmpty() ? QStringList{font.family()} : font.families());
    own.setStyleHint(font.styleHint(), font.styleStrategy());
    if (font.pixelSize() > 0)
        own.setPixelSize(font.pixelSize());
    else
        own.setPointSizeF(font.pointSizeF());
    own.setWeight(font.weight());
    own.setItalic(font.italic());
    own.setUnderline(font.underline());
    own.setStrikeOut(font.strikeOut());
    own.setFixedPitch(font.fixedPitch());
    own.setKerning(font.kerning());
    own.setStretch(font.stretch());
    own.setCapitalization(font.capitalization());
    own.setLetterSpacing(font.letterSpacingType(), font.letterSpacing());
    own.setWordSpacing(font.wordSpacing());
    own.setHintingPreference(font.hintingPreference());
    return own;
}

QIcon transparentBitmap(const QString& fileName)
{
    QPixmap pixmap(fileName);
    if (pixmap.isNull())
        return {};
    const QImage image = pixmap.toImage();
    const QColor background = image.pixelColor(0, image.height() - 1);
    pixmap.setMask(pixmap.createMaskFromColor(background, Qt::MaskInColor));
    return QIcon(pixmap);
}

} // namespace hexquill::toolkit
