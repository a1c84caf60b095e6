#pragma once

#include <QString>
#include <QTabWidget>

namespace hexquill::toolkit {

// Pages with tabs on top, one row, text only.
class PageControl : public QTabWidget {
    Q_OBJECT
public:
    explicit PageControl(QWidget* parent = nullptr);

    // Adds a page at the end. Its children fill it, one above the other, and
    // follow its size.
    QWidget* addPage(const QString& objectName, const QString& caption);
};

} // namespace hexquill::toolkit
