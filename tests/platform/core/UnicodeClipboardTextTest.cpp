// The clipboard's Unicode text apart from the system: blocks as other programs leave them, text put into a small
// stand-in code page with the characters it lacks listed once, and the message that names them.
#include "platform/core/UnicodeClipboardText.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Code page 1251's Cyrillic capitals and small letters and its euro sign, and nothing else above ASCII.
std::string Cyrillic(char32_t Code) {
    // The capitals and small letters are one unbroken run in both codings, so a single shift maps
    // them: U+041F is 0xF past U+0410 and becomes 0xC0 + 0xF = 0xCF.
    if (Code >= 0x410 && Code <= 0x44F)
        return std::string(1, static_cast<char>(Code - 0x410 + 0xC0));
    // An empty string means the character has no place. ASCII gets that answer too, yet the cases
    // below expect it kept, so CodePageTextOf must carry ASCII over without relying on this
    // function.
    return Code == 0x20AC ? std::string("\x88") : std::string();
}

TEST(UnicodeClipboardText, BlocksReadUpToTheirFirstZeroUnitOrTheirEnd) {
    struct TCase {
        const char* Name;
        std::u16string Units;
        std::u16string Text;
    };
    // The explicit lengths keep the zero units inside the strings; built from the bare literal, a
    // string would end before its first zero unit.
    const TCase Cases[] = {
        {"terminated", std::u16string(u"A\u041F\0", 3), u"A\u041F"},
        {"units after the zero unit are no text", std::u16string(u"A\0B", 3), u"A"},
        {"a unit with a zero byte is no zero unit", u"\u0400\u0004", u"\u0400\u0004"},
        {"no zero unit: up to the end", u"AB", u"AB"},
        {"the zero unit alone", std::u16string(1, u'\0'), u""},
        {"empty", u"", u""},
    };
    for (const TCase& Case : Cases) {
        const std::u16string_view Text = UnicodeTextOfUnits(Case.Units);
        EXPECT_EQ(Text, Case.Text) << Case.Name;
        // Equal pointers show that the result is a view into the block and no copy, so it is good
        // only as long as the block lives.
        EXPECT_EQ(Text.data(), Case.Units.data()) << Case.Name << ": read in place";
    }
}

TEST(UnicodeClipboardText, CharactersTheCodePageLacksBecomeQuestionMarksAndAreListedOnce) {
    struct TCase {
        const char* Name;
        std::u16string Text;
        std::string Expected;
        std::vector<char32_t> Lacking;
    };
    // Lacking has one entry for each different character, while Expected has a question mark for
    // each occurrence: the three letters é give three marks and a single 0xE9.
    const TCase Cases[] = {
        {"all held", u"\u041F\u0440\u0438\u0432\u0435\u0442 \u20AC\r\n", "\xCF\xF0\xE8\xE2\xE5\xF2 \x88\r\n", {}},
        {"an accented letter, twice", u"caf\u00E9 \u00E9t\u00E9 \u043C", "caf? ?t? \xEC", {0xE9}},
        {"in the order first met", u"\u00FC\u00E9\u00FC", "???", {0xFC, 0xE9}},
        {"a surrogate pair is one character", u"a\U0001F600b", "a?b", {0x1F600}},
        {"lone surrogates each stand for themselves", u"\xD800x\xDC00", "?x?", {0xD800, 0xDC00}},
        {"a high surrogate at the end", u"x\xD83D", "x?", {0xD83D}},
    };
    for (const TCase& Case : Cases) {
        const TCodePageText Result = CodePageTextOf(Case.Text, Cyrillic);
        EXPECT_EQ(Result.Text, Case.Expected) << Case.Name;
        EXPECT_EQ(Result.Lacking, Case.Lacking) << Case.Name;
    }
}

TEST(UnicodeClipboardText, TheMessageNamesTheFirstCharactersAndCountsTheRest) {
    EXPECT_EQ(PastedOutsideCodePageMessage({0xE9, 0x1F600}, 1251),
              "Some characters of the pasted text have no place in code page 1251, in which the program holds text: "
              "U+00E9, U+1F600. Each of them was pasted as \"?\".");
    // Eleven characters, U+00E0 to U+00EA: the message names the first eight, up to U+00E7, and
    // counts the other three, so U+00E8 must not appear.
    std::vector<char32_t> Many;
    for (char32_t Code = 0xE0; Code < 0xE0 + 11; ++Code)
        Many.push_back(Code);
    const AnsiString Message = PastedOutsideCodePageMessage(Many, 1251);
    EXPECT_NE(Message.find("U+00E7 and 3 more."), AnsiString::npos) << Message;
    EXPECT_EQ(Message.find("U+00E8"), AnsiString::npos) << Message;
}

} // namespace
