#pragma once

#include <QStatusBar>
#include <QString>

class QLabel;

namespace hexquill::toolkit {

// A status bar with one simple panel: a fixed text over its whole width, and a
// size grip. Menu hover tips do not replace the text.
class StatusBar : public QStatusBar {
    Q_OBJECT
public:
    explicit StatusBar(QWidget* parent = nullptr);

    void setSimpleText(const QString& text);
    QString simpleText() const;

    QLabel* simplePanel() const { return panel_; }

private:
    QLabel* panel_;
};

} // namespace hexquill::toolkit
