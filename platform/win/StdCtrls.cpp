// Standard controls: the edit and the memo with its lines, the static text, the scroll bar, and the helpers
// the standard and common controls share.
#include "platform/win/StdCtrls.h"
#include "platform/win/NativeControlsDetail.h"

#include "platform/core/Exceptions.h"
#include "platform/win/GraphicsInternal.h"

#include <algorithm>
#include <optional>

using detail::SendMsg;

namespace detail {

int FontLineHeight(TFont* Font) {
    // A memory context compatible with the screen: under Wine the screen's own asks its server for a visible region.
    const TMemoryDC Screen(Font->Handle());
    // Zeroed first, so a measurement that fails gives a height of 0 instead of a random number.
    TEXTMETRICA Metrics{};
    ::GetTextMetricsA(Screen, &Metrics);
    return Metrics.tmHeight;
}

void CallSystemProc(WNDPROC Proc, HWND Window, TMessage& Message) {
    // CallWindowProcA is needed because the system may hand out a procedure of the other character
    // set as a special handle that cannot be called directly.
    Message.Result = ::CallWindowProcA(Proc, Window, Message.Msg, Message.WParam, Message.LParam);
}

} // namespace detail

// --- TCustomEdit ------------------------------------------------------------------------------------------

TCustomEdit::TCustomEdit(TComponent* AOwner) : TWinControl(AOwner) {
    SetBounds(Left(), Top(), 121, 21);
    SetTabStop(true);
    SetParentColor(false);
    SetColor(clWindow);
    SetControlStyle({csClickEvents, csSetCaption, csDoubleClicks, csFixedHeight});
}

// The styles come from the fields at the moment a window is made. Those the system cannot change
// later (letter case, hidden selection, OEM conversion) have setters that go through
// ChangeAndRecreate; read-only and the password character can also be changed by message.
void TCustomEdit::CreateParams(TCreateParams& Params) {
    inherited::CreateParams(Params);
    CreateSubClass(Params, "EDIT");
    // Indexed by TEditCharCase, so the order must follow the enumeration: normal, upper, lower.
    static constexpr DWORD CaseStyles[] = {0, ES_UPPERCASE, ES_LOWERCASE};
    Params.Style |= ES_AUTOHSCROLL | ES_AUTOVSCROLL | CaseStyles[static_cast<std::size_t>(fCharCase)] |
                    (TabStop() ? WS_TABSTOP : 0);
    if (!fHideSelection)
        Params.Style |= ES_NOHIDESEL;
    if (fOEMConvert)
        Params.Style |= ES_OEMCONVERT;
    if (fReadOnly)
        Params.Style |= ES_READONLY;
    // The style only turns masking on; CreateWnd then sends the character to show.
    if (fPasswordChar)
        Params.Style |= ES_PASSWORD;
    if (fBorderStyle == bsSingle)
        Params.ExStyle |= WS_EX_CLIENTEDGE;
}

// Gives a new window the state the object kept: limit, mask character, modified mark and
// selection. It is the counterpart of DestroyWnd.
void TCustomEdit::CreateWnd() {
    inherited::CreateWnd();
    // A limit of 0 asks the system for its largest one, so the default of 0 means no limit.
    SendMsg(fHandle, EM_LIMITTEXT, static_cast<std::uintptr_t>(fMaxLength));
    // The cast to unsigned keeps a character above 127 a value from 128 to 255; where char is
    // signed it would otherwise be extended to a huge number.
    if (fPasswordChar)
        SendMsg(fHandle, EM_SETPASSWORDCHAR, static_cast<unsigned char>(fPasswordChar));
    SendMsg(fHandle, EM_SETMODIFY, fModified);
    SetSelection(fSelStart, fSelEnd);
    AdjustHeight();
}

// Reads the modified mark and the selection back while the window still exists, so it must come
// before the inherited call. A control that is being destroyed gets no further window and skips
// this.
void TCustomEdit::DestroyWnd() {
    if (!ComponentState().Contains(csDestroying)) {
        fModified = SendMsg(fHandle, EM_GETMODIFY) != 0;
        GetSelection(fSelStart, fSelEnd);
    }
    inherited::DestroyWnd();
}

// Asks the style of the existing window, so the answer is false before a window is made, for a
// memo too.
bool TCustomEdit::Multiline() {
    return HandleAllocated() && (::GetWindowLongA(fHandle, GWL_STYLE) & ES_MULTILINE);
}

void TCustomEdit::AdjustHeight() {
    if (!fAutoSize || Multiline())
        return;
    // With one-pixel borders the frame takes 8 pixels: a font line of 13 gives a height of 21, and
    // without a border 13.
    int Frame = fBorderStyle == bsSingle ? ::GetSystemMetrics(SM_CYBORDER) * 8 : 0;
    int Wanted = detail::FontLineHeight(Font()) + Frame;
    if (Height() != Wanted)
        SetHeight(Wanted);
}

void TCustomEdit::SetAutoSize(bool Value) {
    if (fAutoSize == Value)
        return;
    fAutoSize = Value;
    if (HandleAllocated())
        AdjustHeight();
}

void TCustomEdit::SetMaxLength(int Value) {
    // A negative limit becomes 0, which means no limit.
    fMaxLength = std::max(Value, 0);
    if (HandleAllocated())
        SendMsg(fHandle, EM_LIMITTEXT, static_cast<std::uintptr_t>(fMaxLength));
}

void TCustomEdit::SetReadOnly(bool Value) {
    fReadOnly = Value;
    if (HandleAllocated())
        SendMsg(fHandle, EM_SETREADONLY, Value);
}

void TCustomEdit::SetPasswordChar(char Value) {
    if (fPasswordChar == Value)
        return;
    fPasswordChar = Value;
    if (HandleAllocated()) {
        SendMsg(fHandle, EM_SETPASSWORDCHAR, static_cast<unsigned char>(Value));
        // Repaints the text already shown, so that it appears with the new character.
        Invalidate();
    }
}

void TCustomEdit::SetCharCase(TEditCharCase Value) {
    detail::ChangeAndRecreate(*this, fCharCase, Value);
}

void TCustomEdit::SetHideSelection(bool Value) {
    detail::ChangeAndRecreate(*this, fHideSelection, Value);
}

void TCustomEdit::SetOEMConvert(bool Value) {
    detail::ChangeAndRecreate(*this, fOEMConvert, Value);
}

// The height depends on the border as well as the font, so it is fitted again once the window has
// the new style. AdjustHeight also asks that window whether it is multi-line.
void TCustomEdit::SetBorderStyle(TBorderStyle Value) {
    if (fBorderStyle == Value)
        return;
    fBorderStyle = Value;
    RecreateWnd();
    AdjustHeight();
}

bool TCustomEdit::Modified() {
    return HandleAllocated() ? SendMsg(fHandle, EM_GETMODIFY) != 0 : fModified;
}

void TCustomEdit::SetModified(bool Value) {
    // Kept in the field too, so that a mark set before there is a window reaches it through
    // CreateWnd.
    fModified = Value;
    if (HandleAllocated())
        SendMsg(fHandle, EM_SETMODIFY, Value);
}

// With a window the live selection counts, because the user can move it without the fields
// learning of it; the fields answer only while there is no window.
void TCustomEdit::GetSelection(int& Start, int& End) {
    if (!HandleAllocated()) {
        Start = fSelStart;
        End = fSelEnd;
        return;
    }
    DWORD S = 0, E = 0;
    // The positions are taken through the two pointers because the message's result has only 16
    // bits for each.
    SendMsg(fHandle, EM_GETSEL, reinterpret_cast<std::uintptr_t>(&S), reinterpret_cast<std::intptr_t>(&E));
    Start = static_cast<int>(S);
    End = static_cast<int>(E);
}

// Both ends are forced into the text, and End is never before Start. In a text of 5 characters, 3
// and 9 select 3 to 5, while 4 and 2 leave an empty selection at 4. Start must be clamped first,
// since it is the lower bound for End.
void TCustomEdit::SetSelection(int Start, int End) {
    const int Length = GetTextLen();
    Start = std::clamp(Start, 0, Length);
    End = std::clamp(End, Start, Length);
    fSelStart = Start;
    fSelEnd = End;
    if (HandleAllocated())
        SendMsg(fHandle, EM_SETSEL, static_cast<std::uintptr_t>(Start), End);
}

int TCustomEdit::SelStart() {
    int Start = 0, End = 0;
    GetSelection(Start, End);
    return Start;
}

// This also empties the selection, so a caller that wants a range sets SelStart first and
// SelLength after it.
void TCustomEdit::SetSelStart(int Value) {
    SetSelection(Value, Value);
}

int TCustomEdit::SelLength() {
    int Start = 0, End = 0;
    GetSelection(Start, End);
    return End - Start;
}

void TCustomEdit::SetSelLength(int Value) {
    const int Start = SelStart();
    // The start stays where it is; a negative length counts as 0, and one past the end is cut by
    // SetSelection.
    SetSelection(Start, Start + std::max(Value, 0));
}

AnsiString TCustomEdit::SelText() {
    int Start = 0, End = 0;
    GetSelection(Start, End);
    return Text().substr(static_cast<std::size_t>(Start), static_cast<std::size_t>(End - Start));
}

void TCustomEdit::SetSelText(const AnsiString& Value) {
    if (HandleAllocated()) {
        // FALSE keeps the replacement out of the undo buffer. The control itself puts the caret
        // after the new text.
        SendMsg(fHandle, EM_REPLACESEL, FALSE, reinterpret_cast<std::intptr_t>(Value.c_str()));
        return;
    }
    AnsiString Whole = Text();
    // The text may have become shorter since the selection was kept, so both ends are clamped:
    // with 4 characters and a kept selection of 6 to 9, Start and End are both 4 and Value is
    // appended.
    const auto Start = static_cast<std::size_t>(std::min<int>(fSelStart, static_cast<int>(Whole.size())));
    const auto End =
        static_cast<std::size_t>(std::clamp<int>(fSelEnd, static_cast<int>(Start), static_cast<int>(Whole.size())));
    Whole.replace(Start, End - Start, Value);
    SetText(Whole);
    // Must follow SetText, because SetSelection clamps to the length of the current text.
    SetSelStart(static_cast<int>(Start + Value.size()));
}

void TCustomEdit::SelectAll() {
    SetSelection(0, GetTextLen());
}

void TCustomEdit::ClearSelection() {
    SetSelText("");
}

void TCustomEdit::CopyToClipboard() {
    SendMsg(Handle(), WM_COPY);
}

void TCustomEdit::CutToClipboard() {
    SendMsg(Handle(), WM_CUT);
}

void TCustomEdit::PasteFromClipboard() {
    SendMsg(Handle(), WM_PASTE);
}

bool TCustomEdit::CanUndo() {
    return HandleAllocated() && SendMsg(fHandle, EM_CANUNDO) != 0;
}

void TCustomEdit::Undo() {
    if (HandleAllocated())
        SendMsg(fHandle, WM_UNDO);
}

void TCustomEdit::ClearUndo() {
    if (HandleAllocated())
        SendMsg(fHandle, EM_EMPTYUNDOBUFFER);
}

void TCustomEdit::Change() {
    if (OnChange)
        OnChange(this);
}

void TCustomEdit::DoEnter() {
    // A click places the caret where the user clicked; only the keyboard selects the whole text.
    if (fAutoSelect && !Multiline() && !(::GetKeyState(VK_LBUTTON) & 0x8000))
        SelectAll();
    inherited::DoEnter();
}

void TCustomEdit::Dispatch(TMessage& Message) {
    switch (Message.Msg) {
    case CN_COMMAND:
        // The high word of WParam is the notification code. EN_CHANGE ends here; the other
        // notifications go on to the base class.
        if ((Message.WParam >> 16) == EN_CHANGE) {
            Change();
            return;
        }
        break;
    // A single-line edit with a window is left out because its EN_CHANGE already leads to Change,
    // and the event would come twice.
    case CM_TEXTCHANGED:
        // A multi-line edit does not report text set by WM_SETTEXT, and without a window nothing reports it.
        if (!HandleAllocated() || Multiline())
            Change();
        break;
    case CM_FONTCHANGED:
        // The base class handles the new font first, then the height is fitted. Without a window
        // the fitting waits for CreateWnd.
        inherited::Dispatch(Message);
        if (HandleAllocated())
            AdjustHeight();
        return;
    }
    inherited::Dispatch(Message);
}

// --- TMemo ------------------------------------------------------------------------------------------------

namespace {

// A memo's lines over its text: the window's text while it exists, the kept text otherwise. Inside an update
// the changes go to a copy that is given to the memo once, at the end.
class TMemoStrings : public TStrings {
    QUILL_CLASS(TMemoStrings, TStrings)

public:
    explicit TMemoStrings(TMemo& Memo) : fMemo(Memo) {}

    // The lines are not stored: each call takes the whole text and splits it again, so a loop over
    // all lines costs the length of the text every time. Taking Text once is cheaper for long
    // texts.
    AnsiString Get(int Index) const override {
        const AnsiString Whole = Content();
        auto Lines = Spans(Whole);
        CheckIndex(Index, Count(Lines));
        return Whole.substr(Lines[Index].Start, Lines[Index].Length);
    }
    int GetCount() const override { return Count(Spans(Content())); }
    void Put(int Index, const AnsiString& S) override {
        AnsiString Whole = Content();
        auto Lines = Spans(Whole);
        CheckIndex(Index, Count(Lines));
        // S goes in as it is, so a CR LF inside it makes further lines.
        Whole.replace(Lines[Index].Start, Lines[Index].Length, S);
        SetContent(std::move(Whole));
    }
    void Insert(int Index, const AnsiString& S) override {
        AnsiString Whole = Content();
        auto Lines = Spans(Whole);
        // Index may equal the count, which adds a line at the end.
        if (Index < 0 || Index > Count(Lines))
            Error(detail::SListIndexError, Index);
        // If the text is empty or ends with a line end, the last span is empty and takes the new
        // line: "a\r\n" with "b" inserted at 1 becomes "a\r\nb\r\n". Otherwise an insertion at the
        // end needs a line end before it: "a\r\nb" with "c" at 2 becomes "a\r\nb\r\nc", without a
        // final one.
        if (Index < static_cast<int>(Lines.size()))
            Whole.insert(Lines[Index].Start, S + "\r\n");
        else
            Whole.append("\r\n").append(S);
        SetContent(std::move(Whole));
    }
    void Delete(int Index) override {
        AnsiString Whole = Content();
        auto Lines = Spans(Whole);
        CheckIndex(Index, Count(Lines));
        const std::size_t Start = Lines[Index].Start;
        const std::size_t End =
            Index + 1 < static_cast<int>(Lines.size()) ? Lines[Index + 1].Start : Start + Lines[Index].Length;
        Whole.erase(Start, End - Start);
        SetContent(std::move(Whole));
    }
    void Clear() override { SetContent({}); }
    AnsiString Text() const override { return Content(); }
    void SetText(std::string_view Value) override {
        // The text ends at the first null character; without one, find gives npos and substr keeps
        // everything.
        Value = Value.substr(0, Value.find('\0'));
        AnsiString Normal;
        Normal.reserve(Value.size());
        // Turns each CR, LF or CR LF into CR LF, the only line end that Spans splits at:
        // "a\nb\r\rc" becomes "a\r\nb\r\n\r\nc".
        for (std::size_t I = 0; I < Value.size(); ++I) {
            if (Value[I] == '\r' || Value[I] == '\n') {
                Normal.append("\r\n");
                // Skips the LF of a pair, which would otherwise count as a second line end.
                if (Value[I] == '\r' && I + 1 < Value.size() && Value[I + 1] == '\n')
                    ++I;
            } else
                Normal.push_back(Value[I]);
        }
        SetContent(std::move(Normal));
    }

protected:
    // The start copies the memo's text into fBatch, and the end writes the copy back. A text given
    // to the memo directly in between is overwritten at the end.
    void SetUpdateState(bool Updating) override {
        if (Updating) {
            fBatch = fMemo.Text();
            return;
        }
        // The copy is taken out and fBatch reset before the memo gets the text, so that a change
        // handler reading Lines during SetText sees the memo's own text and not the emptied copy.
        AnsiString Done = std::move(*fBatch);
        fBatch.reset();
        fMemo.SetText(Done);
    }

private:
    // Offsets into the text that was split, without the line end. They no longer fit once that
    // text is changed.
    struct TSpan {
        std::size_t Start;
        std::size_t Length;
    };

    // The lines between CR LF pairs; the last may be empty.
    static std::vector<TSpan> Spans(const AnsiString& Whole) {
        std::vector<TSpan> Lines;
        std::size_t Start = 0;
        // "a\r\nbc" gives the spans (0, 1) and (3, 2). The line after the last break is added
        // below the loop, so there is always at least one span, even for an empty text, and Count
        // can rely on it.
        for (std::size_t Break; (Break = Whole.find("\r\n", Start)) != AnsiString::npos; Start = Break + 2)
            Lines.push_back({Start, Break - Start});
        Lines.push_back({Start, Whole.size() - Start});
        return Lines;
    }
    // An empty last span is not a line: "" counts 0, "a\r\n" counts 1, "a\r\n\r\n" counts 2.
    static int Count(const std::vector<TSpan>& Lines) {
        return static_cast<int>(Lines.size()) - (Lines.back().Length == 0 ? 1 : 0);
    }
    // Count is the number of lines from Count, not of spans, so the empty span after a final line
    // end cannot be addressed.
    void CheckIndex(int Index, int Count) const {
        if (Index < 0 || Index >= Count)
            Error(detail::SListIndexError, Index);
    }
    AnsiString Content() const { return fBatch ? *fBatch : fMemo.Text(); }
    void SetContent(AnsiString Value) {
        if (fBatch)
            *fBatch = std::move(Value);
        else
            fMemo.SetText(Value);
    }

    // The memo owns this object through fLines, so the reference stays valid for as long as the
    // lines exist.
    TMemo& fMemo;
    std::optional<AnsiString> fBatch;
};

} // namespace

// The memo is not yet fully built when its lines are created; their constructor only stores the
// reference and must not use the memo.
TMemo::TMemo(TComponent* AOwner) : TCustomEdit(AOwner), fLines(std::make_unique<TMemoStrings>(*this)) {
    // Before a window exists Multiline is false, so with AutoSize on AdjustHeight could shrink the
    // memo to one line.
    SetAutoSize(false);
    SetBounds(Left(), Top(), 185, 89);
    SetControlStyle(ControlStyle() - TControlStyle{csFixedHeight});
}

TMemo::~TMemo() = default;

void TMemo::CreateParams(TCreateParams& Params) {
    inherited::CreateParams(Params);
    // Both tables are indexed by the property values, so their order must follow TAlignment and
    // TScrollStyle.
    static constexpr DWORD AlignStyles[] = {ES_LEFT, ES_RIGHT, ES_CENTER};
    static constexpr DWORD ScrollStyles[] = {0, WS_HSCROLL, WS_VSCROLL, WS_HSCROLL | WS_VSCROLL};
    Params.Style |= ES_MULTILINE | AlignStyles[fAlignment] | ScrollStyles[fScrollBars];
    // A multi-line edit wraps at its right edge only without ES_AUTOHSCROLL, which the inherited
    // method has set; hence the removal afterwards.
    if (fWordWrap)
        Params.Style &= ~static_cast<DWORD>(ES_AUTOHSCROLL);
}

void TMemo::SetAlignment(TAlignment Value) {
    detail::ChangeAndRecreate(*this, fAlignment, Value);
}

void TMemo::SetScrollBars(TScrollStyle Value) {
    detail::ChangeAndRecreate(*this, fScrollBars, Value);
}

void TMemo::SetWordWrap(bool Value) {
    detail::ChangeAndRecreate(*this, fWordWrap, Value);
}

// The answer to WM_GETDLGCODE decides which keys the memo gets and which the form handles. The
// inherited answer comes first and only the bits for Tab and Enter are then adjusted.
void TMemo::Dispatch(TMessage& Message) {
    if (Message.Msg == WM_GETDLGCODE) {
        inherited::Dispatch(Message);
        if (fWantTabs)
            Message.Result |= DLGC_WANTTAB;
        else
            Message.Result &= ~DLGC_WANTTAB;
        if (!fWantReturns)
            Message.Result &= ~DLGC_WANTALLKEYS;
        return;
    }
    inherited::Dispatch(Message);
}

// --- TStaticText ------------------------------------------------------------------------------------------

TStaticText::TStaticText(TComponent* AOwner) : TWinControl(AOwner) {
    SetBounds(Left(), Top(), 65, 17);
    SetControlStyle({csCaptureMouse, csClickEvents, csSetCaption, csDoubleClicks, csReplicatable});
}

void TStaticText::CreateParams(TCreateParams& Params) {
    inherited::CreateParams(Params);
    CreateSubClass(Params, "STATIC");
    static constexpr DWORD AlignStyles[] = {SS_LEFT, SS_RIGHT, SS_CENTER};
    // SS_NOTIFY lets the mouse reach the control instead of passing through to the parent.
    Params.Style |= SS_NOTIFY | AlignStyles[fAlignment];
    if (!fShowAccelChar)
        Params.Style |= SS_NOPREFIX;
    if (fBorderStyle == sbsSingle)
        Params.Style |= WS_BORDER;
    else if (fBorderStyle == sbsSunken)
        Params.Style |= SS_SUNKEN;
}

void TStaticText::SetAlignment(TAlignment Value) {
    detail::ChangeAndRecreate(*this, fAlignment, Value);
}

void TStaticText::SetBorderStyle(TStaticBorderStyle Value) {
    detail::ChangeAndRecreate(*this, fBorderStyle, Value);
}

void TStaticText::SetShowAccelChar(bool Value) {
    detail::ChangeAndRecreate(*this, fShowAccelChar, Value);
}

// --- TScrollBar -------------------------------------------------------------------------------------------

TScrollBar::TScrollBar(TComponent* AOwner) : TWinControl(AOwner) {
    // As high as the system's horizontal scroll bars, since a new control starts as sbHorizontal.
    SetBounds(Left(), Top(), 121, ::GetSystemMetrics(SM_CYHSCROLL));
    SetTabStop(true);
    SetControlStyle({csFramed, csDoubleClicks, csOpaque});
}

void TScrollBar::CreateParams(TCreateParams& Params) {
    inherited::CreateParams(Params);
    CreateSubClass(Params, "SCROLLBAR");
    Params.Style |= fKind == sbHorizontal ? SBS_HORZ : SBS_VERT;
    if (TabStop())
        Params.Style |= WS_TABSTOP;
}

void TScrollBar::CreateWnd() {
    inherited::CreateWnd();
    // A new window knows nothing of the range, page and position, which the object holds.
    ApplyScrollInfo();
}

void TScrollBar::SetKind(TScrollBarKind Value) {
    if (fKind == Value)
        return;
    fKind = Value;
    // Width and height change places, so a bar of 121 by 17 becomes 17 by 121.
    SetBounds(Left(), Top(), Height(), Width());
    RecreateWnd();
}

// The position is that of the page's first unit, so the last page starts before fMax: with 0 to
// 100 and a page of 10 the highest position is 91, where the page covers 91 to 100.
int TScrollBar::MaxPosition() const noexcept {
    return fPageSize > 0 ? std::max(fMin, fMax - fPageSize + 1) : fMax;
}

void TScrollBar::SetPageSize(int Value) {
    // A page is at most the whole range, 101 units for 0 to 100. SetParams keeps fMax at or above
    // fMin, so the upper bound is at least 1.
    Value = std::clamp(Value, 0, fMax - fMin + 1);
    if (fPageSize == Value)
        return;
    fPageSize = Value;
    // A larger page lowers the highest position, so the position is clamped again: at 100 in 0 to
    // 100, a page of 10 moves it to 91 and raises OnChange.
    SetParams(fPosition, fMin, fMax);
    ApplyScrollInfo();
}

// Every change of range or position passes through here. The range is checked before any field
// changes, so an exception leaves the bar as it was.
void TScrollBar::SetParams(int APosition, int AMin, int AMax) {
    if (AMax < AMin)
        throw EInvalidOperation("Scroll bar property out of range");
    bool Moved = false;
    fMin = AMin;
    fMax = AMax;
    // The page is cut to the new range before the position is clamped, because MaxPosition depends
    // on both. Narrowing 0 to 100 with a page of 50 to 0 to 9 leaves a page of 10 and only
    // position 0; widening the range later does not bring the old page back.
    fPageSize = std::min(fPageSize, fMax - fMin + 1);
    APosition = std::clamp(APosition, fMin, MaxPosition());
    if (fPosition != APosition) {
        fPosition = APosition;
        Moved = true;
    }
    // The window is brought up to date before the event, so that a handler finds fields and thumb
    // in agreement and may set the position itself.
    ApplyScrollInfo();
    if (Moved)
        Change();
}

void TScrollBar::ApplyScrollInfo() {
    if (!HandleAllocated())
        return;
    SCROLLINFO Info{sizeof(SCROLLINFO), SIF_ALL, fMin, fMax, static_cast<UINT>(fPageSize), fPosition, 0};
    ::SetScrollInfo(fHandle, SB_CTL, &Info, TRUE);
}

void TScrollBar::Change() {
    if (OnChange)
        OnChange(this);
}

void TScrollBar::Scroll(TScrollCode ScrollCode, int& ScrollPos) {
    if (OnScroll)
        OnScroll(this, ScrollCode, ScrollPos);
}

// Works out where the request leads, lets OnScroll see or change the position, then stores it
// through SetPosition, which raises OnChange if it moved.
void TScrollBar::DoScroll(std::uintptr_t WParam) {
    // The low word is the system's SB_ code, and TScrollCode lists the same codes in the same
    // order from 0; anything above the last counts as scEndScroll.
    auto Code = static_cast<TScrollCode>(std::min<unsigned>(WParam & 0xFFFF, scEndScroll));
    int Pos = fPosition;
    switch (Code) {
    case scLineUp:
        Pos -= fSmallChange;
        break;
    case scLineDown:
        Pos += fSmallChange;
        break;
    case scPageUp:
        Pos -= fLargeChange;
        break;
    case scPageDown:
        Pos += fLargeChange;
        break;
    case scPosition:
    case scTrack: {
        // The 32-bit position of the thumb; the message carries only 16 bits.
        SCROLLINFO Info{sizeof(SCROLLINFO), SIF_TRACKPOS, 0, 0, 0, 0, 0};
        // If the query fails, the 16 bits of the message must do; they would show 70000 as 4464.
        Pos = ::GetScrollInfo(fHandle, SB_CTL, &Info) ? Info.nTrackPos : static_cast<int>(WParam >> 16);
        break;
    }
    case scTop:
        Pos = fMin;
        break;
    case scBottom:
        Pos = fMax;
        break;
    case scEndScroll:
        break;
    }
    // Keeps the position offered to the handler reachable: with 0 to 100, no page and a large
    // change of 10, a page down from 95 gives 100. For scBottom with a page it turns fMax into the
    // start of the last page.
    Pos = std::clamp(Pos, fMin, MaxPosition());
    Scroll(Code, Pos);
    // Clamps once more, since a handler may have put any number into Pos. For scEndScroll the
    // position is unchanged unless the handler altered it, so normally no OnChange follows.
    SetPosition(Pos);
}

void TScrollBar::Dispatch(TMessage& Message) {
    if (Message.Msg == CN_HSCROLL || Message.Msg == CN_VSCROLL) {
        DoScroll(Message.WParam);
        Message.Result = 0;
        return;
    }
    inherited::Dispatch(Message);
}

QUILL_PUBLISHED(TEdit, Property("AutoSelect", &TCustomEdit::AutoSelect, &TCustomEdit::SetAutoSelect),
                Property("AutoSize", &TCustomEdit::AutoSize, &TCustomEdit::SetAutoSize),
                Property("CharCase", &TCustomEdit::CharCase, &TCustomEdit::SetCharCase),
                Property("HideSelection", &TCustomEdit::HideSelection, &TCustomEdit::SetHideSelection),
                Property("MaxLength", &TCustomEdit::MaxLength, &TCustomEdit::SetMaxLength),
                Property("OEMConvert", &TCustomEdit::OEMConvert, &TCustomEdit::SetOEMConvert),
                Property("PasswordChar", &TCustomEdit::PasswordChar, &TCustomEdit::SetPasswordChar),
                Property("ReadOnly", &TCustomEdit::ReadOnly, &TCustomEdit::SetReadOnly),
                Property("Text", &TControl::Text, &TControl::SetText), Property("OnChange", &TCustomEdit::OnChange));
// Setting Lines assigns into the memo's own list and does not replace the list object.
QUILL_PUBLISHED(TMemo, Property("Alignment", &TMemo::Alignment, &TMemo::SetAlignment),
                Property("Lines", &TMemo::Lines, &TMemo::SetLines),
                Property("MaxLength", &TCustomEdit::MaxLength, &TCustomEdit::SetMaxLength),
                Property("ReadOnly", &TCustomEdit::ReadOnly, &TCustomEdit::SetReadOnly),
                Property("ScrollBars", &TMemo::ScrollBars, &TMemo::SetScrollBars),
                Property("WantReturns", &TMemo::WantReturns, &TMemo::SetWantReturns),
                Property("WantTabs", &TMemo::WantTabs, &TMemo::SetWantTabs),
                Property("WordWrap", &TMemo::WordWrap, &TMemo::SetWordWrap),
                Property("OnChange", &TCustomEdit::OnChange));
QUILL_PUBLISHED(TStaticText, Property("Alignment", &TStaticText::Alignment, &TStaticText::SetAlignment),
                Property("BorderStyle", &TStaticText::BorderStyle, &TStaticText::SetBorderStyle),
                Property("Caption", &TControl::Caption, &TControl::SetCaption),
                Property("ShowAccelChar", &TStaticText::ShowAccelChar, &TStaticText::SetShowAccelChar));
// Min, Max and Position are checked against each other's current values as they are set. From the
// initial 0 to 100, a Min of 200 raises an exception unless Max was raised first, and a Position
// of 150 set before Max is cut to 100.
QUILL_PUBLISHED(TScrollBar, Property("Kind", &TScrollBar::Kind, &TScrollBar::SetKind),
                Property("LargeChange", &TScrollBar::LargeChange, &TScrollBar::SetLargeChange),
                Property("Max", &TScrollBar::Max, &TScrollBar::SetMax),
                Property("Min", &TScrollBar::Min, &TScrollBar::SetMin),
                Property("PageSize", &TScrollBar::PageSize, &TScrollBar::SetPageSize),
                Property("Position", &TScrollBar::Position, &TScrollBar::SetPosition),
                Property("SmallChange", &TScrollBar::SmallChange, &TScrollBar::SetSmallChange),
                Property("OnChange", &TScrollBar::OnChange), Property("OnScroll", &TScrollBar::OnScroll));
