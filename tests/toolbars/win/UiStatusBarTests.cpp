// The themed status bar: panels laid out by view and stretch priority, child controls placed in their panels
// and moved between them, painting through the current theme (recorded, and for real through the default
// theme), the size grip and its hit test, and panel clicks from real mouse input.
#include "tests/platform/win/TestHost.h"
#include "tests/toolbars/win/DefaultThemeTesting.h"
#include "tests/toolbars/win/RecordingTheme.h"

#include "platform/core/Exceptions.h"
#include "platform/win/ImgList.h"
#include "platform/win/StdCtrls.h"
#include "toolbars/Ui.h"
#include "toolbars/UiStatusBars.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// The defaults give a plain fixed panel, so a case names only what differs: view priority 100 is
// never hidden for want of room, stretch priority 0 takes no spare width, and a MaxSize of 0 is no
// limit.
struct TPanelSpec {
    int Size;
    int ViewPriority = 100;
    int StretchPriority = 0;
    int MaxSize = 0;
};

class StatusBarTest : public ::testing::Test {
protected:
    StatusBarTest() {
        Bar->SetParent(Host.Form());
        // The parent is set first, as a child window cannot be created without one.
        Bar->HandleNeeded();
    }
    void MakePanels(const std::vector<TPanelSpec>& Specs) {
        // Update lives to the end of the method, so clearing and refilling fall within one update
        // of the collection. Panel pointers taken before this call are no longer valid.
        TCollectionUpdate Update(Bar->Panels());
        Bar->Panels()->Clear();
        for (const TPanelSpec& S : Specs) {
            TUiStatusPanel* P = Bar->Panels()->Add();
            P->SetSize(S.Size);
            P->SetViewPriority(S.ViewPriority);
            P->SetStretchPriority(S.StretchPriority);
            P->SetMaxSize(S.MaxSize);
        }
    }
    // Each panel as "left-right", "-" when not placed, "!" after it when it ends at the edge.
    std::vector<std::string> Layout() {
        Bar->ArrangePanels();
        std::vector<std::string> Result;
        for (int I = 0; I < Bar->Panels()->Count(); ++I) {
            const TUiStatusPanel* P = Bar->Panels()->Items(I);
            if (!P->Placed()) {
                EXPECT_TRUE(P->PanelRect().IsEmpty());
                Result.push_back("-");
                continue;
            }
            Result.push_back(std::to_string(P->PanelRect().Left) + "-" + std::to_string(P->PanelRect().Right) +
                             (P->AtEdge() ? "!" : ""));
        }
        return Result;
    }

    testhost::THost Host;
    TUiStatusBar* Bar = new TUiStatusBar(Host.Form());
};

TEST_F(StatusBarTest, PanelsHideByViewPriorityAndStretchByStretchPriority) {
    struct TCase {
        const char* What;
        int Width;
        std::vector<TPanelSpec> Panels;
        std::vector<std::string> Expected;
    };
    // In the first case the fixed panels take 55 + 4 * 35 = 195, and the stretching one gets the
    // rest up to 663. In the second, 200 has to fit into 120: dropping priority 20 leaves 150, and
    // dropping 60 leaves 100, which fits. At width 80 the second panel starts at 50 and is placed
    // though it ends at 100, while the third would start at 100 and is not.
    const TCase Cases[] = {
        {"the main window's bar: the stretching panel takes the rest and ends at the edge",
         663,
         {{55}, {35}, {35}, {35}, {35}, {50, 100, 1}},
         {"0-55", "55-90", "90-125", "125-160", "160-195", "195-663!"}},
        {"too narrow: the lowest view priority goes first, 100 never",
         120,
         {{50, 100}, {50, 20}, {50, 60}, {50, 100}},
         {"0-50", "-", "-", "50-100"}},
        {"a panel whose left edge falls beyond the width is not placed, even with 100",
         80,
         {{50, 100}, {50, 100}, {50, 100}},
         {"0-50", "50-100", "-"}},
        {"only one panel is left in the work list however narrow", 30, {{50, 40}, {50, 50}}, {"-", "0-50"}},
        {"the higher stretch priority takes all spare width", 300, {{50, 100, 1}, {50, 100, 2}}, {"0-50", "50-300!"}},
        {"MaxSize caps a panel and passes the rest on", 300, {{50, 100, 1}, {50, 100, 2, 80}}, {"0-220", "220-300!"}},
        {"view priority 0 is never shown", 300, {{50, 0}, {50}}, {"-", "0-50"}},
        {"a MaxSize not above Size is no limit", 200, {{50, 100, 1, 40}}, {"0-200!"}},
    };
    // With an alignment in force the form would set the bar's width and override SetWidth.
    Bar->SetAlign(alNone);
    // In the MaxSize case 300 - 100 leaves 200 to spare. The panel with stretch priority 2 is
    // served first but stops at 80, taking 30; the other 170 go to the panel with priority 1,
    // which ends at 50 + 170 = 220.
    for (const TCase& C : Cases) {
        Bar->SetWidth(C.Width);
        MakePanels(C.Panels);
        EXPECT_EQ(Layout(), C.Expected) << C.What;
    }
}

TEST_F(StatusBarTest, PanelControlsFollowTheirPanels) {
    Bar->SetAlign(alNone);
    Bar->SetWidth(300);
    MakePanels({{100}, {100, 50}});
    auto* Edit = new TEdit(Host.Form());
    TUiStatusPanel* First = Bar->Panels()->Items(0);
    TUiStatusPanel* Second = Bar->Panels()->Items(1);
    First->SetControl(Edit);
    EXPECT_EQ(Edit->Parent(), Bar);
    EXPECT_EQ(Bar->Panels()->Count(), 2) << "a control given to a panel makes no panel of its own";
    const TUiMargins M = Bar->PaneMargins();
    EXPECT_EQ(Edit->BoundsRect(), TRect(M.LeftWidth, 2 + M.TopHeight, 100 - M.RightWidth, 22 - M.BottomHeight));

    Second->SetControl(Edit);
    EXPECT_EQ(First->Control(), nullptr) << "a control held by another panel moves";
    EXPECT_EQ(Bar->Panels()->FindPanel(Edit), Second);
    EXPECT_EQ(Edit->Left(), 100 + M.LeftWidth);

    Second->SetViewPriority(0);
    EXPECT_EQ(Edit->BoundsRect(), TRect()) << "a hidden panel's control goes to the empty rectangle";

    // Changed while the panel is hidden, so the new setting has to take effect when the panel is
    // shown again.
    Second->SetFramed(false);
    Second->SetViewPriority(100);
    EXPECT_EQ(Edit->BoundsRect(), TRect(100, 2, 200, 22)) << "unframed: the whole panel";

    // Second is freed along with the control and must not be used after this.
    delete Edit;
    EXPECT_EQ(Bar->Panels()->Count(), 1) << "a control leaving the bar frees its panel";
}

// Records CM_SHOWINGCHANGED reaching an edit control.
class TShowingEdit : public TEdit {
public:
    using TEdit::TEdit;
    int ShowingChanges = 0;
    void Dispatch(TMessage& Message) override {
        if (Message.Msg == CM_SHOWINGCHANGED)
            ++ShowingChanges;
        TEdit::Dispatch(Message);
    }
};

TEST_F(StatusBarTest, ClearingAPanelsControlTellsOnlyThePreviousControl) {
    Bar->SetWidth(300);
    MakePanels({{100}});
    auto* Edit = new TShowingEdit(Host.Form());
    TUiStatusPanel* Panel = Bar->Panels()->Items(0);
    Panel->SetControl(Edit);
    // Placing the control may already have sent the message, so the count starts afresh here.
    Edit->ShowingChanges = 0;
    Panel->SetControl(nullptr);
    EXPECT_EQ(Panel->Control(), nullptr);
    EXPECT_EQ(Edit->ShowingChanges, 1);
    EXPECT_NO_THROW(Panel->SetControl(nullptr)) << "none again changes nothing";
    EXPECT_EQ(Edit->ShowingChanges, 1);
}

// The bar cannot sit inside itself, nor the form inside its own child. A refused call must leave
// the panel empty, and the same panel then serves for the second try.
TEST_F(StatusBarTest, APanelCannotHoldTheBarOrItsParents) {
    MakePanels({{100}});
    TUiStatusPanel* Panel = Bar->Panels()->Items(0);
    for (TControl* Own : {static_cast<TControl*>(Bar), static_cast<TControl*>(Host.Form())}) {
        try {
            Panel->SetControl(Own);
            ADD_FAILURE() << "no error";
        } catch (const EInvalidOperation& E) {
            EXPECT_STREQ(E.what(), "Can't insert own parent");
        }
        EXPECT_EQ(Panel->Control(), nullptr);
    }
}

// Here the control is parented to the bar directly, with no panel named, and the bar makes one for
// it. The display name is the control's name in brackets only until the panel has a caption.
TEST_F(StatusBarTest, AWindowedChildGetsAPanel) {
    MakePanels({});
    auto* Edit = new TEdit(Host.Form());
    Edit->SetName("Clock");
    Edit->SetParent(Bar);
    ASSERT_EQ(Bar->Panels()->Count(), 1);
    EXPECT_EQ(Bar->Panels()->Items(0)->Control(), Edit);
    EXPECT_EQ(Bar->Panels()->Items(0)->GetDisplayName(), "[ Clock ]");
    Bar->Panels()->Items(0)->SetCaption("Time");
    EXPECT_EQ(Bar->Panels()->Items(0)->GetDisplayName(), "Time");
}

class StatusBarPaint : public StatusBarTest {
protected:
    // The fixture is built anew for each test while the theme registration outlives it, so the
    // name is registered only once. The panels give the tests a framed one, a disabled one and an
    // unframed one that takes the rest of the width.
    StatusBarPaint() {
        if (!IsThemeRegistered("StatusBar.Recording"))
            RegisterTheme("StatusBar.Recording", UiThemeClass<uitest::TRecordingTheme>());
        Host->SetBounds(Host->Left(), Host->Top(), 400, 200);
        MakePanels({{55}, {35}, {50, 100, 1}});
        Bar->Panels()->Items(0)->SetCaption("12:00");
        Bar->Panels()->Items(1)->SetCaption("NUM");
        Bar->Panels()->Items(1)->SetEnabled(false);
        Bar->Panels()->Items(2)->SetCaption("Ready");
        Bar->Panels()->Items(2)->SetFramed(false);
    }
    // The current theme is shared by the whole program; going back to Default keeps the recording
    // theme out of later tests.
    ~StatusBarPaint() override { SelectTheme("Default"); }
};

TEST_F(StatusBarPaint, TheThemePaintsBackgroundPanesAndGrip) {
    SelectTheme("StatusBar.Recording");
    auto* Theme = uitest::TRecordingTheme::Last();
    ASSERT_NE(Theme, nullptr);
    // The layout is brought up to date before the log is cleared, so that the log holds just the
    // calls made while painting.
    Bar->UpdatePanels();
    Theme->Clear();
    testhost::PaintControl(Bar);
    std::vector<std::string> Painted;
    // Boils the log down to short strings. From operation 31 it keeps the text after the last
    // space, from operation 12 the text between the first two quotes: with quotes at 0 and 4, that
    // is 4 - 0 - 1 = 3 characters. Other operations are left out.
    for (const uitest::TThemeCall& Call : Theme->Log) {
        if (Call.Operation == 31)
            Painted.push_back("part " + Call.Text.substr(Call.Text.rfind(' ') + 1));
        if (Call.Operation == 12) {
            const std::size_t Open = Call.Text.find('"');
            Painted.push_back(Call.Text.substr(Open + 1, Call.Text.find('"', Open + 1) - Open - 1) +
                              (Call.Text.find(" disabled") != std::string::npos ? " disabled" : ""));
        }
    }
    const int W = Bar->ClientWidth();
    ASSERT_TRUE(Bar->SizeGripVisible()) << "the bar ends where the form's client area does";
    EXPECT_EQ(Painted,
              (std::vector<std::string>{"part 0", "part 1", "12:00", "part 1", "NUM disabled", "Ready", "part 3"}))
        << "the last panel is unframed, so no pane part 2";
    EXPECT_EQ(Bar->Panels()->Items(2)->PanelRect().Right, W);
}

TEST_F(StatusBarPaint, TheDefaultThemePaintsFramesAndCaptions) {
    uitest::TClassicLook Classic;
    SelectTheme("Default");
    Bar->Panels()->Items(2)->SetFramed(true);
    Bar->UpdatePanels();
    // Painting over a ground colour of its own shows up a spot that the bar leaves unpainted.
    auto Surface = testhost::PaintControl(Bar, uitest::Ground);
    const TColor Face = uitest::Sys(clBtnFace);
    const TColor Shadow = uitest::Sys(clBtnShadow);
    const TRect First = Bar->Panels()->Items(0)->PanelRect();
    EXPECT_EQ(Surface->Pixel(First.Left, First.Top + 1), Shadow) << "the pane's sunken frame";
    EXPECT_EQ(Surface->CountColor(TRect(0, 0, Bar->Width(), Bar->Height()), uitest::Ground), 0)
        << "the background covers the bar";
    // Cut in from the panel's edges to leave out the frame, so pixels that differ from the face
    // colour belong to the caption.
    const TRect Text(First.Left + 2, First.Top + 2, First.Right - 3, First.Bottom - 2);
    EXPECT_GT(Text.Width() * Text.Height() - Surface->CountColor(Text, Face), 5) << "the caption shows";
    const TRect Grip = Bar->SizeGripRect();
    EXPECT_GT(Grip.Width() * Grip.Height() - Surface->CountColor(Grip, Face), 3) << "the grip's lines";

    EXPECT_EQ(Surface->CountColor(Text, clRed), 0);
    Bar->Panels()->Items(0)->FontSettings()->SetColor(clRed);
    Surface = testhost::PaintControl(Bar, uitest::Ground);
    EXPECT_GT(Surface->CountColor(Text, clRed), 5) << "the panel's font settings colour its caption";
}

TEST_F(StatusBarPaint, PanelImagesStandAtTheAlignedSideAndDisabledOnesAreNotDrawnPlain) {
    uitest::TClassicLook Classic;
    SelectTheme("Default");
    constexpr TColor Green = 0x00FF00;
    auto* Images = new TImageList(Host.Form(), 8, 8);
    TBitmap Image;
    Image.SetSize(8, 8);
    Image.Canvas()->Brush()->SetColor(Green);
    // The whole 8 by 8 bitmap is green and the mask colour does not occur in it, so one plainly
    // drawn image adds exactly 64 green pixels. A count of 64 in one half of a panel means that
    // the image lies wholly there.
    Image.Canvas()->FillRect({0, 0, 8, 8});
    Images->AddMasked(&Image, clFuchsia);
    Bar->SetImages(Images);
    for (int I = 0; I < 3; ++I)
        Bar->Panels()->Items(I)->SetImageIndex(0);
    Bar->Panels()->Items(0)->SetAlignment(taRightJustify);
    Bar->UpdatePanels();
    auto Surface = testhost::PaintControl(Bar, uitest::Ground);

    auto Half = [](const TRect& R, bool Left) {
        const int Mid = (R.Left + R.Right) / 2;
        return Left ? TRect(R.Left, R.Top, Mid, R.Bottom) : TRect(Mid, R.Top, R.Right, R.Bottom);
    };
    const TRect Ready = Bar->Panels()->Items(2)->PanelRect();
    EXPECT_EQ(Surface->CountColor(Half(Ready, true), Green), 64) << "left aligned: the image at the left";
    const TRect Clock = Bar->Panels()->Items(0)->PanelRect();
    EXPECT_EQ(Surface->CountColor(Half(Clock, false), Green), 64) << "right aligned: the image at the right";
    EXPECT_EQ(Surface->CountColor(Half(Clock, true), Green), 0);
    EXPECT_EQ(Surface->CountColor(Bar->Panels()->Items(1)->PanelRect(), Green), 0)
        << "a disabled panel's image is drawn in its disabled state";
}

TEST_F(StatusBarPaint, SizeGripResizesTheFormOnlyWhereItShows) {
    const TRect Grip = Bar->SizeGripRect();
    const TPoint Inside = Bar->ClientToScreen({Grip.Right - 2, Grip.Bottom - 2});
    auto HitTest = [&] { return ::SendMessageA(Bar->Handle(), WM_NCHITTEST, 0, MAKELPARAM(Inside.X, Inside.Y)); };
    EXPECT_EQ(HitTest(), HTBOTTOMRIGHT);
    Bar->SetSizeGrip(false);
    EXPECT_EQ(HitTest(), HTCLIENT);
    Bar->SetSizeGrip(true);

    Bar->SetAlign(alNone);
    // The alignment is dropped first because it would hold the bar at the bottom. Ten pixels up,
    // part of the form shows below the bar, and the grip would no longer sit in the form's corner.
    Bar->SetTop(Bar->Top() - 10);
    EXPECT_FALSE(Bar->SizeGripVisible()) << "something lies below the bar";
    Bar->SetAlign(alBottom);
    EXPECT_TRUE(Bar->SizeGripVisible());
    Host->SetWindowState(wsMaximized);
    EXPECT_FALSE(Bar->SizeGripVisible());
    Host->SetWindowState(wsNormal);
}

TEST_F(StatusBarPaint, AClickReachesThePanelUnderTheMouse) {
    std::vector<TUiStatusPanel*> Clicked;
    struct TSink : TObject {
        std::vector<TUiStatusPanel*>* Log;
        void Panel(TUiCustomStatusBar*, TUiStatusPanel* P) { Log->push_back(P); }
    } Sink;
    Sink.Log = &Clicked;
    Bar->OnPanelClick = {&Sink, &TSink::Panel};
    Bar->OnPanelDblClick = {&Sink, &TSink::Panel};
    Bar->UpdatePanels();
    const TRect Second = Bar->Panels()->Items(1)->PanelRect();
    const TPoint At{(Second.Left + Second.Right) / 2, (Second.Top + Second.Bottom) / 2};
    // The real cursor is put on the same spot as the click, so the panel is found whether the bar
    // goes by the message or by the cursor.
    const TPoint Screen = Bar->ClientToScreen(At);
    ::SetCursorPos(Screen.X, Screen.Y);
    testhost::Click(Bar, At.X, At.Y);
    EXPECT_EQ(Clicked, std::vector<TUiStatusPanel*>{Bar->Panels()->Items(1)});
    Clicked.clear();
    testhost::DoubleClick(Bar, At.X, At.Y);
    // The clicks that make up a double click may be logged too, so only the last entry is
    // compared.
    EXPECT_EQ(Clicked.back(), Bar->Panels()->Items(1));
}

} // namespace
