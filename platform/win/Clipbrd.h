// The system clipboard: opened with a hidden owner window (nested opens share one), text and bytes promised and
// rendered when a reader asks for them, raw handles of any format, and the process-wide Clipboard() object.
#pragma once

#include "platform/core/Components.h"
#include "platform/core/Exceptions.h"
#include "platform/core/UnicodeClipboardText.h"
#include "platform/win/WinApi.h"

#include <functional>
#include <memory>
#include <string_view>
#include <vector>

class TClipboard : public TPersistent {
    QUILL_CLASS(TClipboard, TPersistent)
public:
    TClipboard() = default;
    // Destroys the owner window, which the system first has render the formats the clipboard still holds as
    // promised (WM_RENDERALLFORMATS): the program's copy outlives it.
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
    // reads the CF_TEXT bytes. The text is kept as it is now, and promised: the two text formats are made of it
    // only when a reader asks for one, or as the owner window goes while the clipboard still holds them.
    void SetAsText(AnsiString Value);

    // Puts the bytes, followed by a terminating zero as text formats want, on the clipboard in Format (joining
    // the other formats set within the same Open); kept and promised as the text of SetAsText is.
    void SetAsBytes(UINT Format, AnsiString Value);

    // The data handle of Format (owned by the clipboard), or null.
    HANDLE GetAsHandle(UINT Format);
    // The bytes of the global memory block of Format, exactly as many as the block holds (empty when there is
    // none), so that data of a private format can be checked before it is trusted. Data this program promised is
    // read as it would be rendered, without the system's taking it in and handing it back.
    AnsiString GetAsBytes(UINT Format);
    // Puts a global memory block (or other handle) on the clipboard, which then owns it. The first data set
    // within one Open empties the clipboard first, so several formats can be set together.
    void SetAsHandle(UINT Format, HANDLE Value);

    // The hidden window that owns the clipboard while it is open, and the promised formats until they are rendered
    // or another program empties the clipboard.
    HWND OwnerWindow();

private:
    // A format on the clipboard without data yet, and what its data are made of.
    struct TPromise {
        UINT Format = 0;
        // The bytes of the format's block, its terminating zero included; for the Unicode text, the code page's text
        // block it is made of, which the CF_TEXT promise shares.
        std::shared_ptr<const AnsiString> Block;
        bool Unicode = false;
    };

    static LRESULT CALLBACK OwnerWindowProc(HWND Window, UINT Message, WPARAM WParam, LPARAM LParam);
    void Adding();
    // Puts a global memory block holding exactly the bytes on the clipboard in Format.
    void SetAsBlock(UINT Format, std::string_view Bytes);
    // Puts the format on the clipboard without data, to be rendered from the promise.
    void Promise(TPromise Promised);
    // This program's promise of Format while the clipboard still holds it, or null.
    const TPromise* PromiseOf(UINT Format) const;
    // Calls Read with the bytes of Format's data, locked meanwhile, promised or on the clipboard (which is open);
    // false, without a call, when there are none.
    bool ReadFormat(UINT Format, const std::function<void(std::string_view)>& Read);
    // Puts Format's promised data on the clipboard, which a reader has opened; nothing when the format is not
    // promised or there is no memory for it (the reader then finds no data).
    void RenderFormat(UINT Format) noexcept;
    // The owner window goes: every format still promised is rendered while the clipboard is still ours.
    void RenderAllFormats() noexcept;
    // The clipboard no longer holds the promised formats.
    void DropPromises() noexcept;

    HWND fOwner = nullptr;
    int fOpenCount = 0;
    bool fEmptied = false;
    std::vector<TPromise> fPromises;
};

// Keeps the clipboard open for a scope.
using TClipboardOpen = TMemberScope<&TClipboard::Open, &TClipboard::Close>;

// The process's clipboard object.
TClipboard& Clipboard();
