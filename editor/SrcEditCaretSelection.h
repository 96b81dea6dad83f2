// The editor's caret and selection model: where the caret and the two ends of the selection stand, the
// selection mode, and all that follows from them and the text alone: their order and limits, the selected
// text, display columns, character offsets and word positions. It touches no window: the editor control does
// the repainting and the reporting a change asks for.
#pragma once

#include "editor/SrcEditTextBuffer.h"
#include "editor/SrcEditTypes.h"

class TSrcCaretSelection {
public:
    // Reads the lines of Lines, which outlive the model.
    explicit TSrcCaretSelection(const TSrcEditStringList& Lines) noexcept : fLines(Lines) {}

    // --- The caret (character column and line, from 1) ----------------------------------------------------
    int CaretX() const noexcept { return fCaretX; }
    int CaretY() const noexcept { return fCaretY; }
    TPoint CaretXY() const noexcept { return {fCaretX, fCaretY}; }
    // Puts the caret at P as given, without limits: the text changes move it while they build lines.
    void PlaceCaret(TPoint P) noexcept {
        fCaretX = P.X;
        fCaretY = P.Y;
    }
    // The last column the caret or a selection end may take on Line beyond its end: MaxLeftChar, or the column
    // after the line's end where the line is wider, so that what is typed there is always reached.
    int ColumnLimit(int Line, int MaxLeftChar) const noexcept;
    // P within the text: the line within 1..line count (1 without lines); the column from 1 to the column after
    // the line's end, or to the line's ColumnLimit when PastLineEnds.
    TPoint ClampCaret(TPoint P, int MaxLeftChar, bool PastLineEnds) const;
    // The display column vertical moves try to keep.
    int LastCaretX() const noexcept { return fLastCaretX; }
    // The caret's display column becomes the one vertical moves keep; the double-byte step is forgotten.
    void UpdateLastCaretX();
    bool DoubleByteStep() const noexcept { return fDoubleByteStep; }
    // Restores the aim of vertical moves after a move changed it, so a run of them keeps one column.
    void SetAim(int LastCaretX, bool DoubleByteStep) noexcept {
        fLastCaretX = LastCaretX;
        fDoubleByteStep = DoubleByteStep;
    }
    int CaretDisplayX() const { return LogicalToDisplayPos(CaretXY()).X; }
    // The caret line; empty when the caret stands on no line of the text.
    AnsiString CaretLineText() const { return AnsiString(LineAt(fCaretY)); }

    // --- The selection --------------------------------------------------------------------------------------
    // The ends as stored: the anchor and the end that moves.
    TPoint BlockBegin() const noexcept { return fBlockBegin; }
    TPoint BlockEnd() const noexcept { return fBlockEnd; }
    // Stores both ends as given.
    void PlaceBlock(TPoint Begin, TPoint End) noexcept {
        fBlockBegin = Begin;
        fBlockEnd = End;
    }
    // The ends in text order (on equal ends, BlockBegin first).
    TPoint GetBlockBegin() const noexcept;
    TPoint GetBlockEnd() const noexcept;
    TSrcSelectionMode SelectionMode() const noexcept { return fSelectionMode; }
    void SetSelectionMode(TSrcSelectionMode Value) noexcept { fSelectionMode = Value; }
    // Whether anything is selected: a column selection of no width is nothing.
    bool SelAvail() const noexcept;
    bool SelSpansLines() const noexcept;
    // Whether the selection starts at or before column 1 and ends after the caret line's last character.
    bool SelCoversCaretLine() const;
    bool IsPointInSelection(TPoint P) const;
    // An end of the selection within the text: its line within 1..line count, its column within 1..the line's
    // ColumnLimit, and in normal mode not past the line's end.
    TPoint ClampSelectionEnd(TPoint P, int MaxLeftChar) const;
    // The selected text, lines joined by CR LF; column blocks are padded with blanks unless TrimTrailingSpaces.
    AnsiString SelText(bool TrimTrailingSpaces) const;

    // --- Positions in the text ------------------------------------------------------------------------------
    // Character columns to display columns (a tab runs to the next tab stop) and back.
    TPoint LogicalToDisplayPos(TPoint P) const;
    // The display column of character column Column of Line (columns past its end take one cell each).
    static int DisplayColumnIn(std::string_view Line, int Column, int TabWidth) noexcept;
    TPoint DisplayToLogicalPos(TPoint P) const;
    // P as a character offset: the first character is 1, every line break counts 2.
    int CharOffset(TPoint P) const;
    // The position of a character offset; past the text's end, the end of its last line.
    TPoint OffsetToPosition(int Offset) const;

    // --- Words around the caret, made of Word characters and ended by Break characters ----------------------
    // Each gives the caret itself when it stands on no line of the text.
    TPoint NextWordPos(const TCharSet& Word, const TCharSet& Break) const;
    TPoint PrevWordPos(const TCharSet& Word, const TCharSet& Break) const;
    TPoint WordStart(const TCharSet& Break) const;
    TPoint WordEnd(const TCharSet& Break) const;

private:
    int LineCount() const noexcept { return fLines.GetCount(); }
    bool IsTextLine(int Line) const noexcept { return Line >= 1 && Line <= LineCount(); }
    // Line Line (from 1); empty outside the text.
    std::string_view LineAt(int Line) const noexcept { return fLines.StoredText(Line - 1); }
    int LineLength(int Line) const noexcept { return static_cast<int>(LineAt(Line).size()); }
    AnsiString NormalSelText(TPoint BB, TPoint BE) const;
    AnsiString LineSelText(TPoint BB, TPoint BE) const;
    AnsiString ColumnSelText(TPoint BB, TPoint BE, bool TrimTrailingSpaces) const;

    const TSrcEditStringList& fLines;
    TPoint fBlockBegin{1, 1};
    TPoint fBlockEnd{1, 1};
    int fCaretX = 1;
    int fLastCaretX = 1;
    int fCaretY = 1;
    bool fDoubleByteStep = false;
    TSrcSelectionMode fSelectionMode = smNormal;
};
