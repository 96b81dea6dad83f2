// Forms: building in code with the loading state, modal showing and its result, closing and the close
// query, key preview, placement, and the screen's bookkeeping of forms.
#include "tests/platform/win/TestHost.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace testhost;

namespace {

// Messages from WM_APP upwards are left to applications, so this number does not collide with
// those of the system or its controls.
constexpr unsigned WM_TEST_STEP = WM_APP + 10;

// A form that runs one scripted step for each WM_TEST_STEP posted to it, as a user or a timer would.
class TScriptedForm : public TForm {
    QUILL_CLASS(TScriptedForm, TForm)

public:
    // Several tests compute with these bounds: centring expects a 200 x 150 form, and the
    // placement tests compare against 60, 60.
    explicit TScriptedForm(TComponent* AOwner) : TForm(AOwner) { SetBounds(60, 60, 200, 150); }

    // Bound methods run in order, one for each posted message. Fill the list before PostSteps,
    // which posts as many messages as it holds at that moment.
    std::vector<TEvent<void()>> Steps;
    std::vector<std::string> Log;
    // Index of the next step. Nothing sets it back, so a form runs its script once.
    int Step = 0;

    // Called before ShowModal, which does not return until the form is done: the messages wait in
    // the queue, and the modal loop delivers them one at a time. Handle() makes the window if need
    // be, since a message needs one to be posted to.
    void PostSteps() {
        for (std::size_t I = 0; I < Steps.size(); ++I)
            ::PostMessageA(Handle(), WM_TEST_STEP, 0, 0);
    }

    void Dispatch(TMessage& Message) override {
        if (Message.Msg == WM_TEST_STEP) {
            // The index moves on before the step is called, so after a step that throws the next
            // message runs the next step and not the same one again. A message too many makes at()
            // throw.
            Steps.at(static_cast<std::size_t>(Step++))();
            return;
        }
        inherited::Dispatch(Message);
    }

    // Setting a result is what ends the modal loop, so a modal script needs this step or a close
    // that is agreed to.
    void SetOk() { SetModalResult(mrOk); }
    // Throws from inside message handling, to show what the modal loop does with an exception.
    void Fail() { throw EInvalidOperation("step failed"); }
    void CloseIt() { Close(); }
    // Asks the system for the state of the window in Host, which the test has to set beforehand.
    void CheckHostDisabled() { Log.push_back(::IsWindowEnabled(Host) ? "host enabled" : "host disabled"); }
    // Gives the form another border, which makes its window again, says what the new window is, and ends the loop.
    void ReframeAndCheckWindow() {
        // After this call Handle() is a different window, so the checks below ask for it anew each
        // time.
        SetBorderStyle(bsToolWindow);
        Log.push_back(::GetWindowLongPtrA(Handle(), GWL_STYLE) & WS_POPUP ? "pop-up" : "overlapped");
        Log.push_back(::GetWindow(Handle(), GW_OWNER) == Host ? "owned by the host" : "owned by another window");
        // The loop is ended within the same step, because messages still waiting for the old
        // window would not reach the new one.
        SetOk();
    }

    // Refuses at most once: the answer is taken from AllowClose, which then turns true. With
    // AllowClose false, the first Close is turned down and the second goes through.
    void QueryClose(TObject*, bool& CanClose) {
        Log.push_back("closequery");
        CanClose = AllowClose;
        AllowClose = true;
    }
    // Reached after the close query agreed; the action the test chose decides what becomes of the
    // form.
    void Closing(TObject*, TCloseAction& Action) {
        Log.push_back("close");
        Action = CloseAction;
    }
    // Writes to a flag owned by the test, because the form's own fields are gone by the time the
    // test looks. DestroyedFlag must be set before this handler is attached to a form that gets
    // destroyed.
    void Destroyed(TObject*) { *DestroyedFlag = true; }

    HWND Host = nullptr;
    bool AllowClose = true;
    TCloseAction CloseAction = caHide;
    bool* DestroyedFlag = nullptr;
};

class FormsTest : public ::testing::Test {
protected:
    THost Host;
};

TEST_F(FormsTest, ShowModalReturnsTheModalResultAndDisablesOtherWindowsMeanwhile) {
    TScriptedForm Form(nullptr);
    // Set before the steps are posted, since CheckHostDisabled reads it while the modal loop runs.
    Form.Host = Host->Handle();
    Form.Steps = {{&Form, &TScriptedForm::CheckHostDisabled}, {&Form, &TScriptedForm::SetOk}};
    Form.PostSteps();

    EXPECT_EQ(Form.ShowModal(), mrOk);
    // The step ran inside the loop with the host disabled; two lines below, the host must accept
    // input again.
    EXPECT_EQ(Form.Log, (std::vector<std::string>{"host disabled"}));
    EXPECT_FALSE(Form.Visible());
    EXPECT_TRUE(::IsWindowEnabled(Host->Handle()));
    // A form that is already visible cannot be shown modally, so the second call throws instead of
    // starting a loop.
    EXPECT_THROW(
        {
            Form.Show();
            Form.ShowModal();
        },
        EInvalidOperation);
}

TEST_F(FormsTest, CloseOfAModalFormAsksCloseQueryUntilItAgrees) {
    TScriptedForm Form(nullptr);
    Form.OnCloseQuery = {&Form, &TScriptedForm::QueryClose};
    Form.OnClose = {&Form, &TScriptedForm::Closing};
    Form.AllowClose = false;
    // Two attempts: the first is refused and must leave the loop running, so that the second
    // message is still delivered.
    Form.Steps = {{&Form, &TScriptedForm::CloseIt}, {&Form, &TScriptedForm::CloseIt}};
    Form.PostSteps();

    // No step sets a result, so the agreed close supplies mrCancel.
    EXPECT_EQ(Form.ShowModal(), mrCancel);
    // OnClose is not asked after the refused query, hence one "close" for two "closequery"
    // entries.
    EXPECT_EQ(Form.Log, (std::vector<std::string>{"closequery", "closequery", "close"}));
}

TEST_F(FormsTest, AnExceptionInAModalHandlerIsReportedAndTheLoopGoesOn) {
    struct TReports : TObject {
        std::vector<std::string> Seen;
        void Report(TObject*, Exception& E) { Seen.push_back(E.Message()); }
    } Reports;
    // Application is shared by all tests, so its handler is kept and put back.
    TExceptionEvent Saved = Application->OnException;
    Application->OnException = {&Reports, &TReports::Report};
    TScriptedForm Form(nullptr);
    // SetOk can run only if the loop outlives the exception thrown by Fail.
    Form.Steps = {{&Form, &TScriptedForm::Fail}, {&Form, &TScriptedForm::SetOk}};
    Form.PostSteps();

    TModalResult Result = Form.ShowModal();
    // Put back before any check, and before Reports, which the handler points to, goes out of
    // scope.
    Application->OnException = Saved;
    EXPECT_EQ(Result, mrOk);
    EXPECT_EQ(Reports.Seen, (std::vector<std::string>{"step failed"}));
}

TEST_F(FormsTest, CloseActionsOfAModelessForm) {
    struct TCase {
        TCloseAction Action;
        bool Agree;
        bool VisibleAfter;
        bool FreedAfter;
    };
    // Besides the four actions, the third case refuses the query: with caHide chosen the form must
    // still be visible. A minimized form counts as visible too, and caFree is the one action that
    // destroys the form.
    const TCase Cases[] = {
        {caHide, true, false, false},    {caNone, true, true, false}, {caHide, false, true, false},
        {caMinimize, true, true, false}, {caFree, true, false, true},
    };
    for (const TCase& Case : Cases) {
        bool Freed = false;
        // Made with new and owned by Application, because caFree deletes the form, which a local
        // object would not survive.
        auto* Form = new TScriptedForm(Application);
        Form->DestroyedFlag = &Freed;
        Form->OnDestroy = {Form, &TScriptedForm::Destroyed};
        Form->OnCloseQuery = {Form, &TScriptedForm::QueryClose};
        Form->OnClose = {Form, &TScriptedForm::Closing};
        Form->CloseAction = Case.Action;
        Form->AllowClose = Case.Agree;
        Form->Show();
        Form->Close();
        // Lets queued messages run before the flag is read, so that a deletion carried out through
        // the queue is seen as well.
        Pump();
        EXPECT_EQ(Freed, Case.FreedAfter) << int(Case.Action);
        // After caFree the pointer is dead, so the form is touched only if its OnDestroy has not
        // run.
        if (!Freed) {
            EXPECT_EQ(Form->Visible(), Case.VisibleAfter) << int(Case.Action);
            if (Case.Action == caMinimize) {
                EXPECT_EQ(Form->WindowState(), wsMinimized);
            }
            // This runs the Destroyed handler as well; Freed belongs to the loop body and is still
            // there to be written.
            delete Form;
        }
    }
}

TEST_F(FormsTest, TheSystemCloseCommandGoesThroughClose) {
    TScriptedForm Form(nullptr);
    Form.OnCloseQuery = {&Form, &TScriptedForm::QueryClose};
    Form.Show();
    ::SendMessageA(Form.Handle(), WM_CLOSE, 0, 0);
    EXPECT_EQ(Form.Log, (std::vector<std::string>{"closequery"}));
    // Hidden, though no OnClose handler is set: the form's own closing has to take WM_CLOSE, since
    // the system's default handling would destroy the window.
    EXPECT_FALSE(Form.Visible());
}

// Hooks see a form's messages before the form: one that takes a message ends its handling, one that passes it on
// leaves it to the next hook and the form, and a hook may remove itself while the hooks run.
TEST_F(FormsTest, MessageHooksSeeTheFormsMessagesFirst) {
    TScriptedForm Form(nullptr);
    Form.OnCloseQuery = {&Form, &TScriptedForm::QueryClose};
    struct THook : TObject {
        TCustomForm* Form = nullptr;
        bool Takes = false;
        int Seen = 0;
        // Counts WM_CLOSE messages and lets the others through. Returning true ends the handling,
        // returning false passes the message on.
        bool Hook(TMessage& Message) {
            if (Message.Msg != WM_CLOSE)
                return false;
            ++Seen;
            // The watcher removes itself from within its own call. The event built here is a new
            // value, so the form has to find the hook by object and method.
            if (!Takes)
                Form->UnhookMessages({this, &THook::Hook}); // once is enough
            Message.Result = 5;
            return Takes;
        }
    };
    THook Watcher, Taker;
    Watcher.Form = Taker.Form = &Form;
    Taker.Takes = true;
    // The order matters: the watcher is asked first and passes the message on, so the taker shows
    // that removing a hook midway does not skip the next one. The taker is hooked twice and must
    // be called once.
    Form.HookMessages({&Watcher, &THook::Hook});
    Form.HookMessages({&Taker, &THook::Hook});
    Form.HookMessages({&Taker, &THook::Hook});
    // The watcher counts 1, unhooks itself and returns false; the taker counts 1, sets the result
    // 5 and returns true. SendMessage then returns 5, and the close query is never asked.
    EXPECT_EQ(::SendMessageA(Form.Handle(), WM_CLOSE, 0, 0), 5);
    EXPECT_EQ(Watcher.Seen, 1);
    EXPECT_EQ(Taker.Seen, 1) << "hooked once";
    EXPECT_EQ(Form.Log, std::vector<std::string>{}) << "taken before the form saw it";

    // One removal is enough although the hook was added twice.
    Form.UnhookMessages({&Taker, &THook::Hook});
    ::SendMessageA(Form.Handle(), WM_CLOSE, 0, 0);
    // The sum stays at the 1 + 1 of the first message, and this time the form handles the close
    // itself.
    EXPECT_EQ(Watcher.Seen + Taker.Seen, 2) << "neither hooked any more";
    EXPECT_EQ(Form.Log, std::vector<std::string>{"closequery"});
}

// A form built in code as a stored one is read: owned components with names, properties set while
// loading, then Loaded.
class TBuiltForm : public TForm {
    QUILL_CLASS(TBuiltForm, TForm)

public:
    explicit TBuiltForm(TComponent* AOwner) : TForm(AOwner) {
        // Opened first, so that the name, the bounds and the panel are all set while the form is
        // loading. It closes at the end of the constructor, which is when the panel's Loaded is
        // due.
        TLoadingScope Loading(this);
        SetName("BuiltForm");
        SetBounds(0, 0, 300, 200);
        Panel = new TCountingPanel(this);
        Panel->SetName("Panel");
        Panel->SetParent(this);
        Panel->SetAlign(alClient);
        // Attached in the constructor, so the event has to fire after this line for Creates to
        // become 1.
        OnCreate = {this, &TBuiltForm::FormCreate};
    }

    class TCountingPanel : public TCustomControl {
        QUILL_CLASS(TCountingPanel, TCustomControl)
    public:
        explicit TCountingPanel(TComponent* AOwner) : TCustomControl(AOwner) {}
        int LoadedCalls = 0;
        bool LoadingWhileParented = false;

    protected:
        void Loaded() override {
            // Counts the calls, since a second end of loading would otherwise go unnoticed.
            ++LoadedCalls;
            inherited::Loaded();
        }
    };

    void FormCreate(TObject*) { ++Creates; }
    TCountingPanel* Panel;
    int Creates = 0;
};

TEST_F(FormsTest, AFormBuiltInCodeLoadsLikeAStoredOne) {
    TBuiltForm* Form = nullptr;
    Application->CreateForm(&Form);
    // Read after CreateForm, which may have made the new form the main form; the comparison
    // further down finds that out.
    TCustomForm* SavedMain = Application->MainForm();
    EXPECT_EQ(Form->Creates, 1);
    EXPECT_EQ(Form->Panel->LoadedCalls, 1);
    EXPECT_FALSE(Form->Panel->ComponentState().Contains(csLoading));
    EXPECT_EQ(Form->FindComponent("Panel"), Form->Panel);
    // The panel was aligned to the client area during loading without bounds of its own, so its
    // size comes from the alignment.
    EXPECT_EQ(Form->Panel->BoundsRect(), Form->ClientRect());
    // The application must not keep a main form that is deleted on the next line.
    if (SavedMain == Form)
        TApplicationTestAccess::SetMainForm(nullptr);
    delete Form;
}

TEST_F(FormsTest, KeyPreviewLetsTheFormSeeAndSwallowKeysFirst) {
    struct TPreview : TObject {
        std::vector<std::string> Log;
        // Key is passed by reference: setting it to 0 swallows the key, so the control does not
        // get it. This is done for F2 and not for F3.
        void FormKey(TObject*, unsigned short& Key, TShiftState) {
            Log.push_back("form " + std::to_string(Key));
            if (Key == VK_F2)
                Key = 0;
        }
        void ControlKey(TObject*, unsigned short& Key, TShiftState) { Log.push_back("control " + std::to_string(Key)); }
    } Preview;
    // Owned by the host form, which frees it.
    auto* Control = new TCustomControl(Host.Form());
    Control->SetParent(Host.Form());
    Control->OnKeyDown = {&Preview, &TPreview::ControlKey};
    Host->OnKeyDown = {&Preview, &TPreview::FormKey};
    ::SendMessageA(Control->Handle(), WM_KEYDOWN, VK_F3, 1);
    Host->SetKeyPreview(true);
    ::SendMessageA(Control->Handle(), WM_KEYDOWN, VK_F3, 1);
    ::SendMessageA(Control->Handle(), WM_KEYDOWN, VK_F2, 1);
    // F3 is 114 and F2 is 113. The first F3 comes before key preview is on and reaches the control
    // alone, the second goes to the form and then the control, and F2 stops at the form.
    EXPECT_EQ(Preview.Log, (std::vector<std::string>{"control 114", "form 114", "control 114", "form 113"}));
}

TEST_F(FormsTest, ScreenCenterPlacesTheFormInTheWorkArea) {
    // A fixed work area of 600 x 400 makes the result independent of the real screen.
    Screen->SetWorkAreaOverride(Rect(100, 50, 700, 450));
    TScriptedForm Form(nullptr);
    Form.SetPosition(poScreenCenter);
    Form.Show();
    // Screen is shared, so the override is removed as soon as the form is placed, ahead of the
    // check.
    Screen->SetWorkAreaOverride(std::nullopt);
    // Left is 100 + (600 - 200) / 2 = 300 and top is 50 + (400 - 150) / 2 = 175.
    EXPECT_EQ(Form.BoundsRect(), Bounds(300, 175, 200, 150));
}

TEST_F(FormsTest, FormCentredPositionsCentreOnTheOwnerOrTheMainForm) {
    TCustomForm* SavedMain = Application->MainForm();
    TScriptedForm Main(nullptr);
    Main.SetBounds(0, 0, 400, 300);
    TScriptedForm Owner(nullptr);
    Owner.SetBounds(500, 100, 300, 250);
    TApplicationTestAccess::SetMainForm(&Main);
    struct TCase {
        TPosition Position;
        TComponent* FormOwner;
        TPoint Expected; // the centre of the 200 x 150 form
    };
    // Main covers 0, 0, 400 x 300, so its centre is 200, 150. Owner starts at 500, 100 and is 300
    // x 250, so its centre is 500 + 150 = 650 and 100 + 125 = 225. The first case has an owner
    // too, which poMainFormCenter must ignore.
    const TCase Cases[] = {
        {poMainFormCenter, &Owner, {200, 150}},
        {poOwnerFormCenter, &Owner, {650, 225}},
        {poOwnerFormCenter, nullptr, {200, 150}}, // no owner form: the main form
    };
    for (const TCase& C : Cases) {
        TScriptedForm Form(C.FormOwner);
        Form.SetPosition(C.Position);
        Form.Show();
        // Half the form's size is taken from the centre: for the owner case 650 - 100 = 550 and
        // 225 - 75 = 150.
        EXPECT_EQ(Form.BoundsRect(), Bounds(C.Expected.X - 100, C.Expected.Y - 75, 200, 150)) << int(C.Position);
        // Form is a local object that also has an owner; taking it off the owner's list leaves its
        // lifetime to this loop.
        if (C.FormOwner)
            C.FormOwner->RemoveComponent(&Form);
    }
    // Put back before Main goes out of scope, so the application does not point at a form that is
    // gone.
    TApplicationTestAccess::SetMainForm(SavedMain);
}

// A window manager gives the keyboard to the windows it takes for the program's own and to their dialogs, not to a
// window it takes for a helper of another (an owned window that is no pop-up). The main form is owned by no window;
// a form shown modelessly is owned by the main form, so that it stays above it, and is no pop-up, so that the
// system can place it; a form shown before there is a main form (a splash window) is owned by the application
// window. A modal form is a dialog of the window it was opened from only while it is modal.
TEST_F(FormsTest, TheMainFormIsOwnedByNoWindowAndOwnsTheFormsShownModelessly) {
    TCustomForm* SavedMain = Application->MainForm();
    // Early has to be shown while there is no main form, so the one in use is set aside first.
    TApplicationTestAccess::SetMainForm(nullptr);
    TScriptedForm Early(nullptr);
    Early.Show();
    TScriptedForm Main(nullptr);
    // Made before it becomes the main form, as the main form's own constructor makes its window.
    Main.HandleNeeded();
    TApplicationTestAccess::SetMainForm(&Main);
    Main.Show();
    TScriptedForm Tool(nullptr);
    Tool.SetBorderStyle(bsToolWindow);
    Tool.Show();
    TScriptedForm Dialog(nullptr);
    // Dialog is first shown modally and then modelessly: the second showing must drop the pop-up
    // style and the owner it had as a dialog, and give it to the main form.
    Dialog.Steps = {{&Dialog, &TScriptedForm::SetOk}};
    Dialog.PostSteps();
    Dialog.ShowModal();
    Dialog.Show();
    TApplicationTestAccess::SetMainForm(SavedMain);

    struct TCase {
        const char* Name;
        TScriptedForm* Form;
        HWND Owner;
    };
    const TCase Cases[] = {
        {"shown before the main form", &Early, Application->Handle()},
        {"main form", &Main, nullptr},
        {"tool window", &Tool, Main.Handle()},
        {"shown modelessly after modally", &Dialog, Main.Handle()},
    };
    for (const TCase& C : Cases) {
        // GetWindow returns null for a window without an owner, which is what the main form's case
        // expects.
        EXPECT_EQ(::GetWindow(C.Form->Handle(), GW_OWNER), C.Owner) << C.Name;
        EXPECT_EQ(::GetWindowLongPtrA(C.Form->Handle(), GWL_STYLE) & WS_POPUP, 0) << C.Name;
    }
}

TEST_F(FormsTest, AModalFormsWindowMadeAgainIsStillAPopupOfTheWindowItWasOpenedFrom) {
    TScriptedForm Form(nullptr);
    Form.Host = Host->Handle();
    // One step does it all, because it makes the window again and ends the loop itself.
    Form.Steps = {{&Form, &TScriptedForm::ReframeAndCheckWindow}};
    Form.PostSteps();
    EXPECT_EQ(Form.ShowModal(), mrOk);
    EXPECT_EQ(Form.Log, (std::vector<std::string>{"pop-up", "owned by the host"}));
}

TEST_F(FormsTest, WindowStateIsWhatTheWindowShowsWhicheverWayItChanged) {
    TScriptedForm Form(nullptr);
    Form.Show();
    // Asks the system and not the form, so that the loop below can compare both with the state
    // that was set.
    auto Shown = [&Form] {
        return ::IsIconic(Form.Handle()) ? wsMinimized : ::IsZoomed(Form.Handle()) ? wsMaximized : wsNormal;
    };
    // In this order: restoring from minimized must not bring back the maximized window.
    for (TWindowState State : {wsMaximized, wsMinimized, wsNormal}) {
        Form.SetWindowState(State);
        EXPECT_EQ(Shown(), State) << int(State);
        EXPECT_EQ(Form.WindowState(), State) << int(State);
    }
    // After maximizing and minimizing, the form is back at the bounds it was made with.
    EXPECT_EQ(Form.BoundsRect(), Bounds(60, 60, 200, 150));
    ::ShowWindow(Form.Handle(), SW_MAXIMIZE);
    // The window was maximized behind the form's back, without SetWindowState, so the property has
    // to follow the window.
    EXPECT_EQ(Form.WindowState(), wsMaximized) << "changed by the system";
}

// A state set by the form's OnShow handler (a stored placement restored there) is the state the window is shown in,
// and the window does not show before the handler is done.
TEST_F(FormsTest, AStateSetWhileShowingIsTheStateTheWindowShowsIn) {
    struct TCase {
        TWindowState Before, InOnShow;
    };
    // The first case replaces a state set before showing; the other two start from normal and
    // change it in the handler.
    const TCase Cases[] = {{wsMaximized, wsNormal}, {wsNormal, wsMaximized}, {wsNormal, wsMinimized}};
    for (const TCase& C : Cases) {
        struct TShowing : TObject {
            TScriptedForm* Form = nullptr;
            TWindowState State = wsNormal;
            // Starts as true, so a handler that is never called fails the check as well.
            bool VisibleInHandler = true;
            void Shown(TObject*) {
                Form->SetWindowState(State);
                // Asked after the state is set, since changing the state is the step that could
                // bring the window up too early.
                VisibleInHandler = ::IsWindowVisible(Form->Handle());
            }
        } Showing;
        TScriptedForm Form(nullptr);
        Form.SetWindowState(C.Before);
        Showing.Form = &Form;
        Showing.State = C.InOnShow;
        Form.OnShow = {&Showing, &TShowing::Shown};
        Form.Show();
        EXPECT_FALSE(Showing.VisibleInHandler) << int(C.InOnShow);
        EXPECT_TRUE(::IsWindowVisible(Form.Handle())) << int(C.InOnShow);
        // The window itself must agree: for wsNormal, both this check and the next expect false.
        EXPECT_EQ(::IsZoomed(Form.Handle()) != 0, C.InOnShow == wsMaximized) << int(C.InOnShow);
        EXPECT_EQ(::IsIconic(Form.Handle()) != 0, C.InOnShow == wsMinimized) << int(C.InOnShow);
        EXPECT_EQ(Form.WindowState(), C.InOnShow);
    }
}

TEST_F(FormsTest, DefaultPositionsLetTheSystemPickThePlaceOrTheSize) {
    // Computed out here because the loop has a local named Bounds, which hides the function of
    // that name.
    const TRect Designed = Bounds(60, 60, 200, 150); // TScriptedForm's own bounds
    // SystemPlace and SystemSize say which part of the designed bounds the system is expected to
    // replace.
    struct TCase {
        TPosition Position;
        bool SystemPlace, SystemSize;
    };
    const TCase Cases[] = {
        {poDesigned, false, false},
        {poDefault, true, true},
        {poDefaultPosOnly, true, false},
        {poDefaultSizeOnly, false, true},
    };
    for (const TCase& C : Cases) {
        TScriptedForm Form(nullptr);
        Form.SetPosition(C.Position);
        Form.Show();
        RECT Window;
        ::GetWindowRect(Form.Handle(), &Window);
        const TRect Bounds = Form.BoundsRect();
        // The form must have taken over what the system chose, not just have left the window to
        // it.
        EXPECT_EQ(Bounds, Rect(Window.left, Window.top, Window.right, Window.bottom)) << int(C.Position);
        // True when the place differs from 60, 60. The size is judged on its own in the next
        // check, so each position setting is tested for both parts.
        EXPECT_EQ(Bounds.TopLeft() != Designed.TopLeft(), C.SystemPlace) << int(C.Position);
        EXPECT_EQ(Bounds.Width() != Designed.Width() || Bounds.Height() != Designed.Height(), C.SystemSize)
            << int(C.Position);

        // The place is settled once shown: a window made again keeps it.
        Form.SetBorderStyle(bsSingle);
        EXPECT_EQ(Form.BoundsRect(), Bounds) << int(C.Position);
    }
}

TEST_F(FormsTest, TheScreenKnowsTheFormsAndTheActiveOne) {
    // The fixture's host and other forms may be counted already, so the test compares with this
    // number and not with zero.
    int Before = Screen->FormCount();
    auto* Form = new TScriptedForm(Application);
    EXPECT_EQ(Screen->FormCount(), Before + 1);
    Form->Show();
    // Activation may arrive through queued messages, so these are handled before the active form
    // is asked for.
    Pump();
    EXPECT_EQ(Screen->ActiveForm(), Form);
    EXPECT_TRUE(Form->Active());
    delete Form;
    EXPECT_EQ(Screen->FormCount(), Before);
    // Compares the pointer value without following it, as the form is already deleted.
    EXPECT_NE(Screen->ActiveForm(), Form);
}

TEST_F(FormsTest, ShowAndHideEventsFollowVisibility) {
    struct TEvents : TObject {
        std::vector<std::string> Log;
        void Shown(TObject*) { Log.push_back("show"); }
        void Hidden(TObject*) { Log.push_back("hide"); }
    } Events;
    TScriptedForm Form(nullptr);
    Form.OnShow = {&Events, &TEvents::Shown};
    Form.OnHide = {&Events, &TEvents::Hidden};
    Form.Show();
    EXPECT_TRUE(::IsWindowVisible(Form.Handle()));
    Form.Hide();
    EXPECT_FALSE(::IsWindowVisible(Form.Handle()));
    // Each event came once and in order, with no extra pair from making the window.
    EXPECT_EQ(Events.Log, (std::vector<std::string>{"show", "hide"}));
}

// A dialog laid out in code before its window exists: the client size set then is the window's client size.
TEST_F(FormsTest, AClientSizeSetBeforeTheWindowExistsIsTheWindowsClientSize) {
    // The frame differs from style to style, so the outer size must be worked out separately for
    // each to leave 420 x 250 inside.
    for (TFormBorderStyle Style : {bsDialog, bsSizeable, bsToolWindow, bsNone}) {
        TScriptedForm Form(nullptr);
        Form.SetBorderStyle(Style);
        Form.SetClientWidth(420);
        Form.SetClientHeight(250);
        EXPECT_EQ(Form.ClientWidth(), 420) << int(Style);
        EXPECT_EQ(Form.ClientHeight(), 250) << int(Style);
        Form.Show();
        // A client rectangle starts at 0, 0, so right and bottom are the width and height
        // themselves.
        RECT Client{};
        ::GetClientRect(Form.Handle(), &Client);
        EXPECT_EQ(Client.right, 420) << int(Style);
        EXPECT_EQ(Client.bottom, 250) << int(Style);
    }
}

TEST_F(FormsTest, BorderStyleChangesTheWindowAndKeepsItsState) {
    TScriptedForm Form(nullptr);
    Form.SetText("Title");
    Form.Show();
    struct TCase {
        TFormBorderStyle Style;
        DWORD Present;
        DWORD Absent;
    };
    // Present lists bits that must all be set, Absent bits of which none may be. WS_CAPTION
    // consists of two bits, so the check compares with the whole mask; a plain test for non-zero
    // would accept half of it.
    const TCase Cases[] = {
        {bsNone, WS_POPUP, WS_CAPTION},
        {bsSizeable, WS_THICKFRAME | WS_CAPTION, WS_POPUP},
        {bsDialog, WS_CAPTION | DS_MODALFRAME, WS_THICKFRAME},
    };
    for (const TCase& Case : Cases) {
        // The same form goes through all styles while shown, so text and visibility must carry
        // over from one window to the next.
        Form.SetBorderStyle(Case.Style);
        // Handle() is asked for in each round, because a new border may have made a new window.
        auto Style = static_cast<DWORD>(::GetWindowLongA(Form.Handle(), GWL_STYLE));
        EXPECT_EQ(Style & Case.Present, Case.Present) << int(Case.Style);
        EXPECT_EQ(Style & Case.Absent, 0u) << int(Case.Style);
        EXPECT_EQ(Form.Text(), "Title");
        EXPECT_TRUE(::IsWindowVisible(Form.Handle()));
    }
}

// The activation events of the forms it follows, in the order they came.
struct TActivationLog : TObject {
    std::vector<std::string> Log;
    // The forms keep pointers to this log, so it must outlive them; the tests declare it ahead of
    // the forms, which are thus destroyed first.
    void Follow(TForm& Form) {
        Form.OnActivate = {this, &TActivationLog::Activated};
        Form.OnDeactivate = {this, &TActivationLog::Deactivated};
    }
    // The cast holds because Follow attaches these handlers to forms, which are components with a
    // name.
    void Activated(TObject* Sender) { Log.push_back("activate " + static_cast<TComponent*>(Sender)->Name()); }
    void Deactivated(TObject* Sender) { Log.push_back("deactivate " + static_cast<TComponent*>(Sender)->Name()); }
};

TEST_F(FormsTest, ActivationEventsFollowTheActiveWindow) {
    TActivationLog Events;
    TScriptedForm First(nullptr);
    TScriptedForm Second(nullptr);
    First.SetName("First");
    Second.SetName("Second");
    for (TScriptedForm* Form : {&First, &Second})
        Events.Follow(*Form);
    First.Show();
    Second.Show();
    Pump();
    // Showing Second takes the activation from First, and First must hear of it before Second
    // does. The host is not followed, so its own events do not appear.
    EXPECT_EQ(Events.Log, (std::vector<std::string>{"activate First", "deactivate First", "activate Second"}));
    EXPECT_EQ(Screen->ActiveForm(), &Second);
    EXPECT_FALSE(First.Active());
}

TEST_F(FormsTest, AFormShownWithoutActivationStaysInactiveWhenMarkedVisible) {
    TScriptedForm Form(nullptr);
    Form.SetBorderStyle(bsNone);
    Form.SetFormStyle(fsStayOnTop);
    ::ShowWindow(Form.Handle(), SW_SHOWNOACTIVATE);
    // The window is already on screen through the system call above. Marking the form visible has
    // to bring its state into line without activating it.
    Form.SetVisible(true);
    Pump();
    EXPECT_TRUE(::IsWindowVisible(Form.Handle()));
    EXPECT_FALSE(Form.Active());
    // The host form was active before and must remain so.
    EXPECT_EQ(Screen->ActiveForm(), Host.Form());
    EXPECT_NE(::GetWindowLongA(Form.Handle(), GWL_EXSTYLE) & WS_EX_TOPMOST, 0);
    Form.SetFormStyle(fsNormal);
    // Going back to the normal style has to take the topmost flag off the window again.
    EXPECT_EQ(::GetWindowLongA(Form.Handle(), GWL_EXSTYLE) & WS_EX_TOPMOST, 0);
}

TEST_F(FormsTest, AFormShownWithoutActivationComesOnTopAndLeavesTheActiveFormActive) {
    TActivationLog Events;
    TScriptedForm Active(nullptr);
    TScriptedForm Splash(nullptr);
    Active.SetName("Active");
    Splash.SetName("Splash");
    Splash.SetBorderStyle(bsNone);
    // Unlike the test above, the form shows itself here: Show must leave out the activation.
    Splash.SetShowActivated(false);
    for (TScriptedForm* Form : {&Active, &Splash})
        Events.Follow(*Form);
    Active.Show();
    Pump();
    Splash.Show();
    Pump();
    EXPECT_TRUE(::IsWindowVisible(Splash.Handle()));
    // Neither "deactivate Active" nor "activate Splash" may appear, even after the queue has been
    // emptied.
    EXPECT_EQ(Events.Log, (std::vector<std::string>{"activate Active"}));
    EXPECT_EQ(Screen->ActiveForm(), &Active);
    EXPECT_EQ(::GetActiveWindow(), Active.Handle());
    // Both forms cover the same place: the one shown last is the one seen there.
    const TRect Bounds = Splash.BoundsRect();
    // Both forms start at 60, 60, so the point is 80, 80 on the screen and lies inside both of
    // them.
    EXPECT_EQ(::WindowFromPoint(POINT{Bounds.Left + 20, Bounds.Top + 20}), Splash.Handle());
}

TEST_F(FormsTest, OnPaintDrawsOnTheFormsCanvas) {
    struct TPainter : TObject {
        TCustomForm* Form;
        void Paint(TObject*) {
            Form->Canvas()->Brush()->SetColor(0x00FF00);
            Form->Canvas()->FillRect(Rect(10, 10, 30, 20));
        }
    } Painter;
    // Set before the handler is attached, because Paint follows this pointer.
    Painter.Form = Host.Form();
    Host->OnPaint = {&Painter, &TPainter::Paint};
    auto Surface = PaintControl(Host.Form());
    // Painter is local to the test while the host lives on in the fixture, so the handler is
    // detached.
    Host->OnPaint = nullptr;
    // The rectangle from 10, 10 to 30, 20 is 20 x 10 = 200 pixels. Together with the next check,
    // which finds it filled, this shows that nothing outside it was painted in that colour.
    EXPECT_EQ(Surface->CountColor(Rect(0, 0, Surface->Width(), Surface->Height()), 0x00FF00), 200);
    EXPECT_TRUE(Surface->AllColor(Rect(10, 10, 30, 20), 0x00FF00));
}

} // namespace
