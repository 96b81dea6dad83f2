// The system-change manager: the state every theme reads, recomputed from the system, and the notification of
// colour, display, visual-style and option changes through a hidden window.
#include "toolbars/UiThemes.h"

#include "platform/core/Exceptions.h"
#include "platform/win/ExceptionSink.h"
#include "toolbars/BarCommonWin32.h"
#include "toolbars/UiUtilsWin32.h"
#include "toolbars/UiUxThemes.h"

#include <vssym32.h>

#include <algorithm>
#include <memory>

// Keeps the display flags, style handles and colours in globals and recomputes them together
// whenever the system or an option changes. A message to the hidden window passes through
// WindowProc to HandleMessage, which refreshes the globals before it broadcasts, so receivers
// already see the new values. SetOptions takes the same two steps. The single manager is created
// by the first call to ThemeManager and lives in a static slot.
bool LowColorDisplay = false;
bool FaceColorIsWhite = false;
bool VisualStylesActive = false;
// The handles are null while closed. Each recomputation closes and reopens them, so read them from
// here at each use and keep no copies.
HTHEME ButtonTheme = nullptr;
HTHEME ScrollBarTheme = nullptr;
HTHEME RebarTheme = nullptr;
HTHEME ToolbarTheme = nullptr;
HTHEME WindowTheme = nullptr;
HTHEME ComboBoxTheme = nullptr;
HTHEME ExplorerBarTheme = nullptr;
HTHEME StatusTheme = nullptr;
HTHEME SpinTheme = nullptr;
TColor ToolbarFaceColor = clBtnFace;
TColor ToolbarTextColor = clBtnText;
// UpdateMenuColors sets this flag and the two menu colours together; they are meant to be read as
// a set.
bool FlatMenuStyleOn = false;
TColor MenuBackColor = clMenu;
TColor MenuTextColor = clMenuText;

namespace {

constexpr const char* ManagerWindowClass = "QuillUiThemeManager";
constexpr int FewestFullColorBits = 12;

// Points at the global itself, so that one loop can open or close the handles in place.
struct TStyleHandle {
    HTHEME* Handle;
    const wchar_t* ClassName;
};

// In the order in which they are opened and closed.
const TStyleHandle StyleHandles[] = {
    {&ButtonTheme, L"BUTTON"},           {&ScrollBarTheme, L"SCROLLBAR"}, {&RebarTheme, L"REBAR"},
    {&ToolbarTheme, L"TOOLBAR"},         {&WindowTheme, L"WINDOW"},       {&ComboBoxTheme, L"COMBOBOX"},
    {&ExplorerBarTheme, L"EXPLORERBAR"}, {&StatusTheme, L"STATUS"},       {&SpinTheme, L"SPIN"},
};

void RegisterManagerWindowClass(WNDPROC Procedure) {
    // The static runs the registration once per process. A failure is remembered too, so later
    // calls throw without trying again.
    static const bool Registered = [Procedure] {
        WNDCLASSA Class{};
        Class.lpfnWndProc = Procedure;
        Class.hInstance = ::GetModuleHandleA(nullptr);
        Class.lpszClassName = ManagerWindowClass;
        return ::RegisterClassA(&Class) != 0;
    }();
    if (!Registered)
        throw EOutOfResources("Out of system resources");
}

void UpdateScreenFlags() {
    HDC Screen = ::GetDC(nullptr);
    // Colour depth is bits per pixel times planes: 8 x 1 counts as low colour, 16 x 1 does not.
    LowColorDisplay = ::GetDeviceCaps(Screen, BITSPIXEL) * ::GetDeviceCaps(Screen, PLANES) < FewestFullColorBits;
    ::ReleaseDC(nullptr, Screen);
    FaceColorIsWhite = ::GetSysColor(COLOR_BTNFACE) == 0xFFFFFF;
}

// An option that contradicts the system wins; otherwise the system's own setting is followed.
// Reads the toolbar colours, so these must be up to date before the call.
void UpdateMenuColors(int FlatMenuOption) {
    const bool SystemFlatMenus = FlatMenusActive();
    if (SystemFlatMenus && FlatMenuOption == umoFlatMenusOff) {
        FlatMenuStyleOn = false;
        MenuBackColor = ToolbarFaceColor;
        MenuTextColor = ToolbarTextColor;
    } else if (!SystemFlatMenus && FlatMenuOption == umoFlatMenusOn) {
        FlatMenuStyleOn = true;
        MenuBackColor = clWindow;
        MenuTextColor = clWindowText;
    } else {
        FlatMenuStyleOn = SystemFlatMenus;
        MenuBackColor = clMenu;
        MenuTextColor = clMenuText;
    }
}

std::unique_ptr<TUiThemeManager>& ManagerSlot() {
    static std::unique_ptr<TUiThemeManager> Manager;
    return Manager;
}

} // namespace

TUiThemeManager::TUiThemeManager() {
    RegisterManagerWindowClass(&TUiThemeManager::WindowProc);
    // A hidden top-level window: the system broadcasts colour, display and style changes only to those.
    fWindow = ::CreateWindowExA(WS_EX_TOOLWINDOW, ManagerWindowClass, "", WS_POPUP, 0, 0, 0, 0, nullptr, nullptr,
                                ::GetModuleHandleA(nullptr), nullptr);
    // Messages sent during creation arrive before the user data is set; WindowProc then finds null
    // and leaves them to the default procedure.
    if (!fWindow)
        throw EOutOfResources("Out of system resources");
    ::SetWindowLongPtrA(fWindow, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
    // Needs fWindow, on which OpenStyles opens the style handles.
    UpdateVariables();
}

// The user data is cleared first, so that messages sent by DestroyWindow no longer reach an object
// that is being destroyed.
TUiThemeManager::~TUiThemeManager() {
    ::SetWindowLongPtrA(fWindow, GWLP_USERDATA, 0);
    ::DestroyWindow(fWindow);
    CloseStyles();
}

LRESULT CALLBACK TUiThemeManager::WindowProc(HWND Window, UINT Msg, WPARAM WParam, LPARAM LParam) {
    if (auto* Manager = reinterpret_cast<TUiThemeManager*>(::GetWindowLongPtrA(Window, GWLP_USERDATA)))
        GuardCallback(Manager, [&] { Manager->HandleMessage(Msg, WParam); });
    // Reached for handled messages as well; HandleMessage only observes and supplies no result.
    return ::DefWindowProcA(Window, Msg, WParam, LParam);
}

void TUiThemeManager::HandleMessage(UINT Msg, WPARAM WParam) {
    switch (Msg) {
    case WM_SYSCOLORCHANGE:
    case WM_DISPLAYCHANGE:
    case WM_THEMECHANGED:
        // A change of visual style makes open theme handles stale, so they are reopened before
        // anyone is told to repaint.
        UpdateVariables();
        SendSysChange();
        break;
    // Activation alters none of the globals, so it is passed on without recomputing them.
    case WM_ACTIVATEAPP:
        Broadcast(UIM_SYSCHANGE, WParam ? uiPhaseAppActivated : uiPhaseAppDeactivated, 0);
        break;
    default:
        break;
    }
}

// The list doesn't own its objects, so each must be removed before it is destroyed. Duplicates are
// kept: an object added twice is notified twice and needs two removals.
void TUiThemeManager::AddNotification(TObject* Obj) {
    fNotifyList.push_back(Obj);
}

void TUiThemeManager::RemoveNotification(TObject* Obj) {
    const auto Found = std::find(fNotifyList.begin(), fNotifyList.end(), Obj);
    if (Found != fNotifyList.end())
        fNotifyList.erase(Found);
}

std::intptr_t TUiThemeManager::Broadcast(unsigned Msg, std::uintptr_t WParam, std::intptr_t LParam) {
    return BroadcastToList(fNotifyList, Msg, WParam, LParam);
}

void TUiThemeManager::SendSysChange() {
    if (fNotifyList.empty())
        return;
    // Each phase goes through the whole list before the next begins, so in the second phase every
    // receiver has had the chance to react to the first.
    for (std::uintptr_t Phase : {uiPhaseBefore, uiPhaseDuring, uiPhaseAfter})
        Broadcast(UIM_SYSCHANGE, Phase, 0);
}

// The order matters: old handles are closed before new ones are opened, the toolbar colours need
// the open toolbar handle, and the menu colours may copy the toolbar colours.
void TUiThemeManager::UpdateVariables() {
    RecreateStockObjects();
    UpdateScreenFlags();
    CloseStyles();
    OpenStyles();
    // Back to the system colours first, so that nothing from the previous style survives when
    // styles are now inactive.
    ToolbarFaceColor = clBtnFace;
    ToolbarTextColor = clBtnText;
    if (VisualStylesActive) {
        GetStyleColor(ToolbarTheme, 0, 0, TMT_FILLCOLOR, ToolbarFaceColor);
        GetStyleColor(ToolbarTheme, 0, 0, TMT_TEXTCOLOR, ToolbarTextColor);
    }
    UpdateMenuColors(fFlatMenuOption);
}

// Every handle is closed, whatever VisualStylesActive said when it was opened, before the library goes.
void TUiThemeManager::CloseStyles() {
    // The global is nulled before its handle is closed, so it never holds a closed one, and a
    // repeated call finds only nulls.
    for (const TStyleHandle& Style : StyleHandles)
        CloseStyle(std::exchange(*Style.Handle, nullptr));
    FreeUxTheme();
}

void TUiThemeManager::OpenStyles() {
    VisualStylesActive = false;
    // Loading comes last in the test, so the library isn't loaded when styles are switched off.
    if (!IsXPOrLater() || !fVisualStylesEnabled || !LoadUxTheme())
        return;
    try {
        // The handles are opened even if this is false. A non-null handle therefore doesn't prove
        // that styles are active; VisualStylesActive does.
        VisualStylesActive = UseThemes();
        for (const TStyleHandle& Style : StyleHandles)
            *Style.Handle = OpenStyle(fWindow, Style.ClassName);
    } catch (...) {
        // A failing style library leaves the classic look, not a broken manager.
        CloseStyles();
        VisualStylesActive = false;
    }
}

void TUiThemeManager::SetOptions(bool VisualStylesEnabled, int FlatMenuOption) {
    // Setting the values already in force costs no recomputation and notifies nobody.
    if (VisualStylesEnabled == fVisualStylesEnabled && FlatMenuOption == fFlatMenuOption)
        return;
    fVisualStylesEnabled = VisualStylesEnabled;
    fFlatMenuOption = FlatMenuOption;
    UpdateVariables();
    SendSysChange();
}

TUiThemeManager& ThemeManager() {
    // If the constructor throws, the slot stays empty and the next call tries again.
    std::unique_ptr<TUiThemeManager>& Manager = ManagerSlot();
    if (!Manager)
        Manager = std::make_unique<TUiThemeManager>();
    return *Manager;
}

void AddSysChangeNotification(TObject* Obj) {
    ThemeManager().AddNotification(Obj);
}

void RemoveSysChangeNotification(TObject* Obj) {
    ThemeManager().RemoveNotification(Obj);
}

// SetOptions takes both options at once, so the one not addressed is passed with its current
// value. For umoVisualStyles 0 means enabled and anything else disabled; an unknown index is
// ignored.
void SetThemeManagerOption(int Index, int Value) {
    TUiThemeManager& Manager = ThemeManager();
    if (Index == umoFlatMenus)
        Manager.SetOptions(Manager.fVisualStylesEnabled, Value);
    else if (Index == umoVisualStyles)
        Manager.SetOptions(Value == 0, Manager.fFlatMenuOption);
}

int GetThemeManagerOption(int Index) {
    const TUiThemeManager& Manager = ThemeManager();
    if (Index == umoFlatMenus)
        return Manager.FlatMenuOption();
    if (Index == umoVisualStyles)
        return Manager.VisualStylesEnabled() ? 0 : umoVisualStylesOff;
    // Marks an index that is neither of the two options.
    return -1;
}

std::intptr_t BroadcastToList(const std::vector<TObject*>& List, unsigned Msg, std::uintptr_t WParam,
                              std::intptr_t LParam) {
    TMessage Message{Msg, WParam, LParam, 0};
    // Handlers may add or remove objects while the broadcast runs. The copy keeps the iteration
    // valid, and the search in the live list skips objects removed meanwhile, which may already be
    // destroyed. Objects added during the broadcast are not reached.
    const std::vector<TObject*> Snapshot = List;
    for (TObject* Obj : Snapshot)
        if (std::find(List.begin(), List.end(), Obj) != List.end())
            Obj->Dispatch(Message);
    return Message.Result;
}
