// The HTML line scanner: its character tables, tag words, named character references and routines.
#include "highlighters/SrcHighlighterHtml.h"

#include <algorithm>
#include <array>
#include <vector>

namespace {

// Splits a line of HTML into tokens, with fRange telling each ScanToken call what the one before
// left open. In text, TextProc runs up to the next '<' or character reference, and a reference
// found there is left to AmpersandProc through rsAmpersand and fAndCode. A '<' starts a comment,
// an ASP block or a tag; inside a tag the state goes from rsKey to rsParam, to rsValue after '=',
// and back to rsText at '>'. Tag words are looked up in a hash table built once from TagWords and
// shared by the highlighters.
constexpr int TagTableSize = 244;
// Must lie outside the indexes of NamedReferences, where 0 already means "&Alpha;".
constexpr int NoReference = -1;

// Letters weigh 1..26 without regard to case; '!' and '/' weigh what lets them lead a tag word.
const TSrcHashWeights& HtmlWeights() noexcept {
    static const TSrcHashWeights Weights = [] {
        TSrcHashWeights W = StandardHashWeights();
        // A weight of 0 ends the letter run in TagHash, so an underscore is never part of a tag
        // word.
        W['_'] = 0;
        // Both marks weigh more than 121, the sum of the heaviest unmarked words (BLOCKQUOTE and
        // PLAINTEXT), so marked words hash above plain ones: "B" gives 2, "/B" 124 and "!DOCTYPE"
        // 211.
        W['!'] = 123;
        W['/'] = 122;
        return W;
    }();
    return Weights;
}

// A tag word is a run of letters, '!' and '/' followed by a run of digits; the digits add their values.
// Every hash from the table size up means the same (no tag word), so the sum stops growing there and a
// word of any length cannot overflow it.
int TagHash(const char* Word, int& Length) noexcept {
    const TSrcHashWeights& Weights = HtmlWeights();
    // The heaviest listed word, "/BLOCKQUOTE", gives 122 + 121 = 243, one below the cap. A heavier
    // new word needs a larger table.
    const auto Add = [](int Hash, int Weight) { return std::min(Hash + Weight, TagTableSize); };
    int Hash = 0;
    int I = 0;
    // The cast matters where char is signed: a byte such as 0xE9 would otherwise index the weights
    // below zero.
    for (; Weights[static_cast<unsigned char>(Word[I])] != 0; ++I)
        Hash = Add(Hash, Weights[static_cast<unsigned char>(Word[I])]);
    // For "/H1" the first loop gives 122 + 8 and this one adds 1, so the hash is 131 and Length is
    // 3.
    for (; IsDigit(static_cast<unsigned char>(Word[I])); ++I)
        Hash = Add(Hash, Word[I] - '0');
    Length = I;
    return Hash;
}

// Closing tags have entries of their own, since the slash is part of the word. Elements such as
// BR, IMG and INPUT have no closing entry, so "/BR" is not found.
constexpr std::string_view TagWords[] = {
    "A",         "ABBR",     "ACRONYM",   "ADDRESS",    "APPLET",   "AREA",      "B",         "BASE",     "BASEFONT",
    "BGSOUND",   "BIG",      "BLINK",     "BLOCKQUOTE", "BODY",     "BR",        "BUTTON",    "CAPTION",  "CENTER",
    "CITE",      "CODE",     "COL",       "COLGROUP",   "COMMENT",  "DD",        "DEL",       "DFN",      "DIR",
    "DIV",       "DL",       "DT",        "EM",         "EMBED",    "FIELDSET",  "FONT",      "FORM",     "FRAME",
    "FRAMESET",  "H1",       "H2",        "H3",         "H4",       "H5",        "H6",        "HEAD",     "HR",
    "HTML",      "I",        "IFRAME",    "ILAYER",     "IMG",      "INPUT",     "INS",       "ISINDEX",  "KBD",
    "KEYGEN",    "LABEL",    "LAYER",     "LEGEND",     "LI",       "LINK",      "LISTING",   "MAP",      "MARQUEE",
    "MENU",      "META",     "MULTICOL",  "NEXTID",     "NOBR",     "NOEMBED",   "NOFRAMES",  "NOLAYER",  "NOSCRIPT",
    "OBJECT",    "OL",       "OPTION",    "P",          "PARAM",    "PLAINTEXT", "PRE",       "Q",        "S",
    "SAMP",      "SCRIPT",   "SELECT",    "SERVER",     "SMALL",    "SPACER",    "SPAN",      "STRIKE",   "STRONG",
    "STYLE",     "SUB",      "SUP",       "TABLE",      "TBODY",    "TD",        "TEXTAREA",  "TFOOT",    "TH",
    "THEAD",     "TITLE",    "TR",        "TT",         "U",        "UL",        "VAR",       "WBR",      "XMP",
    "/A",        "/ABBR",    "/ACRONYM",  "/ADDRESS",   "/APPLET",  "/B",        "/BIG",      "/BLINK",   "/BLOCKQUOTE",
    "/BODY",     "/BUTTON",  "/CAPTION",  "/CENTER",    "/CITE",    "/CODE",     "/COLGROUP", "/COMMENT", "/DD",
    "/DEL",      "/DFN",     "/DIR",      "/DIV",       "/DL",      "/DT",       "/EM",       "/EMBED",   "/FIELDSET",
    "/FONT",     "/FORM",    "/FRAMESET", "/H1",        "/H2",      "/H3",       "/H4",       "/H5",      "/H6",
    "/HEAD",     "/HTML",    "/I",        "/IFRAME",    "/ILAYER",  "/INS",      "/KBD",      "/LABEL",   "/LAYER",
    "/LEGEND",   "/LI",      "/LISTING",  "/MAP",       "/MARQUEE", "/MENU",     "/MULTICOL", "/NOBR",    "/NOEMBED",
    "/NOFRAMES", "/NOLAYER", "/NOSCRIPT", "/OBJECT",    "/OL",      "/OPTION",   "/P",        "/PRE",     "/Q",
    "/S",        "/SAMP",    "/SCRIPT",   "/SELECT",    "/SERVER",  "/SMALL",    "/SPAN",     "/STRIKE",  "/STRONG",
    "/STYLE",    "/SUB",     "/SUP",      "/TABLE",     "/TBODY",   "/TD",       "/TEXTAREA", "/TFOOT",   "/TH",
    "/THEAD",    "/TITLE",   "/TR",       "/TT",        "/U",       "/UL",       "/VAR",      "/XMP",     "!DOCTYPE",
};

// Built on the first call and kept until the program ends, so the address the constructor passes
// on stays valid for each highlighter.
const TSrcKeywordTable& TagTable() {
    static const TSrcKeywordTable Table = [] {
        std::vector<TSrcKeyword> Keywords;
        for (std::string_view Word : TagWords)
            Keywords.push_back({Word, TSrcHTMLHighlighter::tkKey});
        // Hash and comparison must agree on case: "body" and "BODY" both hash to 46 and then
        // compare as equal.
        return TSrcKeywordTable(TagTableSize, Keywords, TagHash, HtmlWeights(), TSrcKeywordTable::TCase::Insensitive);
    }();
    return Table;
}

// Tried in this order; of two entries differing only in case the first wins.
constexpr std::string_view NamedReferences[] = {
    "&Alpha;",  "&Beta;",    "&Gamma;",   "&Delta;",  "&Epsilon;",  "&Zeta;",    "&Eta;",    "&Theta;",  "&Iota;",
    "&Kappa;",  "&Lambda;",  "&Mu;",      "&Nu;",     "&Xi;",       "&Omicron;", "&Pi;",     "&Rho;",    "&Sigma;",
    "&Tau;",    "&Upsilon;", "&Phi;",     "&Chi;",    "&Psi;",      "&Omega;",   "&alpha;",  "&beta;",   "&gamma;",
    "&delta;",  "&epsilon;", "&zeta;",    "&eta;",    "&theta;",    "&iota;",    "&kappa;",  "&lambda;", "&mu;",
    "&nu;",     "&xi;",      "&omicron;", "&pi;",     "&rho;",      "&sigmaf;",  "&sigma;",  "&tau;",    "&upsilon;",
    "&phi;",    "&chi;",     "&psi;",     "&omega;",  "&thetasym;", "&upsih;",   "&piv;",    "&bull;",   "&hellip;",
    "&prime;",  "&Prime;",   "&oline;",   "&frasl;",  "&weierp;",   "&image;",   "&real;",   "&trade;",  "&alefsym;",
    "&larr;",   "&uarr;",    "&rarr;",    "&darr;",   "&harr;",     "&crarr;",   "&lArr;",   "&uArr;",   "&rArr;",
    "&dArr;",   "&hArr;",    "&forall;",  "&part;",   "&exist;",    "&empty;",   "&nabla;",  "&isin;",   "&notin;",
    "&ni;",     "&prod;",    "&sum;",     "&minus;",  "&lowast;",   "&radic;",   "&prop;",   "&infin;",  "&ang;",
    "&and;",    "&or;",      "&cap;",     "&cup;",    "&int;",      "&there4;",  "&sim;",    "&cong;",   "&asymp;",
    "&ne;",     "&equiv;",   "&le;",      "&ge;",     "&sub;",      "&sup;",     "&nsub;",   "&sube;",   "&supe;",
    "&oplus;",  "&otimes;",  "&perp;",    "&sdot;",   "&lceil;",    "&rceil;",   "&lfloor;", "&rfloor;", "&lang;",
    "&rang;",   "&loz;",     "&spades;",  "&clubs;",  "&hearts;",   "&diams;",   "&lsquo;",  "&rsquo;",  "&sbquo;",
    "&ldquo;",  "&rdquo;",   "&bdquo;",   "&dagger;", "&Dagger;",   "&permil;",  "&lsaquo;", "&rsaquo;", "&quot;",
    "&amp;",    "&lt;",      "&gt;",      "&ndash;",  "&mdash;",    "&nbsp;",    "&thinsp;", "&ensp;",   "&emsp;",
    "&iexcl;",  "&cent;",    "&pound;",   "&curren;", "&yen;",      "&brvbar;",  "&brkbar;", "&sect;",   "&uml;",
    "&die;",    "&copy;",    "&ordf;",    "&laquo;",  "&not;",      "&shy;",     "&reg;",    "&macr;",   "&hibar;",
    "&deg;",    "&plusmn;",  "&sup2;",    "&sup3;",   "&acute;",    "&micro;",   "&para;",   "&middot;", "&cedil;",
    "&sup1;",   "&ordm;",    "&raquo;",   "&frac14;", "&frac12;",   "&frac34;",  "&iquest;", "&Agrave;", "&Aacute;",
    "&Acirc;",  "&Atilde;",  "&Auml;",    "&Aring;",  "&AElig;",    "&Ccedil;",  "&Egrave;", "&Eacute;", "&Ecirc;",
    "&Euml;",   "&Igrave;",  "&Iacute;",  "&Icirc;",  "&Iuml;",     "&ETH;",     "&Ntilde;", "&Ograve;", "&Oacute;",
    "&Ocirc;",  "&Otilde;",  "&Ouml;",    "&times;",  "&Oslash;",   "&Ugrave;",  "&Uacute;", "&Ucirc;",  "&Uuml;",
    "&Yacute;", "&THORN;",   "&szlig;",   "&agrave;", "&aacute;",   "&acirc;",   "&atilde;", "&auml;",   "&aring;",
    "&aelig;",  "&ccedil;",  "&egrave;",  "&eacute;", "&ecirc;",    "&euml;",    "&igrave;", "&iacute;", "&icirc;",
    "&iuml;",   "&eth;",     "&ntilde;",  "&ograve;", "&oacute;",   "&ocirc;",   "&otilde;", "&ouml;",   "&divide;",
    "&oslash;", "&ugrave;",  "&uacute;",  "&ucirc;",  "&uuml;",     "&yacute;",  "&thorn;",  "&yuml;",   "&euro;",
    "&OElig;",  "&oelig;",   "&scaron;",  "&Scaron;", "&fnof;",     "&circ;",
};

// Changes ASCII letters only, whatever the locale; a byte above 127 comes back as it is.
unsigned char AsciiUpper(unsigned char C) noexcept {
    return C >= 'a' && C <= 'z' ? static_cast<unsigned char>(C - 32) : C;
}

// Compares up to the first difference, so it never reads past a terminating zero in Text.
bool StartsWithIgnoringCase(const char* Text, std::string_view Prefix) noexcept {
    // The ';' that ends each reference is compared too, so "&sub;" does not match the start of
    // "&sube;", and "&lt" without its semicolon matches nothing.
    for (std::size_t I = 0; I < Prefix.size(); ++I)
        if (AsciiUpper(static_cast<unsigned char>(Text[I])) != AsciiUpper(static_cast<unsigned char>(Prefix[I])))
            return false;
    return true;
}

constexpr const char* SampleSource = "<!-- Syntax highlighting -->\r\n"
                                     "\r\n"
                                     "<html>\r\n"
                                     "<body bgcolor=\"red\">\r\n"
                                     " <% out.println(\"Hello World\"); %>\r\n"
                                     " <invalid>Sample HTML code &copy; 2001</invalid>\r\n"
                                     "</body>\r\n"
                                     "</html>";

// Right only while tkValue is the last enumerator: it is 11, so the count is 12.
constexpr std::uint8_t TokenKindCount = TSrcHTMLHighlighter::tkValue + 1;

} // namespace

// The rows are compile-time constants in static storage, so the span outlives the call and can be
// read during start-up, whatever the order of initialisation. tkNull has no row; tkString and
// tkValue share one, so a quoted string looks the same with or without '=' before it.
std::span<const TSrcAttributeSpec> TSrcHTMLHighlighter::AttributeTable() {
    static constexpr TSrcAttributeSpec Table[] = {
        {"ASPAttri", SrcAttrName::Asp, {tkASP}, daNone, {}, TColor(0x000000), clYellow},
        {"CommentAttri", SrcAttrName::Comment, {tkComment}, daComment},
        {"IdentifierAttri", SrcAttrName::Identifier, {tkIdentifier}, daIdentifier, {fsBold}},
        {"KeyAttri", SrcAttrName::ReservedWord, {tkKey}, daKeyword, {fsBold}, TColor(0xFF0080)},
        {"SpaceAttri", SrcAttrName::Space, {tkSpace}, daWhitespace},
        {"SymbolAttri", SrcAttrName::Symbol, {tkSymbol}, daSymbol, {fsBold}},
        {"TextAttri", SrcAttrName::Text, {tkText}},
        {"UndefKeyAttri", SrcAttrName::UnknownWord, {tkUndefKey}, daNone, {fsBold}, clRed},
        {"ValueAttri", SrcAttrName::Value, {tkString, tkValue}, daNone, {}, TColor(0xFF8000)},
        {"AndAttri", SrcAttrName::EscapeAmpersand, {tkAmpersand}, daNone, {fsBold}, clLime},
    };
    return Table;
}

// A scan with nothing carried over starts in rsText. tkNull is the kind that marks the end of a
// line, so no routine here may leave it on a token inside the line; see AmpersandProc.
TSrcHTMLHighlighter::TSrcHTMLHighlighter(TComponent* AOwner)
    : TSrcScannerHighlighter(AOwner, {.Attributes = AttributeTable(),
                                      .TokenKindCount = TokenKindCount,
                                      .EolKind = tkNull,
                                      .SpaceKind = tkSpace,
                                      .SymbolKind = tkSymbol,
                                      .IdentifierKind = tkIdentifier,
                                      .HasRange = true,
                                      .InitialRange = rsText,
                                      .TabEndsSpace = true,
                                      .Keywords = &TagTable(),
                                      .NonKeywordKind = tkUndefKey}) {

    MakeMethodTables();
    InitDefaultFilter("HTML Document (*.htm,*.html)|*.htm;*.html");
}

// The table knows characters only, so IdentProc and StringProc consult fRange themselves. A '"',
// '=' or '>' in plain text never gets here, because TextProc consumes it.
void TSrcHTMLHighlighter::MakeMethodTables() {
    SetCommonProcs(&TSrcHTMLHighlighter::IdentProc);
    SetProc('"', &TSrcHTMLHighlighter::StringProc);
    SetProc('&', &TSrcHTMLHighlighter::AmpersandProc);
    SetProc('<', &TSrcHTMLHighlighter::BraceOpenProc);
    SetProc('=', &TSrcHTMLHighlighter::EqualProc);
    SetProc('>', &TSrcHTMLHighlighter::BraceCloseProc);
}

// The index belongs to the place where TextProc found it. Kept for another place, it would move
// Run by the length of a reference that is not there.
void TSrcHTMLHighlighter::ClearPendingToken() {
    fAndCode = NoReference;
}

AnsiString TSrcHTMLHighlighter::GetLanguageName() const {
    return "HTML document";
}

AnsiString TSrcHTMLHighlighter::GetSampleSource() const {
    return SampleSource;
}

// Comments, ASP blocks and text come before the character table, because quotes and '=' mean
// nothing special in them. The tag states and rsAmpersand use the table; in rsAmpersand the
// current character is the '&' where TextProc stopped.
void TSrcHTMLHighlighter::ScanToken() {
    switch (fRange) {
    case rsASP:
        ASPProc();
        break;
    case rsComment:
        CommentProc();
        break;
    case rsText:
        TextProc();
        break;
    default:
        ScanCurrentChar();
    }
}

// Expects Run to stand on '&'. The text "&alpha;" returns the index of "&Alpha;", which is enough
// for AmpersandProc: it takes only the length, 7 for both.
int TSrcHTMLHighlighter::NamedReferenceAt() const noexcept {
    // Only entries whose name starts with the same letter (ignoring case) can match; each letter's entries
    // keep table order, so the first match is the one a search of the whole table finds.
    static_assert(std::size(NamedReferences) <= 256, "entry indexes are stored in a byte");
    static const auto ByFirstLetter = [] {
        std::array<std::vector<std::uint8_t>, 256> Entries;
        for (std::size_t I = 0; I < std::size(NamedReferences); ++I)
            Entries[AsciiUpper(static_cast<unsigned char>(NamedReferences[I][1]))].push_back(
                static_cast<std::uint8_t>(I));
        return Entries;
    }();
    // The character after "&" is at most the line's terminating zero.
    const char* Text = LinePtr(Run);
    // Names start with a letter, so the list for the terminating zero is empty and an '&' at the
    // line's end finds nothing.
    for (const std::uint8_t I : ByFirstLetter[AsciiUpper(static_cast<unsigned char>(Text[1]))])
        if (StartsWithIgnoringCase(Text, NamedReferences[I]))
            return I;
    return NoReference;
}

// For "a&lt;b" this takes "a" and sets rsAmpersand, AmpersandProc takes the four characters of
// "&lt;", and the next call here takes "b". When a reference comes first, the text token is empty,
// but the changed state still lets the next call move on.
void TSrcHTMLHighlighter::TextProc() {
    // Tabs, line breaks and the terminating zero go to the table's routines; a blank (32) stays in
    // the text.
    if (Current() < 32 || Current() == '<') {
        ScanCurrentChar();
        return;
    }
    fTokenID = tkText;
    for (;;) {
        const unsigned char C = Current();
        if (C < 32 || C == '<')
            return;
        if (C == '&') {
            if (At(Run + 1) == '#') {
                // Looks ahead with End and leaves Run on the '&', so that the text token ends
                // before the reference. For "&#169;" End stops at the ';'.
                int End = Run + 2;
                while (IsDigit(At(End)))
                    ++End;
                if (At(End) != ';') {
                    // Not a reference: the "&#" and its digits stay text, and a new text token follows.
                    Run = End;
                    // "&#12a" ends this token after "&#12" and the next starts at "a". Run has
                    // moved by at least two, so the scan cannot stall.
                    return;
                }
                // Having no index tells AmpersandProc that the reference is numeric.
                fAndCode = NoReference;
                fRange = rsAmpersand;
                return;
            }
            const int Code = NamedReferenceAt();
            if (Code != NoReference) {
                fAndCode = Code;
                fRange = rsAmpersand;
                return;
            }
        }
        ++Run;
    }
}

void TSrcHTMLHighlighter::AmpersandProc() {
    if (fAndCode != NoReference) {
        fTokenID = tkAmpersand;
        Run += static_cast<int>(NamedReferences[static_cast<std::size_t>(fAndCode)].size());
    } else if (At(Run + 1) == '#') {
        Run += 2;
        while (IsDigit(Current()))
            ++Run;
        fTokenID = tkText;
        // TextProc has already seen the ';', but an "&#" inside a tag comes here unchecked and
        // without a ';' stays text.
        if (Current() == ';') {
            ++Run;
            fTokenID = tkAmpersand;
        }
    } else if (fTokenID == tkNull) {
        // The token is empty and keeps the kind of the one before it; at a line's start there is none, and
        // the end-of-line kind would end the line before its text.
        fTokenID = tkText;
    }
    // The index serves one reference only. After an empty token, TextProc starts again at the same
    // '&'.
    fAndCode = NoReference;
    fRange = rsText;
}

void TSrcHTMLHighlighter::BraceOpenProc() {
    ++Run;
    // Tested before the tag case because '!' can also lead a tag word: "<!--" is one comment
    // token, while "<!DOCTYPE" gives the symbol '<' and leaves "!DOCTYPE" to IdentProc.
    if (LookingAt("!--")) {
        Run += 3;
        fRange = rsComment;
        fTokenID = tkComment;
    } else if (Current() == '%') {
        ++Run;
        fRange = rsASP;
        fTokenID = tkASP;
    } else {
        fRange = rsKey;
        fTokenID = tkSymbol;
    }
}

void TSrcHTMLHighlighter::BraceCloseProc() {
    fTokenID = tkSymbol;
    ++Run;
    fRange = rsText;
}

void TSrcHTMLHighlighter::EqualProc() {
    fTokenID = tkSymbol;
    ++Run;
    fRange = rsValue;
}

// Only a string directly in rsValue is a value, and it puts the state back to rsParam; elsewhere
// the state is left as it was.
void TSrcHTMLHighlighter::StringProc() {
    if (fRange == rsValue) {
        fRange = rsParam;
        fTokenID = tkValue;
    } else {
        fTokenID = tkString;
    }
    // The opening quote is passed first, or the loop would take it for the closing one.
    ++Run;
    for (;;) {
        const unsigned char C = Current();
        // An unclosed string ends with its line; no range state carries it to the next.
        if (C == 0 || C == 10 || C == 13)
            return;
        ++Run;
        if (C == '"')
            return;
    }
}

void TSrcHTMLHighlighter::IdentProc() {
    switch (fRange) {
    case rsKey:
        // The first word after '<' is the tag name, which the base routine handles; the words
        // after it are attribute names.
        fRange = rsParam;
        TSrcScannerHighlighter::IdentProc();
        break;
    case rsValue:
        fRange = rsParam;
        fTokenID = tkValue;
        // Taking the first character untested keeps the token from being empty. Quotes and '='
        // belong to an unquoted value: "href=x?a=1" has the value "x?a=1".
        ++Run;
        while (Current() > 32 && Current() != '>')
            ++Run;
        break;
    default:
        fTokenID = tkIdentifier;
        ++Run;
        // A name also stops at '"' and '=', which have their own routines, so "width=5" leaves '='
        // to EqualProc.
        while (Current() > 32 && Current() != '"' && Current() != '=' && Current() != '>')
            ++Run;
    }
}

// The closer is given without its '>', and the last argument is the range that follows the block.
void TSrcHTMLHighlighter::ASPProc() {
    BlockProc(tkASP, "%", rsText);
}

// Takes what follows the "<!--" that BraceOpenProc consumed, and lines inside a comment opened
// earlier.
void TSrcHTMLHighlighter::CommentProc() {
    BlockProc(tkComment, "--", rsText);
}

namespace {
// The variable is not read; its initialiser registers the class and its attribute rows while the
// program starts.
[[maybe_unused]] const int HtmlRegistration =
    RegisterScannerClass(TSrcHTMLHighlighter::StaticClass(), TSrcHTMLHighlighter::AttributeTable());
}
