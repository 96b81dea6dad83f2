// The web site wizard's pages: the head they share, each page's text and file, and the checks of the work folder
// and the file names that run before any page is written. Built texts break lines with a carriage return alone.
#pragma once

#include "platform/core/Strings.h"

#include <optional>
#include <string_view>
#include <vector>

struct TSiteAuthor {
    AnsiString FirstName;
    AnsiString LastName;
    AnsiString EMail;
    AnsiString Description;
    AnsiString Keywords;
};

// A row of the page list.
struct TSitePageRow {
    AnsiString Title;
    AnsiString FileName;
    bool Script = false;
};

struct TSiteInput {
    TSiteAuthor Author;
    AnsiString Folder;
    // The logo picture's path, when the site has one.
    std::optional<AnsiString> Logo;
    std::vector<TSitePageRow> Pages;
    AnsiString Script;
};

// The document type, the creation and author comments and the meta data; Created is the date and time as text.
AnsiString BuildSiteHead(const TSiteAuthor& Author, std::string_view Created);
// Head, the row's title, the logo and the script when the row asks for it, and the closing tags.
AnsiString BuildSitePage(std::string_view Head, const TSitePageRow& Row, const std::optional<AnsiString>& Logo,
                         std::string_view Script);

// Why pages cannot go into Folder: a name with characters no folder name holds, or a ".." that climbs out of
// it; none when they can.
std::optional<AnsiString> SiteFolderProblem(std::string_view Folder);
// Why the list cannot be written, one line per page in trouble: no file name, a name that is not a plain name of
// a file in the folder (a character no file name holds, "..", a trailing dot or blank, a device of the system),
// or a name that another row has too; empty when every page can be written.
std::vector<AnsiString> SitePageListProblems(const std::vector<TSitePageRow>& Pages);

struct TSitePage {
    AnsiString Path;
    // What the file holds: each line of the page, the last one too, ended by carriage return and line feed, as a
    // document's lines are saved.
    AnsiString FileText;
};
// Every page of the list in its order, its path in Folder.
std::vector<TSitePage> BuildSitePages(const TSiteInput& Input, std::string_view Created);

// Text whose lines may end in CR LF, a lone CR or a lone LF, with each line end written as CR LF.
AnsiString WithCrLfLineEnds(std::string_view Text);
