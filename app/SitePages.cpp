// The web site wizard's pages and the checks of their names.
#include "app/SitePages.h"

#include "app/WizardTexts.h"
#include "platform/core/Files.h"

#include <algorithm>
#include <array>

namespace {

// Checks a site's folder and file names and builds the text of its pages, without touching the
// disk itself. The checks return their findings as texts, and the builders do not repeat them, so
// a caller has to ask SiteFolderProblem and SitePageListProblems before it uses the paths.
// BuildSitePages then makes one head for the whole site, completes it for each row and turns the
// line ends into CR LF as the last step.
constexpr std::string_view NotInFileNames = "\\/:*?\"<>|";

// The cast matters where char is signed: a byte such as 0xE9 would be negative there and count as
// a control character.
bool HasControlCharacter(std::string_view Name) {
    return std::any_of(Name.begin(), Name.end(), [](char C) { return static_cast<unsigned char>(C) < 32; });
}

// CON, PRN, AUX, NUL, COM1-9 and LPT1-9 name devices whatever extension follows them.
bool NamesDevice(std::string_view Name) {
    // Only the part before the first dot counts, so "con .tar.htm" gives "CON". Without a dot,
    // find returns npos and substr takes the whole name.
    const AnsiString Stem = UpperCase(TrimRight(Name.substr(0, Name.find('.'))));
    constexpr std::array<std::string_view, 4> Devices{"CON", "PRN", "AUX", "NUL"};
    if (std::find(Devices.begin(), Devices.end(), Stem) != Devices.end())
        return true;
    // The size test comes first, so that Stem[3] exists. "COM10" has five characters and "COM0"
    // ends outside 1 to 9, so neither matches.
    return Stem.size() == 4 && (Stem.starts_with("COM") || Stem.starts_with("LPT")) && Stem[3] >= '1' && Stem[3] <= '9';
}

// The first rule broken decides the text, so a name with several problems is reported for one of
// them.
std::optional<AnsiString> FileNameProblem(std::string_view Name) {
    if (Name.empty())
        return "there is no file name";
    if (Name.find_first_of(NotInFileNames) != std::string_view::npos || HasControlCharacter(Name))
        return "a file name cannot hold \\ / : * ? \" < > |";
    if (Name.find("..") != std::string_view::npos)
        return "a file name cannot hold \"..\"";
    // back() needs at least one character; the test for an empty name above has to stay ahead of
    // it.
    if (Name.back() == '.' || Name.back() == ' ')
        return "a file name cannot end in a dot or a blank";
    if (NamesDevice(Name))
        return "the name is a device of the system";
    return std::nullopt;
}

AnsiString PageProblem(const TSitePageRow& Row, std::string_view Problem) {
    return "Page \"" + Row.Title + "\", file \"" + Row.FileName + "\": " + AnsiString(Problem) + ".";
}

} // namespace

// The head element is left open on purpose: BuildSitePage puts the row's title behind this text
// and closes the element.
AnsiString BuildSiteHead(const TSiteAuthor& Author, std::string_view Created) {
    return "<!DOCTYPE HTML PUBLIC \"-//W3C//DTD HTML 4.0 Transitional//EN\">\r\r<!--Site Create " +
           AnsiString(Created) + "-->\r<!-- Author: " + Author.FirstName + " " + Author.LastName +
           " E-Mail: " + Author.EMail +
           "-->\r\r<html>\r<head>\r<META NAME=\"description\" CONTENT=" + QuotedAttribute(Author.Description) +
           ">\r<META NAME=\"generator\" CONTENT=\"Quillverse 1.0\">\r<META NAME=\"keywords\" CONTENT=" +
           QuotedAttribute(Author.Keywords) + ">\r";
}

// A title holds no tags, so escaping it keeps what the browser shows and keeps a typed "</title>" from ending it.
AnsiString BuildSitePage(std::string_view Head, const TSitePageRow& Row, const std::optional<AnsiString>& Logo,
                         std::string_view Script) {
    AnsiString Page = AnsiString(Head) + "<title>" + HtmlAttributeValue(Row.Title) + "</title>\r</head>\r<body>\r";
    if (Logo)
        Page += "<img src=" + QuotedAttribute("file:///" + *Logo) +
                " width=\"\" height=\"\" border=\"0\" alt=" + QuotedAttribute(ExtractFileName(*Logo)) + ">\r\r";
    if (Row.Script)
        Page += AnsiString(Script) + "\r";
    return Page + "</body>\r</html>";
}

std::optional<AnsiString> SiteFolderProblem(std::string_view Folder) {
    // A drive's colon is the only one a folder's path holds.
    const std::string_view AfterDrive = Folder.size() >= 2 && Folder[1] == ':' ? Folder.substr(2) : Folder;
    if (AfterDrive.find_first_of(":*?\"<>|") != std::string_view::npos || HasControlCharacter(Folder))
        return "The work folder \"" + AnsiString(Folder) + "\" holds a character no folder name holds.";
    // Looks at each part between separators, so ".." is refused only as a whole part:
    // "C:\site\..\x" is refused, "C:\a..b" is not. After the last part Start becomes Folder.size()
    // + 1, which ends the loop.
    std::size_t Start = 0;
    while (Start <= Folder.size()) {
        std::size_t End = Folder.find_first_of("\\/", Start);
        if (End == std::string_view::npos)
            End = Folder.size();
        if (Folder.substr(Start, End - Start) == "..")
            return "The work folder \"" + AnsiString(Folder) + "\" climbs with \"..\".";
        Start = End + 1;
    }
    return std::nullopt;
}

std::vector<AnsiString> SitePageListProblems(const std::vector<TSitePageRow>& Pages) {
    std::vector<AnsiString> Problems;
    for (std::size_t Index = 0; Index < Pages.size(); ++Index) {
        const TSitePageRow& Row = Pages[Index];
        if (const std::optional<AnsiString> Problem = FileNameProblem(Row.FileName)) {
            Problems.push_back(PageProblem(Row, *Problem));
            // One line per page is enough, and a row refused here needs no search for its name
            // among the earlier rows.
            continue;
        }
        // The comparison ignores case, as Windows file names do. Only earlier rows are searched,
        // so of "a.htm" and "A.HTM" the second is reported and the first is not.
        const auto SameName = [&](const TSitePageRow& Other) { return SameText(Other.FileName, Row.FileName); };
        if (std::any_of(Pages.begin(), Pages.begin() + static_cast<std::ptrdiff_t>(Index), SameName))
            Problems.push_back(PageProblem(Row, "an earlier page is written to this file"));
    }
    return Problems;
}

std::vector<TSitePage> BuildSitePages(const TSiteInput& Input, std::string_view Created) {
    const AnsiString Head = BuildSiteHead(Input.Author, Created);
    std::vector<TSitePage> Pages;
    // The added carriage return ends the last line, which BuildSitePage leaves open after
    // "</html>".
    for (const TSitePageRow& Row : Input.Pages)
        Pages.push_back({IncludeTrailingBackslash(Input.Folder) + Row.FileName,
                         WithCrLfLineEnds(BuildSitePage(Head, Row, Input.Logo, Input.Script) + "\r")});
    return Pages;
}

AnsiString WithCrLfLineEnds(std::string_view Text) {
    AnsiString Result;
    Result.reserve(Text.size() + Text.size() / 16);
    for (std::size_t At = 0; At < Text.size(); ++At) {
        const char C = Text[At];
        if (C == '\r' || C == '\n') {
            Result += "\r\n";
            // The line feed of a CR LF pair is skipped, or the pair would count as two line ends.
            // "a\r\r\nb" therefore gets two: one for the lone CR and one for the pair.
            if (C == '\r' && At + 1 < Text.size() && Text[At + 1] == '\n')
                ++At;
        } else {
            Result += C;
        }
    }
    return Result;
}
