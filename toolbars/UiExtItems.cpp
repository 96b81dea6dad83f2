// The themed recent-files list with its placeholder item, and the label item with its viewer.
#include "toolbars/UiExtItems.h"

#include "platform/core/Properties.h"
#include "toolbars/BarCommon.h"
#include "toolbars/BarCommonWin32.h"
#include "toolbars/Ui.h"
#include "toolbars/Win32Helpers.h"

// --- Recent-files list -----------------------------------------------------------------------------------------

void TUiMRUList::SetKeyShift(int Value) {
    // GetFirstKey returns this value, so the captions are rebuilt at once to carry the shifted
    // accelerators.
    fKeyShift = std::max(Value, 0);
    SetItemCaptions();
}

TBarMRUItemClass TUiMRUList::GetItemClass() {
    return TBarClassRef<TBarCustomItem, TComponent*>::Of<TUiCustomItem>();
}

QUILL_PUBLISHED(TUiMRUList, Property("KeyShift", &TUiMRUList::KeyShift, &TUiMRUList::SetKeyShift));

namespace {

// The placeholder's caption: the resource text with "Ui " after its first character.
AnsiString PlaceholderCaption() {
    const AnsiString Text = "(MRU List)";
    // Splits after the opening bracket: "(" + "Ui " + "MRU List)" gives "(Ui MRU List)".
    return Text.substr(0, 1) + "Ui " + Text.substr(1);
}

} // namespace

TUiMRUListItem::TUiMRUListItem(TComponent* AOwner) : TUiCustomItem(AOwner) {
    SetStyleFlags(StyleFlags() + TBarItemStyleFlags{tbsfInlineGroup});
    SetCaption(PlaceholderCaption());
}

TUiMRUListItem::~TUiMRUListItem() {
    // Unlinks the container's items and withdraws the free notification, so the list keeps no
    // reference to a destroyed item.
    SetMRUList(nullptr);
}

void TUiMRUListItem::SetMRUList(TBarMRUList* Value) {
    if (Value == fMRUList)
        return;
    // The old list's notification is withdrawn before the pointer is replaced; afterwards its
    // removal would no longer match fMRUList in Notification.
    if (fMRUList)
        fMRUList->RemoveFreeNotification(this);
    fMRUList = Value;
    if (Value)
        Value->FreeNotification(this);
    // The entries are not copied: the item shows the subitems of the list's container through the
    // link, and a null list clears the link.
    SetLinkSubitems(Value ? Value->Container() : nullptr);
}

void TUiMRUListItem::Notification(TComponent* AComponent, TOperation Operation) {
    TUiCustomItem::Notification(AComponent, Operation);
    // The list is going away by itself, so the pointer and the link are only dropped here;
    // SetMRUList would call back into the dying list.
    if (Operation == opRemove && AComponent == fMRUList) {
        fMRUList = nullptr;
        SetLinkSubitems(nullptr);
    }
}

QUILL_PUBLISHED(TUiMRUListItem, Property("MRUList", &TUiMRUListItem::MRUList, &TUiMRUListItem::SetMRUList));

// --- Label item ---------------------------------------------------------------------------------------------------

TUiLabelItem::TUiLabelItem(TComponent* AOwner)
    : TBarCustomItem(AOwner), fFontSettings(std::make_unique<TFontSettings>()) {
    fFontSettings->OnChange = TNotifyEvent(this, &TUiLabelItem::FontSettingsChanged);
    // Without tbsfSelectable the label cannot become the selected item.
    SetStyleFlags(StyleFlags() - TBarItemStyleFlags{tbsfSelectable} +
                  TBarItemStyleFlags{tbsfClickThrough, tbsfStretch});
}

void TUiLabelItem::FontSettingsChanged(TObject*) {
    Change(true);
}

void TUiLabelItem::SetMargin(int Value) {
    fMargin = Value;
    Change(true);
}

void TUiLabelItem::SetOrientation(TUiLabelOrientation Value) {
    fOrientation = Value;
    Change(true);
}

TBarItemViewerClass TUiLabelItem::GetItemViewerClass(TBarView*) {
    return TBarClassRef<TBarItemViewer, TBarView*, TBarCustomItem*, int>::Of<TUiLabelItemViewer>();
}

QUILL_PUBLISHED(TUiLabelItem, Property("Caption", &TBarCustomItem::Caption, &TBarCustomItem::SetCaption),
                Property("Enabled", &TBarCustomItem::Enabled, &TBarCustomItem::SetEnabled),
                Property("Visible", &TBarCustomItem::Visible, &TBarCustomItem::SetVisible),
                Property("FontSettings", &TUiLabelItem::FontSettings, &TUiLabelItem::SetFontSettings),
                Property("Margin", &TUiLabelItem::Margin, &TUiLabelItem::SetMargin),
                Property("Orientation", &TUiLabelItem::Orientation, &TUiLabelItem::SetOrientation),
                Property("OnAdjustFont", &TUiLabelItem::OnAdjustFont));

bool TUiLabelItemViewer::InToolBoxPopup() {
    // A tool box popup counts as a toolbar for the label, in size as in style, so CalcSize takes
    // its toolbar branch there.
    return GetViewType(View()) == uvtToolBoxPopup;
}

bool TUiLabelItemViewer::IsToolbarSize() {
    return TBarItemViewer::IsToolbarSize() || InToolBoxPopup();
}

bool TUiLabelItemViewer::IsToolbarStyle() {
    return TBarItemViewer::IsToolbarStyle() || InToolBoxPopup();
}

bool TUiLabelItemViewer::IsHorizontal() {
    switch (Label()->Orientation()) {
    case uioHorizontal:
        return true;
    case uioVertical:
        return false;
    case uioAuto:
        break;
    }
    // Only uioAuto gets here: the label then follows the view, and any orientation other than
    // vertical reads as horizontal.
    return View()->Orientation() != tbvoVertical;
}

void TUiLabelItemViewer::AdjustFont(TFont* Font, int StateFlags) {
    // The event comes after the settings, so its handler sees the adjusted font and has the last
    // word on it.
    Label()->FontSettings()->Apply(Font);
    if (Label()->OnAdjustFont)
        Label()->OnAdjustFont(Item(), this, Font, StateFlags);
}

AnsiString TUiLabelItemViewer::GetCaptionText() {
    const AnsiString& Caption = Item()->Caption();
    // Only the part before a tab is shown: "Open\tCtrl+O" gives "Open". Without a tab, find
    // returns npos and substr takes the whole caption.
    return Caption.substr(0, Caption.find('\t'));
}

void TUiLabelItemViewer::CalcSize(TCanvas* Canvas, int& Width, int& Height) {
    Canvas->SetFont(View()->ViewFont());
    AdjustFont(Canvas->Font(), 0);
    AnsiString Text = GetCaptionText();
    // An empty caption is measured as one digit, so the label keeps a line's height instead of
    // collapsing.
    if (Text.empty())
        Text = "0";
    const int Margin = Label()->Margin();
    if (IsToolbarStyle()) {
        Width = Margin;
        Height = Margin;
        HDC DC = Canvas->Handle();
        if (IsHorizontal()) {
            Height += TextHeightOfDC(DC);
            Width += MeasureTextWidth(DC, Text, true);
        } else {
            // Text running vertically swaps the axes: the line height goes into Width and the text
            // length into Height. Rotated is declared before Selected, so the font is deselected
            // before it is deleted.
            const barwin::TGdiObject<HFONT> Rotated(CreateRotatedFont(DC));
            const TSelectedObject Selected(DC, Rotated.Get());
            Width += TextHeightOfDC(DC);
            Height += MeasureTextWidth(DC, Text, true);
        }
    } else {
        const TSize Extent = Canvas->TextExtent(Text);
        Width = Extent.cx;
        Height = Extent.cy;
    }
    // At least 6 pixels count as content before the margins are added. In a menu, text of 30 x 13
    // with a margin of 4 gives 30 + 8 + 1 = 39 by 13 + 8 + 1 = 22.
    Width = std::max(Width, 6) + 2 * Margin + 1;
    Height = std::max(Height, 6) + 2 * Margin + 1;
}

void TUiLabelItemViewer::Paint(TCanvas* Canvas, const TRect& ClientRect, bool, bool, bool) {
    TUiItemInfo Info;
    Info.ViewType = GetViewType(View());
    // The label asks the theme for toolbar style in menus too, whatever IsToolbarStyle says.
    Info.ItemOptions = uioToolbarStyle | (Item()->ComponentState().Contains(csDesigning) ? uioDesigning : 0);
    // While the view is being customized, a disabled label gets the theme's enabled look; the
    // state flags passed to AdjustFont still say disabled.
    Info.Enabled = Item()->Enabled() || View()->Customizing();
    Info.IsVertical = !IsHorizontal();
    TUiTheme* Theme = CurrentTheme();
    Canvas->SetFont(View()->ViewFont());
    // The theme's colour is set before AdjustFont, so an OnAdjustFont handler can replace it.
    Canvas->Font()->SetColor(Theme->GetItemTextColor(Info));
    AdjustFont(Canvas->Font(), Item()->Enabled() ? 0 : usfDisabled);
    // With a clear brush the caption is drawn without a background of its own; the solid style is
    // put back at the end for whoever uses the canvas next.
    Canvas->Brush()->SetStyle(bsClear);
    Theme->PaintItemCaption(Canvas, ClientRect, Info, GetCaptionText(), DT_CENTER | DT_VCENTER | DT_SINGLELINE,
                            Info.IsVertical);
    Canvas->Brush()->SetStyle(bsSolid);
}
