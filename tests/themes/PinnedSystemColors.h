// What the colour-table tests share: a scheme of pinned system colours that ColorToRGB answers while a test runs, so
// a table is computed from known colours.
#pragma once

#include "platform/core/Colors.h"

#include <gtest/gtest.h>

namespace pinned {

struct TScheme {
    TColor Face, Shadow, Text, Light, Window, WindowText, WindowFrame, MenuText, Highlight, HighlightText, GrayText;
};

// The classic grey scheme with a navy selection.
constexpr TScheme Classic{0xC0C0C0, 0x808080, 0x000000, 0xFFFFFF, 0xFFFFFF, 0x000000,
                          0x000000, 0x000000, 0x800000, 0xFFFFFF, 0x808080};

inline const TScheme* Pinned = &Classic;

inline TColor PinnedSystemColor(TColor Color) noexcept {
    switch (Color & 0xFF) {
    case 15:
        return Pinned->Face;
    case 16:
        return Pinned->Shadow;
    case 18:
        return Pinned->Text;
    case 20:
        return Pinned->Light;
    case 5:
        return Pinned->Window;
    case 8:
        return Pinned->WindowText;
    case 6:
        return Pinned->WindowFrame;
    case 7:
        return Pinned->MenuText;
    case 13:
        return Pinned->Highlight;
    case 14:
        return Pinned->HighlightText;
    case 17:
        return Pinned->GrayText;
    default:
        return 0x123456;
    }
}

// Pins the classic scheme for the test's life; a test may pin another one.
class PinnedColors : public ::testing::Test {
protected:
    PinnedColors() : fSaved(SetColorToRGBHook(&PinnedSystemColor)) {}
    ~PinnedColors() override {
        SetColorToRGBHook(fSaved);
        Pinned = &Classic;
    }

    void Pin(const TScheme& Scheme) {
        fScheme = Scheme;
        Pinned = &fScheme;
    }

private:
    TColorToRGBHook fSaved;
    TScheme fScheme = Classic;
};

} // namespace pinned
