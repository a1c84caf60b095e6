#include "error_box.h"

#include <QCoreApplication>
#include <QFileInfo>

#include "application.h"
#include "window_rules.h"

namespace hexquill::qt {

void useWindowErrorBox()
{
    toolkit::setErrorBoxRule([](const QString& message) {
        const QString executable = QFileInfo(QCoreApplication::applicationFilePath()).fileName();
        const form::ErrorBox box = form::errorBoxFor(message.toStdString(), executable.toStdString());
        return toolkit::ErrorReport{QString::fromStdString(box.caption), QString::fromStdString(box.text)};
    });
}

} // namespace hexquill::qt
