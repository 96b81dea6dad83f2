// The clipboard: text and registered formats round trip, several formats set in one opening, nested opens, another
// holder waited out for a moment, and text blocks that are not what they claim read without running past their end;
// text exchanged with Unicode programs in the program's code page (1251 under the test Wine).
#include "platform/win/Clipbrd.h"

#include "platform/core/Charset.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <thread>
#include <vector>

namespace {

// A global memory block holding exactly Data (no terminator is added).
HGLOBAL Block(const std::string& Data) {
    HGLOBAL Result = ::GlobalAlloc(GMEM_MOVEABLE, Data.size());
    if (Result && !Data.empty()) {
        std::memcpy(::GlobalLock(Result), Data.data(), Data.size());
        ::GlobalUnlock(Result);
    }
    return Result;
}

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

TEST_F(ClipboardTest, ARegisteredFormatCarriesItsBytesBesideTheText) {
    ASSERT_NE(Private, 0u);
    const std::string Payload("\x02"
                              "col\0umn",
                              8);
    {
        TClipboardOpen Open(Clipboard());
        Clipboard().SetAsText("column");
        Clipboard().SetAsHandle(Private, Block(Payload));
    }
    EXPECT_TRUE(Clipboard().HasFormat(Private));
    EXPECT_EQ(Clipboard().AsText(), "column") << "set in the same opening: both formats stay";
    EXPECT_EQ(BlockData(Clipboard().GetAsHandle(Private)), Payload);

    Clipboard().SetAsText("later");
    EXPECT_FALSE(Clipboard().HasFormat(Private)) << "a new opening starts from an empty clipboard";
    EXPECT_EQ(Clipboard().GetAsHandle(Private), nullptr);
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
        Clipboard().SetAsHandle(Private, Block(C.Block));
        EXPECT_EQ(Clipboard().GetAsBytes(Private), C.Block) << C.Name;
    }
    EXPECT_EQ(Clipboard().GetAsBytes(CF_BITMAP), "") << "a format that is not there";
}

TEST_F(ClipboardTest, TextWithoutATerminatorEndsWithItsBlock) {
    Clipboard().SetAsHandle(CF_TEXT, Block(std::string(64, 'q')));
    const std::string Text = Clipboard().AsText();
    // The system may re-terminate text it is given, dropping the last byte; it never adds any.
    EXPECT_GE(Text.size(), 63u);
    EXPECT_LE(Text.size(), 64u);
    EXPECT_EQ(Text.find_first_not_of('q'), std::string::npos);

    Clipboard().SetAsHandle(CF_TEXT, Block(std::string("ab\0cd", 5)));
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

// Waits for the event while answering the messages sent to this thread's windows, which its setter may wait for.
void WaitAnswering(HANDLE Event) {
    while (::MsgWaitForMultipleObjects(1, &Event, FALSE, INFINITE, QS_SENDMESSAGE) != WAIT_OBJECT_0) {
        MSG Sent;
        ::PeekMessageA(&Sent, nullptr, 0, 0, PM_NOREMOVE | PM_QS_SENDMESSAGE);
    }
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
    WaitAnswering(Done);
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
    EXPECT_EQ(UnicodeTextOfBlock(Clipboard().GetAsBytes(CF_UNICODETEXT)),
              u"\u041F\u0440\u0438\u0432\u0435\u0442 \u20AC\r\n");
    const std::string Locale = Clipboard().GetAsBytes(CF_LOCALE);
    ASSERT_GE(Locale.size(), sizeof(LCID));
    LCID Id = 0;
    std::memcpy(&Id, Locale.data(), sizeof Id);
    char CodePage[8] = {};
    ASSERT_GT(::GetLocaleInfoA(Id, LOCALE_IDEFAULTANSICODEPAGE, CodePage, sizeof CodePage), 0);
    EXPECT_STREQ(CodePage, "1251");
}

// Another program's text as it leaves it: Unicode, and beside it, as a program converting with another code page
// leaves it, 8-bit text that means something else in ours.
void PutOtherProgramsText(std::u16string_view Unicode, std::string_view Text) {
    HWND Other = ::CreateWindowExA(0, "STATIC", "", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, nullptr, nullptr);
    ASSERT_TRUE(::OpenClipboard(Other));
    ::EmptyClipboard();
    ::SetClipboardData(CF_UNICODETEXT, Block(UnicodeTextBlock(Unicode)));
    if (!Text.empty())
        ::SetClipboardData(CF_TEXT, Block(std::string(Text) + '\0'));
    ::CloseClipboard();
    ::DestroyWindow(Other);
}

TEST_F(ClipboardTest, UnicodeTextIsReadFirstInTheCodePageAndWhatItLacksIsListed) {
    struct TCase {
        const char* Name;
        std::u16string Unicode;
        std::string Text;
        std::string Expected;
        std::vector<char32_t> Lacking;
    };
    const TCase Cases[] = {
        {"Cyrillic beside its code page 1252 look",
         u"\u041F\u0440\u0438\u0432\u0435\u0442 \u20AC",
         "?????? \x80",
         "\xCF\xF0\xE8\xE2\xE5\xF2 \x88",
         {}},
        {"an accented letter code page 1251 lacks, twice", u"caf\u00E9 \u00E9", "", "caf? ?", {0xE9}},
        {"a character beyond 16 bits", u"\U0001F600!", "", "?!", {0x1F600}},
    };
    for (const TCase& Case : Cases) {
        PutOtherProgramsText(Case.Unicode, Case.Text);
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

} // namespace
