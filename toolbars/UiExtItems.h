// The themed extra items: the recent-files list whose entries are themed items with its inline placeholder,
// and the label item, a caption in a toolbar or menu that cannot be selected or clicked.
#pragma once

#include "toolbars/BarItemView.h"
#include "toolbars/BarMRU.h"

// The recent-files list whose accelerators start KeyShift entries later.
class TUiMRUList : public TBarMRUList {
    QUILL_CLASS(TUiMRUList, TBarMRUList)

public:
    using TBarMRUList::TBarMRUList;

    int KeyShift() const noexcept { return fKeyShift; }
    // A negative value is stored as 0.
    void SetKeyShift(int Value);

    int GetFirstKey() override { return fKeyShift; }

private:
    int fKeyShift = 0;
};

// Where a menu or toolbar shows a recent-files list's entries, inline in its own place.
class TUiMRUListItem : public TBarCustomItem {
    QUILL_CLASS(TUiMRUListItem, TBarCustomItem)

public:
    explicit TUiMRUListItem(TComponent* AOwner);
    ~TUiMRUListItem() override;

    TBarMRUList* MRUList() const noexcept { return fMRUList; }
    void SetMRUList(TBarMRUList* Value);

protected:
    void Notification(TComponent* AComponent, TOperation Operation) override;

private:
    TBarMRUList* fMRUList = nullptr;
};

// --- Label item -----------------------------------------------------------------------------------------------

enum TUiLabelOrientation : std::uint8_t { uioAuto, uioHorizontal, uioVertical };
QUILL_ENUM(TUiLabelOrientation, "uioAuto", "uioHorizontal", "uioVertical");

using TAdjustFontEvent =
    TEvent<void(TBarCustomItem* Item, TBarItemViewer* Viewer, TFont* Font, int StateFlags)>;

class TUiLabelItem : public TBarCustomItem {
    QUILL_CLASS(TUiLabelItem, TBarCustomItem)

public:
    explicit TUiLabelItem(TComponent* AOwner);

    // Margin and orientation re-lay the item out, changed or not.
    int Margin() const noexcept { return fMargin; }
    void SetMargin(int Value);
    TUiLabelOrientation Orientation() const noexcept { return fOrientation; }
    void SetOrientation(TUiLabelOrientation Value);

    TAdjustFontEvent OnAdjustFont;

    TBarItemViewerClass GetItemViewerClass(TBarView* View) override;

private:
    int fMargin = 0;
    TUiLabelOrientation fOrientation = uioAuto;
};

class TUiLabelItemViewer : public TBarItemViewer {
    QUILL_CLASS(TUiLabelItemViewer, TBarItemViewer)

public:
    using TBarItemViewer::TBarItemViewer;

    void CalcSize(TCanvas* Canvas, int& Width, int& Height) override;
    AnsiString GetCaptionText() override;
    void Paint(TCanvas* Canvas, const TRect& ClientRect, bool IsSelected, bool IsPushed, bool Embossed) override;
    bool IsToolbarSize() override;
    bool IsToolbarStyle() override;

    // --- Virtual operations added, in the order derived classes rely on ---------------------------------------
    virtual bool IsHorizontal();
    virtual void AdjustFont(TFont* Font, int StateFlags);

private:
    TUiLabelItem* Label() const noexcept { return static_cast<TUiLabelItem*>(Item()); }
    bool InToolBoxPopup();
};
