// The edit action: linking an edit item copies the action's caption, options, text and accept handler (into
// empty ones only while the action loads), and a change of the action reaches an item's property only while
// the item still shows the action's old value.
#include "platform/core/Components.h"
#include "toolbars/BarEditAction.h"

#include <gtest/gtest.h>

namespace {

// The handlers do nothing because the tests never fire the event. They only compare which object
// and method it is bound to, and two methods let a test tell the first binding from its
// replacement.
class TAcceptLog : public TObject {
public:
    void First(TObject*, AnsiString&, bool&) {}
    void Second(TObject*, AnsiString&, bool&) {}
};

class EditActionTest : public ::testing::Test {
protected:
    // Runs after the member initializers, so Action already exists here. The width of 120 differs
    // from the 64 a new item has, so a copied width would show up.
    EditActionTest() {
        Action->SetEditCaption("Find:");
        Action->SetEditOptions({tboUseEditWhenVertical});
        Action->SetEditWidth(120);
        Action->SetText("needle");
        Action->SetOnAcceptText({&Log, &TAcceptLog::First});
    }
    TBarEditItem* NewItem() { return new TBarEditItem(&Owner); }

    // Owner has to stay above Action, whose initializer takes its address.
    TComponent Owner{nullptr};
    TAcceptLog Log;
    TBarEditAction* Action = new TBarEditAction(&Owner);
};

TEST_F(EditActionTest, LinkingCopiesEverythingButTheBoxWidth) {
    TBarEditItem* Item = NewItem();
    Item->SetAction(Action);
    EXPECT_EQ(Item->EditCaption(), "Find:");
    EXPECT_EQ(Item->EditOptions(), TBarEditItemOptions{tboUseEditWhenVertical});
    EXPECT_EQ(Item->Text(), "needle");
    EXPECT_TRUE(Item->OnAcceptText == TBarAcceptTextEvent(&Log, &TAcceptLog::First));
    EXPECT_EQ(Item->EditWidth(), 64) << "the width reaches an item through the link only";
    EXPECT_TRUE(Action->Enabled()) << "an edit action needs no execute handler";
}

TEST_F(EditActionTest, ALoadingActionFillsOnlyWhatTheItemLeftEmpty) {
    TBarEditItem* Item = NewItem();
    // Set before linking, so the text is not empty when the action arrives, while the caption
    // still is.
    Item->SetText("own text");
    {
        // The scope must still be open when SetAction runs, since loading decides whether filled
        // properties are overwritten.
        TLoadingScope Loading(Action);
        Item->SetAction(Action);
    }
    EXPECT_EQ(Item->Text(), "own text");
    EXPECT_EQ(Item->EditCaption(), "Find:");
}

TEST_F(EditActionTest, TheWidthFollowsTheActionOnlyWhileTheItemShowsTheActionsValue) {
    TBarEditItem* Following = NewItem();
    TBarEditItem* Changed = NewItem();
    for (TBarEditItem* Item : {Following, Changed}) {
        // Linking does not copy the width, so the item is given the action's 120 by hand. Left at
        // 64, it would never match and would not follow.
        Item->SetEditWidth(120);
        Item->SetAction(Action);
    }
    // 90 no longer equals the action's 120, so the step from 120 to 150 passes this item by.
    Changed->SetEditWidth(90);
    Action->SetEditWidth(150);
    EXPECT_EQ(Following->EditWidth(), 150);
    EXPECT_EQ(Changed->EditWidth(), 90);
}

TEST_F(EditActionTest, ChangesOfTheActionReachTheLinkedItems) {
    TBarEditItem* Item = NewItem();
    Item->SetAction(Action);
    Action->SetEditCaption("Look for:");
    Action->SetEditOptions({});
    Action->SetText("hay");
    Action->SetOnAcceptText({&Log, &TAcceptLog::Second});
    EXPECT_EQ(Item->EditCaption(), "Look for:");
    EXPECT_TRUE(Item->EditOptions().Empty());
    EXPECT_EQ(Item->Text(), "hay");
    EXPECT_TRUE(Item->OnAcceptText == TBarAcceptTextEvent(&Log, &TAcceptLog::Second));
}

TEST_F(EditActionTest, APropertyIsLinkedWhileTheItemShowsTheActionsValue) {
    TBarEditItem* Item = NewItem();
    Item->SetEditWidth(120);
    Item->SetAction(Action);
    auto* Link = As<TBarEditItemActionLink>(Item->ActionLink());
    ASSERT_NE(Link, nullptr) << "an edit item makes an edit link";
    EXPECT_TRUE(Link->IsEditCaptionLinked());
    EXPECT_TRUE(Link->IsEditOptionsLinked());
    EXPECT_TRUE(Link->IsEditWidthLinked());
    EXPECT_TRUE(Link->IsTextLinked());
    EXPECT_TRUE(Link->IsOnAcceptTextLinked());
    // Nothing tells the link about this change. "typed" simply differs from the action's "needle",
    // which is enough to end the match.
    Item->SetText("typed");
    Item->OnAcceptText = {&Log, &TAcceptLog::Second};
    EXPECT_FALSE(Link->IsTextLinked());
    EXPECT_FALSE(Link->IsOnAcceptTextLinked());

    // A plain action links none of the edit properties.
    TAction Plain(&Owner);
    // Link is not fetched again, so the checks below ask the same link object about its new
    // action.
    Item->SetAction(&Plain);
    EXPECT_FALSE(Link->IsEditCaptionLinked());
    EXPECT_FALSE(Link->IsEditWidthLinked());
}

} // namespace
