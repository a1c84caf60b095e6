#include "tools/jpeg_file.h"

#include <algorithm>
#include <csetjmp>
#include <cstdio>
#include <cstdlib>
#include <stdexcept>
#include <string>

#include <jpeglib.h>

namespace hexquill::tools {

namespace {

struct ErrorManager {
    jpeg_error_mgr pub; // first member: libjpeg hands back a pointer to it
    std::jmp_buf jump;
    char message[JMSG_LENGTH_MAX];
};

// Lives in the caller's frame, outside the function that calls setjmp, so
// that its contents stay valid after a longjmp.
struct Encoder {
    jpeg_compress_struct cinfo;
    ErrorManager errors;
    unsigned char* output;
    unsigned long outputSize;
};

void failEncoding(j_common_ptr cinfo)
{
    auto* errors = reinterpret_cast<ErrorManager*>(cinfo->err);
    (*cinfo->err->format_message)(cinfo, errors->message);
    std::longjmp(errors->jump, 1);
}

// Holds only plain data, so that a longjmp out of libjpeg skips no destructor.
// Returns false with the message in errors.message on failure; on success
// output is a malloc'ed buffer the caller frees.
bool encode(const unsigned char* rgb, int width, int height, int quality, Encoder* encoder)
{
    jpeg_compress_struct& cinfo = encoder->cinfo;
    cinfo.err = jpeg_std_error(&encoder->errors.pub);
    encoder->errors.pub.error_exit = failEncoding;
    if (setjmp(encoder->errors.jump)) {
        jpeg_destroy_compress(&encoder->cinfo);
        return false;
    }
    jpeg_create_compress(&cinfo);
    jpeg_mem_dest(&cinfo, &encoder->output, &encoder->outputSize);

    cinfo.image_width = static_cast<JDIMENSION>(width);
    cinfo.image_height = static_cast<JDIMENSION>(height);
    cinfo.input_components = 3;
    cinfo.in_color_space = JCS_RGB;
    jpeg_set_defaults(&cinfo);
    jpeg_set_quality(&cinfo, quality, TRUE);
    for (int i = 0; i < cinfo.num_components; ++i) {
        cinfo.comp_info[i].h_samp_factor = 1;
        cinfo.comp_info[i].v_samp_factor = 1;
    }
    jpeg_simple_progression(&cinfo);

    jpeg_start_compress(&cinfo, TRUE);
    const std::size_t rowBytes = static_cast<std::size_t>(width) * 3;
    while (cinfo.next_scanline < cinfo.image_height) {
        auto* row = const_cast<JSAMPROW>(rgb + cinfo.next_scanline * rowBytes);
        jpeg_write_scanlines(&cinfo, &row, 1);
    }
    jpeg_finish_compress(&cinfo);
    jpeg_destroy_compress(&cinfo);
    return true;
}

} // namespace

QByteArray progressiveJpegFile(const QImage& image, int quality)
{
    // RGB888 rows are tightly packed only when width * 3 is a multiple of
    // four, so copy them into a packed buffer.
    const QImage rgb = image.convertToFormat(QImage::Format_RGB888);
    const qsizetype rowBytes = qsizetype(rgb.width()) * 3;
    QByteArray packed(rowBytes * rgb.height(), Qt::Uninitialized);
    for (int y = 0; y < rgb.height(); ++y)
        std::copy_n(rgb.constScanLine(y), rowBytes, reinterpret_cast<uchar*>(packed.data()) + y * rowBytes);

    Encoder encoder{};
    const bool ok = encode(reinterpret_cast<const unsigned char*>(packed.constData()), rgb.width(), rgb.height(),
                           quality, &encoder);
    QByteArray result;
    if (ok)
        result = QByteArray(reinterpret_cast<const char*>(encoder.output), static_cast<qsizetype>(encoder.outputSize));
    std::free(encoder.output);
    if (!ok)
        throw std::runtime_error(std::string("JPEG encoding failed: ") + encoder.errors.message);
    return result;
}

} // namespace hexquill::tools
