// The clipboard's figures under Win32: a megabyte of code page text (Cyrillic and Latin lines) copied out of the
// editor control, read by another program, pasted into a second editor, and another program's Unicode text of the
// same size pasted into it; the copy also as the program made it before it exchanged Unicode (CF_TEXT and the
// editor's own block handed to the system at once), and the other program's text also read as the system's 8-bit
// text, as that program read it. One line per figure, in the engine figures' format. The source builds in older
// trees as well. Usage: clipboard_figures.exe [SIZE_KB]   (the text's size, 1024 unless given)
#include "bench/figures/Measure.h"
#include "editor/SrcEdit.h"
#include "editor/SrcEditClipboardBlock.h"
#include "platform/core/Charset.h"
#include "platform/win/Clipbrd.h"
#include "tests/platform/win/TestHost.h"

#include <cstdlib>
#include <cstring>
#include <stdexcept>
#include <string>
#include <thread>

namespace {

using namespace bench;

constexpr int Runs = 9;

// About Bytes of text in code page 1251, lines of words of both alphabets and the euro sign ended by CR LF, the
// last line without one.
AnsiString CodePageText(std::size_t Bytes) {
    static constexpr const char* Words[] = {"\xCF\xF0\xE8\xE2\xE5\xF2", "world", "\xEC\xE8\xF0",     "\x88", "text",
                                            "\xF1\xFA\xE5\xF8\xFC",     "paste", "\xB8\xEB\xEA\xE0", "copy", "line"};
    AnsiString Text;
    Text.reserve(Bytes + 80);
    for (unsigned Word = 0; Text.size() < Bytes; ++Word) {
        Text += Words[Word % std::size(Words)];
        Text += Word % 11 == 10 ? "\r\n" : " ";
    }
    Text.erase(Text.find_last_not_of(" \r\n") + 1);
    return Text;
}

// A global memory block holding the bytes and ZeroBytes zeros after them.
HGLOBAL GlobalBlock(std::string_view Bytes, std::size_t ZeroBytes) {
    HGLOBAL Block = ::GlobalAlloc(GMEM_MOVEABLE | GMEM_DDESHARE, Bytes.size() + ZeroBytes);
    auto* Data = static_cast<char*>(::GlobalLock(Block));
    std::memcpy(Data, Bytes.data(), Bytes.size());
    std::memset(Data + Bytes.size(), 0, ZeroBytes);
    ::GlobalUnlock(Block);
    return Block;
}

// Text as another program leaves it on the clipboard: its UTF-16 units alone, from a window of its own.
void PutOtherProgramsUnicode(const AnsiString& Text) {
    const int Units =
        ::MultiByteToWideChar(SysLocale.CodePage, 0, Text.data(), static_cast<int>(Text.size()), nullptr, 0);
    std::wstring Wide(static_cast<std::size_t>(Units), L'\0');
    ::MultiByteToWideChar(SysLocale.CodePage, 0, Text.data(), static_cast<int>(Text.size()), Wide.data(), Units);
    HWND Other = ::CreateWindowExA(0, "STATIC", "", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, nullptr, nullptr);
    if (!::OpenClipboard(Other))
        throw std::runtime_error("cannot open the clipboard");
    ::EmptyClipboard();
    ::SetClipboardData(CF_UNICODETEXT,
                       GlobalBlock(std::string_view(reinterpret_cast<const char*>(Wide.data()), Wide.size() * 2), 2));
    ::CloseClipboard();
    ::DestroyWindow(Other);
}

// What a copy put on the clipboard before the Unicode text, handed to the system at once: the selection as CF_TEXT
// and the editor's own block.
void CopyEightBitOnly(TSrcEdit& Edit) {
    const AnsiString Text = Edit.SelText();
    const AnsiString Block = BuildClipboardBlock(Edit.SelectionMode(), Text);
    TClipboard& Board = Clipboard();
    const TClipboardOpen Open(Board);
    Board.Clear();
    Board.SetAsHandle(CF_TEXT, GlobalBlock(Text, 1));
    Board.SetAsHandle(::RegisterClipboardFormatA(SrcEditClipboardFormatName), GlobalBlock(Block, 0));
}

// The 8-bit text of the clipboard as the program read it before it read Unicode: the CF_TEXT block, which the
// system makes from another program's Unicode text (in the code page of the keyboard's locale, not the program's:
// Cyrillic letters come as question marks), up to its first zero.
AnsiString EightBitText() {
    AnsiString Text = Clipboard().GetAsBytes(CF_TEXT);
    Text.resize(::strnlen(Text.c_str(), Text.size()));
    return Text;
}

void Report(const char* Number, const std::string& What, const TMedianTimes& Times) {
    Figure(Number, What, Fixed(Times.Wall, "ms"),
           "processor " + Fixed(Times.Cpu, "ms") + " (mean " + Fixed(Times.CpuMean, "ms") + "), median of " +
               std::to_string(Runs));
}

void Check(bool Condition, const char* What) {
    if (!Condition)
        throw std::runtime_error(What);
}

// The size of the clipboard's Unicode text block as another program reads it: from a thread and a window of its
// own, which asks the owner to render the text, while this thread answers as the program's message loop does.
std::size_t OtherProgramsUnicodeRead() {
    std::size_t Size = 0;
    HANDLE Done = ::CreateEventA(nullptr, TRUE, FALSE, nullptr);
    std::thread Reader([&] {
        HWND Other = ::CreateWindowExA(0, "STATIC", "", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, nullptr, nullptr);
        if (::OpenClipboard(Other)) {
            if (HANDLE Block = ::GetClipboardData(CF_UNICODETEXT))
                Size = ::GlobalSize(Block);
            ::CloseClipboard();
        }
        ::DestroyWindow(Other);
        ::SetEvent(Done);
    });
    while (::MsgWaitForMultipleObjects(1, &Done, FALSE, INFINITE, QS_SENDMESSAGE) != WAIT_OBJECT_0) {
        MSG Sent;
        ::PeekMessageA(&Sent, nullptr, 0, 0, PM_NOREMOVE | PM_QS_SENDMESSAGE);
    }
    Reader.join();
    ::CloseHandle(Done);
    return Size;
}

TSrcEdit* NewEditor(testhost::THost& Host, int Top) {
    auto* Edit = new TSrcEdit(Host.Form());
    Edit->SetParent(Host.Form());
    Edit->SetBounds(0, Top, 800, 300);
    Edit->HandleNeeded();
    return Edit;
}

} // namespace

int main(int Argc, char** Argv) {
    const std::size_t Size = (Argc > 1 ? static_cast<std::size_t>(std::atoi(Argv[1])) : 1024) * 1024;
    const std::string Megabytes = Fixed(double(Size) / MB, "MB", 2);
    testhost::THost Host;
    TSrcEdit* Source = NewEditor(Host, 0);
    TSrcEdit* Target = NewEditor(Host, 300);
    const AnsiString Text = CodePageText(Size);
    Source->Lines()->SetText(Text);
    const AnsiString Loaded = Source->Lines()->Text();
    Source->SelectAll();
    const AnsiString Selected = Source->SelText();

    const auto Empty = [] { Clipboard().Clear(); };
    Report("C1", "copy of " + Megabytes + " selected in the editor",
           MedianTimes(Runs, Empty, [&] { Source->CopyToClipboard(); }));
    Check(Clipboard().AsText().size() == Selected.size(), "the copy reads back as the selection");
    Report("C0", "the same, 8-bit text and the editor's block alone",
           MedianTimes(Runs, Empty, [&] { CopyEightBitOnly(*Source); }));
    Report("C2", "a copy and another program's first read of its Unicode text", MedianTimes(Runs, Empty, [&] {
               Source->CopyToClipboard();
               Check(OtherProgramsUnicodeRead() >= 2 * Selected.size(), "Unicode text");
           }));

    const auto EmptyTarget = [&] {
        Target->Lines()->Clear();
        Target->ClearUndo();
    };
    Report("P3", "paste of the editor's own copy of " + Megabytes,
           MedianTimes(
               Runs,
               [&] {
                   EmptyTarget();
                   Source->CopyToClipboard();
               },
               [&] { Target->PasteFromClipboard(); }));
    Check(Target->Lines()->Text() == Loaded, "the text pasted from the editor");

    // Each read is the first of a new copy, as a paste after a copy in another program is: the system keeps what it
    // has handed out or made of a copy, and a second read of the same copy costs less.
    const auto OtherProgramCopies = [&] { PutOtherProgramsUnicode(Text); };
    Report("P2", "another program's Unicode text of " + Megabytes + " read as 8-bit text",
           MedianTimes(Runs, OtherProgramCopies,
                       [&] { Check(Clipboard().AsText().size() == Text.size(), "the text read"); }));
    Report("P0", "the same, the system's 8-bit text of it", MedianTimes(Runs, OtherProgramCopies, [&] {
               Check(EightBitText().size() == Text.size(), "the 8-bit text read");
           }));
    Report("P1", "paste of another program's Unicode text of " + Megabytes + " into the editor",
           MedianTimes(
               Runs,
               [&] {
                   EmptyTarget();
                   OtherProgramCopies();
               },
               [&] { Target->PasteFromClipboard(); }));
    // The programs before the Unicode text read Cyrillic letters as question marks.
    Check(Target->Lines()->Text().size() == Loaded.size(), "the text pasted from another program");
    return 0;
}
