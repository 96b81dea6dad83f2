// The keyboard macro recorder: a plug-in whose record key (Ctrl+Shift+R) starts and stops recording the
// commands of one editor and whose playback key (Ctrl+Shift+P) replays them, or pauses and resumes a
// recording, in whatever editor has the focus.
#pragma once

#include "editor/SrcEditPlugins.h"
#include "editor/SrcMacroEvents.h"

#include <memory>
#include <vector>

enum TSrcMacroState : std::uint8_t { msStopped, msRecording, msPlaying, msPaused };
QUILL_ENUM(TSrcMacroState, "msStopped", "msRecording", "msPlaying", "msPaused");

class TCustomSrcMacroRecorder;
// Makes the event of a user command (from ecUserFirst on); AEvent comes in empty.
using TSrcUserCommandEvent =
    TEvent<void(TCustomSrcMacroRecorder* ASender, TSrcEditorCommand ACmd, TSrcMacroEvent*& AEvent)>;

class TCustomSrcMacroRecorder : public TAbstractSrcHookerPlugin {
    QUILL_CLASS(TCustomSrcMacroRecorder, TAbstractSrcHookerPlugin)

public:
    explicit TCustomSrcMacroRecorder(TComponent* AOwner);
    ~TCustomSrcMacroRecorder() override;

    TShortCut RecordShortCut() const noexcept { return fShortCuts[RecordKey]; }
    void SetRecordShortCut(TShortCut Value) { SetShortCut(RecordKey, Value); }
    TShortCut PlaybackShortCut() const noexcept { return fShortCuts[PlaybackKey]; }
    void SetPlaybackShortCut(TShortCut Value) { SetShortCut(PlaybackKey, Value); }
    TSrcEditorCommand RecordCommandID() const noexcept { return fCommandIDs[RecordKey]; }
    TSrcEditorCommand PlaybackCommandID() const noexcept { return fCommandIDs[PlaybackKey]; }

    TSrcMacroState State() const noexcept { return fState; }
    TCustomSrcEdit* CurrentEditor() const noexcept { return fCurrentEditor; }

    // Each raises Exception, state unchanged, when the state does not allow it.
    void RecordMacro(TCustomSrcEdit* AEditor);
    // Replays every event into AEditor; the state is back to stopped afterwards, also when a command raises.
    void PlaybackMacro(TCustomSrcEdit* AEditor);
    void Pause();
    void Resume();
    void Stop();

    TSrcMacroEvent* Events(int Index) const;
    int EventCount() const noexcept { return static_cast<int>(fEvents.size()); }
    void ClearEvents();
    std::unique_ptr<TSrcMacroEvent> CreateMacroEvent(TSrcEditorCommand ACmd);

    TNotifyEvent OnStateChange;
    TSrcUserCommandEvent OnUserCommand;

protected:
    void DoAddEditor(TCustomSrcEdit* AEditor) override;
    void DoRemoveEditor(TCustomSrcEdit* AEditor) override;
    void OnCommand(TObject* Sender, bool AfterProcessing, bool& Handled, TSrcEditorCommand& Command, char& AChar,
                   void* Data, void* HandlerData) override;
    void Notification(TComponent* AComponent, TOperation Operation) override;

private:
    enum TMacroKey { RecordKey, PlaybackKey };

    void SetShortCut(TMacroKey Key, TShortCut Value);
    void SetState(TSrcMacroState Value);
    void StateChanged();
    // The record and playback keys, before the editor runs them; true when the key was the recorder's.
    bool HandleMacroKey(TCustomSrcEdit* Editor, TSrcEditorCommand Command);

    TShortCut fShortCuts[2];
    TSrcEditorCommand fCommandIDs[2];
    TSrcMacroState fState = msStopped;
    TCustomSrcEdit* fCurrentEditor = nullptr;
    std::vector<std::unique_ptr<TSrcMacroEvent>> fEvents;
};

class TSrcMacroRecorder : public TCustomSrcMacroRecorder {
    QUILL_CLASS(TSrcMacroRecorder, TCustomSrcMacroRecorder)

public:
    using TCustomSrcMacroRecorder::TCustomSrcMacroRecorder;
};
