// Tests of the accessibility objects' lives and of what the framework announces: objects go when their
// clients let go (also from other threads), outlive their views safely, the menu events reach a WinEvent hook
// in order, and without the accessibility library or the event routine nothing is made or announced while
// the toolbars work as before.
#include "tests/toolbars/win/BarAccTestSupport.h"

#include "toolbars/BarItemPopup.h"

#include <atomic>
#include <functional>
#include <thread>

using namespace acctest;
using bartest::TMenuScript;

namespace {

// Every test here measures against one number: the live objects counted once the toolbar and its
// three items stand. A toolbar's or item's object made by a test then shows up as exactly one
// more, and a freed one as one less. A test that deletes Bar must not touch Bar or Items
// afterwards.
class LifetimeTest : public AccTest {
public:
    LifetimeTest() {
        Bar = AddToolbar();
        for (const char* Caption : {"&One", "&Two", "&Three"})
            Items.push_back(AddItem(Bar, Caption));
        testhost::Pump();
        // Counted last, after the pending messages have run, so that whatever the setup itself
        // makes belongs to the baseline and not to the test.
        Baseline = detail::LiveAccObjectCount();
    }

    TBarCustomToolbar* Bar;
    std::vector<TBarCustomItem*> Items;
    int Baseline = 0;
};

TEST_F(LifetimeTest, ObjectsLiveWhileClientsHoldThem) {
    TAcc Object = ClientObject(Bar->Handle());
    ASSERT_TRUE(Object);
    EXPECT_EQ(detail::LiveAccObjectCount(), Baseline + 1);
    {
        TAcc One = ChildOf(Object, 1);
        TAcc Two = ChildOf(Object, 2);
        // The toolbar's object plus those of the first two items: 1 + 2 = 3.
        EXPECT_EQ(detail::LiveAccObjectCount(), Baseline + 3);
        // The second request gives a further reference to the same object. The temporary drops it
        // at the end of the statement, so the count stays at three.
        EXPECT_TRUE(SameObject(ChildOf(Object, 1).Get(), One.Get())) << "a held object is handed out again";
        EXPECT_EQ(detail::LiveAccObjectCount(), Baseline + 3);
    }
    EXPECT_EQ(detail::LiveAccObjectCount(), Baseline + 1) << "released items' objects are freed";
    EXPECT_EQ(NameOf(ChildOf(Object, 1)), "One") << "and made anew when asked again";
    // The view's object is kept differently from the items' objects: losing its last client does
    // not free it, and the count falls back to the baseline only when the toolbar is deleted.
    Object.Reset();
    EXPECT_EQ(detail::LiveAccObjectCount(), Baseline + 1) << "the toolbar keeps its own object";
    delete Bar;
    EXPECT_EQ(detail::LiveAccObjectCount(), Baseline);
}

// What a client still holding objects gets once the toolbar is gone: E_FAIL where the answer needs it, the
// fixed answers still, and every out-value empty.
TEST_F(LifetimeTest, ObjectsOutlivingTheirToolbarAnswerWithoutIt) {
    // Both references are taken before the toolbar is deleted and held until the end, so every
    // call below reaches an object whose view or viewer is gone.
    TAcc View = ClientObject(Bar->Handle());
    TAcc Item = ChildOf(View, 2);
    ASSERT_TRUE(View && Item);
    delete Bar;
    testhost::Pump();

    // One call with the result expected from each kind of object. The std::function lets the
    // wrapped method pointers and the plain lambdas share one table.
    struct Row {
        const char* Call;
        std::function<HRESULT(IAccessible*)> Run;
        HRESULT OfView;
        HRESULT OfItem;
    };
    // Wraps a text getter so that Out starts as a real string: only a call that clears the
    // out-value itself passes the check. Get is captured by value because the returned lambda
    // outlives this call.
    auto Text = [](HRESULT (IAccessible::*Get)(VARIANT, BSTR*)) {
        return [Get](IAccessible* A) {
            BSTR Out = ::SysAllocString(L"stale");
            // The getter overwrites the pointer without freeing what it pointed to, so the test
            // keeps a second copy to free the string.
            BSTR Stale = Out;
            const HRESULT Result = (A->*Get)(Self(), &Out);
            EXPECT_EQ(Out, nullptr);
            ::SysFreeString(Stale);
            return Result;
        };
    };
    // The same idea for VARIANT answers: the value starts as the number 5, and only an object that
    // empties it on failure leaves VT_EMPTY.
    auto Variant = [](std::function<HRESULT(IAccessible*, VARIANT*)> Get) {
        return [Get](IAccessible* A) {
            VARIANT Out;
            Out.vt = VT_I4;
            Out.lVal = 5;
            const HRESULT Result = Get(A, &Out);
            EXPECT_EQ(Out.vt, VT_EMPTY);
            return Result;
        };
    };
    // The two columns differ where the toolbar's answer is fixed but the item's depends on the
    // item. The default action is one case: the toolbar still says S_FALSE, while the item can
    // only say E_FAIL.
    const Row Rows[] = {
        {"get_accName", Text(&IAccessible::get_accName), E_FAIL, E_FAIL},
        {"get_accKeyboardShortcut", Text(&IAccessible::get_accKeyboardShortcut), E_FAIL, E_FAIL},
        {"get_accDefaultAction", Text(&IAccessible::get_accDefaultAction), S_FALSE, E_FAIL},
        {"get_accHelp", Text(&IAccessible::get_accHelp), S_FALSE, S_FALSE},
        {"get_accDescription", Text(&IAccessible::get_accDescription), S_FALSE, S_FALSE},
        {"get_accRole", Variant([](IAccessible* A, VARIANT* V) { return A->get_accRole(Self(), V); }), E_FAIL, E_FAIL},
        {"get_accState", Variant([](IAccessible* A, VARIANT* V) { return A->get_accState(Self(), V); }), E_FAIL,
         E_FAIL},
        {"get_accFocus", Variant([](IAccessible* A, VARIANT* V) { return A->get_accFocus(V); }), S_FALSE, E_FAIL},
        {"accHitTest", Variant([](IAccessible* A, VARIANT* V) { return A->accHitTest(1, 1, V); }), E_FAIL, E_FAIL},
        {"accNavigate",
         Variant([](IAccessible* A, VARIANT* V) { return A->accNavigate(NAVDIR_FIRSTCHILD, Self(), V); }), E_FAIL,
         E_FAIL},
        {"get_accChildCount",
         [](IAccessible* A) {
             long Count = 9;
             const HRESULT Result = A->get_accChildCount(&Count);
             EXPECT_EQ(Count, 0);
             return Result;
         },
         E_FAIL, E_FAIL},
        {"get_accParent",
         [](IAccessible* A) {
             // Any non-null pointer would do as a start value. It is never called or released,
             // only expected to be replaced by null.
             IDispatch* Parent = reinterpret_cast<IDispatch*>(A);
             const HRESULT Result = A->get_accParent(&Parent);
             EXPECT_EQ(Parent, nullptr);
             return Result;
         },
         E_FAIL, E_FAIL},
        {"get_accChild",
         [](IAccessible* A) {
             IDispatch* Child = reinterpret_cast<IDispatch*>(A);
             const HRESULT Result = A->get_accChild(ChildId(1), &Child);
             EXPECT_EQ(Child, nullptr);
             return Result;
         },
         E_FAIL, E_FAIL},
        {"accLocation",
         [](IAccessible* A) {
             long L = 1, T = 1, W = 1, H = 1;
             const HRESULT Result = A->accLocation(&L, &T, &W, &H, Self());
             // The bitwise or is zero only if all four values are zero, so one check covers them
             // all.
             EXPECT_EQ(L | T | W | H, 0);
             return Result;
         },
         E_FAIL, E_FAIL},
        {"accSelect", [](IAccessible* A) { return A->accSelect(SELFLAG_TAKEFOCUS, Self()); }, DISP_E_MEMBERNOTFOUND,
         E_FAIL},
        {"accDoDefaultAction", [](IAccessible* A) { return A->accDoDefaultAction(Self()); }, S_FALSE, E_FAIL},
    };
    for (const Row& R : Rows) {
        SCOPED_TRACE(R.Call);
        EXPECT_EQ(R.Run(View.Get()), R.OfView) << "the toolbar's object";
        EXPECT_EQ(R.Run(Item.Get()), R.OfItem) << "an item's object";
    }
    // The calls have neither made nor freed anything: the two objects left are the ones View and
    // Item hold. With the toolbar's own reference gone, resetting both must now free both, unlike
    // in the test above.
    EXPECT_EQ(detail::LiveAccObjectCount(), Baseline + 2);
    View.Reset();
    Item.Reset();
    EXPECT_EQ(detail::LiveAccObjectCount(), Baseline);
}

TEST_F(LifetimeTest, AnEntryOfAClosedMenuAnswersWithoutIt) {
    TBarCustomItem* File = AddItem(Bar, "&File", {tbsfSubmenu});
    AddItem(Bar, "&Print", {}, File);
    testhost::Pump();
    // The steps below capture these by reference and fill them while the script runs, so they are
    // declared outside the steps and are still held after the menu has closed.
    TAcc Entry;
    TAcc Menu;
    TMenuScript Script;
    Script.Click(Bar, CentreOf(Bar, File))
        .Then([&] {
            // A failing ASSERT inside a step returns from that lambda only, not from the test.
            ASSERT_NE(Bar->View()->OpenViewerView(), nullptr);
            Menu = ClientObject(HandleOf(Bar->View()->OpenViewerView()));
            Entry = ChildOf(Menu, 1);
            EXPECT_EQ(NameOf(Entry), "Print");
        })
        .Key(VK_ESCAPE)
        .Then([&] {
            // The first Escape has closed the popup while the script is still running, so the
            // objects are asked right after their window has gone. The second Escape then ends the
            // menu.
            EXPECT_EQ(Bar->View()->OpenViewerView(), nullptr);
            BSTR Name = nullptr;
            EXPECT_EQ(Entry->get_accName(Self(), &Name), E_FAIL);
            EXPECT_EQ(Entry->accDoDefaultAction(Self()), E_FAIL);
            EXPECT_EQ(Menu->get_accName(Self(), &Name), E_FAIL);
            EXPECT_EQ(Entry->get_accHelp(Self(), &Name), S_FALSE);
            EXPECT_EQ(Name, nullptr);
        })
        .Key(VK_ESCAPE);
    Script.Run();
    EXPECT_TRUE(Script.Failures().empty());
    Entry.Reset();
    Menu.Reset();
    // The toolbar is still alive, but nobody asked its window for an object. The count therefore
    // returns to the baseline itself and not to one above it.
    EXPECT_EQ(detail::LiveAccObjectCount(), Baseline);
}

// Clients on other threads release the items' objects all at once while this thread keeps asking for them:
// the live-object list and the viewers' links stay whole.
TEST_F(LifetimeTest, ReleasesOnOtherThreadsKeepTheListWhole) {
    // With the fixture's three items this makes 64: "Item 0" is child 4 and "Item 60" is child 64.
    for (int I = 0; I < 61; ++I)
        AddItem(Bar, ("Item " + std::to_string(I)).c_str());
    testhost::Pump();
    TBarView* View = Bar->View();
    const int Viewers = View->ViewerCount();
    constexpr int Threads = 4;
    for (int Round = 0; Round < 50; ++Round) {
        // The references are dealt out in turn, so 64 objects would give each of the four threads
        // 16, and neighbouring viewers' objects are released by different threads. Held is
        // complete before a thread starts and outlives them all, which keeps the captured
        // references to its shares valid.
        std::vector<std::vector<IDispatch*>> Held(Threads);
        for (int I = 0; I < Viewers; ++I)
            if (IDispatch* Object = View->Viewers(I)->GetAccObject())
                Held[static_cast<std::size_t>(I % Threads)].push_back(Object);
        // A starting gate: each thread takes one off and spins until the count is zero. This
        // thread waits at the same gate, so that its own requests overlap the releases.
        std::atomic<int> Waiting = Threads;
        std::vector<std::thread> Releasers;
        for (auto& Share : Held)
            Releasers.emplace_back([&Share, &Waiting] {
                // Every thread starts releasing at the same moment.
                --Waiting;
                while (Waiting.load() > 0)
                    std::this_thread::yield();
                for (IDispatch* Object : Share)
                    Object->Release();
            });
        while (Waiting.load() > 0)
            std::this_thread::yield();
        // Meanwhile this thread asks again, racing the last releases.
        for (int I = 0; I < Viewers; ++I)
            if (IDispatch* Object = View->Viewers(I)->GetAccObject())
                Object->Release();
        // The count is settled only when every thread has finished. The join must also come before
        // the ASSERT below, because leaving the test with a running std::thread would end the
        // process.
        for (std::thread& Releaser : Releasers)
            Releaser.join();
        ASSERT_EQ(detail::LiveAccObjectCount(), Baseline) << "round " << Round;
    }
    TAcc Object = ClientObject(Bar->Handle());
    EXPECT_EQ(NameOf(ChildOf(Object, 64)), "Item 60") << "the viewers make working objects afterwards";
}

// An answer to WM_GETOBJECT that no client picks up keeps its object for the client it waits for, until the
// objects are cut off from their clients at the end of the run.
TEST_F(LifetimeTest, AnAnswerNoClientPickedUpIsCutOffAtTheEnd) {
    // The id is negative, so it goes through DWORD to keep the sign from spreading into the upper
    // half of a 64-bit LPARAM. The answer is above zero but is never turned into an interface
    // pointer.
    EXPECT_GT(::SendMessageA(Bar->Handle(), WM_GETOBJECT, 0, static_cast<LPARAM>(static_cast<DWORD>(OBJID_CLIENT))), 0);
    delete Bar;
    // The unclaimed answer still holds its object although the toolbar is gone.
    // DisconnectAccObjects is what lets go of it.
    EXPECT_EQ(detail::LiveAccObjectCount(), Baseline + 1);
    DisconnectAccObjects();
    EXPECT_EQ(detail::LiveAccObjectCount(), Baseline);
}

// --- Events ---------------------------------------------------------------------------------------------------------

class EventTest : public AccTest {
public:
    // The order of the items fixes the child numbers in the expected events: File is child 1 of
    // the bar, and Open and Save are children 1 and 2 of its popup.
    EventTest() {
        Bar = AddToolbar();
        File = AddItem(Bar, "&File", {tbsfSubmenu});
        AddItem(Bar, "&Open", {}, File);
        AddItem(Bar, "&Save", {}, File);
        AddItem(Bar, "&Edit", {tbsfSubmenu});
        Bar->SetMenuBar(true);
        testhost::Pump();
    }
    // The menu opens by a click, the selection moves down twice, Escape closes the submenu and then the menu.
    void WorkTheMenu() {
        // Cleared because a test may work the menu more than once, and a handle left from an
        // earlier run would hide a menu that failed to open.
        Popup = nullptr;
        TMenuScript Script;
        Script.Click(Bar, CentreOf(Bar, File))
            .Then([&] {
                if (TBarView* Opened = Bar->View()->OpenViewerView())
                    Popup = HandleOf(Opened);
            })
            .Key(VK_DOWN)
            .Key(VK_DOWN)
            .Key(VK_ESCAPE)
            .Key(VK_ESCAPE);
        Script.Run();
        testhost::Pump();
        EXPECT_TRUE(Script.Failures().empty());
        EXPECT_FALSE(Bar->View()->State().Contains(vsInMenuLoop));
    }

    TBarCustomToolbar* Bar;
    TBarCustomItem* File;
    // Read while the popup is open and used afterwards only for comparison, since the window
    // itself is gone by then.
    HWND Popup = nullptr;
};

TEST_F(EventTest, AMenuAnnouncesItsStartPopupsFocusAndEndInOrder) {
    TEventRecorder Recorder;
    HWND BarWindow = Bar->Handle();
    // Focus events count only for known windows. The bar has to be named here, while the popup
    // becomes known through its own start event.
    Recorder.Watch(BarWindow);
    WorkTheMenu();
    ASSERT_NE(Popup, nullptr);
    // The click gives the first three events and the two Down keys the focus on children 1 and 2.
    // The first Escape returns the focus to the bar's child 1 before the popup announces its end,
    // and the second ends the menu.
    const std::vector<TAccEvent> Expected{
        {EVENT_SYSTEM_MENUSTART, BarWindow, CHILDID_SELF},
        {EVENT_OBJECT_FOCUS, BarWindow, 1},
        {EVENT_SYSTEM_MENUPOPUPSTART, Popup, CHILDID_SELF},
        {EVENT_OBJECT_FOCUS, Popup, 1},
        {EVENT_OBJECT_FOCUS, Popup, 2},
        {EVENT_OBJECT_FOCUS, BarWindow, 1},
        {EVENT_SYSTEM_MENUPOPUPEND, Popup, CHILDID_SELF},
        {EVENT_SYSTEM_MENUEND, BarWindow, CHILDID_SELF},
    };
    EXPECT_EQ(Recorder.Events(), Expected);
}

// --- Without the library or the event routine ----------------------------------------------------------------------

TEST_F(EventTest, WithoutTheLibraryNoObjectIsMadeButTheMenuWorksAndIsAnnounced) {
    // A library that does not exist, and one that loads but lacks the entry points.
    for (const char* Library : {"quill-no-such-library.dll", "kernel32.dll"}) {
        SCOPED_TRACE(Library);
        // Lasts for one round of the loop. The null second argument leaves the event routine
        // bound, which is why events are still expected below.
        TRebound Rebound(Library, nullptr);
        const int Baseline = detail::LiveAccObjectCount();
        EXPECT_FALSE(LoadAccessibilityLibrary());
        EXPECT_EQ(::SendMessageA(Bar->Handle(), WM_GETOBJECT, 0, OBJID_CLIENT), 0) << "left to the system";
        TAcc Object = ClientObject(Bar->Handle());
        ASSERT_TRUE(Object) << "the system's own object";
        EXPECT_NE(RoleOf(Object), ROLE_SYSTEM_MENUBAR);
        EXPECT_EQ(Bar->View()->GetAccObject(), nullptr);
        EXPECT_EQ(Bar->View()->Viewers(0)->GetAccObject(), nullptr);
        // A non-null start value, never used as an object, so that the null below proves the
        // failing call cleared it.
        IDispatch* Standard = reinterpret_cast<IDispatch*>(Bar);
        EXPECT_FALSE(WindowAccessibleObject(Bar->Handle(), Standard));
        EXPECT_EQ(Standard, nullptr);

        TEventRecorder Recorder;
        Recorder.Watch(Bar->Handle());
        WorkTheMenu();
        EXPECT_NE(Popup, nullptr) << "the menu opened";
        EXPECT_FALSE(Recorder.Events().empty()) << "events need only the event routine";
        EXPECT_EQ(detail::LiveAccObjectCount(), Baseline);
    }
    EXPECT_TRUE(LoadAccessibilityLibrary()) << "bound again afterwards";
}

TEST_F(EventTest, WithoutTheEventRoutineNothingIsAnnounced) {
    // The reverse of the test above: null leaves the accessibility library bound, and kernel32.dll
    // loads but has no event routine to offer.
    TRebound Rebound(nullptr, "kernel32.dll");
    TEventRecorder Recorder;
    Recorder.Watch(Bar->Handle());
    WorkTheMenu();
    EXPECT_NE(Popup, nullptr) << "the menu opened";
    EXPECT_TRUE(Recorder.Events().empty());
    EXPECT_EQ(RoleOf(ClientObject(Bar->Handle())), ROLE_SYSTEM_MENUBAR) << "the objects do not need it";
}

TEST_F(EventTest, OtherObjectIdsAreLeftToTheSystem) {
    const int Baseline = detail::LiveAccObjectCount();
    // The ids are cast through DWORD for the same reason as OBJID_CLIENT above: negative ones must
    // not be sign-extended.
    for (LONG Id : {OBJID_WINDOW, OBJID_MENU, OBJID_VSCROLL})
        EXPECT_EQ(::SendMessageA(Bar->Handle(), WM_GETOBJECT, 0, static_cast<LPARAM>(static_cast<DWORD>(Id))), 0) << Id;
    EXPECT_EQ(detail::LiveAccObjectCount(), Baseline) << "no object was made";
}

} // namespace
