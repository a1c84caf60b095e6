/*
 * A Qt Test suite for TableOptionsDialog, which is built from a set of option texts and hands them
 * back through texts() and, once accepted, through options(). The tests check several things:
 * fields follow the form design's order with their labels, texts round-trip unchanged, byte boxes
 * follow the chosen list entry, a wrong field keeps the dialog open with a message beside only
 * that field, and cancel keeps nothing. The enter helper edits each field the way its widget kind
 * is used, so the dialog sees real edits. Tests that check geometry, visibility or focus show the
 * dialog and wait for it to be exposed first.
 */
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QTest>

#include <algorithm>

#include "cli/option_table.h"
#include "form/options_dialog_design.h"
#include "qt/window/table_options_dialog.h"

using hexquill::options::OptionField;
using hexquill::options::OptionTexts;
using hexquill::qt::TableOptionsDialog;

// Registering OptionField lets QTest use it as a data column type in
// checksEachFieldAsTheConverterDoes_data.
Q_DECLARE_METATYPE(OptionField)

namespace {

// Starting texts with most fields off their defaults, so a test that changes one field can expect
// kStart in every other field; its gaps text "fill=CC" is what theByteBoxFollowsTheChoice expects
// back.
const OptionTexts kStart{"xxd", "blob", "8", "lower", "fill=CC", "error", "big", "1G"};

// Reads one field's text by its id and turns it into a QString, so it compares directly with
// QFETCH values.
QString fieldText(const OptionTexts& texts, OptionField field)
{
    return QString::fromStdString(hexquill::options::textOf(texts, field));
}

// Sets a field as a user would: picks the choice whose value the text names
// and types the byte, or types the text.
void enter(TableOptionsDialog& dialog, OptionField field, const QString& text)
{
    // A plain line edit has its whole text selected, deleted and retyped key by key.
    if (auto* box = qobject_cast<QLineEdit*>(dialog.input(field))) {
        box->selectAll();
        QTest::keyClick(box, Qt::Key_Delete);
        QTest::keyClicks(box, text);
        return;
    }
    // For check boxes and lists, the design splits the text into a choice index and a byte text;
    // for example, "fill=0x41" on Gaps gives the fill entry and "0x41", as
    // theByteBoxTakesWhatTheConverterTakes checks.
    const auto& design = hexquill::form::optionFieldDesign(field);
    const hexquill::form::ChoiceState state = hexquill::form::choiceStateOf(design, text.toStdString());
    if (auto* check = qobject_cast<QCheckBox*>(dialog.input(field))) {
        // The box is checked exactly when the text names choice 1.
        check->setChecked(state.choice == 1);
        return;
    }
    auto* list = qobject_cast<QComboBox*>(dialog.input(field));
    list->setCurrentIndex(static_cast<int>(state.choice));
    if (QLineEdit* byte = dialog.byteBox(field)) {
        byte->clear();
        QTest::keyClicks(byte, QString::fromStdString(state.byteText));
    }
}

} // namespace

class TableOptionsDialogTest : public QObject {
    Q_OBJECT
private slots:
    // Needs the dialog shown so that positions are laid out. Each design's input must sit lower in
    // dialog coordinates than the previous one, and some QLabel must have it as buddy with the
    // design's label text.
    void showsTheFieldsInTheDesignsOrder()
    {
        TableOptionsDialog dialog(kStart);
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        QWidget* previous = nullptr;
        for (const auto& design : hexquill::form::optionFieldDesigns()) {
            QWidget* input = dialog.input(design.field);
            QVERIFY(input);
            if (previous)
                QVERIFY2(previous->mapTo(&dialog, QPoint()).y() < input->mapTo(&dialog, QPoint()).y(),
                         design.label.c_str());
            const auto labels = dialog.findChildren<QLabel*>();
            const bool labelled = std::any_of(labels.begin(), labels.end(), [&](QLabel* label) {
                return label->buddy() == input && label->text() == QString::fromStdString(design.label);
            });
            QVERIFY2(labelled, design.label.c_str());
            previous = input;
        }
        QCOMPARE(dialog.windowTitle(), QStringLiteral("Table options"));
    }

    void showsAndGivesBackTheTexts_data()
    {
        QTest::addColumn<OptionTexts>("texts");
        // The "defaults" row leaves bytes-per-line empty; the last row passes a ninth text, which
        // the comparisons expect back unchanged.
        QTest::newRow("defaults") << OptionTexts{"auto", "data", "", "upper", "stop", "error", "auto", "1G"};
        QTest::newRow("every fill") << OptionTexts{"windbg", "blob", "8", "lower", "fill=CC", "fill=00", "big", "1G"};
        QTest::newRow("join") << OptionTexts{"gdb", "_x1", "32", "upper", "join", "fill=FF", "little", "1G"};
        QTest::newRow("join tables") << OptionTexts{"hex", "data", "", "upper", "stop", "error", "auto", "1G", "join"};
    }
    // The round trip is checked twice: texts() right after construction, then textsOf(options())
    // after accept, both equal to the input. A byte box is enabled only when its text starts with
    // "fill=".
    void showsAndGivesBackTheTexts()
    {
        QFETCH(OptionTexts, texts);
        TableOptionsDialog dialog(texts);
        QCOMPARE(dialog.texts(), texts);
        QCOMPARE(dialog.byteBox(OptionField::Gaps)->isEnabled(), texts.gaps.starts_with("fill="));
        QCOMPARE(dialog.byteBox(OptionField::Unreadable)->isEnabled(), texts.unreadable.starts_with("fill="));
        QVERIFY(!dialog.byteBox(OptionField::Name));
        dialog.accept();
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
        QCOMPARE(hexquill::options::textsOf(dialog.options()), texts);
    }

    // For Gaps, list index 1 is "join" and index 2 is the fill entry. The byte box keeps "CC" from
    // kStart while disabled, so going back to fill gives "fill=CC" again.
    void theByteBoxFollowsTheChoice()
    {
        TableOptionsDialog dialog(kStart);
        auto* gaps = qobject_cast<QComboBox*>(dialog.input(OptionField::Gaps));
        gaps->setCurrentIndex(1);
        QVERIFY(!dialog.byteBox(OptionField::Gaps)->isEnabled());
        QCOMPARE(dialog.texts().gaps, std::string("join"));
        gaps->setCurrentIndex(2);
        QVERIFY(dialog.byteBox(OptionField::Gaps)->isEnabled());
        QCOMPARE(dialog.texts().gaps, std::string("fill=CC"));
    }

    // A field that does not read keeps the dialog open with the converter's
    // message beside that field only; set right, OK takes it.
    void checksEachFieldAsTheConverterDoes_data()
    {
        QTest::addColumn<OptionField>("field");
        QTest::addColumn<QString>("wrong");
        QTest::addColumn<QString>("messagePart");
        QTest::addColumn<QString>("right");
        // messagePart must appear in the message, and right must then be accepted; an empty
        // bytes-per-line text is taken as right, and "join" clears a missing gap byte by leaving
        // the fill entry.
        QTest::newRow("name starts with a digit") << OptionField::Name << "9x" << "'9x'" << "x9";
        QTest::newRow("name with a blank") << OptionField::Name << "my table" << "'my table'" << "my_table";
        QTest::newRow("empty name") << OptionField::Name << "" << "empty" << "t";
        QTest::newRow("no bytes per line") << OptionField::PerLine << "0" << "'0'" << "16";
        QTest::newRow("bytes per line not a number") << OptionField::PerLine << "8x" << "'8x'" << "";
        QTest::newRow("gap byte not hex") << OptionField::Gaps << "fill=G" << "'G'" << "fill=0C";
        QTest::newRow("gap byte of three digits") << OptionField::Gaps << "fill=123" << "'123'" << "fill=12";
        QTest::newRow("gap byte with 0x and three digits") << OptionField::Gaps << "fill=0x412" << "'0x412'" << "fill=41";
        QTest::newRow("gap byte missing") << OptionField::Gaps << "fill=" << "no byte to fill with" << "join";
        QTest::newRow("unreadable byte missing") << OptionField::Unreadable << "fill=" << "no byte to fill with" << "fill=90";
    }
    // A refused accept() leaves the dialog visible. Only the wrong field's error line shows, its
    // message names the text without the converter's "--" option spelling, and focus lands on that
    // field's input or byte box. After a right entry, OK closes with Accepted.
    void checksEachFieldAsTheConverterDoes()
    {
        QFETCH(OptionField, field);
        QFETCH(QString, wrong);
        QFETCH(QString, messagePart);
        QFETCH(QString, right);
        TableOptionsDialog dialog(kStart);
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        enter(dialog, field, wrong);
        dialog.accept();
        QVERIFY(dialog.isVisible());
        for (const auto& design : hexquill::form::optionFieldDesigns()) {
            QLabel* error = dialog.errorLine(design.field);
            QCOMPARE(error->isVisible(), design.field == field);
        }
        QVERIFY2(dialog.errorLine(field)->text().contains(messagePart), qPrintable(dialog.errorLine(field)->text()));
        QVERIFY2(!dialog.errorLine(field)->text().contains("--"), qPrintable(dialog.errorLine(field)->text()));
        QWidget* focused = QApplication::focusWidget();
        QVERIFY(focused == dialog.input(field) || focused == dialog.byteBox(field));

        enter(dialog, field, right);
        dialog.accept();
        QVERIFY(!dialog.isVisible());
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
        OptionTexts expected = kStart;
        // textOf on a non-const OptionTexts is assigned through here, so the expected set is
        // kStart with only that field replaced.
        hexquill::options::textOf(expected, field) = right.toStdString();
        QCOMPARE(hexquill::options::textsOf(dialog.options()), expected);
        QCOMPARE(fieldText(dialog.texts(), field), right);
    }

    // Every field the user can type into, taken from the option table: a text
    // that does not read gets a message that names the field as the dialog
    // labels it ("Bytes per line: ..."), never by the converter's option.
    void aWrongFieldIsNamedByItsLabel()
    {
        int typed = 0;
        for (const hexquill::options::OptionRow& row : hexquill::options::optionRows()) {
            // Rows of the option table that map to no dialog field are skipped.
            if (!row.field)
                continue;
            const OptionField field = *row.field;
            const auto& design = hexquill::form::optionFieldDesign(field);
            // The first list entry that takes a byte, if any.
            const auto fill = std::find_if(design.choices.begin(), design.choices.end(),
                                           [](const auto& choice) { return choice.takesByte; });
            QString wrong;
            // A free-text field gets "?"; a list with a byte entry gets that entry's value plus
            // "=?", such as "fill=?".
            if (design.choices.empty())
                wrong = QStringLiteral("?");
            else if (fill != design.choices.end())
                wrong = QString::fromStdString(fill->value + "=?");
            else
                continue; // a list of choices, each of which reads
            // Counts the fields actually tested, so the total below shows none were skipped by
            // mistake.
            ++typed;
            TableOptionsDialog dialog(kStart);
            dialog.show();
            QVERIFY(QTest::qWaitForWindowExposed(&dialog));
            enter(dialog, field, wrong);
            dialog.accept();
            QVERIFY2(dialog.isVisible(), row.label.data());
            const QString message = dialog.errorLine(field)->text();
            // The message must start with the option table's label followed by ": ".
            QVERIFY2(message.startsWith(QString::fromUtf8(row.label.data(), qsizetype(row.label.size())) + ": "),
                     qPrintable(message));
            QVERIFY2(!message.contains("--"), qPrintable(message));
        }
        // Table name, Bytes per line, Largest repeat, Length, and the two "Fill with" bytes.
        QCOMPARE(typed, 6);
    }

    // The byte box shows "0x41" whole and takes it as the converter does.
    void theByteBoxTakesWhatTheConverterTakes()
    {
        TableOptionsDialog dialog(kStart);
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        enter(dialog, OptionField::Gaps, "fill=0x41");
        QLineEdit* byte = dialog.byteBox(OptionField::Gaps);
        QCOMPARE(byte->text(), QStringLiteral("0x41"));
        // The box must be wide enough that "0x41" fits without scrolling.
        QVERIFY(byte->fontMetrics().horizontalAdvance(QStringLiteral("0x41")) < byte->contentsRect().width());
        dialog.accept();
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
        // The hex text with its 0x prefix converts to the gap fill value 0x41.
        QCOMPARE(dialog.options().reading.gapFill, 0x41);
    }

    // A message longer than a line is shown whole: the dialog grows.
    void aLongMessageIsShownWhole()
    {
        TableOptionsDialog dialog(kStart);
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        // 240 characters of words: not a number, and long enough that the message needs more than
        // one line.
        enter(dialog, OptionField::PerLine, QStringLiteral("eight ").repeated(40));
        dialog.accept();
        // Lets the dialog's layout react to the shown message before sizes are read.
        QCoreApplication::processEvents();
        QLabel* error = dialog.errorLine(OptionField::PerLine);
        QVERIFY(error->isVisible());
        // A wrapped height above one line spacing shows the message really is long; the label's
        // actual height must then reach that wrapped height and stay inside the dialog.
        QVERIFY2(error->heightForWidth(error->width()) > error->fontMetrics().lineSpacing(), "one line only");
        QVERIFY2(error->height() >= error->heightForWidth(error->width()),
                 qPrintable(QString("%1 < %2").arg(error->height()).arg(error->heightForWidth(error->width()))));
        QVERIFY(error->geometry().bottom() <= dialog.contentsRect().bottom());
    }

    // After an edited name and reject(), options() equals a default TableOptions, not kStart or
    // the edit.
    void cancelKeepsNothing()
    {
        TableOptionsDialog dialog(kStart);
        dialog.show();
        enter(dialog, OptionField::Name, "other");
        dialog.reject();
        QCOMPARE(dialog.result(), int(QDialog::Rejected));
        QCOMPARE(hexquill::options::textsOf(dialog.options()),
                 hexquill::options::textsOf(hexquill::options::TableOptions{}));
    }
};

// QTEST_MAIN builds the application and runs the suite; the moc include is needed because the
// Q_OBJECT class is declared in this file.
QTEST_MAIN(TableOptionsDialogTest)
#include "table_options_dialog_test.moc"
