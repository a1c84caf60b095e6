#pragma once

#include <string_view>

#include "form/form_design.h"

// Where each picture of the design is found: the file in the resources
// folder that the Qt window reads, and the Windows resource of the Win32
// window (resources/hexquill.rc).
namespace hexquill::form {

enum class PictureKind {
    Icon,       // an icon; the Qt window reads its PNG or ICO file
    MenuBitmap, // a 16 x 16 bitmap whose bottom-left colour is transparent
    Jpeg,       // decoded by the window's JPEG decoder
};

struct PictureFile {
    Picture picture;
    std::string_view fileName;     // in resources/
    std::string_view resourceName; // the Windows resource's name
    PictureKind kind;
};

// The picture's row; null for Picture::None.
const PictureFile* pictureFile(Picture picture);

} // namespace hexquill::form
