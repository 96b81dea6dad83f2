// The helpers and state cases that the tests of the system controls' wrappers share.
#include "tests/platform/win/NativeControlTesting.h"

#include "platform/win/ComCtrls.h"
#include "platform/win/StdCtrls.h"

namespace nativetest {

namespace {

// Supplies a table of system controls, each with a function that puts the wrapper into a state,
// one that describes the state as text, and the text expected. The descriptions are read from the
// window with system messages instead of the wrapper's properties, so a value that the wrapper
// merely remembers does not count. Query carries those messages, and the list and tree helpers
// turn several answers into one string that a test can compare at a glance.
std::string TextOf(HWND Window) {
    char Buffer[256] = {};
    ::GetWindowTextA(Window, Buffer, sizeof Buffer);
    return Buffer;
}

// Takes a signed value, so that a failed query such as LB_ERR shows up as -1 in the description.
std::string Number(std::intptr_t Value) {
    return std::to_string(Value);
}

// The items of a system list as text, read with its own messages.
std::string ListItems(HWND Window, UINT GetCount, UINT GetText) {
    std::string Result;
    // List boxes and combo boxes number their messages differently but answer them alike, so the
    // caller passes in the pair to use.
    for (int I = 0, Count = static_cast<int>(Query(Window, GetCount)); I < Count; ++I) {
        // The text messages are given no buffer length, so items in these cases must stay below 64
        // characters.
        char Buffer[64] = {};
        Query(Window, GetText, static_cast<WPARAM>(I), reinterpret_cast<LPARAM>(Buffer));
        // The comma goes before every item but the first, which gives "a,b,c" and an empty string
        // for an empty list.
        Result += (I ? "," : "") + std::string(Buffer);
    }
    return Result;
}

// Describes Item and the siblings after it, calling itself for children. Each text is followed by
// "+" if expanded, "*" if selected and "v" if checked, then by the children in brackets and a
// space. A null Item gives an empty string.
std::string TreeItems(HWND Tree, HTREEITEM Item) {
    std::string Result;
    for (; Item;
         Item = reinterpret_cast<HTREEITEM>(Query(Tree, TVM_GETNEXTITEM, TVGN_NEXT, reinterpret_cast<LPARAM>(Item)))) {
        char Text[32] = {};
        TVITEMA Info{};
        Info.mask = TVIF_HANDLE | TVIF_TEXT | TVIF_STATE;
        Info.hItem = Item;
        Info.pszText = Text;
        Info.cchTextMax = sizeof Text;
        // Asks for all the state bits, since the check mark is kept among them and not in a field
        // of its own.
        Info.stateMask = 0xFFFF;
        Query(Tree, TVM_GETITEMA, 0, reinterpret_cast<LPARAM>(&Info));
        Result += Text;
        Result += (Info.state & TVIS_EXPANDED) ? "+" : "";
        Result += (Info.state & TVIS_SELECTED) ? "*" : "";
        // Bits 12 to 15 hold the number of the state image; with check boxes 1 is unchecked and 2
        // is checked, so 0x2000 >> 12 = 2 adds the "v".
        Result += ((Info.state & TVIS_STATEIMAGEMASK) >> 12) == 2 ? "v" : "";
        auto Child =
            reinterpret_cast<HTREEITEM>(Query(Tree, TVM_GETNEXTITEM, TVGN_CHILD, reinterpret_cast<LPARAM>(Item)));
        // Children are listed whether or not the item is expanded, so a collapsed branch still
        // shows in the description.
        if (Child)
            Result += "(" + TreeItems(Tree, Child) + ")";
        Result += " ";
    }
    return Result;
}

} // namespace

std::intptr_t Query(HWND Window, UINT Msg, WPARAM WParam, LPARAM LParam) {
    // Sending waits for the answer, so a caller may pass the address of a local buffer in LParam.
    return ::SendMessageA(Window, Msg, WParam, LParam);
}

std::intptr_t Query(TWinControl* Control, UINT Msg, WPARAM WParam, LPARAM LParam) {
    // Asks for the handle on each call instead of keeping one, so it also works after the
    // control's window has been made anew.
    return Query(Control->Handle(), Msg, WParam, LParam);
}

std::vector<TStateCase> StateCases() {
    return {
        {"edit",
         [](TWinControl* P) {
             auto* E = Place<TEdit>(P);
             // The text comes first, because setting it resets the selection and the modified flag
             // of an edit control.
             E->SetText("abcd");
             E->SetSelStart(1);
             E->SetSelLength(2);
             E->SetModified(true);
             E->SetMaxLength(9);
             return E;
         },
         [](TWinControl* C) {
             HWND W = C->Handle();
             // EM_GETSEL packs the start into the low word and the end into the high word: from 1
             // to 3 is 3 * 65536 + 1 = 196609.
             return TextOf(W) + " sel " + Number(Query(W, EM_GETSEL)) + " mod " + Number(Query(W, EM_GETMODIFY)) +
                    " max " + Number(Query(W, EM_GETLIMITTEXT));
         },
         "abcd sel 196609 mod 1 max 9"},
        {"memo",
         [](TWinControl* P) {
             auto* M = Place<TMemo>(P);
             // The lines are given with bare line feeds, while the window must hold the carriage
             // return and line feed pairs that a system edit control needs.
             M->Lines()->SetText("one\ntwo\n");
             return M;
         },
         [](TWinControl* C) { return TextOf(C->Handle()); }, "one\r\ntwo\r\n"},
        {"list box with several selected",
         [](TWinControl* P) {
             // The system fixes multiple selection by a style when the list box is created, so it
             // goes in through the callback and not after placing.
             auto* L = PlaceWith<TListBox>(P, [](TListBox& L) { L.SetMultiSelect(true); });
             for (const char* S : {"a", "b", "c"})
                 L->Items()->Add(S);
             L->SetSelected(0, true);
             L->SetSelected(2, true);
             return L;
         },
         [](TWinControl* C) {
             HWND W = C->Handle();
             // One digit for each item: 101 means that the first and third are selected and the
             // second is not.
             return ListItems(W, LB_GETCOUNT, LB_GETTEXT) + " sel " + Number(Query(W, LB_GETSEL, 0)) +
                    Number(Query(W, LB_GETSEL, 1)) + Number(Query(W, LB_GETSEL, 2));
         },
         "a,b,c sel 101"},
        {"sorted list box",
         [](TWinControl* P) {
             auto* L = PlaceWith<TListBox>(P, [](TListBox& L) { L.SetSorted(true); });
             for (const char* S : {"b", "c", "a"})
                 L->Items()->Add(S);
             // The index counts in sorted order, so 1 is "b", although that was added first.
             L->SetItemIndex(1);
             return L;
         },
         [](TWinControl* C) {
             return ListItems(C->Handle(), LB_GETCOUNT, LB_GETTEXT) + " at " + Number(Query(C->Handle(), LB_GETCURSEL));
         },
         "a,b,c at 1"},
        {"combo box with typed text",
         [](TWinControl* P) {
             auto* B = Place<TComboBox>(P);
             B->Items()->Add("red");
             B->Items()->Add("blue");
             // Matches neither item, so the text can only have come from the edit part and not
             // from a selection.
             B->SetText("typed");
             return B;
         },
         [](TWinControl* C) {
             return ListItems(C->Handle(), CB_GETCOUNT, CB_GETLBTEXT) + " text " + TextOf(C->Handle());
         },
         "red,blue text typed"},
        {"drop-down list",
         [](TWinControl* P) {
             auto* B = PlaceWith<TComboBox>(P, [](TComboBox& B) { B.SetStyle(csDropDownList); });
             B->Items()->Add("red");
             B->Items()->Add("blue");
             B->SetItemIndex(1);
             return B;
         },
         [](TWinControl* C) {
             return ListItems(C->Handle(), CB_GETCOUNT, CB_GETLBTEXT) + " at " +
                    Number(Query(C->Handle(), CB_GETCURSEL));
         },
         "red,blue at 1"},
        {"check box",
         [](TWinControl* P) {
             auto* B = Place<TCheckBox>(P);
             B->SetAllowGrayed(true);
             // BM_GETCHECK reports the grey state as 2, beside 0 for unchecked and 1 for checked.
             B->SetState(cbGrayed);
             B->SetCaption("Grey");
             return B;
         },
         [](TWinControl* C) { return TextOf(C->Handle()) + " " + Number(Query(C->Handle(), BM_GETCHECK)); }, "Grey 2"},
        {"radio button",
         [](TWinControl* P) {
             auto* R = Place<TRadioButton>(P);
             R->SetChecked(true);
             return R;
         },
         [](TWinControl* C) { return Number(Query(C->Handle(), BM_GETCHECK)); }, "1"},
        {"tab control",
         [](TWinControl* P) {
             auto* T = Place<TCustomTabControl>(P);
             T->Tabs()->Add("one");
             T->Tabs()->Add("two");
             // Selected once both tabs exist, since index 1 means nothing before that.
             T->SetTabIndex(1);
             return T;
         },
         [](TWinControl* C) {
             return Number(Query(C->Handle(), TCM_GETITEMCOUNT)) + " at " + Number(Query(C->Handle(), TCM_GETCURSEL));
         },
         "2 at 1"},
        {"page control",
         [](TWinControl* P) {
             auto* T = Place<TPageControl>(P);
             for (const char* S : {"one", "two"}) {
                 auto* Page = new TTabSheet(T);
                 Page->SetCaption(S);
                 Page->SetPageControl(T);
             }
             T->SetActivePage(T->Pages(1));
             return T;
         },
         [](TWinControl* C) {
             // The wrapper is used only to find the windows of the pages; whether they are shown
             // is asked of the system.
             auto* T = static_cast<TPageControl*>(C);
             // IsWindowVisible also needs every parent to be visible, so the host has to be on
             // screen. The digits 01 then say that only the second page shows.
             return Number(Query(C->Handle(), TCM_GETCURSEL)) + " shown " +
                    Number(::IsWindowVisible(T->Pages(0)->Handle())) + Number(::IsWindowVisible(T->Pages(1)->Handle()));
         },
         "1 shown 01"},
        {"tree view",
         [](TWinControl* P) {
             auto* T = PlaceWith<TTreeView>(P, [](TTreeView& T) { T.SetCheckBoxes(true); });
             TTreeNode* A = T->Items()->Add(nullptr, "a");
             TTreeNode* A1 = T->Items()->AddChild(A, "a1");
             T->Items()->Add(nullptr, "b")->SetChecked(true);
             // Expanded after its child was added, because an item without children has nothing to
             // expand.
             A->Expand(false);
             A1->SetSelected(true);
             return T;
         },
         [](TWinControl* C) {
             HWND W = C->Handle();
             // Starts at the first top-level item. The expected text reads: a expanded, holding
             // the selected a1, then b checked, with a space after each item.
             return TreeItems(W, reinterpret_cast<HTREEITEM>(Query(W, TVM_GETNEXTITEM, TVGN_ROOT)));
         },
         "a+(a1* ) bv "},
        {"list view",
         [](TWinControl* P) {
             auto* V = PlaceWith<TListView>(P, [](TListView& V) { V.SetViewStyle(vsReport); });
             V->Columns()->Add()->SetCaption("Name");
             V->Columns()->Add()->SetCaption("Value");
             for (const char* S : {"x", "y"}) {
                 TListItem* Item = V->Items()->Add();
                 Item->SetCaption(S);
                 Item->SubItems()->Add(std::string(S) + "1");
             }
             V->SetItemIndex(1);
             // The user drags the first column wider.
             HDITEMA Width{};
             // The width goes to the header's window and not through the column objects, so the
             // wrapper has to pick it up from there to keep it.
             Width.mask = HDI_WIDTH;
             Width.cxy = 77;
             ::SendMessageA(reinterpret_cast<HWND>(Query(V->Handle(), LVM_GETHEADER)), HDM_SETITEMA, 0,
                            reinterpret_cast<LPARAM>(&Width));
             return V;
         },
         [](TWinControl* C) {
             HWND W = C->Handle();
             char Sub[16] = {};
             LVITEMA Item{};
             // The structure names the column and the message's WParam the row, so row 1 with
             // subitem 1 gives "y1".
             Item.iSubItem = 1;
             Item.pszText = Sub;
             Item.cchTextMax = sizeof Sub;
             Query(W, LVM_GETITEMTEXTA, 1, reinterpret_cast<LPARAM>(&Item));
             // The search for the selected item starts from -1 so that the first row is included.
             return Number(Query(W, LVM_GETITEMCOUNT)) + " " + Sub + " sel " +
                    Number(Query(W, LVM_GETNEXTITEM, static_cast<WPARAM>(-1), LVNI_SELECTED)) + " width " +
                    Number(Query(W, LVM_GETCOLUMNWIDTH, 0));
         },
         "2 y1 sel 1 width 77"},
        {"track bar",
         [](TWinControl* P) {
             auto* T = Place<TTrackBar>(P);
             // The arguments are position, minimum and maximum, as the expected "10..50 at 30"
             // shows.
             T->SetParams(30, 10, 50);
             return T;
         },
         [](TWinControl* C) {
             HWND W = C->Handle();
             return Number(Query(W, TBM_GETRANGEMIN)) + ".." + Number(Query(W, TBM_GETRANGEMAX)) + " at " +
                    Number(Query(W, TBM_GETPOS));
         },
         "10..50 at 30"},
        {"hot key",
         [](TWinControl* P) {
             // The key is set by message, as if entered in the control. The answer has the key in
             // the low byte and the modifiers above it: Ctrl is 2 and J is 74, so 2 * 256 + 74 =
             // 586.
             auto* H = Place<THotKey>(P);
             ::SendMessageA(H->Handle(), HKM_SETHOTKEY, MAKEWORD('J', HOTKEYF_CONTROL), 0);
             return H;
         },
         [](TWinControl* C) { return Number(Query(C->Handle(), HKM_GETHOTKEY)); }, "586"},
        {"tool bar",
         [](TWinControl* P) {
             auto* T = Place<TToolBar>(P);
             for (auto Style : {tbsButton, tbsCheck}) {
                 auto* Button = new TToolButton(T);
                 Button->SetStyle(Style);
                 Button->SetParent(T);
             }
             // The second button has the check style, which lets it stay down.
             T->Buttons(1)->SetDown(true);
             return T;
         },
         [](TWinControl* C) {
             // The system copies the button at index 1 into this structure, and the pressed state
             // is read from its flags.
             TBBUTTON Second{};
             Query(C->Handle(), TB_GETBUTTON, 1, reinterpret_cast<LPARAM>(&Second));
             return Number(Query(C->Handle(), TB_BUTTONCOUNT)) + " checked " +
                    Number((Second.fsState & TBSTATE_CHECKED) != 0);
         },
         "2 checked 1"},
    };
}

} // namespace nativetest
