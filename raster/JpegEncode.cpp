#include "raster/JpegEncode.h"

#include "raster/PixelSurvey.h"

#include <algorithm>
#include <csetjmp>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include <jpeglib.h>

namespace ka {

namespace {

// libjpeg reports errors by calling error_exit, which must not return; it
// jumps back to the encoder instead of ending the program.
struct TJpegErrors {
    jpeg_error_mgr Manager;
    std::jmp_buf Return;
};

[[noreturn]] void JumpBack(j_common_ptr Info)
{
    std::longjmp(reinterpret_cast<TJpegErrors*>(Info->err)->Return, 1);
}

void SetUp(jpeg_compress_struct& Info, const TBitmap32& Bitmap, int Quality, bool Grey)
{
    Info.image_width = JDIMENSION(Bitmap.Width());
    Info.image_height = JDIMENSION(Bitmap.Height());
    // TColor32 0xAARRGGBB lies in memory as B, G, R, A.
    Info.input_components = Grey ? 1 : 4;
    Info.in_color_space = Grey ? JCS_GRAYSCALE : JCS_EXT_BGRX;
    jpeg_set_defaults(&Info);
    jpeg_set_quality(&Info, Quality, TRUE);
    if (!Grey) {
        const int factor = Quality >= FullChromaQuality ? 1 : 2;
        Info.comp_info[0].h_samp_factor = factor;
        Info.comp_info[0].v_samp_factor = factor;
    }
}

// Only plain data lives here, since longjmp skips destructors: the caller
// owns the row buffer and frees the output.
bool Compress(const TBitmap32& Bitmap, int Quality, bool Grey, std::uint8_t* GreyRow, unsigned char** Out,
              unsigned long* OutSize)
{
    jpeg_compress_struct info;
    TJpegErrors errors;
    info.err = jpeg_std_error(&errors.Manager);
    errors.Manager.error_exit = JumpBack;
    if (setjmp(errors.Return)) {
        jpeg_destroy_compress(&info);
        return false;
    }
    jpeg_create_compress(&info);
    jpeg_mem_dest(&info, Out, OutSize);
    SetUp(info, Bitmap, Quality, Grey);
    jpeg_start_compress(&info, TRUE);
    while (info.next_scanline < info.image_height) {
        const TColor32* src = Bitmap.ScanLine(int(info.next_scanline));
        JSAMPROW row;
        if (Grey) {
            for (int x = 0; x < Bitmap.Width(); ++x)
                GreyRow[x] = std::uint8_t(src[x]);
            row = GreyRow;
        } else {
            row = const_cast<JSAMPROW>(reinterpret_cast<const JSAMPLE*>(src)); // libjpeg only reads it
        }
        jpeg_write_scanlines(&info, &row, 1);
    }
    jpeg_finish_compress(&info);
    jpeg_destroy_compress(&info);
    return true;
}

} // namespace

std::optional<QByteArray> EncodeJpegBytes(const TBitmap32& Bitmap, int Quality)
{
    if (Bitmap.Empty())
        return std::nullopt;
    const bool grey = SurveyPixels(Bitmap, true).Grey;
    std::vector<std::uint8_t> greyRow(grey ? std::size_t(Bitmap.Width()) : 0);
    unsigned char* out = nullptr;
    unsigned long size = 0;
    const bool ok = Compress(Bitmap, std::clamp(Quality, 0, 100), grey, greyRow.data(), &out, &size);
    std::optional<QByteArray> bytes;
    if (ok)
        bytes = QByteArray(reinterpret_cast<const char*>(out), qsizetype(size));
    std::free(out);
    return bytes;
}

} // namespace ka
