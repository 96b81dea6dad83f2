// Standard controls over the system's window classes: edits and memos, list boxes and combo boxes, push
// buttons, check boxes, radio buttons, group boxes, static texts and the scroll bar. The window holds the
// state while it exists; the object keeps it while it does not, so a re-created window shows the same.
#pragma once

#include "platform/core/StringLists.h"
#include "platform/win/Controls.h"
#include "platform/win/Forms.h"

#include <memory>
#include <vector>

namespace detail {
class TListControlItems;
} // namespace detail

// --- Edits ------------------------------------------------------------------------------------------------

// Scoped: the editor's commands of the same names (ecUpperCase, ecLowerCase) share units with the edits.
enum class TEditCharCase : std::uint8_t { ecNormal, ecUpperCase, ecLowerCase };
QUILL_ENUM(TEditCharCase, "ecNormal", "ecUpperCase", "ecLowerCase");

// A single-line edit box (the EDIT class). OnChange follows every change of the text, typed or set.
class TCustomEdit : public TWinControl {
    QUILL_CLASS(TCustomEdit, TWinControl)

public:
    explicit TCustomEdit(TComponent* AOwner);

    int MaxLength() const noexcept { return fMaxLength; }
    // 0 allows any length; a shorter limit does not cut a longer text.
    void SetMaxLength(int Value);
    bool ReadOnly() const noexcept { return fReadOnly; }
    void SetReadOnly(bool Value);
    char PasswordChar() const noexcept { return fPasswordChar; }
    void SetPasswordChar(char Value);
    TEditCharCase CharCase() const noexcept { return fCharCase; }
    void SetCharCase(TEditCharCase Value);
    bool HideSelection() const noexcept { return fHideSelection; }
    void SetHideSelection(bool Value);
    bool OEMConvert() const noexcept { return fOEMConvert; }
    void SetOEMConvert(bool Value);
    TBorderStyle BorderStyle() const noexcept { return fBorderStyle; }
    void SetBorderStyle(TBorderStyle Value);
    // Selects the whole text when the focus arrives by keyboard (single-line edits).
    bool AutoSelect() const noexcept { return fAutoSelect; }
    void SetAutoSelect(bool Value) noexcept { fAutoSelect = Value; }
    // Keeps the height fitting the font.
    bool AutoSize() const noexcept { return fAutoSize; }
    void SetAutoSize(bool Value);

    bool Modified();
    void SetModified(bool Value);
    // The selection in characters from 0; without a window the kept values.
    int SelStart();
    void SetSelStart(int Value);
    int SelLength();
    void SetSelLength(int Value);
    AnsiString SelText();
    // Replaces the selection; the caret ends after the new text.
    void SetSelText(const AnsiString& Value);
    void SelectAll();
    void ClearSelection();
    void Clear() { SetText(""); }
    void CopyToClipboard();
    void CutToClipboard();
    void PasteFromClipboard();
    bool CanUndo();
    void Undo();
    void ClearUndo();

    TNotifyEvent OnChange;

    void Dispatch(TMessage& Message) override;

protected:
    void CreateParams(TCreateParams& Params) override;
    void CreateWnd() override;
    void DestroyWnd() override;
    void DoEnter() override;
    virtual void Change();
    // Fits the height to the font when AutoSize is on.
    void AdjustHeight();
    bool Multiline();

private:
    void GetSelection(int& Start, int& End);
    void SetSelection(int Start, int End);

    int fMaxLength = 0;
    bool fReadOnly = false;
    char fPasswordChar = '\0';
    TEditCharCase fCharCase = TEditCharCase::ecNormal;
    bool fHideSelection = true;
    bool fOEMConvert = false;
    TBorderStyle fBorderStyle = bsSingle;
    bool fAutoSelect = true;
    bool fAutoSize = true;
    bool fModified = false;
    int fSelStart = 0;
    int fSelEnd = 0;
};

class TEdit : public TCustomEdit {
    QUILL_CLASS(TEdit, TCustomEdit)

public:
    using TCustomEdit::TCustomEdit;
};

// The base that edits with an input mask derive from; the edits of this program use no mask, so it adds
// nothing to the plain edit.
class TCustomMaskEdit : public TCustomEdit {
    QUILL_CLASS(TCustomMaskEdit, TCustomEdit)

public:
    using TCustomEdit::TCustomEdit;
};

// A multi-line edit. Lines are the text's lines as separated by line ends (not as wrapped on screen); a
// final line end makes no empty last line.
class TMemo : public TCustomEdit {
    QUILL_CLASS(TMemo, TCustomEdit)

public:
    explicit TMemo(TComponent* AOwner);
    ~TMemo() override;

    TStrings* Lines() const noexcept { return fLines.get(); }
    void SetLines(TStrings* Value) { fLines->Assign(Value); }
    TAlignment Alignment() const noexcept { return fAlignment; }
    void SetAlignment(TAlignment Value);
    TScrollStyle ScrollBars() const noexcept { return fScrollBars; }
    void SetScrollBars(TScrollStyle Value);
    bool WordWrap() const noexcept { return fWordWrap; }
    void SetWordWrap(bool Value);
    // Enter starts a new line (otherwise it goes to the form, for its default button).
    bool WantReturns() const noexcept { return fWantReturns; }
    void SetWantReturns(bool Value) noexcept { fWantReturns = Value; }
    // Tab types a tab (otherwise it moves the focus).
    bool WantTabs() const noexcept { return fWantTabs; }
    void SetWantTabs(bool Value) noexcept { fWantTabs = Value; }

    void Dispatch(TMessage& Message) override;

protected:
    void CreateParams(TCreateParams& Params) override;

private:
    std::unique_ptr<TStrings> fLines;
    TAlignment fAlignment = taLeftJustify;
    TScrollStyle fScrollBars = ssNone;
    bool fWordWrap = true;
    bool fWantReturns = true;
    bool fWantTabs = false;
};

// --- List controls ----------------------------------------------------------------------------------------

enum TOwnerDrawStateItem : std::uint8_t {
    odSelected,
    odGrayed,
    odDisabled,
    odChecked,
    odFocused,
    odDefault,
    odHotLight,
    odInactive,
    odNoAccel,
    odNoFocusRect,
    odComboBoxEdit
};
using TOwnerDrawState = TSet<TOwnerDrawStateItem>;
// The item states a system control reports in an owner-draw or custom-draw request (ODS_ / CDIS_ bits).
TOwnerDrawState OwnerDrawStateFromSystem(unsigned ItemState) noexcept;

using TDrawItemEvent = TEvent<void(TWinControl* Control, int Index, TRect Rect, TOwnerDrawState State)>;
using TMeasureItemEvent = TEvent<void(TWinControl* Control, int Index, int& Height)>;

// Who draws the items of a list: the system, or the control with one height for all or a height per item.
enum class TItemDrawing : std::uint8_t { System, Fixed, Variable };

// The messages by which a system list keeps its items; list boxes and combo boxes differ only in these.
struct TListMessages {
    unsigned AddString, InsertString, DeleteString, ResetContent, GetCount, GetText, GetTextLen, GetItemData,
        SetItemData, GetCurSel, SetCurSel, FindStringExact, GetItemHeight, InitStorage;
};

// What list boxes and combo boxes share: the items with their objects (kept by the control while it has no
// window), the selected item, sorting, and drawing by the control.
class TCustomListControl : public TWinControl {
    QUILL_CLASS(TCustomListControl, TWinControl)

public:
    ~TCustomListControl() override;

    TStrings* Items() const noexcept { return fItems.get(); }
    void SetItems(TStrings* Value) { fItems->Assign(Value); }
    // -1 when nothing is selected; setting it raises no event.
    virtual int ItemIndex();
    virtual void SetItemIndex(int Value);
    // Sorted lists keep their items in the system's order (letter case not counting) and refuse Insert.
    bool Sorted() const noexcept { return fSorted; }
    void SetSorted(bool Value);
    int ItemHeight();
    void SetItemHeight(int Value);
    // The canvas an owner-drawn item is drawn on (bound to the system's DC while drawing).
    TCanvas* Canvas() const noexcept { return fCanvas.get(); }
    void Clear() { fItems->Clear(); }
    void AddItem(const AnsiString& Item, TObject* AObject) { fItems->AddObject(Item, AObject); }

    TDrawItemEvent OnDrawItem;
    TMeasureItemEvent OnMeasureItem;

    void Dispatch(TMessage& Message) override;

protected:
    TCustomListControl(TComponent* AOwner, const TListMessages& Messages);

    virtual TItemDrawing ItemDrawing() const noexcept = 0;
    // Draws item Index (OnDrawItem when assigned; else its text on the selection colours).
    virtual void DrawItem(int Index, const TRect& Rect, TOwnerDrawState State);
    // The height of item Index for variable-height drawing (OnMeasureItem).
    virtual void MeasureItem(int Index, int& Height);
    void CreateWnd() override;
    void DestroyWnd() override;
    // What the window held is being lost for good (the control is going): nothing needs keeping.
    bool Discarding() const noexcept { return ComponentState().Contains(csDestroying); }
    // Whether a window made now holds only the number of items, the control keeping them and drawing them.
    virtual bool KeepsItems() const noexcept { return false; }

private:
    friend class detail::TListControlItems;
    void CNDrawItem(TMessage& Message);
    void CNMeasureItem(TMessage& Message);

    const TListMessages& fMessages;
    std::unique_ptr<TStrings> fItems;
    std::unique_ptr<TStringList> fSaved; // the items while there is no window, or while the window only counts them
    std::unique_ptr<TControlCanvas> fCanvas;
    int fSavedIndex = -1;
    bool fSorted = false;
    int fItemHeight = 16;
    // The window that exists was made by KeepsItems: it holds the number of items only.
    bool fCountOnlyWindow = false;
};

// --- List box -----------------------------------------------------------------------------------------------

// lbVirtual: the control keeps the items and draws them (as lbOwnerDrawFixed) and its window holds only their
// number, so that tens of thousands of items arrive with one message; a typed letter goes to the next item that
// starts with it.
enum TListBoxStyle : std::uint8_t { lbStandard, lbOwnerDrawFixed, lbOwnerDrawVariable, lbVirtual };
QUILL_ENUM(TListBoxStyle, "lbStandard", "lbOwnerDrawFixed", "lbOwnerDrawVariable", "lbVirtual");

// A list box (the LISTBOX class). OnClick follows a change of the selection by the user, OnDblClick a double
// click on the list.
class TCustomListBox : public TCustomListControl {
    QUILL_CLASS(TCustomListBox, TCustomListControl)

public:
    explicit TCustomListBox(TComponent* AOwner);

    // With MultiSelect, the item that has the focus rectangle.
    int ItemIndex() override;
    void SetItemIndex(int Value) override;
    TListBoxStyle Style() const noexcept { return fStyle; }
    void SetStyle(TListBoxStyle Value);
    bool MultiSelect() const noexcept { return fMultiSelect; }
    void SetMultiSelect(bool Value);
    // Shift and Ctrl extend the selection (with MultiSelect); otherwise each click toggles an item.
    bool ExtendedSelect() const noexcept { return fExtendedSelect; }
    void SetExtendedSelect(bool Value);
    // The height is a whole number of items.
    bool IntegralHeight() const noexcept { return fIntegralHeight; }
    void SetIntegralHeight(bool Value);
    TBorderStyle BorderStyle() const noexcept { return fBorderStyle; }
    void SetBorderStyle(TBorderStyle Value);

    // Raises EListError for an index outside the items.
    bool Selected(int Index);
    void SetSelected(int Index, bool Value);
    int SelCount();
    int TopIndex();
    void SetTopIndex(int Value);
    // The item at a client point; -1 (Existing) or the item count when no item is there.
    int ItemAtPos(TPoint Pos, bool Existing);
    TRect ItemRect(int Index);

    void Dispatch(TMessage& Message) override;

protected:
    TItemDrawing ItemDrawing() const noexcept override;
    bool KeepsItems() const noexcept override { return fStyle == lbVirtual; }
    void CreateParams(TCreateParams& Params) override;
    void CreateWnd() override;
    void DestroyWnd() override;

private:
    void CheckIndex(int Index);
    // The item a typed character leads to in a virtual list: the next one after the selection that starts with
    // it, from the top again after the last; -2 (nothing to do) when none does.
    int ItemForCharacter(char Typed);

    TListBoxStyle fStyle = lbStandard;
    bool fMultiSelect = false;
    bool fExtendedSelect = true;
    bool fIntegralHeight = false;
    TBorderStyle fBorderStyle = bsSingle;
    int fSavedTopIndex = 0;
    std::vector<int> fSavedSelection;
};

class TListBox : public TCustomListBox {
    QUILL_CLASS(TListBox, TCustomListBox)

public:
    using TCustomListBox::TCustomListBox;
};

// --- Combo box -----------------------------------------------------------------------------------------------

enum TComboBoxStyle : std::uint8_t { csDropDown, csSimple, csDropDownList, csOwnerDrawFixed, csOwnerDrawVariable };
QUILL_ENUM(TComboBoxStyle, "csDropDown", "csSimple", "csDropDownList", "csOwnerDrawFixed", "csOwnerDrawVariable");

// A combo box (the COMBOBOX class). The owner-drawn styles are drop-down lists. A choice from the list raises
// OnClick then OnChange; typing in the edit part raises OnChange; text and index set by code raise nothing.
class TCustomComboBox : public TCustomListControl {
    QUILL_CLASS(TCustomComboBox, TCustomListControl)

public:
    explicit TCustomComboBox(TComponent* AOwner);

    TComboBoxStyle Style() const noexcept { return fStyle; }
    void SetStyle(TComboBoxStyle Value);
    // Items shown in the dropped-down list before it scrolls.
    int DropDownCount() const noexcept { return fDropDownCount; }
    void SetDropDownCount(int Value) noexcept { fDropDownCount = Value; }
    int MaxLength() const noexcept { return fMaxLength; }
    void SetMaxLength(int Value);
    bool DroppedDown();
    void SetDroppedDown(bool Value);
    // The selection in the edit part.
    int SelStart();
    void SetSelStart(int Value);
    int SelLength();
    void SetSelLength(int Value);
    AnsiString SelText();
    void SetSelText(const AnsiString& Value);
    void SelectAll();

    // The edit part (none for the drop-down-list styles) and the list part; 0 without a window.
    HWND EditHandle() const noexcept { return fEditHandle; }
    HWND ListHandle() const noexcept { return fListHandle; }

    TNotifyEvent OnChange;
    TNotifyEvent OnDropDown;

    void SetBounds(int ALeft, int ATop, int AWidth, int AHeight) override;
    void Dispatch(TMessage& Message) override;

protected:
    TItemDrawing ItemDrawing() const noexcept override;
    void CreateParams(TCreateParams& Params) override;
    void CreateWnd() override;
    void DestroyWnd() override;
    virtual void Change();
    virtual void DropDown();
    // Every message of the edit and list parts passes here: ComboWnd is the part, ComboProc its own
    // procedure, which the default passes the message on to (after the key events of the combo box).
    virtual void ComboWndProc(TMessage& Message, HWND ComboWnd, WNDPROC ComboProc);

private:
    friend LRESULT CALLBACK ComboPartProc(HWND, UINT, WPARAM, LPARAM);
    void HookParts();
    void UnhookPart(HWND Part);
    void SizeDropDown();

    TComboBoxStyle fStyle = csDropDown;
    int fDropDownCount = 8;
    int fMaxLength = 0;
    HWND fEditHandle = nullptr;
    HWND fListHandle = nullptr;
    WNDPROC fEditProc = nullptr;
    WNDPROC fListProc = nullptr;
};

class TComboBox : public TCustomComboBox {
    QUILL_CLASS(TComboBox, TCustomComboBox)

public:
    using TCustomComboBox::TCustomComboBox;
};

// --- Buttons ----------------------------------------------------------------------------------------------------

// The controls of the BUTTON class: they report clicks through BN_CLICKED, not through the mouse.
class TButtonControl : public TWinControl {
    QUILL_CLASS(TButtonControl, TWinControl)

public:
    explicit TButtonControl(TComponent* AOwner);

protected:
    void CreateParams(TCreateParams& Params) override;
};

// A push button. Enter clicks the button that acts as the default one (the focused button, else the one
// marked Default), Escape the Cancel button; a click sets the parent form's ModalResult.
class TButton : public TButtonControl {
    QUILL_CLASS(TButton, TButtonControl)

public:
    explicit TButton(TComponent* AOwner);

    bool Default() const noexcept { return fDefault; }
    void SetDefault(bool Value);
    bool Cancel() const noexcept { return fCancel; }
    void SetCancel(bool Value) noexcept { fCancel = Value; }
    TModalResult ModalResult() const noexcept { return fModalResult; }
    void SetModalResult(TModalResult Value) noexcept { fModalResult = Value; }
    // Whether Enter clicks this button now.
    bool Active() const noexcept { return fActive; }

    void Click() override;
    void Dispatch(TMessage& Message) override;

protected:
    void CreateParams(TCreateParams& Params) override;
    // Shows whether the button acts as the default button (a thicker frame).
    virtual void SetButtonStyle(bool ADefault);

private:
    bool fDefault = false;
    bool fCancel = false;
    bool fActive = false;
    TModalResult fModalResult = mrNone;
};

enum TCheckBoxState : std::uint8_t { cbUnchecked, cbChecked, cbGrayed };
QUILL_ENUM(TCheckBoxState, "cbUnchecked", "cbChecked", "cbGrayed");

// What check boxes and radio buttons share: a check mark that the window holds while it exists, and the side
// of the text.
class TCheckControl : public TButtonControl {
    QUILL_CLASS(TCheckControl, TButtonControl)

public:
    explicit TCheckControl(TComponent* AOwner);

    // taRightJustify: the text right of the mark.
    TLeftRight Alignment() const noexcept { return fAlignment; }
    void SetAlignment(TLeftRight Value);

protected:
    // The mark as the system keeps it (BST_UNCHECKED, BST_CHECKED, BST_INDETERMINATE).
    unsigned CheckMark();
    void SetCheckMark(unsigned Value);
    void CreateParams(TCreateParams& Params) override;
    void CreateWnd() override;
    void DestroyWnd() override;

private:
    unsigned fCheckMark = BST_UNCHECKED;
    TLeftRight fAlignment = taRightJustify;
};

// A check box. A change of State, by the user or by code, raises OnClick.
class TCustomCheckBox : public TCheckControl {
    QUILL_CLASS(TCustomCheckBox, TCheckControl)

public:
    explicit TCustomCheckBox(TComponent* AOwner);

    TCheckBoxState State();
    void SetState(TCheckBoxState Value);
    bool Checked() { return State() == cbChecked; }
    void SetChecked(bool Value) { SetState(Value ? cbChecked : cbUnchecked); }
    // A click passes through the grayed state.
    bool AllowGrayed() const noexcept { return fAllowGrayed; }
    void SetAllowGrayed(bool Value) noexcept { fAllowGrayed = Value; }

    void Dispatch(TMessage& Message) override;

protected:
    void CreateParams(TCreateParams& Params) override;
    virtual void Toggle();

private:
    bool fAllowGrayed = false;
};

class TCheckBox : public TCustomCheckBox {
    QUILL_CLASS(TCheckBox, TCustomCheckBox)

public:
    using TCustomCheckBox::TCustomCheckBox;
};

// A radio button: checking it unchecks the other radio buttons of its parent and raises OnClick; only the
// checked one is a tab stop.
class TRadioButton : public TCheckControl {
    QUILL_CLASS(TRadioButton, TCheckControl)

public:
    explicit TRadioButton(TComponent* AOwner);

    bool Checked() { return CheckMark() == BST_CHECKED; }
    void SetChecked(bool Value);

    void Dispatch(TMessage& Message) override;

protected:
    void CreateParams(TCreateParams& Params) override;
};

// A group frame with a caption that holds other controls; the mouse over it reaches the control (and its
// windowless children) instead of passing through to the parent.
class TGroupBox : public TWinControl {
    QUILL_CLASS(TGroupBox, TWinControl)

public:
    explicit TGroupBox(TComponent* AOwner);

    void Dispatch(TMessage& Message) override;

protected:
    void CreateParams(TCreateParams& Params) override;
    void AdjustClientRect(TRect& Rect) override;
};

// --- Static text and scroll bar -------------------------------------------------------------------------------

enum TStaticBorderStyle : std::uint8_t { sbsNone, sbsSingle, sbsSunken };
QUILL_ENUM(TStaticBorderStyle, "sbsNone", "sbsSingle", "sbsSunken");

// A text of the STATIC class (a label with a window).
class TStaticText : public TWinControl {
    QUILL_CLASS(TStaticText, TWinControl)

public:
    explicit TStaticText(TComponent* AOwner);

    TAlignment Alignment() const noexcept { return fAlignment; }
    void SetAlignment(TAlignment Value);
    TStaticBorderStyle BorderStyle() const noexcept { return fBorderStyle; }
    void SetBorderStyle(TStaticBorderStyle Value);
    // "&" underlines the next character (otherwise it shows as itself).
    bool ShowAccelChar() const noexcept { return fShowAccelChar; }
    void SetShowAccelChar(bool Value);

protected:
    void CreateParams(TCreateParams& Params) override;

private:
    TAlignment fAlignment = taLeftJustify;
    TStaticBorderStyle fBorderStyle = sbsNone;
    bool fShowAccelChar = true;
};

enum TScrollBarKind : std::uint8_t { sbHorizontal, sbVertical };
QUILL_ENUM(TScrollBarKind, "sbHorizontal", "sbVertical");
enum TScrollCode : std::uint8_t {
    scLineUp,
    scLineDown,
    scPageUp,
    scPageDown,
    scPosition,
    scTrack,
    scTop,
    scBottom,
    scEndScroll
};
using TScrollEvent = TEvent<void(TObject* Sender, TScrollCode ScrollCode, int& ScrollPos)>;

// A scroll bar control. Position stays within Min..Max - PageSize + 1 (Min..Max without a page).
class TScrollBar : public TWinControl {
    QUILL_CLASS(TScrollBar, TWinControl)

public:
    explicit TScrollBar(TComponent* AOwner);

    TScrollBarKind Kind() const noexcept { return fKind; }
    void SetKind(TScrollBarKind Value);
    int Min() const noexcept { return fMin; }
    void SetMin(int Value) { SetParams(fPosition, Value, fMax); }
    int Max() const noexcept { return fMax; }
    void SetMax(int Value) { SetParams(fPosition, fMin, Value); }
    int Position() const noexcept { return fPosition; }
    void SetPosition(int Value) { SetParams(Value, fMin, fMax); }
    int PageSize() const noexcept { return fPageSize; }
    void SetPageSize(int Value);
    // Raises EInvalidOperation when Max < Min.
    void SetParams(int APosition, int AMin, int AMax);
    int SmallChange() const noexcept { return fSmallChange; }
    void SetSmallChange(int Value) noexcept { fSmallChange = Value; }
    int LargeChange() const noexcept { return fLargeChange; }
    void SetLargeChange(int Value) noexcept { fLargeChange = Value; }

    TNotifyEvent OnChange;
    TScrollEvent OnScroll;

    void Dispatch(TMessage& Message) override;

protected:
    void CreateParams(TCreateParams& Params) override;
    void CreateWnd() override;
    virtual void Change();
    virtual void Scroll(TScrollCode ScrollCode, int& ScrollPos);

private:
    int MaxPosition() const noexcept;
    void ApplyScrollInfo();
    void DoScroll(std::uintptr_t WParam);

    TScrollBarKind fKind = sbHorizontal;
    int fMin = 0;
    int fMax = 100;
    int fPosition = 0;
    int fPageSize = 0;
    int fSmallChange = 1;
    int fLargeChange = 1;
};

namespace detail {

// The height of a line of text in Font as the system measures it (the font's cell height).
int FontLineHeight(TFont* Font);
// Runs the window's own procedure for a message, keeping the result.
void CallSystemProc(WNDPROC Proc, HWND Window, TMessage& Message);

} // namespace detail
