/*
 * Sends every shellExecute call through one replaceable handler kept in a function-local static.
 * The default handler opens an absolute URL with QDesktopServices for an empty or "open" operation
 * and refuses anything else. setShellHandler swaps in another handler.
 */
#include "qt/toolkit/shell.h"

#include <QDesktopServices>
#include <QUrl>

#include <utility>

namespace hexquill::toolkit {

namespace {

bool openWithDesktop(const ShellRequest& request)
{
    const bool open = request.operation.isEmpty() ||
                      request.operation.compare(QLatin1String("open"), Qt::CaseInsensitive) == 0;
    if (!open || !request.parameters.isEmpty())
        return false;
    const QUrl url(request.file, QUrl::StrictMode);
    if (!url.isValid() || url.isRelative())
        return false;
    return QDesktopServices::openUrl(url);
}

ShellHandler& currentHandler()
{
    static ShellHandler handler = openWithDesktop;
    return handler;
}

} // namespace

bool shellExecute(QWidget* owner, const QString& operation, const QString& file, const QString& parameters,
                  const QString& directory, int showCommand)
{
    return currentHandler()(ShellRequest{owner, operation, file, parameters, directory, showCommand});
}

ShellHandler setShellHandler(ShellHandler handler)
{
    if (!handler)
        handler = openWithDesktop;
    // std::exchange installs the new handler and returns the old one, so a test can put it back
    // afterwards.
    return std::exchange(currentHandler(), std::move(handler));
}

} // namespace hexquill::toolkit
