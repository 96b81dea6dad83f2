// Image lists: adding, replacing and removing images, drawing them enabled (through their masks) and greyed,
// background colour, and the change links that follow a list.
#include "platform/win/ImgList.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

// Puts 8 x 8 pictures into an image list, draws them on a 40 x 40 bitmap and reads pixels back, so
// the list is judged mostly by what it paints. Square supplies the pictures, each with a fuchsia
// quarter that serves as the mask colour or as ordinary picture content. Every test gets a new,
// empty list and a white surface, so the first image added has index 0.
constexpr int kImage = 8;

// A kImage square bitmap of Color with a fuchsia key pixel block in its bottom-right quarter.
std::unique_ptr<TBitmap> Square(TColor Color) {
    auto Bitmap = std::make_unique<TBitmap>();
    // The mask is found by colour, so fuchsia has to be stored exactly.
    Bitmap->SetPixelFormat(pf32bit);
    Bitmap->SetSize(kImage, kImage);
    Bitmap->Canvas()->Brush()->SetColor(Color);
    Bitmap->Canvas()->FillRect(Rect(0, 0, kImage, kImage));
    Bitmap->Canvas()->Brush()->SetColor(clFuchsia);
    // The key block covers 4 to 7 both ways: (7, 7) is masked, while rows 0 to 3 are wholly Color.
    Bitmap->Canvas()->FillRect(Rect(kImage / 2, kImage / 2, kImage, kImage));
    return Bitmap;
}

class ImageListTest : public ::testing::Test {
protected:
    void SetUp() override {
        Surface.SetPixelFormat(pf32bit);
        Surface.SetSize(40, 40);
        Clear();
    }
    // Also called in the middle of a test, to wipe an earlier drawing before checking that nothing
    // new appears.
    void Clear() {
        Surface.Canvas()->Brush()->SetColor(clWhite);
        Surface.Canvas()->FillRect(Rect(0, 0, 40, 40));
    }
    TColor Pixel(int X, int Y) { return Surface.Canvas()->Pixels(X, Y); }

    TImageList List{nullptr, kImage, kImage};
    TBitmap Surface;
};

TEST_F(ImageListTest, MaskedImagesShowTheBackgroundWhereTheyHadTheMaskColour) {
    auto Red = Square(clRed);
    EXPECT_EQ(List.AddMasked(Red.get(), clFuchsia), 0);
    EXPECT_EQ(Red->Canvas()->Pixels(kImage - 1, kImage - 1), clFuchsia) << "the caller's bitmap is untouched";
    List.Draw(Surface.Canvas(), 10, 10, 0);
    EXPECT_EQ(Pixel(10, 10), clRed);
    EXPECT_EQ(Pixel(10 + kImage - 1, 10 + kImage - 1), clWhite);
    EXPECT_EQ(Pixel(10 + kImage, 10), clWhite);

    // Set after the image was added, yet it shows in the next drawing: the background belongs to
    // the list, not to the stored image.
    List.SetBkColor(clYellow);
    List.Draw(Surface.Canvas(), 20, 20, 0);
    EXPECT_EQ(Pixel(20 + kImage - 1, 20 + kImage - 1), clYellow) << "a background colour fills the mask";
}

TEST_F(ImageListTest, TheDrawingStyleAndImageTypeChangeHowAnImageIsDrawn) {
    auto Red = Square(clRed);
    List.AddMasked(Red.get(), clFuchsia);
    List.SetBlendColor(clBlue);
    List.SetDrawingStyle(dsSelected);
    List.Draw(Surface.Canvas(), 0, 0, 0);
    int Bluish = 0, Reddish = 0; // blending may mix each pixel or dither between the two
    // Only the upper half is looked at, as it has no key pixels.
    for (int Y = 0; Y < kImage / 2; ++Y)
        for (int X = 0; X < kImage; ++X) {
            // Plain clRed has a blue channel of 0, so an image drawn without the blend would leave
            // Bluish at 0.
            Bluish += GetBValue(Pixel(X, Y)) != 0;
            Reddish += GetRValue(Pixel(X, Y)) != 0;
        }
    EXPECT_GT(Bluish, 0) << "the blend colour shows";
    EXPECT_GT(Reddish, 0) << "the image still shows";

    // The selected style is switched off first, so that the mask is drawn without blending.
    List.SetDrawingStyle(dsNormal);
    List.SetImageType(itMask);
    List.Draw(Surface.Canvas(), 20, 20, 0);
    EXPECT_EQ(Pixel(21, 21), clBlack) << "the mask: black where the image paints";
    EXPECT_EQ(Pixel(20 + kImage - 1, 20 + kImage - 1), clWhite);
}

TEST_F(ImageListTest, ImagesAreAddedReplacedAndDeletedByIndex) {
    auto Red = Square(clRed), Blue = Square(clBlue), Green = Square(clLime);
    List.Add(Red.get(), nullptr);
    List.Add(Blue.get(), nullptr);
    EXPECT_EQ(List.Count(), 2);
    // Replacing keeps the index: green takes the place of red at 0, and deleting 1 then removes
    // blue, so green alone is left.
    List.Replace(0, Green.get(), nullptr);
    List.Delete(1);
    EXPECT_EQ(List.Count(), 1);
    List.Draw(Surface.Canvas(), 0, 0, 0);
    EXPECT_EQ(Pixel(1, 1), clLime);

    // With one image left, index 1 is the first invalid one. Changing calls raise on a bad index,
    // whereas Draw below ignores it.
    EXPECT_THROW(List.Delete(1), EInvalidOperation);
    EXPECT_THROW(List.Replace(-1, Red.get(), nullptr), EInvalidOperation);
    Clear();
    List.Draw(Surface.Canvas(), 0, 0, 5);
    EXPECT_EQ(Pixel(1, 1), clWhite) << "an index outside the list draws nothing";

    auto Strip = std::make_unique<TBitmap>();
    Strip->SetSize(3 * kImage, kImage);
    // The strip is 24 pixels wide, so it is cut into 24 / 8 = 3 images. The result is the index of
    // the first, and the count goes from 1 to 4.
    EXPECT_EQ(List.Add(Strip.get(), nullptr), 1) << "a strip adds one image per width";
    EXPECT_EQ(List.Count(), 4);
    List.Clear();
    EXPECT_EQ(List.Count(), 0);
}

TEST_F(ImageListTest, DisabledImagesAreEmbossedInHighlightAndShadow) {
    auto Black = Square(clBlack);
    List.AddMasked(Black.get(), clFuchsia);
    // Navy differs from the image, so untouched pixels can be told from painted ones.
    Surface.Canvas()->Brush()->SetColor(clNavy);
    Surface.Canvas()->FillRect(Rect(0, 0, 40, 40));
    List.Draw(Surface.Canvas(), 10, 10, 0, false);
    const TColor Shadow = static_cast<TColor>(::GetSysColor(COLOR_BTNSHADOW));
    const TColor Highlight = static_cast<TColor>(::GetSysColor(COLOR_BTNHIGHLIGHT));
    EXPECT_EQ(Pixel(11, 11), Shadow);
    // The shape's upper half spans columns 10 to 17. Its highlight copy is shifted by one pixel
    // right and down, so column 18 shows highlight only.
    EXPECT_EQ(Pixel(10 + kImage, 11), Highlight) << "the highlight shows one pixel right of the shape";
    EXPECT_EQ(Pixel(11, 10 + kImage), Highlight) << "and one pixel below it";
    // The shifted copy takes this pixel from (16, 16), which is masked as well, so neither layer
    // paints here.
    EXPECT_EQ(Pixel(10 + kImage - 1, 10 + kImage - 1), clNavy) << "masked pixels stay untouched";
    EXPECT_EQ(Pixel(9, 9), clNavy);
    for (int Y = 10; Y < 10 + kImage; ++Y)
        for (int X = 10; X < 10 + kImage; ++X)
            EXPECT_NE(Pixel(X, Y), clBlack) << X << "," << Y;
}

TEST_F(ImageListTest, IconsAreAddedWithTheirMask) {
    BYTE AndBits[kImage * kImage / 8] = {};
    BYTE XorBits[kImage * kImage / 8];
    // In an icon, a clear AND bit with a clear XOR bit paints black, so the whole icon is opaque
    // black.
    std::fill(std::begin(XorBits), std::end(XorBits), BYTE{0});
    TIcon Icon;
    Icon.SetHandle(::CreateIcon(nullptr, kImage, kImage, 1, 1, AndBits, XorBits));
    ASSERT_FALSE(Icon.Empty());
    EXPECT_EQ(List.AddIcon(&Icon), 0);
    List.Draw(Surface.Canvas(), 5, 5, 0);
    EXPECT_EQ(Pixel(6, 6), clBlack);
}

TEST_F(ImageListTest, ChangeLinksHearEveryChangeUntilTheyLeave) {
    struct Listener {
        // Keeping the senders checks both how often the link was called and that it was handed the
        // list itself.
        std::vector<TObject*> Senders;
        void Changed(TObject* Sender) { Senders.push_back(Sender); }
    } Heard;
    auto Red = Square(clRed);
    // Held by pointer so that the link can be destroyed while the list lives on.
    auto Link = std::make_unique<TChangeLink>();
    Link->OnChange = {&Heard, &Listener::Changed};
    List.RegisterChanges(Link.get());
    EXPECT_EQ(Link->Sender(), &List);
    List.Add(Red.get(), nullptr);
    List.SetBkColor(clBlue);
    List.SetWidth(16);
    EXPECT_EQ(List.Count(), 0) << "a new size empties the list";
    // One entry each for the added image, the background colour and the width; emptying the list
    // on resize adds no further call.
    EXPECT_EQ(Heard.Senders, (std::vector<TObject*>{&List, &List, &List}));

    Link.reset(); // a link that goes away leaves the list
    List.Add(Square(clRed).get(), nullptr);
    EXPECT_EQ(Heard.Senders.size(), 3u);

    // Outlives the list below. If the list did not clear the link's sender on its way out, the
    // link would keep a pointer to a destroyed object.
    TChangeLink Survivor;
    {
        TImageList Short(nullptr);
        Short.RegisterChanges(&Survivor);
    }
    EXPECT_EQ(Survivor.Sender(), nullptr) << "a list that goes away lets its links go";
}

} // namespace
