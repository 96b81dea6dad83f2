// Controls: window classes and the one window procedure, the life of a control's window, the tree of
// children, bounds, alignment and anchors, font and colour propagation, and painting.
#include "platform/win/Controls.h"

#include "platform/core/Exceptions.h"
#include "platform/win/ControlsDetail.h"
#include "platform/win/ExceptionSink.h"
#include "platform/win/Forms.h"
#include "platform/win/WindowTable.h"

#include <algorithm>
#include <map>
#include <optional>

namespace detail {

// Neither pointer owns its control. ForgetControl clears both when a control is destroyed, so
// mouse handling is not left with a pointer to a deleted object.
TControl* CaptureControl = nullptr;
TControl* MouseControl = nullptr;

// Called first thing in the destructor of TControl. A new global that remembers a control belongs
// here too, or it would dangle after the control is deleted.
void ForgetControl(TControl* Control) noexcept {
    if (CaptureControl == Control)
        CaptureControl = nullptr;
    if (MouseControl == Control)
        MouseControl = nullptr;
    DragCancelFor(Control);
}

// The offset is added to the origin already set, so nested calls accumulate: a parent at 10,20 and
// a child at 5,5 put the child's 0,0 at 15,25. The clip is given in logical units, so it must
// follow the origin change, and it can only shrink what was visible. Nothing is restored here: the
// callers hold a TDCStateGuard for that.
void OffsetAndClip(HDC DC, int X, int Y, int Width, int Height) noexcept {
    POINT Origin;
    ::GetViewportOrgEx(DC, &Origin);
    ::SetViewportOrgEx(DC, Origin.x + X, Origin.y + Y, nullptr);
    ::IntersectClipRect(DC, 0, 0, Width, Height);
}

} // namespace detail

namespace {

// Set by CreateWnd around the creation of a window and taken by StdWndProc at the first message
// that arrives for a window it does not know.
TWinControl* gCreatingControl = nullptr;
int gLiveWindows = 0;
// Runs from 1 to 0x7FFF and then starts again, so no child window gets the identifier 0.
// WM_MEASUREITEM names its control by this number alone, see ReflectToChild.
int gNextChildId = 1;

// The control of each window the library made, looked up on every message.
using TControlsByWindow = TWindowTable<TWinControl>;

TControlsByWindow& ControlsByWindow() {
    // A local static is built at first use, so the table is there whatever the order in which the
    // program's globals are initialised.
    static TControlsByWindow Table;
    return Table;
}

// The default procedure of each window class the library registered, by class name.
std::map<AnsiString, WNDPROC>& ClassDefaultProcs() {
    static std::map<AnsiString, WNDPROC> Procs;
    return Procs;
}

bool IsKeyDown(int VirtualKey) noexcept {
    // The high bit of GetKeyState says the key is down. The low bit is the toggle state and must
    // not count, or a key pressed an odd number of times would look held.
    return (::GetKeyState(VirtualKey) & 0x8000) != 0;
}

// Control canvases that hold a window DC right now.
std::vector<TControlCanvas*>& HeldCanvases() {
    static std::vector<TControlCanvas*> Canvases;
    return Canvases;
}

// The canvases of one control (its window is going) or of all, unless one is drawing right now.
void ReleaseHeldCanvases(const TWinControl* OnlyOf = nullptr) {
    // The loop walks a copy because FreeHandle takes the canvas out of the list it came from. A
    // locked canvas is skipped and stays in the list for a later release.
    for (TControlCanvas* Canvas : std::vector<TControlCanvas*>(HeldCanvases()))
        if ((!OnlyOf || Canvas->Control() == OnlyOf) && Canvas->LockCount() == 0)
            Canvas->FreeHandle();
}

// The keyboard as read for the window message being handled, so that the layers that handle one key (shortcuts,
// toolbars, the control) and the key's translation into characters ask the system once: each reading is a round
// trip to the window server under Wine. Kept only while a message is handled and only for the message time it was
// read at, since a modal loop inside a handler takes new input.
struct TKeyboardRead {
    bool Valid = false;
    LONG MessageTime = 0;
    BYTE Keys[256] = {};
};
TKeyboardRead gKeyboard;
// How many window messages are being handled inside one another. Zero means the code runs outside
// StdWndProc, where a keyboard reading cannot be tied to a message.
int gMessageDepth = 0;

TShiftState ShiftAndControlKeys() noexcept {
    const BYTE* Keys = detail::KeyboardOfMessage();
    TShiftState Shift;
    if (Keys[VK_SHIFT] & 0x80)
        Shift += {ssShift};
    if (Keys[VK_CONTROL] & 0x80)
        Shift += {ssCtrl};
    return Shift;
}

} // namespace

namespace detail {

// Only the outermost message drops the old keyboard reading. A message sent from inside a handler
// shares the reading with it as long as the message time is the same.
TMessageNesting::TMessageNesting() noexcept {
    if (gMessageDepth++ == 0)
        gKeyboard.Valid = false;
}

// The work waits for the outermost message to end, so canvases used by several nested handlers
// keep their window DC until then. Cached window DCs are a shared system resource and go back once
// the program returns to its message loop.
TMessageNesting::~TMessageNesting() {
    if (--gMessageDepth > 0)
        return;
    gKeyboard.Valid = false;
    if (!HeldCanvases().empty())
        ReleaseHeldCanvases();
}

// The pointer refers to the one shared buffer, so a later call may overwrite what it shows. Read
// the keys at once and do not keep the pointer.
const BYTE* KeyboardOfMessage() noexcept {
    // The whole keyboard in one question rather than a question per key.
    auto Read = [] {
        // When the system gives no keyboard state the buffer is cleared, so every key reads as up
        // rather than as it was at an earlier message.
        if (!::GetKeyboardState(gKeyboard.Keys))
            std::fill(std::begin(gKeyboard.Keys), std::end(gKeyboard.Keys), BYTE{0});
    };
    // Outside a message each call reads afresh and leaves the result marked invalid, so that it is
    // not reused by a message handled later.
    if (gMessageDepth == 0) {
        Read();
        gKeyboard.Valid = false;
        return gKeyboard.Keys;
    }
    const LONG Time = ::GetMessageTime();
    // A modal loop inside a handler leaves the depth above zero while new input arrives. The
    // differing message time is what forces a new reading there.
    if (!gKeyboard.Valid || gKeyboard.MessageTime != Time) {
        Read();
        gKeyboard.Valid = true;
        gKeyboard.MessageTime = Time;
    }
    return gKeyboard.Keys;
}

} // namespace detail

// --- Free functions ----------------------------------------------------------------------------------

TShiftState KeyboardStateToShiftState() noexcept {
    TShiftState Shift;
    if (IsKeyDown(VK_SHIFT))
        Shift += {ssShift};
    if (IsKeyDown(VK_CONTROL))
        Shift += {ssCtrl};
    if (IsKeyDown(VK_MENU))
        Shift += {ssAlt};
    if (IsKeyDown(VK_LBUTTON))
        Shift += {ssLeft};
    if (IsKeyDown(VK_RBUTTON))
        Shift += {ssRight};
    if (IsKeyDown(VK_MBUTTON))
        Shift += {ssMiddle};
    return Shift;
}

// Bit 29 of a key message's LParam tells whether Alt was held, so Alt comes from the message
// itself. Shift and Ctrl are not in LParam and come from the keyboard reading shared by the layers
// handling this key.
TShiftState KeyDataToShiftState(std::intptr_t KeyData) noexcept {
    TShiftState Shift = ShiftAndControlKeys();
    if (KeyData & 0x20000000)
        Shift += {ssAlt};
    return Shift;
}

TShiftState MouseFlagsToShiftState(std::uintptr_t Flags) noexcept {
    TShiftState Shift;
    if (Flags & MK_SHIFT)
        Shift += {ssShift};
    if (Flags & MK_CONTROL)
        Shift += {ssCtrl};
    if (Flags & MK_LBUTTON)
        Shift += {ssLeft};
    if (Flags & MK_RBUTTON)
        Shift += {ssRight};
    if (Flags & MK_MBUTTON)
        Shift += {ssMiddle};
    // The MK_ flags of a mouse message have no bit for Alt, so this one key is asked of the
    // system.
    if (IsKeyDown(VK_MENU))
        Shift += {ssAlt};
    return Shift;
}

TWinControl* FindControl(HWND Handle) noexcept {
    return Handle ? ControlsByWindow().Find(Handle) : nullptr;
}

int LiveWindowCount() noexcept {
    return gLiveWindows;
}

TControl* FindDragTarget(TPoint ScreenPos, bool AllowDisabled) {
    HWND Window = ::WindowFromPoint(POINT{ScreenPos.X, ScreenPos.Y});
    TWinControl* Control = nullptr;
    // The window under the point may belong to a system control's inner part and have no control
    // of its own, so the search climbs until a window with one is found. It ends with null over a
    // window of another program, unless that window sits inside one of ours.
    for (; Window && !Control; Window = ::GetParent(Window))
        Control = FindControl(Window);
    if (!Control)
        return nullptr;
    if (TControl* Child = Control->ControlAtPos(Control->ScreenToClient(ScreenPos), AllowDisabled))
        return Child;
    return Control;
}

// Messages take this path: the control is found by window, its WindowProc is called, by default
// that runs WndProc, and WndProc ends in Dispatch. What no handler takes reaches the class's own
// procedure through DefaultHandler.
LRESULT CALLBACK StdWndProc(HWND Wnd, UINT Msg, WPARAM WParam, LPARAM LParam) {
    TWinControl* Control = FindControl(Wnd);
    // The first messages of a window arrive while CreateWindowEx is still running, before its
    // handle is known to the caller, so the control is attached here. The global is cleared at
    // once: a handler of these messages may create another window, which must not be attached to
    // this control.
    if (!Control && gCreatingControl) {
        Control = gCreatingControl;
        gCreatingControl = nullptr;
        Control->AttachHandle(Wnd);
    }
    // A window can get messages without a control, for example after it was detached. These go to
    // the procedure the class had before StdWndProc took its place, so a system control still
    // behaves as one.
    if (!Control) {
        char ClassName[256] = {};
        ::GetClassNameA(Wnd, ClassName, sizeof ClassName);
        auto Found = ClassDefaultProcs().find(ClassName);
        WNDPROC Default = Found != ClassDefaultProcs().end() ? Found->second : &::DefWindowProcA;
        return ::CallWindowProcA(Default, Wnd, Msg, WParam, LParam);
    }
    // A window made empty and hidden (see CreateWindowHandle) tells its control no size or place until it gets
    // its own, right after.
    if (Control->ControlState().Contains(csPlacingNewWindow) &&
        (Msg == WM_SIZE || Msg == WM_MOVE || Msg == WM_WINDOWPOSCHANGED))
        return ::CallWindowProcA(Control->fDefWndProc, Wnd, Msg, WParam, LParam);
    TMessage Message{Msg, WParam, LParam, 0};
    const detail::TMessageNesting Nesting;
    // The caller of this procedure is the system, and a C++ exception must not unwind through its
    // frames. It is caught here and handed on, and the message returns whatever Result holds by
    // then.
    try {
        Control->WindowProc(Message);
    } catch (...) {
        HandleCallbackException(Control);
    }
    // WM_NCDESTROY is the last message a window gets. The table is asked again and only the
    // pointers are compared, since the handler may have detached the control already.
    if (Msg == WM_NCDESTROY && FindControl(Wnd) == Control)
        Control->DetachHandle();
    return Message.Result;
}

// --- TControl: construction and messages -------------------------------------------------------------

TControl::TControl(TComponent* AOwner) : TComponent(AOwner), fFont(std::make_unique<TFont>()) {
    // WindowProc is a replaceable handler that starts out at the virtual WndProc. Code that
    // installs its own handler sees messages first and must call the former one to keep the
    // control working.
    WindowProc = {this, &TControl::WndProc};
    fControlStyle = {csCaptureMouse, csClickEvents, csSetCaption, csDoubleClicks};
    fFont->OnChange = {this, &TControl::FontChanged};
}

// The parent's lists hold plain pointers, so the control takes itself out. When the parent deletes
// its children it calls Remove first, which clears fParent, and this step is skipped.
TControl::~TControl() {
    detail::ForgetControl(this);
    if (fParent)
        fParent->RemoveControl(this);
}

// Delivers a message directly, without a queue and without needing a window. That is how graphic
// controls, which have no window, get messages at all.
std::intptr_t TControl::Perform(unsigned Msg, std::uintptr_t WParam, std::intptr_t LParam) {
    TMessage Message{Msg, WParam, LParam, 0};
    WindowProc(Message);
    return Message.Result;
}

void TControl::WndProc(TMessage& Message) {
    Dispatch(Message);
}

void TControl::Dispatch(TMessage& Message) {
    switch (Message.Msg) {
    case WM_LBUTTONDOWN:
        return WMMouseButton(Message, mbLeft, true, false);
    case WM_LBUTTONDBLCLK:
        return WMMouseButton(Message, mbLeft, true, true);
    case WM_LBUTTONUP:
        return WMMouseButton(Message, mbLeft, false, false);
    case WM_RBUTTONDOWN:
        return WMMouseButton(Message, mbRight, true, false);
    case WM_RBUTTONDBLCLK:
        return WMMouseButton(Message, mbRight, true, true);
    case WM_RBUTTONUP:
        return WMMouseButton(Message, mbRight, false, false);
    case WM_MBUTTONDOWN:
        return WMMouseButton(Message, mbMiddle, true, false);
    case WM_MBUTTONDBLCLK:
        return WMMouseButton(Message, mbMiddle, true, true);
    case WM_MBUTTONUP:
        return WMMouseButton(Message, mbMiddle, false, false);
    case WM_MOUSEMOVE:
        return WMMouseMove(Message);
    case WM_MOUSEWHEEL:
    case CM_MOUSEWHEEL:
        return CMMouseWheel(Message);
    case WM_CONTEXTMENU:
        return WMContextMenu(Message);
    case CM_PARENTFONTCHANGED:
        return CMParentFontChanged(Message);
    case CM_PARENTCOLORCHANGED:
        return CMParentColorChanged(Message);
    case CM_PARENTSHOWHINTCHANGED:
        return CMParentShowHintChanged(Message);
    case CM_FONTCHANGED:
    case CM_COLORCHANGED:
    case CM_ENABLEDCHANGED:
    case CM_TEXTCHANGED:
        Invalidate();
        return;
    case CM_VISIBLECHANGED:
        // Invalidate does nothing for a hidden control, and fVisible has already changed when this
        // message comes. The parent's area is therefore marked directly, so that a control just
        // hidden disappears from the screen.
        if (fParent && fParent->HandleAllocated()) {
            RECT R{fLeft, fTop, fLeft + fWidth, fTop + fHeight};
            ::InvalidateRect(fParent->Handle(), &R, TRUE);
        }
        return;
    default:
        inherited::Dispatch(Message);
    }
}

void TControl::Loaded() {
    inherited::Loaded();
    // InsertControl skips the anchor distances and the parent's properties while a control is
    // loading, because its values are not complete yet. Both are made up for here, and then the
    // alignment that was put off is requested.
    UpdateAnchorRules();
    if (fParent)
        TakeParentProperties();
    RequestAlign();
}

void TControl::Notification(TComponent* AComponent, TOperation Operation) {
    inherited::Notification(AComponent, Operation);
    // The menu belongs to someone else. SetPopupMenu asked to be told of its destruction, and this
    // clears the pointer when that happens.
    if (Operation == opRemove && AComponent == fPopupMenu)
        fPopupMenu = nullptr;
}

// --- TControl: parent and bounds -----------------------------------------------------------------------

void TControl::SetParent(TWinControl* AParent) {
    if (fParent == AParent)
        return;
    if (AParent == this)
        throw EInvalidOperation("A control cannot have itself as its parent");
    if (fParent)
        fParent->RemoveControl(this);
    if (AParent)
        AParent->InsertControl(this);
}

TComponent* TControl::GetParentComponent() const {
    return fParent;
}

void TControl::SetBounds(int ALeft, int ATop, int AWidth, int AHeight) {
    AWidth = std::max(AWidth, 0);
    AHeight = std::max(AHeight, 0);
    if (ALeft != fLeft || ATop != fTop || AWidth != fWidth || AHeight != fHeight)
        ApplyBounds(ALeft, ATop, AWidth, AHeight);
    // A move by the program or the user sets new anchor distances and lets the parent align again.
    // A move made by the alignment itself, through PlaceBounds, must do neither: it would
    // overwrite the distances it was computed from.
    if (!fPlacing) {
        UpdateAnchorRules();
        RequestAlign();
    }
}

void TControl::ApplyBounds(int ALeft, int ATop, int AWidth, int AHeight) {
    bool Resized = AWidth != fWidth || AHeight != fHeight;
    // The old rectangle has to be marked before the fields change, as afterwards nobody knows it.
    // Invalidate below then marks the new one.
    if (fVisible && fParent && fParent->HandleAllocated()) {
        RECT Old{fLeft, fTop, fLeft + fWidth, fTop + fHeight};
        ::InvalidateRect(fParent->Handle(), &Old, TRUE);
    }
    fLeft = ALeft;
    fTop = ATop;
    fWidth = AWidth;
    fHeight = AHeight;
    Invalidate();
    if (Resized)
        Resize();
}

// For the alignment code only. While fPlacing is set, SetBounds moves the control but leaves the
// anchor distances alone and asks for no new alignment.
void TControl::PlaceBounds(int ALeft, int ATop, int AWidth, int AHeight) {
    detail::TFlagScope Placing(fPlacing);
    SetBounds(ALeft, ATop, AWidth, AHeight);
}

TRect TControl::ClientRect() {
    return Rect(0, 0, fWidth, fHeight);
}

void TControl::SetClientWidth(int Value) {
    // The outer width minus the client width is what the frame takes, and it is added to the
    // wanted value. With a width of 208 and a client width of 200, asking for 300 sets the width
    // to 308.
    SetWidth(Value + fWidth - ClientWidth());
}

void TControl::SetClientHeight(int Value) {
    SetHeight(Value + fHeight - ClientHeight());
}

// A control without a window adds its own place to its parent's origin, and so on upwards until a
// control with a window asks the system. Without a parent there is nothing to measure from, so
// this and both conversions below throw.
TPoint TControl::ClientOrigin() {
    if (!fParent)
        throw EInvalidOperation(Format("Control '%s' has no parent window", {Name()}));
    TPoint Origin = fParent->ClientOrigin();
    return {Origin.X + fLeft, Origin.Y + fTop};
}

TPoint TControl::ClientToScreen(TPoint P) {
    TPoint Origin = ClientOrigin();
    return {P.X + Origin.X, P.Y + Origin.Y};
}

TPoint TControl::ScreenToClient(TPoint P) {
    TPoint Origin = ClientOrigin();
    return {P.X - Origin.X, P.Y - Origin.Y};
}

void TControl::SetAlign(TAlign Value) {
    if (fAlign == Value)
        return;
    fAlign = Value;
    RequestAlign();
}

void TControl::SetAnchors(TAnchors Value) {
    // The distances are measured from where the control is now, so a change of anchors moves
    // nothing. It takes effect the next time the parent's size changes.
    fAnchors = Value;
    UpdateAnchorRules();
}

// Records how far the right and bottom edges are from the parent's. In a client area 200 wide, a
// control at 150 with width 40 gets fAnchorRight 200 - 190 = 10. The value is negative when the
// control reaches past the edge. AnchorChildren reads both distances back.
void TControl::UpdateAnchorRules() {
    if (!fParent)
        return;
    TRect Client = fParent->ClientRect();
    fAnchorRight = Client.Right - (fLeft + fWidth);
    fAnchorBottom = Client.Bottom - (fTop + fHeight);
}

void TControl::RequestAlign() {
    // While the parent is aligning, it is itself the one moving or changing this control, and a
    // request from here would start the same work again inside it.
    if (fParent && !fParent->fAligning)
        fParent->Realign();
}

// --- TControl: appearance --------------------------------------------------------------------------------

void TControl::SetVisible(bool Value) {
    if (fVisible == Value)
        return;
    // The order matters: VisibleChanging still sees the old value, the handlers of
    // CM_VISIBLECHANGED see the new one, and the parent aligns last because AlignByKind counts
    // only visible children.
    VisibleChanging();
    fVisible = Value;
    Perform(CM_VISIBLECHANGED, Value);
    RequestAlign();
}

void TControl::Show() {
    // The request climbs through the parents before this control is made visible, so an ancestor
    // that shows one of several children at a time can override ShowControl and bring the right
    // one forward.
    if (fParent)
        fParent->ShowControl(this);
    SetVisible(true);
}

void TControl::SetEnabled(bool Value) {
    if (fEnabled == Value)
        return;
    fEnabled = Value;
    Perform(CM_ENABLEDCHANGED);
}

void TControl::FontChanged(TObject*) {
    // A change made directly to the font ends the following of the parent's font.
    // CMParentFontChanged sets fUpdatingParentFont around its Assign, so a font taken from the
    // parent does not end it.
    if (!fUpdatingParentFont)
        fParentFont = false;
    Perform(CM_FONTCHANGED);
}

// --- Properties taken from the parent --------------------------------------------------------------------

const TControl::TParentProperty TControl::ParentFontProperty{&TControl::fParentFont, CM_PARENTFONTCHANGED};
const TControl::TParentProperty TControl::ParentColorProperty{&TControl::fParentColor, CM_PARENTCOLORCHANGED};
const TControl::TParentProperty TControl::ParentShowHintProperty{&TControl::fParentShowHint, CM_PARENTSHOWHINTCHANGED};

// Switching the following off keeps the present value. Switching it on takes the parent's value at
// once, or, with no parent yet, when InsertControl calls TakeParentProperties.
void TControl::SetFollowsParent(const TParentProperty& Property, bool Value) {
    this->*Property.Follows = Value;
    if (Value && fParent)
        Perform(Property.TakeMessage);
}

void TControl::TakeParentProperties() {
    for (const TParentProperty* Property : {&ParentFontProperty, &ParentColorProperty, &ParentShowHintProperty})
        if (this->*Property->Follows)
            Perform(Property->TakeMessage);
}

// Setting a value ends the following even when the value is the same as before: the control then
// keeps it when the parent changes. The field is written before the message is performed because
// the handlers read it.
template <class T> void TControl::SetOwnValue(bool& Follows, T& Field, T Value, UINT Changed) {
    Follows = false;
    if (Field == Value)
        return;
    Field = Value;
    Perform(Changed);
}

// Unlike SetOwnValue this leaves the following on. An equal value stops here, so a change in a
// parent does not run on through children that already have it.
template <class T> void TControl::TakeParentValue(bool Follows, T& Field, T ParentValue, UINT Changed) {
    if (!Follows || Field == ParentValue)
        return;
    Field = ParentValue;
    Perform(Changed);
}

void TControl::SetParentFont(bool Value) {
    SetFollowsParent(ParentFontProperty, Value);
}

void TControl::CMParentFontChanged(TMessage&) {
    if (!fParentFont || !fParent)
        return;
    // Assign triggers FontChanged, which would otherwise take this for a font set by the program
    // and clear fParentFont.
    detail::TFlagScope Updating(fUpdatingParentFont);
    fFont->Assign(fParent->Font());
}

void TControl::SetColor(TColor Value) {
    SetOwnValue(fParentColor, fColor, Value, CM_COLORCHANGED);
}

void TControl::SetParentColor(bool Value) {
    SetFollowsParent(ParentColorProperty, Value);
}

// NotifyControls sends WParam 0, so an ordinary colour change takes the second branch and reads
// the parent's Color.
void TControl::CMParentColorChanged(TMessage& Message) {
    // WParam 1: the parent paints behind its children in the colour of LParam, not in its Color.
    if (Message.WParam == 1)
        TakeParentValue(fParentColor, fColor, static_cast<TColor>(Message.LParam), CM_COLORCHANGED);
    else if (fParent)
        TakeParentValue(fParentColor, fColor, fParent->Color(), CM_COLORCHANGED);
}

void TControl::SetCursor(TCursor Value) {
    if (fCursor == Value)
        return;
    fCursor = Value;
    Perform(CM_CURSORCHANGED);
}

void TControl::SetShowHint(bool Value) {
    SetOwnValue(fParentShowHint, fShowHint, Value, CM_SHOWHINTCHANGED);
}

void TControl::SetParentShowHint(bool Value) {
    SetFollowsParent(ParentShowHintProperty, Value);
}

void TControl::CMParentShowHintChanged(TMessage&) {
    if (fParent)
        TakeParentValue(fParentShowHint, fShowHint, fParent->ShowHint(), CM_SHOWHINTCHANGED);
}

void TControl::SetPopupMenu(TComponent* Value) {
    if (fPopupMenu == Value)
        return;
    // The old menu's notification is withdrawn before the new one is requested, so the control is
    // told only about the menu it currently points to.
    if (fPopupMenu)
        fPopupMenu->RemoveFreeNotification(this);
    fPopupMenu = Value;
    if (Value)
        Value->FreeNotification(this);
}

AnsiString TControl::Text() {
    return GetTextValue();
}

void TControl::SetText(const AnsiString& Value) {
    // The comparison uses GetTextValue and not fText, since a window may hold text the user has
    // typed since fText was last written.
    if (GetTextValue() == Value)
        return;
    SetTextValue(Value);
    Perform(CM_TEXTCHANGED);
}

AnsiString TControl::GetTextValue() {
    return fText;
}

void TControl::SetTextValue(const AnsiString& Value) {
    fText = Value;
}

// Copies at most BufSize - 1 characters and always ends them with a zero. A buffer of 5 for the
// text Caption receives Capt and the result is 4. Without a usable buffer nothing is written and
// the result is 0.
int TControl::GetTextBuf(char* Buffer, int BufSize) {
    if (!Buffer || BufSize <= 0)
        return 0;
    AnsiString Value = Text();
    int Count = std::min(static_cast<int>(Value.size()), BufSize - 1);
    std::copy_n(Value.data(), Count, Buffer);
    Buffer[Count] = '\0';
    return Count;
}

int TControl::GetTextLen() {
    return static_cast<int>(Text().size());
}

void TControl::Invalidate() {
    if (!fVisible || !fParent || !fParent->HandleAllocated())
        return;
    RECT R{fLeft, fTop, fLeft + fWidth, fTop + fHeight};
    ::InvalidateRect(fParent->Handle(), &R, !fControlStyle.Contains(csOpaque));
}

void TControl::Update() {
    if (fParent)
        fParent->Update();
}

void TControl::Repaint() {
    Invalidate();
    Update();
}

// The order of fControls is the order from back to front: the last one is on top. PaintControls
// walks it forwards and ControlAtPos backwards, so what is drawn last is also hit first.
void TControl::SetZOrder(bool TopMost) {
    if (!fParent)
        return;
    auto& Siblings = fParent->fControls;
    Siblings.erase(std::find(Siblings.begin(), Siblings.end(), this));
    Siblings.insert(TopMost ? Siblings.end() : Siblings.begin(), this);
    Invalidate();
}

void TControl::BringToFront() {
    SetZOrder(true);
}

void TControl::SendToBack() {
    SetZOrder(false);
}

void TControl::SetZOrderPosition(int Index) {
    if (!fParent)
        return;
    auto& Siblings = fParent->fControls;
    Siblings.erase(std::find(Siblings.begin(), Siblings.end(), this));
    // The index counts the siblings without this control, which has just been taken out. With four
    // controls three remain, so the range is 0 to 3, where 3 puts it on top.
    Index = std::clamp(Index, 0, static_cast<int>(Siblings.size()));
    Siblings.insert(Siblings.begin() + Index, this);
    Invalidate();
}

void TControl::PaintTo(HDC DC, int X, int Y) {
    detail::TDCStateGuard State(DC);
    detail::OffsetAndClip(DC, X, Y, fWidth, fHeight);
    // WParam carries the context to draw on. A graphic control paints on it directly, since it has
    // no window from which to get one.
    Perform(WM_PAINT, reinterpret_cast<std::uintptr_t>(DC));
}

void TControl::Resize() {
    if (OnResize)
        OnResize(this);
}

// --- TWinControl: construction and the window --------------------------------------------------------

TWinControl::TWinControl(TComponent* AOwner) : TControl(AOwner) {}

TWinControl::~TWinControl() {
    // The form may hold this control as its active one or in some other reference, so it is told
    // while the chain of parents still leads to it.
    if (TCustomForm* Form = GetParentForm(this); Form && Form != this)
        Form->ControlRemoving(this);
    // The control deletes its children. Remove comes first so that the child's destructor finds no
    // parent and does not call back into this half-destroyed one. The list is read anew at each
    // turn, as deleting one child may take others out of it.
    while (!fControls.empty()) {
        TControl* Child = fControls.back();
        Remove(Child);
        delete Child;
    }
    // Does nothing when BeforeDestruction has already let the window go. Virtual calls from here
    // no longer reach derived classes, which is why the window should go in that earlier step.
    DestroyHandle();
}

void TWinControl::BeforeDestruction() {
    inherited::BeforeDestruction();
    DestroyHandle();
}

// Asking for the handle creates the window, and with it the parents' windows. Code that merely
// wants to know whether there is a window must use HandleAllocated instead.
HWND TWinControl::Handle() {
    if (!fHandle)
        CreateHandle();
    return fHandle;
}

void TWinControl::SetParentWindow(HWND Value) {
    if (fParentWindow == Value)
        return;
    fParentWindow = Value;
    // With a parent control the window stays inside that parent's window, and the new value is
    // merely stored. SetParent uses it when the control leaves its parent.
    if (!fHandle || fParent)
        return;
    // A child window cannot live without a parent window: it goes, and the control keeps its state.
    if (Value)
        ::SetParent(fHandle, Value);
    else if (::GetWindowLongA(fHandle, GWL_STYLE) & WS_CHILD)
        DestroyHandle();
}

// AttachHandle and DetachHandle are the only places that change fHandle, the table and the window
// count, which keeps the three in step.
void TWinControl::AttachHandle(HWND Window) {
    fHandle = Window;
    ControlsByWindow().Add(Window, this);
    ++gLiveWindows;
}

void TWinControl::DetachHandle() {
    // Destroying a window gets here twice: from StdWndProc at WM_NCDESTROY and again from
    // DestroyWindowHandle. The second call finds no handle and must not lower the count again.
    if (!fHandle)
        return;
    ControlsByWindow().Remove(fHandle);
    fHandle = nullptr;
    --gLiveWindows;
}

// Builds the description of the window from the control's state alone, so a window made again
// later looks like the one before. Derived classes change the result after calling this.
void TWinControl::CreateParams(TCreateParams& Params) {
    Params = TCreateParams{};
    Params.Caption = fText;
    Params.Style = WS_CHILD | WS_CLIPSIBLINGS;
    if (Visible())
        Params.Style |= WS_VISIBLE;
    if (!Enabled())
        Params.Style |= WS_DISABLED;
    if (fControlStyle.Contains(csAcceptsControls))
        Params.Style |= WS_CLIPCHILDREN;
    Params.X = fLeft;
    Params.Y = fTop;
    Params.Width = fWidth;
    Params.Height = fHeight;
    // Handle creates the parent's window if there is none yet. CreateHandle has normally seen to
    // that before.
    if (fParent)
        Params.WndParent = fParent->Handle();
    else
        Params.WndParent = fParentWindow;
    Params.WindowClass.style = CS_VREDRAW | CS_HREDRAW | CS_DBLCLKS;
    Params.WindowClass.lpfnWndProc = &::DefWindowProcA;
    // The system's cursors are shared and live as long as the process: the arrow is asked for once, not for
    // every window (under Wine each asking is three round trips to its server).
    static const HCURSOR Arrow = ::LoadCursorA(nullptr, IDC_ARROW);
    Params.WindowClass.hCursor = Arrow;
    Params.WindowClass.hInstance = ::GetModuleHandleA(nullptr);
    Params.WinClassName = ClassName();
}

// Bases the control's class on a system one, such as an edit. The system procedure lands in
// WindowClass, from where CreateWnd keeps it as the default procedure. The whole WindowClass is
// replaced, so other changes to it must come after this call.
void TWinControl::CreateSubClass(TCreateParams& Params, const char* ControlClassName) {
    WNDCLASSA Class{};
    if (!::GetClassInfoA(nullptr, ControlClassName, &Class))
        throw EOutOfResources(Format("Window class %s is not registered", {ControlClassName}));
    Class.hInstance = ::GetModuleHandleA(nullptr);
    Class.style &= ~CS_GLOBALCLASS;
    Params.WindowClass = Class;
}

void TWinControl::CreateWnd() {
    TCreateParams Params;
    CreateParams(Params);
    if ((Params.Style & WS_CHILD) && !Params.WndParent)
        throw EInvalidOperation(Format("Control '%s' has no parent window", {Name()}));
    WNDCLASSA Existing{};
    HINSTANCE Instance = Params.WindowClass.hInstance;
    // A class is registered once, by the first control that uses its name. Later controls share
    // that registration, so a different style or cursor in their WindowClass has no effect unless
    // WinClassName differs too.
    if (!::GetClassInfoA(Instance, Params.WinClassName.c_str(), &Existing)) {
        WNDCLASSA Class = Params.WindowClass;
        // The class's own procedure is remembered before StdWndProc replaces it. Both
        // DefaultHandler and the messages of windows without a control depend on finding it.
        ClassDefaultProcs()[Params.WinClassName] = Class.lpfnWndProc;
        Class.lpfnWndProc = &StdWndProc;
        Class.lpszClassName = Params.WinClassName.c_str();
        if (!::RegisterClassA(&Class))
            throw EOutOfResources(Format("Cannot register the window class %s", {Params.WinClassName}));
    }
    // Must be set before the window is made: messages that arrive during creation already need it
    // to pass on to the default handling.
    fDefWndProc = ClassDefaultProcs()[Params.WinClassName];
    {
        // The window procedure picks the control being created up at the first message.
        const TValueScope Creating(gCreatingControl, this);
        CreateWindowHandle(Params);
    }
    if (!fHandle)
        throw EOutOfResources(Format("Error creating window of %s", {ClassName()}));
    // A new window starts with the system's font, so the control's own is sent as soon as there is
    // a window to take it.
    ApplyFont();
}

namespace {

bool IsButtonProc(WNDPROC Proc) {
    static const WNDPROC Button = [] {
        WNDCLASSA Class{};
        return ::GetClassInfoA(nullptr, "BUTTON", &Class) ? Class.lpfnWndProc : nullptr;
    }();
    // The check for null matters when the lookup of the system class failed: two null pointers
    // would otherwise count as a match.
    return Proc && Proc == Button;
}

} // namespace

void TWinControl::CreateWindowHandle(const TCreateParams& Params) {
    HMENU Id = nullptr;
    if (Params.Style & WS_CHILD) {
        Id = reinterpret_cast<HMENU>(static_cast<std::intptr_t>(gNextChildId));
        // The remainder wraps the number: 5 gives 6, 32766 gives 32767, and 32767 gives 0 + 1 = 1.
        gNextChildId = gNextChildId % 0x7FFF + 1;
    }
    // Under Wine every placing of a window that has an area checks the display settings (three requests to its
    // server), and CreateWindowEx places a shown child three times (its first size, its place among its siblings,
    // its showing). A child window of the library's own classes, or a button (which lays nothing out when it is
    // made), that has an area is therefore made empty and hidden, then sized, placed and shown in one step: one
    // check instead of three. The control sees only the final size and place.
    const bool PlaceAfter = (Params.Style & WS_CHILD) &&
                            (fDefWndProc == &::DefWindowProcA || IsButtonProc(fDefWndProc)) && Params.Width > 0 &&
                            Params.Height > 0;
    HWND Window;
    {
        if (PlaceAfter)
            fControlState += {csPlacingNewWindow};
        // The flag has to be gone before SetWindowPos below, since the size and place it reports
        // are the ones the control must see. The guard also clears it when creation is left by an
        // exception.
        const TScopeGuard Placing([this] { fControlState -= {csPlacingNewWindow}; });
        Window = ::CreateWindowExA(Params.ExStyle, Params.WinClassName.c_str(), Params.Caption.c_str(),
                                   PlaceAfter ? Params.Style & ~WS_VISIBLE : Params.Style, Params.X, Params.Y,
                                   PlaceAfter ? 0 : Params.Width, PlaceAfter ? 0 : Params.Height, Params.WndParent, Id,
                                   Params.WindowClass.hInstance, Params.Param);
    }
    // Normally StdWndProc has attached the window during its creation. This covers a window that
    // exists without having been attached that way.
    if (Window && !fHandle)
        AttachHandle(Window);
    if (Window && PlaceAfter)
        ::SetWindowPos(Window, nullptr, Params.X, Params.Y, Params.Width, Params.Height,
                       SWP_NOZORDER | SWP_NOACTIVATE | ((Params.Style & WS_VISIBLE) ? SWP_SHOWWINDOW : 0));
}

// Parents first, then this window, then its children. Calling it again with a window present does
// nothing, so callers need not check.
void TWinControl::CreateHandle() {
    if (fHandle)
        return;
    // Making the parent's window makes its children's, this one's among them; a second window made here
    // would leave the first behind, still calling into this control.
    if (fParent)
        fParent->HandleNeeded();
    if (fHandle)
        return;
    CreateWnd();
    // The window's client area may be smaller than the bounds (borders, caption): the children keep
    // their places, and anchors measure from the real client area from now on.
    for (TControl* Child : fControls)
        Child->UpdateAnchorRules();
    // The children need this window as their parent, so theirs follow. Realign comes last, when
    // the real client area and all windows made here can take part.
    CreateChildHandles();
    Realign();
}

void TWinControl::CreateChildHandles() {
    // A copy is walked because creating a window runs handlers, and these may add or remove
    // children. Children that wait for their showing are left without a window for now.
    for (TControl* Child : std::vector<TControl*>(fControls))
        if (auto* WinChild = As<TWinControl>(Child); WinChild && !WinChild->WindowWaitsForShowing())
            WinChild->CreateHandle();
}

void TWinControl::DestroyHandle() {
    if (!fHandle)
        return;
    // DestroyWindow would take the child windows along anyway. They go one by one first, so that
    // each child reads its text back from its window while that still exists.
    for (TControl* Child : fControls)
        if (auto* WinChild = As<TWinControl>(Child))
            WinChild->DestroyHandle();
    DestroyWnd();
}

void TWinControl::DestroyWnd() {
    // The text lives in the window while there is one. It is fetched back so that CreateParams can
    // give it to the next window as its caption.
    fText = GetTextValue();
    DestroyWindowHandle();
}

void TWinControl::DestroyWindowHandle() {
    // Tells the WM_DESTROY case in Dispatch that DestroyWnd has already saved the text. Without
    // the flag, that case treats the destruction as coming from outside and saves it there.
    fControlState += {csDestroyingHandle};
    HWND Window = fHandle;
    // A window DC must be released while its window still exists, so the canvases let go before
    // DestroyWindow.
    ReleaseHeldCanvases(this);
    ::DestroyWindow(Window);
    DetachHandle();
    fControlState -= {csDestroyingHandle};
}

void TWinControl::RecreateWnd() {
    // Without a window there is nothing to renew: the next one is built from the current state
    // anyway.
    if (fHandle)
        Perform(CM_RECREATEWND);
}

void TWinControl::CMRecreateWnd(TMessage&) {
    // The focus may be on this control or on a child whose window goes too (a form that changes its
    // border): either gets it back in its new window.
    TWinControl* Focus = FindControl(::GetFocus());
    // The control is remembered and not the window handle, because the handle is a different one
    // after the window is made again.
    bool KeepFocus = Focus && ContainsControl(Focus);
    DestroyHandle();
    CreateHandle();
    if (KeepFocus && Focus->CanFocus())
        ::SetFocus(Focus->Handle());
}

// A control shows when it and all its parents are visible. The topmost one has no parent to ask,
// so the system decides about its window.
bool TWinControl::Showing() const noexcept {
    if (!Visible())
        return false;
    if (fParent)
        return fParent->Showing();
    return fHandle && ::IsWindowVisible(fHandle);
}

void TWinControl::UpdateShowing() {
    if (fHandle)
        ::ShowWindow(fHandle, Visible() ? SW_SHOWNOACTIVATE : SW_HIDE);
}

void TWinControl::CMVisibleChanged(TMessage&) {
    // The focus is moved off while the window can still give it up. Hidden with the focus still on
    // it, the window would go on receiving the keys.
    if (!Visible() && Focused())
        if (TCustomForm* Form = GetParentForm(this); Form && Form != this)
            Form->SetActiveControl(nullptr);
    UpdateShowing();
}

AnsiString TWinControl::GetTextValue() {
    if (!fHandle)
        return fText;
    int Length = ::GetWindowTextLengthA(fHandle);
    // One character more is reserved for the closing zero. The reported length may be larger than
    // the real one, so the string is cut to the count actually copied: for Save the length is 4,
    // the buffer 5 and the result 4.
    AnsiString Value(static_cast<std::size_t>(Length) + 1, '\0');
    Value.resize(static_cast<std::size_t>(::GetWindowTextA(fHandle, Value.data(), Length + 1)));
    return Value;
}

void TWinControl::SetTextValue(const AnsiString& Value) {
    fText = Value;
    if (fHandle)
        ::SetWindowTextA(fHandle, Value.c_str());
}

void TWinControl::ApplyFont() {
    // The last parameter 0 asks the window not to redraw at once. CMFontChanged invalidates the
    // control itself afterwards.
    if (fHandle)
        ::SendMessageA(fHandle, WM_SETFONT, reinterpret_cast<WPARAM>(Font()->Handle()), 0);
}

// --- TWinControl: children -----------------------------------------------------------------------------

TControl* TWinControl::Controls(int Index) const {
    if (Index < 0 || Index >= ControlCount())
        throw EListError(Format("List index out of bounds (%d)", {Index}));
    return fControls[static_cast<std::size_t>(Index)];
}

// Climbs from the given control to this one. A control counts as containing itself, and null gives
// false.
bool TWinControl::ContainsControl(TControl* Control) const noexcept {
    for (; Control; Control = Control->fParent)
        if (Control == this)
            return true;
    return false;
}

void TWinControl::InsertControl(TControl* AControl) {
    if (AControl->fParent == this)
        return;
    // Prevents a ring of parents: if A holds B, A must not be placed in B. The functions that
    // climb through fParent would not end in such a ring.
    if (AControl == this || (Is<TWinControl>(AControl) && static_cast<TWinControl*>(AControl)->ContainsControl(this)))
        throw EInvalidOperation("A control cannot be its own parent");
    Insert(AControl);
    if (!(AControl->ComponentState().Contains(csLoading))) {
        AControl->TakeParentProperties();
        AControl->UpdateAnchorRules();
    }
    if (fHandle) {
        if (auto* WinChild = As<TWinControl>(AControl)) {
            // A child that already has a window keeps it and is moved over. It is put on top
            // because Insert has just added it at the end of fControls, which is the topmost
            // place.
            if (WinChild->fHandle) {
                ::SetParent(WinChild->fHandle, fHandle);
                ::SetWindowPos(WinChild->fHandle, HWND_TOP, WinChild->fLeft, WinChild->fTop, WinChild->fWidth,
                               WinChild->fHeight, SWP_NOACTIVATE);
            } else if (!WinChild->WindowWaitsForShowing())
                WinChild->CreateHandle();
        } else
            AControl->Invalidate();
    }
    AControl->RequestAlign();
    // LParam 1 reports an insertion, sent when the child is already in the list. RemoveControl
    // sends 0 while the child is still in it, so a handler can look at the child in both cases.
    Perform(CM_CONTROLLISTCHANGE, reinterpret_cast<std::uintptr_t>(AControl), 1);
}

// Takes the child out without deleting it. The form is told and the area invalidated before
// Remove, because both need the link to the parent that Remove clears.
void TWinControl::RemoveControl(TControl* AControl) {
    if (AControl->fParent != this)
        return;
    if (TCustomForm* Form = GetParentForm(this))
        Form->ControlRemoving(AControl);
    Perform(CM_CONTROLLISTCHANGE, reinterpret_cast<std::uintptr_t>(AControl), 0);
    AControl->Invalidate();
    Remove(AControl);
    // A control on its way out does not align again: the remaining children are about to go as
    // well.
    if (!ComponentState().Contains(csDestroying))
        Realign();
}

// Only the plain bookkeeping, with no messages or windows. A new child becomes the topmost one
// and, if it has a window, the last in tab order.
void TWinControl::Insert(TControl* AControl) {
    AControl->fParent = this;
    fControls.push_back(AControl);
    if (auto* WinChild = As<TWinControl>(AControl))
        fTabList.push_back(WinChild);
}

void TWinControl::Remove(TControl* AControl) {
    fControls.erase(std::remove(fControls.begin(), fControls.end(), AControl), fControls.end());
    fTabList.erase(std::remove(fTabList.begin(), fTabList.end(), AControl), fTabList.end());
    AControl->fParent = nullptr;
}

void TWinControl::SetParent(TWinControl* AParent) {
    if (Parent() == AParent)
        return;
    TControl::SetParent(AParent);
    // A child window cannot live without a parent window: moving to a parent that has a window keeps
    // it (InsertControl); otherwise it goes, and the control keeps its state for the next one.
    // Leaving for no parent control, a control with a parent window goes back to that window, so the
    // former parent's window no longer holds (and, when it goes, destroys) this one.
    bool ChildWindow = fHandle && (::GetWindowLongA(fHandle, GWL_STYLE) & WS_CHILD);
    if (ChildWindow && (AParent ? !AParent->HandleAllocated() : !fParentWindow))
        DestroyHandle();
    else if (fHandle && !AParent && fParentWindow)
        ::SetParent(fHandle, fParentWindow);
}

// Pos is in this control's client coordinates. The walk starts at the end of the list, so of two
// overlapping children the upper one is found. Only direct children are considered.
TControl* TWinControl::ControlAtPos(TPoint Pos, bool AllowDisabled, bool AllowWinControls) {
    for (auto It = fControls.rbegin(); It != fControls.rend(); ++It) {
        TControl* Child = *It;
        if (!AllowWinControls && Is<TWinControl>(Child))
            continue;
        if (Child->Visible() && (AllowDisabled || Child->Enabled()) && Child->BoundsRect().Contains(Pos))
            return Child;
    }
    return nullptr;
}

// All children get the same message object, and the first one to set a Result other than 0 ends
// the round. A copy is walked because a handler may change the list.
void TWinControl::Broadcast(TMessage& Message) {
    for (TControl* Child : std::vector<TControl*>(fControls)) {
        Child->WindowProc(Message);
        if (Message.Result != 0)
            return;
    }
}

void TWinControl::NotifyControls(unsigned Msg) {
    TMessage Message{Msg, 0, 0, 0};
    Broadcast(Message);
}

// --- TWinControl: bounds and alignment ---------------------------------------------------------------

TRect TWinControl::ClientRect() {
    // Without a window the frame is not known, so the whole size counts as client area.
    // CreateHandle therefore measures the children's anchors again once the window exists.
    if (!fHandle)
        return TControl::ClientRect();
    RECT R;
    ::GetClientRect(fHandle, &R);
    return Rect(R.left, R.top, R.right, R.bottom);
}

TPoint TWinControl::ClientOrigin() {
    // With a parent the place can be worked out without a window, so none is created just for the
    // question. Without one, Handle below does create it.
    if (!fHandle && fParent) {
        TPoint Origin = fParent->ClientOrigin();
        return {Origin.X + fLeft, Origin.Y + fTop};
    }
    POINT P{0, 0};
    ::ClientToScreen(Handle(), &P);
    return {P.x, P.y};
}

void TWinControl::ApplyBounds(int ALeft, int ATop, int AWidth, int AHeight) {
    bool Resized = AWidth != fWidth || AHeight != fHeight;
    // The fields are not simply set here, because the system may grant another size than asked:
    // UpdateBounds reads back what it gave. A minimised window is left alone and the values are
    // merely stored.
    if (fHandle && !::IsIconic(fHandle)) {
        // The window reports its size (WM_SIZE realigns); the system may have limited what was asked.
        ::SetWindowPos(fHandle, nullptr, ALeft, ATop, AWidth, AHeight, SWP_NOZORDER | SWP_NOACTIVATE);
        UpdateBounds();
        return;
    }
    fLeft = ALeft;
    fTop = ATop;
    fWidth = AWidth;
    fHeight = AHeight;
    if (Resized) {
        Realign();
        Resize();
    }
}

// The system reports screen coordinates, while a child's place counts from its parent's client
// area. With that area starting at 100,100, a window from 110,120 to 210,150 gives left 10, top
// 20, width 100 and height 30.
void TWinControl::UpdateBounds() {
    RECT R;
    ::GetWindowRect(fHandle, &R);
    if (::GetWindowLongA(fHandle, GWL_STYLE) & WS_CHILD)
        ::MapWindowPoints(nullptr, ::GetParent(fHandle), reinterpret_cast<POINT*>(&R), 2);
    fLeft = R.left;
    fTop = R.top;
    fWidth = R.right - R.left;
    fHeight = R.bottom - R.top;
}

void TWinControl::EnableAlign() {
    // Closes one level of held alignment. Only the last one aligns, and only if Realign was asked
    // for in the meantime.
    if (--fAlignLevel == 0 && fControlState.Contains(csAlignmentNeeded))
        Realign();
}

void TWinControl::Realign() {
    // A request that comes too early is remembered rather than lost. The flag is read when
    // EnableAlign reaches level 0.
    if (fAlignLevel > 0 || ComponentState().Contains(csLoading) || ComponentState().Contains(csDestroying)) {
        fControlState += {csAlignmentNeeded};
        return;
    }
    // Placing a child can lead back here through its events. The pass already running goes on, and
    // the inner request is dropped.
    if (fAligning)
        return;
    detail::TFlagScope Aligning(fAligning);
    fControlState -= {csAlignmentNeeded};
    TRect Client = ClientRect();
    // Derived classes can shrink the rectangle here to keep aligned children off a part they draw
    // themselves. Anchored children are measured from the full client area instead.
    AdjustClientRect(Client);
    AlignControls(nullptr, Client);
}

void TWinControl::AlignControls(TControl* AControl, TRect& Rect) {
    AnchorChildren(ClientRect());
    // The order settles who gets the corners, as each child cuts its strip from what is left. In
    // 200 by 100, a top child 20 high takes the full width, a left child 50 wide then gets the 80
    // below it, and a client child the remaining 150 by 80.
    for (TAlign Kind : {alTop, alBottom, alLeft, alRight, alClient})
        AlignByKind(Kind, AControl, Rect);
}

void TWinControl::AnchorChildren(const TRect& Client) {
    for (TControl* Child : fControls) {
        // A child still loading has no anchor distances yet: Loaded records them later. Aligned
        // children are placed by AlignByKind instead.
        if (Child->fAlign != alNone || Child->ComponentState().Contains(csLoading))
            continue;
        TAnchors A = Child->fAnchors;
        int L = Child->fLeft, T = Child->fTop, W = Child->fWidth, H = Child->fHeight;
        if (A.Contains(akRight)) {
            // Say the client width grows from 200 to 300, and a control at 150 with width 40 has
            // the distance 10, so Right is 290. Anchored only at the right, it moves to 290 - 40 =
            // 250. Anchored at both sides, it stays at 150 and widens to 140.
            int Right = Client.Right - Child->fAnchorRight;
            if (A.Contains(akLeft))
                W = std::max(Right - L, 0);
            else
                L = Right - W;
        }
        if (A.Contains(akBottom)) {
            int Bottom = Client.Bottom - Child->fAnchorBottom;
            if (A.Contains(akTop))
                H = std::max(Bottom - T, 0);
            else
                T = Bottom - H;
        }
        Child->PlaceBounds(L, T, W, H);
    }
}

void TWinControl::AlignByKind(TAlign Kind, TControl* AControl, TRect& Rect) {
    std::vector<TControl*> List;
    for (TControl* Child : fControls)
        if (Child->fAlign == Kind && Child->Visible())
            List.push_back(Child);
    // The position along the edge decides the order; the control being moved wins a tie.
    auto Key = [Kind](TControl* C) {
        switch (Kind) {
        case alTop:
            return C->fTop;
        case alBottom:
            // The far edge is negated so that the child nearest the bottom comes first: edges at
            // 100 and 80 give -100 and -80. The right side works the same way.
            return -(C->fTop + C->fHeight);
        case alLeft:
            return C->fLeft;
        case alRight:
            return -(C->fLeft + C->fWidth);
        default:
            return 0;
        }
    };
    // The stable sort keeps children at the same position in their list order, so a repeated
    // alignment does not shuffle them.
    std::stable_sort(List.begin(), List.end(), [&](TControl* A, TControl* B) {
        int KA = Key(A), KB = Key(B);
        return KA != KB ? KA < KB : (A == AControl && B != AControl);
    });
    for (TControl* C : List) {
        int W = C->fWidth, H = C->fHeight;
        switch (Kind) {
        case alTop:
            C->PlaceBounds(Rect.Left, Rect.Top, Rect.Width(), H);
            Rect.Top += H;
            break;
        case alBottom:
            C->PlaceBounds(Rect.Left, Rect.Bottom - H, Rect.Width(), H);
            Rect.Bottom -= H;
            break;
        case alLeft:
            C->PlaceBounds(Rect.Left, Rect.Top, W, Rect.Height());
            Rect.Left += W;
            break;
        case alRight:
            C->PlaceBounds(Rect.Right - W, Rect.Top, W, Rect.Height());
            Rect.Right -= W;
            break;
        default:
            // A client child takes all that is left without reducing it, so several of them lie on
            // top of each other with the same bounds.
            C->PlaceBounds(Rect.Left, Rect.Top, Rect.Width(), Rect.Height());
            break;
        }
    }
}

void TWinControl::SetZOrder(bool TopMost) {
    // The list in the parent and the system's order of windows are separate and must be changed
    // together. The list also decides hits and the order in which controls get their windows.
    TControl::SetZOrder(TopMost);
    if (fHandle)
        ::SetWindowPos(fHandle, TopMost ? HWND_TOP : HWND_BOTTOM, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
}

// --- TWinControl: messages -----------------------------------------------------------------------------

void TWinControl::WndProc(TMessage& Message) {
    const bool MouseMessage = Message.Msg >= WM_MOUSEFIRST && Message.Msg <= WM_MOUSELAST;
    // A running drag is offered mouse messages before anyone else. Next come the children without
    // a window, whose mouse input arrives at this window, and only then the control itself.
    if (MouseMessage && detail::DragActive() && detail::DragHandleMessage(this, Message))
        return;
    // The wheel goes to the focused window, not to the control under the mouse.
    const bool Wheel = Message.Msg == WM_MOUSEWHEEL || Message.Msg == WM_MOUSEHWHEEL;
    if (MouseMessage && !Wheel && RouteMouseToGraphicChild(Message))
        return;
    // Escape during a drag ends the drag and goes no further, so the focused control does not act
    // on the same key press.
    if (Message.Msg == WM_KEYDOWN && Message.WParam == VK_ESCAPE && detail::DragActive()) {
        detail::DragCancelFor(nullptr);
        return;
    }
    TControl::WndProc(Message);
}

void TWinControl::Dispatch(TMessage& Message) {
    switch (Message.Msg) {
    case WM_PAINT:
        return WMPaint(Message);
    case WM_PRINTCLIENT:
        PaintHandler(reinterpret_cast<HDC>(Message.WParam));
        return;
    case WM_ERASEBKGND:
        return WMEraseBkgnd(Message);
    case WM_NCPAINT:
        return WMNCPaint(Message);
    case WM_SIZE:
        return WMSize(Message);
    case WM_WINDOWPOSCHANGED:
        return WMWindowPosChanged(Message);
    case WM_SETFOCUS:
        return WMSetFocus(Message);
    case WM_SETCURSOR:
        return WMSetCursor(Message);
    case WM_MOUSELEAVE:
        return WMMouseLeave(Message);
    case WM_DESTROY:
        // A window that goes with a foreign parent window, not through DestroyWnd, keeps its text too.
        if (!fControlState.Contains(csDestroyingHandle))
            fText = GetTextValue();
        DefaultHandler(Message);
        return;
    case WM_KEYDOWN:
    case WM_SYSKEYDOWN:
        // A true result means that the key has been dealt with, and the window's own procedure
        // does not see it. The cases for key up and characters follow the same rule.
        if (!DoKeyDown(Message))
            DefaultHandler(Message);
        return;
    case WM_KEYUP:
    case WM_SYSKEYUP:
        if (!DoKeyUp(Message))
            DefaultHandler(Message);
        return;
    case WM_CHAR:
        if (!DoKeyPress(Message))
            DefaultHandler(Message);
        return;
    case CN_KEYDOWN:
    case CN_SYSKEYDOWN:
        return CNKeyDown(Message);
    case WM_SYSCOMMAND:
        return WMSysCommand(Message);
    case CM_DIALOGKEY:
        return CMDialogKey(Message);
    case CM_CHILDKEY:
        return CMChildKey(Message);
    case CM_ENTER:
        DoEnter();
        return;
    case CM_EXIT:
        DoExit();
        return;
    case CM_FONTCHANGED:
        return CMFontChanged(Message);
    case CM_COLORCHANGED:
        return CMColorChanged(Message);
    case CM_ENABLEDCHANGED:
        return CMEnabledChanged(Message);
    case CM_VISIBLECHANGED:
        return CMVisibleChanged(Message);
    case CM_RECREATEWND:
        return CMRecreateWnd(Message);
    case CM_SHOWHINTCHANGED:
        NotifyControls(CM_PARENTSHOWHINTCHANGED);
        return;
    // No Invalidate as in the base class: SetTextValue has already handed the text to the window,
    // which shows it itself.
    case CM_TEXTCHANGED:
        return;
    case WM_LBUTTONDOWN:
    case WM_LBUTTONUP:
    case WM_LBUTTONDBLCLK:
    case WM_RBUTTONDOWN:
    case WM_RBUTTONUP:
    case WM_RBUTTONDBLCLK:
    case WM_MBUTTONDOWN:
    case WM_MBUTTONUP:
    case WM_MBUTTONDBLCLK:
    case WM_MOUSEMOVE:
        // A system control does its own part first (focus, capture, selection, the click notification),
        // so its events come in the order the user caused them.
        if (HasSystemProc())
            DefaultHandler(Message);
        TControl::Dispatch(Message);
        return;
    case CN_CTLCOLORMSGBOX:
    case CN_CTLCOLOREDIT:
    case CN_CTLCOLORLISTBOX:
    case CN_CTLCOLORBTN:
    case CN_CTLCOLORDLG:
    case CN_CTLCOLORSCROLLBAR:
    case CN_CTLCOLORSTATIC:
        return CNCtlColor(Message);
    case CM_FOCUSCHANGED:
        Broadcast(Message);
        return;
    default:
        // Notifications and colour requests of a child window go to its control first.
        if (!ReflectToChild(Message))
            TControl::Dispatch(Message);
    }
}

void TWinControl::DefaultHandler(TMessage& Message) {
    if (!fHandle) {
        TControl::DefaultHandler(Message);
        return;
    }
    // Numbers from CM_BASE up are the library's own messages, which mean nothing to a window
    // procedure, so they end here with Result as it is.
    if (Message.Msg >= CM_BASE)
        return;
    Message.Result = ::CallWindowProcA(fDefWndProc ? fDefWndProc : &::DefWindowProcA, fHandle, Message.Msg,
                                       Message.WParam, Message.LParam);
}

namespace {

// The window a structure-carrying notification names; null when the message carries no structure.
template <class TStruct> HWND ItemWindow(std::intptr_t LParam, HWND TStruct::*Field) noexcept {
    const auto* Data = reinterpret_cast<const TStruct*>(LParam);
    return Data ? Data->*Field : nullptr;
}

} // namespace

// The system sends a control's notifications to its parent window. This returns them to the
// control as CN_BASE plus the message number, and says whether the message is thereby dealt with.
bool TWinControl::ReflectToChild(TMessage& Message) {
    HWND Child = nullptr;
    switch (Message.Msg) {
    case WM_COMMAND:
    case WM_HSCROLL:
    case WM_VSCROLL:
    case WM_CTLCOLORMSGBOX:
    case WM_CTLCOLOREDIT:
    case WM_CTLCOLORLISTBOX:
    case WM_CTLCOLORBTN:
    case WM_CTLCOLORDLG:
    case WM_CTLCOLORSCROLLBAR:
    case WM_CTLCOLORSTATIC:
    case WM_VKEYTOITEM:
    case WM_CHARTOITEM:
        Child = reinterpret_cast<HWND>(Message.LParam);
        break;
    case WM_NOTIFY:
        Child = ItemWindow(Message.LParam, &NMHDR::hwndFrom);
        break;
    case WM_DRAWITEM:
        Child = ItemWindow(Message.LParam, &DRAWITEMSTRUCT::hwndItem);
        break;
    case WM_DELETEITEM:
        Child = ItemWindow(Message.LParam, &DELETEITEMSTRUCT::hwndItem);
        break;
    case WM_COMPAREITEM:
        Child = ItemWindow(Message.LParam, &COMPAREITEMSTRUCT::hwndItem);
        break;
    case WM_MEASUREITEM:
        // This structure has no window field, merely the identifier given in CreateWindowHandle,
        // so the child is looked up by that number.
        if (const auto* Measure = reinterpret_cast<const MEASUREITEMSTRUCT*>(Message.LParam); Measure && fHandle)
            Child = ::GetDlgItem(fHandle, static_cast<int>(Measure->CtlID));
        break;
    }
    // A menu command and a window's own scroll bar carry no window in LParam. They end with null
    // here and stay with this control.
    TWinControl* Target = Child && Child != fHandle ? FindControl(Child) : nullptr;
    if (!Target)
        return false;
    Message.Result = Target->Perform(CN_BASE + Message.Msg, Message.WParam, Message.LParam);
    // A child that chooses no colours leaves them to the default handling.
    bool ColorMessage = Message.Msg >= WM_CTLCOLORMSGBOX && Message.Msg <= WM_CTLCOLORSTATIC;
    return !(ColorMessage && Message.Result == 0);
}

void TWinControl::WMSize(TMessage& Message) {
    // The default handling goes first, so that a system control has laid itself out for the new
    // size before children are aligned in it and OnResize runs.
    DefaultHandler(Message);
    if (fHandle)
        UpdateBounds();
    Realign();
    Resize();
}

void TWinControl::WMWindowPosChanged(TMessage& Message) {
    // The bounds are updated first because the default handling of this message sends WM_SIZE and
    // WM_MOVE. A minimised window reports the place of its icon, which must not replace the real
    // bounds.
    if (fHandle && !::IsIconic(fHandle))
        UpdateBounds();
    DefaultHandler(Message);
}

void TWinControl::CMFontChanged(TMessage&) {
    ApplyFont();
    NotifyControls(CM_PARENTFONTCHANGED);
    Invalidate();
}

void TWinControl::CMColorChanged(TMessage&) {
    // The brush is made on first use with the colour of that moment, so only one that already
    // exists has to be changed.
    if (fBrush)
        fBrush->SetColor(Color());
    NotifyControls(CM_PARENTCOLORCHANGED);
    Invalidate();
}

TBrush* TWinControl::Brush() {
    if (!fBrush) {
        fBrush = std::make_unique<TBrush>();
        fBrush->SetColor(Color());
    }
    return fBrush.get();
}

void TWinControl::CNCtlColor(TMessage& Message) {
    auto DC = reinterpret_cast<HDC>(Message.WParam);
    ::SetTextColor(DC, SysColorToRGB(Font()->Color()));
    ::SetBkColor(DC, SysColorToRGB(Color()));
    // The system goes on using the brush after this returns, so it has to be the one kept in the
    // control. A Result other than 0 also tells ReflectToChild that the colours have been chosen.
    Message.Result = reinterpret_cast<std::intptr_t>(Brush()->Handle());
}

void TWinControl::CMEnabledChanged(TMessage&) {
    // The focus is given up before the window is disabled, since a disabled window that keeps it
    // would leave the keyboard without effect.
    if (!Enabled() && Focused())
        if (TCustomForm* Form = GetParentForm(this); Form && Form != this)
            Form->SetActiveControl(nullptr);
    if (fHandle)
        ::EnableWindow(fHandle, Enabled());
    Invalidate();
}

// --- TWinControl: painting -----------------------------------------------------------------------------

void TWinControl::ShowControl(TControl*) {
    if (fParent)
        fParent->ShowControl(this);
}

namespace {

// A memory context holding a bitmap in the screen's format of at least a given size, for a double-buffered paint.
// Under Wine making a bitmap for a window's context checks the display settings, and so does every selecting of
// one into a memory context (three server requests each): a buffer made for each paint cost the status bar six
// requests at every tick of its clock. The thread's one buffer is therefore kept between paints and only grown; a
// paint inside another's gets a buffer of its own. What a paint leaves selected or set in the context is undone at
// its end, so the next paint starts from the context as made.
class TPaintBuffer {
public:
    TPaintBuffer(int Width, int Height) {
        TKept& Kept = ThreadBuffer();
        // A paint may run inside another, for example when a control prints a double-buffered one.
        // The kept buffer still holds the outer picture then, so the inner paint gets its own.
        if (Kept.InUse) {
            fOwn.emplace(Width, Height);
            fDC = fOwn->DC;
            return;
        }
        // Each side grows separately and does not shrink: a kept 800 by 100 asked for 200 by 300
        // becomes 800 by 300. The buffer is thus often larger than the window, and WMPaint copies
        // just the client area.
        if (Kept.Width < Width || Kept.Height < Height)
            Kept.Grow(std::max(Width, Kept.Width), std::max(Height, Kept.Height));
        fDC = Kept.DC;
        // Marked as used after Grow has succeeded. If Grow throws, the destructor does not run and
        // the mark would stay set for good.
        Kept.InUse = true;
        fSaved = ::SaveDC(fDC);
    }
    ~TPaintBuffer() {
        if (fOwn)
            return;
        ::RestoreDC(fDC, fSaved);
        ThreadBuffer().InUse = false;
    }
    TPaintBuffer(const TPaintBuffer&) = delete;
    TPaintBuffer& operator=(const TPaintBuffer&) = delete;
    operator HDC() const noexcept { return fDC; }

private:
    struct TBuffer {
        HDC DC = nullptr;
        HBITMAP Bitmap = nullptr;
        HGDIOBJ Original = nullptr;

        TBuffer() = default;
        TBuffer(int Width, int Height) { Make(Width, Height); }
        ~TBuffer() { Free(); }
        TBuffer(const TBuffer&) = delete;
        TBuffer& operator=(const TBuffer&) = delete;

        void Make(int Width, int Height) {
            DC = ::CreateCompatibleDC(nullptr);
            Bitmap = DC ? CreateScreenFormatBitmap(Width, Height) : nullptr;
            if (!Bitmap) {
                // The destructor does not run for an object whose constructor throws, so a context
                // already created is released here.
                Free();
                throw EOutOfResources("Out of system resources");
            }
            Original = ::SelectObject(DC, Bitmap);
        }
        // A bitmap cannot be deleted while it is selected, so the original one goes back first.
        // Each step checks for null, which lets this run on a half-made or an empty buffer.
        void Free() noexcept {
            if (Original)
                ::SelectObject(DC, Original);
            if (Bitmap)
                ::DeleteObject(Bitmap);
            if (DC)
                ::DeleteDC(DC);
            DC = nullptr;
            Bitmap = nullptr;
            Original = nullptr;
        }
    };
    struct TKept : TBuffer {
        int Width = 0, Height = 0;
        bool InUse = false;

        void Grow(int NewWidth, int NewHeight) {
            Free();
            // If Make throws, the size must not still describe the buffer just freed. Zero makes
            // the next paint with a real area build a new one.
            Width = Height = 0;
            Make(NewWidth, NewHeight);
            Width = NewWidth;
            Height = NewHeight;
        }
    };
    static TKept& ThreadBuffer() {
        thread_local TKept Kept;
        return Kept;
    }

    HDC fDC = nullptr;
    int fSaved = 0;
    std::optional<TBuffer> fOwn;
};

} // namespace

void TWinControl::WMPaint(TMessage& Message) {
    // A context in WParam means that someone else, such as a printing parent, decides where to
    // draw. BeginPaint is left out, as nothing of this window's own invalid area is being dealt
    // with.
    if (Message.WParam) {
        PaintHandler(reinterpret_cast<HDC>(Message.WParam));
        return;
    }
    PAINTSTRUCT Paint{};
    const HDC DC = ::BeginPaint(fHandle, &Paint);
    // EndPaint must follow BeginPaint even when a Paint handler throws, and the guard sees to it
    // on each way out of this method.
    const TScopeGuard EndPaint([&] { ::EndPaint(fHandle, &Paint); });
    if (!fDoubleBuffered) {
        PaintHandler(DC);
        return;
    }
    RECT Client{};
    ::GetClientRect(fHandle, &Client);
    if (Client.right <= 0 || Client.bottom <= 0)
        return;
    const TPaintBuffer Buffer(Client.right, Client.bottom);
    const HDC MemDC = Buffer;
    // The same context in both parameters tells the erase handler that this erase is the buffer's own.
    Perform(WM_ERASEBKGND, reinterpret_cast<std::uintptr_t>(MemDC), reinterpret_cast<std::intptr_t>(MemDC));
    PaintHandler(MemDC);
    ::BitBlt(DC, 0, 0, Client.right, Client.bottom, MemDC, 0, 0, SRCCOPY);
}

// The window's own content comes first and the graphic children are drawn over it. The guard's
// scope ends in between, so a pen, clip or origin left by the first part does not affect the
// children.
void TWinControl::PaintHandler(HDC DC) {
    {
        detail::TDCStateGuard State(DC);
        PaintWindow(DC);
    }
    PaintControls(DC, nullptr);
}

void TWinControl::PaintWindow(HDC DC) {
    // A system control draws itself when its procedure gets WM_PAINT with a context in WParam. It
    // is called through DefaultHandler, since WMPaint would lead straight back here.
    if (fDefWndProc && fDefWndProc != &::DefWindowProcA) {
        TMessage Paint{WM_PAINT, reinterpret_cast<std::uintptr_t>(DC), 0, 0};
        DefaultHandler(Paint);
    }
}

void TWinControl::PaintControls(HDC DC, TControl* First) {
    auto Start = First ? std::find(fControls.begin(), fControls.end(), First) : fControls.begin();
    RECT Clip;
    bool HasClip = ::GetClipBox(DC, &Clip) != NULLREGION;
    for (auto It = Start; It != fControls.end(); ++It) {
        TControl* Child = *It;
        // Children with windows get their own paint messages, so just the graphic ones are drawn
        // here, from the back to the front.
        if (Is<TWinControl>(Child) || !Child->Visible())
            continue;
        RECT Bounds{Child->fLeft, Child->fTop, Child->fLeft + Child->fWidth, Child->fTop + Child->fHeight};
        RECT Overlap;
        // A child wholly outside the area being painted is skipped, which saves its Paint call. An
        // empty clip skips them all.
        if (!HasClip || !::IntersectRect(&Overlap, &Bounds, &Clip))
            continue;
        detail::TDCStateGuard State(DC);
        detail::OffsetAndClip(DC, Child->fLeft, Child->fTop, Child->fWidth, Child->fHeight);
        Child->Perform(WM_PAINT, reinterpret_cast<std::uintptr_t>(DC));
    }
}

// A child window of the library's own classes without a border, an edge or scroll bars has no non-client area, and
// the system's painting of it draws nothing there; under Wine it still costs a dozen requests to the server (the
// window's visible region, the display settings for its DPI, its theme), for each of the first screen's windows.
void TWinControl::WMNCPaint(TMessage& Message) {
    constexpr LONG_PTR FrameStyles = WS_BORDER | WS_DLGFRAME | WS_THICKFRAME | WS_HSCROLL | WS_VSCROLL;
    constexpr LONG_PTR FrameExStyles = WS_EX_CLIENTEDGE | WS_EX_STATICEDGE | WS_EX_WINDOWEDGE | WS_EX_DLGMODALFRAME;
    const LONG_PTR Style = ::GetWindowLongPtrA(fHandle, GWL_STYLE);
    const LONG_PTR ExStyle = ::GetWindowLongPtrA(fHandle, GWL_EXSTYLE);
    if (fDefWndProc == &::DefWindowProcA && (Style & WS_CHILD) && !(Style & FrameStyles) &&
        !(ExStyle & FrameExStyles)) {
        Message.Result = 0;
        return;
    }
    DefaultHandler(Message);
    // A themed system control (an edit) paints its frame by filling its whole window through a window DC, which
    // does not leave out child windows: the windows placed in it are painted again over that fill.
    if (HasSystemProc())
        for (TControl* Child : fControls)
            if (auto* WinChild = As<TWinControl>(Child); WinChild && WinChild->HandleAllocated())
                ::RedrawWindow(WinChild->fHandle, nullptr, nullptr,
                               RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN);
}

void TWinControl::WMEraseBkgnd(TMessage& Message) {
    // The erase that BeginPaint sends is answered with 1 and nothing drawn, as the finished buffer
    // will cover the window and erasing it first would flicker. WMPaint passes its memory context
    // in both parameters, and that erase goes on to fill the buffer.
    if (fDoubleBuffered && Message.WParam != static_cast<std::uintptr_t>(Message.LParam)) {
        Message.Result = 1;
        return;
    }
    if (fDefWndProc && fDefWndProc != &::DefWindowProcA) {
        DefaultHandler(Message);
        return;
    }
    TBrush Brush;
    Brush.SetColor(Color());
    RECT R;
    ::GetClipBox(reinterpret_cast<HDC>(Message.WParam), &R);
    ::FillRect(reinterpret_cast<HDC>(Message.WParam), &R, Brush.Handle());
    Message.Result = 1;
}

void TWinControl::PaintTo(HDC DC, int X, int Y) {
    HWND Window = Handle();
    detail::TDCStateGuard State(DC);
    detail::OffsetAndClip(DC, X, Y, fWidth, fHeight);
    RECT WindowRect;
    ::GetWindowRect(Window, &WindowRect);
    POINT Client{0, 0};
    ::ClientToScreen(Window, &Client);
    // The client area starting elsewhere than the window means that there is a frame to draw.
    // Without one this step is skipped.
    if (Client.x != WindowRect.left || Client.y != WindowRect.top)
        Perform(WM_PRINT, reinterpret_cast<std::uintptr_t>(DC), PRF_NONCLIENT);
    TRect ClientArea = ClientRect();
    // This offset comes on top of the one above and leads from the window's corner to its client
    // area. With the window at 100,100 and the client area at 102,102 it is 2,2. Children are
    // placed from there.
    detail::OffsetAndClip(DC, Client.x - WindowRect.left, Client.y - WindowRect.top, ClientArea.Width(),
                          ClientArea.Height());
    Perform(WM_ERASEBKGND, reinterpret_cast<std::uintptr_t>(DC));
    Perform(WM_PRINTCLIENT, reinterpret_cast<std::uintptr_t>(DC), PRF_CLIENT);
    // Printing reaches one window at a time, so the child windows are drawn over their parent
    // explicitly, each with its own saved state.
    for (TControl* Child : fControls)
        if (auto* WinChild = As<TWinControl>(Child); WinChild && WinChild->Visible())
            WinChild->PaintTo(DC, WinChild->fLeft, WinChild->fTop);
}

void TWinControl::Invalidate() {
    if (fHandle)
        ::InvalidateRect(fHandle, nullptr, !fControlStyle.Contains(csOpaque));
}

void TWinControl::Update() {
    // Has the waiting paint done before the call returns, where Invalidate alone leaves it until
    // the message loop gets to it.
    if (fHandle)
        ::UpdateWindow(fHandle);
}

void TWinControl::Repaint() {
    Invalidate();
    Update();
}

// --- Painted controls ------------------------------------------------------------------------------------

TCustomControl::TCustomControl(TComponent* AOwner) : TWinControl(AOwner), fCanvas(std::make_unique<TCanvas>()) {}

TCustomControl::~TCustomControl() = default;

void TCustomControl::PaintWindow(HDC DC) {
    // The canvas draws on this context just while the binding lives, so Paint is where to use it.
    // No default procedure is called, so the whole content is up to Paint.
    detail::TCanvasBinding Binding(*fCanvas, DC);
    Paint();
}

// --- Control canvas ------------------------------------------------------------------------------------

TControlCanvas::~TControlCanvas() {
    FreeHandle();
}

void TControlCanvas::SetControl(TWinControl* Value) {
    if (fControl == Value)
        return;
    // The context in hand belongs to the old control's window and is given back before the control
    // changes.
    FreeHandle();
    fControl = Value;
}

void TControlCanvas::CreateHandle() {
    if (!fControl)
        return;
    // The window is kept next to its context because ReleaseDC needs the same one, and the control
    // may have no window or another by then.
    fWindow = fControl->Handle();
    fWindowDC = ::GetDCEx(fWindow, nullptr, DCX_CACHE | DCX_CLIPSIBLINGS);
    if (!fWindowDC)
        throw EOutOfResources(Format("Cannot get a device context of %s", {fControl->ClassName()}));
    SetHandle(fWindowDC);
    // From now on the context is released at the end of the outermost message or when the window
    // goes, unless the canvas is locked at that moment.
    HeldCanvases().push_back(this);
}

void TControlCanvas::FreeHandle() {
    if (!fWindowDC)
        return;
    // The canvas may have been given another handle meanwhile. It is only cleared when it is still
    // the one about to be released.
    if (CurrentHandle() == fWindowDC)
        SetHandle(nullptr);
    ::ReleaseDC(fWindow, fWindowDC);
    fWindowDC = nullptr;
    fWindow = nullptr;
    auto& Held = HeldCanvases();
    Held.erase(std::remove(Held.begin(), Held.end(), this), Held.end());
}

TGraphicControl::TGraphicControl(TComponent* AOwner) : TControl(AOwner), fCanvas(std::make_unique<TCanvas>()) {}

TGraphicControl::~TGraphicControl() = default;

// PaintControls and PaintTo send WM_PAINT with a context whose origin and clip are already set to
// this control, so Paint can draw from 0,0.
void TGraphicControl::Dispatch(TMessage& Message) {
    if (Message.Msg == WM_PAINT && Message.WParam) {
        detail::TCanvasBinding Binding(*fCanvas, reinterpret_cast<HDC>(Message.WParam));
        Paint();
        return;
    }
    TControl::Dispatch(Message);
}
