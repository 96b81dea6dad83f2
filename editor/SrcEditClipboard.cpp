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
    const AnsiString Text = SelText();
    SetClipboardText(Text);
    UndoList()->AddChange(crDeleteSelection, BlockBegin(), BlockEnd(), SelectedCharacters(), SelectionMode());
    const TSrcUndoLock Lock(*this);
    SetSelText(AnsiString());
}

void TCustomSrcEdit::SetClipboardText(const AnsiString& Text) {
    if (Text.empty())
        return;
    TClipboard& Board = Clipboard();
    const TClipboardOpen Open(Board);
    Board.Clear();
    try {
        Board.SetAsText(Text);
    } catch (const Exception&) {
        throw ESrcEditError(CopyFailedMessage);
    }
    // Without memory for the block the text alone is on the clipboard, which is still a copy.
    HGLOBAL Block = GlobalBlockOf(BuildClipboardBlock(SelectionMode(), Text));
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

// Each mode is recorded so that undo takes exactly the inserted text out again: a column block line by
// line (the insertion records those itself while Pasting), whole lines as a line range.
void TCustomSrcEdit::PasteText(TSrcSelectionMode PasteMode, const AnsiString& Text) {
    TPoint Start = CaretXY();
    if (SelAvail()) {
        UndoList()->AddChange(crDeleteSelection, BlockBegin(), BlockEnd(), SelectedCharacters(), SelectionMode());
        const TPoint Begin = BlockBegin();
        const TPoint End = BlockEnd();
        Start = MinPoint(Begin, End);
        fCaret.PlaceBlock(Start, MaxPoint(Begin, End));
        if (SelectionMode() == smLine)
            Start.X = 1;
        // A column block is taken out from its left edge, which is where the insertion goes.
        if (SelectionMode() == smColumn)
            Start.X = Min(Begin.X, End.X);
    }
    // Text put in beyond a line's end comes after blanks that fill the line up to it; they are recorded with
    // it, so that undo gives the line back as it was.
    if (!SelAvail() && PasteMode == smNormal && Start.Y >= 1 && Start.Y <= LineCount())
        Start.X = Min(Start.X, LineEndOf(Start.Y).X);
    ReplaceSelection(PasteMode, Text.c_str());
    if (Text.empty())
        return;
    const TPoint End = GetBlockEnd();
    switch (PasteMode) {
    case smNormal:
        UndoList()->AddChange(crPaste, Start, End, SelText(), smNormal);
        break;
    case smLine:
        // Lines inserted before the caret line: a line range, whose end column only has to differ from
        // its start so that undo finds a selection, whatever the window's width.
        if (CaretX() == 1 && End.Y > Start.Y)
            UndoList()->AddChange(crPaste, {1, Start.Y}, {Max(CharsInWindow(), 2), End.Y - 1}, SelText(), smLine);
        else
            UndoList()->AddChange(crPaste, {1, Start.Y}, End, SelText(), smNormal);
        break;
    case smColumn:
        SetCaretXY({Min(Start.X, End.X), Max(Start.Y, End.Y) + 1});
        break;
    }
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
