// Writing a colour-cache table a row at a time, and the contrast step in the form the tables' formulas use it: what
// every colour-cache theme's table is built with. Portable.
#pragma once

#include "themes/UiColorCache.h"
#include "toolbars/UiUtils.h"

// Fill, text and frame of an item row.
struct TUiItemRow {
    TColor Fill;
    TColor Text;
    TColor Frame;
};

// Frame, caption fill and caption text of a window row.
struct TUiWindowRow {
    TColor Frame;
    TColor CaptionFill;
    TColor CaptionText;
};

class TUiColorTableWriter {
public:
    explicit TUiColorTableWriter(TUiColorTable& Table) noexcept : fTable(Table) {}

    void Button(TUiButtonState State, const TUiItemRow& Row) noexcept { Put(ButtonItemSlot, State, Row); }
    void Menu(TUiMenuState State, const TUiItemRow& Row) noexcept { Put(MenuItemSlot, State, Row); }
    void FloatWindow(int Row, const TUiWindowRow& Colors) noexcept { PutWindow(FloatWindowSlot, Row, Colors); }
    void DockPanelFrame(int Row, const TUiWindowRow& Colors) noexcept { PutWindow(DockPanelFrameSlot, Row, Colors); }

private:
    template <class State, class SlotOf> void Put(SlotOf Slot, State S, const TUiItemRow& Row) noexcept {
        fTable[Slot(S, TUiColorKind::Fill)] = Row.Fill;
        fTable[Slot(S, TUiColorKind::Text)] = Row.Text;
        fTable[Slot(S, TUiColorKind::Frame)] = Row.Frame;
    }
    template <class SlotOf> void PutWindow(SlotOf Slot, int Row, const TUiWindowRow& Colors) noexcept {
        fTable[Slot(Row, TUiWindowColorKind::Frame)] = Colors.Frame;
        fTable[Slot(Row, TUiWindowColorKind::CaptionFill)] = Colors.CaptionFill;
        fTable[Slot(Row, TUiWindowColorKind::CaptionText)] = Colors.CaptionText;
    }

    TUiColorTable& fTable;
};

// C moved away from Background until they differ by Threshold; system colours come back resolved.
inline TColor Contrasted(TColor C, TColor Background, int Threshold) {
    EnsureContrast(C, Background, Threshold);
    return C;
}
