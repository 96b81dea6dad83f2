// The main window's view: the View items and the toolbars, tool windows, run box and status bar they show and
// hide, the status bar with its clock, lock-key panels and hints, and the theme menu.
#pragma once

#include "platform/core/DateTime.h"
#include "platform/core/Types.h"

#include <functional>
#include <initializer_list>
#include <memory>

class TBarCustomDockableWindow;
class TForm;
class TObject;
class TStatusBarTexts;
class TTimer;
class TUiStatusBar;
class TUiSwitcher;

// The view's components and the status clock, fields of the main window.
struct TViewComponents {
    TUiStatusBar* UiStatusBar1 = nullptr;
    TTimer* Timer1 = nullptr;
    TUiSwitcher* UiSwitcher1 = nullptr;
    // What the clock panel shows; a test puts its own in place.
    std::function<TDateTime()> StatusClock;
};

class TMainWindowView {
public:
    // What the view asks of the window.
    class THost {
    public:
        // Every lock key's state told again, for the status bar's panels.
        virtual void NotifyLockKeys() = 0;

    protected:
        ~THost() = default;
    };

    TMainWindowView(TForm& Window, TViewComponents& Parts, THost& Host);
    ~TMainWindowView();
    TMainWindowView(const TMainWindowView&) = delete;
    TMainWindowView& operator=(const TMainWindowView&) = delete;

    // The status bar, its clock, the theme menu, and the watch over Bars' visibility for the View marks.
    void Create(std::initializer_list<TBarCustomDockableWindow*> Bars);
    // When the window shows: the hint handler installed, the View marks set after the stored state, and dropped
    // files accepted.
    void Show();

    // Each View item's check mark set to whether its toolbar, tool window, run box or status bar shows.
    void SyncViewMenu();
    void ViewItemClick(TObject* Sender);
    // Makes the registered theme of that name the current one; another name changes nothing.
    void SetTheme(const AnsiString& Name);
    void ThemeItemClick(TObject* Sender);
    // The application's hint handler: the current hint into the status bar.
    void ShowHint(TObject* Sender);
    void Timer1Timer(TObject* Sender);

private:
    void ViewBarVisibleChanged(TObject* Sender);

    TForm& fWindow;
    TViewComponents& fParts;
    THost& fHost;
    std::unique_ptr<TStatusBarTexts> fTexts;
};
