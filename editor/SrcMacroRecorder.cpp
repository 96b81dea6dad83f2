/*
 * Turns the commands one editor has run into a list of macro events and replays that list into an
 * editor on request. Two plug-in command IDs, one per shortcut, are hooked into the editors as
 * they are added. OnCommand serves both sides of a command: before processing it looks for those
 * two IDs and moves the state on, after processing it appends an event for what was run. fState
 * governs the whole: recording and playback start only from stopped, and events are appended only
 * while recording.
 */
#include "editor/SrcMacroRecorder.h"

#include "platform/core/Exceptions.h"
#include "platform/core/Format.h"
#include "platform/core/Properties.h"
#include "platform/core/ScopeGuard.h"

namespace {

constexpr TShortCut DefaultRecordShortCut = scCtrl | scShift | 'R';
constexpr TShortCut DefaultPlaybackShortCut = scCtrl | scShift | 'P';
// Room for a macro of ordinary length before the list grows.
constexpr std::size_t ReservedEvents = 512;

} // namespace

QUILL_PUBLISHED(TSrcMacroRecorder, Property("Editor", &TSrcMacroRecorder::Editor, &TSrcMacroRecorder::SetEditor),
                Property("RecordShortCut", &TSrcMacroRecorder::RecordShortCut, &TSrcMacroRecorder::SetRecordShortCut,
                         "TShortCut"),
                Property("PlaybackShortCut", &TSrcMacroRecorder::PlaybackShortCut,
                         &TSrcMacroRecorder::SetPlaybackShortCut, "TShortCut"),
                Property("OnStateChange", &TSrcMacroRecorder::OnStateChange),
                Property("OnUserCommand", &TSrcMacroRecorder::OnUserCommand));

// The shortcuts are listed in the order of TMacroKey, which indexes both this array and
// fCommandIDs.
TCustomSrcMacroRecorder::TCustomSrcMacroRecorder(TComponent* AOwner)
    : TAbstractSrcHookerPlugin(AOwner), fShortCuts{DefaultRecordShortCut, DefaultPlaybackShortCut} {
    fCommandIDs[RecordKey] = NewPluginCommand();
    fCommandIDs[PlaybackKey] = NewPluginCommand();
}

TCustomSrcMacroRecorder::~TCustomSrcMacroRecorder() {
    ClearEvents();
    // The editors go while this class's hooks can still be taken out of them.
    while (EditorCount() > 0)
        RemoveEditor(Editors(0));
    // The IDs are given back only after the loop, because DoRemoveEditor still needs them to
    // unhook each editor.
    ReleasePluginCommand(fCommandIDs[PlaybackKey]);
    ReleasePluginCommand(fCommandIDs[RecordKey]);
}

// A zero Value means no shortcut, so the command is unhooked instead of moved to another key.
void TCustomSrcMacroRecorder::SetShortCut(TMacroKey Key, TShortCut Value) {
    TShortCut& Current = fShortCuts[Key];
    if (Value == Current)
        return;
    for (int I = 0; I < EditorCount(); ++I) {
        if (Value != 0)
            HookEditor(Editors(I), fCommandIDs[Key], Current, Value);
        else
            UnHookEditor(Editors(I), fCommandIDs[Key], Current);
    }
    // Stored last: the loop above needs the old shortcut to tell each editor which one to replace
    // or remove.
    Current = Value;
}

void TCustomSrcMacroRecorder::DoAddEditor(TCustomSrcEdit* AEditor) {
    // The 0 stands where SetShortCut passes the old shortcut: a newly added editor has none to
    // replace.
    HookEditor(AEditor, fCommandIDs[RecordKey], 0, fShortCuts[RecordKey]);
    HookEditor(AEditor, fCommandIDs[PlaybackKey], 0, fShortCuts[PlaybackKey]);
}

void TCustomSrcMacroRecorder::DoRemoveEditor(TCustomSrcEdit* AEditor) {
    UnHookEditor(AEditor, fCommandIDs[RecordKey], fShortCuts[RecordKey]);
    UnHookEditor(AEditor, fCommandIDs[PlaybackKey], fShortCuts[PlaybackKey]);
}

// A recording outlives its editor: it simply records nothing more until it is stopped.
void TCustomSrcMacroRecorder::Notification(TComponent* AComponent, TOperation Operation) {
    inherited::Notification(AComponent, Operation);
    if (Operation == opRemove && AComponent == fCurrentEditor)
        fCurrentEditor = nullptr;
}

// --- States ----------------------------------------------------------------------------------------------

void TCustomSrcMacroRecorder::SetState(TSrcMacroState Value) {
    fState = Value;
    StateChanged();
}

void TCustomSrcMacroRecorder::StateChanged() {
    if (OnStateChange)
        OnStateChange(this);
}

void TCustomSrcMacroRecorder::RecordMacro(TCustomSrcEdit* AEditor) {
    if (fState != msStopped)
        throw Exception("Cannot record macro when recording");
    // The previous macro is discarded here, not when the new recording stops.
    ClearEvents();
    fEvents.reserve(ReservedEvents);
    fState = msRecording;
    fCurrentEditor = AEditor;
    // Asks for the opRemove notification that clears fCurrentEditor should the editor be destroyed
    // during the recording.
    if (AEditor)
        AEditor->FreeNotification(this);
    StateChanged();
}

void TCustomSrcMacroRecorder::PlaybackMacro(TCustomSrcEdit* AEditor) {
    if (fState != msStopped)
        throw Exception("Cannot playback macro when recording");
    fState = msPlaying;
    // Set up before the first StateChanged, so an OnStateChange handler that raises also leaves
    // the state stopped. Listeners are told twice per playback: once for playing, once for
    // stopped.
    TScopeGuard Stopped([this] { SetState(msStopped); });
    StateChanged();
    const TSrcCommandProcessor Processor = [AEditor](TSrcEditorCommand Command, char AChar, void* Data) {
        AEditor->CommandProcessor(Command, AChar, Data);
    };
    for (const auto& Event : fEvents)
        Event->Playback(Processor);
}

void TCustomSrcMacroRecorder::Pause() {
    if (fState != msRecording)
        throw Exception("Can only pause when recording");
    SetState(msPaused);
}

void TCustomSrcMacroRecorder::Resume() {
    if (fState != msPaused)
        throw Exception("Can only resume when paused");
    SetState(msRecording);
}

void TCustomSrcMacroRecorder::Stop() {
    if (fState == msStopped)
        return;
    fState = msStopped;
    fCurrentEditor = nullptr;
    // A recording that caught nothing gives back the room reserved for 512 events.
    if (fEvents.empty())
        fEvents.shrink_to_fit();
    StateChanged();
}

// --- Events ----------------------------------------------------------------------------------------------

TSrcMacroEvent* TCustomSrcMacroRecorder::Events(int Index) const {
    // The list keeps ownership of the event returned; the pointer dies with ClearEvents or the
    // next RecordMacro.
    if (Index < 0 || Index >= EventCount())
        throw EListError(Format("List index out of bounds (%d)", {Index}));
    return fEvents[static_cast<std::size_t>(Index)].get();
}

void TCustomSrcMacroRecorder::ClearEvents() {
    while (!fEvents.empty())
        fEvents.pop_back();
    fEvents.shrink_to_fit();
}

std::unique_ptr<TSrcMacroEvent> TCustomSrcMacroRecorder::CreateMacroEvent(TSrcEditorCommand ACmd) {
    if (ACmd >= ecUserFirst && OnUserCommand) {
        TSrcMacroEvent* Made = nullptr;
        OnUserCommand(this, ACmd, Made);
        // The handler hands over ownership of the event it made. If it leaves Made null, the
        // command gets the standard event below.
        if (Made)
            return std::unique_ptr<TSrcMacroEvent>(Made);
    }
    // The leading :: is needed: without it the call would find this method and recurse forever.
    return ::CreateMacroEvent(ACmd);
}

// --- The hooked handler ----------------------------------------------------------------------------------

bool TCustomSrcMacroRecorder::HandleMacroKey(TCustomSrcEdit* Editor, TSrcEditorCommand Command) {
    const bool IsRecordKey = Command == fCommandIDs[RecordKey];
    if (!IsRecordKey && Command != fCommandIDs[PlaybackKey])
        return false;
    // From stopped, the keys record, playback, playback, record lead through recording, paused and
    // recording back to stopped.
    switch (fState) {
    case msStopped:
        if (IsRecordKey)
            RecordMacro(Editor);
        else
            PlaybackMacro(Editor);
        return true;
    case msRecording:
        if (IsRecordKey)
            Stop();
        else
            Pause();
        return true;
    case msPaused:
        // While paused the record key is not claimed; only the playback key acts, by resuming.
        if (IsRecordKey)
            return false;
        Resume();
        return true;
    // Neither key is claimed during playback, so a replayed command cannot start a second playback
    // inside the first.
    case msPlaying:
        return false;
    }
    return false;
}

void TCustomSrcMacroRecorder::OnCommand(TObject* Sender, bool AfterProcessing, bool& Handled,
                                        TSrcEditorCommand& Command, char& AChar, void* Data, void*) {
    if (!AfterProcessing) {
        if (HandleMacroKey(dynamic_cast<TCustomSrcEdit*>(Sender), Command))
            Handled = true;
        return;
    }
    // A command that arrives already marked as handled is left out of the macro, as are those of
    // other editors.
    if (Sender != fCurrentEditor || fState != msRecording || Handled)
        return;
    std::unique_ptr<TSrcMacroEvent> Event = CreateMacroEvent(Command);
    // The event joins the list only once it is filled in; if Initialize raises, the event is freed
    // and the macro stays as it was.
    Event->Initialize(Command, AChar, Data);
    fEvents.push_back(std::move(Event));
}
