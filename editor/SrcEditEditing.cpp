// The editing commands of the interpreter: backspace and delete, deleting words, line parts and lines,
// typed characters and input-method text, the clipboard and bookmark keys, bracket matching, context help,
// scrolling by a line, and the vertical and page caret moves.
#include "editor/SrcEdit.h"

#include "platform/core/Charset.h"

namespace {

AnsiString Spaces(int Count) {
    return AnsiString(static_cast<std::size_t>(Max(Count, 0)), ' ');
}

int LengthOf(const AnsiString& S) noexcept {
    return static_cast<int>(S.size());
}

// The commands that change the text: from backspace to the case changes.
bool IsEditingCommand(TSrcEditorCommand Command) noexcept {
    return Command >= ecDeleteLastChar && Command <= ecTitleCase;
}

} // namespace

// --- Dispatch -------------------------------------------------------------------------------------------

bool TCustomSrcEdit::ExecuteEditCommand(TSrcEditorCommand Command, char AChar, void* Data) {
    // Every editing command stops here on a read-only editor, the ones built elsewhere included.
    if (ReadOnly() && IsEditingCommand(Command))
        return true;
    switch (Command) {
    case ecCopy:
        CopyToClipboard();
        return true;
    case ecCut:
        if (SelAvail())
            CutToClipboard();
        return true;
    case ecPaste:
        PasteFromClipboard();
        return true;
    case ecScrollUp:
    case ecScrollDown:
        ScrollByLine(Command == ecScrollUp);
        return true;
    case ecMatchBracket:
        FindMatchingBracket();
        return true;
    case ecContextHelp:
        if (OnContextHelp) {
            const AnsiString Word = WordAtCaret();
            OnContextHelp(this, Word);
        }
        return true;
    case ecDeleteLastChar:
        DeleteLastChar();
        return true;
    case ecDeleteChar:
        DeleteChar();
        return true;
    case ecDeleteWord:
    case ecDeleteEOL:
    case ecDeleteLastWord:
    case ecDeleteBOL: {
        DoOnPaintTransient(ttBefore);
        const int Length = LengthOf(LineText());
        if (Command == ecDeleteWord && CaretX() > Length + 1)
            SetCaretX(Length + 1);
        const TPoint Target = Command == ecDeleteWord  ? NextWordPos()
                              : Command == ecDeleteEOL ? TPoint{Length + 1, CaretY()}
                              : Command == ecDeleteBOL ? TPoint{1, CaretY()}
                                                       : PrevWordPos();
        const bool Forward = Command == ecDeleteWord || Command == ecDeleteEOL;
        DeleteToPosition(Target, Forward ? crDeleteAfterCaret : crDeleteBeforeCaret);
        if (!Forward)
            DoOnPaintTransient(ttAfter);
        return true;
    }
    case ecDeleteLine:
        DeleteCaretLine();
        return true;
    case ecClearAll:
        ClearAll();
        return true;
    case ecChar:
        TypeChar(AChar);
        return true;
    case ecImeStr:
        // Any caller may send this command; without text there is nothing to insert.
        if (Data)
            InsertImeText(static_cast<const char*>(Data));
        return true;
    default:
        break;
    }
    if (Command >= ecGotoMarker0 && Command <= ecGotoMarker9) {
        if (fBookMarkOptions->EnableKeys)
            GotoBookMark(Command - ecGotoMarker0);
        return true;
    }
    if (Command >= ecSetMarker0 && Command <= ecSetMarker9) {
        if (fBookMarkOptions->EnableKeys)
            ToggleBookmarkCommand(Command - ecSetMarker0, Data);
        return true;
    }
    return false;
}

// --- Deleting -------------------------------------------------------------------------------------------

void TCustomSrcEdit::DeleteSelectionRecorded() {
    const TPoint Begin = BlockBegin();
    const TPoint End = BlockEnd();
    if (PositionBefore(Begin, End))
        fUndoList->AddChange(crDeleteSelection, Begin, End, SelectedCharacters(), SelectionMode());
    else
        fUndoList->AddChange(crDeleteKeepCaret, End, Begin, SelectedCharacters(), SelectionMode());
    ReplaceSelectionText(AnsiString());
}

int TCustomSrcEdit::UnindentTarget(int Width) const {
    for (int Line = CaretY() - 1; Line >= 1; --Line) {
        const int Blanks = LeadingBlankCount(AnsiString(fLines->StoredText(Line - 1)));
        if (Blanks < Width)
            return Blanks;
    }
    return 0;
}

void TCustomSrcEdit::PutCaretColumn(int Column) {
    fCaret.PlaceCaret({Column, CaretY()});
    fCaret.UpdateLastCaretX();
    fStateFlags.Include(sfCaretPending);
    StatusChanged({scCaretColumn});
}

void TCustomSrcEdit::DeleteLastChar() {
    DoOnPaintTransientEx(ttBefore, true);
    const TScopeGuard After([this] { DoOnPaintTransientEx(ttAfter, true); });
    if (SelAvail()) {
        DeleteSelectionRecorded();
        ScrollCaretIntoView();
        return;
    }
    AnsiString Text = LineText();
    const int Length = LengthOf(Text);
    const TPoint Start = CaretXY();
    AnsiString Removed;
    if (CaretX() > Length + 1) {
        if (fOptions.Contains(eoSmartTabDelete) && Length > 0)
            SetCaretX(Length + 1);
        else if (fOptions.Contains(eoSmartTabDelete))
            PutCaretColumn(UnindentTarget(CaretX() - 1) + 1);
        else
            SetCaretX(CaretX() - 1);
    } else if (CaretX() == 1) {
        if (CaretY() > 1) {
            const int Joined = CaretY();
            SetCaretXY({static_cast<int>(fLines->StoredText(Joined - 2).size()) + 1, Joined - 1});
            fLines->Delete(Joined - 1);
            NotifyLinesDeleted(CaretY(), 1);
            if (fOptions.Contains(eoTrimTrailingSpaces))
                Text = TrimTrailingSpaces(Text);
            SetLineText(LineText() + Text);
            Removed = "\r\n";
        }
    } else {
        const int Blanks = LeadingBlankCount(Text);
        int Count = 0;
        if (static_cast<unsigned char>(Text[static_cast<std::size_t>(CaretX() - 2)]) <= ' ' && Blanks == CaretX() - 1) {
            if (fOptions.Contains(eoSmartTabDelete)) {
                Count = Blanks - UnindentTarget(Blanks);
            } else {
                // Back to the previous tab stop over blanks; a tab met on the way goes whole.
                const std::string_view Expanded = fLines->GetExpandedString(CaretY() - 1);
                const int Display = CaretDisplayX();
                const int Distance = (Display - 1) % fTabWidth == 0 ? fTabWidth : (Display - 1) % fTabWidth;
                const auto IsTabCell = [&Expanded](int Cell) {
                    return Cell >= 1 && Cell <= static_cast<int>(Expanded.size()) &&
                           Expanded[static_cast<std::size_t>(Cell - 1)] == '\t';
                };
                const int First = Display - Distance;
                while (Count < Distance && !IsTabCell(First + Count))
                    ++Count;
                if (IsTabCell(First + Count))
                    ++Count;
            }
            // The blanks just before the caret go, so that the record's range is the text removed.
            Count = Min(Count, CaretX() - 1);
            Removed = Text.substr(static_cast<std::size_t>(CaretX() - 1 - Count), static_cast<std::size_t>(Count));
            Text.erase(static_cast<std::size_t>(CaretX() - 1 - Count), static_cast<std::size_t>(Count));
            TrimmedSetLine(CaretY() - 1, Text);
            PutCaretColumn(CaretX() - Count);
        } else {
            const int Width = IsTrailByte(Text, CaretX() - 1) ? 2 : 1;
            SetCaretX(CaretX() - Width);
            Removed = Text.substr(static_cast<std::size_t>(CaretX() - 1), static_cast<std::size_t>(Width));
            Text.erase(static_cast<std::size_t>(CaretX() - 1), static_cast<std::size_t>(Width));
            TrimmedSetLine(CaretY() - 1, Text);
        }
    }
    if (CaretXY() != Start)
        fUndoList->AddChange(crDeleteBeforeCaret, CaretXY(), Start, Removed, smNormal);
    ScrollCaretIntoView();
}

void TCustomSrcEdit::DeleteChar() {
    DoOnPaintTransient(ttBefore);
    if (SelAvail()) {
        DeleteSelectionRecorded();
    } else {
        UpdateLastCaretX();
        AnsiString Text = LineText();
        const int Length = LengthOf(Text);
        const TPoint Caret = CaretXY();
        if (Caret.X <= Length) {
            const int Width = (IsLeadByte(Text[static_cast<std::size_t>(Caret.X - 1)]) && Caret.X < Length) ? 2 : 1;
            const AnsiString Removed =
                Text.substr(static_cast<std::size_t>(Caret.X - 1), static_cast<std::size_t>(Width));
            Text.erase(static_cast<std::size_t>(Caret.X - 1), static_cast<std::size_t>(Width));
            TrimmedSetLine(Caret.Y - 1, Text);
            fUndoList->AddChange(crDeleteAfterCaret, Caret, {Caret.X + Width, Caret.Y}, Removed, smNormal);
        } else if (Caret.Y < LineCount()) {
            // The next line comes up to the caret; the blanks that fill the gap are recorded too, so that
            // undo gives the line back as it was.
            const int Gap = Caret.X - 1 - Length;
            const TSrcUndoBlock Block(*fUndoList);
            fUndoList->AddChange(crDeleteAfterCaret, {Length + 1, Caret.Y}, {1, Caret.Y + 1}, "\r\n", smNormal);
            TrimmedSetLine(Caret.Y - 1, Text + Spaces(Gap) + AnsiString(fLines->StoredText(Caret.Y)));
            fLines->Delete(Caret.Y);
            NotifyLinesDeleted(Caret.Y, 1);
            if (Gap > 0)
                fUndoList->AddChange(crInsert, {Length + 1, Caret.Y}, Caret, AnsiString(), smNormal);
        }
    }
    DoOnPaintTransient(ttAfter);
}

void TCustomSrcEdit::DeleteToPosition(TPoint Target, TSrcChangeReason Reason) {
    const TPoint Caret = CaretXY();
    const bool Forward = Reason == crDeleteAfterCaret;
    if (Forward ? !PositionBefore(Caret, Target) : !PositionBefore(Target, Caret))
        return;
    {
        const TSrcSelectionMode Mode = SelectionMode();
        const TScopeGuard RestoreMode([this, Mode] { fCaret.SetSelectionMode(Mode); });
        fCaret.SetSelectionMode(smNormal);
        SetBlockBegin(Caret);
        SetBlockEnd(Target);
        if (Forward)
            fUndoList->AddChange(Reason, Caret, Target, SelText(), smNormal);
        else
            fUndoList->AddChange(Reason, Target, Caret, SelText(), smNormal);
        ReplaceSelectionText(AnsiString());
    }
    SetCaretXY(Forward ? CaretXY() : Target);
}

void TCustomSrcEdit::DeleteCaretLine() {
    const int Count = LineCount();
    if (Count == 0 || (Count == 1 && fLines->StoredText(0).empty()))
        return;
    DoOnPaintTransient(ttBefore);
    if (SelAvail())
        SetBlockBegin(CaretXY());
    const int Line = CaretY();
    const AnsiString Text(fLines->StoredText(Line - 1));
    const bool LineEndGoes = Count > 1 && Line < Count;
    fUndoList->AddChange(crDeleteKeepCaret, {1, Line}, CaretXY(), LineEndGoes ? Text + "\r\n" : Text, smNormal);
    if (Count == 1)
        fLines->Put(0, AnsiString());
    else
        fLines->Delete(Line - 1);
    // The marks of the deleted line go to the line above it; on line 1 they stay on line 1.
    NotifyLinesDeleted(Max(Line - 1, 1), 1);
    SetCaretXY({1, CaretY()});
}

// --- Typing ---------------------------------------------------------------------------------------------

void TCustomSrcEdit::ShiftLeftCharForCaret() {
    constexpr int MaxShift = 25;
    if (CaretX() >= fLeftChar + fCharsInWindow)
        SetLeftChar(fLeftChar + Min(MaxShift, fCharsInWindow - 1));
}

void TCustomSrcEdit::RecordTyping(TPoint At, int Count, int FillerStart, const AnsiString& Replaced) {
    const TPoint End{At.X + Count, At.Y};
    if (FillerStart == 0) {
        fUndoList->AddChange(crInsert, At, End, Replaced, smNormal);
        return;
    }
    const TSrcUndoBlock Block(*fUndoList);
    fUndoList->AddChange(crBlanksAdded, At, {FillerStart, At.Y}, AnsiString(), smNormal);
    fUndoList->AddChange(crInsert, At, End, Replaced, smNormal);
}

// The insertion is recorded from the selection's earlier end (column 1 for whole lines), whichever way the
// selection was made.
void TCustomSrcEdit::ReplaceSelectionTyped(const AnsiString& Typed) {
    const TSrcUndoBlock Block(*fUndoList);
    fUndoList->AddChange(crDeleteSelection, BlockBegin(), BlockEnd(), SelectedCharacters(), SelectionMode());
    TPoint Start = GetBlockBegin();
    if (SelectionMode() == smLine)
        Start.X = 1;
    ReplaceSelectionText(Typed);
    fUndoList->AddChange(crInsert, Start, BlockEnd(), AnsiString(), smNormal);
}

void TCustomSrcEdit::TypeChar(char AChar) {
    const auto Code = static_cast<unsigned char>(AChar);
    if (Code < ' ' || Code == 127)
        return;
    const AnsiString Typed(1, AChar);
    if (SelAvail()) {
        ReplaceSelectionTyped(Typed);
    } else {
        AnsiString Text = LineText();
        const int Length = LengthOf(Text);
        const int Line = CaretY();
        // Beyond the line's end nothing is overwritten: the line is filled up to the caret's column in
        // either mode, and the filling is recorded so that undo leaves the line as it was.
        const bool Overwrites = !InsertMode() && CaretX() <= Length;
        if (CaretX() > Length + 1)
            Text += Length == 0 ? IndentString(CaretX() - 1, true) : Spaces(CaretX() - 1 - Length);
        const int Filled = LengthOf(Text) - Length;
        const TValueScope PastEol(fOptions, fOptions + TSrcEditorOptions{eoScrollPastEol});
        const int At = Min(CaretX(), LengthOf(Text) + 1);
        if (Overwrites) {
            const int Width = (IsLeadByte(Text[static_cast<std::size_t>(At - 1)]) && At < Length) ? 2 : 1;
            const AnsiString Replaced = Text.substr(static_cast<std::size_t>(At - 1), static_cast<std::size_t>(Width));
            Text[static_cast<std::size_t>(At - 1)] = AChar;
            if (Width == 2)
                Text[static_cast<std::size_t>(At)] = ' ';
            TrimmedSetLine(Line - 1, Text);
            fUndoList->AddChange(crInsert, {At, Line}, {At + Width, Line}, Replaced, smNormal);
        } else {
            Text.insert(static_cast<std::size_t>(At - 1), Typed);
            TrimmedSetLine(Line - 1, Text);
            RecordTyping({At, Line}, 1, Filled > 0 ? Length + 1 : 0, AnsiString());
        }
        SetCaretXY({At + 1, Line});
        ShiftLeftCharForCaret();
    }
    DoOnPaintTransient(ttAfter);
}

void TCustomSrcEdit::InsertImeText(const char* Data) {
    AnsiString Typed(Data);
    if (Typed.empty())
        return;
    if (SelAvail()) {
        ReplaceSelectionTyped(Typed);
        InvalidateGutter();
        return;
    }
    AnsiString Text = LineText();
    const int Length = LengthOf(Text);
    const int Line = CaretY();
    const bool Overwrites = !InsertMode() && CaretX() <= Length;
    if (CaretX() > Length + 1)
        Text += Spaces(CaretX() - 1 - Length);
    const int Filled = LengthOf(Text) - Length;
    const TValueScope PastEol(fOptions, fOptions + TSrcEditorOptions{eoScrollPastEol});
    const int At = CaretX();
    const int Count = LengthOf(Typed);
    AnsiString Replaced;
    if (Overwrites) {
        // A double-byte character cut in two by the end of the overwritten range keeps its lead byte.
        const bool SplitsCharacter = IsTrailByte(Text, At + Count);
        Replaced = Text.substr(static_cast<std::size_t>(At - 1),
                               static_cast<std::size_t>(SplitsCharacter ? Count - 1 : Count));
        if (SplitsCharacter)
            Typed += Text[static_cast<std::size_t>(At + Count - 2)];
        Text.erase(static_cast<std::size_t>(At - 1), static_cast<std::size_t>(Count));
    }
    Text.insert(static_cast<std::size_t>(At - 1), Typed);
    TrimmedSetLine(Line - 1, Text);
    RecordTyping({At, Line}, Count, Filled > 0 ? Length + 1 : 0, Replaced);
    SetCaretXY({At + Count, Line});
    ShiftLeftCharForCaret();
}

// --- Bookmark keys --------------------------------------------------------------------------------------

void TCustomSrcEdit::ToggleBookmarkCommand(int BookMark, void* Data) {
    const TPoint P = Data ? *static_cast<const TPoint*>(Data) : CaretXY();
    const TSrcEditMark* Mark = Bookmarks(BookMark);
    if (!Mark) {
        SetBookMark(BookMark, P.X, P.Y);
        return;
    }
    // The key on the line the bookmark already marks takes it away.
    const bool Moves = Mark->Line() != P.Y;
    ClearBookMark(BookMark);
    if (Moves)
        SetBookMark(BookMark, P.X, P.Y);
}

// --- Vertical moves and scrolling -----------------------------------------------------------------------

void TCustomSrcEdit::MoveCaretVertically(int DY, bool Select) {
    TPoint From = LogicalToDisplayPos(CaretXY());
    TPoint To{From.X, From.Y + DY};
    if (DY < 0) {
        if (To.Y < 1 || To.Y > From.Y)
            To.Y = 1;
    } else if (To.Y > LineCount() || To.Y < From.Y) {
        To.Y = Max(LineCount(), 1);
    }
    const bool KeepX = fOptions.Contains(eoKeepCaretX);
    const bool LineChanges = To.Y != From.Y;
    if (LineChanges && KeepX)
        To.X = LastCaretX();
    To = DisplayToLogicalPos(To);
    From = DisplayToLogicalPos(From);
    bool Step = fCaret.DoubleByteStep();
    if (LineChanges) {
        if (Step && !KeepX)
            ++To.X;
        Step = false;
        const std::string_view Target = fLines->StoredText(To.Y - 1);
        if (To.X <= static_cast<int>(Target.size()) && IsTrailByte(Target, To.X)) {
            Step = true;
            --To.X;
        }
    }
    const int Aim = LastCaretX();
    MoveCaretWithSelection(From, To, Select);
    fCaret.SetAim(Aim, Step);
}

void TCustomSrcEdit::PageVertically(bool Up, bool Select) {
    int Lines = fLinesInWindow;
    if (fOptions.Contains(eoHalfPageScroll))
        Lines >>= 1;
    if (fOptions.Contains(eoScrollByOneLess))
        --Lines;
    if (Up)
        Lines = -Lines;
    SetTopLine(fTopLine + Lines);
    MoveCaretVertically(Lines, Select);
    Update();
}

void TCustomSrcEdit::ScrollByLine(bool Up) {
    if (CaretY() < fTopLine || CaretY() >= fTopLine + fLinesInWindow) {
        ScrollCaretIntoView();
        return;
    }
    if (Up) {
        SetTopLine(fTopLine - 1);
        const int LastVisible = fTopLine + fLinesInWindow - 1;
        if (CaretY() > LastVisible)
            MoveCaretVertically(LastVisible - CaretY(), false);
    } else {
        SetTopLine(fTopLine + 1);
        if (CaretY() < fTopLine)
            MoveCaretVertically(fTopLine - CaretY(), false);
    }
    ScrollCaretIntoView();
    Update();
}
