#include "form/picture_files.h"

#include <algorithm>
#include <array>

namespace hexquill::form {

namespace {

constexpr std::array kPictureFiles = {
    PictureFile{Picture::WindowIcon, "window_icon.png", "WINDOWICON", PictureKind::Icon},
    PictureFile{Picture::MainIcon, "mainicon.ico", "MAINICON", PictureKind::Icon},
    PictureFile{Picture::ExitBitmap, "exit.bmp", "EXITBITMAP", PictureKind::MenuBitmap},
    PictureFile{Picture::TrivoBitmap, "trivo_data_to.bmp", "TRIVOBITMAP", PictureKind::MenuBitmap},
    PictureFile{Picture::TableBitmap, "table.bmp", "TABLEBITMAP", PictureKind::MenuBitmap},
    PictureFile{Picture::HelpCopyJpeg, "image1.jpg", "HELPCOPYJPEG", PictureKind::Jpeg},
    PictureFile{Picture::HelpPasteJpeg, "image2.jpg", "HELPPASTEJPEG", PictureKind::Jpeg},
};

} // namespace

const PictureFile* pictureFile(Picture picture)
{
    const auto found = std::find_if(kPictureFiles.begin(), kPictureFiles.end(),
                                    [&](const PictureFile& file) { return file.picture == picture; });
    return found == kPictureFiles.end() ? nullptr : &*found;
}

} // namespace hexquill::form
