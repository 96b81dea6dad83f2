// The library's colour combo box.
#include "controls/KitColorCombo.h"

#include "controls/KitColorNames.h"
#include "platform/core/Format.h"
#include "platform/core/ScopeGuard.h"
#include "platform/win/Forms.h"

#include <algorithm>

namespace {

// The object of the dialog entry; only its position marks it.
constexpr TColor DialogEntryObject = 1;
// DT_NOPREFIX keeps an ampersand in a colour name visible instead of turning it into an underline.
constexpr UINT ItemTextFlags = DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX;

// The list keeps each colour in the item's object slot as a number cast to a pointer. It points to
// nothing and must never be dereferenced; ItemColor casts it back.
TObject* ColorObject(TColor Color) {
    return reinterpret_cast<TObject*>(static_cast<std::intptr_t>(Color));
}

void DrawFocus(TCanvas* Canvas, const TRect& R) {
    ::DrawFocusRect(Canvas->Handle(), reinterpret_cast<const RECT*>(&R));
}

// A swatch framed in black over a grey shadow. No colour (clNone) fills nothing, so it is an empty frame
// without a shadow showing through.
void DrawSwatch(TCanvas* Canvas, const TRect& Swatch, TColor Color) {
    if (Color != clNone) {
        Canvas->Brush()->SetColor(clGray);
        Canvas->FillRect(Rect(Swatch.Left + 2, Swatch.Top + 2, Swatch.Right + 2, Swatch.Bottom + 2));
        Canvas->Brush()->SetColor(Color);
    } else
        Canvas->Brush()->SetStyle(bsClear);
    Canvas->Pen()->SetColor(clBlack);
    Canvas->Rectangle(Swatch);
    Canvas->Brush()->SetStyle(bsSolid);
}

} // namespace

TKitColorComboBox::TKitColorComboBox(TComponent* AOwner)
    : TKitCustomComboBox(AOwner), fColorNameMap(std::make_unique<TStringList>()) {
    SetStyle(csOwnerDrawFixed);
    SetAutoComplete(false);
    UpdateItemHeight();
    GetColors();
}

TKitColorComboBox::~TKitColorComboBox() = default;

void TKitColorComboBox::UpdateItemHeight() {
    // A bitmap's canvas can measure text before the control has a window. The height is the text
    // height plus 1 but at least 9, so a 13 pixel font gives 14.
    TBitmap Measure;
    Measure.Canvas()->Font()->Assign(Font());
    SetItemHeight(std::max(Measure.Canvas()->TextHeight("0") + 1, 9));
}

// The list is filled only once the kept colour is back; the change event of the plain combo's restoring has
// no list to tell about here, so its Loaded is passed over.
void TKitColorComboBox::Loaded() {
    TCustomComboBox::Loaded();
    HandleNeeded();
    RestoreValue();
    GetColors();
}

void TKitColorComboBox::SaveValue() {
    AutoSave()->SaveInteger(static_cast<int>(fColorValue));
}

// Sets the field directly, without selecting an item or raising an event; Loaded calls GetColors
// afterwards, which selects the colour. False means nothing was kept and the value is unchanged.
bool TKitColorComboBox::RestoreValue() {
    int Kept = 0;
    if (!AutoSave()->LoadInteger(Kept))
        return false;
    fColorValue = static_cast<TColor>(Kept);
    return true;
}

void TKitColorComboBox::CreateWnd() {
    // Must precede the inherited call, as Windows asks for the item height of a fixed owner-drawn
    // combo while the window is being created.
    UpdateItemHeight();
    inherited::CreateWnd();
}

TColor TKitColorComboBox::ItemColor(int Index) const {
    return static_cast<TColor>(reinterpret_cast<std::intptr_t>(Items()->Objects(Index)));
}

bool TKitColorComboBox::HasDialogEntry() const {
    return fOptions.Contains(coCustomColors) && Items()->Count() > 0;
}

// The dialog entry is known only by being last while coCustomColors is set, so code that adds
// colours must insert them before it.
bool TKitColorComboBox::IsDialogEntry(int Index) const {
    return HasDialogEntry() && Index == Items()->Count() - 1;
}

int TKitColorComboBox::FindColor(TColor Color) const {
    // The dialog entry is skipped because its object is 1, which would otherwise match a search
    // for the real colour 1.
    for (int I = 0; I < Items()->Count(); ++I)
        if (!IsDialogEntry(I) && ItemColor(I) == Color)
            return I;
    return -1;
}

AnsiString TKitColorComboBox::GetColorName(TColor Color, const AnsiString& Given) const {
    return KitColorName(Color, Given, fColorNameMap.get());
}

// A handler replaces the default naming entirely and receives the given name to change or keep.
void TKitColorComboBox::DoGetDisplayName(int Index, TColor Color, AnsiString& DisplayName) {
    if (OnGetDisplayName)
        OnGetDisplayName(this, Index, Color, DisplayName);
    else
        DisplayName = GetColorName(Color, DisplayName);
}

bool TKitColorComboBox::DoNewColor(TColor Color, AnsiString& DisplayName) {
    // The default refuses a colour that is already listed, but a handler can overrule it either
    // way. Only an allowed colour raises the custom count.
    bool Allow = FindColor(Color) < 0;
    if (OnNewColor)
        OnNewColor(this, Color, DisplayName, Allow);
    if (Allow)
        ++fCustomCount;
    return Allow;
}

// Unlike DoNewColor this does not look for duplicates, so without a handler every colour is
// allowed.
bool TKitColorComboBox::DoInsertColor(int Index, TColor Color, AnsiString& DisplayName) {
    bool Allow = true;
    if (OnInsertColor)
        OnInsertColor(this, Color, DisplayName, Allow);
    (void)Index;
    return Allow;
}

void TKitColorComboBox::InternalInsertColor(int Index, TColor Color, const AnsiString& DisplayName) {
    Items()->InsertObject(Index, DisplayName, ColorObject(Color));
}

bool TKitColorComboBox::InsertColor(int Index, TColor Color, const AnsiString& DisplayName) {
    // A local copy, since the handler may rewrite the name before it goes into the list.
    AnsiString Name = DisplayName;
    if (!DoInsertColor(Index, Color, Name))
        return false;
    InternalInsertColor(Index, Color, Name);
    return true;
}

bool TKitColorComboBox::AddColor(TColor Color, const AnsiString& DisplayName) {
    AnsiString Name = DisplayName;
    if (!DoNewColor(Color, Name))
        return false;
    // Keeps the dialog entry last: with 20 items including it, the new colour goes in at 19 and
    // the entry moves to 20.
    const int Index = HasDialogEntry() ? Items()->Count() - 1 : Items()->Count();
    InternalInsertColor(Index, Color, Name);
    return true;
}

void TKitColorComboBox::GetColors() {
    Items()->Clear();
    fCustomCount = 0;
    for (TColor Color : KitStandardColors())
        InternalInsertColor(Items()->Count(), Color, GetColorName(Color, ""));
    if (fOptions.Contains(coSysColors))
        for (int I = 0; I < KitSystemColorCount; ++I)
            InternalInsertColor(Items()->Count(), SystemColor(I), GetColorName(SystemColor(I), ""));
    if (OnBeforeCustom)
        OnBeforeCustom(this);
    if (fOptions.Contains(coCustomColors))
        InternalInsertColor(Items()->Count(), DialogEntryObject, fColorDialogText);
    // Clearing the list lost the selection, so the current colour is set again. If the new list
    // lacks it, SetColorValue tries to add it.
    const TColor Kept = fColorValue;
    SetColorValue(Kept);
}

void TKitColorComboBox::SetColorValue(TColor Value) {
    if (const int Index = FindColor(Value); Index >= 0) {
        fColorValue = Value;
        if (ItemIndex() != Index)
            SetItemIndex(Index);
        Change();
        return;
    }
    // No colour is named as such, not as a custom colour.
    const AnsiString Name = Value == clNone ? GetColorName(clNone, "") : Format(fNewColorText, {fCustomCount});
    bool Added;
    int Index;
    if (fOptions.Contains(coCustomColors)) {
        // The position just before the dialog entry; the lower bound of 0 covers an empty list,
        // where Count - 1 would be -1.
        Index = std::max(Items()->Count() - 1, 0);
        Added = InsertColor(Index, Value, Name);
    } else {
        Index = Items()->Count();
        Added = AddColor(Value, Name);
    }
    // A refused colour keeps the value and the selection it replaced.
    if (!Added)
        return;
    fColorValue = Value;
    SetItemIndex(Index);
}

void TKitColorComboBox::SetOptions(TKitColorComboOptions Value) {
    if (Value == fOptions)
        return;
    // Has to run before fOptions changes, because HasDialogEntry judges by the old options whether
    // there is an entry to remove.
    if (HasDialogEntry())
        Items()->Delete(Items()->Count() - 1);
    fOptions = Value;
    if (fOptions.Contains(coCustomColors))
        InternalInsertColor(Items()->Count(), DialogEntryObject, fColorDialogText);
    Invalidate();
}

// Finds the entry by its old text, so fColorDialogText may change only after the loop.
void TKitColorComboBox::SetColorDialogText(const AnsiString& Value) {
    for (int I = 0; I < Items()->Count(); ++I)
        if (Items()->Get(I) == fColorDialogText)
            Items()->Put(I, Value);
    fColorDialogText = Value;
}

void TKitColorComboBox::SetColorWidth(int Value) {
    if (Value == fColorWidth)
        return;
    fColorWidth = Value;
    Invalidate();
}

void TKitColorComboBox::SetColorNameMap(TStrings* Value) {
    // Copies the strings into the combo's own list, so the caller keeps its own. Repainting is
    // enough to show new default names, as DrawItem works them out again each time.
    fColorNameMap->Assign(Value);
    Invalidate();
}

void TKitColorComboBox::ChooseFromDialog() {
    // While this is set Click returns at once, so clicks arriving during the dialog cannot open a
    // second one.
    TValueScope<bool> Running(fDialogRunning, true);
    TColorDialog Dialog(nullptr);
    Dialog.SetColor(fColorValue);
    Dialog.SetOptions({cdFullOpen, cdPreventFullOpen});
    if (Dialog.Execute()) {
        AnsiString Name = fNewColorText;
        const TColor Chosen = Dialog.Color();
        if (DoNewColor(Chosen, Name)) {
            // This method is reached only from the dialog entry, so the last item is that entry
            // and the new colour takes its place while it moves down by one.
            const int Index = Items()->Count() - 1;
            InternalInsertColor(Index, Chosen, Name);
            fColorValue = Chosen;
            SetItemIndex(Index);
            Change();
            return;
        }
        // Reached when the colour was refused as new; one that is already listed simply becomes
        // the selection.
        SetColorValue(Chosen);
        return;
    }
    // After a cancel the dialog entry is still selected, so this moves the selection back to the
    // current colour.
    SetColorValue(fColorValue);
}

void TKitColorComboBox::Click() {
    if (fDialogRunning)
        return;
    const int Index = ItemIndex();
    if (Index >= 0) {
        if (IsDialogEntry(Index))
            ChooseFromDialog();
        else
            SetColorValue(ItemColor(Index));
    }
    inherited::Click();
}

void TKitColorComboBox::Change() {
    // Without a window no change is reported, which keeps the filling of the list in the
    // constructor silent.
    if (HandleAllocated())
        inherited::Change();
}

void TKitColorComboBox::DrawItem(int Index, const TRect& R, TOwnerDrawState State) {
    TCanvas* C = Canvas();
    const bool Selected = State.Contains(odSelected);
    C->Brush()->SetStyle(bsSolid);
    C->Brush()->SetColor(Selected ? fHiliteColor : Color());
    C->Font()->Assign(Font());
    if (Selected)
        C->Font()->SetColor(fHiliteText);
    // A negative index means there is no item to show, so only the background is painted.
    if (Index < 0) {
        C->FillRect(R);
        return;
    }
    const bool WithText = !(fOptions * TKitColorComboOptions{coText, coHex, coRGB}).Empty();
    const TColor ItemBrush = Selected ? fHiliteColor : Color();
    // Fills a box as wide as the text plus Padding, draws the text without a background and
    // returns the box for the focus frame. Text 40 wide at Left 30 with Padding 6 fills 30 to 76
    // and starts at 32.
    auto DrawTextBox = [&](const AnsiString& Text, int Left, int Padding) {
        const int TextWidth = C->TextWidth(Text);
        TRect Box = Rect(Left, R.Top, Left + TextWidth + Padding, R.Bottom);
        C->Brush()->SetStyle(bsSolid);
        C->Brush()->SetColor(ItemBrush);
        C->FillRect(Box);
        C->Brush()->SetStyle(bsClear);
        TRect TextRect = Rect(Left + Padding / 3, R.Top, Box.Right, R.Bottom);
        ::DrawTextA(C->Handle(), Text.c_str(), static_cast<int>(Text.size()), reinterpret_cast<RECT*>(&TextRect),
                    ItemTextFlags);
        return Box;
    };
    if (IsDialogEntry(Index)) {
        AnsiString Text = fColorDialogText;
        DoGetDisplayName(Index, ItemColor(Index), Text);
        // The whole row gets the normal colour first, so the highlight covers just the text box.
        C->Brush()->SetColor(Color());
        C->FillRect(R);
        const TRect Box = DrawTextBox(Text, R.Left + 2, 2);
        if (Selected)
            DrawFocus(C, Box);
        return;
    }
    // With text the swatch is fColorWidth wide; without it the swatch spans the row, and stopping
    // 3 short of the right edge leaves room for the shadow's 2 pixels.
    TRect Swatch = Rect(R.Left + 2, R.Top + 2, WithText ? R.Left + 2 + fColorWidth : R.Right - 3, R.Bottom - 2);
    C->Brush()->SetColor(Color());
    C->FillRect(R);
    DrawSwatch(C, Swatch, ItemColor(Index));
    if (!WithText) {
        if (Selected)
            DrawFocus(C, R);
        return;
    }
    AnsiString Text = Items()->Get(Index);
    DoGetDisplayName(Index, ItemColor(Index), Text);
    // No colour has no value to show.
    if (Text != fColorDialogText && ItemColor(Index) != clNone) {
        // Resolves system colours to their current RGB value, so the number shown is the colour
        // actually painted.
        const TColor Rgb = ColorToRGB(ItemColor(Index));
        // Hex wins when coHex and coRGB are both set; with neither, the display name stays.
        if (fOptions.Contains(coHex))
            Text = KitColorHexText(Rgb);
        else if (fOptions.Contains(coRGB))
            Text = KitColorRGBText(Rgb);
    }
    // The swatch and its shadow end at fColorWidth + 4, so starting at + 6 leaves a gap of 2
    // pixels.
    const TRect Box = DrawTextBox(Text, R.Left + fColorWidth + 6, 6);
    if (Selected)
        DrawFocus(C, Box);
}

QUILL_PUBLISHED(TKitColorComboBox,
                Property("ColorValue", &TKitColorComboBox::ColorValue, &TKitColorComboBox::SetColorValue, "TColor"),
                Property("Options", &TKitColorComboBox::Options, &TKitColorComboBox::SetOptions),
                Property("NewColorText", &TKitColorComboBox::NewColorText, &TKitColorComboBox::SetNewColorText),
                Property("ColorDialogText", &TKitColorComboBox::ColorDialogText,
                         &TKitColorComboBox::SetColorDialogText),
                Property("ColorWidth", &TKitColorComboBox::ColorWidth, &TKitColorComboBox::SetColorWidth),
                Property("ColorNameMap", &TKitColorComboBox::ColorNameMap, &TKitColorComboBox::SetColorNameMap));
