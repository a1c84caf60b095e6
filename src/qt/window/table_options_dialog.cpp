#include "qt/window/table_options_dialog.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPalette>
#include <QVBoxLayout>

#include <algorithm>

#include "form/options_dialog_design.h"
#include "qt/window/design_values.h"

namespace hexquill::qt {

using options::OptionField;
using form::OptionFieldDesign;

namespace {

std::size_t indexOf(OptionField field)
{
    return static_cast<std::size_t>(field);
}

} // namespace

TableOptionsDialog::TableOptionsDialog(const options::OptionTexts& texts, QWidget* parent) : QDialog(parent)
{
    setWindowTitle(toQString(form::kOptionsDialogTitle));
    auto* grid = new QGridLayout;
    int row = 0;
    for (const OptionFieldDesign& design : form::optionFieldDesigns()) {
        FieldWidgets& widgets = fields_[indexOf(design.field)];
        auto* label = new QLabel(toQString(design.label), this);
        QWidget* input = nullptr;
        auto* line = new QHBoxLayout;
        if (design.checkBox) {
            widgets.check = new QCheckBox(toQString(design.choices.at(1).caption), this);
            input = widgets.check;
            line->addWidget(widgets.check);
        } else if (design.choices.empty()) {
            widgets.text = new QLineEdit(this);
            input = widgets.text;
            line->addWidget(widgets.text);
        } else {
            widgets.choices = new QComboBox(this);
            for (const form::ChoiceDesign& choice : design.choices)
                widgets.choices->addItem(toQString(choice.caption));
            input = widgets.choices;
            line->addWidget(widgets.choices);
            if (form::hasByteBox(design)) {
                widgets.byte = new QLineEdit(this);
                // Wide enough for "0x41", the longest byte the converter takes;
                // a longer text stays as typed, to be refused, never cut short.
                widgets.byte->setFixedWidth(widgets.byte->fontMetrics().horizontalAdvance(QStringLiteral("WWWW")));
                line->addWidget(widgets.byte);
                connect(widgets.choices, &QComboBox::currentIndexChanged, this,
                        [this, field = design.field] { followChoice(field); });
            }
        }
        line->addStretch();
        label->setBuddy(input);
        grid->addWidget(label, row, 0);
        grid->addLayout(line, row, 1);
        if (!design.hint.empty())
            grid->addWidget(new QLabel(toQString(design.hint), this), row, 2);
        ++row;
        widgets.error = new QLabel(this);
        QPalette palette = widgets.error->palette();
        palette.setColor(QPalette::WindowText, Qt::darkRed);
        widgets.error->setPalette(palette);
        widgets.error->setWordWrap(true);
        widgets.error->hide();
        grid->addWidget(widgets.error, row, 1, 1, 2);
        ++row;
    }
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &TableOptionsDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &TableOptionsDialog::reject);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addWidget(buttons);
    showTexts(texts);
}

const TableOptionsDialog::FieldWidgets& TableOptionsDialog::widgets(OptionField field) const
{
    return fields_[indexOf(field)];
}

QWidget* TableOptionsDialog::input(OptionField field) const
{
    const FieldWidgets& parts = widgets(field);
    if (parts.check)
        return parts.check;
    return parts.choices ? static_cast<QWidget*>(parts.choices) : parts.text;
}

QLineEdit* TableOptionsDialog::byteBox(OptionField field) const
{
    return widgets(field).byte;
}

QLabel* TableOptionsDialog::errorLine(OptionField field) const
{
    return widgets(field).error;
}

void TableOptionsDialog::showTexts(const options::OptionTexts& texts)
{
    for (const OptionFieldDesign& design : form::optionFieldDesigns()) {
        const FieldWidgets& parts = widgets(design.field);
        const std::string& text = options::textOf(texts, design.field);
        if (parts.text) {
            parts.text->setText(toQString(text));
            continue;
        }
        const form::ChoiceState state = form::choiceStateOf(design, text);
        if (parts.check) {
            parts.check->setChecked(state.choice == 1);
            continue;
        }
        parts.choices->setCurrentIndex(static_cast<int>(state.choice));
        if (parts.byte) {
            parts.byte->setText(toQString(state.byteText));
            followChoice(design.field);
        }
    }
}

void TableOptionsDialog::followChoice(OptionField field)
{
    const FieldWidgets& parts = widgets(field);
    const OptionFieldDesign& design = form::optionFieldDesign(field);
    const auto choice = static_cast<std::size_t>(parts.choices->currentIndex());
    parts.byte->setEnabled(choice < design.choices.size() && design.choices[choice].takesByte);
}

options::OptionTexts TableOptionsDialog::texts() const
{
    options::OptionTexts texts;
    for (const OptionFieldDesign& design : form::optionFieldDesigns()) {
        const FieldWidgets& parts = widgets(design.field);
        std::string& text = options::textOf(texts, design.field);
        if (parts.text) {
            text = parts.text->text().toStdString();
            continue;
        }
        form::ChoiceState state;
        if (parts.check) {
            state.choice = parts.check->isChecked() ? 1 : 0;
            text = form::textOfChoice(design, state);
            continue;
        }
        state.choice = static_cast<std::size_t>(std::max(parts.choices->currentIndex(), 0));
        if (parts.byte)
            state.byteText = parts.byte->text().toStdString();
        text = form::textOfChoice(design, state);
    }
    return texts;
}

void TableOptionsDialog::accept()
{
    const options::OptionsReading reading = options::readOptionTexts(texts());
    for (const OptionFieldDesign& design : form::optionFieldDesigns())
        widgets(design.field).error->hide();
    if (reading.errors.empty()) {
        options_ = reading.options;
        QDialog::accept();
        return;
    }
    for (const options::FieldError& error : reading.errors) {
        QLabel* line = widgets(error.field).error;
        line->setText(toQString(error.message));
        line->show();
    }
    // A message of two lines makes the dialog taller, not clipped.
    layout()->activate();
    const int needed = layout()->hasHeightForWidth() ? layout()->totalHeightForWidth(width()) : sizeHint().height();
    if (needed > height())
        resize(width(), needed);
    const FieldWidgets& first = widgets(reading.errors.front().field);
    // With a "fill" choice the byte is what did not read.
    QWidget* focus = first.byte && first.byte->isEnabled() ? first.byte : input(reading.errors.front().field);
    focus->setFocus();
}

} // namespace hexquill::qt
