// The system clipboard behind a nesting open count and a hidden owner window.
#include "platform/win/Clipbrd.h"

#include "platform/core/Charset.h"
#include "platform/win/LocaleBridge.h"
#include "platform/win/MessageWindow.h"
#include "platform/win/WideText.h"

#include <cstring>

TClipboard::~TClipboard() {
    if (fOpenCount > 0)
        ::CloseClipboard();
    if (fOwner)
        ::DestroyWindow(fOwner);
}

HWND TClipboard::OwnerWindow() {
    if (!fOwner) {
        fOwner = CreateMessageWindow("STATIC", &::DefWindowProcA);
        if (!fOwner)
            throw EOutOfResources("Out of system resources");
    }
    return fOwner;
}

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

} // namespace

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
    }
}

void TClipboard::Clear() {
    TClipboardOpen Scope(*this);
    ::EmptyClipboard();
    fEmptied = true;
}

bool TClipboard::HasFormat(UINT Format) const {
    return ::IsClipboardFormatAvailable(Format) != 0;
}

AnsiString TClipboard::GetAsBytes(UINT Format) {
    TClipboardOpen Scope(*this);
    HGLOBAL Block = ::GetClipboardData(Format);
    const void* Data = Block ? ::GlobalLock(Block) : nullptr;
    if (!Data)
        return {};
    const TScopeGuard Unlock([Block] { ::GlobalUnlock(Block); });
    return AnsiString(static_cast<const char*>(Data), ::GlobalSize(Block));
}

TCodePageText TClipboard::CodePageText() {
    TClipboardOpen Scope(*this);
    if (HasFormat(CF_UNICODETEXT))
        return CodePageTextOfWide(UnicodeTextOfBlock(GetAsBytes(CF_UNICODETEXT)));
    TCodePageText Result{GetAsBytes(CF_TEXT), {}};
    Result.Text.resize(::strnlen(Result.Text.c_str(), Result.Text.size()));
    return Result;
}

AnsiString TClipboard::AsText() {
    return CodePageText().Text;
}

void TClipboard::SetAsText(std::string_view Value) {
    TClipboardOpen Scope(*this);
    const std::wstring Wide = WideText(Value);
    SetAsBlock(CF_UNICODETEXT, UnicodeTextBlock(std::u16string(Wide.begin(), Wide.end())), 0);
    SetAsBytes(CF_TEXT, Value);
    if (const LCID Locale = LocaleOfCodePage(SysLocale.CodePage))
        SetAsBlock(CF_LOCALE, std::string_view(reinterpret_cast<const char*>(&Locale), sizeof Locale), 0);
}

void TClipboard::SetAsBytes(UINT Format, std::string_view Value) {
    SetAsBlock(Format, Value, 1);
}

void TClipboard::SetAsBlock(UINT Format, std::string_view Bytes, std::size_t ZeroBytes) {
    HGLOBAL Block = ::GlobalAlloc(GMEM_MOVEABLE | GMEM_DDESHARE, Bytes.size() + ZeroBytes);
    if (!Block)
        throw EOutOfResources("Out of system resources");
    {
        auto* Data = static_cast<char*>(::GlobalLock(Block));
        if (!Data) {
            ::GlobalFree(Block);
            throw EOutOfResources("Out of system resources");
        }
        const TScopeGuard Unlock([Block] { ::GlobalUnlock(Block); });
        std::memcpy(Data, Bytes.data(), Bytes.size());
        std::memset(Data + Bytes.size(), 0, ZeroBytes);
    }
    try {
        SetAsHandle(Format, Block);
    } catch (...) {
        ::GlobalFree(Block);
        throw;
    }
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
}

TClipboard& Clipboard() {
    static TClipboard Instance;
    return Instance;
}
