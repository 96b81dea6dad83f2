// The edit item: TBarEditItem shows a text box in a toolbar or menu (with an optional caption in menus) that
// becomes a real edit control only while the user types in it; TBarEditItemViewer draws the box and runs the
// in-place edit inside the menu loop.
#pragma once

#include "platform/win/StdCtrls.h"
#include "toolbars/BarItemView.h"

class TBarEditItemViewer;

enum TBarEditItemOption : std::uint8_t { tboUseEditWhenVertical };
QUILL_ENUM(TBarEditItemOption, "tboUseEditWhenVertical");
using TBarEditItemOptions = TSet<TBarEditItemOption>;

using TBarAcceptTextEvent = TEvent<void(TObject* Sender, AnsiString& NewText, bool& Accept)>;
using TBarBeginEditEvent = TEvent<void(class TBarEditItem* Sender, TBarEditItemViewer* Viewer, TEdit* EditControl)>;
// The class of the in-place control: made without an owner.
using TBarEditControlClass = const TBarClassRef<TEdit, TComponent*>*;

class TBarEditItem : public TBarCustomItem {
    QUILL_CLASS(TBarEditItem, TBarCustomItem)

public:
    explicit TBarEditItem(TComponent* AOwner);

    // Switching converts the current text at once; switching back does not restore it.
    TEditCharCase CharCase() const noexcept { return fCharCase; }
    void SetCharCase(TEditCharCase Value);
    const AnsiString& EditCaption() const noexcept { return fEditCaption; }
    void SetEditCaption(const AnsiString& Value);
    TBarEditItemOptions EditOptions() const noexcept { return fEditOptions; }
    void SetEditOptions(TBarEditItemOptions Value);
    int EditWidth() const noexcept { return fEditWidth; }
    void SetEditWidth(int Value);
    int MaxLength() const noexcept { return fMaxLength; }
    void SetMaxLength(int Value);
    const AnsiString& Text() const noexcept { return fText; }
    // Converted by CharCase first; repaints the item when that changes it.
    void SetText(const AnsiString& Value);
    // The text is accepted also when editing ends by a click elsewhere or the focus going away.
    bool ExtendedAccept() const noexcept { return fExtendedAccept; }
    void SetExtendedAccept(bool Value) noexcept { fExtendedAccept = Value; }

    TBarAcceptTextEvent OnAcceptText;
    TBarBeginEditEvent OnBeginEdit;

    TBarItemViewerClass GetItemViewerClass(TBarView* View) override;
    bool ViewerNeedsRecreating(TBarItemViewer* Viewer) override;

    // --- Virtual operations added ------------------------------------------------------------------------------
    virtual void DoBeginEdit(TBarEditItemViewer* Viewer);

protected:
    // A TBarEditAction also gives its caption, options, text and accept handler (never its box width, which
    // reaches the item through the link alone); with CheckDefaults only to those still empty.
    void ActionChange(TObject* Sender, bool CheckDefaults) override;
    std::unique_ptr<TBarCustomItemActionLink> CreateActionLink() override;

private:
    TEditCharCase fCharCase = TEditCharCase::ecNormal;
    AnsiString fEditCaption;
    TBarEditItemOptions fEditOptions;
    int fEditWidth = 64;
    int fMaxLength = 0;
    AnsiString fText;
    bool fExtendedAccept = false;
};

// Why an in-place edit ended: a set of the flags below; 1 is kept while editing, and left by an edit that ended
// otherwise (a click elsewhere, the focus going away, the item disabled, the program quitting).
constexpr std::uint8_t ecrEditing = 1;
constexpr std::uint8_t ecrAccepted = 2; // Tab: accepted, the selection moves on
constexpr std::uint8_t ecrClose = 4;    // with ecrAccepted Enter, alone Alt: the menu closes
constexpr std::uint8_t ecrCancelled = 0;
constexpr std::uint8_t ecrTab = ecrAccepted;
constexpr std::uint8_t ecrEnter = ecrAccepted | ecrClose;
constexpr std::uint8_t ecrAlt = ecrClose;

class TBarEditItemViewer : public TBarItemViewer {
    QUILL_CLASS(TBarEditItemViewer, TBarItemViewer)

public:
    using TBarItemViewer::TBarItemViewer;
    ~TBarEditItemViewer() override;

    // The in-place control while an edit runs, else none.
    TEdit* EditControl() const noexcept { return fEditControl; }
    std::uint8_t CloseReason() const noexcept { return fCloseReason; }

    void CalcSize(TCanvas* Canvas, int& Width, int& Height) override;
    bool Execute() override;
    AnsiString GetCaptionText() override;
    void GetCursor(TPoint Point, HCURSOR& Cursor) override;
    int GetAccRole() override;
    bool GetAccValue(AnsiString& Value) override;
    void MouseDown(TShiftState Shift, int X, int Y, bool& MouseDownOnMenu) override;
    void MouseUp(int X, int Y, bool MouseWasDownOnMenu) override;
    void Paint(TCanvas* Canvas, const TRect& ClientRect, bool IsSelected, bool IsPushed, bool Embossed) override;
    bool UsesSameWidth() override { return false; }
    bool CaptionShown() override;

    // --- Virtual operations added, in the order derived classes rely on ---------------------------------------
    virtual TBarEditControlClass GetEditControlClass();
    // In the view window's client coordinates.
    virtual void GetEditRect(TRect& Rect);

protected:
    TBarEditItem* EditItem() const noexcept { return static_cast<TBarEditItem*>(Item()); }
    // Passes a message on to the in-place control's own procedure.
    void CallEditProc(TMessage& Message) { fSavedEditProc(Message); }
    // Hands the control's text through OnAcceptText to the item.
    void AcceptText(AnsiString Text);

private:
    void EditWndProc(TMessage& Message);
    // Runs the edit with the menu loop's capture window.
    void RunEdit(HWND CaptureWnd);
    void EditLoop(HWND CaptureWnd);
    void CreateEditControl(const TRect& Bounds);
    int CaptionWidthOnScreen();

    TEdit* fEditControl = nullptr;
    TWndMethod fSavedEditProc;
    std::uint8_t fCloseReason = ecrEditing;
};
