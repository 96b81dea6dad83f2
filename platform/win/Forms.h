// Forms and the application: TCustomForm/TForm (top-level windows, modal showing, closing), THintWindow,
// TApplication (message loop, exception handling, hints, key routing), TScreen and TMouse, and the
// globals Application, Screen and Mouse.
#pragma once

#include "platform/core/Exceptions.h"
#include "platform/win/Controls.h"

#include <functional>
#include <memory>
#include <optional>
#include <vector>

class TStrings;
class TStringList;

// --- Forms --------------------------------------------------------------------------------------------

enum TBorderIcon : std::uint8_t { biSystemMenu, biMinimize, biMaximize, biHelp };
using TBorderIcons = TSet<TBorderIcon>;
enum TFormStyle : std::uint8_t { fsNormal, fsMDIChild, fsMDIForm, fsStayOnTop };
enum TPosition : std::uint8_t {
    poDesigned,
    poDefault,
    poDefaultPosOnly,
    poDefaultSizeOnly,
    poScreenCenter,
    poDesktopCenter,
    poMainFormCenter,
    poOwnerFormCenter
};
enum TWindowState : std::uint8_t { wsNormal, wsMinimized, wsMaximized };
enum TCloseAction : std::uint8_t { caNone, caHide, caFree, caMinimize };

using TModalResult = int;
constexpr TModalResult mrNone = 0;
constexpr TModalResult mrOk = IDOK;
constexpr TModalResult mrCancel = IDCANCEL;
constexpr TModalResult mrAbort = IDABORT;
constexpr TModalResult mrRetry = IDRETRY;
constexpr TModalResult mrIgnore = IDIGNORE;
constexpr TModalResult mrYes = IDYES;
constexpr TModalResult mrNo = IDNO;
constexpr TModalResult mrAll = mrNo + 1;
constexpr TModalResult mrNoToAll = mrAll + 1;
constexpr TModalResult mrYesToAll = mrNoToAll + 1;

using TCloseEvent = TEvent<void(TObject* Sender, TCloseAction& Action)>;
using TShortCutEvent = TEvent<void(unsigned short Key, TShiftState Shift, bool& Handled)>;
// Sees a window's messages before it handles them; true ends the handling.
using TWindowHook = TEvent<bool(TMessage& Message)>;

// The hooks of one window, in the order they were added; a hook is added once however often it is asked for.
class TWindowHooks {
public:
    void Add(const TWindowHook& Hook);
    void Remove(const TWindowHook& Hook);
    // True when a hook ended the message's handling.
    bool Run(TMessage& Message) const;

private:
    std::vector<TWindowHook> fHooks;
};

class TCustomForm : public TWinControl {
    QUILL_CLASS(TCustomForm, TWinControl)

public:
    // An empty form (no stored description is read): a form class builds its controls in its own
    // constructor, inside a TLoadingScope, as a stored form would be read.
    explicit TCustomForm(TComponent* AOwner);
    ~TCustomForm() override;

    // Runs OnCreate once; CreateForm and the end of loading call it.
    void AfterConstruction();

    TFormBorderStyle BorderStyle() const noexcept { return fBorderStyle; }
    void SetBorderStyle(TFormBorderStyle Value);
    TBorderIcons BorderIcons() const noexcept { return fBorderIcons; }
    void SetBorderIcons(TBorderIcons Value);
    TFormStyle FormStyle() const noexcept { return fFormStyle; }
    void SetFormStyle(TFormStyle Value);
    TPosition Position() const noexcept { return fPosition; }
    void SetPosition(TPosition Value) { fPosition = Value; }
    TWindowState WindowState() const noexcept { return fWindowState; }
    void SetWindowState(TWindowState Value);
    bool KeyPreview() const noexcept { return fKeyPreview; }
    void SetKeyPreview(bool Value) noexcept { fKeyPreview = Value; }
    bool Active() const noexcept { return fActive; }
    // A form that is only looked at (a splash window) shows without taking the activation from the window that
    // has it: under Wine activating a window and handing the activation back costs its caption's drawing, the
    // focus changes and their server requests.
    bool ShowActivated() const noexcept { return fShowActivated; }
    void SetShowActivated(bool Value) noexcept { fShowActivated = Value; }
    // The canvas OnPaint draws on, bound to the paint DC while the form paints.
    TCanvas* Canvas() const noexcept { return fCanvas.get(); }

    TWinControl* ActiveControl() const noexcept { return fActiveControl; }
    // Raises EInvalidOperation when Control cannot take the focus while the form is showing.
    void SetActiveControl(TWinControl* Control);
    void FocusControl(TWinControl* Control);
    // Called when a control of this form gets the focus: runs the exit and enter events.
    void SetFocusedControl(TWinControl* Control);
    // Forgets the active and focused control when Control (or a parent of it) leaves the form.
    void ControlRemoving(TControl* Control) noexcept;
    void SetFocus() override;

    void Show();
    // Shows the form modally: other windows are disabled until ModalResult is set (by code, or by Close
    // as mrCancel) and CloseQuery agrees; returns ModalResult. Goes through the dialogs' test hook.
    TModalResult ShowModal();
    TModalResult ModalResult() const noexcept { return fModalResult; }
    void SetModalResult(TModalResult Value) noexcept { fModalResult = Value; }
    bool Modal() const noexcept { return fModal; }
    void Close();
    virtual bool CloseQuery();
    // Frees the form once the messages in the queue are handled.
    void Release();

    // Updates the actions the form owns (at any depth); the application does it when idle.
    void UpdateActions();
    // The key routing asks the form for its shortcuts (OnShortCut, then the actions it owns).
    virtual bool IsShortCut(unsigned short Key, TShiftState Shift);

    TNotifyEvent OnCreate;
    TNotifyEvent OnDestroy;
    TNotifyEvent OnShow;
    TNotifyEvent OnHide;
    TNotifyEvent OnActivate;
    TNotifyEvent OnDeactivate;
    TNotifyEvent OnPaint;
    TCloseEvent OnClose;
    TCloseQueryEvent OnCloseQuery;
    TShortCutEvent OnShortCut;

    // Hooks see the form's messages before it handles them, as the application window's hooks see its own; one
    // that returns true ends the handling. A control that follows a message only top-level windows get (a drive
    // coming or going) watches its form here: subclassing the form's window would cost every later message of
    // the form a window-property read, a server round trip under Wine.
    void HookMessages(TWindowHook Hook);
    void UnhookMessages(TWindowHook Hook);

    void Dispatch(TMessage& Message) override;
    // Before its window exists, a form of its own has the client area its frame will leave, so a client size
    // set in code (ClientWidth, ClientHeight) is the one the window gets.
    TRect ClientRect() override;

protected:
    void CreateParams(TCreateParams& Params) override;
    void CreateWnd() override;
    void UpdateShowing() override;
    void PaintWindow(HDC DC) override;
    void Loaded() override;
    // OnDestroy runs here while the form is complete (or from the destructor of a form not deleted).
    void BeforeDestruction() override;
    virtual void DoShow();
    virtual void DoHide();
    virtual void DoClose(TCloseAction& Action);
    virtual void Activate();
    virtual void Deactivate();
    virtual void Paint();

private:
    friend class TApplication;
    void PlaceOnShow();
    HWND OwnerWindow();
    void ApplyWindowRole();
    void ApplyWindowState();
    void SetActive(bool Value);
    TModalResult RunModalLoop();
    void CloseModal();

    TFormBorderStyle fBorderStyle = bsSizeable;
    TBorderIcons fBorderIcons{biSystemMenu, biMinimize, biMaximize};
    TFormStyle fFormStyle = fsNormal;
    TPosition fPosition = poDesigned;
    TWindowState fWindowState = wsNormal;
    bool fKeyPreview = false;
    bool fShowActivated = true;
    bool fActive = false;
    bool fModal = false;
    bool fCreated = false;
    bool fDestroyAnnounced = false;
    bool fPlaced = false;
    bool fAboutToShow = false; // its OnShow handler runs, the window is not shown yet
    TModalResult fModalResult = mrNone;
    HWND fModalOwner = nullptr; // the window that was active when ShowModal was called
    TWinControl* fActiveControl = nullptr;
    TWinControl* fFocusedControl = nullptr;
    std::unique_ptr<TCanvas> fCanvas;
    TWindowHooks fMessageHooks;
};

class TForm : public TCustomForm {
    QUILL_CLASS(TForm, TCustomForm)

public:
    explicit TForm(TComponent* AOwner) : TCustomForm(AOwner) {}
};

// --- Hints ----------------------------------------------------------------------------------------------

// A small pop-up window that shows a hint text.
class THintWindow : public TCustomControl {
    QUILL_CLASS(THintWindow, TCustomControl)

public:
    explicit THintWindow(TComponent* AOwner);

    // Shows Hint in Rect (screen coordinates) without taking the activation.
    virtual void ActivateHint(TRect Rect, const AnsiString& AHint);
    // The rectangle (at the origin) that fits AHint, wrapped at MaxWidth.
    virtual TRect CalcHintRect(int MaxWidth, const AnsiString& AHint);
    void ReleaseHandle();

protected:
    void CreateParams(TCreateParams& Params) override;
    void Paint() override;
};

// --- Screen and mouse ----------------------------------------------------------------------------------

class TScreen : public TComponent {
    QUILL_CLASS(TScreen, TComponent)

public:
    explicit TScreen(TComponent* AOwner);
    ~TScreen() override;

    int FormCount() const noexcept { return static_cast<int>(fForms.size()); }
    TCustomForm* Forms(int Index) const;
    TCustomForm* ActiveForm() const noexcept { return fActiveForm; }
    TWinControl* ActiveControl() const noexcept { return fActiveControl; }

    // The cursor of the whole program; crDefault lets each control show its own.
    TCursor Cursor() const noexcept { return fCursor; }
    void SetCursor(TCursor Value);
    HCURSOR Cursors(TCursor Index);
    // Adds or replaces a cursor; the screen destroys the handles it was given.
    void SetCursors(TCursor Index, HCURSOR Handle);

    // The installed font families, sorted.
    TStrings* Fonts();
    int PixelsPerInch() const noexcept { return fPixelsPerInch; }
    // The screen's size, the monitors, the desktop and the work area are asked of the system once and kept while
    // the application window is there to hear of a change (WM_DISPLAYCHANGE, WM_SETTINGCHANGE): under Wine every
    // asking checks the display settings, three requests to its server.
    int Width() const noexcept;
    int Height() const noexcept;
    int MonitorCount() const noexcept;
    TRect DesktopRect() const noexcept;
    // The primary monitor's work area; a test may pin it.
    TRect WorkAreaRect() const noexcept;
    // The work area of the monitor nearest to R (screen coordinates); the primary monitor's with one monitor or a
    // pinned work area.
    TRect WorkAreaNearest(const TRect& R) const noexcept;
    void SetWorkAreaOverride(std::optional<TRect> Value) noexcept { fWorkAreaOverride = Value; }
    // Where the facts above are asked for: the system by default; a test may put in its own.
    struct TSystemReadings {
        std::function<int(int Index)> Metric;
        std::function<bool(RECT& Area)> WorkArea;
    };
    void SetSystemReadings(TSystemReadings Value);
    // Forgets the kept facts: the display or the work area changed.
    void DisplayChanged() noexcept;

private:
    friend class TCustomForm;
    void AddForm(TCustomForm* Form);
    void RemoveForm(TCustomForm* Form);
    void SetActiveForm(TCustomForm* Form);
    void SetActiveControl(TWinControl* Control);
    HCURSOR SystemCursor(const char* Id);
    int KeptMetric(int Index) const noexcept;

    std::vector<TCustomForm*> fForms;
    TCustomForm* fActiveForm = nullptr;
    TWinControl* fActiveControl = nullptr;
    TCursor fCursor = crDefault;
    std::vector<std::pair<TCursor, HCURSOR>> fCursorList;
    // The system's shared cursors, by their resource id; they are not destroyed.
    std::vector<std::pair<const char*, HCURSOR>> fSystemCursors;
    std::unique_ptr<TStringList> fFonts;
    int fPixelsPerInch = 96;
    std::optional<TRect> fWorkAreaOverride;
    TSystemReadings fReadings;
    mutable std::vector<std::pair<int, int>> fKeptMetrics;
    mutable std::optional<TRect> fKeptWorkArea;
};

// Sets Screen->Cursor for a scope and puts the previous cursor back.
class TScreenCursorGuard {
public:
    explicit TScreenCursorGuard(TCursor Cursor = crHourGlass);

private:
    struct TRestore {
        TCursor Saved;
        void operator()() const;
    };

    TScopeGuard<TRestore> fRestore;
};

class TMouse {
public:
    // Lines per wheel notch (-1: a page); a test may pin it.
    int WheelScrollLines() const noexcept;
    void SetWheelScrollLines(std::optional<int> Value) noexcept { fWheelScrollLines = Value; }
    // Pixels the mouse moves with a button held before a pending drag starts.
    int DragThreshold() const noexcept { return fDragThreshold; }
    void SetDragThreshold(int Value) noexcept { fDragThreshold = Value; }
    TPoint CursorPos() const noexcept;
    void SetCursorPos(TPoint Value) noexcept;
    HWND Capture() const noexcept;
    void SetCapture(HWND Value) noexcept;

private:
    std::optional<int> fWheelScrollLines;
    int fDragThreshold = 5;
};

// --- Application -----------------------------------------------------------------------------------------

using TMessageEvent = TEvent<void(MSG& Msg, bool& Handled)>;
using TIdleEvent = TEvent<void(TObject* Sender, bool& Done)>;
using TExceptionEvent = TEvent<void(TObject* Sender, Exception& E)>;
// Shows an exception that no OnException handler took; the default is a message box.
using TExceptionShower = std::function<void(const Exception& E)>;

// Run by the first TApplication::Initialize before its own work. A unit with start-up work of its own installs
// its routine at module start, keeps the one it replaced and calls that first.
using TStartUpProc = void (*)();
extern TStartUpProc StartUpHook;

class TApplication : public TComponent {
    QUILL_CLASS(TApplication, TComponent)

public:
    explicit TApplication(TComponent* AOwner);
    ~TApplication() override;

    // Runs the start-up hook, makes the application window and reads the locale's formats; once.
    void Initialize();
    // Makes a form owned by the application; the first one becomes the main form.
    template <class T> void CreateForm(T** Reference) {
        T* Form = new T(this);
        if (Reference)
            *Reference = Form;
        FormCreated(Form);
    }
    // Shows the main form and handles messages until Terminate; a new Run starts a fresh loop.
    void Run();
    void Terminate();
    bool Terminated() const noexcept { return fTerminated; }
    // Handles every message waiting in the queue, then returns.
    void ProcessMessages();
    // Handles one message, or waits for the next one after idle processing when there is none.
    void HandleMessage();
    // Passes the exception being handled (inside a catch block) to OnException or the shower;
    // EAbort is silent.
    void HandleException(TObject* Sender) noexcept;
    void ShowException(const Exception& E);
    void SetExceptionShower(TExceptionShower Shower) { fShower = std::move(Shower); }
    // A message box through the dialogs' test hook.
    int MessageBox(const AnsiString& Text, const AnsiString& Caption, unsigned Flags = MB_OK);
    // The window that owns message boxes and dialogs: the active form, else the application window.
    HWND DialogOwner();

    HWND Handle();
    bool HandleAllocated() const noexcept { return fHandle != nullptr; }
    TCustomForm* MainForm() const noexcept { return fMainForm; }
    const AnsiString& Title() const noexcept { return fTitle; }
    void SetTitle(const AnsiString& Value);
    AnsiString ExeName() const;
    bool Active() const noexcept { return fActive; }
    bool ShowMainForm() const noexcept { return fShowMainForm; }
    void SetShowMainForm(bool Value) noexcept { fShowMainForm = Value; }

    // Hooks see the messages of the application window before it handles them; a hook that
    // returns true ends the handling.
    void HookMainWindow(TWindowHook Hook);
    void UnhookMainWindow(TWindowHook Hook);

    // Key routing of the message loop: shortcuts and dialog keys reach the controls' CN_ handlers.
    bool IsShortCut(unsigned short Key, TShiftState Shift);
    bool IsKeyMsg(MSG& Msg);
    // Modeless system dialogs (find, replace) open while the loop runs: their keys (Tab, Enter, Escape)
    // go through IsDialogMessage.
    void AddDialogWindow(HWND Dialog);
    void RemoveDialogWindow(HWND Dialog);
    // Keeps the user's input (keys, the mouse, system commands such as closing) from a window and its controls
    // while the program is busy with it, as disabling it would, but leaves it enabled: a window manager hands the
    // keyboard back to a window a moment after a dialog over it closed, and a window disabled then refuses it for
    // good. Holds nest; the program's message loop drops what they hold.
    void HoldInput(HWND Window);
    void ReleaseInput(HWND Window);

    // Hints.
    const AnsiString& Hint() const noexcept { return fHint; }
    void SetHint(const AnsiString& Value);
    bool ShowHint() const noexcept { return fShowHint; }
    void SetShowHint(bool Value);
    TColor HintColor() const noexcept { return fHintColor; }
    void SetHintColor(TColor Value) noexcept { fHintColor = Value; }
    int HintPause() const noexcept { return fHintPause; }
    void SetHintPause(int Value) noexcept { fHintPause = Value; }
    int HintHidePause() const noexcept { return fHintHidePause; }
    void SetHintHidePause(int Value) noexcept { fHintHidePause = Value; }
    void CancelHint();
    // Shows the hint of Control now (what the hint timer does after HintPause).
    void ActivateHint(TPoint CursorPos);
    THintWindow* HintWindow() const noexcept { return fHintWindow; }
    // The part before "|" (short) and after it (long; the whole text without "|").
    static AnsiString GetShortHint(const AnsiString& Hint);
    static AnsiString GetLongHint(const AnsiString& Hint);

    TMessageEvent OnMessage;
    TNotifyEvent OnActivate;
    TNotifyEvent OnDeactivate;
    TIdleEvent OnIdle;
    TExceptionEvent OnException;
    TNotifyEvent OnHint;
    TShortCutEvent OnShortCut;

    // Called by the message loop when the mouse rests: tracks the control under the mouse for hints.
    void DoMouseIdle();

protected:
    void Notification(TComponent* AComponent, TOperation Operation) override;

private:
    friend struct TApplicationTestAccess;
    friend class TCustomForm;
    void FormCreated(TCustomForm* Form);
    bool ProcessMessage(MSG& Msg);
    bool IsDialogMsg(MSG& Msg);
    bool IsHeldInput(const MSG& Msg) const;
    void Idle(const MSG& Msg);
    void WndProc(TMessage& Message);
    static LRESULT CALLBACK AppWndProc(HWND Wnd, UINT Msg, WPARAM WParam, LPARAM LParam);
    void SetActive(bool Value);
    void HintTimerExpired();
    void StartHintTimer(int Delay);
    void StopHintTimer();
    void SetHintControl(TControl* Control);

    HWND fHandle = nullptr;
    TCustomForm* fMainForm = nullptr;
    AnsiString fTitle;
    bool fTerminated = false;
    bool fActive = false;
    bool fShowMainForm = true;
    bool fInitialized = false;
    TExceptionShower fShower;
    TWindowHooks fWindowHooks;
    std::vector<HWND> fDialogWindows;
    std::vector<HWND> fInputHeld; // once per hold
    AnsiString fHint;
    bool fShowHint = true;
    TColor fHintColor = clInfoBk;
    int fHintPause = 500;
    int fHintHidePause = 2500;
    TControl* fHintControl = nullptr;
    THintWindow* fHintWindow = nullptr;
    // Where the shown hint stays up, in screen coordinates.
    TRect fHintCursorRect;
    bool fHintTimerRunning = false;
    bool fHintShowing = false;
};

extern TApplication* Application;
extern TScreen* Screen;
extern TMouse* Mouse;
