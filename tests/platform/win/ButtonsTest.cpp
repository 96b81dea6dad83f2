// Speed buttons: the glyph's images per state and its layout, the shared image lists, grouping and the down
// state, mouse tracking and events, painting, and the auto-repeat of timer buttons through the timer hook.
#include "platform/win/Buttons.h"

#include "platform/win/Timers.h"
#include "tests/platform/win/TestHost.h"

#include <gtest/gtest.h>

#include <memory>
#include <span>
#include <string>
#include <vector>

using namespace testhost;

namespace {

// Slices are square, so a strip's width divided by its height is its number of images: four
// colours make 32 by 8, which SetGlyph reads as 4.
constexpr int kSlice = 8;
constexpr TColor Red[] = {clRed};
constexpr TColor BlueStrip[] = {clBlue};

// A strip of solid slices; the bottom row is the transparent colour (the strip's bottom-left pixel).
std::unique_ptr<TBitmap> Strip(std::span<const TColor> Colors) {
    auto Bitmap = std::make_unique<TBitmap>();
    Bitmap->SetSize(kSlice * static_cast<int>(Colors.size()), kSlice);
    TCanvas* C = Bitmap->Canvas();
    int X = 0;
    for (TColor Color : Colors) {
        C->Brush()->SetColor(Color);
        // Each slice stops one row short, leaving row 7 for the transparent colour. Without that
        // row the bottom-left pixel would be the first slice's own colour, and that slice would
        // vanish when drawn.
        C->FillRect(Bounds(X, 0, kSlice, kSlice - 1));
        X += kSlice;
    }
    C->Brush()->SetColor(clFuchsia);
    // After the loop X is the strip's whole width, so this one fill covers the bottom row under
    // all the slices.
    C->FillRect(Rect(0, kSlice - 1, X, kSlice));
    return Bitmap;
}

// The first pixel of Color, row by row; (-1, -1) when there is none.
TPoint Find(const TDibSurface& Surface, TColor Color) {
    // The top row is searched first and each row from the left, so for a solid slice the hit is
    // the glyph's top-left corner. The layout and pressed-state tests rely on that.
    for (int Y = 0; Y < Surface.Height(); ++Y)
        for (int X = 0; X < Surface.Width(); ++X)
            if (Surface.Pixel(X, Y) == Color)
                return {X, Y};
    return {-1, -1};
}

// Draws Glyph on a white surface of Size through a canvas; returns the caption's rectangle.
TRect DrawGlyph(TButtonGlyph& Glyph, TDibSurface& Surface, TButtonState State, const AnsiString& Caption = "",
                TButtonLayout Layout = blGlyphLeft, int Margin = -1, int Spacing = 4) {
    TCanvas Canvas;
    Canvas.SetHandle(Surface.DC());
    TRect Text = Glyph.Draw(&Canvas, Rect(0, 0, Surface.Width(), Surface.Height()), {0, 0}, Caption, Layout, Margin,
                            Spacing, State);
    // The DC belongs to the surface, so the canvas is detached from it before it is destroyed.
    Canvas.SetHandle(nullptr);
    return Text;
}

// The count is width over height when that is a whole number from 1 to 4: 48 / 16 gives 3. A whole
// quotient above 4 counts as a single image, as 112 / 16 = 7 and 80 / 16 = 5 do. 50 / 16 leaves a
// remainder, so the 2 set beforehand stands.
TEST(ButtonGlyph, TheImageCountFollowsTheShapeOfTheAssignedStrip) {
    struct TCase {
        int Width;
        int Height;
        TNumGlyphs Expected;
    };
    // Set to 2 first: a strip that is no whole multiple of its height keeps it.
    const TCase Cases[] = {{48, 16, 3}, {112, 16, 1}, {64, 16, 4}, {80, 16, 1}, {16, 16, 1}, {50, 16, 2}};
    for (const TCase& Case : Cases) {
        TButtonGlyph Glyph;
        Glyph.SetNumGlyphs(2);
        TBitmap Bitmap;
        Bitmap.SetSize(Case.Width, Case.Height);
        Glyph.SetGlyph(&Bitmap);
        EXPECT_EQ(Glyph.NumGlyphs(), Case.Expected) << Case.Width << "x" << Case.Height;
    }
}

// Slices are in the order up, disabled, down, exclusive. A state whose slice is missing shows the
// first one, so two images have none for down and three have none for exclusive. Disabled differs:
// with a single image it is drawn greyed instead of falling back.
TEST(ButtonGlyph, EachStateShowsItsSliceOrFallsBackToTheUpImage) {
    const TColor Up = clRed, Disabled = clLime, Down = clBlue, Exclusive = clYellow;
    struct TCase {
        TNumGlyphs Count;
        TButtonState State;
        TColor Expected;
    };
    const TColor Greyed = SysColorToRGB(clBtnShadow);
    const TCase Cases[] = {
        {4, bsUp, Up},   {4, bsDisabled, Disabled}, {4, bsDown, Down},       {4, bsExclusive, Exclusive},
        {1, bsDown, Up}, {1, bsExclusive, Up},      {1, bsDisabled, Greyed}, {2, bsDisabled, Disabled},
        {2, bsDown, Up}, {3, bsExclusive, Up},
    };
    const TColor Slices[] = {Up, Disabled, Down, Exclusive};
    for (const TCase& Case : Cases) {
        TButtonGlyph Glyph;
        // The strip is a temporary that is gone at the end of this statement, before anything is
        // drawn, so the glyph must not depend on the caller's bitmap afterwards.
        Glyph.SetGlyph(Strip(std::span(Slices).first(static_cast<std::size_t>(Case.Count))).get());
        EXPECT_EQ(Glyph.NumGlyphs(), Case.Count);
        // 40 by 40 leaves (40 - 8) / 2 = 16 pixels on each side of the image. The pixel read
        // below, (20, 19), is then column 4 and row 3 of the slice, well clear of its edges and of
        // the transparent row.
        TDibSurface Surface(kSlice * 5, kSlice * 5);
        DrawGlyph(Glyph, Surface, Case.State);
        // Centred: the image starts at (16, 16); its bottom row is transparent.
        EXPECT_EQ(Surface.Pixel(20, 19), Case.Expected) << Case.Count << " images, state " << int(Case.State);
        // The greyed image is made from the up image rather than taken from a slice, so the check
        // of the transparent row is left out for it.
        if (Case.Expected != Greyed) {
            EXPECT_EQ(Surface.Pixel(20, 16 + kSlice - 1), clWhite) << "transparent row";
        }
    }
}

TEST(ButtonGlyph, GlyphAndCaptionArePlacedByLayoutMarginAndSpacing) {
    TButtonGlyph Glyph;
    Glyph.SetGlyph(Strip(Red).get());
    const AnsiString Caption = "Save";
    TDibSurface Surface(100, 40);
    // The caption is measured on the same DC through a new canvas, as DrawGlyph uses, so both work
    // with the same default font. Expected positions follow from this size and hold whatever font
    // the system supplies.
    TCanvas Probe;
    Probe.SetHandle(Surface.DC());
    const TSize Text = Probe.TextExtent(Caption);
    Probe.SetHandle(nullptr);
    const int W = 100, H = 40, G = kSlice;
    struct TCase {
        const char* Name;
        TButtonLayout Layout;
        int Margin;
        int Spacing;
        TPoint GlyphAt;
        TPoint TextAt;
    };
    // Margin -1 centres glyph, gap and text as one block, and the added 1 rounds an odd remainder
    // up. With a text 25 wide the block is 37, the remainder 63, and the glyph starts at 64 / 2 =
    // 32.
    const int Centred = (W - (G + 4 + Text.cx) + 1) / 2;
    // With margin and spacing both -1 the free width is split into three equal gaps: before,
    // between and after. A text 23 wide leaves 69, so the glyph is at 23, the text at 2 * 23 + 8 =
    // 54, and 23 remain to its right.
    const int Thirds = (W - G - Text.cx) / 3;
    // A fixed margin with spacing -1 splits only what is left in two. For a text 24 wide that is
    // (100 - 2 - 8 - 24) / 2 = 33, once between glyph and text and once after the text.
    const int SpreadAfterMargin = (W - 2 - G - Text.cx) / 2;
    const int CentredDown = (H - (G + 4 + Text.cy) + 1) / 2;
    // The right layout mirrors the left one, measuring from the right edge. With a text 25 wide
    // the glyph is at 100 - 32 - 8 = 60 and the text at 60 - 4 - 25 = 31. Across the layout's
    // direction, glyph and text are each centred on their own.
    const TCase Cases[] = {
        {"left, centred", blGlyphLeft, -1, 4, {Centred, (H - G + 1) / 2}, {Centred + G + 4, (H - Text.cy + 1) / 2}},
        {"right, centred",
         blGlyphRight,
         -1,
         4,
         {W - Centred - G, (H - G + 1) / 2},
         {W - Centred - G - 4 - Text.cx, (H - Text.cy + 1) / 2}},
        {"top, centred",
         blGlyphTop,
         -1,
         4,
         {(W - G + 1) / 2, CentredDown},
         {(W - Text.cx + 1) / 2, CentredDown + G + 4}},
        {"left, margin 2", blGlyphLeft, 2, 4, {2, (H - G + 1) / 2}, {2 + G + 4, (H - Text.cy + 1) / 2}},
        {"left, three gaps", blGlyphLeft, -1, -1, {Thirds, (H - G + 1) / 2}, {2 * Thirds + G, (H - Text.cy + 1) / 2}},
        {"left, margin 2, rest spread",
         blGlyphLeft,
         2,
         -1,
         {2, (H - G + 1) / 2},
         {2 + G + SpreadAfterMargin, (H - Text.cy + 1) / 2}},
    };
    for (const TCase& Case : Cases) {
        SCOPED_TRACE(Case.Name);
        // Red left from the previous case could be found before the new glyph, so each case starts
        // on a white surface.
        Surface.Fill(clWhite);
        const TRect TextRect = DrawGlyph(Glyph, Surface, bsUp, Caption, Case.Layout, Case.Margin, Case.Spacing);
        EXPECT_EQ(Find(Surface, clRed), Case.GlyphAt);
        EXPECT_EQ(TextRect.TopLeft(), Case.TextAt);
        EXPECT_EQ(TextRect.Width(), Text.cx);
    }
}

TEST(ButtonGlyph, GlyphsOfOneSizeShareAnImageListThatGoesWithTheLastOfThem) {
    // Counts are compared with this starting value, so image lists already held elsewhere in the
    // process do not disturb the test.
    const int Before = GlyphImageListCount();
    {
        auto Small = Strip(Red);
        TBitmap Large;
        Large.SetSize(20, 20);
        TButtonGlyph A, B, C;
        A.SetGlyph(Small.get());
        B.SetGlyph(Small.get());
        C.SetGlyph(&Large);
        TDibSurface Surface(40, 40);
        for (TButtonGlyph* Glyph : {&A, &B, &C})
            DrawGlyph(*Glyph, Surface, bsUp);
        // Three glyphs but two sizes, 8 by 8 and 20 by 20, make two lists. C alone uses the larger
        // size, so clearing it below removes a whole list.
        EXPECT_EQ(GlyphImageListCount(), Before + 2);
        C.SetGlyph(nullptr);
        EXPECT_EQ(GlyphImageListCount(), Before + 1) << "a changed glyph gives its images back";
        // A slot given back is taken again: the list keeps showing the right image.
        B.SetGlyph(Strip(BlueStrip).get());
        DrawGlyph(B, Surface, bsUp);
        EXPECT_EQ(Surface.Pixel(20, 19), clBlue);
        // A is drawn again after B has changed its images in the shared list. Red here shows that
        // B's new image did not take A's place.
        DrawGlyph(A, Surface, bsUp);
        EXPECT_EQ(Surface.Pixel(20, 19), clRed);
    }
    EXPECT_EQ(GlyphImageListCount(), Before);
}

// --- Speed buttons --------------------------------------------------------------------------------------

struct TButtonLog : TObject {
    // All handlers append to this one list, so a single comparison checks both which events came
    // and their order across different events.
    std::vector<std::string> Events;
    // The cast holds because the sender is one of the named buttons made by the fixture.
    void Clicked(TObject* Sender) { Events.push_back("click " + static_cast<TComponent*>(Sender)->Name()); }
    void DoubleClicked(TObject*) { Events.push_back("dblclick"); }
    void Down(TObject*, TMouseButton, TShiftState, int, int) { Events.push_back("mousedown"); }
    void Up(TObject*, TMouseButton, TShiftState, int, int) { Events.push_back("mouseup"); }
    void Raise(TObject*) {
        Events.push_back("raise");
        throw Exception("repeat failed");
    }
};

class SpeedButtonTest : public ::testing::Test {
protected:
    THost Host;
    TButtonLog Log;

    // Makes a button owned by the host's form, so the tests do not delete it. It is 30 by 24: x =
    // 5 is on it, x = 50 or 60 is off it, and its last pixel is (29, 23). Group 0 means no group.
    template <class T = TSpeedButton> T* Button(const char* Name, int Left, int GroupIndex = 0) {
        auto* B = new T(Host.Form());
        B->SetName(Name);
        B->SetBounds(Left, 10, 30, 24);
        B->SetGroupIndex(GroupIndex);
        B->OnClick = {&Log, &TButtonLog::Clicked};
        B->SetParent(Host.Form());
        return B;
    }
};

TEST_F(SpeedButtonTest, AClickRunsMouseDownClickAndMouseUpInOrderOnlyWhenReleasedOnTheButton) {
    TSpeedButton* B = Button("B", 10);
    B->OnMouseDown = {&Log, &TButtonLog::Down};
    B->OnMouseUp = {&Log, &TButtonLog::Up};

    MouseDown(B, mbLeft, 5, 5);
    EXPECT_EQ(B->State(), bsDown);
    MouseMove(B, 50, 5, {ssLeft});
    EXPECT_EQ(B->State(), bsUp) << "the pointer left the held button";
    MouseMove(B, 6, 6, {ssLeft});
    EXPECT_EQ(B->State(), bsDown);
    MouseUp(B, mbLeft, 6, 6);
    EXPECT_EQ(B->State(), bsUp);

    MouseDown(B, mbLeft, 5, 5);
    // Released at x = 50, outside the button, this press gives a mouse down and a mouse up but no
    // click. In the first press the click came before the mouse up.
    MouseUp(B, mbLeft, 50, 5);
    EXPECT_EQ(Log.Events, (std::vector<std::string>{"mousedown", "click B", "mouseup", "mousedown", "mouseup"}));
}

TEST_F(SpeedButtonTest, ButtonsOfAGroupGoDownOneAtATime) {
    TSpeedButton* A = Button("A", 10, 1);
    TSpeedButton* B = Button("B", 50, 1);
    TSpeedButton* Other = Button("Other", 90, 2);
    // Setting Down from code raises no click: the log at the end has none from this button.
    Other->SetDown(true);

    Click(A, 5, 5);
    EXPECT_TRUE(A->Down());
    Click(B, 5, 5);
    EXPECT_FALSE(A->Down());
    EXPECT_TRUE(B->Down());
    EXPECT_EQ(B->State(), bsExclusive);
    EXPECT_TRUE(Other->Down()) << "another group";

    Click(B, 5, 5);
    EXPECT_TRUE(B->Down()) << "without AllowAllUp the down button stays down";
    B->SetDown(false);
    EXPECT_TRUE(B->Down());

    A->SetAllowAllUp(true);
    EXPECT_TRUE(B->AllowAllUp()) << "passed on to the group";
    Click(B, 5, 5);
    EXPECT_FALSE(B->Down());
    // The click that left B down is logged too, so OnClick does not tell a handler that the state
    // changed.
    EXPECT_EQ(Log.Events, (std::vector<std::string>{"click A", "click B", "click B", "click B"}));
}

TEST_F(SpeedButtonTest, AButtonOutsideAGroupNeverStaysDown) {
    TSpeedButton* B = Button("B", 10);
    B->SetDown(true);
    EXPECT_FALSE(B->Down());
    Click(B, 5, 5);
    EXPECT_FALSE(B->Down());
    EXPECT_EQ(B->State(), bsUp);
}

// The first click leaves the grouped button down, so the second press is a double click for it.
// The plain button has come up again and takes the second press as an ordinary one. Either way the
// second press also ends in a click.
TEST_F(SpeedButtonTest, ADoubleClickReachesOnDblClickOnlyWhileDown) {
    TSpeedButton* Plain = Button("Plain", 10);
    TSpeedButton* Grouped = Button("Grouped", 50, 1);
    Plain->OnDblClick = {&Log, &TButtonLog::DoubleClicked};
    Grouped->OnDblClick = {&Log, &TButtonLog::DoubleClicked};
    DoubleClick(Plain, 5, 5);
    DoubleClick(Grouped, 5, 5);
    EXPECT_EQ(Log.Events,
              (std::vector<std::string>{"click Plain", "click Plain", "click Grouped", "dblclick", "click Grouped"}));
}

TEST_F(SpeedButtonTest, TheFrameShowsTheStateAndTheFlatLookTheMouse) {
    // White differs from the button's face and frame colours, so white corners on a flat button at
    // rest show that no frame was drawn.
    Host->SetColor(clWhite);
    TSpeedButton* B = Button("B", 10);
    B->SetGlyph(Strip(Red).get());
    const TColor Highlight = SysColorToRGB(clBtnHighlight), Shadow = SysColorToRGB(clBtnShadow);

    B->SetFlat(true);
    auto Rest = PaintControl(B);
    EXPECT_EQ(Rest->Pixel(0, 0), clWhite);
    EXPECT_EQ(Rest->Pixel(29, 23), clWhite);
    const TPoint GlyphAtRest = Find(*Rest, clRed);

    // The message is sent directly, so the hot look does not depend on where the real pointer is.
    B->Perform(CM_MOUSEENTER);
    EXPECT_TRUE(B->MouseInControl());
    auto Hot = PaintControl(B);
    EXPECT_EQ(Hot->Pixel(0, 0), Highlight);
    EXPECT_EQ(Hot->Pixel(29, 23), Shadow);

    MouseDown(B, mbLeft, 5, 5);
    auto Pressed = PaintControl(B);
    EXPECT_EQ(Pressed->Pixel(0, 0), Shadow);
    EXPECT_EQ(Pressed->Pixel(29, 23), Highlight);
    EXPECT_EQ(Find(*Pressed, clRed), (TPoint{GlyphAtRest.X + 1, GlyphAtRest.Y + 1})) << "pressed content moves";
    MouseUp(B, mbLeft, 5, 5);

    // Flat and hot are both undone, so the frame below is that of an ordinary button at rest,
    // which uses the 3D light and dark shadow colours instead of highlight and shadow.
    B->Perform(CM_MOUSELEAVE);
    B->SetFlat(false);
    auto Raised = PaintControl(B);
    EXPECT_EQ(Raised->Pixel(0, 0), SysColorToRGB(cl3DLight));
    EXPECT_EQ(Raised->Pixel(29, 23), SysColorToRGB(cl3DDkShadow));
    EXPECT_EQ(Raised->Pixel(4, 4), SysColorToRGB(clBtnFace)) << "a raised button has its face";
}

TEST_F(SpeedButtonTest, AnExclusiveButtonIsCheckeredAndADisabledOneGreyed) {
    TSpeedButton* B = Button("B", 10, 1);
    B->SetGlyph(Strip(Red).get());
    B->SetDown(true);
    auto Exclusive = PaintControl(B);
    // A small area inside the frame. An exclusive button's pattern mixes face and highlight
    // pixels, so both colours must occur in it, in whatever arrangement.
    const TRect Face = Rect(3, 3, 8, 8);
    EXPECT_GT(Exclusive->CountColor(Face, SysColorToRGB(clBtnFace)), 0);
    EXPECT_GT(Exclusive->CountColor(Face, SysColorToRGB(clBtnHighlight)), 0);

    B->SetEnabled(false);
    auto Disabled = PaintControl(B);
    EXPECT_EQ(B->State(), bsDisabled);
    // The glyph has a single image, so the disabled button draws it greyed and no red pixel is
    // left to find.
    EXPECT_EQ(Find(*Disabled, clRed), (TPoint{-1, -1}));
    B->SetEnabled(true);
    // Painted only for its effect on the state: the test reads State after a painting both when
    // disabling and when enabling, and promises nothing about its value before that.
    PaintControl(B);
    EXPECT_EQ(B->State(), bsExclusive) << "enabled again, a down grouped button is exclusive";
}

TEST_F(SpeedButtonTest, PublishedPropertiesReadAndWriteAsText) {
    // The button needs a group here: outside one, Down would read back as False after being set to
    // True.
    TSpeedButton* B = Button("B", 10, 3);
    struct TCase {
        const char* Name;
        const char* Text;
    };
    const TCase Cases[] = {{"Flat", "True"},       {"Layout", "blGlyphTop"}, {"Margin", "2"},
                           {"Spacing", "-1"},      {"Caption", "&Add"},      {"Down", "True"},
                           {"AllowAllUp", "True"}, {"Transparent", "False"}, {"NumGlyphs", "2"}};
    for (const TCase& Case : Cases) {
        SetPropText(B, Case.Name, Case.Text);
        EXPECT_EQ(GetPropText(B, Case.Name), Case.Text) << Case.Name;
    }
    // The 2 was written by the table above. -1 is the lowest value accepted, as it stands for
    // centring.
    SetPropText(B, "Margin", "-5");
    EXPECT_EQ(B->Margin(), 2) << "below -1 is ignored";
}

// --- Timer speed buttons ------------------------------------------------------------------------------------

TEST_F(SpeedButtonTest, AHeldTimerButtonRepeatsItsClickWhileThePointerIsOnIt) {
    auto* B = Button<TTimerSpeedButton>("Spin", 10);
    B->SetTimeBtnState({tbAllowTimer});

    MouseDown(B, mbLeft, 5, 5);
    TTimer* Timer = B->RepeatTimer();
    // An assertion rather than an expectation, because the pointer is used right after it.
    ASSERT_NE(Timer, nullptr);
    EXPECT_EQ(Timer->Interval(), B->InitRepeatPause());
    EXPECT_TRUE(Timer->FireForTest());
    EXPECT_EQ(Timer->Interval(), B->RepeatPause()) << "after the first pause the repeats come faster";
    Timer->FireForTest();
    // Leaving the button does not end the repeat. The timer still fires but clicks nothing until
    // the pointer returns.
    MouseMove(B, 60, 5, {ssLeft});
    Timer->FireForTest();
    MouseMove(B, 6, 6, {ssLeft});
    Timer->FireForTest();
    MouseUp(B, mbLeft, 6, 6);

    EXPECT_EQ(B->RepeatTimer(), nullptr);
    // The timer fires four times, one of them with the pointer away, which leaves three clicks;
    // the release on the button adds the fourth.
    EXPECT_EQ(Log.Events.size(), 4u) << "three repeats on the button and the click of the release";
}

TEST_F(SpeedButtonTest, ATimerButtonRepeatsOnlyWithAllowTimer) {
    auto* B = Button<TTimerSpeedButton>("Spin", 10);
    MouseDown(B, mbLeft, 5, 5);
    EXPECT_EQ(B->RepeatTimer(), nullptr);
    MouseUp(B, mbLeft, 5, 5);
    EXPECT_EQ(Log.Events, (std::vector<std::string>{"click Spin"}));
}

TEST_F(SpeedButtonTest, ARepeatedClickThatRaisesStopsTheRepeatAndReachesTheSink) {
    TSinkRecorder Sunk;
    auto* B = Button<TTimerSpeedButton>("Spin", 10);
    B->SetTimeBtnState({tbAllowTimer});
    B->OnClick = {&Log, &TButtonLog::Raise};
    MouseDown(B, mbLeft, 5, 5);
    // The pointer is used again after the firing that raises, so stopping the repeat must not
    // destroy the timer while the mouse is still held.
    TTimer* Timer = B->RepeatTimer();
    ASSERT_NE(Timer, nullptr);
    EXPECT_NO_THROW(Timer->FireForTest());
    EXPECT_FALSE(Timer->FireForTest()) << "stopped";
    EXPECT_EQ(Sunk.Messages(), (std::vector<std::string>{"repeat failed"}));
    // Releasing on the button clicks once more, so the raising handler is replaced first;
    // otherwise the exception would come out of the mouse up.
    B->OnClick = {&Log, &TButtonLog::Clicked};
    MouseUp(B, mbLeft, 5, 5);
}

TEST_F(SpeedButtonTest, AFocusRectangleShowsWithTbFocusRect) {
    Host->SetColor(clWhite);
    auto* B = Button<TTimerSpeedButton>("Spin", 10);
    B->SetFlat(true);
    auto Plain = PaintControl(B);
    B->SetTimeBtnState({tbFocusRect});
    auto Focused = PaintControl(B);
    // One row of pixels, from 3 to 30 - 3 = 27, where the focus rectangle's top edge runs. The
    // button is flat and at rest on white, so anything not white there comes from that rectangle.
    // It need not fill the row, hence the test for not all white.
    EXPECT_TRUE(Plain->AllColor(Rect(3, 3, 27, 4), clWhite));
    EXPECT_FALSE(Focused->AllColor(Rect(3, 3, 27, 4), clWhite));
}

} // namespace
