// Tests of the item tree: inserting, deleting, moving and freeing children with their errors, the change
// notifications with their relays through inline groups and linked submenus, the listeners' bookkeeping,
// the properties' notifications, option inheritance, radio groups and image lists.
#include "tests/toolbars/win/BarItemTestSupport.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

using namespace bartest;

namespace {

// Builds small item trees and checks both the state after an operation and the exact notifications
// that listeners were sent. Changes to a child list are told to the listeners of the item that
// holds it, most property changes of a child to those of its parent, and inline groups and links
// relay notices further. TRecorder keeps what was heard; small listener classes between the tests
// look at the tree or remove listeners in the middle of a notice. Items belong to the fixture's
// Owner, which frees what a test leaves behind.
class ItemTreeTest : public ::testing::Test {
protected:
    TBarCustomItem* NewItem(TBarItemStyleFlags Flags = {}) { return new TStyledItem(&Owner, Flags); }
    // A parent with Count children.
    TBarCustomItem* NewParent(int Count) {
        TBarCustomItem* Parent = NewItem();
        for (int I = 0; I < Count; ++I)
            Parent->Add(NewItem());
        return Parent;
    }
    // Turns an expected EBarItemError into its text, so that a failing call can be compared in one
    // line. Without an error it returns "no error"; exceptions of other types pass through and
    // fail the test.
    static std::string ErrorOf(const std::function<void()>& Action) {
        try {
            Action();
        } catch (const EBarItemError& E) {
            return E.Message();
        }
        return "no error";
    }

    TComponent Owner{nullptr};
};

// --- Tree operations ---------------------------------------------------------------------------------------------

TEST_F(ItemTreeTest, InsertPlacesChildrenAndAppendsAtCount) {
    TBarCustomItem* Parent = NewItem();
    TBarCustomItem* A = NewItem();
    TBarCustomItem* B = NewItem();
    TBarCustomItem* C = NewItem();
    Parent->Add(A);
    Parent->Insert(0, B);
    // Count itself is a valid index for Insert and appends. For GetItem, Delete and Move it is out
    // of range, as the next test shows.
    Parent->Insert(Parent->Count(), C);
    ASSERT_EQ(Parent->Count(), 3);
    EXPECT_EQ(Parent->GetItem(0), B);
    EXPECT_EQ(Parent->GetItem(1), A);
    EXPECT_EQ(Parent->GetItem(2), C);
    EXPECT_EQ(Parent->IndexOf(C), 2);
    EXPECT_EQ(C->Parent(), Parent);
    EXPECT_EQ(Parent->IndexOf(Parent), -1);
}

TEST_F(ItemTreeTest, BadIndexesAndSecondParentsRaiseAndChangeNothing) {
    TBarCustomItem* Parent = NewParent(2);
    TBarCustomItem* Other = NewParent(1);
    TBarCustomItem* Free = NewItem();
    TRecorder Recorder(Parent);
    const std::string Range = SBarItemIndexOutOfRange;
    // The parent has 2 children, so places 0 to 2 are open to Insert and 3 is the first one too
    // far.
    EXPECT_EQ(ErrorOf([&] { Parent->Insert(3, Free); }), Range);
    EXPECT_EQ(ErrorOf([&] { Parent->Insert(-1, Free); }), Range);
    EXPECT_EQ(ErrorOf([&] { Parent->GetItem(2); }), Range);
    EXPECT_EQ(ErrorOf([&] { Parent->GetItem(-1); }), Range);
    // Index 2 fails here although Insert would take it: deleting and moving need a place that is
    // already occupied.
    EXPECT_EQ(ErrorOf([&] { Parent->Delete(2); }), Range);
    EXPECT_EQ(ErrorOf([&] { Parent->Move(0, 2); }), Range);
    EXPECT_EQ(ErrorOf([&] { Parent->Move(5, 0); }), Range);
    // The index is good this time. The call fails because the item already has a parent and is not
    // silently taken away from it.
    EXPECT_EQ(ErrorOf([&] { Parent->Insert(0, Other->GetItem(0)); }), SBarItemAlreadyInserted);
    EXPECT_EQ(Parent->Count(), 2);
    EXPECT_EQ(Free->Parent(), nullptr);
    EXPECT_EQ(Other->Count(), 1);
    // The checks come before the first notice, so a failed call does not even send ickBeginUpdate.
    EXPECT_TRUE(Recorder.Notices.empty());
}

TEST_F(ItemTreeTest, InsertDeleteAndMoveNotifyInOrder) {
    TBarCustomItem* Parent = NewParent(2);
    TBarCustomItem* A = Parent->GetItem(0);
    TBarCustomItem* New = NewItem();
    TRecorder Recorder(Parent);
    Parent->Insert(1, New);
    // Index -1 and a null item mark notices that concern no particular child.
    EXPECT_EQ(Recorder.Notices, (std::vector<TNotice>{{Parent, false, ickBeginUpdate, -1, nullptr},
                                                      {Parent, false, ickInserted, 1, New},
                                                      {Parent, false, ickEndUpdate, -1, nullptr}}));
    Recorder.Notices.clear();
    // The children are A, New, B. Removing A leaves New, B, and the target index 2 counts in that
    // shorter list, so A lands at the end. The insertion brings its own update pair inside that of
    // the move, so listeners have to expect nested pairs.
    Parent->Move(0, 2);
    EXPECT_EQ(Recorder.Notices, (std::vector<TNotice>{{Parent, false, ickBeginUpdate, -1, nullptr},
                                                      {Parent, false, ickDeleting, 0, A},
                                                      {Parent, false, ickBeginUpdate, -1, nullptr},
                                                      {Parent, false, ickInserted, 2, A},
                                                      {Parent, false, ickEndUpdate, -1, nullptr},
                                                      {Parent, false, ickEndUpdate, -1, nullptr}}));
    EXPECT_EQ(Parent->GetItem(2), A);
    Recorder.Notices.clear();
    // Moving to the same place ends before any notice is sent.
    Parent->Move(1, 1);
    EXPECT_TRUE(Recorder.Notices.empty());
}

// Checks at each notice that a deleted child is still in its place.
class TPlaceChecker : public TObject {
public:
    void Changed(TBarCustomItem* Ancestor, bool, TBarItemChangeKind Kind, int Index, TBarCustomItem* Item) {
        // Other kinds leave StillInPlace alone. It starts as false, so the test also fails if
        // ickDeleting never arrives.
        if (Kind == ickDeleting)
            StillInPlace = Ancestor->GetItem(Index) == Item && Item->Parent() == Ancestor;
    }
    bool StillInPlace = false;
};

TEST_F(ItemTreeTest, DeleteTellsWhileTheChildIsInPlaceAndDoesNotFreeIt) {
    TBarCustomItem* Parent = NewParent(3);
    TBarCustomItem* Middle = Parent->GetItem(1);
    TPlaceChecker Checker;
    Parent->AddChangeListener({&Checker, &TPlaceChecker::Changed});
    Parent->Delete(1);
    EXPECT_TRUE(Checker.StillInPlace);
    EXPECT_EQ(Parent->Count(), 2);
    EXPECT_EQ(Middle->Parent(), nullptr);
    EXPECT_EQ(Middle->Owner(), &Owner) << "still alive";
    Parent->Remove(Middle); // absent: nothing
    EXPECT_EQ(Parent->Count(), 2);
    Parent->RemoveChangeListener({&Checker, &TPlaceChecker::Changed});
}

// Frees of components, in order.
class TFreeLog : public TComponent {
public:
    TFreeLog() : TComponent(nullptr) {}
    // FreeNotification makes C report its end to this log although the log does not own it.
    void Watch(TComponent* C) { C->FreeNotification(this); }
    std::vector<TComponent*> Freed;

protected:
    void Notification(TComponent* AComponent, TOperation Operation) override {
        TComponent::Notification(AComponent, Operation);
        // The component is already being destroyed at this point, so the pointers collected here
        // are good for comparing, not for use.
        if (Operation == opRemove)
            Freed.push_back(AComponent);
    }
};

TEST_F(ItemTreeTest, ClearAndDestructionFreeChildrenLastFirst) {
    TBarCustomItem* Root = NewParent(0);
    TBarCustomItem* Parent = NewParent(3);
    Root->Add(Parent);
    TFreeLog Log;
    for (int I = 0; I < 3; ++I)
        Log.Watch(Parent->GetItem(I));
    // Collected before Clear, since afterwards the parent has no children left to ask for.
    const std::vector<TComponent*> Expected{Parent->GetItem(2), Parent->GetItem(1), Parent->GetItem(0)};
    Parent->Clear();
    EXPECT_EQ(Log.Freed, Expected);
    EXPECT_EQ(Parent->Count(), 0);

    Parent->Add(NewItem());
    TBarCustomItem* Child = Parent->GetItem(0);
    Log.Freed.clear();
    Log.Watch(Child);
    Log.Watch(Parent);
    TRecorder RootRecorder(Root);
    delete Parent;
    // The child is freed from within the destruction of its parent and therefore reports first.
    EXPECT_EQ(Log.Freed, (std::vector<TComponent*>{Child, Parent}));
    EXPECT_EQ(Root->Count(), 0);
    // Root hears that Parent leaves, but nothing about Child: Parent is no inline group and does
    // not pass its own notices up.
    EXPECT_EQ(RootRecorder.Kinds(), (std::vector<TBarItemChangeKind>{ickDeleting}));
}

// --- Listeners ------------------------------------------------------------------------------------------------------

TEST_F(ItemTreeTest, AListenerAddedTwiceStaysUntilRemovedTwice) {
    TBarCustomItem* Item = NewItem();
    TRecorder Recorder(Item);
    // The constructor of TRecorder has already added this procedure, so this is the second time.
    Item->AddChangeListener(Recorder.Proc());
    Item->NotifyChange(ickInvalidate, -1, Item);
    EXPECT_EQ(Recorder.Notices.size(), 1u) << "one entry, counted twice";
    Item->RemoveChangeListener(Recorder.Proc());
    Item->NotifyChange(ickInvalidate, -1, Item);
    EXPECT_EQ(Recorder.Notices.size(), 2u);
    Item->RemoveChangeListener(Recorder.Proc());
    Item->NotifyChange(ickInvalidate, -1, Item);
    EXPECT_EQ(Recorder.Notices.size(), 2u);
    Recorder.Stop();
}

// A listener that, when called, removes the listeners it was told to.
class TRemovingListener : public TObject {
public:
    TRemovingListener(TBarCustomItem* Item, std::vector<TRemovingListener*>& Calls) : fItem(Item), fCalls(Calls) {}
    TBarItemChangeProc Proc() { return {this, &TRemovingListener::Changed}; }
    std::vector<TRemovingListener*> ToRemove;

private:
    void Changed(TBarCustomItem*, bool, TBarItemChangeKind, int, TBarCustomItem*) {
        fCalls.push_back(this);
        // Runs in the middle of the walk that NotifyChange makes over the listeners, which is the
        // situation the test is about.
        for (TRemovingListener* Other : ToRemove)
            fItem->RemoveChangeListener(Other->Proc());
        ToRemove.clear();
    }
    TBarCustomItem* fItem;
    std::vector<TRemovingListener*>& fCalls;
};

TEST_F(ItemTreeTest, ListenersMayRemoveThemselvesOrOthersWhileCalled) {
    struct Case {
        // Remover and the numbers in both lists are indexes into Listeners, in the order in which
        // the listeners were added.
        int Remover;
        std::vector<int> Removed;
        std::vector<int> Called;
    };
    // In the last two cases one listener removes all three. When L2 does it, everyone has been
    // called already; when L0 does it, nobody else may be called.
    const Case Cases[] = {
        {1, {1}, {0, 1, 2}}, // removes itself: the next one is still called
        {0, {1}, {0, 2}},    // removes a later one: it is skipped
        {1, {0}, {0, 1, 2}}, // removes an earlier one: nothing is called twice or skipped
        {2, {0, 1, 2}, {0, 1, 2}}, {0, {0, 1, 2}, {0}},
    };
    for (const Case& C : Cases) {
        TBarCustomItem* Item = NewItem();
        std::vector<TRemovingListener*> Calls;
        TRemovingListener L0(Item, Calls), L1(Item, Calls), L2(Item, Calls);
        TRemovingListener* Listeners[] = {&L0, &L1, &L2};
        for (TRemovingListener* L : Listeners)
            Item->AddChangeListener(L->Proc());
        for (int R : C.Removed)
            Listeners[C.Remover]->ToRemove.push_back(Listeners[R]);
        Item->NotifyChange(ickInvalidate, -1, Item);
        std::vector<int> Called;
        // Turns the recorded addresses back into indexes, so that they can be compared with
        // C.Called.
        for (TRemovingListener* L : Calls)
            Called.push_back(
                static_cast<int>(std::find(std::begin(Listeners), std::end(Listeners), L) - std::begin(Listeners)));
        EXPECT_EQ(Called, C.Called) << "remover " << C.Remover;
        // Also reaches listeners that were taken off during the call, so it relies on removing an
        // absent one having no effect.
        for (TRemovingListener* L : Listeners)
            Item->RemoveChangeListener(L->Proc());
        delete Item;
    }
}

// --- Relays
// ------------------------------------------------------------------------------------------------------------

TEST_F(ItemTreeTest, InlineGroupsPassTheirNotificationsUpTenLevels) {
    for (int Groups : {11, 12}) {
        TBarCustomItem* Root = NewItem();
        TBarCustomItem* Parent = Root;
        // Parent ends as the innermost group, Groups levels below Root. The insertion starts there
        // and climbs from group to group: with 11 groups it just reaches Root, with 12 it stops
        // one level short.
        for (int I = 0; I < Groups; ++I) {
            TBarCustomItem* Group = NewItem({tbsfInlineGroup});
            Parent->Add(Group);
            Parent = Group;
        }
        TRecorder RootRecorder(Root);
        // Sits one level above the innermost group and shows that the relay starts in both rounds,
        // so silence at the root comes from the limit.
        TRecorder NearRecorder(Parent->Parent());
        TBarCustomItem* Child = NewItem();
        Parent->Add(Child);
        ASSERT_EQ(NearRecorder.Notices.size(), 3u);
        // Entry 1 is the insertion between its begin and end. The listener one level up hears it
        // with the group as Ancestor and Relayed set.
        EXPECT_EQ(NearRecorder.Notices[1], (TNotice{Parent, true, ickInserted, 0, Child}));
        if (Groups == 11)
            EXPECT_EQ(RootRecorder.Notices.size(), 3u) << "the root is eleven levels up";
        else
            EXPECT_TRUE(RootRecorder.Notices.empty()) << "twelve levels up";
        delete Root;
    }
}

TEST_F(ItemTreeTest, AnItemThatIsNoInlineGroupKeepsItsNotifications) {
    TBarCustomItem* Parent = NewParent(1);
    TRecorder Recorder(Parent);
    // The child has no tbsfInlineGroup, so the insertion is told to its own listeners and goes no
    // further.
    Parent->GetItem(0)->Add(NewItem());
    EXPECT_TRUE(Recorder.Notices.empty());
}

TEST_F(ItemTreeTest, LinkedSubmenusRelayToTheParentsOfInlineLinkingItems) {
    TBarCustomItem* Target = NewItem();
    TBarCustomItem* Toolbar = NewItem();
    TBarCustomItem* Inline = NewItem({tbsfInlineGroup});
    TBarCustomItem* Submenu = NewItem();
    Toolbar->Add(Inline);
    Toolbar->Add(Submenu);
    // Both items link to the same target, and the inline flag is the one difference between them.
    // Three notices at Toolbar therefore mean one relay, where six would mean two.
    Inline->SetLinkSubitems(Target);
    Submenu->SetLinkSubitems(Target);
    TRecorder TargetRecorder(Target), ToolbarRecorder(Toolbar), InlineRecorder(Inline), SubmenuRecorder(Submenu);
    TBarCustomItem* Child = NewItem();
    Target->Add(Child);
    EXPECT_EQ(TargetRecorder.Notices[1], (TNotice{Target, false, ickInserted, 0, Child}));
    ASSERT_EQ(ToolbarRecorder.Notices.size(), 3u) << "only through the inline linking item";
    // Ancestor is the linking item, not Target: for the toolbar the new child appears under
    // Inline.
    EXPECT_EQ(ToolbarRecorder.Notices[1], (TNotice{Inline, true, ickInserted, 0, Child}));
    EXPECT_TRUE(InlineRecorder.Notices.empty()) << "views of a linked submenu listen to its target";
    EXPECT_TRUE(SubmenuRecorder.Notices.empty());
}

TEST_F(ItemTreeTest, LinkSubitemsToItselfIsNoLinkAndLinksEndWithEitherItem) {
    TBarCustomItem* Item = NewItem();
    TBarCustomItem* Target = NewParent(2);
    TRecorder Recorder(Item);
    Item->SetLinkSubitems(Item);
    EXPECT_EQ(Item->LinkSubitems(), nullptr);
    // A link to itself is stored as none, so the item remains the source of its own children and
    // no notice is sent.
    EXPECT_EQ(Item->GetSubitemsSource(), Item);
    EXPECT_TRUE(Recorder.Notices.empty());
    Item->SetLinkSubitems(Target);
    EXPECT_EQ(Item->GetSubitemsSource(), Target);
    EXPECT_EQ(Recorder.Kinds(), (std::vector<TBarItemChangeKind>{ickSubitemsLinkChanged}));
    // Freed while Item links to it; the item has to clear its pointer without being asked.
    delete Target;
    EXPECT_EQ(Item->LinkSubitems(), nullptr);

    TBarCustomItem* Second = NewItem();
    TBarCustomItem* Linking = NewItem({tbsfInlineGroup});
    // A linking item needs both the inline flag and a parent to take part in the relay. Without
    // this line the target would have nowhere to relay to and the test would show nothing.
    NewParent(0)->Add(Linking);
    Linking->SetLinkSubitems(Second);
    delete Linking;
    Second->Add(NewItem()); // the target no longer relays to the freed item
    EXPECT_EQ(Second->Count(), 1);
    Recorder.Stop();
}

// --- Property notifications --------------------------------------------------------------------------------------

TEST_F(ItemTreeTest, PropertyWritersAskTheParentForARepaintOrANewLayout) {
    struct Case {
        const char* Name;
        std::function<void(TBarCustomItem*)> Write;
        std::vector<TBarItemChangeKind> Expected;
    };
    // An image index affects the layout when the image appears or disappears: -1 to 5 and 5 to -1
    // ask for a new layout, while 3 to 5 needs no more than a repaint.
    const Case Cases[] = {
        {"Caption", [](TBarCustomItem* I) { I->SetCaption("New"); }, {ickInvalidateAndResize}},
        {"same Caption", [](TBarCustomItem* I) { I->SetCaption(""); }, {}},
        {"Checked", [](TBarCustomItem* I) { I->SetChecked(true); }, {ickInvalidate}},
        {"DisplayMode", [](TBarCustomItem* I) { I->SetDisplayMode(nbdmTextOnly); }, {ickInvalidateAndResize}},
        {"Enabled", [](TBarCustomItem* I) { I->SetEnabled(false); }, {ickInvalidate}},
        {"Visible", [](TBarCustomItem* I) { I->SetVisible(false); }, {ickInvalidateAndResize}},
        {"ImageIndex -1 to 5", [](TBarCustomItem* I) { I->SetImageIndex(5); }, {ickInvalidateAndResize}},
        {"ImageIndex 3 to 5",
         [](TBarCustomItem* I) {
             // Starts from -1 and so causes the first expected notice, the one that asks for a
             // layout; the write of 5 causes the repaint.
             I->SetImageIndex(3);
             I->SetImageIndex(5);
         },
         {ickInvalidateAndResize, ickInvalidate}},
        {"ImageIndex 5 to -1",
         [](TBarCustomItem* I) {
             I->SetImageIndex(5);
             I->SetImageIndex(-1);
         },
         {ickInvalidateAndResize, ickInvalidateAndResize}},
        {"Hint, ShortCut, HelpContext, AutoCheck",
         [](TBarCustomItem* I) {
             I->SetHint("h");
             I->SetShortCut(scCtrl | 'A');
             I->SetHelpContext(7);
             I->SetAutoCheck(true);
         },
         {}},
        {"Name", [](TBarCustomItem* I) { I->SetName("Renamed"); }, {ickNameChanged}},
    };
    for (const Case& C : Cases) {
        // A new pair for each case, because writers stay silent when the value does not change and
        // an earlier case could have set it.
        TBarCustomItem* Parent = NewParent(1);
        TBarCustomItem* Child = Parent->GetItem(0);
        TRecorder Recorder(Parent);
        C.Write(Child);
        EXPECT_EQ(Recorder.Kinds(), C.Expected) << C.Name;
        // The notices are heard at the parent but have to name the child, so that a view knows
        // what to repaint.
        for (const TNotice& N : Recorder.Notices)
            EXPECT_EQ(N.Item, Child) << C.Name;
        // The recorder lets go before its item is deleted; its destructor would otherwise
        // unregister from an item that is gone.
        Recorder.Stop();
        delete Parent;
    }
    NewItem()->SetCaption("A free item tells nobody");
}

TEST_F(ItemTreeTest, SeparatorBlankRepaintsOnly) {
    TBarCustomItem* Parent = NewItem();
    auto* Separator = new TBarSeparatorItem(&Owner);
    Parent->Add(Separator);
    TRecorder Recorder(Parent);
    Separator->SetBlank(true);
    // Writes the value it already has, so the list below still holds a single notice.
    Separator->SetBlank(true);
    EXPECT_EQ(Recorder.Kinds(), (std::vector<TBarItemChangeKind>{ickInvalidate}));
}

// --- Options ---------------------------------------------------------------------------------------------------------

TEST_F(ItemTreeTest, OptionsAreInheritedWithoutDefaultAndMaskedPerItem) {
    TBarCustomItem* Root = NewParent(1);
    TBarCustomItem* Child = Root->GetItem(0);
    TBarCustomItem* Grandchild = NewItem();
    Child->Add(Grandchild);
    Root->SetOptions({tboDefault, tboToolbarStyle, tboShowHint});
    EXPECT_EQ(Root->EffectiveOptions(), (TBarItemOptions{tboDefault, tboToolbarStyle, tboShowHint}));
    // tboDefault stays with the item it was set on; the other options are handed down.
    EXPECT_EQ(Child->EffectiveOptions(), (TBarItemOptions{tboToolbarStyle, tboShowHint}));
    EXPECT_EQ(Grandchild->EffectiveOptions(), (TBarItemOptions{tboToolbarStyle, tboShowHint}));

    // The mask takes away the inherited tboShowHint, and the next line adds tboDropdownArrow.
    // Grandchild sets nothing itself but follows both steps, because it inherits the effective
    // options of Child, not those of Root.
    Child->SetMaskOptions({tboShowHint});
    Child->SetOptions({tboDropdownArrow});
    EXPECT_EQ(Child->EffectiveOptions(), (TBarItemOptions{tboToolbarStyle, tboDropdownArrow}));
    EXPECT_EQ(Grandchild->EffectiveOptions(), (TBarItemOptions{tboToolbarStyle, tboDropdownArrow}));

    // Without inheritance an item is left with its own options, and Grandchild has none.
    Grandchild->SetInheritOptions(false);
    EXPECT_TRUE(Grandchild->EffectiveOptions().Empty());

    TBarCustomItem* Late = NewItem();
    Root->Add(Late);
    EXPECT_EQ(Late->EffectiveOptions(), (TBarItemOptions{tboToolbarStyle, tboShowHint})) << "computed on insertion";
}

TEST_F(ItemTreeTest, ToolbarSizeNeedsToolbarStyle) {
    TBarCustomItem* Item = NewItem();
    Item->SetOptions({tboToolbarSize});
    // The lone size option is dropped when it is written, so it is missing from the stored options
    // and not just from the effective ones.
    EXPECT_TRUE(Item->Options().Empty());
    Item->SetOptions({tboToolbarSize, tboToolbarStyle});
    EXPECT_EQ(Item->Options(), (TBarItemOptions{tboToolbarSize, tboToolbarStyle}));
    Item->SetMaskOptions({tboToolbarStyle});
    TBarCustomItem* Child = NewItem();
    Item->Add(Child);
    Child->SetMaskOptions({tboToolbarStyle});
    EXPECT_TRUE(Child->EffectiveOptions().Empty()) << "masking the style drops the size too";
}

TEST_F(ItemTreeTest, OnlyVisibleOptionChangesAskForALayout) {
    TBarCustomItem* Parent = NewParent(1);
    TBarCustomItem* Child = Parent->GetItem(0);
    TRecorder Recorder(Parent);
    // These options deal with hints and change nothing on screen, so writing them sends no notice.
    Child->SetOptions({tboShowHint});
    Child->SetOptions({tboShowHint, tboNoAutoHint, tboLongHintInMenuOnly});
    EXPECT_TRUE(Recorder.Notices.empty());
    // tboShowHint is already set, so the new arrow alone accounts for the one notice.
    Child->SetOptions({tboShowHint, tboDropdownArrow});
    EXPECT_EQ(Recorder.Kinds(), (std::vector<TBarItemChangeKind>{ickInvalidateAndResize}));
}

// --- Radio groups ---------------------------------------------------------------------------------------------------

TEST_F(ItemTreeTest, CheckingAGroupMemberUnchecksTheOthers) {
    TBarCustomItem* Parent = NewParent(4);
    TBarCustomItem* Items[4];
    for (int I = 0; I < 4; ++I)
        Items[I] = Parent->GetItem(I);
    for (int I = 0; I < 3; ++I)
        Items[I]->SetGroupIndex(1);
    Items[3]->SetChecked(true); // no group
    Items[0]->SetChecked(true);
    // Items[0] shares group 1 and loses its check mark. Items[3] still has group index 0 and keeps
    // its own.
    Items[1]->SetChecked(true);
    EXPECT_FALSE(Items[0]->Checked());
    EXPECT_TRUE(Items[1]->Checked());
    EXPECT_FALSE(Items[2]->Checked());
    EXPECT_TRUE(Items[3]->Checked()) << "other groups are left alone";
    // A group may end up without a checked member: taking the mark away does not hand it to
    // another one.
    Items[1]->SetChecked(false);
    EXPECT_FALSE(Items[0]->Checked() || Items[2]->Checked()) << "unchecking checks nothing else";

    Items[3]->SetChecked(true);
    // Gives group 1 a checked member, so that the checked Items[3] has something to displace when
    // it joins.
    Items[2]->SetChecked(true);
    // The item that joins wins: it keeps its check mark and the member checked before loses it.
    Items[3]->SetGroupIndex(1);
    EXPECT_FALSE(Items[2]->Checked()) << "joining the group while checked";
    EXPECT_TRUE(Items[3]->Checked());
}

TEST_F(ItemTreeTest, GroupIndexZeroIsNoGroup) {
    TBarCustomItem* Parent = NewParent(3);
    for (int I = 0; I < 3; ++I)
        Parent->GetItem(I)->SetChecked(true);
    for (int I = 0; I < 3; ++I)
        EXPECT_TRUE(Parent->GetItem(I)->Checked());
}

// --- Image lists
// ------------------------------------------------------------------------------------------------------

TEST_F(ItemTreeTest, ImageListsAskForALayoutWhenTheImageSizeChanges) {
    TBarCustomItem* Parent = NewParent(1);
    TBarCustomItem* Child = Parent->GetItem(0);
    auto* Small = new TImageList(&Owner, 16, 16);
    auto* SmallToo = new TImageList(&Owner, 16, 16);
    auto* Large = new TImageList(&Owner, 24, 24);
    TRecorder Recorder(Parent);
    Child->SetImages(Small);
    Child->SetImages(SmallToo);
    Child->SetImages(Large);
    Child->SetImages(nullptr);
    // From no list to 16 x 16, to another 16 x 16, to 24 x 24 and back to none. The second step
    // alone keeps the image size, so a repaint is enough for it.
    EXPECT_EQ(Recorder.Kinds(), (std::vector<TBarItemChangeKind>{ickInvalidateAndResize, ickInvalidate,
                                                                 ickInvalidateAndResize, ickInvalidateAndResize}));

    Child->SetImages(Small);
    Recorder.Notices.clear();
    TBitmap Image;
    Image.SetSize(16, 16);
    // A new image leaves the size alone and asks for a repaint; the new width on the next line
    // asks for a layout.
    Small->AddMasked(&Image, clFuchsia);
    Small->SetWidth(20);
    EXPECT_EQ(Recorder.Kinds(), (std::vector<TBarItemChangeKind>{ickInvalidate, ickInvalidateAndResize}));

    // The list is still assigned to Child, which has to forget it.
    delete Small;
    EXPECT_EQ(Child->Images(), nullptr);
}

TEST_F(ItemTreeTest, SubmenuImagesTellTheItemsOwnListeners) {
    TBarCustomItem* Item = NewItem();
    auto* List = new TImageList(&Owner, 16, 16);
    // Listens to the item itself, not to a parent: unlike the notices about Images, those about
    // submenu images go to the item's own listeners.
    TRecorder Recorder(Item);
    Item->SetSubMenuImages(List);
    TBitmap Image;
    Image.SetSize(16, 16);
    List->AddMasked(&Image, clFuchsia);
    delete List;
    EXPECT_EQ(Item->SubMenuImages(), nullptr);
    // Setting the list, adding an image to it and freeing it give one notice each, all of the same
    // kind.
    EXPECT_EQ(Recorder.Kinds(), (std::vector<TBarItemChangeKind>{ickSubMenuImagesChanged, ickSubMenuImagesChanged,
                                                                 ickSubMenuImagesChanged}));
}

// --- Streaming ----------------------------------------------------------------------------------------------------

// A component that owns a root item, as a toolbar or popup menu does.
class TRootOwner : public TComponent, public IBarRootItemProvider {
public:
    // The host component is what GetParentComponent reports for children of the root, so they name
    // the toolbar and not the root item.
    TRootOwner() : TComponent(nullptr), Root(new TBarRootItem(this)) { Root->SetHostComponent(this); }
    TBarCustomItem* GetRootItem() override { return Root; }
    TBarRootItem* Root;
};

TEST_F(ItemTreeTest, ChildrenStreamAsTheItemsOwnAndFindTheirParentComponent) {
    TRootOwner Toolbar;
    TBarCustomItem* Menu = NewItem();
    TBarCustomItem* A = NewItem();
    TBarCustomItem* B = NewItem();
    A->SetParentComponent(&Toolbar);
    EXPECT_EQ(A->Parent(), Toolbar.Root) << "a root item provider takes the item into its root";
    EXPECT_EQ(A->GetParentComponent(), &Toolbar) << "a root's child names the root's owner";
    B->SetParentComponent(Menu);
    // A still sits in the toolbar's root. Setting a new parent component first takes it out there,
    // where Insert would raise for an item that has a parent.
    A->SetParentComponent(Menu);
    EXPECT_EQ(Toolbar.Root->Count(), 0) << "the item left its former parent";
    EXPECT_EQ(A->GetParentComponent(), Menu);
    // Menu holds B, A up to here because B was added first. Order 0 puts A in front, and
    // GetChildren has to follow that order.
    Menu->SetChildOrder(A, 0);
    // GetChildren calls back a method of an object, so the result is collected by a small object
    // with a method of the right form.
    struct TCollector : TObject {
        std::vector<TComponent*> Children;
        void Child(TComponent* C) { Children.push_back(C); }
    } Collector;
    // Owner owns both items and is passed as the root of the streaming.
    Menu->GetChildren({&Collector, &TCollector::Child}, &Owner);
    EXPECT_EQ(Collector.Children, (std::vector<TComponent*>{A, B}));
    EXPECT_TRUE(TBarCustomItem::HasParent());
}

} // namespace
