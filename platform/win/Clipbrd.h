// The system clipboard: opened with a hidden owner window (nested opens share one), text rendered when a reader
// asks for it, text and raw handles of any format, and the process-wide Clipboard() object.
#pragma once

#include "platform/core/Components.h"
#include "platform/core/Exceptions.h"
#include "platform/core/UnicodeClipboardText.h"
#include "platform/win/WinApi.h"

#include <string_view>
#include <vector>

class TClipboard : public TPersistent {
    QUILL_CLASS(TClipboard, TPersistent)
public:
    TClipboard() = default;
    // Destroys the owner window, which the system first has render what the clipboard still holds of the kept text
    // unrendered (WM_RENDERALLFORMATS): the program's copy outlives it.
    ~TClipboard() override;

    // Opens the clipboard for this process; nested calls only count. Another program's hold is waited out for
    // a second (the waits are alertable, and answer messages sent to the thread's windows); raises Exception
    // "Cannot open clipboard" when it lasts longer.
    void Open();
    // Closes on the last of the nested opens.
    void Close();
    int OpenCount() const noexcept { return fOpenCount; }

    // Empties the clipboard.
    void Clear();
    bool HasFormat(UINT Format) const;

    // The clipboard's text in the program's code page (SysLocale.CodePage), each character the code page lacks
    // as '?' and listed. The Unicode text comes first, which another program gives as it holds it; else the
    // CF_TEXT bytes as they are. A block is read no further than it reaches: one without a terminating zero
    // gives the text up to its end. Empty when there is no text.
    TCodePageText CodePageText();
    // The text of CodePageText alone.
    AnsiString AsText();
    // Replaces the clipboard's contents with the text of the program's code page (other formats set within the
    // same Open join it): as Unicode text, as CF_TEXT, and with the locale (CF_LOCALE) by which another program
    // reads the CF_TEXT bytes. The text is kept as it is now, and the two text formats are made of it only when a
    // reader (this program too) asks for one, or when the owner window goes while the clipboard still holds them.
    void SetAsText(AnsiString Value);

    // Puts the bytes, followed by a terminating zero as text formats want, on the clipboard in Format (joining
    // the other formats set within the same Open).
    void SetAsBytes(UINT Format, std::string_view Value);

    // The data handle of Format (owned by the clipboard), or null.
    HANDLE GetAsHandle(UINT Format);
    // The bytes of the global memory block of Format, exactly as many as the block holds (empty when there is
    // none), so that data of a private format can be checked before it is trusted.
    AnsiString GetAsBytes(UINT Format);
    // Puts a global memory block (or other handle) on the clipboard, which then owns it. The first data set
    // within one Open empties the clipboard first, so several formats can be set together.
    void SetAsHandle(UINT Format, HANDLE Value);

    // The hidden window that owns the clipboard while it is open, and the text formats of SetAsText until they
    // are rendered or another program empties the clipboard.
    HWND OwnerWindow();

private:
    static LRESULT CALLBACK OwnerWindowProc(HWND Window, UINT Message, WPARAM WParam, LPARAM LParam);
    void Adding();
    // Puts a global memory block holding the bytes and ZeroBytes zeros after them on the clipboard in Format.
    void SetAsBlock(UINT Format, std::string_view Bytes, std::size_t ZeroBytes);
    // Puts Format's data made of the kept text on the clipboard, which a reader has opened; nothing when the
    // format is not waiting for it or there is no memory for it (the reader then finds no data).
    void RenderFormat(UINT Format) noexcept;
    // The owner window goes: every format still waiting is rendered while the clipboard is still ours.
    void RenderAllFormats() noexcept;
    // The clipboard no longer holds the kept text's formats.
    void DropKeptText() noexcept;

    HWND fOwner = nullptr;
    int fOpenCount = 0;
    bool fEmptied = false;
    AnsiString fKeptText;
    std::vector<UINT> fUnrendered;
};

// Keeps the clipboard open for a scope.
using TClipboardOpen = TMemberScope<&TClipboard::Open, &TClipboard::Close>;

// The process's clipboard object.
TClipboard& Clipboard();
