// The main window as an assistive client sees it: its menu bar and a toolbar asked through
// AccessibleObjectFromWindow, and a menu opened, an entry carried out and the menu closed by the client alone,
// with the events the window announces meanwhile.
#include "app/MainWindow.h"
#include "app/ProgramFolder.h"

#include "tests/platform/win/TestHost.h"
#include "tests/toolbars/win/BarAccTestSupport.h"
#include "toolbars/BarCommon.h"
#include "toolbars/UiContainers.h"
#include "toolbars/UiStatusBars.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

using namespace acctest;
using namespace testhost;

namespace {

// The names of the accessible viewers of a view, as a client should read them: captions without their
// ampersands.
std::vector<std::string> ShownCaptions(TBarView* View) {
    std::vector<std::string> Names;
    for (int I = 0; I < View->ViewerCount(); ++I)
        if (TBarItemViewer* Viewer = View->Viewers(I); Viewer->IsAccessible())
            Names.push_back(RemoveAmpersands(Viewer->GetCaptionText()));
    return Names;
}

class MainFormAccessibility : public ::testing::Test {
protected:
    MainFormAccessibility() : Form(new TMainForm(Application)) {}
    // Showing can fail; in SetUp the failure stays this test's, as the destructor still frees the window.
    void SetUp() override {
        Form->Show();
        Form->ShowViewArea();
        Pump();
    }
    ~MainFormAccessibility() override {
        Pump();
        delete Form;
    }

    // The program answers clients from a single-threaded apartment on its main thread.
    struct TApartment {
        const HRESULT Started = ::CoInitialize(nullptr);
        ~TApartment() {
            if (SUCCEEDED(Started))
                ::CoUninitialize();
        }
    } Com;
    THost Host;
    TTempFolder Folder;
    TProgramFolderScope ProgramFolderInPlace{Folder.Path()};
    TMainForm* Form;
};

TEST_F(MainFormAccessibility, TheMenuBarAndAToolbarAnswerWithTheirItems) {
    ASSERT_TRUE(SUCCEEDED(Com.Started));
    TAcc Menu = ClientObject(Form->Menu->Handle());
    ASSERT_TRUE(Menu);
    const std::string Alt = SystemAltKeyName();
    EXPECT_EQ(RoleOf(Menu), ROLE_SYSTEM_MENUBAR);
    EXPECT_EQ(ShortcutOf(Menu), Alt);
    EXPECT_EQ(ChildNames(Menu), (std::vector<std::string>{"File", "Edit", "Find", "View", "Insert", "Tags", "Tools",
                                                          "Wizards", "Window", "Help"}));
    struct TEntry {
        long Child;
        std::string Shortcut;
    };
    for (const TEntry& Entry : {TEntry{1, Alt + "+f"}, TEntry{3, Alt + "+i"}, TEntry{9, Alt + "+d"}}) {
        SCOPED_TRACE(Entry.Child);
        TAcc Item = ChildOf(Menu, Entry.Child);
        EXPECT_EQ(RoleOf(Item), ROLE_SYSTEM_MENUITEM);
        EXPECT_EQ(StateOf(Item), STATE_SYSTEM_FOCUSABLE | STATE_SYSTEM_HASPOPUP);
        EXPECT_EQ(ShortcutOf(Item), Entry.Shortcut);
        EXPECT_EQ(DefaultActionOf(Item), "Open");
        EXPECT_EQ(LocationOf(Item), ScreenRectOf(Form->Menu->View()->Viewers(Entry.Child - 1)));
    }

    TBarView* Standard = Form->TBToolbar2->View();
    TAcc Bar = ClientObject(Form->TBToolbar2->Handle());
    ASSERT_TRUE(Bar);
    EXPECT_EQ(RoleOf(Bar), ROLE_SYSTEM_TOOLBAR);
    EXPECT_EQ(NameOf(Bar), "Standart");
    const std::vector<std::string> Names = ChildNames(Bar);
    EXPECT_EQ(Names, ShownCaptions(Standard));
    ASSERT_GE(Names.size(), 3u);
    EXPECT_EQ((std::vector<std::string>(Names.begin(), Names.begin() + 3)),
              (std::vector<std::string>{"New", "Open", "Save"}));
    // Every shown button is where the screen shows it, and a point on it finds it.
    long Child = 0;
    for (int I = 0; I < Standard->ViewerCount(); ++I) {
        TBarItemViewer* Viewer = Standard->Viewers(I);
        if (!Viewer->IsAccessible())
            continue;
        TAcc Button = ChildOf(Bar, ++Child);
        SCOPED_TRACE(NameOf(Button));
        const TRect Expected = ScreenRectOf(Viewer);
        EXPECT_EQ(LocationOf(Button), Expected);
        if (!Viewer->Show())
            continue;
        VARIANT Hit;
        ASSERT_EQ(Bar->accHitTest((Expected.Left + Expected.Right) / 2, (Expected.Top + Expected.Bottom) / 2, &Hit),
                  S_OK);
        EXPECT_TRUE(SameObject(FromVariant(Hit).Get(), Button.Get()));
    }
}

// The client opens the View menu, reads the Status Bar entry (checked), carries it out and so hides the
// status bar; the window announces the menu's start, its popup, the focus and the end in that order.
TEST_F(MainFormAccessibility, AClientCarriesOutAMenuEntryAndHearsTheMenuGo) {
    ASSERT_TRUE(SUCCEEDED(Com.Started));
    ASSERT_TRUE(Form->UiStatusBar1->Visible());
    TAcc Menu = ClientObject(Form->Menu->Handle());
    TAcc View = ChildNamed(Menu, "View");
    ASSERT_TRUE(View);
    HWND MenuWindow = Form->Menu->Handle();
    HWND PopupWindow = nullptr;
    long StatusChild = 0;
    TEventRecorder Recorder;
    Recorder.Watch(MenuWindow);

    bartest::TMenuScript Script;
    Script.Then([&] {
        ASSERT_EQ(ChildCountOf(View), 1) << "the View menu is open";
        EXPECT_EQ(DefaultActionOf(View), "Close");
        TAcc Popup = ChildOf(View, 1);
        PopupWindow = Form->Menu->View()->OpenViewerView()->Window()->Handle();
        EXPECT_TRUE(SameObject(Popup.Get(), ClientObject(PopupWindow).Get())) << "its window gives the same object";
        EXPECT_TRUE(SameObject(ParentOf(Popup).Get(), View.Get())) << "the item that opened it is its parent";
        EXPECT_EQ(RoleOf(Popup), ROLE_SYSTEM_MENUPOPUP);
        EXPECT_EQ(NameOf(Popup), "View");
        const std::vector<std::string> Names = ChildNames(Popup);
        EXPECT_EQ(Names, ShownCaptions(Form->Menu->View()->OpenViewerView()));
        StatusChild = static_cast<long>(std::find(Names.begin(), Names.end(), "Status Bar") - Names.begin()) + 1;
        TAcc Status = ChildNamed(Popup, "Status Bar");
        ASSERT_TRUE(Status);
        EXPECT_EQ(StateOf(Status), STATE_SYSTEM_FOCUSABLE | STATE_SYSTEM_CHECKED);
        EXPECT_EQ(StateOf(ChildOf(Popup, 1)),
                  STATE_SYSTEM_FOCUSABLE | STATE_SYSTEM_CHECKED | STATE_SYSTEM_HOTTRACKED | STATE_SYSTEM_FOCUSED)
            << "a menu opened from the keyboard selects its first entry, Browser, shown and so checked";
        EXPECT_EQ(DefaultActionOf(Status), "Execute");
        EXPECT_EQ(Status->accDoDefaultAction(Self()), S_OK);
    });
    Script.Run([&] { EXPECT_EQ(View->accDoDefaultAction(Self()), S_OK); });
    PumpUntil([&] { return !Form->UiStatusBar1->Visible(); });
    EXPECT_TRUE(Script.Failures().empty());
    EXPECT_FALSE(Form->UiStatusBar1->Visible()) << "the entry's command ran";
    EXPECT_FALSE(Form->MenuItem("Status1")->Checked());
    EXPECT_FALSE(Form->Menu->View()->State().Contains(vsInMenuLoop));
    EXPECT_EQ(ChildCountOf(View), 0) << "the menu closed";

    ASSERT_NE(PopupWindow, nullptr);
    // The View item takes the focus, the menu opens from the keyboard on its first entry, the client's choice
    // takes the focus, and the popup goes before the menu ends.
    const long ViewChild = 4;
    const std::vector<TAccEvent> Expected{
        {EVENT_SYSTEM_MENUSTART, MenuWindow, CHILDID_SELF},
        {EVENT_OBJECT_FOCUS, MenuWindow, ViewChild},
        {EVENT_SYSTEM_MENUPOPUPSTART, PopupWindow, CHILDID_SELF},
        {EVENT_OBJECT_FOCUS, PopupWindow, 1},
        {EVENT_OBJECT_FOCUS, PopupWindow, StatusChild},
        {EVENT_SYSTEM_MENUPOPUPEND, PopupWindow, CHILDID_SELF},
        {EVENT_SYSTEM_MENUEND, MenuWindow, CHILDID_SELF},
    };
    EXPECT_EQ(Recorder.Events(), Expected);
}

} // namespace
