// The themed extra items: the recent-files list whose entries are themed items with its inline placeholder,
// the label item (a caption in a toolbar or menu that cannot be selected or clicked), and the themed edit,
// drop-down and combo-box items whose boxes, buttons and captions the current theme paints.
#pragma once

#include "toolbars/BarExtItems.h"
#include "toolbars/BarItemView.h"
#include "toolbars/BarMRU.h"
#include "toolbars/UiItems.h"
#include "toolbars/UiLists.h"
#include "toolbars/UiThemes.h"

#include <memory>

// The recent-files list whose accelerators start KeyShift entries later.
class TUiMRUList : public TBarMRUList {
    QUILL_CLASS(TUiMRUList, TBarMRUList)

public:
    using TBarMRUList::TBarMRUList;

    int KeyShift() const noexcept { return fKeyShift; }
    // A negative value is stored as 0.
    void SetKeyShift(int Value);

    int GetFirstKey() override { return fKeyShift; }
    // Entries are themed items, so they measure and paint like the menu's other items.
    TBarMRUItemClass GetItemClass() override;

private:
    int fKeyShift = 0;
};

// Where a menu or toolbar shows a recent-files list's entries, inline in its own place.
class TUiMRUListItem : public TUiCustomItem {
    QUILL_CLASS(TUiMRUListItem, TUiCustomItem)

public:
    explicit TUiMRUListItem(TComponent* AOwner);
    ~TUiMRUListItem() override;

    TBarMRUList* MRUList() const noexcept { return fMRUList; }
    void SetMRUList(TBarMRUList* Value);

protected:
    void Notification(TComponent* AComponent, TOperation Operation) override;

private:
    TBarMRUList* fMRUList = nullptr;
};

// --- Label item -----------------------------------------------------------------------------------------------

enum TUiLabelOrientation : std::uint8_t { uioAuto, uioHorizontal, uioVertical };
QUILL_ENUM(TUiLabelOrientation, "uioAuto", "uioHorizontal", "uioVertical");

// The label's viewer is a plain item viewer, so its font event names that viewer kind.
using TLabelAdjustFontEvent = TEvent<void(TBarCustomItem* Item, TBarItemViewer* Viewer, TFont* Font, int StateFlags)>;

class TUiLabelItem : public TBarCustomItem {
    QUILL_CLASS(TUiLabelItem, TBarCustomItem)

public:
    explicit TUiLabelItem(TComponent* AOwner);

    // Adjustments of the view font for this label; their changes re-lay the item out.
    TFontSettings* FontSettings() const noexcept { return fFontSettings.get(); }
    void SetFontSettings(TFontSettings* Value) { fFontSettings->Assign(Value); }
    // Margin and orientation re-lay the item out, changed or not.
    int Margin() const noexcept { return fMargin; }
    void SetMargin(int Value);
    TUiLabelOrientation Orientation() const noexcept { return fOrientation; }
    void SetOrientation(TUiLabelOrientation Value);

    TLabelAdjustFontEvent OnAdjustFont;

    TBarItemViewerClass GetItemViewerClass(TBarView* View) override;

private:
    void FontSettingsChanged(TObject* Sender);

    std::unique_ptr<TFontSettings> fFontSettings;
    int fMargin = 0;
    TUiLabelOrientation fOrientation = uioAuto;
};

class TUiLabelItemViewer : public TBarItemViewer {
    QUILL_CLASS(TUiLabelItemViewer, TBarItemViewer)

public:
    using TBarItemViewer::TBarItemViewer;

    void CalcSize(TCanvas* Canvas, int& Width, int& Height) override;
    AnsiString GetCaptionText() override;
    void Paint(TCanvas* Canvas, const TRect& ClientRect, bool IsSelected, bool IsPushed, bool Embossed) override;
    bool IsToolbarSize() override;
    bool IsToolbarStyle() override;

    // --- Virtual operations added, in the order derived classes rely on ---------------------------------------
    virtual bool IsHorizontal();
    // The label's font settings, then OnAdjustFont.
    virtual void AdjustFont(TFont* Font, int StateFlags);

private:
    TUiLabelItem* Label() const noexcept { return static_cast<TUiLabelItem*>(Item()); }
    bool InToolBoxPopup();
};

// --- Themed edit, drop-down and combo items ---------------------------------------------------------------------

using TUiEditChange = TEvent<void(TObject* Sender, const AnsiString& Text)>;
using TUiCAdjustImageIndex =
    TEvent<void(class TUiComboBoxItem* Sender, const AnsiString& AText, int AIndex, int& ImageIndex)>;

class TUiEditItemViewer;

// The in-place control of themed edit items: an edit whose text stands left, right or centred.
class TUiEdit : public TEdit {
    QUILL_CLASS(TUiEdit, TEdit)

public:
    using TEdit::TEdit;

    TAlignment Alignment() const noexcept { return fAlignment; }
    // The alignment is part of the window's style: a change makes the window anew.
    void SetAlignment(TAlignment Value);

protected:
    void CreateParams(TCreateParams& Params) override;

private:
    TAlignment fAlignment = taLeftJustify;
};

class TUiEditItem : public TBarEditItem {
    QUILL_CLASS(TUiEditItem, TBarEditItem)

public:
    explicit TUiEditItem(TComponent* AOwner);

    // Adjustments of the view font for the box, its caption and the in-place control; changes re-lay out.
    TFontSettings* FontSettings() const noexcept { return fFontSettings.get(); }
    void SetFontSettings(TFontSettings* Value) { fFontSettings->Assign(Value); }

    TAlignment Alignment() const noexcept { return fAlignment; }
    void SetAlignment(TAlignment Value);
    char PasswordChar() const noexcept { return fPasswordChar; }
    void SetPasswordChar(char Value);
    bool ReadOnly() const noexcept { return fReadOnly; }
    void SetReadOnly(bool Value) noexcept { fReadOnly = Value; }
    bool ShowImage() const noexcept { return fShowImage; }
    void SetShowImage(bool Value);

    // The edit control's text changed while editing.
    TUiEditChange OnChange;

    TBarItemViewerClass GetItemViewerClass(TBarView* View) override;
    void DoBeginEdit(TBarEditItemViewer* Viewer) override;

    // --- Virtual operations added, in the order derived classes rely on ---------------------------------------
    virtual void DoChange(TEdit* EditControl, const AnsiString& Text);
    virtual int GetImageIndex();

protected:
    // The themed viewer class of the item's kind.
    virtual TBarItemViewerClass ThemedViewerClass();

private:
    void FontSettingsChanged(TObject* Sender);

    std::unique_ptr<TFontSettings> fFontSettings;
    TAlignment fAlignment = taLeftJustify;
    char fPasswordChar = '\0';
    bool fReadOnly = false;
    bool fShowImage = false;
};

class TUiEditItemViewer : public TBarEditItemViewer {
    QUILL_CLASS(TUiEditItemViewer, TBarEditItemViewer)

public:
    using TBarEditItemViewer::TBarEditItemViewer;

    void CalcSize(TCanvas* Canvas, int& Width, int& Height) override;
    TBarEditControlClass GetEditControlClass() override;
    void GetEditRect(TRect& Rect) override;
    void Paint(TCanvas* Canvas, const TRect& ClientRect, bool IsSelected, bool IsPushed, bool Embossed) override;
    bool IsToolbarSize() override;
    bool IsToolbarStyle() override;

    // Routes the control's messages through HandleEditMessage and its changes to DoChange.
    void HookEditControl();

    // --- Virtual operations added, in the order derived classes rely on ---------------------------------------
    // True when the message was handled and must not reach the control.
    virtual bool HandleEditMessage(TMessage& Message);
    virtual void DoChange(TEdit* EditControl, const AnsiString& Text);
    virtual void GetItemInfo(TUiItemInfo& ItemInfo, bool IsHoverItem, bool IsPushed);
    virtual void GetEditInfo(TUiEditInfo& EditInfo, const TUiItemInfo& ItemInfo);
    virtual int GetIndentBefore();
    virtual int GetIndentAfter();
    virtual bool ShowImage();

protected:
    TUiEditItem* UiEditItem() const noexcept { return static_cast<TUiEditItem*>(Item()); }
    int PopupMargin();

private:
    void HookedEditProc(TMessage& Message);
    void EditChanged(TObject* Sender);

    TWndMethod fHookedProc;
};

class TUiCustomDropDownItem : public TUiEditItem {
    QUILL_CLASS(TUiCustomDropDownItem, TUiEditItem)

public:
    explicit TUiCustomDropDownItem(TComponent* AOwner);

    bool DropDownList() const noexcept { return fDropDownList; }
    void SetDropDownList(bool Value) noexcept { fDropDownList = Value; }
    // The popup opens with its first entry selected.
    bool SelectFirstEntry() const noexcept { return fSelectFirstEntry; }

    TBarPopupWindow* CreatePopup(TBarView* ParentView, TBarItemViewer* ParentViewer, bool PositionAsSubmenu,
                                 bool SelectFirstItem, bool Customizing, TPoint PopupPoint,
                                 TPopupAlignment Alignment) override;

protected:
    TBarItemViewerClass ThemedViewerClass() override;

private:
    bool fDropDownList = false;
    bool fSelectFirstEntry = true;
};

class TUiDropDownItemViewer : public TUiEditItemViewer {
    QUILL_CLASS(TUiDropDownItemViewer, TUiEditItemViewer)

public:
    using TUiEditItemViewer::TUiEditItemViewer;

    bool IsPtInButtonPart(int X, int Y) override;
    void GetCursor(TPoint Point, HCURSOR& Cursor) override;
    int GetAccRole() override;
    bool HandleEditMessage(TMessage& Message) override;
    void GetEditInfo(TUiEditInfo& EditInfo, const TUiItemInfo& ItemInfo) override;
    int GetIndentAfter() override;
};

class TUiComboBoxItem : public TUiCustomDropDownItem {
    QUILL_CLASS(TUiComboBoxItem, TUiCustomDropDownItem)

public:
    explicit TUiComboBoxItem(TComponent* AOwner);

    bool AutoComplete() const noexcept { return fAutoComplete; }
    void SetAutoComplete(bool Value) noexcept { fAutoComplete = Value; }
    TStrings* Strings() const noexcept { return fList->Strings(); }
    void SetStrings(TStrings* Value) { fList->SetStrings(Value); }
    // The drop-down list: a child of the item once loading has finished.
    TUiStringList* List() const noexcept { return fList; }
    int MaxVisibleItems() const noexcept { return fList->MaxVisibleItems(); }
    void SetMaxVisibleItems(int Value) noexcept { fList->SetMaxVisibleItems(Value); }
    int MinListWidth() const noexcept { return fList->MinWidth(); }
    void SetMinListWidth(int Value) noexcept { fList->SetMinWidth(Value); }
    int MaxListWidth() const noexcept { return fList->MaxWidth(); }
    void SetMaxListWidth(int Value) noexcept { fList->SetMaxWidth(Value); }

    TUiCAdjustImageIndex OnAdjustImageIndex;
    TNotifyEvent OnItemClick;

    void DoPopup(TBarCustomItem* Sender, bool FromLink) override;
    void DoBeginEdit(TBarEditItemViewer* Viewer) override;
    void DoChange(TEdit* EditControl, const AnsiString& Text) override;
    int GetImageIndex() override;

    // --- Virtual operations added, in the order derived classes rely on ---------------------------------------
    virtual void DoAdjustImageIndex(const AnsiString& AText, int AIndex, int& ImageIndex);
    virtual void HandleListChange();
    virtual void HandleListClick();

protected:
    void Loaded() override;
    TBarItemViewerClass ThemedViewerClass() override;

private:
    void ListChanged(TObject* Sender);
    void ListClicked(TObject* Sender);
    void ListImageIndex(TUiCustomList* Sender, int AItemIndex, int& ImageIndex);
    void AdoptList();

    TUiStringList* fList;
    bool fAutoComplete = true;
    AnsiString fLastText;
    int fCachedImageIndex = -1;
    bool fImageIndexValid = false;
    bool fBusy = false;
};

class TUiComboBoxItemViewer : public TUiDropDownItemViewer {
    QUILL_CLASS(TUiComboBoxItemViewer, TUiDropDownItemViewer)

public:
    using TUiDropDownItemViewer::TUiDropDownItemViewer;

    bool HandleEditMessage(TMessage& Message) override;
};
