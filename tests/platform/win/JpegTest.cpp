// libjpeg as the program links it: a picture encoded in memory decodes back at full and at half scale, and a
// library error reaches the caller through the error hook instead of ending the process.
#include <cstddef>
#include <cstdio>

#include <jpeglib.h>

#include "tests/platform/core/JpegTesting.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

// Encodes a four-coloured picture into memory with libjpeg and decodes it again, checking size and
// colours at both scales. Encoder and decoder install the same error hook, which turns a fatal
// library error into a C++ exception. Decode releases its decompressor before passing such an
// exception on to the test.
constexpr int kWidth = 64;
// Both sizes divide evenly, so half scale gives exactly 32 x 24.
constexpr int kHeight = 48;

using jpegtesting::QuadrantColour;
using Rgb = jpegtesting::TRgb;

// An error_exit handler must not return to the library; the default one ends the process, while
// throwing leaves the decision to the caller.
[[noreturn]] void ThrowJpegError(j_common_ptr Info) {
    char Message[JMSG_LENGTH_MAX] = {};
    (*Info->err->format_message)(Info, Message);
    throw std::runtime_error(Message);
}

std::vector<unsigned char> EncodeQuadrants() {
    jpeg_compress_struct Info{};
    jpeg_error_mgr Errors{};
    Info.err = jpeg_std_error(&Errors);
    // The hook goes in after jpeg_std_error, which fills the whole table and would overwrite it,
    // and before the compressor is created, since that call can already report an error.
    Errors.error_exit = ThrowJpegError;
    jpeg_create_compress(&Info);

    // A null buffer makes jpeg_mem_dest allocate one itself, which the caller then has to release
    // with free.
    unsigned char* Buffer = nullptr;
    unsigned long Size = 0;
    jpeg_mem_dest(&Info, &Buffer, &Size);
    Info.image_width = kWidth;
    Info.image_height = kHeight;
    Info.input_components = 3;
    Info.in_color_space = JCS_RGB;
    // The defaults depend on in_color_space, so that is set first; the quality follows because the
    // defaults would reset it.
    jpeg_set_defaults(&Info);
    jpeg_set_quality(&Info, 95, TRUE);
    jpeg_start_compress(&Info, TRUE);
    std::vector<unsigned char> Row(kWidth * 3);
    // jpeg_write_scanlines advances next_scanline, which ends the loop after 48 rows.
    while (Info.next_scanline < Info.image_height) {
        for (int X = 0; X < kWidth; ++X) {
            const Rgb C = QuadrantColour(X, static_cast<int>(Info.next_scanline), kWidth, kHeight);
            Row[X * 3] = static_cast<unsigned char>(C.R);
            Row[X * 3 + 1] = static_cast<unsigned char>(C.G);
            Row[X * 3 + 2] = static_cast<unsigned char>(C.B);
        }
        JSAMPROW Rows[1] = {Row.data()};
        jpeg_write_scanlines(&Info, Rows, 1);
    }
    jpeg_finish_compress(&Info);
    jpeg_destroy_compress(&Info);
    // Buffer and Size hold their final values only once compression has finished. Destroying the
    // compressor does not free the buffer, so it can still be copied here.
    std::vector<unsigned char> Result(Buffer, Buffer + Size);
    std::free(Buffer);
    return Result;
}

struct Decoded {
    int Width = 0;
    int Height = 0;
    std::vector<unsigned char> Rgb;
};

Decoded Decode(const std::vector<unsigned char>& Data, unsigned ScaleDenom) {
    jpeg_decompress_struct Info{};
    jpeg_error_mgr Errors{};
    Info.err = jpeg_std_error(&Errors);
    Errors.error_exit = ThrowJpegError;
    jpeg_create_decompress(&Info);
    Decoded Result;
    try {
        // The library reads straight from Data without copying, so Data has to outlive the
        // decoding.
        jpeg_mem_src(&Info, Data.data(), static_cast<unsigned long>(Data.size()));
        jpeg_read_header(&Info, TRUE);
        // These settings belong between the two calls: reading the header resets them to defaults,
        // and starting the decompression fixes the output size from them.
        Info.scale_num = 1;
        Info.scale_denom = ScaleDenom;
        Info.out_color_space = JCS_RGB;
        jpeg_start_decompress(&Info);
        Result.Width = static_cast<int>(Info.output_width);
        Result.Height = static_cast<int>(Info.output_height);
        Result.Rgb.resize(static_cast<std::size_t>(Result.Width) * Result.Height * 3);
        while (Info.output_scanline < Info.output_height) {
            // Points at the next row in the packed pixels; at half scale row 1 starts at byte 1 *
            // 32 * 3 = 96.
            JSAMPROW Rows[1] = {Result.Rgb.data() + Info.output_scanline * Result.Width * 3};
            jpeg_read_scanlines(&Info, Rows, 1);
        }
        jpeg_finish_decompress(&Info);
    } catch (...) {
        // The hook's exception skips the normal clean-up below, so the decompressor's memory is
        // released here before the error goes on.
        jpeg_destroy_decompress(&Info);
        throw;
    }
    jpeg_destroy_decompress(&Info);
    return Result;
}

TEST(JpegTest, DecodesAtFullAndHalfScale) {
    const std::vector<unsigned char> Data = EncodeQuadrants();
    ASSERT_GT(Data.size(), 100u);

    for (const unsigned Denom : {1u, 2u}) {
        SCOPED_TRACE("scale 1/" + std::to_string(Denom));
        const Decoded Picture = Decode(Data, Denom);
        // Asserted rather than expected, because the sampling below indexes the pixels by these
        // sizes.
        ASSERT_EQ(Picture.Width, kWidth / static_cast<int>(Denom));
        ASSERT_EQ(Picture.Height, kHeight / static_cast<int>(Denom));
        // Sample the middle of each quadrant, away from the edges where compression blurs.
        for (const int QY : {0, 1}) {
            for (const int QX : {0, 1}) {
                // A width of 64 gives 16 and 48, a width of 32 gives 8 and 24.
                const int X = Picture.Width / 4 + QX * Picture.Width / 2;
                const int Y = Picture.Height / 4 + QY * Picture.Height / 2;
                const Rgb Want = QuadrantColour(X, Y, Picture.Width, Picture.Height);
                // Three bytes a pixel, rows without padding: at half scale (24, 18) lies at (18 *
                // 32 + 24) * 3 = 1800.
                const unsigned char* Got = &Picture.Rgb[(static_cast<std::size_t>(Y) * Picture.Width + X) * 3];
                EXPECT_NEAR(Got[0], Want.R, 8) << "at (" << X << "," << Y << ")";
                EXPECT_NEAR(Got[1], Want.G, 8) << "at (" << X << "," << Y << ")";
                EXPECT_NEAR(Got[2], Want.B, 8) << "at (" << X << "," << Y << ")";
            }
        }
    }
}

TEST(JpegTest, CorruptDataRaisesThroughTheErrorHook) {
    // A GIF signature instead of a JPEG start marker makes reading the header fail, which is
    // enough to reach the hook.
    const std::vector<unsigned char> NotAJpeg = {'G', 'I', 'F', '8', '9', 'a', 0, 0, 0, 0};
    EXPECT_THROW(Decode(NotAJpeg, 1), std::runtime_error);
}

} // namespace
