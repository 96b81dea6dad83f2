// The text drawer and font stock: shared font records, lazily made handles, cell metrics, drawing in
// fixed cells and the nesting of BeginDrawing.
#include "editor/SrcTextDrawer.h"

#include "tests/platform/win/TestHost.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Creates font stocks and text drawers on real GDI fonts and checks them by reference counts, by
// asking GDI about handles and by reading pixels back from an off-screen surface. Stocks of equal
// base fonts share one record with its style handles and metrics. The handles go with the last
// lock, while the metrics stay in the record. A drawer takes its cell width from a measuring style
// and paints between BeginDrawing and EndDrawing, which the scope object pairs.
std::unique_ptr<TFont> MakeFont(const char* Name, int Size, TFontStyles Style = {}) {
    auto Font = std::make_unique<TFont>();
    Font->SetName(Name);
    Font->SetSize(Size);
    Font->SetStyle(Style);
    return Font;
}

bool IsLiveFont(HFONT Font) {
    LOGFONTA LF{};
    // GetObject returns the number of bytes it stored, and 0 for a handle that no longer names an
    // object, so a full LOGFONT means the font exists.
    return Font && ::GetObjectA(Font, sizeof(LF), &LF) == sizeof(LF);
}

// Left edges of the runs of dark columns in row band [Top, Bottom) of the surface.
std::vector<int> GlyphStarts(const testhost::TDibSurface& Surface, int Top, int Bottom) {
    std::vector<int> Starts;
    bool InGlyph = false;
    for (int X = 0; X < Surface.Width(); ++X) {
        bool Dark = false;
        // One black pixel makes the whole column dark, so the search down the column stops there.
        // Only exact black counts; a lighter edge pixel does not.
        for (int Y = Top; Y < Bottom && !Dark; ++Y)
            Dark = Surface.Pixel(X, Y) == clBlack;
        // Only the change from light to dark starts a run: dark columns 3 to 5 and 7 to 8 give the
        // starts 3 and 7. Glyphs that touch would count as one.
        if (Dark && !InGlyph)
            Starts.push_back(X);
        InGlyph = Dark;
    }
    return Starts;
}

TEST(FontStockTest, EqualFontsShareOneRecordAndTheWeightSeparatesRecords) {
    // The manager is shared by the whole program, so records are counted relative to what is
    // already there.
    const int RecordsBefore = GetFontsInfoManager().RecordCount();
    auto Plain = MakeFont("Courier New", 10);
    auto Same = MakeFont("Courier New", 10);
    auto Italic = MakeFont("Courier New", 10, {fsItalic, fsUnderline});
    auto Bold = MakeFont("Courier New", 10, {fsBold});
    {
        TFontStock A(Plain.get());
        TFontStock B(Same.get());
        TFontStock C(Italic.get());
        TFontStock D(Bold.get());
        EXPECT_EQ(A.FontsInfo(), B.FontsInfo());
        EXPECT_EQ(A.FontsInfo(), C.FontsInfo()) << "italic and underline are styles of one base font";
        EXPECT_NE(A.FontsInfo(), D.FontsInfo()) << "a bold base font gets a record of its own";
        // A, B and C hold this record; D holds the bold one, which makes two new records in all.
        EXPECT_EQ(A.FontsInfo()->RefCount, 3);
        EXPECT_EQ(GetFontsInfoManager().RecordCount(), RecordsBefore + 2);

        // Attaching to the record already held releases the extra reference at once.
        A.SetBaseFont(Same.get());
        EXPECT_EQ(A.FontsInfo()->RefCount, 3);
    }
    // The stocks ended with the inner block, and the last one to leave a record takes it out of
    // the manager.
    EXPECT_EQ(GetFontsInfoManager().RecordCount(), RecordsBefore);
}

TEST(FontStockTest, HandlesLiveWhileAnyStockHoldsTheLockAndMetricsOutliveThem) {
    auto Font = MakeFont("Courier New", 12);
    auto Other = std::make_unique<TFontStock>(Font.get());
    TFontStock Stock(Font.get());
    Stock.SetStyle(2); // italic, made on first use
    const HFONT Italic = Stock.FontHandle();
    ASSERT_TRUE(IsLiveFont(Italic));
    EXPECT_EQ(Other->StyleEntry(2).Handle, Italic) << "one handle per style for all stocks of the font";

    Other.reset();
    EXPECT_TRUE(IsLiveFont(Italic)) << "destroying one stock leaves the handles to the other";

    const int Height = Stock.CharHeight();
    // Other is gone, so this stock holds the only lock left. The height was read beforehand
    // because it is compared with the record after the handle has been deleted.
    Stock.UnlockHandles();
    EXPECT_EQ(Stock.StyleEntry(2).Handle, nullptr) << "the last lock deletes the handles";
    EXPECT_EQ(Stock.StyleEntry(2).CharHeight, Height) << "the metrics stay with the record";

    Stock.SetStyle(2);
    EXPECT_TRUE(IsLiveFont(Stock.FontHandle())) << "a handle is made again on the next use";
}

TEST(FontStockTest, MissingFontsAreRefused) {
    EXPECT_THROW(TFontStock(nullptr), EFontStockException);
    auto Font = MakeFont("Courier New", 10);
    // The drawer starts with a valid font, so the exception can only come from the later
    // SetBaseFont call.
    TTextDrawer Drawer({fsBold}, Font.get());
    try {
        Drawer.SetBaseFont(nullptr);
        FAIL() << "no exception";
    } catch (const ETextDrawerException& E) {
        EXPECT_STREQ(E.what(), "SetBaseFont: 'Value' must be specified.");
    }
}

// A stock whose screen DC can be made unavailable, and which remembers the last font it made.
class TFlakyScreenStock : public TFontStock {
public:
    using TFontStock::TFontStock;
    HDC BorrowScreenDC() override {
        // Failing here interrupts a style after its font has been made but before it has been
        // measured.
        if (ScreenGone)
            throw EFontStockException("no screen");
        return TFontStock::BorrowScreenDC();
    }
    bool ScreenGone = false;
    // Initialised after the base constructor, during which the override below is not yet in
    // effect, so a font made while constructing would not be noted here.
    HFONT LastMade = nullptr;

protected:
    // Keeps the handle at the moment of creation, since SetStyle throws and leaves the caller no
    // other way to learn it.
    HFONT MakeStyleFont(TSrcStyleIndex Style) override { return LastMade = TFontStock::MakeStyleFont(Style); }
};

TEST(FontStockTest, AStyleThatCannotBeMeasuredLeavesNoFontBehindAndCanBeMadeLater) {
    auto Font = MakeFont("Courier New", 11);
    TFlakyScreenStock Stock(Font.get());
    // Fetched while the screen is available, so the plain style is complete before the failure is
    // switched on.
    const HFONT Plain = Stock.FontHandle();
    Stock.ScreenGone = true;
    EXPECT_THROW(Stock.SetStyle(3), EFontStockException);
    ASSERT_NE(Stock.LastMade, nullptr);
    EXPECT_FALSE(IsLiveFont(Stock.LastMade)) << "the font made for the style was deleted";
    EXPECT_EQ(Stock.StyleEntry(3).Handle, nullptr);
    EXPECT_EQ(Stock.FontHandle(), Plain) << "the current style stays what it was";

    Stock.ScreenGone = false;
    Stock.SetStyle(3);
    EXPECT_TRUE(IsLiveFont(Stock.FontHandle()));
    EXPECT_GT(Stock.CharHeight(), 0);
}

TEST(TextDrawerTest, TheSpacingArrayGrowsInStepsOf64AndIsKeptUntilTheMeasuringStyleChanges) {
    auto Font = MakeFont("Courier New", 10);
    testhost::TDibSurface Surface(100, 20);
    const std::string Text(200, 'x');
    const auto Draw = [&](TTextDrawer& Drawer, int Length) {
        // The scope begins drawing on the surface and ends it when the lambda returns, so each
        // call is a drawing of its own.
        TTextDrawingScope Drawing(Drawer, Surface.DC());
        Drawer.ExtTextOut(0, 0, 0, nullptr, Text.data(), Length);
    };
    struct TCase {
        int Length;
        int Capacity;
    };
    // The capacity is the next multiple of 64 strictly above the length: 63 gives 64, but 64
    // already gives 128, and 128 gives 192.
    const TCase Cases[] = {{1, 64}, {10, 64}, {63, 64}, {64, 128}, {65, 128}, {128, 192}};
    for (const TCase& Case : Cases) {
        // A new drawer for each case, because the array never shrinks for a shorter text and an
        // earlier case would hide the result.
        TTextDrawer Drawer({fsBold}, Font.get());
        Draw(Drawer, Case.Length);
        EXPECT_EQ(Drawer.SpacingCapacity(), Case.Capacity) << Case.Length << " characters";
    }

    TTextDrawer Drawer({fsBold}, Font.get());
    Draw(Drawer, 70);
    Draw(Drawer, 5);
    EXPECT_EQ(Drawer.SpacingCapacity(), 128) << "a shorter text reuses the array";
    Drawer.SetBaseStyle({});
    EXPECT_EQ(Drawer.SpacingCapacity(), 0) << "another measuring style starts a new array";
}

TEST(TextDrawerTest, TheCellIsAsWideAsTheMeasuringStyleWhateverStyleDraws) {
    auto Font = MakeFont("Courier New", 10);
    TTextDrawer Plain({}, Font.get());
    TTextDrawer BoldCells({fsBold}, Font.get());
    EXPECT_GT(Plain.CellWidth(), 0);
    EXPECT_GT(Plain.CellHeight(), 0);
    // Style index 1 is bold, the measuring style given to the constructor.
    EXPECT_EQ(BoldCells.CellWidth(), BoldCells.FontStock().StyleEntry(1).CharAdvance);
    EXPECT_GE(BoldCells.CellWidth(), Plain.CellWidth());

    BoldCells.SetCharExtra(3);
    // The extra spacing is part of the cell, so it widens CellWidth by exactly 3 without touching
    // the advance stored in the record.
    EXPECT_EQ(BoldCells.CellWidth(), BoldCells.FontStock().StyleEntry(1).CharAdvance + 3);
}

TEST(TextDrawerTest, EveryCharacterAdvancesByOneCellEvenInAProportionalFont) {
    auto Font = MakeFont("Arial", 20);
    TTextDrawer Drawer({fsBold}, Font.get());
    Drawer.SetForeColor(clBlack);
    Drawer.SetBackColor(clWhite);
    testhost::TDibSurface Surface(400, 60);
    {
        TTextDrawingScope Drawing(Drawer, Surface.DC());
        // The letter is narrow and the cell wide, so light columns separate the glyphs and each
        // gives a run of its own.
        Drawer.ExtTextOut(10, 10, 0, nullptr, "llll", 4);
    }
    const std::vector<int> Starts = GlyphStarts(Surface, 10, 10 + Drawer.CellHeight());
    ASSERT_EQ(Starts.size(), 4u);
    // Equal glyphs have equal left margins, so the distance between their edges is the advance
    // itself. The first edge is not compared with 10, because that margin shifts it.
    for (std::size_t I = 1; I < Starts.size(); ++I)
        EXPECT_EQ(Starts[I] - Starts[I - 1], Drawer.CellWidth()) << "glyph " << I;
}

TEST(TextDrawerTest, NestedDrawingOnOneDCRestoresItOnceAtTheOutermostEnd) {
    auto Font = MakeFont("Courier New", 10);
    TTextDrawer Drawer({fsBold}, Font.get());
    testhost::TDibSurface Surface(10, 10);
    ::SetTextColor(Surface.DC(), RGB(1, 2, 3));

    Drawer.SetForeColor(clRed); // outside drawing: applied at BeginDrawing
    Drawer.BeginDrawing(Surface.DC());
    EXPECT_EQ(::GetTextColor(Surface.DC()), static_cast<COLORREF>(clRed));
    Drawer.BeginDrawing(Surface.DC());
    Drawer.SetForeColor(clBlue); // inside drawing: applied at once
    EXPECT_EQ(::GetTextColor(Surface.DC()), static_cast<COLORREF>(clBlue));
    Drawer.EndDrawing();
    EXPECT_EQ(::GetTextColor(Surface.DC()), static_cast<COLORREF>(clBlue)) << "the inner end restores nothing";
    Drawer.EndDrawing();
    // The caller's colour, set before the first BeginDrawing, is neither of the drawer's colours,
    // so finding it again proves the restore.
    EXPECT_EQ(::GetTextColor(Surface.DC()), RGB(1, 2, 3));
    EXPECT_EQ(Drawer.DrawingCount(), 0);
}

} // namespace
