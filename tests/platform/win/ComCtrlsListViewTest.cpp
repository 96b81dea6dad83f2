// List views: items, sub-items and columns against the window's, the selection's events, column clicks, sorting,
// deletion and label editing.
#include "platform/win/ComCtrls.h"
#include "tests/platform/win/EventLog.h"
#include "tests/platform/win/NativeControlTesting.h"
#include "tests/platform/win/TestHost.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

using namespace testhost;
using namespace nativetest;

namespace {

// Checks the list view wrapper against its native window: contents are set through the wrapper and
// read back by messages, while selection, header clicks and label edits are also followed through
// their events. MakeReport builds the three-row, two-column view that most tests start from, and
// WindowRows flattens the window's cells into one string for comparison. TListRecorder turns
// events into text entries, so a single comparison covers both their content and their order.
// Handlers must be attached before the action under test.
std::string CellText(TWinControl* View, int Item, int Column) {
    char Buffer[64] = {};
    LVITEMA Info{};
    Info.iSubItem = Column;
    Info.pszText = Buffer;
    Info.cchTextMax = sizeof Buffer;
    Query(View, LVM_GETITEMTEXTA, static_cast<WPARAM>(Item), reinterpret_cast<LPARAM>(&Info));
    return Buffer;
}

// The window's rows as "caption|sub|sub;..." read from the window alone.
std::string WindowRows(TListView* View) {
    // Cells are joined by a bar and rows by a semicolon, with no separator before the first of
    // either.
    std::string Result;
    const auto Rows = static_cast<int>(Query(View, LVM_GETITEMCOUNT));
    for (int Row = 0; Row < Rows; ++Row) {
        Result += Row ? ";" : "";
        // The column count comes from the wrapper. At least one column is read, so a view without
        // columns still yields its captions.
        for (int Column = 0; Column < std::max(1, View->Columns()->Count()); ++Column)
            Result += (Column ? "|" : "") + CellText(View, Row, Column);
    }
    return Result;
}

// Handlers that write the item's or column's caption into the log. They read it during the event,
// so the object must still be intact at that moment.
class TListRecorder : public TEventLog {
public:
    void Selected(TObject*, TListItem* Item, bool Selected) {
        Add((Selected ? "select " : "unselect ") + Item->Caption());
    }
    void ColumnClick(TObject*, TListColumn* Column) { Add("column " + Column->Caption()); }
    void Deletion(TObject*, TListItem* Item) { Add("delete " + Item->Caption()); }
    // S is the text typed and is passed by reference. It is logged before the mark is appended, so
    // the log shows "plum" while the item ends up with "plum!".
    void Edited(TObject*, TListItem* Item, AnsiString& S) {
        Add("edited " + Item->Caption() + " to " + S);
        S += "!";
    }
};

class ComCtrlsListViewTest : public ::testing::Test {
protected:
    THost Host;
    TListRecorder Log;

    // With Window false the view gets no parent here, so columns and items are added before it has
    // a window. The rows are deliberately out of alphabetical order: pear 0, apple 1, fig 2.
    TListView* MakeReport(bool Window = true) {
        auto* View = new TListView(Host.Form());
        if (Window)
            View->SetParent(Host.Form());
        View->SetViewStyle(vsReport);
        for (auto [Caption, Width] : {std::pair{"Name", 90}, {"Authors", 120}}) {
            TListColumn* Column = View->Columns()->Add();
            Column->SetCaption(Caption);
            Column->SetWidth(Width);
        }
        for (auto [Name, Author] : {std::pair{"pear", "Ann"}, {"apple", "Bob"}, {"fig", "Cid"}}) {
            TListItem* Item = View->Items()->Add();
            Item->SetCaption(Name);
            Item->SubItems()->Add(Author);
        }
        return View;
    }
};

TEST_F(ComCtrlsListViewTest, TheWindowShowsTheItemsAndColumns) {
    for (bool Window : {true, false}) {
        TListView* View = MakeReport(Window);
        // In the second pass this is where the view first gets a parent, and the stored columns
        // and items must appear in the window.
        View->SetParent(Host.Form());
        EXPECT_EQ(WindowRows(View), "pear|Ann;apple|Bob;fig|Cid");
        auto Header = reinterpret_cast<HWND>(Query(View, LVM_GETHEADER));
        EXPECT_EQ(::SendMessageA(Header, HDM_GETITEMCOUNT, 0, 0), 2);
        EXPECT_EQ(Query(View, LVM_GETCOLUMNWIDTH, 1), 120);
        // Sub-items count from 0 beside the caption, so sub-item 0 is the window's column 1.
        View->Items()->Item(1)->SubItems()->SetStrings(0, "Bea");
        View->Items()->Delete(0);
        // The new row has no sub-items, so its second cell reads as empty: "kiwi|".
        View->Items()->Insert(0)->SetCaption("kiwi");
        EXPECT_EQ(WindowRows(View), "kiwi|;apple|Bea;fig|Cid");
        View->Columns()->Items(0)->SetCaption("Fruit");
        LVCOLUMNA Column{};
        char Text[32] = {};
        // The mask tells the window which fields to fill; without it the text would not be
        // returned.
        Column.mask = LVCF_TEXT;
        Column.pszText = Text;
        Column.cchTextMax = sizeof Text;
        Query(View, LVM_GETCOLUMNA, 0, reinterpret_cast<LPARAM>(&Column));
        EXPECT_STREQ(Text, "Fruit");
        delete View;
    }
}

TEST_F(ComCtrlsListViewTest, ViewPropertiesAreTheWindowsState) {
    // Compares the masked bits with the wanted ones instead of testing for non-zero. LVS_ICON is
    // 0, and ReadOnly is shown by LVS_EDITLABELS being absent, so a plain bit test could not
    // confirm either.
    auto Style = [](LONG Mask, LONG Bits) {
        return [Mask, Bits](TListView& V) -> std::intptr_t {
            return (::GetWindowLongA(V.Handle(), GWL_STYLE) & Mask) == Bits;
        };
    };
    // Extended list view styles are not part of GWL_STYLE and have to be asked for by message.
    auto Extended = [](DWORD Bits) {
        return
            [Bits](TListView& V) -> std::intptr_t { return (Query(&V, LVM_GETEXTENDEDLISTVIEWSTYLE) & Bits) == Bits; };
    };
    // Rows with an empty change check the styles a new view has by default.
    CheckPropertyCases<TListView>(
        Host.Form(),
        {
            {"ViewStyle report", [](TListView& V) { V.SetViewStyle(vsReport); }, Style(LVS_TYPEMASK, LVS_REPORT), 1},
            {"ViewStyle icon", [](TListView& V) { V.SetViewStyle(vsIcon); }, Style(LVS_TYPEMASK, LVS_ICON), 1},
            {"ReadOnly", [](TListView& V) { V.SetReadOnly(true); }, Style(LVS_EDITLABELS, 0), 1},
            {"ColumnClick off", [](TListView& V) { V.SetColumnClick(false); },
             Style(LVS_NOSORTHEADER, LVS_NOSORTHEADER), 1},
            {"single selection", [](TListView&) {}, Style(LVS_SINGLESEL, LVS_SINGLESEL), 1},
            {"images shared", [](TListView&) {}, Style(LVS_SHAREIMAGELISTS, LVS_SHAREIMAGELISTS), 1},
            {"RowSelect", [](TListView& V) { V.SetRowSelect(true); }, Extended(LVS_EX_FULLROWSELECT), 1},
            {"GridLines", [](TListView& V) { V.SetGridLines(true); }, Extended(LVS_EX_GRIDLINES), 1},
            {"Selected",
             [](TListView& V) {
                 V.Items()->Add()->SetCaption("a");
                 V.Items()->Add()->SetCaption("b");
                 // The search starts before the first row (-1) and returns the first selected
                 // index, here 1.
                 V.SetSelected(V.Items()->Item(1));
             },
             [](TListView& V) { return Query(&V, LVM_GETNEXTITEM, static_cast<WPARAM>(-1), LVNI_SELECTED); }, 1},
        });
}

TEST_F(ComCtrlsListViewTest, SelectingReportsTheItemLeftAndTheItemChosen) {
    TListView* View = MakeReport();
    View->OnSelectItem = {&Log, &TListRecorder::Selected};
    View->OnClick = {&Log, &TEventLog::Click};
    View->SetItemIndex(0);
    View->SetItemIndex(2);
    EXPECT_EQ(View->Selected()->Caption(), "fig");
    EXPECT_EQ(View->SelCount(), 1);
    // The first choice leaves no item, so it logs one entry; the second logs the item left and
    // then the one chosen. Selecting by code raises no click.
    EXPECT_EQ(Log.Entries, (std::vector<std::string>{"select pear", "unselect pear", "select fig"}));

    Log.Clear();
    // The row's own rectangle supplies the mouse point, a little inside its top left corner.
    const TRect Apple = View->Items()->Item(1)->DisplayRect();
    EXPECT_EQ(View->GetItemAt(Apple.Left + 4, Apple.Top + 2), View->Items()->Item(1));
    // The system follows the press until the button is released.
    ::PostMessageA(View->Handle(), WM_LBUTTONUP, 0, MAKELPARAM(Apple.Left + 4, Apple.Top + 2));
    MouseDown(View, mbLeft, Apple.Left + 4, Apple.Top + 2);
    Pump();
    EXPECT_EQ(View->ItemIndex(), 1);
    // The selection has already changed when the click is reported.
    EXPECT_EQ(Log.Entries, (std::vector<std::string>{"unselect fig", "select apple", "click"}));
}

TEST_F(ComCtrlsListViewTest, AClickOnAColumnHeaderNamesTheColumn) {
    TListView* View = MakeReport();
    View->OnColumnClick = {&Log, &TListRecorder::ColumnClick};
    auto Header = reinterpret_cast<HWND>(Query(View, LVM_GETHEADER));
    // The header click is delivered as the notification a list view sends to its parent, so the
    // test also covers the way back from the parent to the view's event.
    NMLISTVIEW Click{};
    Click.hdr = {View->Handle(), static_cast<UINT_PTR>(::GetDlgCtrlID(View->Handle())), LVN_COLUMNCLICK};
    Click.iItem = -1;
    // For a column click iSubItem carries the column index; 1 is Authors.
    Click.iSubItem = 1;
    ::SendMessageA(::GetParent(View->Handle()), WM_NOTIFY, Click.hdr.idFrom, reinterpret_cast<LPARAM>(&Click));
    EXPECT_NE(Header, nullptr);
    EXPECT_EQ(Log.Entries, (std::vector<std::string>{"column Authors"}));
}

TEST_F(ComCtrlsListViewTest, ASortOrderKeepsTheRowsSortedByCaption) {
    TListView* View = MakeReport();
    // Rows already present are sorted as soon as the order is set.
    View->SetSortType(stText);
    EXPECT_EQ(WindowRows(View), "apple|Bob;fig|Cid;pear|Ann");
    TListItem* Added = View->Items()->Add();
    Added->SubItems()->Add("Dee");
    // The row is added without a caption, so naming it must move it to its sorted place, between
    // apple and fig, together with its sub-item.
    Added->SetCaption("banana");
    EXPECT_EQ(Added->Index(), 1);
    EXPECT_EQ(WindowRows(View), "apple|Bob;banana|Dee;fig|Cid;pear|Ann");
    struct TByAuthorDescending : TObject {
        void Compare(TObject*, TListItem* A, TListItem* B, int, int& Result) {
            // B is compared with A, which reverses the order: Dee, Cid, Bob, Ann.
            Result = B->SubItems()->Get(0).compare(A->SubItems()->Get(0));
        }
    } ByAuthor;
    View->OnCompare = {&ByAuthor, &TByAuthorDescending::Compare};
    // With a handler attached, its result decides the order in place of the captions.
    View->AlphaSort();
    EXPECT_EQ(WindowRows(View), "banana|Dee;fig|Cid;apple|Bob;pear|Ann");
    // The wrapper's own items must be in the same order as the window's rows.
    EXPECT_EQ(View->Items()->Item(0)->Caption(), "banana");
}

TEST_F(ComCtrlsListViewTest, DeletingReportsEachItemBeforeItGoes) {
    TListView* View = MakeReport();
    View->OnDeletion = {&Log, &TListRecorder::Deletion};
    // Index 1 is apple; Clear then reports the remaining two from the top.
    View->Items()->Item(1)->Delete();
    EXPECT_EQ(WindowRows(View), "pear|Ann;fig|Cid");
    View->Items()->Clear();
    EXPECT_EQ(Query(View, LVM_GETITEMCOUNT), 0);
    EXPECT_EQ(Log.Entries, (std::vector<std::string>{"delete apple", "delete pear", "delete fig"}));
    // The list is empty now, so even index 0 is out of range.
    EXPECT_THROW(View->Items()->Item(0), EListError);
}

TEST_F(ComCtrlsListViewTest, AnEditedCaptionIsWhatTheHandlerLeaves) {
    TListView* View = MakeReport();
    View->OnEdited = {&Log, &TListRecorder::Edited};
    // The window starts a label edit only while it has the focus.
    View->SetFocus();
    // The message returns the edit field's handle, or null if editing did not start.
    auto Edit = reinterpret_cast<HWND>(Query(View, LVM_EDITLABELA, 2));
    ASSERT_NE(Edit, nullptr);
    ::SetWindowTextA(Edit, "plum");
    ::SendMessageA(Edit, WM_KEYDOWN, VK_RETURN, 1);
    Pump();
    EXPECT_EQ(View->Items()->Item(2)->Caption(), "plum!");
    EXPECT_EQ(CellText(View, 2, 0), "plum!");
    // The item still has its old caption while the handler runs, hence "fig".
    EXPECT_EQ(Log.Entries, (std::vector<std::string>{"edited fig to plum"}));
}

} // namespace
