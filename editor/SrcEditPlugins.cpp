/*
 * Attaches plug-ins to editors and binds the commands of hooker plug-ins to keys. The list of
 * editors changes only in AddEditor and RemoveEditor; SetEditor, the destructor and the free
 * notification go through them, so the DoAddEditor and DoRemoveEditor hooks run after each change.
 * HookEditor and UnHookEditor work on one editor's key table and command handlers. Command numbers
 * come from one counter that all plug-ins share.
 */
#include "editor/SrcEditPlugins.h"

#include "platform/core/Exceptions.h"
#include "platform/core/Format.h"

#include <algorithm>

namespace {

constexpr TSrcEditorCommand FirstPluginCommand = 64000;
TSrcEditorCommand NextPluginCommand = FirstPluginCommand;

} // namespace

TSrcEditorCommand NewPluginCommand() noexcept {
    return NextPluginCommand++;
}

void ReleasePluginCommand(TSrcEditorCommand Command) noexcept {
    // With 64000 and 64001 handed out, releasing 64001 makes it the next number again; releasing
    // 64000 first changes nothing.
    if (Command == NextPluginCommand - 1)
        NextPluginCommand = Command;
}

// --- TAbstractSrcPlugin ----------------------------------------------------------------------------------

TAbstractSrcPlugin::~TAbstractSrcPlugin() {
    while (!fEditors.empty())
        RemoveEditor(fEditors.front());
}

int TAbstractSrcPlugin::AddEditor(TCustomSrcEdit* AEditor) {
    if (std::find(fEditors.begin(), fEditors.end(), AEditor) != fEditors.end())
        return -1;
    // Lets Notification hear of the editor's end, so that no dangling pointer stays in the list.
    AEditor->FreeNotification(this);
    fEditors.push_back(AEditor);
    DoAddEditor(AEditor);
    return EditorCount() - 1;
}

int TAbstractSrcPlugin::RemoveEditor(TCustomSrcEdit* AEditor) {
    const auto Found = std::find(fEditors.begin(), fEditors.end(), AEditor);
    if (Found == fEditors.end())
        return -1;
    const int Index = static_cast<int>(Found - fEditors.begin());
    // Erased before DoRemoveEditor runs, so Editor() and EditorCount() already leave this editor
    // out there.
    fEditors.erase(Found);
    DoRemoveEditor(AEditor);
    return Index;
}

TCustomSrcEdit* TAbstractSrcPlugin::Editors(int Index) const {
    if (Index < 0 || Index >= EditorCount())
        throw EListError(Format("List index out of bounds (%d)", {Index}));
    return fEditors[static_cast<std::size_t>(Index)];
}

void TAbstractSrcPlugin::SetEditor(TCustomSrcEdit* Value) {
    if (Value == Editor())
        return;
    // A null Value detaches a lone editor, but changes nothing when several are attached.
    if (EditorCount() == 1)
        RemoveEditor(Editor());
    if (Value)
        AddEditor(Value);
}

void TAbstractSrcPlugin::DoAddEditor(TCustomSrcEdit*) {}

void TAbstractSrcPlugin::DoRemoveEditor(TCustomSrcEdit*) {}

void TAbstractSrcPlugin::Notification(TComponent* AComponent, TOperation Operation) {
    inherited::Notification(AComponent, Operation);
    if (Operation == opRemove)
        if (auto* Gone = dynamic_cast<TCustomSrcEdit*>(AComponent))
            RemoveEditor(Gone);
}

// --- TAbstractSrcHookerPlugin ----------------------------------------------------------------------------

void TAbstractSrcHookerPlugin::HookEditor(TCustomSrcEdit* AEditor, TSrcEditorCommand ACommandID, TShortCut AOldShortCut,
                                          TShortCut ANewShortCut) {
    TSrcEditKeyStrokes* Keys = AEditor->Keystrokes();
    if (AOldShortCut != 0) {
        const int Index = Keys->FindShortcut(AOldShortCut);
        if (Index >= 0 && Keys->Items(Index)->Command() == ACommandID) {
            // Only the key moves; the handler was hooked when the binding was first made.
            Keys->Items(Index)->SetShortCut(ANewShortCut);
            return;
        }
    }
    TSrcEditKeyStroke* Binding = Keys->Add();
    try {
        Binding->SetShortCut(ANewShortCut);
    } catch (...) {
        // Takes the new entry out again when SetShortCut refuses the shortcut, before the caller
        // sees the exception.
        delete Binding;
        throw;
    }
    Binding->SetCommand(ACommandID);
    AEditor->HookCommandHandler(CommandHook(), this);
}

void TAbstractSrcHookerPlugin::UnHookEditor(TCustomSrcEdit* AEditor, TSrcEditorCommand ACommandID,
                                            TShortCut AShortCut) {
    // An editor on its way out may have let go of its tables already, and nothing will run its keys again.
    if (AEditor->ComponentState().Contains(csDestroying))
        return;
    AEditor->UnhookCommandHandler(CommandHook());
    TSrcEditKeyStrokes* Keys = AEditor->Keystrokes();
    const int Index = Keys->FindShortcut(AShortCut);
    // The command is compared first because the shortcut may by now run something else.
    if (Index >= 0 && Keys->Items(Index)->Command() == ACommandID)
        delete Keys->Items(Index);
}
