// The folder dialog component.
#include "controls/KitBrowseFolder.h"

#include "platform/core/ScopeGuard.h"
#include "platform/win/DialogHook.h"
#include "platform/win/ExceptionSink.h"
#include "platform/win/Forms.h"
#include "platform/win/Graphics.h"
#include "support/KitFunctions.h"
#include "support/KitTypes.h"

#include <objbase.h>
#include <shlobj.h>

namespace {

// Runs the shell's folder browser modally and keeps the chosen path and display name in the
// component. Execute fills BROWSEINFO and passes the component along as callback data, which is
// how the static callbacks find their way back to it. The shell's first notice stores the dialog
// window, arranges its placement and preselects the directory; each later selection notice updates
// the OK button and the status line. The window handles are valid only during Execute, and the
// placement, status and selection steps all rely on the dialog handle being stored first.
constexpr unsigned OldestShell = 0x40000;
constexpr int StatusControlId = 14147;
constexpr const char* DialogProperty = "QuillverseBrowseFolder";

// Font takes the font Window shows its text in; a window that shows the system's font leaves Font as it is.
void UseFontOf(HWND Window, TFont& Font) {
    LOGFONTA Log{};
    const auto Shown = reinterpret_cast<HFONT>(::SendMessageA(Window, WM_GETFONT, 0, 0));
    // A null handle means the window uses the system font, and a short read would leave Log only
    // partly filled; both cases keep Font unchanged.
    if (!Shown || ::GetObjectA(Shown, sizeof Log, &Log) != sizeof Log)
        return;
    // Font is handed a newly created font rather than the window's own handle, which still belongs
    // to that window's side.
    if (const HFONT Copy = ::CreateFontIndirectA(&Log))
        Font.SetHandle(Copy);
}

// Gives the file system path of an item list. The result is empty for a null list and for items
// that have no path, such as purely virtual folders.
AnsiString PathOf(LPCITEMIDLIST Items) {
    char Path[MAX_PATH] = {};
    if (!Items || !::SHGetPathFromIDListA(Items, Path))
        return {};
    return Path;
}

} // namespace

// The shell's callback and the subclassed dialog procedure; neither lets an exception out.
struct TBrowseCallbacks {
    static int CALLBACK Browse(HWND Dialog, UINT Msg, LPARAM Param, LPARAM Data) {
        // Data is the lParam that Execute put into BROWSEINFO, so it is the running component for
        // every notice.
        auto* Self = reinterpret_cast<TKitBrowseForFolderDialog*>(Data);
        GuardCallback(Self, [&] {
            if (Msg == BFFM_INITIALIZED)
                Self->Initialized(Dialog);
            else if (Msg == BFFM_SELCHANGED)
                Self->SelectionChanged(PathOf(reinterpret_cast<LPCITEMIDLIST>(Param)));
        });
        return 0;
    }

    static LRESULT CALLBACK DialogProc(HWND Window, UINT Msg, WPARAM WParam, LPARAM LParam) {
        auto* Self = static_cast<TKitBrowseForFolderDialog*>(::GetPropA(Window, DialogProperty));
        // Read before the message is handled, because WM_NCDESTROY removes the property while the
        // message must still reach the previous procedure.
        const WNDPROC Previous = Self->fPreviousProc;
        // A new-style dialog is placed at its first WM_SHOWWINDOW. fPositioned then keeps later
        // show messages from moving it again after the user has dragged it.
        if (Msg == WM_SHOWWINDOW && !Self->fPositioned) {
            GuardCallback(Self, [&] { Self->PlaceDialog(); });
            Self->fPositioned = true;
        } else if (Msg == WM_NCDESTROY) {
            ::SetWindowLongPtrA(Window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(Previous));
            ::RemovePropA(Window, DialogProperty);
        }
        return ::CallWindowProcA(Previous, Window, Msg, WParam, LParam);
    }
};

TKitBrowseForFolderDialog::TKitBrowseForFolderDialog(TComponent* AOwner) : TKitCommonDialog(AOwner) {}

TKitBrowseForFolderDialog::~TKitBrowseForFolderDialog() = default;

// Tries the owner's parent form, then the owner's own window, then the active form, and last
// whatever window has the focus. The result may be null, which gives a dialog without an owner.
HWND TKitBrowseForFolderDialog::FindOwnerWindow() const {
    if (auto* Control = As<TControl>(Owner())) {
        if (TCustomForm* Form = GetParentForm(Control))
            return Form->Handle();
        if (auto* Windowed = As<TWinControl>(Control))
            return Windowed->Handle();
    }
    if (TCustomForm* Active = Screen->ActiveForm())
        return Active->Handle();
    return ::GetFocus();
}

void TKitBrowseForFolderDialog::Initialized(HWND Dialog) {
    fDialogWindow = Dialog;
    // The old style is placed at once; the new style is subclassed so that placement can wait
    // until the window is about to show.
    if (!fOptions.Contains(odNewDialogStyle)) {
        PlaceDialog();
        fPositioned = true;
    } else {
        ::SetPropA(Dialog, DialogProperty, this);
        // The property must be set before this line: DialogProc dereferences what it reads from it
        // on the first message it receives.
        fPreviousProc = reinterpret_cast<WNDPROC>(
            ::SetWindowLongPtrA(Dialog, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&TBrowseCallbacks::DialogProc)));
    }
    // TRUE tells the shell that the parameter is a path string and not an item list.
    if (!fDirectory.empty())
        ::SendMessageA(Dialog, BFFM_SETSELECTIONA, TRUE, reinterpret_cast<LPARAM>(fDirectory.c_str()));
    UpdateStatus(fDirectory);
    if (OnInitialized)
        OnInitialized(this);
}

void TKitBrowseForFolderDialog::SelectionChanged(const AnsiString& Path) {
    // Without a handler the OK button stays enabled for each selection.
    bool Accept = true;
    if (OnAcceptChange)
        OnAcceptChange(this, Path, Accept);
    ::SendMessageA(fDialogWindow, BFFM_ENABLEOK, 0, Accept);
    UpdateStatus(Path);
    if (OnChange)
        OnChange(this, Path);
}

void TKitBrowseForFolderDialog::UpdateStatus(const AnsiString& Path) {
    if (!fOptions.Contains(odStatusAvailable))
        return;
    // The line is looked up by its control id, and a dialog that has no such control is left
    // alone.
    HWND Status = ::GetDlgItem(fDialogWindow, StatusControlId);
    if (!Status)
        return;
    // A fixed StatusText takes precedence; only when it is empty does the line show the shortened
    // path.
    AnsiString Text = fStatusText;
    if (Text.empty()) {
        RECT Dialog, Line;
        ::GetWindowRect(fDialogWindow, &Dialog);
        ::GetWindowRect(Status, &Line);
        // Takes the line's left margin off both sides and 8 pixels more. With a dialog from 100 to
        // 420 and a line starting at 112 this gives 320 - 24 - 8 = 288.
        const int Width = (Dialog.right - Dialog.left) - 2 * (Line.left - Dialog.left) - 8;
        // Measured in the line's own font, on a canvas that can measure while no window paints.
        TMeasuringCanvas Measuring;
        UseFontOf(Status, *Measuring.Font());
        Text = ShortenPathToWidth(Path, &Measuring, Width);
    }
    ::SendMessageA(fDialogWindow, BFFM_SETSTATUSTEXTA, 0, reinterpret_cast<LPARAM>(Text.c_str()));
}

void TKitBrowseForFolderDialog::PlaceDialog() {
    RECT Client;
    ::GetClientRect(fDialogWindow, &Client);
    TFolderPlacementFacts Facts;
    ::SystemParametersInfoA(SPI_GETWORKAREA, 0, &Facts.WorkArea, 0);
    // Without an owner window OwnerWindow keeps its initial value.
    if (fOwnerWindow)
        ::GetWindowRect(fOwnerWindow, reinterpret_cast<RECT*>(&Facts.OwnerWindow));
    Facts.DlgFrameX = ::GetSystemMetrics(SM_CXDLGFRAME);
    Facts.DlgFrameY = ::GetSystemMetrics(SM_CYDLGFRAME);
    Facts.CaptionHeight = ::GetSystemMetrics(SM_CYCAPTION);
    const TPoint P = FolderDialogPosition(fPosition, Client.right, Client.bottom, Facts);
    ::SetWindowPos(fDialogWindow, nullptr, P.X, P.Y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

bool TKitBrowseForFolderDialog::Execute() {
    if (GetShellVersion() < OldestShell)
        throw EKitException("Shell not compatible with BrowseForFolder");
    fOwnerWindow = FindOwnerWindow();
    fPositioned = false;
    // Clears both handles on every way out, exceptions included, so DialogWindow gives null once
    // Execute has ended.
    TScopeGuard ClearWindows([this]() noexcept {
        fOwnerWindow = nullptr;
        fDialogWindow = nullptr;
    });

    char DisplayName[MAX_PATH] = {};
    LPITEMIDLIST Root = nullptr;
    // Id 0 needs no lookup, since a null root already means the desktop. A failed lookup falls
    // back to the same null root instead of ending the call.
    if (const int Id = RootFolderId(fRootDirectory);
        Id != 0 && FAILED(::SHGetSpecialFolderLocation(nullptr, Id, &Root)))
        Root = nullptr;
    TScopeGuard FreeRoot([&Root]() noexcept { ::CoTaskMemFree(Root); });

    BROWSEINFOA Info{};
    Info.hwndOwner = fOwnerWindow;
    Info.pidlRoot = Root;
    Info.pszDisplayName = DisplayName;
    Info.lpszTitle = fTitle.empty() ? nullptr : fTitle.c_str();
    Info.ulFlags = BrowseFlags(fOptions, GetShellVersion());
    Info.lpfn = &TBrowseCallbacks::Browse;
    Info.lParam = reinterpret_cast<LPARAM>(this);

    const HRESULT Com = ::CoInitialize(nullptr);
    // Each successful CoInitialize, S_FALSE included, needs its own CoUninitialize; a failed one
    // must not be balanced.
    TScopeGuard Uninitialize([Com]() noexcept {
        if (SUCCEEDED(Com))
            ::CoUninitialize();
    });
    LPITEMIDLIST Chosen = nullptr;
    TDialogCall Call{dkBrowseFolder, this, fTitle, {}, Info.ulFlags, {}};
    RunModalDialog(Call, [&] {
        Chosen = ::SHBrowseForFolderA(&Info);
        return Chosen ? IDOK : IDCANCEL;
    });
    if (!Chosen)
        return false;
    TScopeGuard FreeChosen([Chosen]() noexcept { ::CoTaskMemFree(Chosen); });
    const AnsiString Path = PathOf(Chosen);
    // The display name is stored even when the choice has no path. Such a choice still returns
    // false and leaves fDirectory as it was.
    fDisplayName = DisplayName;
    if (Path.empty())
        return false;
    fDirectory = Path;
    return true;
}

QUILL_PUBLISHED(TKitBrowseForFolderDialog,
                Property("Title", &TKitBrowseForFolderDialog::Title, &TKitBrowseForFolderDialog::SetTitle),
                Property("Options", &TKitBrowseForFolderDialog::Options, &TKitBrowseForFolderDialog::SetOptions),
                Property("RootDirectory", &TKitBrowseForFolderDialog::RootDirectory,
                         &TKitBrowseForFolderDialog::SetRootDirectory),
                Property("Directory", &TKitBrowseForFolderDialog::Directory, &TKitBrowseForFolderDialog::SetDirectory),
                Property("Position", &TKitBrowseForFolderDialog::Position, &TKitBrowseForFolderDialog::SetPosition),
                Property("StatusText", &TKitBrowseForFolderDialog::StatusText,
                         &TKitBrowseForFolderDialog::SetStatusText));
