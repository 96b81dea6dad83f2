// Status bar texts: the clock and the hint panel.
#include "app/StatusBarTexts.h"

#include <algorithm>

void TStatusBarTexts::Tick() const {
    fWriter(StatusClockPanel, TimeToStr(fClock()));
}

void TStatusBarTexts::ShowHint(const AnsiString& Hint) const {
    fWriter(StatusHintPanel, Hint);
}

int ClockPanelSize(const std::function<int(const AnsiString&)>& TextWidth) {
    const TStatusPanelLayout& Clock = StatusPanels[StatusClockPanel];
    const int DesignWidth = TextWidth(Clock.DesignText);
    int Widest = DesignWidth;
    // A morning and an evening time with two-digit hours: the widest of the twelve- and twenty-four-hour formats.
    for (unsigned short Hour : {11, 23})
        Widest = std::max(Widest, TextWidth(TimeToStr(EncodeTime(Hour, 59, 59, 0))));
    return Clock.Size + Widest - DesignWidth;
}
