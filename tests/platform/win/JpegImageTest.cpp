// TJPEGImage: JPEG files through the picture registry, decoded at full size and at a quarter and drawn, saved
// back unchanged, made from bitmaps, and refused when broken.
#include "platform/core/Streams.h"
#include "platform/win/Jpeg.h"
#include "tests/platform/core/JpegTesting.h"
#include "tests/platform/win/TestHost.h"

#include <gtest/gtest.h>

#include <string>

using namespace testhost;

namespace {

using namespace jpegtesting;

// Puts TJPEGImage through loading, scaling, drawing, assigning and saving, using a picture whose
// quadrants have known colours. The encoded bytes go through files in the fixture's temporary
// folder or through a memory stream. Decoded pictures are judged by sampling the middle of each
// quadrant with a tolerance, because JPEG is lossy. An unchanged save is judged byte for byte
// instead.
std::string QuadrantFile() {
    const std::vector<std::uint8_t> File = EncodeJpeg(Quadrants(), 95);
    return {File.begin(), File.end()};
}

TColor ColourOf(const TRgb& C) {
    return RGBToColor(C.R, C.G, C.B);
}

// Compares the three 8-bit channels one by one; a difference of 10 still passes and 11 fails. The
// slack absorbs what compression at quality 95 does to a flat colour.
bool Near(TColor A, TColor B) {
    for (int Shift : {0, 8, 16})
        if (std::abs(static_cast<int>((A >> Shift) & 0xFF) - static_cast<int>((B >> Shift) & 0xFF)) > 10)
            return false;
    return true;
}

// The quadrants of a picture drawn at (0, 0) of Canvas, Width x Height.
void ExpectQuadrants(TCanvas* Canvas, int Width, int Height) {
    // The expected colour is worked out from the same point and size as the sample, so one check
    // serves the full picture and the reduced one.
    for (const auto& [X, Y] : QuadrantMiddles(Width, Height)) {
        const TColor Got = Canvas->Pixels(X, Y);
        EXPECT_TRUE(Near(Got, ColourOf(QuadrantColour(X, Y, Width, Height))))
            << "at " << X << "," << Y << ": " << std::hex << Got;
    }
}

class JpegImageTest : public ::testing::Test {
protected:
    TTempFolder Folder;
};

TEST_F(JpegImageTest, ThePictureRegistryOpensJpegFiles) {
    const std::string Data = QuadrantFile();
    // The spellings differ in case and in extension, so the lookup has to ignore case and know
    // both jpg and jpeg.
    for (const char* Name : {"photo.jpg", "photo.JPEG", "other.Jpg"}) {
        SCOPED_TRACE(Name);
        TPicture Picture;
        Picture.LoadFromFile(Folder.Write(Name, Data));
        ASSERT_TRUE(As<TJPEGImage>(Picture.Graphic()));
        EXPECT_EQ(Picture.Width(), 64);
        EXPECT_EQ(Picture.Height(), 48);
    }
    const AnsiString Filter = GraphicFilter(TGraphic::StaticClass());
    EXPECT_NE(Filter.find("|JPEG Image File (*.jpg)|*.jpg"), AnsiString::npos) << Filter;
    EXPECT_NE(Filter.find("*.jpeg"), AnsiString::npos) << Filter;
}

TEST_F(JpegImageTest, DecodesAtFullSizeAndAtAQuarter) {
    TJPEGImage Image;
    Image.LoadFromFile(Folder.Write("quadrants.jpg", QuadrantFile()));
    struct TCase {
        TJPEGScale Scale;
        int Width;
        int Height;
    };
    // One image serves both passes, so the second also shows that SetScale takes effect after the
    // picture has been drawn at another scale: 64 x 48 becomes 16 x 12.
    for (const TCase& Case : {TCase{jsFullSize, 64, 48}, TCase{jsQuarter, 16, 12}}) {
        SCOPED_TRACE(Case.Width);
        Image.SetScale(Case.Scale);
        EXPECT_EQ(Image.Width(), Case.Width);
        EXPECT_EQ(Image.Height(), Case.Height);
        TBitmap Target;
        Target.SetPixelFormat(pf24bit);
        Target.SetSize(Case.Width, Case.Height);
        Target.Canvas()->Draw(0, 0, &Image);
        ExpectQuadrants(Target.Canvas(), Case.Width, Case.Height);

        // Assign is a second way out of the image. This bitmap is given no size, so it has to take
        // the scaled one from the image.
        TBitmap Decoded;
        Decoded.Assign(&Image);
        EXPECT_EQ(Decoded.Width(), Case.Width);
        ExpectQuadrants(Decoded.Canvas(), Case.Width, Case.Height);
    }
}

TEST_F(JpegImageTest, SavingWritesTheFileAsItWasRead) {
    const std::string Data = QuadrantFile();
    TJPEGImage Image;
    Image.LoadFromFile(Folder.Write("in.jpg", Data));
    // Scaling and asking for the bitmap come before the save on purpose: neither may leak into the
    // stored file. Encoding the half-size picture again would give other bytes.
    Image.SetScale(jsHalf);
    Image.DIBNeeded();
    TMemoryStream Saved;
    Image.SaveToStream(Saved);
    EXPECT_EQ(std::string(static_cast<const char*>(Saved.Memory()), static_cast<std::size_t>(Saved.Size())), Data);
}

TEST_F(JpegImageTest, ABitmapAssignedIsEncoded) {
    TBitmap Source;
    Source.SetPixelFormat(pf24bit);
    Source.SetSize(40, 30);
    for (const auto& [X, Y] : QuadrantMiddles(40, 30)) {
        Source.Canvas()->Brush()->SetColor(ColourOf(QuadrantColour(X, Y, 40, 30)));
        // Integer division snaps a sample point to the corner of its quadrant: (30, 22) gives 20
        // and 15, so the 20 x 15 rectangle at (20, 15) is filled.
        Source.Canvas()->FillRect(Bounds(X / 20 * 20, Y / 15 * 15, 20, 15));
    }
    TJPEGImage Image;
    // Set before the bitmap is assigned, so that it is in force whenever the encoding takes place.
    Image.SetCompressionQuality(95);
    Image.Assign(&Source);
    EXPECT_EQ(Image.Width(), 40);
    TMemoryStream Saved;
    Image.SaveToStream(Saved);
    // Saving leaves the stream at its end, and loading reads from the current position.
    Saved.SetPosition(0);
    TJPEGImage Loaded;
    Loaded.LoadFromStream(Saved);
    TBitmap Decoded;
    Decoded.Assign(&Loaded);
    ExpectQuadrants(Decoded.Canvas(), 40, 30);
}

// A broken file is refused as it is read; the picture keeps what it held.
TEST_F(JpegImageTest, BrokenFilesRaiseAndChangeNothing) {
    TPicture Picture;
    Picture.LoadFromFile(Folder.Write("good.jpg", QuadrantFile()));
    // The pointer is kept to show that the very same graphic survives the failed load, not an
    // equal copy.
    TGraphic* Before = Picture.Graphic();
    EXPECT_THROW(Picture.LoadFromFile(Folder.Write("bad.jpg", "GIF89a not a jpeg")), EJPEG);
    EXPECT_EQ(Picture.Graphic(), Before);
    EXPECT_EQ(Picture.Width(), 64);
    TJPEGImage Image;
    EXPECT_THROW(Image.SetWidth(10), EInvalidGraphicOperation);
    EXPECT_TRUE(Image.Empty());
}

} // namespace
