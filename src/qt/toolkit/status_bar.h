#pragma once

#include <QStatusBar>
#include <QString>

class QLabel;

namespace hexquill::toolkit {

// A status bar with one simple panel: a fixed text over its whole width, and a
// size grip. Menu hover tips do not replace the text. A text wider than the
// panel is cut short with "..." and shown whole in the panel's tooltip: the
// window's size never follows the text.
class StatusBar : public QStatusBar {
    Q_OBJECT
public:
    explicit StatusBar(QWidget* parent = nullptr);

    void setSimpleText(const QString& text);
    // The whole text, as set.
    QString simpleText() const;

    QLabel* simplePanel() const { return panel_; }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void showText();

    QLabel* panel_;
    QString text_;
};

} // namespace hexquill::toolkit
