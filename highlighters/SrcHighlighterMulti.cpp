// The multi-language highlighter: its schemes, the marker search, the token runs handed to the inner
// highlighters and the packing of the line state.
#include "highlighters/SrcHighlighterMulti.h"

#include "highlighters/SrcRegex.h"
#include "platform/core/Properties.h"
#include "platform/core/Strings.h"

#include <algorithm>

namespace {

// Line state: bits 0..4 hold the active scheme + 2 (1 = the default highlighter, 2 = scheme 0 ...). With bit 31
// clear the rest holds the states themselves: for the default highlighter its state in bits 5..30; for a scheme
// its highlighter's state in bits 5..16 and, in bits 17..30, the state the default highlighter waits in until
// the block closes, so that a scan resumed inside a block goes on after it as a scan from the top does. States
// that do not fit are kept in a table, and bit 31 set says that bits 5..30 number an entry of it.
constexpr int SchemeBits = 5;
constexpr std::uint32_t SchemeMask = (1u << SchemeBits) - 1;
constexpr int MaxPlainScheme = static_cast<int>(SchemeMask) - 2;
constexpr std::uint32_t StoredFlag = 1u << 31;
constexpr std::uint32_t IndexMask = (1u << 26) - 1;
constexpr std::uint32_t DefaultInnerMask = IndexMask;
constexpr int SchemeInnerBits = 12;
constexpr std::uint32_t SchemeInnerMask = (1u << SchemeInnerBits) - 1;
constexpr int SavedDefaultShift = SchemeBits + SchemeInnerBits;
constexpr std::uint32_t SavedDefaultMask = (1u << (31 - SavedDefaultShift)) - 1;
// One short of the index mask, so that no stored state is -1, the line list's "no state".
constexpr std::size_t MaxStoredStates = IndexMask;

bool Fits(TSrcRangeState State, std::uint32_t Mask) noexcept {
    return State >= 0 && static_cast<std::uint32_t>(State) <= Mask;
}

std::uint32_t SchemeField(int Scheme) noexcept {
    return static_cast<std::uint32_t>(std::min(Scheme, MaxPlainScheme) + 2);
}

} // namespace

// --- TgmScheme -------------------------------------------------------------------------------------------

TgmScheme::TgmScheme(TCollection* Collection)
    : TCollectionItem(Collection), fMarkerAttri(std::make_unique<TSrcHighlighterAttributes>("Marker")) {
    fMarkerAttri->SetBackground(clYellow);
    fMarkerAttri->SetStyle({fsBold});
    fMarkerAttri->SaveDefaultValues();
    fMarkerAttri->OnChange = {this, &TgmScheme::MarkerAttriChanged};
}

TgmScheme::~TgmScheme() {
    // Leaves while still whole, so that the collection can let go of the highlighter.
    SetCollection(nullptr);
}

void TgmScheme::Assign(TPersistent* Source) {
    auto* Src = As<TgmScheme>(Source);
    if (!Src) {
        inherited::Assign(Source);
        return;
    }
    SetCaseSensitive(Src->fCaseSensitive);
    SetStartExpr(Src->fStartExpr);
    SetEndExpr(Src->fEndExpr);
    SetHighlighter(Src->fHighlighter);
    fMarkerAttri->Assign(Src->fMarkerAttri.get());
    fSchemeName = Src->fSchemeName;
    OnCheckStartMarker = Src->OnCheckStartMarker;
    OnCheckEndMarker = Src->OnCheckEndMarker;
}

AnsiString TgmScheme::GetDisplayName() const {
    return fSchemeName.empty() ? inherited::GetDisplayName() : fSchemeName;
}

void TgmScheme::SetDisplayName(const AnsiString& Value) {
    fSchemeName = Value;
}

void TgmScheme::SetCaseSensitive(bool Value) {
    if (fCaseSensitive != Value) {
        fCaseSensitive = Value;
        Changed(false);
    }
}

void TgmScheme::SetStartExpr(const AnsiString& Value) {
    SetExpr(fStartExpr, Value);
}

void TgmScheme::SetEndExpr(const AnsiString& Value) {
    SetExpr(fEndExpr, Value);
}

void TgmScheme::SetExpr(AnsiString& Field, const AnsiString& Value) {
    const AnsiString Old = ConvertExpr(Field);
    Field = Value;
    if (ConvertExpr(Value) != Old)
        Changed(false);
}

void TgmScheme::SetHighlighter(TSrcCustomHighlighter* Value) {
    if (fHighlighter == Value)
        return;
    TSrcCustomHighlighter* Old = fHighlighter;
    fHighlighter = Value;
    if (TSrcMultiHighlighter* Multi = OwningHighlighter())
        Multi->ReplaceReference(Old, Value, nullptr);
    Changed(false);
}

void TgmScheme::SetMarkerAttri(TSrcHighlighterAttributes* Value) {
    fMarkerAttri->Assign(Value);
}

AnsiString TgmScheme::ConvertExpr(const AnsiString& Text) const {
    return fCaseSensitive ? Text : AnsiUpperCase(Text);
}

TSrcMultiHighlighter* TgmScheme::OwningHighlighter() const noexcept {
    auto* Schemes = As<TgmSchemes>(Collection());
    return Schemes ? As<TSrcMultiHighlighter>(Schemes->GetOwner()) : nullptr;
}

void TgmScheme::MarkerAttriChanged(TObject*) {
    Changed(false);
}

// --- TgmSchemes ------------------------------------------------------------------------------------------

TgmSchemes::TgmSchemes(TSrcMultiHighlighter* AOwner) : TCollection(CollectionItemClass<TgmScheme>()), fOwner(AOwner) {}

TPersistent* TgmSchemes::GetOwner() const {
    return fOwner;
}

void TgmSchemes::Update(TCollectionItem*) {
    fOwner->Changed();
}

void TgmSchemes::Notify(TCollectionItem* Item, TCollectionNotification Action) {
    inherited::Notify(Item, Action);
    auto* Scheme = static_cast<TgmScheme*>(Item);
    if (Action == cnAdded)
        fOwner->ReplaceReference(nullptr, Scheme->Highlighter(), nullptr);
    else if (Action == cnExtracting)
        fOwner->ReplaceReference(Scheme->Highlighter(), nullptr, Scheme);
}

// --- TSrcMultiHighlighter: schemes and references --------------------------------------------------------

TSrcMultiHighlighter::TSrcMultiHighlighter(TComponent* AOwner)
    : TSrcCustomHighlighter(AOwner), fSchemes(std::make_unique<TgmSchemes>(this)) {}

TSrcMultiHighlighter::~TSrcMultiHighlighter() {
    // Nothing signals a change while the parts go.
    Destroying();
    fSchemes->Clear();
    TSrcCustomHighlighter* Old = fDefaultHighlighter;
    fDefaultHighlighter = nullptr;
    ReplaceReference(Old, nullptr, nullptr);
}

void TSrcMultiHighlighter::SetSchemes(TgmSchemes* Value) {
    fSchemes->Assign(Value);
}

void TSrcMultiHighlighter::SetDefaultHighlighter(TSrcCustomHighlighter* Value) {
    if (fDefaultHighlighter == Value)
        return;
    if (Value == this)
        throw Exception("It is not good to set the DefaultHighlighter of a SrcMultiHighlighter to the "
                        "SrcMultiHighlighter itself. Please do not try this again");
    TSrcCustomHighlighter* Old = fDefaultHighlighter;
    fDefaultHighlighter = Value;
    ReplaceReference(Old, Value, nullptr);
    Changed();
}

// One highlighter may serve as the default and in several schemes: it stays attached while any of them
// still uses it, and is attached once.
void TSrcMultiHighlighter::ReplaceReference(TSrcCustomHighlighter* Old, TSrcCustomHighlighter* New,
                                            const TgmScheme* Leaving) {
    if (Old && References(Old, Leaving) == 0)
        Detach(Old);
    if (New && References(New, nullptr) == 1)
        Attach(New);
    ClearLine();
}

int TSrcMultiHighlighter::References(const TSrcCustomHighlighter* H, const TgmScheme* Leaving) const {
    int Count = fDefaultHighlighter == H ? 1 : 0;
    for (int I = 0; I < fSchemes->Count(); ++I) {
        const TgmScheme* Scheme = fSchemes->Items(I);
        if (Scheme != Leaving && Scheme->fHighlighter == H)
            ++Count;
    }
    return Count;
}

void TSrcMultiHighlighter::Attach(TSrcCustomHighlighter* H) {
    if (H == this)
        return;
    H->FreeNotification(this);
    H->HookAttrChangeEvent({this, &TSrcMultiHighlighter::AttributeChanged});
}

void TSrcMultiHighlighter::Detach(TSrcCustomHighlighter* H) {
    if (H == this || H->ComponentState().Contains(csDestroying))
        return;
    H->UnhookAttrChangeEvent({this, &TSrcMultiHighlighter::AttributeChanged});
    RemoveFreeNotification(H);
}

void TSrcMultiHighlighter::Changed() {
    fGivenUp.clear(); // a changed expression, or one scanned by another highlighter, deserves a new try
    if (!ComponentState().Contains(csDestroying))
        AttributeChanged(nullptr);
}

void TSrcMultiHighlighter::Notification(TComponent* AComponent, TOperation Operation) {
    inherited::Notification(AComponent, Operation);
    if (Operation != opRemove || !AComponent || !AComponent->ComponentState().Contains(csDestroying))
        return;
    // Compared as components: one on the stack has lost its highlighter part by the time it tells.
    bool Dropped = false;
    const auto Drop = [AComponent, &Dropped](TSrcCustomHighlighter*& H) {
        if (static_cast<TComponent*>(H) == AComponent) {
            H = nullptr;
            Dropped = true;
        }
    };
    Drop(fDefaultHighlighter);
    for (int I = 0; I < fSchemes->Count(); ++I)
        Drop(fSchemes->Items(I)->fHighlighter);
    if (Dropped)
        ClearLine();
}

TSrcCustomHighlighter* TSrcMultiHighlighter::SchemeScanner(int Index) const {
    if (Index < 0 || Index >= fSchemes->Count())
        return nullptr;
    TSrcCustomHighlighter* H = fSchemes->Items(Index)->fHighlighter;
    // A scheme scanned by this highlighter itself would scan its own runs inside its own scan.
    return H == this ? nullptr : H;
}

bool TSrcMultiHighlighter::TakesPart(const TgmScheme* Scheme) const {
    const TSrcCustomHighlighter* H = SchemeScanner(Scheme->Index());
    return !Scheme->fStartExpr.empty() && !Scheme->fEndExpr.empty() && H && H->Enabled();
}

TSrcCustomHighlighter* TSrcMultiHighlighter::ActiveHighlighter() const {
    TSrcCustomHighlighter* H = SchemeScanner(fCurrScheme);
    return H ? H : fDefaultHighlighter;
}

// --- TSrcMultiHighlighter: attributes and language -------------------------------------------------------

int TSrcMultiHighlighter::GetAttribCount() const {
    return inherited::GetAttribCount() + fSchemes->Count();
}

TSrcHighlighterAttributes* TSrcMultiHighlighter::GetAttribute(int Index) const {
    const int Schemes = fSchemes->Count();
    if (Index >= 0 && Index < Schemes)
        return fSchemes->Items(Index)->MarkerAttri();
    return inherited::GetAttribute(Index - Schemes);
}

TSrcHighlighterAttributes* TSrcMultiHighlighter::GetDefaultAttribute(int Index) const {
    const TSrcCustomHighlighter* H = ActiveHighlighter();
    return H ? H->GetDefaultAttribute(Index) : nullptr;
}

TCharSet TSrcMultiHighlighter::GetIdentChars() const {
    const TSrcCustomHighlighter* H = ActiveHighlighter();
    return H ? H->GetIdentChars() : inherited::GetIdentChars();
}

AnsiString TSrcMultiHighlighter::GetLanguageName() const {
    return "General Multi-Highlighter";
}

AnsiString TSrcMultiHighlighter::GetSampleSource() const {
    return fSampleSource;
}

void TSrcMultiHighlighter::SetSampleSource(const AnsiString& Value) {
    fSampleSource = Value;
}

// --- TSrcMultiHighlighter: markers -----------------------------------------------------------------------

// Which scheme wins is decided by the order of the schemes, not by the leftmost match.
void TSrcMultiHighlighter::FindMarkers(const AnsiString& Line) {
    TRegex Regex;
    AnsiString Rest = Line;
    int Consumed = 0;
    int Open = fCurrScheme < fSchemes->Count() ? fCurrScheme : -1;
    while (!Rest.empty()) {
        const TgmScheme* Found = nullptr;
        if (Open >= 0) {
            const TgmScheme* Scheme = fSchemes->Items(Open);
            if (SearchMarker(Regex, Scheme->ConvertExpr(Scheme->fEndExpr), Scheme->ConvertExpr(Rest)))
                Found = Scheme;
        } else {
            for (int I = 0; I < fSchemes->Count() && !Found; ++I) {
                const TgmScheme* Scheme = fSchemes->Items(I);
                if (!TakesPart(Scheme))
                    continue;
                if (SearchMarker(Regex, Scheme->ConvertExpr(Scheme->fStartExpr), Scheme->ConvertExpr(Rest)))
                    Found = Scheme;
            }
        }
        if (!Found)
            return;
        const int Pos = Regex.GetMatchPos(0);
        const int Len = Regex.GetMatchLen(0);
        const int Taken = Pos - 1 + Len;
        // An empty match at the start of the rest would be found again and again.
        if (Taken <= 0)
            return;
        const bool IsOpen = Open < 0;
        CheckMarker(Found, Pos + Consumed, Len, IsOpen, Line);
        Rest.erase(0, static_cast<std::size_t>(Taken));
        Consumed += Taken;
        Open = IsOpen ? Found->Index() : -1;
    }
}

bool TSrcMultiHighlighter::SearchMarker(TRegex& Regex, const AnsiString& Expression, const AnsiString& Text) {
    // Far more than any sound expression needs on a line of that length, yet a pattern that backtracks
    // without end stops within milliseconds.
    constexpr Int64 BaseSteps = 100'000;
    constexpr Int64 StepsPerChar = 256;
    if (fGivenUp.contains(Expression))
        return false;
    Regex.SetExpression(Expression);
    Regex.SetStepLimit(BaseSteps + StepsPerChar * static_cast<Int64>(Text.size()));
    try {
        return Regex.Exec(Text);
    } catch (const ERegex& E) {
        if (E.ErrorCode != reStepLimitExceeded)
            throw;
    }
    fGivenUp.insert(Expression);
    if (fCostlyExpressions.insert(Expression).second && OnExpressionTooCostly)
        OnExpressionTooCostly(this, Expression);
    return false;
}

void TSrcMultiHighlighter::CheckMarker(const TgmScheme* Scheme, int StartPos, int MarkerLen, bool IsOpen,
                                       const AnsiString& Line) {
    int Start = StartPos;
    int Len = MarkerLen;
    AnsiString Text = Line.substr(static_cast<std::size_t>(Start - 1), static_cast<std::size_t>(Len));
    const TOnCheckMarker& Check = IsOpen ? Scheme->OnCheckStartMarker : Scheme->OnCheckEndMarker;
    if (Check)
        Check(this, Start, Len, Text);
    if (Text.empty() || Len < 1)
        return;
    // A handler may move a marker anywhere; the markers are kept inside the line and after one another, as the
    // tokens of the line must follow one another.
    const Int64 After = fMarkers.empty() ? 1 : Int64(fMarkers.back()->fStartPos) + fMarkers.back()->fMarkerLen;
    const Int64 First = std::max<Int64>(Start, After);
    const Int64 Last = std::min<Int64>(Int64(Start) + Len - 1, static_cast<Int64>(Line.size()));
    if (Last < First)
        return;
    fMarkers.push_back(std::make_unique<TgmMarker>(Scheme->Index(), static_cast<int>(First),
                                                   static_cast<int>(Last - First + 1), std::move(Text), IsOpen));
}

// --- TSrcMultiHighlighter: tokens ------------------------------------------------------------------------

void TSrcMultiHighlighter::SetLine(const AnsiString& NewValue, int LineNumber) {
    ClearLine();
    // The first line begins a scan of a document: a new one, or one this highlighter was set on again.
    if (LineNumber == 0)
        fGivenUp.clear();
    FindMarkers(NewValue);
    fLine = NewValue;
    fLineNumber = LineNumber;
    fEol = false;
    if (!fDefaultHighlighter) {
        // Nothing to scan with: the whole line is one plain token.
        fRun = static_cast<int>(fLine.size()) + 1;
        return;
    }
    BeginRun();
}

void TSrcMultiHighlighter::Next() {
    if (fEol)
        return;
    if (!fDefaultHighlighter) {
        fEol = true;
        return;
    }
    if (fMarker >= 0) {
        const TgmMarker& Marker = MarkerAt(fMarker);
        fMarker = -1;
        SwitchAt(Marker);
        BeginRun();
        return;
    }
    ActiveHighlighter()->Next();
    FollowActive();
}

const TgmMarker& TSrcMultiHighlighter::MarkerAt(int Index) const {
    return *fMarkers[static_cast<std::size_t>(Index)];
}

bool TSrcMultiHighlighter::TakeMarker() {
    if (fNextMarker >= static_cast<int>(fMarkers.size()) || MarkerAt(fNextMarker).fStartPos > fRun)
        return false;
    fMarker = fNextMarker++;
    fTokenPos = fRun - 1;
    fRun += MarkerAt(fMarker).fMarkerLen;
    return true;
}

// The text from the current position up to the next marker goes to the active highlighter.
void TSrcMultiHighlighter::BeginRun() {
    if (TakeMarker())
        return;
    fRunStart = fRun - 1;
    const int End = fNextMarker < static_cast<int>(fMarkers.size()) ? MarkerAt(fNextMarker).fStartPos - 1
                                                                    : static_cast<int>(fLine.size());
    fTmpLine = fLine.substr(static_cast<std::size_t>(fRunStart), static_cast<std::size_t>(End - fRunStart));
    ActiveHighlighter()->SetLine(fTmpLine, fLineNumber);
    FollowActive();
}

void TSrcMultiHighlighter::FollowActive() {
    const TSrcCustomHighlighter* H = ActiveHighlighter();
    if (H->GetEol()) {
        if (!TakeMarker()) {
            fEol = true;
            fTokenPos = fRun - 1;
        }
        return;
    }
    fTokenPos = fRunStart + H->GetTokenPos();
    fRun = fTokenPos + static_cast<int>(H->GetToken().size()) + 1;
}

// A closing marker of a block whose opening was vetoed, or an opening one inside a block whose closing was,
// finds the default highlighter's state where it already is.
void TSrcMultiHighlighter::SwitchAt(const TgmMarker& Marker) {
    if (Marker.fIsOpenMarker) {
        TSrcCustomHighlighter* Scanner = SchemeScanner(Marker.fScheme);
        if (!Scanner)
            return;
        if (fCurrScheme < 0)
            fTmpRange = fDefaultHighlighter->GetRange();
        fCurrScheme = Marker.fScheme;
        Scanner->ResetRange();
    } else if (fCurrScheme >= 0) {
        fCurrScheme = -1;
        fDefaultHighlighter->SetRange(fTmpRange);
    }
}

void TSrcMultiHighlighter::ClearLine() {
    fMarkers.clear();
    fMarker = -1;
    fNextMarker = 0;
    fTokenPos = 0;
    fRun = 1;
    fRunStart = 0;
    fEol = true;
    if (!SchemeScanner(fCurrScheme))
        fCurrScheme = -1;
}

bool TSrcMultiHighlighter::GetEol() const {
    return fEol;
}

AnsiString TSrcMultiHighlighter::GetToken() const {
    const int Len = std::max(fRun - 1 - fTokenPos, 0);
    return fLine.substr(std::min(static_cast<std::size_t>(fTokenPos), fLine.size()), static_cast<std::size_t>(Len));
}

int TSrcMultiHighlighter::GetTokenPos() const {
    return fTokenPos;
}

int TSrcMultiHighlighter::GetTokenKind() const {
    if (fEol || fMarker >= 0 || !fDefaultHighlighter)
        return 0;
    return ActiveHighlighter()->GetTokenKind();
}

TSrcHighlighterAttributes* TSrcMultiHighlighter::GetTokenAttribute() const {
    if (fEol || !fDefaultHighlighter)
        return nullptr;
    if (fMarker >= 0)
        return fSchemes->Items(MarkerAt(fMarker).fScheme)->MarkerAttri();
    return ActiveHighlighter()->GetTokenAttribute();
}

// --- TSrcMultiHighlighter: line state --------------------------------------------------------------------

TSrcRangeState TSrcMultiHighlighter::GetRange() const {
    const TSrcCustomHighlighter* H = ActiveHighlighter();
    const int Scheme = SchemeScanner(fCurrScheme) ? fCurrScheme : -1;
    return PackState(Scheme, H ? H->GetRange() : 0, fTmpRange);
}

void TSrcMultiHighlighter::SetRange(TSrcRangeState Value) {
    if (Value == 0)
        return;
    const auto Bits = static_cast<std::uint32_t>(Value);
    if (Bits & StoredFlag) {
        const std::size_t Index = (Bits >> SchemeBits) & IndexMask;
        if (Index < fStoredStates.size()) {
            const auto [Scheme, Inner, SavedDefault] = fStoredStates[Index];
            RestoreState(Scheme, Inner, SavedDefault);
        } else {
            RestoreState(-1, 0, 0);
        }
        return;
    }
    const int Scheme = static_cast<int>(Bits & SchemeMask) - 2;
    if (Scheme < 0)
        RestoreState(Scheme, static_cast<TSrcRangeState>(Bits >> SchemeBits), 0);
    else
        RestoreState(Scheme, static_cast<TSrcRangeState>((Bits >> SchemeBits) & SchemeInnerMask),
                     static_cast<TSrcRangeState>((Bits >> SavedDefaultShift) & SavedDefaultMask));
}

void TSrcMultiHighlighter::ResetRange() {
    fCurrScheme = -1;
    fTmpRange = 0;
    if (fDefaultHighlighter)
        fDefaultHighlighter->ResetRange();
}

TSrcRangeState TSrcMultiHighlighter::PackState(int Scheme, TSrcRangeState Inner, TSrcRangeState SavedDefault) const {
    const auto Plain = [](std::uint32_t Bits) { return static_cast<TSrcRangeState>(Bits); };
    if (Scheme < 0 && Fits(Inner, DefaultInnerMask))
        return Plain(SchemeField(-1) | static_cast<std::uint32_t>(Inner) << SchemeBits);
    if (Scheme >= 0 && Scheme <= MaxPlainScheme && Fits(Inner, SchemeInnerMask) && Fits(SavedDefault, SavedDefaultMask))
        return Plain(SchemeField(Scheme) | static_cast<std::uint32_t>(Inner) << SchemeBits |
                     static_cast<std::uint32_t>(SavedDefault) << SavedDefaultShift);
    const TStoredState Key{Scheme, Inner, Scheme < 0 ? 0 : SavedDefault};
    auto Found = fStoredStateIndex.find(Key);
    if (Found == fStoredStateIndex.end()) {
        // Only a scan producing tens of millions of distinct states gets here; it keeps what fits.
        if (fStoredStates.size() >= MaxStoredStates)
            return Plain(SchemeField(Scheme) | (static_cast<std::uint32_t>(Inner) & SchemeInnerMask) << SchemeBits);
        Found = fStoredStateIndex.emplace(Key, static_cast<int>(fStoredStates.size())).first;
        fStoredStates.push_back(Key);
    }
    return Plain(StoredFlag | static_cast<std::uint32_t>(Found->second) << SchemeBits | SchemeField(Scheme));
}

// A state may name a scheme that has gone or lost its highlighter since: the default highlighter then goes on
// from the state it had when that scheme opened.
void TSrcMultiHighlighter::RestoreState(int Scheme, TSrcRangeState Inner, TSrcRangeState SavedDefault) {
    if (TSrcCustomHighlighter* Scanner = SchemeScanner(Scheme)) {
        fCurrScheme = Scheme;
        fTmpRange = SavedDefault;
        Scanner->SetRange(Inner);
        return;
    }
    fCurrScheme = -1;
    fTmpRange = 0;
    if (fDefaultHighlighter)
        fDefaultHighlighter->SetRange(Scheme == -1 ? Inner : SavedDefault);
}

QUILL_PUBLISHED(TgmScheme, Property("CaseSensitive", &TgmScheme::CaseSensitive, &TgmScheme::SetCaseSensitive),
                Property("StartExpr", &TgmScheme::StartExpr, &TgmScheme::SetStartExpr),
                Property("EndExpr", &TgmScheme::EndExpr, &TgmScheme::SetEndExpr),
                Property("Highlighter", &TgmScheme::Highlighter, &TgmScheme::SetHighlighter),
                Property("MarkerAttri", &TgmScheme::MarkerAttri, &TgmScheme::SetMarkerAttri),
                Property("SchemeName", &TgmScheme::SchemeName, &TgmScheme::SetSchemeName),
                Property("OnCheckStartMarker", &TgmScheme::OnCheckStartMarker),
                Property("OnCheckEndMarker", &TgmScheme::OnCheckEndMarker));
QUILL_PUBLISHED(TSrcMultiHighlighter,
                Property("Schemes", &TSrcMultiHighlighter::Schemes, &TSrcMultiHighlighter::SetSchemes),
                Property("DefaultHighlighter", &TSrcMultiHighlighter::DefaultHighlighter,
                         &TSrcMultiHighlighter::SetDefaultHighlighter),
                Property("DefaultLanguageName", &TSrcMultiHighlighter::DefaultLanguageName,
                         &TSrcMultiHighlighter::SetDefaultLanguageName));

namespace {
[[maybe_unused]] const int MultiRegistration = RegisterHighlighterClass(TSrcMultiHighlighter::StaticClass());
}
