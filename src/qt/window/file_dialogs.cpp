#include "qt/window/file_dialogs.h"

#include <QFileDialog>
#include <QString>

#include <string>

#include "table_options/dump_files.h"

namespace hexquill::qt {

namespace {

std::optional<std::filesystem::path> pathOf(const QString& file)
{
    if (file.isEmpty())
        return std::nullopt;
    const QByteArray utf8 = file.toUtf8();
    return std::filesystem::path(std::u8string(reinterpret_cast<const char8_t*>(utf8.constData()),
                                               static_cast<std::size_t>(utf8.size())));
}

} // namespace

std::optional<std::filesystem::path> askDumpToOpen(QWidget* parent)
{
    return pathOf(QFileDialog::getOpenFileName(parent, QStringLiteral("Open dump"), QString(),
                                               QStringLiteral("Text files (*.txt *.log);;All files (*)")));
}

std::optional<std::filesystem::path> askFileForBytes(QWidget* parent)
{
    const QString binary = QStringLiteral("Binary files (*.bin)");
    QString chosenFilter = binary;
    const std::optional<std::filesystem::path> file = pathOf(QFileDialog::getSaveFileName(
        parent, QStringLiteral("Save bytes as"), QString(), binary + QStringLiteral(";;All files (*)"), &chosenFilter));
    if (!file)
        return std::nullopt;
    return options::bytesFileName(*file, chosenFilter == binary);
}

} // namespace hexquill::qt
