// Tests of what an item does: clicking (enabled state, auto-check, OnClick against the action), popping up,
// the action link in both directions, shortcut search through linked submenus, carrying a shortcut out
// through the menus on its way, and clicks deferred to the message loop.
#include "tests/toolbars/win/BarItemTestSupport.h"

#include "platform/win/Forms.h"
#include "tests/platform/win/TestHost.h"

#include <gtest/gtest.h>

#include <string>

using namespace bartest;

namespace {

// Records the events of items and actions as text, in order.
class TEventLog : public TObject {
public:
    // Also serves as an action's OnChange in TheActionsOwnChangeHandlerStillRuns, where "click
    // Act" stands for a change notice.
    void Click(TObject* Sender) { Events.push_back("click " + Name(Sender)); }
    // Also serves as OnUpdate in InitiateActionLetsTheActionUpdate, where "execute Act" stands for
    // an update.
    void Execute(TObject* Sender) { Events.push_back("execute " + Name(Sender)); }
    void Popup(TObject* Sender, bool FromLink) {
        Events.push_back("popup " + Name(Sender) + (FromLink ? " from link" : ""));
    }
    // Receives what Application reports, so an error takes its place among the clicks and popups
    // in the same list. The leading :: is needed because inside this class the name Exception
    // means the method.
    void Exception(TObject*, ::Exception& E) { Events.push_back("exception " + E.Message()); }
    void Throw(TObject*, bool) { throw ::Exception("popup failed"); }
    void ThrowClick(TObject*) { throw ::Exception("click failed"); }

    std::vector<std::string> Events;

private:
    static std::string Name(TObject* Sender) {
        // A sender that is no component has no name to log and shows up as a question mark.
        auto* Component = As<TComponent>(Sender);
        return Component ? Component->Name() : "?";
    }
};

class ItemActionTest : public ::testing::Test {
protected:
    ItemActionTest() { Application->OnException = {&Log, &TEventLog::Exception}; }
    // Application outlives the test, and a handler left in place would point into a Log that is
    // gone.
    ~ItemActionTest() override { Application->OnException = nullptr; }

    TBarCustomItem* NewItem(const char* Name, TBarItemStyleFlags Flags = {}) {
        // Flags are added to the default style of an item; they do not replace it.
        auto* Item = new TStyledItem(&Owner, Flags);
        Item->SetName(Name);
        // Items start with an OnClick of their own. The action tests depend on it: SetAction
        // replaces it, except while the action is loading.
        Item->OnClick = {&Log, &TEventLog::Click};
        return Item;
    }
    TAction* NewAction(const char* Name) {
        auto* Action = new TAction(&Owner);
        Action->SetName(Name);
        Action->OnExecute = {&Log, &TEventLog::Execute};
        return Action;
    }

    // Declared before Owner and therefore destroyed after it, so a handler that runs while Owner
    // frees its items still finds the log.
    TEventLog Log;
    TComponent Owner{nullptr};
};

using Events = std::vector<std::string>;

// --- Clicking ---------------------------------------------------------------------------------------------------

TEST_F(ItemActionTest, ClickRunsOnClickOnlyWhileEnabledAndTogglesAutoCheck) {
    TBarCustomItem* Item = NewItem("Item");
    Item->SetAutoCheck(true);
    Item->Click();
    EXPECT_TRUE(Item->Checked());
    Item->Click();
    EXPECT_FALSE(Item->Checked());
    Item->SetEnabled(false);
    // A disabled item ignores the click as a whole: the check mark does not go back to true and
    // three clicks leave two events.
    Item->Click();
    EXPECT_FALSE(Item->Checked());
    EXPECT_EQ(Log.Events, (Events{"click Item", "click Item"}));
}

TEST_F(ItemActionTest, APopupClicksAPlainItemButNotASplitButton) {
    TBarCustomItem* Plain = NewItem("Plain");
    TBarCustomItem* Split = NewItem("Split", {tbsfSplitButton});
    for (TBarCustomItem* Item : {Plain, Split})
        Item->OnPopup = {&Log, &TEventLog::Popup};
    Plain->DoPopup(Plain, false);
    // The first argument is the sender handed to OnPopup, so the event of Split is logged under
    // the name of Plain. No click follows, because the popup of a split button does not click it.
    Split->DoPopup(Plain, true);
    EXPECT_EQ(Log.Events, (Events{"popup Plain", "click Plain", "popup Plain from link"}));
}

// --- Actions ---------------------------------------------------------------------------------------------------------

TEST_F(ItemActionTest, AnActionGivesTheItemItsPropertiesAndKeepsThemCurrent) {
    TAction* Action = NewAction("Save");
    Action->SetCaption("&Save");
    Action->SetHint("Saves");
    Action->SetImageIndex(4);
    Action->SetShortCut(scCtrl | 'S');
    Action->SetChecked(true);
    TBarCustomItem* Item = NewItem("Item");
    TBarCustomItem* Other = NewItem("Other");
    Item->SetAction(Action);
    Other->SetAction(Action);
    EXPECT_EQ(Item->Caption(), "&Save");
    EXPECT_EQ(Item->Hint(), "Saves");
    EXPECT_EQ(Item->ImageIndex(), 4);
    EXPECT_EQ(Item->ShortCut(), scCtrl | 'S');
    EXPECT_TRUE(Item->Checked());
    // The item holds the very same method as the action, which has replaced the OnClick given by
    // NewItem.
    EXPECT_TRUE(Item->OnClick == Action->OnExecute);

    Action->SetCaption("Save &all");
    Action->SetEnabled(false);
    Action->SetVisible(false);
    for (TBarCustomItem* Linked : {Item, Other}) {
        EXPECT_EQ(Linked->Caption(), "Save &all");
        EXPECT_FALSE(Linked->Enabled());
        EXPECT_FALSE(Linked->Visible());
    }
    // Unlinking leaves the copied properties as they are; it is later changes that no longer
    // arrive.
    Other->SetAction(nullptr);
    Action->SetCaption("Third");
    EXPECT_EQ(Item->Caption(), "Third");
    EXPECT_EQ(Other->Caption(), "Save &all") << "no longer linked";
}

TEST_F(ItemActionTest, TheActionsOwnChangeHandlerStillRuns) {
    TAction* Action = NewAction("Act");
    // Set before an item links to the action, so the link must not take the place of this handler.
    // Linking itself fires nothing: the one event expected comes from SetHint.
    Action->OnChange = {&Log, &TEventLog::Click};
    NewItem("Item")->SetAction(Action);
    Action->SetHint("x");
    EXPECT_EQ(Log.Events, (Events{"click Act"}));
}

TEST_F(ItemActionTest, ALoadingActionFillsOnlyPropertiesStillAtTheirDefaults) {
    TAction* Action = NewAction("Act");
    Action->SetCaption("Theirs");
    Action->SetHint("Their hint");
    TBarCustomItem* Item = NewItem("Item");
    Item->SetCaption("Mine");
    {
        // Linking has to happen inside this block, while the action counts as loading. Values the
        // item already has then win: the caption "Mine" stays, whereas the empty hint is filled
        // in.
        TLoadingScope Loading(Action);
        Item->SetAction(Action);
    }
    EXPECT_EQ(Item->Caption(), "Mine");
    EXPECT_EQ(Item->Hint(), "Their hint");
    EXPECT_EQ(Log.Events, Events{});
    Item->Click();
    EXPECT_EQ(Log.Events, (Events{"click Item"})) << "its own OnClick, not the action's";
}

TEST_F(ItemActionTest, ClickExecutesTheActionUnlessTheItemHasAnOnClickOfItsOwn) {
    TAction* Action = NewAction("Act");
    TBarCustomItem* Item = NewItem("Item");
    Item->SetAction(Action);
    // OnClick now equals the action's OnExecute, and the click runs it once, not once as handler
    // and once more through the action.
    Item->Click();
    EXPECT_EQ(Log.Events, (Events{"execute Act"}));
    Item->OnClick = {&Log, &TEventLog::Click};
    // OnClick now differs from the action's OnExecute, so the click goes to the item's handler and
    // the action is not run as well.
    Item->Click();
    EXPECT_EQ(Log.Events, (Events{"execute Act", "click Item"}));
}

TEST_F(ItemActionTest, ItemsForgetAnActionThatIsFreed) {
    TAction* Action = NewAction("Act");
    TBarCustomItem* Item = NewItem("Item");
    Item->SetAction(Action);
    delete Action;
    EXPECT_EQ(Item->Action(), nullptr);
    EXPECT_EQ(Item->ActionLink(), nullptr);
    // The copied method is now called as an ordinary OnClick, so the sender is the item. With the
    // action alive the log would read "execute Act".
    Item->Click();
    EXPECT_EQ(Log.Events, (Events{"execute Item"})) << "the OnClick taken from the action stays";
}

TEST_F(ItemActionTest, InitiateActionLetsTheActionUpdate) {
    TAction* Action = NewAction("Act");
    Action->OnUpdate = {&Log, &TEventLog::Execute};
    TBarCustomItem* Item = NewItem("Item");
    // Without an action this call does nothing, so the one event comes from the second call.
    Item->InitiateAction();
    Item->SetAction(Action);
    Item->InitiateAction();
    EXPECT_EQ(Log.Events, (Events{"execute Act"}));
}

// --- Shortcuts
// --------------------------------------------------------------------------------------------------------

TEST_F(ItemActionTest, ShortCutTextComesFromTheCaptionsTabPartFirst) {
    TBarCustomItem* Item = NewItem("Item");
    Item->SetShortCut(scCtrl | 'O');
    EXPECT_EQ(Item->GetShortCutText(), "Ctrl+O");
    // The text runs from the first tab to the end, later tabs included, and wins over the ShortCut
    // property, which still holds Ctrl+O.
    Item->SetCaption("&Open\tCtrl+Shift+O\tmore");
    EXPECT_EQ(Item->GetShortCutText(), "Ctrl+Shift+O\tmore");
    Item->SetCaption("Open");
    Item->SetShortCut(0);
    EXPECT_EQ(Item->GetShortCutText(), "");
}

TEST_F(ItemActionTest, ShortCutSearchIsDepthFirstAndNamesTheTopChild) {
    TBarCustomItem* Root = NewItem("Root");
    TBarCustomItem* File = NewItem("File");
    TBarCustomItem* Recent = NewItem("Recent");
    TBarCustomItem* Deep = NewItem("Deep");
    TBarCustomItem* Direct = NewItem("Direct");
    // The tree becomes Root > File > Recent > Deep, with Direct next to File under Root.
    Root->Add(File);
    File->Add(Recent);
    Recent->Add(Deep);
    Root->Add(Direct);
    Deep->SetShortCut(scCtrl | 'D');
    Direct->SetShortCut(scCtrl | 'D' | scShift);
    Recent->SetShortCut(scAlt | 'R');
    // Starts with a value the search has to overwrite. Top receives the child of the searched item
    // under which the match lies, which is File for Deep.
    TBarCustomItem* Top = Root;
    EXPECT_EQ(Root->FindShortCutItem(scCtrl | 'D', Top), Deep);
    EXPECT_EQ(Top, File);
    EXPECT_EQ(Root->FindShortCutItem(scCtrl | scShift | 'D', Top), Direct);
    // Direct is itself a child of Root, so no menu lies between them and Top is cleared.
    EXPECT_EQ(Top, nullptr);
    EXPECT_EQ(Root->FindShortCutItem(scCtrl | 'X', Top), nullptr);
    EXPECT_EQ(Root->FindShortCutItem(0, Top), nullptr) << "no shortcut is no match for items without one";
    // The same goal searched from one level lower: Top is relative to the item asked, so it is now
    // Recent.
    EXPECT_EQ(File->FindShortCutItem(scCtrl | 'D', Top), Deep);
    EXPECT_EQ(Top, Recent);
}

TEST_F(ItemActionTest, ShortCutSearchFollowsAtMost25Links) {
    for (int Links : {25, 26}) {
        TBarCustomItem* Root = NewItem("");
        TBarCustomItem* Parent = Root;
        // Each round hangs a linking item under Parent and goes on inside its link target, so Goal
        // ends up behind exactly Links links. Behind 25 it is found; behind 26 the search gives up
        // and returns null.
        for (int I = 0; I < Links; ++I) {
            TBarCustomItem* Linking = NewItem("");
            TBarCustomItem* Target = NewItem("");
            Parent->Add(Linking);
            Linking->SetLinkSubitems(Target);
            Parent = Target;
        }
        TBarCustomItem* Goal = NewItem("");
        Goal->SetShortCut(scCtrl | 'G');
        Parent->Add(Goal);
        TBarCustomItem* Top = nullptr;
        EXPECT_EQ(Root->FindShortCutItem(scCtrl | 'G', Top), Links == 25 ? Goal : nullptr) << Links << " links";
    }
}

TEST_F(ItemActionTest, ShortCutSearchSurvivesLinkCycles) {
    TBarCustomItem* Root = NewItem("Root");
    TBarCustomItem* Loop = NewItem("Loop");
    Root->Add(Loop);
    // The submenu of Loop is Root, which contains Loop again, so the search needs a bound to end.
    // Ctrl+Q belongs to no item, so a match cannot end it early.
    Loop->SetLinkSubitems(Root);
    TBarCustomItem* Top = nullptr;
    EXPECT_EQ(Root->FindShortCutItem(scCtrl | 'Q', Top), nullptr);
}

// A menu bar's root with File > Save (Ctrl+S), and the key message of Ctrl+S.
class ShortCutTest : public ItemActionTest {
protected:
    ShortCutTest() {
        Root->Add(File);
        File->Add(Save);
        Save->SetShortCut(scCtrl | 'S');
        File->OnPopup = {&Log, &TEventLog::Popup};
    }

    bool Press() {
        // Keeps Ctrl down for as long as it lives, so it has to stay in scope during the call. The
        // message itself carries just the S.
        testhost::TKeyboardState Keys({ssCtrl});
        return Root->ProcessShortCut(TMessage{WM_KEYDOWN, 'S', 1, 0});
    }

    // Member initialisers may call NewItem because the base class, with Log and Owner, is already
    // constructed. They also run before the constructor body that links the three items.
    TBarCustomItem* Root = NewItem("Root");
    TBarCustomItem* File = NewItem("File");
    TBarCustomItem* Save = NewItem("Save");
};

TEST_F(ShortCutTest, PopsUpTheMenusOnTheWayThenClicks) {
    EXPECT_TRUE(Press());
    // File is a plain item, so its popup also clicks it; that click belongs to opening the menu,
    // while the one on Save carries out the command.
    EXPECT_EQ(Log.Events, (Events{"click Root", "popup File", "click File", "click Save"}));
}

TEST_F(ShortCutTest, WithoutCtrlItIsAnotherKey) {
    // The same message as in Press, but nothing says that Ctrl is down. The key matches no item,
    // and not even Root is clicked.
    EXPECT_FALSE(Root->ProcessShortCut(TMessage{WM_KEYDOWN, 'S', 1, 0}));
    EXPECT_EQ(Log.Events, Events{});
}

TEST_F(ShortCutTest, ADisabledItemOnTheWayOrAtTheEndStopsIt) {
    File->SetEnabled(false);
    EXPECT_FALSE(Press());
    // Root had its click before the walk met the disabled File, which neither pops up nor clicks.
    EXPECT_EQ(Log.Events, (Events{"click Root"}));
    File->SetEnabled(true);
    Save->SetEnabled(false);
    Log.Events.clear();
    EXPECT_FALSE(Press());
    // This time the menus open as usual and the walk fails at its last step, so the events of File
    // appear and that of Save does not.
    EXPECT_EQ(Log.Events, (Events{"click Root", "popup File", "click File"}));
}

TEST_F(ShortCutTest, ALinkedSubmenuPopsUpFromTheLink) {
    TBarCustomItem* Shared = NewItem("Shared");
    Shared->OnPopup = {&Log, &TEventLog::Popup};
    // Save moves under Shared and File merely links there, so the match is now reached through a
    // link.
    File->Remove(Save);
    Shared->Add(Save);
    File->SetLinkSubitems(Shared);
    EXPECT_TRUE(Press());
    // File is the sender of both popups. Shared is popped up first on behalf of File, which logs
    // "from link" and then the click of Shared; the popup and click of File itself follow.
    EXPECT_EQ(Log.Events,
              (Events{"click Root", "popup File from link", "click Shared", "popup File", "click File", "click Save"}));
}

// Rebuilds File's submenu at every popup: the Save item found before is gone.
class TRebuilder : public TObject {
public:
    TRebuilder(TBarCustomItem* Menu, TEventLog& Log) : fMenu(Menu), fLog(Log) {}
    void Popup(TObject*, bool) {
        // Frees the very item the running shortcut search has found, so the caller must not use
        // its earlier result once the popup returns.
        fMenu->Clear();
        auto* Save = new TBarCustomItem(fMenu->Owner());
        // The number tells the builds apart: Rebuilt1 is the item made by the first popup.
        Save->SetName("Rebuilt" + std::to_string(++fBuilt));
        Save->SetShortCut(scCtrl | 'S');
        Save->OnClick = {&fLog, &TEventLog::Click};
        fMenu->Add(Save);
    }

private:
    TBarCustomItem* fMenu;
    TEventLog& fLog;
    int fBuilt = 0;
};

TEST_F(ShortCutTest, AMenuRebuiltOnTheWayIsSearchedAgain) {
    TRebuilder Rebuilder(File, Log);
    File->OnPopup = {&Rebuilder, &TRebuilder::Popup};
    EXPECT_TRUE(Press());
    // Rebuilt1 shows that the new content of File was searched, and that File was not popped up a
    // second time before the click.
    EXPECT_EQ(Log.Events.back(), "click Rebuilt1");
    EXPECT_EQ(File->Count(), 1);
}

TEST_F(ShortCutTest, AFailingPopupHandlerIsReportedAndTheWalkGoesOn) {
    File->OnPopup = {&Log, &TEventLog::Throw};
    EXPECT_TRUE(Press());
    // The click of File is missing because the exception ended its popup first. The error is
    // reported in its place, Save is still clicked and the key counts as handled.
    EXPECT_EQ(Log.Events, (Events{"click Root", "exception popup failed", "click Save"}));
}

// --- Deferred clicks
// ------------------------------------------------------------------------------------------------------

TEST_F(ItemActionTest, AQueuedClickRunsFromTheMessageLoop) {
    // Empties the message queue, so that what earlier tests left there cannot mix with the clicks
    // queued below.
    testhost::Pump();
    TBarCustomItem* A = NewItem("A");
    TBarCustomItem* B = NewItem("B");
    QueueDeferredCall(A, 0);
    QueueDeferredCall(B, 0);
    // Queued calls are not merged: A gets two clicks, with that of B between them.
    QueueDeferredCall(A, 0);
    EXPECT_EQ(Log.Events, Events{});
    testhost::Pump();
    EXPECT_EQ(Log.Events, (Events{"click A", "click B", "click A"}));
}

TEST_F(ItemActionTest, AQueuedClickOfAFreedItemIsDropped) {
    testhost::Pump();
    TBarCustomItem* Gone = NewItem("Gone");
    TBarCustomItem* Kept = NewItem("Kept");
    QueueDeferredCall(Gone, 0);
    QueueDeferredCall(Kept, 0);
    delete Gone;
    // Created right after the delete, so it may receive the address of the freed item. Its click
    // has to run once, and the entry queued for Gone must not come back to life through the same
    // address.
    TBarCustomItem* Reused = NewItem("Reused");
    QueueDeferredCall(Reused, 0);
    testhost::Pump();
    EXPECT_EQ(Log.Events, (Events{"click Kept", "click Reused"}));
}

TEST_F(ItemActionTest, AFailingDeferredClickIsReported) {
    testhost::Pump();
    TBarCustomItem* Failing = NewItem("Failing");
    Failing->OnClick = {&Log, &TEventLog::ThrowClick};
    QueueDeferredCall(Failing, 0);
    // The exception does not leave the message loop; it ends in Application->OnException, which
    // the fixture directs to Log.
    testhost::Pump();
    EXPECT_EQ(Log.Events, (Events{"exception click failed"}));
}

} // namespace
