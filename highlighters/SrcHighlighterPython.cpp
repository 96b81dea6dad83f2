// The Python line scanner: its character tables, keywords and routines.
#include "highlighters/SrcHighlighterPython.h"

namespace {

constexpr int KeywordTableSize = 102;

// Built on the first call and then kept, so the table is ready even when that call comes while
// another file's constants are still being set up. PythonHash and KeywordTable both take the
// weights from here, so stored and scanned words hash alike.
const TSrcHashWeights& PythonWeights() noexcept {
    static const TSrcHashWeights Weights = StandardHashWeights();
    return Weights;
}

// Length is passed through by reference for WeightedHash to work on, so callers get it back along
// with the hash.
int PythonHash(const char* Word, int& Length) noexcept {
    static const TCharSet WordChars = StandardIdentifierChars();
    return WeightedHash(Word, Length, WordChars, PythonWeights());
}

// By hash, in the order each hash tries them.
constexpr std::string_view Keywords[] = {"Def",     "If",     "Del",    "In",      "Len",   "Elif",   "Lambda",
                                         "Break",   "Exec",   "For",    "Else",    "Range", "Global", "Raise",
                                         "From",    "Class",  "Pass",   "While",   "Try",   "Except", "Print",
                                         "Finally", "Import", "Return", "Continue"};

// One table serves every instance. The constructor hands out its address, so it has to outlive all
// highlighters, which a function-local static does. Matching ignores case, so the entry "Def" also
// finds "def".
const TSrcKeywordTable& KeywordTable() {
    static const TSrcKeywordTable Table(KeywordTableSize, KeywordsOfKind(Keywords, TSrcPythonHighlighter::tkKey),
                                        PythonHash, PythonWeights(), TSrcKeywordTable::TCase::Insensitive);
    return Table;
}

constexpr const char* SampleSource = "#!/usr/local/bin/python\r\n"
                                     "import string, sys\r\n"
                                     "# If no arguments were given, print a helpful message\r\n"
                                     "if len(sys.argv)==1:\r\n"
                                     "    print 'Usage: celsius temp1 temp2 ...'\r\n"
                                     "    sys.exit(0)";

// Relies on tkUnknown being the last enumerator: its value 8 gives 9 kinds. A kind added after it
// must be named here instead.
constexpr std::uint8_t TokenKindCount = TSrcPythonHighlighter::tkUnknown + 1;

} // namespace

// The rows are static, so the returned span stays valid after the call. tkNull, the line-end kind,
// has no row, and tkUnknown shares the symbol attribute.
std::span<const TSrcAttributeSpec> TSrcPythonHighlighter::AttributeTable() {
    static constexpr TSrcAttributeSpec Table[] = {
        {"CommentAttri", SrcAttrName::Comment, {tkComment}, daComment, {fsItalic}, clTeal},
        {"IdentifierAttri", SrcAttrName::Identifier, {tkIdentifier}},
        {"KeyAttri", SrcAttrName::ReservedWord, {tkKey}, daKeyword, {fsBold}},
        {"NumberAttri", SrcAttrName::Number, {tkNumber}, daNone, {}, clBlue},
        {"SpaceAttri", SrcAttrName::Space, {tkSpace}, daWhitespace},
        {"StringAttri", SrcAttrName::String, {tkString}, daNone, {}, clBlue},
        {"SymbolAttri", SrcAttrName::Symbol, {tkSymbol, tkUnknown}, daSymbol},
    };
    return Table;
}

TSrcPythonHighlighter::TSrcPythonHighlighter(TComponent* AOwner)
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
    InitDefaultFilter("Python Files (*.py)|*.py");
}

// Binds first characters to routines. A character that can begin a longer symbol must go to
// OperatorProc, because SymbolProc is given the ones that stand alone.
void TSrcPythonHighlighter::MakeMethodTables() {
    SetCommonProcs(&TSrcPythonHighlighter::UnknownCharProc);
    SetProcs(TCharSet::Range('A', 'Z') + TCharSet::Range('a', 'z') + TCharSet{'_'}, &TSrcPythonHighlighter::IdentProc);
    SetProcs(TCharSet::Range('0', '9'), &TSrcPythonHighlighter::NumberProc);
    SetProc('$', &TSrcPythonHighlighter::HexNumberProc);
    SetProc('#', &TSrcPythonHighlighter::CommentProc);
    SetProcs(TCharSet{'"', '\''}, &TSrcPythonHighlighter::StringProc);
    SetProcs(TCharSet{'.', '<', '>'}, &TSrcPythonHighlighter::OperatorProc);
    SetProcs(TCharSet{'&', '(', ')', '*', '+', ',', '-', '/', ':', ';', '=', '@', '[', ']', '^', '{', '}'},
             &TSrcPythonHighlighter::SymbolProc);
}

AnsiString TSrcPythonHighlighter::GetLanguageName() const {
    return "Python";
}

AnsiString TSrcPythonHighlighter::GetSampleSource() const {
    return SampleSource;
}

// A string left open by the previous line is continued before the current character is looked at;
// otherwise its text would be scanned as ordinary code.
void TSrcPythonHighlighter::ScanToken() {
    if (fRange == rsTripleApostrophe || fRange == rsTripleQuote)
        TripleStringProc();
    else
        ScanCurrentChar();
}

void TSrcPythonHighlighter::CommentProc() {
    RestOfLineProc(tkComment);
}

// The first digit is taken unchecked, since only digits lead here.
void TSrcPythonHighlighter::NumberProc() {
    fTokenID = tkNumber;
    ++Run;
    for (;;) {
        const unsigned char C = Current();
        // A dot counts only if no second dot follows: "1.5e3" is one number, while "1..5" gives
        // "1", ".." and "5".
        const bool Continues = IsDigit(C) || C == 'E' || C == 'e' || (C == '.' && At(Run + 1) != '.');
        if (!Continues)
            return;
        ++Run;
    }
}

void TSrcPythonHighlighter::HexNumberProc() {
    fTokenID = tkNumber;
    ++Run;
    while (IsHexDigit(Current()))
        ++Run;
}

// The triple form must be tested first, or its opening quotes would be taken for an empty string
// followed by another quote.
void TSrcPythonHighlighter::StringProc() {
    const char Quote = static_cast<char>(Current());
    const char Triple[] = {Quote, Quote, Quote};
    if (!LookingAt(std::string_view(Triple, 3))) {
        QuotedProc(tkString, Quote, true);
        return;
    }
    fTokenID = tkString;
    // Set before the text is consumed, because ConsumeTripleString resets it on finding the
    // closing quotes. If the line ends first, the value stays and the next line resumes the
    // string.
    fRange = Quote == '\'' ? rsTripleApostrophe : rsTripleQuote;
    Run += 3;
    ConsumeTripleString(Quote);
}

// The default branch means ">", the only other character bound to this routine.
void TSrcPythonHighlighter::OperatorProc() {
    static constexpr std::string_view DotForms[] = {".)", ".."};
    static constexpr std::string_view LowerForms[] = {"<=", "<>"};
    static constexpr std::string_view GreaterForms[] = {">="};
    switch (Current()) {
    case '.':
        FormProc(tkSymbol, DotForms);
        break;
    case '<':
        FormProc(tkSymbol, LowerForms);
        break;
    default:
        FormProc(tkSymbol, GreaterForms);
        break;
    }
}

void TSrcPythonHighlighter::UnknownCharProc() {
    fTokenID = tkUnknown;
    ++Run;
}

// At a line break the break itself is scanned and fRange is left alone, so an empty line inside
// the string keeps it open.
void TSrcPythonHighlighter::TripleStringProc() {
    if (AtLineBreak(Run)) {
        ScanCurrentChar();
        return;
    }
    fTokenID = tkString;
    ConsumeTripleString(fRange == rsTripleApostrophe ? '\'' : '"');
}

// With double quotes, \""" skips the backslash and one quote, leaving two, which do not close. In
// \\""" the two backslashes go as a pair and the three quotes close.
void TSrcPythonHighlighter::ConsumeTripleString(char Quote) {
    const char Triple[] = {Quote, Quote, Quote};
    while (!AtLineBreak(Run)) {
        if (LookingAt(std::string_view(Triple, 3))) {
            Run += 3;
            fRange = rsNone;
            return;
        }
        // An escaped quote never closes the string, and an escaped backslash escapes nothing after it.
        if (Current() == '\\' && (At(Run + 1) == Quote || At(Run + 1) == '\\'))
            ++Run;
        ++Run;
    }
}

namespace {
// The constant exists for its initializer, which registers the class during static initialization;
// its value is not read.
[[maybe_unused]] const int PythonRegistration =
    RegisterScannerClass(TSrcPythonHighlighter::StaticClass(), TSrcPythonHighlighter::AttributeTable());
}
