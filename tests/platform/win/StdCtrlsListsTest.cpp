// List boxes and combo boxes: items with and without a window, properties against the window's state, the
// events of a user's choice, owner drawing through the reflected notifications, and the combo box's parts.
#include "platform/win/StdCtrls.h"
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

// GetText is LB_GETTEXT or CB_GETLBTEXT. Neither message takes a buffer size, so an item read this
// way must be shorter than 256 characters.
std::string ItemText(HWND Window, UINT GetText, int Index) {
    char Buffer[256] = {};
    Query(Window, GetText, static_cast<WPARAM>(Index), reinterpret_cast<LPARAM>(Buffer));
    return Buffer;
}

// Puts a comma before each item but the first, so "a" and "c" give "a,c" and an empty list gives
// "". An item with a comma in it would look like two.
std::string Joined(TStrings* Items) {
    std::string Result;
    for (int I = 0; I < Items->Count(); ++I)
        Result += (I ? "," : "") + Items->Get(I);
    return Result;
}

// Each test gets a form and a log of its own. The tests change a list through its properties and
// then read the window by native messages, or act as a user would and compare the events that were
// logged.
class StdCtrlsListsTest : public ::testing::Test {
protected:
    THost Host;
    TEventLog Log;
};

// --- Items ------------------------------------------------------------------------------------------------------

TEST_F(StdCtrlsListsTest, ItemsBehaveAlikeWithAndWithoutAWindow) {
    // Serves by its address alone, to show that an object attached to an item moves with it.
    TObject Tag;
    for (bool Window : {false, true}) {
        for (bool Combo : {false, true}) {
            TCustomListControl* List =
                Combo ? static_cast<TCustomListControl*>(new TComboBox(Host.Form())) : new TListBox(Host.Form());
            // Without a parent the control gets no window that could hold the items. The same
            // steps must then give the same results from whatever the control keeps itself.
            if (Window)
                List->SetParent(Host.Form());
            const std::string What = std::string(List->ClassName()) + (Window ? " with window" : "");
            TStrings* Items = List->Items();
            Items->Add("b");
            Items->AddObject("c", &Tag);
            Items->Insert(0, "a");
            // The list goes from b to b,c to a,b,c and now to a,c. The tag was attached to "c" at
            // index 1, moved to 2 with the insertion and is back at 1.
            Items->Delete(1);
            EXPECT_EQ(Joined(Items), "a,c") << What;
            EXPECT_EQ(Items->Objects(1), &Tag) << What;
            // The item is "c": the search takes no account of letter case.
            EXPECT_EQ(Items->IndexOf("C"), 1) << What;
            EXPECT_THROW(Items->Get(2), EStringListError) << What;
            EXPECT_THROW(Items->Delete(-1), EStringListError) << What;

            // From here Add picks the place itself, so "b" lands between "a" and "c". Insert names
            // a position, which could break the order, and is therefore refused even for an index
            // within range.
            List->SetSorted(true);
            Items->Add("b");
            EXPECT_EQ(Joined(Items), "a,b,c") << What;
            EXPECT_THROW(Items->Insert(0, "z"), EStringListError) << What;
            delete List;
        }
    }
}

TEST_F(StdCtrlsListsTest, ListBoxPropertiesAreTheWindowsState) {
    auto Fill = [](TListBox& L) {
        for (const char* S : {"pear", "apple", "fig"})
            L.Items()->Add(S);
    };
    CheckPropertyCases<TListBox>(
        Host.Form(),
        {
            {"Items", Fill, [](TListBox& L) { return Query(&L, LB_GETCOUNT); }, 3},
            {"ItemIndex",
             [&](TListBox& L) {
                 Fill(L);
                 // Both the property and LB_GETCURSEL count from zero, so 2 is the third item,
                 // "fig".
                 L.SetItemIndex(2);
             },
             [](TListBox& L) { return Query(&L, LB_GETCURSEL); }, 2},
            {"Sorted",
             [&](TListBox& L) {
                 Fill(L);
                 // Sorting is switched on after the items are in, so the items already there must
                 // be put in order: "apple" moves from index 1 to 0.
                 L.SetSorted(true);
             },
             [](TListBox& L) -> std::intptr_t { return ItemText(L.Handle(), LB_GETTEXT, 0) == "apple"; }, 1},
            {"Style", [](TListBox& L) { L.SetStyle(lbOwnerDrawFixed); },
             [](TListBox& L) -> std::intptr_t {
                 return (::GetWindowLongA(L.Handle(), GWL_STYLE) & LBS_OWNERDRAWFIXED) != 0;
             },
             1},
            {"MultiSelect and Selected",
             [&](TListBox& L) {
                 Fill(L);
                 L.SetMultiSelect(true);
                 L.SetSelected(0, true);
                 // The check folds two answers into one number: two items selected, times 10, plus
                 // 1 for item 2 being among them, gives 21. Had the wrong second item been
                 // selected, it would be 20.
                 L.SetSelected(2, true);
             },
             [](TListBox& L) { return Query(&L, LB_GETSELCOUNT) * 10 + Query(&L, LB_GETSEL, 2); }, 21},
            {"ItemHeight of system-drawn items", [](TListBox&) {},
             [](TListBox& L) -> std::intptr_t { return Query(&L, LB_GETITEMHEIGHT) == L.ItemHeight(); }, 1},
            {"ItemHeight owner-drawn",
             [](TListBox& L) {
                 L.SetStyle(lbOwnerDrawFixed);
                 // A height can be chosen freely for owner-drawn items. For system-drawn ones the
                 // case above asks no more than that the property agrees with the window.
                 L.SetItemHeight(23);
             },
             [](TListBox& L) { return Query(&L, LB_GETITEMHEIGHT); }, 23},
        });
}

TEST_F(StdCtrlsListsTest, ComboBoxPropertiesAreTheWindowsState) {
    auto Fill = [](TComboBox& C) {
        for (const char* S : {"red", "green", "blue"})
            C.Items()->Add(S);
    };
    CheckPropertyCases<TComboBox>(
        Host.Form(),
        {
            {"Items", Fill, [](TComboBox& C) { return Query(&C, CB_GETCOUNT); }, 3},
            {"ItemIndex",
             [&](TComboBox& C) {
                 Fill(C);
                 C.SetItemIndex(1);
             },
             [](TComboBox& C) { return Query(&C, CB_GETCURSEL); }, 1},
            {"Style", [](TComboBox& C) { C.SetStyle(csDropDownList); },
             [](TComboBox& C) -> std::intptr_t { return ::GetWindowLongA(C.Handle(), GWL_STYLE) & 3; },
             CBS_DROPDOWNLIST},
            {"Sorted",
             [&](TComboBox& C) {
                 Fill(C);
                 // Puts "blue", added last, at index 0.
                 C.SetSorted(true);
             },
             [](TComboBox& C) -> std::intptr_t { return ItemText(C.Handle(), CB_GETLBTEXT, 0) == "blue"; }, 1},
            {"Text", [](TComboBox& C) { C.SetText("typed"); },
             [](TComboBox& C) -> std::intptr_t {
                 // The text is read from the edit part, where the user would see it, and not from
                 // the control's property.
                 char Buffer[32] = {};
                 ::GetWindowTextA(C.EditHandle(), Buffer, sizeof Buffer);
                 return std::string(Buffer) == "typed";
             },
             1},
            {"MaxLength", [](TComboBox& C) { C.SetMaxLength(4); },
             [](TComboBox& C) { return Query(C.EditHandle(), EM_GETLIMITTEXT); }, 4},
            {"ItemHeight owner-drawn",
             [](TComboBox& C) {
                 C.SetStyle(csOwnerDrawFixed);
                 // CB_GETITEMHEIGHT is asked with index 0, which means the items of the list; -1
                 // would mean the selection field.
                 C.SetItemHeight(21);
             },
             [](TComboBox& C) { return Query(&C, CB_GETITEMHEIGHT, 0); }, 21},
        });
}

// --- Events ------------------------------------------------------------------------------------------------

TEST_F(StdCtrlsListsTest, AUsersChoiceInAListBoxRaisesOnClickAndCodeRaisesNothing) {
    auto* List = Place<TListBox>(Host.Form());
    for (const char* S : {"one", "two", "three"})
        List->Items()->Add(S);
    Log.Watch(List);
    // The log is already watching, so its staying empty shows that a selection made in code raises
    // no OnClick.
    List->SetItemIndex(0);
    EXPECT_TRUE(Log.Entries.empty());

    // The item's rectangle is in the list's client coordinates, the same ones the mouse helpers
    // and ItemAtPos are given here, so two pixels in from its corner is a point on item 1.
    const TRect Second = List->ItemRect(1);
    Click(List, Second.Left + 2, Second.Top + 2);
    EXPECT_EQ(List->ItemIndex(), 1);
    EXPECT_EQ(Log.Entries, (std::vector<std::string>{"mousedown", "click", "mouseup"}));

    Log.Clear();
    List->SetFocus();
    KeyDown(List, VK_DOWN);
    EXPECT_EQ(List->ItemIndex(), 2);
    // 40 is VK_DOWN. The key event comes first, and the click follows once the list has moved its
    // selection from 1 to 2.
    EXPECT_EQ(Log.Entries, (std::vector<std::string>{"keydown 40", "click"}));

    Log.Clear();
    DoubleClick(List, Second.Left + 2, Second.Top + 2);
    // Looks for the one entry and leaves open which other mouse events and clicks come with a
    // double click.
    EXPECT_NE(std::find(Log.Entries.begin(), Log.Entries.end(), "dblclick"), Log.Entries.end());
    EXPECT_EQ(List->ItemAtPos({Second.Left + 2, Second.Top + 2}, true), 1);
    // This point lies near the bottom edge, below the three items, so the list must be taller than
    // they are. When an existing item is asked for the answer is -1; otherwise it is 3, the index
    // after the last item.
    EXPECT_EQ(List->ItemAtPos({2, List->ClientHeight() - 2}, true), -1);
    EXPECT_EQ(List->ItemAtPos({2, List->ClientHeight() - 2}, false), 3);
}

TEST_F(StdCtrlsListsTest, AChoiceFromAComboBoxRaisesOnClickThenOnChangeWithTheNewText) {
    auto* Combo = Place<TComboBox>(Host.Form());
    for (const char* S : {"one", "two", "three"})
        Combo->Items()->Add(S);
    std::string TextSeen;
    // Reads the combo box's text while OnClick is running, then logs the click as its base does.
    // At the system's CBN_SELCHANGE the edit part still shows the old text, so a Text taken
    // straight from there would give "one" and not "two".
    struct TReader : TEventLog {
        TComboBox* Combo;
        std::string* Seen;
        void Clicked(TObject* Sender) {
            *Seen = Combo->Text();
            Click(Sender);
        }
    } Reader;
    Reader.Combo = Combo;
    Reader.Seen = &TextSeen;
    Combo->OnClick = {&Reader, &TReader::Clicked};
    Combo->OnChange = {static_cast<TEventLog*>(&Reader), &TEventLog::Change};
    Combo->SetItemIndex(0);
    EXPECT_TRUE(Reader.Entries.empty());

    Combo->SetFocus();
    // The list is closed; the arrow key still moves the choice, from 0 to 1.
    KeyDown(Combo, VK_DOWN);
    EXPECT_EQ(Combo->ItemIndex(), 1);
    EXPECT_EQ(TextSeen, "two");
    EXPECT_EQ(Reader.Entries, (std::vector<std::string>{"click", "change"}));
}

TEST_F(StdCtrlsListsTest, TypingInTheEditPartRaisesTheComboBoxsKeyEventsAndOnChange) {
    auto* Combo = Place<TComboBox>(Host.Form());
    Log.Watch(Combo);
    Combo->OnChange = {&Log, &TEventLog::Change};
    ASSERT_NE(Combo->EditHandle(), nullptr);
    ::SetFocus(Combo->EditHandle());
    // The system's focus is on the edit part, a child window, yet the combo box must count as
    // focused and be the form's active control.
    EXPECT_TRUE(Combo->Focused());
    EXPECT_EQ(Host->ActiveControl(), Combo);
    ::SendMessageA(Combo->EditHandle(), WM_KEYDOWN, 'X', 1);
    ::SendMessageA(Combo->EditHandle(), WM_CHAR, 'x', 1);
    // A message sent straight to a window is not translated by a message loop, so the key press
    // and its character are sent separately. The keydown is logged as the key code 88, the
    // keypress as the character itself.
    EXPECT_EQ(Combo->Text(), "x");
    EXPECT_EQ(Log.Entries, (std::vector<std::string>{"keydown 88", "keypress x", "change"}));

    // A handler that takes the key keeps it from the edit part.
    struct TSwallow : TObject {
        void Press(TObject*, char& Key) { Key = 0; }
    } Swallow;
    // Takes the place of the log's handler. Key is passed by reference, and setting it to 0 drops
    // the character, so the text stays "x".
    Combo->OnKeyPress = {&Swallow, &TSwallow::Press};
    ::SendMessageA(Combo->EditHandle(), WM_CHAR, 'y', 1);
    EXPECT_EQ(Combo->Text(), "x");
}

TEST_F(StdCtrlsListsTest, TheComboBoxsPartsPassThroughItsHook) {
    // Overrides the hook through which messages of the edit part and the drop-down list pass, and
    // notes which part each one came from before handing it on.
    class TWatchedCombo : public TComboBox {
    public:
        using TComboBox::TComboBox;
        std::vector<std::pair<HWND, UINT>> Seen;

    protected:
        void ComboWndProc(TMessage& Message, HWND ComboWnd, WNDPROC ComboProc) override {
            // Windows receive many messages of their own accord; noting just the two the test
            // sends keeps the comparison exact.
            if (Message.Msg == WM_CHAR || Message.Msg == WM_USER + 5)
                Seen.emplace_back(ComboWnd, Message.Msg);
            // Without this call the parts would lose their normal handling, since the hook stands
            // in front of their own window procedures.
            TComboBox::ComboWndProc(Message, ComboWnd, ComboProc);
        }
    };
    auto* Combo = Place<TWatchedCombo>(Host.Form());
    char ClassName[32] = {};
    ::GetClassNameA(Combo->EditHandle(), ClassName, sizeof ClassName);
    EXPECT_STREQ(ClassName, "Edit");
    ASSERT_NE(Combo->ListHandle(), nullptr);
    ::SendMessageA(Combo->EditHandle(), WM_CHAR, 'a', 1);
    ::SendMessageA(Combo->ListHandle(), WM_USER + 5, 0, 0);
    EXPECT_EQ(Combo->Seen,
              (std::vector<std::pair<HWND, UINT>>{{Combo->EditHandle(), WM_CHAR}, {Combo->ListHandle(), WM_USER + 5}}));
    // Recreating the window gives the combo box new parts, so the hook has to be set again and the
    // handles asked for anew.
    Combo->RecreateWnd();
    EXPECT_NE(Combo->EditHandle(), nullptr);
    Combo->Seen.clear();
    ::SendMessageA(Combo->EditHandle(), WM_CHAR, 'b', 1);
    // Exactly one entry: none would mean the new edit part was not hooked, two that it was hooked
    // twice.
    EXPECT_EQ(Combo->Seen.size(), 1u);
}

// --- Owner drawing --------------------------------------------------------------------------------------------

struct TDrawRecorder : TObject {
    // One entry per drawn item, its index followed by the states that matter here, such as "0
    // selected" or "0 edit".
    std::vector<std::string> Log;
    // Besides logging, fills the item with red through the control's canvas, so a test can tell
    // from a pixel that the canvas draws on the surface being painted. The cast holds because this
    // recorder is attached to list boxes and combo boxes alone.
    void Draw(TWinControl* Control, int Index, TRect Rect, TOwnerDrawState State) {
        Log.push_back(std::to_string(Index) + (State.Contains(odSelected) ? " selected" : "") +
                      (State.Contains(odComboBoxEdit) ? " edit" : ""));
        auto* List = static_cast<TCustomListControl*>(Control);
        List->Canvas()->Brush()->SetColor(clRed);
        List->Canvas()->FillRect(Rect);
    }
    // Gives each index a height of its own: 10, 15 and 20 for the first three items.
    void Measure(TWinControl*, int Index, int& Height) { Height = 10 + Index * 5; }
};

TEST_F(StdCtrlsListsTest, OwnerDrawnItemsAreDrawnByTheControlOnItsCanvas) {
    TDrawRecorder Recorder;
    for (bool Combo : {false, true}) {
        TCustomListControl* List;
        if (Combo) {
            auto* C = new TComboBox(Host.Form());
            C->SetStyle(csOwnerDrawFixed);
            List = C;
        } else {
            auto* L = new TListBox(Host.Form());
            L->SetStyle(lbOwnerDrawFixed);
            List = L;
        }
        // Style and handler are set before the parent, so they are in place when the window is
        // made and the items are added.
        List->OnDrawItem = {&Recorder, &TDrawRecorder::Draw};
        List->SetParent(Host.Form());
        List->Items()->Add("first");
        List->Items()->Add("second");
        List->SetItemIndex(0);
        // Drops whatever was drawn while the list was being filled, so the log holds the painting
        // below and nothing earlier.
        Recorder.Log.clear();
        auto Surface = PaintControl(List);
        // A combo box draws the item in its selection field, a list box its items.
        ASSERT_FALSE(Recorder.Log.empty()) << List->ClassName();
        EXPECT_EQ(Recorder.Log.front(), Combo ? "0 edit" : "0 selected");
        EXPECT_EQ(Surface->Pixel(6, 6), clRed) << List->ClassName();
        delete List;
    }
}

// A virtual list keeps its items itself: after each step it must show what a list box holding its items in
// its window shows, the selection staying on the item it was on.
TEST_F(StdCtrlsListsTest, AVirtualListAgreesWithAListBoxOfItsOwnThroughEachChange) {
    TStringList Unordered;
    for (const char* S : {"pear", "Apple", "fig", "banana"})
        Unordered.Add(S);
    TStringList More;
    for (const char* S : {"cherry", "aardvark", "zucchini", "Grape"})
        More.Add(S);
    // Both lists are sorted. The first step gives Apple, banana, fig, pear with "fig" at 2; the
    // second bulk adds aardvark, Apple, banana and cherry before it and moves it to 4, "date"
    // moves it to 5, "kiwi" leaves it there, and deleting the first brings it back to 4.
    const struct {
        const char* What;
        std::function<void(TListBox&)> Step;
    } Steps[] = {
        {"assigned in bulk", [&](TListBox& L) { L.Items()->Assign(&Unordered); }},
        {"an item chosen", [](TListBox& L) { L.SetItemIndex(L.Items()->IndexOf("fig")); }},
        {"more in bulk, some before the chosen one", [&](TListBox& L) { L.Items()->AddStrings(&More); }},
        {"one added before it", [](TListBox& L) { L.Items()->Add("date"); }},
        {"one added after it", [](TListBox& L) { L.Items()->Add("kiwi"); }},
        {"the first deleted", [](TListBox& L) { L.Items()->Delete(0); }},
        {"the last deleted", [](TListBox& L) { L.Items()->Delete(L.Items()->Count() - 1); }},
        {"the chosen one deleted", [](TListBox& L) { L.Items()->Delete(L.ItemIndex()); }},
        {"another chosen, then all cleared",
         [](TListBox& L) {
             L.SetItemIndex(1);
             L.Items()->Clear();
         }},
        {"assigned again", [&](TListBox& L) { L.Items()->Assign(&More); }},
    };
    // The first list is the plain one that serves as the measure; the second becomes virtual.
    // Sorting is switched on while both are still empty.
    TListBox* Lists[2] = {Place<TListBox>(Host.Form()), Place<TListBox>(Host.Form())};
    Lists[1]->SetStyle(lbVirtual);
    for (TListBox* List : Lists)
        List->SetSorted(true);
    // Names the choice by its text, or "-" for none, so a failure shows which item was chosen and
    // not just a number.
    auto Chosen = [](TListBox& L) { return L.ItemIndex() < 0 ? std::string("-") : L.Items()->Get(L.ItemIndex()); };
    for (const auto& [What, Step] : Steps) {
        for (TListBox* List : Lists)
            Step(*List);
        EXPECT_EQ(Joined(Lists[1]->Items()), Joined(Lists[0]->Items())) << What;
        // Asks the window of the virtual list for its count, so a change that reached the
        // control's items but not the window shows up here.
        EXPECT_EQ(Query(Lists[1], LB_GETCOUNT), Lists[0]->Items()->Count()) << What;
        EXPECT_EQ(Chosen(*Lists[1]), Chosen(*Lists[0])) << What;
    }
    // A new window keeps the items and the choice.
    Lists[1]->SetItemIndex(2);
    // Leaves the virtual style, so the items have to pass from the control into an ordinary
    // owner-drawn list and, with the next change of style, back again. The lists now hold
    // aardvark, cherry, Grape, zucchini, and index 2 is "Grape" throughout.
    Lists[1]->SetStyle(lbOwnerDrawFixed);
    EXPECT_EQ(Joined(Lists[1]->Items()), Joined(Lists[0]->Items()));
    EXPECT_EQ(Lists[1]->ItemIndex(), 2);
    Lists[1]->SetStyle(lbVirtual);
    EXPECT_EQ(Joined(Lists[1]->Items()), Joined(Lists[0]->Items()));
    EXPECT_EQ(Query(Lists[1], LB_GETCOUNT), Lists[0]->Items()->Count());
    EXPECT_EQ(Lists[1]->ItemIndex(), 2);
}

TEST_F(StdCtrlsListsTest, AVirtualListDrawsItsItemsAndFindsATypedLetter) {
    auto* List = new TListBox(Host.Form());
    List->SetStyle(lbVirtual);
    List->SetParent(Host.Form());
    for (const char* S : {"apple", "banana", "blueberry", "cherry"})
        List->Items()->Add(S);
    List->SetItemIndex(1);
    const TRect Chosen = List->ItemRect(1);
    auto Surface = PaintControl(List);
    // The item's text covers part of its rectangle, so more than half in the highlight colour is
    // enough. The item above it must have none of that colour.
    EXPECT_GT(Surface->CountColor(Chosen, SysColorToRGB(clHighlight)), Chosen.Width() * Chosen.Height() / 2)
        << "the chosen item";
    EXPECT_EQ(Surface->CountColor(List->ItemRect(0), SysColorToRGB(clHighlight)), 0);

    List->SetFocus();
    const struct {
        char Typed;
        int Index;
    } Typing[] = {{'b', 2}, {'B', 1}, {'c', 3}, {'a', 0}, {'x', 0}};
    // The search starts after the current item, wraps round and ignores case. From "banana" at 1,
    // 'b' goes on to "blueberry" at 2, 'B' wraps back to 1, 'c' finds 3 and 'a' wraps to 0. No
    // item starts with 'x', so the choice stays at 0.
    for (const auto& [Typed, Index] : Typing) {
        Char(List, Typed);
        EXPECT_EQ(List->ItemIndex(), Index) << Typed;
    }
    // Keys move as in any list box.
    KeyDown(List, VK_DOWN);
    EXPECT_EQ(List->ItemIndex(), 1);
    KeyDown(List, VK_END);
    EXPECT_EQ(List->ItemIndex(), 3);
    delete List;
}

TEST_F(StdCtrlsListsTest, VariableHeightItemsAreMeasuredByTheControl) {
    TDrawRecorder Recorder;
    auto* List = new TListBox(Host.Form());
    List->SetStyle(lbOwnerDrawVariable);
    // For a list of variable height the system asks for an item's height when the item is added,
    // so the handler has to be attached before the first Add.
    List->OnMeasureItem = {&Recorder, &TDrawRecorder::Measure};
    List->SetParent(Host.Form());
    for (const char* S : {"a", "b", "c"})
        List->Items()->Add(S);
    // The heights expected are those Measure gives, 10, 15 and 20; one height shared by the three
    // items would fail.
    for (int I = 0; I < 3; ++I)
        EXPECT_EQ(List->ItemRect(I).Height(), 10 + I * 5);
}

} // namespace
