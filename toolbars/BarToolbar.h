// The toolbar: a dockable window that shows an item tree through its own view (TBarCustomToolbar,
// TBarToolbarView), shrinks in a full dock row by wrapping or behind a chevron (TBarChevronItem and its
// viewer), offers one floating size per row count, and in menu-bar mode takes the form's Alt, F10 and
// accelerator keys and the items' shortcuts.
#pragma once

#include "toolbars/BarDock.h"
#include "toolbars/BarItemView.h"

#include <cstdint>
#include <memory>
#include <vector>

class TBarCustomToolbar;

enum TBarShrinkMode : std::uint8_t { tbsmNone, tbsmWrap, tbsmChevron };
QUILL_ENUM(TBarShrinkMode, "tbsmNone", "tbsmWrap", "tbsmChevron");

// The key message of a shortcut before the items see it.
using TBarShortCutEvent = TEvent<void(TMessage& Msg, bool& Handled)>;

// The length a chevron button takes in a view.
inline constexpr int BarChevronSize = 12;

class TBarToolbarView : public TBarView {
    QUILL_CLASS(TBarToolbarView, TBarView)

public:
    TBarToolbarView(TComponent* AOwner, TBarView* ParentView, TBarCustomItem* ParentItem, TWinControl* Window,
                    bool IsToolbar, bool Customizing, bool UsePriorityList);

    TBarCustomToolbar* Toolbar() const noexcept { return fToolbar; }

    void ApplyLayoutSize(int Width, int Height) override;
    void UpdatePositions(TPoint& Size) override;
    TBarCustomItem* ChevronItem() override;
    TBarCustomItem* TrailingItemsSource() override { return nullptr; }
    TBarCustomItem* LeadingItem() override { return nullptr; }
    TFont* ViewFont() override;
    void InvalidatePositions() override;

private:
    TBarCustomToolbar* fToolbar;
};

// The button at the end of a shrunk toolbar whose submenu lists the items the row had no room for.
class TBarChevronItem : public TBarCustomItem {
    QUILL_CLASS(TBarChevronItem, TBarCustomItem)

public:
    explicit TBarChevronItem(TComponent* AOwner);

    TBarView* GetChevronSourceView() override;
    TBarItemViewerClass GetItemViewerClass(TBarView* View) override;

private:
    TBarCustomToolbar* fToolbar;
};

class TBarChevronItemViewer : public TBarItemViewer {
    QUILL_CLASS(TBarChevronItemViewer, TBarItemViewer)

public:
    using TBarItemViewer::TBarItemViewer;

    void Paint(TCanvas* Canvas, const TRect& ClientRect, bool IsSelected, bool IsPushed, bool Embossed) override;
};

using TBarChevronItemClass = const TBarClassRef<TBarChevronItem, TComponent*>*;
using TBarRootItemClass = const TBarClassRef<TBarRootItem, TComponent*>*;

class TBarCustomToolbar : public TBarCustomDockableWindow {
    QUILL_CLASS(TBarCustomToolbar, TBarCustomDockableWindow)

public:
    explicit TBarCustomToolbar(TComponent* AOwner);
    ~TBarCustomToolbar() override;
    // Builds the root item, the chevron item and the view through the class operations (class references
    // run it once the derived class is complete; a toolbar made with new calls it itself).
    void AfterConstruction();

    TBarRootItem* Items() const noexcept { return fItem; }
    TBarToolbarView* View() const noexcept { return fView; }
    TBarChevronItem* Chevron() const noexcept { return fChevronItem; }
    TCustomImageList* Images() const noexcept;
    void SetImages(TCustomImageList* Value);
    TBarCustomItem* LinkSubitems() const noexcept;
    void SetLinkSubitems(TBarCustomItem* Value);
    TBarItemOptions Options() const noexcept;
    void SetOptions(TBarItemOptions Value);
    TBarShrinkMode ShrinkMode() const noexcept { return fShrinkMode; }
    void SetShrinkMode(TBarShrinkMode Value);
    bool ChevronMoveItems() const noexcept { return fChevronMoveItems; }
    void SetChevronMoveItems(bool Value);
    AnsiString ChevronHint() const;
    void SetChevronHint(const AnsiString& Value);
    bool SystemFont() const noexcept { return fSystemFont; }
    void SetSystemFont(bool Value);
    bool UpdateActions() const noexcept { return fUpdateActions; }
    void SetUpdateActions(bool Value) noexcept { fUpdateActions = Value; }
    bool MenuBar() const noexcept { return fMenuBar; }
    void SetMenuBar(bool Value);
    bool ProcessShortCuts() const noexcept { return fProcessShortCuts; }
    void SetProcessShortCuts(bool Value);
    // The client width a floating toolbar wraps at; 0: unlimited.
    int FloatingWrapWidth() const noexcept { return fFloatingWrapWidth; }
    void SetFloatingWrapWidth(int Value);
    // Rows of the last size computed for a placement.
    int LastRowCount() const noexcept { return fLastRowCount; }

    TBarShortCutEvent OnShortCut;

    // Opens the menu by an accelerator key (#0: the first item); true when the menu loop ran.
    bool OpenByKey(char Key, bool PrimaryOnly);
    // The toolbar's own shortcut handling: OnShortCut, then its items.
    bool KeyboardShortCut(TMessage& KeyMessage);

    // The class operations, in their fixed order.
    // The client sizes a floating toolbar offers, narrowest per row count, widest first.
    virtual void GetFloatingSizes(std::vector<TSize>& Sizes);
    virtual TBarChevronItemClass ChevronItemClass();
    virtual TBarRootItemClass RootItemClass();
    virtual TBarViewClass ViewClass();

    TSize ArrangeContents(bool CanMoveControls, TBarDockType DockType, bool Floating, TBarDock* Dock) override;
    TSize GetDockedBaseSize() override;
    void GetMinimumLength(int& Length) override;
    int GetShrinkKind() override { return fShrinkMode; }
    bool HitsChildControl(TPoint P) override;
    void InitiateAction();
    void WndProc(TMessage& Message) override;
    // The snapping resize of a floating toolbar, driven by the sizing loop.
    void SizingBegin(int SizeHandle) override;
    void SizingTrack(TRect& NewRect, const TRect& StartRect) override;
    void SizingApply() override;
    void SizingEnd() override;

protected:
    void Loaded() override;
    void AlignControls(TControl* AControl, TRect& Rect) override;
    void Paint() override;
    void MouseMove(TShiftState Shift, int X, int Y) override;
    void MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) override;

private:
    friend class TBarToolbarView;
    struct TFloatingResize;
    struct TViewConstraints {
        TBarViewOrientation Orientation = tbvoHorizontal;
        int ChevronOffset = 0;
        int WrapOffset = 0;
    };

    TViewConstraints ConstraintsFor(TBarDockType DockType, TBarDock* Dock);
    void ApplyViewConstraints();
    // The non-client size along the rows of Dock (the current one's when docked there).
    int NCLengthAlong(TBarDock* Dock);
    void ClearHover();
    void AddControlItems();
    void RemoveControlItems(TControl* Control);
    void UpdateShortCutRegistration();
    void WMSysCommand(TMessage& Message);

    TPoint fBaseSize;
    TBarChevronItem* fChevronItem = nullptr;
    int fViewLayoutCount = 0;
    int fFloatingWrapWidth = 0;
    bool fMouseDownLoop = false;
    TBarRootItem* fItem = nullptr;
    int fLastRowCount = 0;
    bool fShortCutsRegistered = false;
    std::unique_ptr<TFloatingResize> fFloatingResize;
    TBarToolbarView* fView = nullptr;

    TBarShrinkMode fShrinkMode = tbsmChevron;
    bool fChevronMoveItems = true;
    bool fSystemFont = true;
    bool fUpdateActions = true;
    bool fMenuBar = false;
    bool fProcessShortCuts = false;
};

// A toolbar of class T, built completely.
template <class T = TBarCustomToolbar> T* NewToolbar(TComponent* Owner) {
    return static_cast<T*>(TBarClassRef<TBarCustomToolbar, TComponent*>::Of<T>()->Create(Owner));
}

// How many toolbars are registered for shortcuts (the main-window hook is in place while above 0).
int ShortCutToolbarCount() noexcept;
