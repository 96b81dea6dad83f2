// The system clipboard behind a nesting open count and a hidden owner window, which renders the formats promised
// when a reader asks for them.
#include "platform/win/Clipbrd.h"

#include "platform/core/Charset.h"
#include "platform/win/LocaleBridge.h"
#include "platform/win/MessageWindow.h"
#include "platform/win/WideText.h"

#include <algorithm>
#include <cstring>
#include <memory>

namespace {

// Another program holds the clipboard only for moments (a clipboard manager takes in what a third program put
// there, and does so every time one does), so a copy at that moment waits for it instead of failing; a holder
// that keeps it longer than this fails the opening.
constexpr ULONGLONG OpenPatienceMs = 1000;
constexpr DWORD OpenRetryMs = 10;

// The holder may be waiting for this thread meanwhile: emptying the clipboard asks its owner (our window, after a
// copy of ours) to let its data go, by a message sent to that window. Such messages are answered during the wait,
// or each side would wait for the other until the opening gave up; messages posted to the thread stay queued.
bool OpenPatiently(HWND Owner) {
    const ULONGLONG Deadline = ::GetTickCount64() + OpenPatienceMs;
    while (!::OpenClipboard(Owner)) {
        if (::GetTickCount64() >= Deadline)
            return false;
        ::MsgWaitForMultipleObjectsEx(0, nullptr, OpenRetryMs, QS_SENDMESSAGE, MWMO_ALERTABLE);
        MSG Sent;
        ::PeekMessageA(&Sent, nullptr, 0, 0, PM_NOREMOVE | PM_QS_SENDMESSAGE);
    }
    return true;
}

struct TClipboardBlockFree {
    void operator()(void* Block) const noexcept { ::GlobalFree(Block); }
};
// A global memory block of the kind the clipboard takes over, freed unless handed to it.
using TClipboardBlock = std::unique_ptr<void, TClipboardBlockFree>;

// A block of Size bytes that Write fills through the pointer it is given, returning how many bytes it filled; a
// block filled short is cut to them. Raises EOutOfResources when there is no memory for it.
template <class TWrite> TClipboardBlock NewClipboardBlock(std::size_t Size, TWrite&& Write) {
    TClipboardBlock Block(::GlobalAlloc(GMEM_MOVEABLE | GMEM_DDESHARE, Size));
    void* Data = Block ? ::GlobalLock(Block.get()) : nullptr;
    if (!Data)
        throw EOutOfResources("Out of system resources");
    std::size_t Filled = 0;
    {
        const TScopeGuard Unlock([&Block]() noexcept { ::GlobalUnlock(Block.get()); });
        Filled = Write(static_cast<char*>(Data));
    }
    if (Filled < Size) {
        // Shrinking a block the system cannot move is not expected to fail; if it does, the longer block serves.
        if (HGLOBAL Cut = ::GlobalReAlloc(Block.get(), Filled, GMEM_MOVEABLE)) {
            static_cast<void>(Block.release());
            Block.reset(Cut);
        }
    }
    return Block;
}

TClipboardBlock BytesBlock(std::string_view Bytes) {
    return NewClipboardBlock(Bytes.size(), [&](char* Data) {
        std::memcpy(Data, Bytes.data(), Bytes.size());
        return Bytes.size();
    });
}

// Text of the code page as the clipboard's Unicode text, converted straight into the block and ended by a zero
// unit; sized by the text's bytes, which no code page makes fewer units of.
TClipboardBlock UnicodeBlock(std::string_view Text) {
    return NewClipboardBlock((Text.size() + 1) * sizeof(wchar_t), [&](char* Data) {
        auto* Units = reinterpret_cast<wchar_t*>(Data);
        const std::size_t Count = WideTextInto(Text, Units);
        Units[Count] = 0;
        return (Count + 1) * sizeof(wchar_t);
    });
}

// The block of a promised format: Block itself, or the Unicode text of the code page's text block Block.
TClipboardBlock PromisedBlock(std::string_view Block, bool Unicode) {
    return Unicode ? UnicodeBlock(Block.substr(0, Block.size() - 1)) : BytesBlock(Block);
}

// Whether a promise is of Format.
auto OfFormat(UINT Format) {
    return [Format](const auto& Promised) { return Promised.Format == Format; };
}

// Calls Read with the bytes of the global memory block, locked meanwhile; false, without a call, when there is no
// block.
bool ReadBlock(HGLOBAL Block, const std::function<void(std::string_view)>& Read) {
    const void* Data = Block ? ::GlobalLock(Block) : nullptr;
    if (!Data)
        return false;
    const TScopeGuard Unlock([Block]() noexcept { ::GlobalUnlock(Block); });
    Read(std::string_view(static_cast<const char*>(Data), ::GlobalSize(Block)));
    return true;
}

} // namespace

TClipboard::~TClipboard() {
    if (fOpenCount > 0)
        ::CloseClipboard();
    if (fOwner)
        ::DestroyWindow(fOwner);
}

HWND TClipboard::OwnerWindow() {
    if (!fOwner) {
        fOwner = CreateMessageWindow("QuillClipboardOwner", &TClipboard::OwnerWindowProc, this);
        if (!fOwner)
            throw EOutOfResources("Out of system resources");
    }
    return fOwner;
}

LRESULT CALLBACK TClipboard::OwnerWindowProc(HWND Window, UINT Message, WPARAM WParam, LPARAM LParam) {
    auto* Board = MessageWindowObject<TClipboard>(Window);
    if (!Board)
        return ::DefWindowProcA(Window, Message, WParam, LParam);
    switch (Message) {
    case WM_RENDERFORMAT:
        Board->RenderFormat(static_cast<UINT>(WParam));
        return 0;
    case WM_RENDERALLFORMATS:
        Board->RenderAllFormats();
        return 0;
    case WM_DESTROYCLIPBOARD:
        Board->DropPromises();
        return 0;
    default:
        return ::DefWindowProcA(Window, Message, WParam, LParam);
    }
}

void TClipboard::Open() {
    if (fOpenCount == 0) {
        if (!OpenPatiently(OwnerWindow()))
            throw Exception("Cannot open clipboard");
        fEmptied = false;
    }
    ++fOpenCount;
}

void TClipboard::Close() {
    if (fOpenCount == 0)
        return;
    if (--fOpenCount == 0)
        ::CloseClipboard();
}

void TClipboard::Adding() {
    if (!fEmptied) {
        ::EmptyClipboard();
        fEmptied = true;
        DropPromises();
    }
}

void TClipboard::Clear() {
    TClipboardOpen Scope(*this);
    ::EmptyClipboard();
    fEmptied = true;
    DropPromises();
}

bool TClipboard::HasFormat(UINT Format) const {
    return ::IsClipboardFormatAvailable(Format) != 0;
}

AnsiString TClipboard::GetAsBytes(UINT Format) {
    TClipboardOpen Scope(*this);
    AnsiString Bytes;
    ReadFormat(Format, [&](std::string_view Block) { Bytes = Block; });
    return Bytes;
}

TCodePageText TClipboard::CodePageText() {
    TClipboardOpen Scope(*this);
    TCodePageText Result;
    // Converted where the system keeps the block: a megabyte of text is not copied on the way.
    if (ReadFormat(CF_UNICODETEXT, [&](std::string_view Block) {
            const auto* Units = reinterpret_cast<const char16_t*>(Block.data());
            Result = CodePageTextOfUnicodeBlock({Units, Block.size() / sizeof(char16_t)});
        }))
        return Result;
    ReadFormat(CF_TEXT,
               [&](std::string_view Block) { Result.Text = Block.substr(0, ::strnlen(Block.data(), Block.size())); });
    return Result;
}

AnsiString TClipboard::AsText() {
    return CodePageText().Text;
}

void TClipboard::SetAsText(AnsiString Value) {
    TClipboardOpen Scope(*this);
    // Making a megabyte into Unicode text, and the system's taking in of that and of the 8-bit text, cost many
    // times what a copy itself does; most copies are pasted in this program, which reads what it promised without
    // the system, or not at all.
    Value.push_back('\0');
    const auto Text = std::make_shared<const AnsiString>(std::move(Value));
    Promise({CF_UNICODETEXT, Text, true});
    Promise({CF_TEXT, Text, false});
    if (const LCID Locale = LocaleOfCodePage(SysLocale.CodePage))
        SetAsBlock(CF_LOCALE, std::string_view(reinterpret_cast<const char*>(&Locale), sizeof Locale));
}

void TClipboard::SetAsBytes(UINT Format, AnsiString Value) {
    TClipboardOpen Scope(*this);
    Value.push_back('\0');
    Promise({Format, std::make_shared<const AnsiString>(std::move(Value)), false});
}

void TClipboard::Promise(TPromise Promised) {
    TClipboardOpen Scope(*this);
    Adding();
    std::erase_if(fPromises, OfFormat(Promised.Format));
    // A format promised without data answers null also when it succeeds: only the error code tells.
    ::SetLastError(ERROR_SUCCESS);
    if (!::SetClipboardData(Promised.Format, nullptr) && ::GetLastError() != ERROR_SUCCESS)
        throw Exception("Cannot set clipboard data");
    fPromises.push_back(std::move(Promised));
}

const TClipboard::TPromise* TClipboard::PromiseOf(UINT Format) const {
    const auto Kept = std::find_if(fPromises.begin(), fPromises.end(), OfFormat(Format));
    return Kept != fPromises.end() && ::GetClipboardOwner() == fOwner ? &*Kept : nullptr;
}

bool TClipboard::ReadFormat(UINT Format, const std::function<void(std::string_view)>& Read) {
    const TPromise* Promised = PromiseOf(Format);
    if (!Promised)
        return ReadBlock(::GetClipboardData(Format), Read);
    if (!Promised->Unicode) {
        Read(*Promised->Block);
        return true;
    }
    const TClipboardBlock Block = PromisedBlock(*Promised->Block, true);
    return ReadBlock(Block.get(), Read);
}

void TClipboard::RenderFormat(UINT Format) noexcept {
    const auto Promised = std::find_if(fPromises.begin(), fPromises.end(), OfFormat(Format));
    if (Promised == fPromises.end())
        return;
    const TPromise Rendered = std::move(*Promised);
    fPromises.erase(Promised);
    try {
        TClipboardBlock Block = PromisedBlock(*Rendered.Block, Rendered.Unicode);
        if (::SetClipboardData(Format, Block.get()))
            static_cast<void>(Block.release());
    } catch (const Exception&) {
        // No memory for the block: the reader finds no data in the format.
    }
}

void TClipboard::RenderAllFormats() noexcept {
    try {
        if (!fPromises.empty()) {
            TClipboardOpen Scope(*this);
            // Another program that has emptied the clipboard since holds it now.
            if (::GetClipboardOwner() == fOwner)
                while (!fPromises.empty())
                    RenderFormat(fPromises.front().Format);
        }
    } catch (const Exception&) {
        // Held by another program past the wait: the formats go with the owner window.
    }
    DropPromises();
}

void TClipboard::DropPromises() noexcept {
    fPromises.clear();
}

void TClipboard::SetAsBlock(UINT Format, std::string_view Bytes) {
    TClipboardBlock Block = BytesBlock(Bytes);
    SetAsHandle(Format, Block.get());
    static_cast<void>(Block.release());
}

HANDLE TClipboard::GetAsHandle(UINT Format) {
    TClipboardOpen Scope(*this);
    return ::GetClipboardData(Format);
}

void TClipboard::SetAsHandle(UINT Format, HANDLE Value) {
    TClipboardOpen Scope(*this);
    Adding();
    if (!::SetClipboardData(Format, Value))
        throw Exception("Cannot set clipboard data");
    // Data set in a promised format replaces the promise.
    std::erase_if(fPromises, OfFormat(Format));
}

TClipboard& Clipboard() {
    static TClipboard Instance;
    return Instance;
}
