// Marks bound to lines: each repaints the gutter where it shows when it moves or changes its glyph; the
// editor's mark list owns them.
#include "editor/SrcEdit.h"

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
