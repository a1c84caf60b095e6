#include "error_box.h"

#include <QCoreApplication>

#include "application.h"
#include "window_rules.h"

namespace hexquill::qt {

void useWindowErrorBox()
{
    toolkit::setErrorBoxRule([](const QString& message) {
        const form::ErrorBox box =
            form::errorBoxFor(message.toStdString(), QCoreApplication::applicationFilePath().toStdString());
        return toolkit::ErrorReport{QString::fromStdString(box.caption), QString::fromStdString(box.text)};
    });
}

} // namespace hexquill::qt
