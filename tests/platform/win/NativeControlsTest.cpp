// What every wrapper of a system control shares: a new window keeps the state, colours and fonts come from the
// control, notifications pass the control's replaceable window procedure, windows placed in a control are
// painted again after its frame, and an exception in a handler stays inside the window procedure.
#include "platform/win/ComCtrls.h"
#include "platform/win/ExtCtrls.h"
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

// Places wrappers of system controls on a host form and compares what they say with what Windows
// says: brushes, fonts, device contexts and update regions are read through the API as well as
// through the wrapper. Messages that the system or a child control would send are mostly sent by
// hand, so the reply or the side effect can be checked as soon as the call returns. Handlers are
// methods of small local objects that record what reached them. The two tests that loop over a
// table of cases delete each control before the next one is made.
constexpr TColor Blue = 0xFF0000;

class NativeControlsTest : public ::testing::Test {
protected:
    THost Host;
};

// The state is described four times from the window alone: after making, after RecreateWnd, and
// after the control has left its parent and come back. A property held only by the window would be
// lost at the first new handle.
TEST_F(NativeControlsTest, ANewWindowShowsTheStateTheOldOneHad) {
    for (const auto& Case : StateCases()) {
        TWinControl* Control = Case.Make(Host.Form());
        EXPECT_EQ(Case.Describe(Control), Case.Expected) << Case.What;
        Control->RecreateWnd();
        EXPECT_EQ(Case.Describe(Control), Case.Expected) << Case.What << ", after a new window";
        // A window lost with its parent's keeps the state too.
        Control->SetParent(nullptr);
        // Without a parent the control has no window at all, so the next description can come only
        // from what the wrapper kept itself.
        EXPECT_FALSE(Control->HandleAllocated());
        Control->SetParent(Host.Form());
        EXPECT_EQ(Case.Describe(Control), Case.Expected) << Case.What << ", after leaving the parent";
        delete Control;
    }
}

TEST_F(NativeControlsTest, ColoursAndFontsAreTheControls) {
    struct TCase {
        const char* What;
        std::function<TWinControl*(TWinControl*)> Make;
        // The colour question this kind of control puts to its parent. A check box asks as a
        // static, not as a button.
        UINT Message;
    };
    const std::vector<TCase> Cases{
        {"edit", [](TWinControl* P) { return Place<TEdit>(P); }, WM_CTLCOLOREDIT},
        {"memo", [](TWinControl* P) { return Place<TMemo>(P); }, WM_CTLCOLOREDIT},
        {"list box", [](TWinControl* P) { return Place<TListBox>(P); }, WM_CTLCOLORLISTBOX},
        {"check box", [](TWinControl* P) { return Place<TCheckBox>(P); }, WM_CTLCOLORSTATIC},
        {"static text", [](TWinControl* P) { return Place<TStaticText>(P); }, WM_CTLCOLORSTATIC},
        {"button", [](TWinControl* P) { return Place<TButton>(P); }, WM_CTLCOLORBTN},
    };
    // Stands in for the device context a control would pass. Nothing is drawn on it; its text and
    // background colours are read after each message.
    TDibSurface Surface(4, 4);
    for (const auto& Case : Cases) {
        TWinControl* Control = Case.Make(Host.Form());
        Control->SetColor(clRed);
        // TColor has its bytes in the order of a COLORREF, blue highest, so 0xFF0000 can be
        // compared directly with GetTextColor.
        Control->Font()->SetColor(Blue);
        Control->Font()->SetName("Courier New");
        // The question goes to the parent's window with the asking control's handle in the LPARAM,
        // as the system sends it. The host must pass it on to that control, whose brush handle is
        // the answer.
        const LRESULT Brush = ::SendMessageA(Host->Handle(), Case.Message, reinterpret_cast<WPARAM>(Surface.DC()),
                                             reinterpret_cast<LPARAM>(Control->Handle()));
        EXPECT_EQ(Brush, reinterpret_cast<LRESULT>(Control->Brush()->Handle())) << Case.What;
        EXPECT_EQ(Control->Brush()->Color(), clRed) << Case.What;
        EXPECT_EQ(::GetTextColor(Surface.DC()), Blue) << Case.What;
        EXPECT_EQ(::GetBkColor(Surface.DC()), clRed) << Case.What;
        EXPECT_EQ(Query(Control->Handle(), WM_GETFONT), reinterpret_cast<std::intptr_t>(Control->Font()->Handle()))
            << Case.What;
        delete Control;
    }
    // The parts of a combo box ask the combo box.
    auto* Combo = Place<TComboBox>(Host.Form());
    Combo->SetColor(clRed);
    // The edit is a child of the combo box, so the combo box's window gets the question and
    // answers with its own brush, without the form taking part.
    EXPECT_EQ(::SendMessageA(Combo->Handle(), WM_CTLCOLOREDIT, reinterpret_cast<WPARAM>(Surface.DC()),
                             reinterpret_cast<LPARAM>(Combo->EditHandle())),
              reinterpret_cast<LRESULT>(Combo->Brush()->Handle()));
}

TEST_F(NativeControlsTest, SystemControlsPaintInTheControlsColour) {
    auto* Edit = Place<TEdit>(Host.Form());
    Edit->SetColor(clRed);
    auto* Tree = Place<TTreeView>(Host.Form());
    Tree->SetColor(clRed);
    auto* View = Place<TListView>(Host.Form());
    View->SetColor(clRed);
    for (TWinControl* Control :
         {static_cast<TWinControl*>(Edit), static_cast<TWinControl*>(Tree), static_cast<TWinControl*>(View)}) {
        // The sample lies six pixels in from the right edge at half height, past the border. The
        // controls are empty, so the background is what shows there.
        auto Surface = PaintControl(Control);
        EXPECT_EQ(Surface->Pixel(Control->Width() - 6, Control->Height() / 2), clRed) << Control->ClassName();
    }
}

TEST_F(NativeControlsTest, AControlCanvasGivesItsWindowDCBackWhenTheMessageEnds) {
    auto* Tabs = Place<TCustomTabControl>(Host.Form());
    // Measuring outside a message makes the canvas fetch a window DC, which stays allocated until
    // some message to the control ends. WM_NULL does nothing else, so it shows that the end of a
    // message is enough.
    EXPECT_EQ(Tabs->Canvas()->TextWidth("Wide"), TextExtentOf(Tabs->Canvas()->Font(), "Wide").cx);
    ASSERT_TRUE(Tabs->Canvas()->HandleAllocated());
    ::SendMessageA(Tabs->Handle(), WM_NULL, 0, 0);
    EXPECT_FALSE(Tabs->Canvas()->HandleAllocated());
    // A handler inside a message draws on the window, and the DC goes back at the message's end.
    struct TDrawer : TObject {
        bool Held = false;
        void Change(TObject* Sender) {
            auto* Control = static_cast<TCustomTabControl*>(Sender);
            Control->Canvas()->TextOut(0, 0, "x");
            // Recorded inside the handler, while the click's message is still running. After Click
            // returns the DC must be gone, so both moments are needed.
            Held = Control->Canvas()->HandleAllocated();
        }
    } Drawer;
    Tabs->OnChange = {&Drawer, &TDrawer::Change};
    Tabs->Tabs()->Add("one");
    Tabs->Tabs()->Add("two");
    const TRect Second = Tabs->TabRect(1);
    // The first tab is current once it is added, so pressing the second one changes the selection
    // and raises OnChange.
    Click(Tabs, Second.Left + 4, Second.Top + 4);
    EXPECT_TRUE(Drawer.Held);
    EXPECT_FALSE(Tabs->Canvas()->HandleAllocated());
}

TEST_F(NativeControlsTest, AReplacedWindowProcedureSeesTheReflectedNotifications) {
    auto* Button = Place<TButton>(Host.Form());
    TEventLog Log;
    Button->OnClick = {&Log, &TEventLog::Click};
    struct TFilter : TObject {
        TWndMethod Previous;
        bool Swallow = true;
        void Filter(TMessage& Message) {
            // The button's WM_COMMAND goes to its parent, which sends it back to the button as
            // CN_COMMAND. Holding it back here must therefore stop OnClick.
            if (Swallow && Message.Msg == CN_COMMAND)
                return;
            Previous(Message);
        }
    } Filter;
    Filter.Previous = Button->WindowProc;
    Button->WindowProc = {&Filter, &TFilter::Filter};
    Click(Button, 5, 5);
    EXPECT_TRUE(Log.Entries.empty());
    Filter.Swallow = false;
    Click(Button, 5, 5);
    // Put back before Filter goes out of scope, since the button lives on with the form and would
    // call into a dead object.
    Button->WindowProc = Filter.Previous;
    EXPECT_EQ(Log.Entries, (std::vector<std::string>{"click"}));
}

TEST_F(NativeControlsTest, WindowsPlacedInASystemControlArePaintedAgainAfterItsFrame) {
    // A themed edit paints its frame by filling its whole window; what lies in it must be painted over that.
    auto* Edit = Place<TEdit>(Host.Form());
    Edit->SetBounds(10, 10, 120, 24);
    auto* Inside = new TPanel(Host.Form());
    Inside->SetBounds(100, 2, 16, 16);
    Inside->SetParent(Edit);
    // Lets the first paints finish, so that the update region is empty before the frame is painted
    // and a later one can come only from WM_NCPAINT.
    Pump();
    RECT Update{};
    ASSERT_FALSE(::GetUpdateRect(Inside->Handle(), &Update, FALSE));
    ::SendMessageA(Edit->Handle(), WM_NCPAINT, 1, 0);
    // An update region is what is expected here, not a finished paint: the panel is marked for
    // painting and does it when its WM_PAINT comes.
    EXPECT_TRUE(::GetUpdateRect(Inside->Handle(), &Update, FALSE));
}

TEST_F(NativeControlsTest, AnExceptionInAHandlerIsReportedAndStaysInsideTheWindowProcedure) {
    struct TThrower : TObject {
        std::vector<std::string> Reports;
        void Notify(TObject*) { throw EInvalidOperation("notify"); }
        void Key(TObject*, char&) { throw EInvalidOperation("key"); }
        void Node(TObject*, TTreeNode*) { throw EInvalidOperation("node"); }
        void Draw(TWinControl*, int, TRect, TOwnerDrawState) { throw EInvalidOperation("draw"); }
        void Report(TObject*, Exception& E) { Reports.push_back(E.Message()); }
    } Thrower;
    // Application is shared by the whole test program, so its handler is saved here and put back
    // before the assertions, one of which can leave the test early.
    TExceptionEvent Saved = Application->OnException;
    Application->OnException = {&Thrower, &TThrower::Report};

    auto* Button = Place<TButton>(Host.Form());
    Button->OnClick = {&Thrower, &TThrower::Notify};
    ::SendMessageA(Button->Handle(), BM_CLICK, 0, 0);

    auto* Combo = Place<TComboBox>(Host.Form());
    Combo->OnKeyPress = {&Thrower, &TThrower::Key};
    ::SendMessageA(Combo->EditHandle(), WM_CHAR, 'a', 1);

    auto* Tree = Place<TTreeView>(Host.Form());
    Tree->OnChange = {&Thrower, &TThrower::Node};
    Tree->Items()->Add(nullptr, "a")->SetSelected(true);

    auto* List = new TListBox(Host.Form());
    // Set before the parent is, so the window is made once, already owner-drawn.
    List->SetStyle(lbOwnerDrawFixed);
    List->OnDrawItem = {&Thrower, &TThrower::Draw};
    List->SetParent(Host.Form());
    List->Items()->Add("x");
    PaintControl(List);

    Application->OnException = Saved;
    ASSERT_GE(Thrower.Reports.size(), 4u);
    // Painting may draw the item more than once and add further "draw" reports, so the first four
    // are compared and the rest are left open.
    EXPECT_EQ(std::vector<std::string>(Thrower.Reports.begin(), Thrower.Reports.begin() + 4),
              (std::vector<std::string>{"notify", "key", "node", "draw"}));
}

} // namespace
