// The current theme and the nexus that switches it and passes changes on to the themed controls.
#include "toolbars/Ui.h"

#include "toolbars/UiDefaultTheme.h"

#include <algorithm>
#include <memory>

namespace {

constexpr const char* DefaultThemeName = "Default";

std::unique_ptr<TUiNexus> MakeNexus() {
    // The manager is made first, so that it outlives the nexus and its theme at the end of the run.
    ThemeManager();
    if (!IsThemeRegistered(DefaultThemeName))
        RegisterTheme(DefaultThemeName, UiThemeClass<TUiDefaultTheme>());
    return std::make_unique<TUiNexus>(DefaultThemeName);
}

} // namespace

TUiNexus::TUiNexus(const AnsiString& Name) : fTheme(AcquireTheme(Name)) {
    AddSysChangeNotification(this);
}

TUiNexus::~TUiNexus() {
    RemoveSysChangeNotification(this);
    if (fTheme)
        ReleaseTheme(fTheme);
}

void TUiNexus::SelectTheme(const AnsiString& Name) {
    if (!IsThemeRegistered(Name))
        return;
    const AnsiString Previous = fTheme->Name();
    // Released first: selecting the current name again makes a fresh theme.
    ReleaseTheme(fTheme);
    fTheme = nullptr;
    try {
        fTheme = AcquireTheme(Name);
    } catch (...) {
        Recover(Previous);
        throw;
    }
    for (std::uintptr_t Phase : {uiPhaseBefore, uiPhaseDuring, uiPhaseAfter})
        Broadcast(UIM_THEMECHANGE, Phase, 1);
}

void TUiNexus::Recover(const AnsiString& Previous) noexcept {
    for (const AnsiString& Name : {Previous, AnsiString(DefaultThemeName)}) {
        try {
            fTheme = AcquireTheme(Name);
            return;
        } catch (...) {
            // The next name, then nothing more to try.
        }
    }
}

void TUiNexus::AddControl(TObject* Control) {
    if (std::find(fControls.begin(), fControls.end(), Control) == fControls.end())
        fControls.push_back(Control);
}

void TUiNexus::RemoveControl(TObject* Control) {
    std::erase(fControls, Control);
}

void TUiNexus::Broadcast(unsigned Msg, std::uintptr_t WParam, std::intptr_t LParam) {
    BroadcastToList(fControls, Msg, WParam, LParam);
}

void TUiNexus::Dispatch(TMessage& Message) {
    if (Message.Msg == UIM_SYSCHANGE)
        Broadcast(UIM_THEMECHANGE, Message.WParam, 0);
    else
        inherited::Dispatch(Message);
}

TUiNexus& UiNexus() {
    static const std::unique_ptr<TUiNexus> Nexus = MakeNexus();
    return *Nexus;
}

TUiTheme* CurrentTheme() {
    return UiNexus().Theme();
}

AnsiString CurrentThemeName() {
    return CurrentTheme()->Name();
}

void SelectTheme(const AnsiString& Name) {
    UiNexus().SelectTheme(Name);
}

void AddThemeChangeNotification(TObject* Control) {
    UiNexus().AddControl(Control);
}

void RemoveThemeChangeNotification(TObject* Control) {
    UiNexus().RemoveControl(Control);
}
