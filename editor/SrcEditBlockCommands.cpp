// The command interpreter's Tab and Shift+Tab keys, block indent and unindent, and the case commands. They run inside
// the interpreter's painting lock on an editor that is not read-only, and record their changes so that one undo step
// takes each of them back.
#include "editor/SrcEditInterpreter.h"

#include "editor/SrcEdit.h"
#include "editor/SrcEditBlockProcs.h"

#include <functional>

namespace {

// Keeps a selection mode for a scope and restores the editor's own afterwards, also when an error passes.
class TSrcSelectionModeScope {
public:
    // Old is read while the guard's arguments are being built, before the first function can set
    // Mode, so it holds the editor's own mode. The guard keeps a reference to Edit, which must
    // outlive the scope.
    TSrcSelectionModeScope(TCustomSrcEdit& Edit, TSrcSelectionMode Mode)
        : fRestore([&Edit, Mode] { Edit.SetSelectionMode(Mode); },
                   [&Edit, Old = Edit.SelectionMode()] { Edit.SetSelectionMode(Old); }) {}

private:
    TScopeGuard<std::function<void()>> fRestore;
};

} // namespace

// Returns false for a command that is not handled here. A block command on a read-only editor
// returns true and changes nothing, so it counts as handled. The first switch is also the filter
// for the second, whose default may therefore assume one of the four case commands; a new command
// has to be added to both.
bool TSrcCommandInterpreter::ExecuteBlockCommand(TSrcEditorCommand Command) {
    switch (Command) {
    case ecTab:
    case ecShiftTab:
    case ecBlockIndent:
    case ecBlockUnindent:
    case ecUpperCase:
    case ecLowerCase:
    case ecToggleCase:
    case ecTitleCase:
        break;
    default:
        return false;
    }
    if (fEdit.ReadOnly())
        return true;
    switch (Command) {
    case ecTab:
        TabKeyEdit();
        break;
    case ecShiftTab:
        ShiftTabKeyEdit();
        break;
    case ecBlockIndent:
        IndentSelectedLines();
        break;
    case ecBlockUnindent:
        UnindentSelectedLines();
        break;
    default:
        ChangeCase(Command);
        break;
    }
    return true;
}

// --- Tab and Shift+Tab ----------------------------------------------------------------------------------

int TSrcCommandInterpreter::SmartTabSkip(TPoint& From) const {
    // The search needs a line above the caret, and a caret below the last line has no text to line
    // up with. From is written only when a word is found, so the caller can tell from its zero
    // line that there was none.
    if (fEdit.CaretY() <= 1 || fEdit.CaretY() > LineCount())
        return 0;
    // The lines are compared by display column, because tabs let the same logical column fall at
    // different places on different lines.
    const int DisplayColumn = fEdit.LogicalToDisplayPos(fEdit.CaretXY()).X;
    for (int Line = fEdit.CaretY() - 1; Line >= 1; --Line) {
        const int Column = fEdit.DisplayToLogicalPos({DisplayColumn, Line}).X;
        // A line too short to reach the column gives 0, and the search goes on upwards to the next
        // one.
        if (const int Skip = DistanceToNextWord(fLines.StoredText(Line - 1), Column); Skip > 0) {
            From = {Column, Line};
            return Skip;
        }
    }
    return 0;
}

void TSrcCommandInterpreter::TabKeyEdit() {
    // Taken before the indent, which moves both the text and the selection it is judged by.
    const bool Whole = fEdit.SelCoversCaretLine();
    if (fOptions.Contains(eoTabIndent) && (fEdit.SelSpansLines() || Whole)) {
        IndentSelectedLines();
        if (Whole) {
            // The whole first line was selected, so the selection keeps starting at its column 1.
            TPoint Begin = fEdit.BlockBegin();
            TPoint End = fEdit.BlockEnd();
            (Begin.X < End.X ? Begin.X : End.X) = 1;
            fCaret.PlaceBlock(Begin, End);
        }
        return;
    }
    const bool Smart = fOptions.Contains(eoSmartTabs);
    const bool Spaces = fOptions.Contains(eoTabsToSpaces);
    TPoint WordFrom{0, 0};
    int Skip = Smart ? SmartTabSkip(WordFrom) : 0;
    // With spaces the fallback runs to the next tab stop: at column 6 with a tab width of 4 it is
    // 4 - 5 % 4 = 3, which leads to column 9. Without them this value is not used, since the text
    // stays a single tab.
    if (Skip == 0)
        Skip = Spaces ? fEdit.TabWidth() - (fEdit.CaretX() - 1) % fEdit.TabWidth() : fEdit.TabWidth();
    int NewX = fEdit.CaretX();
    {
        // One undo block joins the removal of the selection and the insertion, so that a single
        // undo reverses both.
        TSrcUndoBlock Block(*fEdit.UndoList());
        if (fEdit.SelAvail())
            fEdit.RemoveSelectionRecorded();
        AnsiString Text("\t");
        if (Spaces)
            Text = AnsiString(static_cast<std::size_t>(Skip), ' ');
        else if (Smart && WordFrom.Y > 0)
            Text = TabFillText(fEdit.CaretDisplayX(), fEdit.LogicalToDisplayPos({WordFrom.X + Skip, WordFrom.Y}).X,
                               fEdit.TabWidth());
        // Computed after the selection is gone, since its removal can move the caret, and before
        // the insertion moves it again. It counts characters, so a tab adds 1 whatever its width
        // on screen.
        NewX = fEdit.CaretX() + static_cast<int>(Text.size());
        // Recorded as typed text is, so that undo leaves the caret where the key was pressed.
        fEdit.ReplaceSelectionRecorded(fEdit.SelectionMode(), Text, {crDeleteAfterCaret, crInsert});
    }
    // Past-end scrolling is switched on only until the function returns, so that the caret can
    // take NewX even where that lies beyond the stored line.
    const TValueScope PastEol(fOptions, fOptions + TSrcEditorOptions{eoScrollPastEol});
    fEdit.SetCaretX(NewX);
    fEdit.ScrollCaretIntoView();
}

void TSrcCommandInterpreter::ShiftTabKeyEdit() {
    if (fOptions.Contains(eoTabIndent) && (fEdit.SelSpansLines() || fEdit.SelCoversCaretLine())) {
        UnindentSelectedLines();
        return;
    }
    const TPoint Caret = fEdit.CaretXY();
    int NewX = Caret.X;
    // Only the nearest line above that reaches the column before the caret is consulted. The
    // column found there is at most Caret.X - 1, so the tab stop step below runs only when no such
    // line exists or smart tabs are off.
    if (fOptions.Contains(eoSmartTabs) && NewX > 1 && Caret.Y > 1 && Caret.Y <= LineCount()) {
        for (int Line = Caret.Y - 1; Line >= 1; --Line) {
            const std::string_view Above = fLines.StoredText(Line - 1);
            if (static_cast<int>(Above.size()) >= Caret.X - 1) {
                NewX = StartOfWordBefore(Above, Caret.X - 1);
                break;
            }
        }
    }
    if (NewX == Caret.X) {
        // Back to the previous tab stop, over spaces only; columns beyond the line end count as spaces.
        const AnsiString Text = fEdit.LineText();
        // The nearest stop left of the caret: with a tab width of 4, column 6 gives 4 / 4 * 4 + 1
        // = 5, and column 5, already on a stop, gives 3 / 4 * 4 + 1 = 1.
        const int Stop = ((Caret.X - 2) / fEdit.TabWidth()) * fEdit.TabWidth() + 1;
        while (Stop < NewX) {
            if (NewX - 1 <= static_cast<int>(Text.size()) && Text[static_cast<std::size_t>(NewX - 2)] != ' ')
                break;
            --NewX;
        }
    }
    // With a non-space right before the caret nothing is removed, and no undo record is made.
    if (NewX == Caret.X)
        return;
    fEdit.RemoveRangeRecorded({NewX, Caret.Y}, Caret, crDeleteKeepCaret);
    fEdit.SetCaretX(NewX);
}

// --- Block indent and unindent --------------------------------------------------------------------------

void TSrcCommandInterpreter::IndentSelectedLines() {
    if (!fEdit.SelAvail())
        return;
    const TSrcSelectionMode Mode = fEdit.SelectionMode();
    const TPoint Caret0 = fEdit.CaretXY();
    const TPoint B = fEdit.GetBlockBegin();
    const TPoint E = fEdit.GetBlockEnd();
    const bool EndsAtLineStart = E.X == 1;
    const int LastLine = EndsAtLineStart ? E.Y - 1 : E.Y;
    const bool Spaces = fOptions.Contains(eoTabsToSpaces);
    const int CaretColumn = EndsAtLineStart ? 1 : fEdit.CaretX() + (Spaces ? fEdit.TabWidth() : 1);
    const AnsiString Unit = Spaces ? AnsiString(static_cast<std::size_t>(fEdit.TabWidth()), ' ') : AnsiString("\t");
    const int Width = static_cast<int>(Unit.size());
    AnsiString Text;
    // Each line as long as the indentation makes it, before trimming takes blanks from its end.
    std::vector<int> Untrimmed;
    for (int Line = B.Y; Line <= LastLine; ++Line) {
        Text += Line < LastLine ? Unit + "\r\n" : Unit;
        Untrimmed.push_back(static_cast<int>(fLines.StoredText(Line - 1).size()) + Width);
    }
    {
        // Declared before the undo block and so destroyed after it: the block closes first, then
        // the mode comes back, and both happen before the selection is placed below.
        const TScopeGuard RestoreMode([this, Mode] { fEdit.SetSelectionMode(Mode); });
        TSrcUndoBlock Block(*fEdit.UndoList());
        // Two records without text enclose the insertion. This one keeps the selection as it was,
        // the closing one keeps both ends moved right by Width.
        fEdit.UndoList()->AddChange(crIndent, B, E, AnsiString(), smColumn);
        fEdit.InsertBlock({1, B.Y}, {1, B.Y}, Text.c_str());
        for (int Line = B.Y; Line <= LastLine; ++Line)
            fEdit.RecordTrimmedBlanks(Line, Untrimmed[static_cast<std::size_t>(Line - B.Y)], crDeleteAfterCaret);
        fEdit.UndoList()->AddChange(crIndent, {B.X + Width, B.Y}, {E.X + Width, E.Y}, AnsiString(), smColumn);
    }
    // An end at column 1 stays there, because its line was not indented; moving it would draw that
    // line into the selection.
    fEdit.PlaceCaretAndSelection({CaretColumn, Caret0.Y}, {B.X + Width, B.Y},
                                 EndsAtLineStart ? E : TPoint{E.X + Width, E.Y});
}

void TSrcCommandInterpreter::UnindentSelectedLines() {
    if (!fEdit.SelAvail())
        return;
    const TSrcSelectionMode Mode = fEdit.SelectionMode();
    const TPoint B = fEdit.GetBlockBegin();
    const TPoint E = fEdit.GetBlockEnd();
    // The selection may reach below the last line, where there is no text to shorten.
    const int LastLine = Min(E.X == 1 ? E.Y - 1 : E.Y, LineCount());
    int NewX = fEdit.CaretX();
    std::vector<int> Widths;
    AnsiString Removed;
    bool Any = false;
    for (int Line = B.Y; Line <= LastLine; ++Line) {
        const std::string_view Text = fLines.StoredText(Line - 1);
        const int K = UnindentWidth(Text, fEdit.TabWidth());
        // Each line adds a piece, even an empty one, so the pieces match the lines by position.
        // With a tab width of 4, a line led by a tab, one without indentation and one led by two
        // spaces give a tab, nothing and two spaces, separated by line breaks.
        if (Line > B.Y)
            Removed += "\r\n";
        Removed.append(Text.substr(0, static_cast<std::size_t>(K)));
        if (Line == fEdit.CaretY() && NewX != 1)
            NewX -= K;
        Widths.push_back(K);
        Any = Any || K > 0;
    }
    // The line of the selection's end may lie past LastLine and then has no entry in Widths; it
    // lost nothing, so its width is 0.
    const auto WidthOf = [&](int Line) { return Line <= LastLine ? Widths[static_cast<std::size_t>(Line - B.Y)] : 0; };
    // When no line has leading blanks, the text is left alone and no undo record is added.
    if (Any) {
        TSrcPaintLock Lock(fEdit);
        TStringsUpdate LinesUpdate(fLines);
        for (int Line = B.Y; Line <= LastLine; ++Line)
            if (const int K = WidthOf(Line); K > 0)
                fLines.Put(Line - 1, fLines.Get(Line - 1).substr(static_cast<std::size_t>(K)));
        fEdit.UndoList()->AddChange(crUnindent, B, E, Removed, smColumn);
    }
    fEdit.SetSelectionMode(Mode);
    // The caret and both ends move left with their own lines. An end that stood inside the removed
    // blanks would fall below column 1, as column 2 less 4 does, and is held at 1.
    fEdit.PlaceCaretAndSelection({Max(1, NewX), fEdit.CaretY()}, {Max(1, B.X - WidthOf(B.Y)), B.Y},
                                 {Max(1, E.X - WidthOf(E.Y)), E.Y});
}

// --- Case -----------------------------------------------------------------------------------------------

void TSrcCommandInterpreter::ChangeCase(TSrcEditorCommand Command) {
    TPoint Keep = fEdit.CaretXY();
    if (Command == ecToggleCase && fEdit.SelAvail()) {
        // Replacing the text disturbs the selection and the caret, so they are saved and put back.
        // The old positions still fit, because toggling keeps the length of the text.
        const TPoint Begin = fEdit.BlockBegin();
        const TPoint End = fEdit.BlockEnd();
        fEdit.SetSelText(ToggleCaseText(fEdit.SelText()));
        fEdit.SetBlockBegin(Begin);
        fEdit.SetBlockEnd(End);
        fEdit.SetCaretXY(Keep);
        return;
    }
    // The word or the character is replaced as plain text: in line mode the replacement would take the
    // whole line with it.
    const TSrcSelectionModeScope Normal(fEdit, smNormal);
    if (Command == ecToggleCase) {
        // The character after the caret, both bytes of a double-byte one.
        const AnsiString Text = fEdit.LineText();
        const int Width = IsTrailByteAt(Text, Keep.X + 1) ? 2 : 1;
        fEdit.SetBlockBegin(Keep);
        fEdit.SetBlockEnd({Keep.X + Width, Keep.Y});
        // The caret steps past the toggled character, so repeating the command works along the
        // line.
        Keep.X += Width;
        fEdit.SetSelText(ToggleCaseText(fEdit.SelText()));
    } else {
        // Upper, lower and title case act on the word at the caret, whether or not text is
        // selected.
        const AnsiString Word = fEdit.WordAtCaret();
        const AnsiString Changed = Command == ecUpperCase   ? AnsiUpperCase(Word)
                                   : Command == ecLowerCase ? AnsiLowerCase(Word)
                                                            : TitleCaseText(Word);
        fEdit.SetBlockBegin(fEdit.WordStart());
        fEdit.SetBlockEnd(fEdit.WordEnd());
        fEdit.SetSelText(Changed);
    }
    fEdit.SetBlockBegin(fEdit.CaretXY());
    // Set last, since the replacement moves the caret: the word commands return to the starting
    // position, toggling goes one character further.
    fEdit.SetCaretXY(Keep);
}
