// The application: exception handling at every callback boundary, the message loop, key routing to
// shortcuts and actions, hints, the screen cursor, the locale bridge and the scroll bar.
#include "platform/core/DateTime.h"
#include "platform/core/ScopeGuard.h"
#include "platform/core/StringLists.h"
#include "platform/core/Strings.h"
#include "platform/win/ActnList.h"
#include "platform/win/Clipbrd.h"
#include "platform/win/DialogHook.h"
#include "platform/win/LocaleBridge.h"
#include "platform/win/StdCtrls.h"
#include "platform/win/Timers.h"
#include "tests/platform/win/TestHost.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

using namespace testhost;

namespace {

// A fresh fixture, and with it a fresh Host, is made for each test. Application, Screen and Mouse
// are global and outlast it, so a test that changes them puts them back, above all handlers that
// point at its local objects.
class ApplicationTest : public ::testing::Test {
protected:
    THost Host;
};

TEST_F(ApplicationTest, HandleExceptionReportsAllButTheSilentAbort) {
    TExceptionLog Log;
    // HandleException is given only the sender, so it has to be called inside a catch block, where
    // the exception is still the current one.
    auto Raise = [](auto&& Throw) {
        try {
            Throw();
        } catch (...) {
            Application->HandleException(Application);
        }
    };
    Raise([] { throw EConvertError("bad number"); });
    Raise([] { Abort(); });
    Raise([] { throw std::runtime_error("from the library"); });
    Raise([] { throw 42; });
    // Four throws leave three entries, since Abort is passed over in silence. A thrown value that
    // is no exception object, such as 42, is still reported, with a fixed text.
    EXPECT_EQ(Log.Seen, (std::vector<std::string>{"TApplication: bad number", "TApplication: from the library",
                                                  "TApplication: Unknown exception"}));
}

TEST_F(ApplicationTest, WithoutOnExceptionTheShowerGetsTheException) {
    std::vector<std::string> Shown;
    // The shower holds a reference to the local Shown, so it must be taken off again before the
    // test ends.
    Application->SetExceptionShower([&Shown](const Exception& E) { Shown.push_back(E.Message()); });
    try {
        throw EInvalidOperation("shown");
    } catch (...) {
        Application->HandleException(nullptr);
    }
    Application->SetExceptionShower(nullptr);
    EXPECT_EQ(Shown, (std::vector<std::string>{"shown"}));
}

TEST_F(ApplicationTest, TheShownMessageEndsWithAPeriodAfterALetterOrDigit) {
    struct TCase {
        const char* Message;
        const char* Shown;
    };
    // Only a closing letter or digit gets a period; a bracket or another mark at the end stays as
    // it is. The last case ends in a letter above ASCII, which a test for A to Z alone would miss.
    const TCase Cases[] = {
        {"Disk full", "Disk full."},
        {"Line 12", "Line 12."},
        {"Done.", "Done."},
        {"Items (3)", "Items (3)"},
        {"Too long!", "Too long!"},
        {"\xCD\xE5\xF2 \xF4\xE0\xE9\xEB\xE0", "\xCD\xE5\xF2 \xF4\xE0\xE9\xEB\xE0."}, // Cyrillic, code page 1251
    };
    for (const TCase& C : Cases) {
        std::vector<std::string> Texts;
        // The hook answers in place of the dialog with IDOK, so no box waits for a click.
        // Comparing with a list of one text also checks that each exception asks for exactly one
        // dialog.
        TDialogHookScope Hook({[&Texts](TDialogCall& Call) -> std::optional<int> {
                                   Texts.push_back(Call.Text);
                                   return IDOK;
                               },
                               {}});
        Application->ShowException(Exception(C.Message));
        EXPECT_EQ(Texts, std::vector<std::string>{C.Shown}) << C.Message;
    }
}

TEST_F(ApplicationTest, ExceptionsOfCallbacksNeverLeaveTheCallback) {
    TExceptionLog Log;
    // Three ways into the program's code from a callback: a timer event, a paint event and a
    // window hook. Each throws, and the exception has to be logged without reaching the caller.
    struct TFailing : TObject {
        void Fail(TObject*) { throw EInvalidOperation("tick failed"); }
        void FailPaint(TObject*) { throw EInvalidOperation("paint failed"); }
        bool FailHook(TMessage& Message) {
            // Only the test's own message fails; for others the hook returns false, so the
            // application window goes on working as usual.
            if (Message.Msg == WM_APP + 8)
                throw EInvalidOperation("hook failed");
            return false;
        }
    } Failing;

    TTimer Timer(nullptr);
    Timer.OnTimer = {&Failing, &TFailing::Fail};
    EXPECT_NO_THROW(Timer.FireForTest());

    Host->OnPaint = {&Failing, &TFailing::FailPaint};
    // Invalidate only marks the window as needing paint; Update makes it paint at once, so the
    // exception arises inside the checked line and not at some later time.
    Host->Invalidate();
    EXPECT_NO_THROW(Host->Update());
    Host->OnPaint = nullptr;

    Application->HookMainWindow({&Failing, &TFailing::FailHook});
    EXPECT_NO_THROW(::SendMessageA(Application->Handle(), WM_APP + 8, 0, 0));
    Application->UnhookMainWindow({&Failing, &TFailing::FailHook});

    // Each entry starts with the class of the object whose callback failed; a failing hook is
    // reported under the application.
    EXPECT_EQ(Log.Seen, (std::vector<std::string>{"TTimer: tick failed", "THostForm: paint failed",
                                                  "TApplication: hook failed"}));
}

TEST_F(ApplicationTest, ProcessMessagesDeliversPostedMessagesThroughOnMessage) {
    // Both messages count as seen, but only the one with wParam 1 is marked handled; the other
    // goes on to the window. The count of 2 shows that OnMessage gets a message whichever way it
    // is answered.
    struct TFilter : TObject {
        int Seen = 0;
        void Filter(MSG& Msg, bool& Handled) {
            if (Msg.message == WM_APP + 5) {
                ++Seen;
                Handled = Msg.wParam == 1;
            }
        }
    } Filter;
    Application->OnMessage = {&Filter, &TFilter::Filter};
    ::PostMessageA(Host->Handle(), WM_APP + 5, 1, 0);
    ::PostMessageA(Host->Handle(), WM_APP + 5, 2, 0);
    Pump();
    Application->OnMessage = nullptr;
    EXPECT_EQ(Filter.Seen, 2);
}

// Input held from a window busy with work reaches neither it nor its controls, while the window stays enabled (a
// window manager hands the keyboard to it meanwhile, which a disabled window refuses) and its other messages and
// other windows go on as usual. Holds nest; with the last one released its input flows again.
TEST_F(ApplicationTest, HeldInputOfAWindowIsDroppedWhileItStaysEnabled) {
    auto* Edit = new TEdit(Host.Form());
    Edit->SetParent(Host.Form());
    const HWND Window = Host.Form()->Handle();
    const HWND Control = Edit->Handle();
    struct TCase {
        const char* Name;
        HWND Target;
        UINT Message;
        bool Held;
    };
    // Held says whether the hold on Window should drop the message. The held ones are input to the
    // window, its frame or its child; the last two rows show that neither the window's own
    // messages nor another window's keys are touched.
    const TCase Cases[] = {
        {"a key to the window", Window, WM_KEYDOWN, true},
        {"a character to its control", Control, WM_CHAR, true},
        {"a click on its control", Control, WM_LBUTTONDOWN, true},
        {"a click on its frame", Window, WM_NCLBUTTONDOWN, true},
        {"a request to close it", Window, WM_SYSCOMMAND, true},
        {"a message of its own", Window, WM_APP + 3, false},
        {"a key to another window", Application->Handle(), WM_KEYDOWN, false},
    };
    // Posted marked, so that the loop's own messages are told apart, and handled once seen.
    static constexpr LPARAM Mark = 0x5EED;
    struct TSeen : TObject {
        std::vector<std::pair<HWND, UINT>> Messages;
        void Record(MSG& Msg, bool& Handled) {
            // Messages without the mark are left unhandled and so take their normal course.
            if (Msg.lParam != Mark)
                return;
            Messages.emplace_back(Msg.hwnd, Msg.message);
            // Marking the message handled keeps it from being dispatched, so the posted clicks and
            // the system command do nothing to the real window.
            Handled = true;
        }
    } Seen;
    Application->OnMessage = {&Seen, &TSeen::Record};
    // The handler points at Seen. The guard is declared after it and therefore runs before Seen is
    // destroyed, also when the test leaves early.
    const TScopeGuard NoLongerSeen([] { Application->OnMessage = nullptr; });
    // Posts every case and names those that reached the loop.
    auto Delivered = [&] {
        // The list is emptied first, since the function runs three times. Window and message are
        // compared together because WM_KEYDOWN is posted to two windows and only one of the two is
        // held. The names come back in the order of Cases.
        Seen.Messages.clear();
        for (const TCase& Case : Cases)
            ::PostMessageA(Case.Target, Case.Message, 0, Mark);
        Application->ProcessMessages();
        std::vector<std::string> Names;
        for (const TCase& Case : Cases)
            if (std::find(Seen.Messages.begin(), Seen.Messages.end(), std::pair(Case.Target, Case.Message)) !=
                Seen.Messages.end())
                Names.push_back(Case.Name);
        return Names;
    };
    // The two expected results: all the names when no hold is left, and the names of the rows not
    // held while there is one.
    std::vector<std::string> All, NotHeld;
    for (const TCase& Case : Cases) {
        All.push_back(Case.Name);
        if (!Case.Held)
            NotHeld.push_back(Case.Name);
    }

    // Holds on the window go 1, then 2, then back to 1, where its input must still be dropped, and
    // then to 0, where every case arrives.
    Application->HoldInput(Window);
    EXPECT_EQ(Delivered(), NotHeld);
    EXPECT_TRUE(::IsWindowEnabled(Window));
    Application->HoldInput(Window);
    Application->ReleaseInput(Window);
    EXPECT_EQ(Delivered(), NotHeld) << "one hold is left";
    Application->ReleaseInput(Window);
    EXPECT_EQ(Delivered(), All);
}

// The main form is the program's window on the taskbar: the application, minimised (as a stored minimised state
// asks at the start), minimises it.
TEST_F(ApplicationTest, MinimisingTheApplicationMinimisesTheMainForm) {
    // The form lives on the stack, so the former main form is put back before this one is
    // destroyed; otherwise the application would keep a pointer to a dead form.
    TForm Main(nullptr);
    TCustomForm* SavedMain = Application->MainForm();
    TApplicationTestAccess::SetMainForm(&Main);
    Main.Show();
    ::SendMessageA(Application->Handle(), WM_SYSCOMMAND, SC_MINIMIZE, 0);
    TApplicationTestAccess::SetMainForm(SavedMain);
    EXPECT_TRUE(::IsIconic(Main.Handle()));
    EXPECT_EQ(Main.WindowState(), wsMinimized);
}

TEST_F(ApplicationTest, RunShowsTheMainFormAndEndsWhenItCloses) {
    auto* Main = new TForm(Application);
    TCustomForm* SavedMain = Application->MainForm();
    TApplicationTestAccess::SetMainForm(Main);
    // The idle event is the first chance to act once Run is in its loop. It notes whether the form
    // is visible, then closes it, which ends the loop; without that Run would not return.
    struct TCloser : TObject {
        TForm* Form;
        bool WasVisible = false;
        void Idle(TObject*, bool& Done) {
            WasVisible = Form->Visible();
            Form->Close();
            Done = false;
        }
    } Closer;
    Closer.Form = Main;
    Application->OnIdle = {&Closer, &TCloser::Idle};
    // The test never shows the form itself, so WasVisible can only come from Run.
    Application->Run();
    Application->OnIdle = nullptr;
    EXPECT_TRUE(Closer.WasVisible);
    EXPECT_TRUE(Application->Terminated());
    TApplicationTestAccess::SetMainForm(SavedMain);
    // A quit request left in the thread's queue would end the message loop of a later test at
    // once, so it is drained here.
    TApplicationTestAccess::DrainQuit();
    delete Main;
}

TEST_F(ApplicationTest, HookMainWindowSeesTheApplicationWindowsMessagesFirst) {
    struct THook : TObject {
        int Seen = 0;
        bool Hook(TMessage& Message) {
            if (Message.Msg != WM_APP + 7)
                return false;
            ++Seen;
            // The result set here is what SendMessageA returns, because returning true ends the
            // handling of the message.
            Message.Result = 99;
            return true;
        }
    } Hook;
    Application->HookMainWindow({&Hook, &THook::Hook});
    LRESULT Result = ::SendMessageA(Application->Handle(), WM_APP + 7, 0, 0);
    // The handler is built anew from the same object and method and must still match the one
    // hooked. The message sent after it shows that the hook is gone, as the count stays 1.
    Application->UnhookMainWindow({&Hook, &THook::Hook});
    ::SendMessageA(Application->Handle(), WM_APP + 7, 0, 0);
    EXPECT_EQ(Result, 99);
    EXPECT_EQ(Hook.Seen, 1);
}

TEST_F(ApplicationTest, TheTitleIsTheProgramsNameUntilSetAndNamesTheApplicationWindow) {
    const AnsiString Exe = Application->ExeName();
    // The check stops the test on a name too short for the subtraction in the next line, which
    // would otherwise wrap around to a huge position.
    ASSERT_GT(Exe.size(), 4u);
    EXPECT_EQ(CompareText(Exe.substr(Exe.size() - 4), ".exe"), 0) << Exe;
    // With no separator in the path, find_last_of gives npos, and npos + 1 wraps to 0, so the
    // whole name is kept. The title is this name without its last four characters: "tests.exe"
    // gives "tests".
    const AnsiString FileName = Exe.substr(Exe.find_last_of("\\/") + 1);
    EXPECT_EQ(Application->Title(), FileName.substr(0, FileName.size() - 4));

    const AnsiString Saved = Application->Title();
    // The window's text is read while the new title is set, and the old title goes back before the
    // check, so a failure leaves nothing changed for later tests.
    Application->SetTitle("Quill Test");
    char Text[64] = {};
    ::GetWindowTextA(Application->Handle(), Text, sizeof Text);
    Application->SetTitle(Saved);
    EXPECT_STREQ(Text, "Quill Test");
}

// --- Keys, shortcuts and actions -------------------------------------------------------------------------

// A focusable control that answers the edit messages the standard actions send.
class TEditTarget : public TCustomControl {
    QUILL_CLASS(TEditTarget, TCustomControl)

public:
    // The tests give the control the keyboard focus, as the edit actions look for their target
    // there.
    explicit TEditTarget(TComponent* AOwner) : TCustomControl(AOwner) { SetTabStop(true); }
    std::vector<unsigned> Received;

    // The six edit messages are noted and stop here, so nothing is really cut or pasted; anything
    // else takes the normal way through the base class.
    void Dispatch(TMessage& Message) override {
        switch (Message.Msg) {
        case WM_CUT:
        case WM_COPY:
        case WM_PASTE:
        case WM_CLEAR:
        case WM_UNDO:
        case EM_SETSEL:
            Received.push_back(Message.Msg);
            return;
        }
        inherited::Dispatch(Message);
    }
};

TEST_F(ApplicationTest, StandardEditActionsSendTheirMessageToTheFocusedControl) {
    auto* Target = new TEditTarget(Host.Form());
    Target->SetParent(Host.Form());
    Target->SetFocus();
    struct TCase {
        TCustomAction* Action;
        unsigned Msg;
    };
    // Paste is missing here because it also depends on the clipboard and has a test of its own.
    // Select all has no window message of the same kind and is sent as EM_SETSEL.
    const TCase Cases[] = {
        {new TEditCut(Host.Form()), WM_CUT},          {new TEditCopy(Host.Form()), WM_COPY},
        {new TEditDelete(Host.Form()), WM_CLEAR},     {new TEditUndo(Host.Form()), WM_UNDO},
        {new TEditSelectAll(Host.Form()), EM_SETSEL},
    };
    for (const TCase& Case : Cases) {
        // Emptied for each action, so the comparison below proves that exactly one message came
        // and that it was the right one.
        Target->Received.clear();
        EXPECT_TRUE(Case.Action->Execute()) << Case.Action->ClassName();
        EXPECT_EQ(Target->Received, std::vector<unsigned>{Case.Msg}) << Case.Action->ClassName();
    }
}

TEST_F(ApplicationTest, PasteIsOfferedOnlyWhileTheClipboardHoldsText) {
    auto* Target = new TEditTarget(Host.Form());
    Target->SetParent(Host.Form());
    Target->SetFocus();
    auto* Paste = new TEditPaste(Host.Form());

    Clipboard().Clear();
    // Execute brings the action's state up to date before it acts: the test asks for no update
    // itself, yet Enabled is false right after the refused call and true again once text is there.
    EXPECT_FALSE(Paste->Execute());
    EXPECT_FALSE(Paste->Enabled());
    EXPECT_TRUE(Target->Received.empty());

    Clipboard().SetAsText("to paste");
    EXPECT_TRUE(Paste->Execute());
    EXPECT_TRUE(Paste->Enabled());
    EXPECT_EQ(Target->Received, std::vector<unsigned>{WM_PASTE});
    // The clipboard belongs to the whole system and outlasts the test, so the text is not left on
    // it.
    Clipboard().Clear();
}

TEST_F(ApplicationTest, AnEditActionWithoutAFocusedTargetIsDisabled) {
    auto* Copy = new TEditCopy(Host.Form());
    ::SetFocus(nullptr);
    // Without a focused window of this thread the action has no target, so Execute reports false
    // and leaves the action disabled.
    EXPECT_FALSE(Copy->Execute());
    EXPECT_FALSE(Copy->Enabled());
}

TEST_F(ApplicationTest, AnActionsOnExecuteRunsBeforeAnyTarget) {
    auto* Target = new TEditTarget(Host.Form());
    Target->SetParent(Host.Form());
    Target->SetFocus();
    struct TCounter : TObject {
        int Runs = 0;
        void Run(TObject*) { ++Runs; }
    } Counter;
    auto* Copy = new TEditCopy(Host.Form());
    // The focused control could take the copy, so the empty list at the end shows that OnExecute
    // replaces the message to the target and does not merely come first.
    Copy->OnExecute = {&Counter, &TCounter::Run};
    EXPECT_TRUE(Copy->Execute());
    EXPECT_EQ(Counter.Runs, 1);
    EXPECT_TRUE(Target->Received.empty());
}

TEST_F(ApplicationTest, ShortCutKeysRunTheFormsActionBeforeTheControlSeesThem) {
    auto* Target = new TEditTarget(Host.Form());
    Target->SetParent(Host.Form());
    Target->SetFocus();
    struct TCounter : TObject {
        int Runs = 0;
        int Keys = 0;
        void Run(TObject*) { ++Runs; }
        void Key(TObject*, unsigned short&, TShiftState) { ++Keys; }
    } Counter;
    Target->OnKeyDown = {&Counter, &TCounter::Key};
    auto* Action = new TAction(Host.Form());
    Action->SetShortCut(ShortCut('K', {ssCtrl}));
    Action->OnExecute = {&Counter, &TCounter::Run};

    // The enabled action takes the key, so the control's OnKeyDown stays at 0.
    KeyDown(Target, 'K', {ssCtrl});
    EXPECT_EQ(Counter.Runs, 1);
    EXPECT_EQ(Counter.Keys, 0);

    // A disabled action does not swallow its key: Runs stays at 1 and the press now reaches the
    // control.
    Action->SetEnabled(false);
    KeyDown(Target, 'K', {ssCtrl});
    EXPECT_EQ(Counter.Runs, 1);
    EXPECT_EQ(Counter.Keys, 1);
}

// Key presses taken from the queue: the keyboard read once for a press serves both its shortcut lookup and its
// translation, so a press with Ctrl runs the shortcut and types nothing, and the next press without Ctrl types
// its letter, also right after it within the same millisecond.
TEST_F(ApplicationTest, AQueuedPressRunsItsShortCutOrTypesItsCharacterByItsOwnShiftState) {
    auto* Target = new TEditTarget(Host.Form());
    Target->SetParent(Host.Form());
    Target->SetFocus();
    struct TCounter : TObject {
        int Runs = 0;
        std::string Typed;
        void Run(TObject*) { ++Runs; }
        void Press(TObject*, char& Key) { Typed += Key; }
    } Counter;
    Target->OnKeyPress = {&Counter, &TCounter::Press};
    auto* Action = new TAction(Host.Form());
    Action->SetShortCut(ShortCut('K', {ssCtrl, ssShift}));
    Action->OnExecute = {&Counter, &TCounter::Run};
    struct TCase {
        TShiftState Shift;
        int Runs;
        const char* Typed;
    };
    // Runs and Typed are running totals over the rows, not results of one press. The last row
    // lacks Shift, so it does not match the shortcut and types the control character of Ctrl+K: K
    // is the 11th letter, and character 11 is \v.
    const TCase Cases[] = {
        {{ssCtrl, ssShift}, 1, ""},   {{}, 1, "k"},          {{ssShift}, 1, "kK"},
        {{ssCtrl, ssShift}, 2, "kK"}, {{ssCtrl}, 2, "kK\v"},
    };
    // The message data as the system would send it: a repeat count of 1 in the low word and the
    // key's scan code from bit 16 up.
    const LPARAM Data = 1 | (LPARAM{::MapVirtualKeyA('K', MAPVK_VK_TO_VSC)} << 16);
    for (const TCase& Case : Cases) {
        // The shift state has to hold until the queue is emptied, not just while the message is
        // posted; the object lives to the end of this round and the next one sets its own.
        const TKeyboardState State(Case.Shift);
        ::PostMessageA(Target->Handle(), WM_KEYDOWN, 'K', Data);
        Application->ProcessMessages();
        EXPECT_EQ(Counter.Runs, Case.Runs) << Case.Shift.Bits();
        EXPECT_EQ(Counter.Typed, Case.Typed) << Case.Shift.Bits();
    }
}

TEST_F(ApplicationTest, TheApplicationsOnShortCutCanTakeAKey) {
    auto* Target = new TEditTarget(Host.Form());
    Target->SetParent(Host.Form());
    Target->SetFocus();
    struct TTaker : TObject {
        std::vector<std::string> Log;
        void Take(unsigned short Key, TShiftState Shift, bool& Handled) {
            // Only F5 with Shift is taken; plain F5 is left alone and goes on to the control.
            Handled = Key == VK_F5 && Shift.Contains(ssShift);
        }
        void Key(TObject*, unsigned short& Key, TShiftState) { Log.push_back(std::to_string(Key)); }
    } Taker;
    Application->OnShortCut = {&Taker, &TTaker::Take};
    Target->OnKeyDown = {&Taker, &TTaker::Key};
    KeyDown(Target, VK_F5, {ssShift});
    KeyDown(Target, VK_F5);
    Application->OnShortCut = nullptr;
    // 116 is VK_F5. One entry for two presses means that the one with Shift never came to the
    // control.
    EXPECT_EQ(Taker.Log, (std::vector<std::string>{"116"}));
}

TEST_F(ApplicationTest, IdleTimeUpdatesTheActionsOfTheShownForms) {
    struct TUpdater : TObject {
        int Updates = 0;
        void Update(TObject*) { ++Updates; }
        // Done set to false asks the loop not to sleep until the next message, which with an empty
        // queue might never come.
        void Stop(TObject*, bool& Done) { Done = false; }
    } Updater;
    auto* Action = new TAction(Host.Form());
    Action->OnUpdate = {&Updater, &TUpdater::Update};
    auto* Copy = new TEditCopy(Host.Form());
    // Enabled on purpose while nothing has the focus, so that finding it disabled afterwards
    // proves that idle time updated this action too, and not only the one with an OnUpdate
    // handler.
    Copy->SetEnabled(true);
    ::SetFocus(nullptr);
    Application->OnIdle = {&Updater, &TUpdater::Stop};
    Application->HandleMessage(); // nothing waits: idle processing runs
    Application->OnIdle = nullptr;
    // At least one update is asked for, not exactly one, since the number of updates in an idle
    // pass is not what is tested.
    EXPECT_GE(Updater.Updates, 1);
    EXPECT_FALSE(Copy->Enabled());
}

// --- Hints -----------------------------------------------------------------------------------------------

TEST_F(ApplicationTest, ShortAndLongHintsSplitAtTheBar) {
    struct TCase {
        const char* Hint;
        const char* Short;
        const char* Long;
    };
    // Without a bar the one text serves as both hints. With a bar the parts are taken as they are,
    // so nothing before it means an empty short hint, not a fallback to the long one.
    const TCase Cases[] = {{"Open|Opens a file", "Open", "Opens a file"},
                           {"Save", "Save", "Save"},
                           {"", "", ""},
                           {"|Only long", "", "Only long"}};
    for (const TCase& Case : Cases) {
        EXPECT_EQ(TApplication::GetShortHint(Case.Hint), Case.Short) << Case.Hint;
        EXPECT_EQ(TApplication::GetLongHint(Case.Hint), Case.Long) << Case.Hint;
    }
}

TEST_F(ApplicationTest, TheMouseOverAControlSetsTheLongHintAndShowsTheShortOne) {
    auto* Target = new TEditTarget(Host.Form());
    Target->SetParent(Host.Form());
    Target->SetBounds(10, 10, 80, 40);
    Target->SetHint("Copy|Copies the selection");
    Target->SetShowHint(true);
    struct THints : TObject {
        std::vector<std::string> Seen;
        void Hint(TObject*) { Seen.push_back(Application->Hint()); }
    } Hints;
    Application->OnHint = {&Hints, &THints::Hint};
    // A point 5 pixels inside the control, turned into screen coordinates, which both the cursor
    // and the hint use.
    TPoint Over = Target->ClientToScreen({5, 5});
    ::SetCursorPos(Over.X, Over.Y);
    // This finds the control under the cursor and sets the application's hint to the long text,
    // which fires OnHint. ActivateHint then shows the window directly, with no wait for the hint
    // pause.
    Application->DoMouseIdle();
    Application->ActivateHint(Over);
    Application->OnHint = nullptr;

    EXPECT_EQ(Hints.Seen, (std::vector<std::string>{"Copies the selection"}));
    ASSERT_NE(Application->HintWindow(), nullptr);
    EXPECT_EQ(Application->HintWindow()->Caption(), "Copy");
    EXPECT_TRUE(::IsWindowVisible(Application->HintWindow()->Handle()));
    TRect Short = Application->HintWindow()->CalcHintRect(1000, "Copy");
    TRect Longer = Application->HintWindow()->CalcHintRect(1000, "Copy the selection to the clipboard");
    EXPECT_GT(Longer.Width(), Short.Width());
    Application->CancelHint();
    // Cancelling destroys the system window but keeps the hint window object, which can therefore
    // still be asked.
    EXPECT_FALSE(Application->HintWindow()->HandleAllocated());
}

TEST_F(ApplicationTest, TheHintStaysInsideTheWorkAreaInItsColour) {
    auto* Target = new TEditTarget(Host.Form());
    Target->SetParent(Host.Form());
    Target->SetBounds(10, 10, 80, 40);
    Target->SetHint("A hint long enough to need room");
    Target->SetShowHint(true);
    const TColor SavedColor = Application->HintColor();
    // A colour value holds blue, green and red from the high byte down, so this is full red with
    // some green and blue, a light pink.
    constexpr TColor Pink = 0xC0C0FF;
    Application->SetHintColor(Pink);
    const TRect Area = Rect(0, 0, 640, 400);
    // A fixed work area makes the positions below the same on every monitor.
    Screen->SetWorkAreaOverride(Area);
    TPoint Over = Target->ClientToScreen({5, 5});
    ::SetCursorPos(Over.X, Over.Y);
    Application->DoMouseIdle();
    // Below the cursor the hint starts a full cursor height down, so the arrow does not cover its
    // text.
    const int CursorHeight = ::GetSystemMetrics(SM_CYCURSOR);
    struct TCase {
        TPoint Cursor;
        bool Below;
    };
    // At x 635 or 639 the hint would run over the right edge at 640 and has to move left. At y 395
    // or 399 only a few pixels are left above 400, so it has to go above the cursor and end at the
    // cursor's row.
    for (TCase C :
         {TCase{{100, 100}, true}, TCase{{635, 100}, true}, TCase{{100, 395}, false}, TCase{{639, 399}, false}}) {
        Application->ActivateHint(C.Cursor);
        ASSERT_NE(Application->HintWindow(), nullptr);
        const TRect Hint = Application->HintWindow()->BoundsRect();
        EXPECT_TRUE(Hint.Left >= Area.Left && Hint.Right <= Area.Right && Hint.Bottom <= Area.Bottom)
            << C.Cursor.X << "," << C.Cursor.Y;
        if (C.Below)
            EXPECT_EQ(Hint.Top, C.Cursor.Y + CursorHeight) << C.Cursor.X << "," << C.Cursor.Y;
        else
            EXPECT_EQ(Hint.Bottom, C.Cursor.Y) << "above the cursor, not under it";
    }
    auto Surface = PaintControl(Application->HintWindow());
    // One pixel of the colour is enough: the hint colour was set before the hint was shown and
    // must appear in what the window paints.
    EXPECT_GT(Surface->CountColor(Rect(0, 0, Surface->Width(), Surface->Height()), Pink), 0);
    Application->CancelHint();
    Screen->SetWorkAreaOverride(std::nullopt);
    Application->SetHintColor(SavedColor);
}

TEST_F(ApplicationTest, TheHintShowsAfterThePauseAndHidesAfterTheHidePause) {
    auto* Target = new TEditTarget(Host.Form());
    Target->SetParent(Host.Form());
    Target->SetBounds(10, 10, 80, 40);
    Target->SetHint("Paste");
    Target->SetShowHint(true);
    TPoint Over = Target->ClientToScreen({5, 5});
    ::SetCursorPos(Over.X, Over.Y);
    Application->DoMouseIdle();
    // The timer message is sent by hand, so the test waits for no real pause. The same timer
    // serves both pauses, and what a tick does depends on whether the hint is already showing.
    auto Tick = [] { ::SendMessageA(Application->Handle(), WM_TIMER, 1, 0); };
    // The order of the checks matters: the hint window may not exist yet, and it may exist without
    // a system window, so the handle is asked for last.
    auto HintShown = [] {
        return Application->HintWindow() && Application->HintWindow()->HandleAllocated() &&
               ::IsWindowVisible(Application->HintWindow()->Handle());
    };
    EXPECT_FALSE(HintShown());
    Tick(); // the hint pause has passed
    EXPECT_TRUE(HintShown());
    EXPECT_EQ(Application->HintWindow()->Caption(), "Paste");
    Tick(); // the hide pause has passed
    EXPECT_FALSE(HintShown());
}

// A click that closes and frees a dialog can come before the hint pause ends, and the pause then ends in the
// next modal loop (a message box's), where the application's idle work never runs to drop the freed control.
TEST_F(ApplicationTest, AControlFreedUnderTheMouseTakesItsHintAlong) {
    auto HintShown = [] {
        return Application->HintWindow() && Application->HintWindow()->HandleAllocated() &&
               ::IsWindowVisible(Application->HintWindow()->Handle());
    };
    // Two moments for the free: while the application waits to show the hint of the control, and
    // while that hint is already on the screen.
    for (const bool ShownBeforeTheFree : {false, true}) {
        auto* Target = new TEditTarget(Host.Form());
        Target->SetParent(Host.Form());
        Target->SetBounds(10, 10, 80, 40);
        Target->SetHint("Change");
        Target->SetShowHint(true);
        const TPoint Over = Target->ClientToScreen({5, 5});
        ::SetCursorPos(Over.X, Over.Y);
        Application->DoMouseIdle();
        if (ShownBeforeTheFree)
            Application->ActivateHint(Over);
        // No message loop runs between here and the checks, so the free itself has to make the
        // application forget the control. The timer message afterwards must then find nothing to
        // show.
        delete Target;
        EXPECT_FALSE(HintShown()) << "shown before the free: " << ShownBeforeTheFree;
        ::SendMessageA(Application->Handle(), WM_TIMER, 1, 0); // the pause, or the hide pause, has passed
        EXPECT_FALSE(HintShown()) << "shown before the free: " << ShownBeforeTheFree;
    }
}

TEST_F(ApplicationTest, ActivationOfTheProgramReachesTheApplicationsEvents) {
    struct TEvents : TObject {
        std::vector<std::string> Log;
        void Activated(TObject*) { Log.push_back("activate"); }
        void Deactivated(TObject*) { Log.push_back("deactivate"); }
    } Events;
    Application->OnActivate = {&Events, &TEvents::Activated};
    Application->OnDeactivate = {&Events, &TEvents::Deactivated};
    ::SendMessageA(Host->Handle(), WM_ACTIVATEAPP, FALSE, 0);
    // Read between the two messages and checked later, as the second message makes the program
    // active again.
    bool InactiveMeanwhile = !Application->Active();
    ::SendMessageA(Host->Handle(), WM_ACTIVATEAPP, TRUE, 0);
    Application->OnActivate = nullptr;
    Application->OnDeactivate = nullptr;
    EXPECT_TRUE(InactiveMeanwhile);
    EXPECT_TRUE(Application->Active());
    EXPECT_EQ(Events.Log, (std::vector<std::string>{"deactivate", "activate"}));
}

// --- Screen and mouse ----------------------------------------------------------------------------------

TEST_F(ApplicationTest, TheCursorGuardPutsThePreviousCursorBack) {
    {
        // Without an argument the guard sets the hourglass. Guards nest: the inner one puts back
        // the hourglass it found, not the default cursor, and the outer one then puts back the
        // default.
        TScreenCursorGuard Busy;
        EXPECT_EQ(Screen->Cursor(), crHourGlass);
        {
            TScreenCursorGuard Cross(crCross);
            EXPECT_EQ(Screen->Cursor(), crCross);
        }
        EXPECT_EQ(Screen->Cursor(), crHourGlass);
    }
    EXPECT_EQ(Screen->Cursor(), crDefault);
    // Different shapes must give different handles, so a shape that silently fell back to the
    // arrow would be noticed.
    EXPECT_NE(Screen->Cursors(crIBeam), nullptr);
    EXPECT_NE(Screen->Cursors(crIBeam), Screen->Cursors(crArrow));
}

TEST_F(ApplicationTest, TheDragCursorsShowAPageOrAStackOfPages) {
    const HCURSOR Drag = Screen->Cursors(crDrag), MultiDrag = Screen->Cursors(crMultiDrag);
    ASSERT_TRUE(Drag && MultiDrag);
    EXPECT_EQ(Screen->Cursors(crDrag), Drag) << "made once";
    EXPECT_NE(Drag, Screen->Cursors(crArrow));
    EXPECT_NE(Drag, MultiDrag);
    // The background is neither black nor white, so a pixel the cursor leaves alone can be told
    // from both its fill and its edge.
    constexpr TColor Back = 0xFF0000;
    struct TCase {
        TPoint At;
        TColor OnDrag, OnMultiDrag;
    };
    // The two cursors differ in one row only, the point at 25, 15: the stack has a page there,
    // while the single page lets the background through.
    const TCase Cases[] = {
        {{2, 8}, clWhite, clWhite},   // inside the arrow
        {{0, 8}, clBlack, clBlack},   // its edge, at the hot spot's column
        {{16, 24}, clWhite, clWhite}, // the front page
        {{12, 24}, clBlack, clBlack}, // its edge
        {{25, 15}, Back, clWhite},    // the last page of a stack
        {{30, 2}, Back, Back},        // beside the shapes the screen shows through
    };
    for (HCURSOR Cursor : {Drag, MultiDrag}) {
        // GetIconInfo makes copies of the cursor's bitmaps that the caller has to delete. A cursor
        // in black and white has no colour bitmap, hence the check before the second delete.
        ICONINFO Info{};
        ASSERT_TRUE(::GetIconInfo(Cursor, &Info));
        EXPECT_EQ(Info.xHotspot, 0u);
        EXPECT_EQ(Info.yHotspot, 0u);
        ::DeleteObject(Info.hbmMask);
        if (Info.hbmColor)
            ::DeleteObject(Info.hbmColor);
        // Each cursor is drawn on a new surface, so nothing of the first shows through where the
        // second is transparent.
        TDibSurface Surface(32, 32, Back);
        ::DrawIconEx(Surface.DC(), 0, 0, Cursor, 32, 32, 0, nullptr, DI_NORMAL);
        for (const TCase& C : Cases)
            EXPECT_EQ(Surface.Pixel(C.At.X, C.At.Y), Cursor == Drag ? C.OnDrag : C.OnMultiDrag)
                << (Cursor == Drag ? "drag " : "multi-drag ") << C.At.X << "," << C.At.Y;
    }
}

TEST_F(ApplicationTest, TheScreenOwnsTheCursorsItIsGivenAndKeepsOneSetAgain) {
    constexpr TCursor Custom = 77;
    // One bit for each pixel: a row of 32 pixels takes 4 bytes, and there are 32 rows.
    const BYTE And[32 * 4] = {}, Xor[32 * 4] = {};
    const auto NewCursor = [&] { return ::CreateCursor(::GetModuleHandleA(nullptr), 0, 0, 32, 32, And, Xor); };
    // GetIconInfo fails for a handle that has been destroyed, which makes it a test of whether the
    // screen has freed a cursor. On success its bitmaps have to be deleted again.
    const auto Alive = [](HCURSOR Cursor) {
        ICONINFO Info{};
        if (!::GetIconInfo(Cursor, &Info))
            return false;
        ::DeleteObject(Info.hbmMask);
        ::DeleteObject(Info.hbmColor);
        return true;
    };
    const HCURSOR First = NewCursor(), Second = NewCursor();
    ASSERT_TRUE(First && Second);
    Screen->SetCursors(Custom, First);
    // Replacing a cursor frees the old one, so setting the same handle again must be recognised;
    // otherwise the screen would keep a handle it has just destroyed.
    Screen->SetCursors(Custom, First);
    EXPECT_EQ(Screen->Cursors(Custom), First);
    EXPECT_TRUE(Alive(First)) << "setting the same cursor again destroyed it";
    Screen->SetCursors(Custom, Second); // the screen frees the cursor it replaces
    EXPECT_FALSE(Alive(First));
    // Setting nullptr frees the cursor too, and the number then falls back to the arrow.
    Screen->SetCursors(Custom, nullptr);
    EXPECT_FALSE(Alive(Second));
    EXPECT_EQ(Screen->Cursors(Custom), Screen->Cursors(crArrow)) << "a removed cursor is not an invisible one";
    // A replaced standard shape, once shown, gives way to its replacement and comes back when that is removed.
    const HCURSOR Standard = Screen->Cursors(crIBeam);
    // Before any replacement the shape is the system's own cursor; the same handle must come back
    // once the replacement is removed.
    EXPECT_EQ(Standard, ::LoadCursorA(nullptr, IDC_IBEAM));
    const HCURSOR Replacement = NewCursor();
    Screen->SetCursors(crIBeam, Replacement);
    EXPECT_EQ(Screen->Cursors(crIBeam), Replacement);
    Screen->SetCursors(crIBeam, nullptr);
    EXPECT_EQ(Screen->Cursors(crIBeam), Standard);
}

TEST_F(ApplicationTest, TheScreenListsFontsAndPinnedFacts) {
    TStrings* Fonts = Screen->Fonts();
    // The list must not be empty, or the loop over neighbouring names would check nothing and
    // still pass. The order ignores case, as CompareText does.
    ASSERT_GT(Fonts->Count(), 0);
    for (int I = 1; I < Fonts->Count(); ++I)
        EXPECT_LE(CompareText(Fonts->Strings(I - 1), Fonts->Strings(I)), 0);
    Screen->SetWorkAreaOverride(Rect(0, 0, 640, 400));
    EXPECT_EQ(Screen->WorkAreaRect(), Rect(0, 0, 640, 400));
    // An empty value ends the override, as it does for the wheel lines below, so later tests get
    // the system's values again.
    Screen->SetWorkAreaOverride(std::nullopt);
    Mouse->SetWheelScrollLines(7);
    EXPECT_EQ(Mouse->WheelScrollLines(), 7);
    Mouse->SetWheelScrollLines(std::nullopt);
    EXPECT_GT(Screen->PixelsPerInch(), 0);
}

// The screen's size, desktop and work area are asked for once and asked again after the system's word of a change
// reaches the application window.
TEST_F(ApplicationTest, TheScreenKeepsItsFactsUntilTheSystemSaysTheDisplayChanged) {
    int Asked = 0;
    int Side = 800;
    // Both readings count their calls in Asked and answer from Side, so the test can change what
    // the system would say and see whether it was asked again.
    Screen->SetSystemReadings({[&](int) {
                                   ++Asked;
                                   return Side;
                               },
                               [&](RECT& Area) {
                                   ++Asked;
                                   Area = {0, 0, Side, Side - 30};
                                   return true;
                               }});
    const auto Facts = [] {
        return std::vector<int>{Screen->Width(), Screen->Height(), Screen->MonitorCount(), Screen->DesktopRect().Right,
                                Screen->WorkAreaRect().Bottom};
    };
    const std::vector<int> First = Facts();
    // Each metric reads 800, whichever is asked for, even the number of monitors. The desktop's
    // right edge is 1600 because its left edge and its width both read 800; the work area ends at
    // 800 - 30 = 770.
    EXPECT_EQ(First, (std::vector<int>{800, 800, 800, 1600, 770}));
    const int AskedOnce = Asked;
    // The system's answer changes without a message, so the old facts must stay and no reading may
    // be made.
    Side = 1024;
    EXPECT_EQ(Facts(), First) << "kept";
    EXPECT_EQ(Asked, AskedOnce);
    struct TCase {
        UINT Msg;
        WPARAM WParam;
        int NewSide;
    };
    // Each message alone must bring fresh facts, so each row uses a side that differs from the one
    // before: 1024 gives a right edge of 2048 and a bottom of 994, and 640 gives 1280 and 610.
    const TCase Cases[] = {{WM_DISPLAYCHANGE, 32, 1024}, {WM_SETTINGCHANGE, SPI_SETWORKAREA, 640}};
    for (const TCase& Case : Cases) {
        Side = Case.NewSide;
        ::SendMessageA(Application->Handle(), Case.Msg, Case.WParam, 0);
        EXPECT_EQ(Facts(), (std::vector<int>{Side, Side, Side, 2 * Side, Side - 30})) << Case.Msg;
    }
    Screen->SetSystemReadings({});
    EXPECT_EQ(Screen->Width(), ::GetSystemMetrics(SM_CXSCREEN));
}

// --- Locale bridge ---------------------------------------------------------------------------------------

class LocaleBridgeTest : public ::testing::Test {
protected:
    // The formats are globals that outlast a test, so they are read again without a named locale,
    // also after a failed test.
    ~LocaleBridgeTest() override { ReadLocaleFormats(); }
};

TEST_F(LocaleBridgeTest, FormatsComeFromTheLocale) {
    ReadLocaleFormats(MAKELCID(MAKELANGID(LANG_ENGLISH, SUBLANG_ENGLISH_US), SORT_DEFAULT));
    EXPECT_EQ(DecimalSeparator, '.');
    EXPECT_EQ(ThousandSeparator, ',');
    EXPECT_EQ(DateSeparator, '/');
    EXPECT_EQ(ShortDateFormat, "M/d/yyyy");
    // The mark for the half of the day is written AMPM in these formats; the German time format
    // below has 24 hours and must not contain it.
    EXPECT_EQ(LongTimeFormat, "h:mm:ss AMPM");
    EXPECT_EQ(TimeAMString, "AM");
    // The names are counted from 0, with Sunday as the first day in any locale, also in German,
    // and December at 11.
    EXPECT_EQ(LongDayNames[0], "Sunday");
    EXPECT_EQ(LongDayNames[1], "Monday");
    EXPECT_EQ(ShortMonthNames[0], "Jan");
    EXPECT_EQ(LongMonthNames[11], "December");

    ReadLocaleFormats(MAKELCID(MAKELANGID(LANG_GERMAN, SUBLANG_GERMAN), SORT_DEFAULT));
    EXPECT_EQ(DecimalSeparator, ',');
    EXPECT_EQ(DateSeparator, '.');
    EXPECT_EQ(LongTimeFormat.find("AMPM"), AnsiString::npos);
    EXPECT_EQ(LongDayNames[0], "Sonntag");
}

// --- Scroll bar ------------------------------------------------------------------------------------------

TEST_F(ApplicationTest, ScrollBarScrollsByItsStepsWithinItsRange) {
    auto* Bar = new TScrollBar(Host.Form());
    Bar->SetParent(Host.Form());
    // Position 10 in a range from 0 to 100. The page size set next shortens the way: the last
    // position is 100 - 20 + 1 = 81.
    Bar->SetParams(10, 0, 100);
    Bar->SetPageSize(20);
    Bar->SetSmallChange(3);
    Bar->SetLargeChange(15);
    struct TEvents : TObject {
        std::vector<std::string> Log;
        void Changed(TObject*) { Log.push_back("change"); }
        void Scrolled(TObject*, TScrollCode Code, int& Pos) {
            Log.push_back("scroll " + std::to_string(Code) + " " + std::to_string(Pos));
        }
    } Events;
    Bar->OnChange = {&Events, &TEvents::Changed};
    Bar->OnScroll = {&Events, &TEvents::Scrolled};
    struct TCase {
        WPARAM Code;
        int Expected;
    };
    // The steps build on each other: 10 + 3 = 13, 13 + 15 = 28, then the end at 81, where another
    // page changes nothing; 81 - 3 = 78, then 0, where a further step up stays at 0.
    const TCase Cases[] = {{SB_LINEDOWN, 13}, {SB_PAGEDOWN, 28}, {SB_BOTTOM, 81}, {SB_PAGEDOWN, 81},
                           {SB_LINEUP, 78},   {SB_TOP, 0},       {SB_LINEUP, 0}};
    for (const TCase& Case : Cases) {
        ::SendMessageA(Host->Handle(), WM_HSCROLL, Case.Code, reinterpret_cast<LPARAM>(Bar->Handle()));
        // A scroll bar reports to its parent window, with its own handle in the message. The
        // object and the system's scroll bar are both checked, as each keeps a position of its
        // own.
        EXPECT_EQ(Bar->Position(), Case.Expected) << Case.Code;
        EXPECT_EQ(::GetScrollPos(Bar->Handle(), SB_CTL), Case.Expected);
    }
    // The first entry is a scroll and not a change, so OnScroll runs first, already with the new
    // position. Its code 1 is the step down.
    EXPECT_EQ(Events.Log.front(), "scroll 1 13");
    // Seven steps but five changes, to 13, 28, 81, 78 and 0: the two steps tried at an end of the
    // range move nothing and fire no OnChange.
    EXPECT_EQ(std::count(Events.Log.begin(), Events.Log.end(), "change"), 5);
    // A maximum of 5 below a minimum of 10 is refused with an exception.
    EXPECT_THROW(Bar->SetParams(0, 10, 5), EInvalidOperation);

    Bar->SetPosition(40);
    // The system's scroll bar is destroyed and made again here, so the position has to be handed
    // to the new one from the object.
    Bar->RecreateWnd();
    EXPECT_EQ(::GetScrollPos(Bar->Handle(), SB_CTL), 40);
}

} // namespace
