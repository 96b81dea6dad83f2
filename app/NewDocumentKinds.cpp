// The New Document wizard's kinds of document and their skeletons.
#include "app/NewDocumentKinds.h"

#include <array>

namespace {

using H = TNewDocHighlighter;
using L = TDocLanguage;

// The order is that of the list on screen, and the codes do not follow it: "4" stands after "6",
// and "8" before "7". The code, not the position, ties an entry to its skeleton, so entries may be
// moved but not renumbered alone. The array's size has to grow with a new entry.
constexpr std::array<TNewDocumentKind, 9> kKinds{{
    {"CSS File", "1", H::Set, L::dlCss},
    {"HTML Document", "2", H::Set, L::dlHTML},
    {"Java Script", "3", H::Set, L::dlJava},
    {"Perl Document", "5", H::Set, L::dlPerl},
    {"PHP Document", "6", H::Set, L::dlPHP},
    {"Text Document", "4", H::Remove, L::dlText},
    {"XHTML Document", "8", H::Keep, L::dlText},
    {"XML Document", "7", H::Set, L::dlXML},
    {"WML Document", "9", H::Set, L::dlXML},
}};

constexpr char kCreated[] = "<!-- Creation date: ";
// An XML declaration must be the very first thing in a document, so the date comment comes after
// it. The carriage return is already included here, unlike in the doctype texts.
constexpr char kXmlDeclaration[] = "<?xml version=\"1.0\" encoding=\"windows-1251\"?>\r";
constexpr char kXhtmlDoctype[] = "<!DOCTYPE html PUBLIC \"-//W3C//DTD XHTML 1.1//EN\"   "
                                 "\"http://www.w3.org/TR/xhtml11/DTD/xhtml11.dtd\">";
constexpr char kXhtmlStartTag[] = "<html xmlns=\"http://www.w3.org/1999/xhtml\">";
constexpr char kWmlDoctype[] = "<!DOCTYPE wml PUBLIC \"-//WAPFORUM//DTD WML 1.2//EN\" "
                               "\"http://www.wapforum.org/DTD/wml12.dtd\">";

// Adds no line breaks of its own: Before has to end with one and After to begin with one. "A\r",
// "1 May" and "\rB" give "A\r<!-- Creation date: 1 May -->\rB". Created goes in as it is.
AnsiString Dated(std::string_view Before, std::string_view Created, std::string_view After) {
    AnsiString Text(Before);
    Text += kCreated;
    Text += Created;
    Text += " -->";
    Text += After;
    return Text;
}

} // namespace

// The span looks into a constant table that lasts as long as the program, as do the entries the
// two searches return; callers keep no copy and free nothing.
std::span<const TNewDocumentKind> NewDocumentKinds() {
    return kKinds;
}

const TNewDocumentKind* NewDocumentKindOfCaption(std::string_view Caption) {
    for (const TNewDocumentKind& Kind : kKinds)
        if (Kind.Caption == Caption)
            return &Kind;
    return nullptr;
}

// The template's code "10" has no entry in the table, so it gives null here and must be told apart
// by the caller.
const TNewDocumentKind* NewDocumentKindOfCode(std::string_view Code) {
    for (const TNewDocumentKind& Kind : kKinds)
        if (Kind.Code == Code)
            return &Kind;
    return nullptr;
}

std::optional<AnsiString> NewDocumentKindSkeleton(std::string_view Code, std::string_view Created) {
    if (Code == "1")
        return Dated("<STYLE type=\"text/css\">\r", Created, "\r{\r\r}{\r</STYLE>");
    if (Code == "2")
        return NewDocumentSkeleton(Created);
    if (Code == "3")
        return Dated("/*\r**\r** Program Description\r**\r*/\r", Created,
                     "\rclass Program\r    public static void main(String[] vArgs) {\r\r}{");
    // An empty text, not an absent one: a text document does have a skeleton, with nothing in it,
    // while nullopt means the code is unknown here.
    if (Code == "4")
        return AnsiString();
    if (Code == "5")
        return Dated("#!/usr/bin/perl\r", Created, "");
    if (Code == "6")
        return Dated("<html>\r", Created,
                     "\r<head>\r<title>Untitled</title>\r</head>\r<body>\r<!-- You document body -->\r\r<?php\r\r"
                     "?></body>\r</html>");
    if (Code == "7")
        return Dated(kXmlDeclaration, Created, "");
    // The leading AnsiString makes the plus signs join strings, as two character arrays cannot be
    // added. The joined text is a temporary that lives until Dated has copied it.
    if (Code == "8")
        return Dated(kXmlDeclaration, Created,
                     AnsiString("\r") + kXhtmlDoctype + "\r" + kXhtmlStartTag +
                         "\r<head>\r<title>Untitled</title>\r</head>\r<body>\r<!-- You document body -->\r</body>\r"
                         "</html>");
    // Written out because kXmlDeclaration names an encoding and this declaration does not.
    if (Code == "9")
        return Dated("<?xml version=\"1.0\"?>\r", Created,
                     AnsiString("\r") + kWmlDoctype + "\r<wml>\r<card>\r\r</card>\r</wml>");
    return std::nullopt;
}
