/*
 * Tests TextPaneEdit, a QPlainTextEdit that exchanges its text as UTF-8 through setUtf8Text and
 * utf8Text. Each test builds its own pane. Text that goes in by setting, pasting, copying or
 * cutting must come back unchanged, whatever the line ends (LF, CR LF, lone CR) and however large
 * the text. The suite also covers wrapping and scroll bars, switching to break-anywhere wrap for
 * very long lines, refusing a paste over the set capacity, Tab moving focus, and hiding the
 * selection highlight when the pane loses focus. The helpers count pixels of a colour, lines as
 * the document holds them, and find a context-menu action by its caption.
 */
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QMenu>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>
#include <QVBoxLayout>

#include <memory>
#include <string>

#include "qt/toolkit/text_pane_edit.h"

using hexquill::toolkit::TextPaneEdit;

namespace {

// Number of pixels of img that have exactly colour c.
int pixelsOf(const QImage& img, QColor c)
{
    // Converting first gives every pixel an opaque RGB value, so the comparison with c does not
    // depend on the grabbed image's format.
    const QImage rgb = img.convertToFormat(QImage::Format_RGB32);
    int n = 0;
    for (int y = 0; y < rgb.height(); ++y)
        for (int x = 0; x < rgb.width(); ++x)
            n += QColor(rgb.pixel(x, y)) == c;
    return n;
}

// Lines as the pane shows them: one more than its line breaks.
qsizetype shownLines(const TextPaneEdit& pane)
{
    // Raw text keeps U+2029 between blocks and U+2028 inside a block. For "one\ntwo\n" that is two
    // breaks, so 3 lines.
    const QString shown = pane.document()->toRawText();
    return 1 + shown.count(QChar::ParagraphSeparator) + shown.count(QChar::LineSeparator);
}

QString clipboardText()
{
    return QGuiApplication::clipboard()->text();
}

// A text of many lines, enough for the pane to put several in one block.
QString manyLines(const QString& lineEnd, const QString& inside)
{
    QString text;
    for (int i = 0; i < 3000; ++i)
        text += QStringLiteral("%1%2x").arg(i).arg(i == 1500 ? inside : QString()) + lineEnd;
    return text;
}

QAction* contextAction(QMenu* menu, const QString& text)
{
    for (QAction* action : menu->actions()) {
        // Ampersands are dropped and the caption is matched by its start, so a mnemonic or a
        // trailing shortcut does not stop "Copy" from matching. Returns null when nothing matches.
        if (action->text().remove('&').startsWith(text))
            return action;
    }
    return nullptr;
}

} // namespace

class TextPaneEditTest : public QObject {
    Q_OBJECT

private slots:
    void settings()
    {
        TextPaneEdit pane;
        // The pane wraps at its own width and never shows a horizontal bar; only the vertical bar
        // appears, and only when needed.
        QCOMPARE(pane.lineWrapMode(), QPlainTextEdit::WidgetWidth);
        QCOMPARE(pane.horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
        QCOMPARE(pane.verticalScrollBarPolicy(), Qt::ScrollBarAsNeeded);
        QVERIFY(pane.tabChangesFocus());
        QVERIFY(!pane.isReadOnly());
    }

    void paneWrapsAndScrollsVertically()
    {
        TextPaneEdit pane;
        pane.resize(200, 300);
        pane.show();
        QVERIFY(QTest::qWaitForWindowExposed(&pane));

        // 300 x's are wider than 200 px, so they wrap into several rows yet still fit the height:
        // no bar at all.
        pane.setPlainText(QString(300, QChar('x')));
        QCoreApplication::processEvents();
        QVERIFY(pane.document()->firstBlock().layout()->lineCount() > 1);
        QVERIFY(!pane.horizontalScrollBar()->isVisible());
        QVERIFY(!pane.verticalScrollBar()->isVisible());

        QStringList lines;
        for (int i = 0; i < 200; ++i)
            lines << QString::number(i);
        // 200 short lines exceed 300 px of height, so only the vertical bar appears.
        pane.setPlainText(lines.join('\n'));
        QCoreApplication::processEvents();
        QVERIFY(pane.verticalScrollBar()->isVisible());
        QVERIFY(!pane.horizontalScrollBar()->isVisible());

        // Wider: the long line needs fewer rows.
        pane.setPlainText(QString(300, QChar('x')));
        QCoreApplication::processEvents();
        const int narrowRows = pane.document()->firstBlock().layout()->lineCount();
        pane.resize(400, 120);
        QCoreApplication::processEvents();
        // Doubling the width, with wrapping at the widget's width, must lower the row count of the
        // same line.
        QVERIFY(pane.document()->firstBlock().layout()->lineCount() < narrowRows);
    }

    // Every character comes back as it went in, whether set, pasted, copied
    // or cut: LF, CR LF and a lone CR each end a line; the rest is text.
    void keepsEveryCharacter_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("lines"); // as the pane shows them
        QTest::newRow("empty") << "" << 1;
        QTest::newRow("LF") << "one\ntwo\n" << 3;
        QTest::newRow("CR LF") << "one\r\ntwo\r\n" << 3;
        QTest::newRow("lone CR") << "one\rtwo" << 2;
        // The line ends are \n, \r\n, \r, \n and \r: five breaks, so 6 lines. In the next row, \r
        // followed by \r\n is two breaks, so 3 lines.
        QTest::newRow("mixed line ends") << "a\nb\r\nc\rd\n\re" << 6;
        QTest::newRow("CR before CR LF") << "a\r\r\nb" << 3;
        QTest::newRow("no final line end") << "00401008  6A 00  j." << 1;
        // A no-break space is text, not a break, so this is still one line.
        QTest::newRow("no-break space") << QString::fromUtf8("00401008  6A\u00A000  j.") << 1;
        QTest::newRow("line separator") << QString::fromUtf8("line\u2028break\n") << 3;
        QTest::newRow("paragraph separator") << QString::fromUtf8("para\u2029graph") << 2;
        // Tab and other control characters are kept as text and make no break.
        QTest::newRow("tab and other controls") << QString::fromUtf8("a\tb\x01\x7F") << 1;
        QTest::newRow("many lines, CR LF") << manyLines("\r\n", "") << 3001;
        QTest::newRow("many lines, separators inside")
            << manyLines("\n", QString::fromUtf8("\u2028\u00A0\u2029")) << 3003;
    }
    void keepsEveryCharacter()
    {
        QFETCH(QString, text);
        QFETCH(int, lines);
        const std::string utf8 = text.toStdString();

        TextPaneEdit set;
        // Round trip through setting: the UTF-8 bytes come back equal, and the shown line count
        // matches the row.
        set.setUtf8Text(utf8);
        QCOMPARE(set.utf8Text(), utf8);
        QCOMPARE(shownLines(set), qsizetype(lines));

        TextPaneEdit pasted;
        QGuiApplication::clipboard()->setText(text);
        // The same text pasted from the clipboard must come back with its original line ends.
        pasted.paste();
        QCOMPARE(pasted.utf8Text(), utf8);

        pasted.selectAll();
        pasted.copy();
        QCOMPARE(clipboardText(), text);
        // Clearing the clipboard first proves that cut, and not the earlier copy, put the text
        // there.
        QGuiApplication::clipboard()->clear();
        pasted.cut();
        QCOMPARE(clipboardText(), text);
        QCOMPARE(pasted.utf8Text(), std::string());
    }

    // Ctrl+C and the context menu's Copy and Cut give the selected part.
    void copiesTheSelectionAsItStands_data()
    {
        QTest::addColumn<QString>("how");
        QTest::newRow("Ctrl+C") << "key";
        QTest::newRow("context menu Copy") << "Copy";
        QTest::newRow("context menu Cut") << "Cut";
    }
    void copiesTheSelectionAsItStands()
    {
        QFETCH(QString, how);
        TextPaneEdit pane;
        pane.setUtf8Text("first\r\n00401008  6A\u00A000\rlast");
        QTextCursor cursor = pane.textCursor();
        // A CR LF takes one document position. In "first", position 3 is 's'. "st" is 3–4, the
        // line end is 5, and the 13 characters "00401008  6A" plus the no-break space are 6–18, so
        // the selection ends at 19.
        cursor.setPosition(3);
        cursor.setPosition(19, QTextCursor::KeepAnchor);
        pane.setTextCursor(cursor);
        QGuiApplication::clipboard()->clear();
        if (how == "key") {
            QTest::keyClick(&pane, Qt::Key_C, Qt::ControlModifier);
        } else {
            std::unique_ptr<QMenu> menu(pane.createStandardContextMenu());
            QAction* action = contextAction(menu.get(), how);
            QVERIFY(action);
            action->trigger();
        }
        QCOMPARE(clipboardText(), QString::fromUtf8("st\r\n00401008  6A\u00A0"));
        // Cut removes positions 3–18, leaving "fir" joined to "00\rlast".
        const std::string kept = how == "Cut" ? "fir00\rlast" : "first\r\n00401008  6A\u00A000\rlast";
        QCOMPARE(pane.utf8Text(), kept);
    }

    // Typing and pasting change only what they touch; a typed line end is LF.
    void editsKeepTheRest()
    {
        TextPaneEdit pane;
        pane.setUtf8Text(manyLines("\r", "\u2028").toStdString());
        pane.moveCursor(QTextCursor::End);
        QTest::keyClicks(&pane, "end");
        QTest::keyClick(&pane, Qt::Key_Return);
        QTest::keyClicks(&pane, "more");
        QCOMPARE(pane.utf8Text(), (manyLines("\r", "\u2028") + "end\nmore").toStdString());

        pane.setUtf8Text("a\rb");
        QTextCursor cursor = pane.textCursor();
        cursor.setPosition(1);
        pane.setTextCursor(cursor);
        // Pasting at position 1 of "a\rb" inserts the CR LF as it is, and the lone CR after it
        // stays.
        QGuiApplication::clipboard()->setText("X\r\nY");
        pane.paste();
        QCOMPARE(pane.utf8Text(), std::string("aX\r\nY\rb"));
        // Backspace deletes only the 'Y'; the pasted CR LF before it survives.
        QTest::keyClick(&pane, Qt::Key_Backspace);
        QCOMPARE(pane.utf8Text(), std::string("aX\r\n\rb"));
        pane.clear();
        QCOMPARE(pane.utf8Text(), std::string());
    }

    // A paste counts in UTF-8 bytes with one a line end, what it replaces
    // freed first; one that would pass the capacity changes nothing.
    void refusesAPastePastItsCapacity_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("selectFrom"); // a position in the document, to its end
        QTest::addColumn<QString>("pasted");
        QTest::addColumn<int>("capacity"); // -1: none set
        QTest::addColumn<QString>("after"); // empty: refused
        // Position 3 is the end of "ab\r\n" (a, b, one line end), so nothing is selected. The text
        // counts 3 (a, b, one line end), and "ä\r\n" counts 2 bytes for ä plus 1 for the line end
        // = 3, for a total of 6.
        QTest::newRow("fits exactly") << "ab\r\n" << 3 << QStringLiteral("\u00E4\r\n") << 6
                                      << QStringLiteral("ab\r\n\u00E4\r\n");
        // The same 6 against a capacity of 5 is refused, and the text stays as it was.
        QTest::newRow("one byte over") << "ab\r\n" << 3 << QStringLiteral("\u00E4\r\n") << 5 << QString();
        // The selection "cdef" is freed first: 2 bytes remain, and € adds 3, so the total is 5 and
        // the paste fits.
        QTest::newRow("the selection's room is freed") << "abcdef" << 2 << QStringLiteral("\u20AC") << 5
                                                       << QStringLiteral("ab\u20AC");
        QTest::newRow("no capacity set") << "ab" << 2 << QString(10000, 'x') << -1 << "ab" + QString(10000, 'x');
    }
    void refusesAPastePastItsCapacity()
    {
        QFETCH(QString, text);
        QFETCH(int, selectFrom);
        QFETCH(QString, pasted);
        QFETCH(int, capacity);
        QFETCH(QString, after);
        TextPaneEdit pane;
        pane.setUtf8Text(text.toStdString());
        if (capacity >= 0)
            pane.setPasteCapacity(static_cast<std::size_t>(capacity));
        QTextCursor cursor = pane.textCursor();
        cursor.setPosition(selectFrom);
        cursor.movePosition(QTextCursor::End, QTextCursor::KeepAnchor);
        pane.setTextCursor(cursor);
        // pasteRefused fires once for each refused paste and never for one that fits.
        QSignalSpy refused(&pane, &TextPaneEdit::pasteRefused);
        QGuiApplication::clipboard()->setText(pasted);
        pane.paste();
        QCOMPARE(refused.count(), after.isEmpty() ? 1 : 0);
        QCOMPARE(QString::fromStdString(pane.utf8Text()), after.isEmpty() ? text : after);
    }

    void skipsUnchangedText()
    {
        TextPaneEdit pane;
        const std::string text = "00401000  55 8B EC\r\n00401008  6A 00";
        pane.setUtf8Text(text);
        QSignalSpy changes(pane.document(), &QTextDocument::contentsChanged);
        // Setting identical text leaves the document untouched: no contentsChanged signal.
        pane.setUtf8Text(text);
        QCOMPARE(changes.count(), 0);
        pane.setUtf8Text(text + "\n");
        QVERIFY(changes.count() > 0);
        QCOMPARE(pane.utf8Text(), text + "\n");
    }

    void largeTexts_data()
    {
        QTest::addColumn<int>("lines");
        QTest::addColumn<int>("lineLength");
        QTest::addColumn<bool>("pasted");
        QTest::newRow("many lines, set") << 5000 << 20 << false;
        QTest::newRow("many lines, pasted") << 5000 << 20 << true;
        QTest::newRow("one huge line, set") << 1 << 300000 << false;
        QTest::newRow("one huge line, pasted") << 1 << 300000 << true;
        QTest::newRow("huge line among others") << 3000 << 0 << false;
    }
    void largeTexts()
    {
        QFETCH(int, lines);
        QFETCH(int, lineLength);
        QFETCH(bool, pasted);
        // Long lines without a blank, like a C++ table of zero bytes.
        QString text;
        for (int i = 0; i < lines; ++i) {
            const int length = lineLength > 0 ? lineLength : (i == 1500 ? 100000 : 12);
            QString line = QString::number(i) + ':';
            // Padding with "0x00," and cutting to length leaves no blank, so word-boundary
            // wrapping has nowhere to break.
            while (line.size() < length)
                line += QStringLiteral("0x00,");
            text += line.left(length) + '\n';
        }

        TextPaneEdit pane;
        pane.resize(300, 200);
        pane.show();
        QVERIFY(QTest::qWaitForWindowExposed(&pane));
        // The paste then replaces "before" as one edit, which the undo at the end must take back
        // whole.
        pane.setPlainText("before");
        if (pasted) {
            pane.selectAll();
            QGuiApplication::clipboard()->setText(text);
            pane.paste();
        } else {
            pane.setUtf8Text(text.toStdString());
        }
        QCoreApplication::processEvents();

        QCOMPARE(QString::fromStdString(pane.utf8Text()), text);
        // The text ends with '\n', which adds an empty last line; one is subtracted to compare
        // with the line count.
        QCOMPARE(shownLines(pane) - 1, qsizetype(lines));
        QVERIFY(pane.verticalScrollBar()->isVisible());
        QCOMPARE(pane.verticalScrollBarPolicy(), Qt::ScrollBarAsNeeded);

        // Copying gives line ends, whatever the document holds inside.
        pane.selectAll();
        pane.copy();
        QCOMPARE(QGuiApplication::clipboard()->text(), text);

        if (pasted) {
            pane.undo();
            QCOMPARE(pane.utf8Text(), std::string("before"));
        }
    }

    void wrapModeFollowsLongestLine()
    {
        TextPaneEdit pane;
        QCOMPARE(pane.wordWrapMode(), QTextOption::WrapAtWordBoundaryOrAnywhere);
        pane.setUtf8Text("short\n" + std::string(20000, '0') + "\nshort");
        // A 20000-character line switches wrapping to break anywhere. With the longest line at
        // 16000 it switches back, and a paste that makes a long line switches it again.
        QCOMPARE(pane.wordWrapMode(), QTextOption::WrapAnywhere);
        pane.setUtf8Text("short\n" + std::string(16000, '0'));
        QCOMPARE(pane.wordWrapMode(), QTextOption::WrapAtWordBoundaryOrAnywhere);
        QGuiApplication::clipboard()->setText(QString(20000, '1'));
        pane.paste();
        QCOMPARE(pane.wordWrapMode(), QTextOption::WrapAnywhere);
    }

    void tabMovesFocus()
    {
        QWidget window;
        auto* layout = new QVBoxLayout(&window);
        auto* pane = new TextPaneEdit;
        auto* next = new QLineEdit;
        layout->addWidget(pane);
        layout->addWidget(next);
        window.show();
        window.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        pane->setFocus();
        QVERIFY(pane->hasFocus());
        pane->setPlainText("ab");
        // tabChangesFocus sends Tab to the next widget and inserts no tab character.
        QTest::keyClick(pane, Qt::Key_Tab);
        QVERIFY(next->hasFocus());
        QCOMPARE(pane->toPlainText(), QStringLiteral("ab"));
    }

    void hidesSelectionWithoutFocus()
    {
        QWidget window;
        auto* layout = new QVBoxLayout(&window);
        auto* pane = new TextPaneEdit;
        auto* other = new QLineEdit;
        layout->addWidget(pane);
        layout->addWidget(other);
        window.resize(300, 200);
        window.show();
        window.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        pane->setPlainText("selected text\nmore selected text");
        pane->selectAll();
        // The active-group highlight colour is the one painted while the pane has focus.
        const QColor highlight = pane->palette().color(QPalette::Active, QPalette::Highlight);

        pane->setFocus();
        QCoreApplication::processEvents();
        // With focus, the selected text's background shows as more than 50 pixels of highlight.
        QVERIFY(pixelsOf(pane->viewport()->grab().toImage(), highlight) > 50);

        other->setFocus();
        QCoreApplication::processEvents();
        QVERIFY(!pane->hasFocus());
        QVERIFY(pane->textCursor().hasSelection());
        // The selection still exists after focus moves away, but no highlight pixels are painted.
        QCOMPARE(pixelsOf(pane->viewport()->grab().toImage(), highlight), 0);
    }

};

// QTEST_MAIN builds the application object these widget tests need and runs every private slot.
QTEST_MAIN(TextPaneEditTest)

#include "text_pane_edit_test.moc"
