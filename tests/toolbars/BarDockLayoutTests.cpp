// Tests of the dock's row arrangement and of the drag and frame geometry of dockable windows: tables of
// windows and the rows, positions and lengths they get, the dock test's zones, the row a drop chooses and the
// floating frame's hit codes and its place on the work area.
#include "toolbars/BarDockLayout.h"

#include <gtest/gtest.h>

#include <cctype>
#include <string>
#include <vector>

namespace {

// --- Arrangement ---------------------------------------------------------------------------------------------

struct TWindowSpec {
    // The table below fills these fields by position, so their order matters and a new one belongs
    // at the end. For example {0, 0, 50, -1, 0, false, true} wants row 0 and place 0, is 50 long
    // with that same length as its minimum, has kind 0 and stretches.
    int Row;
    int Pos;
    int Full;
    int Min = -1; // -1: the full length
    int Kind = ShrinkKindNone;
    bool FullSize = false;
    bool Stretch = false;
    bool NewRow = false;
    bool Visible = true;
};

struct TExpected {
    // What the arrangement should answer for one window: the row after renumbering, the place
    // along the row and the length granted there.
    int Row;
    int Position;
    int Length;
};

struct TArrangeCase {
    std::string Name;
    std::vector<TWindowSpec> Windows;
    std::vector<TExpected> Expected; // per window, in input order
    // Cases that name no length use a dock 200 long. The fields from here on are optional and
    // positional too, so a case that sets a later one has to spell out those before it.
    int Available = 200;
    bool LimitToOneRow = false;
    int Dragged = -1;
    bool KeepDraggedIndex = false;
    bool WrapAtFullLength = false;
};

TDockArrangeInput InputOf(const TArrangeCase& Case) {
    // Turns a case into the input of ArrangeDockRows. The name and the expected results stay
    // behind, which lets the tests further down leave both empty.
    TDockArrangeInput Input;
    Input.AvailableLength = Case.Available;
    Input.LimitToOneRow = Case.LimitToOneRow;
    Input.Dragged = Case.Dragged;
    Input.KeepDraggedIndex = Case.KeepDraggedIndex;
    Input.WrapAtFullLength = Case.WrapAtFullLength;
    for (const TWindowSpec& W : Case.Windows)
        Input.Windows.push_back({.Visible = W.Visible,
                                 .DockRow = W.Row,
                                 .DockPos = W.Pos,
                                 .FullLength = W.Full,
                                 .MinimumLength = W.Min < 0 ? W.Full : W.Min,
                                 .ShrinkKind = W.Kind,
                                 .FullSize = W.FullSize,
                                 .Stretch = W.Stretch,
                                 .NewRow = W.NewRow});
    return Input;
}

// In a 200 long dock, two fixed windows of 120 need 240, so the second wraps. If it is a chevron
// window with a minimum of 30, only 120 + 30 = 150 counts; it stays and gets the remaining 80.
// Wrapping at full length counts whole windows instead: 90 + 80 = 170 fits, another 70 would make
// 240 and opens row 1, and 150 after that 70 opens row 2. Without that option the four minimums
// take 120, so all share one row and the last gets 200 - 90 = 110.
const TArrangeCase ArrangeCases[] = {
    {"rows and positions follow the wanted row, then position",
     {{0, 50, 40}, {0, 0, 30}, {1, 10, 20}},
     {{0, 50, 40}, {0, 0, 30}, {1, 10, 20}}},
    {"a window wanting a place inside its neighbour goes after it",
     {{0, 0, 60}, {0, 30, 40}},
     {{0, 0, 60}, {0, 60, 40}}},
    {"rows whose windows were all removed close up", {{0, 0, 30}, {5, 0, 30}}, {{0, 0, 30}, {1, 0, 30}}},
    {"a hidden window keeps its row open",
     {{0, 0, 50}, {1, 0, 50, -1, 0, false, false, false, false}, {2, 0, 50}},
     {{0, 0, 50}, {1, 0, 0}, {2, 0, 50}}},
    {"a row too short wraps the next window to a row of its own",
     {{0, 0, 120}, {0, 0, 120}},
     {{0, 0, 120}, {1, 0, 120}}},
    {"limited to one row, windows stay in it and overflow",
     {{0, 0, 120}, {0, 0, 120}},
     {{0, 0, 120}, {0, 120, 120}},
     200,
     true},
    {"a chevron window counts only its minimum and shrinks to fit",
     {{0, 0, 120}, {0, 0, 120, 30, ShrinkKindChevron}},
     {{0, 0, 120}, {0, 120, 80}}},
    {"a chevron window never shrinks below its minimum",
     {{0, 0, 180}, {0, 0, 120, 40, ShrinkKindChevron}},
     {{0, 0, 180}, {0, 180, 40}},
     200,
     true},
    {"a window overlapping a chevron window pushes it behind its chevron",
     {{0, 0, 100, 20, ShrinkKindChevron}, {0, 50, 150}},
     {{0, 0, 50}, {0, 50, 150}}},
    {"a wrap window alone in a row shrinks to its minimum", {{0, 0, 300, 60, ShrinkKindWrap}}, {{0, 0, 200}}},
    {"a wrap window sharing its row does not shrink",
     {{0, 0, 150, 60, ShrinkKindWrap}, {0, 1, 100}},
     {{0, 0, 150}, {0, 150, 100}},
     200,
     true},
    {"a new-row window takes its row and pushes the others down",
     {{0, 0, 50}, {0, 100, 50, -1, 0, false, false, true}},
     {{1, 0, 50}, {0, 100, 50}}},
    {"a full-size window gets a row of its own at full length",
     {{0, 0, 50}, {0, 60, 50, -1, 0, true}, {1, 0, 40}},
     {{1, 0, 50}, {0, 0, 200}, {2, 0, 40}}},
    {"a window past the dock's end is pulled back", {{0, 0, 50}, {0, 180, 50}}, {{0, 0, 50}, {0, 150, 50}}},
    {"a stretch window takes the gap after it",
     {{0, 0, 50, -1, 0, false, true}, {0, 120, 50}},
     {{0, 0, 120}, {0, 120, 50}}},
    {"the last stretch window reaches the row's end",
     {{0, 0, 50}, {0, 100, 30, -1, 0, false, true}},
     {{0, 0, 50}, {0, 50, 150}}},
    {"a dragged window takes the gap before it, the one after it stays",
     {{0, 0, 50}, {0, 100, 50}, {0, 120, 30}},
     {{0, 0, 50}, {0, 70, 50}, {0, 120, 30}},
     200,
     false,
     2},
    {"without a drag the same window goes after its neighbour",
     {{0, 0, 50}, {0, 100, 50}, {0, 120, 30}},
     {{0, 0, 50}, {0, 100, 50}, {0, 150, 30}}},
    {"a dragged window keeping its index pushes its neighbour",
     {{0, 120, 50}, {0, 100, 50}},
     {{0, 100, 50}, {0, 150, 50}},
     200,
     false,
     0,
     true},
    {"without keeping its index the dragged window lets its neighbour go first",
     {{0, 120, 50}, {0, 100, 50}},
     {{0, 120, 50}, {0, 70, 50}},
     200,
     false,
     0},
    // Toolbars that all start at place 0 of one row, as a window's toolbars do before anything is stored.
    {"wrapping at full length, chevron windows that do not fit whole go to the next rows, each whole",
     {{0, 0, 90, 30, ShrinkKindChevron},
      {0, 0, 80, 30, ShrinkKindChevron},
      {0, 0, 70, 30, ShrinkKindChevron},
      {0, 0, 150, 30, ShrinkKindChevron}},
     {{0, 0, 90}, {0, 90, 80}, {1, 0, 70}, {2, 0, 150}},
     200,
     false,
     -1,
     false,
     true},
    {"without it the same windows share one row and the first gives up its length",
     {{0, 0, 90, 30, ShrinkKindChevron},
      {0, 0, 80, 30, ShrinkKindChevron},
      {0, 0, 70, 30, ShrinkKindChevron},
      {0, 0, 150, 30, ShrinkKindChevron}},
     {{0, 0, 30}, {0, 30, 30}, {0, 60, 30}, {0, 90, 110}}},
    {"wrapping at full length, a window longer than the dock still has a row of its own and shrinks there",
     {{0, 0, 50, 30, ShrinkKindChevron}, {0, 0, 260, 30, ShrinkKindChevron}},
     {{0, 0, 50}, {1, 0, 200}},
     200,
     false,
     -1,
     false,
     true},
};

// The fixture holds no state; it only carries the case.
class DockArrangement : public testing::TestWithParam<TArrangeCase> {};

TEST_P(DockArrangement, GivesEachWindowItsRowPositionAndLength) {
    const TArrangeCase& Case = GetParam();
    // Wanted rows are hints and come back renumbered: rows 0 and 5 become 0 and 1, while a hidden
    // window keeps its row with length 0. Wanted places give way as well: one of 180 for a length
    // of 50 is pulled back to 200 - 50 = 150. When the window at 120 is dragged it stays put, and
    // its neighbour of length 50 moves back from 100 to 70; without the drag the neighbour stays
    // and the window goes to 150.
    const TDockArrangement Result = ArrangeDockRows(InputOf(Case));
    // The loop indexes both lists with the same number, so a difference in size has to end the
    // test here. Results are in input order, not in the order of the rows.
    ASSERT_EQ(Result.Windows.size(), Case.Expected.size());
    for (std::size_t I = 0; I < Case.Expected.size(); ++I) {
        SCOPED_TRACE("window " + std::to_string(I));
        EXPECT_EQ(Result.Windows[I].Row, Case.Expected[I].Row);
        EXPECT_EQ(Result.Windows[I].Position, Case.Expected[I].Position);
        EXPECT_EQ(Result.Windows[I].Length, Case.Expected[I].Length);
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, DockArrangement, testing::ValuesIn(ArrangeCases),
                         [](const testing::TestParamInfo<TArrangeCase>& Info) {
                             // Googletest takes only letters, digits and underscores in a case
                             // name, so the sentence is stripped of everything else. Two names
                             // that differ only in spaces or punctuation would then collide.
                             std::string Name;
                             // The cast is needed because isalnum is undefined for negative
                             // values, which a plain char can hold.
                             for (char C : Info.param.Name)
                                 if (std::isalnum(static_cast<unsigned char>(C)))
                                     Name += C;
                             return Name;
                         });

TEST(DockArrangementOrder, SortsByRowThenPositionAndCountsRows) {
    // Windows 1 and 2 want row 0 at places 90 and 10, and window 0 wants row 1, so the sorted
    // order is 2, 1, 0. RowOrder is a window's number within its own row.
    TArrangeCase Case{"", {{1, 0, 20}, {0, 90, 20}, {0, 10, 20}}, {}};
    const TDockArrangement Result = ArrangeDockRows(InputOf(Case));
    EXPECT_EQ(Result.Order, (std::vector<int>{2, 1, 0}));
    EXPECT_EQ(Result.RowCount, 2);
    EXPECT_EQ(Result.Windows[2].RowOrder, 0);
    EXPECT_EQ(Result.Windows[1].RowOrder, 1);
}

TEST(DockArrangementOrder, FlagsADraggedWindowInAnOverflowingSharedRowOnly) {
    // Two windows of 120 are held in one row of 200, and the second is being dragged. They
    // overflow by 40, so the flag is set; the two of 50 below need only 100 and leave it clear.
    TArrangeCase Shared{"", {{0, 0, 120}, {0, 0, 120}}, {}, 200, true, 1};
    EXPECT_TRUE(ArrangeDockRows(InputOf(Shared)).DraggedInOverflowingSharedRow);
    TArrangeCase Roomy{"", {{0, 0, 50}, {0, 0, 50}}, {}, 200, true, 1};
    EXPECT_FALSE(ArrangeDockRows(InputOf(Roomy)).DraggedInOverflowingSharedRow);
}

TEST(DockArrangementOrder, EmptyDockHasNoRows) {
    // No windows means no rows at all, not one empty row.
    EXPECT_EQ(ArrangeDockRows(TDockArrangeInput{}).RowCount, 0);
}

TEST(DockRowThickness, IsTheThickestClientPlusFourOrNothing) {
    const struct {
        // The 4 is added to the thickest client only, so 22, 16 and 30 give 34. A row whose
        // clients all have no thickness gets 0 and not 4, and so takes no space in the dock.
        std::vector<int> Thicknesses;
        int Expected;
    } Cases[] = {{{22}, 26}, {{22, 16, 30}, 34}, {{}, 0}, {{0, 0}, 0}};
    for (const auto& Case : Cases)
        EXPECT_EQ(DockRowThickness(Case.Thicknesses), Case.Expected);
}

// --- Drag handle ---------------------------------------------------------------------------------------------

TEST(DockDragHandle, WidthsAndNonClientSizes) {
    // A close button makes the handle 14 wide whatever the style. Without one the style decides: 9
    // for double, 6 for single and 0 for none.
    const struct {
        TBarDragHandleStyle Style;
        bool CloseButton;
        int Width;
    } Widths[] = {{dhDouble, false, 9}, {dhNone, false, 0}, {dhSingle, false, 6},
                  {dhDouble, true, 14}, {dhNone, true, 14}, {dhSingle, true, 14}};
    for (const auto& Case : Widths) {
        SCOPED_TRACE(std::to_string(Case.Style) + (Case.CloseButton ? " with close" : ""));
        EXPECT_EQ(DragHandleWidth(Case.Style, Case.CloseButton), Case.Width);
        // The handle lies along the dock, so it adds to the width of a horizontal window and to
        // the height of a vertical one. The other direction keeps the plain border of 4, two
        // pixels on each side.
        const TSize Horizontal = DockedNCSize(false, true, Case.Style, Case.CloseButton);
        const TSize Vertical = DockedNCSize(true, true, Case.Style, Case.CloseButton);
        EXPECT_EQ(Horizontal.cx, 4 + Case.Width);
        EXPECT_EQ(Horizontal.cy, 4);
        EXPECT_EQ(Vertical.cx, 4);
        EXPECT_EQ(Vertical.cy, 4 + Case.Width);
        // When the dock does not allow dragging, the handle and its close button take no room, and
        // the border is all that is left.
        const TSize Fixed = DockedNCSize(false, false, Case.Style, Case.CloseButton);
        EXPECT_EQ(Fixed.cx, 4);
        EXPECT_EQ(Fixed.cy, 4);
    }
    EXPECT_EQ(DockedCloseButtonRect(false, 50, dhSingle), Bounds(3, 2, 11, 11));
    EXPECT_EQ(DockedCloseButtonRect(true, 50, dhSingle), Bounds(41, 3, 11, 11));
}

TEST(DockDragHandle, TheClientAreaIsTheWindowLessTheBorderAndTheLeadingHandle) {
    const struct {
        // Bounds takes left, top, width and height, while Rect takes the four edges. The first
        // window ends at 110, 45; two pixels of border and the single handle of 6 leave 18, 22 to
        // 108, 43.
        TRect Window;
        bool Vertical;
        bool DockAllowsDrag;
        bool CloseButton;
        TRect Client;
    } Cases[] = {
        {Bounds(10, 20, 100, 25), false, true, false, Rect(18, 22, 108, 43)},
        {Bounds(10, 20, 100, 25), false, false, false, Rect(12, 22, 108, 43)},
        {Bounds(0, 0, 30, 80), true, true, false, Rect(2, 8, 28, 78)},
        {Bounds(0, 0, 30, 80), true, true, true, Rect(2, 16, 28, 78)},
        // Narrower than its frame: empty at the client's leading corner, never inside out.
        {Bounds(0, 0, 5, 3), false, true, false, Rect(8, 2, 8, 2)},
    };
    for (const auto& Case : Cases) {
        SCOPED_TRACE(std::to_string(Case.Window.Width()) + "x" + std::to_string(Case.Window.Height()) +
                     (Case.Vertical ? " vertical" : " horizontal"));
        const TRect Client =
            DockedClientRect(Case.Window, Case.Vertical, Case.DockAllowsDrag, dhSingle, Case.CloseButton);
        EXPECT_EQ(Client, Case.Client);
        // The clamped case is left out here: the window is 5 wide and its frame 10, so the
        // subtraction would give -5 where the empty rectangle has a width of 0.
        if (!Client.IsEmpty()) {
            const TSize NC = DockedNCSize(Case.Vertical, Case.DockAllowsDrag, dhSingle, Case.CloseButton);
            // Ties the two functions together, so that a change to the frame in one of them
            // without the other fails here.
            EXPECT_EQ(Client.Width(), Case.Window.Width() - NC.cx) << "the frame DockedNCSize counts";
            EXPECT_EQ(Client.Height(), Case.Window.Height() - NC.cy);
        }
    }
}

// --- Dragging ------------------------------------------------------------------------------------------------------

TEST(DockDragTest, TheTwentyFivePixelZonesFollowTheGrabPoint) {
    // Grabbed 10 pixels in of 100 and 5 down of 26: 3 extra pixels past the right edge, 22 before the left one,
    // 5 below the bottom and 20 above the top, beyond the 3 pixels every dock gets.
    const TDragGrab Grab{{10, 5}, {100, 26}};
    // The grab point splits 25 pixels: 25 * 10 / 99 rounds to 3 past the right edge and leaves 22
    // before the left one, while 25 * 5 / 25 gives 5 below and leaves 20 above. With the common 3
    // pixels, a horizontal dock accepts x from -25 to 405 and y from -23 to 37.
    const TRect Dock{0, 0, 400, 30};
    const struct {
        TPoint Cursor;
        // For a vertical dock the cases expect only the common 3 pixels above and below, so y
        // passes from -3 to 32.
        bool Vertical;
        bool Passes;
    } Cases[] = {
        {{200, 10}, false, true},   {{200, 37}, false, true}, {{200, 38}, false, false}, {{200, -23}, false, true},
        {{200, -24}, false, false}, {{-25, 10}, false, true}, {{-26, 10}, false, false}, {{405, 10}, false, true},
        {{406, 10}, false, false},  {{200, -4}, true, false}, {{200, -3}, true, true},   {{200, 32}, true, true},
        {{200, 33}, true, false},
    };
    for (const auto& Case : Cases) {
        SCOPED_TRACE(std::to_string(Case.Cursor.X) + "," + std::to_string(Case.Cursor.Y) +
                     (Case.Vertical ? " vertical" : " horizontal"));
        const TRect Outline = DragOutline(Case.Cursor, Grab, {100, 26});
        EXPECT_EQ(DockTestPasses(Case.Vertical, Dock, Case.Cursor, Grab, Outline), Case.Passes);
    }
}

TEST(DockDragTest, FailsWhenTheOutlineMissesTheDock) {
    // Grabbed at its very corner, the window has all 25 extra pixels before the left edge, which
    // puts the limit at -28. A cursor at -20 is therefore inside the zone, and the refusal can
    // come only from the outline.
    const TDragGrab Grab{{0, 0}, {100, 26}};
    const TRect Dock{0, 0, 400, 30};
    // Inside the zone, but the outline placed by the grab lies wholly beside the dock.
    const TRect Away = Bounds(500, 0, 100, 26);
    EXPECT_FALSE(DockTestPasses(false, Dock, {-20, 10}, Grab, Away));
}

TEST(DockDragOutline, KeepsTheGrabPointProportional) {
    // The shares are taken of the size less one: 50 of 100 and 10 of 20, both exactly one half.
    const TDragGrab Grab{{50, 10}, {101, 21}};
    // Half way along and half way down in any size.
    EXPECT_EQ(DragOutline({300, 200}, Grab, {101, 21}), Bounds(250, 190, 101, 21));
    // In the turned size, half of 20 is 10 and half of 100 is 50, so the corner lies at 300 - 10 =
    // 290 and 200 - 50 = 150. The cursor thus stays on the same spot of the window when its shape
    // changes.
    EXPECT_EQ(DragOutline({300, 200}, Grab, {21, 101}), Bounds(290, 150, 21, 101));
}

TEST(DockRowChoice, QuartersJoinOrOpenRows) {
    // Each entry packs a row's thickness together with a flag for a row taken by a full-size
    // window. The rows are stacked, so the second one here covers 26 to 51.
    const std::vector<int> TwoRows{PackRowSize(26, false), PackRowSize(26, false)};
    const std::vector<int> FullRow{PackRowSize(26, true)};
    const std::vector<int> WithEmpty{PackRowSize(0, false), PackRowSize(26, false)};
    const struct {
        const std::vector<int>* Rows;
        // A quarter of 26 rounds down to 6. A centre up to 5 opens a row before row 0, 6 to 19
        // joins it, and 20 opens one after it. The second row starts at 26, so 45 is its offset 19
        // and still joins, while 46 opens row 2.
        int Centre;
        // A full-size window can share no row, so there is nothing to join and the row splits at
        // its middle: 12 opens a row before it and 13 one after it. The same holds when the row
        // itself is full-size. An empty row has no thickness to hit, so centre 10 joins the row
        // after it.
        bool DraggedFullSize;
        int Row;
        bool NewRow;
    } Cases[] = {
        {&TwoRows, 5, false, 0, true},  {&TwoRows, 6, false, 0, false},    {&TwoRows, 19, false, 0, false},
        {&TwoRows, 20, false, 1, true}, {&TwoRows, 45, false, 1, false},   {&TwoRows, 46, false, 2, true},
        {&TwoRows, 12, true, 0, true},  {&TwoRows, 13, true, 1, true},     {&FullRow, 12, false, 0, true},
        {&FullRow, 13, false, 1, true}, {&WithEmpty, 10, false, 1, false},
    };
    for (const auto& Case : Cases) {
        SCOPED_TRACE("centre " + std::to_string(Case.Centre));
        const TDockRowChoice Choice = ChooseDockRow(*Case.Rows, Case.Centre, Case.DraggedFullSize);
        EXPECT_EQ(Choice.Row, Case.Row);
        EXPECT_EQ(Choice.NewRow, Case.NewRow);
    }
    // With no rows to join, the drop opens row 0.
    EXPECT_EQ(ChooseDockRow({}, 0, false).Row, 0);
    EXPECT_TRUE(ChooseDockRow({}, 0, false).NewRow);
}

// --- Floating frame ------------------------------------------------------------------------------------------------

TEST(FloatingFrameHitTest, CaptionCloseButtonEdgesAndCorners) {
    constexpr int Caption = 14;
    // All four switches are on here, and each variant below turns off exactly one, so a changed
    // answer can be traced to that switch.
    const TFloatingFrameGeometry Full{200, 100, {4, 4}, true, true, true, true};
    TFloatingFrameGeometry NoCorners = Full;
    NoCorners.ResizeCorners = false;
    TFloatingFrameGeometry Fixed = Full;
    Fixed.Resizable = false;
    TFloatingFrameGeometry NoCaption = Full;
    NoCaption.ShowCaption = false;
    TFloatingFrameGeometry NoClose = Full;
    NoClose.CloseButton = false;
    const struct {
        const TFloatingFrameGeometry* Frame;
        TPoint P;
        // A code of 0 means the point belongs to no part of the frame. The border is 4 thick, so
        // 96 is on the bottom edge of 100 and 94 is not. Corners reach further along the edges
        // than that: 1, 5 and 10, 1 both count as top left. Without corners, the top and bottom
        // edges win over the sides where they meet, so 1, 1 is top and 199, 99 is bottom.
        int Code;
    } Cases[] = {
        {&Full, {100, 10}, HitFloatingCaption},
        {&Full, {190, 10}, HitCloseButton},
        {&NoClose, {190, 10}, HitFloatingCaption},
        {&NoCaption, {100, 10}, 0},
        {&Full, {1, 50}, HitSizeLeft},
        {&Full, {1, 5}, HitSizeTopLeft},
        {&Full, {1, 90}, HitSizeBottomLeft},
        {&Full, {195, 50}, HitSizeRight},
        {&Full, {199, 90}, HitSizeBottomRight},
        {&Full, {100, 1}, HitSizeTop},
        {&Full, {10, 1}, HitSizeTopLeft},
        {&Full, {190, 1}, HitSizeTopRight},
        {&Full, {100, 96}, HitSizeBottom},
        {&Full, {100, 94}, 0},
        {&NoCorners, {1, 5}, HitSizeLeft},
        {&NoCorners, {1, 1}, HitSizeTop},
        {&NoCorners, {199, 99}, HitSizeBottom},
        {&Fixed, {1, 50}, 0},
    };
    for (const auto& Case : Cases) {
        SCOPED_TRACE(std::to_string(Case.P.X) + "," + std::to_string(Case.P.Y));
        EXPECT_EQ(FloatingFrameHitTest(*Case.Frame, Caption, Case.P), Case.Code);
    }
    // The button is a square as large as the caption is high, set against the right border: 200 -
    // 4 = 196 and 196 - 14 = 182. The caption ends at that same 182, so the two meet without
    // overlapping.
    EXPECT_EQ(FloatingCaptionRect(Full, Caption, true), Rect(4, 4, 182, 18));
    EXPECT_EQ(FloatingCloseButtonRect(Full, Caption), Rect(182, 4, 196, 18));
}

TEST(MulDivRounded, RoundsHalfAwayFromZeroAndRefusesZero) {
    // 250 / 99 is about 2.5 and rounds to 3, the same sum that sets the right-hand zone of the
    // dock test above. Exact halves move away from zero on both sides, and a zero divisor gives -1
    // instead of a division fault.
    EXPECT_EQ(MulDivRounded(25, 10, 99), 3);
    EXPECT_EQ(MulDivRounded(1, 1, 2), 1);
    EXPECT_EQ(MulDivRounded(-1, 1, 2), -1);
    EXPECT_EQ(MulDivRounded(5, 5, 0), -1);
}

} // namespace
