// What the view and menu tests share: the system pinned to fixed answers (with its beeps, sounds and
// armed timers recorded), a control that shows a root item's children through a toolbar-like view, and a
// script of real input steps run from a thread timer, inside whatever modal loop is running meanwhile.
#pragma once

#include "tests/platform/win/TestHost.h"
#include "toolbars/BarItemPopup.h"
#include "toolbars/BarItemSystem.h"

#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace bartest {

// The metrics and text widths of the font that views measure with.
TEXTMETRICA ViewFontMetrics();
int TextWidth(const AnsiString& Caption);

// In force for its lifetime: no animation, no flat menus, keyboard cues on, left-aligned drop-downs, every
// event with a sound. Timers are only recorded, so that nothing fires by the clock: a test fires them.
class TPinnedSystem : public TBarSystem {
public:
    TPinnedSystem() : fPrevious(SetBarSystem(this)) {}
    ~TPinnedSystem() override { SetBarSystem(fPrevious); }

    int MenuShowDelay() override { return 400; }
    bool MenuAnimation() override { return false; }
    bool MenuFade() override { return false; }
    bool FlatMenus() override { return FlatMenusOn; }
    bool KeyboardCues() override { return KeyboardCuesOn; }
    bool MenuDropRightAligned() override { return false; }
    bool EventHasSound(std::string_view) override { return true; }
    void PlayEventSound(std::string_view Event) override { Sounds.emplace_back(Event); }
    void Beep() override { ++Beeps; }
    bool StartTimer(HWND Window, UINT_PTR Id, unsigned Interval) override {
        Timers[{Window, Id}] = Interval;
        return true;
    }
    void StopTimer(HWND Window, UINT_PTR Id) override { Timers.erase({Window, Id}); }
    bool Armed(HWND Window, UINT_PTR Id) const { return Timers.count({Window, Id}) != 0; }

    bool FlatMenusOn = false;
    bool KeyboardCuesOn = true;
    std::vector<std::string> Sounds;
    int Beeps = 0;
    std::map<std::pair<HWND, UINT_PTR>, unsigned> Timers;

private:
    TBarSystem* fPrevious;
};

// A root item's children in a window of their own, worked like a toolbar: the mouse hot-tracks, a press
// on an item enters the view's menu loop.
class TViewHost : public TCustomControl {
    QUILL_CLASS(TViewHost, TCustomControl)

public:
    // A toolbar view (IsToolbar) or a view laid out as a popup's; View may be of a class of the test's own.
    TViewHost(TWinControl* Parent, bool IsToolbar = true, TBarViewClass ViewClass = nullptr);
    ~TViewHost() override;

    TBarRootItem* Root() const noexcept { return fRoot; }
    TBarView* View() const noexcept { return fView; }
    // Adds a child of Root (or of Parent) with the caption and optional style flags.
    TBarCustomItem* AddItem(const AnsiString& Caption, TBarItemStyleFlags Flags = {}, TBarCustomItem* Parent = nullptr);
    TBarSeparatorItem* AddSeparator(TBarCustomItem* Parent = nullptr);
    // Centre of an item's viewer in this control's client coordinates.
    TPoint CentreOf(TBarCustomItem* Item) const;
    // Lays out again and paints into a surface of the control's size.
    std::unique_ptr<testhost::TDibSurface> PaintToSurface();
    int PaintCount() const noexcept { return fPaintCount; }

protected:
    void Paint() override;
    void MouseMove(TShiftState Shift, int X, int Y) override;
    void MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) override;

private:
    TBarRootItem* fRoot;
    TBarView* fView = nullptr;
    int fPaintCount = 0;
};

// An item whose style flags a test sets.
class TFlagItem : public TBarCustomItem {
    QUILL_CLASS(TFlagItem, TBarCustomItem)

public:
    explicit TFlagItem(TComponent* AOwner, TBarItemStyleFlags Add = {}) : TBarCustomItem(AOwner) {
        SetStyleFlags(StyleFlags() + Add);
    }
};

// Input steps delivered one per tick of a thread timer: the mouse is moved by setting the cursor position
// (which the loop reads with each message), buttons and keys go through the system's input queue, so that
// they reach the menu loop or the application exactly as a user's would. Checks run between steps, inside
// whatever loop is running then.
class TMenuScript {
public:
    TMenuScript() = default;
    ~TMenuScript();
    TMenuScript(const TMenuScript&) = delete;
    TMenuScript& operator=(const TMenuScript&) = delete;

    TMenuScript& MoveTo(TControl* Control, TPoint ClientPoint);
    // A screen point known only when the step runs (an item in a popup opened by an earlier step).
    TMenuScript& MoveTo(std::function<TPoint()> ScreenPoint);
    TMenuScript& Press(TMouseButton Button = mbLeft);
    TMenuScript& Release(TMouseButton Button = mbLeft);
    // Moves there, then presses and releases.
    TMenuScript& Click(TControl* Control, TPoint ClientPoint);
    // Presses and releases a key, with Shift held around it.
    TMenuScript& Key(WORD VirtualKey, TShiftState Shift = {});
    // Types a character as a keyboard would deliver it.
    TMenuScript& Type(char Ch);
    // Lets the timer of a popup view's kind tick through the real message path; the step fails when the
    // timer is not armed.
    TMenuScript& FireTimer(std::function<TBarView*()> View, TBarViewTimer Kind);
    TMenuScript& Then(std::function<void()> Check);
    TMenuScript& PostQuit(int ExitCode);
    TMenuScript& TakeCapture(HWND Window);

    // Runs the steps while Body runs (Body may enter a menu loop; so may the steps), then until every step
    // has run, and handles what they left in the queue. A loop still running well after the last step is
    // ended by taking its capture away, and the script records it.
    void Run(const std::function<void()>& Body = {});

    int StepsRun() const noexcept { return fNext; }
    bool AllStepsRun() const noexcept { return fNext == static_cast<int>(fSteps.size()); }
    // A step failed (a timer fired that was not armed) or a loop did not end by itself.
    const std::vector<std::string>& Failures() const noexcept { return fFailures; }

private:
    static void CALLBACK Tick(HWND, UINT, UINT_PTR, DWORD);
    void Step();
    void Add(std::function<void()> Action) { fSteps.push_back(std::move(Action)); }

    std::vector<std::function<void()>> fSteps;
    int fNext = 0;
    int fIdleTicks = 0;
    UINT_PTR fTimer = 0;
    bool fLeftHeld = false;
    bool fRightHeld = false;
    std::vector<std::string> fFailures;
};

} // namespace bartest
