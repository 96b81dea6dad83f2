// The completion components: the base shows its pop-up at a screen point as a list, a hint or a parameter
// hint; the proposal attaches to editors, opens the list for the word before the caret (by its shortcut or
// its timer) and puts the choice in as one undoable edit.
#include "editor/SrcCompletionProposal.h"

#include "editor/SrcCompletionText.h"
#include "platform/core/Properties.h"
#include "platform/core/ScopeGuard.h"

#include "platform/win/WinApi.h"
#include <algorithm>

// Width and BiggestWord are kept in the component and copied to the form, while the lists, the
// title and the character sets live in the form alone and are reached through forwarding
// accessors.
QUILL_PUBLISHED(
    TSrcCompletionProposal,
    Property("DefaultType", &TSrcCompletionProposal::DefaultType, &TSrcCompletionProposal::SetDefaultType),
    Property("Width", &TSrcCompletionProposal::Width, &TSrcCompletionProposal::SetWidth),
    Property("BiggestWord", &TSrcCompletionProposal::BiggestWord, &TSrcCompletionProposal::SetBiggestWord),
    Property("EndOfTokenChr", &TSrcCompletionProposal::EndOfTokenChr, &TSrcCompletionProposal::SetEndOfTokenChr),
    Property("TriggerChars", &TSrcCompletionProposal::TriggerChars, &TSrcCompletionProposal::SetTriggerChars),
    Property("ItemList", &TSrcCompletionProposal::ItemList, &TSrcCompletionProposal::SetItemList),
    Property("InsertList", &TSrcCompletionProposal::InsertList, &TSrcCompletionProposal::SetInsertList),
    Property("NbLinesInWindow", &TSrcCompletionProposal::NbLinesInWindow, &TSrcCompletionProposal::SetNbLinesInWindow),
    Property("Title", &TSrcCompletionProposal::Title, &TSrcCompletionProposal::SetTitle),
    Property("ShortCut", &TSrcCompletionProposal::ShortCut, &TSrcCompletionProposal::SetShortCut, "TShortCut"),
    Property("TimerInterval", &TSrcCompletionProposal::TimerInterval, &TSrcCompletionProposal::SetTimerInterval),
    Property("Editor", &TSrcCompletionProposal::Editor, &TSrcCompletionProposal::SetEditor),
    Property("OnExecute", &TSrcCompletionProposal::OnExecute),
    Property("OnCodeCompletion", &TSrcCompletionProposal::OnCodeCompletion),
    Property("OnAfterCodeCompletion", &TSrcCompletionProposal::OnAfterCodeCompletion),
    Property("OnCancelled", &TSrcCompletionProposal::OnCancelled));

// --- TSrcBaseCompletionProposal -------------------------------------------------------------------------

TSrcBaseCompletionProposal::TSrcBaseCompletionProposal(TComponent* AOwner)
    : TComponent(AOwner), fForm(new TSrcBaseCompletionProposalForm(this)) {
    // These copies belong in the body: fForm is declared before fWidth and fBiggestWord, so their
    // defaults are not yet set while the initialiser list creates the form.
    fForm->BiggestWord = fBiggestWord;
    fForm->SetWidth(fWidth);
    fForm->RecalcSize();
}

// The form is not deleted here; it was created with this component as its owner.
TSrcBaseCompletionProposal::~TSrcBaseCompletionProposal() = default;

// Six of the options are mirrored as flags in the form. scoUseBuiltInTimer and
// scoEndCharCompletion have no flag there; TSrcCompletionProposal reads them from the set itself.
void TSrcBaseCompletionProposal::SetOptions(TSrcCompletionOptions Value) {
    // The early return relies on fOptions and the form's flags agreeing, which holds from the
    // start because the set begins empty and the flags begin false.
    if (Value == fOptions)
        return;
    fOptions = Value;
    fForm->AnsiStrings = Value.Contains(scoAnsiStrings);
    fForm->CaseSensitive = Value.Contains(scoCaseSensitive);
    fForm->LimitToMatchedText = Value.Contains(scoLimitToMatchedText);
    fForm->TitleIsCentered = Value.Contains(scoTitleIsCentered);
    fForm->UseInsertList = Value.Contains(scoUseInsertList);
    fForm->UsePrettyText = Value.Contains(scoUsePrettyText);
}

void TSrcBaseCompletionProposal::SetWidth(int Value) {
    // The width is remembered here because a hint or a parameter hint resizes the form to its
    // text, and ShowList needs the list's own width back afterwards.
    fWidth = Value;
    fForm->SetWidth(Value);
    fForm->RecalcSize();
}

void TSrcBaseCompletionProposal::SetBiggestWord(const AnsiString& Value) {
    fBiggestWord = Value;
    fForm->BiggestWord = Value;
}

// The two lists run in parallel: without filtering, entry 3 of InsertList is what gets put in for
// entry 3 of ItemList. Adding to one list alone would shift the pairs. AssignedList is not touched
// here; ResetAssignedList brings it up to date.
void TSrcBaseCompletionProposal::AddItem(const AnsiString& DisplayText, const AnsiString& InsertText) {
    InsertList()->Add(InsertText);
    ItemList()->Add(DisplayText);
}

void TSrcBaseCompletionProposal::AddItemAt(int Where, const AnsiString& DisplayText, const AnsiString& InsertText) {
    InsertList()->Insert(Where, InsertText);
    ItemList()->Insert(Where, DisplayText);
}

void TSrcBaseCompletionProposal::ClearList() {
    InsertList()->Clear();
    ItemList()->Clear();
}

void TSrcBaseCompletionProposal::ResetAssignedList() {
    fForm->AssignedList()->Assign(ItemList());
}

void TSrcBaseCompletionProposal::Loaded() {
    // The inherited step comes first, and only then are the loaded display items copied to
    // AssignedList.
    inherited::Loaded();
    ResetAssignedList();
}

void TSrcBaseCompletionProposal::EditorCancelMode(TObject*) {}

void TSrcBaseCompletionProposal::HookedEditorCommand(TObject*, bool, bool&, TSrcEditorCommand&, char&, void*, void*) {}

void TSrcBaseCompletionProposal::AdjustPosition() {
    // With a work area 1920 wide, a form 262 wide at 1800 would end at 2062, so it moves left by
    // its own width to 1538, and never further left than 0.
    const TRect Work = Screen->WorkAreaRect();
    if (fForm->Left() + fForm->Width() > Work.Right)
        fForm->SetLeft(std::max(0, fForm->Left() - fForm->Width()));
    if (fForm->Top() + fForm->Height() > Work.Bottom) {
        // ExecuteEx opens the form one line below the top of the caret line, so going above that
        // line takes the line height as well as the form's height. With a top of 1000, a height of
        // 150 and a line of 16, the form goes to 834 and ends at 984, where the caret line begins.
        // Without an editor only the form's height is taken off.
        const int LineHeight = fForm->CurrentEditor ? fForm->CurrentEditor->LineHeight() : 0;
        fForm->SetTop(fForm->Top() - fForm->Height() - LineHeight);
    }
}

// The position is adjusted last before showing, since AdjustPosition works from the form's current
// width and height, which SetBounds and RecalcSize may still change.
void TSrcBaseCompletionProposal::ShowList(const AnsiString& S, int X, int Y) {
    fForm->SetCurrentString(S);
    fForm->SetBounds(X, Y, fWidth, fForm->Height());
    fForm->SetColor(fForm->ClBackground);
    fForm->RecalcSize();
    // The other two kinds hide the scroll bar in the same form, so the list has to bring it back.
    fForm->ScrollBar()->SetVisible(true);
    AdjustPosition();
    fForm->Show();
    // The list itself takes the keys; its scroll bar never holds the focus.
    fForm->SetActiveControl(nullptr);
    ::SetFocus(fForm->Handle());
}

// Makes the form as wide as the widest item in bold and gives each item one row. With a text
// height of 13, three items take (13 + 4) * 3 = 51 pixels.
void TSrcBaseCompletionProposal::ShowParams(int X, int Y) {
    // An empty list leaves the form as it is: nothing is shown, and a form already on screen is
    // not hidden.
    if (ItemList()->Count() == 0)
        return;
    TCanvas* C = fForm->Bitmap()->Canvas();
    C->SetFont(fForm->Font());
    C->Font()->SetStyle({fsBold});
    int Width = 0;
    for (int I = 0; I < ItemList()->Count(); ++I)
        Width = std::max(Width, C->TextWidth(ItemList()->Get(I)));
    const int Height = (C->TextHeight("Wg") + 4) * ItemList()->Count();
    fForm->SetBounds(X, Y, Width, Height);
    // The bitmap is two pixels smaller than the form each way. The lower bound matters when the
    // items are empty strings: the width is then 0 and the difference would be -2.
    fForm->Bitmap()->SetSize(std::max(0, Width - 2), std::max(0, Height - 2));
    fForm->SetColor(fForm->ClBackground);
    fForm->ScrollBar()->SetVisible(false);
    AdjustPosition();
    try {
        ::ShowWindow(fForm->Handle(), SW_SHOWNOACTIVATE);
        // The window has already come up without activation, so the editor keeps the focus; this
        // sets the form's own state, which CloseCompletion and HookedEditorCommand test through
        // Visible().
        fForm->SetVisible(true);
    } catch (const Exception&) {
        // A hint that cannot show leaves the editor as it was.
    }
}

// Joins the items into one text and places it so that what follows the first tab starts near X.
// Execute forgets the previous hint before calling this, so the placement starts from the X it
// passes.
void TSrcBaseCompletionProposal::ShowHint(int X, int Y) {
    fForm->Invalidate();
    TCanvas* C = fForm->Bitmap()->Canvas();
    C->SetFont(fForm->Font());
    C->Font()->SetStyle({fsBold});
    AnsiString Text;
    for (int I = 0; I < ItemList()->Count(); ++I)
        Text += ItemList()->Get(I) + "\r\n";
    fForm->SetCurrentString(Text);
    // A new text first moves the form to the given point, because the left edge worked out below
    // starts from the form's own position. The shift of -1 can never equal a measured width, so
    // the offset is applied.
    if (fLastHintText != Text || fLastHintText.empty()) {
        fForm->SetBounds(X, Y, 0, 0);
        fLastHintText = Text;
        fLastHintShift = -1;
    }
    const int Width = C->TextWidth(Text);
    C->Font()->SetStyle({});
    // The part before the first tab is measured without bold, unlike the full width above. With no
    // tab, find returns npos and substr yields the whole text, so the hint ends up entirely to the
    // left of X.
    const int Shift = C->TextWidth(Text.substr(0, Text.find('\t')));
    int Left = fForm->Left();
    if (Shift != fLastHintShift) {
        // For example, with X at 500 and 60 pixels of text before the tab, the form starts at 440.
        Left -= Shift;
        fLastHintShift = Shift;
        fLastHintLeft = Left;
    } else {
        Left = fLastHintLeft;
    }
    const int Height = fForm->ItemHeight() + 4;
    fForm->SetBounds(Left, Y, Width, Height);
    // An empty list gives an empty text of width 0, so the method stops here, before the bitmap is
    // sized and the form shown.
    if (Width - 2 < 1 || Height - 2 < 1)
        return;
    fForm->Bitmap()->SetSize(Width - 2, Height - 2);
    fForm->SetColor(fForm->ClBackground);
    fForm->ScrollBar()->SetVisible(false);
    AdjustPosition();
    try {
        fForm->Show();
    } catch (const Exception&) {
        // As above: the hint is an aid, its failure is not the user's concern.
    }
}

// The kind is stored before OnExecute runs, so the handler already finds it in the form. The
// handler gets the string and the point by reference and may change them, fill the lists, or
// refuse by clearing CanExecute.
void TSrcBaseCompletionProposal::Execute(AnsiString S, int X, int Y, SrcCompletionType Kind) {
    fForm->DisplayType = Kind;
    bool CanExecute = true;
    if (OnExecute)
        OnExecute(Kind, this, S, X, Y, CanExecute);
    if (!CanExecute) {
        // A refusal takes down only a parameter hint that is on screen; this is how the handler
        // ends one when the caret has left the call. A visible list or plain hint stays.
        if (fForm->Visible() && Kind == ctParams)
            fForm->Hide();
        fLastHintText.clear();
        return;
    }
    if (Kind == ctParams) {
        // A parameter hint is shown without activation while the user types on in the editor, so
        // it has to stay above that window by its form style.
        fForm->SetFormStyle(fsStayOnTop);
    } else {
        fForm->SetFormStyle(fsNormal);
        // Forgetting the last hint makes ShowHint treat the next text as new.
        fLastHintShift = fLastHintLeft = -1;
        fLastHintText.clear();
    }
    switch (Kind) {
    case ctCode:
        ShowList(S, X, Y);
        break;
    case ctParams:
        ShowParams(X, Y);
        break;
    case ctHint:
        ShowHint(X, Y);
        break;
    }
}

// --- TSrcCompletionProposal -----------------------------------------------------------------------------

TSrcCompletionProposal::TSrcCompletionProposal(TComponent* AOwner)
    : TSrcBaseCompletionProposal(AOwner), fKeyDown({this, &TSrcCompletionProposal::EditorKeyDown}),
      fKeyPress({this, &TSrcCompletionProposal::EditorKeyPress}) {
    // The setters write into the form, which the base constructor has already created. SetOptions
    // is virtual, but during construction this class's version runs, and with these options it
    // creates no timer.
    SetEndOfTokenChr("()[]. ");
    SetTriggerChars(".");
    SetOptions({scoLimitToMatchedText, scoEndCharCompletion});
    TSrcBaseCompletionProposalForm* F = Form();
    // While the list has the focus the editor gets no keys, so the form hands them back through
    // these events, and each handler works on Form()->CurrentEditor.
    F->OnKeyPress = {this, &TSrcCompletionProposal::HandleOnKeyPress};
    F->OnKeyDelete = {this, &TSrcCompletionProposal::HandleOnKeyDelete};
    F->OnValidate = {this, &TSrcCompletionProposal::HandleOnValidate};
    F->OnCancel = {this, &TSrcCompletionProposal::HandleOnCancel};
    F->OnDblClick = {this, &TSrcCompletionProposal::HandleDblClick};
}

TSrcCompletionProposal::~TSrcCompletionProposal() {
    // Clearing the current editor first keeps RemoveEditor from closing the pop-up for it. The
    // loop ends because each call takes one editor out, and it must run here, while fKeyDown and
    // fKeyPress still exist to be unregistered.
    Form()->CurrentEditor = nullptr;
    while (!fEditors.empty())
        RemoveEditor(fEditors.back());
}

TCustomSrcEdit* TSrcCompletionProposal::Editor() const {
    return fCurrentIndex >= 0 && fCurrentIndex < EditorsCount() ? fEditors[static_cast<std::size_t>(fCurrentIndex)]
                                                                : nullptr;
}

// Replaces the current editor only; others added with AddEditor stay attached. Null just detaches
// the current one.
void TSrcCompletionProposal::SetEditor(TCustomSrcEdit* Value) {
    if (TCustomSrcEdit* Current = Editor())
        RemoveEditor(Current);
    if (Value)
        AddEditor(Value);
}

void TSrcCompletionProposal::AddEditor(TCustomSrcEdit* AEditor) {
    if (!AEditor)
        return;
    // Adding an attached editor again only makes it the current one. Registering its handlers
    // twice would make one key press run them twice.
    auto Found = std::find(fEditors.begin(), fEditors.end(), AEditor);
    if (Found == fEditors.end()) {
        fEditors.push_back(AEditor);
        // The editor is given the addresses of these members, so they have to stay in place until
        // Unhook has run.
        AEditor->AddKeyDownHandler(&fKeyDown);
        AEditor->AddKeyPressHandler(&fKeyPress);
        AEditor->FreeNotification(this);
        AEditor->HookCommandHandler({this, &TSrcCompletionProposal::HookedEditorCommand}, this);
        Found = fEditors.end() - 1;
    }
    fCurrentIndex = static_cast<int>(Found - fEditors.begin());
}

bool TSrcCompletionProposal::RemoveEditor(TCustomSrcEdit* AEditor) {
    const auto Found = std::find(fEditors.begin(), fEditors.end(), AEditor);
    if (!AEditor || Found == fEditors.end())
        return false;
    const int Index = static_cast<int>(Found - fEditors.begin());
    // The entry goes before anything else is undone, so a further call for the same editor in the
    // meantime finds nothing and returns false.
    fEditors.erase(Found);
    // An editor that is already being destroyed is not asked to drop its handlers.
    Unhook(AEditor, !AEditor->ComponentState().Contains(csDestroying));
    // The index must follow the erased slot: with editor 2 current, removing editor 0 makes it 1.
    // Removing the current one leaves none current, even if others remain.
    if (Index == fCurrentIndex)
        fCurrentIndex = -1;
    else if (Index < fCurrentIndex)
        --fCurrentIndex;
    // The pop-up never works on an editor that is gone.
    if (Form()->CurrentEditor == AEditor) {
        // This comes before the pointer is cleared, because CloseCompletion still needs
        // CurrentEditor to take the form off its focus controls.
        CloseCompletion();
        Form()->CurrentEditor = nullptr;
    }
    AEditor->RemoveFreeNotification(this);
    return true;
}

void TSrcCompletionProposal::Unhook(TCustomSrcEdit* AEditor, bool Unhook) {
    if (!Unhook)
        return;
    AEditor->RemoveKeyDownHandler(&fKeyDown);
    AEditor->RemoveKeyPressHandler(&fKeyPress);
    AEditor->UnhookCommandHandler({this, &TSrcCompletionProposal::HookedEditorCommand});
}

void TSrcCompletionProposal::Notification(TComponent* AComponent, TOperation Operation) {
    inherited::Notification(AComponent, Operation);
    // RemoveEditor ignores editors that are not attached, so no further check is needed.
    if (Operation == opRemove)
        if (auto* Gone = dynamic_cast<TCustomSrcEdit*>(AComponent))
            RemoveEditor(Gone);
}

void TSrcCompletionProposal::SetOptions(TSrcCompletionOptions Value) {
    inherited::SetOptions(Value);
    // The test for an existing timer keeps a running one, with its state, when other options
    // change. A new timer starts disabled; a trigger character enables it.
    if (Value.Contains(scoUseBuiltInTimer) && !fTimer) {
        fTimer = std::make_unique<TTimer>(nullptr);
        fTimer->SetEnabled(false);
        fTimer->SetInterval(static_cast<unsigned>(fTimerInterval));
        fTimer->OnTimer = {this, &TSrcCompletionProposal::TimerExecute};
    } else if (!Value.Contains(scoUseBuiltInTimer)) {
        fTimer.reset();
    }
}

void TSrcCompletionProposal::SetTimerInterval(int Value) {
    // The value is kept even without a timer and is applied when SetOptions creates one.
    fTimerInterval = Value;
    if (fTimer)
        fTimer->SetInterval(static_cast<unsigned>(Value));
}

AnsiString TSrcCompletionProposal::GetPreviousToken(TCustomSrcEdit* AEditor) const {
    return AEditor ? CompletionTokenBefore(AEditor->LineText(), AEditor->CaretX(), EndOfTokenChr()) : AnsiString();
}

void TSrcCompletionProposal::Execute(AnsiString S, int X, int Y, SrcCompletionType Kind) {
    // The timer is looked at only after the pop-up is dealt with. This line can stop it but never
    // start it: for a hint or a parameter hint it goes off, for a list it stays as it was.
    inherited::Execute(std::move(S), X, Y, Kind);
    if (fTimer)
        fTimer->SetEnabled(fTimer->Enabled() && Kind == ctCode);
}

void TSrcCompletionProposal::ExecuteEx(TCustomSrcEdit* AEditor) {
    if (!AEditor || std::find(fEditors.begin(), fEditors.end(), AEditor) == fEditors.end() || AEditor->ReadOnly())
        return;
    const TPoint Point =
        AEditor->ClientToScreen({AEditor->CaretPixelX(), AEditor->CaretPixelY() + AEditor->LineHeight()});
    // Set before Execute, because AdjustPosition takes the line height from this editor.
    Form()->CurrentEditor = AEditor;
    Execute(GetPreviousToken(AEditor), Point.X, Point.Y, DefaultType());
    // The shortcut's key down may be followed by a key press for the same stroke; the flag lets
    // EditorKeyPress swallow it while the list is visible.
    fNoNextKey = DefaultType() == ctCode;
}

// Stops the timer and hides a list or a parameter hint without raising OnCancelled. A plain hint
// is left on screen.
void TSrcCompletionProposal::CloseCompletion() {
    if (fTimer)
        fTimer->SetEnabled(false);
    if (Form()->Visible() && Form()->DisplayType != ctHint) {
        if (Form()->CurrentEditor && Form()->DisplayType == ctCode)
            Form()->CurrentEditor->RemoveFocusControl(Form());
        Form()->Hide();
    }
}

void TSrcCompletionProposal::CancelCompletion() {
    CloseCompletion();
    if (OnCancelled)
        OnCancelled(this);
}

void TSrcCompletionProposal::EditorCancelMode(TObject*) {
    if (Form()->DisplayType == ctParams)
        CancelCompletion();
}

void TSrcCompletionProposal::HookedEditorCommand(TObject* Sender, bool, bool&, TSrcEditorCommand& Command, char& AChar,
                                                 void*, void*) {
    // Only a parameter hint follows the editor's commands. Escape or the loss of focus cancels it;
    // any other command, while it is visible, runs ExecuteEx again so that OnExecute can update or
    // refuse it at the new caret.
    if (Form()->DisplayType != ctParams)
        return;
    constexpr TSrcEditorCommand FocusLost = 701;
    if (Command == FocusLost || (Command == ecChar && AChar == '\x1b'))
        CancelCompletion();
    else if (Form()->Visible())
        ExecuteEx(dynamic_cast<TCustomSrcEdit*>(Sender));
}

// --- Editor keys and the timer --------------------------------------------------------------------------

void TSrcCompletionProposal::EditorKeyDown(TObject* Sender, unsigned short& Key, TShiftState Shift) {
    auto* Editor = dynamic_cast<TCustomSrcEdit*>(Sender);
    if (!Editor || Editor->ReadOnly())
        return;
    unsigned short ShortCutKey = 0;
    TShiftState ShortCutShift;
    ShortCutToKey(fShortCut, ShortCutKey, ShortCutShift);
    // The shift state has to match exactly: with Ctrl+Space set, Ctrl+Shift+Space does not open
    // the list.
    if (Key != ShortCutKey || Shift != ShortCutShift)
        return;
    Form()->CurrentEditor = Editor;
    ExecuteEx(Editor);
    // A zero key marks the stroke as used, so it is not handled further.
    Key = 0;
}

void TSrcCompletionProposal::EditorKeyPress(TObject* Sender, char& Key) {
    if (Form()->Visible() && fNoNextKey) {
        fNoNextKey = false;
        Key = '\0';
        return;
    }
    if (!fTimer)
        return;
    if (TriggerChars().find(Key) != AnsiString::npos) {
        Form()->CurrentEditor = dynamic_cast<TCustomSrcEdit*>(Sender);
        fTimer->SetEnabled(true);
    } else {
        // Another character stops a pending timer unless the pop-up is visible. With '.' as
        // trigger, typing "a.b" quickly starts the timer at the dot and stops it at the b.
        fTimer->SetEnabled(fTimer->Enabled() && Form()->Visible());
    }
}

void TSrcCompletionProposal::TimerExecute(TObject*) {
    // The timer fires once per trigger. It must be off before ExecuteEx, since Execute leaves an
    // enabled timer running for a list.
    fTimer->SetEnabled(false);
    if (Application->Active())
        ExecuteEx(Form()->CurrentEditor);
    else if (Form()->Visible())
        Form()->Hide();
}

// --- The form's events ----------------------------------------------------------------------------------

void TSrcCompletionProposal::HandleOnKeyPress(TObject* Sender, char& Key) {
    TCustomSrcEdit* Editor = Form()->CurrentEditor;
    if (!Editor)
        return;
    // The character typed in the list goes into the editor, and pending messages are handled
    // before the form's visibility is tested. If a trigger character finds the list closed by
    // then, it opens anew for the text now before the caret.
    Editor->CommandProcessor(ecChar, Key, nullptr);
    Application->ProcessMessages();
    if (TriggerChars().find(Key) != AnsiString::npos && !Form()->Visible()) {
        auto* SenderEditor = dynamic_cast<TCustomSrcEdit*>(Sender);
        ExecuteEx(SenderEditor ? SenderEditor : Editor);
    }
}

void TSrcCompletionProposal::HandleOnKeyDelete(TObject*) {
    if (Form()->CurrentEditor)
        Form()->CurrentEditor->CommandProcessor(ecDeleteLastChar, '\0', nullptr);
}

void TSrcCompletionProposal::HandleOnCancel(TObject*) {
    TCustomSrcEdit* Editor = Form()->CurrentEditor;
    // The focus goes to the editor's owner and then to the editor before the form hides, so the
    // form does not hold it at that moment. The HandleAllocated tests keep SetFocus from being
    // called on a control without a window.
    if (auto* OwnerControl = Editor ? dynamic_cast<TWinControl*>(Editor->Owner()) : nullptr;
        OwnerControl && OwnerControl->Visible() && OwnerControl->HandleAllocated())
        OwnerControl->SetFocus();
    if (fTimer)
        fTimer->SetEnabled(false);
    if (Editor && Editor->HandleAllocated())
        Editor->SetFocus();
    Form()->Hide();
    if (OnCancelled)
        OnCancelled(this);
}

void TSrcCompletionProposal::HandleDblClick(TObject*) {
    // The zero end token stands for a choice made without a closing character, so the entry is
    // taken whatever scoEndCharCompletion says.
    HandleOnValidate(Form(), {}, '\0');
}

AnsiString TSrcCompletionProposal::ChosenValue(char EndToken) const {
    const TSrcBaseCompletionProposalForm* F = Form();
    // A choice ended by a character takes the entry only with scoEndCharCompletion. Otherwise the
    // selected text is returned, and HandleOnValidate, finding it unchanged, makes no edit.
    const bool TakeEntry = EndToken == '\0' || Options().Contains(scoEndCharCompletion);
    const int Position = F->Position();
    const TStringList* Items = F->ItemList();
    int Index = Position;
    const TStringList* Source = Items;
    if (Options().Contains(scoUseInsertList)) {
        // In a filtered list the position no longer matches InsertList, so each item carries its
        // original index in its object slot: position 0 holding 7 stands for insert text 7.
        // Unfiltered, the position serves for both lists.
        Source = F->InsertList();
        if (Options().Contains(scoLimitToMatchedText))
            Index = Position >= 0 && Position < Items->Count()
                        ? static_cast<int>(reinterpret_cast<std::intptr_t>(Items->Objects(Position)))
                        : -1;
    }
    if (TakeEntry && Index >= 0 && Index < Source->Count())
        return Source->Get(Index);
    return F->CurrentEditor->SelText();
}

void TSrcCompletionProposal::HandleOnValidate(TObject*, TShiftState Shift, char EndToken) {
    TCustomSrcEdit* Editor = Form()->CurrentEditor;
    if (!Editor)
        return;
    // Both guards last until the method returns, so the handlers called below run inside the same
    // undo block, and painting is released after the undo block is closed.
    TSrcPaintLock Painting(*Editor);
    TSrcUndoBlock Undo(*Editor->UndoList());
    const int Typed = static_cast<int>(Form()->CurrentString().size());
    if (!Editor->SelAvail()) {
        // With the caret at column 9 and three characters typed, columns 6 to 9 are selected for
        // replacement. A selection the user already has is kept instead.
        Editor->SetBlockBegin({Editor->CaretX() - Typed, Editor->CaretY()});
        Editor->SetBlockEnd(Editor->CaretXY());
    }
    if (Typed > 0) {
        const AnsiString Whole = Editor->GetText();
        const int At = Editor->SelStart();
        if (At >= 0 && At < static_cast<int>(Whole.size()) &&
            EndOfTokenChr().find(Whole[static_cast<std::size_t>(At)]) != AnsiString::npos) {
            // When the character at the selection's start is one that ends a token, the block
            // moves one column to the right, from 6 to 9 in the example above to 7 to 10, so that
            // character stays.
            Editor->SetBlockBegin({Editor->CaretX() - Typed + 1, Editor->CaretY()});
            Editor->SetBlockEnd({Editor->CaretX() + 1, Editor->CaretY()});
        }
    }
    // The handler may rewrite this text before it is put in. The position is read now, before the
    // pop-up closes, and both handlers get the same one.
    AnsiString Value = ChosenValue(EndToken);
    const int Position = Form()->Position();
    if (OnCodeCompletion)
        OnCodeCompletion(Value, Shift, Position, EndToken);
    // Replacing a text by itself would add an edit with no effect.
    if (Editor->SelText() != Value)
        Editor->SetSelText(Value);
    CloseCompletion();
    if (Editor->HandleAllocated())
        Editor->SetFocus();
    Editor->SetCaretXY(Editor->CaretXY());
    Editor->SetBlockBegin(Editor->CaretXY());
    if (OnAfterCodeCompletion)
        OnAfterCodeCompletion(Value, Shift, Position, EndToken);
}
