#pragma once

#include <QDialog>

#include <array>

#include "table_options/table_options.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;

namespace hexquill::qt {

// The "Table options" dialog, built from the shared design of its fields. OK
// checks every field as the converter checks its option; a field that does
// not read gets its message beside it and the dialog stays open.
class TableOptionsDialog : public QDialog {
    Q_OBJECT
public:
    explicit TableOptionsDialog(const options::OptionTexts& texts, QWidget* parent = nullptr);

    // What the fields say now.
    options::OptionTexts texts() const;
    // The options read from the fields when OK closed the dialog.
    const options::TableOptions& options() const { return options_; }

    // The parts of a field, for tests: its list or text box, the byte box of
    // a list with a "fill" choice (else null), and its error line.
    QWidget* input(options::OptionField field) const;
    QLineEdit* byteBox(options::OptionField field) const;
    QLabel* errorLine(options::OptionField field) const;

    void accept() override;

private:
    struct FieldWidgets {
        QComboBox* choices = nullptr;
        QCheckBox* check = nullptr;
        QLineEdit* text = nullptr;
        QLineEdit* byte = nullptr;
        QLabel* error = nullptr;
    };
    static constexpr std::size_t kFields = options::kOptionFieldCount;

    const FieldWidgets& widgets(options::OptionField field) const;
    void showTexts(const options::OptionTexts& texts);
    void followChoice(options::OptionField field);

    std::array<FieldWidgets, kFields> fields_;
    options::TableOptions options_;
};

} // namespace hexquill::qt
