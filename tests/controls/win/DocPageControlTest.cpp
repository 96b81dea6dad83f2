// The document tab control: pages against tabs in their two index spaces, the active page and where the focus
// goes, closing by the glyph with its veto, hover tracking, Ctrl+Tab, inherited colours and the margins.
#include "controls/DocPageControl.h"
#include "platform/win/FormDecl.h"
#include "platform/win/StdCtrls.h"
#include "tests/platform/win/EventLog.h"
#include "tests/platform/win/NativeControlTesting.h"
#include "tests/platform/win/TestHost.h"

#include <gtest/gtest.h>

#include <commctrl.h>

#include <set>
#include <string>
#include <vector>

using namespace testhost;
using namespace nativetest;

namespace {

TPoint Centre(const TRect& R) {
    return {(R.Left + R.Right) / 2, (R.Top + R.Bottom) / 2};
}

class TPageLog : public TEventLog {
public:
    // The answer CanClose gives. A test changes it between clicks to refuse a close first and then
    // allow it.
    bool AllowClose = true;
    void CanClose(TObject* Sender, bool& Result) {
        // The question is logged before it is answered, so a refused close still leaves its
        // "canclose" entry.
        Add("canclose", Sender);
        Result = AllowClose;
    }
    void Close(TObject* Sender) { Add("close", Sender); }
    void Show(TObject* Sender) { Add("show", Sender); }
    void Hide(TObject* Sender) { Add("hide", Sender); }
    // Logs no sender, so the entry is plain "changing", whether or not the change is then allowed.
    void Changing(TObject*, bool& Allow) {
        Add("changing");
        Allow = AllowChange;
    }
    bool AllowChange = true;
};

class DocPageControlTest : public ::testing::Test {
protected:
    THost Host;
    TPageLog Log;

    // Each caption also becomes the page's component name, so captions must be valid identifiers
    // and must not repeat among the components of the form. A test that makes a second control
    // passes its own Name for the same reason.
    TDocPageControl* MakePages(std::initializer_list<const char*> Captions, const char* Name = "Tabs") {
        auto* Pages = Place<TDocPageControl>(Host.Form(), Name);
        Pages->SetBounds(0, 0, 380, 200);
        for (const char* Caption : Captions)
            AddPage(Pages, Caption);
        return Pages;
    }
    TDocTabSheet* AddPage(TDocPageControl* Pages, const char* Caption) {
        // The form owns the page, not the control. A page that is closed and detached therefore
        // stays alive, and tests can still query it.
        auto* Page = new TDocTabSheet(Host.Form());
        Page->SetName(Caption);
        Page->SetCaption(Caption);
        // Joining the control comes last, so the tab is created with its caption already known.
        Page->SetPageControl(Pages);
        return Page;
    }
    // A control set up as the program's document tabs are, Width wide, with no page yet.
    TDocPageControl* MakeDocumentTabs(int Width) {
        // The width goes into the name, as in "Tabs300", which keeps controls of different widths
        // apart on one form.
        TDocPageControl* Pages = MakePages({}, ("Tabs" + std::to_string(Width)).c_str());
        Pages->SetWidth(Width);
        Pages->SetHotTrack(true);
        Pages->SetTabStyle(TDocPageControl::tsDotNet);
        Pages->SetTabHeight(20);
        Pages->TabMargin()->SetLeftMargin(4);
        Pages->TabMargin()->SetTopMargin(2);
        return Pages;
    }
    // Press and release are sent separately because closing needs both: the press can choose the
    // tab and the release acts on the glyph.
    void ClickAt(TDocPageControl* Pages, TPoint P) {
        MouseDown(Pages, mbLeft, P.X, P.Y);
        MouseUp(Pages, mbLeft, P.X, P.Y);
    }
};

TEST_F(DocPageControlTest, HiddenPagesHaveNoTabAndAClickMapsTheTabToItsPage) {
    TDocPageControl* Pages = MakePages({"A", "B", "C"});
    TDocTabSheet* C = Pages->Pages(2);
    Pages->Pages(1)->SetTabVisible(false);
    EXPECT_EQ(Pages->Tabs()->Count(), 2);
    // With B hidden the tabs are A and C, so C is page 2 but tab 1. B keeps its place among the
    // pages and has tab index -1 and an empty rectangle.
    EXPECT_EQ(C->PageIndex(), 2);
    EXPECT_EQ(C->TabIndex(), 1);
    EXPECT_EQ(Pages->Pages(1)->TabIndex(), -1);
    EXPECT_EQ(Pages->PageTabRect(2), Pages->TabRect(1));
    EXPECT_EQ(Pages->PageTabRect(1), TRect{});
    const TPoint Second = Centre(Pages->TabRect(1));
    // The point lies on tab 1, yet the answer is 2, because PageIndexAt speaks of pages and not of
    // tabs.
    EXPECT_EQ(Pages->PageIndexAt(Second.X, Second.Y), 2);
    Pages->OnChange = {&Log, &TEventLog::Change};
    Click(Pages, Second.X, Second.Y);
    EXPECT_EQ(Pages->ActivePage(), C);
    EXPECT_TRUE(C->Visible());
    EXPECT_FALSE(Pages->Pages(0)->Visible());
    // A single entry: the click reports one change, although it hides one page and shows another.
    EXPECT_EQ(Log.Entries, (std::vector<std::string>{"change Tabs"}));
}

TEST_F(DocPageControlTest, HidingTheActivePageSelectsTheTabNowAtItsPlace) {
    TDocPageControl* Pages = MakePages({"A", "B", "C"});
    struct TCase {
        int Active;
        int Expected;
    };
    // The middle tab gives way to the next; the last to the one before it.
    for (const TCase& Case : {TCase{1, 2}, TCase{2, 1}}) {
        Pages->SetActivePage(Pages->Pages(Case.Active));
        Pages->Pages(Case.Active)->SetTabVisible(false);
        EXPECT_EQ(Pages->ActivePage(), Pages->Pages(Case.Expected)) << Case.Active;
        EXPECT_EQ(Pages->TabIndex(), Pages->ActivePage()->TabIndex());
        Pages->Pages(Case.Active)->SetTabVisible(true);
        EXPECT_EQ(Pages->ActivePage(), Pages->Pages(Case.Expected)) << "showing a tab keeps the active page";
        // The tab returns to its old place: for Active 1 the string there is 'A' + 1, that is "B".
        EXPECT_EQ(Pages->Tabs()->Strings(Case.Active), std::string(1, static_cast<char>('A' + Case.Active)));
    }
}

TEST_F(DocPageControlTest, PageIndexMovesTheTabAndRefusesPlacesOutsideThePages) {
    TDocPageControl* Pages = MakePages({"A", "B", "C"});
    TDocTabSheet* C = Pages->Pages(2);
    Pages->SetActivePage(C);
    C->SetPageIndex(0);
    // Moving C to the front changes its tab index from 2 to 0. The control's TabIndex has to
    // follow, so that the same page stays active.
    EXPECT_EQ(Pages->Tabs()->Text(), "C\r\nA\r\nB\r\n");
    EXPECT_EQ(Pages->TabIndex(), 0);
    EXPECT_EQ(Pages->ActivePage(), C);
    // With three pages the places run from 0 to 2. PageCount itself is refused too, since a move
    // adds no place at the end.
    for (int Bad : {-1, Pages->PageCount()}) {
        try {
            C->SetPageIndex(Bad);
            ADD_FAILURE() << Bad << " was accepted";
        } catch (const EListError& E) {
            EXPECT_EQ(std::string(E.Message()), std::to_string(Bad) +
                                                    " is an invalid PageIndex value.  PageIndex must be between 0 "
                                                    "and 2");
        }
    }
    EXPECT_EQ(C->PageIndex(), 0);
}

TEST_F(DocPageControlTest, TheFocusFollowsTheActivePageToItsFirstControl) {
    TDocPageControl* Pages = MakePages({"A", "B", "C"});
    auto* EditA = Place<TEdit>(Pages->Pages(0));
    auto* EditB = Place<TEdit>(Pages->Pages(1));
    // The focus starts inside the page about to be hidden, which is the case in which the control
    // has to move it.
    EditA->SetFocus();
    Pages->SetActivePage(Pages->Pages(1));
    EXPECT_EQ(Host->ActiveControl(), EditB);
    // A page with nothing to focus takes the focus itself.
    Pages->SetActivePage(Pages->Pages(2));
    EXPECT_EQ(Host->ActiveControl(), Pages->Pages(2));
    // The focus elsewhere stays where it is.
    auto* Outside = Place<TEdit>(Host.Form());
    // Places the edit at 250, below the 200 pixels the pages cover, so that it lies clear of them.
    Outside->SetTop(250);
    Outside->SetFocus();
    Pages->SetActivePage(Pages->Pages(0));
    EXPECT_EQ(Host->ActiveControl(), Outside);
}

TEST_F(DocPageControlTest, APageOfAnotherControlIsNotMadeActive) {
    TDocPageControl* Pages = MakePages({"A", "B"});
    auto* Other = Place<TDocPageControl>(Host.Form());
    TDocTabSheet* Stranger = AddPage(Other, "X");
    Pages->SetActivePage(Stranger);
    // Page A is active though no test code chose it: the first page added becomes the active one.
    // The stranger is ignored without an exception, while nullptr is accepted and clears the
    // choice.
    EXPECT_EQ(Pages->ActivePage(), Pages->Pages(0));
    Pages->SetActivePage(nullptr);
    EXPECT_EQ(Pages->ActivePage(), nullptr);
    EXPECT_EQ(Pages->TabIndex(), -1);
}

TEST_F(DocPageControlTest, ShowingAControlOnAHiddenPageBringsThePageForward) {
    TDocPageControl* Pages = MakePages({"A", "B"});
    auto* Edit = Place<TEdit>(Pages->Pages(1));
    // Hidden first so that Show has something to change; it is the showing of the control that
    // makes its page active.
    Edit->SetVisible(false);
    Edit->Show();
    EXPECT_EQ(Pages->ActivePage(), Pages->Pages(1));
    EXPECT_EQ(Pages->TabIndex(), 1);
}

TEST_F(DocPageControlTest, PagesTellWhenTheyStartAndStopShowing) {
    TDocPageControl* Pages = MakePages({"A", "B"});
    for (int I = 0; I < 2; ++I) {
        Pages->Pages(I)->OnShow = {&Log, &TPageLog::Show};
        Pages->Pages(I)->OnHide = {&Log, &TPageLog::Hide};
    }
    Pages->SetActivePage(Pages->Pages(1));
    // The order is part of the check: the new page reports that it shows before the old one
    // reports that it hides.
    EXPECT_EQ(Log.Entries, (std::vector<std::string>{"show B", "hide A"}));
}

TEST_F(DocPageControlTest, AFailingShowHandlerIsReportedAndThePageStillShows) {
    TDocPageControl* Pages = MakePages({"A", "B"});
    // Derives from TObject because an event pairs an object with one of its methods, and it must
    // outlive the page change below.
    struct TThrower : TObject {
        void Show(TObject*) { throw EInvalidOperation("no show today"); }
    } Thrower;
    Pages->Pages(1)->OnShow = {&Thrower, &TThrower::Show};
    // Must exist before the page changes, as it collects the exceptions reported from then on. The
    // entry names the page's class, so the page itself catches what its handler throws.
    TExceptionLog Reported;
    Pages->SetActivePage(Pages->Pages(1));
    EXPECT_EQ(Reported.Seen, (std::vector<std::string>{"TDocTabSheet: no show today"}));
    EXPECT_EQ(Pages->ActivePage(), Pages->Pages(1));
    EXPECT_TRUE(Pages->Pages(1)->Visible());
}

TEST_F(DocPageControlTest, PagesDeclaredOnAFormJoinTheControlTheyArePlacedIn) {
    TDocPageControl* Declared = nullptr;
    TDocTabSheet* First = nullptr;
    // The pages name "Declared" as their parent, and being placed in it is enough to join it. The
    // second page is declared with TabVisible off, so it counts as a page but adds no line to the
    // tab texts.
    DeclareComponents(Host.Form(), {
                                       Decl(Declared, "Declared", "", {0, 0, 300, 200}),
                                       Decl(First, "First", "Declared", {0, 0, 10, 10}, {{"Caption", "One"}}),
                                       Decl<TDocTabSheet>("Second", "Declared", {0, 0, 10, 10},
                                                          {{"Caption", "Two"}, {"TabVisible", "False"}}),
                                   });
    ASSERT_EQ(Declared->PageCount(), 2);
    EXPECT_EQ(First->PageControl(), Declared);
    EXPECT_EQ(Declared->Tabs()->Text(), "One\r\n");
    EXPECT_EQ(Declared->ActivePage(), First);
}

TEST_F(DocPageControlTest, TheCloseGlyphAsksThePageAndDetachesIt) {
    TDocPageControl* Pages = MakePages({"A", "B", "C"});
    TDocTabSheet* B = Pages->Pages(1);
    B->SetShowClose(true);
    B->OnCanClose = {&Log, &TPageLog::CanClose};
    B->OnClose = {&Log, &TPageLog::Close};
    // CloseGlyphHitRect describes the active page's glyph, so B has to be active before the
    // rectangle is fetched.
    Pages->SetActivePage(B);
    const TRect Glyph = Pages->CloseGlyphHitRect();
    ASSERT_FALSE(Glyph.IsEmpty());

    Log.AllowClose = false;
    // The veto leaves B and its tab as they were, so the same rectangle serves for the second
    // click.
    ClickAt(Pages, Centre(Glyph));
    EXPECT_EQ(Pages->ActivePage(), B);
    EXPECT_EQ(Pages->PageCount(), 3);
    EXPECT_EQ(Pages->ClosedPages()->Count(), 0);

    Log.AllowClose = true;
    ClickAt(Pages, Centre(Glyph));
    // Both clicks ask, but only the allowed one goes on to "close".
    EXPECT_EQ(Log.Entries, (std::vector<std::string>{"canclose B", "canclose B", "close B"}));
    // With B gone the pages are A and C, so index 1 is now C: the next page takes the closed one's
    // place, as when a tab is hidden.
    EXPECT_EQ(Pages->ActivePage(), Pages->Pages(1));
    EXPECT_EQ(Pages->ActivePage()->Caption(), "C");
    EXPECT_EQ(Pages->PageCount(), 2);
    EXPECT_EQ(B->PageControl(), nullptr);
    // The list keeps the caption as the string and the page as the object. The page is still alive
    // here, because closing detaches it without freeing it.
    ASSERT_EQ(Pages->ClosedPages()->Count(), 1);
    EXPECT_EQ(Pages->ClosedPages()->Strings(0), "B");
    EXPECT_EQ(Pages->ClosedPages()->Objects(0), B);
    // Freed by its owner, the page leaves the list.
    delete B;
    EXPECT_EQ(Pages->ClosedPages()->Count(), 0);
}

TEST_F(DocPageControlTest, ClosingTheOnlyPageLeavesNoActivePage) {
    TDocPageControl* Pages = MakePages({"A"});
    TDocTabSheet* A = Pages->Pages(0);
    A->SetShowClose(true);
    TDocTabSheet* ActiveWhileClosing = nullptr;
    // Records which page is active at the moment OnClose runs. The handler has to see A as still
    // active, so the page may be detached only after its event.
    struct TWatch : TObject {
        TDocPageControl* Pages;
        TDocTabSheet** Seen;
        void Close(TObject*) { *Seen = Pages->ActivePage(); }
    } Watch;
    Watch.Pages = Pages;
    Watch.Seen = &ActiveWhileClosing;
    A->OnClose = {&Watch, &TWatch::Close};
    ClickAt(Pages, Centre(Pages->CloseGlyphHitRect()));
    EXPECT_EQ(ActiveWhileClosing, A);
    EXPECT_EQ(Pages->ActivePage(), nullptr);
    EXPECT_EQ(Pages->TabIndex(), -1);
    EXPECT_EQ(Pages->PageCount(), 0);
    EXPECT_EQ(A->PageControl(), nullptr);
}

TEST_F(DocPageControlTest, AClickOnAnInactiveTabsGlyphChoosesThatTabAndClosesIt) {
    TDocPageControl* Pages = MakePages({"A", "B"});
    TDocTabSheet* B = Pages->Pages(1);
    B->SetShowClose(true);
    EXPECT_TRUE(Pages->CloseGlyphHitRect().IsEmpty()) << "the active page has no glyph";
    // The press chooses B; the release lands on the glyph of what is now the active tab.
    const TRect R = Pages->TabRect(1);
    // The glyph's rectangle cannot be asked for while A is active, so the point is reckoned from
    // the tab itself, 8 pixels in from its top left corner.
    ClickAt(Pages, {R.Left + 8, R.Top + 8});
    EXPECT_EQ(B->PageControl(), nullptr);
    // B was the last page, so A before it becomes active again.
    EXPECT_EQ(Pages->ActivePage(), Pages->Pages(0));
    EXPECT_EQ(Pages->PageCount(), 1);
    Pages->Pages(0)->SetShowClose(true);
    EXPECT_FALSE(Pages->CloseGlyphHitRect().IsEmpty());
    // The glyph depends on the tab style as well as on the page: A still has ShowClose set, yet
    // the rectangle turns empty.
    Pages->SetTabBorder3D(true);
    EXPECT_TRUE(Pages->CloseGlyphHitRect().IsEmpty()) << "native tabs have no glyph";
}

TEST_F(DocPageControlTest, HoverFollowsTheMouseOnlyWithAHoverColour) {
    TDocPageControl* Pages = MakePages({"A", "B", "C"});
    Pages->Pages(0)->SetShowClose(true);
    const TPoint OverC = Centre(Pages->TabRect(2));
    // The glyph belongs to page A, which is active. Moving onto it is therefore both a hover over
    // page 0 and a hot glyph.
    const TPoint OverGlyph = Centre(Pages->CloseGlyphHitRect());
    MouseMove(Pages, OverC.X, OverC.Y);
    MouseMove(Pages, OverGlyph.X, OverGlyph.Y);
    // No hover colour is set yet, so neither move is tracked, although both go over places that
    // react later.
    EXPECT_EQ(Pages->HoverPage(), -1);
    EXPECT_FALSE(Pages->CloseGlyphHot());

    Pages->SetTabHoverColor(clRed);
    MouseMove(Pages, OverC.X, OverC.Y);
    EXPECT_EQ(Pages->HoverPage(), 2);
    MouseMove(Pages, OverGlyph.X, OverGlyph.Y);
    EXPECT_EQ(Pages->HoverPage(), 0);
    EXPECT_TRUE(Pages->CloseGlyphHot());
    // Moving to another tab has to cool the glyph as well as change the hovered page.
    MouseMove(Pages, OverC.X, OverC.Y);
    EXPECT_FALSE(Pages->CloseGlyphHot());
    // Stands for the mouse leaving the control, where no further move would arrive to clear the
    // hover.
    Pages->Perform(CM_MOUSELEAVE);
    EXPECT_EQ(Pages->HoverPage(), -1);
}

TEST_F(DocPageControlTest, CtrlTabPagesThroughTheTabsAndOnChangingMayRefuse) {
    TDocPageControl* Pages = MakePages({"A", "B", "C"});
    // With B hidden, Ctrl+Tab has to go from A straight to C, since it steps through tabs and not
    // pages.
    Pages->Pages(1)->SetTabVisible(false);
    auto* Edit = Place<TEdit>(Pages->Pages(0));
    Edit->SetFocus();
    Pages->OnChange = {&Log, &TEventLog::Change};
    Pages->TCustomTabControl::OnChanging = {&Log, &TPageLog::Changing};
    // The key goes to the edit on the page, not to the control, so this also checks that the
    // control gets keys pressed in its children.
    KeyDown(Edit, VK_TAB, {ssCtrl});
    EXPECT_EQ(Pages->ActivePage(), Pages->Pages(2));
    KeyDown(Pages, VK_TAB, {ssCtrl, ssShift});
    EXPECT_EQ(Pages->ActivePage(), Pages->Pages(0));
    // A refusal stops the change after the question, so the last "changing" in the log has no
    // "change Tabs" behind it.
    Log.AllowChange = false;
    KeyDown(Pages, VK_TAB, {ssCtrl});
    EXPECT_EQ(Pages->ActivePage(), Pages->Pages(0));
    EXPECT_EQ(Log.Entries,
              (std::vector<std::string>{"changing", "change Tabs", "changing", "change Tabs", "changing"}));
}

TEST_F(DocPageControlTest, PagesTakeTheDefaultColoursTheyLeaveUnset) {
    auto* Pages = Place<TDocPageControl>(Host.Form());
    Pages->SetDefaultTextColor(clRed);
    Pages->SetDefaultTabColor(0x00FF00);
    TDocTabSheet* Plain = AddPage(Pages, "Plain");
    // Built by hand so that its colours are set before it joins the control; joining must not
    // replace them with the defaults.
    auto* Own = new TDocTabSheet(Host.Form());
    Own->SetTextColor(clBlue);
    Own->SetTabColorTo(0x123456);
    Own->SetPageControl(Pages);
    EXPECT_EQ(Plain->TextColor(), clRed);
    EXPECT_EQ(Plain->TabColor(), 0x00FF00);
    EXPECT_EQ(Plain->TabColorTo(), clNone);
    EXPECT_EQ(Own->TextColor(), clBlue);
    EXPECT_EQ(Own->TabColorTo(), 0x123456);
    // A default changed later still reaches Plain, because its colour was never set, while Own
    // keeps blue.
    Pages->SetDefaultTextColor(0x777777);
    EXPECT_EQ(Plain->TextColor(), 0x777777);
    EXPECT_EQ(Own->TextColor(), clBlue);
}

TEST_F(DocPageControlTest, TabSplitLineIsRefusedWithTheDotNetStyle) {
    auto* Pages = Place<TDocPageControl>(Host.Form());
    Pages->SetTabStyle(TDocPageControl::tsDotNet);
    try {
        Pages->SetTabSplitLine(true);
        ADD_FAILURE() << "accepted";
    } catch (const EInvalidOperation& E) {
        EXPECT_EQ(std::string(E.Message()), "TabSplitLine must be false when TabStyle is tsDotNet");
    }
    // The refused value must not have been stored before the exception was thrown.
    EXPECT_FALSE(Pages->TabSplitLine());
    Pages->SetTabStyle(TDocPageControl::tsClassic);
    Pages->SetTabSplitLine(true);
    // Only setting the line is checked against the style. Changing the style afterwards neither
    // throws nor clears the line.
    Pages->SetTabStyle(TDocPageControl::tsDotNet);
    EXPECT_TRUE(Pages->TabSplitLine());
}

TEST_F(DocPageControlTest, MarginsWidenEveryTabAndAssignLeavesThemQuiet) {
    // Captions long enough that the tabs are wider than the system's smallest tab.
    TDocPageControl* Pages = MakePages({"Alphabetical", "Another"});
    const int Before = Pages->TabRect(0).Width();
    Pages->TabMargin()->SetLeftMargin(10);
    EXPECT_EQ(Pages->TabRect(0).Width(), Before + 10);
    // Has no control behind it: a margin can be filled on its own and then copied into the
    // control's own margin.
    TTabMargin Other;
    Other.SetLeftMargin(30);
    Other.SetTopMargin(4);
    Pages->SetTabMargin(&Other);
    EXPECT_EQ(Pages->TabMargin()->LeftMargin(), 30);
    EXPECT_EQ(Pages->TabMargin()->TopMargin(), 4);
    // Assigning copies 30 and 4 but does not lay the tabs out again, so the width still shows the
    // earlier margin of 10. SetLeftMargin, in contrast, takes effect at once.
    EXPECT_EQ(Pages->TabRect(0).Width(), Before + 10);
    // An unrelated class, to show that Assign refuses a source it cannot convert.
    TFont NotAMargin;
    EXPECT_THROW(Pages->TabMargin()->Assign(&NotAMargin), EConvertError);
}

TEST_F(DocPageControlTest, TabsCarryThePagesImageAndHighlight) {
    TDocPageControl* Pages = MakePages({"A", "B", "C"});
    Pages->Pages(0)->SetTabVisible(false);
    Pages->Pages(2)->SetImageIndex(3);
    Pages->Pages(2)->SetHighlighted(true);
    // Asks the native control directly, to see what really reached it. The state is returned only
    // for the bits named in dwStateMask.
    TCITEMA Item{};
    Item.mask = TCIF_IMAGE | TCIF_STATE;
    Item.dwStateMask = TCIS_HIGHLIGHTED;
    ::SendMessageA(Pages->Handle(), TCM_GETITEMA, 1, reinterpret_cast<LPARAM>(&Item));
    // Message index 1 is a tab index: with A hidden, tab 1 is page C, which has image 3 and the
    // highlight.
    EXPECT_EQ(Item.iImage, 3);
    EXPECT_NE(Item.dwState & TCIS_HIGHLIGHTED, 0u);
    ::SendMessageA(Pages->Handle(), TCM_GETITEMA, 0, reinterpret_cast<LPARAM>(&Item));
    // Tab 0 is page B, whose image and highlight were never set. The same Item is filled again, so
    // the values from C must be gone.
    EXPECT_EQ(Item.iImage, 0);
    EXPECT_EQ(Item.dwState & TCIS_HIGHLIGHTED, 0u);
}

TEST_F(DocPageControlTest, ADisabledPagesTabCannotBeChosen) {
    TDocPageControl* Pages = MakePages({"A", "B", "C"});
    Pages->Pages(0)->SetTabVisible(false);
    // With A hidden, tab 0 is page B and tab 1 is page C, so the click below aims at C while B is
    // active.
    Pages->SetActivePage(Pages->Pages(1));
    Pages->Pages(2)->SetEnabled(false);
    // Tab 1 is page C: the page of the tab decides, not page 1 of the list.
    Click(Pages, Centre(Pages->TabRect(1)).X, Centre(Pages->TabRect(1)).Y);
    EXPECT_EQ(Pages->ActivePage(), Pages->Pages(1));
    Pages->Pages(2)->SetEnabled(true);
    // The opposite mix: page 1 is disabled but tab 1 is page C, which is enabled. Taking the tab
    // index for a page index would wrongly refuse this click.
    Pages->Pages(1)->SetEnabled(false);
    Click(Pages, Centre(Pages->TabRect(1)).X, Centre(Pages->TabRect(1)).Y);
    EXPECT_EQ(Pages->ActivePage(), Pages->Pages(2));
}

TEST_F(DocPageControlTest, FreeingPagesKeepsTheControlConsistent) {
    TDocPageControl* Pages = MakePages({"A", "B", "C"});
    Pages->SetActivePage(Pages->Pages(1));
    delete Pages->Pages(1);
    EXPECT_EQ(Pages->ActivePage()->Caption(), "C");
    EXPECT_EQ(Pages->Tabs()->Text(), "A\r\nC\r\n");
    // Index 1 is freed before index 0, because each deletion shifts the later pages down.
    delete Pages->Pages(1);
    delete Pages->Pages(0);
    EXPECT_EQ(Pages->ActivePage(), nullptr);
    EXPECT_EQ(Pages->TabIndex(), -1);
    // Pages outliving their control keep no reference to it.
    TDocPageControl* Doomed = MakePages({"X"}, "Doomed");
    TDocTabSheet* X = Doomed->Pages(0);
    // Moves X out of the control's children, so that deleting Doomed leaves it alive to be asked
    // afterwards.
    X->SetParent(Host.Form());
    delete Doomed;
    EXPECT_EQ(X->PageControl(), nullptr);
}

// The platform's arrows of a row too wide for the control; null while they do not show.
HWND ScrollArrows(TDocPageControl* Pages) {
    // The native tab control creates the arrows as an up-down child window when the tabs do not
    // fit. The window may exist and be hidden, so its visibility is checked as well.
    const HWND Arrows = ::FindWindowExA(Pages->Handle(), nullptr, UPDOWN_CLASSA, nullptr);
    return Arrows && ::IsWindowVisible(Arrows) ? Arrows : nullptr;
}

// Where the row's tabs can be seen: up to the arrows while they show.
int RowEnd(TDocPageControl* Pages) {
    const HWND Arrows = ScrollArrows(Pages);
    if (!Arrows)
        return Pages->ClientWidth();
    RECT Box;
    ::GetWindowRect(Arrows, &Box);
    // GetWindowRect answers in screen coordinates, while tab rectangles are relative to the
    // control, so the left edge is converted before the two are compared.
    return Pages->ScreenToClient({Box.left, Box.top}).X;
}

::testing::AssertionResult ActiveTabShowsWhole(TDocPageControl* Pages) {
    // Needs an active page, since it asks for that page's tab. Returning an AssertionResult puts
    // the tab's span and the visible range into the failure message.
    const TRect R = Pages->PageTabRect(Pages->ActivePage()->PageIndex());
    if (!R.IsEmpty() && R.Left >= 0 && R.Right <= RowEnd(Pages))
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "the tab of " << Pages->ActivePage()->Caption() << " spans " << R.Left
                                         << ".." << R.Right << " of a row that shows 0.." << RowEnd(Pages);
}

// As the program adds documents: each new page made the active one, then renamed, at widths where the row holds a
// whole number of tabs and where it does not; then the row made narrower, and the first and last page chosen.
TEST_F(DocPageControlTest, TheActiveTabShowsWholeLeftOfTheArrowsWhateverTheRowsWidth) {
    // Steps of 4 pixels give 76 widths, so the arrows cut the row at many different points within
    // a tab.
    for (int Width = 300; Width <= 600; Width += 4) {
        TDocPageControl* Pages = MakeDocumentTabs(Width);
        for (int Count = 1; Count <= 12; ++Count) {
            TDocTabSheet* Page = AddPage(Pages, ("Doc" + std::to_string(Width) + "_" + std::to_string(Count)).c_str());
            // Making the page active has to scroll its tab into view, which is checked before the
            // caption changes the tab's width.
            Pages->SetActivePage(Page);
            EXPECT_TRUE(ActiveTabShowsWhole(Pages)) << "new, " << Width << " wide";
            // Pages 4, 8 and 12 get the long name and the others a short one such as "Untitled1",
            // so tabs of different widths are mixed in one row.
            Page->SetCaption(Count % 4 ? "Untitled" + std::to_string(Count) : "a-longer-file-name.html");
            EXPECT_TRUE(ActiveTabShowsWhole(Pages)) << "renamed, " << Width << " wide";
        }
        ASSERT_NE(ScrollArrows(Pages), nullptr) << Width << ": twelve tabs need the arrows";
        // No page is chosen here: the resize alone has to keep the active tab, the last of the
        // twelve, in view.
        Pages->SetWidth(Width - 60);
        EXPECT_TRUE(ActiveTabShowsWhole(Pages)) << "narrowed to " << Width - 60;
        // The ends of the row, which need the longest scroll in each direction.
        for (int Chosen : {0, 11}) {
            Pages->SetActivePage(Pages->Pages(Chosen));
            EXPECT_TRUE(ActiveTabShowsWhole(Pages)) << "page " << Chosen << ", " << Width - 60 << " wide";
        }
        // The form owns the pages, so they would otherwise stay on it for the remaining widths.
        // Each deletion shortens the list, which ends the loop.
        while (Pages->PageCount() > 0)
            delete Pages->Pages(0);
        delete Pages;
    }
}

// The colours of the arrows' pixels as they show on the screen.
std::set<COLORREF> ShownColours(HWND Arrows) {
    RECT Box;
    ::GetClientRect(Arrows, &Box);
    // The device context is that of the arrows' own window, so the pixels are those in their
    // place, whoever painted them.
    const HDC DC = ::GetDC(Arrows);
    std::set<COLORREF> Colours;
    for (int Y = 0; Y < Box.bottom; ++Y)
        for (int X = 0; X < Box.right; ++X)
            Colours.insert(::GetPixel(DC, X, Y));
    ::ReleaseDC(Arrows, DC);
    return Colours;
}

// The arrows are a window of their own inside the control. They must show as soon as the row needs them (the
// platform moves them into place, and a moved window keeps the pixels it lands on), and stay when the row is
// painted again, as a click on a tab makes it, instead of being covered until the mouse passes over them.
TEST_F(DocPageControlTest, TheScrollArrowsShowWhenTheRowNeedsThemAndStayWhenItIsRepainted) {
    TDocPageControl* Pages = MakeDocumentTabs(300);
    // Pure green for the row and pure red for the active tab, so that either one found among the
    // arrows' pixels shows the row painted over them.
    constexpr TColor RowColour = 0x00FF00;
    constexpr TColor ActiveColour = 0x0000FF;
    Pages->SetTabBackGroundColor(RowColour);
    Pages->SetActiveColor(ActiveColour);
    Pump();
    for (int Count = 1; Count <= 8; ++Count) {
        Pages->SetActivePage(AddPage(Pages, ("Doc" + std::to_string(Count)).c_str()));
        Pump();
    }
    const HWND Arrows = ScrollArrows(Pages);
    ASSERT_NE(Arrows, nullptr);
    // Reads the pixels anew on each call, so one check serves both before and after the click.
    const auto ShowsTheRow = [&] {
        const std::set<COLORREF> Shown = ShownColours(Arrows);
        return Shown.contains(RowColour) || Shown.contains(ActiveColour);
    };
    EXPECT_FALSE(ShowsTheRow()) << "once the row needs them";
    // The active tab is the last, so the one before it is the nearest other tab to click, and
    // choosing it makes the row repaint.
    const TPoint Before = Centre(Pages->TabRect(Pages->TabIndex() - 1));
    Click(Pages, Before.X, Before.Y);
    // Carries out any pending paint now; without it the pixels could be read before the row had
    // been drawn again.
    Pages->Update();
    EXPECT_FALSE(ShowsTheRow()) << "after a click on a tab";
}

} // namespace
