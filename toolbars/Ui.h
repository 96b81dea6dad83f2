// The current theme: exactly one theme is current from start to end, held by the single nexus, which switches it
// by name and tells the registered themed controls about theme switches and system changes.
#pragma once

#include "toolbars/UiThemes.h"

// Never null. The first use registers the default theme as "Default" and makes it current.
TUiTheme* CurrentTheme();
AnsiString CurrentThemeName();
// Makes the registered theme Name current (the old one released first, the new one acquired) and sends
// UIM_THEMECHANGE phases 1 to 3 with LParam 1. An unregistered name is ignored. When the new theme cannot be
// made, the old one (or else "Default") is made current again before the error passes on.
void SelectTheme(const AnsiString& Name);

// A control is in the list at most once.
void AddThemeChangeNotification(TObject* Control);
void RemoveThemeChangeNotification(TObject* Control);

// Holds the current theme and passes the system-change manager's notifications on to the registered controls.
class TUiNexus : public TObject {
    QUILL_CLASS(TUiNexus, TObject)

public:
    explicit TUiNexus(const AnsiString& Name);
    ~TUiNexus() override;

    TUiTheme* Theme() const noexcept { return fTheme; }
    void SelectTheme(const AnsiString& Name);
    void AddControl(TObject* Control);
    void RemoveControl(TObject* Control);
    void Broadcast(unsigned Msg, std::uintptr_t WParam, std::intptr_t LParam);

    // UIM_SYSCHANGE goes on as UIM_THEMECHANGE with the same phase.
    void Dispatch(TMessage& Message) override;

private:
    // Makes the first of these names that can be made current; the error of a failed switch passes on after it.
    void Recover(const AnsiString& Previous) noexcept;

    TUiTheme* fTheme = nullptr;
    std::vector<TObject*> fControls;
};

// The single nexus.
TUiNexus& UiNexus();
