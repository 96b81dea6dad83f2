// The Java line scanner: its character tables, reserved words and routines.
#include "highlighters/SrcHighlighterJava.h"

#include <vector>

namespace {

// Cuts a line of Java source into tokens, setting a kind in fTokenID and moving Run past the text.
// ScanToken first looks at fRange: an open block or documentation comment goes on through
// CommentProc, and otherwise the current character picks a routine from the table that
// MakeMethodTables fills in the constructor. fRange is the state that outlives a line, so the
// routines that open or close a comment must keep it right. Words are looked up in one keyword
// table, built on first use and shared by the highlighters of this class.
constexpr int KeywordTableSize = 173;

// Codes 215 and 247 are the multiplication and division signs, which sit among the Latin-1
// letters.
constexpr TCharSet LatinLetters = TCharSet::Range(192, 255) - TCharSet{215, 247};
constexpr TCharSet WordStartChars =
    TCharSet{'$', '_'} + TCharSet::Range('A', 'Z') + TCharSet::Range('a', 'z') + LatinLetters;
constexpr TCharSet WordChars = WordStartChars + TCharSet::Range('0', '9');

// Capitals weigh 1..26 and small letters one more than their capitals, so case changes a word's hash; the
// Latin-1 letters continue the small letters' scale. '$', '_' and the digits weigh nothing.
const TSrcHashWeights& JavaWeights() noexcept {
    static const TSrcHashWeights Weights = [] {
        TSrcHashWeights W{};
        // C is an int because an unsigned char would wrap from 255 to 0 and never end the loop.
        // 'A' (65) gets 1, 'a' (97) gets 2 and code 192 gets 97.
        for (int C = 0; C < 256; ++C)
            if (C >= 'A' && C <= 'Z')
                W[static_cast<std::size_t>(C)] = C - 64;
            else if ((C >= 'a' && C <= 'z') || LatinLetters.Contains(static_cast<unsigned char>(C)))
                W[static_cast<std::size_t>(C)] = C - 95;
        return W;
    }();
    return Weights;
}

// Hashes with the same weights the keyword table is given, and with the same WordChars the
// constructor passes as Identifiers; change them together.
int JavaHash(const char* Word, int& Length) noexcept {
    return WeightedHash(Word, Length, WordChars, JavaWeights());
}

// The literals "true", "false" and "null" are listed too, so they take the reserved words' kind.
constexpr std::string_view Keywords[] = {
    "abstract",  "assert",    "boolean", "break",    "byte",   "case",       "catch",        "char",       "class",
    "const",     "continue",  "default", "do",       "double", "else",       "extends",      "false",      "final",
    "finally",   "float",     "for",     "goto",     "if",     "implements", "import",       "instanceof", "int",
    "interface", "long",      "native",  "new",      "null",   "package",    "private",      "protected",  "public",
    "return",    "short",     "static",  "strictfp", "super",  "switch",     "synchronized", "this",       "throw",
    "throws",    "transient", "true",    "try",      "void",   "volatile",   "while"};

const TSrcKeywordTable& KeywordTable() {
    static const TSrcKeywordTable Table(KeywordTableSize, KeywordsOfKind(Keywords, TSrcJavaHighlighter::tkKey),
                                        JavaHash, JavaWeights(), TSrcKeywordTable::TCase::Sensitive);
    return Table;
}

// Longest match wins; '/' and '.' have routines of their own.
constexpr std::string_view Operators[] = {"!=", "!",  "%=", "%", "&&",   "&=",  "&",   "(",  ")",  "*=",  "*",
                                          ",",  "++", "+=", "+", "--",   "-=",  "-",   ":",  ";",  "<<=", "<<",
                                          "<=", "<",  "==", "=", ">>>=", ">>>", ">>=", ">>", ">=", ">",   "?",
                                          "[",  "]",  "^=", "^", "{",    "|=",  "||",  "|",  "}",  "~"};

// The exponent's 'e' and the suffixes 'f' and 'd' come in with the hexadecimal letters; '-' keeps
// "1e-5" in one token.
constexpr TCharSet NumberChars = TCharSet{'-', '.', 'L', 'X', 'l', 'x'} + TCharSet::Range('0', '9') +
                                 TCharSet::Range('A', 'F') + TCharSet::Range('a', 'f');

constexpr const char* SampleSource = "/* Java syntax highlighting */\r\n"
                                     "import java.util.*;\r\n"
                                     "\r\n"
                                     "/** Example class */\r\n"
                                     "public class Sample {\r\n"
                                     "  public static void main(String[] args) {\r\n"
                                     "    int i = 0;\r\n"
                                     "    for(i = 0; i < 10; i++)\r\n"
                                     "      System.out.println(\"Hello world\");\r\n"
                                     "  }\r\n"
                                     "}";

// Relies on tkUnknown being the last enumerator: 10 + 1 gives 11 kinds. A kind added after it
// would not be counted.
constexpr std::uint8_t TokenKindCount = TSrcJavaHighlighter::tkUnknown + 1;

} // namespace

std::span<const TSrcAttributeSpec> TSrcJavaHighlighter::AttributeTable() {
    // Static, because the returned span only points at the rows.
    static constexpr TSrcAttributeSpec Table[] = {
        {"CommentAttri", SrcAttrName::Comment, {tkComment}, daComment, {fsItalic}},
        {"DocumentAttri", "Documentation", {tkDocument}, daNone, {fsItalic}},
        {"IdentifierAttri", SrcAttrName::Identifier, {tkIdentifier}, daIdentifier},
        {"InvalidAttri", SrcAttrName::InvalidSymbol, {tkInvalidSymbol, tkUnknown}},
        {"KeyAttri", SrcAttrName::ReservedWord, {tkKey}, daKeyword, {fsBold}},
        {"NumberAttri", SrcAttrName::Number, {tkNumber}},
        {"SpaceAttri", SrcAttrName::Space, {tkSpace}, daWhitespace, {}, clWindow},
        {"StringAttri", SrcAttrName::String, {tkString}, daString},
        {"SymbolAttri", SrcAttrName::Symbol, {tkSymbol}, daSymbol},
    };
    return Table;
}

TSrcJavaHighlighter::TSrcJavaHighlighter(TComponent* AOwner)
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
    InitDefaultFilter("Java Files (*.java)|*.java");
}

// The character sets given after the common routines do not overlap. Operators must stay without
// entries starting with '/' or '.', or the loop at the end would assign those characters a second
// time.
void TSrcJavaHighlighter::MakeMethodTables() {
    SetCommonProcs(&TSrcJavaHighlighter::UnknownProc);
    SetProcs(WordStartChars, &TSrcJavaHighlighter::IdentProc);
    SetProcs(TCharSet::Range('0', '9'), &TSrcJavaHighlighter::NumberProc);
    SetProc('.', &TSrcJavaHighlighter::PointProc);
    SetProc('"', &TSrcJavaHighlighter::StringProc);
    SetProc('\'', &TSrcJavaHighlighter::CharProc);
    SetProc('/', &TSrcJavaHighlighter::SlashProc);
    SetProcs(TCharSet{'@', '#'}, &TSrcJavaHighlighter::InvalidSymbolProc);
    for (std::string_view Operator : Operators)
        SetProc(static_cast<unsigned char>(Operator[0]), &TSrcJavaHighlighter::OperatorProc);
}

TCharSet TSrcJavaHighlighter::GetIdentChars() const {
    return TSrcScannerHighlighter::GetIdentChars() + TCharSet{'$'};
}

AnsiString TSrcJavaHighlighter::GetLanguageName() const {
    return "Java";
}

AnsiString TSrcJavaHighlighter::GetSampleSource() const {
    return SampleSource;
}

void TSrcJavaHighlighter::ScanToken() {
    if (fRange == rsComment || fRange == rsDocument) {
        CommentProc();
        return;
    }
    // Turns a value that is no enumerator, such as 0, into rsNone (3), so equal states compare
    // equal.
    fRange = rsNone;
    ScanCurrentChar();
}

// Takes the first character unchecked, which lets PointProc enter with Run on a '.'. Stopping
// before ".." makes "1..2" begin with the token "1".
void TSrcJavaHighlighter::NumberProc() {
    fTokenID = tkNumber;
    ++Run;
    while (NumberChars.Contains(Current()) && !LookingAt(".."))
        ++Run;
}

// ".5" is a number, while the point in "a.length" is a symbol.
void TSrcJavaHighlighter::PointProc() {
    if (IsDigit(At(Run + 1)))
        NumberProc();
    else
        SymbolProc();
}

void TSrcJavaHighlighter::StringProc() {
    fTokenID = tkString;
    // Moves to the third quote, which ConsumeQuoted then takes as the opening one. Otherwise the
    // first two would already form an empty literal.
    if (LookingAt("\"\"\""))
        Run += 2;
    ConsumeQuoted('"');
}

void TSrcJavaHighlighter::CharProc() {
    fTokenID = tkString;
    ConsumeQuoted('\'');
}

// Expects Run on the opening quote. In "a\"b" the backslash step also passes the inner quote, so
// the literal ends at the last one. An unclosed literal stops at the line break and leaves fRange
// alone, so the next line starts afresh.
void TSrcJavaHighlighter::ConsumeQuoted(char Quote) {
    ++Run;
    while (!AtLineBreak(Run)) {
        const unsigned char C = Current();
        ++Run;
        if (C == static_cast<unsigned char>(Quote))
            return;
        // The escaped character joins the literal, but a line break still ends it.
        if (C == '\\' && !AtLineBreak(Run))
            ++Run;
    }
}

void TSrcJavaHighlighter::SlashProc() {
    if (LookingAt("//")) {
        fTokenID = tkComment;
        while (!AtLineBreak(Run))
            ++Run;
        return;
    }
    if (!LookingAt("/*")) {
        fTokenID = tkSymbol;
        Run += LookingAt("/=") ? 2 : 1;
        return;
    }
    // "/**/" is an empty block comment, not a documentation comment that its own "*/" cannot close.
    if (LookingAt("/**") && !LookingAt("/**/")) {
        fTokenID = tkDocument;
        // Set before ConsumeComment, which puts rsNone back if the comment closes on this line.
        fRange = rsDocument;
        Run += 3;
    } else {
        fTokenID = tkComment;
        fRange = rsComment;
        Run += 2;
    }
    ConsumeComment();
}

void TSrcJavaHighlighter::InvalidSymbolProc() {
    fTokenID = tkInvalidSymbol;
    ++Run;
}

void TSrcJavaHighlighter::OperatorProc() {
    fTokenID = tkSymbol;
    // Each operator's first character is also listed alone, so a match is at least one character
    // long and Run moves on. ">>>=" moves it by four.
    Run += LongestMatch(Operators);
}

void TSrcJavaHighlighter::CommentProc() {
    // An empty line, or the end of a line inside a comment, has no comment text left. The line
    // break gets its usual token and fRange stays open for the next line.
    if (AtLineBreak(Run)) {
        ScanCurrentChar();
        return;
    }
    // Read from fRange because the opener may be on an earlier line, and before ConsumeComment can
    // reset it.
    fTokenID = fRange == rsDocument ? tkDocument : tkComment;
    ConsumeComment();
}

void TSrcJavaHighlighter::ConsumeComment() {
    if (SkipPast("*/"))
        fRange = rsNone;
}

namespace {
// Initialising this constant performs the registration; its value is not read.
[[maybe_unused]] const int JavaRegistration =
    RegisterScannerClass(TSrcJavaHighlighter::StaticClass(), TSrcJavaHighlighter::AttributeTable());
}
