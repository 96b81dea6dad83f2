// Command lines, addresses and snippet texts of the main window's external commands.
#include "app/ShellCommands.h"

#include <cctype>

namespace {

// Builds and takes apart the strings that pass between the editor and outside programs: command
// lines, web and mail addresses, pages with a base address, run box input and snippets. The
// functions keep no state and start nothing themselves; they only return text for the caller to
// use. Command lines get their quoting from QuoteCommandArgument, and the search and mail
// addresses get their escaping from PercentEncode.
constexpr std::string_view kSnippetSeparator = "@@@";

// These are the characters a URL may carry unescaped. The ranges are spelled out because isalnum
// depends on the locale and could accept accented letters.
bool IsUnreserved(unsigned char Char) {
    return (Char >= 'A' && Char <= 'Z') || (Char >= 'a' && Char <= 'z') || (Char >= '0' && Char <= '9') ||
           Char == '-' || Char == '.' || Char == '_' || Char == '~';
}

// Just past the head's start tag ("<head>" or "<head ...>", not "<header>"); npos when there is none.
std::size_t HeadStartTagEnd(std::string_view LowerPage) {
    // The search is case-sensitive, so the caller passes the page already in lower case.
    for (std::size_t At = LowerPage.find("<head"); At != std::string_view::npos; At = LowerPage.find("<head", At + 1)) {
        const std::size_t After = At + 5;
        if (After < LowerPage.size() &&
            (LowerPage[After] == '>' || std::isspace(static_cast<unsigned char>(LowerPage[After])))) {
            // A head tag that is never closed by ">" counts as no head at all.
            const std::size_t Close = LowerPage.find('>', After);
            return Close == std::string_view::npos ? Close : Close + 1;
        }
    }
    return std::string_view::npos;
}

} // namespace

AnsiString WithoutSurroundingQuotes(std::string_view Text) {
    // The size check keeps a lone quote as it is, since there the first and last character are the
    // same one. Only one pair is removed.
    if (Text.size() >= 2 && Text.front() == '"' && Text.back() == '"')
        Text = Text.substr(1, Text.size() - 2);
    return AnsiString(Text);
}

// Follows the usual Windows rules for splitting a command line, so the started program gets the
// argument back unchanged. For example, a\"b becomes "a\\\"b": the one backslash before the quote
// turns into two, and a third escapes the quote.
AnsiString QuoteCommandArgument(std::string_view Argument) {
    AnsiString Result = "\"";
    std::size_t Backslashes = 0;
    for (char Char : Argument) {
        if (Char == '\\') {
            // Backslashes are held back until the next character shows whether they stand before a
            // quote.
            ++Backslashes;
            continue;
        }
        // Backslashes count double only before a quote; the quote itself is escaped.
        Result.append(Char == '"' ? Backslashes * 2 + 1 : Backslashes, '\\');
        Backslashes = 0;
        Result += Char;
    }
    Result.append(Backslashes * 2, '\\');
    Result += '"';
    return Result;
}

// An empty argument is left out rather than passed as "". The length is checked after quoting,
// which can lengthen the text, and a line over the limit yields no value instead of a cut one.
std::optional<AnsiString> ProgramCommandLine(std::string_view Program, std::string_view Argument) {
    AnsiString Line = QuoteCommandArgument(Program);
    if (!Argument.empty())
        Line += " " + QuoteCommandArgument(Argument);
    if (Line.size() > MaxCommandLineLength)
        return std::nullopt;
    return Line;
}

AnsiString CheckerCommandLine(std::string_view Checker, std::string_view MessageFile, std::string_view WorkFile) {
    return QuoteCommandArgument(Checker) + " -q -m --char-encoding raw --output-xhtml true -f " +
           QuoteCommandArgument(MessageFile) + " " + QuoteCommandArgument(WorkFile);
}

AnsiString WithBaseAddress(std::string_view Page, std::string_view Folder) {
    AnsiString Address = "file:///";
    for (char Char : Folder)
        Address += Char == '\\' ? '/' : Char;
    if (!Address.empty() && Address.back() != '/')
        Address += '/';
    AnsiString Base = "<base href=\"";
    // "%" and "#" are legal in folder names but would be read as an escape or the start of a
    // fragment.
    for (char Char : Address) {
        // The address stands in a quoted attribute.
        if (Char == '"' || Char == '&' || Char == '<' || Char == ' ' || Char == '%' || Char == '#')
            Base += "%" + IntToHex(static_cast<unsigned char>(Char), 2);
        else
            Base += Char;
    }
    Base += "\">";
    AnsiString Result(Page);
    // The lower-case copy serves only the search. Its position is used in the original page, so
    // LowerCase must keep every byte in place.
    const std::size_t HeadEnd = HeadStartTagEnd(LowerCase(Page));
    if (HeadEnd == std::string::npos)
        return Base + Result;
    return Result.insert(HeadEnd, Base);
}

// With KeepEscapes, "a%20b c%" becomes "a%20b%20c%25": the complete escape stays, while the last
// "%" lacks two hex digits and is encoded. Without it the first "%" is encoded too, giving
// "a%2520b%20c%25".
AnsiString PercentEncode(std::string_view Text, std::string_view AlsoKept, bool KeepEscapes) {
    const auto IsHexDigit = [](char Char) { return std::isxdigit(static_cast<unsigned char>(Char)) != 0; };
    AnsiString Result;
    for (std::size_t Index = 0; Index < Text.size(); ++Index) {
        const char Char = Text[Index];
        // As a signed char, a byte above 127 would be negative and give a wrong hex value.
        const auto Byte = static_cast<unsigned char>(Char);
        const bool StartsEscape = KeepEscapes && Char == '%' && Index + 2 < Text.size() &&
                                  IsHexDigit(Text[Index + 1]) && IsHexDigit(Text[Index + 2]);
        if (IsUnreserved(Byte) || AlsoKept.find(Char) != std::string_view::npos || StartsEscape)
            Result += Char;
        else
            Result += "%" + IntToHex(Byte, 2);
    }
    return Result;
}

// Encoding keeps "&" and "#" in the keyword from ending the query: "C# & C" is sent as
// "C%23%20%26%20C".
AnsiString WebSearchAddress(TSearchEngine Engine, std::string_view Keyword) {
    const char* Query = "";
    switch (Engine) {
    case TSearchEngine::Google:
        Query = "https://www.google.com/search?q=";
        break;
    case TSearchEngine::Yahoo:
        Query = "https://search.yahoo.com/bin/query?p=";
        break;
    case TSearchEngine::Yandex:
        Query = "https://yandex.ru/yandsearch?text=";
        break;
    }
    return Query + PercentEncode(Keyword);
}

// The ids are those Windows reports as its platform id; an unknown one gives an empty name.
AnsiString SystemNameOfPlatform(unsigned PlatformId, unsigned MinorVersion) {
    switch (PlatformId) {
    case 0:
        return "Win 3.1 with Win32s";
    case 1:
        return MinorVersion != 0 ? "Windows 98" : "Windows 95";
    case 2:
        return "Windows NT";
    default:
        return {};
    }
}

// Blanks become "%20", not "+", which mail programs may show as a plus sign.
AnsiString FeedbackMailLink(std::string_view WindowCaption, std::string_view SystemName) {
    const AnsiString Subject = AnsiString(WindowCaption) + " win: " + AnsiString(SystemName);
    return "mailto:support@quillverse.org?Subject=" + PercentEncode(Subject) +
           "&Body=" + PercentEncode("Hello, Quillverse team! \r ");
}

// Only the first blank splits, so "p C:\My File.txt" prints "C:\My File.txt". Text without a blank
// is opened whole, and an unknown verb leaves Action without a value.
TRunBoxCommand ParseRunBoxCommand(std::string_view Text) {
    const std::size_t Blank = Text.find(' ');
    if (Blank == std::string_view::npos)
        return {AnsiString("Open"), AnsiString(Text)};
    const std::string_view Verb = Text.substr(0, Blank);
    TRunBoxCommand Command{std::nullopt, AnsiString(Text.substr(Blank + 1))};
    if (Verb == "r")
        Command.Action = "Open";
    else if (Verb == "p")
        Command.Action = "Print";
    else if (Verb == "e")
        Command.Action = "Explore";
    return Command;
}

// The opening text ends at the separator itself, not at an "@" before it, so a mail link or a CSS at-rule in
// it stays whole.
TSnippetTexts SplitSnippet(std::string_view Text) {
    // The first separator decides, and any later one stays in the closing text. "<b>@@@</b>" gives
    // "<b>" and "</b>"; without a separator the closing text is empty.
    const std::size_t Separator = Text.find(kSnippetSeparator);
    if (Separator == std::string_view::npos)
        return {AnsiString(Text), {}};
    return {AnsiString(Text.substr(0, Separator)), AnsiString(Text.substr(Separator + kSnippetSeparator.size()))};
}
