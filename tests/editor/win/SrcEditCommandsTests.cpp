// The editor's command pipeline: the order of the owner's events, the hooked handlers and the interpreter,
// cancelling and changing a command, user commands, the handler registry, and keys turned into commands
// with two-stroke bindings.
#include "tests/editor/win/SrcEditFixture.h"

#include <memory>
#include <sstream>
#include <string>

namespace {

// Logs every stage a command passes, as "stage:command", and changes or cancels where a test asks.
class TCommandLog {
public:
    std::vector<std::string> Entries;
    // A value of its own stands for no replacement, because ecNone is itself a replacement: it
    // cancels the command.
    TSrcEditorCommand ProcessReplacement = 0xFFFF; // none
    bool HandleBefore = false;

    void Add(const char* Stage, TSrcEditorCommand Command) {
        Entries.push_back(std::string(Stage) + ":" + std::to_string(Command));
    }
    // The entry is written before the replacement, so it shows the command as it arrived: with
    // ecRedo as the replacement, ecUndo logs process:601 and the later stages log 602.
    void Process(TObject*, TSrcEditorCommand& Command, char&, void*) {
        Add("process", Command);
        if (ProcessReplacement != 0xFFFF)
            Command = ProcessReplacement;
    }
    void ProcessUser(TObject*, TSrcEditorCommand& Command, char&, void*) { Add("user", Command); }
    void Processed(TObject*, TSrcEditorCommand& Command, char& AChar, void*) {
        Add("processed", Command);
        Command = ecNone; // dropped: the handler gets copies
        AChar = 'z';
    }
    // Runs twice for a command, before and after execution. Only the before call sets Handled,
    // which turns the command into ecNone for the after calls. Data is the pointer given when the
    // handler was hooked.
    void HookA(TObject*, bool After, bool& Handled, TSrcEditorCommand& Command, char&, void*, void* Data) {
        Add(After ? "A-after" : "A-before", Command);
        if (!After && HandleBefore)
            Handled = true;
        LastData = Data;
    }
    // The character is changed only in the before call, while SeenChar is taken in both. After a
    // full run it therefore holds what the after call received.
    void HookB(TObject*, bool After, bool&, TSrcEditorCommand& Command, char& AChar, void*, void*) {
        Add(After ? "B-after" : "B-before", Command);
        // A handler sees the command and character the handlers before it left.
        if (!After && AChar == 'a')
            AChar = 'b';
        SeenChar = AChar;
    }
    char SeenChar = '\0';
    void* LastData = nullptr;
};

// Logs what reaches the interpreter.
class TLoggingEdit : public TSrcEdit {
    QUILL_CLASS(TLoggingEdit, TSrcEdit)

public:
    using TSrcEdit::TSrcEdit;
    TCommandLog* Log = nullptr;

protected:
    // Logs first and then passes the command on, so an entry shows that the command got this far,
    // not that the editor acted on it.
    void ExecuteCommand(TSrcEditorCommand Command, char AChar, void* Data) override {
        if (Log)
            Log->Add("execute", Command);
        TSrcEdit::ExecuteCommand(Command, AChar, Data);
    }
};

class EditorCommandsTest : public SrcEditFixture {
protected:
    EditorCommandsTest() : Logged(new TLoggingEdit(Host.Form())) {
        Logged->SetParent(Host.Form());
        Logged->Log = &Log;
    }

    // Starts from an empty log and puts a space after every entry, the last one included, which is
    // why the expected texts end in a space.
    std::string Run(TSrcEditorCommand Command, char AChar = '\0') {
        Log.Entries.clear();
        Logged->CommandProcessor(Command, AChar, nullptr);
        std::ostringstream Joined;
        for (const std::string& Entry : Log.Entries)
            Joined << Entry << ' ';
        return Joined.str();
    }

    TCommandLog Log;
    TLoggingEdit* Logged;
};

// Each row states which stages are attached and compares the whole log as one text, so a stage
// that is missing, extra or out of order fails the row.
TEST_F(EditorCommandsTest, TheEventsTheHooksAndTheInterpreterRunInTheirOrder) {
    struct TCase {
        const char* Name;
        bool Events;
        bool Hooks;
        TSrcEditorCommand Replacement;
        bool HandleBefore;
        TSrcEditorCommand Command;
        const char* Expected;
    };
    // The numbers are command values: 601 is ecUndo, 602 ecRedo, 0 ecNone, and ecUserFirst + 4 is
    // 1005. When HookA sets Handled, HookB still gets 601 in the before round; execute is left
    // out, and the after round and the last event get 0.
    const TCase Cases[] = {
        {"nothing attached: the interpreter alone", false, false, 0xFFFF, false, ecUndo, "execute:601 "},
        {"everything attached", true, true, 0xFFFF, false, ecUndo,
         "process:601 A-before:601 B-before:601 execute:601 A-after:601 B-after:601 processed:601 "},
        {"the owner changes the command", true, true, ecRedo, false, ecUndo,
         "process:601 A-before:602 B-before:602 execute:602 A-after:602 B-after:602 processed:602 "},
        {"the owner cancels: no hooks, no execution, still processed", true, true, ecNone, false, ecUndo,
         "process:601 processed:0 "},
        {"a handler cancels: every handler still called, the after call sees ecNone", true, true, 0xFFFF, true, ecUndo,
         "process:601 A-before:601 B-before:601 A-after:0 B-after:0 processed:0 "},
        {"a user command goes to its own event and is never executed", true, true, 0xFFFF, false, ecUserFirst + 4,
         "user:1005 A-before:1005 B-before:1005 A-after:1005 B-after:1005 processed:1005 "},
        {"a focus notice passes everything and the interpreter ignores it", true, false, 0xFFFF, false, 700,
         "process:700 execute:700 processed:700 "},
    };
    for (const TCase& Case : Cases) {
        Logged->OnProcessCommand = Case.Events ? TProcessCommandEvent{&Log, &TCommandLog::Process} : nullptr;
        Logged->OnProcessUserCommand = Case.Events ? TProcessCommandEvent{&Log, &TCommandLog::ProcessUser} : nullptr;
        Logged->OnCommandProcessed = Case.Events ? TProcessCommandEvent{&Log, &TCommandLog::Processed} : nullptr;
        if (Case.Hooks) {
            Logged->HookCommandHandler({&Log, &TCommandLog::HookA}, nullptr);
            Logged->HookCommandHandler({&Log, &TCommandLog::HookB}, nullptr);
        }
        Log.ProcessReplacement = Case.Replacement;
        Log.HandleBefore = Case.HandleBefore;
        EXPECT_EQ(Run(Case.Command), Case.Expected) << Case.Name;
        // Also runs for rows that hooked nothing, where unhooking has no effect. Without it the
        // hooks of one row would still log in the next.
        Logged->UnhookCommandHandler({&Log, &TCommandLog::HookA});
        Logged->UnhookCommandHandler({&Log, &TCommandLog::HookB});
    }
}

TEST_F(EditorCommandsTest, HandlersSeeTheCharacterEarlierHandlersLeft) {
    Logged->HookCommandHandler({&Log, &TCommandLog::HookA}, nullptr);
    Logged->HookCommandHandler({&Log, &TCommandLog::HookB}, nullptr);
    // HookA leaves 'a' alone, HookB turns it into 'b' in the before round, and the after round
    // carries 'b' on. Had the after round started again from 'a', SeenChar would be 'a'.
    Run(ecChar, 'a');
    EXPECT_EQ(Log.SeenChar, 'b') << "the after call sees what B changed before";
}

TEST_F(EditorCommandsTest, AHandlerIsHookedOnceWithItsFirstDataAndUnhookedOnce) {
    int First = 0;
    int Second = 0;
    EXPECT_EQ(Logged->CommandHandlerCount(), 0);
    Logged->UnhookCommandHandler({&Log, &TCommandLog::HookA}); // never hooked: nothing happens
    Logged->HookCommandHandler(nullptr, &First);
    EXPECT_EQ(Logged->CommandHandlerCount(), 0) << "an unassigned handler is ignored";

    Logged->HookCommandHandler({&Log, &TCommandLog::HookA}, &First);
    // Hooking the same object and method again adds no entry and keeps the data of the first call,
    // so the run below delivers &First.
    Logged->HookCommandHandler({&Log, &TCommandLog::HookA}, &Second);
    EXPECT_EQ(Logged->CommandHandlerCount(), 1);
    Run(ecUndo);
    EXPECT_EQ(Log.LastData, &First);

    TCommandLog Other;
    Logged->HookCommandHandler({&Other, &TCommandLog::HookA}, &Second);
    EXPECT_EQ(Logged->IndexOfCommandHandler({&Other, &TCommandLog::HookA}), 1) << "another object is another handler";
    EXPECT_EQ(Logged->IndexOfCommandHandler({&Log, &TCommandLog::HookB}), -1);

    // Removing the first entry moves the later one down from index 1 to 0.
    Logged->UnhookCommandHandler({&Log, &TCommandLog::HookA});
    EXPECT_EQ(Logged->CommandHandlerCount(), 1);
    EXPECT_EQ(Logged->IndexOfCommandHandler({&Other, &TCommandLog::HookA}), 0);
    Logged->UnhookCommandHandler({&Other, &TCommandLog::HookA});
    EXPECT_EQ(Logged->CommandHandlerCount(), 0);
}

// Unhooks the other handler while the notification runs.
struct TUnhooker {
    TCustomSrcEdit* Edit = nullptr;
    TCommandLog* Victim = nullptr;
    // This is called in the before and the after round. By the second call the victim is already
    // gone, and unhooking it again does nothing.
    void Hook(TObject*, bool, bool&, TSrcEditorCommand&, char&, void*, void*) {
        Edit->UnhookCommandHandler({Victim, &TCommandLog::HookB});
    }
};

// Unhooker logs nothing itself, and HookB is removed before its turn, so only the interpreter's
// entry remains. The one handler still counted at the end is Unhooker's own.
TEST_F(EditorCommandsTest, AHandlerThatUnhooksAnotherDuringTheCallEndsTheLoopSafely) {
    TUnhooker Unhooker{Logged, &Log};
    Logged->HookCommandHandler({&Unhooker, &TUnhooker::Hook}, nullptr);
    Logged->HookCommandHandler({&Log, &TCommandLog::HookB}, nullptr);
    EXPECT_EQ(Run(ecUndo), "execute:601 ");
    EXPECT_EQ(Logged->CommandHandlerCount(), 1);
}

TEST_F(EditorCommandsTest, AnErrorOfAHandlerReachesTheCallerAndTheLaterStagesDoNotRun) {
    struct TThrower {
        void Hook(TObject*, bool, bool&, TSrcEditorCommand&, char&, void*, void*) { throw Exception("hook failed"); }
    } Thrower;
    Logged->OnCommandProcessed = {&Log, &TCommandLog::Processed};
    Logged->HookCommandHandler({&Thrower, &TThrower::Hook}, nullptr);
    // Run could not return its text past the exception, so the log is emptied and read directly.
    // The throw comes in the before round, ahead of both execute and processed, so no entry may
    // appear.
    Log.Entries.clear();
    EXPECT_THROW(Logged->CommandProcessor(ecUndo, '\0', nullptr), Exception);
    EXPECT_TRUE(Log.Entries.empty());
}

// --- Keys --------------------------------------------------------------------------------------------------

TEST_F(EditorCommandsTest, KeysBecomeCommandsAndTwoStrokeBindingsWaitForTheirSecondKey) {
    // The binding is Ctrl+K followed by Ctrl+B. The first stroke alone gives ecNone, just like an
    // unbound key, so only the result of the second stroke shows whether the pair was still
    // waiting.
    TSrcEditKeyStroke* Binding = Edit->Keystrokes()->Add();
    Binding->SetCommand(ecUserFirst);
    Binding->SetKey('K');
    Binding->SetShift({ssCtrl});
    Binding->SetKey2('B');
    Binding->SetShift2({ssCtrl});
    struct TKey {
        unsigned short Code;
        TShiftState Shift;
        TSrcEditorCommand Expected;
    };
    struct TCase {
        const char* Name;
        std::vector<TKey> Keys;
    };
    const TCase Cases[] = {
        {"a one-stroke binding", {{VK_LEFT, {}, ecLeft}}},
        {"both strokes in a row, Ctrl held through",
         {{VK_CONTROL, {ssCtrl}, ecNone}, {'K', {ssCtrl}, ecNone}, {'B', {ssCtrl}, ecUserFirst}}},
        {"a key between breaks the pair", {{'K', {ssCtrl}, ecNone}, {'X', {}, ecNone}, {'B', {ssCtrl}, ecNone}}},
        {"Shift between breaks it", {{'K', {ssCtrl}, ecNone}, {VK_SHIFT, {ssShift}, ecNone}, {'B', {ssCtrl}, ecNone}}},
        {"Escape between breaks it", {{'K', {ssCtrl}, ecNone}, {VK_ESCAPE, {}, ecNone}, {'B', {ssCtrl}, ecNone}}},
        {"a bound key between breaks it", {{'K', {ssCtrl}, ecNone}, {VK_LEFT, {}, ecLeft}, {'B', {ssCtrl}, ecNone}}},
        {"the second stroke alone is no command", {{VK_ESCAPE, {}, ecNone}, {'B', {ssCtrl}, ecNone}}},
    };
    for (const TCase& Case : Cases) {
        void* Dummy = nullptr;
        Edit->KeyToCommand(VK_ESCAPE, {}, Dummy); // forgets any first stroke of the case before
        for (std::size_t I = 0; I < Case.Keys.size(); ++I) {
            // Starts from a known non-null address for each key, so a command that wrote to Data,
            // even a null, would be noticed.
            void* Data = &Dummy;
            EXPECT_EQ(Edit->KeyToCommand(Case.Keys[I].Code, Case.Keys[I].Shift, Data), Case.Keys[I].Expected)
                << Case.Name << ", key " << I + 1;
            EXPECT_EQ(Data, &Dummy) << Case.Name << ": other commands leave Data alone";
        }
    }
}

TEST_F(EditorCommandsTest, ASetBookmarkKeyHandsTheCaretPositionBack) {
    SetLines({"one", "two"});
    Edit->SetCaretXY({3, 2});
    const int Index = Edit->Keystrokes()->FindKeycode('1', {ssCtrl, ssShift});
    ASSERT_GE(Index, 0);
    ASSERT_EQ(Edit->Keystrokes()->Items(Index)->Command(), ecSetMarker1);
    void* Data = nullptr;
    EXPECT_EQ(Edit->KeyToCommand('1', {ssCtrl, ssShift}, Data), ecSetMarker1);
    // Data comes back pointing to a TPoint that now belongs to the caller; the unique_ptr takes it
    // over and frees it at the end of the test.
    const std::unique_ptr<TPoint> Position(static_cast<TPoint*>(Data));
    ASSERT_NE(Position, nullptr);
    EXPECT_EQ(*Position, (TPoint{3, 2}));
}

} // namespace

namespace {

struct TMoveCase {
    const char* Name;
    TSrcEditorCommand Command;
    TPoint Caret;
    TSrcEditorOptions Options;
    TPoint ExpectedCaret;
    TPoint ExpectedBlockBegin;
};

class MoveCommandTest : public SrcEditFixture {};

} // namespace

// Caret movers on a small text: wrapping at line ends, the enhanced home key, and selecting while moving.
TEST_F(MoveCommandTest, MovesAndSelectsAsTheTableSays) {
    const TMoveCase Cases[] = {
        {"left wraps to the line above", ecLeft, {1, 2}, {}, {4, 1}, {4, 1}},
        {"left stays at the start of the text", ecLeft, {1, 1}, {}, {1, 1}, {1, 1}},
        {"right wraps to the next line", ecRight, {4, 1}, {}, {1, 2}, {1, 2}},
        // The selection anchor is clamped to the text; only the caret goes beyond the line end.
        {"right past the end with scroll past eol", ecRight, {4, 1}, {eoScrollPastEol}, {5, 1}, {4, 1}},
        {"sel right selects from the caret", ecSelRight, {1, 1}, {}, {2, 1}, {1, 1}},
        {"home goes to the first non-blank", ecLineStart, {7, 2}, {eoEnhanceHomeKey}, {3, 2}, {3, 2}},
        {"home from the first non-blank goes to 1", ecLineStart, {3, 2}, {eoEnhanceHomeKey}, {1, 2}, {1, 2}},
        {"home from column 1 goes to the first non-blank", ecLineStart, {1, 2}, {eoEnhanceHomeKey}, {3, 2}, {3, 2}},
        {"plain home", ecLineStart, {7, 2}, {}, {1, 2}, {1, 2}},
        {"line end after trailing blanks", ecSelLineEnd, {1, 3}, {}, {5, 3}, {1, 3}},
        {"editor bottom ends after the last line", ecEditorBottom, {1, 1}, {}, {5, 3}, {5, 3}},
        {"sel editor top", ecSelEditorTop, {2, 2}, {}, {1, 1}, {2, 2}},
    };
    for (const TMoveCase& Case : Cases) {
        SCOPED_TRACE(Case.Name);
        SetLines({"abc", "  xy zz", "ab  "});
        // Text, options, caret and block begin are all set again for each row, so neither a
        // selection nor an option of the row before can change the result.
        Edit->SetOptions(Case.Options);
        Edit->SetCaretXY(Case.Caret);
        Edit->SetBlockBegin(Case.Caret);
        Edit->CommandProcessor(Case.Command, '\0', nullptr);
        EXPECT_EQ(Edit->CaretXY(), Case.ExpectedCaret);
        EXPECT_EQ(Edit->BlockBegin(), Case.ExpectedBlockBegin);
    }
}

TEST_F(MoveCommandTest, GotoXYWithoutDataStaysAndWithDataSelects) {
    SetLines({"abc", "def"});
    Edit->SetCaretXY({2, 1});
    Edit->CommandProcessor(ecGotoXY, '\0', nullptr);
    EXPECT_EQ(Edit->CaretXY(), TPoint(2, 1));
    TPoint Target{3, 2};
    Edit->CommandProcessor(ecSelGotoXY, '\0', &Target);
    EXPECT_EQ(Edit->CaretXY(), Target);
    // The selection runs from {2, 1} up to but not including {3, 2}: "bc" of the first line, a
    // line break, and "de" of the second.
    EXPECT_EQ(Edit->SelText(), "bc\r\nde");
}

TEST_F(MoveCommandTest, PageTopAndBottomFollowTheVisibleLines) {
    for (int I = 0; I < 100; ++I)
        Edit->Lines()->Add("line");
    Edit->SetTopLine(10);
    Edit->SetCaretXY({3, 20});
    Edit->CommandProcessor(ecPageTop, '\0', nullptr);
    EXPECT_EQ(Edit->CaretXY(), TPoint(3, 10));
    Edit->CommandProcessor(ecSelPageBottom, '\0', nullptr);
    // The number of lines that fit depends on the window, so it is asked for. With 15 of them the
    // last visible line would be 10 + 15 - 1 = 24.
    EXPECT_EQ(Edit->CaretXY(), TPoint(3, 10 + Edit->LinesInWindow() - 1));
    EXPECT_EQ(Edit->BlockBegin(), TPoint(3, 10));
    Edit->CommandProcessor(ecScrollRight, '\0', nullptr);
    EXPECT_EQ(Edit->LeftChar(), 2);
}

TEST_F(MoveCommandTest, ModeCommandsWorkOnAReadOnlyEditor) {
    SetLines({"abc"});
    Edit->SetReadOnly(true);
    Edit->CommandProcessor(ecOverwriteMode, '\0', nullptr);
    EXPECT_FALSE(Edit->InsertMode());
    Edit->CommandProcessor(ecToggleMode, '\0', nullptr);
    EXPECT_TRUE(Edit->InsertMode());
    Edit->CommandProcessor(ecColumnSelect, '\0', nullptr);
    EXPECT_EQ(Edit->SelectionMode(), smColumn);
    Edit->CommandProcessor(ecSelectAll, '\0', nullptr);
    // Selecting all puts the caret after the last character: column 4 for the three letters of
    // "abc".
    EXPECT_EQ(Edit->CaretXY(), TPoint(4, 1));
}
