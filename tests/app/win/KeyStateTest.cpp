// The lock keys: toggles read from the keyboard state, switched with one press and release only when they
// differ, presses of the four keys reported as the application takes them from its queue, and the main
// window's status panels and start-up switching.
#include "app/KeyState.h"
#include "app/MainWindow.h"
#include "app/ProgramFolder.h"

#include "platform/core/IniFiles.h"
#include "tests/platform/win/TestHost.h"
#include "toolbars/UiStatusBars.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace testhost;

namespace {

// Sets the toggle bits of the thread's keyboard state for a scope.
class TToggles {
public:
    TToggles() { ::GetKeyboardState(fSaved); }
    ~TToggles() { ::SetKeyboardState(fSaved); }
    TToggles(const TToggles&) = delete;
    TToggles& operator=(const TToggles&) = delete;

    static void Set(unsigned char Key, bool On) {
        BYTE State[256];
        ::GetKeyboardState(State);
        State[Key] = static_cast<BYTE>(On ? (State[Key] | 1) : (State[Key] & ~1));
        ::SetKeyboardState(State);
    }
    static bool IsOn(unsigned char Key) { return (::GetKeyState(Key) & 1) != 0; }

private:
    BYTE fSaved[256];
};

// Flips the thread's own toggle on a press, as the system would once the press reached the thread.
void FlipTheThreadsToggle(unsigned char Key, bool Release) {
    if (!Release)
        TToggles::Set(Key, !TToggles::IsOn(Key));
}

// A main form switches the lock keys as stored whenever it shows, and many tests show one. Through the system
// those presses were still on their way when the test that showed the form had ended, and a later test's real
// Num Lock press then switched nothing; flipping the thread's own toggles instead leaves the thread's keyboard
// state apart from the system's, which Wine puts back at the next real press, and that press then seems to
// switch nothing. So in this program a key state presses nothing unless a test gives it a sender: the test of
// the system's synthesis uses the system, the tests of the switching record the presses.
const struct TNoKeyPresses {
    TNoKeyPresses() {
        TKeyState::DefaultKeySender() = [](unsigned char, bool) {};
    }
} gNoKeyPresses;

struct TLock {
    const char* Name;
    unsigned char Key;
    bool (TKeyState::*Get)();
    void (TKeyState::*Set)(bool);
};
constexpr TLock kLocks[] = {
    {"Num Lock", TKeyState::NumLockKey, &TKeyState::GetNumLock, &TKeyState::SetNumLock},
    {"Scroll Lock", TKeyState::ScrollLockKey, &TKeyState::GetScrollLock, &TKeyState::SetScrollLock},
    {"Caps Lock", TKeyState::CapsLockKey, &TKeyState::GetCapsLock, &TKeyState::SetCapsLock},
    {"Insert", TKeyState::InsertKey, &TKeyState::GetInsert, &TKeyState::SetInsert},
};

// The key presses a component sends, with the toggle switched as the system would on a press.
struct TSentKeys {
    std::vector<std::pair<int, bool>> Sent;
    void Install(TKeyState& State) {
        State.KeySender = [this](unsigned char Key, bool Release) {
            Sent.emplace_back(Key, Release);
            FlipTheThreadsToggle(Key, Release);
        };
    }
};

TEST(KeyState, TogglesAreReadAndSwitchedOnlyWhenTheyDiffer) {
    THost Host;
    TToggles Saved;
    TKeyState State(Host.Form());
    TSentKeys Keys;
    Keys.Install(State);
    for (const TLock& Lock : kLocks) {
        TToggles::Set(Lock.Key, false);
        EXPECT_FALSE((State.*Lock.Get)()) << Lock.Name;
        TToggles::Set(Lock.Key, true);
        EXPECT_TRUE((State.*Lock.Get)()) << Lock.Name;

        Keys.Sent.clear();
        (State.*Lock.Set)(true);
        EXPECT_TRUE(Keys.Sent.empty()) << Lock.Name << ": a lock already on sends no key";
        (State.*Lock.Set)(false);
        EXPECT_EQ(Keys.Sent, (std::vector<std::pair<int, bool>>{{Lock.Key, false}, {Lock.Key, true}})) << Lock.Name;
        EXPECT_FALSE((State.*Lock.Get)()) << Lock.Name;
    }
}

// The system's own key synthesis switches each toggle (and back), as the settings' start-up switching needs.
TEST(KeyState, ThePlatformsKeySynthesisSwitchesTheToggles) {
    THost Host;
    TToggles Saved;
    TKeyState State(Host.Form());
    State.KeySender = TKeyState::SendToSystem;
    for (const TLock& Lock : kLocks) {
        const bool Before = (State.*Lock.Get)();
        (State.*Lock.Set)(!Before);
        EXPECT_TRUE(PumpUntil([&] { return (State.*Lock.Get)() != Before; })) << Lock.Name;
        (State.*Lock.Set)(Before);
        EXPECT_TRUE(PumpUntil([&] { return (State.*Lock.Get)() == Before; })) << Lock.Name;
    }
}

TEST(KeyState, PressesOfTheFourKeysAndReturnsToTheProgramAreReported) {
    THost Host;
    TToggles Saved;
    std::vector<std::string> Heard;
    int EarlierHandlerCalls = 0;
    TMessageEvent Earlier;
    struct TEarlier : TObject {
        int* Calls = nullptr;
        void Message(MSG& Msg, bool&) { *Calls += Msg.message == WM_KEYDOWN; }
    } EarlierObject;
    EarlierObject.Calls = &EarlierHandlerCalls;
    const TMessageEvent Before = Application->OnMessage;
    const TNotifyEvent BeforeActivate = Application->OnActivate;
    Application->OnMessage = {&EarlierObject, &TEarlier::Message};
    {
        auto* State = new TKeyState(Host.Form());
        struct TListener : TObject {
            std::vector<std::string>* Heard = nullptr;
            void Num(TObject*) { Heard->push_back("num"); }
            void Scroll(TObject*) { Heard->push_back("scroll"); }
            void Caps(TObject*) { Heard->push_back("caps"); }
            void Insert(TObject*) { Heard->push_back("insert"); }
        } Listener;
        Listener.Heard = &Heard;
        State->OnNumLock = {&Listener, &TListener::Num};
        State->OnScrollLock = {&Listener, &TListener::Scroll};
        State->OnCapsLock = {&Listener, &TListener::Caps};
        State->OnInsert = {&Listener, &TListener::Insert};

        for (unsigned Key : {0x2Du, 0x41u, 0x14u, 0x90u, 0x91u})
            ::PostMessage(Host->Handle(), WM_KEYDOWN, Key, 0);
        ::PostMessage(Host->Handle(), WM_KEYUP, 0x14, 0);
        Pump();
        EXPECT_EQ(Heard, (std::vector<std::string>{"insert", "caps", "num", "scroll"}));
        EXPECT_EQ(EarlierHandlerCalls, 5) << "key-down messages still reach the handler installed before";

        Heard.clear();
        ASSERT_TRUE(Application->OnActivate);
        Application->OnActivate(Application);
        EXPECT_EQ(Heard, (std::vector<std::string>{"num", "scroll", "caps", "insert"}));
        delete State;
    }
    EXPECT_TRUE(Application->OnMessage == TMessageEvent(&EarlierObject, &TEarlier::Message));
    EXPECT_TRUE(Application->OnActivate == BeforeActivate);
    Application->OnMessage = Before;
}

// Two key states whose first goes first: the second goes on hearing the keys without calling the first, and
// once both are gone the application has the handlers it had before either.
TEST(KeyState, KeyStatesMayGoInAnyOrder) {
    THost Host;
    const TMessageEvent Before = Application->OnMessage;
    const TNotifyEvent BeforeActivate = Application->OnActivate;
    struct TListener : TObject {
        int Presses = 0;
        void Caps(TObject*) { ++Presses; }
    } First, Second;
    auto* FirstState = new TKeyState(Host.Form());
    auto* SecondState = new TKeyState(Host.Form());
    FirstState->OnCapsLock = {&First, &TListener::Caps};
    SecondState->OnCapsLock = {&Second, &TListener::Caps};
    delete FirstState;
    ::PostMessage(Host->Handle(), WM_KEYDOWN, TKeyState::CapsLockKey, 0);
    Pump();
    EXPECT_EQ(First.Presses, 0);
    EXPECT_EQ(Second.Presses, 1);
    delete SecondState;
    EXPECT_TRUE(Application->OnMessage == Before);
    EXPECT_TRUE(Application->OnActivate == BeforeActivate);
}

class MainFormLocks : public ::testing::Test {
protected:
    MainFormLocks() {
        ::CreateDirectoryA((Folder / "ini").c_str(), nullptr);
        Form = new TMainForm(Application);
        Keys.Install(*Form->KeyState);
        Bar = As<TUiCustomStatusBar>(Form->FindComponent("UiStatusBar1"));
        if (!Bar) {
            // The status bar comes with the view's parts; a bar of the same name stands in for it.
            Bar = new TUiStatusBar(Form);
            Bar->SetName("UiStatusBar1");
            while (Bar->Panels()->Count() < 6)
                Bar->Panels()->Add();
        }
    }
    ~MainFormLocks() override { delete Form; }

    std::vector<bool> PanelsOn() const {
        return {Bar->Panels()->Items(1)->Enabled(), Bar->Panels()->Items(2)->Enabled(),
                Bar->Panels()->Items(3)->Enabled(), Bar->Panels()->Items(4)->Enabled()};
    }

    THost Host;
    TToggles Saved;
    TTempFolder Folder;
    TProgramFolderScope ProgramFolderInPlace{Folder.Path()};
    TMainForm* Form = nullptr;
    TSentKeys Keys;
    TUiCustomStatusBar* Bar = nullptr;
};

// Panels 1 to 4: Caps, Scroll, Num, Insert.
TEST_F(MainFormLocks, StartSwitchesTheLocksAsStoredAndThePanelsFollow) {
    struct Case {
        const char* Stored; // the section's lines
        std::vector<bool> On;
    } Cases[] = {
        {"", {false, false, true, false}}, // Num Lock is on unless the settings say otherwise
        {"CheckBox5_Checked=False\r\nCheckBox6_Checked=True\r\nCheckBox7_Checked=True\r\nCheckBox8_Checked=True\r\n",
         {true, true, false, true}},
        {"CheckBox5_Checked=true\r\nCheckBox6_Checked=1\r\n", {false, false, false, false}}, // exactly "True" only
    };
    for (const Case& C : Cases) {
        for (const TLock& Lock : kLocks)
            TToggles::Set(Lock.Key, true);
        Folder.Write("ini\\quillverse.ini", AnsiString("[TSetting]\r\n") + C.Stored);
        Form->ApplyStartLockStates();
        EXPECT_EQ(PanelsOn(), C.On) << C.Stored;
        EXPECT_EQ((std::vector<bool>{TToggles::IsOn(TKeyState::CapsLockKey), TToggles::IsOn(TKeyState::ScrollLockKey),
                                     TToggles::IsOn(TKeyState::NumLockKey), TToggles::IsOn(TKeyState::InsertKey)}),
                  C.On)
            << C.Stored;
    }
}

TEST_F(MainFormLocks, APressedLockShowsInItsPanel) {
    TToggles::Set(TKeyState::InsertKey, true);
    TToggles::Set(TKeyState::CapsLockKey, false);
    Form->KeyState->NotifyAll();
    EXPECT_EQ(PanelsOn()[3], true);
    EXPECT_EQ(PanelsOn()[0], false);
    TToggles::Set(TKeyState::InsertKey, false);
    ::PostMessage(Host->Handle(), WM_KEYDOWN, VK_INSERT, 0);
    Pump();
    EXPECT_EQ(PanelsOn()[3], false);
}

} // namespace
