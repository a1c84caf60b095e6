#pragma once

#include <QImage>
#include <QLabel>
#include <QString>

namespace hexquill::toolkit {

// A picture control: shows its picture at its natural size from its top-left
// corner, neither stretched nor centred, and takes the picture's size
// (auto-size) while its top-left corner stays. It takes no focus and does not
// react to the mouse.
class PictureBox : public QLabel {
    Q_OBJECT
public:
    explicit PictureBox(QWidget* parent = nullptr);

    // Shows picture and takes its size. A null picture empties the control,
    // which keeps its size.
    void setPicture(const QImage& picture);

    // Decodes the JPEG file at path (a Qt resource path too) through libjpeg
    // and shows it. When it cannot be read or decoded, the control is left
    // empty and a warning names the control and gives the decoder's message.
    // Returns whether the picture is shown.
    bool loadJpegFile(const QString& path);

    // The same for a picture in a format that Qt's image readers know, such
    // as an icon file.
    bool loadFile(const QString& path);

private:
    bool showOrWarn(const QImage& picture, const QString& error);
};

} // namespace hexquill::toolkit
