// The texts the main window hands to other programs and to the shell: program command lines, the run box's
// commands, the web searches' and the feedback mail's addresses, and the side panel's snippets.
#pragma once

#include "platform/core/Strings.h"

#include <optional>
#include <string_view>

// The longest command line the system starts, its terminating zero not counted.
inline constexpr std::size_t MaxCommandLineLength = 32766;

// Text without one pair of surrounding double quotes: when it begins with one, its first and last characters go.
AnsiString WithoutSurroundingQuotes(std::string_view Text);

// One argument as the started program's start-up code splits it back: in double quotes, with the backslashes
// before a quote doubled and every quote inside escaped.
AnsiString QuoteCommandArgument(std::string_view Argument);

// The quoted program followed by the quoted argument (none when the argument is empty); nothing when the line
// would exceed what the system starts, so a cut line never starts another program or file.
std::optional<AnsiString> ProgramCommandLine(std::string_view Program, std::string_view Argument);

// The checker's line: tidy, by its full path, fixes the work file in place and writes its messages to a file
// of their own.
AnsiString CheckerCommandLine(std::string_view Checker, std::string_view MessageFile, std::string_view WorkFile);

// A page moved away from its folder with a base address, so its relative links still reach that folder's files:
// a "<base href>" right after the head's start tag, or at the very start when the page has no head.
AnsiString WithBaseAddress(std::string_view Page, std::string_view Folder);

// Every byte but the letters, digits, "-._~" and those of AlsoKept as "%" and two upper-case hexadecimal
// digits. With KeepEscapes a "%" followed by two hexadecimal digits is an escape already typed and stays.
AnsiString PercentEncode(std::string_view Text, std::string_view AlsoKept = {}, bool KeepEscapes = false);

enum class TSearchEngine { Google, Yahoo, Yandex };
// The engine's query address with the keyword encoded as one value.
AnsiString WebSearchAddress(TSearchEngine Engine, std::string_view Keyword);

// The system name of the feedback mail's subject from the version record's platform and minor version.
AnsiString SystemNameOfPlatform(unsigned PlatformId, unsigned MinorVersion);
// The mail link that starts a new feedback mail; subject and body encoded.
AnsiString FeedbackMailLink(std::string_view WindowCaption, std::string_view SystemName);

// A command typed in the run box: the launcher's verb and the file it starts. No Action: the verb is not one the
// box knows, and the help text is shown instead.
struct TRunBoxCommand {
    std::optional<AnsiString> Action;
    AnsiString FileName;
};
TRunBoxCommand ParseRunBoxCommand(std::string_view Text);
inline constexpr char RunBoxHelpText[] =
    "\rp [filename] - print file\rr [filename] - run file\re [filename] - expolore file";

// A snippet's opening and closing texts: split at the first "@@@", or the whole text and nothing.
struct TSnippetTexts {
    AnsiString Opening;
    AnsiString Closing;
};
TSnippetTexts SplitSnippet(std::string_view Text);
