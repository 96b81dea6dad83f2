// Lists in popups: the list items, their viewer's measuring, drawing, mouse and keys, and the light scroll bar
// with its auto-repeat and auto-scroll timers.
#include "toolbars/UiLists.h"

#include "platform/core/Exceptions.h"
#include "platform/core/Properties.h"
#include "platform/core/Rounding.h"
#include "platform/core/ScopeGuard.h"
#include "platform/win/ExceptionSink.h"
#include "platform/win/Graphics.h"
#include "platform/win/ImgList.h"
#include "platform/win/MessageWindow.h"
#include "toolbars/BarItemSystem.h"
#include "toolbars/UiItems.h"
#include "toolbars/UiThemes.h"
#include "toolbars/UiUtilsWin32.h"
#include "toolbars/UiUxThemes.h"
#include "toolbars/Win32Helpers.h"

#include <vsstyle.h>

#include <algorithm>
#include <cmath>

namespace {

// A held arrow or page zone waits this long before its first repeat, then repeats at the shorter
// RepeatInterval, so a short click moves one step.
constexpr int RepeatDelay = 500;
constexpr int RepeatInterval = 100;
constexpr char TimerWindowClass[] = "QuillUiScrollBarTimer";

// Paints on the view window's DC at the viewer's place, as the viewer's own canvas would.
class TViewerDC {
public:
    // Moving the viewport origin lets the drawing code use coordinates that start at the viewer's
    // top left corner, the same ones it uses in Paint.
    TViewerDC(HWND Window, TPoint Origin) : fWindow(Window), fDC(::GetDC(Window)) {
        ::SetViewportOrgEx(fDC, Origin.X, Origin.Y, nullptr);
        fCanvas.SetHandle(fDC);
    }
    ~TViewerDC() {
        // The canvas lets go of the DC before it is released, so it never holds a handle that is
        // no longer valid.
        fCanvas.SetHandle(nullptr);
        ::ReleaseDC(fWindow, fDC);
    }
    // A copy would release the same DC a second time.
    TViewerDC(const TViewerDC&) = delete;
    TViewerDC& operator=(const TViewerDC&) = delete;
    TCanvas* Canvas() noexcept { return &fCanvas; }

private:
    HWND fWindow;
    HDC fDC;
    TCanvas fCanvas;
};

} // namespace

// --- Scroll bar -------------------------------------------------------------------------------------------------

TUiScrollBar::TUiScrollBar() {
    CalcZones();
}

TUiScrollBar::~TUiScrollBar() {
    if (fTimerWindow) {
        // The timers are stopped while the window handle they are registered under still exists.
        // The window also refers back to this object, so it must not outlive it.
        BarSystem().StopTimer(fTimerWindow, UiScrollRepeatTimer);
        BarSystem().StopTimer(fTimerWindow, UiScrollAutoTimer);
        ::DestroyWindow(fTimerWindow);
    }
}

HWND TUiScrollBar::TimerWindow() {
    if (fTimerWindow)
        return fTimerWindow;
    // Made at the first timer start, so a bar that is never held down or auto-scrolled has no
    // window. Elsewhere a null fTimerWindow therefore means that no timer can be running.
    fTimerWindow = CreateMessageWindow(TimerWindowClass, &TUiScrollBar::TimerWindowProc, this);
    if (!fTimerWindow)
        throw EOutOfResources("Cannot create the scroll bar's timer window");
    return fTimerWindow;
}

LRESULT CALLBACK TUiScrollBar::TimerWindowProc(HWND Window, UINT Msg, WPARAM WParam, LPARAM LParam) {
    auto* Bar = MessageWindowObject<TUiScrollBar>(Window);
    if (Msg != WM_TIMER || !Bar)
        return ::DefWindowProcA(Window, Msg, WParam, LParam);
    // No exception may escape through a window procedure into the system, so whatever a handler
    // throws ends here.
    try {
        // Interval goes into Timer as a proposal and comes back as the decision: below 1 stops the
        // timer, anything else starts it again with that period.
        int Interval = WParam == UiScrollAutoTimer ? Bar->fAutoScrollInterval : RepeatInterval;
        Bar->Timer(WParam, Interval);
        if (Interval < 1) {
            BarSystem().StopTimer(Window, WParam);
            // StartAutoScroll does not start a timer while this flag is set, so it must be cleared
            // whenever the timer ends by itself.
            if (WParam == UiScrollAutoTimer)
                Bar->fAutoScrolling = false;
        } else {
            BarSystem().StartTimer(Window, WParam, static_cast<unsigned>(Interval));
        }
    } catch (...) {
        HandleCallbackException(nullptr);
    }
    return 0;
}

int TUiScrollBar::Length() const noexcept {
    return fKind == usbkVertical ? fBounds.Height() : fBounds.Width();
}

int TUiScrollBar::Thickness() const noexcept {
    return fKind == usbkVertical ? fBounds.Width() : fBounds.Height();
}

int TUiScrollBar::EffectiveWindow() const noexcept {
    // A window of zero or less stands for the bar's own length, for content that is measured in
    // pixels. The list viewer sets it in rows instead.
    return fWindow > 0 ? fWindow : Length();
}

bool TUiScrollBar::IsScrollable() {
    // The comparison is strict: a range of 8 with a window of 8 fits completely and has nothing to
    // scroll.
    return EffectiveWindow() < fRange;
}

void TUiScrollBar::SetBounds(const TRect& Value) {
    fBounds = Value;
    CalcZones();
}

void TUiScrollBar::SetKind(TUiScrollBarKind Value) {
    fKind = Value;
    CalcZones();
}

void TUiScrollBar::SetRange(int Value) {
    Value = std::max(Value, 0);
    if (Value == fRange)
        return;
    fRange = Value;
    CalcZones();
    Redraw();
    // A smaller range can leave the position past the new end, so it is sent through the clamp
    // again. As this is no user change, OnChange stays silent.
    ChangePosition(fPosition, false);
}

void TUiScrollBar::SetWindow(int Value) {
    fWindow = Value;
    CalcZones();
    ChangePosition(fPosition, false);
}

void TUiScrollBar::ChangePosition(int Value, bool ByUser) {
    // The largest position is the range less the window: 20 rows with 8 visible stop at 12, so 15
    // becomes 12. The inner max keeps the upper bound at 0 when everything fits.
    Value = std::clamp(Value, 0, std::max(fRange - EffectiveWindow(), 0));
    if (Value == fPosition)
        return;
    fPosition = Value;
    CalcZones();
    // A change from code ends here, without redraw or OnChange, so an owner can bring the bar up
    // to date during its own painting without being called back.
    if (!ByUser)
        return;
    Redraw();
    if (OnChange)
        OnChange(this);
}

void TUiScrollBar::CalcZones() {
    const int L = Length();
    const int T = Thickness();
    // Arrows are square as long as there is room. A bar 100 long and 17 thick gets arrows of 17
    // and a track of 66; one 30 long gets arrows of 14, which leaves a track of 2.
    const int Arrow = (L - 2 <= 2 * T) ? (L - 2) / 2 : T;
    const int TrackStart = Arrow;
    const int TL = L - 2 * Arrow;
    // Along and across the bar, in bar coordinates.
    auto Span = [&](int From, int To) { return fKind == usbkVertical ? TRect(0, From, T, To) : TRect(From, 0, To, T); };
    // Zones not set below must stay empty, because hit testing and both painters take an empty
    // zone as absent.
    for (TRect& Z : fZones)
        Z = TRect();
    fZones[uszFirstArrow] = Span(0, Arrow);
    fZones[uszSecondArrow] = Span(L - Arrow, L);
    const int Win = EffectiveWindow();
    // With nothing to scroll, or a track too short for a thumb, the whole track becomes one zone
    // that does not react to presses. In every other case uszTrack stays empty and the two page
    // zones and the thumb share the space.
    if (!IsScrollable() || TL < 13) {
        fZones[uszTrack] = Span(TrackStart, TrackStart + TL);
        return;
    }
    // The thumb's share of the track is the window's share of the range: a track of 66 with 8 of
    // 20 rows visible gives 26.4, rounded to 26, and position 6 puts its start at 19.8, rounded to
    // 20.
    int ThumbLength = RoundHalfEven(static_cast<double>(TL) * Win / fRange);
    int ThumbStart = 0;
    if (ThumbLength < 8) {
        ThumbLength = 8;
        // A thumb held at the minimum of 8 is longer than its true share, so its start is spread
        // over the remaining track. With a track of 66, a range of 200 and a window of 8, the last
        // position, 192, gives 58, and the thumb ends exactly at 66. The divisor is positive
        // because the bar is scrollable here.
        ThumbStart = RoundHalfEven(static_cast<double>(TL - 8) * fPosition / (fRange - Win));
    } else {
        ThumbStart = RoundHalfEven(static_cast<double>(TL) * fPosition / fRange);
    }
    fZones[uszPageBefore] = Span(TrackStart, TrackStart + ThumbStart);
    fZones[uszThumb] = Span(TrackStart + ThumbStart, TrackStart + ThumbStart + ThumbLength);
    fZones[uszPageAfter] = Span(TrackStart + ThumbStart + ThumbLength, TrackStart + TL);
}

void TUiScrollBar::StepPressedZone() {
    switch (fPressedZone) {
    case uszFirstArrow:
        UserChange(fPosition - fSmallChange);
        break;
    case uszSecondArrow:
        UserChange(fPosition + fSmallChange);
        break;
    case uszPageBefore:
        UserChange(fPosition - EffectiveWindow());
        break;
    case uszPageAfter:
        UserChange(fPosition + EffectiveWindow());
        break;
    default:
        break;
    }
}

void TUiScrollBar::MouseDown(bool Flag, int X, int Y) {
    if (Flag)
        return;
    const TPoint P{X, Y};
    // A press outside the other zones counts as one on the track, which neither steps nor repeats.
    // Coordinates are relative to the bar's corner, like the zones, so the caller subtracts the
    // bar's offset first.
    fPressedZone = uszTrack;
    for (int Z = uszTrack; Z <= uszSecondArrow; ++Z)
        if (fZones[Z].Contains(P))
            fPressedZone = static_cast<TUiScrollZone>(Z);
    fPressed = true;
    fPressPoint = P;
    fLastPoint = P;
    // Dragging is measured from this position and fPressPoint, so both are kept unchanged until
    // the next press.
    fPressPosition = fPosition;
    // The first step is taken at once and the timer is started only afterwards, with the longer
    // delay.
    if (fPressedZone != uszTrack && fPressedZone != uszThumb) {
        StepPressedZone();
        BarSystem().StartTimer(TimerWindow(), UiScrollRepeatTimer, RepeatDelay);
    }
    Redraw();
}

void TUiScrollBar::MouseMove(int X, int Y) {
    // Recorded even when nothing is dragged, because the repeat timer needs it to tell whether the
    // pointer is still over the page zone.
    fLastPoint = {X, Y};
    if (!fPressed || fPressedZone != uszThumb || fRange <= 0)
        return;
    const int T = Thickness();
    const int L = Length();
    // Same arrow and track lengths as in CalcZones; the two must agree, or the thumb would not
    // keep up with the pointer.
    const int Arrow = (L - 2 <= 2 * T) ? (L - 2) / 2 : T;
    const int TL = L - 2 * Arrow;
    const int Win = EffectiveWindow();
    // The distance is taken from the press point and not from the last move, so rounding errors do
    // not add up and returning to the start restores the old position.
    const int D = Along(fLastPoint) - Along(fPressPoint);
    // Each branch inverts the thumb formula CalcZones used. With a track of 66 and a range of 20,
    // moving 10 pixels gives 3.03, so 3 rows. With a thumb at its minimum, a range of 200 and a
    // window of 8, moving 29 of the 58 free pixels gives 96, half of 192.
    if (RoundHalfEven(static_cast<double>(TL) * Win / fRange) >= 8)
        UserChange(fPressPosition + RoundHalfEven(static_cast<double>(D) * fRange / TL));
    else if (TL > 8)
        UserChange(fPressPosition + RoundHalfEven(static_cast<double>(D) * (fRange - Win) / (TL - 8)));
}

void TUiScrollBar::MouseUp(bool Flag, int, int) {
    // This comes before the test of Flag, so a release ends the repeat in either case.
    if (fTimerWindow)
        BarSystem().StopTimer(fTimerWindow, UiScrollRepeatTimer);
    if (Flag)
        return;
    fPressed = false;
    fPressedZone = uszTrack;
    Redraw();
}

void TUiScrollBar::Timer(UINT_PTR TimerID, int& Interval) {
    if (TimerID == UiScrollRepeatTimer) {
        if (!fPressed || fPressedZone == uszTrack || fPressedZone == uszThumb) {
            // An interval of 0 tells TimerWindowProc to stop the timer.
            Interval = 0;
            return;
        }
        // A held arrow repeats wherever the pointer is. A page zone shrinks as the thumb comes
        // nearer, and once the thumb reaches the pointer the stepping pauses. The timer keeps
        // running, so it goes on if the pointer moves back over the zone.
        const bool OverPage = fPressedZone == uszFirstArrow || fPressedZone == uszSecondArrow ||
                              fZones[fPressedZone].Contains(fLastPoint);
        if (OverPage)
            StepPressedZone();
        Interval = RepeatInterval;
        return;
    }
    if (TimerID != UiScrollAutoTimer)
        return;
    UserChange(fPosition + fAutoScrollDelta);
    // At either end the timer stops before OnAutoScroll is called, so the handler hears only of
    // steps after which there is still room to go on.
    if (fPosition <= 0 || fPosition >= fRange - EffectiveWindow()) {
        Interval = 0;
        return;
    }
    if (OnAutoScroll)
        OnAutoScroll(this, fAutoScrollDelta, fAutoScrollInterval);
    // Read after the handler has run, so a StartAutoScroll call made inside it already sets the
    // next period.
    Interval = fAutoScrollInterval;
}

void TUiScrollBar::StartAutoScroll(int Delta, int Interval) {
    // Stored even while the timer runs, and used from the next tick on. Leaving the timer alone
    // matters because mouse moves call this repeatedly, and a restart each time would keep putting
    // the tick off.
    fAutoScrollDelta = Delta;
    fAutoScrollInterval = Interval;
    if (fAutoScrolling)
        return;
    fAutoScrolling = BarSystem().StartTimer(TimerWindow(), UiScrollAutoTimer, static_cast<unsigned>(Interval));
}

void TUiScrollBar::StopAutoScroll() {
    if (fTimerWindow)
        BarSystem().StopTimer(fTimerWindow, UiScrollAutoTimer);
    fAutoScrolling = false;
}

void TUiScrollBar::Redraw() {
    if (OnRedraw)
        OnRedraw(this);
}

void TUiScrollBar::Paint(TCanvas* Canvas) {
    const HDC DC = Canvas->Handle();
    // Puts the viewport origin back when Paint returns. The bar's place is added to the present
    // origin because the canvas may already be shifted, as it is with TViewerDC: an origin at 40
    // and bounds starting at 83 give 123.
    const TSavedDC Saved(DC);
    POINT Origin{};
    ::GetViewportOrgEx(DC, &Origin);
    ::SetViewportOrgEx(DC, Origin.x + fBounds.Left, Origin.y + fBounds.Top, nullptr);
    // Without visual styles, or without an open scroll bar theme, the bar is drawn with the
    // classic frame controls.
    if (VisualStylesActive && ScrollBarTheme)
        PaintStyled(Canvas);
    else
        PaintClassic(Canvas);
}

void TUiScrollBar::PaintStyled(TCanvas* Canvas) {
    const HDC DC = Canvas->Handle();
    const bool Disabled = !IsScrollable();
    const bool Vertical = fKind == usbkVertical;
    // The arrow states come in groups of four per direction: normal, hot, pressed, disabled. Base
    // is the normal one, so a pressed down arrow is 5 + 2 = 7 and a disabled one 5 + 3 = 8. The
    // hot state is not used.
    auto ArrowState = [&](TUiScrollZone Zone, int Base) {
        return Base + (Disabled ? 3 : (fPressed && fPressedZone == Zone ? 2 : 0));
    };
    // Track and thumb parts have a single group of the same four states, numbered from 1.
    auto PartState = [&](TUiScrollZone Zone) { return Disabled ? 4 : (fPressed && fPressedZone == Zone ? 3 : 1); };
    DrawStylePart(ScrollBarTheme, DC, SBP_ARROWBTN, ArrowState(uszFirstArrow, Vertical ? 1 : 9), fZones[uszFirstArrow]);
    DrawStylePart(ScrollBarTheme, DC, SBP_ARROWBTN, ArrowState(uszSecondArrow, Vertical ? 5 : 13),
                  fZones[uszSecondArrow]);
    if (!fZones[uszTrack].IsEmpty())
        FillRectColorDC(DC, fZones[uszTrack], clScrollBar);
    if (!fZones[uszPageBefore].IsEmpty())
        DrawStylePart(ScrollBarTheme, DC, Vertical ? SBP_LOWERTRACKVERT : SBP_LOWERTRACKHORZ, PartState(uszPageBefore),
                      fZones[uszPageBefore]);
    if (!fZones[uszPageAfter].IsEmpty())
        DrawStylePart(ScrollBarTheme, DC, Vertical ? SBP_UPPERTRACKVERT : SBP_UPPERTRACKHORZ, PartState(uszPageAfter),
                      fZones[uszPageAfter]);
    if (!fZones[uszThumb].IsEmpty())
        DrawStylePart(ScrollBarTheme, DC, Vertical ? SBP_THUMBBTNVERT : SBP_THUMBBTNHORZ, PartState(uszThumb),
                      fZones[uszThumb]);
}

void TUiScrollBar::PaintClassic(TCanvas* Canvas) {
    const HDC DC = Canvas->Handle();
    const bool Disabled = !IsScrollable();
    const bool Vertical = fKind == usbkVertical;
    auto Arrow = [&](TUiScrollZone Zone, UINT Direction) {
        UINT State = Direction | (Disabled ? DFCS_INACTIVE : 0);
        State |= (fPressed && fPressedZone == Zone) ? (DFCS_PUSHED | DFCS_FLAT) : 0;
        RECT R = barwin::ToRECT(fZones[Zone]);
        ::DrawFrameControl(DC, &R, DFC_SCROLL, State);
    };
    Arrow(uszFirstArrow, Vertical ? DFCS_SCROLLUP : DFCS_SCROLLLEFT);
    Arrow(uszSecondArrow, Vertical ? DFCS_SCROLLDOWN : DFCS_SCROLLRIGHT);
    if (!fZones[uszTrack].IsEmpty())
        FillRectColorDC(DC, fZones[uszTrack], clScrollBar);
    for (TUiScrollZone Page : {uszPageBefore, uszPageAfter}) {
        if (fZones[Page].IsEmpty())
            continue;
        if (fPressed && fPressedZone == Page) {
            Canvas->Brush()->SetColor(cl3DDkShadow);
        } else {
            // A page zone at rest gets a pattern of two colours; a pressed one is filled with the
            // dark colour above.
            Canvas->Brush()->SetBitmap(AllocPatternBitmap(clBtnHighlight, clScrollBar));
        }
        Canvas->FillRect(fZones[Page]);
        // Taken off again so that later fills on this canvas do not pick up the pattern.
        Canvas->Brush()->SetBitmap(nullptr);
    }
    if (!fZones[uszThumb].IsEmpty()) {
        // BF_ADJUST shrinks R to the area inside the raised edge, so the fill that follows does
        // not cover the edge.
        RECT R = barwin::ToRECT(fZones[uszThumb]);
        ::DrawEdge(DC, &R, EDGE_RAISED, BF_RECT | BF_ADJUST);
        FillRectColorDC(DC, barwin::FromRECT(R), clBtnFace);
    }
}

// --- List items -------------------------------------------------------------------------------------------------

TUiCustomList::TUiCustomList(TComponent* AOwner) : TUiCustomItem(AOwner) {
    // CalcSize uses the minimum as a floor, so an empty list, whose measured width is 0, still
    // opens 32 pixels wide.
    SetMinWidth(32);
}

TUiCustomList::~TUiCustomList() = default;

TBarItemViewerClass TUiCustomList::GetItemViewerClass(TBarView*) {
    return TBarClassRef<TBarItemViewer, TBarView*, TBarCustomItem*, int>::Of<TUiCustomListViewer>();
}

void TUiCustomList::SetItemIndex(int Value) {
    // Every negative value is stored as -1, no selection. There is no upper check here; the
    // viewers ignore an index past their count when they scroll.
    fItemIndex = Value < 0 ? -1 : Value;
    // ListIndexChanged calls HandleHover, and an override of that may set the index again. The
    // guard keeps such a nested call from walking the viewers a second time, while its value is
    // still stored.
    if (!fSettingIndex) {
        const TValueScope Setting(fSettingIndex, true);
        // A viewer that already highlights the index is skipped, which is the usual case after a
        // click, where the index comes from its own highlight.
        for (TUiCustomListViewer* Viewer : fViewers)
            if (Viewer->fHoverIndex != fItemIndex)
                Viewer->ListIndexChanged();
    }
    // Runs on every call, also when the index is the same as before, so choosing the current entry
    // again is reported too.
    DoChange();
}

void TUiCustomList::MakeVisible(int Index) {
    for (TUiCustomListViewer* Viewer : fViewers)
        Viewer->ScrollToShow(Index);
}

bool TUiCustomList::DoClearItem(TCanvas* ACanvas, const TRect& ARect, int AIndex, int AHoverIndex) {
    // The default drawing takes place unless a handler clears the flag, so a list without a
    // handler draws itself. DoDrawItem works the same way.
    bool DrawDefault = true;
    if (OnClearItem)
        OnClearItem(this, ACanvas, ARect, AIndex, AHoverIndex, DrawDefault);
    return DrawDefault;
}

bool TUiCustomList::DoDrawItem(TCanvas* ACanvas, const TRect& ARect, int AIndex, int AHoverIndex) {
    bool DrawDefault = true;
    if (OnDrawItem)
        OnDrawItem(this, ACanvas, ARect, AIndex, AHoverIndex, DrawDefault);
    return DrawDefault;
}

void TUiCustomList::DoMeasureHeight(TCanvas* ACanvas, int& AHeight) {
    if (OnMeasureHeight)
        OnMeasureHeight(this, ACanvas, AHeight);
}

void TUiCustomList::DoMeasureWidth(TCanvas* ACanvas, int AIndex, int& AWidth) {
    if (OnMeasureWidth)
        OnMeasureWidth(this, ACanvas, AIndex, AWidth);
}

int TUiCustomList::GetImageIndex(int AIndex) {
    // Without a handler, entry 3 shows image 3.
    int Result = AIndex;
    if (OnAdjustImageIndex)
        OnAdjustImageIndex(this, AIndex, Result);
    return Result;
}

void TUiCustomList::DoChange() {
    if (OnChange)
        OnChange(this);
}

void TUiCustomList::HandleHover(int) {}

void TUiCustomList::DrawItem(TCanvas* ACanvas, TUiCustomListViewer* AViewer, const TRect& ARect, int AIndex,
                             int AHoverIndex) {
    const bool Highlighted = AIndex == AHoverIndex;
    // The colours are set before each event, so a handler that draws for itself starts with the
    // right brush or font colour for the row.
    ACanvas->Brush()->SetColor(Highlighted ? clHighlight : clWindow);
    if (DoClearItem(ACanvas, ARect, AIndex, AHoverIndex))
        ACanvas->FillRect(ARect);
    ACanvas->Font()->SetColor(Highlighted ? clHighlightText : clWindowText);
    if (!DoDrawItem(ACanvas, ARect, AIndex, AHoverIndex))
        return;
    // The 4 pixels on each side are the 8 that GetItemWidth adds. Growing by one pixel both up and
    // down leaves the centre where it was.
    TRect R(ARect.Left + 4, ARect.Top - 1, ARect.Right - 4, ARect.Bottom + 1);
    TCustomImageList* Images = fShowImages ? AViewer->GetImageList() : nullptr;
    if (Images) {
        // Centres the image in the row: for a row from 20 to 40, R runs from 19 to 41, and an
        // image 16 high starts at (60 - 16) / 2 = 22.
        const int Y = (R.Top + R.Bottom - Images->Height()) / 2;
        const int Index = GetImageIndex(AIndex);
        if (Enabled())
            Images->Draw(ACanvas, R.Left, Y, Index, true);
        else
            DrawItemStateImage(ACanvas, TRect(R.Left, Y, R.Left + Images->Width(), Y + Images->Height()), Images, Index,
                               usfDisabled);
        R.Left += Images->Width() + 4;
    }
    const AnsiString Text = GetItemText(AIndex);
    if (Text.empty())
        return;
    // The clear brush keeps the text from painting a background over the row, which a handler may
    // have filled in its own way. It is set back to solid for the next row's fill.
    ACanvas->Brush()->SetStyle(bsClear);
    RECT TextRect = barwin::ToRECT(R);
    ::DrawTextA(ACanvas->Handle(), Text.c_str(), static_cast<int>(Text.size()), &TextRect,
                DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX);
    ACanvas->Brush()->SetStyle(bsSolid);
}

TUiStringList::TUiStringList(TComponent* AOwner) : TUiCustomList(AOwner), fStrings(std::make_unique<TStringList>()) {}

QUILL_PUBLISHED(TUiStringList, Property("ItemIndex", &TUiCustomList::ItemIndex, &TUiCustomList::SetItemIndex),
                Property("MinWidth", &TUiCustomList::MinWidth, &TUiCustomList::SetMinWidth),
                Property("MaxWidth", &TUiCustomList::MaxWidth, &TUiCustomList::SetMaxWidth),
                Property("MaxVisibleItems", &TUiCustomList::MaxVisibleItems, &TUiCustomList::SetMaxVisibleItems),
                Property("ShowImages", &TUiCustomList::ShowImages, &TUiCustomList::SetShowImages),
                Property("Strings", &TUiStringList::Strings, &TUiStringList::SetStrings),
                Property("OnChange", &TUiCustomList::OnChange), Property("OnClearItem", &TUiCustomList::OnClearItem),
                Property("OnDrawItem", &TUiCustomList::OnDrawItem),
                Property("OnMeasureHeight", &TUiCustomList::OnMeasureHeight),
                Property("OnMeasureWidth", &TUiCustomList::OnMeasureWidth),
                Property("OnAdjustImageIndex", &TUiCustomList::OnAdjustImageIndex));

// --- Viewer -------------------------------------------------------------------------------------------------------

TUiCustomListViewer::TUiCustomListViewer(TBarView* View, TBarCustomItem* Item, int GroupLevel)
    : TUiItemViewer(View, Item, GroupLevel) {
    TUiCustomList* L = List();
    // The list reaches its open viewers through this entry when the index changes or a row must be
    // shown; the destructor takes it out again so that no dead pointer is left.
    L->fViewers.push_back(this);
    fCount = L->GetCount();
    // At least one row is shown even when the list is empty. The inner max keeps the upper bound
    // from falling below the lower one, which std::clamp does not allow.
    fVisibleCount = std::clamp(fCount, 1, std::max(L->fMaxVisibleItems, 1));
    const int Index = L->fItemIndex;
    if (Index >= 0 && Index < fCount) {
        // Opens with the selected entry in sight, as the last row if it lies further down: index
        // 11 with 8 visible rows gives a top of 4, showing rows 4 to 11.
        if (Index >= fTopIndex + fVisibleCount)
            fTopIndex = Index - fVisibleCount + 1;
        fHoverIndex = Index;
    }
}

TUiCustomListViewer::~TUiCustomListViewer() {
    std::erase(List()->fViewers, this);
}

int TUiCustomListViewer::GetItemHeight(TCanvas* Canvas) {
    int H = Canvas->TextHeight("Q") + 2;
    if (List()->fShowImages)
        if (TCustomImageList* Images = GetImageList())
            H = std::max(H, Images->Height() + 2);
    // The handler is asked last and so can override both the text and the image height.
    List()->DoMeasureHeight(Canvas, H);
    return H;
}

int TUiCustomListViewer::GetItemWidth(TCanvas* Canvas, int Index) {
    const AnsiString Text = List()->GetItemText(Index);
    int W = Canvas->TextWidth(Text);
    if (List()->fShowImages)
        if (TCustomImageList* Images = GetImageList())
            W += Images->Width() + (Text.empty() ? 0 : 4);
    W += 8;
    List()->DoMeasureWidth(Canvas, Index, W);
    return W;
}

void TUiCustomListViewer::CalcSize(TCanvas* Canvas, int& Width, int& Height) {
    TUiCustomList* L = List();
    Canvas->SetFont(View()->ViewFont());
    // The list may have changed since the viewer was made, so the count is read again, and the
    // visible count and top row are fitted to it in that order.
    fCount = L->GetCount();
    // IndexAt divides by the row height, so a handler must not be able to bring it down to 0.
    fItemHeight = std::max(GetItemHeight(Canvas), 1);
    fVisibleCount = std::clamp(fCount, 1, std::max(L->fMaxVisibleItems, 1));
    fTopIndex = std::clamp(fTopIndex, 0, std::max(fCount - fVisibleCount, 0));
    Height = fVisibleCount * fItemHeight;
    Width = 0;
    for (int I = 0; I < fCount; ++I)
        Width = std::max(Width, GetItemWidth(Canvas, I));
    // A width of 0 also serves as the sign that no bar is shown, which painting and mouse handling
    // test.
    fScrollBarWidth = fCount > fVisibleCount ? ::GetSystemMetrics(SM_CXVSCROLL) : 0;
    Width += fScrollBarWidth;
    Width = std::max(Width, L->MinWidth());
    // The maximum counts only when it is above the minimum, so with a minimum of 32 a maximum of 0
    // or 20 has no effect. Both limits include the scroll bar.
    if (L->fMaxWidth > L->MinWidth() && L->fMaxWidth < Width)
        Width = L->fMaxWidth;
}

TRect TUiCustomListViewer::EntryRect(int Index) const noexcept {
    // Measured from the viewer's top, so entries scrolled out above get a negative Top.
    const int Top = (Index - fTopIndex) * fItemHeight;
    return TRect(0, Top, fClientWidth - fScrollBarWidth, Top + fItemHeight);
}

void TUiCustomListViewer::DrawEntries(TCanvas* Canvas, int First, int Last) {
    Canvas->SetFont(View()->ViewFont());
    const TRect Clip = Canvas->ClipRect();
    int Bottom = 0;
    // Walks all rows in sight, including those outside First to Last, because the end of the last
    // row is needed for the fill below.
    for (int I = fTopIndex; I < fCount; ++I) {
        const TRect R = EntryRect(I);
        if (I >= First && I <= Last && R.Top < Clip.Bottom && Clip.Top < R.Bottom)
            List()->DrawItem(Canvas, this, R, I, fHoverIndex);
        Bottom = R.Bottom;
        if (Bottom >= fClientHeight)
            break;
    }
    // The space under the rows is cleared only when the redraw reaches the final entry. For an
    // empty list, Last is -1 and equals fCount - 1, so the whole area is filled.
    if (Bottom < fClientHeight && Last >= fCount - 1) {
        Canvas->Brush()->SetColor(clWindow);
        Canvas->FillRect(TRect(0, Bottom, fClientWidth - fScrollBarWidth, fClientHeight));
    }
}

void TUiCustomListViewer::Paint(TCanvas* Canvas, const TRect& ClientRect, bool, bool, bool) {
    // The size is kept for redraws and hit tests that happen outside painting. Until the first
    // Paint the height is not positive, and RedrawEntries does nothing.
    fClientRect = ClientRect;
    fClientWidth = ClientRect.Width();
    fClientHeight = ClientRect.Height();
    DrawEntries(Canvas, 0, fCount - 1);
    if (fScrollBarWidth <= 0)
        return;
    // Made at the first paint that needs it and kept from then on, so the pointer alone does not
    // say that a bar is showing; fScrollBarWidth does.
    if (!fScrollBar) {
        fScrollBar = std::make_unique<TUiScrollBar>();
        fScrollBar->SetKind(usbkVertical);
        fScrollBar->OnRedraw = {this, &TUiCustomListViewer::ScrollBarRedraw};
        fScrollBar->OnChange = {this, &TUiCustomListViewer::ScrollBarChanged};
    }
    // The position goes last because it is limited by the range and the window. All three are in
    // rows, so with 20 entries and 8 in sight the top row can be 0 to 12.
    fScrollBar->SetBounds(TRect(fClientWidth - fScrollBarWidth, 0, fClientWidth, fClientHeight));
    fScrollBar->SetRange(fCount);
    fScrollBar->SetWindow(fVisibleCount);
    fScrollBar->SetPosition(fTopIndex);
    fScrollBar->Paint(Canvas);
}

void TUiCustomListViewer::ScrollBarRedraw(TObject*) {
    if (!View()->Window()->HandleAllocated())
        return;
    TViewerDC DC(View()->Window()->Handle(), BoundsRect().TopLeft());
    fScrollBar->Paint(DC.Canvas());
}

void TUiCustomListViewer::ScrollBarChanged(TObject*) {
    // The bar has already redrawn itself by the time it reports a change, so just the rows are
    // left to paint. This is where a user's scrolling reaches fTopIndex.
    fTopIndex = fScrollBar->Position();
    RedrawEntries(0, fCount - 1);
}

void TUiCustomListViewer::RedrawEntries(int First, int Last) {
    if (fClientHeight <= 0 || !View()->Window()->HandleAllocated())
        return;
    TViewerDC DC(View()->Window()->Handle(), BoundsRect().TopLeft());
    DrawEntries(DC.Canvas(), First, Last);
}

int TUiCustomListViewer::IndexAt(int X, int Y) const noexcept {
    // A negative Y needs its own test because integer division rounds towards zero: -5 / 18 is 0
    // and would hit the top row. Otherwise, with rows of 18 and a top of 4, Y 40 gives 2 + 4 = 6.
    if (X < 0 || X >= fClientWidth - fScrollBarWidth || Y < 0)
        return -1;
    const int I = Y / fItemHeight + fTopIndex;
    if (I < fTopIndex || I >= fTopIndex + fVisibleCount || I >= fCount)
        return -1;
    return I;
}

void TUiCustomListViewer::ScrollToShow(int Index) {
    if (Index < 0 || Index >= fCount)
        return;
    // Moves no further than needed: an entry above becomes the first row and one below the last,
    // while one already in sight leaves the view as it is.
    int Top = fTopIndex;
    if (Index < Top)
        Top = Index;
    else if (Index >= Top + fVisibleCount)
        Top = Index - fVisibleCount + 1;
    if (Top == fTopIndex)
        return;
    // Going through the bar keeps both in step, as its OnChange sets fTopIndex and repaints the
    // rows. Without a bar the top row is just stored, with no redraw here.
    if (fScrollBar)
        fScrollBar->UserChange(Top);
    else
        fTopIndex = Top;
}

void TUiCustomListViewer::SetHover(int Index) {
    if (Index == fHoverIndex)
        return;
    const int Old = fHoverIndex;
    // Stored before the redraw, since drawing compares each row with it to choose the highlight.
    fHoverIndex = Index;
    // The redraw covers the old and the new row and those between: from 2 to 6 it paints 2 to 6.
    // When one side is -1, just the other row is painted.
    const int First = Old < 0 ? Index : (Index < 0 ? Old : std::min(Old, Index));
    const int Last = std::max(Old, Index);
    if (First >= 0)
        RedrawEntries(First, Last);
    List()->HandleHover(fHoverIndex);
}

void TUiCustomListViewer::ListIndexChanged() {
    const int Index = List()->fItemIndex;
    // Set before scrolling, because ScrollToShow may repaint the rows through the bar and they
    // should already show the new highlight.
    fHoverIndex = Index;
    List()->HandleHover(Index);
    ScrollToShow(Index);
    RedrawEntries(0, fCount - 1);
}

// Called with the highlight chosen for a pointer above or below the list; while auto-scroll runs
// no row is highlighted.
void TUiCustomListViewer::AdjustHoverIndex(int& Index, int) {
    if (fScrollBar && fScrollBar->AutoScrolling())
        Index = -1;
}

void TUiCustomListViewer::HandleAutoScroll() {}

void TUiCustomListViewer::StopAutoScroll() {
    if (fScrollBar)
        fScrollBar->StopAutoScroll();
}

void TUiCustomListViewer::MouseDown(TShiftState Shift, int X, int Y, bool& MouseDownOnMenu) {
    const int ListWidth = fClientWidth - fScrollBarWidth;
    if (fScrollBar && fScrollBarWidth > 0 && X >= ListWidth) {
        // Remembered so that later moves and the release go to the bar even when the pointer has
        // left it, as happens when the thumb is dragged.
        fPressedInScrollBar = true;
        fScrollBar->MouseDown(false, X - ListWidth, Y);
        return;
    }
    fPressedInList = true;
    SetHover(IndexAt(X, Y));
    TUiItemViewer::MouseDown(Shift, X, Y, MouseDownOnMenu);
    View()->SetPressed(true);
}

void TUiCustomListViewer::MouseMove(int X, int Y) {
    if (fPressedInScrollBar) {
        fScrollBar->MouseMove(X - (fClientWidth - fScrollBarWidth), Y);
        return;
    }
    // The button may have gone down outside this list and been dragged in; a negative key state
    // means that it is held. The list then acts as if pressed here, so letting go chooses the row
    // under the pointer.
    if (!View()->Pressed() && ::GetKeyState(VK_LBUTTON) < 0) {
        View()->SetPressed(true);
        fPressedInList = true;
    }
    int New = IndexAt(X, Y);
    if (fScrollBar && fScrollBarWidth > 0 && fPressedInList) {
        if (Y >= 0 && Y < fClientHeight) {
            StopAutoScroll();
        } else {
            const bool Up = Y < 0;
            // The further outside, the faster: up to 9 pixels one row at interval 150, from 10 one
            // row at 100, from 30 two rows and from 51 four. In a list 160 high, Y 165 is 6 pixels
            // out.
            const int Distance = Up ? -Y : Y - (fClientHeight - 1);
            int Direction = Up ? -1 : 1;
            int Interval = 100;
            if (Distance < 10)
                Interval = 150;
            else if (Distance < 51 && Distance >= 30)
                Direction *= 2;
            else if (Distance >= 51)
                Direction *= 4;
            // Auto-scroll runs only while there are hidden rows in that direction.
            const bool Room = Up ? fTopIndex > 0 : fTopIndex + fVisibleCount < fCount;
            if (Room)
                fScrollBar->StartAutoScroll(Direction, Interval);
            else
                StopAutoScroll();
            New = -1;
            AdjustHoverIndex(New, Direction);
        }
    } else if (!fPressedInList) {
        StopAutoScroll();
    }
    // With no button pressed, leaving the rows keeps the last highlight, so the keyboard can go on
    // from there. During a press the highlight is cleared instead.
    if (!fPressedInList && New < 0)
        return;
    SetHover(New);
}

void TUiCustomListViewer::MouseUp(int X, int Y, bool MouseWasDownOnMenu) {
    StopAutoScroll();
    if (fPressedInScrollBar) {
        fPressedInScrollBar = false;
        TUiItemViewer::MouseUp(X, Y, MouseWasDownOnMenu);
        fScrollBar->MouseUp(false, X - (fClientWidth - fScrollBarWidth), Y);
        // Cleared after the base class has handled the release, so that letting go of the bar
        // leaves no result in the root view.
        View()->GetRootView()->ClearResult();
        return;
    }
    if (!fPressedInList)
        return TUiItemViewer::MouseUp(X, Y, MouseWasDownOnMenu);
    fPressedInList = false;
    // Stored before the base class handles the release, so whatever that sets off already finds
    // the new index.
    List()->SetItemIndex(fHoverIndex);
    TUiItemViewer::MouseUp(X, Y, MouseWasDownOnMenu);
    View()->GetRootView()->SetResultPlaySound(false);
}

void TUiCustomListViewer::MouseWheel(int WheelDelta, int, int) {
    // Small turns are added up until they make a full notch of 120: three messages of 40 scroll
    // one row up, and -130 scrolls one row down and keeps -10 for the next message.
    fWheelAccumulator += WheelDelta;
    while (fWheelAccumulator >= WHEEL_DELTA || fWheelAccumulator <= -WHEEL_DELTA) {
        const int Step = fWheelAccumulator > 0 ? -1 : 1;
        fWheelAccumulator += Step * WHEEL_DELTA;
        // fTopIndex is read anew on each pass because ScrollBarChanged has updated it by then.
        // Without a bar the turns are used up with no effect.
        if (fScrollBar)
            fScrollBar->UserChange(fTopIndex + Step);
    }
}

void TUiCustomListViewer::KeyDown(unsigned short& Key, TShiftState) {
    int Index = fHoverIndex;
    switch (Key) {
    case VK_RETURN:
        List()->SetItemIndex(fHoverIndex);
        // Key is left as it is, so the caller still sees Return and can act on it.
        return;
    case VK_UP:
        --Index;
        break;
    case VK_DOWN:
        ++Index;
        break;
    case VK_PRIOR:
        Index -= fVisibleCount;
        break;
    case VK_NEXT:
        Index += fVisibleCount;
        break;
    case VK_HOME:
        Index = 0;
        break;
    case VK_END:
        Index = fCount - 1;
        break;
    default:
        return;
    }
    // Clamping lets the keys run past either end: with nothing highlighted, Down goes from -1 to
    // 0, and page down near the end stops at the last entry. The index itself is set, so OnChange
    // runs for each of these keys.
    List()->SetItemIndex(std::clamp(Index, 0, std::max(fCount - 1, 0)));
    // Zero marks the key as used up.
    Key = 0;
}
