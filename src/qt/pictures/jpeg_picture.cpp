#include "qt/pictures/jpeg_picture.h"

#include <QFile>

#include <climits>
#include <csetjmp>
#include <cstddef>
#include <cstdio> // jpeglib.h needs FILE
#include <memory>
#include <utility>

#include <jerror.h>
#include <jpeglib.h>

namespace hexquill::toolkit {

namespace {

// libjpeg reports errors through these callbacks. The default error exit ends
// the process, so ours jumps back to the decoding step that is running.
struct ErrorManager {
    jpeg_error_mgr pub; // first member: libjpeg hands back a pointer to it
    std::jmp_buf jump;
    char message[JMSG_LENGTH_MAX];
};

// Everything libjpeg touches. It lives in decodeJpeg's frame, outside the
// functions that call setjmp, so its contents stay valid after a longjmp.
struct Decoder {
    jpeg_decompress_struct cinfo;
    ErrorManager errors;
    bool created;
};

[[noreturn]] void failWithMessage(j_common_ptr cinfo)
{
    auto* errors = reinterpret_cast<ErrorManager*>(cinfo->err);
    (*cinfo->err->format_message)(cinfo, errors->message);
    std::longjmp(errors->jump, 1);
}

void onError(j_common_ptr cinfo)
{
    failWithMessage(cinfo);
}

// libjpeg goes on after a warning, filling what it could not read with grey.
// Every warning about the data itself (premature end of the file or of a
// segment, corrupt entropy data, an inconsistent progression) fails the
// decoding instead; the two that only concern header details are ignored.
// Trace messages are ignored, and nothing is printed.
void onMessage(j_common_ptr cinfo, int level)
{
    if (level >= 0)
        return;
    ++cinfo->err->num_warnings;
    const int code = cinfo->err->msg_code;
    if (code == JWRN_ADOBE_XFORM || code == JWRN_JFIF_MAJOR)
        return;
    failWithMessage(cinfo);
}

void printNothing(j_common_ptr) {}

// The two steps that call into libjpeg. They hold no object with a
// destructor, so a longjmp back into them skips none; after a failure the
// message is in decoder->errors.message.

bool readHeader(Decoder* decoder, const unsigned char* data, unsigned long size)
{
    decoder->cinfo.err = jpeg_std_error(&decoder->errors.pub);
    decoder->errors.pub.error_exit = onError;
    decoder->errors.pub.emit_message = onMessage;
    decoder->errors.pub.output_message = printNothing;
    if (setjmp(decoder->errors.jump))
        return false;
    jpeg_create_decompress(&decoder->cinfo);
    decoder->created = true;
    jpeg_mem_src(&decoder->cinfo, data, size);
    jpeg_read_header(&decoder->cinfo, TRUE);
    return true;
}

bool readPixels(Decoder* decoder, unsigned char* bits, std::ptrdiff_t bytesPerLine)
{
    if (setjmp(decoder->errors.jump))
        return false;
    jpeg_decompress_struct* cinfo = &decoder->cinfo;
    jpeg_start_decompress(cinfo);
    while (cinfo->output_scanline < cinfo->output_height) {
        JSAMPROW row = bits + static_cast<std::ptrdiff_t>(cinfo->output_scanline) * bytesPerLine;
        jpeg_read_scanlines(cinfo, &row, 1);
    }
    // Reads up to the end marker, so a file cut after the last scan fails too.
    jpeg_finish_decompress(cinfo);
    return true;
}

class DecoderGuard {
public:
    explicit DecoderGuard(Decoder* decoder) : decoder_(decoder) {}
    DecoderGuard(const DecoderGuard&) = delete;
    DecoderGuard& operator=(const DecoderGuard&) = delete;
    ~DecoderGuard()
    {
        if (decoder_->created)
            jpeg_destroy_decompress(&decoder_->cinfo);
    }

private:
    Decoder* decoder_;
};

JpegResult failure(JpegInfo info, const QString& error)
{
    return JpegResult{QImage(), info, error};
}

} // namespace

JpegResult decodeJpeg(std::span<const unsigned char> bytes)
{
    if (bytes.size() > ULONG_MAX)
        return failure({}, QStringLiteral("JPEG data too large"));

    // Zero-filled, so that destroying is safe however far creating got.
    auto decoder = std::make_unique<Decoder>();
    DecoderGuard guard(decoder.get());
    if (!readHeader(decoder.get(), bytes.data(), static_cast<unsigned long>(bytes.size())))
        return failure({}, QString::fromLocal8Bit(decoder->errors.message));

    jpeg_decompress_struct& cinfo = decoder->cinfo;
    const JpegInfo info{static_cast<int>(cinfo.image_width), static_cast<int>(cinfo.image_height),
                        cinfo.num_components, cinfo.progressive_mode != 0};

    QImage::Format format = QImage::Format_Invalid;
    switch (cinfo.jpeg_color_space) {
    case JCS_YCbCr:
    case JCS_RGB:
        cinfo.out_color_space = JCS_RGB;
        format = QImage::Format_RGB888;
        break;
    case JCS_GRAYSCALE:
        cinfo.out_color_space = JCS_GRAYSCALE;
        format = QImage::Format_Grayscale8;
        break;
    default:
        return failure(info, QStringLiteral("unsupported JPEG colour space (%1 components)").arg(info.components));
    }

    if (static_cast<std::size_t>(info.width) * static_cast<std::size_t>(info.height) > kMaxJpegPixels)
        return failure(info, QStringLiteral("JPEG picture too large: %1 x %2").arg(info.width).arg(info.height));
    QImage image(info.width, info.height, format);
    if (image.isNull())
        return failure(info, QStringLiteral("not enough memory for a %1 x %2 picture").arg(info.width).arg(info.height));

    if (!readPixels(decoder.get(), image.bits(), image.bytesPerLine()))
        return failure(info, QString::fromLocal8Bit(decoder->errors.message));
    // libjpeg sizes its output from the header, at scale 1; check it anyway
    // before trusting that every row was written.
    if (cinfo.output_width != static_cast<JDIMENSION>(info.width) ||
        cinfo.output_height != static_cast<JDIMENSION>(info.height))
        return failure(info, QStringLiteral("JPEG output size differs from its header"));
    return JpegResult{std::move(image), info, QString()};
}

JpegResult decodeJpeg(const QByteArray& bytes)
{
    return decodeJpeg(std::span<const unsigned char>(reinterpret_cast<const unsigned char*>(bytes.constData()),
                                                     static_cast<std::size_t>(bytes.size())));
}

JpegResult loadJpeg(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return failure({}, QStringLiteral("%1: %2").arg(path, file.errorString()));
    JpegResult result = decodeJpeg(file.readAll());
    if (!result.ok())
        result.error = QStringLiteral("%1: %2").arg(path, result.error);
    return result;
}

} // namespace hexquill::toolkit
