// The editor's command pipeline: the owner's events and the hooked handlers around the built-in
// interpreter, the hooked-handler registry, and the translation of key presses into commands.
#include "editor/SrcEdit.h"

#include <algorithm>

namespace {

// Keys that can begin a two-stroke binding: space, the navigation and editing keys, digits, letters, the
// numeric pad and the function keys.
constexpr unsigned short FirstStrokeLow = 30;
constexpr unsigned short FirstStrokeHigh = 145;

bool IsUserCommand(TSrcEditorCommand Command) noexcept {
    return Command >= ecUserFirst;
}

bool IsSetMarkerCommand(TSrcEditorCommand Command) noexcept {
    return Command >= ecSetMarker0 && Command <= ecSetMarker9;
}

} // namespace

// --- The pipeline ---------------------------------------------------------------------------------------

void TCustomSrcEdit::CommandProcessor(TSrcEditorCommand Command, char AChar, void* Data) {
    DoOnProcessCommand(Command, AChar, Data);
    if (Command != ecNone) {
        NotifyHookedCommandHandlers(false, Command, AChar, Data);
        if (Command != ecNone && !IsUserCommand(Command))
            ExecuteCommand(Command, AChar, Data);
        NotifyHookedCommandHandlers(true, Command, AChar, Data);
    }
    DoOnCommandProcessed(Command, AChar, Data);
}

void TCustomSrcEdit::DoOnProcessCommand(TSrcEditorCommand& Command, char& AChar, void* Data) {
    const TProcessCommandEvent& Handler = IsUserCommand(Command) ? OnProcessUserCommand : OnProcessCommand;
    if (Handler)
        Handler(this, Command, AChar, Data);
}

void TCustomSrcEdit::DoOnCommandProcessed(TSrcEditorCommand Command, char AChar, void* Data) {
    if (OnCommandProcessed)
        OnCommandProcessed(this, Command, AChar, Data);
}

void TCustomSrcEdit::NotifyHookedCommandHandlers(bool AfterProcessing, TSrcEditorCommand& Command, char& AChar,
                                                 void* Data) {
    bool Handled = false;
    // The count is taken once: a handler hooked during the call is first called by the next one. A handler
    // that unhooks another shortens the list, so the index is checked against its size too.
    const std::size_t Count = fHookedCommandHandlers.size();
    for (std::size_t I = 0; I < Count && I < fHookedCommandHandlers.size(); ++I) {
        const THookedCommandHandlerEntry& Entry = *fHookedCommandHandlers[I];
        const TCommandHookEvent Event = Entry.Event();
        Event(this, AfterProcessing, Handled, Command, AChar, Data, Entry.Data());
    }
    if (Handled)
        Command = ecNone;
}

// --- Hooked handlers ------------------------------------------------------------------------------------

void TCustomSrcEdit::HookCommandHandler(TCommandHookEvent Handler, void* HandlerData) {
    if (!Handler || IndexOfCommandHandler(Handler) >= 0)
        return;
    fHookedCommandHandlers.push_back(std::make_unique<THookedCommandHandlerEntry>(Handler, HandlerData));
}

void TCustomSrcEdit::UnhookCommandHandler(TCommandHookEvent Handler) {
    if (!Handler)
        return;
    const int Index = IndexOfCommandHandler(Handler);
    if (Index >= 0)
        fHookedCommandHandlers.erase(fHookedCommandHandlers.begin() + Index);
}

int TCustomSrcEdit::IndexOfCommandHandler(const TCommandHookEvent& Handler) const {
    for (int I = CommandHandlerCount() - 1; I >= 0; --I)
        if (fHookedCommandHandlers[static_cast<std::size_t>(I)]->Equals(Handler))
            return I;
    return -1;
}

// --- Keys -----------------------------------------------------------------------------------------------

TSrcEditorCommand TCustomSrcEdit::KeyToCommand(unsigned short Code, TShiftState Shift, void*& Data) {
    TSrcEditorCommand Command = ecNone;
    int Index = fKeystrokes->FindKeycode2(fLastKey, fLastShift, Code, Shift);
    if (Index < 0)
        Index = fKeystrokes->FindKeycode(Code, Shift);
    if (Index >= 0)
        Command = fKeystrokes->Items(Index)->Command();
    // Every key comes here, modifiers included, so a second stroke counts only as the very next key.
    if (Command == ecNone && Code >= FirstStrokeLow && Code <= FirstStrokeHigh) {
        fLastKey = Code;
        fLastShift = Shift;
    } else {
        fLastKey = 0;
        fLastShift = {};
    }
    if (IsSetMarkerCommand(Command))
        Data = new TPoint(CaretXY());
    return Command;
}

// --- The built-in commands ------------------------------------------------------------------------------

void TCustomSrcEdit::ExecuteCommand(TSrcEditorCommand Command, char AChar, void* Data) {
    TSrcPaintLock Lock(*this);
    if (ExecuteMoveCommand(Command, Data) || ExecuteModeCommand(Command) || ExecuteBlockCommand(Command) ||
        ExecuteEditCommand(Command, AChar, Data))
        return;
    switch (Command) {
    case ecSelectAll:
        SelectAll();
        break;
    case ecScrollLeft:
    case ecScrollRight:
        SetLeftChar(LeftChar() + (Command == ecScrollLeft ? -1 : 1));
        Update();
        break;
    case ecUndo:
        Undo();
        break;
    case ecRedo:
        Redo();
        break;
    case ecLineBreak:
    case ecInsertLine:
        if (!ReadOnly())
            InsertLineBreak(Command == ecLineBreak);
        break;
    default:
        break;
    }
}

bool TCustomSrcEdit::ExecuteMoveCommand(TSrcEditorCommand Command, void* Data) {
    const bool Select = Command >= ecSelection && Command < 2 * ecSelection;
    const TPoint Caret = CaretXY();
    switch (Select ? Command - ecSelection : Command) {
    case ecLeft:
        MoveCaretHorizontally(-1, Select);
        return true;
    case ecRight:
        MoveCaretHorizontally(1, Select);
        return true;
    case ecPageLeft:
        MoveCaretHorizontally(-CharsInWindow(), Select);
        return true;
    case ecPageRight:
        MoveCaretHorizontally(CharsInWindow(), Select);
        return true;
    case ecUp:
    case ecDown:
        MoveCaretVertically(Command % ecSelection == ecUp ? -1 : 1, Select);
        break;
    case ecPageUp:
    case ecPageDown:
        PageVertically(Command % ecSelection == ecPageUp, Select);
        return true;
    case ecWordLeft:
        MoveCaretWithSelection(Caret, PrevWordPos(), Select);
        return true;
    case ecWordRight:
        MoveCaretWithSelection(Caret, NextWordPos(), Select);
        return true;
    case ecLineStart:
        MoveCaretHome(Select);
        return true;
    case ecLineEnd:
        MoveCaretWithSelection(Caret, {static_cast<int>(LineText().size()) + 1, Caret.Y}, Select);
        return true;
    case ecPageTop:
        MoveCaretWithSelection(Caret, {Caret.X, TopLine()}, Select);
        break;
    case ecPageBottom:
        MoveCaretWithSelection(Caret, {Caret.X, TopLine() + LinesInWindow() - 1}, Select);
        break;
    case ecEditorTop:
        MoveCaretWithSelection(Caret, {1, 1}, Select);
        break;
    case ecEditorBottom: {
        const int Count = LineCount();
        const int Column = Count > 0 ? static_cast<int>(fLines->StoredText(Count - 1).size()) + 1 : 1;
        MoveCaretWithSelection(Caret, {Column, Count}, Select);
        break;
    }
    case ecGotoXY:
        // Any caller may post this command; without a target there is nowhere to go.
        if (Data == nullptr)
            return true;
        MoveCaretWithSelection(Caret, *static_cast<const TPoint*>(Data), Select);
        break;
    default:
        return false;
    }
    Update();
    return true;
}

bool TCustomSrcEdit::ExecuteModeCommand(TSrcEditorCommand Command) {
    switch (Command) {
    case ecInsertMode:
    case ecOverwriteMode:
        SetInsertMode(Command == ecInsertMode);
        return true;
    case ecToggleMode:
        SetInsertMode(!InsertMode());
        return true;
    case ecNormalSelect:
        SetSelectionMode(smNormal);
        return true;
    case ecColumnSelect:
        SetSelectionMode(smColumn);
        return true;
    case ecLineSelect:
        SetSelectionMode(smLine);
        return true;
    default:
        return false;
    }
}

void TCustomSrcEdit::MoveCaretWithSelection(TPoint FromPos, TPoint ToPos, bool Select) {
    if (fOptions.Contains(eoGroupUndo))
        fUndoList->AddGroupBreak();
    TSrcPaintLock Lock(*this);
    if (Select) {
        if (!SelAvail())
            SetBlockBegin(FromPos);
        SetBlockEnd(ToPos);
    } else {
        SetBlockBegin(ToPos);
    }
    SetCaretXY(ToPos);
}

void TCustomSrcEdit::MoveCaretHorizontally(int DX, bool Select) {
    const TPoint From = CaretXY();
    TPoint To = From;
    const AnsiString Text = LineText();
    const int Length = static_cast<int>(Text.size());
    const bool Wrap = !fOptions.Contains(eoScrollPastEol);
    if (Wrap && DX == -1 && From.X == 1 && From.Y > 1) {
        To = {static_cast<int>(fLines->StoredText(From.Y - 2).size()) + 1, From.Y - 1};
    } else if (Wrap && DX == 1 && From.X > Length && From.Y < LineCount()) {
        To = {1, From.Y + 1};
    } else {
        To.X = Max(1, From.X + DX);
        if (DX > 0 && Wrap)
            To.X = Min(To.X, Length + 1);
        // Never stop inside a double-byte character: step past it the way the caret was going.
        if (To.X >= 2 && To.X <= Length && IsTrailByte(Text, To.X))
            To.X += To.X < From.X ? -1 : 1;
    }
    MoveCaretWithSelection(From, To, Select);
}

void TCustomSrcEdit::MoveCaretHome(bool Select) {
    int Target = 1;
    if (fOptions.Contains(eoEnhanceHomeKey)) {
        const AnsiString Text = LineText();
        int First = 1;
        while (First < static_cast<int>(Text.size()) && (Text[First - 1] == ' ' || Text[First - 1] == '\t'))
            ++First;
        if (CaretX() > First || CaretX() == 1)
            Target = First;
    }
    MoveCaretWithSelection(CaretXY(), {Target, CaretY()}, Select);
}

// The caret line split at the caret, recorded as one line-break record that undo joins again. Where the
// caret stands at column 1 the whole line moves down; beyond the end an empty line follows.
void TCustomSrcEdit::InsertLineBreak(bool MoveCaret) {
    TSrcPaintLock Lock(*this);
    TStringsUpdate Update(*fLines);
    if (SelAvail()) {
        fUndoList->AddChange(crDeleteSelection, BlockBegin(), BlockEnd(), SelText(), SelectionMode());
        ReplaceSelectionText(AnsiString());
    }
    const AnsiString Text = LineText();
    const int Length = static_cast<int>(Text.size());
    const TPoint Caret = CaretXY();
    int FirstMovedLine = Caret.Y + 1;
    if (Length > 0 && Caret.X > 1 && Caret.X <= Length) {
        const AnsiString Head = Text.substr(0, static_cast<std::size_t>(Caret.X - 1));
        const AnsiString Tail = Text.substr(static_cast<std::size_t>(Caret.X - 1));
        const AnsiString Indent = IndentString(LeadingBlankCountEx(Head, true), true);
        TrimmedSetLine(Caret.Y - 1, Head);
        fLines->Insert(Caret.Y, Indent + Tail);
        fUndoList->AddChange(crLineBreak, Caret, Caret, Tail, smNormal);
        if (MoveCaret)
            SetCaretXY({static_cast<int>(Indent.size()) + 1, Caret.Y + 1});
    } else if (Length > 0 && Caret.X == 1) {
        fLines->Insert(Caret.Y - 1, AnsiString());
        fUndoList->AddChange(crLineBreak, Caret, Caret, Text, smNormal);
        FirstMovedLine = Caret.Y;
        if (MoveCaret)
            SetCaretY(Caret.Y + 1);
    } else if (Length > 0) {
        fUndoList->AddChange(crLineBreak, Caret, Caret, AnsiString(), smNormal);
        const int Blanks = LeadingBlankCount(Text);
        fLines->Insert(Caret.Y, Text.substr(0, static_cast<std::size_t>(Blanks)));
        if (MoveCaret)
            SetCaretXY({Blanks + 1, Caret.Y + 1});
    } else {
        if (LineCount() == 0)
            fLines->Add(AnsiString());
        int Width = 0;
        if (fOptions.Contains(eoAutoIndent)) {
            for (int Line = Min(Caret.Y, LineCount()); Line >= 1; --Line) {
                const AnsiString Above(fLines->StoredText(Line - 1));
                if (!Above.empty()) {
                    Width = LeadingBlankCountEx(Above, true);
                    break;
                }
            }
        }
        fUndoList->AddChange(crLineBreak, Caret, Caret, AnsiString(), smNormal);
        if (MoveCaret)
            SetCaretX(Width + 1);
        fLines->Insert(Caret.Y - 1, AnsiString());
        FirstMovedLine = Caret.Y;
        if (MoveCaret)
            SetCaretY(Caret.Y + 1);
    }
    NotifyLinesInserted(FirstMovedLine, 1);
    SetBlockBegin(CaretXY());
    SetBlockEnd(CaretXY());
    ScrollCaretIntoView();
    UpdateLastCaretX();
}
