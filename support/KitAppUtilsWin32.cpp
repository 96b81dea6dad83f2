// Settings routines of the form storage that need the windows.
#include "support/KitAppUtilsWin32.h"

#include "platform/core/Files.h"
#include "platform/core/Format.h"
#include "platform/win/Forms.h"
#include "support/KitAppUtils.h"
#include "support/RtlFileUtilsWin32.h"

namespace {

TKitWindowPlacement FromWin32(const WINDOWPLACEMENT& WP) {
    return {WP.flags,
            WP.showCmd,
            {WP.ptMinPosition.x, WP.ptMinPosition.y},
            {WP.ptMaxPosition.x, WP.ptMaxPosition.y},
            {WP.rcNormalPosition.left, WP.rcNormalPosition.top, WP.rcNormalPosition.right, WP.rcNormalPosition.bottom}};
}

void ToWin32(const TKitWindowPlacement& P, WINDOWPLACEMENT& WP) {
    WP.flags = P.Flags;
    WP.showCmd = P.ShowCmd;
    WP.ptMinPosition = {P.MinPosition.X, P.MinPosition.Y};
    WP.ptMaxPosition = {P.MaxPosition.X, P.MaxPosition.Y};
    WP.rcNormalPosition = {P.NormalPosition.Left, P.NormalPosition.Top, P.NormalPosition.Right,
                           P.NormalPosition.Bottom};
}

WINDOWPLACEMENT CurrentPlacement(TCustomForm* Form) {
    WINDOWPLACEMENT WP{};
    WP.length = sizeof WP;
    ::GetWindowPlacement(Form->Handle(), &WP);
    return WP;
}

bool IsMainForm(TCustomForm* Form) {
    return Application->MainForm() == Form || !Application->MainForm();
}

// The state a form starts in when nothing is stored for it.
TWindowState DefaultState(TCustomForm* Form) {
    const bool Maximized =
        Form->FormStyle() == fsMDIForm || (Form->FormStyle() == fsNormal && Form->Position() == poDefault);
    return IsMainForm(Form) && Maximized ? wsMaximized : wsNormal;
}

TWindowState StoredState(int ShowCmd, TWindowState Default) {
    switch (ShowCmd) {
    case SW_SHOWNORMAL:
    case SW_SHOW:
    case SW_RESTORE:
        return wsNormal;
    case SW_SHOWMINIMIZED:
    case SW_MINIMIZE:
    case SW_SHOWMINNOACTIVE:
        return wsMinimized;
    case SW_SHOWMAXIMIZED:
        return wsMaximized;
    default:
        return Default;
    }
}

// A place stored on a larger screen, or on a monitor that is gone, is brought inside the work area of the monitor
// nearest to it: the system brings back only a window wholly off the screen, and leaves one larger than the screen
// as it is, its far edges (a status bar, a toolbar's last buttons) out of reach. Fitted in screen coordinates, as
// the window stands in its normal state, before the form's contents are laid out for its size.
void FitIntoWorkArea(TCustomForm* Form) {
    const HWND Window = Form->Handle();
    if (::IsZoomed(Window) || ::IsIconic(Window))
        return;
    const TRect Placed = Form->BoundsRect();
    const TRect Fitted = FitWithin(Placed, Screen->WorkAreaNearest(Placed));
    if (Fitted != Placed)
        Form->SetBoundsRect(Fitted);
}

void ReadPosition(TCustomForm* Form, TIniFile* Ini, const AnsiString& Section, WINDOWPLACEMENT& WP) {
    TKitWindowPlacement Placement = FromWin32(WP);
    if (!ReadStoredPosition(Ini, Section, ScreenSizeSuffix(), Screen->PixelsPerInch(), Form->BoundsRect(), Placement))
        return;
    TRect& Normal = Placement.NormalPosition;
    // A form the user cannot size keeps its own size at the stored place.
    if (Form->BorderStyle() != bsSizeable && Form->BorderStyle() != bsSizeToolWin)
        Normal = Bounds(Normal.Left, Normal.Top, Form->Width(), Form->Height());
    if (Normal.Right <= Normal.Left)
        return;
    // The stored place replaces a centred one for good.
    if (Form->Position() == poScreenCenter || Form->Position() == poDesktopCenter)
        Form->SetPosition(poDesigned);
    ToWin32(Placement, WP);
    ::SetWindowPlacement(Form->Handle(), &WP);
    FitIntoWorkArea(Form);
}

} // namespace

AnsiString GetDefaultSection(TComponent* Component) {
    if (!Component)
        return {};
    if (Is<TCustomForm>(Component))
        return Component->ClassName();
    if (auto* Control = As<TControl>(Component)) {
        if (TCustomForm* Form = GetParentForm(Control))
            return Form->ClassName() + Control->Name();
        if (Control->Parent())
            return Control->Parent()->Name() + Control->Name();
        return Control->Name();
    }
    if (Is<TCustomForm>(Component->Owner()))
        return Format("%s.%s", {Component->Owner()->ClassName(), Component->Name()});
    return Component->Name();
}

AnsiString GetDefaultIniName() {
    return ChangeFileExt(ExtractFileName(ModuleFileName(nullptr)), ".INI");
}

AnsiString ScreenSizeSuffix() {
    return ScreenSizeSuffix(Screen->Width(), Screen->Height());
}

void WriteFormPlacement(TCustomForm* Form, TIniFile* Ini, const AnsiString& Section) {
    WINDOWPLACEMENT WP = CurrentPlacement(Form);
    if (Form->FormStyle() == fsMDIChild && Form->WindowState() == wsMinimized)
        WP.flags |= WPF_SETMINPOSITION;
    if (Form == Application->MainForm() && ::IsIconic(Application->Handle()))
        WP.showCmd = SW_SHOWMINIMIZED;
    WriteStoredPlacement(Ini, Section, ScreenSizeSuffix(), FromWin32(WP), Screen->PixelsPerInch());
}

void ReadFormPlacement(TCustomForm* Form, TIniFile* Ini, const AnsiString& Section, bool LoadState, bool LoadPosition) {
    if (!LoadState && !LoadPosition)
        return;
    WINDOWPLACEMENT WP = CurrentPlacement(Form);
    // Applying the placement must not show a window that is still hidden.
    if (!::IsWindowVisible(Form->Handle()))
        WP.showCmd = SW_HIDE;
    if (LoadPosition)
        ReadPosition(Form, Ini, Section, WP);
    if (LoadState) {
        const TWindowState State = StoredState(IniReadInteger(Ini, Section, "ShowCmd", 0), DefaultState(Form));
        if (State == wsMinimized && IsMainForm(Form)) {
            // The application minimises as a whole; the form itself comes back normal with it.
            Form->SetWindowState(wsNormal);
            ::PostMessageA(Application->Handle(), WM_SYSCOMMAND, SC_MINIMIZE, 0);
            return;
        }
        Form->SetWindowState(State);
    }
    Form->Update();
}
