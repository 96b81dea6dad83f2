// The framed combo box.
#include "controls/CtlCmboBx.h"

#include <algorithm>
#include <array>

namespace {

constexpr char KeyBackspace = 8, KeyCtrlV = 22, KeyCtrlX = 24, KeyEnter = 13, KeyEscape = 27;

// The cast matters where char is signed: 0xE9 would be -23 there and fail the test, though it is a
// letter in many code pages.
bool Printable(char Key) noexcept {
    return static_cast<unsigned char>(Key) >= 32;
}

// Removes Count characters at 0-based Pos, as far as the text reaches.
void EraseWithin(AnsiString& Text, std::size_t Pos, std::size_t Count) {
    // std::string::erase throws when the position lies past the end, and callers pass edit
    // positions that can exceed a shorter search text.
    if (Pos < Text.size())
        Text.erase(Pos, Count);
}

// CB_SETEDITSEL takes both positions as 16-bit halves of one LPARAM, so 65536 would wrap to 0.
// Such values are refused with an exception before anything is sent.
int CheckedEditPosition(int Value) {
    if (Value < 0 || Value >= 65536)
        throw EInvalidOperation("Range check error");
    return Value;
}

} // namespace

TCtlCustomComboBox::TCtlCustomComboBox(TComponent* AOwner) : TCtlComboFrame(AOwner), fSearchTimer(new TTimer(this)) {
    // The timer rests until ListStyleChar takes a typed character; it then measures the pause
    // after which the search text is dropped.
    fSearchTimer->SetEnabled(false);
    fSearchTimer->SetInterval(1500);
    fSearchTimer->OnTimer = {this, &TCtlCustomComboBox::SearchTimerTick};
}

TCtlCustomComboBox::~TCtlCustomComboBox() = default;

bool TCtlCustomComboBox::HasEditPart() const noexcept {
    return Style() == csDropDown || Style() == csSimple;
}

int TCtlCustomComboBox::Add(const AnsiString& S) {
    return Items()->Add(S);
}

int TCtlCustomComboBox::FindItemPrefix(const AnsiString& S) {
    return static_cast<int>(
        ::SendMessageA(Handle(), CB_FINDSTRING, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(S.c_str())));
}

// --- Properties -----------------------------------------------------------------------------------------------

void TCtlCustomComboBox::SetDropDownWidth(int Value) {
    if (Value == fDropDownWidth)
        return;
    fDropDownWidth = Value;
    if (HandleAllocated())
        ::SendMessageA(Handle(), CB_SETDROPPEDWIDTH, static_cast<WPARAM>(Value), 0);
}

void TCtlCustomComboBox::CreateWnd() {
    Framed::CreateWnd();
    // A new native window starts with the system's width, so the width noted by DestroyWnd is sent
    // again. Zero means that there is nothing to restore.
    if (fSavedDropDownWidth != 0) {
        ::SendMessageA(Handle(), CB_SETDROPPEDWIDTH, static_cast<WPARAM>(fSavedDropDownWidth), 0);
        fSavedDropDownWidth = 0;
    }
}

void TCtlCustomComboBox::DestroyWnd() {
    fSavedDropDownWidth = fDropDownWidth;
    Framed::DestroyWnd();
}

int TCtlCustomComboBox::EditSelStart() {
    // Both start at 0, so if the window fills in neither, the result is an empty selection at the
    // start.
    DWORD Start = 0, End = 0;
    ::SendMessageA(Handle(), CB_GETEDITSEL, reinterpret_cast<WPARAM>(&Start), reinterpret_cast<LPARAM>(&End));
    return static_cast<int>(Start);
}

int TCtlCustomComboBox::EditSelLength() {
    DWORD Start = 0, End = 0;
    ::SendMessageA(Handle(), CB_GETEDITSEL, reinterpret_cast<WPARAM>(&Start), reinterpret_cast<LPARAM>(&End));
    return static_cast<int>(End - Start);
}

void TCtlCustomComboBox::SetEditSelStart(int Value) {
    // Start and end are the same, so this drops any selection and only places the caret.
    const int P = CheckedEditPosition(Value);
    ::SendMessageA(Handle(), CB_SETEDITSEL, 0, MAKELPARAM(P, P));
}

void TCtlCustomComboBox::SetEditSelLength(int Value) {
    // The length counts from the present start, so a caller that changes both must set the start
    // first. With the start at 2, a Value of 3 selects positions 2 to 5.
    const int Start = EditSelStart();
    const int End = CheckedEditPosition(Start + Value);
    ::SendMessageA(Handle(), CB_SETEDITSEL, 0, MAKELPARAM(Start, End));
}

// While the flag is set, EditTextChanged ignores the change, so text set from here is not
// completed again. The flag is also cleared on an exception, as completion would otherwise stay
// off.
void TCtlCustomComboBox::SetInternalText(const AnsiString& Value) {
    fInternalText = true;
    try {
        SetText(Value);
    } catch (...) {
        fInternalText = false;
        throw;
    }
    fInternalText = false;
}

// --- Events ---------------------------------------------------------------------------------------------------

void TCtlCustomComboBox::InvalidKeyBeep() {
    if (fBeepOnInvalidKey)
        ::MessageBeep(0);
}

void TCtlCustomComboBox::CloseUp() {
    if (OnCloseUp)
        OnCloseUp(this);
}

void TCtlCustomComboBox::Match() {
    if (OnMatch)
        OnMatch(this);
}

void TCtlCustomComboBox::NotInList() {
    if (OnNotInList)
        OnNotInList(this);
}

// Setting Key to 0 tells the caller that the key is used up; EditChar checks for this after the
// call.
void TCtlCustomComboBox::KeyPress(char& Key) {
    Framed::KeyPress(Key);
    if (fTabOnEnter && Key == KeyEnter && !DroppedDown()) {
        Key = 0;
        ::PostMessageA(Handle(), WM_KEYDOWN, VK_TAB, 0);
        return;
    }
    // Typing over a selection replaces text, so the limit applies only when nothing is selected.
    // With MaxLength 5 and five characters, a sixth is refused with a beep. A MaxLength of 0 sets
    // no limit.
    if (Style() == csDropDown && Printable(Key) && MaxLength() >= 1 && static_cast<int>(Text().size()) >= MaxLength() &&
        EditSelLength() == 0) {
        ::MessageBeep(0);
        Key = 0;
    }
}

// --- Searching ------------------------------------------------------------------------------------------------

void TCtlCustomComboBox::SelectWithEvents(int Index, char Key) {
    // The item is chosen before the events run, so their handlers already see the new one.
    SetItemIndex(Index);
    Click();
    Change();
    KeyPress(Key);
}

// The search text moves on only when an item is found. After "Ba", an "x" that no item continues
// leaves "Ba" in place, and the next key is tried from there.
void TCtlCustomComboBox::SearchListItem(const AnsiString& S, char Key) {
    const int Index = FindItemPrefix(S);
    if (Index < 0) {
        InvalidKeyBeep();
        return;
    }
    fSearchText = S;
    SelectWithEvents(Index, Key);
}

// Shows the whole item and selects the part that was not typed, so the next character replaces it.
// "Gr" completed to "Green" selects positions 2 to 5. The start is set before the length, which
// counts from it.
void TCtlCustomComboBox::SelectCompletion(int Index, int TypedLength) {
    SetItemIndex(Index);
    SetEditSelStart(TypedLength);
    SetEditSelLength(static_cast<int>(Items()->Get(Index).size()) - TypedLength);
}

bool TCtlCustomComboBox::MatchEditItem(const AnsiString& S, char Key) {
    const int Index = FindItemPrefix(S);
    if (Index < 0)
        return false;
    SelectWithEvents(Index, Key);
    // The completion comes after the events, so the typed part and the selected rest hold even if
    // a handler moved the selection.
    SelectCompletion(Index, static_cast<int>(S.size()));
    Match();
    return true;
}

// The search text is worked on as a copy; SearchListItem stores it only if an item matches.
bool TCtlCustomComboBox::ListStyleChar(TMessage& Message) {
    const auto Key = static_cast<char>(Message.WParam);
    AnsiString S = fSearchText;
    switch (Key) {
    case KeyBackspace:
        if (S.empty()) {
            InvalidKeyBeep();
        } else {
            S.pop_back();
            // Nothing is left to search for, so the first item is chosen with its events, and
            // false keeps the key from the system's own handling.
            if (S.empty()) {
                SetItemIndex(0);
                Click();
                Change();
                fSearchText.clear();
                char Copy = Key;
                KeyPress(Copy);
                return false;
            }
        }
        SearchListItem(S, Key);
        return true;
    case KeyEscape:
        SetItemIndex(0);
        Click();
        Change();
        return true;
    default:
        break;
    }
    if (!Printable(Key))
        return true;
    // A handler called by the search may run a message loop in which the timer fires; the flag
    // makes SearchTimerTick leave the search text alone meanwhile.
    fTyping = true;
    S += Key;
    SearchListItem(S, Key);
    // Switching the timer off and on starts its interval again, so the pause counts from the
    // latest character.
    fSearchTimer->SetEnabled(false);
    fSearchTimer->SetEnabled(true);
    fTyping = false;
    // The search has chosen the item: the system's own type-ahead, which knows only the last character, must
    // not choose another.
    return false;
}

void TCtlCustomComboBox::SearchTimerTick(TObject*) {
    if (fTyping)
        return;
    // One tick ends the search; the timer stays off until the next typed character.
    fSearchTimer->SetEnabled(false);
    fSearchText.clear();
}

// Takes up text that changed by other means than typing, such as a paste, and completes it if an
// item begins with it. Key 0 stands for no key.
void TCtlCustomComboBox::FollowText() {
    fSearchText = Text();
    MatchEditItem(fSearchText, 0);
}

// Brings the search text in line with what the key is about to do, then lets the message go on.
// Setting WParam to 0 takes the key's effect away while the message still takes its normal path.
void TCtlCustomComboBox::EditKeyDown(TMessage& Message, HWND ComboWnd, WNDPROC ComboProc) {
    bool Paste = false;
    switch (Message.WParam) {
    case VK_PRIOR:
    case VK_NEXT:
    case VK_UP:
    case VK_DOWN:
        fSearchText.clear();
        break;
    case VK_END:
    case VK_HOME:
    case VK_LEFT:
    case VK_RIGHT:
        // The caret may now move into the completed part, so the whole shown text counts as typed.
        fSearchText = Text();
        break;
    case VK_INSERT:
        // Shift+Insert pastes. The text is there only after the call below, so this just notes the
        // key for the FollowText at the end.
        Paste = ::GetKeyState(VK_SHIFT) < 0;
        if (!fAllowEdit)
            Message.WParam = 0;
        break;
    case VK_DELETE: {
        const AnsiString Current = Text();
        const int Start = EditSelStart(), Length = EditSelLength();
        fSearchText = Current;
        // Works out the result of Delete beforehand: the selection goes, or else the one character
        // after the caret. "Blue" with the caret at 1 becomes "Bue".
        EraseWithin(fSearchText, static_cast<std::size_t>(Start), Length > 0 ? static_cast<std::size_t>(Length) : 1);
        // Without AllowEdit, Delete may only clear the whole text; removing a part could leave
        // text that begins no item.
        if (!fAllowEdit && !(Start == 0 && Length == static_cast<int>(Current.size())))
            Message.WParam = 0;
        break;
    }
    default:
        break;
    }
    Framed::ComboWndProc(Message, ComboWnd, ComboProc);
    if (Paste && fAllowEdit)
        FollowText();
}

void TCtlCustomComboBox::EditChar(TMessage& Message, HWND ComboWnd, WNDPROC ComboProc) {
    // The lambda holds Message by reference, so it passes on whatever WParam contains at the time
    // of the call, and it goes straight to the system's procedure without the framed layer.
    auto PassOn = [&] { detail::CallSystemProc(ComboProc, ComboWnd, Message); };
    auto Key = static_cast<char>(Message.WParam);
    switch (Key) {
    case KeyEscape: {
        SetItemIndex(-1);
        fSearchText.clear();
        Click();
        Change();
        KeyPress(Key);
        return;
    }
    case KeyBackspace: {
        if (fSearchText.empty()) {
            InvalidKeyBeep();
            PassOn();
            return;
        }
        const auto P = static_cast<std::size_t>(EditSelStart());
        const auto Length = static_cast<std::size_t>(EditSelLength());
        // After a completion the caret stands at the end of the typed part. With "Gr" typed and
        // "Green" shown, P is 2, the size of the search text, so it shrinks to "G" and the match
        // below selects from 1 on. A caret further left edits inside the search text, and only
        // with AllowEdit.
        if (P < fSearchText.size()) {
            if (fAllowEdit) {
                if (Length > 0)
                    EraseWithin(fSearchText, P, Length);
                else if (P > 0)
                    EraseWithin(fSearchText, P - 1, 1);
            }
        } else if (P == fSearchText.size()) {
            fSearchText.pop_back();
        }
        Change();
        if (fSearchText.empty()) {
            SetItemIndex(-1);
            Click();
            Change();
            char Copy = Key;
            KeyPress(Copy);
        }
        // When no item begins with the rest, the edit control carries out the deletion itself.
        if (!MatchEditItem(fSearchText, Key))
            PassOn();
        return;
    }
    case KeyCtrlX:
    case KeyCtrlV:
        if (!fAllowEdit)
            return;
        // The edit control must change its text first, because FollowText reads the result.
        PassOn();
        FollowText();
        return;
    case KeyEnter:
        // Makes the next EditTextChanged keep the search text instead of reading the shown text;
        // that call clears the flag again.
        fEnterTyped = true;
        Framed::ComboWndProc(Message, ComboWnd, ComboProc);
        return;
    default:
        break;
    }
    if (!Printable(Key)) {
        Framed::ComboWndProc(Message, ComboWnd, ComboProc);
        return;
    }
    KeyPress(Key);
    // A KeyPress handler may have put another character in Key, and PassOn must type that one.
    // Zero means that the key was swallowed, so nothing is passed on.
    Message.WParam = static_cast<unsigned char>(Key);
    if (!Printable(Key)) {
        if (Key != 0)
            PassOn();
        return;
    }
    const auto Start = static_cast<std::size_t>(EditSelStart());
    const auto Length = static_cast<std::size_t>(EditSelLength());
    // A completed rest lies beyond the search text, so erasing it changes nothing here; only a
    // selection reaching into the typed part shortens it.
    if (Length > 0)
        EraseWithin(fSearchText, Start, Length);
    const AnsiString Before = fSearchText;
    // insert throws past the end of the string, so the position is held to its size. With "Gr"
    // typed, "Green" shown and the caret at 2, an "e" gives "Gre".
    fSearchText.insert(std::min(Start, fSearchText.size()), 1, Key);
    if (MatchEditItem(fSearchText, Key))
        return;
    // No item fits, so the completed rest is taken away and the edit control inserts the
    // character. For "Gr" and "x" the text is first set back to "Gr", then becomes "Grx".
    if (fAllowEdit) {
        SetInternalText(Before);
        SetEditSelStart(static_cast<int>(Start));
        PassOn();
        return;
    }
    InvalidKeyBeep();
    // The character is refused: the shown text was not touched, and the search text must drop it
    // too.
    fSearchText = Before;
}

void TCtlCustomComboBox::ComboWndProc(TMessage& Message, HWND ComboWnd, WNDPROC ComboProc) {
    if (ComboWnd == EditHandle()) {
        switch (Message.Msg) {
        case WM_KEYDOWN:
            EditKeyDown(Message, ComboWnd, ComboProc);
            return;
        case WM_CHAR:
            EditChar(Message, ComboWnd, ComboProc);
            return;
        case WM_LBUTTONDOWN:
            // A click can place the caret anywhere in the text, so from here on all of it counts
            // as typed.
            if (Style() == csDropDown)
                fSearchText = Text();
            break;
        default:
            break;
        }
    }
    Framed::ComboWndProc(Message, ComboWnd, ComboProc);
}

void TCtlCustomComboBox::EditTextChanged() {
    // Completion is for the user's own edits in the csDropDown style with the list closed, not for
    // designing or for text set by SetInternalText.
    if (Style() != csDropDown || ComponentState().Contains(csDesigning) || fInternalText || DroppedDown())
        return;
    if (fEnterTyped)
        fEnterTyped = false;
    else
        fSearchText = Text();
    if (const int Index = FindItemPrefix(fSearchText); Index >= 0)
        SelectCompletion(Index, static_cast<int>(fSearchText.size()));
}

void TCtlCustomComboBox::FocusLeft() {
    Framed::FocusLeft();
    fSearchText.clear();
    if (Style() != csDropDown)
        return;
    const AnsiString Current = Text();
    if (Current.empty())
        return;
    // Typed text that equals an item selects that item; other text stays and raises OnNotInList.
    // Empty text has already returned without an event.
    if (const int Index = Items()->IndexOf(Current); Index >= 0)
        SetItemIndex(Index);
    else
        NotInList();
}

bool TCtlCustomComboBox::DoMouseWheel(TShiftState Shift, int WheelDelta, TPoint MousePos) {
    if (Framed::DoMouseWheel(Shift, WheelDelta, MousePos))
        return true;
    if (DroppedDown()) {
        // Three lines remain the step if the system setting cannot be read.
        UINT Lines = 3;
        ::SystemParametersInfoA(SPI_GETWHEELSCROLLLINES, 0, &Lines, 0);
        const int Top = static_cast<int>(::SendMessageA(Handle(), CB_GETTOPINDEX, 0, 0));
        const int Step = static_cast<int>(Lines);
        ::SendMessageA(Handle(), CB_SETTOPINDEX,
                       static_cast<WPARAM>(std::max(0, WheelDelta < 0 ? Top + Step : Top - Step)), 0);
        return true;
    }
    const int Index = ItemIndex();
    if (WheelDelta < 0) {
        // The last item stays chosen, as the first does going up.
        if (Index + 1 < Items()->Count()) {
            // With nothing chosen Index is -1, so a turn down picks item 0.
            SetItemIndex(Index + 1);
            Click();
            Change();
        }
    } else if (Index <= 0) {
        SetItemIndex(0);
    } else {
        SetItemIndex(Index - 1);
        Click();
        Change();
    }
    return true;
}

// --- Frame ----------------------------------------------------------------------------------------------------

void PaintComboFrame(HDC DC, int Width, int Height, TColor Color, bool FlatButton, TFrameStyle Style, TSides Sides,
                     TColor FrameColor) {
    TCanvas Canvas;
    Canvas.SetHandle(DC);
    const TRect Client = Rect(0, 0, Width, Height);
    // The order counts: the bevel covers the system's border, the button is filled inside it, and
    // the frame is drawn last on top.
    PaintSideBevel(&Canvas, Client, Color, Color, AllSides, 2);
    if (FlatButton) {
        const int ScrollWidth = ::GetSystemMetrics(SM_CXVSCROLL);
        // The button lies inside the two-pixel bevel. With a Width of 100 and a scroll bar width
        // of 17, it runs from 81 to 98.
        const TRect Button = Rect(Width - ScrollWidth - 2, 2, Width - 2, Height - 2);
        Canvas.Brush()->SetStyle(bsSolid);
        Canvas.Brush()->SetColor(Color);
        Canvas.FillRect(Button);
        // X and Y are the tip of an arrow pointing down. With the button's left edge at 81, a
        // ScrollWidth of 17 and a Height of 21, the tip is (88, 12) and the upper corners are (83,
        // 7) and (93, 7).
        const int X = Button.Left + ScrollWidth / 2 - 1, Y = Height / 2 + 2;
        const std::array<TPoint, 3> Arrow{Point(X, Y), Point(X - 5, Y - 5), Point(X + 5, Y - 5)};
        Canvas.Pen()->SetColor(Color);
        Canvas.Brush()->SetColor(0x000000);
        Canvas.Polygon(Arrow);
    }
    if (Style == fsFlat)
        PaintSideLines(&Canvas, Client, FrameColor, FrameColor, Sides);
    else
        PaintFrameStyle(&Canvas, Client, Style, Sides);
    // The DC belongs to the caller, which goes on to release it itself in WM_PAINT, so the canvas
    // must let go of it.
    Canvas.SetHandle(nullptr);
}

void TCtlCustomComboBox::Dispatch(TMessage& Message) {
    switch (Message.Msg) {
    case WM_CHAR:
        // With an edit part, characters reach its own window and are handled in EditChar; here
        // only the list styles search, and false ends the message.
        if (!HasEditPart() && !ListStyleChar(Message))
            return;
        break;
    case WM_KEYDOWN:
        // The range from VK_PRIOR to VK_DOWN covers the page keys, End, Home and the four arrows.
        // They move the choice, so a search must begin anew.
        if (Message.WParam == VK_ESCAPE || (Message.WParam >= VK_PRIOR && Message.WParam <= VK_DOWN))
            fSearchText.clear();
        break;
    case WM_CUT:
        if (!fAllowEdit)
            return;
        FollowText();
        break;
    case WM_PASTE:
        if (!fAllowEdit)
            return;
        // The paste has to happen first, as FollowText matches the text that results from it.
        Framed::Dispatch(Message);
        FollowText();
        return;
    case CN_COMMAND:
        // The high word of WParam holds the notification code. CBN_CLOSEUP ends here, while
        // CBN_EDITCHANGE goes on to the framed layer after the completion.
        switch (Message.WParam >> 16) {
        case CBN_CLOSEUP:
            CloseUp();
            return;
        case CBN_EDITCHANGE:
            EditTextChanged();
            break;
        default:
            break;
        }
        break;
    default:
        break;
    }
    Framed::Dispatch(Message);
}

QUILL_PUBLISHED(TCtlComboBox, QUILL_CTL_FRAME_PROPERTIES(TCtlComboBox),
                Property("Color", &TControl::Color, &TControl::SetColor, "TColor"),
                Property("AllowEdit", &TCtlComboBox::AllowEdit, &TCtlComboBox::SetAllowEdit),
                Property("BeepOnInvalidKey", &TCtlComboBox::BeepOnInvalidKey, &TCtlComboBox::SetBeepOnInvalidKey),
                Property("FlatButtons", &TCtlComboBox::FlatButtons, &TCtlComboBox::SetFlatButtons),
                Property("TabOnEnter", &TCtlComboBox::TabOnEnter, &TCtlComboBox::SetTabOnEnter),
                Property("DropDownWidth", &TCtlComboBox::DropDownWidth, &TCtlComboBox::SetDropDownWidth),
                Property("Style", &TCtlComboBox::Style, &TCtlComboBox::SetStyle),
                Property("OnCloseUp", &TCtlComboBox::OnCloseUp), Property("OnMatch", &TCtlComboBox::OnMatch),
                Property("OnNotInList", &TCtlComboBox::OnNotInList));
