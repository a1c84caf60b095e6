/*
 * Decodes a JPEG held in memory into a 32-bit top-down DIB section through WIC. A marker check
 * first rejects data that does not start with SOI and end with EOI, before any COM object is made.
 * A factory then makes a memory stream over the caller's bytes, a decoder takes frame 0, and a
 * format converter turns it into 32bpp BGR; CopyPixels writes those rows straight into the DIB's
 * own memory. ComPtr releases each interface on every return path, so the many early returns leak
 * nothing.
 */
#include "win32/wic_jpeg.h"

#include <wincodec.h>

#include <utility>

namespace hexquill::win32 {

namespace {

// Releases a COM interface when it goes out of scope.
template <class Interface>
class ComPtr {
public:
    ComPtr() = default;
    ComPtr(const ComPtr&) = delete;
    ComPtr& operator=(const ComPtr&) = delete;
    ~ComPtr()
    {
        if (pointer_)
            pointer_->Release();
    }
    // out() does not release what pointer_ already holds, so it is only handed to a creating call
    // while the ComPtr is still empty.
    Interface** out() { return &pointer_; }
    Interface* operator->() const { return pointer_; }
    Interface* get() const { return pointer_; }

private:
    // Stays null until a creating call fills it through out(); the destructor releases only a
    // non-null pointer, so a failed creation leaves nothing to release.
    Interface* pointer_ = nullptr;
};

bool startsAndEndsAsJpeg(std::span<const std::byte> data)
{
    // The size test in the return runs first, so && never lets at() index data shorter than 4
    // bytes; "FF D8 FF D9" is the shortest input accepted.
    const auto at = [&](std::size_t i) { return std::to_integer<unsigned>(data[i]); };
    return data.size() >= 4 && at(0) == 0xFF && at(1) == 0xD8 && at(data.size() - 2) == 0xFF &&
           at(data.size() - 1) == 0xD9;
}

} // namespace

HBITMAP decodeJpeg(std::span<const std::byte> data)
{
    if (!startsAndEndsAsJpeg(data))
        return nullptr;
    ComPtr<IWICImagingFactory> factory;
    if (FAILED(CoCreateInstance(CLSID_WICImagingFactory, nullptr, CLSCTX_INPROC_SERVER, IID_IWICImagingFactory,
                                reinterpret_cast<void**>(factory.out()))))
        return nullptr;
    ComPtr<IWICStream> stream;
    ComPtr<IWICBitmapDecoder> decoder;
    ComPtr<IWICBitmapFrameDecode> frame;
    ComPtr<IWICFormatConverter> converter;
    UINT width = 0;
    UINT height = 0;
    // WIC reads the bytes in place; they outlive the decoder.
    auto* bytes = const_cast<BYTE*>(reinterpret_cast<const BYTE*>(data.data()));
    // The || chain stops at the first failure, so no later call runs on an interface that was
    // never filled. The size limits are checked before the converter and the bitmap exist, so an
    // oversized picture never gets pixel memory.
    if (FAILED(factory->CreateStream(stream.out())) ||
        FAILED(stream->InitializeFromMemory(bytes, static_cast<DWORD>(data.size()))) ||
        FAILED(factory->CreateDecoderFromStream(stream.get(), nullptr, WICDecodeMetadataCacheOnDemand,
                                                decoder.out())) ||
        FAILED(decoder->GetFrame(0, frame.out())) || FAILED(frame->GetSize(&width, &height)) || width == 0 ||
        height == 0 || width > kMaxPictureSide || height > kMaxPictureSide ||
        FAILED(factory->CreateFormatConverter(converter.out())) ||
        FAILED(converter->Initialize(frame.get(), GUID_WICPixelFormat32bppBGR, WICBitmapDitherTypeNone, nullptr,
                                     0.0, WICBitmapPaletteTypeCustom)))
        return nullptr;

    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = static_cast<LONG>(width);
    // A negative height makes the DIB top-down, so row 0 is the top row, in the same order that
    // CopyPixels writes.
    info.bmiHeader.biHeight = -static_cast<LONG>(height);
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    void* bits = nullptr;
    HBITMAP bitmap = CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    if (!bitmap)
        return nullptr;
    // Four bytes per BGR pixel, with no padding. A 364 x 147 picture gives a stride of 1456 and a
    // buffer of 214032 bytes. The largest allowed, 4096 x 4096, needs 67108864 bytes, which still
    // fits in a UINT.
    const UINT stride = width * 4;
    if (FAILED(converter->CopyPixels(nullptr, stride, stride * height, static_cast<BYTE*>(bits)))) {
        // The bitmap is deleted on a failed copy, so the caller gets null and owns no handle.
        DeleteObject(bitmap);
        return nullptr;
    }
    return bitmap;
}

} // namespace hexquill::win32
