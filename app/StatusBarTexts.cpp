// Status bar texts: the clock and the hint panel.
#include "app/StatusBarTexts.h"

void TStatusBarTexts::Tick() const {
    fWriter(StatusClockPanel, TimeToStr(fClock()));
}

void TStatusBarTexts::ShowHint(const AnsiString& Hint) const {
    fWriter(StatusHintPanel, Hint);
}
