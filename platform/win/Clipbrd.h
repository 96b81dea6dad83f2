// The system clipboard: opened with a hidden owner window (nested opens share one), text and raw handles of any
// format, and the process-wide Clipboard() object.
#pragma once

#include "platform/core/Components.h"
#include "platform/core/Exceptions.h"
#include "platform/win/WinApi.h"

#include <string_view>

class TClipboard : public TPersistent {
    QUILL_CLASS(TClipboard, TPersistent)
public:
    TClipboard() = default;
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

    // The CF_TEXT contents, read no further than the data block reaches: a block without a terminating zero
    // gives the text up to its end. Empty when there is no text.
    AnsiString AsText();
    // Replaces the clipboard's contents with the text (other formats set within the same Open join it).
    void SetAsText(std::string_view Value);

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

    // The hidden window that owns the clipboard while it is open.
    HWND OwnerWindow();

private:
    void Adding();

    HWND fOwner = nullptr;
    int fOpenCount = 0;
    bool fEmptied = false;
};

// Keeps the clipboard open for a scope.
using TClipboardOpen = TMemberScope<&TClipboard::Open, &TClipboard::Close>;

// The process's clipboard object.
TClipboard& Clipboard();
