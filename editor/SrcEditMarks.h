// Marks bound to lines: glyphs in the gutter, each a bookmark (number 0..9) or a plain mark placed by the
// editor's owner, and the editor's list of them, which owns them.
#pragma once

#include "platform/core/Events.h"
#include "platform/core/Lists.h"

#include <array>

class TCustomSrcEdit;

// A glyph in the gutter bound to a line: a bookmark (number 0..9) or a plain mark placed by the owner.
class TSrcEditMark : public TObject {
    QUILL_CLASS(TSrcEditMark, TObject)

public:
    explicit TSrcEditMark(TCustomSrcEdit* AOwner);

    int Line() const noexcept { return fLine; }
    // Repaints the gutter where a visible mark was and is.
    virtual void SetLine(int Value);
    int Column() const noexcept { return fColumn; }
    virtual void SetColumn(int Value) { fColumn = Value; }
    int ImageIndex() const noexcept { return fImageIndex; }
    virtual void SetImageIndex(int Value);
    bool Visible() const noexcept { return fVisible; }
    void SetVisible(bool Value);
    bool InternalImage() const noexcept { return fInternalImage; }
    void SetInternalImage(bool Value);
    int BookmarkNumber() const noexcept { return fBookmarkNumber; }
    void SetBookmarkNumber(int Value) noexcept { fBookmarkNumber = Value; }
    bool IsBookmark() const noexcept { return fBookmarkNumber >= 0; }
    // The editor, or null once the mark has left the editor's list.
    virtual TCustomSrcEdit* GetEdit();

private:
    void InvalidateOwnGutterLine();

    int fLine = 0;
    int fColumn = 0;
    int fImageIndex = 0;
    TCustomSrcEdit* fEdit;
    bool fVisible = false;
    bool fInternalImage = false;
    int fBookmarkNumber = -1;
};

// The marks of one line, filled from the first entry; the rest are null.
using TSrcEditMarks = std::array<TSrcEditMark*, 16>;

// All marks of an editor, which the list owns.
class TSrcEditMarkList : public TList {
    QUILL_CLASS(TSrcEditMarkList, TList)

public:
    explicit TSrcEditMarkList(TCustomSrcEdit* AOwner) : fEdit(AOwner) {}
    ~TSrcEditMarkList() override;

    int Add(TSrcEditMark* Item);
    int Remove(TSrcEditMark* Item);
    TSrcEditMark* Items(int Index) const { return static_cast<TSrcEditMark*>(TList::Items(Index)); }
    TCustomSrcEdit* Edit() const noexcept { return fEdit; }
    // The first marks of Line in list order.
    void GetMarksForLine(int Line, TSrcEditMarks& Marks) const;

    TNotifyEvent OnChange;

private:
    void Changed();

    TCustomSrcEdit* fEdit;
};
