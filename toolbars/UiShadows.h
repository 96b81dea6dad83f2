// The drop shadows of themed popup menus: translucent strip windows placed just beneath a popup (and the
// item that opened it) in z-order. TShadow is one strip, TShadows the set that one popup casts.
#pragma once

#include "platform/win/Controls.h"
#include "toolbars/UiShadowRamps.h"

#include <array>
#include <cstdint>
#include <memory>

// One strip: a top-level window that the mouse passes through, made translucent in the way its Style says.
class TShadow : public TCustomControl {
    QUILL_CLASS(TShadow, TCustomControl)

public:
    // Hidden, without owner, its bounds Rect (screen coordinates), its style chosen from what the system
    // offers (plain with NoTranslucency).
    TShadow(const TRect& Rect, std::uint8_t Opacity, bool NoTranslucency, TShadowEdges Edges);

    std::uint8_t Opacity() const noexcept { return fOpacity; }
    TShadowEdges Edges() const noexcept { return fEdges; }
    TShadowStyle Style() const noexcept { return fStyle; }
    // Takes effect when the window is made after it is set.
    bool SaveBits() const noexcept { return fSaveBits; }
    void SetSaveBits(bool Value) noexcept { fSaveBits = Value; }

    // A layered strip hands its ramp to the system once; the other styles draw when they erase.
    void Render();

    // --- Virtual operations added to those of the control ---------------------------------------------------
    // Fills Pixels (Width x Height 32-bit words, rows from the top) with the strip's alpha values.
    virtual void FillBuffer(std::uint32_t* Pixels) = 0;

protected:
    void CreateParams(TCreateParams& Params) override;
    void WndProc(TMessage& Message) override;

private:
    void BlendBackground(HDC DC);

    std::uint8_t fOpacity;
    TShadowEdges fEdges;
    TShadowStyle fStyle;
    bool fSaveBits = false;
};

// A strip lying under a rectangle.
class THorzShadow : public TShadow {
    QUILL_CLASS(THorzShadow, TShadow)

public:
    using TShadow::TShadow;
    void FillBuffer(std::uint32_t* Pixels) override;
};

// A strip lying right of a rectangle.
class TVertShadow : public TShadow {
    QUILL_CLASS(TVertShadow, TShadow)

public:
    using TShadow::TShadow;
    void FillBuffer(std::uint32_t* Pixels) override;
};

// The strips that one popup casts; a set is never moved: the popup makes a new one when it moves.
class TShadows {
public:
    // R1 the opening item (empty for none), R2 the popup, both in screen coordinates. A low-colour display,
    // or a system without any translucency, gets strips half as wide, opaque on the low-colour display.
    TShadows(const TRect& R1, const TRect& R2, int Size, std::uint8_t Opacity, bool LowColour);
    // The strips go in reverse order, and their windows with them.
    ~TShadows();
    TShadows(const TShadows&) = delete;
    TShadows& operator=(const TShadows&) = delete;

    // Shows every strip directly beneath InsertAfter, without taking the activation.
    void Show(HWND InsertAfter);

    bool SaveBits() const noexcept { return fSaveBits; }
    // In the order V1, H1, V2, H2, V3, H3; absent strips are null.
    TShadow* Strip(std::size_t Slot) const noexcept { return fStrips[Slot].get(); }

private:
    bool fSaveBits = false;
    std::array<std::unique_ptr<TShadow>, 6> fStrips;
};

// What the system offers for translucency, bound when the module starts. A test may put other facts in
// force (null: the bound ones) to reach every style.
const TShadowTranslucency& ShadowTranslucency() noexcept;
void SetShadowTranslucency(const TShadowTranslucency* Facts) noexcept;
