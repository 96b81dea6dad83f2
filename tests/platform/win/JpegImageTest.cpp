// TJPEGImage: JPEG files through the picture registry, decoded at full size and at a quarter and drawn, saved
// back unchanged, made from bitmaps, and refused when broken.
#include "platform/core/Streams.h"
#include "platform/win/Jpeg.h"
#include "tests/platform/win/TestHost.h"

#include <gtest/gtest.h>

#include <string>

using namespace testhost;

namespace {

constexpr TColor kQuadrants[2][2] = {{static_cast<TColor>(0x1E1EDC), static_cast<TColor>(0x28C81E)},
                                     {static_cast<TColor>(0xD22814), static_cast<TColor>(0xF0F0F0)}};

// 64 x 48 pixels of four flat quadrants (colours as above, top row first).
std::string QuadrantFile() {
    TJpegPixels Pixels{64, 48, std::vector<std::uint8_t>(64 * 48 * 3)};
    for (int Y = 0; Y < 48; ++Y)
        for (int X = 0; X < 64; ++X) {
            const TColor C = kQuadrants[Y >= 24][X >= 32];
            std::uint8_t* P = &Pixels.Bgr[static_cast<std::size_t>((Y * 64 + X) * 3)];
            P[0] = static_cast<std::uint8_t>(C >> 16);
            P[1] = static_cast<std::uint8_t>(C >> 8);
            P[2] = static_cast<std::uint8_t>(C);
        }
    const std::vector<std::uint8_t> File = EncodeJpeg(Pixels, 95);
    return {File.begin(), File.end()};
}

bool Near(TColor A, TColor B) {
    for (int Shift : {0, 8, 16})
        if (std::abs(static_cast<int>((A >> Shift) & 0xFF) - static_cast<int>((B >> Shift) & 0xFF)) > 10)
            return false;
    return true;
}

// The middles of the quadrants of a picture drawn at (0, 0) of Canvas, Width x Height.
void ExpectQuadrants(TCanvas* Canvas, int Width, int Height) {
    for (int Row : {0, 1})
        for (int Column : {0, 1}) {
            const TColor Got = Canvas->Pixels(Width / 4 + Column * Width / 2, Height / 4 + Row * Height / 2);
            EXPECT_TRUE(Near(Got, kQuadrants[Row][Column]))
                << "quadrant " << Row << "," << Column << ": " << std::hex << Got;
        }
}

class JpegImageTest : public ::testing::Test {
protected:
    TTempFolder Folder;
};

TEST_F(JpegImageTest, ThePictureRegistryOpensJpegFiles) {
    const std::string Data = QuadrantFile();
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
    for (int Row : {0, 1})
        for (int Column : {0, 1}) {
            Source.Canvas()->Brush()->SetColor(kQuadrants[Row][Column]);
            Source.Canvas()->FillRect(Bounds(Column * 20, Row * 15, 20, 15));
        }
    TJPEGImage Image;
    Image.SetCompressionQuality(95);
    Image.Assign(&Source);
    EXPECT_EQ(Image.Width(), 40);
    TMemoryStream Saved;
    Image.SaveToStream(Saved);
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
    TGraphic* Before = Picture.Graphic();
    EXPECT_THROW(Picture.LoadFromFile(Folder.Write("bad.jpg", "GIF89a not a jpeg")), EJPEG);
    EXPECT_EQ(Picture.Graphic(), Before);
    EXPECT_EQ(Picture.Width(), 64);
    TJPEGImage Image;
    EXPECT_THROW(Image.SetWidth(10), EInvalidGraphicOperation);
    EXPECT_TRUE(Image.Empty());
}

} // namespace
