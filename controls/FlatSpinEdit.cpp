// The flat number fields and the spin button.
#include "controls/FlatSpinEdit.h"

#include "platform/core/Properties.h"
#include "platform/core/Strings.h"

#include <algorithm>

namespace {

// The default arrow of a spin half: the program's bitmap resource when it has one, else a small black
// arrow on a background the glyph takes as transparent (its bottom-left pixel).
std::unique_ptr<TBitmap> DefaultArrow(const char* ResourceName) {
    auto Bitmap = std::make_unique<TBitmap>();
    HINSTANCE Module = ::GetModuleHandleA(nullptr);
    // The resource is looked up before it is loaded, so a program without it gets the arrow drawn
    // below.
    if (::FindResourceA(Module, ResourceName, MAKEINTRESOURCEA(2))) {
        Bitmap->LoadFromResourceName(Module, ResourceName);
        return Bitmap;
    }
    const bool Up = std::string_view(ResourceName) == "FLATSPINUP";
    Bitmap->SetSize(9, 6);
    TCanvas* Canvas = Bitmap->Canvas();
    Canvas->Brush()->SetColor(clOlive);
    Canvas->FillRect(Rect(0, 0, 9, 6));
    // Each row is two pixels wider than the one before, from 1 to 7. The up arrow has its tip at
    // (4, 1) and its base at Y 4 from X 1 to 7; the down arrow has its tip at Y 4 and its base at
    // Y 1. Rows 0 and 5 stay background, which keeps the bottom-left pixel (0, 5) free of black.
    for (int Row = 0; Row < 4; ++Row) {
        const int Y = Up ? 1 + Row : 4 - Row;
        for (int X = 4 - Row; X <= 4 + Row; ++X)
            Canvas->SetPixels(X, Y, clBlack);
    }
    return Bitmap;
}

// Measures on the screen DC, so no window is needed. If the metrics can't be read, the zeroed
// structure makes the result 0.
int TextHeightOf(HFONT Font) {
    HDC DC = ::GetDC(nullptr);
    TEXTMETRICA Metrics{};
    {
        // The inner scope ends the selection of Font before the DC is released.
        TSelectedObject Selected(DC, Font);
        ::GetTextMetricsA(DC, &Metrics);
    }
    ::ReleaseDC(nullptr, DC);
    return Metrics.tmHeight;
}

} // namespace

// --- TFlatSpinButton ------------------------------------------------------------------------------------------

TFlatSpinButton::TFlatSpinButton(TComponent* AOwner) : TWinControl(AOwner) {
    SetControlStyle(ControlStyle() - TControlStyle{csAcceptsControls, csSetCaption} +
                    TControlStyle{csFramed, csOpaque});
    fUpButton = MakeHalf("FLATSPINUP");
    fDownButton = MakeHalf("FLATSPINDOWN");
    // The focused half is set here and is only ever exchanged for the other one, so the key and
    // focus handlers use it without a null check.
    fFocusedButton = fUpButton;
    SetBounds(0, 0, 20, 25);
}

// Both halves share one click and one mouse handler, which tell them apart by Sender. The null
// bitmap passed to SetGlyph gives the half its default arrow.
TTimerSpeedButton* TFlatSpinButton::MakeHalf(const char* DefaultGlyph) {
    auto* Half = new TTimerSpeedButton(this);
    Half->SetTimeBtnState(TTimeBtnState{tbAllowTimer});
    Half->SetFlat(true);
    Half->SetTransparent(false);
    Half->OnClick = {this, &TFlatSpinButton::HalfClick};
    Half->OnMouseDown = {this, &TFlatSpinButton::HalfMouseDown};
    SetGlyph(Half, nullptr, DefaultGlyph);
    Half->SetParent(this);
    return Half;
}

// A bitmap from the caller leaves the image count as it is, so UpNumGlyphs or DownNumGlyphs must
// be set to match it. The default arrow is a single image and resets the count to 1.
void TFlatSpinButton::SetGlyph(TTimerSpeedButton* Half, TBitmap* Value, const char* DefaultGlyph) {
    if (Value) {
        Half->SetGlyph(Value);
        return;
    }
    Half->SetGlyph(DefaultArrow(DefaultGlyph).get());
    Half->SetNumGlyphs(1);
}

// Flat() reads the upper half only, so both halves must be set together.
void TFlatSpinButton::SetFlat(bool Value) {
    fUpButton->SetFlat(Value);
    fDownButton->SetFlat(Value);
}

// The notification is moved from the old control to the new one, so that Notification can clear
// the pointer when the control is destroyed. Without it HalfMouseDown would use a dangling
// pointer.
void TFlatSpinButton::SetFocusControl(TWinControl* Value) {
    if (fFocusControl)
        fFocusControl->RemoveFreeNotification(this);
    fFocusControl = Value;
    if (Value)
        Value->FreeNotification(this);
}

void TFlatSpinButton::Notification(TComponent* AComponent, TOperation Operation) {
    inherited::Notification(AComponent, Operation);
    if (Operation == opRemove && AComponent == fFocusControl)
        fFocusControl = nullptr;
}

// A width below 15 is raised to 15. The halves are laid out here as well as on WM_SIZE, since no
// such message comes while there is no window.
void TFlatSpinButton::SetBounds(int ALeft, int ATop, int AWidth, int AHeight) {
    inherited::SetBounds(ALeft, ATop, std::max(AWidth, 15), AHeight);
    LayoutHalves();
}

void TFlatSpinButton::Loaded() {
    inherited::Loaded();
    LayoutHalves();
}

// The halves share one pixel row, so their borders meet as a single line. At 20 by 25 the upper
// half takes rows 0 to 11 and the lower one starts at 11 with height 14, ending at 25.
void TFlatSpinButton::LayoutHalves() {
    if (!fUpButton || !fDownButton)
        return;
    const int W = Width(), H = Height();
    fUpButton->SetBounds(0, 0, W, H / 2);
    // Read back instead of reusing H / 2, so the lower half joins on even if the upper one took
    // another height.
    const int UpHeight = fUpButton->Height();
    fDownButton->SetBounds(0, UpHeight - 1, W, H - UpHeight + 1);
}

// The focus rectangle moves along only if the old half was showing it; a spin button without the
// focus changes its half without drawing one.
void TFlatSpinButton::SetFocusedButton(TTimerSpeedButton* Half) {
    if (Half == fFocusedButton)
        return;
    const bool ShowsFocus = fFocusedButton->TimeBtnState().Contains(tbFocusRect);
    fFocusedButton->SetTimeBtnState(fFocusedButton->TimeBtnState() - TTimeBtnState{tbFocusRect});
    fFocusedButton = Half;
    if (ShowsFocus)
        Half->SetTimeBtnState(Half->TimeBtnState() + TTimeBtnState{tbFocusRect});
}

void TFlatSpinButton::HalfMouseDown(TObject* Sender, TMouseButton Button, TShiftState, int, int) {
    if (Button != mbLeft)
        return;
    SetFocusedButton(static_cast<TTimerSpeedButton*>(Sender));
    // A FocusControl takes the focus in place of the spin button. If it is set but can't be
    // focused, the focus stays where it is; the spin button takes it only when there is no
    // FocusControl.
    if (fFocusControl && fFocusControl->TabStop() && fFocusControl->CanFocus()) {
        if (!fFocusControl->Focused())
            fFocusControl->SetFocus();
    } else if (!fFocusControl && TabStop() && !Focused() && CanFocus())
        SetFocus();
}

// Handlers get the spin button as Sender, not the half that was clicked.
void TFlatSpinButton::HalfClick(TObject* Sender) {
    TNotifyEvent& Event = Sender == fUpButton ? OnUpClick : OnDownClick;
    if (Event)
        Event(this);
}

void TFlatSpinButton::KeyDown(unsigned short& Key, TShiftState Shift) {
    switch (Key) {
    // Space clicks the half used last, while Up and Down first choose their half and then click
    // it. Key is not cleared, so the inherited handler still sees it.
    case VK_SPACE:
        fFocusedButton->Click();
        break;
    case VK_UP:
    case VK_DOWN:
        SetFocusedButton(Key == VK_UP ? fUpButton : fDownButton);
        fFocusedButton->Click();
        break;
    }
    inherited::KeyDown(Key, Shift);
}

void TFlatSpinButton::Dispatch(TMessage& Message) {
    switch (Message.Msg) {
    case WM_GETDLGCODE:
        // Without this answer a dialog would use the arrow keys to move the focus, and KeyDown
        // would not get them.
        Message.Result = DLGC_WANTARROWS;
        return;
    case WM_SETFOCUS:
    case WM_KILLFOCUS:
        inherited::Dispatch(Message);
        fFocusedButton->SetTimeBtnState(Message.Msg == WM_SETFOCUS
                                            ? fFocusedButton->TimeBtnState() + TTimeBtnState{tbFocusRect}
                                            : fFocusedButton->TimeBtnState() - TTimeBtnState{tbFocusRect});
        return;
    case WM_SIZE:
        inherited::Dispatch(Message);
        LayoutHalves();
        return;
    }
    inherited::Dispatch(Message);
}

QUILL_PUBLISHED(TFlatSpinButton, Property("UpGlyph", &TFlatSpinButton::UpGlyph, &TFlatSpinButton::SetUpGlyph),
                Property("DownGlyph", &TFlatSpinButton::DownGlyph, &TFlatSpinButton::SetDownGlyph),
                Property("UpNumGlyphs", &TFlatSpinButton::UpNumGlyphs, &TFlatSpinButton::SetUpNumGlyphs),
                Property("DownNumGlyphs", &TFlatSpinButton::DownNumGlyphs, &TFlatSpinButton::SetDownNumGlyphs),
                Property("Flat", &TFlatSpinButton::Flat, &TFlatSpinButton::SetFlat),
                Property("FocusControl", &TFlatSpinButton::FocusControl, &TFlatSpinButton::SetFocusControl),
                Property("OnUpClick", &TFlatSpinButton::OnUpClick),
                Property("OnDownClick", &TFlatSpinButton::OnDownClick));

// --- TCustomFlatFloatEdit -------------------------------------------------------------------------------------

TCustomFlatFloatEdit::TCustomFlatFloatEdit(TComponent* AOwner) : TCustomFlatEdit(AOwner), fSeparator(DecimalSeparator) {
    // The separator was copied from DecimalSeparator just before, so a later change of that global
    // does not affect this field.
    SetText(Formatted(fRange.MinValue));
}

// The text is the only store of the value. An empty field and a field holding MinValue give the
// same result here, which is why DoExit parses the text itself.
double TCustomFlatFloatEdit::Value() {
    double Result = 0;
    return ParseNumber(Text(), fSeparator, Result) ? Result : fRange.MinValue;
}

void TCustomFlatFloatEdit::SetValue(double AValue) {
    SetText(Formatted(fRange.Clamp(AValue)));
}

void TCustomFlatFloatEdit::SetDecimals(int AValue) {
    AValue = std::clamp(AValue, 0, 18);
    if (AValue == fDecimals)
        return;
    // The value has to be read before the count changes, because it is then written back with the
    // new one. Decimals cut off this way are lost: raising the count again does not bring them
    // back.
    const double Current = Value();
    fDecimals = AValue;
    SetValue(Current);
}

void TCustomFlatFloatEdit::SetAlignment(TAlignment AValue) {
    if (AValue == fAlignment)
        return;
    fAlignment = AValue;
    // The alignment is a window style set in CreateParams, so an existing window must be created
    // anew; otherwise the next creation picks it up.
    if (HandleAllocated())
        RecreateWnd();
}

void TCustomFlatFloatEdit::CreateParams(TCreateParams& Params) {
    inherited::CreateParams(Params);
    // Indexed by TAlignment in the order left, right, centre. The ES_ values run left, centre,
    // right, so the enum can't be used as the style directly.
    static constexpr DWORD AlignStyles[] = {ES_LEFT, ES_RIGHT, ES_CENTER};
    Params.Style |= AlignStyles[fAlignment];
}

void TCustomFlatFloatEdit::KeyPress(char& Key) {
    if (Key == '\n' || Key == '\r') {
        Key = 0;
        return;
    }
    // Escape restores the value DoEnter saved, then goes on as a control character to the
    // inherited handler below.
    if (Key == VK_ESCAPE) {
        SetValue(fOldValue);
        SelectAll();
    }
    // Control characters such as Backspace skip the number filter. The cast keeps characters above
    // 127, negative where char is signed, from being taken for control characters.
    if (static_cast<unsigned char>(Key) < ' ') {
        inherited::KeyPress(Key);
        return;
    }
    if (!IsNumericKey(Key, fSeparator)) {
        inherited::KeyPress(Key);
        Key = 0;
        return;
    }
    const AnsiString Current = Text();
    const TNumericKeyVerdict Verdict =
        FilterNumericKey(Key, {Current, SelStart(), SelLength(), fSeparator, fDecimals, fRange.MinValue});
    switch (Verdict.Action) {
    case TNumericKeyVerdict::Drop:
        Key = 0;
        break;
    // The filter has already worked out the whole new text, so Key is cleared to keep the edit
    // from typing the character as well. The caret is set after the text, since setting the text
    // moves it.
    case TNumericKeyVerdict::Replace:
        SetText(Verdict.Text);
        SetSelStart(Verdict.SelStart);
        SetSelLength(Verdict.SelLength);
        Key = 0;
        break;
    case TNumericKeyVerdict::Type:
        inherited::KeyPress(Key);
        break;
    }
}

void TCustomFlatFloatEdit::DoEnter() {
    // Saved before the inherited call, so a value set by an enter handler does not change what
    // Escape restores. A text that is no number is saved as MinValue.
    fOldValue = Value();
    inherited::DoEnter();
}

void TCustomFlatFloatEdit::DoExit() {
    inherited::DoExit();
    double Entered = 0;
    // An entry out of range, an emptied field included, stays as typed, and the focus goes where the user sent
    // it. Put back or filled in silently, a number the user never typed would be taken for the user's by the very
    // click that took the focus from here (a dialog's Ok); the dialog names the field when it is confirmed.
    if (!ParseNumber(Text(), fSeparator, Entered) || !fRange.Contains(Entered)) {
        if (OnOutOfRange)
            OnOutOfRange(this);
        return;
    }
    SetValue(Entered);
    inherited::DoExit();
}

// --- TCustomFlatFloatSpinEdit ---------------------------------------------------------------------------------

TCustomFlatFloatSpinEdit::TCustomFlatFloatSpinEdit(TComponent* AOwner) : TCustomFlatFloatEdit(AOwner) {
    SetControlStyle(ControlStyle() - TControlStyle{csSetCaption});
    fButton = new TFlatSpinButton(this);
    fButton->SetBounds(0, 0, 15, 17);
    // With the edit as FocusControl, a click on a half puts the focus in the edit instead of on
    // the button.
    fButton->SetFocusControl(this);
    fButton->OnUpClick = {this, &TCustomFlatFloatSpinEdit::UpClick};
    fButton->OnDownClick = {this, &TCustomFlatFloatSpinEdit::DownClick};
    fButton->SetParent(this);
    SetWidth(75);
}

void TCustomFlatFloatSpinEdit::UpClick(TObject*) {
    Step(fIncrement);
}

void TCustomFlatFloatSpinEdit::DownClick(TObject*) {
    Step(-fIncrement);
}

// The result is clamped by SetValue: with a maximum of 10 and an increment of 1, stepping up from
// 10 stays at 10. A text that is no number steps from MinValue, so with a minimum of 5 an empty
// field goes to 6.
void TCustomFlatFloatSpinEdit::Step(double By) {
    if (ReadOnly())
        ::MessageBeep(0);
    else
        SetValue(Value() + By);
}

void TCustomFlatFloatSpinEdit::KeyDown(unsigned short& Key, TShiftState Shift) {
    if (!fEditorEnabled)
        Key = 0;
    // The arrow keys take the same path as the button, so read-only and the bounds hold for them
    // too.
    if (Key == VK_UP)
        UpClick(this);
    else if (Key == VK_DOWN)
        DownClick(this);
    inherited::KeyDown(Key, Shift);
}

void TCustomFlatFloatSpinEdit::KeyPress(char& Key) {
    inherited::KeyPress(Key);
    if (!fEditorEnabled)
        Key = 0;
}

void TCustomFlatFloatSpinEdit::FlatChanged() {
    inherited::FlatChanged();
    fButton->SetFlat(Flat());
}

void TCustomFlatFloatSpinEdit::CreateParams(TCreateParams& Params) {
    inherited::CreateParams(Params);
    // The edit heeds a formatting rectangle only when it is multi-line, and SetEditRect depends on
    // that. WS_CLIPCHILDREN keeps the edit from painting over the button, its child window.
    Params.Style |= ES_MULTILINE | WS_CLIPCHILDREN;
}

void TCustomFlatFloatSpinEdit::CreateWnd() {
    inherited::CreateWnd();
    // The formatting rectangle belongs to the window and is lost with it, so each new window, such
    // as after SetAlignment, needs it again.
    SetEditRect();
}

// With a font height of 13, a system font height of 16 and 1-pixel borders this gives 13 + 3 + 4 +
// 2 = 22.
int TCustomFlatFloatSpinEdit::MinHeight() {
    const int FontHeight = TextHeightOf(Font()->Handle());
    const int SystemHeight = TextHeightOf(static_cast<HFONT>(::GetStockObject(SYSTEM_FONT)));
    return FontHeight + std::min(SystemHeight, FontHeight) / 4 + 4 * ::GetSystemMetrics(SM_CYBORDER) + 2;
}

void TCustomFlatFloatSpinEdit::SetEditRect() {
    if (!HandleAllocated())
        return;
    const TRect Client = ClientRect();
    // With a client width of 71 and a button of 15 the text ends at 54 and PlaceButton puts the
    // button at 55.
    TRect R = Rect(0, 0, Client.Width() - fButton->Width() - 2, Client.Height() + 1);
    ::SendMessageA(Handle(), EM_SETRECTNP, 0, reinterpret_cast<LPARAM>(&R));
}

void TCustomFlatFloatSpinEdit::PlaceButton() {
    const int Least = MinHeight();
    if (Height() < Least) {
        // The new height brings another WM_SIZE, which comes back here and places the button, so
        // this pass stops.
        SetHeight(Least);
        return;
    }
    fButton->SetBounds(ClientWidth() - fButton->Width() - 1, 0, fButton->Width(), Height() - 5);
    SetEditRect();
}

void TCustomFlatFloatSpinEdit::Dispatch(TMessage& Message) {
    switch (Message.Msg) {
    case WM_SIZE:
        // The inherited handler goes first, so PlaceButton works with the new size.
        inherited::Dispatch(Message);
        PlaceButton();
        return;
    case WM_CUT:
    case WM_PASTE:
        // Cut and paste can come from the edit's context menu without passing KeyPress, so they
        // are dropped here when typing is off or the field is read-only.
        if (fEditorEnabled && !ReadOnly())
            inherited::Dispatch(Message);
        return;
    case WM_GETDLGCODE:
        // The edit is multi-line only to keep its text clear of the button; like a one-line field it leaves
        // Enter and Escape to the dialog's default and cancel buttons.
        inherited::Dispatch(Message);
        // Only this bit is cleared; the inherited answer for the arrow keys, which step the value,
        // stays.
        Message.Result &= ~DLGC_WANTALLKEYS;
        return;
    }
    inherited::Dispatch(Message);
}

// --- TFlatSpinEdit --------------------------------------------------------------------------------------------

TFlatSpinEdit::TFlatSpinEdit(TComponent* AOwner) : TCustomFlatFloatSpinEdit(AOwner) {
    SetAlignment(taLeftJustify);
    // Rewrites the text the base constructor made with two decimals, so the field starts out
    // showing a whole number.
    SetDecimals(0);
}

QUILL_PUBLISHED(TFlatSpinEdit, QUILL_FLAT_SHARED_PROPERTIES(TFlatSpinEdit),
                Property("Alignment", &TFlatSpinEdit::Alignment, &TFlatSpinEdit::SetAlignment),
                Property("MinValue", &TFlatSpinEdit::MinValue, &TFlatSpinEdit::SetMinValue, "Extended"),
                Property("MaxValue", &TFlatSpinEdit::MaxValue, &TFlatSpinEdit::SetMaxValue, "Extended"),
                Property("Value", &TFlatSpinEdit::Value, &TFlatSpinEdit::SetValue, "Extended"),
                Property("AutoSize", &TCustomEdit::AutoSize, &TCustomEdit::SetAutoSize),
                Property("BorderStyle", &TCustomEdit::BorderStyle, &TCustomEdit::SetBorderStyle),
                Property("HideSelection", &TCustomEdit::HideSelection, &TCustomEdit::SetHideSelection),
                Property("MaxLength", &TCustomEdit::MaxLength, &TCustomEdit::SetMaxLength),
                Property("ReadOnly", &TCustomEdit::ReadOnly, &TCustomEdit::SetReadOnly),
                Property("Text", &TControl::Text, &TControl::SetText));
