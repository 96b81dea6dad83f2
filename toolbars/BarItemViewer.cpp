// TBarItemViewer: its life, what it answers about its item (style, size, images, caption, hint, role),
// measuring, and the mouse presses and releases that open submenus and click items.
#include "toolbars/BarItemView.h"

#include "platform/win/Forms.h"
#include "toolbars/BarCommon.h"
#include "toolbars/BarCommonWin32.h"
#include "toolbars/BarItemPopup.h"
#include "toolbars/Win32Helpers.h"

namespace {

// What a toolbar-style item adds around its caption and image.
constexpr int ToolbarPadding = 6;

// True only for a view that has no parent and is not a popup. The mouse handlers below cancel the
// menu only from such a view.
bool RootToolbarView(const TBarView* View) noexcept {
    return !View->ParentView() && !View->IsPopup();
}

// The metrics describe the font selected in DC at the time of the call, so select the font first.
// The structure starts zeroed, so a failed call yields zeros and not stray values.
TEXTMETRICA TextMetricsOf(HDC DC) {
    TEXTMETRICA Metrics{};
    ::GetTextMetricsA(DC, &Metrics);
    return Metrics;
}

} // namespace

TBarItemViewerClass TBarCustomItem::GetItemViewerClass(TBarView*) {
    return TBarClassRef<TBarItemViewer, TBarView*, TBarCustomItem*, int>::Of<TBarItemViewer>();
}

TBarItemViewerClass TBarSeparatorItem::GetItemViewerClass(TBarView*) {
    return TBarClassRef<TBarItemViewer, TBarView*, TBarCustomItem*, int>::Of<TBarSeparatorItemViewer>();
}

// --- Life ---------------------------------------------------------------------------------------------------------

TBarItemViewer::TBarItemViewer(TBarView* View, TBarCustomItem* Item, int GroupLevel)
    : fGroupLevel(GroupLevel), fItem(Item), fView(View) {
    AddDeferredCallReference();
}

TBarItemViewer::~TBarItemViewer() {
    // The order matters: calls still queued for this viewer are cancelled before the reference
    // taken in the constructor is released.
    DetachAccObject();
    CancelDeferredCalls(this);
    ReleaseDeferredCallReference();
}

// --- What the viewer answers -----------------------------------------------------------------------------------

bool TBarItemViewer::IsToolbarStyle() {
    // The view or the item alone is enough, so an item in a popup can look like a toolbar button.
    // IsToolbarSize follows the same pattern with its own option, and the two answers can differ
    // for one item.
    return fView->IsToolbar() || fItem->EffectiveOptions().Contains(tboToolbarStyle);
}

bool TBarItemViewer::IsToolbarSize() {
    return fView->IsToolbar() || fItem->EffectiveOptions().Contains(tboToolbarSize);
}

bool TBarItemViewer::UsesSameWidth() {
    const TBarItemOptions Options = fItem->EffectiveOptions();
    return Options.Contains(tboImageAboveCaption) && Options.Contains(tboSameWidth) && IsToolbarSize();
}

// Everything from the first tab on is cut off: "Open\tCtrl+O" gives "Open". Without a tab, find
// returns npos and substr keeps the whole caption.
AnsiString TBarItemViewer::GetCaptionText() {
    const AnsiString& Caption = fItem->Caption();
    return Caption.substr(0, Caption.find('\t'));
}

// A caption that is not empty shows in menu size, when the item has no image, or when the display
// mode asks for text. With toolbar size, image index 3 and nbdmDefault the answer is false, unless
// tboImageAboveCaption is set. That option answers true even for an empty caption, and CalcSize
// then still reserves a line of text.
bool TBarItemViewer::CaptionShown() {
    const TBarItemDisplayMode Mode = fItem->DisplayMode();
    if (!GetCaptionText().empty() &&
        (!IsToolbarSize() || fItem->ImageIndex() < 0 || Mode == nbdmTextOnly || Mode == nbdmImageAndText))
        return true;
    return fItem->EffectiveOptions().Contains(tboImageAboveCaption);
}

// Tests the index and the display mode only, not whether an image list exists. Callers that draw
// or measure must also check GetImageList for null.
bool TBarItemViewer::ImageShown() {
    if (fItem->ImageIndex() < 0)
        return false;
    switch (fItem->DisplayMode()) {
    case nbdmDefault:
    case nbdmImageAndText:
        return true;
    case nbdmTextOnlyInMenus:
        return IsToolbarStyle();
    case nbdmTextOnly:
        return false;
    }
    return false;
}

// The item's own list wins. After that the search climbs from this view to its ancestors, and the
// nearest view that offers a list decides, with CurParentItem asked before ParentItem. The result
// is null when no level has one.
TCustomImageList* TBarItemViewer::GetImageList() {
    if (TCustomImageList* Images = fItem->Images())
        return Images;
    for (TBarView* View = fView; View; View = View->ParentView()) {
        if (View->CurParentItem() && View->CurParentItem()->SubMenuImages())
            return View->CurParentItem()->SubMenuImages();
        if (View->ParentItem() && View->ParentItem()->SubMenuImages())
            return View->ParentItem()->SubMenuImages();
    }
    return nullptr;
}

bool TBarItemViewer::IsRotated() {
    const TBarItemOptions Options = fItem->EffectiveOptions();
    return fView->Orientation() == tbvoVertical && !Options.Contains(tboNoRotation) &&
           !Options.Contains(tboImageAboveCaption);
}

// X counts from the viewer's left edge, as ScreenToClient returns it. Without a split, the whole
// item is either button or submenu. With a split in a menu row 100 wide and a check mark metric of
// 15, X up to 84 is the button and 85 onwards the arrow.
bool TBarItemViewer::IsPtInButtonPart(int X, int) {
    const TBarItemStyleFlags Flags = fItem->StyleFlags();
    if (!Flags.Contains(tbsfSplitButton))
        return !Flags.Contains(tbsfSubmenu);
    const int ArrowWidth = IsToolbarStyle() ? BarSplitArrowWidth : ::GetSystemMetrics(SM_CXMENUCHECK);
    return X < fBoundsRect.Width() - ArrowWidth;
}

// MouseDown sets the view's pressed flag only for the button part of a toolbar-style item.
// Painting relies on this to tell a held button from an opened arrow.
bool TBarItemViewer::PressedOnButtonPart() const noexcept {
    return fView->Pressed();
}

int TBarItemViewer::GetAccRole() {
    constexpr int RoleClient = 10;
    constexpr int RoleMenuItem = 12;
    constexpr int RoleSeparator = 21;
    constexpr int RolePushButton = 43;
    constexpr int RoleButtonMenu = 57;
    // The first match wins, so the order counts: a separator in a popup reports the separator
    // role, and a submenu item in a popup or menu bar is a menu item, not a button menu.
    if (Is<TBarControlItem>(fItem))
        return RoleClient;
    if (fItem->StyleFlags().Contains(tbsfSeparator))
        return RoleSeparator;
    if (fView->IsPopup() || fView->Style().Contains(tbvsMenuBar))
        return RoleMenuItem;
    return fItem->StyleFlags().Contains(tbsfSubmenu) ? RoleButtonMenu : RolePushButton;
}

bool TBarItemViewer::GetAccValue(AnsiString&) {
    return false;
}

void TBarItemViewer::GetCursor(TPoint, HCURSOR&) {}

void SetHintFromViewer(THintInfo& Info, TBarItemViewer* Viewer) {
    // Cleared before the null check, so that moving off all items leaves no old hint text behind.
    Info.HintStr.clear();
    if (!Viewer)
        return;
    Info.CursorRect = Viewer->BoundsRect();
    Info.HintStr = Viewer->GetHintText();
}

// The item's own hint comes first. Without one, the caption serves, stripped of ampersands and a
// closing colon or ellipsis, unless tboNoAutoHint is set. Split buttons still get this automatic
// hint although they have a submenu.
AnsiString TBarItemViewer::GetHintText() {
    AnsiString Hint = TApplication::GetShortHint(fItem->Hint());
    const TBarItemStyleFlags Flags = fItem->StyleFlags();
    // A submenu item shows its caption already: repeating it as a hint says nothing new.
    if (Hint.empty() && !fItem->EffectiveOptions().Contains(tboNoAutoHint) &&
        !(Flags.Contains(tbsfSubmenu) && !Flags.Contains(tbsfSplitButton) && CaptionShown()))
        Hint = RemoveAmpersands(TrimColonOrEllipsis(GetCaptionText()));
    return Hint;
}

// Two steps: screen to window, then window to viewer. With the viewer's left edge at 40, a window
// X of 55 becomes 15.
TPoint TBarItemViewer::ScreenToClient(TPoint ScreenPoint) {
    const TPoint Client = fView->Window()->ScreenToClient(ScreenPoint);
    return {Client.X - fBoundsRect.Left, Client.Y - fBoundsRect.Top};
}

// --- Selection and execution ----------------------------------------------------------------------------------

void TBarItemViewer::Entering(TBarItemViewer*) {
    if (fItem->OnSelect)
        fItem->OnSelect(fItem, this, true);
}

void TBarItemViewer::Leaving() {
    if (fItem->OnSelect)
        fItem->OnSelect(fItem, this, false);
}

void TBarItemViewer::Invalidate() {
    fView->InvalidateViewer(this);
}

bool TBarItemViewer::Execute() {
    fView->EndMenuClick(this);
    return true;
}

void TBarItemViewer::ExecuteAndPromote(bool Promote) {
    // Execute stands first in the condition, so it runs whether or not Promote is set. The viewer
    // must still exist when it returns, because fView is read afterwards.
    if (Execute() && Promote)
        fView->PromoteViewer(this);
}

void TBarItemViewer::KeyDown(unsigned short&, TShiftState) {}

void TBarItemViewer::MouseMove(int, int) {}

void TBarItemViewer::MouseWheel(int, int, int) {}

// --- Mouse
// ------------------------------------------------------------------------------------------------------------

void TBarItemViewer::MouseDown(TShiftState Shift, int X, int Y, bool& MouseDownOnMenu) {
    // A press on a disabled item does nothing in a popup, so the menu stays open, but on a root
    // toolbar it ends the menu.
    if (!fItem->Enabled()) {
        if (RootToolbarView(fView))
            fView->EndMenuCancel();
        return;
    }
    if (IsPtInButtonPart(X, Y)) {
        // A menu item acts on the release; a toolbar button shows pushed while held.
        if (IsToolbarStyle()) {
            fView->CancelChildPopups();
            fView->SetPressed(true);
            Invalidate();
        }
        return;
    }
    // Read before OpenChildPopup, which may change the view's open viewer. Otherwise a first press
    // could not be told from a press on an already open menu.
    const bool WasOpen = fView->OpenViewer() == this;
    if (!fView->OpenChildPopup(false))
        return;
    if (WasOpen && RootToolbarView(fView))
        MouseDownOnMenu = true;
    // A double click on a split button's arrow only opens the menu, since its default action
    // belongs to the button part.
    if (!Shift.Contains(ssDouble) || fItem->StyleFlags().Contains(tbsfSplitButton))
        return;
    // A double click opens the submenu and runs its default item.
    TBarView* Popup = fView->OpenViewerView();
    for (int I = 0; Popup && I < Popup->ViewerCount(); ++I) {
        TBarItemViewer* Candidate = Popup->Viewers(I);
        TBarCustomItem* Item = Candidate->Item();
        // Items scrolled out of a long menu still count as candidates. The first default item that
        // is selectable, enabled and visible runs, and the return follows at once, so the popup
        // and its viewers are not touched after the click.
        if ((Candidate->Show() || Candidate->ClippedByScroll()) && Item->EffectiveOptions().Contains(tboDefault) &&
            Item->StyleFlags().Contains(tbsfSelectable) && Item->Enabled() && Item->Visible()) {
            Candidate->ExecuteAndPromote(true);
            return;
        }
    }
}

void TBarItemViewer::MouseUp(int X, int Y, bool MouseWasDownOnMenu) {
    // Remembered before the flag is cleared, because the check further down needs to know whether
    // a button was being held.
    const bool PressedHere = fView->Pressed();
    fView->SetPressed(false);
    if (fView->MouseInSelected() && fItem->Enabled() && !fItem->StyleFlags().Contains(tbsfClickThrough)) {
        if (fItem->StyleFlags().Contains(tbsfSubmenu) && !IsPtInButtonPart(X, Y)) {
            // A second press on an open menu of a toolbar closes it on the release.
            if (MouseWasDownOnMenu && RootToolbarView(fView))
                fView->EndMenuCancel();
            return;
        }
        // A toolbar-style item clicks only if the press had set the view's pressed flag. A menu
        // item has no such condition, so a press elsewhere followed by a drag and a release on the
        // item still runs it.
        if (IsToolbarStyle() && !PressedHere)
            return;
        ExecuteAndPromote(true);
        return;
    }
    // Reached when the release falls outside the selected item, or when the item is disabled or
    // click-through.
    if (RootToolbarView(fView))
        fView->EndMenuCancel();
}

// --- Measuring ----------------------------------------------------------------------------------------------------

void TBarItemViewer::CalcSize(TCanvas* Canvas, int& Width, int& Height) {
    const bool ToolbarStyle = IsToolbarStyle();
    TCustomImageList* ImageList = GetImageList();
    const TBarItemOptions Options = fItem->EffectiveOptions();
    const bool Rotated = IsRotated();
    HDC DC = Canvas->Handle();
    const TEXTMETRICA Metrics = TextMetricsOf(DC);
    // Worked example for a toolbar item with text 40 wide and 13 high: Width is 6 + 40 + 6 = 52
    // and Height is 6 + 13 = 19. Rotated, the two swap. The padding counts twice along the text
    // but once across it.
    Width = ToolbarStyle ? ToolbarPadding : 0;
    Height = ToolbarStyle ? ToolbarPadding : 0;
    const int Padding = ToolbarStyle ? ToolbarPadding : 0;

    // A menu item is measured even with an empty caption, so that its row still gets the height of
    // the font.
    if (!ToolbarStyle || CaptionShown()) {
        const int TextWidth = MeasureTextWidth(DC, GetCaptionText(), true);
        if (Rotated) {
            // The font is declared before the selection, so the selection is destroyed first and
            // the font is no longer in use when it is deleted.
            barwin::TGdiObject<HFONT> RotatedFont(CreateRotatedFont(DC));
            barwin::TSelectedObject Selected(DC, RotatedFont);
            Width += TextMetricsOf(DC).tmHeight;
            Height += TextWidth + Padding;
        } else {
            Height += Metrics.tmHeight;
            Width += TextWidth + Padding;
        }
    }
    if (ToolbarStyle && ImageShown() && ImageList) {
        // An image beside the caption adds to the width and can only raise the height. Continuing
        // the example, a 16x16 image gives 52 + 17 = 69 by max(19, 22) = 22. Above the caption, or
        // with rotated text, the roles of width and height swap.
        if (!Rotated && !Options.Contains(tboImageAboveCaption)) {
            Width += ImageList->Width() + 1;
            Height = std::max(Height, ImageList->Height() + ToolbarPadding);
        } else {
            Height += ImageList->Height();
            Width = std::max(Width, ImageList->Width() + ToolbarPadding + 1);
        }
    }
    if (ToolbarStyle) {
        if (fItem->StyleFlags().Contains(tbsfSubmenu)) {
            if (fItem->StyleFlags().Contains(tbsfSplitButton))
                Width += BarSplitArrowWidth;
            else if (Options.Contains(tboDropdownArrow))
                (fView->Orientation() == tbvoVertical ? Height : Width) += BarDropdownArrowWidth;
        }
        return;
    }
    // Menu rows only from here. Height must be final before the widths below, because the image,
    // shortcut and arrow columns all derive from it. Text 13 high without leading gives 17, and a
    // 16x16 list raises that to 19.
    Height += Metrics.tmExternalLeading + 4;
    if (ImageList)
        Height = std::max(Height, ImageList->Height() + 3);
    // With Height 19 and a caption 40 wide: 40 + 19 + 6 = 65. A shortcut 30 wide adds 30 + 13, and
    // the arrow column 19, making 127. PaintCaptions places its texts by the same columns, so
    // change both together.
    Width += MenuImageColumn(Height) + 6;
    const AnsiString ShortCut = fItem->GetShortCutText();
    if (!ShortCut.empty())
        Width += MeasureTextWidth(DC, ShortCut, false) + Height - 6;
    // The submenu arrow's column.
    Width += Height;
}

// --- Separator ------------------------------------------------------------------------------------------------------

void TBarSeparatorItemViewer::CalcSize(TCanvas* Canvas, int& Width, int& Height) {
    if (IsToolbarStyle()) {
        Width = 6;
        Height = 6;
        return;
    }
    // A menu separator adds two thirds of the text height, rounded up, to the Height passed in:
    // text 16 high adds 11. Width is left as the caller set it, unlike the toolbar case, which
    // overwrites both.
    Height += DivideRoundingUp(TextMetricsOf(Canvas->Handle()).tmHeight * 2, 3);
}
