// The dialogs' test hook, the message dialog, the simple message, the input box and the common dialogs, each
// driven through its real window.
#include "platform/win/Dialogs.h"
#include "platform/core/Charset.h"
#include "platform/core/Files.h"
#include "platform/core/StringLists.h"
#include "platform/win/StdCtrls.h"
#include "platform/win/WideText.h"
#include "tests/platform/win/TestHost.h"

#include <dlgs.h>
#undef FindText

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

using namespace testhost;

namespace {

// The push buttons of a dialog, in window order, as "caption" or "[caption]" for the default one.
std::vector<std::string> ButtonCaptions(HWND Dialog) {
    std::vector<std::string> Captions;
    // The walk covers direct children in Z order, so a button nested inside another child would
    // not be listed. The expected captions in the tests depend on this order.
    for (HWND Child = ::GetWindow(Dialog, GW_CHILD); Child; Child = ::GetWindow(Child, GW_HWNDNEXT)) {
        // The zeroed buffer reads as an empty class name if the call fails, and the child is then
        // skipped like one of another class.
        char Class[32] = {};
        ::GetClassNameA(Child, Class, sizeof(Class));
        // Window class names ignore case, hence the case-insensitive compare. IsWindowVisible also
        // takes the parents into account, so the list comes back empty while the dialog itself is
        // still hidden.
        if (::lstrcmpiA(Class, "Button") != 0 || !::IsWindowVisible(Child))
            continue;
        // The low four bits of a button's style hold its kind and the rest are general window
        // flags. Without the mask the comparison would fail for a default button, because WS_CHILD
        // and WS_VISIBLE are set as well.
        const bool Default = (::GetWindowLongPtrA(Child, GWL_STYLE) & 0x0F) == BS_DEFPUSHBUTTON;
        Captions.push_back(Default ? "[" + WindowCaption(Child) + "]" : WindowCaption(Child));
    }
    return Captions;
}

// GoogleTest builds a new fixture object for each test, so each starts with its own host. The
// host's form is the window the dialogs are opened from and the one that must get the activation
// back.
class DialogTest : public ::testing::Test {
protected:
    THost Host;
};

// ---- The hook ------------------------------------------------------------------------------------------

TEST_F(DialogTest, ADirectAnswerReturnsWithoutShowingAnything) {
    std::vector<TDialogCall> Calls;
    bool Driven = false;
    // The first member of the hook may answer in place of the dialog, and the second drives a real
    // window. Returning a value from the first must end the call there, which Driven staying false
    // proves. The call record is copied so that it can be examined after MessageBox has returned.
    TDialogHookScope Hook({[&](TDialogCall& Call) -> std::optional<int> {
                               Calls.push_back(Call);
                               return IDNO;
                           },
                           [&](const TDialogCall&, HWND, int) { Driven = true; }});
    EXPECT_EQ(Application->MessageBox("Save changes?", "Editor", MB_YESNOCANCEL | MB_ICONQUESTION), IDNO);
    EXPECT_FALSE(Driven);
    ASSERT_EQ(Calls.size(), 1u);
    EXPECT_EQ(Calls[0].Kind, dkMessageBox);
    EXPECT_EQ(Calls[0].Caption, "Editor");
    EXPECT_EQ(Calls[0].Text, "Save changes?");
    EXPECT_EQ(Calls[0].Flags, static_cast<unsigned>(MB_YESNOCANCEL | MB_ICONQUESTION));
}

TEST_F(DialogTest, DriveReceivesTheSystemMessageBoxAndPressesAButton) {
    std::string Seen;
    // With the first member empty there is no direct answer, so the real message box comes up and
    // the second member gets its window. A depth of 0 means the dialog itself, not a prompt opened
    // on top of it.
    TDialogHookScope Hook({{}, [&](const TDialogCall& Call, HWND Window, int Depth) {
                               Seen = WindowCaption(Window) + "/" + std::to_string(Depth) + "/" +
                                      (::IsWindowVisible(Window) ? "shown" : "hidden");
                               EXPECT_EQ(Call.Kind, dkMessageBox);
                               ClickDialogButton(Window, IDNO);
                           }});
    EXPECT_EQ(Application->MessageBox("Exit?", "Quillverse", MB_YESNO), IDNO);
    EXPECT_EQ(Seen, "Quillverse/0/shown");
}

// Whatever became of the focus while a dialog was up (nothing holds it, another window was activated), the
// window and the control that had the keyboard before get it back: the user types on where they left off.
TEST_F(DialogTest, TheControlThatHadTheKeyboardGetsItBackWhenADialogCloses) {
    auto* Edit = new TEdit(Host.Form());
    Edit->SetParent(Host.Form());
    Edit->SetFocus();
    // The checks after each dialog mean something only if the edit really held the keyboard
    // beforehand, so the test stops here if it does not.
    ASSERT_EQ(::GetFocus(), Edit->Handle());
    TForm Other(nullptr);
    Other.SetBounds(0, 0, 100, 60);
    struct TCase {
        const char* Name;
        std::function<void()> WhileShown;
    };
    const TCase Cases[] = {{"nothing focused", [] { ::SetFocus(nullptr); }}, {"another window active", [&] {
                                                                                  Other.Show();
                                                                                  ::SetActiveWindow(Other.Handle());
                                                                              }}};
    for (const TCase& Case : Cases) {
        SCOPED_TRACE(Case.Name);
        TDialogCall Call{dkForm, nullptr, "Dialog", {}, 0, {}};
        // RunModalDialog takes the body of the dialog as a callable. The test can therefore stand
        // in for a dialog with a function that merely disturbs the focus and returns, and still
        // exercise the saving and restoring around it.
        RunModalDialog(Call, [&] {
            Case.WhileShown();
            return IDOK;
        });
        EXPECT_EQ(::GetActiveWindow(), Host->Handle());
        EXPECT_EQ(::GetFocus(), Edit->Handle());
    }
}

// A dialog belongs to the window it was opened from. It is a pop-up window owned by that window, which a window
// manager takes for a dialog of it: it gives the dialog the keyboard and, when the dialog goes, gives it back to the
// owner. And closing, the dialog gives the activation back while it still shows: hidden first, it takes the keyboard
// with it, and under Wine the keys typed after it can reach no window at all.
TEST_F(DialogTest, ADialogIsAPopupOfTheWindowItWasOpenedFromWhichItActivatesAgainWhileItStillShows) {
    // The hook and the activation handler share this record: the hook stores the dialog's window,
    // and the handler uses it to note whether that window was still showing when the host was
    // activated again.
    struct TActivationLog : TObject {
        HWND Dialog = nullptr;
        HWND Owner = nullptr;
        bool Popup = false;
        std::vector<bool> DialogShown;
        void Activated(TObject*) {
            // Activations that arrive before the hook has seen a dialog are ignored. A window
            // already destroyed counts as not visible, so handing the activation back too late is
            // logged as false, just like hiding first.
            if (Dialog)
                DialogShown.push_back(::IsWindowVisible(Dialog) != FALSE);
        }
    } Log;
    Host->OnActivate = {&Log, &TActivationLog::Activated};
    // The host outlives this function's locals, while its handler points at Log. Locals are
    // destroyed in reverse order, so the guard, declared after Log, clears the handler before Log
    // goes away.
    const TScopeGuard Unhook([&] { Host->OnActivate = {}; });
    TForm* Form = new TForm(Host.Form());
    TOpenDialog Open(Host.Form());
    struct TCase {
        const char* Name;
        std::function<void()> Run;
        std::function<void(HWND)> Close;
    };
    // Three of the cases are left through their Cancel button. The bare form has no such button,
    // so its case closes it by setting the modal result.
    const auto Cancel = [](HWND Window) { ClickDialogButton(Window, IDCANCEL); };
    const TCase Cases[] = {
        {"modal form", [Form] { Form->ShowModal(); }, [Form](HWND) { Form->SetModalResult(mrCancel); }},
        {"message box", [] { Application->MessageBox("Text", "Title", MB_OKCANCEL); }, Cancel},
        {"input box",
         [] {
             AnsiString Value;
             InputQuery("Goto...", "Enter line number:", Value);
         },
         Cancel},
        {"system file dialog", [&Open] { Open.Execute(); }, Cancel},
    };
    for (const TCase& Case : Cases) {
        SCOPED_TRACE(Case.Name);
        // The record is shared by all cases. Clearing Dialog also silences the handler until the
        // hook stores the next window, so activations between two cases are not counted.
        Log.Dialog = Log.Owner = nullptr;
        Log.Popup = false;
        Log.DialogShown.clear();
        TDialogHookScope Hook({{}, [&](const TDialogCall&, HWND Window, int) {
                                   // Owner and style have to be read here, while the window
                                   // exists. Once the case has run, the dialog is closed and its
                                   // handle can no longer be asked.
                                   Log.Dialog = Window;
                                   Log.Owner = ::GetWindow(Window, GW_OWNER);
                                   Log.Popup = (::GetWindowLongPtrA(Window, GWL_STYLE) & WS_POPUP) != 0;
                                   Case.Close(Window);
                               }});
        Case.Run();
        EXPECT_EQ(Log.Owner, Host->Handle());
        EXPECT_TRUE(Log.Popup);
        // Exactly one activation is expected, made while the dialog was visible. An empty list
        // would mean the host was not activated again, a false entry that the dialog was hidden
        // first, and a second entry that the activation was given back twice.
        EXPECT_EQ(Log.DialogShown, std::vector<bool>{true});
        EXPECT_EQ(::GetActiveWindow(), Host->Handle());
    }
}

// A dialog nobody answers must not wait for a person: it is closed and the caller learns why.
TEST_F(DialogTest, AnUnansweredOrAbandonedDialogIsClosedAndRaises) {
    struct TCase {
        const char* Name;
        TDialogTestHook Hook;
        const char* Message;
    };
    // The last two cases expect the same message: whether the drive returns or throws, what counts
    // for the dialog is that it ended with the window still up. Only the first message quotes the
    // text as well as the title.
    const TCase Cases[] = {
        {"no drive", {}, "The test hook has no answer for the message box \"Title\": Text"},
        {"drive leaves it open",
         {{}, [](const TDialogCall&, HWND, int) {}},
         "The test hook left the message box \"Title\" open"},
        {"drive raises",
         {{}, [](const TDialogCall&, HWND, int) { throw EConvertError("broken driver"); }},
         "The test hook left the message box \"Title\" open"},
    };
    for (const TCase& Case : Cases) {
        SCOPED_TRACE(Case.Name);
        // A new log for each case makes the count below belong to that case alone.
        TExceptionLog Log;
        TDialogHookScope Hook(Case.Hook);
        try {
            Application->MessageBox("Text", "Title", MB_OKCANCEL);
            // Reaching this line means the call returned normally, which would hide an unanswered
            // dialog from the test that opened it. An exception of another type is not caught here
            // and fails the test by itself.
            ADD_FAILURE() << "no exception";
        } catch (const EDialogHookError& E) {
            EXPECT_EQ(E.Message(), Case.Message);
        }
        // What Drive raised went to the application's handler, not through the dialog.
        EXPECT_EQ(Log.Seen.size(), std::string(Case.Name) == "drive raises" ? 1u : 0u);
    }
}

// A Drive may try several things in one showing of a dialog, each step once the loop has handled the one before:
// meanwhile the dialog is not taken for left open, also while a step handles messages itself (as simulated input
// does). A step still queued when its dialog closes never runs, and there are no steps without a dialog.
TEST_F(DialogTest, DriveStepsRunInTurnWhileTheDialogStaysOpen) {
    TForm* Form = new TForm(Host.Form());
    Form->SetCaption("Steps");
    std::vector<int> Ran;
    // The lambda posts itself again through the Step variable, which it captures by reference.
    // That needs a std::function declared beforehand, and Step has to outlive any step still
    // queued.
    std::function<void()> Step = [&] {
        // Each run stores the number of runs before it, so three runs give 0, 1, 2.
        Ran.push_back(static_cast<int>(Ran.size()));
        // Messages are handled here before the next step is posted. A step can therefore not start
        // inside the one before it, and the dialog must survive a step that pumps messages itself.
        Pump();
        // The third run posts a fourth step before it sets the modal result, so one step is still
        // queued when the form closes. If that step ran, Ran would end in 3.
        PostDriveStep(Step);
        if (Ran.size() == 3)
            Form->SetModalResult(mrOk);
    };
    {
        TDialogHookScope Hook({{}, [&](const TDialogCall&, HWND, int) { PostDriveStep(Step); }});
        EXPECT_EQ(Form->ShowModal(), mrOk);
        // Pumping after the form has closed, with the hook still in place, gives the left-over
        // step its chance to run. The comparison below shows that it did not.
        Pump();
    }
    EXPECT_EQ(Ran, (std::vector<int>{0, 1, 2}));
    // Neither a hook nor a dialog is left at this point, so there is nothing a step could belong
    // to and posting one must raise.
    EXPECT_THROW(PostDriveStep([] {}), EDialogHookError);
}

TEST_F(DialogTest, AModalFormGoesThroughTheHook) {
    TForm* Form = new TForm(Host.Form());
    Form->SetCaption("Settings");
    int Shown = 0;
    // The handler counts through a pointer to a local of the test, so the count can be compared
    // after each of the two ShowModal calls.
    struct TShowCounter : TObject {
        int* Count;
        void Show(TObject*) { ++*Count; }
    } Counter;
    Counter.Count = &Shown;
    Form->OnShow = {&Counter, &TShowCounter::Show};

    {
        TDialogHookScope Hook({{}, [Form](const TDialogCall& Call, HWND Window, int Depth) {
                                   EXPECT_EQ(Call.Kind, dkForm);
                                   EXPECT_EQ(Call.Source, Form);
                                   EXPECT_EQ(Call.Caption, "Settings");
                                   EXPECT_EQ(Window, Form->Handle());
                                   EXPECT_EQ(Depth, 0);
                                   Form->SetModalResult(mrOk);
                               }});
        EXPECT_EQ(Form->ShowModal(), mrOk);
        // Closing hides the form but does not destroy it, which is why the second half can show
        // the same object again.
        EXPECT_FALSE(Form->Visible());
        EXPECT_EQ(Shown, 1);
    }
    {
        // A direct answer has to look to the caller like a real showing: ShowModal returns it and
        // the form's ModalResult holds it. OnShow must not fire, so the count stays at 1.
        TDialogHookScope Hook({[](TDialogCall&) -> std::optional<int> { return mrCancel; }, {}});
        EXPECT_EQ(Form->ShowModal(), mrCancel);
        EXPECT_EQ(Form->ModalResult(), mrCancel);
        EXPECT_EQ(Shown, 1);
    }
}

// A window the dialog activates before its drive request is handled (a tool window it opens as it shows) comes
// after it: the dialog is still driven as the first of its session's windows.
TEST_F(DialogTest, AWindowActivatedBeforeTheDialogIsDrivenDoesNotDeepenIt) {
    TForm* Form = new TForm(Host.Form());
    Form->SetCaption("Settings");
    TForm* Tool = new TForm(Form);
    Tool->SetCaption("Tool");
    // Showing the tool window from OnActivate puts it in front of the form before the form has
    // been driven. The check for Visible keeps a further activation of the form from showing it
    // again while it is up.
    struct TToolOpener : TObject {
        TForm* Tool;
        void Open(TObject*) {
            if (!Tool->Visible())
                Tool->Show();
        }
    } Opener;
    Opener.Tool = Tool;
    Form->OnActivate = {&Opener, &TToolOpener::Open};

    std::vector<std::string> Seen;
    TDialogHookScope Hook({{}, [&](const TDialogCall&, HWND Window, int Depth) {
                               // Each driven window is recorded, as the tool window may be driven
                               // too. The dialog is closed only when the window is the form's own,
                               // and the test judges just the first entry.
                               Seen.push_back(WindowCaption(Window) + "/" + std::to_string(Depth));
                               if (Window == Form->Handle()) {
                                   Tool->Hide();
                                   Form->SetModalResult(mrOk);
                               }
                           }});
    EXPECT_EQ(Form->ShowModal(), mrOk);
    // Calling front() on an empty vector is undefined, so the test stops here if nothing was
    // driven.
    ASSERT_FALSE(Seen.empty());
    EXPECT_EQ(Seen.front(), "Settings/0");
}

// ---- Message dialogs and input boxes ---------------------------------------------------------------

TEST_F(DialogTest, MessageDlgShowsItsButtonsCaptionAndEscapeResult) {
    struct TCase {
        TMsgDlgType Type;
        TMsgDlgButtons Buttons;
        const char* Caption;
        std::vector<std::string> Shown;
        int OnEscape;
    };
    // The first button is the default one in each row. Escape gives Cancel where there is one, No
    // for a Yes/No pair, Ignore for Abort/Retry/Ignore, and OK when it stands alone. The custom
    // type has no caption of its own and takes the application's title.
    const TCase Cases[] = {
        {mtConfirmation, {mbYes, mbCancel}, "Confirm", {"[&Yes]", "Cancel"}, mrCancel},
        {mtConfirmation, {mbYes, mbNo}, "Confirm", {"[&Yes]", "&No"}, mrNo},
        {mtWarning, {mbOK}, "Warning", {"[OK]"}, mrOk},
        {mtError, {mbAbort, mbRetry, mbIgnore}, "Error", {"[&Abort]", "&Retry", "&Ignore"}, mrIgnore},
        {mtInformation,
         {mbYes, mbNo, mbCancel, mbYesToAll},
         "Information",
         {"[&Yes]", "&No", "Cancel", "Yes to &All"},
         mrCancel},
        {mtCustom, {mbOK, mbCancel}, "DialogTitle", {"[OK]", "Cancel"}, mrCancel},
    };
    // The title belongs to the application object, which outlives this test, so it is put back at
    // the end. The value set here is what the custom row expects as its caption.
    const AnsiString SavedTitle = Application->Title();
    Application->SetTitle("DialogTitle");
    for (const TCase& Case : Cases) {
        SCOPED_TRACE(Case.Caption);
        std::vector<std::string> Shown;
        std::string Caption;
        // Caption and buttons are collected while the window exists, since it is gone once
        // MessageDlg returns. Escape is posted rather than sent, so it reaches the dialog through
        // the message loop, as a typed key would.
        TDialogHookScope Hook({{}, [&](const TDialogCall& Call, HWND Window, int) {
                                   EXPECT_EQ(Call.Kind, dkMessageDlg);
                                   EXPECT_EQ(Call.Flags, static_cast<unsigned>(Case.Buttons.Bits()));
                                   Caption = WindowCaption(Window);
                                   Shown = ButtonCaptions(Window);
                                   ::PostMessageA(Window, WM_KEYDOWN, VK_ESCAPE, 1);
                               }});
        EXPECT_EQ(MessageDlg("Reload file C:\\a.txt! Continue?", Case.Type, Case.Buttons), Case.OnEscape);
        EXPECT_EQ(Caption, Case.Caption);
        EXPECT_EQ(Shown, Case.Shown);
    }
    Application->SetTitle(SavedTitle);
}

TEST_F(DialogTest, MessageDlgAnswersWithTheButtonPressed) {
    // The buttons of a message dialog carry their modal result as control id, so mrNo both finds
    // the button and is the expected answer.
    TDialogHookScope Hook({{}, [](const TDialogCall&, HWND Window, int) { ClickDialogButton(Window, mrNo); }});
    EXPECT_EQ(MessageDlg("Exit the Quillverse?", mtConfirmation, {mbYes, mbNo}), mrNo);
    // Enter presses the default button.
    TDialogHookScope Enter({{}, [](const TDialogCall&, HWND Window, int) {
                                ::PostMessageA(::GetFocus(), WM_KEYDOWN, VK_RETURN, 1);
                                (void)Window;
                            }});
    // The key goes to whatever has the focus, which must be the default button, Yes. Hook is still
    // in scope and would have pressed No, so the result also shows that the scope declared last is
    // the one in force.
    EXPECT_EQ(MessageDlg("Exit the Quillverse?", mtConfirmation, {mbYes, mbNo}), mrYes);
}

TEST_F(DialogTest, ShowMessageIsAPlainBoxUnderTheApplicationTitle) {
    TDialogCall Seen;
    TDialogHookScope Hook({[&](TDialogCall& Call) -> std::optional<int> {
                               Seen = Call;
                               return IDOK;
                           },
                           {}});
    // The trailing space belongs to the check: the text has to arrive exactly as given, without
    // trimming.
    ShowMessage("dll not identifi ");
    EXPECT_EQ(Seen.Kind, dkMessageBox);
    EXPECT_EQ(Seen.Caption, Application->Title());
    EXPECT_EQ(Seen.Text, "dll not identifi ");
    EXPECT_EQ(Seen.Flags, static_cast<unsigned>(MB_OK));
}

TEST_F(DialogTest, InputQueryReturnsTheTypedTextOnlyOnOk) {
    struct TCase {
        const char* Name;
        int Button;
        bool Accepted;
        const char* Value;
    };
    const TCase Cases[] = {{"ok", IDOK, true, "42"}, {"cancel", IDCANCEL, false, "http://"}};
    for (const TCase& Case : Cases) {
        SCOPED_TRACE(Case.Name);
        std::string Prompt;
        std::string Shown;
        TDialogHookScope Hook({{}, [&](const TDialogCall& Call, HWND Window, int) {
                                   EXPECT_EQ(Call.Kind, dkInputQuery);
                                   Prompt = Call.Text;
                                   // The box is read before it is overwritten, which proves that
                                   // the caller's value was offered as the starting text.
                                   Shown = DialogItemText(Window, 100);
                                   SetDialogItemText(Window, 100, "42");
                                   ClickDialogButton(Window, Case.Button);
                               }});
        AnsiString Value = "http://";
        EXPECT_EQ(InputQuery("Goto to URL", "Enter URL:", Value), Case.Accepted);
        EXPECT_EQ(Value, Case.Value);
        EXPECT_EQ(Prompt, "Enter URL:");
        EXPECT_EQ(Shown, "http://");
    }
}

TEST_F(DialogTest, InputBoxTakesADirectAnswerAndFallsBackToItsDefault) {
    TDialogHookScope Answer({[](TDialogCall& Call) -> std::optional<int> {
                                 // The call is passed by non-const reference so that a direct
                                 // answer can supply the text as well as the button.
                                 Call.Value = "Search term";
                                 return IDOK;
                             },
                             {}});
    EXPECT_EQ(InputBox("Search to Internet", "Enter keyword:", ""), "Search term");
    TDialogHookScope Cancel({[](TDialogCall& Call) -> std::optional<int> {
                                 // The text set here must be dropped because the answer is Cancel,
                                 // leaving InputBox to return its default, "old".
                                 Call.Value = "ignored";
                                 return IDCANCEL;
                             },
                             {}});
    EXPECT_EQ(InputBox("Add...", "Replace:", "old"), "old");
}

// ---- File dialogs ------------------------------------------------------------------------------------

class FileDialogTest : public DialogTest {
protected:
    TTempFolder Folder;
};

// Types Name (narrow or as the system holds it) into the file name box and presses the default button; a prompt
// that follows is answered with PromptAnswer, and a dialog still open after that is cancelled.
template <class TName>
TDialogTestHook TypeFileName(const TName& Name, int PromptAnswer = IDOK, std::vector<int>* Depths = nullptr) {
    // Everything is captured by copy because the hook is used after this function has returned.
    // Depths is copied as a pointer, so the caller's vector must outlive the hook scope.
    return {{}, [=](const TDialogCall&, HWND Window, int Depth) {
                if (Depths)
                    Depths->push_back(Depth);
                // A depth above 0 is a prompt on top of the file dialog, such as the question
                // whether to replace a file. It has no file name box, so only its button is
                // pressed.
                if (Depth > 0) {
                    ClickDialogButton(Window, PromptAnswer);
                    return;
                }
                SetDialogItemText(Window, cmb13, Name);
                ClickDialogButton(Window, IDOK);
                // This relies on the click, with any prompt it raised, having been handled by the
                // time ClickDialogButton returns. A dialog still visible then has refused the
                // name. Cancelling it makes Execute return false instead of the hook raising over
                // a dialog left open.
                if (::IsWindowVisible(Window))
                    ClickDialogButton(Window, IDCANCEL);
            }};
}

TEST_F(FileDialogTest, OpenReturnsTheChosenFilesWithTheirFolder) {
    Folder.Write("first.txt", "1");
    Folder.Write("second name.txt", "2");
    TOpenDialog Dialog(Host.Form());
    Dialog.SetInitialDir(Folder.Path());
    Dialog.SetFilter("Text files (*.txt)|*.txt|All files|*.*");
    // Filter indexes count from 1, so 2 selects "All files". The index must still be 2 after the
    // dialog has closed.
    Dialog.SetFilterIndex(2);
    {
        TDialogHookScope Hook(TypeFileName("first.txt"));
        ASSERT_TRUE(Dialog.Execute());
    }
    EXPECT_EQ(Dialog.FileName(), Folder / "first.txt");
    // The line break is joined to the file name before the folder is put in front, which gives one
    // full path ended by CR LF, the form in which Text() returns each entry.
    EXPECT_EQ(Dialog.Files()->Text(), Folder / "first.txt\r\n");
    EXPECT_EQ(Dialog.FilterIndex(), 2);

    Dialog.SetOptions(Dialog.Options() + TOpenOptions{ofAllowMultiSelect, ofFileMustExist});
    {
        // Several names are typed in quotes with spaces between them. Without the quotes "second
        // name.txt" would fall apart at its space.
        TDialogHookScope Hook(TypeFileName("\"first.txt\" \"second name.txt\""));
        ASSERT_TRUE(Dialog.Execute());
    }
    // The same dialog object ran before, so first.txt appearing once also shows that the earlier
    // result was replaced and not added to.
    EXPECT_EQ(Dialog.Files()->Text(), Folder / "first.txt\r\n" + Folder / "second name.txt\r\n");
    EXPECT_EQ(Dialog.FileName(), Folder / "first.txt");
}

TEST_F(FileDialogTest, AMissingFileThatMustExistIsRefusedWithAPrompt) {
    TOpenDialog Dialog(Host.Form());
    Dialog.SetInitialDir(Folder.Path());
    Dialog.SetOptions(Dialog.Options() + TOpenOptions{ofFileMustExist});
    Dialog.SetFileName("before.txt");
    std::vector<int> Depths;
    TDialogHookScope Hook(TypeFileName("missing.txt", IDOK, &Depths));
    EXPECT_FALSE(Dialog.Execute());
    // The dialog is driven once at depth 0 and its prompt once at depth 1. The refused dialog is
    // not driven a second time after the prompt, so TypeFileName has to cancel it within the same
    // drive.
    EXPECT_EQ(Depths, (std::vector<int>{0, 1}));
    EXPECT_EQ(Dialog.FileName(), "before.txt");
}

// Replacing an existing file is asked first, unless the caller takes the prompt out of the options.
TEST_F(FileDialogTest, SaveAsksBeforeReplacingAFileByDefault) {
    Folder.Write("existing.txt", "keep me");
    struct TCase {
        const char* Name;
        bool Prompt;
        int Answer;
        bool Accepted;
        std::vector<int> Depths;
    };
    // Answering No brings the user back to the file dialog, where TypeFileName then cancels, so
    // Execute returns false. Without the option no prompt appears and only depth 0 is recorded.
    const TCase Cases[] = {{"prompt, yes", true, IDYES, true, {0, 1}},
                           {"prompt, no", true, IDNO, false, {0, 1}},
                           {"no prompt", false, IDYES, true, {0}}};
    for (const TCase& Case : Cases) {
        SCOPED_TRACE(Case.Name);
        // A new dialog for each case keeps the option removed in the last one from carrying over,
        // and lets the default be checked each time.
        TSaveDialog Dialog(Host.Form());
        EXPECT_TRUE(Dialog.Options().Contains(ofOverwritePrompt));
        if (!Case.Prompt)
            Dialog.SetOptions(Dialog.Options() - TOpenOptions{ofOverwritePrompt});
        Dialog.SetInitialDir(Folder.Path());
        std::vector<int> Depths;
        TDialogHookScope Hook(TypeFileName("existing.txt", Case.Answer, &Depths));
        EXPECT_EQ(Dialog.Execute(), Case.Accepted);
        EXPECT_EQ(Depths, Case.Depths);
        if (Case.Accepted) {
            EXPECT_EQ(Dialog.FileName(), Folder / "existing.txt");
        }
    }
}

// A chosen name with letters outside the code page cannot be given to the narrow file calls: it is kept apart from
// the names that can, in the dialog's order, whatever the other names hold.
TEST_F(FileDialogTest, ChosenNamesOutsideTheCodePageAreKeptApart) {
    // The code page is fixed for the length of the test, so which letters can be held does not
    // depend on the machine's settings.
    const TSysLocaleOverride Cyrillic({false, {}, 1251});
    const std::wstring Greek = L"\u03b1\u03b2\u03b3.txt";   // letters code page 1251 lacks
    const std::wstring Russian = L"\u0433\u0434\u0435.txt"; // held by it
    // These are the Russian letters above as bytes of code page 1251: U+0433 becomes E3, U+0434 E4
    // and U+0435 E5.
    const AnsiString RussianNarrow = "\xe3\xe4\xe5.txt";
    // The files are created through wide paths so that the names on disk keep their letters. They
    // have to exist because the open cases ask for ofFileMustExist.
    for (const std::wstring& Name : {Greek, Russian})
        std::ofstream(detail::NativePath(Folder.Path()) / Name) << "x";
    Folder.Write("plain.txt", "x");
    // The expected path goes through the same conversion as the program's own text, so the test
    // does not settle how a letter the code page lacks is written in narrow form.
    const auto InFolder = [&](const std::wstring& Name) { return NarrowText(WideText(Folder.Path()) + Name).Text; };
    const AnsiString GreekPath = InFolder(Greek);
    struct TCase {
        const char* Name;
        bool Save;
        std::wstring Typed;
        std::vector<AnsiString> Files;
        std::vector<AnsiString> Refused;
        AnsiString FileName; // the first chosen, held or not
    };
    // In "open several" the Greek name is typed first. It goes to the refused list and the other
    // two stay in Files in their order, yet FileName still gives the Greek path because it was
    // chosen first. The names in the save cases are not created beforehand, so no replace prompt
    // gets in the way.
    const TCase Cases[] = {
        {"open one outside", false, Greek, {}, {GreekPath}, GreekPath},
        {"open one held", false, Russian, {Folder / RussianNarrow}, {}, Folder / RussianNarrow},
        {"open several",
         false,
         L"\"" + Greek + L"\" \"" + Russian + L"\" \"plain.txt\"",
         {Folder / RussianNarrow, Folder / "plain.txt"},
         {GreekPath},
         GreekPath},
        {"save outside", true, L"\u03b4.txt", {}, {InFolder(L"\u03b4.txt")}, InFolder(L"\u03b4.txt")},
        {"save held", true, L"\u0436.txt", {Folder / "\xe6.txt"}, {}, Folder / "\xe6.txt"},
    };
    for (const TCase& Case : Cases) {
        SCOPED_TRACE(Case.Name);
        std::unique_ptr<TOpenDialog> Dialog =
            Case.Save ? std::make_unique<TSaveDialog>(Host.Form()) : std::make_unique<TOpenDialog>(Host.Form());
        Dialog->SetInitialDir(Folder.Path());
        // The save cases leave these options out because their files do not exist.
        if (!Case.Save)
            Dialog->SetOptions(Dialog->Options() + TOpenOptions{ofAllowMultiSelect, ofFileMustExist});
        {
            TDialogHookScope Hook(TypeFileName(Case.Typed));
            ASSERT_TRUE(Dialog->Execute());
        }
        std::vector<AnsiString> Files;
        for (int Index = 0; Index < Dialog->Files()->Count(); ++Index)
            Files.push_back(Dialog->Files()->Get(Index));
        EXPECT_EQ(Files, Case.Files);
        EXPECT_EQ(Dialog->RefusedFiles(), Case.Refused);
        EXPECT_EQ(Dialog->FileName(), Case.FileName);
    }
}

TEST_F(FileDialogTest, SaveAddsTheDefaultExtension) {
    TSaveDialog Dialog(Host.Form());
    Dialog.SetInitialDir(Folder.Path());
    // The extension is given without its dot. Typing "page" must yield "page.html".
    Dialog.SetDefaultExt("html");
    Dialog.SetTitle("Save As HTML");
    std::string Caption;
    TDialogHookScope Hook({{}, [&](const TDialogCall& Call, HWND Window, int) {
                               Caption = Call.Caption;
                               SetDialogItemText(Window, cmb13, "page");
                               ClickDialogButton(Window, IDOK);
                           }});
    ASSERT_TRUE(Dialog.Execute());
    EXPECT_EQ(Caption, "Save As HTML");
    EXPECT_EQ(Dialog.FileName(), Folder / "page.html");
}

TEST_F(DialogTest, PictureDialogsOfferTheRegisteredFormats) {
    TOpenPictureDialog Open(Host.Form());
    TSavePictureDialog Save(Host.Form());
    for (const AnsiString& Filter : {Open.Filter(), Save.Filter()}) {
        // Searching backwards from position 0 can match only at the start, so this tests that the
        // filter begins with the entry for all formats.
        EXPECT_EQ(Filter.rfind("All (", 0), 0u) << Filter;
        EXPECT_NE(Filter.find("|Bitmaps (*.bmp)|*.bmp"), AnsiString::npos) << Filter;
        EXPECT_NE(Filter.find("|Icons (*.ico)|*.ico"), AnsiString::npos) << Filter;
    }
    std::string Shown;
    TDialogHookScope Hook({{}, [&](const TDialogCall&, HWND Window, int) {
                               // In a file dialog cmb1 is the box with the file types. With no
                               // index set, it must show the first entry of the filter.
                               Shown = DialogItemText(Window, cmb1);
                               ClickDialogButton(Window, IDCANCEL);
                           }});
    EXPECT_FALSE(Open.Execute());
    EXPECT_EQ(Shown.rfind("All (", 0), 0u) << Shown;
}

// ---- Colour and font -----------------------------------------------------------------------------------

TEST_F(DialogTest, ColorDialogReturnsTheMixedColourAndTheCustomColours) {
    TColorDialog Dialog(Host.Form());
    // The fields for red, green and blue sit in the expanded half of the dialog, so it has to open
    // in full for the drive to reach them.
    Dialog.SetOptions({cdFullOpen});
    Dialog.SetColor(clRed);
    Dialog.CustomColors()->Add("ColorB=00FF00");
    std::string Start;
    TDialogHookScope Hook({{}, [&](const TDialogCall& Call, HWND Window, int) {
                               EXPECT_EQ(Call.Kind, dkColor);
                               Start = DialogItemText(Window, 706) + "," + DialogItemText(Window, 707) + "," +
                                       DialogItemText(Window, 708);
                               SetDialogItemText(Window, 706, "18");
                               SetDialogItemText(Window, 707, "52");
                               SetDialogItemText(Window, 708, "86");
                               ClickDialogButton(Window, IDOK);
                           }});
    ASSERT_TRUE(Dialog.Execute());
    EXPECT_EQ(Start, "255,0,0");
    // A TColor keeps red in its lowest byte: 18 is 0x12, 52 is 0x34 and 86 is 0x56, which gives
    // 0x563412.
    EXPECT_EQ(Dialog.Color(), static_cast<TColor>(0x563412));
    // One custom colour went in and sixteen come out: accepting the dialog fills the list with
    // every slot, the unused ones as white.
    EXPECT_EQ(Dialog.CustomColors()->Count(), 16);
    EXPECT_EQ(Dialog.CustomColors()->Values("ColorB"), "00FF00");
    EXPECT_EQ(Dialog.CustomColors()->Values("ColorA"), "FFFFFF");
}

TEST_F(DialogTest, FontDialogGivesTheFontTheChoice) {
    TFontDialog Dialog(Host.Form());
    Dialog.Font()->SetName("Courier New");
    Dialog.Font()->SetSize(10);
    std::string Start;
    TDialogHookScope Hook({{}, [&](const TDialogCall&, HWND Window, int) {
                               // In the font dialog cmb1 holds the face, cmb3 the size, and chx2
                               // is the underline box. Both boxes are read before they are
                               // changed, to show that the dialog started from the given font.
                               Start = DialogItemText(Window, cmb1) + " " + DialogItemText(Window, cmb3);
                               SelectDialogItem(Window, cmb1, "Arial");
                               SetDialogItemText(Window, cmb3, "14");
                               CheckDialogButton(Window, chx2, true);
                               ClickDialogButton(Window, IDOK);
                           }});
    ASSERT_TRUE(Dialog.Execute());
    EXPECT_EQ(Start, "Courier New 10");
    EXPECT_EQ(Dialog.Font()->Name(), "Arial");
    EXPECT_EQ(Dialog.Font()->Size(), 14);
    EXPECT_EQ(Dialog.Font()->Style(), TFontStyles{fsUnderline});
}

// A font measured for another device keeps its point size through the dialog.
TEST_F(DialogTest, FontDialogKeepsTheFontsResolution) {
    TFontDialog Dialog(Host.Form());
    Dialog.Font()->SetName("Arial");
    // At 300 pixels per inch, 12 points are 50 pixels high. Read at 96 per inch, that height would
    // show as 37.5 points, so the "12" in the size box proves that the font's own resolution was
    // used.
    Dialog.Font()->SetPixelsPerInch(300);
    Dialog.Font()->SetSize(12);
    std::string Size;
    TDialogHookScope Hook({{}, [&](const TDialogCall&, HWND Window, int) {
                               Size = DialogItemText(Window, cmb3);
                               ClickDialogButton(Window, IDOK);
                           }});
    ASSERT_TRUE(Dialog.Execute());
    EXPECT_EQ(Size, "12");
    EXPECT_EQ(Dialog.Font()->PixelsPerInch(), 300);
    EXPECT_EQ(Dialog.Font()->Size(), 12);
}

TEST_F(DialogTest, CancelledDialogsChangeNothing) {
    // One hook serves all three dialogs in turn, since it does nothing but cancel.
    TDialogHookScope Hook({{}, [](const TDialogCall&, HWND Window, int) { ClickDialogButton(Window, IDCANCEL); }});
    TColorDialog Color(Host.Form());
    Color.SetColor(clBlue);
    EXPECT_FALSE(Color.Execute());
    EXPECT_EQ(Color.Color(), clBlue);
    // An accepted colour dialog fills this list to sixteen entries, so a count of 0 shows that
    // Cancel wrote nothing back.
    EXPECT_EQ(Color.CustomColors()->Count(), 0);
    TFontDialog Font(Host.Form());
    Font.Font()->SetName("Arial");
    EXPECT_FALSE(Font.Execute());
    EXPECT_EQ(Font.Font()->Name(), "Arial");
    TOpenDialog Open(Host.Form());
    Open.SetFileName("kept.txt");
    EXPECT_FALSE(Open.Execute());
    EXPECT_EQ(Open.FileName(), "kept.txt");
}

// ---- Find and replace ---------------------------------------------------------------------------------

class TFindEvents : public TObject {
public:
    // All handlers write to one list, so a test can check the order of searches, replacements and
    // closing as well as their content.
    std::vector<std::string> Seen;
    void Find(TObject* Sender) { Record("find", Sender); }
    void Replace(TObject* Sender) { Record("replace", Sender); }
    void Close(TObject*) { Seen.push_back("close"); }

private:
    void Record(const char* What, TObject* Sender) {
        // The cast holds because Record is reached only through Find and Replace, which the tests
        // bind to events of find and replace dialogs.
        auto* Dialog = static_cast<TFindDialog*>(Sender);
        std::string Entry = std::string(What) + " '" + Dialog->FindText() + "'";
        // A plain find dialog is not a TReplaceDialog and gets no "by" part. A search from a
        // replace dialog does, as in "find 'old' by 'new' down".
        if (auto* Replace = As<TReplaceDialog>(Sender))
            Entry += " by '" + Replace->ReplaceText() + "'";
        const TFindOptions Options = Dialog->Options();
        // The options are tested in a fixed order, so the same set gives the same text whatever
        // order it was built in: down and whole word read " down word".
        for (auto [Option, Name] : {std::pair{frDown, "down"}, std::pair{frMatchCase, "case"},
                                    std::pair{frWholeWord, "word"}, std::pair{frReplaceAll, "all"}})
            if (Options.Contains(Option))
                Entry += std::string(" ") + Name;
        Seen.push_back(Entry);
    }
};

TEST_F(DialogTest, FindDialogStaysOpenAndReportsEachSearch) {
    TFindEvents Events;
    TFindDialog Dialog(Host.Form());
    Dialog.OnFind = {&Events, &TFindEvents::Find};
    Dialog.OnClose = {&Events, &TFindEvents::Close};
    Dialog.SetFindText("first");
    std::string Shown;
    TDialogHookScope Hook({{}, [&](const TDialogCall& Call, HWND Window, int) {
                               EXPECT_EQ(Call.Kind, dkFind);
                               Shown = DialogItemText(Window, edt1);
                               SetDialogItemText(Window, edt1, "needle");
                               // Control ids have a meaning only within their dialog: here chx2 is
                               // the match case box, whereas in the font dialog it is underline.
                               CheckDialogButton(Window, chx2, true);
                               ClickDialogButton(Window, IDOK);
                           }});
    ASSERT_TRUE(Dialog.Execute());
    // The find dialog is modeless, so Execute returns while it is open. Pumping lets whatever is
    // still queued for it be handled before the window is looked at.
    Pump();
    ASSERT_NE(Dialog.Handle(), nullptr);
    EXPECT_EQ(Shown, "first");

    // The direction set in code shows in the open dialog and comes back with the next search.
    ::CheckRadioButton(Dialog.Handle(), rad1, rad2, rad1);
    // The radio buttons were just switched to the other direction behind the object's back. If
    // SetOptions did not pass the change on to the open window, the second search would be
    // recorded without "down".
    Dialog.SetOptions(Dialog.Options() + TFindOptions{frDown});
    ClickDialogButton(Dialog.Handle(), IDOK);
    // Closing from code has to raise OnClose just as closing by the user does, which gives the
    // last entry, and must clear the handle.
    Dialog.CloseDialog();
    EXPECT_EQ(Dialog.Handle(), nullptr);
    EXPECT_EQ(Events.Seen, (std::vector<std::string>{"find 'needle' down case", "find 'needle' down case", "close"}));
}

// The message loop hands the dialog's keys to IsDialogMessage: Enter presses "Find Next", Escape closes it.
TEST_F(DialogTest, TheMessageLoopPassesFindDialogKeys) {
    TFindEvents Events;
    TFindDialog Dialog(Host.Form());
    Dialog.OnFind = {&Events, &TFindEvents::Find};
    Dialog.OnClose = {&Events, &TFindEvents::Close};
    Dialog.SetFindText("word");
    Dialog.Execute();
    HWND Edit = ::GetDlgItem(Dialog.Handle(), edt1);
    ::PostMessageA(Edit, WM_KEYDOWN, VK_RETURN, 1);
    // Enter is handled completely before Escape is posted, so the search is recorded while the
    // dialog is still open.
    Pump();
    ::PostMessageA(Edit, WM_KEYDOWN, VK_ESCAPE, 1);
    Pump();
    EXPECT_EQ(Events.Seen, (std::vector<std::string>{"find 'word' down", "close"}));
    EXPECT_EQ(Dialog.Handle(), nullptr);
}

TEST_F(DialogTest, ReplaceDialogReportsReplaceAndReplaceAll) {
    TFindEvents Events;
    TReplaceDialog Dialog(Host.Form());
    Dialog.OnFind = {&Events, &TFindEvents::Find};
    Dialog.OnReplace = {&Events, &TFindEvents::Replace};
    TDialogHookScope Hook({{}, [&](const TDialogCall& Call, HWND Window, int) {
                               EXPECT_EQ(Call.Kind, dkReplace);
                               SetDialogItemText(Window, edt1, "old");
                               SetDialogItemText(Window, edt2, "new");
                               // psh1 is Replace, psh2 is Replace All and IDOK is Find Next. None
                               // of them closes the dialog, so all three can be pressed in one
                               // drive.
                               ClickDialogButton(Window, psh1);
                               ClickDialogButton(Window, psh2);
                               ClickDialogButton(Window, IDOK);
                           }});
    Dialog.Execute();
    Pump();
    Dialog.CloseDialog();
    // "all" appears only with the second press. The search that follows lacks it, so the flag does
    // not stick to later events. No "close" entry is expected because OnClose is not bound here.
    EXPECT_EQ(Events.Seen, (std::vector<std::string>{"replace 'old' by 'new' down", "replace 'old' by 'new' down all",
                                                     "find 'old' by 'new' down"}));
}

} // namespace
