// The framed combo box: the class library's combo box with type-ahead over its items, in-place completion of
// the typed text, an option that keeps the text to the item texts, Enter-as-Tab, a custom frame with a flat
// drop-down button, hover and focus tracking, and a drop-down width that survives a new window.
#pragma once

#include "controls/CtlCommon.h"
#include "platform/win/StdCtrls.h"
#include "platform/win/Timers.h"

class TCtlCustomComboBox : public TCtlFramed<TCustomComboBox> {
    QUILL_CLASS(TCtlCustomComboBox, TCustomComboBox)
    // The framed layer between this class and the class library's.
    using Framed = TCtlFramed<TCustomComboBox>;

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
    bool FlatButtons() const noexcept { return fFlatButtons; }
    void SetFlatButtons(bool Value);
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
    void FrameChanged() override { Invalidate(); }

    virtual void UpdateFrame(bool ViaMouse, bool Active);
    virtual void InvalidKeyBeep();
    virtual void SearchListItem(const AnsiString& S, char Key);
    virtual bool MatchEditItem(const AnsiString& S, char Key);
    virtual void CloseUp();
    virtual void Match();
    virtual void MouseEnter();
    virtual void MouseLeave();
    virtual void NotInList();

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
    void LeaveControl();
    void SearchTimerTick(TObject* Sender);
    void PaintFrame(HDC DC);
    void SetInternalText(const AnsiString& Value);

    bool fAllowEdit = true;
    bool fBeepOnInvalidKey = true;
    bool fFlatButtons = true;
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
