// Marks bound to lines: each repaints the gutter where it shows when it moves or changes its glyph; the
// editor's mark list owns them. The ten numbered bookmarks are marks the editor places, jumps to and clears,
// and all marks follow the lines they are on when lines are inserted or deleted.
#include "editor/SrcEdit.h"

#include <memory>

TSrcEditMark::TSrcEditMark(TCustomSrcEdit* AOwner) : fEdit(AOwner) {}

TCustomSrcEdit* TSrcEditMark::GetEdit() {
    if (fEdit && fEdit->Marks()->IndexOf(this) < 0)
        fEdit = nullptr;
    return fEdit;
}

void TSrcEditMark::InvalidateOwnGutterLine() {
    if (fEdit)
        fEdit->InvalidateGutterLines(fLine, fLine);
}

void TSrcEditMark::SetLine(int Value) {
    if (fVisible && fEdit && fLine > 0)
        InvalidateOwnGutterLine();
    fLine = Value;
    if (fVisible)
        InvalidateOwnGutterLine();
}

void TSrcEditMark::SetImageIndex(int Value) {
    fImageIndex = Value;
    if (fVisible)
        InvalidateOwnGutterLine();
}

void TSrcEditMark::SetVisible(bool Value) {
    if (fVisible == Value)
        return;
    fVisible = Value;
    InvalidateOwnGutterLine();
}

void TSrcEditMark::SetInternalImage(bool Value) {
    fInternalImage = Value;
    if (fVisible)
        InvalidateOwnGutterLine();
}

TSrcEditMarkList::~TSrcEditMarkList() {
    for (int I = 0; I < Count(); ++I)
        delete Items(I);
}

int TSrcEditMarkList::Add(TSrcEditMark* Item) {
    const int Index = TList::Add(Item);
    Changed();
    return Index;
}

int TSrcEditMarkList::Remove(TSrcEditMark* Item) {
    const int Index = TList::Remove(Item);
    Changed();
    return Index;
}

void TSrcEditMarkList::Changed() {
    if (OnChange)
        OnChange(this);
}

void TSrcEditMarkList::GetMarksForLine(int Line, TSrcEditMarks& Marks) const {
    Marks.fill(nullptr);
    std::size_t Found = 0;
    for (int I = 0; I < Count() && Found < Marks.size(); ++I)
        if (Items(I)->Line() == Line)
            Marks[Found++] = Items(I);
}

// --- Bookmarks --------------------------------------------------------------------------------------------

namespace {

bool IsBookmarkNumber(int BookMark) noexcept {
    return BookMark >= 0 && BookMark <= 9;
}

} // namespace

void TCustomSrcEdit::SetBookMark(int BookMark, int X, int Y) {
    if (!IsBookmarkNumber(BookMark) || Y < 1 || Y > Max(1, LineCount()))
        return;
    auto Created = std::make_unique<TSrcEditMark>(this);
    Created->SetLine(Y);
    Created->SetColumn(X);
    Created->SetImageIndex(BookMark);
    Created->SetBookmarkNumber(BookMark);
    Created->SetVisible(true);
    Created->SetInternalImage(fBookMarkOptions->BookmarkImages() == nullptr);
    TSrcEditMark* Mark = Created.get();
    DoOnPlaceBookmark(Mark);
    // A mark the handler refused or replaced is freed, unless the handler put it in the list itself.
    if (Mark == Created.get() || fMarks->IndexOf(Created.get()) >= 0)
        Created.release();
    TSrcEditMark*& Slot = fBookmarks[static_cast<std::size_t>(BookMark)];
    // A handler that hands back the bookmark already there keeps it; clearing it would free the mark kept.
    if (!Mark || Mark == Slot)
        return;
    if (Slot)
        ClearBookMark(BookMark);
    Slot = Mark;
    if (fMarks->IndexOf(Mark) < 0)
        fMarks->Add(Mark);
}

void TCustomSrcEdit::ClearBookMark(int BookMark) {
    if (!IsBookmarkNumber(BookMark) || !fBookmarks[static_cast<std::size_t>(BookMark)])
        return;
    TSrcEditMark* Mark = fBookmarks[static_cast<std::size_t>(BookMark)];
    DoOnClearBookmark(Mark);
    fMarks->Remove(Mark);
    delete Mark;
    fBookmarks[static_cast<std::size_t>(BookMark)] = nullptr;
}

void TCustomSrcEdit::GotoBookMark(int BookMark) {
    if (!IsBookmarkNumber(BookMark))
        return;
    const TSrcEditMark* Mark = fBookmarks[static_cast<std::size_t>(BookMark)];
    if (!Mark || Mark->Line() > LineCount())
        return;
    SetCaretXYEx(false, {Mark->Column(), Mark->Line()});
    if (SelAvail()) {
        // The old selection is repainted unselected.
        InvalidateLines(BlockBegin().Y, BlockEnd().Y);
        fCaret.PlaceBlock(CaretXY(), CaretXY());
    }
    ScrollCaretIntoView(true);
}

void TCustomSrcEdit::FreeBookmarks() {
    // The editor made its bookmarks; left behind when the mark list is emptied they would leak, and jump
    // to their old lines in the next text.
    for (TSrcEditMark*& Mark : fBookmarks) {
        if (Mark) {
            fMarks->TList::Remove(Mark);
            delete Mark;
            Mark = nullptr;
        }
    }
}

void TCustomSrcEdit::DoOnPlaceBookmark(TSrcEditMark*& Mark) {
    if (OnPlaceBookmark)
        OnPlaceBookmark(this, Mark);
}

void TCustomSrcEdit::DoOnClearBookmark(TSrcEditMark*& Mark) {
    if (OnClearBookmark)
        OnClearBookmark(this, Mark);
}

// --- Marks following lines ------------------------------------------------------------------------------

void TCustomSrcEdit::NotifyLinesInserted(int FirstLine, int Count) {
    for (int I = 0; I < fMarks->Count(); ++I) {
        TSrcEditMark* Mark = fMarks->Items(I);
        if (Mark->Line() >= FirstLine)
            Mark->SetLine(Mark->Line() + Count);
    }
}

void TCustomSrcEdit::NotifyLinesDeleted(int FirstLine, int Count) {
    for (int I = 0; I < fMarks->Count(); ++I) {
        TSrcEditMark* Mark = fMarks->Items(I);
        if (Mark->Line() >= FirstLine + Count)
            Mark->SetLine(Mark->Line() - Count);
        else if (Mark->Line() > FirstLine)
            Mark->SetLine(FirstLine);
    }
}
