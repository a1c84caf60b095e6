// Writes the pictures the program ships into a resource directory.
//
//   hexquill_make_pictures [--input-page SCREENSHOT] RESOURCE_DIR
//
// The second help picture shows the program's own input page, so it can only
// be made from a screenshot the program has rendered. Give that screenshot
// (at least 364 x 147; its top-left part, with the page tabs, is used) with
// --input-page to write image2.jpg as well; without it image2.jpg is left as
// it is.

#include "tools/bitmap_files.h"
#include "tools/drawings.h"
#include "tools/jpeg_file.h"
#include "tools/pixel_art.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QStringList>
#include <QTextStream>

#include <exception>
#include <stdexcept>

using namespace hexquill::tools;

namespace {

constexpr int kJpegQuality = 90;

// The sizes of the application icon besides its own 32 x 32 that desktops
// look up in the hicolor theme; written as icons/hexquill-SIZE.png.
constexpr int kDesktopIconSizes[] = {16, 22, 24, 48, 64, 128, 256};

void writeFile(const QDir& dir, const QString& name, const QByteArray& bytes)
{
    QFile file(dir.filePath(name));
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.flush())
        throw std::runtime_error("cannot write " + file.fileName().toStdString() + ": " +
                                 file.errorString().toStdString());
}

void writePng(const QDir& dir, const QString& name, const QImage& image)
{
    if (!image.save(dir.filePath(name), "PNG"))
        throw std::runtime_error("cannot write " + dir.filePath(name).toStdString());
}

void writePictures(const QDir& dir, const QString& inputPageScreenshot)
{
    writePng(dir, QStringLiteral("window_icon.png"), arrowIcon(ArrowDirection::Down));
    writeFile(dir, QStringLiteral("exit.bmp"), bmp24File(menuBitmap(arrowIcon(ArrowDirection::Left))));
    writeFile(dir, QStringLiteral("trivo_data_to.bmp"), bmp24File(menuBitmap(arrowIcon(ArrowDirection::Right))));
    writeFile(dir, QStringLiteral("table.bmp"), bmp24File(menuBitmap(clipboardIcon())));

    const QImage mark = emblem();
    writeFile(dir, QStringLiteral("mainicon.ico"), ico4File(mark));
    writePng(dir, QStringLiteral("hexquill.png"), mark);
    const QString iconDir = QStringLiteral("icons");
    if (!dir.mkpath(iconDir))
        throw std::runtime_error("cannot create " + dir.filePath(iconDir).toStdString());
    for (int size : kDesktopIconSizes)
        writePng(dir, QStringLiteral("%1/hexquill-%2.png").arg(iconDir).arg(size), scaledPixelArt(mark, size));

    writeFile(dir, QStringLiteral("image1.jpg"),
              progressiveJpegFile(usageStep(debuggerDumpView(), QStringLiteral("1. Copy these lines")),
                                  kJpegQuality));

    if (!inputPageScreenshot.isEmpty()) {
        const QImage screenshot(inputPageScreenshot);
        if (screenshot.isNull())
            throw std::runtime_error("cannot read " + inputPageScreenshot.toStdString());
        writeFile(dir, QStringLiteral("image2.jpg"),
                  progressiveJpegFile(usageStep(screenshot, QStringLiteral("2. Paste them here")), kJpegQuality));
    }
}

} // namespace

int main(int argc, char* argv[])
{
    // Text is drawn through the font database, which needs a GUI application;
    // no window is ever shown.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    QTextStream err(stderr);

    QStringList args = QGuiApplication::arguments().mid(1);
    QString screenshot;
    const auto option = args.indexOf(QStringLiteral("--input-page"));
    if (option >= 0 && option + 1 < args.size()) {
        screenshot = args.at(option + 1);
        args.remove(option, 2);
    }
    if (args.size() != 1 || args.first().startsWith(QLatin1Char('-'))) {
        err << "usage: hexquill_make_pictures [--input-page SCREENSHOT] RESOURCE_DIR\n";
        return 2;
    }
    const QDir dir(args.first());
    if (!dir.exists()) {
        err << "no such directory: " << args.first() << '\n';
        return 2;
    }

    try {
        writePictures(dir, screenshot);
    } catch (const std::exception& e) {
        err << "hexquill_make_pictures: " << e.what() << '\n';
        return 1;
    }
    return 0;
}
