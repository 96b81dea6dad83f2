// The editor's clipboard exchange: the selection copied as text (Unicode and the code page's) and as the private
// block that keeps its selection mode, cut, and pasted back in the mode it was copied in, as one undo step; text
// with characters the code page lacks is told of once.
#include "editor/SrcEdit.h"
#include "editor/SrcEditClipboardBlock.h"
#include "platform/core/Charset.h"
#include "platform/win/Clipbrd.h"
#include "platform/win/Dialogs.h"

#include <cstring>

namespace {

constexpr const char* CopyFailedMessage = "Clipboard copy operation failed";
constexpr const char* PasteFailedMessage = "Clipboard paste operation failed.";

// The format number every editor of the process shares.
UINT SrcEditClipboardFormat() {
    static const UINT Format = ::RegisterClipboardFormatA(SrcEditClipboardFormatName);
    return Format;
}

// A global memory block holding Bytes, of the kind the clipboard takes over; null when none can be made.
HGLOBAL GlobalBlockOf(std::string_view Bytes) {
    HGLOBAL Block = ::GlobalAlloc(GMEM_MOVEABLE | GMEM_DDESHARE, Bytes.size());
    if (!Block)
        return nullptr;
    void* Data = ::GlobalLock(Block);
    if (!Data) {
        ::GlobalFree(Block);
        return nullptr;
    }
    std::memcpy(Data, Bytes.data(), Bytes.size());
    ::GlobalUnlock(Block);
    return Block;
}

} // namespace

void TCustomSrcEdit::CopyToClipboard() {
    if (SelAvail())
        SetClipboardText(SelText());
}

void TCustomSrcEdit::CutToClipboard() {
    if (ReadOnly() || !SelAvail())
        return;
    SetClipboardText(SelText());
    RemoveSelectionRecorded();
}

void TCustomSrcEdit::SetClipboardText(AnsiString Text) {
    if (Text.empty())
        return;
    // The block is made first: the text itself goes to the clipboard, which keeps it for other programs.
    const AnsiString BlockBytes = BuildClipboardBlock(SelectionMode(), Text);
    TClipboard& Board = Clipboard();
    const TClipboardOpen Open(Board);
    Board.Clear();
    try {
        Board.SetAsText(std::move(Text));
    } catch (const Exception&) {
        throw ESrcEditError(CopyFailedMessage);
    }
    // Without memory for the block the text alone is on the clipboard, which is still a copy.
    HGLOBAL Block = GlobalBlockOf(BlockBytes);
    if (!Block)
        return;
    try {
        Board.SetAsHandle(SrcEditClipboardFormat(), Block);
    } catch (const Exception&) {
        ::GlobalFree(Block);
        throw ESrcEditError(CopyFailedMessage);
    }
}

bool TCustomSrcEdit::CanPaste() const {
    const TClipboard& Board = Clipboard();
    return !ReadOnly() &&
           (Board.HasFormat(CF_UNICODETEXT) || Board.HasFormat(CF_TEXT) || Board.HasFormat(SrcEditClipboardFormat()));
}

void TCustomSrcEdit::PasteFromClipboard() {
    if (ReadOnly())
        return;
    DoOnPaintTransient(ttBefore);
    std::vector<char32_t> Lacking;
    {
        const TSrcUndoBlock Block(*UndoList());
        const TValueScope Pasting(fPasting, true);
        if (!PasteClipboardBlock())
            Lacking = PasteClipboardText();
    }
    ScrollCaretIntoView();
    StatusChanged({scSelection});
    DoOnPaintTransient(ttAfter);
    // Once the text is in, so that the message stands beside what it tells of.
    if (!Lacking.empty())
        MessageDlg(PastedOutsideCodePageMessage(Lacking, SysLocale.CodePage), mtWarning, {mbOK});
}

bool TCustomSrcEdit::PasteClipboardBlock() {
    TClipboard& Board = Clipboard();
    if (!Board.HasFormat(SrcEditClipboardFormat()))
        return false;
    const AnsiString Bytes = Board.GetAsBytes(SrcEditClipboardFormat());
    if (Bytes.empty())
        throw ESrcEditError(PasteFailedMessage);
    // Another program may have put anything under the format's name: a block that cannot be read leaves
    // the clipboard's text to paste instead.
    const std::optional<TSrcClipboardBlock> Block = ParseClipboardBlock(Bytes);
    if (!Block)
        return false;
    PasteText(Block->Mode, Block->Text);
    return true;
}

std::vector<char32_t> TCustomSrcEdit::PasteClipboardText() {
    TClipboard& Board = Clipboard();
    if (!Board.HasFormat(CF_UNICODETEXT) && !Board.HasFormat(CF_TEXT))
        return {};
    TCodePageText Pasted = Board.CodePageText();
    PasteText(SelectionMode(), Pasted.Text);
    return std::move(Pasted.Lacking);
}

void TCustomSrcEdit::PasteText(TSrcSelectionMode PasteMode, const AnsiString& Text) {
    const TPoint Start = InsertionPoint();
    ReplaceSelectionRecorded(PasteMode, Text, {crDeleteSelection, crPaste});
    // A column block leaves the caret below it, at its left edge.
    if (PasteMode == smColumn && !Text.empty())
        SetCaretXY({Min(Start.X, CaretX()), Max(Start.Y, CaretY()) + 1});
}

void TCustomSrcEdit::WMClipboardCommand(TMessage& Message) {
    switch (Message.Msg) {
    case WM_COPY:
        CopyToClipboard();
        break;
    case WM_CUT:
        if (!ReadOnly())
            CutToClipboard();
        break;
    case WM_PASTE:
        if (!ReadOnly())
            PasteFromClipboard();
        break;
    default:
        return;
    }
    Message.Result = 1;
}
