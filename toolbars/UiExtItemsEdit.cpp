// The themed edit, drop-down and combo-box items: measuring and painting through the current theme's metrics and
// edit-box parts, the hooked in-place control, the drop-down button and the combo's list with its keyboard
// stepping and automatic completion.
#include "toolbars/UiExtItems.h"

#include "platform/core/Properties.h"
#include "platform/core/ScopeGuard.h"
#include "platform/core/Strings.h"
#include "platform/win/ImgList.h"
#include "toolbars/BarCommonWin32.h"
#include "toolbars/Ui.h"
#include "toolbars/UiItems.h"
#include "toolbars/Win32Helpers.h"

#include <algorithm>

namespace {

using TViewerRef = TBarClassRef<TBarItemViewer, TBarView*, TBarCustomItem*, int>;

// The theme is asked at each call and nothing is kept, so measuring and painting follow a change
// of theme.
int Metric(int Index) {
    return CurrentTheme()->GetIntMetric(Index);
}

bool BoolMetric(int Index) {
    return CurrentTheme()->GetBoolMetric(Index);
}

// The first entry that begins with S, compared without regard to case over S's length; -1 when none.
int FindPrefix(TStrings* Strings, const AnsiString& S) {
    for (int I = 0; I < Strings->Count(); ++I) {
        const AnsiString Entry = Strings->Get(I);
        // The size test comes first, so an entry shorter than S never matches. With "Courier",
        // "Arial" and "Arial Black", "ar" gives 1. An empty S would match the first entry, so
        // DoChange does not call this for empty text.
        if (Entry.size() >= S.size() && AnsiCompareText(Entry.substr(0, S.size()), S) == 0)
            return I;
    }
    return -1;
}

} // namespace

// --- In-place control ---------------------------------------------------------------------------------------------

void TUiEdit::SetAlignment(TAlignment Value) {
    if (Value == fAlignment)
        return;
    fAlignment = Value;
    // Without a window there is nothing to rebuild: CreateParams reads fAlignment when the window
    // is made.
    if (HandleAllocated())
        RecreateWnd();
}

void TUiEdit::CreateParams(TCreateParams& Params) {
    TEdit::CreateParams(Params);
    // Indexed by the alignment's value, so the order here must match that of TAlignment; Paint has
    // a table of DT_ flags with the same order.
    static constexpr DWORD AlignmentStyle[] = {ES_LEFT, ES_RIGHT, ES_CENTER};
    Params.Style |= AlignmentStyle[fAlignment];
}

// --- Edit item ----------------------------------------------------------------------------------------------------

TUiEditItem::TUiEditItem(TComponent* AOwner) : TBarEditItem(AOwner), fFontSettings(std::make_unique<TFontSettings>()) {
    // A change inside the settings object reaches the item through this event, so editing the
    // settings in place re-lays the item out as replacing them does.
    fFontSettings->OnChange = TNotifyEvent(this, &TUiEditItem::FontSettingsChanged);
}

void TUiEditItem::FontSettingsChanged(TObject*) {
    Change(true);
}

void TUiEditItem::SetAlignment(TAlignment Value) {
    if (Value == fAlignment)
        return;
    fAlignment = Value;
    Change(true);
}

void TUiEditItem::SetPasswordChar(char Value) {
    if (Value == fPasswordChar)
        return;
    fPasswordChar = Value;
    Change(true);
}

void TUiEditItem::SetShowImage(bool Value) {
    // Unlike the two setters above, this one re-lays the item out even when the value is the same.
    fShowImage = Value;
    Change(true);
}

TBarItemViewerClass TUiEditItem::ThemedViewerClass() {
    return TViewerRef::Of<TUiEditItemViewer>();
}

TBarItemViewerClass TUiEditItem::GetItemViewerClass(TBarView* View) {
    // In a vertical view the box appears only with tboUseEditWhenVertical. Otherwise the call goes
    // to TBarCustomItem by name, passing over TBarEditItem, and the item gets a viewer without a
    // box. Derived items change the themed viewer through ThemedViewerClass and keep this rule.
    if (EditOptions().Contains(tboUseEditWhenVertical) || View->Orientation() != tbvoVertical)
        return ThemedViewerClass();
    return TBarCustomItem::GetItemViewerClass(View);
}

void TUiEditItem::DoBeginEdit(TBarEditItemViewer* Viewer) {
    TEdit* Control = Viewer->EditControl();
    // The alignment goes first because a change makes the window anew; the settings that follow
    // then act on the window that will be used.
    if (auto* Themed = dynamic_cast<TUiEdit*>(Control))
        Themed->SetAlignment(fAlignment);
    Control->SetPasswordChar(fPasswordChar);
    Control->SelectAll();
    Control->SetReadOnly(fReadOnly);
    fFontSettings->Apply(Control->Font());
    TBarEditItem::DoBeginEdit(Viewer);
    // Hooking comes last: text changes made by the steps above do not reach DoChange through this
    // hook, and the window procedure saved is the one those steps left in place.
    if (auto* Themed = dynamic_cast<TUiEditItemViewer*>(Viewer))
        Themed->HookEditControl();
}

void TUiEditItem::DoChange(TEdit*, const AnsiString& Text) {
    if (OnChange)
        OnChange(this, Text);
}

int TUiEditItem::GetImageIndex() {
    // Paint asks through this virtual method rather than reading ImageIndex itself, which lets the
    // combo box show the image of its current entry.
    return ImageIndex();
}

QUILL_PUBLISHED(TUiEditItem, Property("Alignment", &TUiEditItem::Alignment, &TUiEditItem::SetAlignment),
                Property("ExtendedAccept", &TBarEditItem::ExtendedAccept, &TBarEditItem::SetExtendedAccept),
                Property("FontSettings", &TUiEditItem::FontSettings, &TUiEditItem::SetFontSettings),
                Property("PasswordChar", &TUiEditItem::PasswordChar, &TUiEditItem::SetPasswordChar),
                Property("ReadOnly", &TUiEditItem::ReadOnly, &TUiEditItem::SetReadOnly),
                Property("ShowImage", &TUiEditItem::ShowImage, &TUiEditItem::SetShowImage),
                Property("OnChange", &TUiEditItem::OnChange));

// --- Edit viewer --------------------------------------------------------------------------------------------------

bool TUiEditItemViewer::IsToolbarSize() {
    // A tool box popup is laid out as a toolbar, so the caption and the popup margin used in menus
    // do not apply there.
    return TBarEditItemViewer::IsToolbarSize() || GetViewType(View()) == uvtToolBoxPopup;
}

bool TUiEditItemViewer::IsToolbarStyle() {
    return TBarEditItemViewer::IsToolbarStyle() || GetViewType(View()) == uvtToolBoxPopup;
}

int TUiEditItemViewer::PopupMargin() {
    // A negative padding counts as 0, and image sizes are taken only when both are positive.
    // Together these keep the divisor H + 2 * M in the result above zero.
    const int M = std::max(Metric(uimMenuItemPadding), 0);
    int W = 16, H = 16;
    if (TCustomImageList* Images = GetImageList(); Images && Images->Width() > 0 && Images->Height() > 0) {
        W = Images->Width();
        H = Images->Height();
    }
    TCanvas Screen;
    const HDC DC = ::GetDC(nullptr);
    // Releases the screen context on every way out. The canvas is detached from it by
    // SetHandle(nullptr) before the guard runs, so it never holds a released handle.
    const TScopeGuard Release([&]() noexcept { ::ReleaseDC(nullptr, DC); });
    Screen.SetHandle(DC);
    Screen.SetFont(View()->ViewFont());
    TEXTMETRICA TM{};
    ::GetTextMetricsA(Screen.Handle(), &TM);
    Screen.SetHandle(nullptr);
    const int T = TM.tmHeight + TM.tmExternalLeading;
    // The width of the image column, scaled up when the text is taller than the image. With a 16 x
    // 16 image and M = 2, T = 13 gives 20 * max(17, 20) / 20 = 20, while T = 24 gives 20 * 28 / 20
    // = 28.
    return (W + 2 * M) * std::max(T + 2 * M, H + 2 * M) / (H + 2 * M);
}

bool TUiEditItemViewer::ShowImage() {
    return UiEditItem()->ShowImage();
}

int TUiEditItemViewer::GetIndentBefore() {
    // Two pixels separate the image from the text. With the image switched off, or with no image
    // list, nothing is reserved.
    if (ShowImage())
        if (TCustomImageList* Images = GetImageList())
            return Images->Width() + 2;
    return 0;
}

int TUiEditItemViewer::GetIndentAfter() {
    // A plain edit has no button on the right; the drop-down viewer overrides this, and
    // GetEditRect and GetEditInfo pick the width up from there.
    return 0;
}

void TUiEditItemViewer::CalcSize(TCanvas* Canvas, int& Width, int& Height) {
    Canvas->SetFont(View()->ViewFont());
    // The same font, settings included, is used by Paint for the caption and the text, so what is
    // measured here is what gets drawn.
    UiEditItem()->FontSettings()->Apply(Canvas->Font());
    const int TH = TextHeightOfDC(Canvas->Handle()) + 1;
    // EditWidth covers the box alone; in menu style the caption and the space before it are added
    // on top.
    Width = EditItem()->EditWidth();
    if (!IsToolbarStyle()) {
        Width += BoolMetric(ubmEditInPopupKeepsImageColumn) ? Metric(uimMenuImageTextSpace) + PopupMargin()
                                                            : Metric(uimMenuCaptionIndent);
        if (!EditItem()->EditCaption().empty())
            Width += MeasureTextWidth(Canvas->Handle(), EditItem()->EditCaption(), true) + Metric(uimEditLabelSpace) +
                     Metric(uimMenuCaptionSpace);
    }
    // The least height that holds a text line inside the padding and the frame at top and bottom.
    // With TH = 14, a padding of 1 and an inset of 3 it is 14 + 2 + 6 = 22.
    const int MinHeight = TH + 2 * Metric(uimEditTextVPadding) + 2 * Metric(uimEditFrameInset);
    // In menu style the line grows by a quarter, rounded up: TH = 14 gives 14 + 17 / 4 = 18, which
    // the minimum may then raise.
    Height = IsToolbarStyle() ? TH + 2 * Metric(uimEditFrameInset) : TH + (TH + 3) / 4;
    Height = std::max(Height, MinHeight);
    // Both forms round upwards, so the result never falls below MinHeight: 22 stays 22 for even
    // heights and becomes 23 for odd ones, and 23 becomes 24 or stays 23.
    Height = BoolMetric(ubmEvenEditHeights) ? (Height + 1) & ~1 : Height | 1;
}

TBarEditControlClass TUiEditItemViewer::GetEditControlClass() {
    // With this class the dynamic_cast in DoBeginEdit succeeds and the alignment reaches the
    // control.
    return TBarClassRef<TEdit, TComponent*>::Of<TUiEdit>();
}

void TUiEditItemViewer::GetEditRect(TRect& Rect) {
    TCanvas Screen;
    const HDC DC = ::GetDC(nullptr);
    const TScopeGuard Release([&]() noexcept { ::ReleaseDC(nullptr, DC); });
    Screen.SetHandle(DC);
    Screen.SetFont(DefaultToolbarFont());
    const AnsiString& Caption = EditItem()->EditCaption();
    const int CW = Caption.empty() ? 0 : MeasureTextWidth(Screen.Handle(), Caption, true) + Metric(uimMenuCaptionSpace);
    // Measuring is done; the canvas lets go of the context before the guard releases it.
    Screen.SetHandle(nullptr);
    Rect = BoundsRect();
    if (!IsToolbarStyle()) {
        if (BoolMetric(ubmEditInPopupKeepsImageColumn))
            Rect.Left += Metric(uimMenuCaptionIndent) + PopupMargin();
        else if (!Caption.empty())
            Rect.Left += Metric(uimMenuCaptionIndent) + Metric(uimEditLabelSpace);
    }
    Rect.Left += CW;
    // Half of the total inset on each axis. With a frame inset of 3 and a horizontal padding of 2,
    // DX is 2, and the control is 4 pixels narrower than the box before the indents are taken off.
    const int DX = Metric(uimEditFrameInset) - 3 + Metric(uimEditTextHPadding);
    const int DY = Metric(uimEditFrameInset) - 3 + Metric(uimEditTextVPadding);
    // The indents keep the control off the image on the left and the button on the right, both of
    // which Paint draws on the item itself.
    Rect =
        TRect(Rect.Left + DX + GetIndentBefore(), Rect.Top + DY, Rect.Right - DX - GetIndentAfter(), Rect.Bottom - DY);
}

void TUiEditItemViewer::GetItemInfo(TUiItemInfo& ItemInfo, bool IsHoverItem, bool IsPushed) {
    // Starts from a fresh record, so nothing from an earlier call survives in the fields not set
    // below.
    ItemInfo = TUiItemInfo();
    ItemInfo.ViewType = GetViewType(View());
    ItemInfo.ItemOptions =
        (IsToolbarStyle() ? uioToolbarStyle : 0) | (Item()->ComponentState().Contains(csDesigning) ? uioDesigning : 0);
    // Customizing makes a disabled item look enabled to the theme.
    ItemInfo.Enabled = Item()->Enabled() || View()->Customizing();
    ItemInfo.Pushed = IsPushed;
    ItemInfo.Checked = Item()->Checked();
    // An enabled item under the selection is hot. A disabled one shows as selected only when the
    // selection came from the keyboard, where the user needs to see the position; under the mouse
    // it shows nothing.
    if (IsHoverItem)
        ItemInfo.HoverKind = Item()->Enabled() ? uhkHot : (View()->SelectedViaMouse() ? uhkNone : uhkDisabledSelected);
    if (!IsToolbarStyle())
        ItemInfo.PopupMargin = PopupMargin();
}

void TUiEditItemViewer::GetEditInfo(TUiEditInfo& EditInfo, const TUiItemInfo&) {
    // Overrides call this first and then add their own parts, since it resets the whole record.
    EditInfo = TUiEditInfo();
    EditInfo.LeftBtnWidth = GetIndentBefore();
    // Both widths come from virtual methods, so a derived viewer that overrides an indent gets the
    // matching room in the painted box as well.
    EditInfo.RightBtnWidth = GetIndentAfter();
}

void TUiEditItemViewer::Paint(TCanvas* Canvas, const TRect& ClientRect, bool IsSelected, bool IsPushed, bool) {
    TUiTheme* Theme = CurrentTheme();
    TUiItemInfo ItemInfo;
    GetItemInfo(ItemInfo, IsSelected, IsPushed);
    TUiEditInfo EditInfo;
    GetEditInfo(EditInfo, ItemInfo);
    TRect R = ClientRect;
    const AnsiString& Caption = EditItem()->EditCaption();
    TFontSettings* Settings = UiEditItem()->FontSettings();
    Canvas->SetFont(View()->ViewFont());
    // The settings go onto the caption's font here; the box's text starts again from the view font
    // further down.
    if (!IsToolbarStyle() && !Caption.empty())
        Settings->Apply(Canvas->Font());
    if (!IsToolbarStyle()) {
        const int CW = Caption.empty() ? 0 : MeasureTextWidth(Canvas->Handle(), Caption, true);
        int X = 0;
        TRect CaptionArea = R;
        const bool KeepsColumn = BoolMetric(ubmEditInPopupKeepsImageColumn);
        if (KeepsColumn || !Caption.empty()) {
            if (KeepsColumn) {
                // X is where the caption's text starts, past the image column. With an indent of
                // 2, a popup margin of 20 and an item margin of 1 it is 2 + 20 + 1 + 1 = 24.
                X = Metric(uimMenuCaptionIndent) + ItemInfo.PopupMargin + Metric(uimMenuItemMargin) + 1;
                // With a caption the two caption spaces cancel out: for X = 24, an item margin of
                // 1 and a caption 40 wide, the frame ends at R.Left + 65. Without one, the frame
                // ends a caption space before R.Left + 25.
                CaptionArea.Right = R.Left + X + Metric(uimMenuItemMargin) - Metric(uimMenuCaptionSpace) +
                                    (Caption.empty() ? 0 : CW + Metric(uimMenuCaptionSpace));
            } else {
                X = Metric(uimMenuCaptionIndent);
                // Without the image column the frame ends right after the caption: an indent of 2,
                // a caption of 40 and a space of 4 put its end at R.Left + 46.
                CaptionArea.Right = R.Left + X + CW + Metric(uimMenuCaptionSpace);
            }
            // The frame is painted before the caption, which would otherwise be covered.
            Theme->PaintMenuItemFrame(Canvas, CaptionArea, ItemInfo);
        }
        TRect CaptionRect = CaptionArea;
        CaptionRect.Left += X;
        Theme->PaintItemCaption(Canvas, CaptionRect, ItemInfo, Caption, DT_VCENTER | DT_SINGLELINE, false);
        R.Left = CaptionArea.Right;
        if (KeepsColumn)
            R.Right -= Metric(uimMenuItemMargin);
        else if (!Caption.empty())
            R.Left += Metric(uimEditLabelSpace);
    }
    // The theme gets the full box with the widths of both side parts; only after this is R
    // narrowed to the content.
    Theme->PaintEditBox(Canvas, R, ItemInfo, EditInfo);
    R = TRect(R.Left + Metric(uimEditFrameInset) + Metric(uimEditTextHPadding),
              R.Top + Metric(uimEditFrameInset) + Metric(uimEditTextVPadding),
              R.Right - Metric(uimEditFrameInset) - Metric(uimEditTextHPadding),
              R.Bottom - Metric(uimEditFrameInset) - Metric(uimEditTextVPadding));
    if (ShowImage())
        if (TCustomImageList* Images = GetImageList()) {
            // Centres the image, an odd spare pixel going above it: from top 3 to bottom 20 with a
            // height of 16, Y = (23 + 1 - 16) / 2 = 4.
            const int Y = (R.Top + R.Bottom + 1 - Images->Height()) / 2;
            const int Index = UiEditItem()->GetImageIndex();
            // Goes by the item's own state, so a disabled item's image stays disabled even while
            // customizing.
            if (Item()->Enabled())
                Images->Draw(Canvas, R.Left, Y, Index, true);
            else
                DrawItemStateImage(Canvas, TRect(R.Left, Y, R.Left + Images->Width(), Y + Images->Height()), Images,
                                   Index, usfDisabled);
        }
    // LeftBtnWidth is the image's width and its gap, so the text starts where the in-place
    // control's area also makes room for the image.
    R.Left += EditInfo.LeftBtnWidth;
    R.Right -= EditInfo.RightBtnWidth + 1;
    const AnsiString& Text = EditItem()->Text();
    if (Text.empty())
        return;
    // The mask has as many characters as the text, so the real text never gets to DrawTextA.
    const AnsiString Shown =
        UiEditItem()->PasswordChar() ? AnsiString(Text.size(), UiEditItem()->PasswordChar()) : Text;
    constexpr UINT AlignmentFormat[] = {DT_LEFT, DT_RIGHT, DT_CENTER};
    // Keeps the text from painting a background over the box. The return for empty text comes
    // before this line, so the brush is solid again on either way out.
    Canvas->Brush()->SetStyle(bsClear);
    // The settings once on the view font, as the box was measured: applied again over the caption's font, a
    // size setting would compound and the text would outgrow the box.
    Canvas->SetFont(View()->ViewFont());
    // The colour follows the item's own Enabled, not ItemInfo.Enabled, which customizing also
    // turns on.
    Canvas->Font()->SetColor(Item()->Enabled() ? clWindowText : clGrayText);
    Settings->Apply(Canvas->Font());
    // DT_NOPREFIX leaves an ampersand in the text as it is instead of turning it into an
    // underline.
    RECT TextRect = barwin::ToRECT(R);
    ::DrawTextA(Canvas->Handle(), Shown.c_str(), static_cast<int>(Shown.size()), &TextRect,
                AlignmentFormat[UiEditItem()->Alignment()] | DT_SINGLELINE | DT_NOPREFIX);
    Canvas->Brush()->SetStyle(bsSolid);
}

void TUiEditItemViewer::HookEditControl() {
    TEdit* Control = EditControl();
    Control->OnChange = {this, &TUiEditItemViewer::EditChanged};
    // The old procedure must be saved before it is replaced. Hook a given control once only: a
    // second call would save HookedEditProc as its own successor, and an unhandled message would
    // then loop forever.
    fHookedProc = Control->WindowProc;
    Control->WindowProc = {this, &TUiEditItemViewer::HookedEditProc};
}

void TUiEditItemViewer::HookedEditProc(TMessage& Message) {
    // A message that HandleEditMessage takes stops here; the others go on to the control's former
    // procedure.
    if (!HandleEditMessage(Message))
        fHookedProc(Message);
}

void TUiEditItemViewer::EditChanged(TObject*) {
    // The notice may come when the viewer has no control, in which case there is no text to pass
    // on.
    if (TEdit* Control = EditControl())
        DoChange(Control, Control->Text());
}

bool TUiEditItemViewer::HandleEditMessage(TMessage&) {
    // The end of the chain: derived viewers take the keys they know and hand the rest down to
    // here.
    return false;
}

void TUiEditItemViewer::DoChange(TEdit* EditControl, const AnsiString& Text) {
    UiEditItem()->DoChange(EditControl, Text);
}

// --- Drop-down item -------------------------------------------------------------------------------------------------

TUiCustomDropDownItem::TUiCustomDropDownItem(TComponent* AOwner) : TUiEditItem(AOwner) {
    // tbsfSplitButton and tbsfSubmenu are also what IsPtInButtonPart tests to tell the box from
    // the drop-down button.
    SetStyleFlags(StyleFlags() - TBarItemStyleFlags{tbsfNotAutoSelected} +
                  TBarItemStyleFlags{tbsfSubmenu, tbsfSplitButton, tbsfSubmenuOwner});
}

TBarItemViewerClass TUiCustomDropDownItem::ThemedViewerClass() {
    return TViewerRef::Of<TUiDropDownItemViewer>();
}

TBarPopupWindow* TUiCustomDropDownItem::CreatePopup(TBarView* ParentView, TBarItemViewer* ParentViewer,
                                                    bool PositionAsSubmenu, bool SelectFirstItem, bool Customizing,
                                                    TPoint PopupPoint, TPopupAlignment Alignment) {
    // fSelectFirstEntry can only add the selection: a caller that asks for the first item gets it
    // in either case.
    return TUiEditItem::CreatePopup(ParentView, ParentViewer, PositionAsSubmenu, SelectFirstItem || fSelectFirstEntry,
                                    Customizing, PopupPoint, Alignment);
}

bool TUiDropDownItemViewer::IsPtInButtonPart(int X, int) {
    auto* Item = static_cast<TUiCustomDropDownItem*>(this->Item());
    // In list mode no point belongs to the box part, so the whole item acts as the drop-down
    // button.
    if (Item->DropDownList())
        return false;
    // Without a split there are no two parts: the whole item counts as the box unless it has a
    // submenu.
    if (!Item->StyleFlags().Contains(tbsfSplitButton))
        return !Item->StyleFlags().Contains(tbsfSubmenu);
    // Left of the button is the box: 120 wide with a button of 16, X = 103 is in it and X = 104 is
    // not.
    return X < BoundsRect().Width() - GetIndentAfter();
}

void TUiDropDownItemViewer::GetCursor(TPoint Point, HCURSOR& Cursor) {
    // In list mode the cursor is left as the caller set it, so the edit's cursor does not suggest
    // that text can be typed.
    if (!static_cast<TUiCustomDropDownItem*>(Item())->DropDownList())
        TUiEditItemViewer::GetCursor(Point, Cursor);
}

int TUiDropDownItemViewer::GetAccRole() {
    constexpr int RoleComboBox = 46;
    return RoleComboBox;
}

bool TUiDropDownItemViewer::HandleEditMessage(TMessage& Message) {
    // F4 opens the list as in a standard Windows combo box. Returning true keeps the key from the
    // edit control.
    if (Message.Msg == WM_KEYDOWN && Message.WParam == VK_F4) {
        View()->OpenChildPopup(true);
        return true;
    }
    return TUiEditItemViewer::HandleEditMessage(Message);
}

void TUiDropDownItemViewer::GetEditInfo(TUiEditInfo& EditInfo, const TUiItemInfo& ItemInfo) {
    // Must come first: the inherited method resets the record and would wipe out the button set
    // below.
    TUiEditItemViewer::GetEditInfo(EditInfo, ItemInfo);
    EditInfo.ButtonInfo.ButtonKind = uebDropDown;
    std::uint32_t State = 0;
    if (!ItemInfo.Enabled)
        State |= uebDisabled;
    // Only a real hot state lights the button; a disabled item selected by keyboard does not.
    if (ItemInfo.HoverKind == uhkHot)
        State |= uebHot;
    if (ItemInfo.Pushed)
        State |= uebPushed;
    EditInfo.ButtonInfo.ButtonState = State;
}

int TUiDropDownItemViewer::GetIndentAfter() {
    // The width has three uses that must agree: the button as painted, the room kept free of the
    // in-place control and the hit test in IsPtInButtonPart.
    return IsToolbarStyle() ? Metric(uimEditButtonWidth) : ::GetSystemMetrics(SM_CXMENUCHECK);
}

// --- Combo-box item ---------------------------------------------------------------------------------------------

TUiComboBoxItem::TUiComboBoxItem(TComponent* AOwner) : TUiCustomDropDownItem(AOwner), fList(new TUiStringList(this)) {
    SetStyleFlags(StyleFlags() - TBarItemStyleFlags{tbsfSubmenuOwner});
    // Set before the handlers are attached, so this step raises no event on a half-built item.
    fList->SetMinWidth(64);
    fList->OnChange = {this, &TUiComboBoxItem::ListChanged};
    fList->OnClick = {this, &TUiComboBoxItem::ListClicked};
    fList->OnAdjustImageIndex = {this, &TUiComboBoxItem::ListImageIndex};
    // During loading, adoption is left to Loaded.
    if (!ComponentState().Contains(csLoading))
        AdoptList();
}

TBarItemViewerClass TUiComboBoxItem::ThemedViewerClass() {
    return TViewerRef::Of<TUiComboBoxItemViewer>();
}

void TUiComboBoxItem::AdoptList() {
    // The constructor and Loaded may both get here; the test keeps the list from being added
    // twice.
    if (fList->Parent() != this)
        Add(fList);
}

void TUiComboBoxItem::Loaded() {
    TUiCustomDropDownItem::Loaded();
    // At design time a loaded item neither takes the list in as a child nor looks up its index.
    if (ComponentState().Contains(csDesigning))
        return;
    AdoptList();
    const int Index = Strings()->IndexOf(Text());
    // Loaded text that is no entry leaves the list's index untouched; DoPopup, in contrast, clears
    // it with -1.
    if (Index >= 0)
        fList->SetItemIndex(Index);
}

void TUiComboBoxItem::DoPopup(TBarCustomItem* Sender, bool FromLink) {
    TUiCustomDropDownItem::DoPopup(Sender, FromLink);
    // Looked up after the inherited call, so that it works with the strings and the text as that
    // call leaves them. Text that is no entry gives -1, and nothing is marked.
    fList->SetItemIndex(Strings()->IndexOf(Text()));
}

void TUiComboBoxItem::DoBeginEdit(TBarEditItemViewer* Viewer) {
    TUiCustomDropDownItem::DoBeginEdit(Viewer);
    // The starting point for completion: DoChange completes only text that extends this one.
    fLastText = Viewer->EditControl()->Text();
}

void TUiComboBoxItem::DoChange(TEdit* EditControl, const AnsiString& Text) {
    // Comes before the fBusy test, so OnChange fires for the typed text and again for the
    // completed text set below.
    TUiCustomDropDownItem::DoChange(EditControl, Text);
    fImageIndexValid = false;
    // Setting the control's text below brings EditChanged back into this method; fBusy stops that
    // inner call here, before it can search again or overwrite fLastText.
    if (fBusy || ComponentState().Contains(csLoading))
        return;
    const TValueScope Busy(fBusy, true);
    AnsiString S = Text;
    // Empty text would match the first entry, so it is sent to the branch that clears the index.
    const int I = S.empty() ? -1 : FindPrefix(Strings(), S);
    if (I >= 0) {
        fList->MakeVisible(I);
        // Completion needs a control and text that grew from the last one. After "ar" became
        // "Arial", Backspace removes the selected rest and leaves "ar", which is no longer than
        // fLastText, so the user can delete. Typing "i" gives "ari", which completes again.
        if (fAutoComplete && EditControl && S.size() > fLastText.size() &&
            AnsiCompareText(S.substr(0, fLastText.size()), fLastText) == 0) {
            const AnsiString Entry = Strings()->Get(I);
            EditControl->SetText(Entry);
            // The added part is selected so that the next key replaces it: for "ar" and "Arial"
            // the selection starts at 2 and is 3 long.
            EditControl->SetSelStart(static_cast<int>(S.size()));
            EditControl->SetSelLength(static_cast<int>(Entry.size() - S.size()));
            S = Entry;
        }
        // A prefix alone scrolls the list to the entry but does not select it; the whole entry
        // must match, which holds after a completion because S is then the entry. A ListChanged
        // raised from here ends at fBusy in HandleListChange.
        fList->SetItemIndex(AnsiCompareText(S, Strings()->Get(I)) == 0 ? I : -1);
    } else {
        fList->SetItemIndex(-1);
    }
    // Keeps what was typed, not the completed text; otherwise the next typed letter would look
    // like a deletion and would not complete.
    fLastText = Text;
}

void TUiComboBoxItem::ListChanged(TObject*) {
    // Cleared outside HandleListChange, so the image is looked up anew even when that method
    // returns early.
    fImageIndexValid = false;
    HandleListChange();
}

void TUiComboBoxItem::HandleListChange() {
    const int Index = fList->ItemIndex();
    // No valid entry means the text stays. With fBusy set, DoChange is moving the index to follow
    // the typed text, which must not be overwritten.
    if (Index < 0 || Index >= Strings()->Count() || fBusy)
        return;
    const TValueScope Busy(fBusy, true);
    const AnsiString Entry = Strings()->Get(Index);
    // Choosing the entry that is already the text raises no OnChange.
    if (Text() != Entry) {
        SetText(Entry);
        // Calls the inherited method by name, so only OnChange is raised; this class's own
        // DoChange would start a prefix search for a text that is already a full entry. There is
        // no edit control to pass.
        TUiCustomDropDownItem::DoChange(nullptr, Text());
    }
}

void TUiComboBoxItem::ListClicked(TObject*) {
    HandleListClick();
}

void TUiComboBoxItem::HandleListClick() {
    if (OnItemClick)
        OnItemClick(this);
}

void TUiComboBoxItem::ListImageIndex(TUiCustomList*, int AItemIndex, int& ImageIndex) {
    // Here the event gets the index of the entry being asked about, whereas GetImageIndex passes
    // -1 for the box itself.
    DoAdjustImageIndex(Strings()->Get(AItemIndex), AItemIndex, ImageIndex);
}

void TUiComboBoxItem::DoAdjustImageIndex(const AnsiString& AText, int AIndex, int& ImageIndex) {
    if (OnAdjustImageIndex)
        OnAdjustImageIndex(this, AText, AIndex, ImageIndex);
}

int TUiComboBoxItem::GetImageIndex() {
    if (!fImageIndexValid) {
        // By default the entry's position doubles as its image number: entry 2 shows image 2. With
        // no entry selected, the item's own ImageIndex is used. The event may then change either
        // one.
        fCachedImageIndex = fList->ItemIndex() >= 0 ? fList->ItemIndex() : ImageIndex();
        DoAdjustImageIndex(Text(), -1, fCachedImageIndex);
        // The event is not asked again at each paint, only after DoChange or ListChanged has
        // cleared the flag.
        fImageIndexValid = true;
    }
    return fCachedImageIndex;
}

QUILL_PUBLISHED(TUiComboBoxItem,
                Property("AutoComplete", &TUiComboBoxItem::AutoComplete, &TUiComboBoxItem::SetAutoComplete),
                Property("DropDownList", &TUiCustomDropDownItem::DropDownList, &TUiCustomDropDownItem::SetDropDownList),
                Property("Strings", &TUiComboBoxItem::Strings, &TUiComboBoxItem::SetStrings),
                Property("MaxVisibleItems", &TUiComboBoxItem::MaxVisibleItems, &TUiComboBoxItem::SetMaxVisibleItems),
                Property("MinListWidth", &TUiComboBoxItem::MinListWidth, &TUiComboBoxItem::SetMinListWidth),
                Property("MaxListWidth", &TUiComboBoxItem::MaxListWidth, &TUiComboBoxItem::SetMaxListWidth),
                Property("OnAdjustImageIndex", &TUiComboBoxItem::OnAdjustImageIndex),
                Property("OnItemClick", &TUiComboBoxItem::OnItemClick));

bool TUiComboBoxItemViewer::HandleEditMessage(TMessage& Message) {
    if (Message.Msg == WM_KEYDOWN && (Message.WParam == VK_UP || Message.WParam == VK_DOWN)) {
        auto* Combo = static_cast<TUiComboBoxItem*>(Item());
        TUiStringList* List = Combo->List();
        const int Step = Message.WParam == VK_UP ? -1 : 1;
        // An empty list has no entry to step to: the index stays -1 and the typed text stays.
        const int Last = List->GetCount() - 1;
        // The key still counts as handled, so it does not move the caret in the edit.
        if (Last < 0)
            return true;
        // The ends hold, with no wrap-around. With three entries, Down from 2 stays at 2; from -1
        // both keys give 0, since -2 and 0 are clamped to 0. A changed index sets the item's text
        // through ListChanged and HandleListChange, which the next lines copy to the control.
        List->SetItemIndex(std::clamp(List->ItemIndex() + Step, 0, Last));
        if (TEdit* Control = EditControl()) {
            Control->SetText(Combo->Text());
            // With everything selected, the next typed character replaces the entry as a whole.
            Control->SelectAll();
        }
        return true;
    }
    // The other keys, F4 among them, are left to the drop-down viewer.
    return TUiDropDownItemViewer::HandleEditMessage(Message);
}
