// The themed items and their viewers: items of the item tree with font settings, layout, minimum size and
// popup options, whose viewers measure with the current theme's metrics and paint by describing the item in a
// TUiItemInfo and calling the theme's operations in a fixed order; the view-type query and the routines that
// paint item-like parts (status panels, list and edit items) outside a view.
#pragma once

#include "toolbars/BarToolbar.h"
#include "toolbars/UiThemes.h"

#include <cstdint>

class TUiItemViewer;

enum TTriState : std::uint8_t { tsDefault, tsTrue, tsFalse };
QUILL_ENUM(TTriState, "tsDefault", "tsTrue", "tsFalse");

// A percentage of the font size, 25 to 1000.
using TFontSize = std::int16_t;

// Adjustments applied on top of a font; every value at its default leaves the font as it is.
class TFontSettings : public TPersistent {
    QUILL_CLASS(TFontSettings, TPersistent)

public:
    TFontSettings() = default;

    TTriState Bold() const noexcept { return fBold; }
    void SetBold(TTriState Value) { Store(fBold, Value); }
    TTriState Italic() const noexcept { return fItalic; }
    void SetItalic(TTriState Value) { Store(fItalic, Value); }
    TTriState Underline() const noexcept { return fUnderline; }
    void SetUnderline(TTriState Value) { Store(fUnderline, Value); }
    TTriState StrikeOut() const noexcept { return fStrikeOut; }
    void SetStrikeOut(TTriState Value) { Store(fStrikeOut, Value); }
    TFontSize Size() const noexcept { return fSize; }
    void SetSize(TFontSize Value) { Store(fSize, Value); }
    TColor Color() const noexcept { return fColor; }
    void SetColor(TColor Value) { Store(fColor, Value); }
    const AnsiString& Name() const noexcept { return fName; }
    void SetName(const AnsiString& Value) { Store(fName, Value); }

    // Size, colour, name, then the styles, assigned to Font once each.
    void Apply(TFont* Font) const;
    // Copies another TFontSettings, telling OnChange once when anything differed.
    void Assign(TPersistent* Source) override;

    TNotifyEvent OnChange;

private:
    template <class T> void Store(T& Field, const T& Value) {
        if (Field == Value)
            return;
        Field = Value;
        Changed();
    }
    void Changed();
    bool SameAs(const TFontSettings& Other) const noexcept;

    TTriState fBold = tsDefault;
    TTriState fItalic = tsDefault;
    TTriState fUnderline = tsDefault;
    TTriState fStrikeOut = tsDefault;
    TFontSize fSize = 100;
    TColor fColor = clNone;
    AnsiString fName;
};

enum TUiItemLayout : std::uint8_t { uilAuto, uilGlyphLeft, uilGlyphTop };
QUILL_ENUM(TUiItemLayout, "uilAuto", "uilGlyphLeft", "uilGlyphTop");

// Item, viewer, the font about to be used, the item-state flags (usf...).
using TAdjustFontEvent = TEvent<void(TBarCustomItem* Item, TUiItemViewer* Viewer, TFont* Font, int StateFlags)>;
// Draws over the theme's image; ImageOffset is where the theme shifted the image in this state.
using TDrawImageEvent = TEvent<void(TBarCustomItem* Item, TUiItemViewer* Viewer, TCanvas* Canvas,
                                    const TRect& ImageRect, TPoint ImageOffset, int StateFlags)>;

// The base of the themed items.
class TUiCustomItem : public TBarCustomItem {
    QUILL_CLASS(TUiCustomItem, TBarCustomItem)

public:
    explicit TUiCustomItem(TComponent* AOwner);
    ~TUiCustomItem() override;

    TFontSettings* FontSettings() const noexcept { return fFontSettings; }
    void SetFontSettings(TFontSettings* Value) { fFontSettings->Assign(Value); }
    TUiItemLayout Layout() const noexcept { return fLayout; }
    void SetLayout(TUiItemLayout Value) { StoreAndRelayout(fLayout, Value); }
    int MinWidth() const noexcept { return fMinWidth; }
    void SetMinWidth(int Value) { StoreAndRelayout(fMinWidth, Value); }
    int MinHeight() const noexcept { return fMinHeight; }
    void SetMinHeight(int Value) { StoreAndRelayout(fMinHeight, Value); }
    bool Stretch() const noexcept { return StyleFlags().Contains(tbsfStretch); }
    void SetStretch(bool Value) { SetStyleFlagAndRelayout(tbsfStretch, Value); }
    bool AlwaysSelectFirst() const noexcept { return fAlwaysSelectFirst; }
    void SetAlwaysSelectFirst(bool Value) noexcept { fAlwaysSelectFirst = Value; }
    // The popup shows its items as toolbar buttons.
    bool ToolBoxPopup() const noexcept { return fToolBoxPopup; }
    void SetToolBoxPopup(bool Value) noexcept { fToolBoxPopup = Value; }

    TAdjustFontEvent OnAdjustFont;
    TDrawImageEvent OnDrawImage;

    TBarPopupWindow* CreatePopup(TBarView* ParentView, TBarItemViewer* ParentViewer, bool PositionAsSubmenu,
                                 bool SelectFirstItem, bool Customizing, TPoint PopupPoint,
                                 TPopupAlignment Alignment) override;
    TBarItemViewerClass GetItemViewerClass(TBarView* View) override;
    void GetPopupPosition(TBarView* ParentView, TBarPopupWindow* PopupWindow,
                          TBarPopupPositionInfo& PositionInfo) override;
    TBarPopupWindowClass GetPopupWindowClass() override;

protected:
    void SetStyleFlagAndRelayout(TBarItemStyleFlag Flag, bool Value);

private:
    template <class T> void StoreAndRelayout(T& Field, T Value) {
        if (Field == Value)
            return;
        Field = Value;
        Change(true);
    }
    void FontSettingsChanged(TObject* Sender);

    TFontSettings* fFontSettings;
    TUiItemLayout fLayout = uilAuto;
    int fMinWidth = 0;
    int fMinHeight = 0;
    bool fAlwaysSelectFirst = false;
    bool fToolBoxPopup = false;
};

// The clickable themed item.
class TUiItem : public TUiCustomItem {
    QUILL_CLASS(TUiItem, TUiCustomItem)

public:
    using TUiCustomItem::TUiCustomItem;
};

// An item with a submenu; DropdownCombo makes it a split button.
class TUiSubmenuItem : public TUiCustomItem {
    QUILL_CLASS(TUiSubmenuItem, TUiCustomItem)

public:
    explicit TUiSubmenuItem(TComponent* AOwner);

    bool DropdownCombo() const noexcept { return StyleFlags().Contains(tbsfSplitButton); }
    void SetDropdownCombo(bool Value) { SetStyleFlagAndRelayout(tbsfSplitButton, Value); }
};

class TUiSeparatorItem : public TBarSeparatorItem {
    QUILL_CLASS(TUiSeparatorItem, TBarSeparatorItem)

public:
    using TBarSeparatorItem::TBarSeparatorItem;

    // Thickness in pixels; -1 (also for anything below) is the theme's separator size, 0 paints nothing.
    int Size() const noexcept { return fSize; }
    void SetSize(int Value);

    TBarItemViewerClass GetItemViewerClass(TBarView* View) override;

private:
    int fSize = -1;
};

class TUiChevronItem : public TBarChevronItem {
    QUILL_CLASS(TUiChevronItem, TBarChevronItem)

public:
    using TBarChevronItem::TBarChevronItem;

    TBarItemViewerClass GetItemViewerClass(TBarView* View) override;
    void GetPopupPosition(TBarView* ParentView, TBarPopupWindow* PopupWindow,
                          TBarPopupPositionInfo& PositionInfo) override;
    TBarPopupWindowClass GetPopupWindowClass() override;
};

// The root of themed toolbars and popup menus.
class TUiRootItem : public TBarRootItem {
    QUILL_CLASS(TUiRootItem, TBarRootItem)

public:
    using TBarRootItem::TBarRootItem;

    TBarPopupWindowClass GetPopupWindowClass() override;
};

// --- Viewers ----------------------------------------------------------------------------------------------------

class TUiItemViewer : public TBarItemViewer {
    QUILL_CLASS(TUiItemViewer, TBarItemViewer)

public:
    using TBarItemViewer::TBarItemViewer;

    void CalcSize(TCanvas* Canvas, int& Width, int& Height) override;
    int GetAccRole() override;
    bool IsToolbarSize() override;
    bool IsPtInButtonPart(int X, int Y) override;
    void MouseUp(int X, int Y, bool MouseWasDownOnMenu) override;
    void Paint(TCanvas* Canvas, const TRect& ClientRect, bool IsSelected, bool IsPushed, bool Embossed) override;
    bool IsToolbarStyle() override;

    // --- Operations descendants override, in this order --------------------------------------------------------
    // Called before each caption and shortcut text is painted: may move CaptionRect, or paint the text itself
    // and clear PaintDefault.
    virtual void DoPaintCaption(TCanvas* Canvas, const TRect& ClientRect, TRect& CaptionRect, bool IsTextRotated,
                                bool& PaintDefault);
    // upmToolbarItem in toolbar style, else upmMenuItem.
    virtual int GetPartMarginID();
    virtual void DrawItemImage(TCanvas* Canvas, const TRect& Rect, const TUiItemInfo& ItemInfo);
    // Bold for a default item, then the item's font settings and OnAdjustFont.
    virtual void DoAdjustFont(TFont* Font, int StateFlags);
    virtual bool IsImageShown();
    // The image list's image size; (0, 0) without a list.
    virtual TSize GetImageSize();
    // DT_HIDEPREFIX while the view hides its accelerators.
    virtual UINT GetTextFlags();
    // The caption's size in the view's font adjusted for StateFlags; a rotated caption runs downward.
    virtual TSize GetTextSize(TCanvas* Canvas, const AnsiString& Text, int StateFlags, bool Rotated, UINT Format);

private:
    // The layout an item of uilAuto gets.
    TUiItemLayout EffectiveLayout();
    void FillItemInfo(TUiItemInfo& Info, bool ToolbarStyle, bool Split, bool ComboOpen, bool IsSelected, bool IsPushed,
                      TSize ImageSize);
    void PaintToolbarButton(TCanvas* Canvas, TRect& R, TUiItemInfo& Info, bool Split, bool ComboOpen, bool IsPushed,
                            bool ArrowBelow, TSize TextSize);
};

class TUiSeparatorItemViewer : public TBarSeparatorItemViewer {
    QUILL_CLASS(TUiSeparatorItemViewer, TBarSeparatorItemViewer)

public:
    using TBarSeparatorItemViewer::TBarSeparatorItemViewer;

    void CalcSize(TCanvas* Canvas, int& Width, int& Height) override;
    bool IsToolbarSize() override;
    void Paint(TCanvas* Canvas, const TRect& ClientRect, bool IsSelected, bool IsPushed, bool Embossed) override;
    bool IsToolbarStyle() override;
};

class TUiChevronItemViewer : public TBarItemViewer {
    QUILL_CLASS(TUiChevronItemViewer, TBarItemViewer)

public:
    using TBarItemViewer::TBarItemViewer;

    void Paint(TCanvas* Canvas, const TRect& ClientRect, bool IsSelected, bool IsPushed, bool Embossed) override;
};

// --- Module routines --------------------------------------------------------------------------------------------

// The view type its window answers; 0 without a view, window or answer.
TUiViewType GetViewType(TBarView* View);
// The view type a control answers to UIM_GETVIEWTYPE; 0 for none.
TUiViewType GetWinViewType(TObject* Control);
// usf... flags of an item description.
int GetStateFlags(const TUiItemInfo& ItemInfo) noexcept;
// The width of a popup item's image column: the image cell widened in proportion when the row is taller.
int GetPopupMargin(TBarItemViewer* Viewer);

// A list made at the first addition and freed (the pointer cleared) when its last entry goes.
void AddToList(TList*& List, void* Item);
void RemoveFromList(TList*& List, void* Item);

// Item-like parts painted outside a view, described by usf... flags (usfDockPanel: in a dock panel).
TColor GetItemStateTextColor(int StateFlags);
void DrawItemStateCaption(TCanvas* Canvas, const TRect& Rect, const AnsiString& Caption, UINT Format, int StateFlags);
void DrawItemStateImage(TCanvas* Canvas, const TRect& Rect, TCustomImageList* ImageList, int ImageIndex,
                        int StateFlags);
