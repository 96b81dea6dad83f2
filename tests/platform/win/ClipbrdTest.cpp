// The clipboard: text and registered formats round trip, several formats set in one opening, nested opens, another
// holder waited out for a moment, and text blocks that are not what they claim read without running past their end;
// text exchanged with Unicode programs in the program's code page (1251 under the test Wine).
#include "platform/win/Clipbrd.h"

#include "platform/core/Charset.h"
#include "tests/platform/win/ClipboardTesting.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <functional>
#include <initializer_list>
#include <string>
#include <thread>
#include <vector>

namespace {

std::string BlockData(HANDLE Handle) {
    auto* Data = static_cast<const char*>(::GlobalLock(Handle));
    std::string Result(Data, ::GlobalSize(Handle));
    ::GlobalUnlock(Handle);
    return Result;
}

class ClipboardTest : public ::testing::Test {
protected:
    void TearDown() override {
        while (Clipboard().OpenCount() > 0)
            Clipboard().Close();
        Clipboard().Clear();
    }
    const UINT Private = ::RegisterClipboardFormatA("Quillverse Test Block");
};

TEST_F(ClipboardTest, TextRoundTrips) {
    std::string EveryByte;
    for (int Byte = 1; Byte < 256; ++Byte)
        EveryByte += static_cast<char>(Byte);
    const std::string Cases[] = {"plain", "two\r\nlines", "\xC0\xE1\xE2 cp1251", "", EveryByte};
    for (const std::string& Text : Cases) {
        Clipboard().SetAsText(Text);
        EXPECT_TRUE(Clipboard().HasFormat(CF_TEXT));
        EXPECT_EQ(Clipboard().AsText(), Text);
    }
}

// A block of a private format set whole, or as bytes the clipboard promises and renders when asked: the program
// reads it as it was set, and so does the system's block of it (which this program renders on the way).
TEST_F(ClipboardTest, ARegisteredFormatCarriesItsBytesBesideTheText) {
    ASSERT_NE(Private, 0u);
    const std::string Payload("\x02"
                              "col\0umn",
                              8);
    const struct {
        const char* Name;
        std::function<void()> Set;
        std::string Block;
    } Cases[] = {
        {"a block set whole", [&] { Clipboard().SetAsHandle(Private, GlobalBlockOf(Payload)); }, Payload},
        {"bytes, ended by a zero", [&] { Clipboard().SetAsBytes(Private, Payload); }, Payload + '\0'},
    };
    for (const auto& Case : Cases) {
        {
            TClipboardOpen Open(Clipboard());
            Clipboard().SetAsText("column");
            Case.Set();
        }
        EXPECT_TRUE(Clipboard().HasFormat(Private)) << Case.Name;
        EXPECT_EQ(Clipboard().AsText(), "column") << Case.Name << ": set in the same opening, both formats stay";
        EXPECT_EQ(Clipboard().GetAsBytes(Private), Case.Block) << Case.Name;
        EXPECT_EQ(BlockData(Clipboard().GetAsHandle(Private)), Case.Block) << Case.Name;
        EXPECT_EQ(Clipboard().GetAsBytes(Private), Case.Block) << Case.Name << ": read back from the system";

        Clipboard().SetAsText("later");
        EXPECT_FALSE(Clipboard().HasFormat(Private)) << Case.Name << ": a new opening starts from an empty clipboard";
        EXPECT_EQ(Clipboard().GetAsHandle(Private), nullptr) << Case.Name;
    }
}

TEST_F(ClipboardTest, BlocksAreReadNoFurtherThanTheyReach) {
    struct Case {
        const char* Name;
        std::string Block;
    };
    const Case Cases[] = {
        {"the mode byte alone", "\x01"},
        {"no terminator", "\x02"
                          "abcd"},
        {"a zero inside", std::string("\x00"
                                      "ab\0cd",
                                      6)},
    };
    for (const Case& C : Cases) {
        Clipboard().SetAsHandle(Private, GlobalBlockOf(C.Block));
        EXPECT_EQ(Clipboard().GetAsBytes(Private), C.Block) << C.Name;
    }
    EXPECT_EQ(Clipboard().GetAsBytes(CF_BITMAP), "") << "a format that is not there";
}

TEST_F(ClipboardTest, TextWithoutATerminatorEndsWithItsBlock) {
    Clipboard().SetAsHandle(CF_TEXT, GlobalBlockOf(std::string(64, 'q')));
    const std::string Text = Clipboard().AsText();
    // The system may re-terminate text it is given, dropping the last byte; it never adds any.
    EXPECT_GE(Text.size(), 63u);
    EXPECT_LE(Text.size(), 64u);
    EXPECT_EQ(Text.find_first_not_of('q'), std::string::npos);

    Clipboard().SetAsHandle(CF_TEXT, GlobalBlockOf(std::string("ab\0cd", 5)));
    EXPECT_EQ(Clipboard().AsText(), "ab");
}

TEST_F(ClipboardTest, OpensNestAndCloseWithTheLast) {
    Clipboard().Open();
    Clipboard().Open();
    EXPECT_EQ(Clipboard().OpenCount(), 2);
    EXPECT_EQ(::GetOpenClipboardWindow(), Clipboard().OwnerWindow());
    Clipboard().Close();
    EXPECT_EQ(::GetOpenClipboardWindow(), Clipboard().OwnerWindow()) << "still open";
    Clipboard().Close();
    EXPECT_EQ(::GetOpenClipboardWindow(), nullptr);
    Clipboard().Close(); // an extra close is harmless
    EXPECT_EQ(Clipboard().OpenCount(), 0);
}

TEST_F(ClipboardTest, AnotherOwnerKeepsUsOut) {
    HWND Other = ::CreateWindowExA(0, "STATIC", "", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, nullptr, nullptr);
    ASSERT_TRUE(::OpenClipboard(Other));
    EXPECT_THROW(Clipboard().AsText(), Exception);
    EXPECT_EQ(Clipboard().OpenCount(), 0);
    ::CloseClipboard();
    ::DestroyWindow(Other);
    EXPECT_NO_THROW(Clipboard().AsText());
}

// Far longer than any wait below needs on a loaded machine; a wait this long has met a fault.
constexpr ULONGLONG WaitGiveUpMs = 120'000;

// Waits for the first of the handles to be signalled while answering the messages sent to this thread's windows,
// which their setters may wait for; its index, or -1 when it took longer than anything should.
int WaitAnswering(std::initializer_list<HANDLE> Handles) {
    const std::vector<HANDLE> Waited(Handles);
    const auto Count = static_cast<DWORD>(Waited.size());
    const ULONGLONG GiveUpAt = ::GetTickCount64() + WaitGiveUpMs;
    for (ULONGLONG Now = ::GetTickCount64(); Now < GiveUpAt; Now = ::GetTickCount64()) {
        const DWORD Woken = ::MsgWaitForMultipleObjects(Count, Waited.data(), FALSE, static_cast<DWORD>(GiveUpAt - Now),
                                                        QS_SENDMESSAGE);
        if (Woken < WAIT_OBJECT_0 + Count)
            return static_cast<int>(Woken - WAIT_OBJECT_0);
        MSG Sent;
        ::PeekMessageA(&Sent, nullptr, 0, 0, PM_NOREMOVE | PM_QS_SENDMESSAGE);
    }
    return -1;
}

// A clipboard manager taking in another program's copy empties the clipboard while it holds it; with our data there,
// that asks our owner window to let it go and waits for the answer, which only our waiting thread can give.
TEST_F(ClipboardTest, AHolderEmptyingOurDataIsAnsweredWhileWeWait) {
    Clipboard().SetAsText("ours");
    HANDLE Held = ::CreateEventA(nullptr, TRUE, FALSE, nullptr);
    HANDLE Done = ::CreateEventA(nullptr, TRUE, FALSE, nullptr);
    std::thread Holder([&] {
        HWND Other = ::CreateWindowExA(0, "STATIC", "", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, nullptr, nullptr);
        const bool Opened = ::OpenClipboard(Other) != FALSE;
        ::SetEvent(Held);
        if (Opened) {
            ::EmptyClipboard();
            ::CloseClipboard();
        }
        ::DestroyWindow(Other);
        ::SetEvent(Done);
    });
    ::WaitForSingleObject(Held, INFINITE);
    EXPECT_NO_THROW(Clipboard().Open());
    EXPECT_EQ(::GetOpenClipboardWindow(), Clipboard().OwnerWindow());
    Clipboard().Close();
    EXPECT_EQ(WaitAnswering({Done}), 0);
    Holder.join();
    ::CloseHandle(Done);
    ::CloseHandle(Held);
}

void CALLBACK SignalEvent(ULONG_PTR Event) {
    ::SetEvent(reinterpret_cast<HANDLE>(Event));
}

// Another thread holds the clipboard as another program would, and lets go once the routine it queued to the
// opening thread has run: that runs only in an alertable wait, so the hold ends while the opening waits for it.
TEST_F(ClipboardTest, AHoldEndingWhileWeWaitLetsUsIn) {
    HANDLE Held = ::CreateEventA(nullptr, TRUE, FALSE, nullptr);
    HANDLE Release = ::CreateEventA(nullptr, TRUE, FALSE, nullptr);
    HANDLE Opener = nullptr;
    ::DuplicateHandle(::GetCurrentProcess(), ::GetCurrentThread(), ::GetCurrentProcess(), &Opener, 0, FALSE,
                      DUPLICATE_SAME_ACCESS);
    std::thread Holder([&] {
        HWND Other = ::CreateWindowExA(0, "STATIC", "", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, nullptr, nullptr);
        const bool Opened = ::OpenClipboard(Other) != FALSE;
        ::SetEvent(Held);
        if (Opened) {
            ::QueueUserAPC(&SignalEvent, Opener, reinterpret_cast<ULONG_PTR>(Release));
            ::WaitForSingleObject(Release, INFINITE);
            ::CloseClipboard();
        }
        ::DestroyWindow(Other);
    });
    ::WaitForSingleObject(Held, INFINITE);
    EXPECT_NO_THROW(Clipboard().Open());
    EXPECT_EQ(::WaitForSingleObject(Release, 0), WAIT_OBJECT_0) << "opened without waiting for the holder";
    EXPECT_EQ(::GetOpenClipboardWindow(), Clipboard().OwnerWindow());
    // A holder that was not waited for is let go here; a routine still queued runs before its event closes.
    ::SetEvent(Release);
    Holder.join();
    ::SleepEx(0, TRUE);
    ::CloseHandle(Opener);
    ::CloseHandle(Release);
    ::CloseHandle(Held);
}

// What another program finds: the text as Unicode, and the locale by which it reads the CF_TEXT bytes.
TEST_F(ClipboardTest, TextGoesOutAsUnicodeWithTheLocaleOfTheCodePage) {
    ASSERT_EQ(SysLocale.CodePage, 1251u);
    Clipboard().SetAsText("\xCF\xF0\xE8\xE2\xE5\xF2 \x88\r\n");
    EXPECT_EQ(UnicodeTextOfBytes(Clipboard().GetAsBytes(CF_UNICODETEXT)),
              u"\u041F\u0440\u0438\u0432\u0435\u0442 \u20AC\r\n");
    const std::string Locale = Clipboard().GetAsBytes(CF_LOCALE);
    ASSERT_GE(Locale.size(), sizeof(LCID));
    LCID Id = 0;
    std::memcpy(&Id, Locale.data(), sizeof Id);
    char CodePage[8] = {};
    ASSERT_GT(::GetLocaleInfoA(Id, LOCALE_IDEFAULTANSICODEPAGE, CodePage, sizeof CodePage), 0);
    EXPECT_STREQ(CodePage, "1251");
}

// Another program's text as it leaves it: a Unicode text block, and beside it, as a program converting with another
// code page leaves it, 8-bit text that means something else in ours.
void PutOtherProgramsText(std::string_view UnicodeBlock, std::string_view Text) {
    HWND Other = ::CreateWindowExA(0, "STATIC", "", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, nullptr, nullptr);
    ASSERT_TRUE(::OpenClipboard(Other));
    ::EmptyClipboard();
    ::SetClipboardData(CF_UNICODETEXT, GlobalBlockOf(UnicodeBlock));
    if (!Text.empty())
        ::SetClipboardData(CF_TEXT, GlobalBlockOf(std::string(Text) + '\0'));
    ::CloseClipboard();
    ::DestroyWindow(Other);
}

// The units of Text without a zero unit after them, as bytes.
std::string UnterminatedBytes(std::u16string_view Text) {
    const std::string Block = UnicodeBlockBytes(Text);
    return Block.substr(0, Block.size() - sizeof(char16_t));
}

TEST_F(ClipboardTest, UnicodeTextIsReadFirstInTheCodePageAndWhatItLacksIsListed) {
    struct TCase {
        const char* Name;
        std::string UnicodeBlock;
        std::string Text;
        std::string Expected;
        std::vector<char32_t> Lacking;
    };
    const TCase Cases[] = {
        {"Cyrillic beside its code page 1252 look",
         UnicodeBlockBytes(u"\u041F\u0440\u0438\u0432\u0435\u0442 \u20AC"),
         "?????? \x80",
         "\xCF\xF0\xE8\xE2\xE5\xF2 \x88",
         {}},
        {"an accented letter code page 1251 lacks, twice",
         UnicodeBlockBytes(u"caf\u00E9 \u00E9"),
         "",
         "caf? ?",
         {0xE9}},
        {"a character beyond 16 bits", UnicodeBlockBytes(u"\U0001F600!"), "", "?!", {0x1F600}},
        // What follows the first zero unit is no text, whatever it holds.
        {"units after the text, held", UnicodeBlockBytes(u"\u041F") + UnicodeBlockBytes(u"x"), "", "\xCF", {}},
        {"units after the text, lacking", UnicodeBlockBytes(u"\u041F") + UnterminatedBytes(u"\u00FC"), "", "\xCF", {}},
        {"lacking in the text and after it",
         UnicodeBlockBytes(u"\u00E9.") + UnterminatedBytes(u"\u00FC\u00E9"),
         "",
         "?.",
         {0xE9}},
        {"a last odd byte", UnterminatedBytes(u"\u041F") + "\x04", "", "\xCF", {}},
    };
    for (const TCase& Case : Cases) {
        PutOtherProgramsText(Case.UnicodeBlock, Case.Text);
        const TCodePageText Read = Clipboard().CodePageText();
        EXPECT_EQ(Read.Text, Case.Expected) << Case.Name;
        EXPECT_EQ(Read.Lacking, Case.Lacking) << Case.Name;
    }
}

TEST_F(ClipboardTest, ClearEmptiesEveryFormat) {
    Clipboard().SetAsText("gone soon");
    Clipboard().Clear();
    EXPECT_FALSE(Clipboard().HasFormat(CF_TEXT));
    EXPECT_EQ(Clipboard().AsText(), "");
}

// The clipboard's owner in another process: this test program started again to run ClipboardOwnerChild alone,
// with the variable naming the events by which the two processes wait for each other.
constexpr const char* OwnerChildVariable = "QUILL_TEST_CLIPBOARD_OWNER";
// What the owner copies, in code page 1251, and what a Unicode program reads of it; and the bytes it puts beside
// them in a format of its own, as the editor puts its block.
constexpr const char* OwnersText = "\xCF\xF0\xE8\xE2\xE5\xF2 \x88\r\n\xEC\xE8\xF0";
constexpr const char16_t* OwnersUnicode = u"\u041F\u0440\u0438\u0432\u0435\u0442 \u20AC\r\n\u043C\u0438\u0440";
constexpr std::string_view OwnersBytes("\x02\xCF\0x", 4);

UINT OwnersFormat() {
    return ::RegisterClipboardFormatA("Quillverse Test Owner's Block");
}

std::string OwnerEventName(const char* Step, const std::string& Run) {
    return std::string("QuillClipboardOwner") + Step + Run;
}

// Runs only in the child that TOwnerProcess starts: copies, says so, and ends when told, answering the clipboard's
// requests meanwhile as the program's message loop does. Its clipboard object goes as the process ends.
TEST(ClipboardOwnerChild, CopiesAndEndsWhenTold) {
    const char* Run = std::getenv(OwnerChildVariable);
    if (!Run)
        GTEST_SKIP() << "runs as the child of the tests of a clipboard owner in another process";
    HANDLE Copied = ::OpenEventA(EVENT_MODIFY_STATE, FALSE, OwnerEventName("Copied", Run).c_str());
    HANDLE End = ::OpenEventA(SYNCHRONIZE, FALSE, OwnerEventName("End", Run).c_str());
    ASSERT_TRUE(Copied && End);
    {
        const TClipboardOpen Open(Clipboard());
        Clipboard().SetAsText(OwnersText);
        Clipboard().SetAsBytes(OwnersFormat(), AnsiString(OwnersBytes));
    }
    ::SetEvent(Copied);
    EXPECT_EQ(WaitAnswering({End}), 0);
    ::CloseHandle(End);
    ::CloseHandle(Copied);
}

class TOwnerProcess {
public:
    // Starts the owner and waits until it has copied.
    TOwnerProcess() {
        const std::string Run = std::to_string(::GetCurrentProcessId());
        fCopied = ::CreateEventA(nullptr, TRUE, FALSE, OwnerEventName("Copied", Run).c_str());
        fEnd = ::CreateEventA(nullptr, TRUE, FALSE, OwnerEventName("End", Run).c_str());
        char Program[MAX_PATH] = {};
        ::GetModuleFileNameA(nullptr, Program, MAX_PATH);
        std::string CommandLine = "\"" + std::string(Program) + "\" --gtest_filter=ClipboardOwnerChild.*";
        STARTUPINFOA Startup{};
        Startup.cb = sizeof Startup;
        ::SetEnvironmentVariableA(OwnerChildVariable, Run.c_str());
        PROCESS_INFORMATION Child{};
        if (::CreateProcessA(nullptr, CommandLine.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &Startup,
                             &Child)) {
            ::CloseHandle(Child.hThread);
            fProcess = Child.hProcess;
        }
        ::SetEnvironmentVariableA(OwnerChildVariable, nullptr);
        fCopiedInTime = fProcess && WaitAnswering({fCopied, fProcess}) == 0;
    }
    ~TOwnerProcess() {
        End();
        ::CloseHandle(fEnd);
        ::CloseHandle(fCopied);
    }
    TOwnerProcess(const TOwnerProcess&) = delete;
    TOwnerProcess& operator=(const TOwnerProcess&) = delete;

    bool Copied() const noexcept { return fCopiedInTime; }

    // Tells the owner to end and waits until it has; its exit code (0: its test passed), or -1 when it had to be
    // stopped.
    long End() {
        if (!fProcess)
            return -1;
        ::SetEvent(fEnd);
        const bool Ended = WaitAnswering({fProcess}) == 0;
        if (!Ended)
            ::TerminateProcess(fProcess, 1);
        DWORD ExitCode = 0;
        ::GetExitCodeProcess(fProcess, &ExitCode);
        ::CloseHandle(fProcess);
        fProcess = nullptr;
        return Ended ? static_cast<long>(ExitCode) : -1;
    }

private:
    HANDLE fCopied = nullptr;
    HANDLE fEnd = nullptr;
    HANDLE fProcess = nullptr;
    bool fCopiedInTime = false;
};

// What another program reads of the clipboard: the Unicode and 8-bit texts and the block of the owner's format (its
// bytes and the zero SetAsBytes ends them with).
void ExpectClipboard(std::u16string_view Unicode, std::string_view Text, std::string_view Block, const char* Name) {
    EXPECT_EQ(UnicodeTextOfBytes(Clipboard().GetAsBytes(CF_UNICODETEXT)), Unicode) << Name;
    const std::string Bytes = Clipboard().GetAsBytes(CF_TEXT);
    EXPECT_EQ(Bytes.substr(0, Bytes.find('\0')), Text) << Name;
    EXPECT_EQ(Clipboard().GetAsBytes(OwnersFormat()), Block) << Name;
}

// A copy's formats are made when another program asks for them, by the owner's process while it runs, and as it
// ends while the clipboard still holds them; a copy another program made since is left as it is.
TEST_F(ClipboardTest, AnotherProcessReadsTheCopyWhileItsOwnerRunsAndAfterItEnded) {
    enum class TMeanwhile { Read, Nothing, AnotherCopy };
    const std::string OwnersBlock = std::string(OwnersBytes) + '\0';
    const struct {
        const char* Name;
        TMeanwhile Meanwhile; // before the owner ends
        std::u16string_view Unicode;
        std::string_view Text; // read after the owner ended
        std::string_view Block;
    } Cases[] = {
        {"read while the owner runs", TMeanwhile::Read, OwnersUnicode, OwnersText, OwnersBlock},
        {"read first after the owner ended", TMeanwhile::Nothing, OwnersUnicode, OwnersText, OwnersBlock},
        {"another copy made before the owner ended", TMeanwhile::AnotherCopy, u"theirs", "theirs", ""},
    };
    for (const auto& Case : Cases) {
        TOwnerProcess Owner;
        ASSERT_TRUE(Owner.Copied()) << Case.Name;
        if (Case.Meanwhile == TMeanwhile::Read)
            ExpectClipboard(OwnersUnicode, OwnersText, OwnersBlock, Case.Name);
        if (Case.Meanwhile == TMeanwhile::AnotherCopy)
            PutOtherProgramsText(UnicodeBlockBytes(u"theirs"), "theirs");
        EXPECT_EQ(Owner.End(), 0) << Case.Name;
        ExpectClipboard(Case.Unicode, Case.Text, Case.Block, Case.Name);
    }
}

} // namespace
