// The JavaScript line scanner: its word table in three classes, operators and routines.
#include "highlighters/SrcHighlighterJScript.h"

#include <algorithm>
#include <span>
#include <vector>

namespace {

using JS = TSrcJScriptHighlighter;

constexpr int KeywordTableSize = 253;

constexpr const char* NonReservedKeywordName = "Non-reserved keyword";
constexpr const char* EventName = "Event";

const TSrcHashWeights& JScriptWeights() noexcept {
    static const TSrcHashWeights Weights = StandardHashWeights();
    return Weights;
}

// The hash ignores case, the comparison does not: "Boolean" and "boolean" share a bucket and differ in kind.
int JScriptHash(const char* Word, int& Length) noexcept {
    static const TCharSet WordChars = StandardIdentifierChars();
    // The word ends at the first character outside WordChars, the same set the constructor passes
    // as Identifiers. The two must stay equal, or the hashed word and the scanned identifier would
    // differ in length.
    return WeightedHash(Word, Length, WordChars, JScriptWeights());
}

// The word lists, each word separated by one blank.
constexpr std::string_view ReservedWords =
    "NaN abstract boolean break byte callee case catch char class const constructor continue debugger default delete "
    "do double else enum export extends false final finally float for function goto if implements import in "
    "instanceof int interface long native new null package private protected prototype public return short start "
    "static super switch synchronized this throw throws transient true try typeof var void while with";

constexpr std::string_view EventNames =
    "onAbort onBlur onChange onClick onDblClick onError onFocus onKeyDown onKeyPress onKeyUp onLoad onMouseDown "
    "onMouseMove onMouseOut onMouseOver onMouseUp onReset onSelect onSubmit onUnload";

constexpr std::string_view NonReservedWords =
    "All Anchor Applet Area Arguments Array Boolean Button Checkbox Date E Embed FileUpload Float Form Frame Function "
    "Global Hidden History Image Infinity LN10 LN2 LOG10E LOG2E Layer Link Location MAX_VALUE MIN_VALUE Math MimeType "
    "NEGATIVE_INFINITY Navigator Null Number Object Option PI POSITIVE_INFINITY Packages Password Plugin Radio RegExp "
    "Reset SQRT1_2 SQRT2 Select String Submit Text Textarea URL UTC Undefined Window abs acos action alert align "
    "alinkColor all anchor anchors appCodeName appName appVersion applets arguments asin atan atan2 back background "
    "bgColor big blink blur body bold border bottom call caller captureEvents ceil charAt charCodeAt checked clear "
    "clearInterval clearTimeout click close closed color complete concat confirm cookie cos current defaultChecked "
    "defaultSelected defaultStatus defaultValue description display document domain elements embeds enabledPlugin "
    "encoding escape eval event exp fgColor filename find fixed floor focus fontcolor fontsize form forms forward "
    "frames fromCharCode getDate getDay getElementById getFullYear getHours getMilliseconds getMinutes getMonth "
    "getSeconds getTime getTimezoneOffset getUTCDate getUTCDay getUTCFullYear getUTCHours getUTCMilliseconds "
    "getUTCMinutes getUTCMonth getUTCSeconds getYear go handleEvent hash height history home host hostname href "
    "hspace images index indexOf innerHeight innerWidth input isFinite isNaN italics java javaEnabled join "
    "lastIndexOf lastModified layers left length link linkColor links location locationbar log logon lowsrc match max "
    "menubar method mimeTypes min moveBy moveTo name navigator netscape next open opener options outerHeight "
    "outerWidth pageX pageXOffset pageY pageYOffset parent parse parseFloat parseInt pathname personalbar platform "
    "plugins port pow previous print prompt protocol random referrer refresh releaseEvents reload replace reset "
    "resizeBy resizeTo reverse right round routeEvent screen scroll scrollBy scrollTo scrollbars search select "
    "selected selectedIndex self setDate setFullYear setHours setInterval setMilliseconds setMinutes setMonth "
    "setSeconds setTime setTimeout setUTCDate setUTCFullYear setUTCHours setUTCMilliseconds setUTCMinutes setUTCMonth "
    "setUTCSeconds setYear sin slice small sort split sqrt src status statusbar stop strike style sub submit substr "
    "substring suffixes sup tags taint taintEnabled tan target text title toGMTString toLocaleString toLowerCase "
    "toSource toString toUTCString toUpperCase toolbar top type undefined unescape untaint unwatch userAgent value "
    "valueOf visibility vlinkColor vspace watch width window write writeln zIndex";

// Counts blanks and adds one, so it is right only for lists with single blanks between words and
// none at either end.
constexpr std::size_t WordCount(std::string_view List) noexcept {
    std::size_t Count = List.empty() ? 0 : 1;
    for (char C : List)
        Count += C == ' ' ? 1 : 0;
    return Count;
}
// Guards the joins between the string pieces: without the blank after "delete", the words "delete"
// and "do" would merge into "deletedo" and the count would drop to 62. Adding or removing a word
// means changing its number here.
static_assert(WordCount(ReservedWords) == 63 && WordCount(EventNames) == 20 && WordCount(NonReservedWords) == 316);

// Built on first use and kept until the program ends, so the pointer given to the base class stays
// valid.
const TSrcKeywordTable& KeywordTable() {
    static const TSrcKeywordTable Table = [] {
        std::vector<TSrcKeyword> Entries;
        const auto Add = [&](std::string_view List, JS::TJScriptTokenKind Kind) {
            for (std::size_t Start = 0; Start < List.size();) {
                // The last word has no blank after it, so find returns npos and min turns that
                // into the list's size; Start then passes the end and the loop stops. In "NaN
                // abstract" the first word ends at 3 and the next starts at 4. The entries are
                // views into the literals, which live as long as the program.
                const std::size_t End = std::min(List.find(' ', Start), List.size());
                Entries.push_back({List.substr(Start, End - Start), Kind});
                Start = End + 1;
            }
        };
        Add(ReservedWords, JS::tkKey);
        Add(EventNames, JS::tkEvent);
        Add(NonReservedWords, JS::tkNonReservedKey);
        return TSrcKeywordTable(KeywordTableSize, Entries, JScriptHash, JScriptWeights(),
                                TSrcKeywordTable::TCase::Sensitive);
    }();
    return Table;
}

// The multi-character operators by first character, each character's forms in the order they are tried.
std::span<const std::string_view> LongerOperators(unsigned char First) noexcept {
    // The arrays are static, so the returned spans stay valid after the call. The cases below are
    // the same seven characters that MakeMethodTables gives to OperatorProc; a new one has to be
    // added in both places. "/=" is not here because SlashProc handles it.
    static constexpr std::string_view Ampersand[] = {"&&", "&="};
    static constexpr std::string_view Bar[] = {"||", "|="};
    static constexpr std::string_view Plus[] = {"++", "+="};
    static constexpr std::string_view Minus[] = {"--", "-=", "->"};
    static constexpr std::string_view Star[] = {"*="};
    static constexpr std::string_view Percent[] = {"%="};
    static constexpr std::string_view Dot[] = {"..."};
    switch (First) {
    case '&':
        return Ampersand;
    case '|':
        return Bar;
    case '+':
        return Plus;
    case '-':
        return Minus;
    case '*':
        return Star;
    case '%':
        return Percent;
    case '.':
        return Dot;
    default:
        return {};
    }
}

// The terminating zero counts as a break, so a loop that stops here also stops at the end of the
// last line.
bool IsLineBreak(unsigned char C) noexcept {
    return C == 0 || C == 10 || C == 13;
}

// The '@' has no routine in MakeMethodTables and so shows the colour of an unknown character.
constexpr const char* SampleSource = "// Syntax highlighting\r\n"
                                     "function printNumber()\r\n"
                                     "{\r\n"
                                     "  var number = 1234;\r\n"
                                     "  var x;\r\n"
                                     "  document.write(\"The number is \" + number);\r\n"
                                     "  for (var i = 0; i <= number; i++)\r\n"
                                     "  {\r\n"
                                     "    x++;\r\n"
                                     "    x--;\r\n"
                                     "    x += 1.0;\r\n"
                                     "  }\r\n"
                                     "  i += @; // illegal character\r\n"
                                     "}\r\n"
                                     "body.onLoad = printNumber;";

// Holds only while tkEvent is the last enumerator.
constexpr std::uint8_t TokenKindCount = JS::tkEvent + 1;

} // namespace

// The rows are compile-time constants, so the registration below can read them during start-up.
// tkNull and tkUnknown have no row.
std::span<const TSrcAttributeSpec> TSrcJScriptHighlighter::AttributeTable() {
    static constexpr TSrcAttributeSpec Table[] = {
        {"CommentAttri", SrcAttrName::Comment, {tkComment}, daComment, {fsItalic}},
        {"IdentifierAttri", SrcAttrName::Identifier, {tkIdentifier}, daIdentifier},
        {"KeyAttri", SrcAttrName::ReservedWord, {tkKey}, daKeyword, {fsBold}},
        {"NonReservedKeyAttri", NonReservedKeywordName, {tkNonReservedKey}},
        {"EventAttri", EventName, {tkEvent}},
        {"NumberAttri", SrcAttrName::Number, {tkNumber}},
        {"SpaceAttri", SrcAttrName::Space, {tkSpace}, daWhitespace},
        {"StringAttri", SrcAttrName::String, {tkString}, daString},
        {"SymbolAttri", SrcAttrName::Symbol, {tkSymbol}, daSymbol},
    };
    return Table;
}

// The initial range is rsNone, so scanning starts outside a comment. The word table and the
// identifier set belong together, since JScriptHash measures words with the same set.
TSrcJScriptHighlighter::TSrcJScriptHighlighter(TComponent* AOwner)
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
                                      .Identifiers = StandardIdentifierChars()}) {
    MakeMethodTables();
    InitDefaultFilter("Javascript Files (*.js)|*.js");
}

// UnknownProc is the routine for characters not named below. Digits go to NumberProc and not to
// IdentProc, so a word may contain digits, as "atan2" does, but cannot start with one.
void TSrcJScriptHighlighter::MakeMethodTables() {
    SetCommonProcs(&TSrcJScriptHighlighter::UnknownProc);
    SetProcs(TCharSet::Range('A', 'Z') + TCharSet::Range('a', 'z') + TCharSet{'_'}, &TSrcJScriptHighlighter::IdentProc);
    SetProcs(TCharSet::Range('0', '9'), &TSrcJScriptHighlighter::NumberProc);
    SetProcs(TCharSet{'"', '\''}, &TSrcJScriptHighlighter::StringProc);
    SetProc('/', &TSrcJScriptHighlighter::SlashProc);
    SetProcs(TCharSet{'&', '|', '+', '-', '*', '%', '.'}, &TSrcJScriptHighlighter::OperatorProc);
    SetProcs(TCharSet{'!', '(', ')', ',', ':', ';', '<', '=', '>', '?', '[', ']', '{', '}', '~'},
             &TSrcJScriptHighlighter::SymbolProc);
}

AnsiString TSrcJScriptHighlighter::GetLanguageName() const {
    return "Javascript";
}

AnsiString TSrcJScriptHighlighter::GetSampleSource() const {
    return SampleSource;
}

// Inside a comment the character table must not be asked, or a quote or slash in the comment's
// text would start a token of its own.
void TSrcJScriptHighlighter::ScanToken() {
    if (fRange == rsComment)
        CloserBlockProc(tkComment, "*/", rsNone);
    else
        ScanCurrentChar();
}

// Takes decimal digits, points and the hexadecimal form. "0x1F" is one number, while "0xg" gives
// just "0", because the 'x' is accepted only when a hexadecimal digit follows it.
void TSrcJScriptHighlighter::NumberProc() {
    fTokenID = tkNumber;
    const bool LeadingZero = Current() == '0';
    ++Run;
    bool Hexadecimal = false;
    for (;;) {
        const unsigned char C = Current();
        if (IsDigit(C) || (Hexadecimal && IsHexDigit(C))) {
            ++Run;
        } else if (C == '.' && At(Run + 1) != '.') {
            // A point followed by another point is left for the operators, so "1...x" gives "1"
            // and then "...". Reading one character ahead stays within the line, as the current
            // one is not the terminating zero.
            ++Run;
        } else if ((C == 'x' || C == 'X') && LeadingZero && Run == fTokenPos + 1 && IsHexDigit(At(Run + 1))) {
            // Reached only for an 'x' right after a leading zero, the second character of the
            // token. From here on the letters A to F count as digits.
            Hexadecimal = true;
            ++Run;
        } else {
            return;
        }
    }
}

void TSrcJScriptHighlighter::StringProc() {
    fTokenID = tkString;
    const unsigned char Quote = Current();
    // Run now stands after the opening quote, and the test below looks for two more of the same.
    // Three quotes open a string that the next one closes; with only two, the loop takes the
    // second as the closing quote of an empty string.
    ++Run;
    if (Current() == Quote && At(Run + 1) == Quote)
        Run += 2;
    // A backslash escapes the character after it, itself included, so "\\" before a quote leaves the quote
    // closing the string; a backslash at the line's end escapes nothing.
    for (;;) {
        const unsigned char C = Current();
        // The break itself stays outside the token, and an unclosed string is not carried to the
        // next line.
        if (IsLineBreak(C))
            return;
        ++Run;
        if (C == Quote)
            return;
        if (C == '\\' && !IsLineBreak(Current()))
            ++Run;
    }
}

void TSrcJScriptHighlighter::SlashProc() {
    ++Run;
    switch (Current()) {
    case '/':
        fTokenID = tkComment;
        while (Current() != 0)
            ++Run;
        break;
    case '*':
        ++Run;
        fTokenID = tkComment;
        fRange = rsComment;
        if (!AtLineBreak(Run))
            ConsumeThroughCloser("*/", rsNone);
        break;
    case '=':
        ++Run;
        fTokenID = tkSymbol;
        break;
    default:
        fTokenID = tkSymbol;
        break;
    }
}

// Run still stands on the operator's first character, which selects the forms to try. For "+=" the
// candidates are "++" and then "+=".
void TSrcJScriptHighlighter::OperatorProc() {
    FormProc(tkSymbol, LongerOperators(Current()));
}

namespace {
// The initialiser is what matters: it registers the class with its attribute rows while the
// program starts, before a highlighter of this class has to exist.
[[maybe_unused]] const int JScriptRegistration =
    RegisterScannerClass(TSrcJScriptHighlighter::StaticClass(), TSrcJScriptHighlighter::AttributeTable());
}
