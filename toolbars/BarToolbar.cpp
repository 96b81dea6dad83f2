// The toolbar's life, its view, its constraints per placement, the chevron, the floating sizes and the
// snapping resize of a floating toolbar, the control items of its child controls, and mouse and hints.
#include "toolbars/BarToolbar.h"

#include "platform/core/Properties.h"
#include "toolbars/BarCommon.h"
#include "toolbars/BarCommonWin32.h"

#include <algorithm>
#include <cstdio>

namespace {

// The part before the bar also becomes the chevron's caption.
const char* const ChevronHintText = "More Buttons|";

// The short part of a hint: the text before its first "|".
AnsiString ShortHint(const AnsiString& Hint) {
    // Without a bar, find returns npos and substr keeps the whole text. The piece is copied into a
    // std::string because a view into the middle of a text has no terminator of its own for c_str.
    const std::string_view Text(Hint.c_str());
    return AnsiString(std::string(Text.substr(0, Text.find('|'))).c_str());
}

TBarViewOrientation OrientationOf(TBarDockType DockType) noexcept {
    switch (DockType) {
    case dtFloating:
        return tbvoFloating;
    case dtLeftRight:
        return tbvoVertical;
    // Top and bottom docks as well as toolbars that aren't docked are laid out horizontally.
    default:
        return tbvoHorizontal;
    }
}

TPoint CursorPosition() noexcept {
    // The position is in screen coordinates and stays 0, 0 if the call fails.
    POINT P{};
    ::GetCursorPos(&P);
    return {P.x, P.y};
}

bool IsVerticalView(const TBarView* View) noexcept {
    return View->Orientation() == tbvoVertical;
}

} // namespace

// --- The toolbar's view -------------------------------------------------------------------------------------------

TBarToolbarView::TBarToolbarView(TComponent* AOwner, TBarView* ParentView, TBarCustomItem* ParentItem,
                                 TWinControl* Window, bool IsToolbar, bool Customizing, bool UsePriorityList)
    : TBarView(AOwner, ParentView, ParentItem, Window, IsToolbar, Customizing, UsePriorityList),
      fToolbar(dynamic_cast<TBarCustomToolbar*>(AOwner)) {}

void TBarToolbarView::ApplyLayoutSize(int Width, int Height) {
    // fToolbar is null when the view's owner isn't a toolbar; the methods of this class then do
    // nothing or fall back to the base view.
    if (!fToolbar)
        return;
    // Stored before the early return, because GetDockedBaseSize reads it even when the toolbar
    // keeps its bounds.
    fToolbar->fBaseSize = BaseSize();
    if (!(fToolbar->AutoResize() || fToolbar->Docked() || fToolbar->Floating()))
        return;
    // The layout size covers the client area only, so the present border is added on both axes
    // before the bounds are set.
    const int NCWidth = fToolbar->Width() - fToolbar->ClientWidth();
    const int NCHeight = fToolbar->Height() - fToolbar->ClientHeight();
    fToolbar->SetBounds(fToolbar->Left(), fToolbar->Top(), Width + NCWidth, Height + NCHeight);
}

void TBarToolbarView::UpdatePositions(TPoint& Size) {
    if (!fToolbar) {
        TBarView::UpdatePositions(Size);
        return;
    }
    // The windows of one dock row are equally thick.
    if (TBarDock* Dock = fToolbar->CurrentDock(); Dock && fToolbar->Docked()) {
        const bool Vertical = Dock->IsVertical();
        for (TBarCustomDockableWindow* Other : Dock->DockList()) {
            // Only visible windows of the toolbar's own row count.
            if (Other == fToolbar || !Other->Visible() || Other->EffectiveRow() != fToolbar->EffectiveRow())
                continue;
            // In a vertical dock the thickness is the width, otherwise the height. Size is only
            // ever raised: with an own value of 22 and neighbours of 26 and 20 it becomes 26.
            const int Thickness = Vertical ? Other->ClientWidth() : Other->ClientHeight();
            int& Own = Vertical ? Size.X : Size.Y;
            Own = std::max(Own, Thickness);
        }
    }
    if (fToolbar->FullSize()) {
        int& Along = IsVerticalView(this) ? Size.Y : Size.X;
        // A full-size toolbar asks for at least the wrap offset along its length; an offset of 0
        // changes nothing.
        Along = std::max(Along, WrapOffset());
    }
    // While the count is above zero, AlignControls doesn't start another Arrange and a control
    // list change adds no items, so moving child controls during the layout can't re-enter it. The
    // guard lowers the count even if the layout throws.
    ++fToolbar->fViewLayoutCount;
    const TScopeGuard Layout([this] { --fToolbar->fViewLayoutCount; });
    TBarView::UpdatePositions(Size);
}

TBarCustomItem* TBarToolbarView::ChevronItem() {
    // The view can ask for this as long as it lives, so the toolbar creates the chevron before the
    // view and deletes it after.
    return fToolbar ? fToolbar->fChevronItem : nullptr;
}

TFont* TBarToolbarView::ViewFont() {
    if (!fToolbar || fToolbar->SystemFont())
        return TBarView::ViewFont();
    return fToolbar->Font();
}

void TBarToolbarView::InvalidatePositions() {
    if (fToolbar)
        fToolbar->ClearShrinkLength();
    TBarView::InvalidatePositions();
}

// --- The chevron --------------------------------------------------------------------------------------------------

TBarChevronItem::TBarChevronItem(TComponent* AOwner)
    : TBarCustomItem(AOwner), fToolbar(dynamic_cast<TBarCustomToolbar*>(AOwner)) {
    SetStyleFlags(StyleFlags() + TBarItemStyleFlags{tbsfSubmenu, tbsfNoKeyboardOpen});
    SetHint(ChevronHintText);
    // Ampersands are doubled so that they show as text and don't mark an accelerator.
    SetCaption(DoubleAmpersands(ShortHint(ChevronHintText).c_str()));
    // The submenu shows the toolbar's own items through a link, so nothing is copied.
    if (fToolbar)
        SetLinkSubitems(fToolbar->Items());
}

TBarView* TBarChevronItem::GetChevronSourceView() {
    return fToolbar ? fToolbar->View() : nullptr;
}

TBarItemViewerClass TBarChevronItem::GetItemViewerClass(TBarView*) {
    return TBarItemViewerClass(
        TBarClassRef<TBarItemViewer, TBarView*, TBarCustomItem*, int>::Of<TBarChevronItemViewer>());
}

void TBarChevronItemViewer::Paint(TCanvas* Canvas, const TRect& ClientRect, bool IsSelected, bool IsPushed, bool) {
    // CreateBitmap expects every row of a bitmap to fill whole 16-bit words, hence a WORD for each
    // row of 8 pixels.
    static constexpr WORD Horizontal[8] = {0xCC, 0x66, 0x33, 0x66, 0xCC, 0x00, 0x00, 0x00};
    static constexpr WORD Vertical[8] = {0x88, 0xD8, 0x70, 0x20, 0x88, 0xD8, 0x70, 0x20};
    const HDC DC = Canvas->Handle();
    const bool Enabled = Item()->Enabled();
    const bool Designing = View()->Window()->ComponentState().Contains(csDesigning);
    RECT Edge{ClientRect.Left, ClientRect.Top, ClientRect.Right, ClientRect.Bottom};
    // A disabled chevron gets no edge at all, and the raised edge for a merely selected one is
    // left out in the designer.
    if (Enabled && IsPushed)
        ::DrawEdge(DC, &Edge, BDR_SUNKENOUTER, BF_RECT);
    else if (Enabled && IsSelected && !Designing)
        ::DrawEdge(DC, &Edge, BDR_RAISEDINNER, BF_RECT);
    const bool VerticalView = IsVerticalView(View());
    // The target is 5 by 8 pixels in a vertical view and 8 by 5 in a horizontal one; the copy
    // below takes just that much from the pattern's top left corner.
    TRect Glyph = VerticalView
                      ? TRect(ClientRect.Right - 9, ClientRect.Top + 2, ClientRect.Right - 4, ClientRect.Top + 10)
                      : TRect(ClientRect.Left + 2, 4, ClientRect.Left + 10, 9);
    // The glyph moves one pixel right and down with the sunken edge.
    if (IsPushed)
        Glyph = TRect(Glyph.Left + 1, Glyph.Top + 1, Glyph.Right + 1, Glyph.Bottom + 1);
    const HBITMAP Pattern = ::CreateBitmap(8, 8, 1, 1, VerticalView ? Vertical : Horizontal);
    if (!Pattern)
        return;
    const TScopeGuard FreePattern([Pattern] { ::DeleteObject(Pattern); });
    // The pattern's set bits draw in the text colour through the brush, the clear ones leave the face alone.
    auto DrawGlyph = [&](int SysColor, int Down) {
        const HBRUSH Brush = ::CreateSolidBrush(::GetSysColor(SysColor));
        const HDC Mem = ::CreateCompatibleDC(DC);
        // The pattern has to leave this memory DC again before the lambda returns: a bitmap can be
        // selected into one DC at a time, the disabled state draws twice, and a selected bitmap
        // can't be deleted.
        const HGDIOBJ OldBitmap = ::SelectObject(Mem, Pattern);
        const HGDIOBJ OldBrush = ::SelectObject(DC, Brush);
        // When a one-bit bitmap is copied to a colour DC, clear bits take the text colour and set
        // bits the background colour. Black and white turn them into the exact masks that the
        // raster operation needs.
        const COLORREF OldText = ::SetTextColor(DC, RGB(0, 0, 0));
        const COLORREF OldBack = ::SetBkColor(DC, RGB(255, 255, 255));
        // Where the source is white (a set bit) the brush, elsewhere the destination stays: DSPDxax.
        ::BitBlt(DC, Glyph.Left, Glyph.Top + Down, Glyph.Width(), Glyph.Height(), Mem, 0, 0, 0x00E20746);
        ::SetBkColor(DC, OldBack);
        ::SetTextColor(DC, OldText);
        ::SelectObject(DC, OldBrush);
        ::SelectObject(Mem, OldBitmap);
        ::DeleteDC(Mem);
        ::DeleteObject(Brush);
    };
    if (Enabled) {
        DrawGlyph(COLOR_BTNTEXT, 0);
    } else {
        // The highlight goes one pixel lower and is drawn first, so the shadow glyph lies on top
        // and the result looks engraved.
        DrawGlyph(COLOR_BTNHIGHLIGHT, 1);
        DrawGlyph(COLOR_BTNSHADOW, 0);
    }
}

// --- Life ---------------------------------------------------------------------------------------------------------

TBarCustomToolbar::TBarCustomToolbar(TComponent* AOwner) : TBarCustomDockableWindow(AOwner) {
    SetControlStyle((ControlStyle() + TControlStyle{csAcceptsControls, csActionClient}) -
                    TControlStyle{csCaptureMouse});
    SetResizeOptions(0);
    SetBounds(Left(), Top(), 23, 22);
    SetColor(clBtnFace);
}

void TBarCustomToolbar::AfterConstruction() {
    // Until this has run there is no view, root item or chevron, which is why AlignControls tests
    // fView. A second call finds the view and leaves everything alone.
    if (fView)
        return;
    // The order matters: the chevron's constructor links to the toolbar's items, and the view is
    // given the root item as its parent item.
    fItem = RootItemClass()->Create(this);
    fItem->SetHostComponent(this);
    fChevronItem = ChevronItemClass()->Create(this);
    const bool Designing = ComponentState().Contains(csDesigning);
    // The last argument turns the priority list on outside the designer; SetChevronMoveItems
    // applies the same rule later.
    fView = static_cast<TBarToolbarView*>(ViewClass()->Create(this, nullptr, fItem, this, true, false, !Designing));
}

TBarCustomToolbar::~TBarCustomToolbar() {
    Destroying();
    // Both flags are cleared first, so that the update runs for a toolbar that neither handles
    // shortcuts nor is a menu bar.
    fProcessShortCuts = false;
    fMenuBar = false;
    UpdateShortCutRegistration();
    // The view goes first because it shows the items and asks for the chevron; the chevron goes
    // before the root item whose entries it links to. The pointers are nulled because the base
    // class destructor still runs afterwards and members such as AlignControls test them.
    delete fView;
    fView = nullptr;
    delete fChevronItem;
    fChevronItem = nullptr;
    delete fItem;
    fItem = nullptr;
}

TBarChevronItemClass TBarCustomToolbar::ChevronItemClass() {
    return TBarClassRef<TBarChevronItem, TComponent*>::Of<TBarChevronItem>();
}

TBarRootItemClass TBarCustomToolbar::RootItemClass() {
    return TBarClassRef<TBarRootItem, TComponent*>::Of<TBarRootItem>();
}

TBarViewClass TBarCustomToolbar::ViewClass() {
    return TBarViewClass(TBarClassRef<TBarView, TComponent*, TBarView*, TBarCustomItem*, TWinControl*, bool, bool,
                                      bool>::Of<TBarToolbarView>());
}

// --- Properties ---------------------------------------------------------------------------------------------------

TCustomImageList* TBarCustomToolbar::Images() const noexcept {
    // The root item holds this setting, as it does the linked items and the options below, so
    // these accessors need AfterConstruction to have run.
    return fItem->SubMenuImages();
}

void TBarCustomToolbar::SetImages(TCustomImageList* Value) {
    fItem->SetSubMenuImages(Value);
}

TBarCustomItem* TBarCustomToolbar::LinkSubitems() const noexcept {
    return fItem->LinkSubitems();
}

void TBarCustomToolbar::SetLinkSubitems(TBarCustomItem* Value) {
    fItem->SetLinkSubitems(Value);
}

TBarItemOptions TBarCustomToolbar::Options() const noexcept {
    return fItem->Options();
}

void TBarCustomToolbar::SetOptions(TBarItemOptions Value) {
    fItem->SetOptions(Value);
}

void TBarCustomToolbar::SetShrinkMode(TBarShrinkMode Value) {
    if (fShrinkMode == Value)
        return;
    fShrinkMode = Value;
    // In a dock the whole dock is arranged again, since a changed length affects the neighbours. A
    // floating toolbar needs nothing, because ConstraintsFor ignores the shrink mode there.
    if (Docked())
        CurrentDock()->ArrangeToolbars();
    else if (!Floating())
        Arrange();
}

void TBarCustomToolbar::SetChevronMoveItems(bool Value) {
    if (fChevronMoveItems == Value)
        return;
    fChevronMoveItems = Value;
    // The designer keeps the priority list off whatever the property says.
    fView->SetUsePriorityList(Value && !ComponentState().Contains(csDesigning));
}

AnsiString TBarCustomToolbar::ChevronHint() const {
    return fChevronItem->Hint();
}

void TBarCustomToolbar::SetChevronHint(const AnsiString& Value) {
    fChevronItem->SetHint(Value);
    // The hint keeps the full text while the caption takes the short part: "More|Shows the rest"
    // gives the caption "More".
    fChevronItem->SetCaption(DoubleAmpersands(ShortHint(Value).c_str()));
}

void TBarCustomToolbar::SetSystemFont(bool Value) {
    if (fSystemFont == Value)
        return;
    fSystemFont = Value;
    // ViewFont now answers with another font, so the items have to be measured again.
    Arrange();
}

void TBarCustomToolbar::SetFloatingWrapWidth(int Value) {
    if (fFloatingWrapWidth == Value)
        return;
    fFloatingWrapWidth = Value;
    // When the toolbar isn't floating the value is just stored; ConstraintsFor picks it up once it
    // floats. When it is, the view must have the new wrap offset before it is arranged.
    if (Floating()) {
        ApplyViewConstraints();
        Arrange();
    }
}

void TBarCustomToolbar::InitiateAction() {
    if (!fUpdateActions)
        return;
    for (int I = 0; I < fView->ViewerCount(); ++I)
        fView->Viewers(I)->Item()->InitiateAction();
}

// --- Constraints and arranging ------------------------------------------------------------------------------------

int TBarCustomToolbar::NCLengthAlong(TBarDock* Dock) {
    // The border's length is its height in a vertical dock and its width in a horizontal one.
    const TSize NC = DockedNCSizeFor(Dock);
    return Dock->IsVertical() ? NC.cy : NC.cx;
}

TBarCustomToolbar::TViewConstraints TBarCustomToolbar::ConstraintsFor(TBarDockType DockType, TBarDock* Dock) {
    // Works out the view's settings for a placement without touching the view, so the same rules
    // serve both the real layout and trial calculations. An offset of 0 sets no limit.
    TViewConstraints C;
    C.Orientation = OrientationOf(DockType);
    if (DockType == dtNotDocked) {
        // The width acts as a limit only when something other than the items decides it:
        // AutoResize is off, or the toolbar is anchored to both sides.
        const bool BothSides = Anchors().Contains(akLeft) && Anchors().Contains(akRight);
        if (!AutoResize() || BothSides) {
            // This comes to ClientWidth with a parent and to the full Width without one.
            const int Client = Width() - (Parent() ? Width() - ClientWidth() : 0);
            (fShrinkMode == tbsmChevron ? C.ChevronOffset : C.WrapOffset) = fShrinkMode == tbsmNone ? 0 : Client;
        }
        return C;
    }
    if (DockType == dtFloating) {
        C.WrapOffset = fFloatingWrapWidth;
        return C;
    }
    // The shrink length describes the current dock only, so for another dock chevron mode leaves
    // the length unlimited. It includes the border: 300 with a border of 10 gives an offset of
    // 290. In wrap mode the dock's whole client length less the border is the limit, and Dock must
    // not be null.
    if (fShrinkMode == tbsmChevron && Dock == CurrentDock() && ShrinkLength() > 0)
        C.ChevronOffset = std::max(0, ShrinkLength() - NCLengthAlong(Dock));
    else if (fShrinkMode == tbsmWrap)
        C.WrapOffset = Dock->ClientLength() - NCLengthAlong(Dock);
    return C;
}

void TBarCustomToolbar::ApplyViewConstraints() {
    // Uses the placement the toolbar has now, not one that is merely being considered.
    const TViewConstraints C = ConstraintsFor(DockType(), CurrentDock());
    fView->SetOrientation(C.Orientation);
    fView->SetChevronSize(BarChevronSize);
    fView->SetChevronOffset(C.ChevronOffset);
    fView->SetWrapOffset(C.WrapOffset);
}

TSize TBarCustomToolbar::ArrangeContents(bool CanMoveControls, TBarDockType DockType, bool, TBarDock* Dock) {
    // The real layout follows the toolbar's present placement and ignores the other arguments. The
    // trial below follows DockType and Dock, passes its constraints as parameters and leaves the
    // view's own settings as they are.
    if (CanMoveControls) {
        ApplyViewConstraints();
        TPoint Size{0, 0};
        fView->UpdatePositions(Size);
        return {Size.X, Size.Y};
    }
    const TViewConstraints C = ConstraintsFor(DockType, Dock);
    TPoint Unwrapped, LaidOut{0, 0};
    // The trial also fills fLastRowCount, which GetFloatingSizes reads right after the call.
    fView->CalculatePositions(false, C.Orientation, C.WrapOffset, C.ChevronOffset, BarChevronSize, Unwrapped, LaidOut,
                              fLastRowCount);
    return {LaidOut.X, LaidOut.Y};
}

TSize TBarCustomToolbar::GetDockedBaseSize() {
    // fBaseSize is only as fresh as the view's last ApplyLayoutSize, so outdated positions are
    // validated before it is read.
    if (!fView->PositionsValid())
        fView->ValidatePositions();
    return {fBaseSize.X, fBaseSize.Y};
}

void TBarCustomToolbar::GetMinimumLength(int& Length) {
    TBarDock* Dock = CurrentDock();
    // Without a dock the caller's Length stays as it was.
    if (!Dock)
        return;
    int Along = 0;
    if (TBarItemViewer* Viewer = fView->HighestPriorityViewer()) {
        const TRect& R = Viewer->BoundsRect();
        Along = Dock->IsVertical() ? R.Height() : R.Width();
    }
    // Room for the most important item, the border and the chevron. A toolbar without such an item
    // still needs the last two.
    Length = Along + NCLengthAlong(Dock) + BarChevronSize;
}

bool TBarCustomToolbar::HitsChildControl(TPoint P) {
    if (TBarCustomDockableWindow::HitsChildControl(P))
        return true;
    const TBarItemViewer* Viewer = fView->ViewerFromPoint(P);
    // An item counts as a child control unless it lets clicks through, the same test that
    // MouseDown uses.
    return Viewer && !Viewer->Item()->StyleFlags().Contains(tbsfClickThrough);
}

void TBarCustomToolbar::AlignControls(TControl* AControl, TRect& Rect) {
    // A child that moves outside a layout triggers a full arrangement of the items. During the
    // view's own layout, or before the view exists, the base class handles it, which prevents
    // endless recursion.
    if (fViewLayoutCount == 0 && fView)
        Arrange();
    else
        TBarCustomDockableWindow::AlignControls(AControl, Rect);
}

void TBarCustomToolbar::Loaded() {
    // Control list changes add no items while the toolbar is loading, so the controls that came in
    // meanwhile get theirs here.
    AddControlItems();
    TBarCustomDockableWindow::Loaded();
}

// --- Floating sizes and the snapping resize ---------------------------------------------------------------------

void TBarCustomToolbar::GetFloatingSizes(std::vector<TSize>& Sizes) {
    // The trials below write the member directly, because the setter would rearrange a floating
    // toolbar at every step. The guard puts the old width back on any exit.
    const int SavedWrap = fFloatingWrapWidth;
    const TScopeGuard Restore([this, SavedWrap] { fFloatingWrapWidth = SavedWrap; });
    // With 0 the first measurement is the unwrapped layout, the widest one tried.
    fFloatingWrapWidth = 0;
    const TSize Unwrapped = ArrangeContents(false, dtFloating, true, nullptr);
    Sizes.push_back(Unwrapped);
    int LastRows = fLastRowCount;
    TRect Margins;
    fView->GetMargins(tbvoFloating, Margins);
    const int Least = Margins.Left + Margins.Right;
    // Tries ever smaller wrap widths down to the bare margins. From an unwrapped width of 200 it
    // starts at 199; if the items then take 150, it goes straight to 150, records that size and
    // goes on with 149. Each pass lowers W, so the loop ends.
    for (int W = Unwrapped.cx - 1; W >= Least;) {
        fFloatingWrapWidth = W;
        const TSize Size = ArrangeContents(false, dtFloating, true, nullptr);
        // The layout can't get as narrow as asked, so smaller widths are pointless.
        if (Size.cx > W)
            break;
        if (Size.cx == W) {
            // A narrower size with the same number of rows replaces the last one; a new row count
            // adds an entry.
            if (fLastRowCount == LastRows)
                Sizes.back() = Size;
            else
                Sizes.push_back(Size);
            LastRows = fLastRowCount;
            --W;
        } else {
            W = Size.cx;
        }
    }
}

// The state of one resize by the user, from SizingBegin to SizingEnd. A null fFloatingResize means
// that none is under way.
struct TBarCustomToolbar::TFloatingResize {
    int SizeHandle = 0;
    // Sizes of the whole frame including its border, largest first by the extent being dragged.
    std::vector<TSize> FrameSizes;
    TRect StartFrame;
    // Half of the horizontal border; SizingTrack takes it off twice to get from a frame width to a
    // wrap width.
    int ClientOffsetX = 0;
    // What SizingApply will set. It starts as the present width, so a resize without any tracking
    // changes nothing.
    int WrapWidth = 0;
    bool Changed = false;
    bool Shrinking = false;
    // How far the wanted extent may stray from the starting one before another size is picked;
    // SizingBegin lowers it when the neighbouring sizes are close.
    int Snap = 12;
    // The unwrapped size's place in the sorted list.
    std::size_t UnwrappedIndex = 0;
};

namespace {

// The size handles as the sizing loop numbers them: 0 left, 1 right, 2 top, 3 bottom.
bool SortsByHeight(int SizeHandle) noexcept {
    return SizeHandle == 2 || SizeHandle == 3;
}

} // namespace

void TBarCustomToolbar::SizingBegin(int SizeHandle) {
    fFloatingResize = std::make_unique<TFloatingResize>();
    TFloatingResize& R = *fFloatingResize;
    R.SizeHandle = SizeHandle;
    R.WrapWidth = fFloatingWrapWidth;
    TBarFloatingWindowParent* Frame = FloatingParent();
    if (Frame)
        R.StartFrame =
            TRect(Frame->Left(), Frame->Top(), Frame->Left() + Frame->Width(), Frame->Top() + Frame->Height());
    R.ClientOffsetX = FloatingNCSize().cx / 2;
    std::vector<TSize> Sizes;
    GetFloatingSizes(Sizes);
    const TSize NC = FloatingNCSize();
    // The measured sizes are client sizes, while dragging works on the frame, so the border is
    // added here.
    for (TSize& S : Sizes)
        R.FrameSizes.push_back({S.cx + NC.cx, S.cy + NC.cy});
    // Dragging the top or bottom edge compares heights, dragging the left or right edge compares
    // widths.
    const bool ByHeight = SortsByHeight(SizeHandle);
    auto Extent = [ByHeight](const TSize& S) { return ByHeight ? S.cy : S.cx; };
    std::stable_sort(R.FrameSizes.begin(), R.FrameSizes.end(),
                     [&](const TSize& A, const TSize& B) { return Extent(A) > Extent(B); });
    // Sorted descending: the unwrapped (widest, shortest) size comes first by width and last by height.
    R.UnwrappedIndex = ByHeight ? R.FrameSizes.size() - 1 : 0;
    const int Current = ByHeight ? R.StartFrame.Height() : R.StartFrame.Width();
    // Finds the present size and keeps the snap range short of its neighbours. With a width of 200
    // and the next smaller at 192 the range drops from 12 to 7. The max with 0 covers neighbours
    // of equal extent; if no entry matches, 12 remains.
    for (std::size_t I = 0; I < R.FrameSizes.size(); ++I) {
        if (Extent(R.FrameSizes[I]) != Current)
            continue;
        if (I > 0)
            R.Snap = std::min(R.Snap, std::max(0, Extent(R.FrameSizes[I - 1]) - Current - 1));
        if (I + 1 < R.FrameSizes.size())
            R.Snap = std::min(R.Snap, std::max(0, Current - Extent(R.FrameSizes[I + 1]) - 1));
        break;
    }
}

void TBarCustomToolbar::SizingTrack(TRect& NewRect, const TRect&) {
    if (!fFloatingResize || fFloatingResize->FrameSizes.empty())
        return;
    TFloatingResize& R = *fFloatingResize;
    const bool ByHeight = SortsByHeight(R.SizeHandle);
    auto Extent = [ByHeight](const TSize& S) { return ByHeight ? S.cy : S.cx; };
    // The wanted extent comes from the cursor, not from the proposed rectangle, which is just
    // compared and overwritten at the end.
    const TPoint Cursor = CursorPosition();
    const int Start = ByHeight ? R.StartFrame.Height() : R.StartFrame.Width();
    int Wanted = 0;
    // The extent is measured from the edge that stays put. With the frame from 100 to 300 and the
    // left edge dragged to 80, 300 - 80 gives 220.
    switch (R.SizeHandle) {
    case 0:
        Wanted = R.StartFrame.Right - Cursor.X;
        break;
    case 1:
        Wanted = Cursor.X - R.StartFrame.Left;
        break;
    case 2:
        Wanted = R.StartFrame.Bottom - Cursor.Y;
        break;
    default:
        Wanted = Cursor.Y - R.StartFrame.Top;
        break;
    }
    const bool Shrinking = Wanted < Start;
    // The snap range applies until a track in the same direction has answered with a rectangle
    // other than the proposed one; a change of direction brings it back.
    if (!R.Changed || R.Shrinking != Shrinking) {
        R.Changed = false;
        R.Shrinking = Shrinking;
        // With a start of 200 and a range of 7, values from 193 to 206 count as 200.
        if (Wanted >= Start - R.Snap && Wanted < Start + R.Snap)
            Wanted = Start;
    }
    std::size_t Pick = 0;
    if (Wanted > Start) {
        // Descending list: the smallest size whose extent exceeds Wanted is the last such one.
        bool Found = false;
        for (std::size_t I = 0; I < R.FrameSizes.size(); ++I)
            if (Extent(R.FrameSizes[I]) > Wanted) {
                Pick = I;
                Found = true;
            }
        // The cursor is beyond the largest size, which comes first in the list.
        if (!Found)
            Pick = 0;
    } else {
        // Shrinking, or staying put, takes the first and so the largest size that is no bigger
        // than Wanted. From 300, 240, 200 and 150 a wanted 180 picks 150. If none is small enough
        // the last one, the smallest, is kept.
        Pick = R.FrameSizes.size() - 1;
        for (std::size_t I = 0; I < R.FrameSizes.size(); ++I)
            if (Extent(R.FrameSizes[I]) <= Wanted) {
                Pick = I;
                break;
            }
    }
    const TSize Size = R.FrameSizes[Pick];
    TRect Result;
    // The edge opposite the dragged one stays in place: the right one for the left handle, the
    // bottom one for the top handle.
    Result.Left = R.SizeHandle == 0 ? R.StartFrame.Right - Size.cx : R.StartFrame.Left;
    Result.Top = R.SizeHandle == 2 ? R.StartFrame.Bottom - Size.cy : R.StartFrame.Top;
    Result.Right = Result.Left + Size.cx;
    Result.Bottom = Result.Top + Size.cy;
    // The unwrapped size is stored as 0, meaning no wrapping. Any other frame width is reduced by
    // the border, so 212 with an offset of 6 gives 200.
    R.WrapWidth = Pick == R.UnwrappedIndex ? 0 : Size.cx - 2 * R.ClientOffsetX;
    // Must be compared before NewRect is overwritten.
    R.Changed = Result != NewRect;
    NewRect = Result;
}

void TBarCustomToolbar::SizingApply() {
    // Has to run before SizingEnd, which discards the chosen width.
    if (fFloatingResize)
        SetFloatingWrapWidth(fFloatingResize->WrapWidth);
}

void TBarCustomToolbar::SizingEnd() {
    fFloatingResize.reset();
}

// --- Child controls -----------------------------------------------------------------------------------------------

void TBarCustomToolbar::AddControlItems() {
    for (int I = 0; I < ControlCount(); ++I) {
        TControl* Control = Controls(I);
        bool Linked = false;
        // Only the direct children of the root item are searched. A control that already has its
        // item is skipped, so this can be called repeatedly without making duplicates.
        for (int J = 0; J < fItem->Count() && !Linked; ++J)
            if (auto* CI = dynamic_cast<TBarControlItem*>(fItem->GetItem(J)))
                Linked = CI->Control() == Control;
        if (Linked)
            continue;
        // The item is owned by the toolbar's owner, not by the toolbar.
        auto* Item = new TBarControlItem(Owner());
        if (ComponentState().Contains(csDesigning) && Owner()) {
            // Takes the first number whose name is still free among the owner's components.
            for (int N = 1;; ++N) {
                char Name[32];
                std::snprintf(Name, sizeof Name, "TBControlItem%d", N);
                if (!Owner()->FindComponent(Name)) {
                    Item->SetName(Name);
                    break;
                }
            }
        }
        // The control is set before the item joins the list, so the item doesn't stand there
        // without one.
        Item->SetControl(Control);
        fItem->Add(Item);
    }
}

void TBarCustomToolbar::RemoveControlItems(TControl* Control) {
    // Runs backwards because deleting an item shortens the list; the indexes still to come stay
    // valid.
    for (int J = fItem->Count() - 1; J >= 0; --J)
        if (auto* CI = dynamic_cast<TBarControlItem*>(fItem->GetItem(J)); CI && CI->Control() == Control) {
            // The control is already being taken out, so its item must not free it as well.
            CI->SetDontFreeControl(true);
            delete CI;
        }
}

// --- Mouse, hints and painting ------------------------------------------------------------------------------------

void TBarCustomToolbar::ClearHover() {
    // During a mouse-down loop the selection is left to that loop.
    if (!fMouseDownLoop)
        fView->UpdateSelection(nullptr, true);
}

void TBarCustomToolbar::MouseMove(TShiftState Shift, int X, int Y) {
    if (!ComponentState().Contains(csDesigning)) {
        // The view expects the cursor in screen coordinates, whereas the viewer below gets them
        // relative to its own corner: X 50 over an item starting at 40 becomes 10.
        const TPoint Screen = ClientToScreen({X, Y});
        fView->UpdateSelection(&Screen, true);
        TBarItemViewer* Viewer = fView->Selected();
        // Stays empty when no item is selected or its hint is meant for menus only, which also
        // clears the hint of the item left before.
        AnsiString NewHint;
        if (Viewer && !Viewer->Item()->EffectiveOptions().Contains(tboLongHintInMenuOnly))
            NewHint = Viewer->Item()->Hint();
        SetHint(NewHint);
        if (Viewer)
            Viewer->MouseMove(X - Viewer->BoundsRect().Left, Y - Viewer->BoundsRect().Top);
    }
    // Windows drops a leave request once it has been reported, so it is made again on each move.
    TrackMouse(Handle(), TME_LEAVE);
    TBarCustomDockableWindow::MouseMove(Shift, X, Y);
}

void TBarCustomToolbar::MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) {
    TWinControl* ParentBefore = Parent();
    TBarCustomDockableWindow::MouseDown(Button, Shift, X, Y);
    // The base call may have moved the toolbar to another parent, in which case X and Y no longer
    // fit and the press isn't passed on to an item.
    if (Button != mbLeft || Parent() != ParentBefore || ComponentState().Contains(csDesigning))
        return;
    TBarItemViewer* Viewer = fView->ViewerFromPoint({X, Y});
    if (!Viewer || Viewer->Item()->StyleFlags().Contains(tbsfClickThrough))
        return;
    // Keeps ClearHover from dropping the selection while the loop runs; the guard resets the flag
    // even if the loop throws.
    fMouseDownLoop = true;
    const TScopeGuard Loop([this] { fMouseDownLoop = false; });
    fView->EnterToolbarLoop({tbloMouseDown});
}

void TBarCustomToolbar::Paint() {
    if (ComponentState().Contains(csDesigning) && !Docked()) {
        TCanvas* C = Canvas();
        C->Pen()->SetStyle(psDot);
        C->Pen()->SetColor(clBtnShadow);
        C->Brush()->SetStyle(bsClear);
        C->Rectangle(ClientRect());
    }
    // The items are drawn last and so lie over the design-time outline.
    fView->DrawSubitems(Canvas());
}

void TBarCustomToolbar::WndProc(TMessage& Message) {
    // Cases that return have answered the message completely; those that break go on to the base
    // class.
    switch (Message.Msg) {
    case CM_MOUSELEAVE:
    case WM_MOUSELEAVE:
    // A mouse over the border has left the items just as one outside the window has.
    case WM_NCMOUSEMOVE:
        ClearHover();
        break;
    case WM_SETCURSOR:
        // Over the border the base class chooses the cursor, and it also does so when the item
        // offers none. A result of 1 stops further cursor handling.
        if (LOWORD(Message.LParam) == HTCLIENT && !ComponentState().Contains(csDesigning)) {
            const TPoint P = ScreenToClient(CursorPosition());
            if (TBarItemViewer* Viewer = fView->ViewerFromPoint(P)) {
                HCURSOR Cursor = nullptr;
                Viewer->GetCursor({P.X - Viewer->BoundsRect().Left, P.Y - Viewer->BoundsRect().Top}, Cursor);
                if (Cursor) {
                    ::SetCursor(Cursor);
                    Message.Result = 1;
                    return;
                }
            }
        }
        break;
    case WM_GETOBJECT:
        if (fView->AnswerGetObject(Message))
            return;
        break;
    case CM_HINTSHOW: {
        auto& Info = *reinterpret_cast<THintInfo*>(Message.LParam);
        SetHintFromViewer(Info, fView->ViewerFromPoint(Info.CursorPos));
        Message.Result = 0;
        return;
    }
    case CM_SHOWHINTCHANGED:
        // The view keeps its own hint flag, which has to follow the toolbar's ShowHint.
        fView->SetStyle(ShowHint() ? fView->Style() + TBarViewStyle{tbvsShowHints}
                                   : fView->Style() - TBarViewStyle{tbvsShowHints});
        break;
    case CM_FONTCHANGED:
        // With the system font in use, the toolbar's own font has no effect on the layout.
        if (!fSystemFont)
            Arrange();
        break;
    case WM_SETTINGCHANGE:
        if (Message.WParam == SPI_SETNONCLIENTMETRICS) {
            // The user's system fonts may have changed, so the default font is loaded again before
            // the items are measured with it.
            LoadDefaultToolbarFont();
            Arrange();
        }
        break;
    case CM_CONTROLLISTCHANGE:
        // An LParam of 0 reports a removed control, otherwise one was added. Additions are ignored
        // while loading, since Loaded catches up on them, and during the view's own layout.
        if (Message.LParam == 0)
            RemoveControlItems(reinterpret_cast<TControl*>(Message.WParam));
        else if (!ComponentState().Contains(csLoading) && fViewLayoutCount == 0)
            AddControlItems();
        break;
    case WM_SYSCOMMAND:
        WMSysCommand(Message);
        if (Message.Result)
            return;
        break;
    case CM_DIALOGKEY:
        // Pressing Alt makes a menu bar show its accelerators; the key still goes on to the base
        // class.
        if (fMenuBar && Message.WParam == VK_MENU)
            fView->SetAccelsVisible(true);
        break;
    case CM_DIALOGCHAR:
        // A handled character stops here; menu bars don't take this path.
        if (!fMenuBar && Enabled() && Showing() && Message.WParam != 0 &&
            OpenByKey(static_cast<char>(Message.WParam), true)) {
            Message.Result = 1;
            return;
        }
        break;
    default:
        break;
    }
    TBarCustomDockableWindow::WndProc(Message);
}

// What a window's form storage keeps of a toolbar: where it is docked and whether it shows.
QUILL_PUBLISHED(TBarCustomToolbar,
                Property("CurrentDock", &TBarCustomToolbar::CurrentDock, &TBarCustomToolbar::SetCurrentDock),
                Property("DockPos", &TBarCustomToolbar::DockPos, &TBarCustomToolbar::SetDockPos),
                Property("DockRow", &TBarCustomToolbar::DockRow, &TBarCustomToolbar::SetDockRow),
                Property("Visible", &TBarCustomToolbar::Visible, &TBarCustomToolbar::SetVisible));
