// Collections: change signals and update counting, item moves, IDs, deletion, assignment and
// name paths.
#include "platform/core/Collections.h"

#include "platform/core/Properties.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

class TPanelItem : public TCollectionItem {
    QUILL_CLASS(TPanelItem, TCollectionItem)

public:
    // Text is set after the base constructor has run, so a notification sent from that base
    // constructor could not see "complete".
    explicit TPanelItem(TCollection* Collection) : TCollectionItem(Collection), Text("complete") {}

    AnsiString Text;
    AnsiString GetDisplayName() const override { return Text; }
    // Signals on every call, even when the value is unchanged. Writing Width or Text directly
    // signals nothing, which the tests use to prepare items quietly.
    void SetWidth(int Value) {
        Width = Value;
        Changed(false);
    }
    // As gives null for a source of another class, and the inherited method then raises
    // EConvertError. The fields are copied without SetWidth, so copying sends no signal of its
    // own.
    void Assign(TPersistent* Source) override {
        if (auto* Other = As<TPanelItem>(Source)) {
            Text = Other->Text;
            Width = Other->Width;
        } else {
            inherited::Assign(Source);
        }
    }
    int Width = 0;
};

// Logs every change signal and notification in order.
class TPanels : public TOwnedCollection {
    QUILL_CLASS(TPanels, TOwnedCollection)

public:
    // The item class given here is what Add creates, and the unchecked cast in Item depends on it.
    explicit TPanels(TPersistent* AOwner = nullptr) : TOwnedCollection(AOwner, CollectionItemClass<TPanelItem>()) {}

    std::vector<std::string> Log;
    TPanelItem* Item(int Index) const { return static_cast<TPanelItem*>(Items(Index)); }
    std::string Order() const {
        std::string Result;
        for (int I = 0; I < Count(); ++I)
            Result += Item(I)->Text;
        return Result;
    }

protected:
    // A null Item means that the collection as a whole changed, not one known item.
    void Update(TCollectionItem* Item) override {
        Log.push_back(Item ? "update " + std::string(Item->DisplayName()) : "update all");
    }
    void Notify(TCollectionItem* Item, TCollectionNotification Action) override {
        // Indexed by the action's numeric value, so the texts must stay in the order of the
        // enumerators.
        static const char* const Names[] = {"added ", "extracting ", "deleting "};
        Log.push_back(Names[Action] + std::string(Item->DisplayName()));
    }
};

// Adds one item per character; an empty string adds none. The log is cleared at the end, so a test
// sees just the signals it causes itself.
TPanels* Filled(TPanels& Panels, const char* Texts) {
    for (const char* T = Texts; *T; ++T)
        static_cast<TPanelItem*>(Panels.Add())->Text = std::string(1, *T);
    Panels.Log.clear();
    return &Panels;
}

TEST(CollectionTest, AddAnnouncesTheItemOnceItIsComplete) {
    TPanels Panels;
    Panels.Add();
    // The notification already sees what the item's own constructor set.
    EXPECT_EQ(Panels.Log, (std::vector<std::string>{"added complete", "update all"}));
}

TEST(CollectionTest, UpdatesAreCountedAndOnlyTheOutermostEndSignals) {
    TPanels Panels;
    Filled(Panels, "ab");
    Panels.Item(0)->SetWidth(5);
    // A single element needs no extra parentheses; with several, the commas inside the braces
    // would split the macro's arguments.
    EXPECT_EQ(Panels.Log, std::vector<std::string>{"update a"});
    Panels.Log.clear();
    {
        // Two nested updates bring the count to 2. The width change and the addition send no
        // update signal meanwhile, but the "added" notification still arrives at once. Leaving
        // Inner lowers the count to 1 and stays silent; leaving Outer reaches 0 and sends one
        // "update all" for both changes.
        TCollectionUpdate Outer(&Panels);
        {
            TCollectionUpdate Inner(&Panels);
            Panels.Item(1)->SetWidth(7);
            Panels.Add();
            EXPECT_EQ(Panels.UpdateCount(), 2);
        }
        EXPECT_EQ(Panels.Log, std::vector<std::string>{"added complete"});
    }
    EXPECT_EQ(Panels.Log, (std::vector<std::string>{"added complete", "update all"}));
    EXPECT_EQ(Panels.UpdateCount(), 0);
}

TEST(CollectionTest, SettingIndexMovesTheItem) {
    TPanels Panels;
    Filled(Panels, "abcd");
    Panels.Item(3)->SetIndex(0);
    EXPECT_EQ(Panels.Order(), "dabc");
    // The target index counts after the item is taken out: "dabc" without a is "dbc", and a put at
    // 3 gives "dbca".
    Panels.Item(1)->SetIndex(3);
    EXPECT_EQ(Panels.Order(), "dbca");
    EXPECT_EQ(Panels.Item(3)->Index(), 3);
    EXPECT_EQ(Panels.Log, (std::vector<std::string>{"update all", "update all"}));

    try {
        // With four items the last valid target is 3. The refused move must leave the order as it
        // was.
        Panels.Item(0)->SetIndex(4);
        ADD_FAILURE() << "moved past the end";
    } catch (const EListError& E) {
        EXPECT_EQ(E.Message(), "List index out of bounds (4)");
    }
    EXPECT_EQ(Panels.Order(), "dbca");

    Panels.Insert(1);
    Panels.Item(1)->Text = "n";
    EXPECT_EQ(Panels.Order(), "dnbca");
}

TEST(CollectionTest, IdsAreNeverReused) {
    TPanels Panels;
    Filled(Panels, "abc");
    // Read before Delete, which frees the item.
    const int IdOfB = Panels.Item(1)->ID();
    Panels.Delete(1);
    TCollectionItem* Added = Panels.Add();
    EXPECT_NE(Added->ID(), IdOfB);
    EXPECT_EQ(Panels.FindItemID(IdOfB), nullptr);
    EXPECT_EQ(Panels.FindItemID(Panels.Item(1)->ID()), Panels.Item(1));

    TPanels Other;
    TPanelItem* Moved = Panels.Item(0);
    Moved->SetCollection(&Other);
    // The items left are c and the one added above, whose Text is still "complete".
    EXPECT_EQ(Panels.Order(), "ccomplete");
    EXPECT_EQ(Moved->Collection(), &Other);
    // The ID is read again after the move, so the test does not require the item to keep its old
    // one.
    EXPECT_EQ(Other.FindItemID(Moved->ID()), Moved);
}

TEST(CollectionTest, DeleteAndClearNotifyAndFreeTheItems) {
    TPanels Panels;
    Filled(Panels, "abc");
    Panels.Delete(1);
    // Delete announces the deletion before the extraction, while Clear below reports extractions
    // alone, from the last item to the first.
    EXPECT_EQ(Panels.Log, (std::vector<std::string>{"deleting b", "extracting b", "update all"}));
    Panels.Log.clear();
    Panels.Clear();
    EXPECT_EQ(Panels.Count(), 0);
    EXPECT_EQ(Panels.Log, (std::vector<std::string>{"extracting c", "extracting a", "update all"}));
    EXPECT_THROW(Panels.Items(0), EListError);
}

TEST(CollectionTest, FreeingAnItemRemovesIt) {
    TPanels Panels;
    Filled(Panels, "ab");
    delete Panels.Item(0);
    EXPECT_EQ(Panels.Order(), "b");
}

TEST(CollectionTest, AssignCopiesEveryItemInOneUpdate) {
    TPanels Source, Dest;
    Filled(Source, "xy");
    Source.Item(1)->Width = 9;
    Filled(Dest, "abc");
    Dest.Assign(&Source);
    EXPECT_EQ(Dest.Order(), "xy");
    EXPECT_EQ(Dest.Item(1)->Width, 9);
    EXPECT_EQ(Dest.Log.back(), "update all");
    // Filled emptied the log, so the count covers Assign alone: removing three items and adding
    // two must end in one signal.
    EXPECT_EQ(std::count(Dest.Log.begin(), Dest.Log.end(), "update all"), 1);

    TCollection Plain(CollectionItemClass<TCollectionItem>());
    Plain.Add();
    try {
        Dest.Assign(&Plain);
        ADD_FAILURE() << "assigned a plain item to a panel";
    } catch (const EConvertError& E) {
        EXPECT_EQ(E.Message(), "Cannot assign a TCollectionItem to a TPanelItem");
    }
}

class TBar : public TComponent {
    QUILL_CLASS(TBar, TComponent)

public:
    using TComponent::TComponent;
    TPanels* Panels() { return &fPanels; }

private:
    // The base TComponent is already constructed when members are initialised, so this can be
    // handed over as the owner.
    TPanels fPanels{this};
};

// The name given here is the "Panels" part of the paths tested below.
QUILL_PUBLISHED(TBar, Property("Panels", &TBar::Panels));

TEST(CollectionTest, NamePathsFollowTheOwnersProperty) {
    TBar Bar(nullptr);
    Bar.SetName("StatusBar1");
    Filled(*Bar.Panels(), "ab");
    EXPECT_EQ(Bar.Panels()->GetNamePath(), "StatusBar1.Panels");
    EXPECT_EQ(Bar.Panels()->Item(1)->GetNamePath(), "StatusBar1.Panels[1]");
    EXPECT_EQ(Bar.Panels()->Owner(), &Bar);

    // Without an owner the path starts with the collection's class name instead.
    TPanels Loose;
    Filled(Loose, "a");
    EXPECT_EQ(Loose.Item(0)->GetNamePath(), "TPanels[0]");
    TCollection Plain(CollectionItemClass<TCollectionItem>());
    EXPECT_EQ(Plain.Add()->DisplayName(), "TCollectionItem");
}

} // namespace
