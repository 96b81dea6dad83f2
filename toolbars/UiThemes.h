// The theme interface of the toolbar framework: the abstract theme whose virtual operations paint every part of
// menus, toolbars, docks, floating windows and the status bar, the records that describe those parts, the
// registry that creates themes by name and shares them by reference count, and the system-change manager that
// keeps the system-dependent state all themes read and tells registered objects about changes.
#pragma once

#include "platform/core/Colors.h"
#include "platform/core/Objects.h"
#include "platform/win/WinApi.h"

#include <uxtheme.h>

#include <cstdint>
#include <span>
#include <type_traits>
#include <utility>
#include <vector>

class TCanvas;
class TCustomImageList;

// --- Notifications --------------------------------------------------------------------------------------------
// Message records handed to an object's Dispatch, not window messages.

// From the system-change manager; WParam a phase below, LParam 0. A theme the registry has just created gets
// one with WParam 1 when the application is active and 0 when it is not.
constexpr unsigned UIM_SYSCHANGE = 0x538;
// From the nexus to the registered controls: after a theme switch phases 1 to 3 with LParam 1; each system
// change passed on with its own WParam and LParam 0.
constexpr unsigned UIM_THEMECHANGE = 0x53A;
// Queries answered through the record: the view type in Result; the effective colour in WParam with Result 1.
constexpr unsigned UIM_GETVIEWTYPE = 0x4ED;
constexpr unsigned UIM_GETEFFECTIVECOLOR = 0x4EE;

// Phases of a change (WParam); themes recompute their colours during it, controls refresh after it.
constexpr std::uintptr_t uiPhaseBefore = 1;
constexpr std::uintptr_t uiPhaseDuring = 2;
constexpr std::uintptr_t uiPhaseAfter = 3;
constexpr std::uintptr_t uiPhaseAppActivated = 4;
constexpr std::uintptr_t uiPhaseAppDeactivated = 5;

// --- View types -------------------------------------------------------------------------------------------------

using TUiViewType = std::uint32_t;

constexpr TUiViewType uvtToolbarKind = 0x1000;
constexpr TUiViewType uvtToolbar = 0x1001;
constexpr TUiViewType uvtMenuBar = 0x1002;
constexpr TUiViewType uvtToolWindow = 0x1004;
// Flags a toolbar kind may carry.
constexpr TUiViewType uvtFloating = 0x800;
constexpr TUiViewType uvtResizable = 0x400;
constexpr TUiViewType uvtItemTransparencyOff = 0x200;
constexpr TUiViewType uvtPopupKind = 0x2000;
constexpr TUiViewType uvtPopupMenu = 0x2001;
constexpr TUiViewType uvtListPopup = 0x2002;
constexpr TUiViewType uvtToolBoxPopup = 0x2004;
constexpr TUiViewType uvtChevronPopup = 0x2008;
constexpr TUiViewType uvtDockPanelKind = 0x4000;

// Every bit of Bits is set in ViewType (a popup menu is 0x2001, so 0x2003 has it too).
constexpr bool HasViewBits(TUiViewType ViewType, TUiViewType Bits) noexcept {
    return (ViewType & Bits) == Bits;
}

// A toolbar whose items paint their own background: no transparency over the bar.
constexpr bool IsOpaqueToolbar(TUiViewType ViewType) noexcept {
    return HasViewBits(ViewType, uvtToolbarKind | uvtItemTransparencyOff);
}

// --- Item description -----------------------------------------------------------------------------------------

// ItemOptions bits.
constexpr std::uint32_t uioToolbarStyle = 1;
constexpr std::uint32_t uioHasSubMenu = 4;
constexpr std::uint32_t uioSplitButton = 8;
constexpr std::uint32_t uioDesigning = 16;
constexpr std::uint32_t uioAppActive = 32;

// HoverKind values.
constexpr std::uint8_t uhkNone = 0;
constexpr std::uint8_t uhkDisabledSelected = 1; // selected from the keyboard while disabled
constexpr std::uint8_t uhkHot = 2;

// ComboPart values.
constexpr std::uint8_t ucpNone = 0;
constexpr std::uint8_t ucpDropDown = 1; // a button with its drop-down arrow painted as one piece
constexpr std::uint8_t ucpSplitButton = 2;
constexpr std::uint8_t ucpSplitArrow = 3;

// Item StateFlags (OnAdjustFont, OnDrawImage and the item-state routines).
constexpr int usfDisabled = 1;
constexpr int usfHot = 2;
constexpr int usfPushed = 4;
constexpr int usfChecked = 8;
constexpr int usfDockPanel = 16;

// Producers zero the record, then fill it.
struct TUiItemInfo {
    TUiViewType ViewType = 0;
    std::uint32_t ItemOptions = 0;
    bool Enabled = false;
    // Held down; for a split button whose popup is open false, with IsPopupParent set instead.
    bool Pushed = false;
    std::uint8_t HoverKind = uhkNone;
    bool Checked = false;
    bool ImageShown = false;
    int ImageWidth = 0;
    int ImageHeight = 0;
    bool IsVertical = false;
    std::uint8_t ComboPart = ucpNone;
    bool IsPopupParent = false;
    // Width of a popup menu's image column; 0 in toolbar style.
    int PopupMargin = 0;
    std::uint32_t Reserved[2] = {};
};

// The layout of the visual-style MARGINS structure.
struct TUiMargins {
    int LeftWidth = 0;
    int RightWidth = 0;
    int TopHeight = 0;
    int BottomHeight = 0;

    friend bool operator==(const TUiMargins&, const TUiMargins&) = default;
};

// CloseButtonState bits of the toolbar, window and dock-panel records; pushed wins over hot.
constexpr std::uint32_t ucbShown = 1;
constexpr std::uint32_t ucbHot = 2;
constexpr std::uint32_t ucbPushed = 4;

// DragHandleStyle: the ordinal of the window's drag-handle style.
constexpr std::uint32_t udhDouble = 0;
constexpr std::uint32_t udhNone = 1;
constexpr std::uint32_t udhSingle = 2;

// A docked toolbar or tool window.
struct TUiToolbarInfo {
    HWND WindowHandle = nullptr;
    TUiViewType ViewType = 0;
    bool IsVertical = false;
    // The dock allows dragging, so a drag handle is shown.
    bool AllowDrag = false;
    std::uint8_t BorderStyle = 0; // 0 none, 1 single
    TPoint BorderSize;
    int ClientWidth = 0;
    int ClientHeight = 0;
    std::uint32_t DragHandleStyle = udhDouble;
    std::uint32_t CloseButtonState = 0;
    std::uint32_t Reserved[3] = {};
};

// RedrawPart bits of a floating window.
constexpr std::uint32_t urpFrame = 1;
constexpr std::uint32_t urpCaption = 2;
constexpr std::uint32_t urpCloseButton = 4;

// A floating window's frame.
struct TUiWindowInfo {
    HWND ParentHandle = nullptr;
    HWND WindowHandle = nullptr;
    TUiViewType ViewType = 0;
    int ClientWidth = 0;
    int ClientHeight = 0;
    bool ShowCaption = false;
    TPoint FloatingBorderSize;
    std::uint32_t CloseButtonState = 0;
    std::uint32_t RedrawPart = 0;
    // Valid during the call.
    const char* Caption = nullptr;
    bool Active = false;
    std::uint32_t Reserved[2] = {};
};

struct TUiPopupInfo {
    HWND WindowHandle = nullptr;
    TUiViewType ViewType = 0;
    // The opening item in the popup's window coordinates; empty unless the opener is a toolbar-style item.
    TRect ParentRect;
    TPoint BorderSize;
    std::uint32_t Reserved[2] = {};
};

// ButtonKind values and ButtonState bits of an edit box's button.
constexpr std::uint32_t uebNone = 0;
constexpr std::uint32_t uebDropDown = 1;
constexpr std::uint32_t uebSpin = 2;
constexpr std::uint32_t uebDisabled = 1;
constexpr std::uint32_t uebHot = 2;
constexpr std::uint32_t uebPushed = 4; // for spin buttons the upper one
constexpr std::uint32_t uebLowerPushed = 8;

struct TUiEditButtonInfo {
    std::uint32_t ButtonKind = uebNone;
    std::uint32_t ButtonState = 0;
};

struct TUiEditInfo {
    int LeftBtnWidth = 0;
    int RightBtnWidth = 0;
    std::uint32_t Reserved[2] = {};
    TUiEditButtonInfo ButtonInfo;
};

// Nothing in the framework makes one; the themes read these fields of it.
struct TUiDockPanelInfo {
    // The caption runs across the top when vertical, else down the left side with turned text.
    bool IsVertical = false;
    bool ShowCaption = false;
    std::uint32_t CloseButtonState = 0;
    const char* Caption = nullptr;
};

// --- Metrics and kinds ------------------------------------------------------------------------------------------

// GetIntMetric indexes; a theme answers -1 for one it does not know.
constexpr int uimSplitArrowWidth = 10;
constexpr int uimDropDownArrowWidth = 20;
constexpr int uimDropDownArrowSpace = 21;
constexpr int uimMenuItemPadding = 30;
constexpr int uimMenuItemMargin = 31;
constexpr int uimMenuImageTextSpace = 32;
constexpr int uimMenuCaptionIndent = 33;
constexpr int uimMenuCaptionSpace = 34;
constexpr int uimPopupSeparatorSize = 35; // negative: the framework's own size
constexpr int uimToolbarSeparatorSize = 50;
constexpr int uimEditFrameInset = 60;
constexpr int uimEditTextHPadding = 61;
constexpr int uimEditTextVPadding = 62;
constexpr int uimEditLabelSpace = 64;
constexpr int uimEditButtonWidth = 65;

// One row of a theme's table of integer metrics.
struct TUiIntMetric {
    int Index;
    int Value;
};
// The value Table gives Index; -1 (the framework's own measure) when it has none.
constexpr int FindIntMetric(std::span<const TUiIntMetric> Table, int Index) noexcept {
    for (const TUiIntMetric& Metric : Table)
        if (Metric.Index == Index)
            return Metric.Value;
    return -1;
}

// GetBoolMetric indexes; a theme answers false for one it does not know.
constexpr int ubmPopupOverlapsParent = 1;
constexpr int ubmEditInPopupKeepsImageColumn = 3;
constexpr int ubmEvenEditHeights = 4;
constexpr int ubmThemePaintsDocks = 5;
constexpr int ubmFrameTakesOwnColor = 6;

// GetPartMargins ids.
constexpr int upmToolbarItem = 1;
constexpr int upmMenuItem = 2;
constexpr int upmStatusPane = 3;

// GetPopupShadowKind answers; any other value means no shadow.
constexpr int upsSystem = 1;
constexpr int upsStripsAroundParentToo = 2;
constexpr int upsStrips = 3;

// PaintCheckRadioBox kinds and state bits.
constexpr int ucrCheckBox = 1;
constexpr int ucrRadioButton = 2;
constexpr int ucrChecked = 1;
constexpr int ucrMixed = 2;
constexpr int ucrDisabled = 4;
constexpr int ucrHot = 8;
constexpr int ucrPushed = 16;

// PaintStatusBar parts.
constexpr int usbBackground = 0;
constexpr int usbPane = 1;
constexpr int usbPaneBesideGrip = 2;
constexpr int usbSizeGrip = 3;

// --- The theme --------------------------------------------------------------------------------------------------

// The base of every theme. The order of the virtual operations is a contract: themes override them by position
// and meaning. Records and rectangles are read-only input; a theme that needs to change one works on a copy and
// keeps none beyond the call. Colours are colour values: fixed, system (0x800000nn) or clNone.
class TUiTheme : public TObject {
    QUILL_CLASS(TUiTheme, TObject)

public:
    explicit TUiTheme(AnsiString Name) : fName(std::move(Name)) {}

    // The registered name, set by the constructor.
    const AnsiString& Name() const noexcept { return fName; }

    // 1: the offset at which the theme draws the image of an item in this state.
    virtual TPoint GetImageShift(TCanvas* Canvas, const TUiItemInfo& ItemInfo, TCustomImageList* ImageList) = 0;
    // 2 to 4.
    virtual TColor GetItemBackColor(const TUiItemInfo& ItemInfo) = 0;
    virtual TColor GetItemTextColor(const TUiItemInfo& ItemInfo) = 0;
    virtual TColor GetImageBackColor(const TUiItemInfo& ItemInfo) = 0;
    // 5: all four margins for each id the theme knows, zeros for any other.
    virtual void GetPartMargins(int MarginID, TUiMargins& Margins) = 0;
    // 6.
    virtual int GetPopupShadowKind() = 0;
    // 7: horizontal and vertical frame thickness.
    virtual TPoint GetViewFrameSize(TUiViewType ViewType) = 0;
    // 8, 9.
    virtual TColor GetViewBackColor(TUiViewType ViewType) = 0;
    virtual void GetViewPadding(TUiViewType ViewType, TUiMargins& Margins) = 0;
    // 10: Transparent when the caller has painted what lies behind, so that only overlays may be drawn. DockRect
    // is the dock's client rectangle in the view's coordinates for a docked view, the view rectangle for a popup,
    // else empty.
    virtual void PaintBackground(TCanvas* Canvas, const TRect& DockRect, const TRect& Rect, const TRect& ClipRect,
                                 TColor Color, bool Transparent, TUiViewType ViewType) = 0;
    // 11 to 16.
    virtual void PaintItemButton(TCanvas* Canvas, const TRect& Rect, const TUiItemInfo& ItemInfo) = 0;
    virtual void PaintItemCaption(TCanvas* Canvas, const TRect& Rect, const TUiItemInfo& ItemInfo,
                                  const AnsiString& Caption, UINT Format, bool Rotated) = 0;
    virtual void PaintCheck(TCanvas* Canvas, const TRect& Rect, const TUiItemInfo& ItemInfo) = 0;
    virtual void PaintChevronGlyph(TCanvas* Canvas, const TRect& Rect, const TUiItemInfo& ItemInfo) = 0;
    virtual void PaintEditBox(TCanvas* Canvas, const TRect& Rect, const TUiItemInfo& ItemInfo,
                              const TUiEditInfo& EditInfo) = 0;
    virtual void PaintEditBoxButton(TCanvas* Canvas, const TRect& Rect, const TUiItemInfo& ItemInfo,
                                    const TUiEditButtonInfo& ButtonInfo) = 0;
    // 17: DockPosition 1 top, 2 bottom, 3 left, 4 right.
    virtual void PaintDockArea(TCanvas* Canvas, const TRect& ClientRect, const TRect& Rect, int DockPosition) = 0;
    // 18 to 23.
    virtual void PaintDockPanelFrame(TCanvas* Canvas, const TRect& Rect, const TUiDockPanelInfo& DockPanelInfo) = 0;
    virtual void PaintArrowGlyph(TCanvas* Canvas, const TRect& Rect, const TUiItemInfo& ItemInfo) = 0;
    virtual void PaintFloatingFrame(TCanvas* Canvas, const TRect& Rect, const TUiWindowInfo& WindowInfo) = 0;
    virtual void PaintItemFrame(TCanvas* Canvas, const TRect& Rect, const TUiItemInfo& ItemInfo) = 0;
    virtual void PaintItemImage(TCanvas* Canvas, const TRect& Rect, const TUiItemInfo& ItemInfo,
                                TCustomImageList* ImageList, int ImageIndex) = 0;
    // ButtonKind 0 close, 1 minimize, 2 maximize, 3 restore.
    virtual void PaintMdiCaptionButton(TCanvas* Canvas, const TRect& Rect, const TUiItemInfo& ItemInfo,
                                       int ButtonKind) = 0;
    // 24 to 29.
    virtual void PaintMenuItem(TCanvas* Canvas, const TRect& Rect, const TUiItemInfo& ItemInfo) = 0;
    virtual void PaintMenuItemFrame(TCanvas* Canvas, const TRect& Rect, const TUiItemInfo& ItemInfo) = 0;
    // ButtonType 1 up, 2 down, 3 left, 4 right.
    virtual void PaintScrollArrow(TCanvas* Canvas, const TRect& Rect, int ButtonType, bool Hot) = 0;
    virtual void PaintPopupFrame(TCanvas* Canvas, const TRect& Rect, const TUiPopupInfo& PopupInfo) = 0;
    virtual void PaintSeparator(TCanvas* Canvas, const TRect& Rect, const TUiItemInfo& ItemInfo, bool Horizontal,
                                bool LineSeparator) = 0;
    virtual void PaintToolbarFrame(TCanvas* Canvas, const TRect& Rect, const TUiToolbarInfo& ToolbarInfo) = 0;
    // 30: Kind and State as ucr... above.
    virtual void PaintCheckRadioBox(TCanvas* Canvas, const TRect& Rect, int Kind, int State) = 0;
    // 31: a part of the status bar (usbBackground ...).
    virtual void PaintStatusBar(TCanvas* Canvas, const TRect& Rect, int Part) = 0;
    // 32, 33.
    virtual int GetIntMetric(int Index) = 0;
    virtual bool GetBoolMetric(int Index) = 0;

private:
    AnsiString fName;
};

// A theme class for the registry: the class and its virtual constructor taking the theme name.
struct TUiThemeClass {
    TClass Class = nullptr;
    TUiTheme* (*Create)(const AnsiString& Name) = nullptr;
};

template <class T> TUiThemeClass UiThemeClass() {
    static_assert(std::is_base_of_v<TUiTheme, T>);
    return {T::StaticClass(), [](const AnsiString& Name) -> TUiTheme* { return new T(Name); }};
}

// --- Registry ---------------------------------------------------------------------------------------------------
// Names compare without regard to ASCII case; one instance per name, shared by reference count. Every failure
// raises Exception with the message alone and leaves the registry unchanged.

// A name longer than 255 characters is cut to 255. Raises "Cannot register theme" for an empty name or no
// class and "Theme <name> is already registered" for a name already there.
void RegisterTheme(const AnsiString& Name, TUiThemeClass ThemeClass);
// -1 when none.
int FindThemeIndex(const AnsiString& Name);
bool IsThemeRegistered(const AnsiString& Name);
// Creates the theme on first use (and dispatches its first UIM_SYSCHANGE to it), then counts one more holder.
// Raises "Unknown theme <name>".
TUiTheme* AcquireTheme(const AnsiString& Name);
// Counts one holder less; the last release frees the theme and clears Theme, any other leaves Theme set.
// Raises "Cannot release theme" for an object the registry does not hold.
void ReleaseTheme(TUiTheme*& Theme);

// --- System-change manager --------------------------------------------------------------------------------------
// The state below is recomputed on every system change, before its first phase is sent.

// The screen has fewer than 12 bits per pixel.
extern bool LowColorDisplay;
// The system button face is exactly white.
extern bool FaceColorIsWhite;
extern bool VisualStylesActive;
// Visual-style handles of the window classes; each may be null.
extern HTHEME ButtonTheme;
extern HTHEME ScrollBarTheme;
extern HTHEME RebarTheme;
extern HTHEME ToolbarTheme;
extern HTHEME WindowTheme;
extern HTHEME ComboBoxTheme;
extern HTHEME ExplorerBarTheme;
extern HTHEME StatusTheme;
extern HTHEME SpinTheme;
// clBtnFace and clBtnText, or the visual style's toolbar colours.
extern TColor ToolbarFaceColor;
extern TColor ToolbarTextColor;
extern bool FlatMenuStyleOn;
extern TColor MenuBackColor;
extern TColor MenuTextColor;

// Manager options and their values.
constexpr int umoFlatMenus = 1;
constexpr int umoFlatMenusAuto = 0;
constexpr int umoFlatMenusOff = 1;
constexpr int umoFlatMenusOn = 2;
// 0 uses visual styles when available; any other value turns them off and reads back as 2.
constexpr int umoVisualStyles = 2;
constexpr int umoVisualStylesOff = 2;

// Watches the system through a hidden window and tells the registered objects about changes.
class TUiThemeManager : public TObject {
    QUILL_CLASS(TUiThemeManager, TObject)

public:
    TUiThemeManager();
    ~TUiThemeManager() override;

    bool VisualStylesEnabled() const noexcept { return fVisualStylesEnabled; }
    int FlatMenuOption() const noexcept { return fFlatMenuOption; }
    // The hidden window; also the window the visual-style handles are opened for.
    HWND Handle() const noexcept { return fWindow; }

    void AddNotification(TObject* Obj);
    // The first occurrence.
    void RemoveNotification(TObject* Obj);
    // One record to every listed object in list order; answers its Result (0 for an empty list).
    std::intptr_t Broadcast(unsigned Msg, std::uintptr_t WParam, std::intptr_t LParam);
    // UIM_SYSCHANGE phases 1, 2 and 3.
    void SendSysChange();
    // Recomputes the shared state: the scratch bitmaps, the screen flags, the visual-style handles (every one closed,
    // then opened again) and the toolbar and menu colours.
    void UpdateVariables();

private:
    friend void SetThemeManagerOption(int Index, int Value);
    static LRESULT CALLBACK WindowProc(HWND Window, UINT Msg, WPARAM WParam, LPARAM LParam);
    void HandleMessage(UINT Msg, WPARAM WParam);
    // Recomputes the state and sends the three phases when either option changes.
    void SetOptions(bool VisualStylesEnabled, int FlatMenuOption);
    void CloseStyles();
    void OpenStyles();

    bool fVisualStylesEnabled = true;
    int fFlatMenuOption = umoFlatMenusAuto;
    std::vector<TObject*> fNotifyList;
    HWND fWindow = nullptr;
};

// The single manager, made at first use.
TUiThemeManager& ThemeManager();

void AddSysChangeNotification(TObject* Obj);
void RemoveSysChangeNotification(TObject* Obj);
// A change recomputes the state and sends the three phases; an unchanged value or an unknown index does nothing.
void SetThemeManagerOption(int Index, int Value);
// -1 for an unknown index.
int GetThemeManagerOption(int Index);

// Hands one record (Result 0) to each object of List in order and answers its Result. An object that leaves the
// list while the record travels is skipped, so a handler may unregister itself or another.
std::intptr_t BroadcastToList(const std::vector<TObject*>& List, unsigned Msg, std::uintptr_t WParam,
                              std::intptr_t LParam);

// --- Geometry shared by the framework and the themes ----------------------------------------------------------

// (0, 0, ClientWidth, small caption height - 1); MinusCloseButton leaves out the close button's square at the
// right; AdjustForBorder offsets it by the floating border.
TRect GetCaptionRect(const TUiWindowInfo& WindowInfo, bool AdjustForBorder, bool MinusCloseButton);
// The square at the right end of the caption.
TRect GetCloseButtonRect(const TUiWindowInfo& WindowInfo, bool AdjustForBorder);
// 0 without dragging; 9 double, 0 none, 6 single; 14 for every style with a close button.
int GetToolbarDragHandleSize(const TUiToolbarInfo& ToolbarInfo);
TRect GetToolbarCloseButtonRect(const TUiToolbarInfo& ToolbarInfo);
