// Tests of the accessibility objects from a client's side: a client asks a real toolbar, the menu bar and open
// popup menus through AccessibleObjectFromWindow, as a screen reader would, and reads names, roles, states,
// locations, navigation and hit tests back, and runs default actions.
#include "tests/toolbars/win/BarAccTestSupport.h"

#include "platform/core/ShortCuts.h"
#include "platform/win/StdCtrls.h"
#include "toolbars/BarCommon.h"
#include "toolbars/BarExtItems.h"
#include "toolbars/BarItemPopup.h"
#include "toolbars/UiExtItems.h"
#include "toolbars/UiItems.h"

using namespace acctest;
using bartest::TMenuScript;

namespace {

// The part that nearly all expected item states share; items hidden by the chevron are the ones
// without it.
constexpr long Focusable = STATE_SYSTEM_FOCUSABLE;

// Finds an open popup by looking through the windows of this thread, for menus whose view the test
// has no way to reach. Gives null when none is visible, which a test also uses to show that a menu
// has closed.
HWND ShownPopupWindow() {
    HWND Found = nullptr;
    ::EnumThreadWindows(
        ::GetCurrentThreadId(),
        [](HWND Window, LPARAM Data) -> BOOL {
            // Returning TRUE goes on to the next window, and FALSE ends the search with the first
            // match stored through Data.
            if (!Is<TBarPopupWindow>(FindControl(Window)) || !::IsWindowVisible(Window))
                return TRUE;
            *reinterpret_cast<HWND*>(Data) = Window;
            return FALSE;
        },
        reinterpret_cast<LPARAM>(&Found));
    return Found;
}

TPoint CentreOfRect(const TRect& R) {
    return {(R.Left + R.Right) / 2, (R.Top + R.Bottom) / 2};
}

// --- A toolbar ------------------------------------------------------------------------------------------------------

class ToolbarAccTest : public AccTest {
public:
    // The shown items become children 1 to 5: New, Open, the separator, Save and Bold. The tests
    // address them by these numbers, so an item added or moved here shifts them. Hidden gets no
    // number, and clicks on Open are not logged.
    ToolbarAccTest() {
        Bar = AddToolbar();
        New = AddItem(Bar, "&New");
        Hidden = AddItem(Bar, "Hidden");
        Hidden->SetVisible(false);
        Open = AddItem(Bar, "&Open", {tbsfSubmenu});
        AddItem(Bar, "Recent", {}, Open);
        Bar->Items()->Add(new TBarSeparatorItem(Host.Form()));
        Save = AddItem(Bar, "&Save");
        Save->SetEnabled(false);
        Save->SetShortCut(ShortCut('S', {ssCtrl}));
        Bold = AddItem(Bar, "&Bold");
        Bold->SetChecked(true);
        Bar->SetCaption("Formatting");
        for (TBarCustomItem* Item : {New, Save, Bold})
            Log.Attach(Item);
        testhost::Pump();
        Object = ClientObject(Bar->Handle());
    }
    // The viewer is the item's presentation in this one view, and it is where the tests take the
    // expected screen rectangle from.
    TBarItemViewer* ViewerOf(TBarCustomItem* Item) const { return Bar->View()->Find(Item); }

    TBarCustomToolbar* Bar;
    TBarCustomItem* New;
    TBarCustomItem* Hidden;
    TBarCustomItem* Open;
    TBarCustomItem* Save;
    TBarCustomItem* Bold;
    TClickLog Log;
    TAcc Object;
};

TEST_F(ToolbarAccTest, TheToolbarIsOneObjectWithAChildPerShownItem) {
    ASSERT_TRUE(Object);
    EXPECT_EQ(NameOf(Object), "Formatting") << "named by its window's text";
    EXPECT_EQ(RoleOf(Object), ROLE_SYSTEM_TOOLBAR);
    EXPECT_EQ(StateOf(Object), 0);
    EXPECT_EQ(ShortcutOf(Object), "") << "only a menu bar has a shortcut";
    // The empty name in third place is the separator, which counts as a child although it has no
    // caption.
    EXPECT_EQ(ChildNames(Object), (std::vector<std::string>{"New", "Open", "", "Save", "Bold"}))
        << "a hidden item is no child; the shortcut stays off a toolbar button's name";
    RECT Window;
    ::GetWindowRect(Bar->Handle(), &Window);
    // The location is in screen coordinates and covers the whole window, borders included, not
    // just its client area.
    EXPECT_EQ(LocationOf(Object), Rect(Window.left, Window.top, Window.right, Window.bottom));
    EXPECT_EQ(WindowOfObject(ParentOf(Object)), Bar->Handle()) << "the toolbar's window object is its parent";
}

TEST_F(ToolbarAccTest, ChildrenAnswerTheirItemsRoleStateShortcutAndAction) {
    // The name of the Alt key is looked up instead of written out, so the expected texts hold on
    // systems in other languages.
    const std::string Alt = SystemAltKeyName();
    struct Row {
        long Child;
        long Role;
        long State;
        std::string Shortcut; // empty: none
        std::string Action;   // empty: none
    };
    const Row Rows[] = {
        {1, ROLE_SYSTEM_PUSHBUTTON, Focusable, Alt + "+n", "Press"},
        {2, ROLE_SYSTEM_BUTTONMENU, Focusable | STATE_SYSTEM_HASPOPUP, Alt + "+o", "Open"},
        {3, ROLE_SYSTEM_SEPARATOR, Focusable | STATE_SYSTEM_UNAVAILABLE, "", ""},
        {4, ROLE_SYSTEM_PUSHBUTTON, Focusable | STATE_SYSTEM_UNAVAILABLE, Alt + "+s", ""},
        {5, ROLE_SYSTEM_PUSHBUTTON, Focusable | STATE_SYSTEM_CHECKED, Alt + "+b", "Press"},
    };
    // Save is disabled, so it keeps its shortcut but has no default action. Open offers "Open"
    // because it has a submenu, where a plain button offers "Press".
    for (const Row& R : Rows) {
        SCOPED_TRACE(R.Child);
        TAcc Child = ChildOf(Object, R.Child);
        ASSERT_TRUE(Child);
        EXPECT_EQ(RoleOf(Child), R.Role);
        EXPECT_EQ(StateOf(Child), R.State);
        EXPECT_EQ(ShortcutOf(Child), R.Shortcut);
        EXPECT_EQ(DefaultActionOf(Child), R.Action);
        EXPECT_EQ(ChildCountOf(Child), 0);
        // Compares object identity: a child must lead back to the very object the client started
        // from, not to another one for the same toolbar.
        EXPECT_TRUE(SameObject(ParentOf(Child).Get(), Object.Get()));
    }
}

TEST_F(ToolbarAccTest, TheHotItemIsHotTracked) {
    TMenuScript Script;
    // The checks run as a step of the script, while the mouse still rests on Bold.
    Script.MoveTo(Bar, CentreOf(Bar, Bold)).Then([&] {
        EXPECT_EQ(StateOf(ChildOf(Object, 5)), Focusable | STATE_SYSTEM_CHECKED | STATE_SYSTEM_HOTTRACKED);
        EXPECT_EQ(StateOf(ChildOf(Object, 1)), Focusable);
        VARIANT Focus;
        EXPECT_EQ(ChildOf(Object, 5)->get_accFocus(&Focus), S_FALSE) << "hot is not focused outside a menu loop";
        EXPECT_EQ(Focus.vt, VT_EMPTY);
    });
    Script.Run();
    EXPECT_TRUE(Script.Failures().empty());
}

TEST_F(ToolbarAccTest, LocationsAndHitTestsMatchTheItemsOnTheScreen) {
    const std::vector<TBarCustomItem*> Shown{New, Open, Save, Bold};
    for (TBarCustomItem* Item : Shown) {
        SCOPED_TRACE(Item->Caption());
        const TRect Expected = ScreenRectOf(ViewerOf(Item));
        TAcc Child = ChildNamed(Object, RemoveAmpersands(Item->Caption()));
        // Captions carry the ampersand of their access key but accessible names do not, so it is
        // taken out before the search.
        ASSERT_TRUE(Child);
        EXPECT_EQ(LocationOf(Child), Expected);

        const TPoint Centre = CentreOfRect(Expected);
        VARIANT Hit;
        ASSERT_EQ(Object->accHitTest(Centre.X, Centre.Y, &Hit), S_OK);
        TAcc HitObject = FromVariant(Hit);
        EXPECT_TRUE(SameObject(HitObject.Get(), Child.Get())) << "the toolbar's hit test gives the item";

        // A child that is hit itself answers CHILDID_SELF as a number, whereas the toolbar above
        // answers with the child's object. The rectangle includes its left and top edges and
        // excludes the right one.
        ASSERT_EQ(Child->accHitTest(Expected.Left, Expected.Top, &Hit), S_OK);
        EXPECT_EQ(Hit.vt, VT_I4);
        EXPECT_EQ(Hit.lVal, CHILDID_SELF);
        EXPECT_EQ(Child->accHitTest(Expected.Right, Expected.Top, &Hit), S_FALSE) << "the right edge is outside";
        EXPECT_EQ(Hit.vt, VT_EMPTY);
    }
    RECT Window;
    ::GetWindowRect(Bar->Handle(), &Window);
    VARIANT Hit;
    EXPECT_EQ(Object->accHitTest(Window.right + 5, Window.top, &Hit), S_FALSE);
    EXPECT_EQ(Hit.vt, VT_EMPTY);
}

TEST_F(ToolbarAccTest, NavigationWalksTheShownItemsOnly) {
    // Keeps three outcomes apart: no neighbour, a result that is no object, and the neighbour's
    // name. The separator's name is empty, so an empty text means that it was reached, not that
    // nothing was found.
    auto Navigate = [](const TAcc& From, long Direction) -> std::string {
        VARIANT End;
        const HRESULT Result = From->accNavigate(Direction, Self(), &End);
        if (Result == S_FALSE) {
            EXPECT_EQ(End.vt, VT_EMPTY);
            return "(none)";
        }
        EXPECT_EQ(Result, S_OK);
        TAcc Found = FromVariant(End);
        return Found ? NameOf(Found) : "(no object)";
    };
    TAcc First = ChildOf(Object, 1);
    TAcc Saving = ChildOf(Object, 4);
    TAcc Last = ChildOf(Object, 5);
    struct Row {
        // Points at the objects declared above the table, which have to live as long as the rows
        // are used.
        const TAcc* From;
        long Direction;
        std::string Expected;
    };
    // Right and down act like next, left and up like previous. There is no wrap at either end, and
    // the toolbar itself has no neighbours. Unknown directions such as 0 and 9 also find nothing.
    const Row Rows[] = {
        {&Object, NAVDIR_FIRSTCHILD, "New"},
        {&Object, NAVDIR_LASTCHILD, "Bold"},
        {&Object, NAVDIR_NEXT, "(none)"},
        {&First, NAVDIR_NEXT, "Open"},
        {&First, NAVDIR_RIGHT, "Open"},
        {&First, NAVDIR_DOWN, "Open"},
        {&First, NAVDIR_PREVIOUS, "(none)"},
        {&First, NAVDIR_FIRSTCHILD, "(none)"},
        {&First, 0, "(none)"},
        {&First, 9, "(none)"},
        {&Saving, NAVDIR_UP, ""},
        {&Saving, NAVDIR_LEFT, ""},
        {&Last, NAVDIR_NEXT, "(none)"},
        {&Last, NAVDIR_PREVIOUS, "Save"},
    };
    for (const Row& R : Rows)
        EXPECT_EQ(Navigate(*R.From, R.Direction), R.Expected)
            << "from " << (R.From == &Object ? "toolbar" : NameOf(*R.From)) << " direction " << R.Direction;
}

TEST_F(ToolbarAccTest, OnlyChildIdSelfNamesAChild) {
    TAcc Child = ChildOf(Object, 1);
    // A VT_I2 zero and the text "0" could both be converted to CHILDID_SELF. They must be refused
    // all the same: the type has to match as well as the value.
    VARIANT ShortZero;
    ::VariantInit(&ShortZero);
    ShortZero.vt = VT_I2;
    ShortZero.iVal = 0;
    VARIANT Text;
    ::VariantInit(&Text);
    Text.vt = VT_BSTR;
    Text.bstrVal = ::SysAllocString(L"0");
    // The list copies the variants bit by bit, so both copies of Text share one string. It is
    // therefore freed once, after the loop.
    for (const VARIANT& Bad : {ShortZero, Text, ChildId(1), ChildId(-1)}) {
        SCOPED_TRACE(Bad.vt);
        for (IAccessible* Target : {Object.Get(), Child.Get()}) {
            BSTR Name = ::SysAllocString(L"stale");
            // The call sets Name to null without freeing what it held, as for any out-value, so
            // this second pointer is needed to release the test's string.
            BSTR Stale = Name;
            EXPECT_EQ(Target->get_accName(Bad, &Name), E_INVALIDARG);
            EXPECT_EQ(Name, nullptr) << "the out-value is cleared";
            ::SysFreeString(Stale);
            VARIANT Role;
            Role.vt = VT_I4;
            Role.lVal = 99;
            EXPECT_EQ(Target->get_accRole(Bad, &Role), E_INVALIDARG);
            EXPECT_EQ(Role.vt, VT_EMPTY);
            long Left = 7, Top = 7, Width = 7, Height = 7;
            EXPECT_EQ(Target->accLocation(&Left, &Top, &Width, &Height, Bad), E_INVALIDARG);
            // The combined value is 0 only if all four numbers were cleared.
            EXPECT_EQ(Left | Top | Width | Height, 0);
        }
        EXPECT_EQ(Child->accDoDefaultAction(Bad), E_INVALIDARG);
    }
    ::SysFreeString(Text.bstrVal);

    IDispatch* Found = nullptr;
    EXPECT_EQ(Object->get_accChild(ShortZero, &Found), E_INVALIDARG) << "a VT_I2 child";
    // The toolbar has five children, so 6 is the first number past the end. 0 is not in this list
    // because it means the object itself.
    for (long Outside : {-1L, 6L}) {
        EXPECT_EQ(Object->get_accChild(ChildId(Outside), &Found), E_INVALIDARG) << Outside;
        EXPECT_EQ(Found, nullptr);
    }
    // An item has a child only while its submenu is open; the menu bar tests below show that case.
    EXPECT_EQ(Child->get_accChild(ChildId(1), &Found), E_INVALIDARG) << "no submenu is open";
    EXPECT_TRUE(SameObject(ChildOf(Object, CHILDID_SELF).Get(), Object.Get()));
    EXPECT_TRUE(SameObject(ChildOf(Child, CHILDID_SELF).Get(), Child.Get()));
}

TEST_F(ToolbarAccTest, MissingOutPointersAreRefusedAndNoTypeInformationIsOffered) {
    TAcc Child = ChildOf(Object, 1);
    for (IAccessible* Target : {Object.Get(), Child.Get()}) {
        EXPECT_EQ(Target->get_accName(Self(), nullptr), E_POINTER);
        EXPECT_EQ(Target->get_accRole(Self(), nullptr), E_POINTER);
        EXPECT_EQ(Target->get_accChildCount(nullptr), E_POINTER);
        EXPECT_EQ(Target->get_accParent(nullptr), E_POINTER);
        EXPECT_EQ(Target->accHitTest(0, 0, nullptr), E_POINTER);
        long Left = 7;
        // One valid pointer among missing ones: the call fails, yet it still clears the value it
        // can reach.
        EXPECT_EQ(Target->accLocation(&Left, nullptr, nullptr, nullptr, Self()), E_POINTER);
        EXPECT_EQ(Left, 0);
        long Topic = 7;
        EXPECT_EQ(Target->get_accHelpTopic(nullptr, Self(), &Topic), E_POINTER);
        EXPECT_EQ(Topic, 0);

        UINT Count = 7;
        EXPECT_EQ(Target->GetTypeInfoCount(&Count), E_NOTIMPL);
        EXPECT_EQ(Count, 0u);
        // Any pointer that is not null will do here. It is never followed, it only shows that the
        // call clears it.
        ITypeInfo* Info = reinterpret_cast<ITypeInfo*>(Target);
        EXPECT_EQ(Target->GetTypeInfo(0, 0, &Info), E_NOTIMPL);
        EXPECT_EQ(Info, nullptr);
    }
}

// A viewer whose role cannot be told: the failure stays inside the object.
class TFailingViewer : public TBarItemViewer {
    QUILL_CLASS(TFailingViewer, TBarItemViewer)

public:
    using TBarItemViewer::TBarItemViewer;
    // Stands for any error inside the toolbar code while a client waits for an answer. The
    // exception must not leave the COM method, which can report only an HRESULT.
    int GetAccRole() override { throw EBarItemError("no role"); }
};

class TFailingItem : public TBarCustomItem {
    QUILL_CLASS(TFailingItem, TBarCustomItem)

public:
    using TBarCustomItem::TBarCustomItem;
    // The view creates its viewers through this class reference, so returning TFailingViewer puts
    // the throwing viewer into a real toolbar. The template arguments name the base class and the
    // arguments its constructor takes.
    TBarItemViewerClass GetItemViewerClass(TBarView*) override {
        return TBarClassRef<TBarItemViewer, TBarView*, TBarCustomItem*, int>::Of<TFailingViewer>();
    }
};

TEST_F(ToolbarAccTest, AFailureInsideAnAnswerIsUnexpectedForTheClient) {
    auto* Failing = new TFailingItem(Host.Form());
    Failing->SetCaption("Failing");
    Bar->Items()->Add(Failing);
    testhost::Pump();
    TAcc Child = ChildNamed(Object, "Failing");
    ASSERT_TRUE(Child);
    VARIANT Role;
    // The exception from GetAccRole arrives as E_UNEXPECTED with an empty out-value. The name is
    // asked for afterwards to show that one failed answer does not disable the object.
    EXPECT_EQ(Child->get_accRole(Self(), &Role), E_UNEXPECTED);
    EXPECT_EQ(Role.vt, VT_EMPTY);
    EXPECT_EQ(NameOf(Child), "Failing") << "the other answers still work";
}

TEST_F(ToolbarAccTest, TheDefaultActionPressesAButtonOnceTheCallHasReturned) {
    TAcc Button = ChildOf(Object, 1);
    ASSERT_EQ(Button->accDoDefaultAction(Self()), S_OK);
    // S_OK means that the action was accepted, not that it has run. The click follows from the
    // message queue, so a handler that opens a dialog, say, does not keep the client waiting.
    EXPECT_TRUE(Log.Clicks.empty()) << "nothing runs inside the client's call";
    EXPECT_TRUE(testhost::PumpUntil([&] { return !Log.Clicks.empty(); }));
    EXPECT_EQ(Log.Clicks, std::vector<TBarCustomItem*>{New});
    // Pressing the button this way must leave no trace of a mouse or keyboard session: neither a
    // menu loop nor a captured mouse.
    EXPECT_FALSE(Bar->View()->State().Contains(vsInMenuLoop));
    EXPECT_EQ(::GetCapture(), nullptr);

    TAcc Disabled = ChildOf(Object, 4);
    EXPECT_EQ(Disabled->accDoDefaultAction(Self()), E_FAIL);
    // Gives a click that was wrongly queued the chance to arrive before the log is counted.
    testhost::Pump();
    EXPECT_EQ(Log.Clicks.size(), 1u) << "a disabled item is not clicked";
}

TEST_F(ToolbarAccTest, TakingFocusSelectsTheItemAndHandsTheToolbarTheKeyboard) {
    TAcc Button = ChildOf(Object, 1);
    // Taking the focus is accepted only as the sole flag. A refused combination selects nothing,
    // and the toolbar's own object does not support selection at all.
    EXPECT_EQ(Button->accSelect(SELFLAG_TAKEFOCUS | SELFLAG_TAKESELECTION, Self()), E_INVALIDARG);
    EXPECT_EQ(Bar->View()->Selected(), nullptr);
    EXPECT_EQ(Object->accSelect(SELFLAG_TAKEFOCUS, Self()), DISP_E_MEMBERNOTFOUND);

    // The state exists only while the loop runs, so the script's step stores it here and it is
    // checked after Run has returned.
    bool InLoop = false;
    long FocusedState = 0;
    VARIANT Focus;
    ::VariantInit(&Focus);
    TMenuScript Script;
    Script
        .Then([&] {
            InLoop = Bar->View()->State().Contains(vsInMenuLoop);
            FocusedState = StateOf(Button);
            Button->get_accFocus(&Focus);
        })
        .Key(VK_RIGHT)
        .Then([&] { EXPECT_EQ(StateOf(ChildOf(Object, 2)) & STATE_SYSTEM_FOCUSED, STATE_SYSTEM_FOCUSED); })
        .Key(VK_ESCAPE);
    // The call to accSelect is what starts the loop. The steps above then run inside it, and the
    // final Escape ends it, so that Run can return.
    Script.Run([&] { EXPECT_EQ(Button->accSelect(SELFLAG_TAKEFOCUS, Self()), S_OK); });
    EXPECT_TRUE(InLoop) << "the toolbar entered its loop once the call had returned";
    // Inside a loop the selected item is hot and focused at once, unlike the merely hot item under
    // the mouse in TheHotItemIsHotTracked.
    EXPECT_EQ(FocusedState, Focusable | STATE_SYSTEM_HOTTRACKED | STATE_SYSTEM_FOCUSED);
    EXPECT_EQ(Focus.vt, VT_I4);
    EXPECT_EQ(Focus.lVal, CHILDID_SELF);
    EXPECT_TRUE(Log.Clicks.empty());
    EXPECT_FALSE(Bar->View()->State().Contains(vsInMenuLoop));
    EXPECT_TRUE(Script.Failures().empty());
}

TEST_F(ToolbarAccTest, AHostedControlAnswersAsItsOwnWindow) {
    auto* Edit = new TEdit(Host.Form());
    Edit->SetWidth(60);
    // Giving the control the toolbar as its parent is enough to make it the sixth child; no item
    // is added by hand.
    Edit->SetParent(Bar);
    testhost::Pump();
    ASSERT_EQ(ChildCountOf(Object), 6);
    EXPECT_EQ(WindowOfObject(ChildOf(Object, 6)), Edit->Handle()) << "the system's object of the control's window";
    RECT Window;
    ::GetWindowRect(Edit->Handle(), &Window);
    VARIANT Hit;
    ASSERT_EQ(Object->accHitTest((Window.left + Window.right) / 2, (Window.top + Window.bottom) / 2, &Hit), S_OK);
    // The hit test hands over the system's object for the edit control, so a client goes on with
    // the control's own answers, such as its text.
    EXPECT_EQ(WindowOfObject(FromVariant(Hit)), Edit->Handle()) << "a point on the control gives its window";
}

// Each kind of item tells its own role; the text boxes give their text as their value.
TEST_F(ToolbarAccTest, ItemKindsAnswerTheirRoleAndTheTextBoxesTheirText) {
    constexpr long RoleDropDownGrid = 58;
    auto* Find = new TBarEditItem(Host.Form());
    Find->SetText("needle");
    auto* Themed = new TUiEditItem(Host.Form());
    Themed->SetText("thread");
    auto* Combo = new TUiComboBoxItem(Host.Form());
    Combo->SetText("pin");
    auto* Palette = new TUiSubmenuItem(Host.Form());
    Palette->SetCaption("Colours");
    // This turns the submenu's role into the grid's; without it a submenu item on a toolbar is a
    // button with a menu, like Open in the fixture.
    Palette->SetToolBoxPopup(true);
    auto* Plain = new TUiItem(Host.Form());
    Plain->SetCaption("Plain");
    struct Row {
        TBarCustomItem* Item;
        long Role;
        // The null pointer means that the call has to give S_FALSE and clear the stale string,
        // which is different from an empty text with S_OK.
        const char* Value; // null: none
    };
    const Row Rows[] = {
        {Find, ROLE_SYSTEM_TEXT, "needle"},       {Themed, ROLE_SYSTEM_TEXT, "thread"},
        {Combo, ROLE_SYSTEM_COMBOBOX, "pin"},     {Palette, RoleDropDownGrid, nullptr},
        {Plain, ROLE_SYSTEM_PUSHBUTTON, nullptr},
    };
    int DockRow = Bar->DockRow();
    for (const Row& R : Rows) {
        SCOPED_TRACE(R.Role);
        // A toolbar and a row each, so that none goes behind a chevron.
        TBarCustomToolbar* Own = AddToolbar();
        Own->SetDockRow(++DockRow);
        Own->Items()->Add(R.Item);
        testhost::Pump();
        TAcc Item = ChildOf(ClientObject(Own->Handle()), 1);
        ASSERT_TRUE(Item);
        EXPECT_EQ(RoleOf(Item), R.Role);
        BSTR Value = ::SysAllocString(L"stale");
        // Value is overwritten by the call in both branches, so the string made for the test is
        // kept here and freed at the end of the round.
        BSTR Stale = Value;
        const HRESULT Result = Item->get_accValue(Self(), &Value);
        if (R.Value) {
            EXPECT_EQ(Result, S_OK);
            EXPECT_EQ(TakeText(Value), R.Value);
        } else {
            EXPECT_EQ(Result, S_FALSE) << "no value";
            EXPECT_EQ(Value, nullptr);
        }
        ::SysFreeString(Stale);
    }
    BSTR Value = nullptr;
    EXPECT_EQ(Object->get_accValue(Self(), &Value), S_FALSE) << "the toolbar has none";
    EXPECT_EQ(Value, nullptr);
}

TEST_F(ToolbarAccTest, ItemsBehindTheChevronAreInvisibleChildren) {
    TBarCustomToolbar* Narrow = AddToolbar();
    const std::vector<std::string> Captions{"First button", "Second button", "Third button", "Fourth button",
                                            "Fifth button"};
    for (const std::string& Caption : Captions)
        AddItem(Narrow, Caption.c_str());
    Narrow->SetDockRow(Bar->DockRow() + 1);
    // Half of the toolbar's full width cannot hold all five buttons, so some of them have to go
    // behind the chevron.
    Host->SetClientWidth(Narrow->Width() / 2);
    testhost::Pump();
    TAcc Chevroned = ClientObject(Narrow->Handle());
    ASSERT_GE(ChildCountOf(Chevroned), 5);
    int HiddenCount = 0;
    for (long I = 1; I <= 5; ++I) {
        TAcc Child = ChildOf(Chevroned, I);
        EXPECT_EQ(NameOf(Child), Captions[static_cast<std::size_t>(I - 1)]);
        // Children count from 1 but items from 0, hence I - 1.
        const bool IsHidden = Narrow->View()->Find(Narrow->Items()->GetItem(I - 1))->HiddenByChevron();
        HiddenCount += IsHidden;
        // Behind the chevron an item swaps Focusable for invisible: it has exactly one of the two.
        // It stays a child with the same number, unlike an item made invisible by SetVisible.
        EXPECT_EQ(StateOf(Child) & (STATE_SYSTEM_INVISIBLE | Focusable), IsHidden ? STATE_SYSTEM_INVISIBLE : Focusable);
        EXPECT_EQ(DefaultActionOf(Child), "Press") << "the chevron's menu still reaches it";
    }
    // Without this check the test would also pass if the row had been wide enough and nothing was
    // hidden.
    EXPECT_GT(HiddenCount, 0) << "the row was too short for every item";
}

// --- The menu bar ----------------------------------------------------------------------------------------------------

class MenuBarAccTest : public AccTest {
public:
    // The toolbar is made the menu bar before its object is fetched. File has two entries, whose
    // clicks are logged, and Edit is a submenu without entries.
    MenuBarAccTest() {
        Bar = AddToolbar();
        File = AddItem(Bar, "&File", {tbsfSubmenu});
        Open = AddItem(Bar, "&Open", {}, File);
        Open->SetShortCut(ShortCut('O', {ssCtrl}));
        Save = AddItem(Bar, "&Save", {}, File);
        AddItem(Bar, "&Edit", {tbsfSubmenu});
        Bar->SetMenuBar(true);
        Log.Attach(Open);
        Log.Attach(Save);
        testhost::Pump();
        Object = ClientObject(Bar->Handle());
    }
    // The view of the submenu that is open at the moment, or null. Ask for it again in each step,
    // since it changes as menus open and close.
    TBarView* Popup() const { return Bar->View()->OpenViewerView(); }

    TBarCustomToolbar* Bar;
    TBarCustomItem* File;
    TBarCustomItem* Open;
    TBarCustomItem* Save;
    TClickLog Log;
    TAcc Object;
};

TEST_F(MenuBarAccTest, TheMenuBarNamesItsItemsAndTheirAltKeys) {
    const std::string Alt = SystemAltKeyName();
    EXPECT_EQ(RoleOf(Object), ROLE_SYSTEM_MENUBAR);
    // The bar itself answers with the Alt key alone, which activates it. Its items add their
    // letter to that.
    EXPECT_EQ(ShortcutOf(Object), Alt);
    EXPECT_EQ(ChildNames(Object), (std::vector<std::string>{"File", "Edit"}));
    TAcc FileObject = ChildOf(Object, 1);
    EXPECT_EQ(RoleOf(FileObject), ROLE_SYSTEM_MENUITEM);
    EXPECT_EQ(StateOf(FileObject), Focusable | STATE_SYSTEM_HASPOPUP);
    EXPECT_EQ(ShortcutOf(FileObject), Alt + "+f");
    EXPECT_EQ(DefaultActionOf(FileObject), "Open");
    EXPECT_EQ(ChildCountOf(FileObject), 0);
}

TEST_F(MenuBarAccTest, AnOpenSubmenuIsTheChildOfItsItem) {
    TAcc FileObject = ChildOf(Object, 1);
    TMenuScript Script;
    // The steps run while the menu loop is active. That is the only time the submenu has a view, a
    // window and an object to ask.
    Script.Click(Bar, CentreOf(Bar, File))
        .Then([&] {
            // A failed ASSERT inside a step leaves just this lambda, so the later steps of the
            // script still run.
            ASSERT_NE(Popup(), nullptr);
            ASSERT_EQ(ChildCountOf(FileObject), 1);
            EXPECT_EQ(DefaultActionOf(FileObject), "Close");
            TAcc Submenu = ChildOf(FileObject, 1);
            ASSERT_TRUE(Submenu);
            // The submenu can be reached from its item or from its window. Both ways must give one
            // object, or a client would take it for two menus.
            EXPECT_TRUE(SameObject(Submenu.Get(), ClientObject(HandleOf(Popup())).Get()))
                << "the popup window gives the same object";
            VARIANT First;
            ASSERT_EQ(FileObject->accNavigate(NAVDIR_FIRSTCHILD, Self(), &First), S_OK);
            EXPECT_TRUE(SameObject(FromVariant(First).Get(), Submenu.Get()));
            EXPECT_EQ(RoleOf(Submenu), ROLE_SYSTEM_MENUPOPUP);
            EXPECT_EQ(NameOf(Submenu), "File") << "named after the item that opened it";
            EXPECT_TRUE(SameObject(ParentOf(Submenu).Get(), FileObject.Get()));
            // In a popup the shortcut follows the name after a tab, as the menu shows it, while a
            // toolbar button's name leaves it out.
            EXPECT_EQ(ChildNames(Submenu), (std::vector<std::string>{"Open\tCtrl+O", "Save"}));
            TAcc EditObject = ChildOf(Object, 2);
            EXPECT_EQ(ChildCountOf(EditObject), 0) << "another item's submenu is not its child";
            IDispatch* NotMine = nullptr;
            EXPECT_EQ(EditObject->get_accChild(ChildId(1), &NotMine), E_INVALIDARG);
            VARIANT None;
            EXPECT_EQ(EditObject->accNavigate(NAVDIR_FIRSTCHILD, Self(), &None), S_FALSE);
            TAcc OpenObject = ChildOf(Submenu, 1);
            EXPECT_EQ(RoleOf(OpenObject), ROLE_SYSTEM_MENUITEM);
            EXPECT_EQ(ShortcutOf(OpenObject), "o") << "in a popup the letter alone";
            EXPECT_EQ(DefaultActionOf(OpenObject), "Execute");
            EXPECT_EQ(LocationOf(OpenObject), ScreenRectOf(Popup()->Find(Open)));
            const TPoint Centre = CentreOfRect(ScreenRectOf(Popup()->Find(Save)));
            VARIANT Hit;
            ASSERT_EQ(Submenu->accHitTest(Centre.X, Centre.Y, &Hit), S_OK);
            EXPECT_EQ(NameOf(FromVariant(Hit)), "Save");
        })
        .Key(VK_DOWN)
        .Then([&] {
            // Fetched anew, because the objects of the step before were local to it.
            TAcc Submenu = ChildOf(FileObject, 1);
            TAcc OpenObject = ChildOf(Submenu, 1);
            EXPECT_EQ(StateOf(OpenObject), Focusable | STATE_SYSTEM_HOTTRACKED | STATE_SYSTEM_FOCUSED);
            VARIANT Focus;
            ASSERT_EQ(OpenObject->get_accFocus(&Focus), S_OK);
            EXPECT_EQ(Focus.vt, VT_I4);
            EXPECT_EQ(ChildOf(Submenu, 2)->get_accFocus(&Focus), S_FALSE);
            EXPECT_EQ(Focus.vt, VT_EMPTY);
            // Closing happens within the call, unlike clicking: the next line finds the submenu
            // gone without any messages being pumped.
            EXPECT_EQ(FileObject->accDoDefaultAction(Self()), S_OK) << "Close";
            EXPECT_EQ(Popup(), nullptr) << "the submenu closed";
        });
    Script.Run();
    // The script sends no Escape, so it is the default action alone that ended the loop.
    EXPECT_FALSE(Bar->View()->State().Contains(vsInMenuLoop)) << "closing the menu bar's submenu ends its loop";
    EXPECT_TRUE(Log.Clicks.empty());
    EXPECT_TRUE(Script.Failures().empty());
}

TEST_F(MenuBarAccTest, TheDefaultActionOfAMenuEntryClicksIt) {
    TMenuScript Script;
    Script.Click(Bar, CentreOf(Bar, File)).Then([&] {
        ASSERT_NE(Popup(), nullptr);
        TAcc SaveObject = ChildNamed(ClientObject(HandleOf(Popup())), "Save");
        ASSERT_TRUE(SaveObject);
        EXPECT_EQ(SaveObject->accDoDefaultAction(Self()), S_OK);
    });
    Script.Run();
    // The click may still be waiting in the queue when the menu loop ends, so messages are pumped
    // until the log has it.
    testhost::PumpUntil([&] { return !Log.Clicks.empty(); });
    EXPECT_EQ(Log.Clicks, std::vector<TBarCustomItem*>{Save});
    EXPECT_EQ(Popup(), nullptr);
    EXPECT_FALSE(Bar->View()->State().Contains(vsInMenuLoop));
    EXPECT_TRUE(Script.Failures().empty());
}

TEST_F(MenuBarAccTest, TheDefaultActionOfAClosedMenuOpensIt) {
    TAcc FileObject = ChildOf(Object, 1);
    bool Opened = false;
    TMenuScript Script;
    // The steps run in the loop that the default action starts. Popup is tested for null first
    // because the submenu may not have opened. Two Escapes lead out of the submenu and then out of
    // the bar.
    Script.Then([&] { Opened = Popup() && Popup()->ParentItem() == File; }).Key(VK_ESCAPE).Key(VK_ESCAPE);
    Script.Run([&] { EXPECT_EQ(FileObject->accDoDefaultAction(Self()), S_OK); });
    EXPECT_TRUE(Opened);
    EXPECT_TRUE(Log.Clicks.empty());
    EXPECT_FALSE(Bar->View()->State().Contains(vsInMenuLoop));
}

// --- A context menu -----------------------------------------------------------------------------------------------

class PopupMenuAccTest : public AccTest {
public:
    PopupMenuAccTest() {
        Menu = new TBarPopupMenu(Host.Form());
        Cut = AddEntry("Cu&t");
        Cut->SetShortCut(ShortCut('X', {ssCtrl}));
        Copy = AddEntry("&Copy");
        More = AddEntry("&More", {tbsfSubmenu});
        AddEntry("Deeper", {}, More);
        Log.Attach(Copy);
    }
    // Without a parent the entry goes to the top level of the menu. The flags are given at
    // construction, which is how More becomes a submenu that Deeper can be added to.
    TBarCustomItem* AddEntry(const AnsiString& Caption, TBarItemStyleFlags Flags = {},
                             TBarCustomItem* Parent = nullptr) {
        auto* Item = new bartest::TFlagItem(Host.Form(), Flags);
        Item->SetCaption(Caption);
        (Parent ? Parent : Menu->Items())->Add(Item);
        return Item;
    }
    // Popup takes screen coordinates, hence the conversion. The tests call this as the start
    // action of Script.Run, so that the steps can act on the menu while it is open.
    void PopupAtHost() {
        const TPoint At = Host->ClientToScreen({40, 40});
        Menu->Popup(At.X, At.Y);
    }

    TBarPopupMenu* Menu;
    TBarCustomItem* Cut;
    TBarCustomItem* Copy;
    TBarCustomItem* More;
    TClickLog Log;
};

TEST_F(PopupMenuAccTest, AnOpenContextMenuAnswersAsAMenuPopup) {
    // Kept outside the steps because the second one needs the first menu's window again. By then
    // the submenu is open too, and ShownPopupWindow could find either.
    HWND Window = nullptr;
    TMenuScript Script;
    Script
        .Then([&] {
            Window = ShownPopupWindow();
            ASSERT_NE(Window, nullptr);
            TAcc Object = ClientObject(Window);
            ASSERT_TRUE(Object);
            EXPECT_EQ(RoleOf(Object), ROLE_SYSTEM_MENUPOPUP);
            char Text[64] = {};
            ::GetWindowTextA(Window, Text, sizeof Text);
            // The name is compared with whatever text the window has, so the test does not depend
            // on what that text is.
            EXPECT_EQ(NameOf(Object), Text) << "without a parent item the window's text names it";
            EXPECT_EQ(WindowOfObject(ParentOf(Object)), Window) << "its window's object is its parent";
            EXPECT_EQ(ChildNames(Object), (std::vector<std::string>{"Cut\tCtrl+X", "Copy", "More"}));
            TAcc CutObject = ChildOf(Object, 1);
            EXPECT_EQ(ShortcutOf(CutObject), "t");
            EXPECT_EQ(RoleOf(CutObject), ROLE_SYSTEM_MENUITEM);
            TAcc MoreObject = ChildOf(Object, 3);
            EXPECT_EQ(StateOf(MoreObject), Focusable | STATE_SYSTEM_HASPOPUP);
            EXPECT_EQ(DefaultActionOf(MoreObject), "Open");
            // Opens the submenu of More, whose effect is checked in the next step instead of right
            // after the call.
            EXPECT_EQ(MoreObject->accDoDefaultAction(Self()), S_OK);
        })
        .Then([&] {
            TAcc MoreObject = ChildOf(ClientObject(Window), 3);
            ASSERT_EQ(ChildCountOf(MoreObject), 1) << "the submenu opened";
            TAcc Submenu = ChildOf(MoreObject, 1);
            EXPECT_EQ(NameOf(Submenu), "More");
            EXPECT_EQ(ChildNames(Submenu), std::vector<std::string>{"Deeper"});
        })
        .Key(VK_ESCAPE)
        .Key(VK_ESCAPE);
    // One Escape closes the submenu and one the menu itself, after which Run can return.
    Script.Run([&] { PopupAtHost(); });
    EXPECT_TRUE(Log.Clicks.empty());
    EXPECT_TRUE(Script.Failures().empty());
}

TEST_F(PopupMenuAccTest, TheDefaultActionOfAnEntryClicksIt) {
    TMenuScript Script;
    Script.Then([&] {
        TAcc CopyObject = ChildNamed(ClientObject(ShownPopupWindow()), "Copy");
        ASSERT_TRUE(CopyObject);
        EXPECT_EQ(DefaultActionOf(CopyObject), "Execute");
        EXPECT_EQ(CopyObject->accDoDefaultAction(Self()), S_OK);
    });
    // The script has no Escape: choosing the entry has to close the menu by itself, and the check
    // for a shown popup window below confirms that it did.
    Script.Run([&] { PopupAtHost(); });
    testhost::PumpUntil([&] { return !Log.Clicks.empty(); });
    EXPECT_EQ(Log.Clicks, std::vector<TBarCustomItem*>{Copy});
    EXPECT_EQ(ShownPopupWindow(), nullptr);
    EXPECT_TRUE(Script.Failures().empty());
}

} // namespace
