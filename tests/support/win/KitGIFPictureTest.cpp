// GIF pictures under the class library: registration for "gif", loading through the picture container, drawing
// into DIBs, assignment from bitmaps, icons, frames, images and animated cursors, and the clipboard.
#include "platform/win/Clipbrd.h"
#include "support/KitAniFile.h"
#include "support/KitGIF.h"
#include "tests/platform/win/TestHost.h"
#include "tests/support/GIFTesting.h"
#include "tests/support/win/IconTesting.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

using namespace testhost;
using giftest::Bytes;

namespace {

// A 4 x 2 GIF of four colours, pixel indexes 0 1 2 3 / 3 2 1 0; with Transparent, index 2 is see-through.
Bytes FourColourGif(bool Transparent = false, int ScreenWidth = 4) {
    using namespace giftest;
    // The parts follow the order the format asks for: signature, screen, colour table, optional
    // graphic control, image and trailer. ScreenWidth can differ from the image's 4 pixels, so
    // that a test can tell the two widths apart.
    Bytes Gif{'G', 'I', 'F', '8', '9', 'a'};
    AppendWord(Gif, ScreenWidth);
    AppendWord(Gif, 2);
    Append(Gif, {0x91, 0, 0});
    // Four entries of red, green and blue, in the same order as Colours, so a pixel index also
    // finds its expected colour there.
    Append(Gif, {255, 0, 0, 0, 255, 0, 0, 0, 255, 255, 255, 0});
    // A graphic control applies to the image that follows it, so it has to come before
    // AppendImage.
    if (Transparent)
        AppendGraphicControl(Gif, 1, 0, 2);
    // Each pair is a code and its width in bits. With 2-bit pixels, code 4 clears the table and 5
    // ends the data, so new entries start at 6. Once pixels 0, 1 and 2 are read, entries 6 and 7
    // are taken and 3 bits are used up, so the codes that follow are 4 bits wide.
    AppendImage(Gif, 4, 2,
                PackCodes(2, {{4, 3}, {0, 3}, {1, 3}, {2, 3}, {3, 4}, {3, 4}, {2, 4}, {1, 4}, {0, 4}, {5, 4}}));
    Append(Gif, {';'});
    return Gif;
}

const TColor Colours[] = {clRed, clLime, clBlue, clYellow};

std::unique_ptr<TKitGIFImage> LoadGif(const Bytes& Gif) {
    auto Image = std::make_unique<TKitGIFImage>();
    auto S = giftest::StreamOf(Gif);
    Image->LoadFromStream(*S);
    return Image;
}

// Gives the written file as bytes, so that tests can compare whole files or load the result again.
Bytes Saved(TKitGIFImage& Image) {
    TMemoryStream S;
    Image.SaveToStream(S);
    return giftest::BytesOf(S);
}

// A 24-bit bitmap of W x H pixels, each the colour Pick(x, y) gives.
template <class F> std::unique_ptr<TBitmap> TrueColourBitmap(int W, int H, F&& Pick) {
    auto Bitmap = std::make_unique<TBitmap>();
    // At 24 bits a colour reads back exactly as it was set, which the later comparisons with the
    // decoded frame need.
    Bitmap->SetPixelFormat(pf24bit);
    Bitmap->SetSize(W, H);
    for (int Y = 0; Y < H; ++Y)
        for (int X = 0; X < W; ++X)
            Bitmap->Canvas()->SetPixels(X, Y, Pick(X, Y));
    return Bitmap;
}

TEST(GIFPicture, RegisteredForGifFiles) {
    // The file extension, clipboard format, dialog filter and class name are separate lookups, and
    // each has to lead to the GIF class.
    EXPECT_EQ(TPicture::FileFormatClass("GIF"), TKitGIFImage::StaticClass());
    EXPECT_EQ(TPicture::ClipboardFormatClass(GIFClipboardFormat()), TKitGIFImage::StaticClass());
    EXPECT_NE(TPicture::GraphicFilter(TGraphic::StaticClass()).find("CompuServe GIF Image (*.gif)|*.gif"),
              AnsiString::npos);
    EXPECT_EQ(GetClass("TKitGIFImage"), TKitGIFImage::StaticClass());
}

TEST(GIFPicture, LoadsThroughThePictureAndDraws) {
    const auto Path = std::filesystem::temp_directory_path() / "quill-gif-picture.gif";
    // The logical screen is 9 wide and the frame 4, so the width check below shows which of them
    // the picture reports.
    const Bytes Gif = FourColourGif(false, 9);
    // The stream is a temporary that closes at the end of this statement, so the file is complete
    // before the picture opens it.
    std::ofstream(Path, std::ios::binary).write(reinterpret_cast<const char*>(Gif.data()), Gif.size());
    TPicture Picture;
    Picture.LoadFromFile(Path.string());
    std::filesystem::remove(Path);
    auto* Image = As<TKitGIFImage>(Picture.Graphic());
    ASSERT_NE(Image, nullptr);
    EXPECT_EQ(Picture.Width(), 4) << "the frame's width, not the logical screen's";
    EXPECT_EQ(Picture.Height(), 2);

    TDibSurface Surface(8, 4, clBlack);
    TCanvas Canvas;
    Canvas.SetHandle(Surface.DC());
    Canvas.StretchDraw(Rect(0, 0, 8, 4), Image);
    Canvas.SetHandle(nullptr);
    const int Rows[2][4] = {{0, 1, 2, 3}, {3, 2, 1, 0}};
    // Stretched to double size, each source pixel covers a 2 x 2 block, and the lower right pixel
    // of the block is read. Source pixel (3, 1) is read at (7, 3) and has index 0, red.
    for (int Y = 0; Y < 2; ++Y)
        for (int X = 0; X < 4; ++X)
            EXPECT_EQ(Surface.Pixel(2 * X + 1, 2 * Y + 1), Colours[Rows[Y][X]]) << X << ", " << Y;
}

TEST(GIFPicture, TransparentColourIsLeftOut) {
    auto Image = LoadGif(FourColourGif(true));
    EXPECT_TRUE(Image->Transparent());
    EXPECT_EQ(Image->Frames(0)->TransparentColor, clBlue);
    // Fuchsia is not in the GIF's colour table, so a pixel that is still fuchsia was not drawn.
    // Index 2 lies at (2, 0) and (1, 1).
    TDibSurface Surface(4, 2, clFuchsia);
    TCanvas Canvas;
    Canvas.SetHandle(Surface.DC());
    Canvas.Draw(0, 0, Image.get());
    Canvas.SetHandle(nullptr);
    EXPECT_EQ(Surface.Pixel(2, 0), clFuchsia);
    EXPECT_EQ(Surface.Pixel(1, 1), clFuchsia);
    EXPECT_EQ(Surface.Pixel(0, 0), clRed);
    EXPECT_FALSE(LoadGif(FourColourGif(false))->Transparent());
}

TEST(GIFPicture, EmptyImageDrawsNothingAndCannotBeResized) {
    TKitGIFImage Image;
    EXPECT_TRUE(Image.Empty());
    EXPECT_EQ(Image.Width(), 0);
    EXPECT_EQ(Image.Height(), 0);
    TDibSurface Surface(4, 4, clGreen);
    TCanvas Canvas;
    Canvas.SetHandle(Surface.DC());
    Canvas.Draw(0, 0, &Image);
    Canvas.SetHandle(nullptr);
    EXPECT_TRUE(Surface.AllColor(Rect(0, 0, 4, 4), clGreen));
    // Both setters have the same signature, so one loop covers them. The try block is used instead
    // of EXPECT_THROW because the message is compared too.
    for (auto Resize : {&TKitGIFImage::SetWidth, &TKitGIFImage::SetHeight}) {
        try {
            (Image.*Resize)(5);
            ADD_FAILURE() << "resized";
        } catch (const EInvalidGraphicOperation& E) {
            EXPECT_EQ(E.Message(), SGIFCannotResize);
        }
    }
    TMemoryStream S;
    // With no frame there is nothing to write, and saving must raise an error instead of leaving a
    // file without an image.
    EXPECT_THROW(Image.SaveToStream(S), EInvalidGraphicOperation);
}

TEST(GIFPicture, TrueColourBitmapsAreReducedAndWritten) {
    // Red changes with each column and green with each row, up to 228 and 225, so the 20 x 10
    // pixels hold 200 different colours. That is below the 256 a GIF table can hold, so the
    // reduction must lose nothing.
    auto First = TrueColourBitmap(20, 10, [](int X, int Y) { return RGBToColor(X * 12, Y * 25, 100); });
    auto Second = TrueColourBitmap(20, 10, [](int X, int) { return X < 10 ? clNavy : clSilver; });
    TKitGIFImage Image;
    Image.Assign(First.get());
    EXPECT_EQ(Image.File().Version, 1);
    // AddFrame returns the index of the new frame, which also becomes the current one.
    EXPECT_EQ(Image.AddFrame(Second.get()), 1);
    EXPECT_EQ(Image.File().Version, 2) << "a second frame needs 89a";
    EXPECT_EQ(Image.FrameIndex(), 1);

    const Bytes Out = Saved(Image);
    auto Back = LoadGif(Out);
    ASSERT_EQ(Back->FrameCount(), 2);
    EXPECT_FALSE(Back->Frames(0)->LocalColors) << "the first encoded table becomes the global one";
    EXPECT_TRUE(Back->Frames(1)->LocalColors);
    // GIF table sizes are powers of two, so 200 colours take a table of 256 entries.
    EXPECT_EQ(Back->File().Data->ColorMap.Count, 256u);
    TBitmap* Decoded = Back->Frames(0)->GetBitmap();
    for (int X = 0; X < 20; X += 7)
        EXPECT_EQ(Decoded->Canvas()->Pixels(X, 3), First->Canvas()->Pixels(X, 3)) << "200 colours fit exactly";
    EXPECT_EQ(Back->Frames(1)->GetBitmap()->Canvas()->Pixels(15, 5), clSilver);
}

TEST(GIFPicture, AssignedImagesShareTheirDataAndWriteItBack) {
    Bytes Gif = FourColourGif(true);
    auto Source = LoadGif(Gif);
    TKitGIFImage Copy;
    Copy.Assign(Source.get());
    EXPECT_TRUE(Copy.Equals(Source.get()));
    // Equal pointers show that the copy refers to the same frame data and has not duplicated it.
    EXPECT_EQ(Copy.Frames(0)->Item, Source->Frames(0)->Item);
    EXPECT_EQ(Saved(Copy), Gif);

    TBitmap Bitmap;
    // The bitmap takes over the transparency along with the pixels, with index 2's blue as its
    // see-through colour.
    Bitmap.Assign(&Copy);
    EXPECT_EQ(Bitmap.Width(), 4);
    EXPECT_TRUE(Bitmap.Transparent());
    EXPECT_EQ(Bitmap.TransparentColor(), clBlue);
}

TEST(GIFPicture, AssigningFromItselfOrItsOwnFrameChangesNothing) {
    const Bytes Gif = FourColourGif();
    auto Image = LoadGif(Gif);
    // Source and target are the same image in all three calls, once directly and twice through its
    // frame. An Assign that cleared the target before reading the source would lose the frame.
    Image->Assign(Image.get());
    Image->Assign(Image->Frames(0));
    Image->Frames(0)->Assign(Image.get());
    ASSERT_EQ(Image->FrameCount(), 1);
    EXPECT_EQ(Saved(*Image), Gif);

    TKitGIFImage Other;
    Other.Assign(Image->Frames(0));
    EXPECT_EQ(Other.FrameCount(), 1);
    EXPECT_EQ(Other.File().Data->ColorMap.Count, 4u) << "the frame's owner's colour table comes along";
    EXPECT_EQ(Other.Width(), 4);
}

TEST(GIFPicture, AnimatedCursorsBecomeAnimatedGifs) {
    using namespace icontest;
    const Bytes Ani = AniFile({IconFile(clRed, true), IconFile(clLime)}, {6, 10});
    TKitAnimatedCursorImage Cursor;
    auto S = giftest::StreamOf(Ani);
    Cursor.LoadFromStream(*S);
    ASSERT_EQ(Cursor.Count(), 2);

    TKitGIFImage Image;
    Image.Assign(&Cursor);
    ASSERT_EQ(Image.FrameCount(), 2);
    // Cursor rates count sixtieths of a second: 6 * 1000 / 60 = 100 ms, and 10 * 1000 / 60 = 166
    // ms with the fraction dropped.
    EXPECT_EQ(Image.Frames(0)->AnimateInterval, 100);
    EXPECT_EQ(Image.Frames(1)->AnimateInterval, 166);
    EXPECT_EQ(Image.File().BackgroundColor, clWindow);
    EXPECT_NE(Image.Frames(0)->TransparentColor, clNone) << "icons are see-through";

    auto Back = LoadGif(Saved(Image));
    ASSERT_EQ(Back->FrameCount(), 2);
    // A GIF stores delays in hundredths of a second, so 166 ms is written as 16 and reads back as
    // 160.
    EXPECT_EQ(Back->Frames(1)->AnimateInterval, 160);
    TBitmap* Frame = Back->Frames(0)->GetBitmap();
    EXPECT_EQ(Frame->Width(), IconSide);
    EXPECT_EQ(Frame->Canvas()->Pixels(10, 10), clRed);
    EXPECT_EQ(Frame->Canvas()->Pixels(1, 1), Back->Frames(0)->TransparentColor) << "the hole";
}

TEST(GIFPicture, ClipboardCarriesGifDataOnlyForCompressedFrames) {
    // Read keeps the compressed data of its file, while the image assigned from a bitmap has not
    // been encoded yet. That difference decides whether GIF data is offered.
    auto Read = LoadGif(FourColourGif());
    auto Bitmap = TrueColourBitmap(3, 3, [](int, int) { return clTeal; });
    TKitGIFImage FromBitmap;
    FromBitmap.Assign(Bitmap.get());

    const struct {
        TKitGIFImage* Image;
        bool GifData;
    } Cases[] = {{Read.get(), true}, {&FromBitmap, false}};
    for (const auto& C : Cases) {
        {
            // The block ends Open's life before the checks below, which use the clipboard on their
            // own.
            TClipboardOpen Open(Clipboard());
            UINT Format = 0;
            HANDLE Data = nullptr;
            HPALETTE Palette = nullptr;
            C.Image->SaveToClipboardFormat(Format, Data, Palette);
            Clipboard().SetAsHandle(Format, Data);
        }
        EXPECT_EQ(Clipboard().HasFormat(GIFClipboardFormat()), C.GifData);
        EXPECT_TRUE(Clipboard().HasFormat(CF_BITMAP));
        TKitGIFImage Pasted;
        Pasted.LoadFromClipboardFormat(CF_BITMAP, Clipboard().GetAsHandle(CF_BITMAP), nullptr);
        ASSERT_EQ(Pasted.FrameCount(), 1);
        EXPECT_EQ(Pasted.Width(), C.Image->Width());
        // The paste asks for CF_BITMAP in both cases, yet compressed data is expected when the
        // clipboard also holds GIF data, so loading has to prefer that format.
        EXPECT_EQ(Pasted.Frames(0)->Item->HasData(), C.GifData);
    }
    // Clearing keeps the test pictures from staying on the user's clipboard.
    TClipboardOpen Open(Clipboard());
    Clipboard().Clear();
}

} // namespace
