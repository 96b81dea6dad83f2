// The Object Pascal line scanner: its keyword list with the conditions under which each word counts, its
// routines, and the import of an IDE version's colours whatever the registry they come from.
#include "highlighters/SrcHighlighterPas.h"

#include "editor/SrcEditHighlighterSettings.h"
#include "platform/core/Properties.h"

#include <algorithm>
#include <memory>
#include <vector>

namespace {

// Splits a line of Object Pascal into coloured tokens and takes over colours from an installed
// IDE. ScanToken reads one token: an open comment goes straight to BorProc or AnsiProc, otherwise
// the first character picks a routine from the table filled by MakeMethodTables. The routine
// leaves the kind in fTokenID and Run behind the token. Some routines also change fRange, the
// state that outlives the token and carries comments, asm blocks, property declarations and
// exports clauses over line ends. WordProc finds words in Keywords, and KeywordApplies accepts
// them by version, package mode and fRange.
constexpr int KeywordTableSize = 192;

// When a word of the list is a keyword.
enum class TWhen : std::uint8_t {
    Always,
    FromDelphi2,
    FromDelphi3,
    FromDelphi4,
    FromDelphi6,
    InPackage,
    InProperty,
    InPropertyFromDelphi3,
    InPropertyFromDelphi4,
    InPropertyOrExports,
    InExports
};

// When is tested against the state before the word and SetsRange is applied afterwards, so a word
// cannot qualify through the state it opens itself. 0 is free to mean "none" because the range
// states start at 1.
struct TPasKeyword {
    std::string_view Word;
    TWhen When;
    // The line state the word sets when it counts as a keyword; 0 for none.
    std::uint8_t SetsRange = 0;
};

// A row's position is its identity: WordProc gets the number back from the lookup and returns to
// the row with it. Letter case here does not matter to the lookup. "End" sets rsUnknown, which
// closes an asm block and also drops a property or exports state.
constexpr TPasKeyword Keywords[] = {
    {"Absolute", TWhen::Always},
    {"Abstract", TWhen::Always},
    {"And", TWhen::Always},
    {"Array", TWhen::Always},
    {"As", TWhen::Always},
    {"Asm", TWhen::Always, TSrcPasHighlighter::rsAsm},
    {"Assembler", TWhen::Always},
    {"Begin", TWhen::Always},
    {"Case", TWhen::Always},
    {"Class", TWhen::Always},
    {"Const", TWhen::Always},
    {"Constructor", TWhen::Always},
    {"Default", TWhen::Always},
    {"Destructor", TWhen::Always},
    {"Div", TWhen::Always},
    {"Do", TWhen::Always},
    {"Downto", TWhen::Always},
    {"Dynamic", TWhen::Always},
    {"Else", TWhen::Always},
    {"End", TWhen::Always, TSrcPasHighlighter::rsUnknown},
    {"Except", TWhen::Always},
    {"Export", TWhen::Always},
    {"Exports", TWhen::Always, TSrcPasHighlighter::rsExports},
    {"External", TWhen::Always},
    {"Far", TWhen::Always},
    {"File", TWhen::Always},
    {"Finally", TWhen::Always},
    {"For", TWhen::Always},
    {"Forward", TWhen::Always},
    {"Function", TWhen::Always},
    {"Goto", TWhen::Always},
    {"If", TWhen::Always},
    {"Implementation", TWhen::Always},
    {"In", TWhen::Always},
    {"Inherited", TWhen::Always},
    {"Initialization", TWhen::Always},
    {"Inline", TWhen::Always},
    {"Interface", TWhen::Always},
    {"Is", TWhen::Always},
    {"Label", TWhen::Always},
    {"Library", TWhen::Always},
    {"Message", TWhen::Always},
    {"Mod", TWhen::Always},
    {"Near", TWhen::Always},
    {"Nil", TWhen::Always},
    {"Not", TWhen::Always},
    {"Object", TWhen::Always},
    {"Of", TWhen::Always},
    {"on", TWhen::Always},
    {"Or", TWhen::Always},
    {"Out", TWhen::Always},
    {"Override", TWhen::Always},
    {"Packed", TWhen::Always},
    {"Pascal", TWhen::Always},
    {"Private", TWhen::Always},
    {"Procedure", TWhen::Always},
    {"Program", TWhen::Always},
    {"Property", TWhen::Always, TSrcPasHighlighter::rsProperty},
    {"Protected", TWhen::Always},
    {"Public", TWhen::Always},
    {"Published", TWhen::Always},
    {"Raise", TWhen::Always},
    {"Record", TWhen::Always},
    {"Register", TWhen::Always},
    {"Repeat", TWhen::Always},
    {"Set", TWhen::Always},
    {"Shl", TWhen::Always},
    {"Shr", TWhen::Always},
    {"String", TWhen::Always},
    {"Then", TWhen::Always},
    {"To", TWhen::Always},
    {"Try", TWhen::Always},
    {"Type", TWhen::Always},
    {"Unit", TWhen::Always},
    {"Until", TWhen::Always},
    {"Uses", TWhen::Always},
    {"Var", TWhen::Always},
    {"Virtual", TWhen::Always},
    {"While", TWhen::Always},
    {"With", TWhen::Always},
    {"Xor", TWhen::Always},
    {"Cdecl", TWhen::FromDelphi2},
    {"Stdcall", TWhen::FromDelphi2},
    {"Finalization", TWhen::FromDelphi2},
    {"Safecall", TWhen::FromDelphi3},
    {"Dispid", TWhen::FromDelphi3},
    {"Threadvar", TWhen::FromDelphi3},
    {"Automated", TWhen::FromDelphi3},
    {"Dispinterface", TWhen::FromDelphi3},
    {"Resourcestring", TWhen::FromDelphi3},
    {"Stringresource", TWhen::FromDelphi3},
    {"overload", TWhen::FromDelphi4},
    {"Reintroduce", TWhen::FromDelphi4},
    {"deprecated", TWhen::FromDelphi6},
    {"platform", TWhen::FromDelphi6},
    {"package", TWhen::InPackage},
    {"contains", TWhen::InPackage},
    {"requires", TWhen::InPackage},
    {"Read", TWhen::InProperty},
    {"Write", TWhen::InProperty},
    {"Stored", TWhen::InProperty},
    {"Nodefault", TWhen::InProperty},
    {"Readonly", TWhen::InPropertyFromDelphi3},
    {"Writeonly", TWhen::InPropertyFromDelphi3},
    {"Implements", TWhen::InPropertyFromDelphi4},
    {"Index", TWhen::InPropertyOrExports},
    {"name", TWhen::InExports},
};
// Rows are numbered 0 to 106, which fits the std::uint8_t KeywordTable stores them in. Past 256
// rows the cast there would wrap and lead WordProc to the wrong row.
static_assert(std::size(Keywords) == 107);

bool IsLetter(unsigned char C) noexcept {
    return (C >= 'A' && C <= 'Z') || (C >= 'a' && C <= 'z');
}

const TSrcHashWeights& PasWeights() noexcept {
    static const TSrcHashWeights Weights = StandardHashWeights();
    return Weights;
}

constexpr TCharSet IdentifierChars =
    TCharSet::Range('0', '9') + TCharSet::Range('A', 'Z') + TCharSet::Range('a', 'z') + TCharSet{'_'};

// The letters of the run of letters at Word. A digit or "_" that ends the run counts in the length, so a
// word such as "End1" is longer than any keyword of its hash.
int PasHash(const char* Word, int& Length) noexcept {
    const TSrcHashWeights& Weights = PasWeights();
    int Hash = 0;
    int I = 0;
    // For "End1" the loop stops at "1" with I = 3 and the length becomes 4, while "End;" gives 3.
    // For "_x" no letter is read, so the hash is 0 and the length 1.
    for (; IsLetter(static_cast<unsigned char>(Word[I])); ++I)
        Hash += Weights[static_cast<unsigned char>(Word[I])];
    const auto After = static_cast<unsigned char>(Word[I]);
    Length = I + (IsDigit(After) || After == '_' ? 1 : 0);
    return Hash;
}

// Each entry's kind is its index in Keywords, which says when the word counts.
const TSrcKeywordTable& KeywordTable() {
    static const TSrcKeywordTable Table = [] {
        std::vector<TSrcKeyword> Entries;
        for (std::size_t I = 0; I < std::size(Keywords); ++I)
            Entries.push_back({Keywords[I].Word, static_cast<std::uint8_t>(I)});
        return TSrcKeywordTable(KeywordTableSize, Entries, PasHash, PasWeights(), TSrcKeywordTable::TCase::Insensitive);
    }();
    return Table;
}

// The constructor and IsFilterStored share this constant, so an untouched filter compares equal
// and counts as not stored.
constexpr const char* DefaultFilterText = "Pascal Files (*.pas,*.dpr,*.dpk,*.inc)|*.pas;*.dpr;*.dpk;*.inc";

constexpr const char* SampleSource = "{ Syntax highlighting }\r\n"
                                     "procedure TForm1.Button1Click(Sender: TObject);\r\n"
                                     "var\r\n"
                                     "  Number, I, X: Integer;\r\n"
                                     "begin\r\n"
                                     "  Number := 123456;\r\n"
                                     "  Caption := 'The Number is' + #32 + IntToStr(Number);\r\n"
                                     "  for I := 0 to Number do\r\n"
                                     "  begin\r\n"
                                     "    Inc(X);\r\n"
                                     "    Dec(X);\r\n"
                                     "    X := X + 1.0;\r\n"
                                     "    X := X - $5E;\r\n"
                                     "  end;\r\n"
                                     "  {$R+}\r\n"
                                     "  asm\r\n"
                                     "    mov AX, 1234H\r\n"
                                     "    mov Number, AX\r\n"
                                     "  end;\r\n"
                                     "  {$R-}\r\n"
                                     "end;";

// The characters that may follow a symbol character to make a symbol of two.
std::string_view SymbolFollowers(unsigned char C) noexcept {
    // The results are sets, not sequences: "=>" after "<" allows "<=" and "<>". The ")" after "."
    // makes ".)", the alternative spelling of "]".
    switch (C) {
    case ':':
    case '>':
        return "=";
    case '<':
        return "=>";
    case '@':
        return "@";
    case '.':
        return ").";
    default:
        return {};
    }
}

// The kinds run from 0 to tkChar, which is 13, so the count is 14. A kind added after tkChar must
// take its place here.
constexpr std::uint8_t TokenKindCount = TSrcPasHighlighter::tkChar + 1;

void CopyColours(TSrcHighlighterAttributes& Target, const TSrcHighlighterAttributes& Source) {
    Target.SetBackground(Source.Background());
    Target.SetForeground(Source.Foreground());
    Target.SetStyle(Source.Style());
}

} // namespace

// The rows are static, so the span stays valid for the constructor and for the registration at the
// end, which needs no highlighter object. tkUnknown shares the symbol attribute; tkNull, the end
// of a line, has no row.
std::span<const TSrcAttributeSpec> TSrcPasHighlighter::AttributeTable() {
    static constexpr TSrcAttributeSpec Table[] = {
        {"AsmAttri", SrcAttrName::Assembler, {tkAsm}},
        {"CommentAttri", SrcAttrName::Comment, {tkComment}, daComment, {fsItalic}},
        {"DirectiveAttri", SrcAttrName::Preprocessor, {tkDirective}, daNone, {fsItalic}},
        {"IdentifierAttri", SrcAttrName::Identifier, {tkIdentifier}, daIdentifier},
        {"KeyAttri", SrcAttrName::ReservedWord, {tkKey}, daKeyword, {fsBold}},
        {"NumberAttri", SrcAttrName::Number, {tkNumber}},
        {"FloatAttri", SrcAttrName::Float, {tkFloat}},
        {"HexAttri", SrcAttrName::Hexadecimal, {tkHex}},
        {"SpaceAttri", SrcAttrName::Space, {tkSpace}, daWhitespace},
        {"StringAttri", SrcAttrName::String, {tkString}, daString},
        {"CharAttri", SrcAttrName::Character, {tkChar}},
        {"SymbolAttri", SrcAttrName::Symbol, {tkSymbol, tkUnknown}, daSymbol},
    };
    return Table;
}

// No keyword table goes to the base class: whether a Pascal word counts depends on version and
// state, so WordProc does the lookup itself.
TSrcPasHighlighter::TSrcPasHighlighter(TComponent* AOwner)
    : TSrcScannerHighlighter(AOwner, {.Attributes = AttributeTable(),
                                      .TokenKindCount = TokenKindCount,
                                      .EolKind = tkNull,
                                      .SpaceKind = tkSpace,
                                      .SymbolKind = tkSymbol,
                                      .IdentifierKind = tkIdentifier,
                                      .UnknownKind = tkUnknown,
                                      .HasRange = true,
                                      .InitialRange = rsUnknown,
                                      .Identifiers = IdentifierChars}) {
    MakeMethodTables();
    InitDefaultFilter(DefaultFilterText);
}

// Ties each first character to its routine. "}" can be a plain symbol here because the one that
// closes a comment is consumed by CommentPart and does not come through this table.
void TSrcPasHighlighter::MakeMethodTables() {
    SetCommonProcs(&TSrcPasHighlighter::UnknownProc);
    SetProcs(TCharSet::Range('A', 'Z') + TCharSet::Range('a', 'z') + TCharSet{'_'}, &TSrcPasHighlighter::WordProc);
    SetProcs(TCharSet::Range('0', '9'), &TSrcPasHighlighter::NumberProc);
    SetProc('$', &TSrcPasHighlighter::HexProc);
    SetProc('#', &TSrcPasHighlighter::CharCodeProc);
    SetProc('\'', &TSrcPasHighlighter::StringProc);
    SetProc('{', &TSrcPasHighlighter::BraceOpenProc);
    SetProc('(', &TSrcPasHighlighter::RoundOpenProc);
    SetProc('/', &TSrcPasHighlighter::SlashProc);
    SetProc(';', &TSrcPasHighlighter::SemicolonProc);
    SetProcs(TCharSet{':', '>', '<', '@', '.'}, &TSrcPasHighlighter::PairedSymbolProc);
    SetProcs(TCharSet{'!', '"', '%', '&', ')', '*', '+', ',', '-', '=', '?', '[', '\\', ']', '^', '`', '}', '~'},
             &TSrcPasHighlighter::SymbolProc);
}

AnsiString TSrcPasHighlighter::GetLanguageName() const {
    return "ObjectPascal";
}

AnsiString TSrcPasHighlighter::GetSampleSource() const {
    return SampleSource;
}

bool TSrcPasHighlighter::IsFilterStored() const {
    return GetDefaultFilter() != DefaultFilterText;
}

TSrcHighlighterCapabilities TSrcPasHighlighter::GetCapabilities() const {
    return inherited::GetCapabilities() + TSrcHighlighterCapabilities{hcUserSettings};
}

// Keeps the rule that package source needs at least dvDelphi3: choosing dvDelphi2 clears
// fPackageSource, and going back up does not set it again. fD4syntax is derived here and has no
// setter of its own.
void TSrcPasHighlighter::SetDelphiVersion(TDelphiVersion Value) {
    fDelphiVersion = Value;
    fD4syntax = Value >= dvDelphi4;
    if (Value < dvDelphi3 && fPackageSource)
        fPackageSource = false;
}

// Keeps the same rule from the other side, by raising the version: dvDelphi1 becomes dvDelphi3.
// fD4syntax needs no update, being false both below dvDelphi3 and at it. When both properties are
// set, the later call wins.
void TSrcPasHighlighter::SetPackageSource(bool Value) {
    fPackageSource = Value;
    if (Value && fDelphiVersion < dvDelphi3)
        fDelphiVersion = dvDelphi3;
}

// "3.0" gives a key ending in "\3.0\Highlight" with OldStyle true, "5.0" one ending in
// "\5.0\Editor\Highlight" with OldStyle false. An empty version has no first character to look at,
// so that test comes first.
TSrcPasHighlighter::TIdeSettingsKey TSrcPasHighlighter::IdeSettingsKey(const AnsiString& Version) {
    const AnsiString Base = "\\Software\\Borland\\Delphi\\" + Version;
    const bool OldStyle = !Version.empty() && (Version[0] == '2' || Version[0] == '3');
    return {OldStyle ? Base + "\\Highlight" : Base + "\\Editor\\Highlight", OldStyle};
}

bool TSrcPasHighlighter::UseIdeSettings(const AnsiString& Version, const TIdeAttributeLoader& Load) {
    const TIdeSettingsKey Source = IdeSettingsKey(Version);
    const TSrcImportedAttribute Imported[] = {{AsmAttri(), "Assembler"},         {CommentAttri(), "Comment"},
                                              {IdentifierAttri(), "Identifier"}, {KeyAttri(), "Reserved word"},
                                              {NumberAttri(), "Number"},         {SpaceAttri(), "Whitespace"},
                                              {StringAttri(), "string"},         {SymbolAttri(), "Symbol"}};
    const bool AllLoaded = ImportAttributes(Imported, [&](TSrcHighlighterAttributes& Attr, const AnsiString& Name) {
        AnsiString KeyName = Name;
        // The older layout has underscores in its names: "Reserved word" is asked for as
        // "Reserved_word". The change is made on a copy, so the listed name stays as it is.
        if (Source.OldStyle)
            std::replace(KeyName.begin(), KeyName.end(), ' ', '_');
        return Load(Attr, Source.Key, KeyName, Source.OldStyle);
    });
    // Leaving before the copies keeps the four derived attributes untouched when the import fails.
    if (!AllLoaded)
        return false;
    // The IDE has no colours of their own for these; they follow the attribute they are a kind of.
    CopyColours(*CharAttri(), *StringAttri());
    CopyColours(*FloatAttri(), *NumberAttri());
    CopyColours(*HexAttri(), *NumberAttri());
    CopyColours(*DirectiveAttri(), *CommentAttri());
    return true;
}

// The asm test has to follow the routine, because it needs the fRange the routine leaves behind.
// By then "end" has set rsUnknown and stays a keyword, "asm" has set rsAsm and is spared by
// fAsmStart, and a "mov" between them changes from identifier to tkAsm.
void TSrcPasHighlighter::ScanToken() {
    fAsmStart = false;
    switch (fRange) {
    case rsAnsi:
    case rsAnsiAsm:
        AnsiProc();
        break;
    case rsBor:
    case rsBorAsm:
        BorProc();
        break;
    default:
        ScanCurrentChar();
        break;
    }
    // Inside an asm block everything but comments and blanks shows as assembler, except the "asm" that
    // opens the block and the "end" that leaves it.
    const bool KeepsItsKind = fTokenID == tkComment || fTokenID == tkNull || fTokenID == tkSpace;
    if (!fAsmStart && fRange == rsAsm && !KeepsItsKind)
        fTokenID = tkAsm;
}

// Index must come from a successful lookup, as it is used without a range test. In "property
// Count: Integer read FCount;" the word "read" counts because "property" has set rsProperty; in an
// ordinary statement it is an identifier.
bool TSrcPasHighlighter::KeywordApplies(int Index) const noexcept {
    const bool InProperty = fRange == rsProperty;
    switch (Keywords[static_cast<std::size_t>(Index)].When) {
    case TWhen::Always:
        return true;
    case TWhen::FromDelphi2:
        return fDelphiVersion >= dvDelphi2;
    case TWhen::FromDelphi3:
        return fDelphiVersion >= dvDelphi3;
    case TWhen::FromDelphi4:
        return fDelphiVersion >= dvDelphi4;
    case TWhen::FromDelphi6:
        return fDelphiVersion >= dvDelphi6;
    case TWhen::InPackage:
        return fPackageSource;
    case TWhen::InProperty:
        return InProperty;
    case TWhen::InPropertyFromDelphi3:
        return InProperty && fDelphiVersion >= dvDelphi3;
    case TWhen::InPropertyFromDelphi4:
        return InProperty && fDelphiVersion >= dvDelphi4;
    case TWhen::InPropertyOrExports:
        return InProperty || fRange == rsExports;
    case TWhen::InExports:
        return fRange == rsExports;
    }
    return false;
}

void TSrcPasHighlighter::WordProc() {
    const TSrcKeywordTable& Table = KeywordTable();
    fToIdent = LinePtr(Run);
    const int Hash = Table.Hash(fToIdent, fStringLen);
    // Find is given -1 as the answer for an unknown word, because 0 is the row of a real one.
    const int Index = Table.Find(Hash, fToIdent, fStringLen, -1);
    fTokenID = Index >= 0 && KeywordApplies(Index) ? tkKey : tkIdentifier;
    if (fTokenID == tkKey && Keywords[static_cast<std::size_t>(Index)].SetsRange != 0) {
        fRange = Keywords[static_cast<std::size_t>(Index)].SetsRange;
        fAsmStart = fRange == rsAsm;
    }
    Run += fStringLen;
    // The hash length stops after one digit or "_". For "End1abc" it is 4, and this loop takes the
    // "abc" that would otherwise become a token of its own.
    while (IdentifierChars.Contains(Current()))
        ++Run;
}

// Starts as an integer and becomes tkFloat at a "." or an exponent letter. "1.5E-3" is one token,
// since the "-" follows an "E"; in "2-3" the number ends after "2". "1..10" yields "1" and leaves
// ".." to PairedSymbolProc.
void TSrcPasHighlighter::NumberProc() {
    fTokenID = tkNumber;
    ++Run;
    for (;;) {
        const unsigned char C = Current();
        if (IsDigit(C)) {
            ++Run;
        } else if (C == 'E' || C == 'e') {
            fTokenID = tkFloat;
            ++Run;
        } else if (C == '.') {
            // A second "." makes a range: the number ends before the first.
            if (At(Run + 1) == '.')
                return;
            fTokenID = tkFloat;
            ++Run;
        } else if ((C == '+' || C == '-') && fTokenID == tkFloat && (At(Run - 1) == 'E' || At(Run - 1) == 'e')) {
            ++Run;
        } else {
            return;
        }
    }
}

void TSrcPasHighlighter::HexProc() {
    fTokenID = tkHex;
    ++Run;
    while (IsHexDigit(Current()))
        ++Run;
}

// Takes "#32" and "#$0D" alike. A second "#" is not in the accepted set, so "#13#10" makes two
// tokens.
void TSrcPasHighlighter::CharCodeProc() {
    fTokenID = tkChar;
    ++Run;
    while (Current() == '$' || IsHexDigit(Current()))
        ++Run;
}

// Sets no state, so an unclosed string ends with its line. 'It''s' is one token of seven
// characters: at the inner pair the second quote is taken and the loop goes on.
void TSrcPasHighlighter::StringProc() {
    fTokenID = tkString;
    ++Run;
    for (;;) {
        const unsigned char C = Current();
        if (C == 0)
            return;
        ++Run;
        if (C == '\'') {
            // Two quotes stand for one and do not close the string.
            if (Current() != '\'')
                return;
            ++Run;
        }
    }
}

// The state is chosen first, because CommentPart uses it to decide whether closing leads back to
// the asm block. Run stays on "{", so that BorProc finds a "$" in second place.
void TSrcPasHighlighter::BraceOpenProc() {
    fRange = fRange == rsAsm ? rsBorAsm : rsBor;
    BorProc();
}

// Run passes both characters of "(*" before the closer is sought, so the "*" in "(*)" does not
// serve twice and the comment stays open. "(.", the alternative spelling of "[", is one symbol.
void TSrcPasHighlighter::RoundOpenProc() {
    if (At(Run + 1) == '*') {
        fRange = fRange == rsAsm ? rsAnsiAsm : rsAnsi;
        fTokenID = tkComment;
        Run += 2;
        if (!AtLineBreak(Run))
            CommentPart(tkComment, "*)");
        return;
    }
    fTokenID = tkSymbol;
    Run += At(Run + 1) == '.' ? 2 : 1;
}

// Under dvDelphi1 the two slashes come out as two symbols. fRange is left alone, so the comment
// does not reach the next line.
void TSrcPasHighlighter::SlashProc() {
    if (At(Run + 1) == '/' && fDelphiVersion >= dvDelphi2) {
        fTokenID = tkComment;
        while (Current() != 0)
            ++Run;
        return;
    }
    SymbolProc();
}

// After the ";" words such as "read" and "name" are identifiers again. An asm block stays open
// across it.
void TSrcPasHighlighter::SemicolonProc() {
    SymbolProc();
    if (fRange == rsProperty || fRange == rsExports)
        fRange = rsUnknown;
}

void TSrcPasHighlighter::PairedSymbolProc() {
    // Looked up while Current() is still the symbol itself, since SymbolProc moves Run on to the
    // character that is then compared.
    const std::string_view Followers = SymbolFollowers(Current());
    SymbolProc();
    if (Current() != 0 && Followers.find(static_cast<char>(Current())) != std::string_view::npos)
        ++Run;
}

// Reaching the line end without the closer leaves fRange as it is, and this makes ScanToken resume
// the comment on the next line. The closer belongs to the comment's token.
void TSrcPasHighlighter::CommentPart(std::uint8_t Kind, std::string_view Closer) {
    fTokenID = Kind;
    while (!AtLineBreak(Run)) {
        if (LookingAt(Closer)) {
            Run += static_cast<int>(Closer.size());
            fRange = fRange == rsAnsiAsm || fRange == rsBorAsm ? rsAsm : rsUnknown;
            return;
        }
        ++Run;
    }
}

void TSrcPasHighlighter::BorProc() {
    // At a line end CommentPart would return with Run unmoved, so the end goes to the ordinary
    // dispatch. An empty line inside the comment takes this way too.
    if (AtLineBreak(Run)) {
        ScanCurrentChar();
        return;
    }
    // Looked at for every piece of the comment, so a continued line is a directive when its second
    // character is "$".
    CommentPart(At(fTokenPos + 1) == '$' ? tkDirective : tkComment, "}");
}

void TSrcPasHighlighter::AnsiProc() {
    if (AtLineBreak(Run)) {
        ScanCurrentChar();
        return;
    }
    CommentPart(tkComment, "*)");
}

// D4syntax has no setter here because it follows from DelphiVersion.
QUILL_PUBLISHED(TSrcPasHighlighter, Property("D4syntax", &TSrcPasHighlighter::D4syntax),
                Property("DelphiVersion", &TSrcPasHighlighter::DelphiVersion, &TSrcPasHighlighter::SetDelphiVersion),
                Property("PackageSource", &TSrcPasHighlighter::PackageSource, &TSrcPasHighlighter::SetPackageSource));

namespace {
// The constant exists so that the call runs during static initialisation; its value is not read.
[[maybe_unused]] const int PasRegistration =
    RegisterScannerClass(TSrcPasHighlighter::StaticClass(), TSrcPasHighlighter::AttributeTable());
}
