// The item's companions: the separator and control items, the image list with state images and the
// default toolbar font.
#include "toolbars/BarItem.h"

#include <cstddef>

// --- Separator ----------------------------------------------------------------------------------------------------

TBarSeparatorItem::TBarSeparatorItem(TComponent* AOwner) : TBarCustomItem(AOwner) {
    // The base class starts an item with exactly the three flags removed here, so a separator is
    // left with tbsfSeparator and tbsfClickThrough alone.
    SetStyleFlags(StyleFlags() - TBarItemStyleFlags{tbsfSelectable, tbsfRepaintOnSelect, tbsfRepaintOnHover} +
                  TBarItemStyleFlags{tbsfSeparator, tbsfClickThrough});
}

void TBarSeparatorItem::SetBlank(bool Value) {
    if (Value == fBlank)
        return;
    fBlank = Value;
    // No new layout is asked for: a blank separator takes the same space as a drawn one, so a
    // repaint is enough.
    Change(false);
}

QUILL_PUBLISHED(TBarSeparatorItem, Property("Blank", &TBarSeparatorItem::Blank, &TBarSeparatorItem::SetBlank),
                Property("Hint", &TBarCustomItem::Hint, &TBarCustomItem::SetHint),
                Property("Visible", &TBarCustomItem::Visible, &TBarCustomItem::SetVisible));

// --- Control item --------------------------------------------------------------------------------------------------

TBarControlItem::TBarControlItem(TComponent* AOwner) : TBarCustomItem(AOwner) {
    // Only tbsfSelectable goes; the two repaint flags of the base class stay set.
    SetStyleFlags(StyleFlags() - TBarItemStyleFlags{tbsfSelectable} + TBarItemStyleFlags{tbsfClickThrough});
}

TBarControlItem::~TBarControlItem() {
    // A control already in its own destructor must not be deleted a second time.
    if (fControl && !fDontFreeControl && !fControl->ComponentState().Contains(csDestroying))
        delete fControl;
}

void TBarControlItem::SetControl(TControl* Value) {
    if (Value == fControl)
        return;
    fControl = Value;
    // Asks for the opRemove notice by which Notification clears fControl when the control is freed
    // first; without it the destructor would delete a dangling pointer.
    if (Value)
        Value->FreeNotification(this);
    Change(true);
}

void TBarControlItem::Notification(TComponent* AComponent, TOperation Operation) {
    inherited::Notification(AComponent, Operation);
    if (Operation == opRemove && AComponent == fControl)
        fControl = nullptr;
}

QUILL_PUBLISHED(TBarControlItem, Property("Control", &TBarControlItem::Control, &TBarControlItem::SetControl));

// --- Image list with state images ------------------------------------------------------------------------------------

TBarCustomImageList::TBarCustomImageList(TComponent* AOwner)
    : TImageList(AOwner), fSourceBitmap(std::make_unique<TBitmap>()) {
    // SetSourceBitmap only assigns into this bitmap; the refill of the list hangs on this event.
    fSourceBitmap->OnChange = {this, &TBarCustomImageList::SourceBitmapChanged};
}

TBarCustomImageList::~TBarCustomImageList() {
    // The bitmap outlives this destructor body as a member, so its event is detached before the
    // list it points to is torn down.
    fSourceBitmap->OnChange = nullptr;
}

void TBarCustomImageList::SetStateImages(TStateImages& State, TCustomImageList* Value) {
    // With the list as its own state list, a change would come back through StateImagesChanged and
    // set off the next one.
    if (Value == this || Value == State.List)
        return;
    // The link to the old list goes before List is replaced, so that changes of a list no longer
    // used are not passed on.
    State.Link.reset();
    State.List = Value;
    if (Value) {
        State.Link = std::make_unique<TChangeLink>();
        State.Link->OnChange = {this, &TBarCustomImageList::StateImagesChanged};
        Value->RegisterChanges(State.Link.get());
        Value->FreeNotification(this);
    }
    if (!ComponentState().Contains(csLoading) && !ComponentState().Contains(csDestroying))
        Change();
}

void TBarCustomImageList::StateImagesChanged(TObject*) {
    Change();
}

void TBarCustomImageList::Notification(TComponent* AComponent, TOperation Operation) {
    inherited::Notification(AComponent, Operation);
    if (Operation != opRemove)
        return;
    // One list may serve several states, so the loop goes on after a match.
    for (TStateImages* State : {&fCheckedImages, &fDisabledImages, &fHotImages})
        if (State->List == AComponent)
            SetStateImages(*State, nullptr);
}

void TBarCustomImageList::SourceBitmapChanged(TObject*) {
    // An emptied bitmap leaves the images already in the list as they are.
    if (fSourceBitmap->Empty())
        return;
    Clear();
    // Cut into cells of the list's size, row by row; a part cell at the right or bottom edge is left out.
    TBitmap Cell;
    Cell.SetSize(Width(), Height());
    // With 16x16 images, a 40x32 bitmap gives cells at Left 0 and 16 in two rows: indexes 0 and 1
    // above, 2 and 3 below. A third column would need a width of 48.
    for (int Top = 0; Top + Height() <= fSourceBitmap->Height(); Top += Height())
        for (int Left = 0; Left + Width() <= fSourceBitmap->Width(); Left += Width()) {
            Cell.Canvas()->CopyRect({0, 0, Width(), Height()}, fSourceBitmap->Canvas(),
                                    {Left, Top, Left + Width(), Top + Height()});
            // The mask colour is read only while cutting, so a colour set later does not alter
            // images already added.
            AddMasked(&Cell, fSourceBitmapMaskColor);
        }
}

void TBarCustomImageList::DrawState(TCanvas* Canvas, int X, int Y, int Index, bool Enabled, bool Selected,
                                    bool Checked) {
    // A state without a list of its own falls through to the next test. The disabled list is drawn
    // as enabled, since its images already show that state.
    if (!Enabled && fDisabledImages.List)
        fDisabledImages.List->Draw(Canvas, X, Y, Index, true);
    else if (Checked && fCheckedImages.List)
        fCheckedImages.List->Draw(Canvas, X, Y, Index, true);
    else if (Selected && fHotImages.List)
        fHotImages.List->Draw(Canvas, X, Y, Index, true);
    else
        Draw(Canvas, X, Y, Index, Enabled);
}

// --- Default toolbar font
// ---------------------------------------------------------------------------------------------

namespace {

// The structure as the oldest systems know it: without the padded border width at its end.
constexpr UINT ClassicNonClientMetricsSize = offsetof(NONCLIENTMETRICSA, iPaddedBorderWidth);

// A static inside the function is built at the first call, so the font does not depend on the
// order in which globals are initialized.
std::unique_ptr<TFont>& DefaultToolbarFontSlot() {
    static std::unique_ptr<TFont> Font;
    return Font;
}

} // namespace

TFont* DefaultToolbarFont() {
    if (!DefaultToolbarFontSlot())
        LoadDefaultToolbarFont();
    return DefaultToolbarFontSlot().get();
}

// Reloading gives the same TFont object a new handle, so pointers handed out by DefaultToolbarFont
// stay valid.
void LoadDefaultToolbarFont() {
    std::unique_ptr<TFont>& Font = DefaultToolbarFontSlot();
    if (!Font)
        Font = std::make_unique<TFont>();
    NONCLIENTMETRICSA Metrics{};
    // The system checks this size and refuses one it does not know, so the shorter structure is
    // named both here and in the call.
    Metrics.cbSize = ClassicNonClientMetricsSize;
    // If the query fails, the font keeps what it had: the earlier menu font, or the defaults of a
    // new TFont.
    if (::SystemParametersInfoA(SPI_GETNONCLIENTMETRICS, ClassicNonClientMetricsSize, &Metrics, 0))
        Font->SetHandle(::CreateFontIndirectA(&Metrics.lfMenuFont));
}
