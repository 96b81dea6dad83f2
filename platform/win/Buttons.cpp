// Speed buttons: the glyph object and its shared image lists, TSpeedButton and TTimerSpeedButton.
#include "platform/win/Buttons.h"

#include "platform/win/ControlsDetail.h"
#include "platform/win/Timers.h"

#include <algorithm>
#include <vector>

namespace detail {

// An image list of one image size shared by every glyph of that size. A glyph takes slots and gives them
// back; a free slot keeps its old image until it is taken again, so indexes never move.
class TGlyphList : public TCustomImageList {
public:
    // Has no owner: the list is held by GlyphLists and deleted by ForgetGlyphListWhenUnused.
    TGlyphList(int Width, int Height) : TCustomImageList(nullptr, Width, Height) {}

    // Puts Image, with every pixel of MaskColor transparent, into the first free slot.
    int Allocate(TBitmap* Image, TColor MaskColor);
    // Marks the slot free but never deletes the list; the caller does that through
    // ForgetGlyphListWhenUnused once its slots are back.
    void Release(int Index) noexcept;
    bool Unused() const noexcept { return fUsedCount == 0; }

private:
    // Indexed like the images: fUsed[I] tells whether a glyph holds image I.
    std::vector<bool> fUsed;
    // The number of true entries in fUsed, kept in step by Allocate and Release.
    int fUsedCount = 0;
};

namespace {

// Never destroyed: buttons with static lifetime may give their slots back during exit.
std::vector<TGlyphList*>& GlyphLists() {
    static auto* Lists = new std::vector<TGlyphList*>;
    return *Lists;
}

TGlyphList* AcquireGlyphList(int Width, int Height) {
    auto& Lists = GlyphLists();
    for (auto It = Lists.rbegin(); It != Lists.rend(); ++It)
        if ((*It)->Width() == Width && (*It)->Height() == Height)
            return *It;
    // A new list counts as unused until its first Allocate, so a slot should be taken before
    // anything calls ForgetGlyphListWhenUnused on it.
    Lists.push_back(new TGlyphList(Width, Height));
    return Lists.back();
}

// Call it after releasing slots. List may be deleted here, so the caller must drop its pointer
// afterwards.
void ForgetGlyphListWhenUnused(TGlyphList* List) noexcept {
    if (!List->Unused())
        return;
    auto& Lists = GlyphLists();
    Lists.erase(std::remove(Lists.begin(), Lists.end(), List), Lists.end());
    delete List;
}

// The colour image with its transparent pixels black, and the mask with them set, as the system's image
// lists want a masked image.
void SplitMask(TBitmap& Colour, TBitmap& Mask, TColor MaskColor) {
    const int W = Colour.Width(), H = Colour.Height();
    Mask.SetMonochrome(true);
    Mask.SetSize(W, H);
    HDC ColourDC = Colour.Canvas()->Handle();
    // Copying colour to monochrome sets the pixels that equal the source's background colour and
    // clears the others, which makes MaskColor the mask. Copying the mask back turns set bits into
    // the background colour and clear bits into the text colour. With black and white chosen for
    // these, the AND blackens transparent pixels and leaves the others as they were.
    HDC MaskDC = Mask.Canvas()->Handle();
    ::SetBkColor(ColourDC, static_cast<COLORREF>(ColorToRGB(MaskColor)));
    ::BitBlt(MaskDC, 0, 0, W, H, ColourDC, 0, 0, SRCCOPY);
    ::SetTextColor(ColourDC, RGB(255, 255, 255));
    ::SetBkColor(ColourDC, RGB(0, 0, 0));
    ::BitBlt(ColourDC, 0, 0, W, H, MaskDC, 0, 0, SRCAND);
    Colour.Canvas()->Refresh();
}

} // namespace

int TGlyphList::Allocate(TBitmap* Image, TColor MaskColor) {
    // SplitMask blackens pixels in the bitmap it is given, so it works on a copy and the caller's
    // image keeps its colours.
    TBitmap Colour;
    Colour.Assign(Image);
    TBitmap Mask;
    SplitMask(Colour, Mask, MaskColor);
    // The lowest free slot is taken: with slots 0 and 1 in use and 0 released, the next image
    // replaces the one at 0 and slot 1 stays where it is.
    auto Free = std::find(fUsed.begin(), fUsed.end(), false);
    int Index;
    if (Free == fUsed.end()) {
        Index = Add(&Colour, &Mask);
        // Makes Index a valid entry of the table; it is marked as used below.
        fUsed.resize(static_cast<std::size_t>(Index) + 1, false);
    } else {
        Index = static_cast<int>(Free - fUsed.begin());
        Replace(Index, &Colour, &Mask);
    }
    fUsed[static_cast<std::size_t>(Index)] = true;
    ++fUsedCount;
    return Index;
}

void TGlyphList::Release(int Index) noexcept {
    // Ignores -1, which ReleaseImages passes for states never drawn, and a slot already free, so
    // fUsedCount cannot be lowered twice for one image.
    if (Index < 0 || static_cast<std::size_t>(Index) >= fUsed.size() || !fUsed[static_cast<std::size_t>(Index)])
        return;
    fUsed[static_cast<std::size_t>(Index)] = false;
    --fUsedCount;
}

} // namespace detail

int GlyphImageListCount() noexcept {
    return static_cast<int>(detail::GlyphLists().size());
}

// --- TButtonGlyph ------------------------------------------------------------------------------------------

struct TButtonGlyph::TLayout {
    // Top left corner of the glyph; like TextBounds it already includes the drawing offset.
    TPoint GlyphPos;
    TRect TextBounds;
};

TButtonGlyph::TButtonGlyph() : fGlyph(std::make_unique<TBitmap>()) {
    // Drawing into the bitmap directly, without SetGlyph, must also drop the images cut from it.
    fGlyph->OnChange = {this, &TButtonGlyph::GlyphChanged};
}

TButtonGlyph::~TButtonGlyph() {
    // Slots in a shared list do not free themselves; without this the list would never become
    // unused.
    ReleaseImages();
}

void TButtonGlyph::SetGlyph(TBitmap* Value) {
    if (Value)
        fGlyph->Assign(Value);
    else
        fGlyph->SetSize(0, 0);
    ReleaseImages();
    const int W = fGlyph->Width(), H = fGlyph->Height();
    // A 64x16 strip gives 64 / 16 = 4 images; 80x16 would give 5 and so counts as 1. For 40x16,
    // which is no whole multiple, or an empty glyph, the previous number stays. The size tests
    // also keep the remainder from dividing by zero.
    if (W > 0 && H > 0 && W % H == 0)
        fNumGlyphs = W / H <= 4 ? W / H : 1;
    Changed();
}

void TButtonGlyph::SetNumGlyphs(TNumGlyphs Value) {
    Value = std::clamp(Value, 1, 4);
    if (Value == fNumGlyphs)
        return;
    // The number of images decides the size of each, and with it the shared list, so slots cut for
    // the old number are useless.
    ReleaseImages();
    fNumGlyphs = Value;
    Changed();
}

TSize TButtonGlyph::ImageSize() const noexcept {
    if (fGlyph->Empty())
        return {0, 0};
    // Whole division: a strip 50 wide with 4 images gives 12 each and leaves the last 2 columns
    // unused. A strip narrower than the number of images gives 0, which ImageIndex treats as no
    // image.
    return {fGlyph->Width() / fNumGlyphs, fGlyph->Height()};
}

void TButtonGlyph::GlyphChanged(TObject*) {
    ReleaseImages();
    Changed();
}

void TButtonGlyph::Changed() {
    if (OnChange)
        OnChange(this);
}

void TButtonGlyph::ReleaseImages() noexcept {
    // A null fList means that no image has been made, so there are no slots to return.
    if (!fList)
        return;
    for (int& Index : fIndexes) {
        fList->Release(Index);
        Index = -1;
    }
    // This may delete the list, so fList is cleared at once and the next ImageIndex call finds or
    // creates one again.
    detail::ForgetGlyphListWhenUnused(fList);
    fList = nullptr;
}

// States without an image of their own show the up image (the disabled one greyed when drawn).
int TButtonGlyph::ImageIndex(TButtonState State) {
    const TSize Size = ImageSize();
    if (Size.cx <= 0 || Size.cy <= 0)
        return -1;
    // With 2 images, bsDisabled (1) has its own slice, while bsDown (2) falls back to slice 0.
    const int Slice = State < fNumGlyphs ? State : bsUp;
    // Cached by slice rather than by state, so states that share the up image also share one slot.
    // The reference lets the new index be stored straight into the cache.
    int& Index = fIndexes[Slice];
    if (Index >= 0)
        return Index;
    if (!fList)
        fList = detail::AcquireGlyphList(Size.cx, Size.cy);
    TBitmap Image;
    Image.SetSize(Size.cx, Size.cy);
    Image.Canvas()->CopyRect(Rect(0, 0, Size.cx, Size.cy), fGlyph->Canvas(),
                             Bounds(Slice * Size.cx, 0, Size.cx, Size.cy));
    // The transparent colour is taken from the whole strip, not from the slice just cut, so it is
    // the same for each image.
    Index = fList->Allocate(&Image, fGlyph->TransparentColor());
    return Index;
}

void TButtonGlyph::DrawImage(TCanvas* Canvas, TPoint Pos, TButtonState State) {
    const int Index = ImageIndex(State);
    if (Index < 0)
        return;
    // Only a strip without a disabled image of its own is greyed; from two images on, slice 1
    // already shows the disabled look.
    const bool Greyed = State == bsDisabled && fNumGlyphs < 2;
    fList->Draw(Canvas, Pos.X, Pos.Y, Index, !Greyed);
}

TGlyphTextPlacement PlaceGlyphAndText(const TRect& Client, TSize Glyph, TSize Text, TButtonLayout Layout, int Margin,
                                      int Spacing, bool RoundUp) {
    // Added before halving, it moves an odd pixel: 7 free pixels put the item at 4 instead of 3.
    const int Odd = RoundUp ? 1 : 0;
    const bool Across = Layout == blGlyphLeft || Layout == blGlyphRight;
    // Along the layout's axis glyph and text follow each other; across it each is centred.
    const int Room = Across ? Client.Width() : Client.Height();
    const int GlyphLength = Across ? Glyph.cx : Glyph.cy;
    const int TextLength = Across ? Text.cx : Text.cy;
    // A lone glyph or caption needs no gap. Clearing a Spacing of -1 here also steers it to plain
    // centring instead of the split into thirds.
    if (GlyphLength == 0 || TextLength == 0)
        Spacing = 0;
    // In a room of 100 with a glyph of 16 and text of 48, all 36 free pixels are shared out: (100
    // - 64) / 3 = 12 for each gap. If only Spacing is -1 and Margin is 10, the text is centred in
    // what remains beyond the glyph, with 26 / 2 = 13 on either side. Contents larger than the
    // room can make these values negative.
    if (Margin == -1 && Spacing == -1)
        Margin = Spacing = (Room - GlyphLength - TextLength) / 3;
    else if (Margin == -1)
        Margin = (Room - GlyphLength - Spacing - TextLength + Odd) / 2;
    else if (Spacing == -1)
        Spacing = (Room - Margin - GlyphLength - TextLength) / 2;
    int GlyphAt, TextAt;
    if (Layout == blGlyphLeft || Layout == blGlyphTop) {
        GlyphAt = Margin;
        TextAt = Margin + GlyphLength + Spacing;
    } else {
        // Margin now counts from the far edge and the text comes before the glyph. With room 100,
        // margin and spacing 12, glyph 16 and text 48, the glyph starts at 72 and the text at 12.
        GlyphAt = Room - Margin - GlyphLength;
        TextAt = GlyphAt - Spacing - TextLength;
    }
    const int Cross = Across ? Client.Height() : Client.Width();
    const int GlyphCross = (Cross - (Across ? Glyph.cy : Glyph.cx) + Odd) / 2;
    const int TextCross = (Cross - (Across ? Text.cy : Text.cx) + Odd) / 2;
    const TPoint Origin{Client.Left, Client.Top};
    // Turns a position along the axis and one across it into x and y, so the arithmetic above is
    // written once for all four layouts.
    auto At = [&](int Along, int Centred) {
        return Across ? TPoint{Origin.X + Along, Origin.Y + Centred} : TPoint{Origin.X + Centred, Origin.Y + Along};
    };
    return {At(GlyphAt, GlyphCross), At(TextAt, TextCross)};
}

TButtonGlyph::TLayout TButtonGlyph::CalcLayout(TCanvas* Canvas, const TRect& Client, TPoint Offset,
                                               const AnsiString& Caption, TButtonLayout Layout, int Margin, int Spacing,
                                               UINT BiDiFlags) const {
    TSize Text{0, 0};
    if (!Caption.empty()) {
        // DT_CALCRECT measures without drawing and writes the size back into R. An empty caption
        // skips this and keeps size zero, which makes PlaceGlyphAndText drop the spacing.
        RECT R{0, 0, Client.Width(), 0};
        ::DrawTextA(Canvas->Handle(), Caption.data(), static_cast<int>(Caption.size()), &R, DT_CALCRECT | BiDiFlags);
        Text = {R.right - R.left, R.bottom - R.top};
    }
    // Moving the whole client area shifts glyph and caption together and leaves the gaps between
    // them unchanged.
    const TRect Moved = Bounds(Client.Left + Offset.X, Client.Top + Offset.Y, Client.Width(), Client.Height());
    const TGlyphTextPlacement Place = PlaceGlyphAndText(Moved, ImageSize(), Text, Layout, Margin, Spacing, true);
    return {Place.Glyph, Bounds(Place.Text.X, Place.Text.Y, Text.cx, Text.cy)};
}

TRect TButtonGlyph::Draw(TCanvas* Canvas, const TRect& Client, TPoint Offset, const AnsiString& Caption,
                         TButtonLayout Layout, int Margin, int Spacing, TButtonState State, UINT BiDiFlags) {
    const TLayout L = CalcLayout(Canvas, Client, Offset, Caption, Layout, Margin, Spacing, BiDiFlags);
    DrawImage(Canvas, L.GlyphPos, State);
    if (Caption.empty())
        return L.TextBounds;
    TFont* Font = Canvas->Font();
    // The canvas font is borrowed: its colour is changed for each pass and put back at the end.
    const TColor Saved = Font->Color();
    // Keeps the text from filling its background, which would erase the face and, in a disabled
    // caption, the highlight pass.
    Canvas->Brush()->SetStyle(bsClear);
    auto DrawCaption = [&](TColor Color, int Shift) {
        Font->SetColor(Color);
        RECT R{L.TextBounds.Left + Shift, L.TextBounds.Top + Shift, L.TextBounds.Right + Shift,
               L.TextBounds.Bottom + Shift};
        ::DrawTextA(Canvas->Handle(), Caption.data(), static_cast<int>(Caption.size()), &R,
                    DT_CENTER | DT_VCENTER | BiDiFlags);
    };
    if (State == bsDisabled) {
        // The highlight goes first, one pixel down and right, and the shadow over it. In the other
        // order the highlight would cover parts of the letters.
        DrawCaption(clBtnHighlight, 1);
        DrawCaption(clBtnShadow, 0);
    } else
        DrawCaption(Saved, 0);
    Font->SetColor(Saved);
    return L.TextBounds;
}

// --- TSpeedButton ------------------------------------------------------------------------------------------

TSpeedButton::TSpeedButton(TComponent* AOwner) : TGroupedButton(AOwner), fGlyph(std::make_unique<TButtonGlyph>()) {
    SetBounds(0, 0, 23, 22);
    // The button clicks on its own release, after its down state is settled.
    fControlStyle = {csCaptureMouse, csDoubleClicks};
    // Both a new picture and a new number of images come back through this event, so SetGlyph and
    // SetNumGlyphs need no repaint of their own.
    fGlyph->OnChange = {this, &TSpeedButton::GlyphChanged};
}

TSpeedButton::~TSpeedButton() = default;

void TSpeedButton::GlyphChanged(TObject*) {
    Invalidate();
}

void TSpeedButton::SetFlat(bool Value) {
    detail::ChangeAndInvalidate(*this, fFlat, Value);
}

void TSpeedButton::SetTransparent(bool Value) {
    if (Value == fTransparent)
        return;
    fTransparent = Value;
    detail::ApplyTransparency(*this, Value);
}

void TSpeedButton::SetLayout(TButtonLayout Value) {
    detail::ChangeAndInvalidate(*this, fLayout, Value);
}

void TSpeedButton::SetMargin(int Value) {
    if (Value >= -1)
        detail::ChangeAndInvalidate(*this, fMargin, Value);
}

void TSpeedButton::SetSpacing(int Value) {
    detail::ChangeAndInvalidate(*this, fSpacing, Value);
}

void TSpeedButton::SetMouseInControl(bool Value) {
    if (Value == fMouseInControl)
        return;
    fMouseInControl = Value;
    // Only a flat button looks different under the mouse; a raised one keeps its edge and pattern.
    if (fFlat)
        Invalidate();
}

void TSpeedButton::Dispatch(TMessage& Message) {
    switch (Message.Msg) {
    case CM_BUTTONPRESSED:
        // Sent by TGroupedButton::UpdateExclusive through the parent, so it also reaches the
        // button that sent it; FollowPressedButton skips that case.
        return FollowPressedButton(Message);
    case CM_MOUSEENTER:
        // A disabled button is not marked as hovered, so a flat one gets no raised edge when the
        // mouse enters.
        SetMouseInControl(Enabled());
        return;
    case CM_MOUSELEAVE:
        SetMouseInControl(false);
        return;
    default:
        inherited::Dispatch(Message);
    }
}

TButtonState TSpeedButton::TrackedState(int X, int Y) noexcept {
    // A button that is already down keeps its look wherever the pointer goes; only one that is up
    // follows the pointer in and out.
    if (fDown)
        return bsExclusive;
    return ClientRect().Contains({X, Y}) ? bsDown : bsUp;
}

void TSpeedButton::MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) {
    inherited::MouseDown(Button, Shift, X, Y);
    if (Button != mbLeft || !Enabled())
        return;
    if (!fDown) {
        fState = bsDown;
        Invalidate();
    }
    // Set for a button that is already down too, since its release may bring it up again.
    fDragging = true;
}

void TSpeedButton::MouseMove(TShiftState Shift, int X, int Y) {
    inherited::MouseMove(Shift, X, Y);
    if (!fDragging)
        return;
    const TButtonState New = TrackedState(X, Y);
    if (New != fState) {
        fState = New;
        Invalidate();
    }
}

void TSpeedButton::MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) {
    if (Button == mbLeft && fDragging) {
        // Cleared before Click, so mouse moves handled while a click handler runs no longer change
        // the state.
        fDragging = false;
        const bool Inside = ClientRect().Contains({X, Y});
        if (Inside && GroupIndex() != 0)
            SetDown(!fDown);
        // Read from fDown because SetDown may have refused: a grouped button that is down stays
        // down unless AllowAllUp is set. A release outside gets its resting look back here too.
        fState = fDown ? bsExclusive : bsUp;
        Invalidate();
        // Releasing outside the button cancels the click. Inside, the handler already sees the
        // final Down and State.
        if (Inside)
            Click();
    }
    inherited::MouseUp(Button, Shift, X, Y);
}

void TSpeedButton::DblClick() {
    // A button that is not down drops the double click here.
    if (fDown)
        inherited::DblClick();
}

void TSpeedButton::Paint() {
    // Brings the state in line with Enabled before anything is drawn from it, and ends a press if
    // the button was disabled meanwhile.
    FollowEnabled();
    TCanvas* C = Canvas();
    C->SetFont(Font());
    TRect R = ClientRect();
    // A raised button always has its face; a flat one shows its colour unless it is transparent.
    if (!fFlat || !fTransparent) {
        C->Brush()->SetColor(fFlat ? Color() : clBtnFace);
        C->FillRect(R);
    }
    const bool Pushed = fState == bsDown || fState == bsExclusive;
    RECT Edge{R.Left, R.Top, R.Right, R.Bottom};
    if (!fFlat) {
        ::DrawEdge(C->Handle(), &Edge, Pushed ? EDGE_SUNKEN : EDGE_RAISED, BF_RECT);
        // Leaves out the two-pixel edge: a 23x22 button keeps 19x18 for its contents.
        R = Rect(R.Left + 2, R.Top + 2, R.Right - 2, R.Bottom - 2);
    } else {
        if (fMouseInControl || Pushed)
            ::DrawEdge(C->Handle(), &Edge, Pushed ? BDR_SUNKENOUTER : BDR_RAISEDINNER, BF_RECT);
        // The one-pixel border is left out even when it is not drawn, so the contents do not jump
        // when the mouse enters.
        R = Rect(R.Left + 1, R.Top + 1, R.Right - 1, R.Bottom - 1);
    }
    // A button held down by its group gets a patterned face. On a flat one the pattern disappears
    // while the mouse is over it.
    if (fState == bsExclusive && (!fFlat || !fMouseInControl)) {
        C->Brush()->SetBitmap(AllocPatternBitmap(clBtnFace, clBtnHighlight));
        C->FillRect(R);
        // Takes the pattern off the canvas brush, so it does not carry over into later drawing.
        C->Brush()->SetBitmap(nullptr);
    }
    // Pushed contents move one pixel right and down along with the sunken edge.
    const TPoint Offset = Pushed ? TPoint{1, 1} : TPoint{0, 0};
    fGlyph->Draw(C, R, Offset, Caption(), fLayout, fMargin, fSpacing, fState);
}

// TNumGlyphs is only another name for int, so NumGlyphs passes its type name explicitly.
QUILL_PUBLISHED(TSpeedButton, Property("AllowAllUp", &TSpeedButton::AllowAllUp, &TSpeedButton::SetAllowAllUp),
                Property("Caption", &TSpeedButton::Caption, &TSpeedButton::SetCaption),
                Property("Down", &TSpeedButton::Down, &TSpeedButton::SetDown),
                Property("Flat", &TSpeedButton::Flat, &TSpeedButton::SetFlat),
                Property("Glyph", &TSpeedButton::Glyph, &TSpeedButton::SetGlyph),
                Property("GroupIndex", &TSpeedButton::GroupIndex, &TSpeedButton::SetGroupIndex),
                Property("Layout", &TSpeedButton::Layout, &TSpeedButton::SetLayout),
                Property("Margin", &TSpeedButton::Margin, &TSpeedButton::SetMargin),
                Property("NumGlyphs", &TSpeedButton::NumGlyphs, &TSpeedButton::SetNumGlyphs, "TNumGlyphs"),
                Property("Spacing", &TSpeedButton::Spacing, &TSpeedButton::SetSpacing),
                Property("Transparent", &TSpeedButton::Transparent, &TSpeedButton::SetTransparent));

// --- TTimerSpeedButton -------------------------------------------------------------------------------------

TTimerSpeedButton::TTimerSpeedButton(TComponent* AOwner) : TSpeedButton(AOwner) {}

// Defined here because the header only declares TTimer, and destroying the unique_ptr needs the
// complete type.
TTimerSpeedButton::~TTimerSpeedButton() = default;

void TTimerSpeedButton::SetTimeBtnState(TTimeBtnState Value) {
    if (Value == fTimeBtnState)
        return;
    fTimeBtnState = Value;
    // Taking tbAllowTimer away during a press ends the repeat at once.
    if (!Value.Contains(tbAllowTimer))
        fRepeatTimer.reset();
    Invalidate();
}

TTimer* TTimerSpeedButton::RepeatTimer() const noexcept {
    // The timer object outlives a press, so its existence alone does not mean that a repeat is
    // running.
    return fRepeatTimer && fRepeatTimer->Enabled() ? fRepeatTimer.get() : nullptr;
}

void TTimerSpeedButton::MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) {
    inherited::MouseDown(Button, Shift, X, Y);
    if (Button != mbLeft || !Enabled() || !fTimeBtnState.Contains(tbAllowTimer))
        return;
    // Made on the first press that needs it and then reused by later ones.
    if (!fRepeatTimer) {
        fRepeatTimer = std::make_unique<TTimer>(nullptr);
        fRepeatTimer->OnTimer = {this, &TTimerSpeedButton::TimerExpired};
    }
    // The previous hold may have left the shorter pause in place, so each press starts again with
    // the initial one. By default the first repeat comes after 400 ms and the next ones 100 ms
    // apart.
    fRepeatTimer->SetInterval(fInitRepeatPause);
    fRepeatTimer->SetEnabled(true);
}

void TTimerSpeedButton::MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) {
    // Stopped first, so no tick can add a click while the release is handled. The release itself
    // still clicks when inside: a hold with three repeats gives four clicks.
    StopRepeat();
    inherited::MouseUp(Button, Shift, X, Y);
}

void TTimerSpeedButton::StopRepeat() noexcept {
    if (fRepeatTimer)
        fRepeatTimer->SetEnabled(false);
}

void TTimerSpeedButton::TimerExpired(TObject*) {
    fRepeatTimer->SetInterval(fRepeatPause);
    // With the pointer off the button the tick is skipped but the timer runs on, so repeating
    // resumes when the pointer returns. A button held down by its group shows bsExclusive and does
    // not repeat.
    if (fState != bsDown || !MouseCapture())
        return;
    try {
        Click();
    } catch (...) {
        // Otherwise the next tick would call the failing handler again while the exception is
        // still being reported.
        StopRepeat();
        throw;
    }
}

void TTimerSpeedButton::Paint() {
    inherited::Paint();
    if (!fTimeBtnState.Contains(tbFocusRect))
        return;
    // Three pixels in from each side, which is inside the two-pixel raised edge.
    RECT R{3, 3, Width() - 3, Height() - 3};
    ::DrawFocusRect(Canvas()->Handle(), &R);
}

QUILL_PUBLISHED(TTimerSpeedButton,
                Property("TimeBtnState", &TTimerSpeedButton::TimeBtnState, &TTimerSpeedButton::SetTimeBtnState));
