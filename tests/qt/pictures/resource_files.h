#pragma once

#include <QByteArray>
#include <QFile>
#include <QString>

// The shipped pictures, read from the source tree.
inline QString resourcePath(const char* name)
{
    return QStringLiteral(HEXQUILL_RESOURCE_DIR "/") + QLatin1String(name);
}

// The file's bytes, or nothing when it cannot be read.
inline QByteArray readResource(const char* name)
{
    QFile file(resourcePath(name));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return file.readAll();
}
