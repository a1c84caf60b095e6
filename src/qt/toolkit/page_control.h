#pragma once

#include <QString>
#include <QTabWidget>

#include "conversion_frame.h"

namespace hexquill::toolkit {

// Pages with tabs on top, one row, text only; the engine brings a page to the
// front by its index.
class PageControl : public QTabWidget, public hexquill::PageSelector {
    Q_OBJECT
public:
    explicit PageControl(QWidget* parent = nullptr);

    // Adds a page at the end. Its children fill it, one above the other, and
    // follow its size.
    QWidget* addPage(const QString& objectName, const QString& caption);

    void selectPage(int index) override { setCurrentIndex(index); }
};

} // namespace hexquill::toolkit
