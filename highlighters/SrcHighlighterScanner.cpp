// The shared scanner machinery of the language highlighters: attributes built from a language's table,
// keyword tables, the routine table and the common routines.
#include "highlighters/SrcHighlighterScanner.h"

#include "platform/core/Charset.h"
#include "platform/core/Properties.h"

#include <algorithm>
#include <climits>
#include <memory>

// Both cases of a letter weigh the same, which makes the hash, and a comparison by weight, blind
// to case: "Or" and "OR" both give 15 + 18 = 33. Digits add nothing, so "INT" and "INT2" both hash
// to 43 and it is the length test in TSrcKeywordTable::Find that tells them apart.
TSrcHashWeights StandardHashWeights() noexcept {
    TSrcHashWeights Weights{};
    for (int C = 'A'; C <= 'Z'; ++C) {
        Weights[static_cast<std::size_t>(C)] = C - 64;
        Weights[static_cast<std::size_t>(C - 'A' + 'a')] = C - 64;
    }
    Weights['_'] = '_' - 64;
    return Weights;
}

TCharSet StandardIdentifierChars() noexcept {
    return TCharSet::Range('0', '9') + TCharSet::Range('A', 'Z') + TCharSet::Range('a', 'z') + TCharSet{'_'};
}

// The loop has no length limit of its own, so WordChars must not contain the zero character: the
// terminating zero is what stops a word at the end of the text. When the first character is not a
// word character, both Length and the hash are 0.
int WeightedHash(const char* Word, int& Length, const TCharSet& WordChars, const TSrcHashWeights& Weights) noexcept {
    long long Hash = 0;
    int I = 0;
    for (; WordChars.Contains(Word[I]); ++I)
        Hash += Weights[static_cast<unsigned char>(Word[I])];
    Length = I;
    // The sum is built in a wider type so that the clamp sees its true value. A clamped hash lies
    // outside the buckets, and Find then answers NoMatch.
    return static_cast<int>(std::clamp<long long>(Hash, INT_MIN, INT_MAX));
}

// --- TSrcKeywordTable ------------------------------------------------------------------------------------

std::vector<TSrcKeyword> KeywordsOfKind(std::span<const std::string_view> Words, std::uint8_t Kind) {
    std::vector<TSrcKeyword> Keywords;
    Keywords.reserve(Words.size());
    for (std::string_view Word : Words)
        Keywords.push_back({Word, Kind});
    return Keywords;
}

// The table keeps a reference to Weights and string views of the keywords, so the weights and the
// keyword text must both outlive it. Hash should use the same weights; otherwise words that
// Matches would accept could land in different buckets.
TSrcKeywordTable::TSrcKeywordTable(int Size, std::span<const TSrcKeyword> Keywords, THashFunc Hash,
                                   const TSrcHashWeights& Weights, TCase Case)
    : fBuckets(static_cast<std::size_t>(Size)), fHash(Hash), fWeights(Weights), fCase(Case) {
    for (const TSrcKeyword& Keyword : Keywords) {
        // A string view need not end in a zero, but the hash function reads until it meets a
        // character outside the word, so it gets a terminated copy.
        const AnsiString Word(Keyword.Word);
        int Length = 0;
        const int H = Hash(Word.c_str(), Length);
        // The length check catches a keyword holding a character the hash stops at, which a
        // scanned word could not match in full. Size must exceed the largest hash: a keyword of
        // hash 43 needs at least 44 buckets.
        assert(H >= 0 && H < Size && Length == static_cast<int>(Word.size()) && "keyword outside its table");
        fBuckets[static_cast<std::size_t>(H)].push_back(Keyword);
    }
}

// Reads as many characters of Word as Keyword has, so the caller must have compared the lengths
// first, as Find does.
bool TSrcKeywordTable::Matches(std::string_view Keyword, const char* Word) const noexcept {
    for (std::size_t I = 0; I < Keyword.size(); ++I) {
        const auto K = static_cast<unsigned char>(Keyword[I]);
        const auto W = static_cast<unsigned char>(Word[I]);
        if (fCase == TCase::Sensitive ? K != W : fWeights[K] != fWeights[W])
            return false;
    }
    return true;
}

int TSrcKeywordTable::Find(int Hash, const char* Word, int Length, int NoMatch) const noexcept {
    if (Hash < 0 || Hash >= Size())
        return NoMatch;
    // Buckets keep the order of the constructor's list, so when a word is listed twice, the kind
    // given first wins.
    for (const TSrcKeyword& Keyword : fBuckets[static_cast<std::size_t>(Hash)])
        if (static_cast<int>(Keyword.Word.size()) == Length && Matches(Keyword.Word, Word))
            return Keyword.Kind;
    return NoMatch;
}

// --- TSrcScannerHighlighter ------------------------------------------------------------------------------

TSrcScannerHighlighter::TSrcScannerHighlighter(TComponent* AOwner, const TScannerShape& Shape)
    : TSrcCustomHighlighter(AOwner), fKindAttributes(Shape.TokenKindCount, nullptr), fShape(Shape) {
    // With no line set yet, the scanner already reports the end of a line, so NextToEol returns at
    // once.
    fTokenID = Shape.EolKind;
    fRange = Shape.InitialRange;
    BuildAttributes(Shape.Attributes);
}

void TSrcScannerHighlighter::BuildAttributes(std::span<const TSrcAttributeSpec> Table) {
    for (const TSrcAttributeSpec& Row : Table) {
        auto Attr = std::make_unique<TSrcHighlighterAttributes>(Row.Name);
        Attr->SetForeground(Row.Foreground);
        Attr->SetBackground(Row.Background);
        Attr->SetStyle(Row.Style);
        AddAttribute(Attr.get());
        // Until AddAttribute has returned, the unique_ptr still frees the attribute if an
        // exception is thrown. After this, the table, kind and role lists hold plain pointers that
        // this class does not delete.
        TSrcHighlighterAttributes* Added = Attr.release();
        fTableAttributes.push_back(Added);
        // A kind named by two rows ends up with the later row's attribute; a kind that no row
        // names keeps its null pointer.
        for (std::size_t Kind = 0; Kind < fKindAttributes.size(); ++Kind)
            if (Row.Kinds.Contains(static_cast<std::uint8_t>(Kind)))
                fKindAttributes[Kind] = Added;
        // The shift drops the bits of the valid kinds: with 17 kinds, bits 0 to 16 go, and any bit
        // left names kind 17 or above.
        assert(Row.Kinds.Bits() >> fKindAttributes.size() == 0 && "a row names a kind the language does not have");
        if (Row.Role != daNone)
            fRoleAttributes.at(static_cast<std::size_t>(Row.Role)) = Added;
    }
    SetAttributesOnChange({this, &TSrcScannerHighlighter::AttributeChanged});
}

// The range check also covers daNone (-1). A role that no row plays gives null too, so callers
// must expect it.
TSrcHighlighterAttributes* TSrcScannerHighlighter::GetDefaultAttribute(int Index) const {
    if (Index < 0 || Index >= static_cast<int>(fRoleAttributes.size()))
        return nullptr;
    return fRoleAttributes[static_cast<std::size_t>(Index)];
}

// A published attribute property: the attribute of one row of the table, read from the instance.
class TSrcScannerHighlighter::TTableAttributeAccess final : public detail::TPropAccess {
public:
    // Holds a row number, not a pointer, because the property belongs to the class while each
    // instance builds its own attributes.
    explicit TTableAttributeAccess(std::size_t Row) : fRow(Row) {}

    void Get(const TObject* Instance, detail::TPropValue& Value) const override {
        Value.Object = static_cast<const TSrcScannerHighlighter*>(Instance)->fTableAttributes.at(fRow);
    }
    void Set(TObject*, const detail::TPropValue&) const override {}
    bool Writable() const noexcept override { return false; }

private:
    std::size_t fRow;
};

// Row numbers index fTableAttributes later, so Table must have the same rows in the same order as
// the Shape.Attributes that the class gives its constructor.
void PublishAttributes(TClass AClass, std::span<const TSrcAttributeSpec> Table) {
    for (std::size_t Row = 0; Row < Table.size(); ++Row)
        detail::RegisterPublished(AClass, {{Table[Row].Property, TypeInfo<TSrcHighlighterAttributes*>(), nullptr,
                                            std::make_shared<TSrcScannerHighlighter::TTableAttributeAccess>(Row),
                                            TSrcScannerHighlighter::StaticClass()}});
}

int RegisterScannerClass(TClass AClass, std::span<const TSrcAttributeSpec> Table) {
    PublishAttributes(AClass, Table);
    return RegisterHighlighterClass(AClass);
}

bool TSrcScannerHighlighter::GetEol() const {
    return fTokenID == fShape.EolKind;
}

AnsiString TSrcScannerHighlighter::GetToken() const {
    return AnsiString(fLine + fTokenPos, static_cast<std::size_t>(Run - fTokenPos));
}

TSrcHighlighterAttributes* TSrcScannerHighlighter::GetTokenAttribute() const {
    return KindAttribute(fTokenID);
}

int TSrcScannerHighlighter::GetTokenKind() const {
    return fTokenID;
}

int TSrcScannerHighlighter::GetTokenPos() const {
    return fTokenPos;
}

// Run is where the last token ended, so the new token starts there. At the end of the line
// NullProc leaves Run alone, and further calls go on giving an empty end-of-line token.
void TSrcScannerHighlighter::Next() {
    fTokenPos = Run;
    ScanToken();
    assert(Run >= fTokenPos && Run <= fLineLen && "scanner moved past the end of the line");
}

void TSrcScannerHighlighter::NextToEol() {
    // The qualified name bypasses virtual dispatch of Next, while ScanToken stays virtual. The
    // loop ends because a routine either moves Run or sets EolKind; a new routine that does
    // neither would hang here.
    while (fTokenID != fShape.EolKind)
        TSrcScannerHighlighter::Next();
}

void TSrcScannerHighlighter::ScanToken() {
    ScanCurrentChar();
}

// The first token is already scanned on return, and fRange is left as it was. A state carried over
// from the line before must therefore be set with SetRange before this call, not after it.
void TSrcScannerHighlighter::SetLine(const AnsiString& NewValue, int LineNumber) {
    // The scan reads its own copy: a caller's string that changes or goes before the last token has been
    // read (a paint or a rescan running in between, a line replaced meanwhile) would let the routines run
    // past a terminating zero that is no longer there. The buffer is kept, so a copy allocates only when a
    // line is longer than any before.
    fLineText.assign(NewValue);
    fLine = fLineText.c_str();
    // The copy's terminating zero bounds every read; a zero inside the line only ends the scan sooner. (Looking
    // for the first zero instead cost a pass over every line scanned.)
    fLineLen = static_cast<int>(fLineText.size());
    Run = 0;
    fLineNumber = LineNumber;
    // No token stands before the first one of a line, whatever the last scan stopped at: a routine that
    // leaves an empty token its predecessor's kind must not see one from another line.
    fTokenID = fShape.EolKind;
    ClearPendingToken();
    Next();
}

TSrcRangeState TSrcScannerHighlighter::GetRange() const {
    return fShape.HasRange ? fRange : TSrcCustomHighlighter::GetRange();
}

void TSrcScannerHighlighter::SetRange(TSrcRangeState Value) {
    // Only the low byte is kept, as fRange is one byte wide. A language without a range ignores
    // Value.
    if (fShape.HasRange)
        fRange = static_cast<std::uint8_t>(static_cast<std::uint32_t>(Value) & 0xFF);
    ClearPendingToken();
}

void TSrcScannerHighlighter::ResetRange() {
    fRange = fShape.InitialRange;
    ClearPendingToken();
}

TCharSet TSrcScannerHighlighter::GetIdentChars() const {
    return StandardIdentifierChars() + (TCharSet::Range(192, 255) - TCharSet{215, 247});
}

// A negative Offset looks back from Run; the caller must make sure that Run + Offset is not below
// 0, as BlockProc does.
bool TSrcScannerHighlighter::LookingAt(std::string_view S, int Offset) const noexcept {
    // Stops at the first difference, so the terminating zero (which no S contains) is the furthest read.
    for (std::size_t I = 0; I < S.size(); ++I)
        if (At(Run + Offset + static_cast<int>(I)) != static_cast<unsigned char>(S[I]))
            return false;
    return true;
}

int TSrcScannerHighlighter::LongestMatch(std::span<const std::string_view> Candidates) const noexcept {
    int Longest = 0;
    for (std::string_view Candidate : Candidates)
        if (static_cast<int>(Candidate.size()) > Longest && LookingAt(Candidate))
            Longest = static_cast<int>(Candidate.size());
    return Longest;
}

bool TSrcScannerHighlighter::SkipPast(std::string_view Closer) noexcept {
    while (!AtLineBreak(Run)) {
        if (LookingAt(Closer)) {
            Run += static_cast<int>(Closer.size());
            return true;
        }
        ++Run;
    }
    return false;
}

// Does not move Run; IdentProc does that from fStringLen. With the standard weights and a table of
// 100, "zzzz" (104) gets IdentifierKind without a search, while "zzz" (78) is looked up and gets
// NonKeywordKind if nothing matches.
int TSrcScannerHighlighter::IdentKind() noexcept {
    assert(fShape.Keywords && "a language without keywords has no word lookup");
    const TSrcKeywordTable& Table = *fShape.Keywords;
    fToIdent = LinePtr(Run);
    const int H = Table.Hash(fToIdent, fStringLen);
    assert(Run + fStringLen <= fLineLen && "word hashed past the end of the line");
    if (H < 0 || H >= Table.Size())
        return fShape.IdentifierKind;
    return Table.Find(H, fToIdent, fStringLen, fShape.NonKeywordKind);
}

void TSrcScannerHighlighter::NullProc() {
    fTokenID = fShape.EolKind;
}

void TSrcScannerHighlighter::CRProc() {
    fTokenID = fShape.SpaceKind;
    ++Run;
    // A CR and the LF after it form one token; a CR at the very end reads the terminating zero
    // here and stays alone.
    if (Current() == 10)
        ++Run;
}

void TSrcScannerHighlighter::LFProc() {
    fTokenID = fShape.SpaceKind;
    ++Run;
}

void TSrcScannerHighlighter::SpaceProc() {
    fTokenID = fShape.SpaceKind;
    // The first character is taken untested, so a TAB still moves the scan on where TabEndsSpace
    // is set: two blanks, a TAB and a blank become two tokens, the second starting at the TAB.
    ++Run;
    for (;;) {
        const unsigned char C = Current();
        const bool Blank = C != 0 && C != 10 && C != 13 && C <= 32 && !(fShape.TabEndsSpace && C == 9);
        if (!Blank)
            break;
        ++Run;
    }
}

void TSrcScannerHighlighter::IdentProc() {
    fTokenID = static_cast<std::uint8_t>(IdentKind());
    Run += fStringLen;
    // Characters taken here lengthen the token but do not change its kind, which the hashed word
    // alone has decided.
    while (fShape.Identifiers.Contains(Current()))
        ++Run;
}

void TSrcScannerHighlighter::SymbolProc() {
    fTokenID = fShape.SymbolKind;
    ++Run;
}

void TSrcScannerHighlighter::UnknownProc() {
    fTokenID = fShape.UnknownKind;
    const bool PairsWithNext = IsLeadByte(static_cast<char>(Current())) && At(Run + 1) != 0;
    Run += PairsWithNext ? 2 : 1;
}

void TSrcScannerHighlighter::BlockProc(std::uint8_t Kind, std::string_view Closer, std::uint8_t RangeAfter) {
    if (AtLineBreak(Run)) {
        ScanCurrentChar();
        return;
    }
    fTokenID = Kind;
    const int CloserLength = static_cast<int>(Closer.size());
    while (!AtLineBreak(Run)) {
        // Looks back from the ">", even past the token's start. With Closer "--" and the line
        // "a-->b", the ">" at index 3 finds "--" at index 1, and the token ends at 4. The test of
        // Run keeps the look back from starting before the line.
        const bool Closes = Current() == '>' && Run >= CloserLength && LookingAt(Closer, -CloserLength);
        ++Run;
        if (Closes) {
            fRange = RangeAfter;
            return;
        }
    }
}

void TSrcScannerHighlighter::CloserBlockProc(std::uint8_t Kind, std::string_view Closer, std::uint8_t RangeAfter) {
    if (Current() == 0) {
        NullProc();
        return;
    }
    fTokenID = Kind;
    ConsumeThroughCloser(Closer, RangeAfter);
}

void TSrcScannerHighlighter::ConsumeThroughCloser(std::string_view Closer, std::uint8_t RangeAfter) {
    assert(Current() != 0 && "a block's rest starts on a character of the line");
    for (;;) {
        if (LookingAt(Closer)) {
            Run += static_cast<int>(Closer.size());
            fRange = RangeAfter;
            return;
        }
        ++Run;
        if (AtLineBreak(Run))
            return;
    }
}
void TSrcScannerHighlighter::QuotedProc(std::uint8_t Kind, char Quote, bool BackslashEscapes) {
    fTokenID = Kind;
    const auto Closer = static_cast<unsigned char>(Quote);
    for (++Run; Current() != 0; ++Run) {
        const unsigned char C = Current();
        if (C == Closer || C == 10 || C == 13) {
            ++Run;
            return;
        }
        // Skipping the second character of the pair keeps it from being tested as a closer: in
        // "a\"b" the inner quote is passed over and the last one ends the token. After two
        // backslashes a quote does close.
        if (BackslashEscapes && C == '\\' && (At(Run + 1) == Closer || At(Run + 1) == '\\'))
            ++Run;
    }
}

// When Run already stands at a line break, this leaves an empty token of Kind and does not move,
// so callers should start on a character of the text.
void TSrcScannerHighlighter::RestOfLineProc(std::uint8_t Kind) {
    fTokenID = Kind;
    while (!AtLineBreak(Run))
        ++Run;
}

void TSrcScannerHighlighter::FormProc(std::uint8_t Kind, std::span<const std::string_view> Forms) {
    fTokenID = Kind;
    // The first form that fits wins, hence the order: with "<" listed before "<=", the text "<="
    // would be split into two tokens.
    for (std::string_view Form : Forms)
        if (LookingAt(Form)) {
            Run += static_cast<int>(Form.size());
            return;
        }
    ++Run;
}
