// The text rewriting commands as routines over single-byte text in code page 1251.
#include "app/TextTransforms.h"

#include "platform/core/Strings.h"

#include <algorithm>
#include <vector>

namespace {

// Changes text byte by byte or line by line and finds caret positions next to tags. The case
// routines hand a function for one character to MapBytes, while SortLines and EncloseLines cut the
// text with SplitLines and put it together again with JoinLines. SplitLines returns views, so the
// source text has to outlive them. The routines that take a TStrings change that list in place;
// the others leave their input alone.
constexpr unsigned char CapitalYo = 168;
constexpr unsigned char SmallYo = 184;
constexpr int CaseDistance = 32;

// Code 168 lies outside these ranges, so callers that need it test for it themselves.
bool IsCapitalCyr(unsigned char C) noexcept {
    return (C >= 'A' && C <= 'Z') || (C >= 192 && C <= 223);
}
bool IsSmallCyr(unsigned char C) noexcept {
    return (C >= 'a' && C <= 'z') || C >= 224;
}

char ToUpperCyr(char C) noexcept {
    const auto B = static_cast<unsigned char>(C);
    // The other pairs lie 32 apart, such as 224 and 192, but 184 and 168 only 16, so this pair is
    // settled first.
    if (B == SmallYo)
        return static_cast<char>(CapitalYo);
    return IsSmallCyr(B) ? static_cast<char>(B - CaseDistance) : C;
}

char ToLowerCyr(char C) noexcept {
    const auto B = static_cast<unsigned char>(C);
    if (B == CapitalYo)
        return static_cast<char>(SmallYo);
    return IsCapitalCyr(B) ? static_cast<char>(B + CaseDistance) : C;
}

template <class TMap> AnsiString MapBytes(std::string_view S, TMap Map) {
    AnsiString Result(S);
    std::transform(Result.begin(), Result.end(), Result.begin(), Map);
    return Result;
}

bool IsBlankLine(std::string_view Line) noexcept {
    // all_of is true for an empty range, so a line without characters counts as blank.
    return std::all_of(Line.begin(), Line.end(), [](char C) { return static_cast<unsigned char>(C) <= ' '; });
}

AnsiString JoinLines(const std::vector<std::string_view>& Lines, std::string_view Before, std::string_view After) {
    AnsiString Result;
    for (std::string_view Line : Lines)
        (((Result += Before) += Line) += After) += "\r\n";
    return Result;
}

// 0-based index of a 1-based buffer position.
constexpr std::size_t At(int Position) noexcept {
    return static_cast<std::size_t>(Position - 1);
}

} // namespace

// Unlike TStrings::SetText this keeps zero bytes, so no part of a document is lost on the way.
std::vector<std::string_view> SplitLines(std::string_view Text) {
    std::vector<std::string_view> Lines;
    std::size_t Start = 0;
    while (Start < Text.size()) {
        const std::size_t Break = Text.find_first_of("\r\n", Start);
        if (Break == std::string_view::npos) {
            Lines.push_back(Text.substr(Start));
            break;
        }
        Lines.push_back(Text.substr(Start, Break - Start));
        Start = Break + 1;
        // CR LF counts as one break, while a second LF makes an empty line: "a\r\n\nb" gives "a",
        // "" and "b".
        if (Text[Break] == '\r' && Start < Text.size() && Text[Start] == '\n')
            ++Start;
    }
    return Lines;
}

AnsiString UpperCaseCyr(std::string_view S) {
    return MapBytes(S, ToUpperCyr);
}
AnsiString LowerCaseCyr(std::string_view S) {
    return MapBytes(S, ToLowerCyr);
}

char InvertCaseChar(char C) noexcept {
    const auto B = static_cast<unsigned char>(C);
    // Testing for capitals is enough, because ToUpperCyr hands back digits and signs unchanged.
    return (IsCapitalCyr(B) || B == CapitalYo) ? ToLowerCyr(C) : ToUpperCyr(C);
}

AnsiString InvertCase(std::string_view S) {
    return MapBytes(S, InvertCaseChar);
}

AnsiString CompressSpaces(std::string_view Text) {
    AnsiString Result;
    Result.reserve(Text.size());
    // A blank is compared with its neighbour in the source, not in the result, so of three blanks
    // in a row only the first is copied.
    for (std::size_t I = 0; I < Text.size(); ++I)
        if (Text[I] != ' ' || I == 0 || Text[I - 1] != ' ')
            Result += Text[I];
    return Result;
}

AnsiString ReverseString(std::string_view Text) {
    return AnsiString(Text.rbegin(), Text.rend());
}

void DeleteEmptyLines(TStrings& Lines) {
    if (Lines.Count() == 0)
        return;
    const TStringsUpdate Update(Lines);
    for (int I = 0; I < Lines.Count();)
        if (IsBlankLine(Lines.Get(I)))
            Lines.Delete(I);
        else
            ++I;
}

AnsiString SortLines(std::string_view Text) {
    std::vector<std::string_view> Lines = SplitLines(Text);
    std::stable_sort(Lines.begin(), Lines.end(),
                     [](std::string_view A, std::string_view B) { return AnsiCompareText(A, B) < 0; });
    return JoinLines(Lines, {}, {});
}

AnsiString EncloseLines(std::string_view Text, std::string_view Before, std::string_view After) {
    return JoinLines(SplitLines(Text), Before, After);
}

AnsiString AntiSpamText(std::string_view Text) {
    AnsiString Result;
    // The longest reference, such as "&#255;", has six characters, so the reserved space suffices.
    // The unsigned cast below keeps byte 200 from turning into a negative number.
    Result.reserve(Text.size() * 6);
    for (char C : Text)
        ((Result += "&#") += std::to_string(static_cast<unsigned char>(C))) += ';';
    return Result;
}

int ShiftLines(TStrings& Lines, int FirstIndex, int LastIndex, TIndentDirection Direction) {
    int Shift = 0;
    // Indexes outside the list are cut off rather than refused, so a range past the last line is
    // allowed.
    for (int I = std::max(FirstIndex, 0); I <= LastIndex && I < Lines.Count(); ++I) {
        const AnsiString Line = Lines.Get(I);
        if (Direction == TIndentDirection::Indent) {
            Lines.Put(I, AnsiString(IndentText) + Line);
            Shift += IndentWidth;
        } else if (Line.starts_with(IndentText)) {
            // A line without the full indent is neither changed nor counted: three lines, two of
            // them indented, give -4.
            Lines.Put(I, Line.substr(IndentText.size()));
            Shift -= IndentWidth;
        }
    }
    return Shift;
}

AnsiString DateTimeInsertText(TDateTimeKind Kind, TDateTime When) {
    switch (Kind) {
    case TDateTimeKind::Date:
        return DateToStr(When);
    case TDateTimeKind::Time:
        return TimeToStr(When);
    case TDateTimeKind::DateAndTime:
        break;
    }
    return DateTimeToStr(When);
}

std::optional<int> PreviousTagSelStart(std::string_view Buffer, int SelStart) noexcept {
    // Starting two back lets repeated jumps move on. In "<b>x" SelStart 5 starts at 3, finds '>'
    // and returns 4; from 4 the search starts at 2 and finds nothing.
    int P = std::min(SelStart - 2, static_cast<int>(Buffer.size()));
    while (P >= 1 && Buffer[At(P)] != '>')
        --P;
    if (P < 1)
        return std::nullopt;
    return P + 1;
}

std::optional<int> NextTagSelStart(std::string_view Buffer, int SelStart) noexcept {
    const int Length = static_cast<int>(Buffer.size());
    // In "<b>x</b>" SelStart 1 starts at 2 and returns 5. From 5 the search starts at 6, so the
    // same '<' is not found again.
    int P = std::max(SelStart + 1, 1);
    while (P <= Length && Buffer[At(P)] != '<')
        ++P;
    if (P > Length)
        return std::nullopt;
    return P;
}
