// The editor's clipboard exchange: the selection copied as text (Unicode and the code page's) and as the private
// block that keeps its selection mode, cut, and pasted back in the mode it was copied in, as one undo step; text
// with characters the code page lacks is told of once.
#include "editor/SrcEdit.h"
#include "editor/SrcEditClipboardBlock.h"
#include "platform/core/Charset.h"
#include "platform/win/Clipbrd.h"
#include "platform/win/Dialogs.h"

namespace {

constexpr const char* CopyFailedMessage = "Clipboard copy operation failed";
constexpr const char* PasteFailedMessage = "Clipboard paste operation failed.";

// The format number every editor of the process shares.
UINT SrcEditClipboardFormat() {
    static const UINT Format = ::RegisterClipboardFormatA(SrcEditClipboardFormatName);
    return Format;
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
    // The block is made first: the text itself goes to the clipboard, which keeps it for other programs. The
    // clipboard ends the block with its zero.
    AnsiString Block = BuildClipboardBlock(SelectionMode(), Text);
    Block.pop_back();
    TClipboard& Board = Clipboard();
    const TClipboardOpen Open(Board);
    Board.Clear();
    try {
        Board.SetAsText(std::move(Text));
        Board.SetAsBytes(SrcEditClipboardFormat(), std::move(Block));
    } catch (const Exception&) {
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
