// The main window's View items, status bar and theme menu.
#include "app/MainWindowView.h"

#include "app/NamedComponents.h"
#include "app/StatusBarTexts.h"
#include "platform/win/Forms.h"
#include "platform/win/ShellLibrary.h"
#include "platform/win/Timers.h"
#include "themes/UiThemeModules.h"
#include "toolbars/BarCommonWin32.h"
#include "toolbars/BarDock.h"
#include "toolbars/UiStatusBars.h"
#include "toolbars/UiSwitcher.h"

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

} // namespace

TMainWindowView::TMainWindowView(TForm& Window, TViewComponents& Parts, THost& Host)
    : fWindow(Window), fParts(Parts), fHost(Host) {}

// The hint handler the view handed to the application is taken back when it goes.
TMainWindowView::~TMainWindowView() {
    if (Application->OnHint.Object() == this)
        Application->OnHint = {};
}

void TMainWindowView::Create(std::initializer_list<TBarCustomDockableWindow*> Bars) {
    TUiStatusBar* Status = Named<TUiStatusBar>(&fWindow, "UiStatusBar1");
    fParts.UiStatusBar1 = Status;
    Status->SetAlign(alBottom);
    Status->SetUseSystemFont(true);
    // Below the bottom dock and the run box.
    Status->SetTop(fWindow.Height());
    Status->SetParent(&fWindow);
    const TMemoryDC Measuring(DefaultToolbarFont()->Handle());
    const int ClockSize =
        ClockPanelSize([&Measuring](const AnsiString& Text) { return MeasureTextWidth(Measuring, Text, false); });
    for (const TStatusPanelLayout& Layout : StatusPanels) {
        TUiStatusPanel* Panel = Status->Panels()->Add();
        Panel->SetAlignment(Layout.Centred ? taCenter : taLeftJustify);
        Panel->SetCaption(Layout.DesignText);
        if (Layout.Stretches)
            Panel->SetStretchPriority(1);
        else
            Panel->SetSize(&Layout == &StatusPanels[StatusClockPanel] ? ClockSize : Layout.Size);
    }
    fTexts = std::make_unique<TStatusBarTexts>(
        [Status](int Panel, const AnsiString& Text) { Status->Panels()->Items(Panel)->SetCaption(Text); },
        [this] { return fParts.StatusClock ? fParts.StatusClock() : Now(); });
    fParts.Timer1 = Named<TTimer>(&fWindow, "Timer1");
    fParts.Timer1->SetInterval(1000);
    fParts.Timer1->OnTimer = {this, &TMainWindowView::Timer1Timer};
    fTexts->Tick();
    fHost.NotifyLockKeys();

    // A bar hidden by its close button, or by anything else, takes its check mark with it.
    for (TBarCustomDockableWindow* Bar : Bars)
        Bar->OnVisibleChanged = {this, &TMainWindowView::ViewBarVisibleChanged};

    RegisterThemeModules();
    fParts.UiSwitcher1 = Named<TUiSwitcher>(&fWindow, "UiSwitcher1");
    fParts.UiSwitcher1->SetTheme(kInitialTheme);
    // Themes whose painting is not built yet stay listed, disabled.
    for (const TThemeEntry& Entry : kThemeEntries) {
        TBarCustomItem* Item = MenuItemOf(fWindow, Entry.Item);
        Item->SetAutoCheck(true);
        Item->SetGroupIndex(static_cast<int>(&Entry - kThemeEntries) + 1);
        Item->SetEnabled(IsThemeRegistered(Entry.Theme));
        // Until the stored marks are restored, the theme the window starts with.
        Item->SetChecked(SameText(Entry.Theme, kInitialTheme));
    }
}

void TMainWindowView::Show() {
    Application->OnHint = {this, &TMainWindowView::ShowHint};
    SyncViewMenu();
    AcceptDroppedFiles(fWindow.Handle(), true);
}

void TMainWindowView::SyncViewMenu() {
    // Bars going with the window tell of it; there are no marks left to set.
    if (fWindow.ComponentState().Contains(csDestroying))
        return;
    for (const TViewEntry& Entry : kViewEntries) {
        const auto* Shown = As<TControl>(fWindow.FindComponent(Entry.Control));
        if (TBarCustomItem* Item = MenuItemOf(fWindow, Entry.Item))
            Item->SetChecked(Shown && Shown->Visible());
    }
}

void TMainWindowView::ViewBarVisibleChanged(TObject*) {
    SyncViewMenu();
}

void TMainWindowView::ViewItemClick(TObject* Sender) {
    if (const TViewEntry* Entry = EntryOfSender(kViewEntries, &TViewEntry::Item, Sender))
        if (auto* Control = As<TControl>(fWindow.FindComponent(Entry->Control)))
            Control->SetVisible(!Control->Visible());
    SyncViewMenu();
}

void TMainWindowView::SetTheme(const AnsiString& Name) {
    fParts.UiSwitcher1->SetTheme(Name);
}

void TMainWindowView::ThemeItemClick(TObject* Sender) {
    const TThemeEntry* Chosen = EntryOfSender(kThemeEntries, &TThemeEntry::Item, Sender);
    if (!Chosen)
        return;
    SetTheme(Chosen->Theme);
    for (const TThemeEntry& Entry : kThemeEntries)
        MenuItemOf(fWindow, Entry.Item)->SetChecked(&Entry == Chosen);
}

void TMainWindowView::ShowHint(TObject*) {
    if (fTexts)
        fTexts->ShowHint(Application->Hint());
}

// The locks are read again on every tick as well, so a lock switched in another program shows within a second.
void TMainWindowView::Timer1Timer(TObject*) {
    if (!fTexts)
        return;
    fTexts->Tick();
    fHost.NotifyLockKeys();
}
