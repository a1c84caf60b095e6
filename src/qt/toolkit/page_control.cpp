/*
 * Wraps a tab widget whose pages are plain widgets with a vertical layout that has no margins and
 * no spacing, so whatever a caller puts on a returned page fills it edge to edge.
 */
#include "qt/toolkit/page_control.h"

#include <QTabBar>
#include <QVBoxLayout>

namespace hexquill::toolkit {

PageControl::PageControl(QWidget* parent) : QTabWidget(parent)
{
    setTabPosition(QTabWidget::North);
    setUsesScrollButtons(true); // one row of tabs, never stacked
    setDocumentMode(false);
}

QWidget* PageControl::addPage(const QString& objectName, const QString& caption)
{
    auto* page = new QWidget;
    page->setObjectName(objectName);
    auto* layout = new QVBoxLayout(page);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    addTab(page, caption);
    return page;
}

} // namespace hexquill::toolkit
