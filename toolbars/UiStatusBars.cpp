// The themed status bar: panel properties, the layout by view and stretch priorities, the panels' child
// controls, painting through the current theme, the size grip and panel clicks.
#include "toolbars/UiStatusBars.h"

#include "platform/core/Exceptions.h"
#include "platform/core/Properties.h"
#include "platform/win/Forms.h"
#include "toolbars/BarItem.h"
#include "toolbars/Ui.h"
#include "toolbars/UiItems.h"

#include <algorithm>
#include <vector>

namespace {

// Right and bottom edges are exclusive, so rectangles that merely touch do not overlap: one ending
// at 50 and one starting at 50 give false.
bool Overlap(const TRect& A, const TRect& B) noexcept {
    return A.Left < B.Right && B.Left < A.Right && A.Top < B.Bottom && B.Top < A.Bottom;
}

} // namespace

// --- Panel ------------------------------------------------------------------------------------------------------

TUiStatusPanel::TUiStatusPanel(TCollection* Collection)
    : TCollectionItem(Collection), fFontSettings(std::make_unique<TFontSettings>()) {
    // A change inside the settings object does not pass through a setter of the panel, so this
    // event is what brings it to the screen.
    fFontSettings->OnChange = TNotifyEvent(this, &TUiStatusPanel::FontSettingsChanged);
}

void TUiStatusPanel::FontSettingsChanged(TObject*) {
    Repaint();
}

TUiStatusPanel::~TUiStatusPanel() {
    // The control outlives its panel and is brought to the front here. The cast gives null for a
    // panel without a control or with a control that has no window. Notification clears fControl
    // before it deletes a panel, so a control being destroyed is not touched.
    auto* Windowed = dynamic_cast<TWinControl*>(fControl);
    if (!Windowed || Windowed->ComponentState().Contains(csDestroying) || !Windowed->HandleAllocated())
        return;
    Windowed->BringToFront();
    Windowed->Perform(CM_SHOWINGCHANGED);
}

// Null for a panel that is in no collection. The static cast relies on panels being kept only in a
// TUiStatusPanels.
TUiCustomStatusBar* TUiStatusPanel::Bar() const noexcept {
    auto* Panels = static_cast<TUiStatusPanels*>(Collection());
    return Panels ? Panels->StatusBar() : nullptr;
}

// For changes that affect only the look; what alters widths or the child control goes through
// Relayout instead.
void TUiStatusPanel::Repaint() {
    if (TUiCustomStatusBar* StatusBar = Bar())
        StatusBar->Invalidate();
}

void TUiStatusPanel::Relayout() {
    // The change is reported to the collection, whose Update override has the bar arrange all its
    // panels anew.
    Changed(false);
}

// An unchanged value stops here, which spares the bar a full layout. Setters that clamp do so
// before the call, so setting 150 on a panel already at 100 also counts as no change.
template <class T> void TUiStatusPanel::SetAndRelayout(T& Field, T Value) {
    if (Field == Value)
        return;
    Field = Value;
    Relayout();
}

void TUiStatusPanel::Assign(TPersistent* Source) {
    auto* Other = dynamic_cast<TUiStatusPanel*>(Source);
    if (!Other)
        return TCollectionItem::Assign(Source);
    SetViewPriority(Other->fViewPriority);
    TControl* Found = nullptr;
    TUiCustomStatusBar* StatusBar = Bar();
    // The control is looked up by name among the components of this bar's owner. A panel copied to
    // another form thus gets that form's control of the same name and does not take the source's
    // away.
    if (Other->fControl && StatusBar && StatusBar->Owner()) {
        if (TComponent* Named = StatusBar->Owner()->FindComponent(Other->fControl->Name())) {
            Found = dynamic_cast<TControl*>(Named);
            // Thrown when the name belongs to a component that is not a control; the view priority
            // has been taken over by then, the control has not.
            if (!Found)
                throw EInvalidCast("Invalid class typecast");
        }
    }
    // Found is null when the source has no control or no component has its name, and this panel
    // then gives up the control it had.
    SetControl(Found);
}

AnsiString TUiStatusPanel::GetDisplayName() const {
    // The caption comes first, then the control's name, as in "[ Edit1 ]", then the inherited
    // name.
    if (!fCaption.empty())
        return fCaption;
    if (fControl && !fControl->Name().empty())
        return "[ " + fControl->Name() + " ]";
    return TCollectionItem::GetDisplayName();
}

void TUiStatusPanel::SetAlignment(TAlignment Value) {
    fAlignment = Value;
    Repaint();
}

void TUiStatusPanel::SetCaption(const AnsiString& Value) {
    if (Value == fCaption)
        return;
    fCaption = Value;
    Repaint();
}

void TUiStatusPanel::SetEnabled(bool Value) {
    if (Value == fEnabled)
        return;
    fEnabled = Value;
    Repaint();
}

void TUiStatusPanel::SetFramed(bool Value) {
    if (Value == fFramed)
        return;
    fFramed = Value;
    Repaint();
}

void TUiStatusPanel::SetImageIndex(int Value) {
    if (Value == fImageIndex)
        return;
    fImageIndex = Value;
    // Without an image list the index has no effect on the painting, so nothing is redrawn.
    if (TUiCustomStatusBar* StatusBar = Bar(); StatusBar && StatusBar->Images())
        Repaint();
}

void TUiStatusPanel::SetMaxSize(int Value) {
    // Not clamped: ArrangePanels takes the maximum as a limit only where it exceeds the panel's
    // width, so 0 means no limit.
    SetAndRelayout(fMaxSize, Value);
}

void TUiStatusPanel::SetViewPriority(int Value) {
    // 0 takes the panel out of the layout, and 100 keeps it from being dropped when the panels are
    // too wide together.
    SetAndRelayout(fViewPriority, std::clamp(Value, 0, 100));
}

void TUiStatusPanel::SetSize(int Value) {
    SetAndRelayout(fSize, Value);
}

void TUiStatusPanel::SetStretchPriority(int Value) {
    // 0 keeps the panel at its Size; among the others the highest value is offered the spare width
    // first.
    SetAndRelayout(fStretchPriority, std::clamp(Value, 0, 100));
}

void TUiStatusPanel::SetTextTruncation(TTextTruncation Value) {
    fTextTruncation = Value;
    Repaint();
}

void TUiStatusPanel::SetControl(TControl* Value) {
    if (Value == fControl)
        return;
    TUiCustomStatusBar* StatusBar = Bar();
    if (Value && StatusBar) {
        // The bar itself and everything it lies in are refused, because making one of them a child
        // of the bar would close a ring of parents. The check comes before any change, so a
        // refusal leaves both panels as they were.
        for (TControl* C = StatusBar; C; C = C->Parent())
            if (C == Value)
                throw EInvalidOperation(SCantInsertOwnParent);
        // A control belongs to one panel at a time. The former holder's field is cleared directly,
        // as the Relayout below covers the whole bar.
        if (TUiStatusPanel* Holder = StatusBar->Panels()->FindPanel(Value))
            Holder->fControl = nullptr;
    }
    TControl* Previous = fControl;
    // Set before SetParent, because entering the bar can lead to ControlListChanged, which adds a
    // panel for any windowed control that FindPanel does not find.
    fControl = Value;
    if (Value && StatusBar) {
        Value->SetParent(StatusBar);
        // Asks for the notice that lets the bar's Notification clear fControl when the control is
        // destroyed.
        Value->FreeNotification(StatusBar);
    }
    Relayout();
    // The former control is not removed from its parent here; it is only told that its showing may
    // have changed, once the new layout stands.
    if (Previous)
        Previous->Perform(CM_SHOWINGCHANGED);
}

QUILL_PUBLISHED(TUiStatusPanel, Property("Alignment", &TUiStatusPanel::Alignment, &TUiStatusPanel::SetAlignment),
                Property("Caption", &TUiStatusPanel::Caption, &TUiStatusPanel::SetCaption),
                Property("Control", &TUiStatusPanel::Control, &TUiStatusPanel::SetControl),
                Property("Enabled", &TUiStatusPanel::Enabled, &TUiStatusPanel::SetEnabled),
                Property("Framed", &TUiStatusPanel::Framed, &TUiStatusPanel::SetFramed),
                Property("FontSettings", &TUiStatusPanel::FontSettings, &TUiStatusPanel::SetFontSettings),
                Property("Hint", &TUiStatusPanel::Hint, &TUiStatusPanel::SetHint),
                Property("ImageIndex", &TUiStatusPanel::ImageIndex, &TUiStatusPanel::SetImageIndex),
                Property("MaxSize", &TUiStatusPanel::MaxSize, &TUiStatusPanel::SetMaxSize),
                Property("ViewPriority", &TUiStatusPanel::ViewPriority, &TUiStatusPanel::SetViewPriority),
                Property("Size", &TUiStatusPanel::Size, &TUiStatusPanel::SetSize),
                Property("StretchPriority", &TUiStatusPanel::StretchPriority, &TUiStatusPanel::SetStretchPriority),
                Property("Tag", &TUiStatusPanel::Tag, &TUiStatusPanel::SetTag),
                Property("TextTruncation", &TUiStatusPanel::TextTruncation, &TUiStatusPanel::SetTextTruncation));

// --- Panels -----------------------------------------------------------------------------------------------------

TUiStatusPanels::TUiStatusPanels(TUiCustomStatusBar* StatusBar)
    : TCollection(CollectionItemClass<TUiStatusPanel>()), fStatusBar(StatusBar) {}

// A null argument would match the first panel without a control, so callers rule it out
// beforehand.
TUiStatusPanel* TUiStatusPanels::FindPanel(const TControl* Control) const noexcept {
    for (int I = 0; I < Count(); ++I)
        if (Items(I)->Control() == Control)
            return Items(I);
    return nullptr;
}

TPersistent* TUiStatusPanels::GetOwner() const {
    return fStatusBar;
}

void TUiStatusPanels::Update(TCollectionItem*) {
    // The item is ignored: a change to one panel can shift, stretch or drop others, so the whole
    // bar is laid out.
    fStatusBar->UpdatePanels();
}

// --- Status bar -------------------------------------------------------------------------------------------------

TUiCustomStatusBar::TUiCustomStatusBar(TComponent* AOwner)
    : TCustomControl(AOwner), fPanels(std::make_unique<TUiStatusPanels>(this)),
      fImageChangeLink(std::make_unique<TChangeLink>()) {
    SetControlStyle(ControlStyle() + TControlStyle{csAcceptsControls, csCaptureMouse, csClickEvents, csDoubleClicks});
    SetBounds(Left(), Top(), 150, 22);
    SetAlign(alBottom);
    SetDoubleBuffered(true);
    fImageChangeLink->OnChange = {this, &TUiCustomStatusBar::ImagesChanged};
    AddThemeChangeNotification(this);
}

TUiCustomStatusBar::~TUiCustomStatusBar() {
    // Theme changes are cut off first, since their handler lays out the panels that the next line
    // destroys.
    RemoveThemeChangeNotification(this);
    // Done here and not left to the members, so that the panels go while the bar they refer to
    // still exists as a whole.
    fPanels.reset();
}

void TUiCustomStatusBar::SetImages(TCustomImageList* Value) {
    if (Value == fImages)
        return;
    // The old list has to forget both the change link and the bar, or it would go on notifying a
    // bar that no longer uses it.
    if (fImages) {
        fImages->UnRegisterChanges(fImageChangeLink.get());
        fImages->RemoveFreeNotification(this);
    }
    fImages = Value;
    if (Value) {
        Value->RegisterChanges(fImageChangeLink.get());
        // Lets Notification set fImages to null if the list is destroyed before the bar.
        Value->FreeNotification(this);
    }
    Invalidate();
}

void TUiCustomStatusBar::ImagesChanged(TObject*) {
    Invalidate();
}

void TUiCustomStatusBar::SetSizeGrip(bool Value) {
    fSizeGrip = Value;
    Invalidate();
}

void TUiCustomStatusBar::SetUseSystemFont(bool Value) {
    if (Value == fUseSystemFont)
        return;
    fUseSystemFont = Value;
    UpdatePanels();
}

void TUiCustomStatusBar::Notification(TComponent* AComponent, TOperation Operation) {
    TCustomControl::Notification(AComponent, Operation);
    if (Operation != opRemove)
        return;
    if (AComponent == fImages)
        fImages = nullptr;
    // Null while the bar's destructor deletes the panels, because unique_ptr clears its pointer
    // before it deletes.
    if (!fPanels)
        return;
    // A child of the bar that goes is also a control leaving the bar: its panel goes with it. While the bar
    // itself goes, the panels only forget the control.
    const auto* Control = dynamic_cast<TControl*>(AComponent);
    const bool Leaving =
        Control && Control->Parent() == this && !Loading() && !ComponentState().Contains(csDestroying);
    // Runs backwards because deleting a panel moves up those behind it.
    for (int I = fPanels->Count() - 1; I >= 0; --I) {
        TUiStatusPanel* P = fPanels->Items(I);
        if (P->fControl != AComponent)
            continue;
        // Cleared before the delete, so that the panel's destructor does not reach for the control
        // that is going.
        P->fControl = nullptr;
        if (Leaving)
            delete P;
    }
}

// Works in three passes: panels are dropped by view priority until the rest fit, spare width is
// handed out by stretch priority, and the rectangles are then set from left to right in collection
// order. The results stay in the panels' fPlaced, fRect and fAtEdge for painting, hit tests and
// the child controls.
void TUiCustomStatusBar::ArrangePanels() {
    const int Count = fPanels->Count();
    if (Count == 0)
        return;
    // Kept in the bar, because PlacePanelControls and DoAdjustContentRect inset by the same
    // margins.
    CurrentTheme()->GetPartMargins(upmStatusPane, fMargins);
    TRect R = ClientRect();
    R.Top += 2;
    const int W = R.Right - R.Left;
    int Total = 0;
    std::vector<TUiStatusPanel*> Work;
    for (int I = 0; I < Count; ++I) {
        TUiStatusPanel* P = fPanels->Items(I);
        P->fAtEdge = false;
        P->fPlaced = P->fViewPriority > 0;
        if (!P->fPlaced)
            continue;
        P->fStretchedWidth = P->fSize;
        Total += P->fSize;
        Work.push_back(P);
    }
    // The least important panel comes last, where the loop below takes panels away. The sort is
    // not stable, so the order among equal priorities is open.
    std::sort(Work.begin(), Work.end(),
              [](const TUiStatusPanel* A, const TUiStatusPanel* B) { return A->fViewPriority > B->fViewPriority; });
    // With W 300 and panels of 150, 100 and 100 at priorities 100, 50 and 20, the total of 350
    // drops the third and leaves 250. The last remaining panel and those of priority 100 stay even
    // if they are too wide.
    while (Total > W && Work.size() > 1 && Work.back()->fViewPriority < 100) {
        Work.back()->fPlaced = false;
        Total -= Work.back()->fSize;
        Work.pop_back();
    }
    int Spare = W - Total;
    if (Spare > 0) {
        // Work serves only to hand out width from here on; a panel erased from it remains placed
        // at its own Size.
        std::erase_if(Work, [](const TUiStatusPanel* P) { return P->fStretchPriority == 0; });
        while (!Work.empty() && Spare > 0) {
            // Ascending, so the panel with the highest stretch priority is at the back and is
            // served first.
            std::sort(Work.begin(), Work.end(), [](const TUiStatusPanel* A, const TUiStatusPanel* B) {
                return A->fStretchPriority < B->fStretchPriority;
            });
            TUiStatusPanel* P = Work.back();
            int NewWidth = P->fStretchedWidth + Spare;
            // The limit holds only if it lies above the present width. With 50 to spare, a panel
            // of 150 and maximum 180 takes 30, and the remaining 20 go to the next, so one of 100
            // without a limit becomes 120.
            if (P->fStretchedWidth < P->fMaxSize && P->fMaxSize < NewWidth)
                NewWidth = P->fMaxSize;
            Spare -= NewWidth - P->fStretchedWidth;
            P->fStretchedWidth = NewWidth;
            Work.pop_back();
        }
    }
    int X = 0;
    for (int I = 0; I < Count; ++I) {
        TUiStatusPanel* P = fPanels->Items(I);
        // Panels that start at or beyond the right edge are not shown. This can happen when panels
        // of priority 100 are too wide together; one that starts inside the edge is kept though it
        // reaches past it.
        if (P->fPlaced && X >= W)
            P->fPlaced = false;
        if (!P->fPlaced) {
            P->fRect = TRect();
            continue;
        }
        P->fRect = TRect(X, R.Top, X + P->fStretchedWidth, R.Bottom);
        X += P->fStretchedWidth;
        // True only when the panel ends exactly at the right edge, as widths 180 and 120 do at W
        // 300. Paint then draws the pane in the form meant for beside the grip.
        P->fAtEdge = X == W;
    }
}

void TUiCustomStatusBar::UpdatePanels() {
    // Moving a child control can bring the bar back here through AlignControls; the flag ends that
    // round at once.
    if (fPlacingControls)
        return;
    Invalidate();
    // Must come before the controls are placed, as they take the rectangles and margins it
    // computes.
    ArrangePanels();
    PlacePanelControls();
}

void TUiCustomStatusBar::PlacePanelControls() {
    const TValueScope Placing(fPlacingControls, true);
    for (int I = 0; I < fPanels->Count(); ++I) {
        TUiStatusPanel* P = fPanels->Items(I);
        if (!P->fControl)
            continue;
        // The control of a panel that is not placed gets this empty rectangle, so it vanishes
        // without its Visible being changed.
        TRect R;
        if (P->fPlaced) {
            R = P->fRect;
            // The same inset as in DoAdjustContentRect, but without asking the event, which
            // therefore moves what is painted and not the control.
            if (P->fFramed) {
                R.Left += fMargins.LeftWidth;
                R.Top += fMargins.TopHeight;
                R.Right -= fMargins.RightWidth;
                R.Bottom -= fMargins.BottomHeight;
            }
        }
        P->fControl->SetBoundsRect(R);
    }
}

void TUiCustomStatusBar::DoAdjustContentRect(TUiStatusPanel* Panel, TRect& Rect) {
    if (Panel->fFramed) {
        Rect.Left += fMargins.LeftWidth;
        Rect.Top += fMargins.TopHeight;
        Rect.Right -= fMargins.RightWidth;
        Rect.Bottom -= fMargins.BottomHeight;
    }
    // The handler comes after the margins, so it gets the inner rectangle and has the last word on
    // it.
    if (OnAdjustContentRect)
        OnAdjustContentRect(this, Panel, Rect);
}

void TUiCustomStatusBar::DoAdjustPanelFont(TUiStatusPanel* Panel, TFont* Font) {
    if (OnAdjustPanelFont)
        OnAdjustPanelFont(this, Panel, Font);
}

void TUiCustomStatusBar::DoPanelClick(TUiStatusPanel* Panel) {
    if (OnPanelClick)
        OnPanelClick(this, Panel);
}

void TUiCustomStatusBar::DoPanelDblClick(TUiStatusPanel* Panel) {
    if (OnPanelDblClick)
        OnPanelDblClick(this, Panel);
}

void TUiCustomStatusBar::Paint() {
    TCanvas* C = Canvas();
    TUiTheme* Theme = CurrentTheme();
    Theme->PaintStatusBar(C, ClientRect(), usbBackground);
    const TRect Clip = C->ClipRect();
    const int Count = fPanels->Count();
    for (int I = 0; I < Count; ++I) {
        TUiStatusPanel* P = fPanels->Items(I);
        // A copy, since DoAdjustContentRect changes it while fRect must stay as laid out.
        TRect R = P->fRect;
        if (!P->fPlaced || !Overlap(Clip, R))
            continue;
        if (P->fFramed)
            Theme->PaintStatusBar(C, R, P->fAtEdge ? usbPaneBesideGrip : usbPane);
        // The font is set afresh for each panel so that one panel's changes do not carry over to
        // the next. The order decides what wins: base font, state colour, the panel's own
        // settings, then the event.
        C->SetFont(fUseSystemFont ? DefaultToolbarFont() : Font());
        C->Font()->SetColor(GetItemStateTextColor(P->fEnabled ? 0 : usfDisabled));
        P->fFontSettings->Apply(C->Font());
        DoAdjustPanelFont(P, C->Font());
        DoAdjustContentRect(P, R);
        PaintPanel(R, P, I == Count - 1);
    }
    // Painted last, so the grip lies on top of a panel that reaches into the corner.
    if (SizeGripVisible())
        Theme->PaintStatusBar(C, SizeGripRect(), usbSizeGrip);
}

void TUiCustomStatusBar::PaintPanel(TRect Rect, TUiStatusPanel* Panel, bool) {
    TCanvas* C = Canvas();
    Rect.Left += 1;
    Rect.Right -= 1;
    TRect TextRect = Rect;
    // A negative index or a missing list leaves the caption the whole rectangle.
    if (Panel->fImageIndex >= 0 && fImages) {
        const int IW = fImages->Width();
        const int IH = fImages->Height();
        const int Top = (Rect.Top + Rect.Bottom - IH) / 2;
        int Left = Rect.Left;
        switch (Panel->fAlignment) {
        case taLeftJustify:
            // Four pixels separate image and caption: with Rect from 11 to 109 and an image 16
            // wide, the text starts at 31; on the right the image stands at 93 and the text ends
            // at 89.
            TextRect.Left = Left + IW + 4;
            break;
        case taRightJustify:
            Left = Rect.Right - IW;
            TextRect.Right = Left - 4;
            break;
        case taCenter:
            Left = (Rect.Left + Rect.Right - IW) / 2;
            break;
        }
        if (Panel->fEnabled)
            fImages->Draw(C, Left, Top, Panel->fImageIndex, true);
        else
            DrawItemStateImage(C, TRect(Left, Top, Left + IW, Top + IH), fImages, Panel->fImageIndex, usfDisabled);
    }
    // Both tables are indexed by the enum's value, so their order must follow TAlignment and
    // TTextTruncation, and a new value there needs an entry here.
    constexpr UINT AlignmentFormat[] = {DT_LEFT, DT_RIGHT, DT_CENTER};
    constexpr UINT TruncationFormat[] = {0, DT_END_ELLIPSIS, DT_PATH_ELLIPSIS};
    const UINT Format =
        DT_SINGLELINE | DT_VCENTER | AlignmentFormat[Panel->fAlignment] | TruncationFormat[Panel->fTextTruncation];
    // A clear brush lets the pane show through behind the text; it is set back to solid for
    // whatever is painted next.
    C->Brush()->SetStyle(bsClear);
    DrawItemStateCaption(C, TextRect, Panel->fCaption, Format, Panel->fEnabled ? 0 : usfDisabled);
    C->Brush()->SetStyle(bsSolid);
}

bool TUiCustomStatusBar::SizeGripVisible() {
    // Without a window there are no screen coordinates to compare, so the handles are tested
    // before ClientToScreen is used.
    if (!fSizeGrip || !HandleAllocated())
        return false;
    TCustomForm* Form = GetParentForm(this);
    if (!Form || Form->WindowState() != wsNormal || !Form->HandleAllocated())
        return false;
    const TRect Own = ClientRect();
    const TPoint Corner = ClientToScreen({Own.Right, Own.Bottom});
    const TRect FormClient = Form->ClientRect();
    // The grip shows only where the bar's lower right corner is also that of the form's client
    // area; a bar with another control below or beside it there has none.
    return Corner == Form->ClientToScreen({FormClient.Right, FormClient.Bottom});
}

// Painting and the hit test share this rectangle, so the grip can be grabbed just where it is
// seen.
TRect TUiCustomStatusBar::SizeGripRect() {
    TRect R = ClientRect();
    R.Top += 3;
    R.Left = R.Right - ::GetSystemMetrics(SM_CXVSCROLL);
    return R;
}

TUiStatusPanel* TUiCustomStatusBar::PanelAt(TPoint Point) const {
    for (int I = 0; I < fPanels->Count(); ++I) {
        TUiStatusPanel* P = fPanels->Items(I);
        // Panels that were dropped or hidden are passed over; Point is in client coordinates.
        if (P->fPlaced && P->fRect.Contains(Point))
            return P;
    }
    return nullptr;
}

TUiStatusPanel* TUiCustomStatusBar::PanelUnderCursor() {
    // Click and DblClick carry no position, so the cursor is asked for. It is the place at the
    // time of the call, and a click raised by code also goes by it.
    POINT Cursor{};
    if (!::GetCursorPos(&Cursor))
        return nullptr;
    return PanelAt(ScreenToClient({Cursor.x, Cursor.y}));
}

void TUiCustomStatusBar::Click() {
    TCustomControl::Click();
    // There may be no panel, as when spare width is left over at the right; the panel event then
    // stays out.
    if (TUiStatusPanel* P = PanelUnderCursor())
        DoPanelClick(P);
}

void TUiCustomStatusBar::DblClick() {
    TCustomControl::DblClick();
    if (TUiStatusPanel* P = PanelUnderCursor())
        DoPanelDblClick(P);
}

void TUiCustomStatusBar::Resize() {
    TCustomControl::Resize();
    UpdatePanels();
}

void TUiCustomStatusBar::Loaded() {
    TCustomControl::Loaded();
    // While the bar was loading, CreateWnd and ControlListChanged held back; this is the layout
    // that makes up for it.
    UpdatePanels();
}

void TUiCustomStatusBar::CreateParams(TCreateParams& Params) {
    TCustomControl::CreateParams(Params);
    // Windows then does not redraw the whole bar by itself on a size change; Resize invalidates it
    // through UpdatePanels.
    Params.WindowClass.style &= ~static_cast<UINT>(CS_HREDRAW | CS_VREDRAW);
}

void TUiCustomStatusBar::CreateWnd() {
    TCustomControl::CreateWnd();
    if (!Loading())
        UpdatePanels();
}

void TUiCustomStatusBar::AlignControls(TControl* AControl, TRect&) {
    // The inherited alignment is not called, because the panels decide where their controls lie. A
    // general request (null) counts when there are panels, and a single control only if it has a
    // window.
    if ((!AControl && fPanels->Count() > 0) || dynamic_cast<TWinControl*>(AControl)) {
        // Not superfluous beside UpdatePanels, which returns before its own Invalidate while
        // controls are being placed.
        Invalidate();
        UpdatePanels();
    }
}

void TUiCustomStatusBar::ControlListChanged(TControl* Control, bool Inserted) {
    // During loading the panels arrive with their own settings, so none may be added for the
    // controls that arrive.
    if (Loading() || !Control)
        return;
    if (Inserted) {
        // FindPanel succeeds when the control came through a panel's SetControl, which sets its
        // field first; a second panel would hold the same control.
        if (!dynamic_cast<TWinControl*>(Control) || fPanels->FindPanel(Control))
            return;
        TUiStatusPanel* P = fPanels->Add();
        // The field is set directly because the control is already in the bar, and SetControl
        // would set its parent again.
        P->fControl = Control;
        Control->FreeNotification(this);
        UpdatePanels();
    } else if (TUiStatusPanel* P = fPanels->FindPanel(Control)) {
        delete P;
    }
}

void TUiCustomStatusBar::Dispatch(TMessage& Message) {
    switch (Message.Msg) {
    case WM_ERASEBKGND:
        // Reports the background as erased without drawing; Paint covers the whole client area, so
        // erasing first would only add flicker.
        Message.Result = 1;
        return;
    case WM_NCHITTEST:
        TCustomControl::Dispatch(Message);
        // The inherited answer comes first, and only a plain client hit is turned into the sizing
        // corner.
        if (Message.Result == HTCLIENT && SizeGripVisible()) {
            // The casts to short keep the sign, which screens left of or above the primary one
            // need: x -10 arrives as 65526 and becomes -10 again.
            const TPoint P = ScreenToClient(
                TPoint(static_cast<short>(LOWORD(Message.LParam)), static_cast<short>(HIWORD(Message.LParam))));
            if (SizeGripRect().Contains(P))
                Message.Result = HTBOTTOMRIGHT;
        }
        return;
    case CM_FONTCHANGED:
        TCustomControl::Dispatch(Message);
        UpdatePanels();
        return;
    case UIM_THEMECHANGE:
        // Only the phase after the change counts, as the layout takes its margins from the theme
        // then current.
        if (Message.WParam == uiPhaseAfter)
            UpdatePanels();
        return;
    case CM_CONTROLLISTCHANGE:
        // Passed on first, so the panels are adjusted after the inherited handling; a nonzero
        // LParam stands for a control that was inserted.
        TCustomControl::Dispatch(Message);
        ControlListChanged(reinterpret_cast<TControl*>(Message.WParam), Message.LParam != 0);
        return;
    case CM_VISIBLECHANGED:
        // The bar is put just below the parent's client area before the inherited handling of its
        // becoming visible.
        if (fFixAlign && Parent() && Visible())
            SetTop(Parent()->ClientHeight());
        break;
    default:
        break;
    }
    TCustomControl::Dispatch(Message);
}

QUILL_PUBLISHED(TUiStatusBar, Property("Panels", &TUiCustomStatusBar::Panels, &TUiCustomStatusBar::SetPanels),
                Property("Images", &TUiCustomStatusBar::Images, &TUiCustomStatusBar::SetImages),
                Property("SizeGrip", &TUiCustomStatusBar::SizeGrip, &TUiCustomStatusBar::SetSizeGrip),
                Property("UseSystemFont", &TUiCustomStatusBar::UseSystemFont, &TUiCustomStatusBar::SetUseSystemFont),
                Property("FixAlign", &TUiCustomStatusBar::FixAlign, &TUiCustomStatusBar::SetFixAlign),
                Property("OnAdjustContentRect", &TUiCustomStatusBar::OnAdjustContentRect),
                Property("OnPanelClick", &TUiCustomStatusBar::OnPanelClick),
                Property("OnPanelDblClick", &TUiCustomStatusBar::OnPanelDblClick));
