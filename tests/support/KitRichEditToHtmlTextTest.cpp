// The rich edit's text as the HTML converter reads it: table rows as paragraphs, paragraphs by their breaks,
// characters by code point, and each character's HTML under a Cyrillic, a Western and a double-byte code page.
#include "support/KitRichEditToHtmlText.h"

#include "platform/core/Charset.h"

#include <gtest/gtest.h>

namespace {

// Small stand-ins for the system's code pages: the letters each holds, and nothing else above ASCII.
std::string Cyrillic1251(char32_t Code) {
    if (Code >= 0x410 && Code <= 0x44F)
        return std::string(1, static_cast<char>(Code - 0x410 + 0xC0));
    return {};
}

std::string Western1252(char32_t Code) {
    if (Code >= 0xA0 && Code <= 0xFF)
        return std::string(1, static_cast<char>(Code));
    return {};
}

std::string DoubleByte936(char32_t Code) {
    return Code == 0x4E2D ? "\xD6\xD0" : "";
}

std::string Units(std::u16string_view Text) {
    std::string Shown;
    for (char16_t Unit : Text)
        Shown += Unit < 0x80 ? std::string(1, static_cast<char>(Unit)) : "<" + std::to_string(Unit) + ">";
    return Shown;
}

} // namespace

// The texts as Wine's control gives them: each row opens with a CR LF and ends with one after its last cell's tab.
TEST(KitRichEditToHtmlTextTest, ATableRowIsAParagraphOfItsCells) {
    const struct {
        std::u16string Text;
        std::u16string Paragraphs;
    } Cases[] = {
        {u"\r\n610plus\t0x01\t\r\n\r\n12\t3\t\r\nafter", u"610plus\t0x01\t\r12\t3\t\rafter"},
        // A paragraph before the table, one of two paragraphs in a cell, and empty paragraphs after the table.
        {u"a\r\r\np\rq\t\t\r\n\r\nx\t\r\n\r\rb", u"a\rp\rq\t\t\rx\t\r\r\rb"},
        {u"\r\n\t\t\r\n", u"\t\t\r"},
        {u"no\ttable\r\r", u"no\ttable\r\r"},
        {u"", u""},
    };
    for (const auto& Case : Cases)
        EXPECT_EQ(TableRowsAsParagraphs(Case.Text), Case.Paragraphs) << Units(Case.Text);
}

TEST(KitRichEditToHtmlTextTest, EachBreakEndsAParagraphAndTheLastOneOnlyWithText) {
    const std::u16string Long = std::u16string(500, u'w') + u" printf(\"hello {world}\");";
    const struct {
        std::u16string Text;
        std::vector<TRichTextSpan> Paragraphs;
    } Cases[] = {
        {u"", {}},
        {u"one", {{0, 3}}},
        {u"one\r", {{0, 3}}},
        {u"one\rtwo", {{0, 3}, {4, 3}}},
        {u"\r\r", {{0, 0}, {1, 0}}},
        {u"a\r\nb\nc", {{0, 1}, {3, 1}, {5, 1}}},
        {u"a\r\r\nb", {{0, 1}, {2, 0}, {4, 1}}},
        {u"line\vbreak\r", {{0, 4}, {5, 5}}},
        {Long + u"\r" + Long, {{0, Long.size()}, {Long.size() + 1, Long.size()}}},
    };
    for (const auto& Case : Cases)
        EXPECT_EQ(RichTextParagraphs(Case.Text), Case.Paragraphs) << Units(Case.Text);
}

TEST(KitRichEditToHtmlTextTest, ASurrogatePairIsOneCharacterAndALoneSurrogateTheReplacementCharacter) {
    const struct {
        std::u16string Text;
        std::size_t Position;
        TRichTextChar Char;
    } Cases[] = {
        {u"a", 0, {U'a', 1}},
        {u"\u00E9", 0, {0xE9, 1}},
        {u"x\U0001F600y", 1, {0x1F600, 2}},
        {u"\U0010FFFF", 0, {0x10FFFF, 2}},
        {u"a\xD83D", 1, {0xFFFD, 1}},
        {u"\xD83Dz", 0, {0xFFFD, 1}},
        {u"\xDE00\xD83D", 0, {0xFFFD, 1}},
    };
    for (const auto& Case : Cases)
        EXPECT_EQ(RichTextCharAt(Case.Text, Case.Position), Case.Char) << Units(Case.Text) << " at " << Case.Position;
}

// Under 1251 the table's Western entities do not apply (their bytes are Cyrillic letters there), so é is a numeric
// reference; under 1252 it is the table's named entity and the Cyrillic letter the reference.
TEST(KitRichEditToHtmlTextTest, ACharacterIsItsBytesInTheCodePageOrAReference) {
    const struct {
        unsigned CodePage;
        TCodePageBytes Bytes;
        char32_t Code;
        const char* Html;
    } Cases[] = {
        {1251, Cyrillic1251, U'<', "&lt;"},       {1251, Cyrillic1251, U'&', "&amp;"},
        {1251, Cyrillic1251, 0xE9, "&#233;"},     {1251, Cyrillic1251, 0xDF, "&#223;"},
        {1251, Cyrillic1251, 0x439, "\xE9"},      {1251, Cyrillic1251, 0x1F600, "&#128512;"},
        {1251, Cyrillic1251, 0xFFFD, "&#65533;"}, {1251, Cyrillic1251, U'~', "~"},
        {1251, Cyrillic1251, U'^', "^"},          {1252, Western1252, 0xE9, "&eacute;"},
        {1252, Western1252, 0xDF, "&#223;"},      {1252, Western1252, 0xF8, "\xF8"},
        {1252, Western1252, 0x439, "&#1081;"},    {936, DoubleByte936, 0x4E2D, "\xD6\xD0"},
        {936, DoubleByte936, 0x4E2E, "&#20014;"},
    };
    for (const auto& Case : Cases) {
        const TSysLocaleOverride Locale({false, {}, Case.CodePage});
        EXPECT_EQ(RichTextCharToHtml(Case.Code, Case.Bytes), Case.Html)
            << "U+" << std::hex << static_cast<unsigned long>(Case.Code) << " in " << std::dec << Case.CodePage;
    }
}
