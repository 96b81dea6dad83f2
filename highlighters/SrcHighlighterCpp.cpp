// The C++ line scanner: its character tables, reserved words and routines, and where an installed C++ IDE keeps
// its colours (SrcHighlighterCppRegistry.cpp imports them).
#include "highlighters/SrcHighlighterCpp.h"

#include "platform/core/Strings.h"

#include <memory>
#include <vector>

namespace {

// Splits C++ source into coloured tokens, one line at a time. For each token ScanToken looks at
// fRange, the state carried across tokens and line ends, and either continues an open string,
// comment or directive or dispatches on the current character through the table built by
// MakeMethodTables. The chosen routine moves Run past the token, sets fTokenID and may leave a new
// fRange for the next call. fAsmStart lives for one token and lets the word or brace that opens
// assembler code keep its own kind.
constexpr int KeywordTableSize = 207;

constexpr TCharSet WordChars =
    TCharSet{'_'} + TCharSet::Range('0', '9') + TCharSet::Range('A', 'Z') + TCharSet::Range('a', 'z');

// Capitals weigh 1..26 and small letters one more than their capitals, so case changes a word's hash; '_'
// and the digits weigh nothing.
const TSrcHashWeights& CppWeights() noexcept {
    static const TSrcHashWeights Weights = [] {
        TSrcHashWeights W{};
        for (int C = 'A'; C <= 'Z'; ++C)
            W[static_cast<std::size_t>(C)] = C - 64;
        // 'a' (97) weighs 2 and 'z' 27, against 1 and 26 for 'A' and 'Z'. 'B' and 'a' share the
        // weight 2, so different words can have equal hashes.
        for (int C = 'a'; C <= 'z'; ++C)
            W[static_cast<std::size_t>(C)] = C - 95;
        return W;
    }();
    return Weights;
}

int CppHash(const char* Word, int& Length) noexcept {
    return WeightedHash(Word, Length, WordChars, CppWeights());
}

constexpr std::string_view Keywords[] = {
    "__asm",    "__automated", "__cdecl",    "__classid",  "__closure",    "__declspec",  "__dispid",
    "__except", "__export",    "__fastcall", "__finally",  "__import",     "__int16",     "__int32",
    "__int64",  "__int8",      "__pascal",   "__property", "__published",  "__rtti",      "__stdcall",
    "__thread", "__try",       "_asm",       "_cdecl",     "_export",      "_fastcall",   "_import",
    "_pascal",  "_stdcall",    "asm",        "auto",       "bool",         "break",       "case",
    "catch",    "cdecl",       "char",       "class",      "const",        "const_cast",  "continue",
    "default",  "delete",      "do",         "double",     "dynamic_cast", "else",        "enum",
    "explicit", "extern",      "false",      "float",      "for",          "friend",      "goto",
    "if",       "inline",      "int",        "long",       "mutable",      "namespace",   "new",
    "operator", "pascal",      "private",    "protected",  "public",       "register",    "reinterpret_cast",
    "return",   "short",       "signed",     "sizeof",     "static",       "static_cast", "struct",
    "switch",   "template",    "this",       "throw",      "true",         "try",         "typedef",
    "typeid",   "typename",    "union",      "unsigned",   "using",        "virtual",     "void",
    "volatile", "wchar_t",     "while"};

// The reserved words that open an assembler statement.
constexpr std::string_view AsmWords[] = {"asm", "_asm", "__asm"};

// Built on the first call and shared by every highlighter; the constructor passes on its address,
// so it must outlive them. Matching is case-sensitive: "WHILE" is not a reserved word.
const TSrcKeywordTable& KeywordTable() {
    static const TSrcKeywordTable Table(KeywordTableSize, KeywordsOfKind(Keywords, TSrcCppHighlighter::tkKey), CppHash,
                                        CppWeights(), TSrcKeywordTable::TCase::Sensitive);
    return Table;
}

// Longest match wins; '/', '.' and '#' have routines of their own.
constexpr std::string_view Operators[] = {"!=",  "!",  "%=", "%", "&&", "&=", "&",   "(",  ")",  "*=", "*",
                                          "++",  "+=", "+",  ",", "--", "-=", "->",  "-",  "::", ":",  ";",
                                          "<<=", "<<", "<=", "<", "==", "=",  ">>=", ">>", ">=", ">",  "?",
                                          "[",   "]",  "^=", "^", "{",  "|=", "||",  "|",  "}",  "~"};

bool IsLetterOrUnderscore(unsigned char C) noexcept {
    return (C >= 'A' && C <= 'Z') || (C >= 'a' && C <= 'z') || C == '_';
}

// The characters a number may extend over, as far as the number rules let it.
constexpr TCharSet NumberChars = TCharSet{'+', '-', '.', 'L', 'U', 'X', 'l', 'u', 'x'} + TCharSet::Range('0', '9') +
                                 TCharSet::Range('A', 'F') + TCharSet::Range('a', 'f');

// Includes a hexadecimal (0xff), an octal (023) and a float (1.0) number, an illegal '@', a
// directive and an assembler block, so that many of the attributes show up in a preview.
constexpr const char* SampleSource = "// Syntax Highlighting\r\n"
                                     "void __fastcall TForm1::Button1Click(TObject *Sender)\r\n"
                                     "{\r\n"
                                     "  int number = 123456;\r\n"
                                     "  char c = 'a';\r\n"
                                     "  Caption = \"The number is \" + IntToStr(i);\r\n"
                                     "  for (int i = 0; i <= number; i++)\r\n"
                                     "  {\r\n"
                                     "    x -= 0xff;\r\n"
                                     "    x -= 023;\r\n"
                                     "    x += 1.0;\r\n"
                                     "    x += @; /* illegal character */\r\n"
                                     "  }\r\n"
                                     "  #ifdef USE_ASM\r\n"
                                     "    asm\r\n"
                                     "    {\r\n"
                                     "      ASM MOV AX, 0x1234\r\n"
                                     "      ASM MOV i, AX\r\n"
                                     "    }\r\n"
                                     "  #endif\r\n"
                                     "}";

// Relies on tkOctal having the highest value of the token kinds; a kind added after it would not
// be counted.
constexpr std::uint8_t TokenKindCount = TSrcCppHighlighter::tkOctal + 1;

// Versions whose name begins with '1' keep the older layout.
bool IsOldIdeVersion(const AnsiString& Version) {
    // An empty version counts as newer. "1.0" gives true and "5.0" false.
    return !Version.empty() && Version[0] == '1';
}

} // namespace

// The flag beside the path is true for the older layout: "1.0" gives a path ending in
// \1.0\Highlight with true, "5.0" one ending in \5.0\Editor\Highlight with false.
TCppIdeColorSource CppIdeColorSource(const AnsiString& Version) {
    if (IsOldIdeVersion(Version))
        return {"\\SOFTWARE\\Borland\\C++Builder\\" + Version + "\\Highlight", true};
    return {"\\Software\\Borland\\C++Builder\\" + Version + "\\Editor\\Highlight", false};
}

// The older layout has underscores in its value names, so "Reserved word" becomes "Reserved_word"
// there and stays as it is for newer versions.
AnsiString CppIdeValueName(const AnsiString& Version, const AnsiString& IdeName) {
    return IsOldIdeVersion(Version) ? StringReplace(IdeName, " ", "_", {rfReplaceAll}) : IdeName;
}

std::span<const TSrcAttributeSpec> TSrcCppHighlighter::AttributeTable() {
    // Static storage keeps the returned span valid after the call; both the constructor and the
    // class registration use it.
    static constexpr TSrcAttributeSpec Table[] = {
        {"AsmAttri", SrcAttrName::Assembler, {tkAsm}},
        {"CommentAttri", SrcAttrName::Comment, {tkComment}, daComment, {fsItalic}},
        {"IdentifierAttri", SrcAttrName::Identifier, {tkIdentifier}, daIdentifier},
        {"InvalidAttri", SrcAttrName::IllegalChar, {tkUnknown}},
        {"KeyAttri", SrcAttrName::ReservedWord, {tkKey}, daKeyword, {fsBold}},
        {"NumberAttri", SrcAttrName::Number, {tkNumber}},
        {"CharAttri", SrcAttrName::Character, {tkChar}},
        {"FloatAttri", SrcAttrName::Float, {tkFloat}},
        {"HexAttri", SrcAttrName::Hexadecimal, {tkHex}},
        {"OctalAttri", "Octal", {tkOctal}},
        {"SpaceAttri", SrcAttrName::Space, {tkSpace}, daWhitespace, {}, clWindow},
        {"StringAttri", SrcAttrName::String, {tkString}, daString},
        {"SymbolAttri", SrcAttrName::Symbol, {tkSymbol}, daSymbol},
        {"DirecAttri", SrcAttrName::Preprocessor, {tkDirective}},
    };
    return Table;
}

TSrcCppHighlighter::TSrcCppHighlighter(TComponent* AOwner)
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
    // The dispatch table has to be filled before the first line is scanned.
    MakeMethodTables();
    InitDefaultFilter("C++ Files (*.c,*.cpp,*.h,*.hpp)|*.c;*.cpp;*.h;*.hpp");
}

void TSrcCppHighlighter::MakeMethodTables() {
    // The fallback goes in first, so that the more specific entries below replace it.
    SetCommonProcs(&TSrcCppHighlighter::UnknownProc);
    SetProcs(TCharSet::Range('A', 'Z') + TCharSet::Range('a', 'z') + TCharSet{'_'}, &TSrcCppHighlighter::AsmIdentProc);
    SetProcs(TCharSet::Range('0', '9'), &TSrcCppHighlighter::NumberProc);
    // Only the first character selects the routine; OperatorProc then finds how long the operator
    // is. Entries such as "<<=" and "<" simply set the same slot again.
    for (std::string_view Operator : Operators)
        SetProc(static_cast<unsigned char>(Operator[0]), &TSrcCppHighlighter::OperatorProc);
    SetProc('.', &TSrcCppHighlighter::PointProc);
    SetProc('"', &TSrcCppHighlighter::StringProc);
    SetProc('\'', &TSrcCppHighlighter::CharProc);
    SetProc('#', &TSrcCppHighlighter::DirectiveProc);
    SetProc('/', &TSrcCppHighlighter::SlashProc);
}

TSrcHighlighterCapabilities TSrcCppHighlighter::GetCapabilities() const {
    return TSrcScannerHighlighter::GetCapabilities() + TSrcHighlighterCapabilities{hcUserSettings};
}

AnsiString TSrcCppHighlighter::GetLanguageName() const {
    return "C++";
}

AnsiString TSrcCppHighlighter::GetSampleSource() const {
    return SampleSource;
}

void TSrcCppHighlighter::ScanToken() {
    // Cleared for each token, or everything after the opening word would escape the assembler
    // colouring below.
    fAsmStart = false;
    switch (fRange) {
    case rsComment:
    case rsAsmComment:
    case rsAsmBlockComment:
    case rsDirectiveComment:
        CommentProc();
        break;
    case rsString:
        StringContinuationProc();
        break;
    case rsDirective:
        DirectiveContinuationProc();
        break;
    default:
        // The two assembler states survive into normal scanning; any other value, even one set
        // from outside that names no state, falls back to rsNone.
        if (fRange != rsAsm && fRange != rsAsmBlock)
            fRange = rsNone;
        ScanCurrentChar();
        break;
    }
    // Inside assembler code everything but comments and blanks shows as assembler text, except the token
    // that opened it; the token that closed it has already left the state.
    const bool InAsm = fRange == rsAsm || fRange == rsAsmBlock;
    // In "asm { MOV }" the word asm stays a reserved word and both braces stay symbols, while MOV
    // turns into tkAsm. The end-of-line kind tkNull must be kept, as it is what marks the line as
    // finished.
    if (InAsm && !fAsmStart && fTokenID != tkComment && fTokenID != tkNull && fTokenID != tkSpace)
        fTokenID = tkAsm;
}

void TSrcCppHighlighter::AsmIdentProc() {
    IdentProc();
    if (fTokenID != tkKey)
        return;
    // IdentProc has already moved Run past the word, so the text from fTokenPos up to Run is the
    // whole word.
    const std::string_view Word(LinePtr(fTokenPos), static_cast<std::size_t>(Run - fTokenPos));
    for (std::string_view AsmWord : AsmWords)
        if (Word == AsmWord) {
            // From here assembler code runs, across line ends too, until a ';' ends the statement
            // or a '{' turns it into a block.
            fRange = rsAsm;
            fAsmStart = true;
        }
}

// Looks from the token's start up to but not including Run, so a character under test does not
// find itself: the L of "10L" is accepted as the first one.
bool TSrcCppHighlighter::NumberHas(const TCharSet& Chars) const noexcept {
    for (int I = fTokenPos; I < Run; ++I)
        if (Chars.Contains(At(I)))
            return true;
    return false;
}

// Works as a small state machine with fTokenID as its state, while Step says whether the current
// character joins the number. "0x1F" begins as tkNumber, turns to tkHex at the x and takes 1 and F
// as digits. "1.5e-3" turns to tkFloat at the point and takes the sign because it follows the e.
void TSrcCppHighlighter::NumberProc() {
    const unsigned char First = Current();
    // A number begun at its decimal point is a float from the start.
    fTokenID = First == '.' ? tkFloat : tkNumber;
    ++Run;
    for (;;) {
        const unsigned char C = Current();
        if (!NumberChars.Contains(C))
            break;
        const unsigned char Next = At(Run + 1);
        const unsigned char Prev = At(Run - 1);
        const bool Hex = fTokenID == tkHex;
        const bool Float = fTokenID == tkFloat;
        enum class TStep : std::uint8_t { Take, Stop, TakeAndStop } Step = TStep::Take;
        const auto Invalid = [&](TStep Then) {
            fTokenID = tkUnknown;
            Step = Then;
        };
        switch (C) {
        case '.':
            // In "1..5" the number ends after the 1, leaving the dots to PointProc.
            if (Next == '.')
                Step = TStep::Stop;
            else if (Hex)
                Invalid(TStep::Stop);
            else
                fTokenID = tkFloat;
            break;
        case '+':
        case '-':
            // A sign belongs to the number only straight after a float's exponent letter: "1+2"
            // ends at 1, "1e+5" takes the plus.
            if (!Float || (Prev != 'E' && Prev != 'e'))
                Step = TStep::Stop;
            else if (Next != '+' && Next != '-' && !IsDigit(Next))
                Invalid(TStep::TakeAndStop);
            break;
        case 'A':
        case 'B':
        case 'C':
        case 'D':
        case 'a':
        case 'b':
        case 'c':
        case 'd':
            if (!Hex)
                Step = TStep::Stop;
            break;
        case 'E':
        case 'e':
            if (Hex)
                break;
            // An exponent needs a digit before it, no earlier e, and a digit or sign after it.
            // "1e5" becomes a float; "2e" stops at the e and is marked unknown by the check after
            // the loop.
            if (!IsDigit(Prev))
                Step = TStep::Stop;
            else if (NumberHas(TCharSet{'E', 'e'}))
                Invalid(TStep::Stop);
            else if (Next == '+' || Next == '-' || IsDigit(Next))
                fTokenID = tkFloat;
            else
                Step = TStep::Stop;
            break;
        case 'F':
        case 'f':
            if (Hex)
                break;
            // The first f makes a decimal number a float, as in "1f"; a second one makes it
            // invalid. Hexadecimal numbers never get here, since f is a digit there.
            if (NumberHas(TCharSet{'F', 'f'}))
                Invalid(TStep::Stop);
            else if (Float && (Prev == 'L' || Prev == 'l'))
                Step = TStep::Stop;
            else
                fTokenID = tkFloat;
            break;
        case 'L':
        case 'l':
            // The suffix leaves the kind alone, so "10L" stays tkNumber and "0xFFL" stays tkHex.
            if (NumberHas(TCharSet{'L', 'l'}))
                Invalid(TStep::Stop);
            else if (Float && (Prev == 'F' || Prev == 'f'))
                Step = TStep::Stop;
            break;
        case 'U':
        case 'u':
            if (Float)
                Step = TStep::Stop;
            else if (NumberHas(TCharSet{'U', 'u'}))
                Invalid(TStep::Stop);
            break;
        case 'X':
        case 'x': {
            const unsigned char SecondChar = At(fTokenPos + 1);
            // The prefix counts only as "0x" at the very start with a hexadecimal digit behind it.
            // A bare "0x" before a semicolon is taken whole as unknown.
            if (Run == fTokenPos + 1 && First == '0' && IsHexDigit(Next))
                fTokenID = tkHex;
            else if (WordChars.Contains(Next))
                Step = TStep::Stop;
            else if (SecondChar == 'X' || SecondChar == 'x')
                Invalid(TStep::TakeAndStop);
            else
                Step = TStep::Stop;
            break;
        }
        default: // a digit
            // A leading zero makes "017" octal, and an 8 or 9 makes "018" unknown. That verdict is
            // not final: in "09.5" the point later sets tkFloat.
            if (First != '0')
                break;
            if (Run == fTokenPos + 1 && C <= '7')
                fTokenID = tkOctal;
            else if (C >= '8' && !Float && !Hex)
                fTokenID = tkUnknown;
            break;
        }
        // A break inside the switch leaves only the switch, so Step carries the decision to end
        // the loop.
        if (Step == TStep::Stop)
            break;
        ++Run;
        if (Step == TStep::TakeAndStop)
            break;
    }
    // A number that runs straight into a letter is malformed: "12ab" stops before the a, and the
    // token "12" becomes unknown.
    if (IsLetterOrUnderscore(Current()))
        fTokenID = tkUnknown;
}

// The ellipsis is tested first, then ".5" goes to NumberProc, which sees the leading point and
// starts as a float; any other point is a plain symbol.
void TSrcCppHighlighter::PointProc() {
    if (LookingAt("...")) {
        fTokenID = tkSymbol;
        Run += 3;
    } else if (IsDigit(At(Run + 1))) {
        NumberProc();
    } else {
        SymbolProc();
    }
}

void TSrcCppHighlighter::StringProc() {
    fTokenID = tkString;
    ++Run;
    ConsumeString();
}

void TSrcCppHighlighter::ConsumeString() {
    while (!AtLineBreak(Run)) {
        const unsigned char C = Current();
        if (C == '"') {
            ++Run;
            return;
        }
        // Skipping both characters keeps an escaped quote from closing the string, and keeps the
        // second backslash of a pair from escaping the quote after it.
        if (C == '\\' && (At(Run + 1) == '"' || At(Run + 1) == '\\')) {
            Run += 2;
            continue;
        }
        ++Run;
        // A single backslash as the last character carries the string to the next line. A closing
        // pair of backslashes was consumed above and does not.
        if (C == '\\' && AtLineBreak(Run)) {
            fRange = rsString;
            return;
        }
    }
}

void TSrcCppHighlighter::StringContinuationProc() {
    // After a trailing backslash the end-of-line token is itself scanned in this state. Returning
    // before fRange is cleared keeps the continuation alive for the next line.
    if (AtLineBreak(Run)) {
        ScanCurrentChar();
        return;
    }
    // Cleared first, so the string stays open only if ConsumeString meets another trailing
    // backslash.
    fRange = rsNone;
    fTokenID = tkString;
    ConsumeString();
}

void TSrcCppHighlighter::CharProc() {
    fTokenID = tkChar;
    ++Run;
    // Unlike a string, a character literal does not carry over: left unclosed, it ends with the
    // line and fRange is untouched.
    while (!AtLineBreak(Run)) {
        const unsigned char C = Current();
        ++Run;
        if (C == '\'')
            return;
        if (C == '\\' && (Current() == '\'' || Current() == '\\'))
            ++Run;
    }
}

void TSrcCppHighlighter::DirectiveProc() {
    int FirstVisible = 0;
    // Counts from the start of the line, not of the token, because '#' opens a directive only as
    // the first visible character. The zero test stops the loop at the end of a blank line.
    while (At(FirstVisible) != 0 && At(FirstVisible) <= ' ')
        ++FirstVisible;
    if (FirstVisible != Run) {
        UnknownProc();
        return;
    }
    fTokenID = tkDirective;
    ++Run;
    ConsumeDirective();
}

void TSrcCppHighlighter::DirectiveContinuationProc() {
    // The end-of-line token after a trailing backslash comes through here and must leave
    // rsDirective in place.
    if (AtLineBreak(Run)) {
        ScanCurrentChar();
        return;
    }
    fTokenID = tkDirective;
    ConsumeDirective();
}

void TSrcCppHighlighter::ConsumeDirective() {
    // A continued line that opens with a comment gives an empty token here. The scan still moves
    // on, because the changed fRange sends the next ScanToken to another routine.
    fRange = rsNone;
    while (!AtLineBreak(Run)) {
        if (LookingAt("//"))
            return;
        if (LookingAt("/*")) {
            // The comment is left unread, so that CommentProc can return it as a token of its own
            // starting at the slash.
            fRange = rsDirectiveComment;
            return;
        }
        ++Run;
        if (At(Run - 1) == '\\' && AtLineBreak(Run)) {
            fRange = rsDirective;
            return;
        }
    }
}

void TSrcCppHighlighter::SlashProc() {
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
    fTokenID = tkComment;
    // The comment state records which code it interrupted, so that ConsumeComment can go back to
    // it.
    fRange = fRange == rsAsm ? rsAsmComment : fRange == rsAsmBlock ? rsAsmBlockComment : rsComment;
    Run += 2;
    ConsumeComment();
}

void TSrcCppHighlighter::CommentProc() {
    if (AtLineBreak(Run)) {
        ScanCurrentChar();
        return;
    }
    fTokenID = tkComment;
    ConsumeComment();
}

void TSrcCppHighlighter::ConsumeComment() {
    // Without a closer on this line fRange stays a comment state, and the next line goes on in
    // CommentProc.
    if (!SkipPast("*/"))
        return;
    switch (fRange) {
    case rsAsmComment:
        fRange = rsAsm;
        break;
    case rsAsmBlockComment:
        fRange = rsAsmBlock;
        break;
    case rsDirectiveComment:
        // Text after the comment still belongs to the directive; if the line ends here, so does
        // the directive.
        fRange = AtLineBreak(Run) ? rsNone : rsDirective;
        break;
    default:
        fRange = rsNone;
        break;
    }
}

void TSrcCppHighlighter::OperatorProc() {
    fTokenID = tkSymbol;
    // Read before Run moves, since Current() would then give the character after the operator.
    const char Symbol = static_cast<char>(Current());
    Run += LongestMatch(Operators);
    // Only single-character operators can open or close assembler code.
    if (Run - fTokenPos != 1)
        return;
    if (fRange == rsAsm && Symbol == '{') {
        fRange = rsAsmBlock;
        fAsmStart = true;
    } else if ((fRange == rsAsm && Symbol == ';') || (fRange == rsAsmBlock && Symbol == '}')) {
        // A ';' ends only the statement form, a '}' only the block. With the state already left,
        // ScanToken keeps the closing token a symbol.
        fRange = rsNone;
    }
}

namespace {
// The variable exists for its initializer, which registers the class during static initialization;
// its value is not read.
[[maybe_unused]] const int CppRegistration =
    RegisterScannerClass(TSrcCppHighlighter::StaticClass(), TSrcCppHighlighter::AttributeTable());
}
