// The command interpreter's editing commands: backspace and delete, deleting words, line parts and lines, line
// breaks, typed characters and input-method text, the clipboard and bookmark keys, bracket matching and context
// help.
#include "editor/SrcEditInterpreter.h"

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

bool TSrcCommandInterpreter::ExecuteEditCommand(TSrcEditorCommand Command, char AChar, void* Data) {
    // Every editing command stops here on a read-only editor, the ones built elsewhere included.
    if (fEdit.ReadOnly() && IsEditingCommand(Command))
        return true;
    switch (Command) {
    case ecCopy:
        fEdit.CopyToClipboard();
        return true;
    case ecCut:
        if (fEdit.SelAvail())
            fEdit.CutToClipboard();
        return true;
    case ecPaste:
        fEdit.PasteFromClipboard();
        return true;
    case ecMatchBracket:
        fEdit.FindMatchingBracket();
        return true;
    case ecContextHelp:
        if (fEdit.OnContextHelp) {
            const AnsiString Word = fEdit.WordAtCaret();
            fEdit.OnContextHelp(&fEdit, Word);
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
        fEdit.DoOnPaintTransient(ttBefore);
        const int Length = LengthOf(fEdit.LineText());
        if (Command == ecDeleteWord && fEdit.CaretX() > Length + 1)
            fEdit.SetCaretX(Length + 1);
        const TPoint Target = Command == ecDeleteWord  ? fEdit.NextWordPos()
                              : Command == ecDeleteEOL ? TPoint{Length + 1, fEdit.CaretY()}
                              : Command == ecDeleteBOL ? TPoint{1, fEdit.CaretY()}
                                                       : fEdit.PrevWordPos();
        const bool Forward = Command == ecDeleteWord || Command == ecDeleteEOL;
        DeleteToPosition(Target, Forward ? crDeleteAfterCaret : crDeleteBeforeCaret);
        if (!Forward)
            fEdit.DoOnPaintTransient(ttAfter);
        return true;
    }
    case ecDeleteLine:
        DeleteCaretLine();
        return true;
    case ecClearAll:
        fEdit.ClearAll();
        return true;
    case ecLineBreak:
    case ecInsertLine:
        InsertLineBreak(Command == ecLineBreak);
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
        if (fEdit.BookMarkOptions()->EnableKeys)
            fEdit.GotoBookMark(Command - ecGotoMarker0);
        return true;
    }
    if (Command >= ecSetMarker0 && Command <= ecSetMarker9) {
        if (fEdit.BookMarkOptions()->EnableKeys)
            ToggleBookmarkCommand(Command - ecSetMarker0, Data);
        return true;
    }
    return false;
}

// --- Deleting -------------------------------------------------------------------------------------------

void TSrcCommandInterpreter::DeleteSelectionRecorded() {
    // A selection made backwards gives the caret back at its start when the deletion is undone.
    const bool Backwards = PositionBefore(fEdit.BlockEnd(), fEdit.BlockBegin());
    fEdit.RemoveSelectionRecorded(Backwards ? crDeleteKeepCaret : crDeleteSelection);
}

int TSrcCommandInterpreter::UnindentTarget(int Width) const {
    for (int Line = fEdit.CaretY() - 1; Line >= 1; --Line) {
        const int Blanks = fEdit.LeadingBlankCount(AnsiString(fLines.StoredText(Line - 1)));
        if (Blanks < Width)
            return Blanks;
    }
    return 0;
}

void TSrcCommandInterpreter::PutCaretColumn(int Column) {
    fCaret.PlaceCaret({Column, fEdit.CaretY()});
    fCaret.UpdateLastCaretX();
    // Under the command's painting lock the caret only follows when the lock ends.
    fEdit.UpdateCaret();
    fEdit.StatusChanged({scCaretColumn});
}

void TSrcCommandInterpreter::DeleteLastChar() {
    fEdit.DoOnPaintTransientEx(ttBefore, true);
    const TScopeGuard After([this] { fEdit.DoOnPaintTransientEx(ttAfter, true); });
    if (fEdit.SelAvail()) {
        DeleteSelectionRecorded();
        fEdit.ScrollCaretIntoView();
        return;
    }
    AnsiString Text = fEdit.LineText();
    const int Length = LengthOf(Text);
    const TPoint Start = fEdit.CaretXY();
    AnsiString Removed;
    // How long the caret line is after the deletion, before trimming takes blanks from its end.
    int Untrimmed = Length;
    if (fEdit.CaretX() > Length + 1) {
        if (fOptions.Contains(eoSmartTabDelete) && Length > 0)
            fEdit.SetCaretX(Length + 1);
        else if (fOptions.Contains(eoSmartTabDelete))
            PutCaretColumn(UnindentTarget(fEdit.CaretX() - 1) + 1);
        else
            fEdit.SetCaretX(fEdit.CaretX() - 1);
    } else if (fEdit.CaretX() == 1) {
        if (fEdit.CaretY() > 1) {
            const int Joined = fEdit.CaretY();
            fEdit.SetCaretXY({static_cast<int>(fLines.StoredText(Joined - 2).size()) + 1, Joined - 1});
            fLines.Delete(Joined - 1);
            fEdit.NotifyLinesDeleted(fEdit.CaretY(), 1);
            Untrimmed = fEdit.CaretX() - 1 + Length;
            if (fOptions.Contains(eoTrimTrailingSpaces))
                Text = fEdit.TrimTrailingSpaces(Text);
            fEdit.SetLineText(fEdit.LineText() + Text);
            Removed = "\r\n";
        }
    } else {
        const int Blanks = fEdit.LeadingBlankCount(Text);
        int Count = 0;
        if (static_cast<unsigned char>(Text[static_cast<std::size_t>(fEdit.CaretX() - 2)]) <= ' ' &&
            Blanks == fEdit.CaretX() - 1) {
            if (fOptions.Contains(eoSmartTabDelete)) {
                Count = Blanks - UnindentTarget(Blanks);
            } else {
                // Back to the previous tab stop over blanks; a tab met on the way goes whole.
                const std::string_view Expanded = fLines.GetExpandedString(fEdit.CaretY() - 1);
                const int Display = fEdit.CaretDisplayX();
                const int Distance =
                    (Display - 1) % fEdit.TabWidth() == 0 ? fEdit.TabWidth() : (Display - 1) % fEdit.TabWidth();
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
            Count = Min(Count, fEdit.CaretX() - 1);
            Removed =
                Text.substr(static_cast<std::size_t>(fEdit.CaretX() - 1 - Count), static_cast<std::size_t>(Count));
            Text.erase(static_cast<std::size_t>(fEdit.CaretX() - 1 - Count), static_cast<std::size_t>(Count));
            Untrimmed = LengthOf(Text);
            fEdit.TrimmedSetLine(fEdit.CaretY() - 1, Text);
            PutCaretColumn(fEdit.CaretX() - Count);
        } else {
            const int Width = IsTrailByteAt(Text, fEdit.CaretX() - 1) ? 2 : 1;
            fEdit.SetCaretX(fEdit.CaretX() - Width);
            Removed = Text.substr(static_cast<std::size_t>(fEdit.CaretX() - 1), static_cast<std::size_t>(Width));
            Text.erase(static_cast<std::size_t>(fEdit.CaretX() - 1), static_cast<std::size_t>(Width));
            Untrimmed = LengthOf(Text);
            fEdit.TrimmedSetLine(fEdit.CaretY() - 1, Text);
        }
    }
    if (fEdit.CaretXY() != Start) {
        const TSrcUndoBlock Block(*fEdit.UndoList());
        fEdit.UndoList()->AddChange(crDeleteBeforeCaret, fEdit.CaretXY(), Start, Removed, smNormal);
        fEdit.RecordTrimmedBlanks(fEdit.CaretY(), Untrimmed, crDeleteBeforeCaret);
    }
    fEdit.ScrollCaretIntoView();
}

void TSrcCommandInterpreter::DeleteChar() {
    fEdit.DoOnPaintTransient(ttBefore);
    if (fEdit.SelAvail()) {
        DeleteSelectionRecorded();
    } else {
        fEdit.UpdateLastCaretX();
        AnsiString Text = fEdit.LineText();
        const int Length = LengthOf(Text);
        const TPoint Caret = fEdit.CaretXY();
        if (Caret.X <= Length) {
            const int Width = (IsLeadByte(Text[static_cast<std::size_t>(Caret.X - 1)]) && Caret.X < Length) ? 2 : 1;
            const AnsiString Removed =
                Text.substr(static_cast<std::size_t>(Caret.X - 1), static_cast<std::size_t>(Width));
            Text.erase(static_cast<std::size_t>(Caret.X - 1), static_cast<std::size_t>(Width));
            fEdit.TrimmedSetLine(Caret.Y - 1, Text);
            const TSrcUndoBlock Block(*fEdit.UndoList());
            fEdit.UndoList()->AddChange(crDeleteAfterCaret, Caret, {Caret.X + Width, Caret.Y}, Removed, smNormal);
            fEdit.RecordTrimmedBlanks(Caret.Y, LengthOf(Text), crDeleteAfterCaret);
        } else if (Caret.Y < LineCount()) {
            // The next line comes up to the caret. The blanks that fill the gap are recorded too, so that undo gives
            // the line back as it was, and first, as blanks filled in before a character typed at the caret: the
            // line break is the newest record the key adds but for the blanks trimming takes, so that a run of
            // Delete presses stays one undo step, and undo leaves the caret where the key was pressed.
            const int Gap = Caret.X - 1 - Length;
            const TSrcUndoBlock Block(*fEdit.UndoList());
            if (Gap > 0)
                fEdit.UndoList()->AddChange(crBlanksAdded, Caret, {Length + 1, Caret.Y}, AnsiString(), smNormal);
            fEdit.UndoList()->AddChange(crDeleteAfterCaret, Caret, {1, Caret.Y + 1}, "\r\n", smNormal);
            const AnsiString Joined = Text + Spaces(Gap) + AnsiString(fLines.StoredText(Caret.Y));
            fEdit.TrimmedSetLine(Caret.Y - 1, Joined);
            fLines.Delete(Caret.Y);
            fEdit.NotifyLinesDeleted(Caret.Y, 1);
            fEdit.RecordTrimmedBlanks(Caret.Y, LengthOf(Joined), crDeleteAfterCaret);
        }
    }
    fEdit.DoOnPaintTransient(ttAfter);
}

void TSrcCommandInterpreter::DeleteToPosition(TPoint Target, TSrcChangeReason Reason) {
    const TPoint Caret = fEdit.CaretXY();
    const bool Forward = Reason == crDeleteAfterCaret;
    if (Forward ? !PositionBefore(Caret, Target) : !PositionBefore(Target, Caret))
        return;
    fEdit.RemoveRangeRecorded(Forward ? Caret : Target, Forward ? Target : Caret, Reason);
    fEdit.SetCaretXY(Forward ? fEdit.CaretXY() : Target);
}

void TSrcCommandInterpreter::DeleteCaretLine() {
    const int Count = LineCount();
    if (Count == 0 || (Count == 1 && fLines.StoredText(0).empty()))
        return;
    fEdit.DoOnPaintTransient(ttBefore);
    if (fEdit.SelAvail())
        fEdit.SetBlockBegin(fEdit.CaretXY());
    const int Line = fEdit.CaretY();
    const AnsiString Text(fLines.StoredText(Line - 1));
    const bool LineEndGoes = Count > 1 && Line < Count;
    // The record reaches over the text it holds, so that redo takes that again. The last line takes the line break
    // before it, which undo puts back with the line it adds for the text.
    const TPoint End = LineEndGoes ? TPoint{1, Line + 1} : TPoint{LengthOf(Text) + 1, Line};
    fEdit.UndoList()->AddChange(crDeleteKeepCaret, {1, Line}, End, LineEndGoes ? Text + "\r\n" : Text, smNormal);
    if (Count == 1)
        fLines.Put(0, AnsiString());
    else
        fLines.Delete(Line - 1);
    // The marks of the deleted line go to the line above it; on line 1 they stay on line 1.
    fEdit.NotifyLinesDeleted(Max(Line - 1, 1), 1);
    fEdit.SetCaretXY({1, fEdit.CaretY()});
}

// --- Line breaks ----------------------------------------------------------------------------------------

// The caret line split at the caret, recorded as one line-break record that undo joins again. Where the
// caret stands at column 1 the whole line moves down; beyond the end an empty line follows.
void TSrcCommandInterpreter::InsertLineBreak(bool MoveCaret) {
    TSrcPaintLock Lock(fEdit);
    TStringsUpdate LinesUpdate(fLines);
    if (fEdit.SelAvail())
        fEdit.RemoveSelectionRecorded();
    const AnsiString Text = fEdit.LineText();
    const int Length = static_cast<int>(Text.size());
    const TPoint Caret = fEdit.CaretXY();
    int FirstMovedLine = Caret.Y + 1;
    if (Length > 0 && Caret.X > 1 && Caret.X <= Length) {
        const AnsiString Head = Text.substr(0, static_cast<std::size_t>(Caret.X - 1));
        const AnsiString Tail = Text.substr(static_cast<std::size_t>(Caret.X - 1));
        const AnsiString Indent = fEdit.IndentString(fEdit.LeadingBlankCountEx(Head, true), true);
        fEdit.TrimmedSetLine(Caret.Y - 1, Head);
        fLines.Insert(Caret.Y, Indent + Tail);
        fEdit.UndoList()->AddChange(crLineBreak, Caret, Caret, Tail, smNormal);
        if (MoveCaret)
            fEdit.SetCaretXY({static_cast<int>(Indent.size()) + 1, Caret.Y + 1});
    } else if (Length > 0 && Caret.X == 1) {
        fLines.Insert(Caret.Y - 1, AnsiString());
        fEdit.UndoList()->AddChange(crLineBreak, Caret, Caret, Text, smNormal);
        FirstMovedLine = Caret.Y;
        if (MoveCaret)
            fEdit.SetCaretY(Caret.Y + 1);
    } else if (Length > 0) {
        fEdit.UndoList()->AddChange(crLineBreak, Caret, Caret, AnsiString(), smNormal);
        const int Blanks = fEdit.LeadingBlankCount(Text);
        fLines.Insert(Caret.Y, Text.substr(0, static_cast<std::size_t>(Blanks)));
        if (MoveCaret)
            fEdit.SetCaretXY({Blanks + 1, Caret.Y + 1});
    } else {
        if (LineCount() == 0)
            fLines.Add(AnsiString());
        int Width = 0;
        if (fOptions.Contains(eoAutoIndent)) {
            for (int Line = Min(Caret.Y, LineCount()); Line >= 1; --Line) {
                const AnsiString Above(fLines.StoredText(Line - 1));
                if (!Above.empty()) {
                    Width = fEdit.LeadingBlankCountEx(Above, true);
                    break;
                }
            }
        }
        fEdit.UndoList()->AddChange(crLineBreak, Caret, Caret, AnsiString(), smNormal);
        if (MoveCaret)
            fEdit.SetCaretX(Width + 1);
        fLines.Insert(Caret.Y - 1, AnsiString());
        FirstMovedLine = Caret.Y;
        if (MoveCaret)
            fEdit.SetCaretY(Caret.Y + 1);
    }
    fEdit.NotifyLinesInserted(FirstMovedLine, 1);
    fEdit.SetBlockBegin(fEdit.CaretXY());
    fEdit.SetBlockEnd(fEdit.CaretXY());
    fEdit.ScrollCaretIntoView();
    fEdit.UpdateLastCaretX();
}

// --- Typing ---------------------------------------------------------------------------------------------

void TSrcCommandInterpreter::ShiftLeftCharForCaret() {
    constexpr int MaxShift = 25;
    if (fEdit.CaretX() >= fEdit.LeftChar() + fEdit.CharsInWindow())
        fEdit.SetLeftChar(fEdit.LeftChar() + Min(MaxShift, fEdit.CharsInWindow() - 1));
}

void TSrcCommandInterpreter::RecordTyping(TPoint At, int Count, int FillerStart, const AnsiString& Replaced) {
    const TPoint End{At.X + Count, At.Y};
    if (FillerStart == 0) {
        fEdit.UndoList()->AddChange(crInsert, At, End, Replaced, smNormal);
        return;
    }
    const TSrcUndoBlock Block(*fEdit.UndoList());
    fEdit.UndoList()->AddChange(crBlanksAdded, At, {FillerStart, At.Y}, AnsiString(), smNormal);
    fEdit.UndoList()->AddChange(crInsert, At, End, Replaced, smNormal);
}

// As after any typed character, the caret may stand beyond the line's end, after typed blanks that trimming took,
// so that what is typed next follows them. Without a selection the text goes in at the caret, and undo leaves the
// caret there.
void TSrcCommandInterpreter::ReplaceSelectionTyped(const AnsiString& Typed) {
    const TValueScope PastEol(fOptions, fOptions + TSrcEditorOptions{eoScrollPastEol});
    if (fEdit.SelAvail())
        fEdit.SetSelText(Typed);
    else
        fEdit.ReplaceSelectionRecorded(smNormal, Typed, {crDeleteAfterCaret, crInsert});
}

// Trimming takes the blanks that end the caret line along with a character typed before them: such typing is
// recorded as a replacement is, by what differs in the line, so that undo gives the blanks back.
bool TSrcCommandInterpreter::TypingTakesBlanks() const {
    const AnsiString Text = fEdit.LineText();
    return fOptions.Contains(eoTrimTrailingSpaces) && fEdit.InsertMode() && fEdit.CaretX() <= LengthOf(Text) &&
           Text.back() == ' ';
}

void TSrcCommandInterpreter::TypeChar(char AChar) {
    const auto Code = static_cast<unsigned char>(AChar);
    if (Code < ' ' || Code == 127)
        return;
    const AnsiString Typed(1, AChar);
    if (fEdit.SelAvail() || TypingTakesBlanks()) {
        ReplaceSelectionTyped(Typed);
    } else {
        AnsiString Text = fEdit.LineText();
        const int Length = LengthOf(Text);
        const int Line = fEdit.CaretY();
        // Beyond the line's end nothing is overwritten: the line is filled up to the caret's column in
        // either mode, and the filling is recorded so that undo leaves the line as it was.
        const bool Overwrites = !fEdit.InsertMode() && fEdit.CaretX() <= Length;
        if (fEdit.CaretX() > Length + 1)
            Text += Length == 0 ? fEdit.IndentString(fEdit.CaretX() - 1, true) : Spaces(fEdit.CaretX() - 1 - Length);
        const int Filled = LengthOf(Text) - Length;
        const TValueScope PastEol(fOptions, fOptions + TSrcEditorOptions{eoScrollPastEol});
        const int At = Min(fEdit.CaretX(), LengthOf(Text) + 1);
        if (Overwrites) {
            const int Width = (IsLeadByte(Text[static_cast<std::size_t>(At - 1)]) && At < Length) ? 2 : 1;
            const AnsiString Replaced = Text.substr(static_cast<std::size_t>(At - 1), static_cast<std::size_t>(Width));
            Text[static_cast<std::size_t>(At - 1)] = AChar;
            if (Width == 2)
                Text[static_cast<std::size_t>(At)] = ' ';
            fEdit.TrimmedSetLine(Line - 1, Text);
            const TSrcUndoBlock Block(*fEdit.UndoList());
            fEdit.UndoList()->AddChange(crInsert, {At, Line}, {At + Width, Line}, Replaced, smNormal);
            fEdit.RecordTrimmedBlanks(Line, LengthOf(Text), crInsert);
        } else {
            Text.insert(static_cast<std::size_t>(At - 1), Typed);
            fEdit.TrimmedSetLine(Line - 1, Text);
            RecordTyping({At, Line}, 1, Filled > 0 ? Length + 1 : 0, AnsiString());
        }
        fEdit.SetCaretXY({At + 1, Line});
        ShiftLeftCharForCaret();
    }
    fEdit.DoOnPaintTransient(ttAfter);
}

void TSrcCommandInterpreter::InsertImeText(const char* Data) {
    AnsiString Typed(Data);
    if (Typed.empty())
        return;
    if (fEdit.SelAvail() || TypingTakesBlanks()) {
        ReplaceSelectionTyped(Typed);
        fEdit.InvalidateGutter();
        return;
    }
    AnsiString Text = fEdit.LineText();
    const int Length = LengthOf(Text);
    const int Line = fEdit.CaretY();
    const bool Overwrites = !fEdit.InsertMode() && fEdit.CaretX() <= Length;
    if (fEdit.CaretX() > Length + 1)
        Text += Spaces(fEdit.CaretX() - 1 - Length);
    const int Filled = LengthOf(Text) - Length;
    const TValueScope PastEol(fOptions, fOptions + TSrcEditorOptions{eoScrollPastEol});
    const int At = fEdit.CaretX();
    const int Count = LengthOf(Typed);
    AnsiString Replaced;
    if (Overwrites) {
        // A double-byte character cut in two by the end of the overwritten range keeps its lead byte.
        const bool SplitsCharacter = IsTrailByteAt(Text, At + Count);
        Replaced = Text.substr(static_cast<std::size_t>(At - 1),
                               static_cast<std::size_t>(SplitsCharacter ? Count - 1 : Count));
        if (SplitsCharacter)
            Typed += Text[static_cast<std::size_t>(At + Count - 2)];
        Text.erase(static_cast<std::size_t>(At - 1), static_cast<std::size_t>(Count));
    }
    Text.insert(static_cast<std::size_t>(At - 1), Typed);
    fEdit.TrimmedSetLine(Line - 1, Text);
    {
        const TSrcUndoBlock Block(*fEdit.UndoList());
        RecordTyping({At, Line}, Count, Filled > 0 ? Length + 1 : 0, Replaced);
        if (Overwrites)
            fEdit.RecordTrimmedBlanks(Line, LengthOf(Text), crInsert);
    }
    fEdit.SetCaretXY({At + Count, Line});
    ShiftLeftCharForCaret();
}

// --- Bookmark keys --------------------------------------------------------------------------------------

void TSrcCommandInterpreter::ToggleBookmarkCommand(int BookMark, void* Data) {
    const TPoint P = Data ? *static_cast<const TPoint*>(Data) : fEdit.CaretXY();
    const TSrcEditMark* Mark = fEdit.Bookmarks(BookMark);
    if (!Mark) {
        fEdit.SetBookMark(BookMark, P.X, P.Y);
        return;
    }
    // The key on the line the bookmark already marks takes it away.
    const bool Moves = Mark->Line() != P.Y;
    fEdit.ClearBookMark(BookMark);
    if (Moves)
        fEdit.SetBookMark(BookMark, P.X, P.Y);
}
