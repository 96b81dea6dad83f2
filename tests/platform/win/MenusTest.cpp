// Menus: the item tree, radio groups and shortcuts, and popup menus tracked by the system, driven by keys
// posted into the menu's loop and inspected in the native menu while it is open.
#include "platform/win/Menus.h"

#include "tests/platform/win/TestHost.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

using namespace testhost;

namespace {

// Records clicks and popups by name.
struct TMenuLog : TObject {
    // Holds the events in the order they arrived, so one comparison checks both what happened and
    // in what sequence.
    std::vector<std::string> Events;
    // Logs the component's name, not its caption: the item captioned "&Save" appears as "click
    // Save". The cast requires every sender to be a TComponent, as menus and their items are.
    void Clicked(TObject* Sender) { Events.push_back("click " + static_cast<TComponent*>(Sender)->Name()); }
    void Popped(TObject* Sender) { Events.push_back("popup " + static_cast<TComponent*>(Sender)->Name()); }
};

// A window whose posted message runs a step inside the menu's modal loop: the loop dispatches what is
// posted to the thread's windows while it waits for input.
class TMenuDriver {
public:
    // Makes a message-only window, which is not shown but still receives posted messages. Each
    // fixture registers the class again; once it exists, the repeated call fails harmlessly and
    // the window is created from the class already there. The user data is set only after
    // creation, which is soon enough because WindowProc reads it for WM_APP alone.
    TMenuDriver() {
        WNDCLASSA Class{};
        Class.lpfnWndProc = &TMenuDriver::WindowProc;
        Class.hInstance = ::GetModuleHandleA(nullptr);
        Class.lpszClassName = "QuillMenuTestDriver";
        ::RegisterClassA(&Class);
        fWindow = ::CreateWindowExA(0, Class.lpszClassName, "", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, Class.hInstance,
                                    nullptr);
        ::SetWindowLongPtrA(fWindow, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
    }
    ~TMenuDriver() { ::DestroyWindow(fWindow); }
    // The window keeps the address of this object, so a copy would share a window that still
    // points to the first one, and both would destroy it.
    TMenuDriver(const TMenuDriver&) = delete;
    TMenuDriver& operator=(const TMenuDriver&) = delete;

    // Runs Step once the menu is open, then presses Keys in it.
    void WhenOpen(std::function<void(HMENU)> Step, std::vector<WORD> Keys) {
        // Call this before opening the menu, since tracking does not return until the menu closes.
        // Step and keys are stored before the message is posted, and the message waits in the
        // queue until the menu's loop fetches it.
        fStep = std::move(Step);
        fKeys = std::move(Keys);
        ::PostMessageA(fWindow, WM_APP, 0, 0);
    }
    // Tells that the posted message was handled, whether or not a step was given.
    bool Ran() const noexcept { return fRan; }

private:
    static LRESULT CALLBACK WindowProc(HWND Window, UINT Msg, WPARAM WParam, LPARAM LParam) {
        if (Msg != WM_APP)
            return ::DefWindowProcA(Window, Msg, WParam, LParam);
        auto* Self = reinterpret_cast<TMenuDriver*>(::GetWindowLongPtrA(Window, GWLP_USERDATA));
        // "#32768" is the system's window class for open menus. Its window answers MN_GETHMENU
        // with the menu handle; the step gets null if no such window was found.
        HWND Popup = ::FindWindowA("#32768", nullptr);
        HMENU Menu = Popup ? reinterpret_cast<HMENU>(::SendMessageA(Popup, MN_GETHMENU, 0, 0)) : nullptr;
        Self->fRan = true;
        if (Self->fStep)
            Self->fStep(Menu);
        // Posted after the step has run, so the step sees the menu before any key changes its
        // selection. The keys wait in the queue until this procedure returns to the menu's loop.
        for (WORD Key : Self->fKeys) {
            ::PostMessageA(Popup, WM_KEYDOWN, Key, 1);
            ::PostMessageA(Popup, WM_KEYUP, Key, static_cast<LPARAM>(0xC0000001u));
        }
        return 0;
    }

    HWND fWindow = nullptr;
    std::function<void(HMENU)> fStep;
    std::vector<WORD> fKeys;
    bool fRan = false;
};

// A plain copy of what one native item showed. Tests compare it after Popup has returned, when the
// native menu is gone.
struct TNativeItem {
    std::string Text;
    UINT State = 0;
    UINT Type = 0;
    bool HasSubmenu = false;
};

// Reads one level of a native menu by position. A submenu is only flagged, not entered.
std::vector<TNativeItem> NativeItems(HMENU Menu) {
    std::vector<TNativeItem> Items;
    for (int I = 0; I < ::GetMenuItemCount(Menu); ++I) {
        char Text[128] = {};
        // Built afresh for each item, because the call overwrites cch with the length of the text
        // and the next item would then get too small a buffer.
        MENUITEMINFOA Info{};
        Info.cbSize = sizeof Info;
        // Text and type are asked for with separate flags, since the older MIIM_TYPE cannot report
        // both. A separator has no text, so its zeroed buffer reads as an empty string.
        Info.fMask = MIIM_STRING | MIIM_STATE | MIIM_FTYPE | MIIM_SUBMENU;
        Info.dwTypeData = Text;
        Info.cch = sizeof Text;
        ::GetMenuItemInfoA(Menu, static_cast<UINT>(I), TRUE, &Info);
        Items.push_back({Text, Info.fState, Info.fType, Info.hSubMenu != nullptr});
    }
    return Items;
}

class MenusTest : public ::testing::Test {
protected:
    THost Host;
    TMenuLog Log;
    TMenuDriver Driver;

    // Adds an item below Parent with its clicks sent to the log. The form is its owner while
    // Parent is its place in the tree, and the result is returned so that a test can set further
    // properties in the same statement.
    TMenuItem* Item(TMenuItem* Parent, const char* Name, const char* Caption) {
        auto* Result = new TMenuItem(Host.Form());
        Result->SetName(Name);
        Result->SetCaption(Caption);
        Result->OnClick = {&Log, &TMenuLog::Clicked};
        Parent->Add(Result);
        return Result;
    }
};

TEST_F(MenusTest, TheChosenItemIsClickedAfterOnPopupAndTheMenuIsGoneAfterwards) {
    auto* Menu = new TPopupMenu(Host.Form());
    Menu->SetName("Menu");
    Menu->OnPopup = {&Log, &TMenuLog::Popped};
    Item(Menu->Items(), "Open", "&Open");
    Item(Menu->Items(), "Save", "&Save");
    // A value that no count can have, so a step that did not run cannot pass for a real answer.
    int MenusWhileOpen = -1;
    // The first Down selects Open, the second Save, and Return chooses it.
    Driver.WhenOpen([&](HMENU) { MenusWhileOpen = LiveNativeMenuCount(); }, {VK_DOWN, VK_DOWN, VK_RETURN});

    Menu->Popup(100, 100);

    EXPECT_TRUE(Driver.Ran());
    EXPECT_EQ(Log.Events, (std::vector<std::string>{"popup Menu", "click Save"}));
    EXPECT_EQ(Menu->PopupPoint(), (TPoint{100, 100}));
    EXPECT_EQ(MenusWhileOpen, 1);
    // The native menu must exist only while it is being shown; a count above zero here would mean
    // that a handle was left behind.
    EXPECT_EQ(LiveNativeMenuCount(), 0);
}

TEST_F(MenusTest, TheNativeMenuShowsTheVisibleItemsWithTheirStates) {
    auto* Menu = new TPopupMenu(Host.Form());
    Item(Menu->Items(), "Open", "&Open")->SetDefault(true);
    Item(Menu->Items(), "Save", "&Save")->SetShortCut(ShortCut('S', {ssCtrl}));
    Item(Menu->Items(), "Hidden", "Hidden")->SetVisible(false);
    Item(Menu->Items(), "Line", "-");
    Item(Menu->Items(), "Wrap", "Word &wrap")->SetChecked(true);
    Item(Menu->Items(), "Print", "&Print")->SetEnabled(false);
    TMenuItem* Html = Item(Menu->Items(), "Html", "HTML");
    Html->SetRadioItem(true);
    Html->SetChecked(true);
    TMenuItem* Recent = Item(Menu->Items(), "Recent", "&Recent");
    Item(Recent, "First", "1 a.txt");
    std::vector<TNativeItem> Shown;
    // The items are copied inside the step, while the menu is open; Escape then closes it without
    // a choice.
    Driver.WhenOpen([&](HMENU Native) { Shown = NativeItems(Native); }, {VK_ESCAPE});

    Menu->Popup(50, 50);

    struct TExpected {
        const char* Text;
        UINT State;
        bool Separator;
        bool Radio;
        bool Submenu;
    };
    // Eight items were added at the top level and seven are expected, as the hidden one must leave
    // no gap. The shortcut follows its caption after a tab, and the "-" caption becomes a
    // separator without text.
    const TExpected Expected[] = {
        {"&Open", MFS_DEFAULT, false, false, false},
        {"&Save\tCtrl+S", 0, false, false, false},
        {"", 0, true, false, false},
        {"Word &wrap", MFS_CHECKED, false, false, false},
        {"&Print", MFS_GRAYED, false, false, false},
        {"HTML", MFS_CHECKED, false, true, false},
        {"&Recent", 0, false, false, true},
    };
    // Stops here on a wrong count, because the loop uses the same index for both arrays.
    ASSERT_EQ(Shown.size(), std::size(Expected));
    for (std::size_t I = 0; I < Shown.size(); ++I) {
        SCOPED_TRACE(Expected[I].Text);
        EXPECT_EQ(Shown[I].Text, Expected[I].Text);
        // Only the flags under test are compared; the system may set others, such as the highlight
        // of a selected item.
        EXPECT_EQ(Shown[I].State & (MFS_DEFAULT | MFS_CHECKED | MFS_GRAYED), Expected[I].State);
        EXPECT_EQ((Shown[I].Type & MFT_SEPARATOR) != 0, Expected[I].Separator);
        EXPECT_EQ((Shown[I].Type & MFT_RADIOCHECK) != 0, Expected[I].Radio);
        EXPECT_EQ(Shown[I].HasSubmenu, Expected[I].Submenu);
    }
    EXPECT_TRUE(Log.Events.empty()) << "escape chooses nothing";
}

TEST_F(MenusTest, AnItemOfASubmenuCanBeChosen) {
    auto* Menu = new TPopupMenu(Host.Form());
    TMenuItem* Recent = Item(Menu->Items(), "Recent", "&Recent");
    Item(Recent, "First", "1 a.txt");
    Item(Recent, "Second", "2 b.txt");
    // Down selects Recent, Right opens its submenu on the first item, Down moves to the second and
    // Return chooses it. The null step is skipped, so only the keys are sent.
    Driver.WhenOpen(nullptr, {VK_DOWN, VK_RIGHT, VK_DOWN, VK_RETURN});

    Menu->Popup(50, 50);

    EXPECT_EQ(Log.Events, (std::vector<std::string>{"click Second"}));
}

TEST_F(MenusTest, AContextMenuRequestOpensTheMenuInTheControlsSlotAtTheMousePoint) {
    auto* Panel = new TCustomControl(Host.Form());
    Panel->SetName("Panel");
    Panel->SetBounds(10, 10, 100, 50);
    Panel->SetParent(Host.Form());
    auto* Menu = new TPopupMenu(Host.Form());
    Menu->SetName("Menu");
    Menu->OnPopup = {&Log, &TMenuLog::Popped};
    Item(Menu->Items(), "Open", "&Open");
    Panel->SetPopupMenu(Menu);
    // Has to be armed before the click, because the menu opens during the mouse messages and holds
    // them up until it is closed.
    Driver.WhenOpen(nullptr, {VK_DOWN, VK_RETURN});

    MouseDown(Panel, mbRight, 7, 8);
    MouseUp(Panel, mbRight, 7, 8);

    EXPECT_EQ(Log.Events, (std::vector<std::string>{"popup Menu", "click Open"}));
    EXPECT_EQ(Menu->PopupComponent(), Panel);
    // The click was given in the panel's coordinates, while PopupPoint is in screen coordinates.
    EXPECT_EQ(Menu->PopupPoint(), Panel->ClientToScreen({7, 8}));

    // The menu outlives the panel that it was opened for, so it has to drop its pointer when the
    // panel is freed.
    delete Panel;
    EXPECT_EQ(Menu->PopupComponent(), nullptr);
}

TEST_F(MenusTest, WithoutAutoPopupTheRequestOpensNothing) {
    auto* Panel = new TCustomControl(Host.Form());
    Panel->SetBounds(10, 10, 100, 50);
    Panel->SetParent(Host.Form());
    auto* Menu = new TPopupMenu(Host.Form());
    Menu->SetName("Menu");
    Menu->SetAutoPopup(false);
    Menu->OnPopup = {&Log, &TMenuLog::Popped};
    Panel->SetPopupMenu(Menu);

    MouseDown(Panel, mbRight, 7, 8);
    MouseUp(Panel, mbRight, 7, 8);

    // OnPopup runs even for a menu with nothing to show, so an empty log means the request did not
    // get as far as popping up.
    EXPECT_TRUE(Log.Events.empty());
    EXPECT_EQ(Menu->PopupComponent(), nullptr);
}

TEST_F(MenusTest, CheckingARadioItemUnchecksOnlyItsGroupUnderTheSameParent) {
    TMenuItem* Root = (new TPopupMenu(Host.Form()))->Items();
    auto Radio = [&](const char* Name, std::uint8_t Group, TMenuItem* Parent) {
        TMenuItem* R = Item(Parent, Name, Name);
        // Group and radio flag are set before the check mark, so that checking already acts on the
        // right group.
        R->SetGroupIndex(Group);
        R->SetRadioItem(true);
        R->SetChecked(true);
        return R;
    };
    TMenuItem* A = Radio("A", 1, Root);
    // Checking B clears A, which shares group 1 and the parent.
    TMenuItem* B = Radio("B", 1, Root);
    TMenuItem* Other = Radio("Other", 2, Root);
    TMenuItem* Plain = Item(Root, "Plain", "Plain");
    // Same group and parent as A and B, but not a radio item: it neither clears the others nor is
    // cleared by them.
    Plain->SetGroupIndex(1);
    Plain->SetChecked(true);
    TMenuItem* Nested = Radio("Nested", 1, Item(Root, "Sub", "Sub"));

    EXPECT_FALSE(A->Checked());
    EXPECT_TRUE(B->Checked());
    EXPECT_TRUE(Other->Checked());
    EXPECT_TRUE(Plain->Checked()) << "not a radio item";
    EXPECT_TRUE(Nested->Checked()) << "another parent";
    A->SetChecked(true);
    EXPECT_FALSE(B->Checked());
}

TEST_F(MenusTest, TheTreeFreesWhatIsBelowAndItemsLeaveTheirParentWhenFreed) {
    auto* Menu = new TPopupMenu(Host.Form());
    TMenuItem* File = Item(Menu->Items(), "File", "File");
    TMenuItem* Open = Item(File, "Open", "Open");
    TMenuItem* Close = Item(File, "Close", "Close");
    TMenuItem* Edit = Item(Menu->Items(), "Edit", "Edit");

    // File is the parent of Open, so this would close the tree into a ring; the call has to raise.
    EXPECT_THROW(Open->Add(File), EMenuError);
    // Adding an item that already has a parent moves it: File drops from two items to one, and the
    // menu is now found by way of Edit.
    Edit->Add(Close);
    EXPECT_EQ(File->Count(), 1);
    EXPECT_EQ(Close->Parent(), Edit);
    EXPECT_EQ(Close->GetParentMenu(), Menu);

    delete Open;
    EXPECT_EQ(File->Count(), 0);
    delete Edit;
    // Looked up by name because Close was freed together with Edit and its pointer must not be
    // used any more.
    EXPECT_EQ(Host->FindComponent("Close"), nullptr) << "freed with its parent";
    EXPECT_EQ(Menu->Items()->Count(), 1);
}

TEST_F(MenusTest, AShortCutKeyClicksItsEnabledVisibleItem) {
    auto* Menu = new TPopupMenu(Host.Form());
    Item(Menu->Items(), "Save", "Save")->SetShortCut(ShortCut('S', {ssCtrl}));
    TMenuItem* Print = Item(Menu->Items(), "Print", "Print");
    Print->SetShortCut(ShortCut('P', {ssCtrl}));
    Print->SetEnabled(false);
    TMenuItem* Sub = Item(Menu->Items(), "Sub", "Sub");
    Item(Sub, "Find", "Find")->SetShortCut(ShortCut(VK_F3, {}));

    struct TCase {
        WORD Key;
        TShiftState Shift;
        bool Taken;
    };
    // Plain S fails for want of Ctrl and Ctrl+P because its item is disabled. F3 is found inside a
    // submenu, although the menu has not been opened.
    const TCase Cases[] = {{'S', {ssCtrl}, true}, {'S', {}, false}, {'P', {ssCtrl}, false}, {VK_F3, {}, true}};
    for (const TCase& Case : Cases) {
        // A key message carries no modifiers, so they have to come from the keyboard state, which
        // is set for this one pass.
        TKeyboardState State(Case.Shift);
        TMessage Key{WM_KEYDOWN, Case.Key, 1, 0};
        EXPECT_EQ(Menu->IsShortCut(Key), Case.Taken) << Case.Key;
    }
    // IsShortCut does more than answer: a match also clicks the item, and the two refused keys
    // leave no entry.
    EXPECT_EQ(Log.Events, (std::vector<std::string>{"click Save", "click Find"}));
}

TEST_F(MenusTest, TheFocusedControlsAndItsParentsMenusAnswerShortCutsFromTheKeyboard) {
    auto* Outer = new TCustomControl(Host.Form());
    Outer->SetBounds(10, 10, 200, 100);
    Outer->SetParent(Host.Form());
    auto* Inner = new TCustomControl(Host.Form());
    Inner->SetBounds(10, 10, 50, 50);
    Inner->SetParent(Outer);
    Inner->SetTabStop(true);
    auto* OuterMenu = new TPopupMenu(Host.Form());
    Item(OuterMenu->Items(), "Save", "Save")->SetShortCut(ShortCut('S', {ssCtrl}));
    auto* InnerMenu = new TPopupMenu(Host.Form());
    // Without automatic popup the menu no longer opens on a right click, but its shortcuts must go
    // on working.
    InnerMenu->SetAutoPopup(false);
    Item(InnerMenu->Items(), "Copy", "Copy")->SetShortCut(ShortCut('C', {ssCtrl}));
    Outer->SetPopupMenu(OuterMenu);
    Inner->SetPopupMenu(InnerMenu);
    Inner->SetFocus();

    // Ctrl+C is answered by the focused control's own menu, Ctrl+S by its parent's. Ctrl+X is in
    // neither menu and logs nothing.
    KeyDown(Inner, 'C', {ssCtrl});
    KeyDown(Inner, 'S', {ssCtrl});
    KeyDown(Inner, 'X', {ssCtrl});
    EXPECT_EQ(Log.Events, (std::vector<std::string>{"click Copy", "click Save"}));
}

TEST_F(MenusTest, AMenuWithNothingVisibleRunsOnPopupButOpensNothing) {
    auto* Menu = new TPopupMenu(Host.Form());
    Menu->SetName("Menu");
    Menu->OnPopup = {&Log, &TMenuLog::Popped};
    Item(Menu->Items(), "Hidden", "Hidden")->SetVisible(false);
    // No keys are queued to close a menu, so this call has to return by itself.
    Menu->Popup(10, 10);
    EXPECT_EQ(Log.Events, (std::vector<std::string>{"popup Menu"}));
}

} // namespace
