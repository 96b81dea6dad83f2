// Menus: a tree of menu items and the plain popup menu, built into a native menu each time it is shown with
// TrackPopupMenu and freed again when it closes.
#pragma once

#include "platform/core/Exceptions.h"
#include "platform/core/ShortCuts.h"
#include "platform/win/Controls.h"

#include <vector>

class TMenu;

// One entry of a menu: a command, a separator (caption "-") or, with items below it, a submenu. Items are
// components of their owner (the form, so that they are found by name) and children of their parent item;
// an item frees the items below it and leaves its parent when it goes.
class TMenuItem : public TComponent {
    QUILL_CLASS(TMenuItem, TComponent)

public:
    explicit TMenuItem(TComponent* AOwner);
    ~TMenuItem() override;

    const AnsiString& Caption() const noexcept { return fCaption; }
    void SetCaption(const AnsiString& Value) { fCaption = Value; }
    bool IsLine() const noexcept { return fCaption == "-"; }
    // Checking a radio item unchecks the other radio items of its GroupIndex under the same parent.
    bool Checked() const noexcept { return fChecked; }
    void SetChecked(bool Value);
    bool Enabled() const noexcept { return fEnabled; }
    void SetEnabled(bool Value) noexcept { fEnabled = Value; }
    bool Visible() const noexcept { return fVisible; }
    void SetVisible(bool Value) noexcept { fVisible = Value; }
    // Shown in bold as the command a double click would run.
    bool Default() const noexcept { return fDefault; }
    void SetDefault(bool Value) noexcept { fDefault = Value; }
    // Checked with a bullet instead of a tick, one of its group at a time.
    bool RadioItem() const noexcept { return fRadioItem; }
    void SetRadioItem(bool Value);
    std::uint8_t GroupIndex() const noexcept { return fGroupIndex; }
    void SetGroupIndex(std::uint8_t Value);
    // Shown right of the caption and answered by the menu's IsShortCut.
    TShortCut ShortCut() const noexcept { return fShortCut; }
    void SetShortCut(TShortCut Value) noexcept { fShortCut = Value; }
    const AnsiString& Hint() const noexcept { return fHint; }
    void SetHint(const AnsiString& Value) { fHint = Value; }

    int Count() const noexcept { return static_cast<int>(fItems.size()); }
    // Raises EListError for an index outside 0..Count-1.
    TMenuItem* Items(int Index) const;
    int IndexOf(const TMenuItem* Item) const noexcept;
    // Appends or inserts Item, taking it from its previous parent; raises EMenuError for an item that
    // would come below itself.
    void Add(TMenuItem* Item) { Insert(Count(), Item); }
    void Insert(int Index, TMenuItem* Item);
    // Takes Item out without freeing it.
    void Remove(TMenuItem* Item);
    void Delete(int Index) { Remove(Items(Index)); }
    // Frees every item below this one.
    void Clear();
    TMenuItem* Parent() const noexcept { return fParent; }
    // The menu whose item tree holds this item, or null.
    TMenu* GetParentMenu() const noexcept;

    // The identifier the item has in native menus, unique in the program.
    unsigned Command() const noexcept { return fCommand; }
    // This item or one below it with that identifier, or null.
    TMenuItem* FindCommand(unsigned Command) noexcept;
    // The first enabled, visible item at or below this one with that shortcut, or null.
    TMenuItem* FindShortCut(TShortCut Value) noexcept;

    virtual void Click();

    TNotifyEvent OnClick;

private:
    friend class TMenu;
    void UncheckRadioSiblings();

    AnsiString fCaption;
    bool fChecked = false;
    bool fEnabled = true;
    bool fVisible = true;
    bool fDefault = false;
    bool fRadioItem = false;
    std::uint8_t fGroupIndex = 0;
    TShortCut fShortCut = scNone;
    AnsiString fHint;
    unsigned fCommand;
    TMenuItem* fParent = nullptr;
    TMenu* fMenu = nullptr; // set on the root item of a menu
    std::vector<TMenuItem*> fItems;
};

QUILL_EXCEPTION(EMenuError, Exception);

// A menu: the root item whose items are the entries.
class TMenu : public TComponent {
    QUILL_CLASS(TMenu, TComponent)

public:
    explicit TMenu(TComponent* AOwner);
    ~TMenu() override;

    TMenuItem* Items() const noexcept { return fItems; }
    // A key message (WM_KEYDOWN, WM_SYSKEYDOWN) that is the shortcut of an enabled item clicks it.
    virtual bool IsShortCut(TMessage& Message);

private:
    TMenuItem* fItems;
};

enum TPopupAlignment : std::uint8_t { paLeft, paRight, paCenter };
enum TTrackButton : std::uint8_t { tbRightButton, tbLeftButton };
QUILL_ENUM(TPopupAlignment, "paLeft", "paRight", "paCenter");
QUILL_ENUM(TTrackButton, "tbRightButton", "tbLeftButton");

// A context menu. In a control's PopupMenu slot it opens on the control's context-menu request while
// AutoPopup is on. The chosen item is clicked after the menu has closed.
class TPopupMenu : public TMenu {
    QUILL_CLASS(TPopupMenu, TMenu)

public:
    explicit TPopupMenu(TComponent* AOwner);

    // Shows the menu at a screen point: remembers the point, runs OnPopup, then tracks the menu until the
    // user chooses or cancels.
    virtual void Popup(int X, int Y);
    TPoint PopupPoint() const noexcept { return fPopupPoint; }
    // The component the menu was last opened for (a control asking for its context menu); cleared when
    // that component goes.
    TComponent* PopupComponent() const noexcept { return fPopupComponent; }
    void SetPopupComponent(TComponent* Value);

    // Which side of the menu lies at the popup point.
    TPopupAlignment Alignment() const noexcept { return fAlignment; }
    void SetAlignment(TPopupAlignment Value) noexcept { fAlignment = Value; }
    // tbRightButton: items can also be chosen with the right button.
    TTrackButton TrackButton() const noexcept { return fTrackButton; }
    void SetTrackButton(TTrackButton Value) noexcept { fTrackButton = Value; }
    bool AutoPopup() const noexcept { return fAutoPopup; }
    void SetAutoPopup(bool Value) noexcept { fAutoPopup = Value; }

    TNotifyEvent OnPopup;

    void Dispatch(TMessage& Message) override;

protected:
    // Runs OnPopup with Sender.
    virtual void DoPopup(TObject* Sender);
    void SetPopupPoint(TPoint Value) noexcept { fPopupPoint = Value; }
    void Notification(TComponent* AComponent, TOperation Operation) override;

private:
    HWND OwnerWindow() const;

    TPoint fPopupPoint;
    TComponent* fPopupComponent = nullptr;
    TPopupAlignment fAlignment = paLeft;
    TTrackButton fTrackButton = tbRightButton;
    bool fAutoPopup = true;
};

// How many native menus the menus of the library hold right now (a leak check for tests).
int LiveNativeMenuCount() noexcept;
