// The PHP line scanner: its character tables, keywords and routines.
#include "highlighters/SrcHighlighterPHP.h"

#include <vector>

namespace {

constexpr int KeywordTableSize = 207;

// Built on the first call and kept for the life of the program, so the returned reference stays
// valid. The keyword hash, the variable scan and the base scanner's settings all read this one
// set, which keeps their idea of a word the same.
const TCharSet& Identifiers() noexcept {
    static const TCharSet Chars = StandardIdentifierChars();
    return Chars;
}

// Both PhpHash and the keyword table take their weights from here. They must stay the same set,
// since words are hashed with the one and filed with the other.
const TSrcHashWeights& PhpWeights() noexcept {
    static const TSrcHashWeights Weights = StandardHashWeights();
    return Weights;
}

int PhpHash(const char* Word, int& Length) noexcept {
    return WeightedHash(Word, Length, Identifiers(), PhpWeights());
}

constexpr std::string_view Keywords[] = {
    // The magic constants naming the file and line being run.
    "__FILE__", "__LINE__",
    // Reserved words and the built-in functions written like them.
    "and", "array", "break", "case", "cfunction", "class", "const", "continue", "default", "die", "do", "double",
    "echo", "else", "elseif", "empty", "endfor", "endif", "endswitch", "endwhile", "eval", "exit", "extends", "false",
    "float", "for", "function", "global", "highlight_file", "highlight_string", "if", "include", "int", "integer",
    "isset", "list", "new", "object", "old_function", "or", "print", "real", "require", "return", "show_source",
    "static", "string", "switch", "true", "unset", "var", "while", "xor"};
// Adding or removing a keyword stops the build until this count is changed to match.
static_assert(std::size(Keywords) == 55);

// One table serves every instance: the constructor hands out its address, so it has to outlive all
// the highlighters, which the function-local static ensures.
const TSrcKeywordTable& KeywordTable() {
    static const TSrcKeywordTable Table(KeywordTableSize, KeywordsOfKind(Keywords, TSrcPHPHighlighter::tkKey), PhpHash,
                                        PhpWeights(), TSrcKeywordTable::TCase::Insensitive);
    return Table;
}

// Symbols of more than one character. Each character's forms stand in the order they are tried, so the first
// form at the scan position is the one taken; a character none fits is a symbol alone.
constexpr std::string_view LongerSymbols[] = {"&&", "&=", "==", "=>", ">=", ">>", "<<=", "<<", "<=", "--", "-=",
                                              "->", "++", "+=", "*=", "!=", "%=", "^=",  "|=", "||", "/="};

// The characters that may follow a number's first digit, in any order and without a grammar. The
// letters and the minus keep forms such as 0x1F and 1e-3 in one token.
constexpr TCharSet NumberChars = TCharSet{'-', '.', 'L', 'X', 'l', 'x'} + TCharSet::Range('0', '9') +
                                 TCharSet::Range('A', 'F') + TCharSet::Range('a', 'f');

// Holds at least one token for each of the nine attributes; the stray at sign is there to show the
// invalid symbol one.
constexpr const char* SampleSource = "// Syntax highlighting\r\n"
                                     "function printNumber()\r\n"
                                     "{\r\n"
                                     "  $number = 1234;\r\n"
                                     "  print \"The number is $number\";\r\n"
                                     "  for ($i = 0; $i <= $number; $i++)\r\n"
                                     "  {\r\n"
                                     "    $x++;\r\n"
                                     "    $x--;\r\n"
                                     "    $x += 1.0;\r\n"
                                     "  }\r\n"
                                     "  $number += @; // illegal character\r\n"
                                     "}";

// Relies on tkVariable being the last enumerator: its value 10 gives 11 kinds. A kind added after
// it has to be named here instead.
constexpr std::uint8_t TokenKindCount = TSrcPHPHighlighter::tkVariable + 1;

} // namespace

// The rows are compile-time constants in static storage, so the span stays valid and can already
// be read by the registration that runs during program start-up. Unknown characters share the
// identifier attribute, and tkNull has no row because it marks the line's end.
std::span<const TSrcAttributeSpec> TSrcPHPHighlighter::AttributeTable() {
    static constexpr TSrcAttributeSpec Table[] = {
        {"CommentAttri", SrcAttrName::Comment, {tkComment}, daComment, {fsItalic}},
        {"IdentifierAttri", SrcAttrName::Identifier, {tkIdentifier, tkUnknown}, daIdentifier},
        {"InvalidSymbolAttri", SrcAttrName::InvalidSymbol, {tkInvalidSymbol}},
        {"KeyAttri", SrcAttrName::ReservedWord, {tkKey}, daKeyword, {fsBold}},
        {"NumberAttri", SrcAttrName::Number, {tkNumber}},
        {"SpaceAttri", SrcAttrName::Space, {tkSpace}, daWhitespace},
        {"StringAttri", SrcAttrName::String, {tkString}, daString},
        {"SymbolAttri", SrcAttrName::Symbol, {tkSymbol}, daSymbol},
        {"VariableAttri", SrcAttrName::Variable, {tkVariable}},
    };
    return Table;
}

TSrcPHPHighlighter::TSrcPHPHighlighter(TComponent* AOwner)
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
                                      .Identifiers = Identifiers()}) {
    MakeMethodTables();
    InitDefaultFilter("PHP Files (*.php,*.php3,*.phtml,*.inc)|*.php;*.php3;*.phtml;*.inc");
}

// Ties each starting character to the routine that scans its token. The sets named after the
// common routines do not overlap, so their order among themselves is free; a new character should
// be in one set only.
void TSrcPHPHighlighter::MakeMethodTables() {
    SetCommonProcs(&TSrcPHPHighlighter::UnknownCharProc);
    SetProcs(TCharSet::Range('A', 'Z') + TCharSet::Range('a', 'z') + TCharSet{'_'}, &TSrcPHPHighlighter::IdentProc);
    SetProcs(TCharSet::Range('0', '9'), &TSrcPHPHighlighter::NumberProc);
    SetProc('$', &TSrcPHPHighlighter::VariableProc);
    SetProc('\'', &TSrcPHPHighlighter::AposStringProc);
    SetProc('"', &TSrcPHPHighlighter::QuoteStringProc);
    SetProc('/', &TSrcPHPHighlighter::SlashProc);
    SetProc('#', &TSrcPHPHighlighter::LineCommentProc);
    SetProc('@', &TSrcPHPHighlighter::AtSignProc);
    SetProcs(TCharSet{'&', '=', '>', '<', '-', '+', '*', '!', '%', '^', '|'}, &TSrcPHPHighlighter::OperatorProc);
    SetProcs(TCharSet{'(', ')', '[', ']', '{', '}', ',', '.', ':', ';', '?', '~'}, &TSrcPHPHighlighter::SymbolProc);
}

AnsiString TSrcPHPHighlighter::GetLanguageName() const {
    return "PHP";
}

AnsiString TSrcPHPHighlighter::GetSampleSource() const {
    return SampleSource;
}

// The state left by earlier text decides before the character does: with rsComment, a line
// starting with "$a" is comment text, not a variable. Only with nothing open does the character
// choose its routine.
void TSrcPHPHighlighter::ScanToken() {
    switch (fRange) {
    case rsAposString:
        AposStringRangeProc();
        break;
    case rsQuoteString:
        QuoteStringRangeProc();
        break;
    case rsComment:
        CommentRangeProc();
        break;
    default:
        // A state this scanner never gives counts as none.
        fRange = rsNone;
        ScanCurrentChar();
    }
}

void TSrcPHPHighlighter::NumberProc() {
    fTokenID = tkNumber;
    ++Run;
    // "1..5" is a number, then a range operator.
    while (NumberChars.Contains(Current()) && !LookingAt(".."))
        ++Run;
}

// The dollar sign is taken unconditionally, so one with no name after it is still a variable
// token, of length 1.
void TSrcPHPHighlighter::VariableProc() {
    fTokenID = tkVariable;
    ++Run;
    while (Identifiers().Contains(Current()))
        ++Run;
}

void TSrcPHPHighlighter::SlashProc() {
    if (LookingAt("//")) {
        LineCommentProc();
    } else if (LookingAt("/*")) {
        // The state is set before the search, so a comment with no closer on this line stays open
        // for the next one.
        fTokenID = tkComment;
        fRange = rsComment;
        Run += 2;
        if (!AtLineBreak(Run))
            ConsumeThroughCloser("*/", rsNone);
    } else {
        OperatorProc();
    }
}

// Serves both "//" and "#". The range is left alone, so the comment ends with its line.
void TSrcPHPHighlighter::LineCommentProc() {
    fTokenID = tkComment;
    while (!AtLineBreak(Run))
        ++Run;
}

void TSrcPHPHighlighter::OperatorProc() {
    // Takes one form per token: "<<=" is one symbol, while "===" becomes "==" and then "=".
    FormProc(tkSymbol, LongerSymbols);
}

void TSrcPHPHighlighter::AtSignProc() {
    OneChar(tkInvalidSymbol);
}

void TSrcPHPHighlighter::UnknownCharProc() {
    OneChar(tkUnknown);
}

void TSrcPHPHighlighter::OneChar(TPHPTokenKind Kind) {
    fTokenID = Kind;
    ++Run;
}

void TSrcPHPHighlighter::AposStringProc() {
    StringProc('\'', rsAposString);
}

void TSrcPHPHighlighter::QuoteStringProc() {
    StringProc('"', rsQuoteString);
}

// Run stands on the opening quote, and the first pass steps over it before any test for a closer.
// So '' ends after two characters, and in 'a\'b' the pair \' is passed in one step and the last
// quote closes.
void TSrcPHPHighlighter::StringProc(char Quote, TPHPRangeState OpenRange) {
    fTokenID = tkString;
    fRange = OpenRange;
    // From the opening quote on: an escape pair is one step, so its quote never closes the string.
    do {
        // Leaves with fRange still at OpenRange, which is how the next line knows that it starts
        // inside the string.
        if (AtLineBreak(Run))
            return;
        if (Current() == '\\' && (At(Run + 1) == static_cast<unsigned char>(Quote) || At(Run + 1) == '\\'))
            ++Run;
        ++Run;
    } while (Current() != static_cast<unsigned char>(Quote));
    ++Run;
    fRange = rsNone;
}

void TSrcPHPHighlighter::AposStringRangeProc() {
    ContinueThrough(tkString, "'");
}

void TSrcPHPHighlighter::QuoteStringRangeProc() {
    // True on an empty line and also once the rest of a line has been consumed. The line-end
    // routine then makes the token, and the string stays open.
    if (AtLineBreak(Run)) {
        ScanCurrentChar();
        return;
    }
    fTokenID = tkString;
    // Only a backslash right before the quote escapes here: of "\\" before a quote the second one takes it.
    while (!AtLineBreak(Run)) {
        // The closing quote belongs to the string token; clearing the state lets the rest of the
        // line scan as ordinary code.
        if (Current() == '"') {
            ++Run;
            fRange = rsNone;
            return;
        }
        if (LookingAt("\\\""))
            ++Run;
        ++Run;
    }
}

void TSrcPHPHighlighter::CommentRangeProc() {
    ContinueThrough(tkComment, "*/");
}

void TSrcPHPHighlighter::ContinueThrough(TPHPTokenKind Kind, std::string_view Closer) {
    // At a line break there is no text to colour, so the line-end routine must run; it sets its
    // own token kind, which is why Kind is assigned only afterwards.
    if (AtLineBreak(Run)) {
        ScanCurrentChar();
        return;
    }
    fTokenID = Kind;
    ConsumeThroughCloser(Closer, rsNone);
}

namespace {
// The variable exists only so that its initializer registers the class and its attributes during
// start-up, without any caller.
[[maybe_unused]] const int PhpRegistration =
    RegisterScannerClass(TSrcPHPHighlighter::StaticClass(), TSrcPHPHighlighter::AttributeTable());
}
