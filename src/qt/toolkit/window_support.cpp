#include "window_support.h"

#include <QAction>
#include <QBitmap>
#include <QBoxLayout>
#include <QEvent>
#include <QFontDatabase>
#include <QFontInfo>
#include <QFontMetrics>
#include <QImage>
#include <QMenu>
#include <QPixmap>
#include <QWidget>

#include "rules.h"

namespace hexquill::toolkit {

namespace {

// Corrects the client size at the window's first show, once the platform
// knows how wide the frame is, then removes itself.
class OuterSizeKeeper : public QObject {
public:
    OuterSizeKeeper(QWidget* window, QSize outerSize) : QObject(window), outerSize_(outerSize) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Show) {
            auto* window = static_cast<QWidget*>(watched);
            const QRect frame = window->frameGeometry();
            const QRect client = window->geometry();
            const QSize margins(frame.width() - client.width(), frame.height() - client.height());
            if (!margins.isNull())
                window->resize(outerSize_ - margins);
            window->removeEventFilter(this);
            deleteLater();
        }
        return false;
    }

private:
    QSize outerSize_;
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

void applyAutomaticMnemonics(const QList<QAction*>& siblings)
{
    QStringList captions;
    captions.reserve(siblings.size());
    for (const QAction* action : siblings)
        captions.append(action->text());
    const QStringList marked = withAutomaticMnemonics(captions);
    for (qsizetype i = 0; i < siblings.size(); ++i) {
        QAction* action = siblings[i];
        if (action->isSeparator())
            continue;
        action->setText(marked[i]);
        if (QMenu* submenu = action->menu())
            applyAutomaticMnemonics(submenu->actions());
    }
}

} // namespace hexquill::toolkit
