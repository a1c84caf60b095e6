#include "qt/window/error_box.h"

#include <QCoreApplication>

#include "form/window_rules.h"
#include "qt/toolkit/application.h"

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
