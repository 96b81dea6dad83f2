// The CSS line scanner: its character tables, keywords and routines.
#include "highlighters/SrcHighlighterCss.h"

#include <vector>

namespace {

constexpr int KeywordTableSize = 256;

// Words are runs of these; all of a word takes part in its hash.
constexpr TCharSet WordChars =
    TCharSet{'-', '_'} + TCharSet::Range('0', '9') + TCharSet::Range('A', 'Z') + TCharSet::Range('a', 'z');

// Letters 1..26 without regard to case, '_' 31, and '-' its code minus 64, which makes hyphens lower a hash.
const TSrcHashWeights& CssWeights() noexcept {
    static const TSrcHashWeights Weights = [] {
        TSrcHashWeights W = StandardHashWeights();
        // The code of '-' is 45, so its weight is 45 - 64 = -19.
        W['-'] = '-' - 64;
        return W;
    }();
    return Weights;
}

// KeywordTable is given this function together with CssWeights, so both must go on using the same
// weights.
int CssHash(const char* Word, int& Length) noexcept {
    return WeightedHash(Word, Length, WordChars, CssWeights());
}

// Each word must start with a letter or '_': a token that begins with a digit or a hyphen goes to
// NumberProc or MinusProc instead of the keyword lookup.
constexpr std::string_view Keywords[] = {
    // Units.
    "cm", "deg", "em", "ex", "grad", "Hz", "in", "kHz", "mm", "ms", "pc", "pt", "px", "rad", "s",
    // Properties and font descriptors.
    "ascent", "azimuth", "b-box", "background", "background-attachment", "background-color", "background-image",
    "background-position", "background-position-x", "background-position-y", "baseline", "behavior", "border",
    "border-bottom", "border-bottom-color", "border-bottom-style", "border-bottom-width", "border-collapse",
    "border-color", "border-left", "border-left-color", "border-left-style", "border-left-width", "border-right",
    "border-right-color", "border-right-style", "border-right-width", "border-spacing", "border-style", "border-top",
    "border-top-color", "border-top-style", "border-top-width", "border-width", "bottom", "cap-height", "caption-side",
    "centerline", "clear", "clip", "color", "content", "counter", "counter-increment", "counter-reset", "cue",
    "cue-after", "cue-before", "cursor", "definition-src", "descent", "direction", "display", "elevation",
    "empty-cells", "filter", "float", "font", "font-family", "font-size", "font-size-adjust", "font-stretch",
    "font-style", "font-variant", "font-weight", "height", "ime-mode", "layout-grid", "layout-grid-line",
    "layout-grid-mode", "layout-grid-type", "left", "letter-spacing", "line-break", "line-height", "list-style",
    "list-style-image", "list-style-position", "list-style-type", "margin", "margin-bottom", "margin-left",
    "margin-right", "margin-top", "marker-offset", "marks", "mathline", "max-height", "max-width", "min-height",
    "min-width", "orphans", "outline", "outline-color", "outline-style", "outline-width", "overflow", "overflow-x",
    "overflow-y", "padding", "padding-bottom", "padding-left", "padding-right", "padding-top", "page",
    "page-break-after", "page-break-before", "page-break-inside", "panose-1", "pause", "pause-after", "pause-before",
    "pitch", "pitch-range", "play-during", "position", "quotes", "richness", "right", "ruby-align", "ruby-overhang",
    "ruby-position", "run-in", "scrollbar-3d-light-color", "scrollbar-arrow-color", "scrollbar-base-color",
    "scrollbar-dark-shadow-color", "scrollbar-face-color", "scrollbar-highlight-color", "scrollbar-shadow-color",
    "size", "slope", "speak", "speak-header", "speak-numeral", "speak-punctuation", "speech-rate", "src", "stemh",
    "stemv", "stress", "table-layout", "text-align", "text-autospace", "text-decoration", "text-indent", "text-justify",
    "text-kashida-space", "text-shadow", "text-transform", "text-underline-position", "top", "top-line", "unicode-bidi",
    "unicode-range", "units-per-em", "vertical-align", "visibility", "voice-family", "volume", "white-space", "widows",
    "width", "widths", "word-break", "word-spacing", "word-wrap", "writing-mode", "x-height", "z-index", "zoom"};

const TSrcKeywordTable& KeywordTable() {
    // Built on first use, so it is ready when a constructor takes its address, and shared by all
    // highlighters of this class.
    static const TSrcKeywordTable Table(KeywordTableSize, KeywordsOfKind(Keywords, TSrcCssHighlighter::tkKey), CssHash,
                                        CssWeights(), TSrcKeywordTable::TCase::Insensitive);
    return Table;
}

bool IsDigitOrAsciiLetter(unsigned char C) noexcept {
    return IsDigit(C) || (C >= 'A' && C <= 'Z') || (C >= 'a' && C <= 'z');
}

constexpr const char* SampleSource = "/* Syntax highlighting */\r\n"
                                     "body\r\n"
                                     "{\r\n"
                                     "  font-family: \"Arial\";\r\n"
                                     "  font-size: 12pt;\r\n"
                                     "}";

// Correct only while tkUnknown is the last enumerator: tkComment is 0 and tkUnknown 8, which gives
// 9 kinds.
constexpr std::uint8_t TokenKindCount = TSrcCssHighlighter::tkUnknown + 1;

} // namespace

// The rows are static because the returned span only points at them. They cover every kind but
// tkNull, the line-end kind; unknown characters share the identifier row.
std::span<const TSrcAttributeSpec> TSrcCssHighlighter::AttributeTable() {
    static constexpr TSrcAttributeSpec Table[] = {
        {"CommentAttri", SrcAttrName::Comment, {tkComment}, daComment, {fsItalic}},
        {"IdentifierAttri", SrcAttrName::Identifier, {tkIdentifier, tkUnknown}, daIdentifier},
        {"KeyAttri", SrcAttrName::Key, {tkKey}, daKeyword, {fsBold}},
        {"NumberAttri", SrcAttrName::Number, {tkNumber}},
        {"SpaceAttri", SrcAttrName::Space, {tkSpace}, daWhitespace},
        {"StringAttri", SrcAttrName::String, {tkString}, daString},
        {"SymbolAttri", SrcAttrName::Symbol, {tkSymbol}, daSymbol},
    };
    return Table;
}

// WordChars goes to the base class as well as to CssHash, so that the scanner and the hash agree
// on where a word ends, hyphens included.
TSrcCssHighlighter::TSrcCssHighlighter(TComponent* AOwner)
    : TSrcScannerHighlighter(AOwner, {.Attributes = AttributeTable(),
                                      .TokenKindCount = TokenKindCount,
                                      .EolKind = tkNull,
                                      .SpaceKind = tkSpace,
                                      .SymbolKind = tkSymbol,
                                      .IdentifierKind = tkIdentifier,
                                      .UnknownKind = tkUnknown,
                                      .HasRange = true,
                                      .InitialRange = rsNone,
                                      .Keywords = &KeywordTable(),
                                      .Identifiers = WordChars}) {
    MakeMethodTables();
    InitDefaultFilter("Cascading Stylesheets (*.css)|*.css");
}

// Chooses a routine by a token's first character. SetCommonProcs comes first so that the later
// calls have the last word on their characters; their sets do not overlap, so their own order is
// free.
void TSrcCssHighlighter::MakeMethodTables() {
    SetCommonProcs(&TSrcCssHighlighter::UnknownProc);
    SetProcs(TCharSet{'#', '$'}, &TSrcCssHighlighter::HashProc);
    SetProc('\'', &TSrcCssHighlighter::StringProc);
    SetProcs(TCharSet{'(', ')'}, &TSrcCssHighlighter::SymbolProc);
    SetProc('-', &TSrcCssHighlighter::MinusProc);
    SetProc('/', &TSrcCssHighlighter::SlashProc);
    SetProcs(TCharSet::Range('0', '9'), &TSrcCssHighlighter::NumberProc);
    SetProcs(TCharSet::Range('A', 'Z') + TCharSet::Range('a', 'z') + TCharSet{'_'}, &TSrcCssHighlighter::IdentProc);
    SetProcs(TCharSet{'{', '}'}, &TSrcCssHighlighter::BraceProc);
}

AnsiString TSrcCssHighlighter::GetLanguageName() const {
    return "Cascading style sheets";
}

AnsiString TSrcCssHighlighter::GetSampleSource() const {
    return SampleSource;
}

// An open comment is tested for first, since a quote, digit or brace inside it must not start a
// token of its own. SlashProc leaves that state in fRange.
void TSrcCssHighlighter::ScanToken() {
    if (fRange == rsComment)
        CloserBlockProc(tkComment, "*/", rsNone);
    else
        ScanCurrentChar();
}

// Takes the sign and however many hexadecimal digits follow: "#ff8000" is one token, while "#body"
// gives "#b" and leaves "ody" to IdentProc.
void TSrcCssHighlighter::HashProc() {
    fTokenID = tkNumber;
    ++Run;
    while (IsHexDigit(Current()))
        ++Run;
}

// Without a closing quote the string ends at the terminating zero; fRange is not touched, so the
// next line does not continue it.
void TSrcCssHighlighter::StringProc() {
    fTokenID = tkString;
    ++Run;
    // Two quotes right after the opening one count as content, so '''a' is one token. For an empty
    // '' this test fails, the loop stops at once and the second quote closes the string.
    if (Current() == '\'' && At(Run + 1) == '\'')
        Run += 2;
    while (Current() != 0 && Current() != '\'')
        ++Run;
    if (Current() == '\'')
        ++Run;
}

// Takes the sign but leaves the digits to NumberProc: "-5" after a blank becomes "-" and "5", both
// numbers. In "5-3", or at the start of a line, the hyphen is an identifier.
void TSrcCssHighlighter::MinusProc() {
    // Only after a blank can a hyphen start a number; anywhere else it is part of no word of its own.
    const bool AfterBlank = Run > 0 && At(Run - 1) == ' ';
    fTokenID = tkIdentifier;
    ++Run;
    if (!AfterBlank)
        return;
    if (IsDigitOrAsciiLetter(Current())) {
        fTokenID = tkNumber;
    } else if (Current() == '.' && IsDigitOrAsciiLetter(At(Run + 1))) {
        fTokenID = tkNumber;
        // The point joins the sign because a point alone is not dispatched to NumberProc: "-.5"
        // becomes "-." and "5".
        ++Run;
    }
}

void TSrcCssHighlighter::SlashProc() {
    ++Run;
    if (Current() != '*') {
        fTokenID = tkSymbol;
        return;
    }
    ++Run;
    fTokenID = tkComment;
    // Set before the search, so a comment without a closer on this line is still open when
    // ScanToken reaches the next one.
    fRange = rsComment;
    if (!AtLineBreak(Run))
        ConsumeThroughCloser("*/", rsNone);
}

// A unit stays outside the number: "12pt" stops at 'p', and "pt" is then looked up as a keyword.
void TSrcCssHighlighter::NumberProc() {
    fTokenID = tkNumber;
    ++Run;
    for (;;) {
        const unsigned char C = Current();
        // At the terminating zero the following character is not read, as it would lie beyond the
        // text.
        const unsigned char After = C == 0 ? 0 : At(Run + 1);
        // A point followed by another ends the number, so "1..2" stops after "1". A small 'e'
        // continues it unless 'x' or 'm' follows: "1e5" is one token, while "2em" stops after "2".
        const bool Continues =
            IsDigit(C) || (C == '.' && After != '.') || C == 'E' || (C == 'e' && After != 'x' && After != 'm');
        if (!Continues)
            return;
        ++Run;
    }
}

// Braces take the string kind and so its colours. Digits directly after a brace join its token, as
// in "{12".
void TSrcCssHighlighter::BraceProc() {
    fTokenID = tkString;
    ++Run;
    while (IsDigit(Current()))
        ++Run;
}

namespace {
// Initialising this constant registers the class; the value itself is not used.
[[maybe_unused]] const int CssRegistration =
    RegisterScannerClass(TSrcCssHighlighter::StaticClass(), TSrcCssHighlighter::AttributeTable());
}
