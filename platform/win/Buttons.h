// Speed buttons: the glyph object that draws a button's picture and caption (with images kept in image
// lists shared by all glyphs of one size), TSpeedButton and the auto-repeating TTimerSpeedButton.
#pragma once

#include "platform/win/Controls.h"
#include "platform/win/ImgList.h"

#include <memory>

class TTimer;

enum TButtonLayout : std::uint8_t { blGlyphLeft, blGlyphRight, blGlyphTop, blGlyphBottom };
// The state a button is drawn in; the ordinals index the images of a glyph strip.
enum TButtonState : std::uint8_t { bsUp, bsDisabled, bsDown, bsExclusive };
// How many images a glyph strip holds side by side: 1 to 4.
using TNumGlyphs = int;

QUILL_ENUM(TButtonLayout, "blGlyphLeft", "blGlyphRight", "blGlyphTop", "blGlyphBottom");
QUILL_ENUM(TButtonState, "bsUp", "bsDisabled", "bsDown", "bsExclusive");

namespace detail {
class TGlyphList;
}

// Where a button's glyph and caption go in Client: along the layout's axis one after the other, Margin from the
// edge the glyph is at (-1 centres the pair) and Spacing apart (-1 spreads the free space into three equal gaps),
// across it each centred. RoundUp gives the odd pixel that centring leaves to the far side.
struct TGlyphTextPlacement {
    TPoint Glyph;
    TPoint Text;
};
TGlyphTextPlacement PlaceGlyphAndText(const TRect& Client, TSize Glyph, TSize Text, TButtonLayout Layout, int Margin,
                                      int Spacing, bool RoundUp);

// A button's picture: a strip of up to four images (up, disabled, down, exclusive) whose bottom-left pixel
// is the transparent colour. Each state's image is made on first use into an image list shared by every
// glyph of the same size; a state without its own image falls back to the up image (disabled: drawn
// greyed). The glyph gives its images back when it changes or goes.
class TButtonGlyph : public TObject {
    QUILL_CLASS(TButtonGlyph, TObject)

public:
    TButtonGlyph();
    ~TButtonGlyph() override;

    TBitmap* Glyph() const noexcept { return fGlyph.get(); }
    // Copies Value (null empties the glyph). When its width is a whole multiple of its height, NumGlyphs
    // becomes that multiple if it is at most 4, else 1.
    void SetGlyph(TBitmap* Value);
    TNumGlyphs NumGlyphs() const noexcept { return fNumGlyphs; }
    // Values outside 1..4 are taken as the nearest.
    void SetNumGlyphs(TNumGlyphs Value);
    // The size of one image; zero without a glyph.
    TSize ImageSize() const noexcept;

    // Places image and caption in Client by Layout, Margin (-1 centres) and Spacing (-1 spreads the free
    // space into three equal gaps), moved by Offset, and draws them in State. The caption is drawn in the
    // canvas font over a clear brush; a disabled one embossed. Returns the caption's rectangle.
    TRect Draw(TCanvas* Canvas, const TRect& Client, TPoint Offset, const AnsiString& Caption, TButtonLayout Layout,
               int Margin, int Spacing, TButtonState State, UINT BiDiFlags = 0);

    // Called after the glyph or the number of images changed.
    TNotifyEvent OnChange;

private:
    struct TLayout;
    TLayout CalcLayout(TCanvas* Canvas, const TRect& Client, TPoint Offset, const AnsiString& Caption,
                       TButtonLayout Layout, int Margin, int Spacing, UINT BiDiFlags) const;
    void DrawImage(TCanvas* Canvas, TPoint Pos, TButtonState State);
    int ImageIndex(TButtonState State);
    void ReleaseImages() noexcept;
    void GlyphChanged(TObject* Sender);
    void Changed();

    std::unique_ptr<TBitmap> fGlyph;
    TNumGlyphs fNumGlyphs = 1;
    detail::TGlyphList* fList = nullptr;
    int fIndexes[4] = {-1, -1, -1, -1};
};

// How many shared glyph image lists exist right now (a leak check for tests).
int GlyphImageListCount() noexcept;

// The down state of a windowless button and its group: buttons of one GroupIndex (not 0) on the same parent act
// as radio buttons. The one that goes down tells the others (CM_BUTTONPRESSED with the group index and itself);
// another button of the same kind and group goes up when both are down and takes over the sender's AllowAllUp.
// TBase is the control class the button derives from.
template <class TBase> class TGroupedButton : public TBase {
public:
    explicit TGroupedButton(TComponent* AOwner) : TBase(AOwner) {}

    bool AllowAllUp() const noexcept { return fAllowAllUp; }
    // Passed on to the other buttons of the group.
    void SetAllowAllUp(bool Value) {
        if (Value == fAllowAllUp)
            return;
        fAllowAllUp = Value;
        UpdateExclusive();
    }
    int GroupIndex() const noexcept { return fGroupIndex; }
    void SetGroupIndex(int Value) {
        if (Value == fGroupIndex)
            return;
        fGroupIndex = Value;
        UpdateExclusive();
    }
    bool Down() const noexcept { return fDown; }
    // Outside a group a button is never down; a down button goes up only when AllowAllUp.
    void SetDown(bool Value) {
        if (fGroupIndex == 0)
            Value = false;
        if (Value == fDown || (fDown && !fAllowAllUp))
            return;
        fDown = Value;
        fState = Value ? bsExclusive : bsUp;
        this->Invalidate();
        if (Value)
            UpdateExclusive();
    }
    TButtonState State() const noexcept { return fState; }

protected:
    // Tells the other buttons of the parent that this one went down in its group.
    void UpdateExclusive() {
        if (fGroupIndex == 0 || !this->Parent())
            return;
        TMessage Message{CM_BUTTONPRESSED, static_cast<std::uintptr_t>(fGroupIndex),
                         reinterpret_cast<std::intptr_t>(this), 0};
        this->Parent()->Broadcast(Message);
    }
    // Answers another button's CM_BUTTONPRESSED.
    void FollowPressedButton(const TMessage& Message) {
        auto* Sender = dynamic_cast<TGroupedButton*>(reinterpret_cast<TObject*>(Message.LParam));
        if (Message.WParam != static_cast<std::uintptr_t>(fGroupIndex) || !Sender || Sender == this)
            return;
        if (Sender->fDown && fDown) {
            fDown = false;
            fState = bsUp;
            this->Invalidate();
        }
        fAllowAllUp = Sender->fAllowAllUp;
    }
    // A disabled button shows disabled and stops tracking the mouse; an enabled one leaving that state shows
    // down (exclusive) or up again.
    void FollowEnabled() noexcept {
        if (!this->Enabled()) {
            fState = bsDisabled;
            fDragging = false;
        } else if (fState == bsDisabled) {
            fState = fDown && fGroupIndex != 0 ? bsExclusive : bsUp;
        }
    }

    TButtonState fState = bsUp;
    bool fDown = false;
    // The left button went down on this button and is still held.
    bool fDragging = false;

private:
    bool fAllowAllUp = false;
    int fGroupIndex = 0;
};

// A windowless push button with a glyph and a caption, in a group (GroupIndex) or alone.
class TSpeedButton : public TGroupedButton<TGraphicControl> {
    QUILL_CLASS(TSpeedButton, TGraphicControl)

public:
    explicit TSpeedButton(TComponent* AOwner);
    ~TSpeedButton() override;

    bool Flat() const noexcept { return fFlat; }
    void SetFlat(bool Value);
    // A transparent flat button leaves its face to what lies behind it; a raised one always has a face.
    bool Transparent() const noexcept { return fTransparent; }
    void SetTransparent(bool Value);
    TBitmap* Glyph() const noexcept { return fGlyph->Glyph(); }
    void SetGlyph(TBitmap* Value) { fGlyph->SetGlyph(Value); }
    TNumGlyphs NumGlyphs() const noexcept { return fGlyph->NumGlyphs(); }
    void SetNumGlyphs(TNumGlyphs Value) { fGlyph->SetNumGlyphs(Value); }
    TButtonLayout Layout() const noexcept { return fLayout; }
    void SetLayout(TButtonLayout Value);
    // Pixels from the edge to the glyph; -1 centres. Values below -1 are ignored.
    int Margin() const noexcept { return fMargin; }
    void SetMargin(int Value);
    int Spacing() const noexcept { return fSpacing; }
    void SetSpacing(int Value);
    // True while the mouse is over the button (tracked for flat buttons).
    bool MouseInControl() const noexcept { return fMouseInControl; }

    using inherited::Click;
    void Dispatch(TMessage& Message) override;

protected:
    void Paint() override;
    void MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) override;
    void MouseMove(TShiftState Shift, int X, int Y) override;
    void MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) override;
    void DblClick() override;
    // The glyph object, for descendants that paint on their own.
    TButtonGlyph* ButtonGlyph() const noexcept { return fGlyph.get(); }
    // The state a mouse move with the button held shows.
    TButtonState TrackedState(int X, int Y) noexcept;

    bool fMouseInControl = false;

private:
    void GlyphChanged(TObject* Sender);
    void SetMouseInControl(bool Value);

    std::unique_ptr<TButtonGlyph> fGlyph;
    bool fFlat = false;
    bool fTransparent = true;
    TButtonLayout fLayout = blGlyphLeft;
    int fMargin = -1;
    int fSpacing = 4;
};

enum TTimeBtnStateItem : std::uint8_t { tbFocusRect, tbAllowTimer };
using TTimeBtnState = TSet<TTimeBtnStateItem>;
QUILL_ENUM(TTimeBtnStateItem, "tbFocusRect", "tbAllowTimer");

// A speed button that, with tbAllowTimer, clicks again and again while it is held: first after
// InitRepeatPause, then every RepeatPause milliseconds, while the pointer stays on it. With tbFocusRect it
// shows a focus rectangle.
class TTimerSpeedButton : public TSpeedButton {
    QUILL_CLASS(TTimerSpeedButton, TSpeedButton)

public:
    explicit TTimerSpeedButton(TComponent* AOwner);
    ~TTimerSpeedButton() override;

    TTimeBtnState TimeBtnState() const noexcept { return fTimeBtnState; }
    void SetTimeBtnState(TTimeBtnState Value);
    unsigned InitRepeatPause() const noexcept { return fInitRepeatPause; }
    void SetInitRepeatPause(unsigned Value) noexcept { fInitRepeatPause = Value; }
    unsigned RepeatPause() const noexcept { return fRepeatPause; }
    void SetRepeatPause(unsigned Value) noexcept { fRepeatPause = Value; }

    // The repeat timer while the button is held with tbAllowTimer, else null; tests fire it.
    TTimer* RepeatTimer() const noexcept;

protected:
    void Paint() override;
    void MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) override;
    void MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) override;

private:
    void TimerExpired(TObject* Sender);
    void StopRepeat() noexcept;

    TTimeBtnState fTimeBtnState;
    unsigned fInitRepeatPause = 400;
    unsigned fRepeatPause = 100;
    std::unique_ptr<TTimer> fRepeatTimer;
};
