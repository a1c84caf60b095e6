/*
 * Implements the widget-free text rules; withAutomaticMnemonics uses mnemonicOf first to collect
 * the characters already claimed, then to leave those captions untouched.
 */
#include "rules.h"

#include <QSet>

namespace hexquill::toolkit {

QString titleFromFileName(const QString& fileName)
{
    // section with 0, 0 keeps the text before the first dot, so an empty name, or one that starts
    // with a dot, gives an empty stem, which is returned as is.
    const QString stem = fileName.section(QLatin1Char('.'), 0, 0);
    if (stem.isEmpty())
        return stem;
    return stem.left(1) + stem.mid(1).toLower();
}

QString withFullStop(const QString& message)
{
    if (!message.isEmpty() && message.back().unicode() > u'.')
        return message + QLatin1Char('.');
    return message;
}

QChar mnemonicOf(const QString& caption)
{
    // The loop stops one character before the end, so a lone trailing & is no marker. "A&&B&c"
    // skips the literal pair and gives C.
    for (qsizetype i = 0; i + 1 < caption.size(); ++i) {
        if (caption[i] != QLatin1Char('&'))
            continue;
        if (caption[i + 1] != QLatin1Char('&'))
            return caption[i + 1].toUpper();
        ++i; // "&&" is a literal ampersand
    }
    return {};
}

namespace {

// Only ASCII digits and letters: toUpper() would also turn letters such as a
// dotless i into A to Z.
bool canBeMnemonic(QChar c)
{
    const char16_t u = c.unicode();
    return (u >= u'0' && u <= u'9') || (u >= u'A' && u <= u'Z') || (u >= u'a' && u <= u'z');
}

} // namespace

QStringList withAutomaticMnemonics(const QStringList& captions)
{
    QSet<QChar> taken;
    for (const QString& caption : captions) {
        const QChar own = mnemonicOf(caption);
        if (!own.isNull())
            taken.insert(own);
    }

    QStringList result;
    result.reserve(captions.size());
    for (const QString& caption : captions) {
        if (!mnemonicOf(caption).isNull()) {
            result.append(caption);
            continue;
        }
        // At most one & is inserted, after which the loop breaks, so index i in caption is also
        // the right place in marked. With "&Exit" and "Edit", E is already taken, so "Edit"
        // becomes "E&dit".
        QString marked = caption;
        for (qsizetype i = 0; i < caption.size(); ++i) {
            if (caption[i] == QLatin1Char('&')) {
                ++i; // skip the second half of "&&"
                continue;
            }
            const QChar upper = caption[i].toUpper();
            if (canBeMnemonic(caption[i]) && !taken.contains(upper)) {
                taken.insert(upper);
                marked.insert(i, QLatin1Char('&'));
                break;
            }
        }
        result.append(marked);
    }
    return result;
}

} // namespace hexquill::toolkit
