// The themed items, their font settings and popup placement, and the module routines that describe items to
// the theme. The viewers' measuring and painting are in UiItemViewers.
#include "toolbars/UiItems.h"

#include "platform/core/Properties.h"

#include "toolbars/Ui.h"
#include "toolbars/UiContainers.h"

// --- Font settings ------------------------------------------------------------------------------------------------

void TFontSettings::Changed() {
    if (OnChange)
        OnChange(this);
}

// Compares the seven settings and leaves OnChange out, so two objects with different listeners can
// still count as the same.
bool TFontSettings::SameAs(const TFontSettings& Other) const noexcept {
    return fBold == Other.fBold && fItalic == Other.fItalic && fUnderline == Other.fUnderline &&
           fStrikeOut == Other.fStrikeOut && fSize == Other.fSize && fColor == Other.fColor && fName == Other.fName;
}

void TFontSettings::Assign(TPersistent* Source) {
    // The cast gives null for a null Source as well as for one of another class, and both cases
    // are left to the base class.
    auto* Other = dynamic_cast<TFontSettings*>(Source);
    if (!Other) {
        TPersistent::Assign(Source);
        return;
    }
    if (SameAs(*Other))
        return;
    // The fields are written directly because each setter would call Changed on its own; this way
    // OnChange runs once, after all seven hold their new values. OnChange itself is not copied, so
    // the target keeps its own listener.
    fBold = Other->fBold;
    fItalic = Other->fItalic;
    fUnderline = Other->fUnderline;
    fStrikeOut = Other->fStrikeOut;
    fSize = Other->fSize;
    fColor = Other->fColor;
    fName = Other->fName;
    Changed();
}

void TFontSettings::Apply(TFont* Font) const {
    // Adding 50 before the integer division rounds to the nearest size: 9 at 150 percent gives
    // 1350 + 50, divided by 100, which is 14 and not 13.
    if (fSize != 100)
        Font->SetSize((Font->Size() * fSize + 50) / 100);
    if (fColor != clNone)
        Font->SetColor(fColor);
    if (!fName.empty())
        Font->SetName(fName);
    TFontStyles Style = Font->Style();
    // tsDefault matches neither branch, so the font keeps its own style for that attribute, while
    // tsFalse takes away even a style the font came with.
    const auto Adjust = [&Style](TTriState State, TFontStyle S) {
        if (State == tsTrue)
            Style += TFontStyles{S};
        else if (State == tsFalse)
            Style -= TFontStyles{S};
    };
    Adjust(fBold, fsBold);
    Adjust(fItalic, fsItalic);
    Adjust(fUnderline, fsUnderline);
    Adjust(fStrikeOut, fsStrikeOut);
    Font->SetStyle(Style);
}

// --- Items --------------------------------------------------------------------------------------------------------

namespace {

// With the theme's overlapping popups, a popup covers the edge of its parent item by one pixel: the placement
// works on a rectangle one pixel smaller and a popup one pixel smaller, which grows back afterwards.
void OverlapParentEdge(TBarCustomItem* Item, TBarView* ParentView, TBarPopupWindow* PopupWindow,
                       TBarPopupPositionInfo& Info) {
    if (!CurrentTheme()->GetBoolMetric(ubmPopupOverlapsParent)) {
        // The qualified call skips virtual dispatch. A plain call would land in the override that
        // called this function and recurse without end.
        Item->TBarCustomItem::GetPopupPosition(ParentView, PopupWindow, Info);
        return;
    }
    if (Info.PositionAsSubmenu) {
        Info.X += Info.NCSize.X;
        Info.Y += Info.NCSize.Y;
        Info.NCSize = {};
    } else {
        Info.NCSize = {};
        // P is a reference into Info, so the parent rectangle stays smaller after the return; just
        // the popup's width and height are restored below.
        TRect& P = Info.ParentItemRect;
        --P.Right;
        --P.Bottom;
        // A popup that touches an edge of the parent follows it inwards. With Right at 100, now
        // 99, a popup at X 100 moves to 99. On the other side, Left 50 with X 20 and Width 30
        // gives X 21; the width is 29 during the placement and 30 again afterwards, so the popup
        // ends at 51, one pixel over the parent, as long as the base placement leaves X alone.
        if (Info.X == P.Right + 1)
            --Info.X;
        else if (Info.X + Info.Width <= P.Left)
            ++Info.X;
        if (Info.Y == P.Bottom + 1)
            --Info.Y;
        else if (Info.Y + Info.Height <= P.Top)
            ++Info.Y;
        --Info.Width;
        --Info.Height;
    }
    Item->TBarCustomItem::GetPopupPosition(ParentView, PopupWindow, Info);
    if (!Info.PositionAsSubmenu) {
        ++Info.Width;
        ++Info.Height;
    }
}

template <class T> TBarItemViewerClass ViewerClassOf() {
    return TBarClassRef<TBarItemViewer, TBarView*, TBarCustomItem*, int>::Of<T>();
}

template <class T> TBarPopupWindowClass PopupClassOf() {
    return TBarClassRef<TBarPopupWindow, TComponent*, TBarView*, TBarCustomItem*, bool>::Of<T>();
}

} // namespace

TUiCustomItem::TUiCustomItem(TComponent* AOwner) : TBarCustomItem(AOwner), fFontSettings(new TFontSettings) {
    // A change made through a setter or Assign of the settings arrives at FontSettingsChanged and
    // so at Change(true). The item owns the settings object and frees it in its destructor.
    fFontSettings->OnChange = TNotifyEvent(this, &TUiCustomItem::FontSettingsChanged);
}

TUiCustomItem::~TUiCustomItem() {
    delete fFontSettings;
}

void TUiCustomItem::FontSettingsChanged(TObject*) {
    Change(true);
}

void TUiCustomItem::SetStyleFlagAndRelayout(TBarItemStyleFlag Flag, bool Value) {
    if (StyleFlags().Contains(Flag) == Value)
        return;
    SetStyleFlags(Value ? StyleFlags() + TBarItemStyleFlags{Flag} : StyleFlags() - TBarItemStyleFlags{Flag});
    Change(true);
}

TBarPopupWindow* TUiCustomItem::CreatePopup(TBarView* ParentView, TBarItemViewer* ParentViewer, bool PositionAsSubmenu,
                                            bool SelectFirstItem, bool Customizing, TPoint PopupPoint,
                                            TPopupAlignment Alignment) {
    // The option can only add to the request: a caller that asks for the first item gets it
    // whatever fAlwaysSelectFirst says.
    return TBarCustomItem::CreatePopup(ParentView, ParentViewer, PositionAsSubmenu,
                                       SelectFirstItem || fAlwaysSelectFirst, Customizing, PopupPoint, Alignment);
}

TBarItemViewerClass TUiCustomItem::GetItemViewerClass(TBarView*) {
    return ViewerClassOf<TUiItemViewer>();
}

void TUiCustomItem::GetPopupPosition(TBarView* ParentView, TBarPopupWindow* PopupWindow,
                                     TBarPopupPositionInfo& PositionInfo) {
    OverlapParentEdge(this, ParentView, PopupWindow, PositionInfo);
    // Done after the placement so that it replaces whatever PlaySound held by then; popups of the
    // list kind get no sound. Without the overlap metric the earlier value stands.
    if (CurrentTheme()->GetBoolMetric(ubmPopupOverlapsParent))
        PositionInfo.PlaySound = !HasViewBits(GetWinViewType(PopupWindow), uvtListPopup);
}

TBarPopupWindowClass TUiCustomItem::GetPopupWindowClass() {
    return PopupClassOf<TUiPopupWindow>();
}

TUiSubmenuItem::TUiSubmenuItem(TComponent* AOwner) : TUiCustomItem(AOwner) {
    // The flags are added to those the base constructors set, which a plain assignment would lose.
    SetStyleFlags(StyleFlags() + TBarItemStyleFlags{tbsfSubmenu, tbsfSubmenuOwner});
}

void TUiSeparatorItem::SetSize(int Value) {
    // Folding everything below -1 into -1 before the comparison means that SetSize(-5) on a
    // separator at its default size changes nothing.
    Value = std::max(Value, -1);
    if (fSize == Value)
        return;
    fSize = Value;
    Change(true);
}

TBarItemViewerClass TUiSeparatorItem::GetItemViewerClass(TBarView*) {
    return ViewerClassOf<TUiSeparatorItemViewer>();
}

TBarItemViewerClass TUiChevronItem::GetItemViewerClass(TBarView*) {
    return ViewerClassOf<TUiChevronItemViewer>();
}

void TUiChevronItem::GetPopupPosition(TBarView* ParentView, TBarPopupWindow* PopupWindow,
                                      TBarPopupPositionInfo& PositionInfo) {
    // Chevron items do not descend from TUiCustomItem, hence the shared free function. PlaySound
    // is not touched here.
    OverlapParentEdge(this, ParentView, PopupWindow, PositionInfo);
}

TBarPopupWindowClass TUiChevronItem::GetPopupWindowClass() {
    return PopupClassOf<TUiChevronPopupWindow>();
}

TBarPopupWindowClass TUiRootItem::GetPopupWindowClass() {
    return PopupClassOf<TUiPopupWindow>();
}

// --- Module routines ----------------------------------------------------------------------------------------------

TUiViewType GetWinViewType(TObject* Control) {
    if (!Control)
        return 0;
    // The result starts at 0, so a control that does not handle the message answers 0, the same as
    // no control.
    TMessage Message{UIM_GETVIEWTYPE, 0, 0, 0};
    Control->Dispatch(Message);
    return static_cast<TUiViewType>(Message.Result);
}

TUiViewType GetViewType(TBarView* View) {
    if (!View || !View->Owner())
        return 0;
    return GetWinViewType(View->Window());
}

int GetStateFlags(const TUiItemInfo& ItemInfo) noexcept {
    int Flags = 0;
    if (!ItemInfo.Enabled)
        Flags |= usfDisabled;
    // Of the hover kinds only uhkHot sets a flag. The four tests are independent, so a disabled
    // item can still carry usfHot or usfChecked.
    if (ItemInfo.HoverKind == uhkHot)
        Flags |= usfHot;
    if (ItemInfo.Pushed)
        Flags |= usfPushed;
    if (ItemInfo.Checked)
        Flags |= usfChecked;
    return Flags;
}

void AddToList(TList*& List, void* Item) {
    if (!List)
        List = new TList;
    List->Add(Item);
}

void RemoveFromList(TList*& List, void* Item) {
    if (!List)
        return;
    List->Remove(Item);
    // The list holds bare pointers, so deleting it frees none of the items. Clearing the caller's
    // pointer lets AddToList start a new list later.
    if (List->Count() == 0) {
        delete List;
        List = nullptr;
    }
}

namespace {

// The reverse of GetStateFlags, plus the view kind: usfHot with usfChecked gives an enabled, hot,
// checked item. usfDockPanel counts only when InDockPanel is true; otherwise the part is described
// as lying on a toolbar.
TUiItemInfo ItemStateInfo(int StateFlags, bool InDockPanel) {
    TUiItemInfo Info;
    Info.ViewType = InDockPanel && (StateFlags & usfDockPanel) ? uvtDockPanelKind : uvtToolbarKind;
    Info.ItemOptions = uioToolbarStyle;
    Info.Enabled = !(StateFlags & usfDisabled);
    Info.Pushed = StateFlags & usfPushed;
    Info.HoverKind = (StateFlags & usfHot) ? uhkHot : uhkNone;
    Info.Checked = StateFlags & usfChecked;
    return Info;
}

} // namespace

TColor GetItemStateTextColor(int StateFlags) {
    return CurrentTheme()->GetItemTextColor(ItemStateInfo(StateFlags, true));
}

void DrawItemStateCaption(TCanvas* Canvas, const TRect& Rect, const AnsiString& Caption, UINT Format, int StateFlags) {
    CurrentTheme()->PaintItemCaption(Canvas, Rect, ItemStateInfo(StateFlags, true), Caption, Format, false);
}

void DrawItemStateImage(TCanvas* Canvas, const TRect& Rect, TCustomImageList* ImageList, int ImageIndex,
                        int StateFlags) {
    // Passing false makes images use the toolbar description even when StateFlags holds
    // usfDockPanel, unlike the text colour and the caption.
    CurrentTheme()->PaintItemImage(Canvas, Rect, ItemStateInfo(StateFlags, false), ImageList, ImageIndex);
}

// A themed item's check mark is kept by form storage (theme and view items are stored so).
QUILL_PUBLISHED(TUiCustomItem, Property("Checked", &TUiCustomItem::Checked, &TUiCustomItem::SetChecked));
