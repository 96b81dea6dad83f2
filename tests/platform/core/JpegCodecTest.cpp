// JPEG decoding and encoding: a picture decoded at each scale, its size read from the headers alone, grey and
// CMYK pictures, cut and broken files, and the limits that keep a hostile file from taking memory and time.
#include "platform/core/JpegCodec.h"
#include "tests/platform/core/JpegTesting.h"

#include <cstdio>
#include <jpeglib.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

namespace {

// Encodes small pictures in memory, with EncodeJpeg or directly with libjpeg, then checks what
// DecodeJpeg and ReadJpegInfo make of the bytes. Decoded colours are compared with a tolerance and
// in the middle of flat areas, because lossy compression shifts values and blurs edges. Broken
// files, exceeded limits and impossible pictures must end in EJPEG. The tests share no state.
// These constants must stay equal to the default size of Quadrants, since some tests mix the two.
constexpr int kWidth = 64;
constexpr int kHeight = 48;

using namespace jpegtesting;

// Rows are packed without padding, three bytes a pixel with blue first, so the bytes are swapped
// on the way out. In a picture 64 wide, point (16, 12) starts at byte (12 * 64 + 16) * 3 = 2352.
// Nothing checks the range: the point must lie inside the picture.
TRgb PixelAt(const TJpegPixels& Pixels, int X, int Y) {
    const std::uint8_t* P = &Pixels.Bgr[(static_cast<std::size_t>(Y) * Pixels.Width + X) * 3];
    return {P[2], P[1], P[0]};
}

// Expected colours are worked out from the decoded picture's own size, so one check serves every
// scale: at 8 by 6 it samples columns 2 and 6 in rows 1 and 4. A wrong size therefore goes
// unnoticed here, and the caller has to test it.
void ExpectQuadrants(const TJpegPixels& Pixels) {
    for (const auto& [X, Y] : QuadrantMiddles(Pixels.Width, Pixels.Height)) {
        const TRgb Want = QuadrantColour(X, Y, Pixels.Width, Pixels.Height);
        const TRgb Got = PixelAt(Pixels, X, Y);
        EXPECT_NEAR(Got.R, Want.R, 10) << "at " << X << "," << Y;
        EXPECT_NEAR(Got.G, Want.G, 10) << "at " << X << "," << Y;
        EXPECT_NEAR(Got.B, Want.B, 10) << "at " << X << "," << Y;
    }
}

// A file written straight through libjpeg, for the kinds EncodeJpeg does not write.
std::vector<std::uint8_t> EncodeWithLibjpeg(J_COLOR_SPACE Space, int Components, bool Progressive,
                                            const std::vector<std::uint8_t>& Samples, int Width, int Height) {
    jpeg_compress_struct Info{};
    jpeg_error_mgr Errors{};
    // The error manager must be in place before jpeg_create_compress, which may already report
    // through it. The standard one ends the process on a fatal error, so bad arguments stop the
    // whole test run instead of failing one test.
    Info.err = jpeg_std_error(&Errors);
    jpeg_create_compress(&Info);
    unsigned char* Buffer = nullptr;
    unsigned long Size = 0;
    // With a null buffer and size 0, libjpeg allocates the output itself and enlarges it as
    // needed.
    jpeg_mem_dest(&Info, &Buffer, &Size);
    Info.image_width = static_cast<JDIMENSION>(Width);
    Info.image_height = static_cast<JDIMENSION>(Height);
    Info.input_components = Components;
    Info.in_color_space = Space;
    // The defaults depend on in_color_space, so that is set first; quality and progression come
    // after, or the defaults would overwrite them.
    jpeg_set_defaults(&Info);
    jpeg_set_quality(&Info, 95, TRUE);
    if (Progressive)
        jpeg_simple_progression(&Info);
    jpeg_start_compress(&Info, TRUE);
    while (Info.next_scanline < Info.image_height) {
        // next_scanline moves on with each row written, which both selects the row and ends the
        // loop. Samples must hold Width * Height * Components bytes. The cast is there only
        // because libjpeg's row type is not const.
        JSAMPROW Row[1] = {const_cast<JSAMPLE*>(Samples.data() + Info.next_scanline * Width * Components)};
        jpeg_write_scanlines(&Info, Row, 1);
    }
    jpeg_finish_compress(&Info);
    jpeg_destroy_compress(&Info);
    // Buffer and Size are final only after jpeg_finish_compress. Destroying the compressor does
    // not release the buffer, so it is copied and then freed here.
    std::vector<std::uint8_t> Result(Buffer, Buffer + Size);
    std::free(Buffer);
    return Result;
}

std::vector<std::uint8_t> ProgressiveQuadrants(int Width = kWidth, int Height = kHeight) {
    const TJpegPixels Pixels = Quadrants(Width, Height);
    // JCS_EXT_BGR, an extension of libjpeg-turbo, takes the blue-first bytes of TJpegPixels
    // without reordering them.
    return EncodeWithLibjpeg(JCS_EXT_BGR, 3, true, Pixels.Bgr, Width, Height);
}

TEST(JpegCodec, DecodesAtEveryScale) {
    const std::vector<std::uint8_t> Baseline = EncodeJpeg(Quadrants(), 95);
    const std::vector<std::uint8_t> Progressive = ProgressiveQuadrants();
    struct TCase {
        TJPEGScale Scale;
        int Width;
        int Height;
    };
    const TCase Cases[] = {{jsFullSize, 64, 48}, {jsHalf, 32, 24}, {jsQuarter, 16, 12}, {jsEighth, 8, 6}};
    for (const auto* File : {&Baseline, &Progressive}) {
        for (const TCase& Case : Cases) {
            SCOPED_TRACE("scale 1/" + std::to_string(1 << Case.Scale) +
                         (File == &Progressive ? ", progressive" : ", baseline"));
            const TJpegPixels Pixels = DecodeJpeg(*File, Case.Scale);
            EXPECT_EQ(Pixels.Width, Case.Width);
            EXPECT_EQ(Pixels.Height, Case.Height);
            // This has to stop the test, not just record a failure: ExpectQuadrants indexes the
            // buffer by the reported size and would read past a shorter one.
            ASSERT_EQ(Pixels.Bgr.size(), static_cast<std::size_t>(Case.Width * Case.Height * 3));
            ExpectQuadrants(Pixels);

            const TJpegInfo Info = ReadJpegInfo(*File, Case.Scale);
            EXPECT_EQ(Info.Width, Case.Width);
            EXPECT_EQ(Info.Height, Case.Height);
            EXPECT_EQ(Info.Progressive, File == &Progressive);
            EXPECT_FALSE(Info.Grayscale);
        }
    }
}

// A size that does not divide by the scale rounds up, as libjpeg scales it.
TEST(JpegCodec, ScaledSizesRoundUp) {
    TJpegPixels Odd{13, 7, std::vector<std::uint8_t>(13 * 7 * 3, 128)};
    const std::vector<std::uint8_t> File = EncodeJpeg(Odd, 80);
    // 13 / 4 = 3.25 gives 4, 7 / 4 = 1.75 gives 2, and below 13 / 8 = 1.625 gives 2.
    EXPECT_EQ(ReadJpegInfo(File, jsQuarter).Width, 4);
    EXPECT_EQ(ReadJpegInfo(File, jsQuarter).Height, 2);
    EXPECT_EQ(DecodeJpeg(File, jsEighth).Width, 2);
}

TEST(JpegCodec, GrayscaleDropsTheColour) {
    const std::vector<std::uint8_t> File = EncodeJpeg(Quadrants(), 95);
    const TJpegPixels Gray = DecodeJpeg(File, jsFullSize, true);
    // Grey output still has three bytes a pixel, so grey means that all three are equal.
    for (std::size_t I = 0; I < Gray.Bgr.size(); I += 3) {
        ASSERT_EQ(Gray.Bgr[I], Gray.Bgr[I + 1]);
        ASSERT_EQ(Gray.Bgr[I], Gray.Bgr[I + 2]);
    }
    // Red is darker than white in grey as well.
    EXPECT_LT(PixelAt(Gray, 16, 12).R + 100, PixelAt(Gray, 48, 36).R);

    const std::vector<std::uint8_t> GrayFile =
        EncodeWithLibjpeg(JCS_GRAYSCALE, 1, false, std::vector<std::uint8_t>(16 * 8, 90), 16, 8);
    EXPECT_TRUE(ReadJpegInfo(GrayFile).Grayscale);
    const TRgb Pixel = PixelAt(DecodeJpeg(GrayFile), 5, 5);
    EXPECT_NEAR(Pixel.R, 90, 3);
    EXPECT_EQ(Pixel.R, Pixel.G);
    EXPECT_EQ(Pixel.R, Pixel.B);
}

// CMYK files (Adobe's, inks stored inverted) come out as red, green and blue.
TEST(JpegCodec, CmykFilesBecomeColour) {
    // Full cyan, no magenta, yellow or black.
    std::vector<std::uint8_t> Samples;
    // Inverted storage makes 0 full ink and 255 none, so this is pure cyan: red near 0, green and
    // blue near 255. For CMYK, libjpeg adds the Adobe marker by itself.
    for (int I = 0; I < 16 * 16; ++I)
        Samples.insert(Samples.end(), {0, 255, 255, 255});
    const TJpegPixels Pixels = DecodeJpeg(EncodeWithLibjpeg(JCS_CMYK, 4, false, Samples, 16, 16));
    const TRgb Pixel = PixelAt(Pixels, 8, 8);
    EXPECT_NEAR(Pixel.R, 0, 8);
    EXPECT_NEAR(Pixel.G, 255, 8);
    EXPECT_NEAR(Pixel.B, 255, 8);
}

TEST(JpegCodec, LibjpegErrorsAreRaisedAsExceptions) {
    const std::vector<std::uint8_t> File = EncodeJpeg(Quadrants(), 95);
    struct TCase {
        const char* Name;
        std::vector<std::uint8_t> Data;
    };
    const TCase Cases[] = {
        {"empty", {}},
        {"not a JPEG", {'G', 'I', 'F', '8', '9', 'a', 0, 0, 0, 0}},
        {"headers cut", {File.begin(), File.begin() + 20}},
        {"only the start marker", {0xFF, 0xD8}},
    };
    for (const TCase& Case : Cases) {
        SCOPED_TRACE(Case.Name);
        EXPECT_THROW(ReadJpegInfo(Case.Data), EJPEG);
        EXPECT_THROW(DecodeJpeg(Case.Data), EJPEG);
    }
    try {
        // Picks the "not a JPEG" row by position, so keep the order of the cases. The loop above
        // has already required this input to throw; here only the start of the message matters.
        DecodeJpeg(Cases[1].Data);
    } catch (const EJPEG& E) {
        EXPECT_EQ(E.Message().rfind("JPEG error: ", 0), 0u) << E.Message();
    }
}

// A file cut inside its picture data decodes as far as it goes.
TEST(JpegCodec, ACutFileDecodesWhatItHolds) {
    const std::vector<std::uint8_t> File = EncodeJpeg(Quadrants(), 95);
    // Halfway between the start of the picture data (marker FF DA) and the end.
    std::size_t Scan = 0;
    // Baseline data runs from the top of the picture down, so cutting halfway between this marker
    // and the end keeps the top left quadrant, the only one checked below.
    while (Scan + 1 < File.size() && !(File[Scan] == 0xFF && File[Scan + 1] == 0xDA))
        ++Scan;
    ASSERT_LT(Scan, File.size());
    const std::vector<std::uint8_t> Cut(File.begin(),
                                        File.begin() + static_cast<std::ptrdiff_t>((Scan + File.size()) / 2));
    const TJpegPixels Pixels = DecodeJpeg(Cut);
    ASSERT_EQ(Pixels.Width, kWidth);
    const TRgb TopLeft = PixelAt(Pixels, 16, 12);
    EXPECT_NEAR(TopLeft.R, 220, 10);
    EXPECT_NEAR(TopLeft.G, 30, 10);
}

TEST(JpegCodec, LimitsRefuseCostlyFiles) {
    const std::vector<std::uint8_t> Progressive = ProgressiveQuadrants();
    TJpegLimits FewPixels;
    // One less than the 3072 pixels of the picture. The last case allows exactly 3072 and must
    // pass, so the limit itself is still accepted.
    FewPixels.MaxPixels = kWidth * kHeight - 1;
    EXPECT_THROW(DecodeJpeg(Progressive, jsFullSize, false, FewPixels), EJPEG);
    TJpegLimits FewScans;
    // jpeg_simple_progression splits a colour picture into ten scans, well above two.
    FewScans.MaxScans = 2;
    EXPECT_THROW(DecodeJpeg(Progressive, jsFullSize, false, FewScans), EJPEG);
    // libjpeg keeps a few rows of blocks whatever the limit: the picture must be larger than those.
    TJpegLimits LittleMemory;
    LittleMemory.MaxMemory = 64 * 1024;
    // A progressive picture needs the coefficients of the whole image in memory at once, which for
    // 512 by 512 is far more than 64 KB.
    EXPECT_THROW(DecodeJpeg(ProgressiveQuadrants(512, 512), jsFullSize, false, LittleMemory), EJPEG);
    TJpegLimits Enough;
    Enough.MaxPixels = kWidth * kHeight;
    EXPECT_NO_THROW(DecodeJpeg(Progressive, jsFullSize, false, Enough));
}

TEST(JpegCodec, EncodingRefusesAPictureThatIsNotThere) {
    EXPECT_THROW(EncodeJpeg({0, 0, {}}, 90), EJPEG);
    // A 4 by 4 picture needs 4 * 4 * 3 = 48 bytes; with 10, the encoder would read past the end if
    // it trusted the size.
    EXPECT_THROW(EncodeJpeg({4, 4, std::vector<std::uint8_t>(10)}, 90), EJPEG);
}

} // namespace
