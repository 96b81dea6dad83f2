// The VBScript line scanner: its keywords and routines.
#include "highlighters/SrcHighlighterVBScript.h"

#include <span>
#include <vector>

namespace {

using VB = TSrcVBScriptHighlighter;

constexpr int KeywordTableSize = 134;

// The same weights object goes to both the hash function and the keyword table, so words are
// hashed alike when the table is built and when it is searched. Change them together.
const TSrcHashWeights& VBScriptWeights() noexcept {
    static const TSrcHashWeights Weights = StandardHashWeights();
    return Weights;
}

int VBScriptHash(const char* Word, int& Length) noexcept {
    static const TCharSet WordChars = StandardIdentifierChars();
    return WeightedHash(Word, Length, WordChars, VBScriptWeights());
}

// Letter case here has no effect on matching, because the table is built case-insensitive:
// "property" matches Property as well.
constexpr std::string_view Keywords[] = {
    "If",         "Each",       "Me",       "Do",       "And",      "As",        "End",      "In",       "Dim",
    "Case",       "Call",       "Is",       "On",       "Mod",      "Get",       "Or",       "To",       "Rem",
    "Let",        "Like",       "Imp",      "EndIf",    "For",      "Debug",     "Else",     "Sub",      "New",
    "False",      "Eqv",        "Set",      "Wend",     "Then",     "Erase",     "Long",     "ReDim",    "Not",
    "Byte",       "Enum",       "Class",    "Shared",   "ByRef",    "ElseIf",    "LSet",     "Xor",      "While",
    "GoTo",       "Loop",       "Exit",     "Double",   "Null",     "With",      "ByVal",    "RSet",     "Next",
    "Public",     "Select",     "Boolean",  "True",     "Event",    "Single",    "Type",     "Stop",     "Const",
    "Static",     "Error",      "Until",    "Integer",  "Empty",    "Resume",    "Variant",  "Nothing",  "TypeOf",
    "Option",     "Private",    "Explicit", "Function", "Optional", "Randomize", "Currency", "Preserve", "ParamArray",
    "RaiseEvent", "Implements", "property"};

// Built on the first call and then shared by all instances. The constructor passes on its address,
// so the table has to be static.
const TSrcKeywordTable& KeywordTable() {
    static const TSrcKeywordTable Table(KeywordTableSize, KeywordsOfKind(Keywords, VB::tkKey), VBScriptHash,
                                        VBScriptWeights(), TSrcKeywordTable::TCase::Insensitive);
    return Table;
}

// Characters that continue a number once a digit has started it, so 1.0 and 2e5 are one token
// each. The terminating zero is not among them, which ends the loop in NumberProc at the line's
// end.
bool IsNumberChar(unsigned char C) noexcept {
    return (C >= '0' && C <= '9') || C == '.' || C == 'E' || C == 'e';
}

constexpr const char* SampleSource = "' Syntax highlighting\r\n"
                                     "function printNumber()\r\n"
                                     "  number = 12345\r\n"
                                     "  document.write(\"The number is \" + number)\r\n"
                                     "  for i = 0 to 10\r\n"
                                     "    x = x + 1.0\r\n"
                                     "  next\r\n"
                                     "end function";

// Relies on tkSymbol staying the last enumerator: its value is 7, giving 8 kinds. A kind added
// after it would not be counted.
constexpr std::uint8_t TokenKindCount = VB::tkSymbol + 1;

} // namespace

// tkNull has no row, since it marks the line's end and has no text to colour. The table is static
// because the returned span only points to it.
std::span<const TSrcAttributeSpec> TSrcVBScriptHighlighter::AttributeTable() {
    static constexpr TSrcAttributeSpec Table[] = {
        {"CommentAttri", SrcAttrName::Comment, {tkComment}, daComment, {fsItalic}},
        {"IdentifierAttri", SrcAttrName::Identifier, {tkIdentifier}, daIdentifier},
        {"KeyAttri", SrcAttrName::ReservedWord, {tkKey}, daKeyword, {fsBold}},
        {"NumberAttri", SrcAttrName::Number, {tkNumber}},
        {"SpaceAttri", SrcAttrName::Space, {tkSpace}, daWhitespace},
        {"StringAttri", SrcAttrName::String, {tkString}, daString},
        {"SymbolAttri", SrcAttrName::Symbol, {tkSymbol}, daSymbol},
    };
    return Table;
}

TSrcVBScriptHighlighter::TSrcVBScriptHighlighter(TComponent* AOwner)
    : TSrcScannerHighlighter(AOwner, {.Attributes = AttributeTable(),
                                      .TokenKindCount = TokenKindCount,
                                      .EolKind = tkNull,
                                      .SpaceKind = tkSpace,
                                      .SymbolKind = tkSymbol,
                                      .IdentifierKind = tkIdentifier,
                                      .Keywords = &KeywordTable(),
                                      .Identifiers = StandardIdentifierChars()}) {
    InitDefaultFilter("VBScript Files (*.vbs)|*.vbs");
    MakeMethodTables();
}

// Chooses the scan routine by a token's first character; the routine then decides how far the
// token reaches.
void TSrcVBScriptHighlighter::MakeMethodTables() {
    SetCommonProcs(&TSrcVBScriptHighlighter::UnknownProc);
    SetProcs(TCharSet::Range('A', 'Z') + TCharSet::Range('a', 'z') + TCharSet{'_'},
             &TSrcVBScriptHighlighter::IdentProc);
    SetProcs(TCharSet::Range('0', '9'), &TSrcVBScriptHighlighter::NumberProc);
    SetProc('\'', &TSrcVBScriptHighlighter::ApostropheProc);
    SetProc('"', &TSrcVBScriptHighlighter::StringProc);
    SetProc('#', &TSrcVBScriptHighlighter::DateProc);
    SetProcs(TCharSet{'<', '>'}, &TSrcVBScriptHighlighter::ComparisonProc);
    // A '.' is a symbol only where it starts a token; after a digit, NumberProc takes it.
    SetProcs(TCharSet{'&', '(', ')', '*', '+', ',', '-', '.', '/', ':', ';', '=', '^', '{', '}'},
             &TSrcVBScriptHighlighter::SymbolProc);
}

AnsiString TSrcVBScriptHighlighter::GetLanguageName() const {
    return "MS VBScript";
}

AnsiString TSrcVBScriptHighlighter::GetSampleSource() const {
    return SampleSource;
}

void TSrcVBScriptHighlighter::NumberProc() {
    fTokenID = tkNumber;
    ++Run;
    while (IsNumberChar(Current()))
        ++Run;
}

void TSrcVBScriptHighlighter::ApostropheProc() {
    fTokenID = tkComment;
    while (Current() != 0)
        ++Run;
}

// A doubled quote right after the opener is stepped over, so """a" is one token of five
// characters. One further in splits the literal: "a""b" gives two tokens of three characters, both
// tkString and so coloured alike.
void TSrcVBScriptHighlighter::StringProc() {
    fTokenID = tkString;
    if (At(Run + 1) == '"' && At(Run + 2) == '"')
        Run += 2;
    ConsumeThroughDelimiter('"');
}

// Dates have no kind of their own and share the string colour. #1/2/2000# moves Run on by 10.
void TSrcVBScriptHighlighter::DateProc() {
    fTokenID = tkString;
    ConsumeThroughDelimiter('#');
}

void TSrcVBScriptHighlighter::ConsumeThroughDelimiter(unsigned char Delimiter) {
    // Steps over the opener first, or it would be taken for the closing delimiter.
    ++Run;
    for (;;) {
        const unsigned char C = Current();
        // Tested before Run moves, so an unclosed literal leaves Run on the terminating zero and
        // never beyond it.
        if (C == 0)
            return;
        ++Run;
        if (C == Delimiter || C == 10 || C == 13)
            return;
    }
}

void TSrcVBScriptHighlighter::ComparisonProc() {
    static constexpr std::string_view LessForms[] = {"<=", "<>"};
    static constexpr std::string_view GreaterForms[] = {">="};
    // The two arrays differ in length and hence in type; the explicit span gives both branches a
    // common one.
    FormProc(tkSymbol, Current() == '<' ? std::span<const std::string_view>(LessForms) : GreaterForms);
}

namespace {
// The variable exists only so that its initializer registers the class at program start.
[[maybe_unused]] const int VBScriptRegistration =
    RegisterScannerClass(TSrcVBScriptHighlighter::StaticClass(), TSrcVBScriptHighlighter::AttributeTable());
}
