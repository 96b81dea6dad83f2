// Typed characters and input-method text: inserted at the caret or typed over the text in overwrite mode,
// replacing the selection when there is one, with the line padded up to a caret beyond its end; each as one
// undo step.
#include "editor/SrcEdit.h"

#include "platform/core/Charset.h"

namespace {

constexpr int MaxFollowColumns = 25;

bool IsTypeable(char C) noexcept {
    const auto Code = static_cast<unsigned char>(C);
    return Code >= 32 && Code != 127;
}

} // namespace

bool TCustomSrcEdit::ExecuteTypingCommand(TSrcEditorCommand Command, char AChar, void* Data) {
    if (Command != ecChar && Command != ecImeStr)
        return false;
    if (ReadOnly())
        return true;
    if (Command == ecChar)
        TypeCharacter(AChar);
    else
        InsertComposedText(static_cast<const char*>(Data));
    return true;
}

void TCustomSrcEdit::ReplaceSelectionTyped(const AnsiString& Text, TPoint Start) {
    TSrcUndoBlock Block(*fUndoList);
    fUndoList->AddChange(crDeleteSelection, BlockBegin(), BlockEnd(), SelText(), SelectionMode());
    ReplaceSelectionText(Text);
    fUndoList->AddChange(crInsert, Start, BlockEnd(), AnsiString(), smNormal);
}

void TCustomSrcEdit::FollowTypedText() {
    if (CaretX() >= fLeftChar + fCharsInWindow)
        SetLeftChar(fLeftChar + Min(MaxFollowColumns, fCharsInWindow - 1));
}

void TCustomSrcEdit::TypeCharacter(char AChar) {
    if (!IsTypeable(AChar))
        return;
    if (SelAvail()) {
        TPoint Start = GetBlockBegin();
        if (SelectionMode() == smLine)
            Start.X = 1;
        ReplaceSelectionTyped(AnsiString(1, AChar), Start);
    } else {
        if (LineCount() == 0)
            fLines->Add(AnsiString());
        AnsiString Text = LineText();
        const int Length = static_cast<int>(Text.size());
        int Padding = 0;
        if (Length < CaretX()) {
            const int Width = CaretX() - Length - (fInsertMode ? 1 : 0);
            const AnsiString Filler =
                Length > 0 ? AnsiString(static_cast<std::size_t>(Max(Width, 0)), ' ') : IndentString(Width, true);
            Padding = static_cast<int>(Filler.size());
            Text += Filler;
        }
        const TValueScope PastEol(fOptions, fOptions + TSrcEditorOptions{eoScrollPastEol});
        // Tabs fill an empty line in fewer characters than the columns they cover, so the character lands
        // right after the filler, which may be left of the caret.
        const int Line = CaretY();
        const int Column = Min(CaretX(), static_cast<int>(Text.size()) + 1);
        const auto At = static_cast<std::size_t>(Column - 1);
        if (fInsertMode) {
            Text.insert(At, 1, AChar);
            TrimmedSetLine(Line - 1, Text);
            SetCaretX(Column + 1);
            if (Padding > 0) {
                TSrcUndoBlock Block(*fUndoList);
                fUndoList->AddChange(crBlanksAdded, {Column, Line}, {Column - Padding, Line}, AnsiString(), smNormal);
                fUndoList->AddChange(crInsert, {Column, Line}, CaretXY(), AnsiString(), smNormal);
            } else {
                fUndoList->AddChange(crInsert, {Column, Line}, CaretXY(), AnsiString(), smNormal);
            }
        } else {
            const int Width = At + 1 < Text.size() && IsLeadByte(Text[At]) ? 2 : 1;
            const AnsiString Replaced = Text.substr(At, static_cast<std::size_t>(Width));
            if (At < Text.size()) {
                Text[At] = AChar;
                if (Width == 2)
                    Text[At + 1] = ' ';
            } else {
                Text += AChar;
            }
            TrimmedSetLine(Line - 1, Text);
            fUndoList->AddChange(crInsert, {Column, Line}, {Column + Width, Line}, Replaced, smNormal);
            SetCaretX(Column + 1);
        }
        FollowTypedText();
    }
    DoOnPaintTransient(ttAfter);
}

void TCustomSrcEdit::InsertComposedText(const char* Composed) {
    if (Composed == nullptr || *Composed == '\0')
        return;
    AnsiString Text(Composed);
    if (SelAvail()) {
        // From the earlier end: a selection made backwards stores its later end as the begin.
        ReplaceSelectionTyped(Text, GetBlockBegin());
        InvalidateGutter();
        return;
    }
    if (LineCount() == 0)
        fLines->Add(AnsiString());
    AnsiString LineText = this->LineText();
    const int Length = static_cast<int>(LineText.size());
    if (Length < CaretX())
        LineText.append(static_cast<std::size_t>(Max(CaretX() - Length - (fInsertMode ? 1 : 0), 0)), ' ');
    const TValueScope PastEol(fOptions, fOptions + TSrcEditorOptions{eoScrollPastEol});
    const TPoint Start{Min(CaretX(), static_cast<int>(LineText.size()) + 1), CaretY()};
    const auto At = static_cast<std::size_t>(Start.X - 1);
    const auto Count = Text.size();
    AnsiString Replaced;
    if (!fInsertMode) {
        // A double-byte character cut by the end of the overwritten range keeps its lead byte.
        if (IsTrailByte(LineText, Start.X + static_cast<int>(Count))) {
            Text += LineText[At + Count - 1];
            Replaced = LineText.substr(At, Count - 1);
        } else {
            Replaced = LineText.substr(At, Count);
        }
        LineText.erase(At, Count);
    }
    LineText.insert(At, Text);
    TrimmedSetLine(Start.Y - 1, LineText);
    SetCaretX(Start.X + static_cast<int>(Count));
    fUndoList->AddChange(crInsert, Start, CaretXY(), Replaced, smNormal);
    FollowTypedText();
}
