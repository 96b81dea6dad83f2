/*
 * Computes changed case, indentation widths and word distances from the text and numbers passed
 * in. The functions share no state and leave their input untouched. Columns count from 1 while
 * string indexes count from 0, hence the shifts by one.
 */
#include "editor/SrcEditBlockProcs.h"

#include "platform/core/Charset.h"

namespace {

bool IsSpaceOrTab(char C) noexcept {
    return C == ' ' || C == '\t';
}

} // namespace

AnsiString ToggleCaseText(std::string_view S) {
    AnsiString Result(S);
    for (char& C : Result) {
        const char Upper = CharUpper(C);
        // A character without case, such as a digit, passes through unchanged.
        C = Upper != C ? Upper : CharLower(C);
    }
    return Result;
}

AnsiString TitleCaseText(std::string_view S) {
    AnsiString Result = AnsiLowerCase(S);
    if (!Result.empty())
        Result[0] = CharUpper(Result[0]);
    return Result;
}

int UnindentWidth(std::string_view Line, int TabWidth) noexcept {
    if (!Line.empty() && Line[0] == '\t')
        return 1;
    int Width = 0;
    while (Width < TabWidth && Width < static_cast<int>(Line.size()) && IsSpaceOrTab(Line[Width])) {
        // The tab counts too: two spaces and a tab give 3 at width 4.
        if (Line[Width++] == '\t')
            break;
    }
    return Width;
}

AnsiString TabFillText(int CaretColumn, int TargetColumn, int TabWidth) {
    AnsiString Fill;
    int Gap = TargetColumn - CaretColumn;
    if (TabWidth < 1 || Gap <= 0)
        return Fill;
    // From column 3 to 12 at width 4, a tab covers 2 of the 9 columns, another covers 4, and three
    // spaces remain.
    const int ToNextStop = TabWidth - (CaretColumn - 1) % TabWidth;
    if (Gap >= ToNextStop) {
        Fill += '\t';
        Gap -= ToNextStop;
        Fill.append(static_cast<std::size_t>(Gap / TabWidth), '\t');
        Gap %= TabWidth;
    }
    Fill.append(static_cast<std::size_t>(Gap), ' ');
    return Fill;
}

int DistanceToNextWord(std::string_view Line, int Column) noexcept {
    const int Length = static_cast<int>(Line.size());
    if (Column < 1 || Length < Column)
        return 0;
    int I = Column - 1;
    while (I < Length && !IsSpaceOrTab(Line[I]))
        ++I;
    while (I < Length && IsSpaceOrTab(Line[I]))
        ++I;
    // In "foo bar", column 1 gives 4.
    return I - (Column - 1);
}

int StartOfWordBefore(std::string_view Line, int Column) noexcept {
    if (Column < 1 || static_cast<int>(Line.size()) < Column)
        return Column;
    // In "ab  cd", column 4 leads back to 1. Only spaces separate words here; a tab counts as part
    // of one.
    int I = Column; // the column looked at, from 1
    while (I >= 1 && Line[I - 1] == ' ')
        --I;
    while (I >= 1 && Line[I - 1] != ' ')
        --I;
    return I + 1;
}
