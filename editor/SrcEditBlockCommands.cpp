// The Tab and Shift+Tab keys, block indent and unindent, and the case commands. They run inside the
// interpreter's painting lock on an editor that is not read-only, and record their changes so that one undo
// step takes each of them back.
#include "editor/SrcEdit.h"
#include "editor/SrcEditBlockProcs.h"

#include <functional>

namespace {

// Keeps a selection mode for a scope and restores the editor's own afterwards, also when an error passes.
class TSrcSelectionModeScope {
public:
    TSrcSelectionModeScope(TCustomSrcEdit& Edit, TSrcSelectionMode Mode)
        : fRestore([&Edit, Mode] { Edit.SetSelectionMode(Mode); },
                   [&Edit, Old = Edit.SelectionMode()] { Edit.SetSelectionMode(Old); }) {}

private:
    TScopeGuard<std::function<void()>> fRestore;
};

} // namespace

bool TCustomSrcEdit::ExecuteBlockCommand(TSrcEditorCommand Command) {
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
    if (ReadOnly())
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

int TCustomSrcEdit::SmartTabSkip(TPoint& From) const {
    if (CaretY() <= 1 || CaretY() > LineCount())
        return 0;
    const int DisplayColumn = LogicalToDisplayPos(CaretXY()).X;
    for (int Line = CaretY() - 1; Line >= 1; --Line) {
        const int Column = DisplayToLogicalPos({DisplayColumn, Line}).X;
        if (const int Skip = DistanceToNextWord(fLines->StoredText(Line - 1), Column); Skip > 0) {
            From = {Column, Line};
            return Skip;
        }
    }
    return 0;
}

void TCustomSrcEdit::TabKeyEdit() {
    const bool Whole = SelCoversCaretLine();
    if (fOptions.Contains(eoTabIndent) && (SelSpansLines() || Whole)) {
        IndentSelectedLines();
        if (Whole) {
            // The whole first line was selected, so the selection keeps starting at its column 1.
            TPoint Begin = BlockBegin();
            TPoint End = BlockEnd();
            (Begin.X < End.X ? Begin.X : End.X) = 1;
            fCaret.PlaceBlock(Begin, End);
        }
        return;
    }
    const bool Smart = fOptions.Contains(eoSmartTabs);
    const bool Spaces = fOptions.Contains(eoTabsToSpaces);
    TPoint WordFrom{0, 0};
    int Skip = Smart ? SmartTabSkip(WordFrom) : 0;
    if (Skip == 0)
        Skip = Spaces ? fTabWidth - (CaretX() - 1) % fTabWidth : fTabWidth;
    int NewX = CaretX();
    {
        TSrcUndoBlock Block(*fUndoList);
        if (SelAvail()) {
            fUndoList->AddChange(crDeleteSelection, BlockBegin(), BlockEnd(), SelText(), SelectionMode());
            ReplaceSelectionText(AnsiString());
        }
        const TPoint Start = CaretXY();
        AnsiString Text("\t");
        if (Spaces)
            Text = AnsiString(static_cast<std::size_t>(Skip), ' ');
        else if (Smart && WordFrom.Y > 0)
            Text = TabFillText(CaretDisplayX(), LogicalToDisplayPos({WordFrom.X + Skip, WordFrom.Y}).X, fTabWidth);
        NewX = CaretX() + static_cast<int>(Text.size());
        if (!Text.empty()) {
            ReplaceSelectionText(Text);
            fUndoList->AddChange(crInsert, Start, CaretXY(), SelText(), SelectionMode());
        }
    }
    const TValueScope PastEol(fOptions, fOptions + TSrcEditorOptions{eoScrollPastEol});
    SetCaretX(NewX);
    ScrollCaretIntoView();
}

void TCustomSrcEdit::ShiftTabKeyEdit() {
    if (fOptions.Contains(eoTabIndent) && (SelSpansLines() || SelCoversCaretLine())) {
        UnindentSelectedLines();
        return;
    }
    const TPoint Caret = CaretXY();
    int NewX = Caret.X;
    if (fOptions.Contains(eoSmartTabs) && NewX > 1 && Caret.Y > 1 && Caret.Y <= LineCount()) {
        for (int Line = Caret.Y - 1; Line >= 1; --Line) {
            const std::string_view Above = fLines->StoredText(Line - 1);
            if (static_cast<int>(Above.size()) >= Caret.X - 1) {
                NewX = StartOfWordBefore(Above, Caret.X - 1);
                break;
            }
        }
    }
    if (NewX == Caret.X) {
        // Back to the previous tab stop, over spaces only; columns beyond the line end count as spaces.
        const AnsiString Text = LineText();
        const int Stop = ((Caret.X - 2) / fTabWidth) * fTabWidth + 1;
        while (Stop < NewX) {
            if (NewX - 1 <= static_cast<int>(Text.size()) && Text[static_cast<std::size_t>(NewX - 2)] != ' ')
                break;
            --NewX;
        }
    }
    if (NewX == Caret.X)
        return;
    const TSrcSelectionModeScope Normal(*this, smNormal);
    SetBlockBegin({NewX, Caret.Y});
    SetBlockEnd(Caret);
    fUndoList->AddChange(crDeleteKeepCaret, {NewX, Caret.Y}, Caret, SelText(), smNormal);
    ReplaceSelectionText(AnsiString());
    SetCaretX(NewX);
}

// --- Block indent and unindent --------------------------------------------------------------------------

void TCustomSrcEdit::IndentSelectedLines() {
    if (!SelAvail())
        return;
    const TSrcSelectionMode Mode = SelectionMode();
    const TPoint Caret0 = CaretXY();
    const TPoint B = GetBlockBegin();
    const TPoint E = GetBlockEnd();
    const bool EndsAtLineStart = E.X == 1;
    const int LastLine = EndsAtLineStart ? E.Y - 1 : E.Y;
    const bool Spaces = fOptions.Contains(eoTabsToSpaces);
    const int CaretColumn = EndsAtLineStart ? 1 : CaretX() + (Spaces ? fTabWidth : 1);
    const AnsiString Unit = Spaces ? AnsiString(static_cast<std::size_t>(fTabWidth), ' ') : AnsiString("\t");
    const int Width = static_cast<int>(Unit.size());
    AnsiString Text;
    for (int Line = B.Y; Line < LastLine; ++Line)
        Text += Unit + "\r\n";
    Text += Unit;
    {
        const TScopeGuard RestoreMode([this, Mode] { SetSelectionMode(Mode); });
        TSrcUndoBlock Block(*fUndoList);
        fUndoList->AddChange(crIndent, B, E, AnsiString(), smColumn);
        InsertBlock({1, B.Y}, {1, B.Y}, Text.c_str());
        fUndoList->AddChange(crIndent, {B.X + Width, B.Y}, {E.X + Width, E.Y}, AnsiString(), smColumn);
    }
    PlaceCaretAndSelection({CaretColumn, Caret0.Y}, {B.X + Width, B.Y}, EndsAtLineStart ? E : TPoint{E.X + Width, E.Y});
}

void TCustomSrcEdit::UnindentSelectedLines() {
    if (!SelAvail())
        return;
    const TSrcSelectionMode Mode = SelectionMode();
    const TPoint B = GetBlockBegin();
    const TPoint E = GetBlockEnd();
    const int LastLine = Min(E.X == 1 ? E.Y - 1 : E.Y, LineCount());
    int NewX = CaretX();
    std::vector<int> Widths;
    AnsiString Removed;
    bool Any = false;
    for (int Line = B.Y; Line <= LastLine; ++Line) {
        const std::string_view Text = fLines->StoredText(Line - 1);
        const int K = UnindentWidth(Text, fTabWidth);
        if (Line > B.Y)
            Removed += "\r\n";
        Removed.append(Text.substr(0, static_cast<std::size_t>(K)));
        if (Line == CaretY() && NewX != 1)
            NewX -= K;
        Widths.push_back(K);
        Any = Any || K > 0;
    }
    const auto WidthOf = [&](int Line) { return Line <= LastLine ? Widths[static_cast<std::size_t>(Line - B.Y)] : 0; };
    if (Any) {
        TSrcPaintLock Lock(*this);
        TStringsUpdate Update(*fLines);
        for (int Line = B.Y; Line <= LastLine; ++Line)
            if (const int K = WidthOf(Line); K > 0)
                fLines->Put(Line - 1, fLines->Get(Line - 1).substr(static_cast<std::size_t>(K)));
        fUndoList->AddChange(crUnindent, B, E, Removed, smColumn);
    }
    SetSelectionMode(Mode);
    PlaceCaretAndSelection({Max(1, NewX), CaretY()}, {Max(1, B.X - WidthOf(B.Y)), B.Y},
                           {Max(1, E.X - WidthOf(E.Y)), E.Y});
}

// --- Case -----------------------------------------------------------------------------------------------

void TCustomSrcEdit::ChangeCase(TSrcEditorCommand Command) {
    TPoint Keep = CaretXY();
    if (Command == ecToggleCase && SelAvail()) {
        const TPoint Begin = BlockBegin();
        const TPoint End = BlockEnd();
        SetSelText(ToggleCaseText(SelText()));
        SetBlockBegin(Begin);
        SetBlockEnd(End);
        SetCaretXY(Keep);
        return;
    }
    // The word or the character is replaced as plain text: in line mode the replacement would take the
    // whole line with it.
    const TSrcSelectionModeScope Normal(*this, smNormal);
    if (Command == ecToggleCase) {
        // The character after the caret, both bytes of a double-byte one.
        const AnsiString Text = LineText();
        const int Width = IsTrailByte(Text, Keep.X + 1) ? 2 : 1;
        SetBlockBegin(Keep);
        SetBlockEnd({Keep.X + Width, Keep.Y});
        Keep.X += Width;
        SetSelText(ToggleCaseText(SelText()));
    } else {
        const AnsiString Word = WordAtCaret();
        const AnsiString Changed = Command == ecUpperCase   ? AnsiUpperCase(Word)
                                   : Command == ecLowerCase ? AnsiLowerCase(Word)
                                                            : TitleCaseText(Word);
        SetBlockBegin(WordStart());
        SetBlockEnd(WordEnd());
        SetSelText(Changed);
    }
    SetBlockBegin(CaretXY());
    SetCaretXY(Keep);
}
