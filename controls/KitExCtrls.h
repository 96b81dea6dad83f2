// The library's windowless push button: glyph and caption, grouping, a drop-down menu opened on press,
// auto-repeat while held and a flat look that greys its glyph away from the mouse.
#pragma once

#include "platform/win/Buttons.h"
#include "platform/win/Menus.h"
#include "platform/win/Timers.h"
#include "support/KitComponentWin32.h"

#include <array>
#include <memory>

enum TButtonStyle : std::uint8_t { bsAutoDetect, bsWin31, bsNew };
enum TKitDropDownMenuPos : std::uint8_t { dmpBottom, dmpRight };
QUILL_ENUM(TButtonStyle, "bsAutoDetect", "bsWin31", "bsNew");
QUILL_ENUM(TKitDropDownMenuPos, "dmpBottom", "dmpRight");

// The painting state: the four button states and the inactive look of a flat button away from the mouse.
constexpr int KitButtonStateInactive = 4;
constexpr int KitGlyphStates = 5;

// A button's picture: up to five slices side by side (up, disabled, down, exclusive, inactive); a state
// without its slice is derived from the up slice on first use and kept until the glyph changes.
class TKitButtonGlyph : public TObject {
    QUILL_CLASS(TKitButtonGlyph, TObject)

public:
    TKitButtonGlyph();
    ~TKitButtonGlyph() override;

    TBitmap* Glyph() const noexcept { return fGlyph.get(); }
    void SetGlyph(TBitmap* Value);
    int NumGlyphs() const noexcept { return fNumGlyphs; }
    // Values above 5 become 5, below 1 become 1.
    void SetNumGlyphs(int Value);
    bool GrayNewStyle() const noexcept { return fGrayNewStyle; }
    void SetGrayNewStyle(bool Value);
    TColor TransparentColor() const noexcept { return fTransparentColor; }
    // The size of one slice; empty without a glyph.
    TSize ImageSize() const noexcept;
    // The image of a painting state (0 to 4), made on first use; null when there is nothing to draw.
    TBitmap* StateImage(int State);
    // Drops the derived images, so they are made again with the current system colours.
    void Invalidate() noexcept;

    TNotifyEvent OnChange;

private:
    void GlyphChanged(TObject* Sender);
    std::unique_ptr<TBitmap> MakeImage(int State);

    std::unique_ptr<TBitmap> fGlyph;
    std::array<std::unique_ptr<TBitmap>, KitGlyphStates> fImages;
    TColor fTransparentColor = 0xFF00FF;
    int fNumGlyphs = 1;
    bool fGrayNewStyle = true;
};

class TKitExSpeedButton : public TGroupedButton<TKitGraphicControl> {
    QUILL_CLASS(TKitExSpeedButton, TKitGraphicControl)

public:
    explicit TKitExSpeedButton(TComponent* AOwner);
    ~TKitExSpeedButton() override;

    bool Flat() const noexcept { return fFlat; }
    void SetFlat(bool Value);
    bool FlatStandard() const noexcept { return fFlatStandard; }
    void SetFlatStandard(bool Value);
    TButtonStyle Style() const noexcept { return fStyle; }
    void SetStyle(TButtonStyle Value);
    TButtonLayout Layout() const noexcept { return fLayout; }
    void SetLayout(TButtonLayout Value);
    int Margin() const noexcept { return fMargin; }
    // Values below -1 are refused.
    void SetMargin(int Value);
    int Spacing() const noexcept { return fSpacing; }
    void SetSpacing(int Value);
    bool Transparent() const noexcept { return fTransparent; }
    void SetTransparent(bool Value);
    bool MarkDropDown() const noexcept { return fMarkDropDown; }
    void SetMarkDropDown(bool Value);
    TPopupMenu* DropDownMenu() const noexcept { return fDropDownMenu; }
    void SetDropDownMenu(TPopupMenu* Value);
    TKitDropDownMenuPos MenuPosition() const noexcept { return fMenuPosition; }
    void SetMenuPosition(TKitDropDownMenuPos Value) noexcept { fMenuPosition = Value; }
    bool GrayedInactive() const noexcept { return fGrayedInactive; }
    void SetGrayedInactive(bool Value);
    bool AllowTimer() const noexcept { return fAllowTimer; }
    void SetAllowTimer(bool Value);
    unsigned short InitPause() const noexcept { return fInitPause; }
    void SetInitPause(unsigned short Value) noexcept { fInitPause = Value; }
    unsigned short RepeatInterval() const noexcept { return fRepeatInterval; }
    void SetRepeatInterval(unsigned short Value) noexcept { fRepeatInterval = Value; }
    int ModalResult() const noexcept { return fModalResult; }
    void SetModalResult(int Value) noexcept { fModalResult = Value; }
    bool WordWrap() const noexcept { return fWordWrap; }
    void SetWordWrap(bool Value);
    TAlignment Alignment() const noexcept { return fAlignment; }
    void SetAlignment(TAlignment Value);

    TBitmap* Glyph() const noexcept { return fGlyph->Glyph(); }
    void SetGlyph(TBitmap* Value) { fGlyph->SetGlyph(Value); }
    int NumGlyphs() const noexcept { return fGlyph->NumGlyphs(); }
    void SetNumGlyphs(int Value) { fGlyph->SetNumGlyphs(Value); }
    bool GrayNewStyle() const noexcept { return fGlyph->GrayNewStyle(); }
    void SetGrayNewStyle(bool Value) { fGlyph->SetGrayNewStyle(Value); }

    bool MouseInControl() const noexcept { return fMouseInControl; }
    // The repeat timer while it exists; tests fire it.
    TTimer* RepeatTimer() const noexcept { return fRepeatTimer.get(); }
    // The client point the drop-down menu opens at, by MenuPosition and the menu's alignment.
    TPoint DropDownPoint() const;

    void Click() override;
    void WndProc(TMessage& Message) override;

    TNotifyEvent OnMouseEnter;
    TNotifyEvent OnMouseLeave;

protected:
    void Paint() override;
    // Draws glyph, caption and drop-down mark into Rect in the glyph state.
    virtual void PaintGlyph(TCanvas* Canvas, const TRect& Rect, bool DrawMark, int GlyphState);
    void MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) override;
    void MouseMove(TShiftState Shift, int X, int Y) override;
    void MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) override;
    void Notification(TComponent* AComponent, TOperation Operation) override;
    bool IsNewStyle() const noexcept;

private:
    bool Inside(int X, int Y);
    void SetMouseInControl(bool Value);
    void OpenDropDownMenu();
    void RemoveQueuedClicks();
    void TimerTick(TObject* Sender);
    void StopTimer() noexcept;
    int PaintState() const noexcept;
    void DrawFrame(TCanvas* Canvas, TRect& Rect, bool Pressed) const;
    void GlyphChanged(TObject* Sender);

    TButtonStyle fStyle = bsAutoDetect;
    std::unique_ptr<TKitButtonGlyph> fGlyph;
    std::unique_ptr<TBitmap> fOffscreen;
    bool fFlat = false;
    bool fMouseInControl = false;
    TButtonLayout fLayout = blGlyphTop;
    int fSpacing = 1;
    int fMargin = -1;
    int fModalResult = 0;
    bool fTransparent = false;
    bool fMarkDropDown = true;
    TPopupMenu* fDropDownMenu = nullptr;
    TKitDropDownMenuPos fMenuPosition = dmpBottom;
    bool fGrayedInactive = true;
    bool fMenuTracking = false;
    std::unique_ptr<TTimer> fRepeatTimer;
    bool fAllowTimer = false;
    unsigned short fInitPause = 500;
    unsigned short fRepeatInterval = 100;
    bool fFlatStandard = false;
    bool fWordWrap = false;
    TAlignment fAlignment = taCenter;
};
