// The completion pop-up: paints its list (or a hint) into an off-screen bitmap, keeps and moves the selection,
// narrows the list as the user types, and turns keys, clicks and the wheel into selection moves or into
// events for the component that owns it.
#include "editor/SrcCompletionProposal.h"

#include "editor/SrcCompletionText.h"
#include "platform/core/ScopeGuard.h"

#include "platform/win/WinApi.h"
#include <algorithm>

namespace {

constexpr char MeasureText[] = "CompletionProposal";
constexpr char NormalKey = 'a';

void SetDefaultFont(TFont& Font, bool Bold) {
    Font.SetName("MS Sans Serif");
    Font.SetSize(8);
    if (Bold) {
        Font.SetStyle({fsBold});
        Font.SetColor(clBtnText);
    }
}

// A canvas's font and brush, put back at the end of a drawing that changes them.
class TCanvasStyleScope {
public:
    explicit TCanvasStyleScope(TCanvas* Canvas)
        : fCanvas(Canvas), fFont(std::make_unique<TFont>()), fBrush(std::make_unique<TBrush>()) {
        // Drawing changes the canvas's font and brush objects in place, so their contents are
        // saved here; keeping the pointers would save nothing.
        fFont->Assign(Canvas->Font());
        fBrush->Assign(Canvas->Brush());
    }
    ~TCanvasStyleScope() {
        fCanvas->SetFont(fFont.get());
        fCanvas->SetBrush(fBrush.get());
    }
    TCanvasStyleScope(const TCanvasStyleScope&) = delete;
    TCanvasStyleScope& operator=(const TCanvasStyleScope&) = delete;

private:
    TCanvas* fCanvas;
    std::unique_ptr<TFont> fFont;
    std::unique_ptr<TBrush> fBrush;
};

// A capital letter switches a style on and its small letter switches it off; other letters leave
// the font untouched. Style is a local copy, so the change takes effect only through SetStyle.
void SwitchStyle(TFont* Font, char Letter) {
    TFontStyles Style = Font->Style();
    switch (Letter) {
    case 'B':
        Style.Include(fsBold);
        break;
    case 'b':
        Style.Exclude(fsBold);
        break;
    case 'I':
        Style.Include(fsItalic);
        break;
    case 'i':
        Style.Exclude(fsItalic);
        break;
    case 'U':
        Style.Include(fsUnderline);
        break;
    case 'u':
        Style.Exclude(fsUnderline);
        break;
    default:
        return;
    }
    Font->SetStyle(Style);
}

} // namespace

void PrettyTextOut(TCanvas* Canvas, int X, int Y, const AnsiString& Text, bool Aligned, const AnsiString& BiggestWord,
                   bool Selected) {
    // Stands outside the try, so the font and brush are put back after a failed drawing too.
    const TCanvasStyleScope Kept(Canvas);
    try {
        // With no background behind the letters, the fill of the row shows through, selected or
        // not.
        Canvas->Brush()->SetStyle(bsClear);
        const int FirstColumn = Aligned ? Canvas->TextWidth(BiggestWord) : 0;
        const bool HasTab = Text.find('\t') != AnsiString::npos;
        bool PassedTab = false;
        bool Bold = false;
        for (const TPrettyTextStep& Step : PrettyTextSteps(Text)) {
            switch (Step.Kind) {
            case TPrettyTextStep::Color:
                // A selected row keeps the text colour its caller set, whatever colours the item
                // asks for.
                if (!Selected)
                    Canvas->Font()->SetColor(static_cast<TColor>(Step.Value));
                break;
            case TPrettyTextStep::Style:
                SwitchStyle(Canvas->Font(), static_cast<char>(Step.Value));
                break;
            // The first toggle in an aligned text also starts the second column, one pixel right
            // of FirstColumn, wherever X had got to. FirstColumn is measured from the left edge of
            // the canvas, not from the starting X.
            case TPrettyTextStep::BoldToggle: {
                Bold = !Bold;
                TFontStyles Style = Canvas->Font()->Style();
                if (Bold)
                    Style.Include(fsBold);
                else
                    Style.Exclude(fsBold);
                Canvas->Font()->SetStyle(Style);
                if (!Bold)
                    ++X;
                if (Aligned && !PassedTab)
                    X = FirstColumn + 1;
                PassedTab = true;
                break;
            }
            case TPrettyTextStep::Char: {
                const char C = static_cast<char>(Step.Value);
                const std::string_view One(&C, 1);
                // Until the first toggle, a character of a tabbed text that would start beyond the
                // first column is left out. With FirstColumn 60, X starting at 1 and characters 8
                // wide, the one at 57 is drawn and the one at 65 is not; the toggle then sets X to
                // 61.
                if (!(Aligned && HasTab && !PassedTab && X >= FirstColumn))
                    Canvas->TextOut(X, Y, One);
                X += Canvas->TextWidth(One);
                break;
            }
            }
        }
    } catch (const Exception&) {
        // A failed item leaves the rest of the list drawn.
    }
}

// --- Construction ---------------------------------------------------------------------------------------

TSrcBaseCompletionProposalForm::TSrcBaseCompletionProposalForm(TComponent* AOwner)
    : TCustomForm(AOwner), fItemList(std::make_unique<TStringList>()), fInsertList(std::make_unique<TStringList>()),
      fAssignedList(std::make_unique<TStringList>()), fTitleFont(std::make_unique<TFont>()),
      fFont(std::make_unique<TFont>()), fBitmap(std::make_unique<TBitmap>()) {
    SetBorderStyle(bsNone);
    // The defaults are set before OnChange is connected: FontChanged ends in RecalcSize, which
    // needs fScrollBar, and that is created only further down.
    SetDefaultFont(*fTitleFont, true);
    SetDefaultFont(*fFont, false);
    fTitleFont->OnChange = {this, &TSrcBaseCompletionProposalForm::FontChanged};
    fFont->OnChange = {this, &TSrcBaseCompletionProposalForm::FontChanged};
    fScrollBar = new TScrollBar(this);
    fScrollBar->SetKind(sbVertical);
    fScrollBar->SetTabStop(false);
    fScrollBar->SetParent(this);
    fScrollBar->OnChange = {this, &TSrcBaseCompletionProposalForm::ScrollBarChanged};
    fScrollBar->OnScroll = {this, &TSrcBaseCompletionProposalForm::Scrolled};
    OnDblClick = nullptr;
    Measure();
    SetNbLinesInWindow(8);
}

TSrcBaseCompletionProposalForm::~TSrcBaseCompletionProposalForm() = default;

void TSrcBaseCompletionProposalForm::CreateParams(TCreateParams& Params) {
    inherited::CreateParams(Params);
    // Assigned rather than or-ed in, so no inherited style bit, such as a caption or the child
    // flag, is left. WS_EX_TOOLWINDOW keeps the window off the taskbar.
    Params.Style = WS_POPUP;
    Params.ExStyle = WS_EX_TOOLWINDOW;
}

void TSrcBaseCompletionProposalForm::Measure() {
    TCanvas* C = fBitmap->Canvas();
    C->SetFont(fTitleFont.get());
    fTitleTextHeight = C->TextHeight(MeasureText);
    C->SetFont(fFont.get());
    // At least 1, since MouseDown divides by it.
    fItemHeight = std::max(1, C->TextHeight(MeasureText));
}

void TSrcBaseCompletionProposalForm::FontChanged(TObject*) {
    Measure();
    RecalcSize();
}

void TSrcBaseCompletionProposalForm::SetFont(TFont* Value) {
    fFont->Assign(Value);
}

void TSrcBaseCompletionProposalForm::SetTitleFont(TFont* Value) {
    fTitleFont->Assign(Value);
}

void TSrcBaseCompletionProposalForm::SetNbLinesInWindow(int Value) {
    fNbLinesInWindow = std::max(1, Value);
    RecalcSize();
}

void TSrcBaseCompletionProposalForm::SetTitle(const AnsiString& Value) {
    fTitle = Value;
    RecalcSize();
}

void TSrcBaseCompletionProposalForm::RecalcSize() {
    // One pixel is left around the contents for the frame. With rows 13 high, 8 lines and title
    // text 13 high, the title takes 15, the form 13 * 8 + 2 + 15 = 121 and the bar 104. In a
    // client width of 200 with a bar 16 wide, BarLeft is 183 and the bitmap is 182 wide, so drawn
    // at x = 1 it ends just where the bar starts.
    fTitleHeight = fTitle.empty() ? 0 : fTitleTextHeight + 2;
    const int FormHeight = fItemHeight * fNbLinesInWindow + 2 + fTitleHeight;
    SetHeight(FormHeight);
    const int BarHeight = FormHeight - 2 - fTitleHeight;
    const int BarLeft = ClientWidth() - fScrollBar->Width() - 1;
    fScrollBar->SetBounds(BarLeft, fTitleHeight + 1, fScrollBar->Width(), BarHeight);
    fBitmap->SetSize(std::max(0, BarLeft - 1), std::max(0, BarHeight));
}

// --- Lists and selection --------------------------------------------------------------------------------

void TSrcBaseCompletionProposalForm::SetItemList(TStrings* Value) {
    fItemList->Assign(Value);
    // fItemList is what is shown and may be narrowed; fAssignedList keeps the full list to narrow
    // from again. SetCurrentString then filters and selects by the string typed so far.
    fAssignedList->Assign(Value);
    SetCurrentString(fCurrentString);
}

void TSrcBaseCompletionProposalForm::SetInsertList(TStrings* Value) {
    fInsertList->Assign(Value);
}

bool TSrcBaseCompletionProposalForm::MatchItem(int Index) const {
    return CompletionItemMatches(fItemList->Get(Index), fCurrentString, UsePrettyText, AnsiStrings);
}

void TSrcBaseCompletionProposalForm::RecalcList() {
    // A list refilled since the last narrowing holds more than the kept one: keep the new one.
    if (fItemList->Count() > fAssignedList->Count())
        fAssignedList->Assign(fItemList.get());
    // Rebuilt from the full list each time, so that shortening the string can bring items back.
    fItemList->Clear();
    for (int I = 0; I < fAssignedList->Count(); ++I) {
        const AnsiString Item = fAssignedList->Get(I);
        // The object slot carries the item's index in fAssignedList, not a pointer, and must not
        // be dereferenced or freed. If only the second and third items match, they carry 1 and 2.
        if (CompletionItemMatches(Item, fCurrentString, UsePrettyText, AnsiStrings))
            fItemList->AddObject(Item, reinterpret_cast<TObject*>(static_cast<std::intptr_t>(I)));
    }
}

void TSrcBaseCompletionProposalForm::SetCurrentString(const AnsiString& Value) {
    fCurrentString = Value;
    if (DisplayType == ctHint)
        return;
    if (LimitToMatchedText)
        RecalcList();
    // Stays 0 when nothing matches, so the first row is then selected.
    int First = 0;
    for (int I = 0; I < fItemList->Count(); ++I)
        if (MatchItem(I)) {
            First = I;
            break;
        }
    // Also when the list shrank under the old selection.
    if (fPosition > fItemList->Count() - 1)
        fPosition = 0;
    // On an empty list SetPosition changes nothing here, so it is the reset above that clears an
    // old position.
    SetPosition(First);
    ScrollBarChanged(nullptr);
    Invalidate();
}

void TSrcBaseCompletionProposalForm::SetPosition(int Value) {
    // A value past the end is ignored, not clamped, so callers that want the last row must clamp
    // first. A negative value becomes 0.
    if ((Value <= 0 && fPosition == 0) || Value == fPosition || Value > fItemList->Count() - 1)
        return;
    fPosition = std::max(0, Value);
    // Scrolls just far enough to show the selection: with 8 lines and the bar at 0, position 10
    // moves the bar to 10 - 8 + 1 = 3, which shows rows 3 to 10.
    if (fPosition < fScrollBar->Position())
        fScrollBar->SetPosition(fPosition);
    else if (fPosition > fScrollBar->Position() + fNbLinesInWindow - 1)
        fScrollBar->SetPosition(fPosition - fNbLinesInWindow + 1);
    // The handler gets the form's owner as sender, not the form, and is not called while the form
    // is hidden.
    if (Visible() && OnChange)
        OnChange(Owner(), fPosition);
    Invalidate();
}

// Stops at both ends, because SetPosition would ignore a step past the last item. With 10 items
// and position 5, a page of 8 finds 10 - 8 <= 5 and goes to 9.
void TSrcBaseCompletionProposalForm::MoveLine(int Delta) {
    if (Delta <= 0)
        SetPosition(std::max(0, fPosition + Delta));
    else if (fItemList->Count() - Delta <= fPosition)
        SetPosition(fItemList->Count() - 1);
    else
        SetPosition(fPosition + Delta);
}

void TSrcBaseCompletionProposalForm::ScrollBarChanged(TObject*) {
    // The largest position is the top row of the last full page: 20 items in 8 lines give 12, and
    // a list that fits gives 0.
    fScrollBar->SetMax(std::max(0, fItemList->Count() - fNbLinesInWindow));
    fScrollBar->SetLargeChange(fNbLinesInWindow);
}

void TSrcBaseCompletionProposalForm::Scrolled(TObject*, TScrollCode, int& ScrollPos) {
    // The selection is pulled along so that it stays within the rows shown from ScrollPos on.
    if (fPosition < ScrollPos)
        SetPosition(ScrollPos);
    else if (fPosition > ScrollPos + fNbLinesInWindow - 1)
        SetPosition(ScrollPos + fNbLinesInWindow - 1);
    Invalidate();
    if (CurrentEditor) {
        // Using the bar can take the focus, so it is handed back to the editor. The caret setting
        // ends on true, the value DoShow gave it.
        SetActiveControl(nullptr);
        CurrentEditor->SetFocus();
        CurrentEditor->SetKeepCaretOnFocusLoss(false);
        CurrentEditor->SetKeepCaretOnFocusLoss(true);
        CurrentEditor->UpdateCaret();
    }
}

// --- Painting -------------------------------------------------------------------------------------------

void TSrcBaseCompletionProposalForm::PaintList() {
    TCanvas* C = fBitmap->Canvas();
    C->Brush()->SetColor(ClBackground);
    C->FillRect({0, 0, fBitmap->Width(), fBitmap->Height()});
    const bool Code = DisplayType == ctCode;
    // Code completion draws just the rows in view, from the bar's position; the other kinds draw
    // the list from its first item and mark no selection.
    const int First = Code ? fScrollBar->Position() : 0;
    const int Rows = Code ? std::min(fNbLinesInWindow, fItemList->Count()) : fItemList->Count();
    for (int I = 0; I < Rows && First + I < fItemList->Count(); ++I) {
        const int K = First + I;
        const TRect Row{0, I * fItemHeight, fBitmap->Width(), (I + 1) * fItemHeight};
        const bool Selected = Code && K == fPosition;
        // Set again for each row, because the selected row or an OnPaintItem handler may have
        // changed the canvas's font.
        C->SetFont(fFont.get());
        C->Brush()->SetColor(Selected ? ClSelect : ClBackground);
        if (Selected) {
            C->FillRect(Row);
            C->Font()->SetColor(ClSelectedText);
        }
        bool CustomDraw = false;
        if (OnPaintItem)
            OnPaintItem(K, C, Row, CustomDraw);
        if (CustomDraw)
            continue;
        const AnsiString Item = fItemList->Get(K);
        if (!Code)
            PrettyTextOut(C, 3, Row.Top + 1, DisplayType == ctParams ? FormatParamList(Item, CurrentIndex) : Item,
                          false, "", false);
        else if (UsePrettyText)
            PrettyTextOut(C, 1, Row.Top, Item, true, BiggestWord, Selected);
        else
            C->TextOut(2, Row.Top, Item);
    }
}

void TSrcBaseCompletionProposalForm::Paint() {
    TCanvas* C = Canvas();
    const int W = Width(), H = Height();
    C->MoveTo(0, 0);
    C->LineTo(W - 1, 0);
    C->LineTo(W - 1, H - 1);
    C->LineTo(0, H - 1);
    C->LineTo(0, 0);
    if (DisplayType == ctCode) {
        // Brings the bar's range up to date before PaintList reads its position.
        ScrollBarChanged(nullptr);
        PaintList();
        C->Draw(1, fTitleHeight + 1, fBitmap.get());
        if (fTitleHeight > 0) {
            C->Brush()->SetColor(ClTitleBackground);
            C->FillRect({1, 1, W - 1, fTitleHeight + 1});
            // Light lines on the left and top and dark ones on the right and bottom make the title
            // bar look raised.
            C->Pen()->SetColor(clBtnHighlight);
            C->MoveTo(1, fTitleHeight);
            C->LineTo(1, 1);
            C->LineTo(W - 2, 1);
            C->Pen()->SetColor(clBtnShadow);
            C->LineTo(W - 2, fTitleHeight);
            C->LineTo(1, fTitleHeight);
            C->SetFont(fTitleFont.get());
            C->Brush()->SetStyle(bsClear);
            const int X = TitleIsCentered ? std::max(2, (W - C->TextWidth(fTitle)) / 2) : 2;
            C->TextRect({1, 1, W - 1, fTitleHeight - 1}, X, 1, fTitle);
        }
        return;
    }
    PaintList();
    C->Draw(1, 1, fBitmap.get());
}

// --- Keys, mouse and wheel ------------------------------------------------------------------------------

void TSrcBaseCompletionProposalForm::PassToEditor(TSrcEditorCommand Command) {
    if (CurrentEditor)
        CurrentEditor->CommandProcessor(Command, NormalKey, nullptr);
}

// Raises the event and nothing more; a caller that must have the window gone calls Hide as well,
// as ParamsKeyDown does.
void TSrcBaseCompletionProposalForm::Cancel() {
    if (OnCancel)
        OnCancel(this);
}

void TSrcBaseCompletionProposalForm::UpdateEditorCaret() {
    if (CurrentEditor)
        CurrentEditor->UpdateCaret();
}

void TSrcBaseCompletionProposalForm::CodeKeyDown(unsigned short Key, TShiftState Shift) {
    switch (Key) {
    case VK_BACK:
        if (!Shift.Empty())
            break;
        // The string is shortened before OnKeyDelete, so the handler finds the new one. With
        // nothing left to shorten, the list is cancelled and the editor deletes its own character.
        if (!fCurrentString.empty()) {
            SetCurrentString(fCurrentString.substr(0, fCurrentString.size() - 1));
            if (OnKeyDelete)
                OnKeyDelete(this);
        } else {
            Cancel();
            PassToEditor(ecDeleteLastChar);
        }
        break;
    case VK_TAB:
    case VK_RETURN:
    case VK_SPACE:
        // The '\0' tells the handler that one of these keys accepted the item; CodeKeyPress passes
        // the end-of-token character instead.
        if (OnValidate)
            OnValidate(this, Shift, '\0');
        break;
    case VK_ESCAPE:
        Cancel();
        break;
    case VK_PRIOR:
        MoveLine(-fNbLinesInWindow);
        break;
    case VK_NEXT:
        MoveLine(fNbLinesInWindow);
        break;
    case VK_END:
        SetPosition(fItemList->Count() - 1);
        break;
    case VK_HOME:
        SetPosition(0);
        break;
    case VK_UP:
        if (Shift.Contains(ssCtrl))
            SetPosition(0);
        else
            MoveLine(-1);
        break;
    case VK_DOWN:
        if (Shift.Contains(ssCtrl))
            SetPosition(fItemList->Count() - 1);
        else
            MoveLine(1);
        break;
    case VK_LEFT:
    case VK_RIGHT:
        // Left and Right give up the completion, yet the caret still moves, since the editor is
        // sent the matching command.
        Cancel();
        PassToEditor(Key == VK_LEFT ? ecLeft : ecRight);
        break;
    default:
        break;
    }
}

void TSrcBaseCompletionProposalForm::ParamsKeyDown(unsigned short Key) {
    switch (Key) {
    case VK_BACK:
        if (OnKeyDelete)
            OnKeyDelete(this);
        break;
    case VK_RETURN:
        // Enter moves the window down by one line of the editor's text, so without an editor it
        // stays put.
        if (CurrentEditor)
            SetTop(Top() + CurrentEditor->LineHeight());
        break;
    case VK_ESCAPE:
    case VK_PRIOR:
    case VK_NEXT:
    case VK_HOME:
    case VK_UP:
    case VK_DOWN:
        Cancel();
        Hide();
        break;
    default:
        break;
    }
}

void TSrcBaseCompletionProposalForm::KeyDown(unsigned short& Key, TShiftState Shift) {
    if (DisplayType == ctCode)
        CodeKeyDown(Key, Shift);
    else if (DisplayType == ctParams)
        ParamsKeyDown(Key);
    Invalidate();
}

void TSrcBaseCompletionProposalForm::CodeKeyPress(char Key) {
    const auto Code = static_cast<unsigned char>(Key);
    // CodeKeyDown deals with the string for Backspace, so here the character is just passed on.
    if (Key == '\b') {
        if (OnKeyPress)
            OnKeyPress(this, Key);
    } else if (Code >= 32 && Code <= 122) {
        // Validation comes before the character joins the string: if "(" ends a token, typing it
        // after "Add" calls the handler while the string is still "Add".
        if (EndOfTokenChr.find(Key) != AnsiString::npos && OnValidate)
            OnValidate(this, {}, Key);
        SetCurrentString(fCurrentString + Key);
        if (OnKeyPress)
            OnKeyPress(this, Key);
    } else {
        Cancel();
    }
}

void TSrcBaseCompletionProposalForm::ParamsKeyPress(char Key) {
    const auto Code = static_cast<unsigned char>(Key);
    if (Key == '\b') {
        if (OnKeyPress)
            OnKeyPress(this, Key);
    } else if (Key == '\x1b') {
        Hide();
        Cancel();
    } else if (Code >= 32 && Code <= 122 && TriggerChars.find(Key) != AnsiString::npos && OnParameterToken) {
        // The handler changes copies of the level, index and text, which are stored back once it
        // returns. An exception from it therefore skips all three updates.
        int Level = CurrentLevel;
        int IndexToDisplay = CurrentIndex;
        AnsiString Display = fCurrentString;
        OnParameterToken(this, CurrentIndex, Level, IndexToDisplay, Key, Display);
        CurrentIndex = IndexToDisplay;
        CurrentLevel = Level;
        SetCurrentString(Display);
    }
}

void TSrcBaseCompletionProposalForm::KeyPress(char& Key) {
    switch (DisplayType) {
    case ctCode:
        CodeKeyPress(Key);
        break;
    case ctHint:
        if (OnKeyPress)
            OnKeyPress(this, Key);
        Cancel();
        Hide();
        break;
    case ctParams:
        ParamsKeyPress(Key);
        break;
    }
    Invalidate();
}

// A press below the last item changes nothing; one above the first row selects nothing either.
void TSrcBaseCompletionProposalForm::MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) {
    inherited::MouseDown(Button, Shift, X, Y);
    // With a title height of 15 and rows 13 high, Y = 45 gives 29, and 29 / 13 = 2 is the third
    // visible row. The sign has to be tested before dividing, because -5 / 13 rounds to 0 and
    // would select the top row.
    const int Row = Y - fTitleHeight - 1;
    if (Row >= 0)
        SetPosition(fScrollBar->Position() + Row / fItemHeight);
    UpdateEditorCaret();
}

void TSrcBaseCompletionProposalForm::MouseWheel(int Delta, TShiftState Shift) {
    int Lines = fNbLinesInWindow;
    if (!Shift.Contains(ssCtrl)) {
        UINT System = 3;
        ::SystemParametersInfoA(SPI_GETWHEELSCROLLLINES, 0, &System, 0);
        // WHEEL_PAGESCROLL is ruled out first, since as an int it is -1 and would pass the
        // comparison. A setting larger than the window leaves Lines at one page, as Ctrl does.
        if (System != WHEEL_PAGESCROLL && static_cast<int>(System) <= fNbLinesInWindow)
            Lines = static_cast<int>(System);
    }
    const int Notches = TakeWheelNotches(fWheelRemainder, Delta);
    if (Notches != 0) {
        // Positive notches move up: from position 10 with 3 lines, one notch goes to 7. On an
        // empty list the inner max keeps the upper bound at 0; a bound of -1 would lie below the
        // lower one, which std::clamp does not allow.
        const int Target = fPosition - Lines * Notches;
        SetPosition(std::clamp(Target, 0, std::max(0, fItemList->Count() - 1)));
    }
    UpdateEditorCaret();
}

// --- Activation and showing -----------------------------------------------------------------------------

void TSrcBaseCompletionProposalForm::Activate() {
    inherited::Activate();
    SetVisible(true);
    // Activated again without a deactivation between (a click in the list): listed once.
    if (DisplayType == ctCode && CurrentEditor && CurrentEditor->FocusControls()->IndexOf(this) < 0)
        CurrentEditor->AddFocusControl(this);
}

void TSrcBaseCompletionProposalForm::Deactivate() {
    inherited::Deactivate();
    // A parameter list stays open when the window loses activation; the other kinds are hidden.
    if (DisplayType == ctParams)
        return;
    if (DisplayType == ctCode && CurrentEditor)
        CurrentEditor->RemoveFocusControl(this);
    Hide();
}

void TSrcBaseCompletionProposalForm::DoShow() {
    if (CurrentEditor) {
        // DoHide puts this value back, so CurrentEditor must be the same editor from showing to
        // hiding.
        fSavedKeepCaret = CurrentEditor->KeepCaretOnFocusLoss();
        CurrentEditor->SetKeepCaretOnFocusLoss(true);
        CurrentEditor->UpdateCaret();
    }
    inherited::DoShow();
}

void TSrcBaseCompletionProposalForm::DoHide() {
    if (CurrentEditor) {
        CurrentEditor->SetKeepCaretOnFocusLoss(fSavedKeepCaret);
        CurrentEditor->UpdateCaret();
    }
    inherited::DoHide();
}

void TSrcBaseCompletionProposalForm::Dispatch(TMessage& Message) {
    switch (Message.Msg) {
    case WM_ERASEBKGND:
        // A non-zero result tells Windows that the background is taken care of, which avoids a
        // flash before Paint draws.
        Message.Result = 1;
        return;
    case WM_GETDLGCODE:
        inherited::Dispatch(Message);
        // Asks for Tab as an ordinary key; otherwise dialog navigation could use it to move the
        // focus and CodeKeyDown would not see it.
        Message.Result |= DLGC_WANTTAB;
        return;
    case WM_MOUSEWHEEL:
        MouseWheel(GET_WHEEL_DELTA_WPARAM(Message.WParam), KeyboardStateToShiftState());
        Message.Result = 0;
        return;
    case WM_ACTIVATE:
        // The main window's caption stays drawn active while the pop-up has the focus.
        if (auto* OwnerControl = dynamic_cast<TWinControl*>(Owner() ? Owner()->Owner() : nullptr);
            OwnerControl && OwnerControl->HandleAllocated())
            ::SendMessageA(OwnerControl->Handle(), WM_NCACTIVATE, LOWORD(Message.WParam) != WA_INACTIVE, 0);
        break;
    default:
        break;
    }
    inherited::Dispatch(Message);
}
