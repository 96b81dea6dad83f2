// The command interpreter's caret moves: left and right (also by a window's width), up and down (also by a page),
// by words, to a line's ends, to the window's and the text's ends and to a given position, each with and without
// selecting; and scrolling by a line or a column.
#include "editor/SrcEditInterpreter.h"

#include "editor/SrcEdit.h"

// Turns a caret or scroll command into a target position and hands it on, most often to
// MoveCaretWithSelection, which sets selection and caret together. A selecting command is its
// plain counterpart plus ecSelection, so one case serves both. The result tells whether the
// command was one of these; false leaves it to the caller. Cases that break go on to Update, while
// those that return skip it or have it done by their helper.
bool TSrcCommandInterpreter::ExecuteMoveCommand(TSrcEditorCommand Command, void* Data) {
    const bool Select = Command >= ecSelection && Command < 2 * ecSelection;
    const TPoint Caret = fEdit.CaretXY();
    switch (Select ? Command - ecSelection : Command) {
    case ecLeft:
        MoveCaretHorizontally(-1, Select);
        return true;
    case ecRight:
        MoveCaretHorizontally(1, Select);
        return true;
    case ecPageLeft:
        MoveCaretHorizontally(-fEdit.CharsInWindow(), Select);
        return true;
    case ecPageRight:
        MoveCaretHorizontally(fEdit.CharsInWindow(), Select);
        return true;
    case ecUp:
    case ecDown:
        // Command still carries the selection offset here, so the remainder gives back the plain
        // command.
        MoveCaretVertically(Command % ecSelection == ecUp ? -1 : 1, Select);
        break;
    case ecPageUp:
    case ecPageDown:
        PageVertically(Command % ecSelection == ecPageUp, Select);
        return true;
    case ecWordLeft:
        MoveCaretWithSelection(Caret, fEdit.PrevWordPos(), Select);
        return true;
    case ecWordRight:
        MoveCaretWithSelection(Caret, fEdit.NextWordPos(), Select);
        return true;
    case ecLineStart:
        MoveCaretHome(Select);
        return true;
    case ecLineEnd:
        MoveCaretWithSelection(Caret, {static_cast<int>(fEdit.LineText().size()) + 1, Caret.Y}, Select);
        return true;
    case ecPageTop:
        MoveCaretWithSelection(Caret, {Caret.X, fEdit.TopLine()}, Select);
        break;
    case ecPageBottom:
        MoveCaretWithSelection(Caret, {Caret.X, fEdit.TopLine() + fEdit.LinesInWindow() - 1}, Select);
        break;
    case ecEditorTop:
        MoveCaretWithSelection(Caret, {1, 1}, Select);
        break;
    case ecEditorBottom: {
        const int Count = LineCount();
        const int Column = Count > 0 ? static_cast<int>(fLines.StoredText(Count - 1).size()) + 1 : 1;
        MoveCaretWithSelection(Caret, {Column, Count}, Select);
        break;
    }
    case ecScrollUp:
    case ecScrollDown:
        ScrollByLine(Command == ecScrollUp);
        return true;
    case ecScrollLeft:
    case ecScrollRight:
        fEdit.SetLeftChar(fEdit.LeftChar() + (Command == ecScrollLeft ? -1 : 1));
        break;
    case ecGotoXY:
        // Any caller may post this command; without a target there is nowhere to go.
        if (Data == nullptr)
            return true;
        MoveCaretWithSelection(Caret, *static_cast<const TPoint*>(Data), Select);
        break;
    default:
        return false;
    }
    fEdit.Update();
    return true;
}

// All caret moves here end in this method. FromPos matters only when a selection starts, where it
// becomes the anchor; a selection already there keeps its anchor and has its other end moved to
// ToPos.
void TSrcCommandInterpreter::MoveCaretWithSelection(TPoint FromPos, TPoint ToPos, bool Select) {
    // Edits before and after a caret move are kept in separate undo groups.
    if (fOptions.Contains(eoGroupUndo))
        fEdit.UndoList()->AddGroupBreak();
    TSrcPaintLock Lock(fEdit);
    if (Select) {
        // The anchor stays wherever the two ends differ: a column block of no width selects nothing yet, but it
        // spans the lines from its anchor that a move sideways selects.
        if (fEdit.BlockBegin() == fEdit.BlockEnd())
            fEdit.SetBlockBegin(FromPos);
        fEdit.SetBlockEnd(ToPos);
    } else {
        // Puts both ends at ToPos, which drops the old selection.
        fEdit.SetBlockBegin(ToPos);
    }
    fEdit.SetCaretXY(ToPos);
}

// Single steps wrap over line ends unless the caret may go past them; steps by a window's width
// stay on the line.
void TSrcCommandInterpreter::MoveCaretHorizontally(int DX, bool Select) {
    const TPoint From = fEdit.CaretXY();
    TPoint To = From;
    const AnsiString Text = fEdit.LineText();
    const int Length = static_cast<int>(Text.size());
    const bool Wrap = !fOptions.Contains(eoScrollPastEol);
    if (Wrap && DX == -1 && From.X == 1 && From.Y > 1) {
        To = {static_cast<int>(fLines.StoredText(From.Y - 2).size()) + 1, From.Y - 1};
    } else if (Wrap && DX == 1 && From.X > Length && From.Y < LineCount()) {
        To = {1, From.Y + 1};
    } else {
        // Without scrolling past the end, a step of 80 from column 10 on a line of 30 characters
        // stops at column 31.
        To.X = Max(1, From.X + DX);
        if (DX > 0 && Wrap)
            To.X = Min(To.X, Length + 1);
        // Never stop inside a double-byte character: step past it the way the caret was going.
        if (To.X >= 2 && To.X <= Length && IsTrailByteAt(Text, To.X))
            To.X += To.X < From.X ? -1 : 1;
    }
    MoveCaretWithSelection(From, To, Select);
}

void TSrcCommandInterpreter::MoveCaretHome(bool Select) {
    int Target = 1;
    if (fOptions.Contains(eoEnhanceHomeKey)) {
        const AnsiString Text = fEdit.LineText();
        int First = 1;
        // Stops at the last character at the latest, and gives 1 for an empty line.
        while (First < static_cast<int>(Text.size()) && (Text[First - 1] == ' ' || Text[First - 1] == '\t'))
            ++First;
        // Home toggles between the indent and column 1. For "    foo", First is 5: the caret goes
        // from 8 to 5, from 5 to 1 and from 1 to 5, while from 3, inside the indent, it goes to 1.
        if (fEdit.CaretX() > First || fEdit.CaretX() == 1)
            Target = First;
    }
    MoveCaretWithSelection(fEdit.CaretXY(), {Target, fEdit.CaretY()}, Select);
}

// Works in display columns, so that the caret keeps its place on screen where lines hold different
// tabs, and converts back before it moves.
void TSrcCommandInterpreter::MoveCaretVertically(int DY, bool Select) {
    TPoint From = fEdit.LogicalToDisplayPos(fEdit.CaretXY());
    TPoint To{From.X, From.Y + DY};
    if (DY < 0) {
        if (To.Y < 1 || To.Y > From.Y)
            To.Y = 1;
    } else if (To.Y > LineCount() || To.Y < From.Y) {
        To.Y = Max(LineCount(), 1);
    }
    const bool KeepX = fOptions.Contains(eoKeepCaretX);
    const bool LineChanges = To.Y != From.Y;
    // The remembered column is a display column, so it is put in before the conversion. It lets
    // the caret return to its old column after passing a shorter line.
    if (LineChanges && KeepX)
        To.X = fEdit.LastCaretX();
    To = fEdit.DisplayToLogicalPos(To);
    From = fEdit.DisplayToLogicalPos(From);
    bool Step = fCaret.DoubleByteStep();
    if (LineChanges) {
        // The last vertical move had stepped back from a trail byte; this undoes that step, so a
        // caret aimed at column 6 but set at 5 tries 6 again on the next line.
        if (Step && !KeepX)
            ++To.X;
        Step = false;
        const std::string_view Target = fLines.StoredText(To.Y - 1);
        if (To.X <= static_cast<int>(Target.size()) && IsTrailByteAt(Target, To.X)) {
            Step = true;
            --To.X;
        }
    }
    // Read before the move, because SetCaretXY overwrites the remembered column and clears the
    // step flag. SetAim sets both again afterwards, so a run of vertical moves keeps one aim.
    const int Aim = fEdit.LastCaretX();
    MoveCaretWithSelection(From, To, Select);
    fCaret.SetAim(Aim, Step);
}

// The window and the caret go by the same number of lines, so the caret tends to keep its row.
// With 25 lines, half paging gives 12, and scrolling by one less then makes it 11.
void TSrcCommandInterpreter::PageVertically(bool Up, bool Select) {
    int Lines = fEdit.LinesInWindow();
    if (fOptions.Contains(eoHalfPageScroll))
        Lines >>= 1;
    if (fOptions.Contains(eoScrollByOneLess))
        --Lines;
    if (Up)
        Lines = -Lines;
    fEdit.SetTopLine(fEdit.TopLine() + Lines);
    MoveCaretVertically(Lines, Select);
    fEdit.Update();
}

void TSrcCommandInterpreter::ScrollByLine(bool Up) {
    // A caret outside the window is first brought back into view, and this command scrolls no
    // further.
    if (fEdit.CaretY() < fEdit.TopLine() || fEdit.CaretY() >= fEdit.TopLine() + fEdit.LinesInWindow()) {
        fEdit.ScrollCaretIntoView();
        return;
    }
    if (Up) {
        fEdit.SetTopLine(fEdit.TopLine() - 1);
        const int LastVisible = fEdit.TopLine() + fEdit.LinesInWindow() - 1;
        if (fEdit.CaretY() > LastVisible)
            MoveCaretVertically(LastVisible - fEdit.CaretY(), false);
    } else {
        fEdit.SetTopLine(fEdit.TopLine() + 1);
        if (fEdit.CaretY() < fEdit.TopLine())
            MoveCaretVertically(fEdit.TopLine() - fEdit.CaretY(), false);
    }
    fEdit.ScrollCaretIntoView();
    fEdit.Update();
}
