// The settings of a library button held in a property of another component; copied onto a button they set
// its caption, state, hint and, for the library buttons, hot tracking.
#pragma once

#include "platform/win/Graphics.h"

#include <memory>

class TKitButtonPersistent : public TPersistent {
    QUILL_CLASS(TKitButtonPersistent, TPersistent)

public:
    TKitButtonPersistent();
    ~TKitButtonPersistent() override;

    bool Visible() const noexcept { return fVisible; }
    void SetVisible(bool Value);
    bool Flat() const noexcept { return fFlat; }
    void SetFlat(bool Value);
    bool Enabled() const noexcept { return fEnabled; }
    void SetEnabled(bool Value);
    const AnsiString& Caption() const noexcept { return fCaption; }
    void SetCaption(const AnsiString& Value);
    bool HotTrack() const noexcept { return fHotTrack; }
    void SetHotTrack(bool Value);
    const AnsiString& Hint() const noexcept { return fHint; }
    void SetHint(const AnsiString& Value);
    bool ShowHint() const noexcept { return fShowHint; }
    void SetShowHint(bool Value);
    TFont* HotTrackFont() const noexcept { return fHotTrackFont.get(); }
    void SetHotTrackFont(TFont* Value);

    // Raised after every change.
    TNotifyEvent OnChange;

protected:
    // Onto a push or speed button (and the library's kinds of them); anything else is an assign error.
    void AssignTo(TPersistent* Dest) override;

private:
    template <class T> void Store(T& Field, const T& Value);
    void Changed();
    void FontChanged(TObject* Sender);

    bool fVisible = true;
    bool fFlat = true;
    bool fEnabled = true;
    AnsiString fCaption;
    bool fHotTrack = true;
    AnsiString fHint;
    bool fShowHint = false;
    std::unique_ptr<TFont> fHotTrackFont;
};
