// The test hook of the class library's dialogs: every modal dialog, message box and modal form of the library
// opens through RunModalDialog, so a test can answer it directly or drive its real window, and no test ever
// waits for a person.
//
// Without a hook (a normal run) RunModalDialog just shows the dialog. A test installs one for a scope:
//
//     TDialogHookScope Hook({
//         .Answer = [](TDialogCall& Call) -> std::optional<int> {   // message boxes: answer without showing
//             return Call.Kind == dkMessageBox ? std::optional<int>(IDYES) : std::nullopt;
//         },
//         .Drive = [](const TDialogCall& Call, HWND Window, int Depth) {   // any dialog: fill it and press a button
//             SetDialogItemText(Window, edt1, "C:\\temp\\a.txt");
//             ClickDialogButton(Window, IDOK);
//         },
//     });
//
// Answer runs before anything is shown; a result it returns is the dialog's result (for an input box, together
// with the Value it leaves in the call). When it returns nothing (or is not set), the dialog is shown and Drive is
// called, inside the dialog's own message loop, for each window that becomes active while it runs: the dialog
// itself with Depth 0, then any window it opens in turn (the overwrite prompt of a save dialog: Depth 1). Drive
// must close the dialog (or post what closes it). A modal dialog still open once what Drive posted has been
// handled is closed as cancelled, and a dialog shown while a hook without Drive is installed is closed at once;
// either way RunModalDialog then raises EDialogHookError, so the test fails instead of hanging. Modeless dialogs
// (find and replace) are passed to Drive the same way but stay open.
//
// The test programs install a hook without Answer and Drive for their whole run, so a dialog that a test did not
// expect fails that test. Exceptions raised in Answer or Drive reach the exception sink, never the dialog.
#pragma once

#include "platform/core/Exceptions.h"
#include "platform/core/Objects.h"
#include "platform/core/ScopeGuard.h"
#include "platform/win/WinApi.h"

#include <functional>
#include <optional>
#include <string_view>

QUILL_EXCEPTION(EDialogHookError, Exception);

enum TDialogKind : std::uint8_t {
    dkMessageBox,   // Application->MessageBox, ShowMessage: Flags holds the MB_ flags
    dkMessageDlg,   // MessageDlg: Flags holds the bits of its TMsgDlgButtons
    dkInputQuery,   // InputQuery, InputBox: Text is the prompt, Value the edited text
    dkForm,         // a form shown modally: Source is the form
    dkOpenFile,     // open and open-picture dialogs
    dkSaveFile,     // save and save-picture dialogs
    dkColor,        //
    dkFont,         //
    dkFind,         // modeless
    dkReplace,      // modeless
    dkPrint,        //
    dkPrinterSetup, //
    dkBrowseFolder, // the shell's folder browser: Source is the dialog component
};

// What is about to be asked.
struct TDialogCall {
    TDialogKind Kind = dkMessageBox;
    // The dialog component or form shown; null for message boxes and input boxes.
    TObject* Source = nullptr;
    AnsiString Caption;
    // The message of a message box, the prompt of an input box.
    AnsiString Text;
    unsigned Flags = 0;
    // The text of an input box; a direct answer may change it.
    AnsiString Value;
};

struct TDialogTestHook {
    std::function<std::optional<int>(TDialogCall& Call)> Answer;
    std::function<void(const TDialogCall& Call, HWND Window, int Depth)> Drive;
};

// Installs Hook for a scope and puts the previous one back.
class TDialogHookScope {
public:
    explicit TDialogHookScope(TDialogTestHook Hook);

private:
    TValueScope<std::optional<TDialogTestHook>> fInstalled;
};

// Shows a modal dialog through the hook: Show displays it and returns its result.
int RunModalDialog(TDialogCall& Call, const std::function<int()>& Show);
// For a Drive that tries several things in one showing of a modal dialog, each once the dialog has answered the
// one before: runs Step from the message loop after what is queued now, as if Drive had posted it. The dialog is
// not taken for left open while a step of it is still to run; a step whose dialog has closed is dropped.
void PostDriveStep(std::function<void()> Step);
// Hands a modeless dialog that has just been made to the hook's Drive (posted, so it runs from the message loop).
void AnnounceModelessDialog(const TDialogCall& Call, HWND Window);

// --- Helpers for Drive functions --------------------------------------------------------------------------

// The control with the ID in Dialog or in a dialog nested in it (the explorer-style file dialogs hold their
// controls in a child dialog); null when there is none.
HWND DialogItem(HWND Dialog, int Id) noexcept;
// Raise EDialogHookError when the control is missing.
AnsiString DialogItemText(HWND Dialog, int Id);
// Sets the text as typing would end up: the control tells its dialog that it changed.
void SetDialogItemText(HWND Dialog, int Id, const AnsiString& Text);
// The same with text as the system holds it, letters outside the code page included (a file name to choose).
void SetDialogItemText(HWND Dialog, int Id, std::wstring_view Text);
// Selects the first entry of a combo box or list box that starts with Text, and tells the dialog.
void SelectDialogItem(HWND Dialog, int Id, const AnsiString& Text);
// Sets a check box and tells the dialog, as a click would.
void CheckDialogButton(HWND Dialog, int Id, bool Checked);
// Presses a push button as the user would: the dialog receives its command.
void ClickDialogButton(HWND Dialog, int Id);
AnsiString WindowCaption(HWND Window);
