// The edit item and its viewer: measuring and classic painting of the box, and the in-place edit control with
// the small message loop that runs it inside the menu loop.
#include "toolbars/BarExtItems.h"

#include "platform/core/Format.h"
#include "platform/core/Properties.h"
#include "platform/core/ScopeGuard.h"
#include "platform/core/Strings.h"
#include "toolbars/BarCommonWin32.h"
#include "toolbars/BarItemPopup.h"
#include "toolbars/Win32Helpers.h"

#include <memory>

namespace {

// ecNormal, or a value outside the enumeration, returns the text unchanged.
AnsiString ConvertCase(const AnsiString& Value, TEditCharCase CharCase) {
    switch (CharCase) {
    case ecUpperCase:
        return AnsiUpperCase(Value);
    case ecLowerCase:
        return AnsiLowerCase(Value);
    case ecNormal:
        break;
    }
    return Value;
}

bool IsMouseButtonMessage(UINT Msg) noexcept {
    // Each range runs from a button's down message to the last double-click, so releases count
    // too. The client and non-client ranges are separate, and the extra buttons have their own
    // because their codes do not follow on directly. Moves and the wheel fall outside.
    return (Msg >= WM_LBUTTONDOWN && Msg <= WM_MBUTTONDBLCLK) || (Msg >= WM_XBUTTONDOWN && Msg <= WM_XBUTTONDBLCLK) ||
           (Msg >= WM_NCLBUTTONDOWN && Msg <= WM_NCMBUTTONDBLCLK) ||
           (Msg >= WM_NCXBUTTONDOWN && Msg <= WM_NCXBUTTONDBLCLK);
}

bool IsMouseMessage(UINT Msg) noexcept {
    return IsMouseButtonMessage(Msg) || Msg == WM_MOUSEMOVE || Msg == WM_NCMOUSEMOVE || Msg == WM_MOUSEWHEEL;
}

// Alt with a numeric-pad digit types a character by its code, so those keys keep the edit going.
bool IsNumericPadDigitScanCode(LPARAM LParam) noexcept {
    // Bits 16 to 23 of a key message's LParam hold the scan code; an LParam of 0x00470001 gives
    // 0x47.
    const UINT ScanCode = (static_cast<UINT>(LParam) >> 16) & 0xFF;
    // Scan codes are compared rather than virtual keys, because the same pad key reports a
    // different virtual key when Num Lock is off.
    for (UINT Key = VK_NUMPAD0; Key <= VK_NUMPAD9; ++Key)
        if (::MapVirtualKeyA(Key, 0) == ScanCode)
            return true;
    return false;
}

bool IsOverControl(HWND Control) noexcept {
    POINT P{};
    if (!::GetCursorPos(&P))
        return false;
    // The window is looked up by screen position, so the answer does not depend on which window
    // holds the mouse capture. That matters to EditLoop, which asks while the capture may be set.
    const HWND Under = ::WindowFromPoint(P);
    return Under && (Under == Control || ::IsChild(Control, Under));
}

int CaptionWidth(HDC DC, const AnsiString& Caption) {
    return MeasureTextWidth(DC, Caption, true);
}

} // namespace

// --- Item ---------------------------------------------------------------------------------------------------------

TBarEditItem::TBarEditItem(TComponent* AOwner) : TBarCustomItem(AOwner) {}

void TBarEditItem::SetText(const AnsiString& Value) {
    // Conversion comes before the comparison, so under ecUpperCase setting "abc" over a stored
    // "ABC" announces nothing.
    const AnsiString Converted = ConvertCase(Value, fCharCase);
    if (Converted == fText)
        return;
    fText = Converted;
    Change(false);
}

void TBarEditItem::SetCharCase(TEditCharCase Value) {
    if (Value == fCharCase)
        return;
    fCharCase = Value;
    // Runs the stored text through the new case, and SetText announces a change only if the
    // letters differ. Going back to ecNormal does not bring back the earlier spelling.
    SetText(fText);
}

void TBarEditItem::SetEditCaption(const AnsiString& Value) {
    if (Value == fEditCaption)
        return;
    fEditCaption = Value;
    Change(true);
}

void TBarEditItem::SetEditOptions(TBarEditItemOptions Value) {
    if (Value == fEditOptions)
        return;
    fEditOptions = Value;
    Change(true);
    // The options take part in choosing the viewer class, so existing viewers may now be of the
    // wrong one; ViewerNeedsRecreating makes that comparison.
    NotifyChange(ickRecreateViewer, -1, this);
}

void TBarEditItem::SetEditWidth(int Value) {
    if (Value == fEditWidth)
        return;
    fEditWidth = Value;
    Change(true);
}

void TBarEditItem::SetMaxLength(int Value) {
    if (Value == fMaxLength)
        return;
    // The limit is handed to the edit control when CreateEditControl builds it. SetText does not
    // shorten text to it, and an edit already running keeps the limit it started with.
    fMaxLength = Value;
    Change(false);
}

TBarItemViewerClass TBarEditItem::GetItemViewerClass(TBarView* View) {
    // In a vertical view the item gets the inherited viewer, without an edit box, unless
    // tboUseEditWhenVertical is set.
    if (fEditOptions.Contains(tboUseEditWhenVertical) || View->Orientation() != tbvoVertical)
        return TBarClassRef<TBarItemViewer, TBarView*, TBarCustomItem*, int>::Of<TBarEditItemViewer>();
    return TBarCustomItem::GetItemViewerClass(View);
}

bool TBarEditItem::ViewerNeedsRecreating(TBarItemViewer* Viewer) {
    return Viewer->ClassType() != GetItemViewerClass(Viewer->View())->Class;
}

void TBarEditItem::DoBeginEdit(TBarEditItemViewer* Viewer) {
    // RunEdit calls this once the control exists but before it is shown, so a handler can adjust
    // it unseen.
    if (OnBeginEdit)
        OnBeginEdit(this, Viewer, Viewer->EditControl());
}

QUILL_PUBLISHED(TBarEditItem, Property("CharCase", &TBarEditItem::CharCase, &TBarEditItem::SetCharCase),
                Property("EditCaption", &TBarEditItem::EditCaption, &TBarEditItem::SetEditCaption),
                Property("EditOptions", &TBarEditItem::EditOptions, &TBarEditItem::SetEditOptions),
                Property("EditWidth", &TBarEditItem::EditWidth, &TBarEditItem::SetEditWidth),
                Property("MaxLength", &TBarEditItem::MaxLength, &TBarEditItem::SetMaxLength),
                Property("Text", &TBarEditItem::Text, &TBarEditItem::SetText),
                Property("OnAcceptText", &TBarEditItem::OnAcceptText),
                Property("OnBeginEdit", &TBarEditItem::OnBeginEdit));

// --- Viewer: measuring and painting --------------------------------------------------------------------------------

TBarEditItemViewer::~TBarEditItemViewer() {
    // The control is created without an owner, so the viewer has to free it. RunEdit resets the
    // pointer to null after each edit, which makes this delete harmless then.
    delete fEditControl;
}

bool TBarEditItemViewer::CaptionShown() {
    return !IsToolbarStyle() && !EditItem()->EditCaption().empty();
}

AnsiString TBarEditItemViewer::GetCaptionText() {
    return EditItem()->EditCaption();
}

// The box takes the text height plus 7. A shown caption adds its width plus 10: a 64 wide box with
// a 50 wide caption gives 124. The caption needs the text height plus a quarter, rounded up, which
// wins only for tall fonts: height 13 gives max(20, 17) = 20, height 32 gives max(39, 40) = 40.
void TBarEditItemViewer::CalcSize(TCanvas* Canvas, int& Width, int& Height) {
    const int H = TextHeightOfDC(Canvas->Handle());
    Width = EditItem()->EditWidth();
    Height = H + 7;
    if (CaptionShown()) {
        Width += CaptionWidth(Canvas->Handle(), EditItem()->EditCaption()) + 10;
        Height = std::max(H + 7, H + (H + 3) / 4);
    }
}

int TBarEditItemViewer::CaptionWidthOnScreen() {
    TCanvas Screen;
    const HDC DC = ::GetDC(nullptr);
    // The guard returns the screen DC even if measuring throws.
    const TScopeGuard Release([&]() noexcept { ::ReleaseDC(nullptr, DC); });
    Screen.SetHandle(DC);
    Screen.SetFont(View()->ViewFont());
    const int Width = CaptionWidth(Screen.Handle(), EditItem()->EditCaption());
    // The canvas lets go of the DC before the guard releases it; the guard runs ahead of the
    // canvas's own destructor.
    Screen.SetHandle(nullptr);
    return Width;
}

void TBarEditItemViewer::GetEditRect(TRect& Rect) {
    Rect = BoundsRect();
    // The 10 must match the gap used by CalcSize and Paint, or the edit control would not lie over
    // the painted box.
    if (!View()->IsToolbar() && !EditItem()->EditCaption().empty())
        Rect.Left += CaptionWidthOnScreen() + 10;
}

void TBarEditItemViewer::GetCursor(TPoint Point, HCURSOR& Cursor) {
    if (!Item()->Enabled())
        return;
    TRect R;
    GetEditRect(R);
    // Point is relative to the viewer, while the edit rectangle is in the view's coordinates, so
    // the viewer's origin is subtracted. The 2 pixel inset leaves out the border. With the viewer
    // at 100 to 224 and the box starting at 160, the I-beam shows from 62 up to 122.
    R = TRect(R.Left - BoundsRect().Left + 2, R.Top - BoundsRect().Top + 2, R.Right - BoundsRect().Left - 2,
              R.Bottom - BoundsRect().Top - 2);
    if (R.Contains(Point))
        Cursor = ::LoadCursorA(nullptr, IDC_IBEAM);
}

int TBarEditItemViewer::GetAccRole() {
    constexpr int RoleText = 42;
    return RoleText;
}

bool TBarEditItemViewer::GetAccValue(AnsiString& Value) {
    Value = EditItem()->Text();
    return true;
}

void TBarEditItemViewer::Paint(TCanvas* Canvas, const TRect& ClientRect, bool IsSelected, bool, bool Embossed) {
    const bool Enabled = Item()->Enabled();
    TRect Box = ClientRect;
    if (CaptionShown()) {
        const AnsiString& Caption = EditItem()->EditCaption();
        const int CW = CaptionWidth(Canvas->Handle(), Caption);
        TRect Area = ClientRect;
        // For a caption 50 wide the highlight covers 0 to 56, the text starts at 3 and the box at
        // 60, leaving a 4 pixel gap.
        Area.Right = Area.Left + CW + 6;
        if (IsSelected)
            Canvas->FillRect(Area);
        Area.Left += 3;
        Canvas->Brush()->SetStyle(bsClear);
        DrawItemCaption(Canvas, Area, Caption, Embossed && !Enabled, DT_VCENTER | DT_SINGLELINE);
        // The caption was drawn with a clear brush; the frame and fill below need a solid one.
        Canvas->Brush()->SetStyle(bsSolid);
        Box.Left = ClientRect.Left + CW + 4 + 6;
    }
    RECT Edge = barwin::ToRECT(Box);
    if (IsSelected && Enabled)
        ::DrawEdge(Canvas->Handle(), &Edge, BDR_SUNKENOUTER, BF_RECT);
    // The outermost pixel is kept for the sunken edge of a selected item, so the box does not
    // shift when selection changes. The frame, the fill and the text each sit one pixel further
    // in, which puts the text 3 pixels from the box's edge.
    TRect R(Box.Left + 1, Box.Top + 1, Box.Right - 1, Box.Bottom - 1);
    Canvas->Brush()->SetColor(Enabled ? clBtnFace : clWindow);
    Canvas->FrameRect(R);
    R = TRect(R.Left + 1, R.Top + 1, R.Right - 1, R.Bottom - 1);
    Canvas->Brush()->SetColor(Enabled ? clWindow : clBtnFace);
    Canvas->FillRect(R);
    R = TRect(R.Left + 1, R.Top + 1, R.Right - 1, R.Bottom - 1);
    Canvas->Brush()->SetStyle(bsClear);
    Canvas->Font()->SetColor(Enabled ? clWindowText : clGrayText);
    RECT Text = barwin::ToRECT(R);
    const AnsiString& Value = EditItem()->Text();
    ::DrawTextA(Canvas->Handle(), Value.c_str(), static_cast<int>(Value.size()), &Text, DT_SINGLELINE | DT_NOPREFIX);
    Canvas->Brush()->SetStyle(bsSolid);
}

// --- Viewer: mouse --------------------------------------------------------------------------------------------------

void TBarEditItemViewer::MouseDown(TShiftState Shift, int X, int Y, bool& MouseDownOnMenu) {
    if (!IsPtInButtonPart(X, Y))
        return TBarItemViewer::MouseDown(Shift, X, Y, MouseDownOnMenu);
    // Pressing on a disabled item ends the menu only in a top-level view that is not a popup. An
    // enabled item does nothing yet, as MouseUp starts its edit.
    if (!Item()->Enabled() && !View()->IsPopup() && !View()->ParentView())
        View()->EndMenuCancel();
}

// The edit starts on the release, so that no button message of the click is left to end it at once.
void TBarEditItemViewer::MouseUp(int X, int Y, bool MouseWasDownOnMenu) {
    if (!IsPtInButtonPart(X, Y))
        return TBarItemViewer::MouseUp(X, Y, MouseWasDownOnMenu);
    if (Item()->Enabled() && View()->MouseInSelected())
        View()->ExecuteSelected(true);
}

// --- Viewer: the in-place edit --------------------------------------------------------------------------------------

TBarEditControlClass TBarEditItemViewer::GetEditControlClass() {
    return TBarClassRef<TEdit, TComponent*>::Of<TEdit>();
}

// Blocks in RunEdit until the edit is over, then reads the close reason. Enter and Alt also end
// the menu, while Tab and Escape leave it running. Only Enter reports true.
bool TBarEditItemViewer::Execute() {
    TBarView* V = View();
    V->CancelChildPopups();
    RunEdit(V->GetCaptureWnd());
    if (fCloseReason == ecrEnter || fCloseReason == ecrAlt)
        V->EndMenuCancel();
    return fCloseReason == ecrEnter;
}

void TBarEditItemViewer::AcceptText(AnsiString Text) {
    // Without a handler the text is accepted. A handler that clears Accept leaves the item's text
    // as it was.
    bool Accept = true;
    if (EditItem()->OnAcceptText)
        EditItem()->OnAcceptText(this, Text, Accept);
    if (Accept)
        EditItem()->SetText(Text);
}

// Sits in front of the control's own window procedure. Tab, Enter and Escape are swallowed here,
// so the control never handles them as characters; the changed fCloseReason makes EditLoop stop
// after the dispatch. Tab and Enter accept the text at once, Escape drops it.
void TBarEditItemViewer::EditWndProc(TMessage& Message) {
    if (Message.Msg == WM_CHAR) {
        switch (Message.WParam) {
        case VK_TAB:
            fCloseReason = ecrTab;
            AcceptText(fEditControl->Text());
            return;
        case VK_RETURN:
            fCloseReason = ecrEnter;
            AcceptText(fEditControl->Text());
            return;
        case VK_ESCAPE:
            fCloseReason = ecrCancelled;
            return;
        default:
            break;
        }
    }
    fSavedEditProc(Message);
}

void TBarEditItemViewer::CreateEditControl(const TRect& Bounds) {
    // The smart pointer owns the control until setup is complete, so an exception on the way frees
    // it and leaves fEditControl unset.
    std::unique_ptr<TEdit> Edit(GetEditControlClass()->Create(nullptr));
    Edit->SetName(Format("%s_edit_control_%p", {ClassName(), static_cast<void*>(Edit.get())}));
    Edit->SetVisible(false);
    Edit->SetBorderStyle(bsNone);
    Edit->SetAutoSize(false);
    Edit->SetFont(View()->ViewFont());
    Edit->SetText(EditItem()->Text());
    Edit->SetCharCase(EditItem()->CharCase());
    Edit->SetMaxLength(EditItem()->MaxLength());
    Edit->SetBoundsRect(Bounds);
    // The old procedure must be saved before the replacement, because EditWndProc forwards to it,
    // including messages that arrive once the parent is set below.
    fSavedEditProc = Edit->WindowProc;
    Edit->WindowProc = {this, &TBarEditItemViewer::EditWndProc};
    Edit->SetParentWindow(static_cast<TWinControl*>(View()->Window())->Handle());
    Edit->SelectAll();
    fEditControl = Edit.release();
}

// Runs one whole edit: places the control over the box, loops until something ends the edit, then
// gives focus, capture and activation look back to the menu. An empty rectangle means no edit.
void TBarEditItemViewer::RunEdit(HWND CaptureWnd) {
    TRect R;
    GetEditRect(R);
    if (R.IsEmpty())
        return;
    HWND ActiveWnd = ::GetActiveWindow();
    const HWND FocusWnd = ::GetFocus();
    // The 3 pixel inset matches where Paint draws the text, so the text stays in place when the
    // edit begins.
    R = TRect(R.Left + 3, R.Top + 3, R.Right - 3, R.Bottom - 3);
    CreateEditControl(R);
    fCloseReason = ecrEditing;
    AnsiString Text = EditItem()->Text();
    {
        // Whatever ends the edit, the text is kept and the control goes.
        const TScopeGuard FreeControl([&]() noexcept {
            // The guard is noexcept, so an exception from reading the text must be caught here or
            // the program would terminate. Text then keeps the item's value copied above.
            try {
                Text = fEditControl->Text();
            } catch (...) {
            }
            delete fEditControl;
            fEditControl = nullptr;
        });
        EditItem()->DoBeginEdit(this);
        fEditControl->SetVisible(true);
        ::SetFocus(fEditControl->Handle());
        // If focusing the control activated another window, the earlier one is told to draw its
        // title bar as active still. Otherwise ActiveWnd is cleared, which skips the matching step
        // after the edit.
        if (::GetActiveWindow() != ActiveWnd)
            ::SendMessageA(ActiveWnd, WM_NCACTIVATE, TRUE, 0);
        else
            ActiveWnd = nullptr;
        EditLoop(CaptureWnd);
    }
    // The reason is still ecrEditing when no key ended the edit, for example after a click
    // elsewhere or a loss of focus. ExtendedAccept decides whether the text counts then. Tab and
    // Enter have already accepted theirs, and Escape and Alt set other reasons.
    if (fCloseReason == ecrEditing && EditItem()->ExtendedAccept())
        AcceptText(Text);
    const HWND ViewWnd = View()->Window()->Handle();
    ::RedrawWindow(ViewWnd, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ERASE);
    // No active window means that another thread's window is active, and focus and capture must
    // not be pulled back from it.
    if (::GetActiveWindow()) {
        ::SetFocus(FocusWnd);
        if (!::GetCapture())
            ::SetCapture(CaptureWnd);
    }
    // Lets the title bar show the window's real state again.
    if (ActiveWnd)
        ::SendMessageA(ActiveWnd, WM_NCACTIVATE, ::GetActiveWindow() == ActiveWnd, 0);
    // Puts the popup back on top without moving, resizing or activating it.
    if (Is<TBarPopupWindow>(View()->Window()))
        ::SetWindowPos(ViewWnd, HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    if (View()->State().Contains(vsInMenuLoop) && ::IsWindowVisible(ViewWnd))
        View()->NotifyFocusEvent();
    // The selection moves on only if the text was accepted by a reason that does not close the
    // menu, and the menu still holds the capture. Holding Shift goes backward; with no other
    // selectable item the selection stays.
    if ((fCloseReason & ecrClose) == 0 && ::GetCapture() == CaptureWnd && (fCloseReason & ecrAccepted) != 0) {
        const bool Backward = ::GetKeyState(VK_SHIFT) < 0;
        if (TBarItemViewer* Next = View()->NextSelectable(this, !Backward))
            View()->Select(Next, false);
    }
}

void TBarEditItemViewer::EditLoop(HWND CaptureWnd) {
    bool QuitSeen = false;
    WPARAM QuitCode = 0;
    // The loop's end steps run however it ends; a quit message met on the way reaches the outer loops.
    const TScopeGuard EndSteps([&]() noexcept {
        // Characters still queued from the edit must not reach the menu loop, which would take
        // them as its own keys.
        DiscardMessages(WM_CHAR, WM_DEADCHAR);
        DiscardMessages(WM_SYSCHAR, WM_SYSDEADCHAR);
        // Removing WM_QUIT from the queue used it up, so it is posted again with its exit code.
        if (QuitSeen)
            ::PostQuitMessage(static_cast<int>(QuitCode));
    });
    const HWND EditWnd = fEditControl->Handle();
    auto Editing = [&] {
        // Tested again for each message, since any dispatch can set a close reason, move the focus
        // or disable the item.
        return (fCloseReason & ecrEditing) && !QuitSeen && ::GetFocus() == EditWnd && Item()->Enabled();
    };
    bool FirstPass = true;
    while (Editing()) {
        // The first pass skips the wait because WaitMessage does not return for messages that were
        // already seen in the queue; they would sit there until new input came.
        if (!FirstPass)
            ::WaitMessage();
        FirstPass = false;
        MSG Msg;
        // The message is only looked at first. Where a case below returns, it stays queued, so the
        // menu loop can still act on the Alt combination or the click that ended the edit.
        while (Editing() && ::PeekMessageA(&Msg, nullptr, 0, 0, PM_NOREMOVE)) {
            switch (Msg.message) {
            case WM_SYSKEYDOWN:
                if (Msg.wParam != VK_MENU && Msg.wParam != VK_SHIFT && Msg.wParam != VK_KANJI &&
                    !IsNumericPadDigitScanCode(Msg.lParam)) {
                    fCloseReason = ecrAlt;
                    return;
                }
                break;
            case WM_SYSKEYUP:
                if (Msg.wParam == VK_MENU) {
                    fCloseReason = ecrAlt;
                    return;
                }
                break;
            case WM_MOUSEMOVE:
            case WM_NCMOUSEMOVE: {
                // Over the control the menu's capture is released so that the control receives the
                // mouse; elsewhere the menu takes it back, unless another window has it.
                const bool Over = IsOverControl(EditWnd);
                if (::GetCapture() == CaptureWnd && Over)
                    ::ReleaseCapture();
                else if (!::GetCapture() && !Over)
                    ::SetCapture(CaptureWnd);
                // Windows sends no WM_SETCURSOR while the mouse is captured, so the arrow is set
                // by hand.
                if (::GetCapture() == CaptureWnd)
                    ::SetCursor(::LoadCursorA(nullptr, IDC_ARROW));
                break;
            }
            default:
                // A button message for another window ends the edit with the reason still
                // ecrEditing, which leaves acceptance to RunEdit.
                if (IsMouseButtonMessage(Msg.message) && Msg.hwnd != EditWnd)
                    return;
                break;
            }
            // Now the message is taken out for real, filtered to the same code. Nothing may be
            // left by this time, and the loop then looks again. WM_QUIT passes any filter, so it
            // is tested after this call.
            if (!::PeekMessageA(&Msg, nullptr, Msg.message, Msg.message, PM_REMOVE))
                continue;
            if (Msg.message == WM_QUIT) {
                QuitSeen = true;
                QuitCode = Msg.wParam;
                return;
            }
            // Moves and wheel turns sent to the capture window are dropped, so the menu does not
            // follow the mouse during the edit.
            if (IsMouseMessage(Msg.message) && Msg.hwnd == CaptureWnd)
                continue;
            ::TranslateMessage(&Msg);
            ::DispatchMessageA(&Msg);
        }
    }
}
