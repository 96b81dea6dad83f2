// Display attributes, the highlighter base and the list of highlighter classes. The attributes' settings are
// kept by SrcEditHighlighterSettings.cpp (colour files) and SrcEditHighlighterRegistry.cpp (the registry).
#include "editor/SrcEditHighlighter.h"

#include "platform/core/Exceptions.h"
#include "platform/core/Properties.h"
#include "platform/core/Strings.h"

// Values written through these properties pass through the setters, so they notify as a direct
// call does.
QUILL_PUBLISHED(TSrcHighlighterAttributes,
                Property("Background", &TSrcHighlighterAttributes::Background,
                         &TSrcHighlighterAttributes::SetBackground, "TColor"),
                Property("Foreground", &TSrcHighlighterAttributes::Foreground,
                         &TSrcHighlighterAttributes::SetForeground, "TColor"),
                Property("Style", &TSrcHighlighterAttributes::Style, &TSrcHighlighterAttributes::SetStyle));
QUILL_PUBLISHED(TSrcCustomHighlighter,
                Property("DefaultFilter", &TSrcCustomHighlighter::GetDefaultFilter,
                         &TSrcCustomHighlighter::SetDefaultFilter),
                Property("Enabled", &TSrcCustomHighlighter::Enabled, &TSrcCustomHighlighter::SetEnabled));

// --- TSrcHighlighterAttributes ---------------------------------------------------------------------------

namespace {

struct TStyleBit {
    TFontStyle Style;
    int Bit;
};
// The bits add up to the style number: bold and underline give 1 + 4 = 5.
constexpr TStyleBit StyleBits[] = {{fsBold, 1}, {fsItalic, 2}, {fsUnderline, 4}, {fsStrikeOut, 8}};

} // namespace

// clNone means no colour of its own; a user such as the exporter puts its own colour in its place.
// As values and defaults start equal, nothing counts as stored yet.
TSrcHighlighterAttributes::TSrcHighlighterAttributes(const AnsiString& AName)
    : fBackground(clNone), fBackgroundDefault(clNone), fForeground(clNone), fForegroundDefault(clNone), fName(AName) {}

void TSrcHighlighterAttributes::Assign(TPersistent* Source) {
    auto* Src = As<TSrcHighlighterAttributes>(Source);
    if (!Src) {
        inherited::Assign(Source);
        return;
    }
    fName = Src->fName;
    bool Changes = false;
    const auto Copy = [&Changes](auto& Field, const auto& Value) {
        if (Field != Value) {
            Field = Value;
            Changes = true;
        }
    };
    // The fields are written directly rather than through the setters, which would notify up to
    // three times. OnChange and the saved defaults stay those of the target.
    Copy(fBackground, Src->fBackground);
    Copy(fForeground, Src->fForeground);
    Copy(fStyle, Src->fStyle);
    if (Changes)
        Changed();
}

void TSrcHighlighterAttributes::Changed() {
    if (OnChange)
        OnChange(this);
}

void TSrcHighlighterAttributes::SetBackground(TColor Value) {
    // An equal value stays silent, so a handler that sets the same colour again does not call
    // itself without end.
    if (fBackground != Value) {
        fBackground = Value;
        Changed();
    }
}

void TSrcHighlighterAttributes::SetForeground(TColor Value) {
    if (fForeground != Value) {
        fForeground = Value;
        Changed();
    }
}

void TSrcHighlighterAttributes::SetStyle(TFontStyles Value) {
    if (fStyle != Value) {
        fStyle = Value;
        Changed();
    }
}

void TSrcHighlighterAttributes::SaveDefaultValues() {
    fBackgroundDefault = fBackground;
    fForegroundDefault = fForeground;
    fStyleDefault = fStyle;
}

int TSrcHighlighterAttributes::GetStyleAsInteger() const noexcept {
    int Result = 0;
    for (const TStyleBit& B : StyleBits)
        if (fStyle.Contains(B.Style))
            Result |= B.Bit;
    return Result;
}

// The first step replaces the whole style with bold or nothing, and the loop then adds the rest.
// Value 6 on a bold attribute passes through no style, italic, and italic with underline, which
// makes three notifications.
void TSrcHighlighterAttributes::SetStyleFromInteger(int Value) {
    SetStyle((Value & 1) ? TFontStyles{fsBold} : TFontStyles{});
    for (const TStyleBit& B : StyleBits)
        if (B.Style != fsBold && (Value & B.Bit))
            SetStyle(fStyle + TFontStyles{B.Style});
}

// --- TSrcCustomHighlighter -------------------------------------------------------------------------------

TSrcCustomHighlighter::TSrcCustomHighlighter(TComponent* AOwner)
    : TComponent(AOwner), fChangeHandlers(this), fWordBreakSet(DefaultWordBreakChars) {
    // Sorting gives GetAttribute its name order, and a second attribute of the same name is an
    // error instead of another entry.
    fAttributes.SetSorted(true);
    fAttributes.SetDuplicates(dupError);
}

TSrcCustomHighlighter::~TSrcCustomHighlighter() {
    FreeAttributes();
}

void TSrcCustomHighlighter::Assign(TPersistent* Source) {
    auto* Src = As<TSrcCustomHighlighter>(Source);
    if (!Src) {
        inherited::Assign(Source);
        return;
    }
    // Pairs attributes by name, so it also works between highlighters of different languages; an
    // attribute without a counterpart keeps its settings.
    for (int I = 0; I < GetAttribCount(); ++I) {
        TSrcHighlighterAttributes* Own = GetAttribute(I);
        for (int J = 0; J < Src->GetAttribCount(); ++J) {
            TSrcHighlighterAttributes* Other = Src->GetAttribute(J);
            if (Own->Name() == Other->Name())
                Own->Assign(Other);
        }
    }
    // True for a source of this object's class or of one derived from it.
    if (Src->InheritsFrom(ClassType()))
        SetSampleSource(Src->GetSampleSource());
    fWordBreakSet = Src->fWordBreakSet;
    SetDefaultFilter(Src->GetDefaultFilter());
    // Last, because a changed value calls the hooked handlers, which then see the filter and
    // word-break set already copied.
    SetEnabled(Src->Enabled());
}

int TSrcCustomHighlighter::GetAttribCount() const {
    return fAttributes.Count();
}

TSrcHighlighterAttributes* TSrcCustomHighlighter::GetAttribute(int Index) const {
    if (Index < 0 || Index >= fAttributes.Count())
        return nullptr;
    // The cast relies on AddAttribute, which accepts nothing but attributes.
    return static_cast<TSrcHighlighterAttributes*>(fAttributes.Objects(Index));
}

AnsiString TSrcCustomHighlighter::GetDefaultFilter() const {
    return fDefaultFilter;
}

TCharSet TSrcCustomHighlighter::GetIdentChars() const {
    // Every character above the space, including the upper half of the code page, so accented
    // letters and double-byte characters count as part of identifiers.
    return TCharSet::Range(33, 255);
}

void TSrcCustomHighlighter::SetWordBreakChars(const TCharSet& Chars) {
    fWordBreakSet = Chars;
}

AnsiString TSrcCustomHighlighter::GetSampleSource() const {
    return {};
}

bool TSrcCustomHighlighter::IsFilterStored() const {
    return true;
}

void TSrcCustomHighlighter::SetDefaultFilter(const AnsiString& Value) {
    fDefaultFilter = Value;
}

void TSrcCustomHighlighter::SetSampleSource(const AnsiString&) {}

TSrcHighlighterCapabilities TSrcCustomHighlighter::GetCapabilities() const {
    return {hcRegistry};
}

AnsiString TSrcCustomHighlighter::GetLanguageName() const {
    return "<Unknown>";
}

TSrcRangeState TSrcCustomHighlighter::GetRange() const {
    // One constant state suits a scanner that carries nothing from line to line; one that does has
    // to override this together with SetRange and ResetRange.
    return 0;
}

bool TSrcCustomHighlighter::IsKeyword(const AnsiString&) const {
    return false;
}

void TSrcCustomHighlighter::SetRange(TSrcRangeState) {}

void TSrcCustomHighlighter::ResetRange() {}

bool TSrcCustomHighlighter::UseUserSettings(int) {
    return false;
}

void TSrcCustomHighlighter::EnumUserSettings(TStrings* Settings) {
    Settings->Clear();
}

// The highlighter owns the attribute from here on: FreeAttributes deletes it, so it must come from
// new and not be deleted elsewhere.
void TSrcCustomHighlighter::AddAttribute(TSrcHighlighterAttributes* Attr) {
    fAttributes.AddObject(Attr->Name(), Attr);
}

void TSrcCustomHighlighter::FreeAttributes() {
    for (int I = fAttributes.Count() - 1; I >= 0; --I)
        delete fAttributes.Objects(I);
    // Without this the list would keep dangling pointers, and the destructor would delete them a
    // second time after an earlier call.
    fAttributes.Clear();
}

void TSrcCustomHighlighter::HookAttrChangeEvent(const TNotifyEvent& Handler) {
    fChangeHandlers.Add(Handler);
}

void TSrcCustomHighlighter::UnhookAttrChangeEvent(const TNotifyEvent& Handler) {
    fChangeHandlers.Remove(Handler);
}

// Reaches only the attributes present now, so it has to follow the last AddAttribute; one added
// later has neither handler nor recorded defaults. The handler replaces the one an attribute had
// before.
void TSrcCustomHighlighter::SetAttributesOnChange(const TNotifyEvent& Handler) {
    for (int I = fAttributes.Count() - 1; I >= 0; --I) {
        TSrcHighlighterAttributes* Attr = GetAttribute(I);
        Attr->OnChange = Handler;
        Attr->SaveDefaultValues();
    }
}

void TSrcCustomHighlighter::NextToEol() {
    while (!GetEol())
        Next();
}

void TSrcCustomHighlighter::SetEnabled(bool Value) {
    if (fEnabled != Value) {
        fEnabled = Value;
        // Announced like an attribute change, so whoever hooked those hears of this too without a
        // second event.
        AttributeChanged(nullptr);
    }
}

// The parameter gives this the shape of a notify event, so it can serve as an attribute's
// OnChange. Which attribute changed is not passed on.
void TSrcCustomHighlighter::AttributeChanged(TObject*) {
    fChangeHandlers.Invoke();
}

// --- Highlighter classes ---------------------------------------------------------------------------------

int TSrcHighlighterList::IndexOf(TClass AClass) const noexcept {
    for (int I = 0; I < Count(); ++I)
        if (fClasses[static_cast<std::size_t>(I)] == AClass)
            return I;
    return -1;
}

// A repeated class gives back its first index. No method removes a class, so an index handed out
// keeps its meaning.
int TSrcHighlighterList::Add(TClass AClass) {
    const int Index = IndexOf(AClass);
    if (Index >= 0)
        return Index;
    fClasses.push_back(AClass);
    return Count() - 1;
}

TSrcHighlighterList& HighlighterClasses() {
    // Created by the first call, so classes can register during static initialisation, whatever
    // order the units are initialised in.
    static TSrcHighlighterList List;
    return List;
}

int RegisterHighlighterClass(TClass AClass) {
    RegisterClass(AClass);
    return HighlighterClasses().Add(AClass);
}
