// The gutter and bookmark options: clamped values, line-number text and width, automatic digit count,
// and notification only for real changes.
#include "editor/SrcEditMiscClassesWin32.h"

#include <gtest/gtest.h>

namespace {

// Counts change notifications so that the tests can tell a real change from a repeated value. An
// instance is hooked to OnChange of a gutter or a bookmark option object; a test then calls
// setters, reads the value back and compares the count. The gutter tests share one fixture, except
// for the clamping table, which builds a fresh gutter for each case. Where the preparation may
// itself notify, the count is set back to zero first.
struct TCounter : TObject {
    void Changed(TObject*) { ++Count; }
    int Count = 0;
};

class SrcGutterTest : public testing::Test {
protected:
    // The handler holds a pointer to Counter, so the counter has to stay at its address while the
    // gutter can notify.
    void SetUp() override { Gutter.OnChange = {&Counter, &TCounter::Changed}; }

    TSrcGutter Gutter;
    TCounter Counter;
};

TEST_F(SrcGutterTest, DefaultsDescribeAPlainThirtyPixelStrip) {
    EXPECT_EQ(Gutter.Font()->Name(), "Terminal");
    EXPECT_EQ(Gutter.Font()->Size(), 8);
    EXPECT_EQ(Gutter.Color(), clBtnFace);
    EXPECT_EQ(Gutter.GetRealWidth(8), 30);
    EXPECT_EQ(Gutter.DigitCount(), 4);
    EXPECT_TRUE(Gutter.Visible());
    EXPECT_TRUE(Gutter.UseFontStyle());
}

// A value is clamped first and then compared with the current one. From the default of 4 digits, 1
// becomes 2 and notifies once, while setting 4 again stays silent.
TEST_F(SrcGutterTest, ValuesAreClampedAndOnlyRealChangesNotify) {
    struct TCase {
        const char* Name;
        // The lambdas capture nothing, so they convert to plain function pointers and the table
        // needs no further state.
        void (*Set)(TSrcGutter&);
        int (*Get)(const TSrcGutter&);
        int Expected;
        int Notifications;
    } const Cases[] = {
        {"digits below 2", [](TSrcGutter& G) { G.SetDigitCount(1); },
         [](const TSrcGutter& G) { return G.DigitCount(); }, 2, 1},
        {"digits above 12", [](TSrcGutter& G) { G.SetDigitCount(20); },
         [](const TSrcGutter& G) { return G.DigitCount(); }, 12, 1},
        {"digits unchanged", [](TSrcGutter& G) { G.SetDigitCount(4); },
         [](const TSrcGutter& G) { return G.DigitCount(); }, 4, 0},
        {"negative width", [](TSrcGutter& G) { G.SetWidth(-5); }, [](const TSrcGutter& G) { return G.Width(); }, 0, 1},
        {"negative left offset", [](TSrcGutter& G) { G.SetLeftOffset(-1); },
         [](const TSrcGutter& G) { return G.LeftOffset(); }, 0, 1},
        {"negative right offset", [](TSrcGutter& G) { G.SetRightOffset(-9); },
         [](const TSrcGutter& G) { return G.RightOffset(); }, 0, 1},
        {"same colour", [](TSrcGutter& G) { G.SetColor(clBtnFace); }, [](const TSrcGutter& G) { return G.Color(); },
         clBtnFace, 0},
    };
    for (const TCase& C : Cases) {
        TSrcGutter G;
        // A new gutter and counter per case keep the defaults as the starting point and stop
        // counts from carrying over.
        TCounter Local;
        G.OnChange = {&Local, &TCounter::Changed};
        C.Set(G);
        EXPECT_EQ(C.Get(G), C.Expected) << C.Name;
        EXPECT_EQ(Local.Count, C.Notifications) << C.Name;
    }
}

TEST_F(SrcGutterTest, LineNumbersArePaddedToTheDigitCount) {
    struct TCase {
        bool LeadingZeros;
        bool ZeroStart;
        int Line;
        const char* Text;
    } const Cases[] = {
        {true, false, 7, "0007"}, {false, false, 7, "   7"},        {false, true, 1, "   0"},
        {true, true, 1, "0000"},  {false, false, 123456, "123456"},
    };
    for (const TCase& C : Cases) {
        // Both flags are set in every round because the gutter is shared between the cases.
        Gutter.SetLeadingZeros(C.LeadingZeros);
        Gutter.SetZeroStart(C.ZeroStart);
        EXPECT_EQ(Gutter.FormatLineNumber(C.Line), C.Text) << C.Line;
    }
}

TEST_F(SrcGutterTest, WidthWithLineNumbersFollowsTheDigits) {
    Gutter.SetShowLineNumbers(true);
    Gutter.SetWidth(100);
    // The set width of 100 plays no part once numbers are shown: four digits of 8 pixels take 32,
    // and the other 20 lie beside them.
    EXPECT_EQ(Gutter.GetRealWidth(8), 52);
    Gutter.SetVisible(false);
    EXPECT_EQ(Gutter.GetRealWidth(8), 0);
}

TEST_F(SrcGutterTest, AutoSizeGrowsTheDigitsOnce) {
    Gutter.SetShowLineNumbers(true);
    Gutter.SetAutoSize(true);
    // Drops the notifications of the two setters above, so the count covers AdjustDigitCount
    // alone.
    Counter.Count = 0;
    Gutter.AdjustDigitCount(12345);
    EXPECT_EQ(Gutter.EffectiveDigitCount(), 5);
    EXPECT_EQ(Counter.Count, 1);
    // 12346 needs five digits like 12345, so nothing changes and no notification follows.
    Gutter.AdjustDigitCount(12346);
    EXPECT_EQ(Counter.Count, 1);
    EXPECT_EQ(Gutter.FormatLineNumber(3), "    3");

    Gutter.SetAutoSize(false);
    Counter.Count = 0;
    Gutter.AdjustDigitCount(12345);
    // With automatic sizing off the configured 4 digits count again; the grown value never
    // replaced them.
    EXPECT_EQ(Gutter.EffectiveDigitCount(), 4);
    EXPECT_EQ(Counter.Count, 0);
}

TEST_F(SrcGutterTest, AssignCopiesAllButTheCursorAndNotifiesOnce) {
    TSrcGutter Source;
    Source.SetShowLineNumbers(true);
    Source.SetDigitCount(6);
    Source.SetColor(clRed);
    Source.SetCursor(5);
    Source.Font()->SetName("Courier New");
    Gutter.Assign(&Source);
    // Several values differ, yet the copy is reported once, not once per setter.
    EXPECT_EQ(Counter.Count, 1);
    EXPECT_TRUE(Gutter.ShowLineNumbers());
    EXPECT_EQ(Gutter.DigitCount(), 6);
    EXPECT_EQ(Gutter.EffectiveDigitCount(), 6);
    EXPECT_EQ(Gutter.Color(), clRed);
    EXPECT_EQ(Gutter.Font()->Name(), "Courier New");
    // The source has cursor 5, and the target keeps its own 0.
    EXPECT_EQ(Gutter.Cursor(), 0);
}

TEST_F(SrcGutterTest, FontChangesReachTheGutter) {
    // The change is made on the font object and not through a gutter setter, so the gutter has to
    // pass the font's notification on.
    Gutter.Font()->SetSize(12);
    EXPECT_EQ(Counter.Count, 1);
}

TEST(SrcBookMarkOpt, ImagesAreWatchedForTheOwnerAndChangesNotify) {
    // The owner hears when the image list goes away.
    struct TOwner : TComponent {
        using TComponent::TComponent;
        // Notes the component being removed, then lets the base class do its own handling.
        void Notification(TComponent* AComponent, TOperation Operation) override {
            if (Operation == opRemove)
                Removed = AComponent;
            TComponent::Notification(AComponent, Operation);
        }
        TComponent* Removed = nullptr;
    } Owner(nullptr);
    TSrcBookMarkOpt Options(&Owner);
    TCounter Counter;
    Options.OnChange = {&Counter, &TCounter::Changed};
    EXPECT_EQ(Options.Xoffset(), 12);
    EXPECT_EQ(Options.LeftMargin(), 2);

    auto* Images = new TImageList(nullptr);
    Options.SetBookmarkImages(Images);
    // Setting the same list a second time is no change, so the count stays at 1.
    Options.SetBookmarkImages(Images);
    EXPECT_EQ(Counter.Count, 1);
    delete Images;
    // The list is already deleted here; its address is compared and nothing is read through it.
    EXPECT_EQ(Owner.Removed, Images);

    // The offset is 12 already, so the step from 1 to 2 comes from the glyph switch.
    Options.SetXoffset(12);
    Options.SetGlyphsVisible(false);
    EXPECT_EQ(Counter.Count, 2);
}

TEST(SrcBookMarkOpt, AssignCopiesEveryValueButTheHandlerAndNotifiesOnce) {
    TComponent Owner(nullptr);
    // Declared before both option objects, so the list and the owner outlive them.
    TImageList Images(nullptr);
    TSrcBookMarkOpt Source(&Owner);
    Source.SetBookmarkImages(&Images);
    Source.SetDrawBookmarksFirst(false);
    Source.EnableKeys = false;
    Source.SetGlyphsVisible(false);
    Source.SetLeftMargin(5);
    Source.SetXoffset(20);
    TCounter Other;
    Source.OnChange = {&Other, &TCounter::Changed};

    TSrcBookMarkOpt Target(&Owner);
    TCounter Counter;
    Target.OnChange = {&Counter, &TCounter::Changed};
    Target.Assign(&Source);
    EXPECT_EQ(Counter.Count, 1);
    EXPECT_EQ(Target.BookmarkImages(), &Images);
    EXPECT_FALSE(Target.DrawBookmarksFirst());
    EXPECT_FALSE(Target.EnableKeys);
    EXPECT_FALSE(Target.GlyphsVisible());
    EXPECT_EQ(Target.LeftMargin(), 5);
    EXPECT_EQ(Target.Xoffset(), 20);
    // Had Assign copied the handler, this change would be counted in Other and Counter would stay
    // at 1.
    Target.SetXoffset(21);
    EXPECT_EQ(Counter.Count, 2) << "the target keeps its own handler";
}

} // namespace
