// The text typed into a list-style combo box to find an item by its beginning: a character typed after a pause
// starts a new search.
#pragma once

#include "platform/core/Types.h"

class TKitItemsSearchs {
public:
    // The pause, in milliseconds, after which typing starts a new search.
    static constexpr unsigned SearchPause = 500;

    const AnsiString& Text() const noexcept { return fText; }
    void SetText(const AnsiString& Value) { fText = Value; }
    // Notes a character typed at Now (milliseconds of the system clock): after a pause the text starts empty.
    void Typing(unsigned Now);
    // Backspace: the last character goes.
    void DropLast() noexcept;

private:
    AnsiString fText;
    unsigned fLastTyped = 0;
};
