// The main window's view state: the View items and what they show and hide, the status bar with its clock,
// lock-key panels and hints, and the theme menu.
#include "app/MainMenuCommands.h"
#include "app/StatusBarTexts.h"
#include "app/Unit1.h"

#include "app/BodyStyleWizard.h"
#include "app/FontWizard.h"
#include "app/KeyState.h"
#include "app/MailLinkWizard.h"
#include "app/ScriptWizard.h"
#include "app/UrlLinkWizard.h"

#include "platform/win/Timers.h"

#include "themes/UiThemeModules.h"
#include "toolbars/BarDock.h"
#include "toolbars/BarItem.h"
#include "toolbars/UiContainers.h"
#include "toolbars/UiStatusBars.h"
#include "toolbars/UiSwitcher.h"
#include <shellapi.h>

namespace {

struct TViewEntry {
    const char* Item;
    const char* Control;
};

constexpr TViewEntry kViewEntries[] = {
    {"User1", "TBToolbar1"},    {"ColorPalete1", "TBToolWindow1"}, {"Edit2", "TBToolbar4"},
    {"UiItem86", "UiToolbar1"}, {"Search1", "TBToolbar6"},         {"ManagerTools1", "TBToolWindow2"},
    {"UiItem14", "Panel1"},     {"Standart1", "TBToolbar2"},       {"Status1", "UiStatusBar1"},
};

struct TThemeEntry {
    const char* Item;
    const char* Theme;
};

// The theme is taken from this table, not from the item's caption, which a language file may change.
constexpr TThemeEntry kThemeEntries[] = {
    {"UiItem3", "Default"}, {"UiItem16", "Acro"},   {"UiItem15", "Athen"}, {"UiItem13", "EMoney"},  {"UiItem12", "Eos"},
    {"UiItem11", "Monai"},  {"UiItem10", "Nexos3"}, {"UiItem9", "Nexos4"}, {"UiItem4", "OfficeXP"}, {"UiItem8", "Roma"},
    {"UiItem2", "Stripes"}, {"UiItem7", "Wos"},     {"UiItem6", "Xito"},
};

constexpr char kInitialTheme[] = "OfficeXP";

constexpr TMenuCommand kViewMenuCommands[] = {
    {"User1", &TMainForm::ViewItemClick},     {"ColorPalete1", &TMainForm::ViewItemClick},
    {"Edit2", &TMainForm::ViewItemClick},     {"UiItem86", &TMainForm::ViewItemClick},
    {"Search1", &TMainForm::ViewItemClick},   {"ManagerTools1", &TMainForm::ViewItemClick},
    {"UiItem14", &TMainForm::ViewItemClick},  {"Standart1", &TMainForm::ViewItemClick},
    {"Status1", &TMainForm::ViewItemClick},   {"UiItem3", &TMainForm::ThemeItemClick},
    {"UiItem16", &TMainForm::ThemeItemClick}, {"UiItem15", &TMainForm::ThemeItemClick},
    {"UiItem13", &TMainForm::ThemeItemClick}, {"UiItem12", &TMainForm::ThemeItemClick},
    {"UiItem11", &TMainForm::ThemeItemClick}, {"UiItem10", &TMainForm::ThemeItemClick},
    {"UiItem9", &TMainForm::ThemeItemClick},  {"UiItem4", &TMainForm::ThemeItemClick},
    {"UiItem8", &TMainForm::ThemeItemClick},  {"UiItem2", &TMainForm::ThemeItemClick},
    {"UiItem7", &TMainForm::ThemeItemClick},  {"UiItem6", &TMainForm::ThemeItemClick},
};

template <class T> void ForgetWizard(T*& Global, const TComponent* Owner) {
    if (Global && Global->Owner() == Owner)
        Global = nullptr;
}

} // namespace

// What the window hands out to the application and the wizards' global names are taken back when it goes.
struct TMainForm::TViewState {
    explicit TViewState(TMainForm* AForm) : Form(AForm) {}
    ~TViewState() {
        if (Application->OnHint.Object() == Form)
            Application->OnHint = {};
        ForgetWizard(Form5, Form);
        ForgetWizard(Form8, Form);
        ForgetWizard(Form10, Form);
        ForgetWizard(Form11, Form);
        ForgetWizard(Form12, Form);
    }
    TViewState(const TViewState&) = delete;
    TViewState& operator=(const TViewState&) = delete;

    TMainForm* Form;
    std::unique_ptr<TStatusBarTexts> Texts;
};

std::span<const TMenuCommand> ViewMenuCommands() {
    return kViewMenuCommands;
}

void TMainForm::CreateViewArea() {
    fViewState = std::make_shared<TViewState>(this);

    UiStatusBar1 = new TUiStatusBar(this);
    UiStatusBar1->SetName("UiStatusBar1");
    UiStatusBar1->SetAlign(alBottom);
    UiStatusBar1->SetUseSystemFont(true);
    // Below the bottom dock and the run box.
    UiStatusBar1->SetTop(Height());
    UiStatusBar1->SetParent(this);
    for (const TStatusPanelLayout& Layout : StatusPanels) {
        TUiStatusPanel* Panel = UiStatusBar1->Panels()->Add();
        Panel->SetAlignment(Layout.Centred ? taCenter : taLeftJustify);
        Panel->SetCaption(Layout.DesignText);
        if (Layout.Stretches)
            Panel->SetStretchPriority(1);
        else
            Panel->SetSize(Layout.Size);
    }
    fViewState->Texts = std::make_unique<TStatusBarTexts>(
        [this](int Panel, const AnsiString& Text) { UiStatusBar1->Panels()->Items(Panel)->SetCaption(Text); },
        [this] { return StatusClock ? StatusClock() : Now(); });
    Timer1 = new TTimer(this);
    Timer1->SetName("Timer1");
    Timer1->SetInterval(1000);
    Timer1->OnTimer = {this, &TMainForm::Timer1Timer};
    fViewState->Texts->Tick();
    if (KeyState)
        KeyState->NotifyAll();

    // A bar hidden by its close button, or by anything else, takes its check mark with it.
    for (TBarCustomDockableWindow* Bar : std::initializer_list<TBarCustomDockableWindow*>{
             TBToolbar1, TBToolbar2, TBToolbar4, TBToolbar6, UiToolbar1, TBToolWindow1, TBToolWindow2})
        Bar->OnVisibleChanged = {this, &TMainForm::ViewBarVisibleChanged};

    RegisterThemeModules();
    UiSwitcher1 = new TUiSwitcher(this);
    UiSwitcher1->SetName("UiSwitcher1");
    UiSwitcher1->SetTheme(kInitialTheme);
    // Themes whose painting is not built yet stay listed, disabled.
    for (const TThemeEntry& Entry : kThemeEntries) {
        TBarCustomItem* Item = MenuItem(Entry.Item);
        Item->SetAutoCheck(true);
        Item->SetGroupIndex(static_cast<int>(&Entry - kThemeEntries) + 1);
        Item->SetEnabled(IsThemeRegistered(Entry.Theme));
        // Until the stored marks are restored, the theme the window starts with.
        Item->SetChecked(SameText(Entry.Theme, kInitialTheme));
    }
}

void TMainForm::ShowViewArea() {
    Application->OnHint = {this, &TMainForm::ShowHint};
    SyncViewMenu();
    ::DragAcceptFiles(Handle(), TRUE);
}

void TMainForm::SyncViewMenu() {
    // Bars going with the window tell of it; there are no marks left to set.
    if (ComponentState().Contains(csDestroying))
        return;
    for (const TViewEntry& Entry : kViewEntries) {
        const auto* Shown = As<TControl>(FindComponent(Entry.Control));
        if (TBarCustomItem* Item = MenuItem(Entry.Item))
            Item->SetChecked(Shown && Shown->Visible());
    }
}

void TMainForm::ViewBarVisibleChanged(TObject*) {
    SyncViewMenu();
}

void TMainForm::ViewItemClick(TObject* Sender) {
    const auto* Item = As<TBarCustomItem>(Sender);
    for (const TViewEntry& Entry : kViewEntries)
        if (Item && Item->Name() == Entry.Item)
            if (auto* Control = As<TControl>(FindComponent(Entry.Control)))
                Control->SetVisible(!Control->Visible());
    SyncViewMenu();
}

void TMainForm::SetTheme(const AnsiString& Name) {
    UiSwitcher1->SetTheme(Name);
}

void TMainForm::ThemeItemClick(TObject* Sender) {
    const auto* Clicked = As<TBarCustomItem>(Sender);
    const TThemeEntry* Chosen = nullptr;
    for (const TThemeEntry& Entry : kThemeEntries)
        if (Clicked && Clicked->Name() == Entry.Item)
            Chosen = &Entry;
    if (!Chosen)
        return;
    SetTheme(Chosen->Theme);
    for (const TThemeEntry& Entry : kThemeEntries)
        MenuItem(Entry.Item)->SetChecked(&Entry == Chosen);
}

void TMainForm::ShowHint(TObject*) {
    if (fViewState && fViewState->Texts)
        fViewState->Texts->ShowHint(Application->Hint());
}

// The locks are read again on every tick as well, so a lock switched in another program shows within a second.
void TMainForm::Timer1Timer(TObject*) {
    if (!fViewState)
        return;
    fViewState->Texts->Tick();
    if (KeyState)
        KeyState->NotifyAll();
}
