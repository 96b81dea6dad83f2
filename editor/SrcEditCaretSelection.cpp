// The caret and selection model: limits, order, the selected text, display columns, character offsets and
// word positions, all read from the line list.
#include "editor/SrcEditCaretSelection.h"

#include "editor/SrcEditMiscProcs.h"
#include "platform/core/Charset.h"

namespace {

// Joins lines in the selected text. Its length has to agree with LineBreakChars, or the offsets
// and the length of the selected text would drift apart.
constexpr const char* CRLF = "\r\n";
// Characters a stored line break stands for in a character offset, whatever line ends the file had.
constexpr int LineBreakChars = 2;

// The 1-based column Column of S as a 0-based index; callers check the range.
constexpr std::size_t CharIndex(int Column) noexcept {
    return static_cast<std::size_t>(Column - 1);
}

// Characters From..To-1 (1-based columns) of S, cut to what S has.
AnsiString ColumnRange(std::string_view S, int From, int To) {
    // Column To is not included: 3 to 5 of "abcdef" gives "cd", and 3 to 10 gives "cdef". From
    // must be at least 1.
    const int Length = static_cast<int>(S.size());
    if (From > Length || To <= From)
        return {};
    return AnsiString(S.substr(CharIndex(From), static_cast<std::size_t>(Min(To, Length + 1) - From)));
}

// The character at Column (from 1) of S; #0 outside the line.
char CharAt(std::string_view S, int Column) noexcept {
    return Column >= 1 && Column <= static_cast<int>(S.size()) ? S[CharIndex(Column)] : '\0';
}

// The word sets hold single bytes, so a byte that is half of a double-byte character must not be
// looked up in them.
bool IsSingleByteAt(std::string_view S, int Column) noexcept {
    return !IsLeadByte(CharAt(S, Column)) && !IsTrailByteAt(S, Column);
}

// A scan's hit, or the lead byte found on the way when that comes first in the scan's direction: a
// double-byte character ends a word too. Both are 0 when nothing was found.
int NearerHit(int Hit, int LeadByte, bool Forward) noexcept {
    // Forward, a hit at 9 and a lead byte at 5 give 5; backward, a hit at 3 and a lead byte at 6
    // give 6.
    if (LeadByte > 0 && (Hit == 0 || (Forward ? LeadByte < Hit : LeadByte > Hit)))
        return LeadByte;
    return Hit;
}

// The display cells a character at 0-based display column C takes: a tab runs to the next tab stop.
int CellsAt(std::string_view Line, int Column, int C, int TabWidth) noexcept {
    // With tabs of 8, a tab at C = 3 takes 5 cells and reaches the stop at 8. Columns past the
    // text take one cell, so scans beyond the line's end still advance.
    if (Column <= static_cast<int>(Line.size()) && Line[CharIndex(Column)] == '\t')
        return TabWidth - C % TabWidth;
    return 1;
}

} // namespace

// --- The caret ------------------------------------------------------------------------------------------------

int TSrcCaretSelection::ColumnLimit(int Line, int MaxLeftChar) const noexcept {
    // A line longer than the general limit can still be reached up to the place after its last
    // character.
    return IsTextLine(Line) ? Max(MaxLeftChar, LineLength(Line) + 1) : MaxLeftChar;
}

TPoint TSrcCaretSelection::ClampCaret(TPoint P, int MaxLeftChar, bool PastLineEnds) const {
    int MaxX = MaxLeftChar;
    if (P.Y > LineCount())
        P.Y = LineCount();
    if (P.Y < 1) {
        P.Y = 1;
        if (!PastLineEnds)
            MaxX = 1;
    } else {
        MaxX = PastLineEnds ? ColumnLimit(P.Y, MaxLeftChar) : LineLength(P.Y) + 1;
    }
    P.X = Max(Min(P.X, MaxX), 1);
    return P;
}

// The column is kept as a display column, the unit vertical moves aim in. Clearing the step flag
// with it keeps an old trail byte correction out of the next move.
void TSrcCaretSelection::UpdateLastCaretX() {
    fDoubleByteStep = false;
    fLastCaretX = CaretDisplayX();
}

// --- The selection --------------------------------------------------------------------------------------------

TPoint TSrcCaretSelection::GetBlockBegin() const noexcept {
    // The stored ends keep the order in which they were set, with the anchor possibly behind the
    // free end; this and GetBlockEnd give them in text order.
    return PositionBefore(fBlockEnd, fBlockBegin) ? fBlockEnd : fBlockBegin;
}

TPoint TSrcCaretSelection::GetBlockEnd() const noexcept {
    return PositionBefore(fBlockEnd, fBlockBegin) ? fBlockBegin : fBlockEnd;
}

// Ends in the same column on different lines select text in normal and line mode, but make a
// column block of no width.
bool TSrcCaretSelection::SelAvail() const noexcept {
    if (fBlockBegin.X != fBlockEnd.X)
        return true;
    return fBlockBegin.Y != fBlockEnd.Y && fSelectionMode != smColumn;
}

bool TSrcCaretSelection::SelSpansLines() const noexcept {
    return fBlockBegin.Y != fBlockEnd.Y && fSelectionMode != smColumn;
}

bool TSrcCaretSelection::SelCoversCaretLine() const {
    return GetBlockBegin().X <= 1 && GetBlockEnd().X > LineLength(fCaretY) && SelAvail();
}

bool TSrcCaretSelection::IsPointInSelection(TPoint P) const {
    const TPoint B = GetBlockBegin();
    const TPoint E = GetBlockEnd();
    if (P.Y < B.Y || P.Y > E.Y || B == E)
        return false;
    switch (fSelectionMode) {
    case smLine:
        return true;
    case smColumn: {
        // B and E are ordered by line first, so in a column block B may have the larger column.
        // The right column itself is outside.
        const int Left = Min(B.X, E.X);
        const int Right = Max(B.X, E.X);
        return Left <= P.X && P.X < Right;
    }
    case smNormal:
        if (P.Y == B.Y && P.X < B.X)
            return false;
        return P.Y < E.Y || P.X < E.X;
    }
    return false;
}

TPoint TSrcCaretSelection::ClampSelectionEnd(TPoint P, int MaxLeftChar) const {
    P.Y = MinMax(P.Y, 1, LineCount());
    P.X = MinMax(P.X, 1, ColumnLimit(P.Y, MaxLeftChar));
    // In normal mode an end stays within its line's text. The other modes may go past it, so that
    // a column block can span lines shorter than itself.
    if (fSelectionMode == smNormal)
        P.X = IsTextLine(P.Y) ? Min(P.X, LineLength(P.Y) + 1) : 1;
    return P;
}

// Expects the ends in text order, as SelText passes them.
AnsiString TSrcCaretSelection::NormalSelText(TPoint BB, TPoint BE) const {
    if (BB.Y == BE.Y)
        return ColumnRange(LineAt(BB.Y), BB.X, BE.X);
    const std::string_view First = LineAt(BB.Y);
    AnsiString Result = ColumnRange(First, BB.X, static_cast<int>(First.size()) + 1);
    Result += CRLF;
    for (int Line = BB.Y + 1; Line < BE.Y; ++Line) {
        Result += LineAt(Line);
        Result += CRLF;
    }
    const std::string_view Last = LineAt(BE.Y);
    // The end column is not included, so an end at column 1 adds nothing and the text finishes
    // with the line break before it.
    Result += Last.substr(0, static_cast<std::size_t>(Min(Max(BE.X - 1, 0), static_cast<int>(Last.size()))));
    return Result;
}

// Takes whole lines and ignores the columns of both ends.
AnsiString TSrcCaretSelection::LineSelText(TPoint BB, TPoint BE) const {
    AnsiString Result;
    for (int Line = BB.Y; Line <= BE.Y; ++Line) {
        if (Line > BB.Y)
            Result += CRLF;
        Result += LineAt(Line);
    }
    // The last line's break belongs to the selection when another line follows; the last line of
    // the text has none to copy.
    if (BE.Y < LineCount())
        Result += CRLF;
    return Result;
}

AnsiString TSrcCaretSelection::ColumnSelText(TPoint BB, TPoint BE, bool TrimTrailingSpaces) const {
    int Left = BB.X;
    int Right = BE.X;
    // The ends are ordered by line, so a block dragged down and to the left arrives with its
    // columns reversed.
    if (Left > Right)
        SwapInt(Left, Right);
    AnsiString Result;
    for (int Line = BB.Y; Line <= BE.Y; ++Line) {
        const std::string_view S = LineAt(Line);
        // Starts from the block's columns again on each line, because stepping off trail bytes may
        // shift them differently from line to line.
        int A = Left;
        int B = Right;
        StepOffTrailBytes(S, A, B);
        AnsiString Piece = ColumnRange(S, A, B);
        // Short lines are filled up to keep the block rectangular: columns 3 to 8 of "abcd" give
        // "cd" and three spaces. TrimTrailingSpaces leaves out this filling; spaces in the text
        // itself stay.
        if (!TrimTrailingSpaces && static_cast<int>(Piece.size()) < B - A)
            Piece.append(static_cast<std::size_t>(B - A) - Piece.size(), ' ');
        if (Line > BB.Y)
            Result += CRLF;
        Result += Piece;
    }
    return Result;
}

AnsiString TSrcCaretSelection::SelText(bool TrimTrailingSpaces) const {
    if (!SelAvail())
        return {};
    const TPoint BB = GetBlockBegin();
    const TPoint BE = GetBlockEnd();
    switch (fSelectionMode) {
    case smNormal:
        return NormalSelText(BB, BE);
    case smLine:
        return LineSelText(BB, BE);
    case smColumn:
        return ColumnSelText(BB, BE, TrimTrailingSpaces);
    }
    return {};
}

// --- Positions in the text ------------------------------------------------------------------------------------

int TSrcCaretSelection::DisplayColumnIn(std::string_view Line, int Column, int TabWidth) noexcept {
    // Up to the first tab every character takes one cell; most lines hold none before the column asked.
    const std::size_t Before = static_cast<std::size_t>(Min(Max(Column - 1, 0), static_cast<int>(Line.size())));
    const std::size_t Tab = Line.substr(0, Before).find('\t');
    if (Tab == std::string_view::npos)
        return Max(Column, 1);
    // C counts the cells before column I, starting at the first tab. For "a", a tab and "b" with
    // tabs of 4, column 3 starts with C = 1, adds 3 for the tab and gives display column 5.
    int C = static_cast<int>(Tab);
    for (int I = C + 1; I < Column; ++I)
        C += CellsAt(Line, I, C, TabWidth);
    return C + 1;
}

TPoint TSrcCaretSelection::LogicalToDisplayPos(TPoint P) const {
    if (P.Y > LineCount())
        return P;
    return {DisplayColumnIn(LineAt(P.Y), P.X, fLines.TabWidth()), P.Y};
}

TPoint TSrcCaretSelection::DisplayToLogicalPos(TPoint P) const {
    if (P.Y > LineCount())
        return P;
    const std::string_view Line = LineAt(P.Y);
    const int TabWidth = fLines.TabWidth();
    int I = 0;
    int C = 0;
    // Adds up cells until they cover P.X, so a display column within a tab gives the tab itself.
    // For "a", a tab and "b" with tabs of 4, display column 3 gives column 2 and display column 5
    // gives column 3.
    while (C < P.X) {
        ++I;
        C += CellsAt(Line, I, C, TabWidth);
    }
    return {I, P.Y};
}

int TSrcCaretSelection::CharOffset(TPoint P) const {
    int Offset = 0;
    const int LastFullLine = Min(P.Y - 1, LineCount());
    for (int Line = 1; Line <= LastFullLine; ++Line)
        Offset += LineLength(Line) + LineBreakChars;
    // Lines beyond the text read as empty.
    if (P.Y - 1 > LastFullLine)
        Offset += (P.Y - 1 - LastFullLine) * LineBreakChars;
    return Offset + P.X;
}

TPoint TSrcCaretSelection::OffsetToPosition(int Offset) const {
    int Before = 0;
    for (int Line = 1; Line <= LineCount(); ++Line) {
        const int WithBreak = LineLength(Line) + LineBreakChars;
        if (WithBreak + Before >= Offset)
            return {Offset - Before, Line};
        Before += WithBreak;
    }
    // Past the last line break is the end of the text, not some column of the last line.
    const int Last = Max(LineCount(), 1);
    return {LineLength(Last) + 1, Last};
}

// --- Words ----------------------------------------------------------------------------------------------------

TPoint TSrcCaretSelection::NextWordPos(const TCharSet& Word, const TCharSet& Break) const {
    if (!IsTextLine(fCaretY))
        return CaretXY();
    const std::string_view Line = LineAt(fCaretY);
    const int Length = static_cast<int>(Line.size());
    // From the last character on, the search goes on in the next line.
    if (fCaretX < Length) {
        int X = Max(fCaretX, 1);
        const int LeadByte = ScanForLeadByte(Line, X + 1);
        // First leaves the word under the caret, then looks for the next one: in "foo, bar" from
        // column 1, the break is found at 4 and the next word at 6. A word that runs to the line's
        // end gives 0, which skips the second scan and ends at Length + 1.
        if (Word.Contains(CharAt(Line, X)) && IsSingleByteAt(Line, X))
            X = ScanForCharInSet(Line, X, Break);
        if (X > 0)
            X = ScanForCharInSet(Line, X, Word);
        X = NearerHit(X, LeadByte, true);
        return {X > 0 ? X : Length + 1, fCaretY};
    }
    if (fCaretY >= LineCount())
        return CaretXY();
    const std::string_view Next = LineAt(fCaretY + 1);
    // Takes the first word of the next line, or column 1 when it has none.
    const int X = NearerHit(ScanForCharInSet(Next, 1, Word), ScanForLeadByte(Next, 1), true);
    return {X > 0 ? X : 1, fCaretY + 1};
}

TPoint TSrcCaretSelection::PrevWordPos(const TCharSet& Word, const TCharSet& Break) const {
    if (!IsTextLine(fCaretY))
        return CaretXY();
    const std::string_view Line = LineAt(fCaretY);
    int X = Min(fCaretX, static_cast<int>(Line.size()) + 1);
    if (X > 1) {
        const int LeadByte = ScanBackForLeadByte(Line, X - 1);
        // Skips the breaks before the caret, then goes back to the start of the word found: in
        // "foo, bar" from column 6, the first scan stops at 3 and the second gives 1.
        if (Break.Contains(CharAt(Line, X - 1)) && IsSingleByteAt(Line, X - 1))
            X = ScanBackForCharInSet(Line, X - 1, Word);
        if (X > 0)
            X = ScanBackForCharInSet(Line, X - 1, Break) + 1;
        X = NearerHit(X, LeadByte, false);
        // Still 0 when nothing but breaks lie before the caret; the move then goes to the end of
        // the previous line.
        if (X > 0)
            return {X, fCaretY};
    }
    if (fCaretY > 1)
        return {LineLength(fCaretY - 1) + 1, fCaretY - 1};
    return {1, 1};
}

// Looks at the character before the caret, so a caret right behind a word still belongs to it:
// after "foo", at column 4, the start is 1. After a break, or at column 1, the caret's own column
// is the start.
TPoint TSrcCaretSelection::WordStart(const TCharSet& Break) const {
    if (!IsTextLine(fCaretY))
        return CaretXY();
    const std::string_view Line = LineAt(fCaretY);
    int X = Min(fCaretX, static_cast<int>(Line.size()) + 1);
    if (X > 1 && !Break.Contains(CharAt(Line, X - 1)))
        X = ScanBackForCharInSet(Line, X - 1, Break) + 1;
    return {X, fCaretY};
}

TPoint TSrcCaretSelection::WordEnd(const TCharSet& Break) const {
    if (!IsTextLine(fCaretY))
        return CaretXY();
    const std::string_view Line = LineAt(fCaretY);
    // Scans from the caret itself, so a caret on a break is already the end; with no break ahead
    // the word runs to the end of the line.
    const int X = ScanForCharInSet(Line, fCaretX, Break);
    return {X > 0 ? X : static_cast<int>(Line.size()) + 1, fCaretY};
}
