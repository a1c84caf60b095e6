#include "win32/picture_resources.h"

#include <cstdint>
#include <vector>

#include "form/picture_files.h"
#include "win32/wide_text.h"

namespace hexquill::win32 {

std::wstring resourceName(form::Picture picture)
{
    const form::PictureFile* file = form::pictureFile(picture);
    return file ? toWide(file->resourceName) : std::wstring();
}

bool isIcon(form::Picture picture)
{
    const form::PictureFile* file = form::pictureFile(picture);
    return file && file->kind == form::PictureKind::Icon;
}

std::span<const std::byte> resourceBytes(HINSTANCE instance, const wchar_t* name)
{
    HRSRC found = FindResourceW(instance, name, MAKEINTRESOURCEW(10) /* RT_RCDATA */);
    if (!found)
        return {};
    HGLOBAL loaded = LoadResource(instance, found);
    const void* bytes = loaded ? LockResource(loaded) : nullptr;
    if (!bytes)
        return {};
    return {static_cast<const std::byte*>(bytes), SizeofResource(instance, found)};
}

HBITMAP loadMenuBitmap(HINSTANCE instance, const wchar_t* name)
{
    auto* source = static_cast<HBITMAP>(LoadImageW(instance, name, IMAGE_BITMAP, 0, 0, LR_CREATEDIBSECTION));
    if (!source)
        return nullptr;
    BITMAP size{};
    GetObjectW(source, sizeof size, &size);
    const int width = size.bmWidth;
    const int height = size.bmHeight;

    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = width;
    info.bmiHeader.biHeight = -height; // top-down rows
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    std::vector<std::uint32_t> pixels(static_cast<std::size_t>(width) * height);
    HDC screen = GetDC(nullptr);
    GetDIBits(screen, source, 0, height, pixels.data(), &info, DIB_RGB_COLORS);
    DeleteObject(source);

    void* bits = nullptr;
    HBITMAP result = CreateDIBSection(screen, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    ReleaseDC(nullptr, screen);
    if (!result)
        return nullptr;
    const std::uint32_t transparent = pixels[static_cast<std::size_t>(height - 1) * width] & 0xFFFFFFu;
    auto* out = static_cast<std::uint32_t*>(bits);
    for (std::size_t i = 0; i < pixels.size(); ++i) {
        const std::uint32_t colour = pixels[i] & 0xFFFFFFu;
        out[i] = colour == transparent ? 0u : 0xFF000000u | colour;
    }
    return result;
}

} // namespace hexquill::win32
