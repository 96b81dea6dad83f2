// Auto-complete templates: Shift+Space after a template's name types its body through the editor's own
// commands, indented to the name's column, as one undo group.
#include "editor/SrcCompletionProposal.h"

#include "editor/SrcCompletionText.h"
#include "platform/core/Properties.h"
#include "platform/core/ScopeGuard.h"

// Listens to the key events of one attached editor and, on the shortcut, looks up the token before
// the caret in the template list. A match is typed in by editor commands, between two undo marks
// and with automatic indenting and trimming switched off for the duration. The key-down handler
// leaves a flag that makes the key-press handler swallow the character that follows. The editor is
// given pointers to the handler fields, so they have to be taken back before this object goes.
QUILL_PUBLISHED(TSrcAutoComplete,
                Property("AutoCompleteList", &TSrcAutoComplete::AutoCompleteList,
                         &TSrcAutoComplete::SetAutoCompleteList),
                Property("EndOfTokenChr", &TSrcAutoComplete::EndOfTokenChr, &TSrcAutoComplete::SetEndOfTokenChr),
                Property("Editor", &TSrcAutoComplete::Editor, &TSrcAutoComplete::SetEditor),
                Property("ShortCut", &TSrcAutoComplete::ShortCut, &TSrcAutoComplete::SetShortCut, "TShortCut"),
                Property("OnBeforeExecute", &TSrcAutoComplete::OnBeforeExecute),
                Property("OnAfterExecute", &TSrcAutoComplete::OnAfterExecute));

TSrcAutoComplete::TSrcAutoComplete(TComponent* AOwner)
    : TComponent(AOwner), fAutoCompleteList(std::make_unique<TStringList>()),
      fKeyDown({this, &TSrcAutoComplete::EditorKeyDown}), fKeyPress({this, &TSrcAutoComplete::EditorKeyPress}) {}

TSrcAutoComplete::~TSrcAutoComplete() {
    RemoveEditor(fEditor);
}

void TSrcAutoComplete::SetEditor(TCustomSrcEdit* Value) {
    if (Value == fEditor)
        return;
    // The old editor is released first, so the handlers are attached to one editor at a time.
    RemoveEditor(fEditor);
    fEditor = Value;
    if (!fEditor)
        return;
    fEditor->AddKeyDownHandler(&fKeyDown);
    fEditor->AddKeyPressHandler(&fKeyPress);
    // Asks to be told when the editor is destroyed; Notification then clears fEditor before it can
    // dangle.
    fEditor->FreeNotification(this);
}

bool TSrcAutoComplete::RemoveEditor(TCustomSrcEdit* AEditor) {
    if (!AEditor)
        return false;
    // An editor on its way out has let go of its handler lists already.
    if (!AEditor->ComponentState().Contains(csDestroying)) {
        AEditor->RemoveKeyDownHandler(&fKeyDown);
        AEditor->RemoveKeyPressHandler(&fKeyPress);
    }
    if (AEditor == fEditor)
        fEditor = nullptr;
    // AEditor is a copy of the pointer, so it still serves here after fEditor was cleared above.
    AEditor->RemoveFreeNotification(this);
    return true;
}

void TSrcAutoComplete::Notification(TComponent* AComponent, TOperation Operation) {
    inherited::Notification(AComponent, Operation);
    if (Operation == opRemove && AComponent == fEditor)
        RemoveEditor(fEditor);
}

AnsiString TSrcAutoComplete::GetPreviousToken(TCustomSrcEdit* AEditor) const {
    return AEditor ? CompletionTokenBefore(AEditor->LineText(), AEditor->CaretX(), fEndOfTokenChr) : AnsiString();
}

void TSrcAutoComplete::EditorKeyDown(TObject* Sender, unsigned short& Key, TShiftState Shift) {
    auto* Editor = dynamic_cast<TCustomSrcEdit*>(Sender);
    if (!Editor || Editor != fEditor || Editor->ReadOnly())
        return;
    unsigned short ShortCutKey = 0;
    TShiftState ShortCutShift;
    ShortCutToKey(fShortCut, ShortCutKey, ShortCutShift);
    if (Key != ShortCutKey || Shift != ShortCutShift)
        return;
    Execute(GetPreviousToken(Editor), Editor);
    // Set after Execute, because the end of Expand clears the flag. The shortcut is used up even
    // when no template matches the token.
    fNoNextKey = true;
    Key = 0;
}

// The character that came with the shortcut (the space of Shift+Space) is dropped.
void TSrcAutoComplete::EditorKeyPress(TObject*, char& Key) {
    if (!fNoNextKey)
        return;
    fNoNextKey = false;
    Key = '\0';
}

void TSrcAutoComplete::Execute(const AnsiString& AToken, TCustomSrcEdit* AEditor) {
    if (OnBeforeExecute)
        OnBeforeExecute(this);
    // Created after OnBeforeExecute has returned, so OnAfterExecute runs however the rest ends,
    // but not when OnBeforeExecute throws. It fires after Expand has put the options back.
    TScopeGuard After([this] {
        if (OnAfterExecute)
            OnAfterExecute(this);
    });
    bool Found = false;
    const std::vector<AnsiString> Body = TemplateBody(*fAutoCompleteList, AToken, Found);
    if (Found && AEditor)
        Expand(Body, AToken, AEditor);
}

void TSrcAutoComplete::Expand(const std::vector<AnsiString>& Body, const AnsiString& AToken, TCustomSrcEdit* AEditor) {
    // Typed templates indent themselves; the editor's own indenting and trimming would double or undo it.
    const TSrcEditorOptions Saved = AEditor->Options();
    TSrcEditorOptions Expanding = Saved;
    Expanding.Exclude(eoAutoIndent);
    Expanding.Exclude(eoTrimTrailingSpaces);
    // Stays at -1, -1 as long as the body has typed no "|", the character that marks where the
    // caret should end up.
    TPoint Mark{-1, -1};
    AEditor->UndoList()->AddChange(crAutoCompleteBegin, {0, 0}, {0, 0}, "", smNormal);
    // Runs on an exception as well, so the undo group is closed and the options return. Mark is
    // captured by reference, and the closing entry records its final value.
    TScopeGuard Restore([&] {
        if (Expanding != Saved)
            AEditor->SetOptions(Saved);
        AEditor->UndoList()->AddChange(crAutoCompleteEnd, Mark, Mark, "", smNormal);
        fNoNextKey = false;
    });
    if (Expanding != Saved)
        AEditor->SetOptions(Expanding);
    fNoNextKey = true;
    // One delete for each character of the token, which relies on the caret standing right behind
    // it.
    for (std::size_t I = 0; I < AToken.size(); ++I)
        AEditor->CommandProcessor(ecDeleteLastChar, ' ', nullptr);
    // Measured once the token is gone, when the caret stands at its first column: display column 5
    // gives an indent 4 wide.
    const AnsiString Indent =
        TemplateIndent(AEditor->CaretDisplayX() - 1, AEditor->TabWidth(), AEditor->Options().Contains(eoTabsToSpaces));
    const auto Type = [&](const AnsiString& Text, bool MarkCaret) {
        for (const char C : Text) {
            if (C == '\t')
                AEditor->CommandProcessor(ecTab, '\t', nullptr);
            else
                AEditor->CommandProcessor(ecChar, C, nullptr);
            // Read after the bar was typed, so Mark lies just behind it. A later bar overrides an
            // earlier one, which then stays in the text.
            if (MarkCaret && C == '|')
                Mark = AEditor->CaretXY();
        }
    };
    for (std::size_t Line = 0; Line < Body.size(); ++Line) {
        if (Line > 0) {
            // The first body line continues where the token stood; the others start on a new line
            // and get the indent.
            AEditor->CommandProcessor(ecLineBreak, ' ', nullptr);
            Type(Indent, false);
        }
        Type(Body[Line], true);
    }
    if (Mark.X != -1 && Mark.Y != -1) {
        AEditor->SetCaretXY(Mark);
        // Deletes the bar itself: typed at column 5, it left Mark at 6, and the caret ends at 5.
        AEditor->CommandProcessor(ecDeleteLastChar, '\0', nullptr);
    }
}
