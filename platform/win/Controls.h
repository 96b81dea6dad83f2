// Controls: the base classes of everything on screen. TControl (bounds, alignment, font and colour,
// mouse, dragging), TWinControl (a window of its own, keys, focus, children), TCustomControl (a window
// that paints itself on a canvas) and TGraphicControl (painted by its parent, no window).
#pragma once

#include "platform/core/Colors.h"
#include "platform/core/Components.h"
#include "platform/core/Events.h"
#include "platform/win/Graphics.h"
#include "platform/win/WinApi.h"

#include <memory>
#include <vector>

class TControl;
class TWinControl;
class TCustomForm;
class TBasicAction;

// --- Internal messages --------------------------------------------------------------------------------
// Control messages travel between the objects of the library; notification messages (CN_) are the
// Win32 notifications a parent window reflects back to the child control they are about.
constexpr unsigned CM_BASE = 0xB000;
constexpr unsigned CM_ACTIVATE = CM_BASE + 0;
constexpr unsigned CM_DEACTIVATE = CM_BASE + 1;
constexpr unsigned CM_CANCELMODE = CM_BASE + 4;
constexpr unsigned CM_DIALOGKEY = CM_BASE + 5;
constexpr unsigned CM_DIALOGCHAR = CM_BASE + 6;
// Broadcast by a form to all its controls when the focus moved to another control (LParam).
constexpr unsigned CM_FOCUSCHANGED = CM_BASE + 7;
constexpr unsigned CM_PARENTFONTCHANGED = CM_BASE + 8;
constexpr unsigned CM_PARENTCOLORCHANGED = CM_BASE + 9;
constexpr unsigned CM_VISIBLECHANGED = CM_BASE + 11;
constexpr unsigned CM_ENABLEDCHANGED = CM_BASE + 12;
constexpr unsigned CM_COLORCHANGED = CM_BASE + 13;
constexpr unsigned CM_FONTCHANGED = CM_BASE + 14;
constexpr unsigned CM_CURSORCHANGED = CM_BASE + 15;
constexpr unsigned CM_TEXTCHANGED = CM_BASE + 18;
constexpr unsigned CM_MOUSEENTER = CM_BASE + 19;
constexpr unsigned CM_MOUSELEAVE = CM_BASE + 20;
constexpr unsigned CM_SHOWINGCHANGED = CM_BASE + 24;
constexpr unsigned CM_ENTER = CM_BASE + 25;
constexpr unsigned CM_EXIT = CM_BASE + 26;
constexpr unsigned CM_WANTSPECIALKEY = CM_BASE + 28;
constexpr unsigned CM_RELEASE = CM_BASE + 33;
constexpr unsigned CM_SHOWHINTCHANGED = CM_BASE + 34;
constexpr unsigned CM_PARENTSHOWHINTCHANGED = CM_BASE + 35;
constexpr unsigned CM_CONTROLLISTCHANGE = CM_BASE + 44;
constexpr unsigned CM_CHILDKEY = CM_BASE + 46;
// Sent by the application to the control under the mouse just before its hint shows, LParam a THintInfo*: the
// control may change the text (empty shows nothing) and narrow the rectangle the hint stays up in. A non-zero
// Result shows no hint.
constexpr unsigned CM_HINTSHOW = CM_BASE + 48;
constexpr unsigned CM_RECREATEWND = CM_BASE + 51;
constexpr unsigned CM_MOUSEWHEEL = CM_BASE + 67;
// Sent to the component in a control's PopupMenu slot (through TObject::Dispatch) to show it:
// WParam is the control, LParam packs the screen point (MAKELPARAM). A non-zero Result means shown.
constexpr unsigned CM_POPUPMENU = CM_BASE + 80;
// Broadcast to the siblings of a grouped button that goes down: WParam is the group index, LParam the
// button.
constexpr unsigned CM_BUTTONPRESSED = CM_BASE + 81;
// Sent to the component in the PopupMenu slot, as CM_POPUPMENU is, with a key-down message (WParam the key,
// LParam the key data) before the form looks for its shortcuts: a non-zero Result means the menu ran one of
// its items.
constexpr unsigned CM_POPUPSHORTCUT = CM_BASE + 82;
// Sent to the application window with a key-down message (WParam the key, LParam the key data) before the
// focused control's form looks for its shortcuts: a non-zero Result means a hook handled the key.
constexpr unsigned CM_APPKEYDOWN = CM_BASE + 83;
// Sent to the application window with a form's WM_SYSCOMMAND (its WParam and LParam) before the form's
// own handling: a non-zero Result means a hook handled the command.
constexpr unsigned CM_APPSYSCOMMAND = CM_BASE + 84;
constexpr unsigned CM_ACTIONEXECUTE = CM_BASE + 83;
constexpr unsigned CM_ACTIONUPDATE = CM_BASE + 84;

constexpr unsigned CN_BASE = 0xBC00;
constexpr unsigned CN_CHARTOITEM = CN_BASE + WM_CHARTOITEM;
constexpr unsigned CN_COMMAND = CN_BASE + WM_COMMAND;
constexpr unsigned CN_COMPAREITEM = CN_BASE + WM_COMPAREITEM;
constexpr unsigned CN_CTLCOLORBTN = CN_BASE + WM_CTLCOLORBTN;
constexpr unsigned CN_CTLCOLORDLG = CN_BASE + WM_CTLCOLORDLG;
constexpr unsigned CN_CTLCOLOREDIT = CN_BASE + WM_CTLCOLOREDIT;
constexpr unsigned CN_CTLCOLORLISTBOX = CN_BASE + WM_CTLCOLORLISTBOX;
constexpr unsigned CN_CTLCOLORMSGBOX = CN_BASE + WM_CTLCOLORMSGBOX;
constexpr unsigned CN_CTLCOLORSCROLLBAR = CN_BASE + WM_CTLCOLORSCROLLBAR;
constexpr unsigned CN_CTLCOLORSTATIC = CN_BASE + WM_CTLCOLORSTATIC;
constexpr unsigned CN_DELETEITEM = CN_BASE + WM_DELETEITEM;
constexpr unsigned CN_DRAWITEM = CN_BASE + WM_DRAWITEM;
constexpr unsigned CN_HSCROLL = CN_BASE + WM_HSCROLL;
constexpr unsigned CN_MEASUREITEM = CN_BASE + WM_MEASUREITEM;
constexpr unsigned CN_NOTIFY = CN_BASE + WM_NOTIFY;
constexpr unsigned CN_VKEYTOITEM = CN_BASE + WM_VKEYTOITEM;
constexpr unsigned CN_VSCROLL = CN_BASE + WM_VSCROLL;
constexpr unsigned CN_KEYDOWN = CN_BASE + WM_KEYDOWN;
constexpr unsigned CN_KEYUP = CN_BASE + WM_KEYUP;
constexpr unsigned CN_CHAR = CN_BASE + WM_CHAR;
constexpr unsigned CN_SYSKEYDOWN = CN_BASE + WM_SYSKEYDOWN;
constexpr unsigned CN_SYSCHAR = CN_BASE + WM_SYSCHAR;

// --- Enumerations and sets ------------------------------------------------------------------------------

enum TAlign : std::uint8_t { alNone, alTop, alBottom, alLeft, alRight, alClient };
// The border of a form; other controls take bsNone or bsSingle of it (TBorderStyle).
enum TFormBorderStyle : std::uint8_t { bsNone, bsSingle, bsSizeable, bsDialog, bsToolWindow, bsSizeToolWin };
using TBorderStyle = TFormBorderStyle;
enum TAnchorKind : std::uint8_t { akLeft, akTop, akRight, akBottom };
using TAnchors = TSet<TAnchorKind>;

enum TControlStateItem : std::uint8_t {
    csLButtonDown,
    csClicked,
    csPalette,
    csReadingState,
    csAlignmentNeeded,
    csFocusing,
    csCreating,
    csPaintCopy,
    csCustomPaint,
    csDestroyingHandle,
    csDocking,
    csPlacingNewWindow
};
using TControlState = TSet<TControlStateItem>;

enum TControlStyleItem : std::uint8_t {
    csAcceptsControls,
    csCaptureMouse,
    csDesignInteractive,
    csClickEvents,
    csFramed,
    csSetCaption,
    csOpaque,
    csDoubleClicks,
    csFixedWidth,
    csFixedHeight,
    csNoDesignVisible,
    csReplicatable,
    csNoStdEvents,
    csDisplayDragImage,
    csReflector,
    csActionClient,
    csMenuEvents
};
using TControlStyle = TSet<TControlStyleItem>;

// Mouse cursors: the library's predefined shapes have negative numbers; programs add positive ones
// through Screen->SetCursors.
using TCursor = short;
constexpr TCursor crDefault = 0;
constexpr TCursor crNone = -1;
constexpr TCursor crArrow = -2;
constexpr TCursor crCross = -3;
constexpr TCursor crIBeam = -4;
constexpr TCursor crSizeNESW = -6;
constexpr TCursor crSizeNS = -7;
constexpr TCursor crSizeNWSE = -8;
constexpr TCursor crSizeWE = -9;
constexpr TCursor crUpArrow = -10;
constexpr TCursor crHourGlass = -11;
constexpr TCursor crDrag = -12;
constexpr TCursor crNoDrop = -13;
constexpr TCursor crHSplit = -14;
constexpr TCursor crVSplit = -15;
constexpr TCursor crMultiDrag = -16;
constexpr TCursor crSQLWait = -17;
constexpr TCursor crNo = -18;
constexpr TCursor crAppStart = -19;
constexpr TCursor crHelp = -20;
constexpr TCursor crHandPoint = -21;
constexpr TCursor crSizeAll = -22;
constexpr TCursor crSize = crSizeAll;

enum TDragMode : std::uint8_t { dmManual, dmAutomatic };
enum TDragState : std::uint8_t { dsDragEnter, dsDragLeave, dsDragMove };

// Shared by the controls that place text or scroll it.
enum TAlignment : std::uint8_t { taLeftJustify, taRightJustify, taCenter };
// The side of a check box's text; only the first two alignments apply.
using TLeftRight = TAlignment;
enum TScrollStyle : std::uint8_t { ssNone, ssHorizontal, ssVertical, ssBoth };

QUILL_ENUM(TAlignment, "taLeftJustify", "taRightJustify", "taCenter");
QUILL_ENUM(TScrollStyle, "ssNone", "ssHorizontal", "ssVertical", "ssBoth");
QUILL_ENUM(TFormBorderStyle, "bsNone", "bsSingle", "bsSizeable", "bsDialog", "bsToolWindow", "bsSizeToolWin");

// --- Events -----------------------------------------------------------------------------------------

using TWndMethod = TEvent<void(TMessage& Message)>;
using TDragOverEvent = TEvent<void(TObject* Sender, TObject* Source, int X, int Y, TDragState State, bool& Accept)>;
using TDragDropEvent = TEvent<void(TObject* Sender, TObject* Source, int X, int Y)>;
using TEndDragEvent = TEvent<void(TObject* Sender, TObject* Target, int X, int Y)>;
// DragObject starts null; a handler may supply the object the targets see as Source.
using TStartDragEvent = TEvent<void(TObject* Sender, TObject*& DragObject)>;
using TMouseWheelEvent =
    TEvent<void(TObject* Sender, TShiftState Shift, int WheelDelta, TPoint MousePos, bool& Handled)>;
using TMouseWheelUpDownEvent = TEvent<void(TObject* Sender, TShiftState Shift, TPoint MousePos, bool& Handled)>;
using TContextPopupEvent = TEvent<void(TObject* Sender, TPoint MousePos, bool& Handled)>;

// --- Helpers ---------------------------------------------------------------------------------------------

// The shift state that a key or mouse message carries in its key-data or flags, read from the
// current keyboard state (which a test sets first).
TShiftState KeyboardStateToShiftState() noexcept;
TShiftState KeyDataToShiftState(std::intptr_t KeyData) noexcept;
TShiftState MouseFlagsToShiftState(std::uintptr_t Flags) noexcept;

// The control object of a window made by the library, or null for a foreign window.
TWinControl* FindControl(HWND Handle) noexcept;
// The form a control sits on (its top-most parent when that is a form), or null.
TCustomForm* GetParentForm(TControl* Control) noexcept;
// The control under a screen point: the window under it and, inside that, a graphic child.
TControl* FindDragTarget(TPoint ScreenPos, bool AllowDisabled);

// How many windows made by the library exist right now (a leak check for tests).
int LiveWindowCount() noexcept;

// The parameters of CreateWindowEx that a control may change before its window is made.
struct TCreateParams {
    AnsiString Caption;
    DWORD Style = 0;
    DWORD ExStyle = 0;
    int X = 0;
    int Y = 0;
    int Width = 0;
    int Height = 0;
    HWND WndParent = nullptr;
    void* Param = nullptr;
    WNDCLASSA WindowClass{};
    AnsiString WinClassName;
};

// What CM_HINTSHOW lets a control decide about its hint; positions in the control's client coordinates.
struct THintInfo {
    TControl* HintControl = nullptr;
    TPoint CursorPos;
    // The hint stays up while the mouse stays in here; leaving it hides the hint and starts the pause again.
    TRect CursorRect;
    AnsiString HintStr;
};

// --- TControl ---------------------------------------------------------------------------------------------

class TControl : public TComponent {
    QUILL_CLASS(TControl, TComponent)

public:
    explicit TControl(TComponent* AOwner);
    ~TControl() override;

    // The window procedure of the object: every message to the control passes it. Replace it to
    // watch or filter messages, keeping the previous value to pass the rest on.
    TWndMethod WindowProc;
    std::intptr_t Perform(unsigned Msg, std::uintptr_t WParam = 0, std::intptr_t LParam = 0);
    void Dispatch(TMessage& Message) override;

    TWinControl* Parent() const noexcept { return fParent; }
    virtual void SetParent(TWinControl* AParent);
    TComponent* GetParentComponent() const;
    bool HasParent() const noexcept { return fParent != nullptr; }

    // Bounds, relative to the parent's client area (to the screen for a top-level form).
    int Left() const noexcept { return fLeft; }
    int Top() const noexcept { return fTop; }
    int Width() const noexcept { return fWidth; }
    int Height() const noexcept { return fHeight; }
    void SetLeft(int Value) { SetBounds(Value, fTop, fWidth, fHeight); }
    void SetTop(int Value) { SetBounds(fLeft, Value, fWidth, fHeight); }
    void SetWidth(int Value) { SetBounds(fLeft, fTop, Value, fHeight); }
    void SetHeight(int Value) { SetBounds(fLeft, fTop, fWidth, Value); }
    virtual void SetBounds(int ALeft, int ATop, int AWidth, int AHeight);
    TRect BoundsRect() const noexcept { return Bounds(fLeft, fTop, fWidth, fHeight); }
    void SetBoundsRect(const TRect& R) { SetBounds(R.Left, R.Top, R.Width(), R.Height()); }
    virtual TRect ClientRect();
    int ClientWidth() { return ClientRect().Width(); }
    int ClientHeight() { return ClientRect().Height(); }
    void SetClientWidth(int Value);
    void SetClientHeight(int Value);
    // The screen position of the client area's top-left corner.
    virtual TPoint ClientOrigin();
    TPoint ClientToScreen(TPoint P);
    TPoint ScreenToClient(TPoint P);

    TAlign Align() const noexcept { return fAlign; }
    void SetAlign(TAlign Value);
    TAnchors Anchors() const noexcept { return fAnchors; }
    void SetAnchors(TAnchors Value);

    bool Visible() const noexcept { return fVisible; }
    void SetVisible(bool Value);
    // Asks the parents to bring the control into view (a page control shows the page holding it), then makes
    // it visible.
    void Show();
    void Hide() { SetVisible(false); }
    bool Enabled() const noexcept { return fEnabled; }
    virtual void SetEnabled(bool Value);

    TFont* Font() const noexcept { return fFont.get(); }
    void SetFont(TFont* Value) { fFont->Assign(Value); }
    bool ParentFont() const noexcept { return fParentFont; }
    void SetParentFont(bool Value);
    TColor Color() const noexcept { return fColor; }
    void SetColor(TColor Value);
    bool ParentColor() const noexcept { return fParentColor; }
    void SetParentColor(bool Value);

    TCursor Cursor() const noexcept { return fCursor; }
    void SetCursor(TCursor Value);
    const AnsiString& Hint() const noexcept { return fHint; }
    void SetHint(const AnsiString& Value) { fHint = Value; }
    bool ShowHint() const noexcept { return fShowHint; }
    void SetShowHint(bool Value);
    bool ParentShowHint() const noexcept { return fParentShowHint; }
    void SetParentShowHint(bool Value);
    // The popup menu slot: any component that answers CM_POPUPMENU (and CM_POPUPSHORTCUT). Cleared when it
    // is freed.
    TComponent* PopupMenu() const noexcept { return fPopupMenu; }
    void SetPopupMenu(TComponent* Value);

    // Caption and Text are one value: the window text for windowed controls.
    AnsiString Text();
    void SetText(const AnsiString& Value);
    AnsiString Caption() { return Text(); }
    void SetCaption(const AnsiString& Value) { SetText(Value); }
    // Copies at most BufSize - 1 characters and a terminating zero; returns the characters copied.
    int GetTextBuf(char* Buffer, int BufSize);
    int GetTextLen();

    TControlState ControlState() const noexcept { return fControlState; }
    void SetControlState(TControlState Value) noexcept { fControlState = Value; }
    TControlStyle ControlStyle() const noexcept { return fControlStyle; }
    void SetControlStyle(TControlStyle Value) noexcept { fControlStyle = Value; }

    virtual void Invalidate();
    virtual void Update();
    virtual void Repaint();
    void Refresh() { Repaint(); }
    void BringToFront();
    void SendToBack();

    bool MouseCapture() const noexcept;
    void SetMouseCapture(bool Value);

    // Dragging between controls. Immediate starts at once; otherwise the drag starts when the mouse
    // moves Threshold pixels (Mouse->DragThreshold when negative) with the button held.
    void BeginDrag(bool Immediate, int Threshold = -1);
    void EndDrag(bool Drop);
    bool Dragging() const noexcept;
    TDragMode DragMode() const noexcept { return fDragMode; }
    void SetDragMode(TDragMode Value) { fDragMode = Value; }
    TCursor DragCursor() const noexcept { return fDragCursor; }
    void SetDragCursor(TCursor Value) { fDragCursor = Value; }

    // Paints the control (and its children) into DC with its top-left corner at (X, Y).
    virtual void PaintTo(HDC DC, int X, int Y);

    // Standard actions find their target here: the control handles Action when Action says it can.
    virtual bool ExecuteAction(TBasicAction* Action);
    virtual bool UpdateAction(TBasicAction* Action);

    // Moves this control between its parent's children; Index counts all children.
    void SetZOrderPosition(int Index);

    TNotifyEvent OnClick;
    TNotifyEvent OnDblClick;
    TMouseEvent OnMouseDown;
    TMouseMoveEvent OnMouseMove;
    TMouseEvent OnMouseUp;
    TMouseWheelEvent OnMouseWheel;
    TMouseWheelUpDownEvent OnMouseWheelDown;
    TMouseWheelUpDownEvent OnMouseWheelUp;
    TNotifyEvent OnResize;
    TContextPopupEvent OnContextPopup;
    TDragOverEvent OnDragOver;
    TDragDropEvent OnDragDrop;
    TEndDragEvent OnEndDrag;
    TStartDragEvent OnStartDrag;

    // The message handling of every control; overrides switch on Message.Msg and pass the rest on.
    virtual void WndProc(TMessage& Message);

protected:
    virtual void Click();
    virtual void DblClick();
    virtual void MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y);
    virtual void MouseMove(TShiftState Shift, int X, int Y);
    virtual void MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y);
    // The wheel: OnMouseWheel first, then the up and down variants; true when a handler took it.
    virtual bool DoMouseWheel(TShiftState Shift, int WheelDelta, TPoint MousePos);
    virtual bool DoMouseWheelDown(TShiftState Shift, TPoint MousePos);
    virtual bool DoMouseWheelUp(TShiftState Shift, TPoint MousePos);
    virtual void DoContextPopup(TPoint MousePos, bool& Handled);
    virtual void Resize();
    virtual void DragOver(TObject* Source, int X, int Y, TDragState State, bool& Accept);
    virtual void DragDrop(TObject* Source, int X, int Y);
    virtual void DoStartDrag(TObject*& DragObject);
    virtual void DoEndDrag(TObject* Target, int X, int Y);
    virtual void SetZOrder(bool TopMost);
    // The text of a windowless control lives here; windowed controls keep it in the window.
    virtual AnsiString GetTextValue();
    virtual void SetTextValue(const AnsiString& Value);
    // Tells the parent that this control's place among aligned controls may have changed.
    void RequestAlign();
    // Records the distances to the parent's right and bottom edges that anchors keep.
    void UpdateAnchorRules();
    // Used by alignment and anchoring: moves the control without recording new anchor distances.
    void PlaceBounds(int ALeft, int ATop, int AWidth, int AHeight);
    virtual void VisibleChanging() {}
    // Applies a new position to the window (windowed controls) or repaints the parent (graphic ones).
    virtual void ApplyBounds(int ALeft, int ATop, int AWidth, int AHeight);

    void Loaded() override;
    void Notification(TComponent* AComponent, TOperation Operation) override;

    // Message handlers.
    void WMMouseButton(TMessage& Message, TMouseButton Button, bool Down, bool Double);
    void WMMouseMove(TMessage& Message);
    void WMContextMenu(TMessage& Message);
    void CMMouseWheel(TMessage& Message);
    void CMParentFontChanged(TMessage& Message);
    void CMParentColorChanged(TMessage& Message);
    void CMParentShowHintChanged(TMessage& Message);

    // A property a control can take from its parent (font, colour, hint): while its Parent... flag is set the
    // control follows the parent's value, which the message has it take.
    struct TParentProperty {
        bool TControl::*Follows;
        UINT TakeMessage;
    };
    static const TParentProperty ParentFontProperty;
    static const TParentProperty ParentColorProperty;
    static const TParentProperty ParentShowHintProperty;
    // Sets the Parent... flag; a control with a parent that now follows it takes the parent's value at once.
    void SetFollowsParent(const TParentProperty& Property, bool Value);
    // Each property whose Parent... flag is set takes the parent's value.
    void TakeParentProperties();
    // A value set on the control itself: the property no longer follows the parent; Changed goes out when the
    // value is new.
    template <class T> void SetOwnValue(bool& Follows, T& Field, T Value, UINT Changed);
    // The parent's value of a property that follows it; Changed goes out when the value is new.
    template <class T> void TakeParentValue(bool Follows, T& Field, T ParentValue, UINT Changed);

    friend class TWinControl;
    friend struct TDragDriver;

    TWinControl* fParent = nullptr;
    int fLeft = 0;
    int fTop = 0;
    int fWidth = 0;
    int fHeight = 0;
    TControlState fControlState;
    TControlStyle fControlStyle;

private:
    void FontChanged(TObject* Sender);
    void DoMouseDown(TMouseButton Button, TShiftState Shift, int X, int Y);
    void ClickWhenReleasedInside(int X, int Y);

    TAlign fAlign = alNone;
    TAnchors fAnchors{akLeft, akTop};
    int fAnchorRight = 0;
    int fAnchorBottom = 0;
    bool fPlacing = false;
    bool fVisible = true;
    bool fEnabled = true;
    std::unique_ptr<TFont> fFont;
    bool fParentFont = true;
    bool fUpdatingParentFont = false;
    TColor fColor = clWindow;
    bool fParentColor = true;
    TCursor fCursor = crDefault;
    AnsiString fHint;
    bool fShowHint = false;
    bool fParentShowHint = true;
    TComponent* fPopupMenu = nullptr;
    AnsiString fText;
    TDragMode fDragMode = dmManual;
    TCursor fDragCursor = crDrag;
};

// --- TWinControl ---------------------------------------------------------------------------------------

class TWinControl : public TControl {
    QUILL_CLASS(TWinControl, TControl)

public:
    explicit TWinControl(TComponent* AOwner);
    ~TWinControl() override;

    // The window; made on first use (the parent's window first).
    HWND Handle();
    bool HandleAllocated() const noexcept { return fHandle != nullptr; }
    void HandleNeeded() { Handle(); }
    // A foreign window that is the parent of a control without a parent control.
    HWND ParentWindow() const noexcept { return fParentWindow; }
    void SetParentWindow(HWND Value);
    // Destroys and makes the window again, keeping text, bounds, visibility and children.
    void RecreateWnd();
    // Paints through a memory bitmap that is copied to the screen in one step, so the window never shows a
    // half-painted state; the background erase of the screen is then skipped.
    bool DoubleBuffered() const noexcept { return fDoubleBuffered; }
    void SetDoubleBuffered(bool Value) noexcept { fDoubleBuffered = Value; }
    // Visible here and in every parent, and the top-level window shown.
    bool Showing() const noexcept;

    void SetParent(TWinControl* AParent) override;

    int ControlCount() const noexcept { return static_cast<int>(fControls.size()); }
    // Raises EListError for an index outside 0..ControlCount-1.
    TControl* Controls(int Index) const;
    void InsertControl(TControl* AControl);
    void RemoveControl(TControl* AControl);
    bool ContainsControl(TControl* Control) const noexcept;
    // The child under a client point; windowed children only when AllowWinControls.
    TControl* ControlAtPos(TPoint Pos, bool AllowDisabled, bool AllowWinControls = false);
    // Sends Message to every child.
    void Broadcast(TMessage& Message);
    void NotifyControls(unsigned Msg);

    // Alignment of the children by Align and Anchors; suspended while DisableAlign is in effect.
    void DisableAlign() noexcept { ++fAlignLevel; }
    void EnableAlign();
    void Realign();

    // Focus.
    virtual void SetFocus();
    bool Focused() const noexcept;
    virtual bool CanFocus();
    int TabOrder() const noexcept;
    void SetTabOrder(int Value);
    bool TabStop() const noexcept { return fTabStop; }
    void SetTabStop(bool Value) { fTabStop = Value; }
    // The windowed children in tab order, depth first.
    void GetTabOrderList(std::vector<TWinControl*>& List);
    TWinControl* FindNextControl(TWinControl* CurControl, bool GoForward, bool CheckTabStop, bool CheckParent);
    void SelectNext(TWinControl* CurControl, bool GoForward, bool CheckTabStop);

    // The brush in the control's colour: a system control paints its background with it, and its text
    // in the font's colour, when it asks its parent for colours (WM_CTLCOLOR*).
    TBrush* Brush();

    TRect ClientRect() override;
    TPoint ClientOrigin() override;
    void Invalidate() override;
    void Update() override;
    void Repaint() override;
    void PaintTo(HDC DC, int X, int Y) override;

    TNotifyEvent OnEnter;
    TNotifyEvent OnExit;
    TKeyEvent OnKeyDown;
    TKeyPressEvent OnKeyPress;
    TKeyEvent OnKeyUp;

    void WndProc(TMessage& Message) override;
    void Dispatch(TMessage& Message) override;
    // Passes the message to the window class's own procedure.
    void DefaultHandler(TMessage& Message) override;

protected:
    // Destroys the window while the object is still complete, so DestroyWnd overrides run.
    void BeforeDestruction() override;
    virtual void CreateParams(TCreateParams& Params);
    virtual void CreateWnd();
    virtual void CreateWindowHandle(const TCreateParams& Params);
    virtual void DestroyWnd();
    virtual void DestroyWindowHandle();
    void CreateHandle();
    void DestroyHandle();
    // True for a hidden control whose window is made when it first shows instead of with its parent's (a
    // notebook's other pages: under Wine every window made costs tens of requests to its server). Asking
    // for its handle still makes it at once.
    virtual bool WindowWaitsForShowing() const noexcept { return false; }
    // Makes the children's windows once this control's own exists; a control whose layout every new child
    // window would redo can hold it around the whole batch.
    virtual void CreateChildHandles();
    // Makes the window a superclass of an existing window class (a system control): its
    // procedure becomes the default handler.
    void CreateSubClass(TCreateParams& Params, const char* ControlClassName);

    // Show of a child control asks here: the default passes the request up, for a parent that holds its
    // children on pages to bring the right one forward.
    virtual void ShowControl(TControl* AControl);

    virtual void AlignControls(TControl* AControl, TRect& Rect);
    virtual void AdjustClientRect(TRect&) {}
    // Paints the window's own content and then the graphic children into DC.
    void PaintHandler(HDC DC);
    virtual void PaintWindow(HDC DC);
    void PaintControls(HDC DC, TControl* First);

    // Keys: the key methods call the events. KeyUp is called only while OnKeyUp is set (the shift keys are read
    // for it), so it is no place for handling of a control's own.
    virtual void KeyDown(unsigned short& Key, TShiftState Shift);
    void KeyUp(unsigned short& Key, TShiftState Shift);
    virtual void KeyPress(char& Key);
    virtual void DoEnter();
    virtual void DoExit();
    // True when the key was taken before it reaches the control (form key preview, key methods).
    bool DoKeyDown(TMessage& Message);
    bool DoKeyUp(TMessage& Message);
    bool DoKeyPress(TMessage& Message);

    AnsiString GetTextValue() override;
    void SetTextValue(const AnsiString& Value) override;
    void ApplyBounds(int ALeft, int ATop, int AWidth, int AHeight) override;
    void SetZOrder(bool TopMost) override;

    // Reads the window's position back after the system moved it.
    void UpdateBounds();
    // Shows or hides the window after a change of Visible.
    virtual void UpdateShowing();
    HWND fHandle = nullptr;

private:
    friend class TControl;
    friend class TCustomForm;
    friend LRESULT CALLBACK StdWndProc(HWND, UINT, WPARAM, LPARAM);

    void Insert(TControl* AControl);
    void Remove(TControl* AControl);
    void AttachHandle(HWND Window);
    void DetachHandle();
    void ApplyFont();
    void AnchorChildren(const TRect& Client);
    void AlignByKind(TAlign Kind, TControl* AControl, TRect& Rect);
    bool ReflectToChild(TMessage& Message);
    bool RouteMouseToGraphicChild(TMessage& Message);
    // The window is of a system class (a superclass made by CreateSubClass), whose procedure has its
    // own part in mouse input.
    bool HasSystemProc() const noexcept { return fDefWndProc && fDefWndProc != &::DefWindowProcA; }

    // Message handlers.
    void WMPaint(TMessage& Message);
    void WMEraseBkgnd(TMessage& Message);
    void WMNCPaint(TMessage& Message);
    void WMSize(TMessage& Message);
    void WMWindowPosChanged(TMessage& Message);
    void WMSetFocus(TMessage& Message);
    void WMSetCursor(TMessage& Message);
    void WMMouseLeave(TMessage& Message);
    void CNKeyDown(TMessage& Message);
    // A keyboard menu request (Alt+letter, F10) in a child control belongs to its form.
    void WMSysCommand(TMessage& Message);
    void CMDialogKey(TMessage& Message);
    void CMChildKey(TMessage& Message);
    void CMFontChanged(TMessage& Message);
    void CMColorChanged(TMessage& Message);
    void CMEnabledChanged(TMessage& Message);
    void CMVisibleChanged(TMessage& Message);
    void CMRecreateWnd(TMessage& Message);
    void CNCtlColor(TMessage& Message);

    WNDPROC fDefWndProc = nullptr;
    std::unique_ptr<TBrush> fBrush;
    HWND fParentWindow = nullptr;
    std::vector<TControl*> fControls;   // all children, in z-order (bottom first)
    std::vector<TWinControl*> fTabList; // windowed children in tab order
    int fAlignLevel = 0;
    bool fAligning = false;
    bool fTabStop = false;
    bool fTrackingMouseLeave = false;
    bool fDoubleBuffered = false;
};

// Keeps alignment of a control's children suspended for a scope; one realignment follows.
using TAlignLock = TMemberScope<&TWinControl::DisableAlign, &TWinControl::EnableAlign>;

// --- Painted controls -----------------------------------------------------------------------------------

// A canvas on a windowed control's client area outside painting (measuring text, drawing over what the
// system drew). Its device context is taken when first needed and given back when the window message
// being handled ends, when the window goes, or by FreeHandle, so no window DC is ever kept.
class TControlCanvas : public TCanvas {
    QUILL_CLASS(TControlCanvas, TCanvas)

public:
    TControlCanvas() = default;
    ~TControlCanvas() override;

    TWinControl* Control() const noexcept { return fControl; }
    void SetControl(TWinControl* Value);
    void FreeHandle();

protected:
    void CreateHandle() override;

private:
    TWinControl* fControl = nullptr;
    HWND fWindow = nullptr;
    HDC fWindowDC = nullptr;
};

// A windowed control that paints itself: Paint draws on Canvas, which is bound to the paint DC.
class TCustomControl : public TWinControl {
    QUILL_CLASS(TCustomControl, TWinControl)

public:
    explicit TCustomControl(TComponent* AOwner);
    ~TCustomControl() override;

    TCanvas* Canvas() const noexcept { return fCanvas.get(); }

protected:
    virtual void Paint() {}
    void PaintWindow(HDC DC) override;

private:
    std::unique_ptr<TCanvas> fCanvas;
};

// A control without a window, painted by its parent into the parent's paint DC.
class TGraphicControl : public TControl {
    QUILL_CLASS(TGraphicControl, TControl)

public:
    explicit TGraphicControl(TComponent* AOwner);
    ~TGraphicControl() override;

    TCanvas* Canvas() const noexcept { return fCanvas.get(); }
    void Dispatch(TMessage& Message) override;

protected:
    virtual void Paint() {}

private:
    std::unique_ptr<TCanvas> fCanvas;
};
