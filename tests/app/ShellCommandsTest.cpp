// The command lines, addresses, run-box commands and snippet texts the main window hands on.
#include "app/ShellCommands.h"

#include <gtest/gtest.h>

namespace {

// A program path or a file-name edit's text: one pair of surrounding double quotes goes; a quote that is not
// closed stays, so that an unfinished path keeps its last letter.
TEST(ShellCommands, OnePairOfSurroundingQuotesGoes) {
    // The outer pair goes only when the text both starts and ends with a quote and is longer than
    // one character. A lone quote therefore stays, a doubled pair loses just its outer one, and a
    // "b" keeps both because it does not start with a quote.
    const std::pair<const char*, const char*> Cases[] = {
        {"\"C:\\Program Files\\Opera\\opera.exe\"", "C:\\Program Files\\Opera\\opera.exe"},
        {"opera", "opera"},
        {"a \"b\"", "a \"b\""},
        {"\"\"a\"\"", "\"a\""},
        {"\"C:\\a.gif", "\"C:\\a.gif"},
        {"\"", "\""},
        {"", ""},
    };
    for (const auto& [Text, Expected] : Cases)
        EXPECT_EQ(WithoutSurroundingQuotes(Text), Expected) << Text;
}

// The started program splits its line back by the system's rules: blanks, quotes and trailing backslashes
// must come back as they were.
TEST(ShellCommands, EveryArgumentIsQuotedSoItComesBackWhole) {
    const std::pair<const char*, const char*> Cases[] = {
        {"C:\\My Pages\\index.html", "\"C:\\My Pages\\index.html\""},
        {"", "\"\""},
        {"say \"hi\"", "\"say \\\"hi\\\"\""},
        {"C:\\folder\\", "\"C:\\folder\\\\\""},
        {"a\\\\\"b", "\"a\\\\\\\\\\\"b\""},
        {"a\\b", "\"a\\b\""},
    };
    for (const auto& [Argument, Expected] : Cases)
        EXPECT_EQ(QuoteCommandArgument(Argument), Expected) << Argument;
}

TEST(ShellCommands, AProgramLineKeepsItsFullLengthAndRefusesWhatTheSystemCannotStart) {
    EXPECT_EQ(ProgramCommandLine("C:\\Opera\\opera.exe", "C:\\a b.html"), "\"C:\\Opera\\opera.exe\" \"C:\\a b.html\"");
    // An empty second argument adds neither a blank nor a pair of quotes, although
    // QuoteCommandArgument alone would turn it into a pair.
    EXPECT_EQ(ProgramCommandLine("notepad", ""), "\"notepad\"");
    // A line far beyond the old 255-character cut starts whole.
    const std::string LongPath = "C:\\" + std::string(400, 'd') + "\\page.html";
    EXPECT_EQ(ProgramCommandLine("opera", LongPath), "\"opera\" \"" + LongPath + "\"");
    // Exactly at the limit, and one character over it.
    const std::size_t Fits = MaxCommandLineLength - std::string_view("\"opera\" \"\"").size();
    // The quoted program, the blank and the argument's two quotes take 10 characters, and x needs
    // no escaping, so this line is exactly MaxCommandLineLength long.
    EXPECT_TRUE(ProgramCommandLine("opera", std::string(Fits, 'x')).has_value());
    // One character more gives no value at all rather than a shortened line, which would name a
    // different file.
    EXPECT_FALSE(ProgramCommandLine("opera", std::string(Fits + 1, 'x')).has_value());
}

TEST(ShellCommands, WebSearchesAndTheFeedbackMailEncodeTheirValues) {
    // The percent sign is encoded as well, or it would be read back as the start of an escape.
    EXPECT_EQ(PercentEncode("a b&c=d/e?f#g%~._-Zz9"), "a%20b%26c%3Dd%2Fe%3Ff%23g%25~._-Zz9");
    // Bytes from 0x80 up have to be taken as unsigned to give two digits, and small ones need a
    // leading zero: 0x0D becomes %0D.
    EXPECT_EQ(PercentEncode("\xD0\xFF\r"), "%D0%FF%0D");
    const std::pair<TSearchEngine, const char*> Engines[] = {
        {TSearchEngine::Google, "https://www.google.com/search?q=a%20b%26c"},
        {TSearchEngine::Yahoo, "https://search.yahoo.com/bin/query?p=a%20b%26c"},
        {TSearchEngine::Yandex, "https://yandex.ru/yandsearch?text=a%20b%26c"},
    };
    for (const auto& [Engine, Expected] : Engines)
        EXPECT_EQ(WebSearchAddress(Engine, "a b&c"), Expected);
    const AnsiString Mail = FeedbackMailLink("Quillverse 2 - [C:\\a&b.html]", "Windows NT");
    EXPECT_EQ(
        Mail.substr(0, Mail.find("&Body=")),
        "mailto:support@quillverse.org?Subject=Quillverse%202%20-%20%5BC%3A%5Ca%26b.html%5D%20win%3A%20Windows%20NT");
    // The search starts just after the ampersand of &Body=. A further raw one would end the body
    // early and begin another field of the mail link.
    EXPECT_EQ(Mail.find('&', Mail.find("&Body=") + 1), std::string::npos) << Mail;
}

TEST(ShellCommands, SystemNamesFollowThePlatformOfTheVersionRecord) {
    // The first number is the platform and the second the minor version, which here tells Windows
    // 95 (0) from 98 (10). An unknown platform gives an empty name.
    EXPECT_EQ(SystemNameOfPlatform(0, 0), "Win 3.1 with Win32s");
    EXPECT_EQ(SystemNameOfPlatform(1, 0), "Windows 95");
    EXPECT_EQ(SystemNameOfPlatform(1, 10), "Windows 98");
    EXPECT_EQ(SystemNameOfPlatform(2, 1), "Windows NT");
    EXPECT_EQ(SystemNameOfPlatform(3, 0), "");
}

TEST(ShellCommands, RunBoxCommandsNameTheirVerb) {
    struct TCase {
        const char* Text;
        std::optional<AnsiString> Action;
        const char* FileName;
    };
    // A verb is one lower-case letter followed by a blank, so the drive letter of c:\a.txt is not
    // taken for one and the text is opened whole. An unknown letter leaves Action without a value,
    // yet is still cut from the file name.
    const TCase Cases[] = {
        {"p c:\\a.txt", "Print", "c:\\a.txt"},
        {"r c:\\My Files\\a.txt", "Open", "c:\\My Files\\a.txt"},
        {"e c:\\", "Explore", "c:\\"},
        {"c:\\a.txt", "Open", "c:\\a.txt"},
        {"x c:\\a.txt", std::nullopt, "c:\\a.txt"},
        {"P c:\\a.txt", std::nullopt, "c:\\a.txt"},
    };
    for (const TCase& Case : Cases) {
        const TRunBoxCommand Command = ParseRunBoxCommand(Case.Text);
        EXPECT_EQ(Command.Action, Case.Action) << Case.Text;
        EXPECT_EQ(Command.FileName, Case.FileName) << Case.Text;
    }
}

// An "@" before the separator belongs to the opening text: a mail link, a CSS at-rule.
TEST(ShellCommands, SnippetsSplitAtTheFirstSeparatorOnBothSides) {
    // Text without a separator is all opening text, and later separators stay in the closing text.
    const std::tuple<const char*, const char*, const char*> Cases[] = {
        {"<a href=\"\">@@@</a>", "<a href=\"\">", "</a>"},
        {"a@b@@@c", "a@b", "c"},
        {"<a href=\"mailto:me@example.org\">@@@</a>", "<a href=\"mailto:me@example.org\">", "</a>"},
        {"@media print {@@@}", "@media print {", "}"},
        {"x@@@y@@@z", "x", "y@@@z"},
        {"<br>", "<br>", ""},
        {"@@@", "", ""},
    };
    for (const auto& [Text, Opening, Closing] : Cases) {
        const TSnippetTexts Split = SplitSnippet(Text);
        EXPECT_EQ(Split.Opening, Opening) << Text;
        EXPECT_EQ(Split.Closing, Closing) << Text;
    }
}

} // namespace

namespace {

// The base tag goes right after the opening head tag, whatever its case or attributes, and in
// front of the page when there is none. A header element must not pass for a head.
TEST(ShellCommands, APreviewInTheTempFolderKeepsItsLinksToTheDocumentsFolder) {
    const std::tuple<const char*, const char*> Cases[] = {
        {"<html><HEAD><title>t</title>", "<html><HEAD><base href=\"file:///C:/My%20Site/\"><title>t</title>"},
        {"<head lang=\"en\">x", "<head lang=\"en\"><base href=\"file:///C:/My%20Site/\">x"},
        {"<header>x</header>", "<base href=\"file:///C:/My%20Site/\"><header>x</header>"},
        {"plain text", "<base href=\"file:///C:/My%20Site/\">plain text"},
    };
    for (const auto& [Page, Expected] : Cases)
        EXPECT_EQ(WithBaseAddress(Page, "C:\\My Site\\"), Expected) << Page;
    // A folder without a final backslash still gets its closing slash, or a browser would resolve
    // links against the parent. A raw # would cut the address off as a fragment.
    EXPECT_EQ(WithBaseAddress("", "C:\\a&b#c"), "<base href=\"file:///C:/a%26b%23c/\">");
}

TEST(ShellCommands, TheCheckerGetsEveryPathQuoted) {
    // The order of the paths matters: -f takes the first one as the file for Tidy's messages, and
    // the second is the page that -m rewrites in place.
    EXPECT_EQ(CheckerCommandLine("C:\\Program Files\\Q\\utils\\tidy.exe", "C:\\T\\m.tmp", "C:\\T\\w.tmp"),
              "\"C:\\Program Files\\Q\\utils\\tidy.exe\" -q -m --char-encoding raw --output-xhtml true -f "
              "\"C:\\T\\m.tmp\" \"C:\\T\\w.tmp\"");
}

} // namespace
