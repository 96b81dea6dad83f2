// The key handler chains: order, a cleared key ending the chain before the editor's own event, a key sent
// from inside a dispatch, and handlers removed while the chain runs.
#include "editor/SrcEditKbdHandler.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

// Stands for the editor: its own events and a log of who saw which key.
class KbdHandlerTest : public ::testing::Test {
protected:
    // A companion's handler: logs its name and the key, and clears the key when told to.
    struct TCompanion {
        KbdHandlerTest* Test;
        std::string Name;
        bool ClearsKey = false;
        // Each proc is bound to this companion's own address, so a copied companion would go on
        // calling the one it was copied from. The tests hand these members to the handler by
        // pointer and remove them by the same pointer.
        TKeyDownProc Down{{this, &TCompanion::KeyDown}};
        TKeyPressProc Press{{this, &TCompanion::KeyPress}};

        void KeyDown(TObject*, unsigned short& Key, TShiftState) {
            Test->Log.push_back(Name + ":" + std::to_string(Key));
            if (ClearsKey)
                Key = 0;
            // The hook runs after the key was logged and possibly cleared, so whatever it does to
            // the chain happens in the middle of a dispatch.
            if (Test->DuringKeyDown)
                Test->DuringKeyDown();
        }
        void KeyPress(TObject*, char& Key) {
            Test->Log.push_back(Name + ":" + std::string(1, Key));
            if (ClearsKey)
                Key = '\0';
        }
    };

    void OwnKeyDown(TObject*, unsigned short& Key, TShiftState) { Log.push_back("own:" + std::to_string(Key)); }
    void OwnKeyPress(TObject*, char& Key) { Log.push_back("own:" + std::string(1, Key)); }

    // The application assigns the editor's events; the handler was made before.
    void AssignOwnEvents() {
        OnKeyDown = {this, &KbdHandlerTest::OwnKeyDown};
        OnKeyPress = {this, &KbdHandlerTest::OwnKeyPress};
    }

    // Three companions added in the order A, B, C.
    void AddCompanions() {
        // The order of this array is the order of adding; the expected logs read in reverse
        // because the newest handler is asked first.
        for (TCompanion* Companion : {&A, &B, &C}) {
            Handler.AddKeyDownHandler(&Companion->Down);
            Handler.AddKeyPressHandler(&Companion->Press);
        }
    }

    std::vector<std::string> Log;
    std::function<void()> DuringKeyDown;
    TKeyEvent OnKeyDown;
    TKeyPressEvent OnKeyPress;
    // Built from events that are still unassigned. AssignOwnEvents fills them later and they are
    // called all the same, so the handler has to refer to these two members, which are therefore
    // declared before it.
    TSrcEditKbdHandler Handler{OnKeyDown, OnKeyPress};
    TCompanion A{this, "A"};
    TCompanion B{this, "B"};
    TCompanion C{this, "C"};
};

TEST_F(KbdHandlerTest, TheLastAddedRunsFirstAndAClearedKeyEndsTheChainBeforeTheEditorsEvent) {
    AssignOwnEvents();
    AddCompanions();
    struct TCase {
        TCompanion* Clearing;
        std::vector<std::string> Down;
        std::vector<std::string> Press;
    };
    // Example: when B clears the key, C and B have logged it, while A and the editor's own event
    // are not reached. The null row lets the key run through everything.
    const TCase Cases[] = {
        {nullptr, {"C:65", "B:65", "A:65", "own:65"}, {"C:a", "B:a", "A:a", "own:a"}},
        {&C, {"C:65"}, {"C:a"}},
        {&B, {"C:65", "B:65"}, {"C:a", "B:a"}},
        {&A, {"C:65", "B:65", "A:65"}, {"C:a", "B:a", "A:a"}},
    };
    for (const TCase& Case : Cases) {
        // Sets the flag of all three on each pass, so the companion that cleared in the previous
        // row does not clear again.
        for (TCompanion* Companion : {&A, &B, &C})
            Companion->ClearsKey = Companion == Case.Clearing;
        SCOPED_TRACE(Case.Clearing ? Case.Clearing->Name : "none");
        Log.clear();
        unsigned short Key = 65;
        Handler.ExecuteKeyDown(nullptr, Key, {});
        EXPECT_EQ(Log, Case.Down);
        // The key is passed by reference, so the caller sees the 0 left by the clearing handler.
        EXPECT_EQ(Key, Case.Clearing ? 0 : 65);
        Log.clear();
        char Ch = 'a';
        Handler.ExecuteKeyPress(nullptr, Ch);
        EXPECT_EQ(Log, Case.Press);
        EXPECT_EQ(Ch, Case.Clearing ? '\0' : 'a');
    }
}

TEST_F(KbdHandlerTest, WithoutHandlersOrEventsAKeyPassesUntouched) {
    unsigned short Key = 13;
    // First pass: the chain is empty and both events are unassigned, so nothing may be called and
    // the key keeps its value.
    Handler.ExecuteKeyDown(nullptr, Key, {});
    EXPECT_EQ(Key, 13);
    TKeyDownProc Unassigned{nullptr};
    Handler.AddKeyDownHandler(&Unassigned);
    AssignOwnEvents();
    Handler.ExecuteKeyDown(nullptr, Key, {});
    EXPECT_EQ(Log, std::vector<std::string>{"own:13"}) << "a proc without a method is skipped";
}

TEST_F(KbdHandlerTest, AKeySentWhileTheDispatchRunsIsIgnored) {
    AssignOwnEvents();
    Handler.AddKeyDownHandler(&A.Down);
    DuringKeyDown = [this] {
        DuringKeyDown = nullptr;
        unsigned short Nested = 66;
        Handler.ExecuteKeyDown(nullptr, Nested, {});
    };
    unsigned short Key = 65;
    Handler.ExecuteKeyDown(nullptr, Key, {});
    // The nested key 66 leaves no trace, neither from A nor from the own event, while the outer
    // key 65 still completes its way.
    EXPECT_EQ(Log, (std::vector<std::string>{"A:65", "own:65"}));

    Log.clear();
    Handler.ExecuteKeyDown(nullptr, Key, {});
    EXPECT_EQ(Log, (std::vector<std::string>{"A:65", "own:65"})) << "the next key after the dispatch runs again";
}

TEST_F(KbdHandlerTest, RemovedHandlersAreNotCalledAlsoWhenAHandlerRemovesItselfOnTheWay) {
    AssignOwnEvents();
    AddCompanions();
    Handler.RemoveKeyDownHandler(&B.Down);
    Handler.RemoveKeyDownHandler(&B.Down); // a second removal changes nothing
    DuringKeyDown = [this] {
        DuringKeyDown = nullptr;
        Handler.RemoveKeyDownHandler(&C.Down);
    };
    unsigned short Key = 65;
    Handler.ExecuteKeyDown(nullptr, Key, {});
    // C had already logged when it took itself out; A must still follow although the chain shrank
    // under the running loop. B is missing because it was removed beforehand.
    EXPECT_EQ(Log, (std::vector<std::string>{"C:65", "A:65", "own:65"}));

    Log.clear();
    Handler.ExecuteKeyDown(nullptr, Key, {});
    EXPECT_EQ(Log, (std::vector<std::string>{"A:65", "own:65"}));
}

} // namespace
