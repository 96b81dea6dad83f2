// Components that extend editors from outside: a plug-in keeps the editors it is attached to and hears when
// one comes or goes; a hooker plug-in also binds commands of its own to keys and sees every command the
// editor processes. Plug-in command numbers come from one counter, far above the built-in and user ranges.
#pragma once

#include "editor/SrcEdit.h"

#include <vector>

// The next free plug-in command number (64000 first).
TSrcEditorCommand NewPluginCommand() noexcept;
// Gives a number back; only the last one handed out goes back, so numbers are reused in reverse order.
void ReleasePluginCommand(TSrcEditorCommand Command) noexcept;

class TAbstractSrcPlugin : public TComponent {
    QUILL_CLASS(TAbstractSrcPlugin, TComponent)

public:
    using TComponent::TComponent;
    // Detaches every editor, each with its DoRemoveEditor.
    ~TAbstractSrcPlugin() override;

    // The editor's index in attach order; -1, and nothing done, when it is already attached.
    int AddEditor(TCustomSrcEdit* AEditor);
    // The index it had; -1 when it was not attached.
    int RemoveEditor(TCustomSrcEdit* AEditor);
    TCustomSrcEdit* Editors(int Index) const;
    int EditorCount() const noexcept { return static_cast<int>(fEditors.size()); }
    // The first attached editor. Setting moves a plug-in with one editor to the new one; a plug-in with
    // several keeps them and gains the new one.
    TCustomSrcEdit* Editor() const noexcept { return fEditors.empty() ? nullptr : fEditors.front(); }
    void SetEditor(TCustomSrcEdit* Value);

protected:
    virtual void DoAddEditor(TCustomSrcEdit* AEditor);
    virtual void DoRemoveEditor(TCustomSrcEdit* AEditor);
    void Notification(TComponent* AComponent, TOperation Operation) override;

private:
    std::vector<TCustomSrcEdit*> fEditors;
};

class TAbstractSrcHookerPlugin : public TAbstractSrcPlugin {
    QUILL_CLASS(TAbstractSrcHookerPlugin, TAbstractSrcPlugin)

public:
    using TAbstractSrcPlugin::TAbstractSrcPlugin;

protected:
    // Binds ANewShortCut (never 0) to ACommandID in the editor's key table, moving the binding of
    // AOldShortCut when it runs that command, and hooks OnCommand into the editor once. A shortcut bound to
    // anything else raises ESrcKeyError and leaves the table as it was.
    void HookEditor(TCustomSrcEdit* AEditor, TSrcEditorCommand ACommandID, TShortCut AOldShortCut,
                    TShortCut ANewShortCut);
    // Unhooks OnCommand and drops the binding of AShortCut when it runs ACommandID.
    void UnHookEditor(TCustomSrcEdit* AEditor, TSrcEditorCommand ACommandID, TShortCut AShortCut);
    virtual void OnCommand(TObject* Sender, bool AfterProcessing, bool& Handled, TSrcEditorCommand& Command,
                           char& AChar, void* Data, void* HandlerData) = 0;

private:
    TCommandHookEvent CommandHook() noexcept { return {this, &TAbstractSrcHookerPlugin::OnCommand}; }
};
