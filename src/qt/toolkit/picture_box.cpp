#include "qt/toolkit/picture_box.h"

#include <QImageReader>
#include <QPixmap>
#include <QtDebug>

#include "qt/pictures/jpeg_picture.h"

namespace hexquill::toolkit {

PictureBox::PictureBox(QWidget* parent) : QLabel(parent)
{
    setAlignment(Qt::AlignLeft | Qt::AlignTop);
    setScaledContents(false);
    setFocusPolicy(Qt::NoFocus);
}

void PictureBox::setPicture(const QImage& picture)
{
    if (picture.isNull()) {
        clear();
        return;
    }
    setPixmap(QPixmap::fromImage(picture));
    resize(picture.size());
}

bool PictureBox::loadJpegFile(const QString& path)
{
    const JpegResult result = loadJpeg(path);
    return showOrWarn(result.image, result.error);
}

bool PictureBox::loadFile(const QString& path)
{
    QImageReader reader(path);
    const QImage picture = reader.read();
    return showOrWarn(picture, QStringLiteral("%1: %2").arg(path, reader.errorString()));
}

bool PictureBox::showOrWarn(const QImage& picture, const QString& error)
{
    setPicture(picture);
    if (picture.isNull()) {
        // A picture is data shipped with the program: the window works on
        // without it, and the reason goes where a developer looks.
        qWarning("%s: picture not shown: %s", qUtf8Printable(objectName()), qUtf8Printable(error));
        return false;
    }
    return true;
}

} // namespace hexquill::toolkit
