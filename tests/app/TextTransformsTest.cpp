// Text rewriting routines: letter case in code page 1251, blanks, reversal, empty lines, sorting, enclosing,
// the anti-spam encoding, indenting, the inserted date and time, and the tag jumps.
#include "app/TextTransforms.h"

#include "platform/core/DateTime.h"
#include "platform/core/ScopeGuard.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace {

// Code page 1251 letters by their codes, so the file's own encoding does not matter.
const std::string CapitalYo = "\xA8", SmallYo = "\xB8", CapitalYa = "\xDF", SmallYa = "\xFF", CapitalA = "\xC0",
                  SmallA = "\xE0";

TEST(TextTransforms, CaseRoutinesFollowCodePage1251) {
    struct TCase {
        std::string Input, Upper, Lower, Inverted;
    };
    const TCase Cases[] = {
        {"Abc", "ABC", "abc", "aBC"},
        {CapitalYo + SmallYo, CapitalYo + CapitalYo, SmallYo + SmallYo, SmallYo + CapitalYo},
        {CapitalA + SmallYa, CapitalA + CapitalYa, SmallA + SmallYa, SmallA + CapitalYa},
        // digits, punctuation, bytes 128..183 other than the two Yo, line breaks and zero bytes stay
        {std::string("09!@[`{\x80\xA0\xB7\r\n\0", 14), std::string("09!@[`{\x80\xA0\xB7\r\n\0", 14),
         std::string("09!@[`{\x80\xA0\xB7\r\n\0", 14), std::string("09!@[`{\x80\xA0\xB7\r\n\0", 14)},
    };
    for (const TCase& Case : Cases) {
        EXPECT_EQ(UpperCaseCyr(Case.Input), Case.Upper) << Case.Input;
        EXPECT_EQ(LowerCaseCyr(Case.Input), Case.Lower) << Case.Input;
        EXPECT_EQ(InvertCase(Case.Input), Case.Inverted) << Case.Input;
    }
}

TEST(TextTransforms, InvertCaseIsItsOwnInverseForEveryByte) {
    for (int B = 0; B < 256; ++B) {
        const char C = static_cast<char>(B);
        EXPECT_EQ(InvertCaseChar(InvertCaseChar(C)), C) << B;
        EXPECT_EQ(UpperCaseCyr(LowerCaseCyr(std::string(1, C))), UpperCaseCyr(std::string(1, C))) << B;
    }
}

TEST(TextTransforms, StringRoutines) {
    EXPECT_EQ(CompressSpaces("  a   b "), " a b ");
    EXPECT_EQ(CompressSpaces("a\t\t b\r\n  c"), "a\t\t b\r\n c"); // tabs and line breaks are no blanks
    EXPECT_EQ(CompressSpaces(""), "");
    EXPECT_EQ(ReverseString("ab\r\nc"), "c\n\rba");
    EXPECT_EQ(ReverseString(""), "");
}

TEST(TextTransforms, DeleteEmptyLinesKeepsEveryLineWithAVisibleCharacter) {
    TStringList Lines;
    Lines.SetText("first\r\n \t \r\n\r\nx\r\n\x01\r\n  last  \r\n");
    DeleteEmptyLines(Lines);
    EXPECT_EQ(Lines.Text(), "first\r\nx\r\n  last  \r\n");

    TStringList Empty;
    DeleteEmptyLines(Empty);
    EXPECT_EQ(Empty.Count(), 0);
}

TEST(TextTransforms, SortAndEncloseEndEveryLineWithALineBreak) {
    struct TCase {
        std::string Text, Sorted, Enclosed;
    };
    const TCase Cases[] = {
        {"b\r\nA\r\nc", "A\r\nb\r\nc\r\n", "<li>b</li>\r\n<li>A</li>\r\n<li>c</li>\r\n"},
        {"b\nb\ra\r\n", "a\r\nb\r\nb\r\n", "<li>b</li>\r\n<li>b</li>\r\n<li>a</li>\r\n"}, // duplicates stay
        {"one\r\n\r\ntwo", "\r\none\r\ntwo\r\n", "<li>one</li>\r\n<li></li>\r\n<li>two</li>\r\n"},
        {"", "", ""},
        // a zero byte inside a line is kept, not taken for the end of the text
        {std::string("z\0z\r\ny", 6), std::string("y\r\nz\0z\r\n", 8),
         std::string("<li>z\0z</li>\r\n<li>y</li>\r\n", 26)},
    };
    for (const TCase& Case : Cases) {
        EXPECT_EQ(SortLines(Case.Text), Case.Sorted);
        EXPECT_EQ(EncloseLines(Case.Text, "<li>", "</li>"), Case.Enclosed);
    }
    // Cyrillic letters follow the Latin ones and are ordered without regard to case.
    EXPECT_EQ(SortLines(SmallYa + "\r\n" + CapitalA + "\r\nz"), "z\r\n" + CapitalA + "\r\n" + SmallYa + "\r\n");
    // Lines that compare equal keep their order, so sorting twice changes nothing.
    EXPECT_EQ(SortLines("b\r\nB\r\na"), "a\r\nb\r\nB\r\n");
}

TEST(TextTransforms, AntiSpamWritesEveryByteAsADecimalReference) {
    EXPECT_EQ(AntiSpamText("ab"), "&#97;&#98;");
    EXPECT_EQ(AntiSpamText(SmallYa + std::string(1, '\0') + "\n"), "&#255;&#0;&#10;");
    EXPECT_EQ(AntiSpamText(""), "");
}

TEST(TextTransforms, ShiftLinesIndentsAndUnindentsOnlyWholeIndents) {
    struct TCase {
        const char* Text;
        int First, Last;
        TIndentDirection Direction;
        const char* Expected;
        int Shift;
    };
    const TCase Cases[] = {
        {"x\r\n", 0, 0, TIndentDirection::Indent, "  x\r\n", 2},
        {"a\r\nb\r\nc\r\n", 0, 1, TIndentDirection::Indent, "  a\r\n  b\r\nc\r\n", 4},
        {"\r\n", 0, 0, TIndentDirection::Indent, "  \r\n", 2},
        {" x\r\n", 0, 0, TIndentDirection::Unindent, " x\r\n", 0},
        {"    a\r\n b\r\n  c\r\n\tc\r\n", 0, 3, TIndentDirection::Unindent, "  a\r\n b\r\nc\r\n\tc\r\n", -4},
        {"a\r\n", 0, 5, TIndentDirection::Indent, "  a\r\n", 2}, // a range past the end stops at the last line
    };
    for (const TCase& Case : Cases) {
        TStringList Lines;
        Lines.SetText(Case.Text);
        EXPECT_EQ(ShiftLines(Lines, Case.First, Case.Last, Case.Direction), Case.Shift) << Case.Text;
        EXPECT_EQ(Lines.Text(), Case.Expected) << Case.Text;
    }
}

TEST(TextTransforms, DateAndTimeUseTheShortDateAndLongTimeFormats) {
    const AnsiString SavedDate = ShortDateFormat, SavedTime = LongTimeFormat;
    const char SavedSeparator = DateSeparator;
    const TScopeGuard Restore([&] {
        ShortDateFormat = SavedDate;
        LongTimeFormat = SavedTime;
        DateSeparator = SavedSeparator;
    });
    ShortDateFormat = "dd/mm/yyyy";
    LongTimeFormat = "hh:nn:ss";
    const TDateTime When = EncodeDate(2024, 3, 5) + EncodeTime(14, 7, 9, 0);
    DateSeparator = '.';
    const struct {
        TDateTimeKind Kind;
        const char* Expected;
    } Cases[] = {
        {TDateTimeKind::Date, "05.03.2024"},
        {TDateTimeKind::Time, "14:07:09"},
        {TDateTimeKind::DateAndTime, "05.03.2024 14:07:09"},
    };
    for (const auto& Case : Cases)
        EXPECT_EQ(DateTimeInsertText(Case.Kind, When), Case.Expected);
}

TEST(TextTransforms, TagJumpsSkipTheNeighbouringCharacter) {
    const std::string Buffer = "<b>x</b>\r\n"; // positions: < 1, > 3, x 4, < 5, > 8
    struct TCase {
        int SelStart;
        std::optional<int> Previous, Next;
    };
    const TCase Cases[] = {
        {9, 4, std::nullopt},   // after "</b>": back to after "<b>"; no "<" further on
        {1, std::nullopt, 5},   // at the start: nothing before; "<b>" itself is skipped
        {5, 4, std::nullopt},   // just before "</b>": that "<" is skipped
        {4, std::nullopt, 5},   // just after "<b>": that ">" is skipped
        {11, 9, std::nullopt},  // at the very end
        {100, 9, std::nullopt}, // a position past the end looks from the end
    };
    for (const TCase& Case : Cases) {
        EXPECT_EQ(PreviousTagSelStart(Buffer, Case.SelStart), Case.Previous) << Case.SelStart;
        EXPECT_EQ(NextTagSelStart(Buffer, Case.SelStart), Case.Next) << Case.SelStart;
    }
    EXPECT_EQ(NextTagSelStart("ab<", 1), 3); // a "<" at the very end is found too
    EXPECT_EQ(PreviousTagSelStart("", 1), std::nullopt);
    EXPECT_EQ(NextTagSelStart("", 1), std::nullopt);
}

} // namespace
