// The framed combo box: the class library's combo box with type-ahead over its items, in-place completion of
// the typed text, an option that keeps the text to the item texts, Enter-as-Tab, a custom frame with a flat
// drop-down button, hover and focus tracking, and a drop-down width that survives a new window.
#pragma once

#include "controls/CtlCommon.h"
#include "platform/win/StdCtrls.h"
#include "platform/win/Timers.h"

// Paints a framed combo box's look into DC (origin at its corner), with the flat button when FlatButton.
void PaintComboFrame(HDC DC, int Width, int Height, TColor Color, bool FlatButton, TFrameStyle Style, TSides Sides,
                     TColor FrameColor);

// The look the framed combo boxes share: a two-pixel bevel in the control's colour over the system's 3-D border,
// the frame, and a flat drop-down button while neither the focus nor the mouse is on the control.
template <class Base> class TCtlComboFrame : public TCtlFramed<Base> {
public:
    explicit TCtlComboFrame(TComponent* AOwner) : TCtlFramed<Base>(AOwner) {}

    bool FlatButtons() const noexcept { return fFlatButtons; }
    void SetFlatButtons(bool Value) {
        if (Value == fFlatButtons)
            return;
        fFlatButtons = Value;
        this->Invalidate();
    }

    void Dispatch(TMessage& Message) override {
        switch (Message.Msg) {
        case WM_SIZE:
            Base::Dispatch(Message);
            if (this->FrameVisible())
                this->Invalidate();
            return;
        case WM_PAINT:
            Base::Dispatch(Message);
            if (this->FrameVisible() && this->HandleAllocated())
                if (HDC DC = ::GetDC(this->Handle())) {
                    PaintFrame(DC);
                    ::ReleaseDC(this->Handle(), DC);
                }
            return;
        case WM_PRINT:
        case WM_PRINTCLIENT:
            Base::Dispatch(Message);
            PaintFrame(reinterpret_cast<HDC>(Message.WParam));
            return;
        case CM_ENTER:
            Base::Dispatch(Message);
            UpdateFrame(false, true);
            return;
        case CM_EXIT:
            Base::Dispatch(Message);
            FocusLeft();
            return;
        case CM_MOUSEENTER:
            Base::Dispatch(Message);
            UpdateFrame(true, true);
            MouseEnter();
            return;
        case CM_MOUSELEAVE:
            Base::Dispatch(Message);
            UpdateFrame(true, false);
            MouseLeave();
            return;
        default:
            Base::Dispatch(Message);
        }
    }

protected:
    void FrameChanged() override { this->Invalidate(); }
    // Records the change and redraws at once what it changes: everything under FrameFlat, else the button.
    virtual void UpdateFrame(bool ViaMouse, bool Active) {
        this->TrackActivity(ViaMouse, Active);
        if (!(this->FrameFlat() || fFlatButtons) || !this->HandleAllocated())
            return;
        RECT R;
        ::GetClientRect(this->Handle(), &R);
        if (!this->FrameFlat())
            R.left = R.right - ::GetSystemMetrics(SM_CXVSCROLL) - 2;
        ::RedrawWindow(this->Handle(), &R, nullptr, RDW_INVALIDATE | RDW_NOERASE | RDW_UPDATENOW);
    }
    virtual void FocusLeft() { UpdateFrame(false, false); }
    virtual void MouseEnter() { this->MouseEntered(); }
    virtual void MouseLeave() { this->MouseLeft(); }
    void PaintFrame(HDC DC) {
        if (this->FrameVisible())
            PaintComboFrame(DC, this->Width(), this->Height(), this->Color(),
                            fFlatButtons && !this->fHasFocus && !this->fMouseOver, this->FrameStyle(),
                            this->FrameSides(), this->FrameColor());
    }

private:
    bool fFlatButtons = true;
};

class TCtlCustomComboBox : public TCtlComboFrame<TCustomComboBox> {
    QUILL_CLASS(TCtlCustomComboBox, TCustomComboBox)
    // The framed layer between this class and the class library's.
    using Framed = TCtlComboFrame<TCustomComboBox>;

public:
    explicit TCtlCustomComboBox(TComponent* AOwner);
    ~TCtlCustomComboBox() override;

    // Appends S to the items; its index.
    int Add(const AnsiString& S);
    // The first item from the top whose text begins with S (letter case not counting), or -1.
    int FindItemPrefix(const AnsiString& S);

    // Without it, the edit part's text can only become a prefix of an item text (or be cleared).
    bool AllowEdit() const noexcept { return fAllowEdit; }
    void SetAllowEdit(bool Value) noexcept { fAllowEdit = Value; }
    bool BeepOnInvalidKey() const noexcept { return fBeepOnInvalidKey; }
    void SetBeepOnInvalidKey(bool Value) noexcept { fBeepOnInvalidKey = Value; }
    bool TabOnEnter() const noexcept { return fTabOnEnter; }
    void SetTabOnEnter(bool Value) noexcept { fTabOnEnter = Value; }
    // 0: the system's width.
    int DropDownWidth() const noexcept { return fDropDownWidth; }
    void SetDropDownWidth(int Value);
    // The selection of the edit part.
    int EditSelStart();
    void SetEditSelStart(int Value);
    int EditSelLength();
    void SetEditSelLength(int Value);
    // The text typed so far for the search.
    const AnsiString& SearchText() const noexcept { return fSearchText; }
    // The timer whose pause of 1.5 s starts a new search in the list styles.
    TTimer* SearchTimer() const noexcept { return fSearchTimer; }

    TNotifyEvent OnCloseUp;
    TNotifyEvent OnMatch;
    TNotifyEvent OnNotInList;

    void Dispatch(TMessage& Message) override;

protected:
    void CreateWnd() override;
    void DestroyWnd() override;
    void ComboWndProc(TMessage& Message, HWND ComboWnd, WNDPROC ComboProc) override;
    void KeyPress(char& Key) override;
    bool DoMouseWheel(TShiftState Shift, int WheelDelta, TPoint MousePos) override;
    virtual void InvalidKeyBeep();
    virtual void SearchListItem(const AnsiString& S, char Key);
    virtual bool MatchEditItem(const AnsiString& S, char Key);
    virtual void CloseUp();
    virtual void Match();
    virtual void NotInList();
    void FocusLeft() override;

private:
    bool HasEditPart() const noexcept;
    // The list styles' type-ahead on the control's own window; false when the message must not go on.
    bool ListStyleChar(TMessage& Message);
    void EditKeyDown(TMessage& Message, HWND ComboWnd, WNDPROC ComboProc);
    void EditChar(TMessage& Message, HWND ComboWnd, WNDPROC ComboProc);
    // Selects item Index with Click, Change and a key press of Key (on a copy).
    void SelectWithEvents(int Index, char Key);
    void SelectCompletion(int Index, int TypedLength);
    void FollowText();
    void EditTextChanged();
    void SearchTimerTick(TObject* Sender);
    void SetInternalText(const AnsiString& Value);

    bool fAllowEdit = true;
    bool fBeepOnInvalidKey = true;
    AnsiString fSearchText;
    int fSavedDropDownWidth = 0;
    int fDropDownWidth = 0;
    bool fTyping = false;
    TTimer* fSearchTimer;
    bool fTabOnEnter = false;
    bool fInternalText = false;
    bool fEnterTyped = false;
};

class TCtlComboBox : public TCtlCustomComboBox {
    QUILL_CLASS(TCtlComboBox, TCtlCustomComboBox)

public:
    using TCtlCustomComboBox::TCtlCustomComboBox;
};
