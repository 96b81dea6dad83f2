// Plug-ins and the macro recorder on real editors: command numbers, attaching and detaching, key bindings,
// the record and playback keys through the command pipeline, and what a recording holds and replays.
#include "editor/SrcMacroRecorder.h"
#include "tests/editor/win/SrcEditFixture.h"

#include "platform/win/WinApi.h"
#include <string>

namespace {

// Drives the recorder and a counting plug-in against live editors, then compares event lists,
// states and key tables after each step. Commands go into an editor through CommandProcessor, or
// in one test as simulated key messages, and a hook can log what passes on the way. Plug-in
// command numbers come from a pool that outlives a single test, so the expected numbers are
// relative to the first one taken and the numbers are handed back.
class TCountingPlugin : public TAbstractSrcPlugin {
    QUILL_CLASS(TCountingPlugin, TAbstractSrcPlugin)

public:
    using TAbstractSrcPlugin::TAbstractSrcPlugin;
    int Added = 0;
    int Removed = 0;

protected:
    void DoAddEditor(TCustomSrcEdit*) override { ++Added; }
    void DoRemoveEditor(TCustomSrcEdit*) override { ++Removed; }
};

// What reaches the editor's pipeline, as "command:char".
class TPipelineLog {
public:
    std::vector<std::string> Seen;
    // Logs on the call made before a command runs, so one command gives one entry, and skips a
    // command that another handler has already consumed. A zero character adds nothing after the
    // colon, so 511 with 'a' gives "511:a".
    void Hook(TObject*, bool After, bool& Handled, TSrcEditorCommand& Command, char& AChar, void*, void*) {
        if (!After && !Handled)
            Seen.push_back(std::to_string(Command) + ":" + (AChar ? std::string(1, AChar) : ""));
    }
};

class SrcMacroRecorderTest : public SrcEditFixture {
protected:
    // The form is passed as owner, so no test deletes this recorder; those made with a null owner
    // are deleted by hand.
    SrcMacroRecorderTest() : Recorder(new TSrcMacroRecorder(Host.Form())) {}

    // What a key bound in the editor's table does: its command through the pipeline.
    void PressBinding(TShortCut Key) {
        const int Index = Edit->Keystrokes()->FindShortcut(Key);
        // A missing key gives a negative index. The assertion leaves only this helper, so the
        // calling test runs on after the failure.
        ASSERT_GE(Index, 0);
        Edit->CommandProcessor(Edit->Keystrokes()->Items(Index)->Command(), '\0', nullptr);
    }
    void Type(const char* Text) {
        for (; *Text; ++Text)
            Edit->CommandProcessor(ecChar, *Text, nullptr);
    }
    std::vector<std::string> EventTexts() const {
        std::vector<std::string> Texts;
        for (int I = 0; I < Recorder->EventCount(); ++I)
            Texts.push_back(Recorder->Events(I)->GetAsString());
        return Texts;
    }

    TSrcMacroRecorder* Recorder;
    // No test sets these two on the recorder, so they have to equal the shortcuts it starts with.
    const TShortCut RecordKey = scCtrl | scShift | 'R';
    const TShortCut PlaybackKey = scCtrl | scShift | 'P';
};

// The pool works like a stack: only the number handed out last can go back. With First as 64000,
// the calls give 64000 and 64001, then after both releases 64000 and 64001 again, and then 64002.
TEST(SrcEditPlugins, CommandNumbersAreReusedInReverseOrder) {
    const TSrcEditorCommand First = NewPluginCommand();
    const TSrcEditorCommand Second = NewPluginCommand();
    EXPECT_EQ(Second, First + 1);
    EXPECT_GE(First, 64000);
    ReleasePluginCommand(Second);
    ReleasePluginCommand(First);
    EXPECT_EQ(NewPluginCommand(), First);
    NewPluginCommand();
    ReleasePluginCommand(First); // not the last one handed out: ignored
    EXPECT_EQ(NewPluginCommand(), First + 2);
    // Released from the top down, because any other order would be ignored and leave numbers taken
    // for the rest of the run.
    ReleasePluginCommand(First + 2);
    ReleasePluginCommand(First + 1);
    ReleasePluginCommand(First);
}

TEST_F(SrcMacroRecorderTest, APluginFollowsItsEditorsAndForgetsDestroyedOnes) {
    auto* Plugin = new TCountingPlugin(Host.Form());
    auto* Other = new TTestSrcEdit(Host.Form());
    Plugin->SetEditor(Edit);
    Plugin->SetEditor(Edit);
    EXPECT_EQ(Plugin->Added, 1);
    // Adding an editor that is already attached is no error: it returns -1 and sends no second
    // notice.
    EXPECT_EQ(Plugin->AddEditor(Edit), -1);
    EXPECT_EQ(Plugin->Added, 1);

    Plugin->SetEditor(Other); // one editor: it moves
    EXPECT_EQ(Plugin->EditorCount(), 1);
    EXPECT_EQ(Plugin->Editor(), Other);
    Plugin->AddEditor(Edit);
    Plugin->SetEditor(nullptr); // two editors: both stay
    EXPECT_EQ(Plugin->EditorCount(), 2);

    delete Other;
    EXPECT_EQ(Plugin->EditorCount(), 1);
    EXPECT_EQ(Plugin->Editor(), Edit);
    // One removal is Edit's, when SetEditor moved the plug-in to Other; the second is Other's own
    // destruction. SetEditor(nullptr) added none, as two editors were attached.
    EXPECT_EQ(Plugin->Removed, 2);
    EXPECT_THROW(Plugin->Editors(3), EListError);
    delete Plugin;
}

TEST_F(SrcMacroRecorderTest, AttachingBindsBothKeysAndDetachingTakesThemOut) {
    Recorder->SetEditor(Edit);
    EXPECT_EQ(Edit->Keystrokes()->Items(Edit->Keystrokes()->FindShortcut(RecordKey))->Command(),
              Recorder->RecordCommandID());
    EXPECT_EQ(Edit->Keystrokes()->Items(Edit->Keystrokes()->FindShortcut(PlaybackKey))->Command(),
              Recorder->PlaybackCommandID());

    // A new record key moves the binding; 0 takes the key out.
    Recorder->SetRecordShortCut(scCtrl | scAlt | 'M');
    EXPECT_LT(Edit->Keystrokes()->FindShortcut(RecordKey), 0);
    EXPECT_GE(Edit->Keystrokes()->FindShortcut(scCtrl | scAlt | 'M'), 0);
    Recorder->SetPlaybackShortCut(0);
    EXPECT_LT(Edit->Keystrokes()->FindShortcut(PlaybackKey), 0);

    // Detaching has to remove the binding under the shortcut now in force, not the one the
    // recorder was attached with.
    Recorder->SetEditor(nullptr);
    EXPECT_LT(Edit->Keystrokes()->FindShortcut(scCtrl | scAlt | 'M'), 0);
}

TEST_F(SrcMacroRecorderTest, AKeyBoundToSomethingElseIsRefused) {
    auto* Binding = Edit->Keystrokes()->Add();
    Binding->SetShortCut(RecordKey);
    Binding->SetCommand(ecUp);
    // Counted after the conflicting binding is in, so an equal count after the exception shows
    // that the refused attachment left neither of the recorder's keys behind.
    const int Count = Edit->Keystrokes()->Count();
    EXPECT_THROW(Recorder->SetEditor(Edit), ESrcKeyError);
    EXPECT_EQ(Edit->Keystrokes()->Count(), Count);
}

TEST_F(SrcMacroRecorderTest, TheKeysRecordAndReplayTypedCommands) {
    Recorder->SetEditor(Edit);
    std::vector<TSrcMacroState> States;
    struct TStates {
        std::vector<TSrcMacroState>* States;
        void Changed(TObject* Sender) { States->push_back(static_cast<TSrcMacroRecorder*>(Sender)->State()); }
    } Watch{&States};
    Recorder->OnStateChange = {&Watch, &TStates::Changed};

    PressBinding(RecordKey);
    Type("ab");
    PressBinding(RecordKey);
    // The record key was consumed before it ran, so it is recorded as command 0; the stop key records nothing.
    EXPECT_EQ(EventTexts(), (std::vector<std::string>{"ecNone", "ecChar a", "ecChar b"}));

    TPipelineLog Log;
    // Hooked only now, so the log holds the playback and none of the commands typed while
    // recording.
    Edit->HookCommandHandler({&Log, &TPipelineLog::Hook}, nullptr);
    PressBinding(PlaybackKey);
    // The handler refers to the local Log, so it is taken off while Log still exists.
    Edit->UnhookCommandHandler({&Log, &TPipelineLog::Hook});
    // The record key's event replays as command 0, which the editor passes by.
    EXPECT_EQ(Log.Seen, (std::vector<std::string>{"511:a", "511:b"}));
    EXPECT_EQ(States, (std::vector<TSrcMacroState>{msRecording, msStopped, msPlaying, msStopped}));
    // Replaying adds nothing to the recording: it still holds the three events listed above.
    EXPECT_EQ(Recorder->EventCount(), 3);
}

TEST_F(SrcMacroRecorderTest, TypedKeysReplayAsTheSameText) {
    Recorder->SetEditor(Edit);
    // Two empty rows: the recording fills the first, the playback the second.
    SetLines({"", ""});
    Edit->SetCaretXY({1, 1});
    // Each shortcut comes as its key and then its control character, which the editor drops.
    const auto Press = [&](char Letter) {
        testhost::KeyDown(Edit, static_cast<unsigned short>(Letter), {ssCtrl, ssShift});
        // The control character is the letter's place in the alphabet: 'R' gives 18 and 'P' gives
        // 16.
        testhost::Char(Edit, static_cast<char>(Letter - 'A' + 1), {ssCtrl, ssShift});
    };
    Press('R');
    EXPECT_EQ(Recorder->State(), msRecording);
    for (const char C : std::string("if (x)"))
        testhost::Char(Edit, C);
    // Home is recorded as well, which is why the caret ends in column 1 of row 2 after the
    // playback and not behind the text.
    testhost::KeyDown(Edit, VK_HOME);
    Press('R');
    EXPECT_EQ(Recorder->State(), msStopped);

    Edit->SetCaretXY({1, 2});
    Press('P');
    EXPECT_EQ(Lines(), (std::vector<AnsiString>{"if (x)", "if (x)"}));
    EXPECT_EQ(Edit->CaretXY(), (TPoint{1, 2}));
}

TEST_F(SrcMacroRecorderTest, PlaybackWhileRecordingPausesAndResumes) {
    Recorder->SetEditor(Edit);
    PressBinding(RecordKey);
    PressBinding(PlaybackKey);
    EXPECT_EQ(Recorder->State(), msPaused);
    Type("x");
    PressBinding(RecordKey); // no effect while paused: the key is passed on
    EXPECT_EQ(Recorder->State(), msPaused);
    PressBinding(PlaybackKey);
    EXPECT_EQ(Recorder->State(), msRecording);
    Type("y");
    Recorder->Stop();
    // A key press that leaves the recorder recording is kept as ecNone: the one that started it
    // and the one that resumed it. The pausing press and the "x" typed during the pause leave no
    // event.
    EXPECT_EQ(EventTexts(), (std::vector<std::string>{"ecNone", "ecNone", "ecChar y"}));
}

TEST_F(SrcMacroRecorderTest, StatesRefuseWhatTheyCannotDo) {
    EXPECT_THROW(
        {
            try {
                Recorder->Pause();
            } catch (const Exception& E) {
                EXPECT_EQ(E.Message(), "Can only pause when recording");
                // Thrown again so that the surrounding EXPECT_THROW still sees the exception after
                // its message has been compared.
                throw;
            }
        },
        Exception);
    EXPECT_THROW(Recorder->Resume(), Exception);
    Recorder->RecordMacro(Edit);
    Recorder->Pause();
    try {
        // A paused recorder still counts as recording, so a new macro is refused until Stop, and
        // the refusal leaves the pause in place.
        Recorder->RecordMacro(Edit);
        ADD_FAILURE();
    } catch (const Exception& E) {
        EXPECT_EQ(E.Message(), "Cannot record macro when recording");
    }
    EXPECT_EQ(Recorder->State(), msPaused);
    Recorder->Stop();
    Recorder->RecordMacro(Edit);
    Recorder->Stop();
    // Starting by a direct call records no ecNone, unlike starting by the key, so a macro without
    // commands is empty.
    EXPECT_EQ(Recorder->EventCount(), 0);
}

TEST_F(SrcMacroRecorderTest, OnlyTheRecordedEditorIsRecordedAndItsEndStopsNothing) {
    auto* Other = new TTestSrcEdit(Host.Form());
    Recorder->SetEditor(Edit);
    Recorder->AddEditor(Other);
    Recorder->RecordMacro(Edit);
    Other->CommandProcessor(ecChar, 'o', nullptr);
    Edit->CommandProcessor(ecChar, 'e', nullptr);
    char Text[] = "ime";
    // The text travels in the data argument rather than as a character, and is recorded as one
    // string event.
    Edit->CommandProcessor(ecImeStr, '\0', Text);
    EXPECT_EQ(EventTexts(), (std::vector<std::string>{"ecChar e", "ecString 'ime'"}));

    delete Edit;
    // Cleared so that nothing reaches the deleted editor through the fixture's pointer.
    Edit = nullptr;
    EXPECT_EQ(Recorder->State(), msRecording);
    EXPECT_EQ(Recorder->CurrentEditor(), nullptr);
    // The recorder does not move on to the remaining editor: it keeps its state, but the count
    // stays at the two events from Edit.
    Other->CommandProcessor(ecChar, 'o', nullptr);
    EXPECT_EQ(Recorder->EventCount(), 2);
    Recorder->Stop();
}

TEST_F(SrcMacroRecorderTest, AFailingCommandStillEndsThePlayback) {
    Recorder->RecordMacro(Edit);
    Recorder->SetEditor(Edit);
    // A user command goes to OnProcessUserCommand. The throwing handler is installed only after
    // Stop, so the recording succeeds and the playback fails.
    Edit->CommandProcessor(ecUserFirst + 1, '\0', nullptr);
    Recorder->Stop();
    struct TFailing {
        void Process(TObject*, TSrcEditorCommand&, char&, void*) { throw Exception("no"); }
    } Failing;
    Edit->OnProcessUserCommand = {&Failing, &TFailing::Process};
    EXPECT_THROW(Recorder->PlaybackMacro(Edit), Exception);
    EXPECT_EQ(Recorder->State(), msStopped);
    // Failing is a local object, so the editor must let go of its handler before the test returns.
    Edit->OnProcessUserCommand = nullptr;
}

TEST_F(SrcMacroRecorderTest, RecordersHandTheirCommandNumbersBack) {
    auto* Second = new TSrcMacroRecorder(nullptr);
    EXPECT_EQ(Second->RecordCommandID(), Recorder->PlaybackCommandID() + 1);
    const TSrcEditorCommand Freed = Second->RecordCommandID();
    delete Second;
    auto* Third = new TSrcMacroRecorder(nullptr);
    // Each recorder takes two numbers. If the fixture's holds 64000 and 64001, Second has 64002
    // and 64003, and Third can get 64002 only if Second returned 64003 first.
    EXPECT_EQ(Third->RecordCommandID(), Freed);
    delete Third;
}

} // namespace
