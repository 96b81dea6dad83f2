// The item tree of every menu bar, toolbar and popup menu: TBarCustomItem with its ordered children,
// option inheritance, radio groups, linked submenus, action links, image lists, shortcuts and streaming,
// the change notifications that the views listen to and the operations through which an item decides how
// views show it (viewer class, popup window); the root, separator and control items; the image change
// link, the custom image list with its state images, the default toolbar font, EBarItemError, and the
// per-thread queue through which a chosen item is clicked after a menu loop has ended.
#pragma once

#include "platform/core/Components.h"
#include "platform/core/Events.h"
#include "platform/core/Exceptions.h"
#include "platform/core/Lists.h"
#include "platform/core/Properties.h"
#include "platform/core/ShortCuts.h"
#include "platform/win/ActnList.h"
#include "platform/win/Controls.h"
#include "platform/win/ImgList.h"
#include "platform/win/Menus.h"
#include "toolbars/ActionLinks.h"

#include <memory>
#include <vector>

class TBarCustomItem;
class TBarItemViewer;
class TBarView;
class TBarPopupWindow;
struct TBarPopupPositionInfo;

// A class reference that can make an instance: what an item answers where it decides which class shows it
// (its viewer class, its popup window class) and a popup window answers for its view. A T that has
// AfterConstruction gets it called once T is complete, so that work which calls overridden operations (a
// view building its viewers) sees the derived class.
template <class Base, class... Args> struct TBarClassRef {
    TClass Class;
    Base* (*Create)(Args... A);

    template <class T> static const TBarClassRef* Of() noexcept {
        static const TBarClassRef Ref{T::StaticClass(), [](Args... A) -> Base* {
                                          T* Object = new T(A...);
                                          if constexpr (requires { Object->AfterConstruction(); }) {
                                              try {
                                                  Object->AfterConstruction();
                                              } catch (...) {
                                                  delete Object;
                                                  throw;
                                              }
                                          }
                                          return Object;
                                      }};
        return &Ref;
    }
};
using TBarItemViewerClass = const TBarClassRef<TBarItemViewer, TBarView*, TBarCustomItem*, int>*;
// Owner, parent view, the item whose children the popup shows, customizing.
using TBarPopupWindowClass = const TBarClassRef<TBarPopupWindow, TComponent*, TBarView*, TBarCustomItem*, bool>*;

enum TBarItemDisplayMode : std::uint8_t { nbdmDefault, nbdmTextOnly, nbdmTextOnlyInMenus, nbdmImageAndText };
QUILL_ENUM(TBarItemDisplayMode, "nbdmDefault", "nbdmTextOnly", "nbdmTextOnlyInMenus", "nbdmImageAndText");

enum TBarItemOption : std::uint8_t {
    tboDefault,
    tboDropdownArrow,
    tboImageAboveCaption,
    tboLongHintInMenuOnly,
    tboNoAutoHint,
    tboNoRotation,
    tboSameWidth,
    tboShowHint,
    tboToolbarStyle,
    tboToolbarSize
};
QUILL_ENUM(TBarItemOption, "tboDefault", "tboDropdownArrow", "tboImageAboveCaption", "tboLongHintInMenuOnly",
           "tboNoAutoHint", "tboNoRotation", "tboSameWidth", "tboShowHint", "tboToolbarStyle", "tboToolbarSize");
using TBarItemOptions = TSet<TBarItemOption>;

// The behaviour bits an item's class sets.
enum TBarItemStyleFlag : std::uint8_t {
    tbsfSubmenu,           // owns a submenu that views open in a popup
    tbsfSelectable,        // can become a view's selected item
    tbsfSeparator,         // a separator for layout, wrapping and keyboard moves
    tbsfInlineGroup,       // children shown inline wherever the item is; notifications passed to the parent
    tbsfClickThrough,      // never clicked: a press ends a menu loop and reaches the window under the mouse
    tbsfSplitButton,       // the button part clicks, the arrow part opens the submenu
    tbsfNoKeyboardOpen,    // a keyboard selection in a toolbar in menu mode does not open the submenu
    tbsfSubmenuOwner,      // set by submenu and drop-down items
    tbsfNoForcedLineBreak, // a separator that breaks a wrapped row only when the next group does not fit
    tbsfRightAlign,        // pushes itself and the rest of its row to the far edge
    tbsfNotAutoSelected,   // skipped when a view selects its first item by itself
    tbsfRepaintOnSelect,   // repainted when it gains or loses the selection
    tbsfRepaintOnHover,    // repainted when the mouse enters or leaves it while its button is pressed
    tbsfStretch            // takes spare row space
};
using TBarItemStyleFlags = TSet<TBarItemStyleFlag>;

// What an item tells its listeners; the comments give Index and Item.
enum TBarItemChangeKind : std::uint8_t {
    ickInserted,             // position of the new child, the new child
    ickDeleting,             // position of the child, the child (still in place)
    ickSubitemsLinkChanged,  // -1, null
    ickBeginUpdate,          // -1, null
    ickEndUpdate,            // -1, null
    ickInvalidate,           // -1, the changed item
    ickInvalidateAndResize,  // -1, the changed item
    ickRecreateViewer,       // -1, the item
    ickNameChanged,          // -1, the renamed item
    ickSubMenuImagesChanged, // -1, null
};

// Ancestor is the item that sent the notification; Relayed is true when the listener's own item is not it.
using TBarItemChangeProc =
    TEvent<void(TBarCustomItem* Ancestor, bool Relayed, TBarItemChangeKind Kind, int Index, TBarCustomItem* Item)>;
using TBarPopupEvent = TEvent<void(TObject* Sender, bool FromLink)>;
using TBarSelectEvent = TEvent<void(TObject* Sender, TBarItemViewer* Viewer, bool Selecting)>;
// Called with each child that a component streams.
using TGetChildProc = TEvent<void(TComponent* Child)>;

QUILL_EXCEPTION(EBarItemError, Exception);

inline constexpr const char* SBarItemIndexOutOfRange = "Toolbar item index out of range";
inline constexpr const char* SBarItemAlreadyInserted = "Toolbar item already inserted";
inline constexpr const char* SBarViewerNotFound = "An item viewer associated the specified item could not be found";

// Implemented by the components that own a root item (toolbar, popup menu), so that streamed items land
// in their root.
class IBarRootItemProvider {
public:
    virtual TBarCustomItem* GetRootItem() = 0;

protected:
    ~IBarRootItemProvider() = default;
};

// Ties an item to its action.
class TBarCustomItemActionLink : public TActionLink {
    QUILL_CLASS(TBarCustomItemActionLink, TActionLink)

public:
    explicit TBarCustomItemActionLink(TBarCustomItem* Client) : fClient(Client) {}
    TBarCustomItem* Client() const noexcept { return fClient; }

private:
    TBarCustomItem* fClient;
};

// Watches an image list for an item, remembering the list's image size as last seen.
class TBarImageChangeLink : public TChangeLink {
    QUILL_CLASS(TBarImageChangeLink, TChangeLink)

public:
    int LastWidth = 0;
    int LastHeight = 0;
};

class TBarCustomItem : public TComponent {
    QUILL_CLASS(TBarCustomItem, TComponent)

public:
    explicit TBarCustomItem(TComponent* AOwner);
    // Frees the children (the last one first) and leaves the parent.
    ~TBarCustomItem() override;

    // --- The tree --------------------------------------------------------------------------------------------
    int Count() const noexcept { return static_cast<int>(fItems.size()); }
    // Raises EBarItemError outside 0..Count-1.
    TBarCustomItem* GetItem(int Index) const;
    TBarCustomItem* Parent() const noexcept { return fParent; }
    void Add(TBarCustomItem* Item) { Insert(Count(), Item); }
    // Raises EBarItemError for an item that has a parent or an index outside 0..Count.
    void Insert(int Index, TBarCustomItem* Item);
    // Takes the child out without freeing it.
    void Delete(int Index);
    void Remove(TBarCustomItem* Item);
    int IndexOf(const TBarCustomItem* Item) const noexcept;
    // Frees every child, the last one first.
    void Clear();
    void Move(int CurIndex, int NewIndex);
    // LinkSubitems when set, else the item itself: whose children a submenu or inline group shows.
    TBarCustomItem* GetSubitemsSource() noexcept { return fLinkSubitems ? fLinkSubitems : this; }

    // --- Change notifications ----------------------------------------------------------------------------------
    // A listener added twice is counted, and removed when it has been removed as often.
    void AddChangeListener(const TBarItemChangeProc& Proc);
    void RemoveChangeListener(const TBarItemChangeProc& Proc);
    // Tells this item's listeners, and through inline groups and linking items the listeners of the items
    // that show this one's children.
    void NotifyChange(TBarItemChangeKind Kind, int Index, TBarCustomItem* Item);
    void BeginUpdate() { NotifyChange(ickBeginUpdate, -1, nullptr); }
    void EndUpdate() { NotifyChange(ickEndUpdate, -1, nullptr); }

    // --- Shortcuts ------------------------------------------------------------------------------------------------
    // The caption's part after its first Tab, else the text of ShortCut.
    AnsiString GetShortCutText() const;
    // The item with ShortCut below this one's subitems source, depth first, through at most 25 links;
    // TopChild is the direct child under which it lies (null when the match is a direct child).
    TBarCustomItem* FindShortCutItem(TShortCut Key, TBarCustomItem*& TopChild);
    // Pops up the submenus down to the item whose shortcut the key message (WM_KEYDOWN or WM_SYSKEYDOWN) is,
    // as a menu opening would, and clicks it; true when it was clicked.
    bool ProcessShortCut(const TMessage& KeyMessage);

    // --- Properties ------------------------------------------------------------------------------------------------
    TBasicAction* Action() const noexcept { return fActionLink ? fActionLink->Action() : nullptr; }
    void SetAction(TBasicAction* Value);
    TBarCustomItemActionLink* ActionLink() const noexcept { return fActionLink.get(); }
    bool AutoCheck() const noexcept { return fAutoCheck; }
    void SetAutoCheck(bool Value) noexcept { fAutoCheck = Value; }
    // Text before the first Tab is the caption, after it the shortcut text of menus.
    const AnsiString& Caption() const noexcept { return fCaption; }
    void SetCaption(const AnsiString& Value);
    bool Checked() const noexcept { return fChecked; }
    void SetChecked(bool Value);
    TBarItemDisplayMode DisplayMode() const noexcept { return fDisplayMode; }
    void SetDisplayMode(TBarItemDisplayMode Value);
    bool Enabled() const noexcept { return fEnabled; }
    void SetEnabled(bool Value);
    int GroupIndex() const noexcept { return fGroupIndex; }
    void SetGroupIndex(int Value);
    int HelpContext() const noexcept { return fHelpContext; }
    void SetHelpContext(int Value) noexcept { fHelpContext = Value; }
    const AnsiString& Hint() const noexcept { return fHint; }
    void SetHint(const AnsiString& Value) { fHint = Value; }
    int ImageIndex() const noexcept { return fImageIndex; }
    void SetImageIndex(int Value);
    TCustomImageList* Images() const noexcept { return fImages; }
    void SetImages(TCustomImageList* Value);
    TCustomImageList* SubMenuImages() const noexcept { return fSubMenuImages; }
    void SetSubMenuImages(TCustomImageList* Value);
    bool InheritOptions() const noexcept { return fInheritOptions; }
    void SetInheritOptions(bool Value);
    TBarItemOptions MaskOptions() const noexcept { return fMaskOptions; }
    void SetMaskOptions(TBarItemOptions Value);
    TBarItemOptions Options() const noexcept { return fOptions; }
    void SetOptions(TBarItemOptions Value);
    // The parent's options (without tboDefault) less MaskOptions plus Options.
    TBarItemOptions EffectiveOptions() const noexcept { return fEffectiveOptions; }
    TBarCustomItem* LinkSubitems() const noexcept { return fLinkSubitems; }
    // The item itself counts as none.
    void SetLinkSubitems(TBarCustomItem* Value);
    TShortCut ShortCut() const noexcept { return fShortCut.Value(); }
    void SetShortCut(TShortCut Value) noexcept { fShortCut.Set(Value); }
    bool Visible() const noexcept { return fVisible; }
    void SetVisible(bool Value);
    TBarItemStyleFlags StyleFlags() const noexcept { return fStyleFlags; }

    void SetName(const AnsiString& NewName) override;

    // --- Streaming --------------------------------------------------------------------------------------------------
    // The children are streamed as the item's own: each is handed to Proc in order.
    void GetChildren(const TGetChildProc& Proc, TComponent* Root);
    void SetChildOrder(TComponent* Child, int Order);
    static constexpr bool HasParent() noexcept { return true; }
    // The toolbar or popup menu for a child of a root item, else the parent item.
    TComponent* GetParentComponent() const noexcept;
    // Leaves the current parent, then joins Value: an item, or the root item of a root-item provider.
    void SetParentComponent(TComponent* Value);
    // For a root item: the toolbar or popup menu that owns it.
    TComponent* HostComponent() const noexcept { return fHostComponent; }
    void SetHostComponent(TComponent* Value) noexcept { fHostComponent = Value; }

    TNotifyEvent OnClick;
    TBarPopupEvent OnPopup;
    TBarSelectEvent OnSelect;

    // Runs a context menu of the children at a screen point (Alignment: which side of the menu lies there) and
    // carries out what was chosen once the menu has gone. TrackRightButton lets the right button choose too.
    void Popup(int X, int Y, bool TrackRightButton, TPopupAlignment Alignment = paLeft);
    // As Popup; SelectFirstItem selects the first item as the keyboard would.
    void PopupEx(bool SelectFirstItem, bool TrackRightButton, TPoint Point, TPopupAlignment Alignment);

    // --- Virtual operations, in the order derived classes rely on -----------------------------------------------
    // The parent tells its listeners that this item needs a repaint, or a new layout with NeedResize.
    virtual void Change(bool NeedResize);
    // Makes, places and shows the popup window of the submenu: against ParentViewer of ParentView (beside it
    // as a submenu with PositionAsSubmenu, else below it), or at PopupPoint without a parent view.
    virtual TBarPopupWindow* CreatePopup(TBarView* ParentView, TBarItemViewer* ParentViewer, bool PositionAsSubmenu,
                                         bool SelectFirstItem, bool Customizing, TPoint PopupPoint,
                                         TPopupAlignment Alignment);
    // OnPopup, then Click unless the item is a split button: a plain submenu item is clicked whenever its
    // submenu opens.
    virtual void DoPopup(TBarCustomItem* Sender, bool FromLink);
    virtual void EnabledChanged();
    // The view whose hidden items the submenu shows (a chevron's toolbar view); none here.
    virtual TBarView* GetChevronSourceView();
    virtual TBarItemViewerClass GetItemViewerClass(TBarView* View);
    // May change where CreatePopup puts the popup window.
    virtual void GetPopupPosition(TBarView* ParentView, TBarPopupWindow* PopupWindow,
                                  TBarPopupPositionInfo& PositionInfo);
    virtual TBarPopupWindowClass GetPopupWindowClass();
    // True when the view must replace Viewer by one of the class the item answers now.
    virtual bool ViewerNeedsRecreating(TBarItemViewer* Viewer);
    // Nothing while disabled; AutoCheck toggles Checked; then OnClick or the action.
    virtual void Click();
    // Lets the action update the item.
    virtual void InitiateAction();

protected:
    // Classes set their behaviour bits in their constructors.
    void SetStyleFlags(TBarItemStyleFlags Value) noexcept { fStyleFlags = Value; }
    void Notification(TComponent* AComponent, TOperation Operation) override;
    void Loaded() override;
    void BeforeDestruction() override;

    // Copies the properties of a custom action, with CheckDefaults only into properties still at their defaults.
    virtual void ActionChange(TObject* Sender, bool CheckDefaults);
    virtual std::unique_ptr<TBarCustomItemActionLink> CreateActionLink();

private:
    struct TListener {
        TBarItemChangeProc Proc;
        int RefCount;
    };

    void DispatchChange(TBarCustomItem* Ancestor, TBarItemChangeKind Kind, int Index, TBarCustomItem* Item, int Level);
    void CallListeners(TBarCustomItem* Ancestor, TBarItemChangeKind Kind, int Index, TBarCustomItem* Item);
    void RefreshEffectiveOptions();
    void UncheckGroupSiblings();
    void CheckIndex(int Index, int Last) const;
    void ReleaseTree();
    void DoActionChange(TObject* Sender);
    void ImagesChanged(TObject* Sender);
    void SubMenuImagesChanged(TObject* Sender);
    void MoveImageLink(std::unique_ptr<TBarImageChangeLink>& Link, TCustomImageList* Value,
                       void (TBarCustomItem::*Handler)(TObject*));
    void PopupOnTheWay(TBarCustomItem* Cur);

    std::unique_ptr<TBarCustomItemActionLink> fActionLink;
    bool fAutoCheck = false;
    AnsiString fCaption;
    bool fChecked = false;
    TBarItemDisplayMode fDisplayMode = nbdmDefault;
    bool fEnabled = true;
    TBarItemOptions fEffectiveOptions;
    int fGroupIndex = 0;
    int fHelpContext = 0;
    AnsiString fHint;
    int fImageIndex = -1;
    TCustomImageList* fImages = nullptr;
    std::unique_ptr<TBarImageChangeLink> fImagesLink;
    std::vector<TBarCustomItem*> fItems;
    TBarItemStyleFlags fStyleFlags{tbsfSelectable, tbsfRepaintOnSelect, tbsfRepaintOnHover};
    std::unique_ptr<TList> fLinkParents;
    TBarItemOptions fMaskOptions;
    TBarItemOptions fOptions;
    bool fInheritOptions = true;
    std::vector<TListener> fListeners;
    TBarCustomItem* fParent = nullptr;
    THeldShortCut fShortCut;
    TCustomImageList* fSubMenuImages = nullptr;
    std::unique_ptr<TBarImageChangeLink> fSubMenuImagesLink;
    TBarCustomItem* fLinkSubitems = nullptr;
    bool fVisible = true;
    TComponent* fHostComponent = nullptr;
};

// The root of a toolbar's or popup menu's items.
class TBarRootItem : public TBarCustomItem {
    QUILL_CLASS(TBarRootItem, TBarCustomItem)

public:
    using TBarCustomItem::TBarCustomItem;
};

// A separator between groups of items; a blank one takes its space but draws no line.
class TBarSeparatorItem : public TBarCustomItem {
    QUILL_CLASS(TBarSeparatorItem, TBarCustomItem)

public:
    explicit TBarSeparatorItem(TComponent* AOwner);

    TBarItemViewerClass GetItemViewerClass(TBarView* View) override;

    bool Blank() const noexcept { return fBlank; }
    void SetBlank(bool Value);

private:
    bool fBlank = false;
};

// Hosts a control in a toolbar; frees the control with itself unless told to keep it.
class TBarControlItem : public TBarCustomItem {
    QUILL_CLASS(TBarControlItem, TBarCustomItem)

public:
    explicit TBarControlItem(TComponent* AOwner);
    ~TBarControlItem() override;

    TControl* Control() const noexcept { return fControl; }
    void SetControl(TControl* Value);
    // Set by a toolbar that frees the item of a control leaving it.
    bool DontFreeControl() const noexcept { return fDontFreeControl; }
    void SetDontFreeControl(bool Value) noexcept { fDontFreeControl = Value; }

protected:
    void Notification(TComponent* AComponent, TOperation Operation) override;

private:
    TControl* fControl = nullptr;
    bool fDontFreeControl = false;
};

// An image list with separate images for the checked, disabled and hot states, optionally cut from one
// source bitmap. The themes ask it to draw an image in a state.
class TBarCustomImageList : public TImageList {
    QUILL_CLASS(TBarCustomImageList, TImageList)

public:
    explicit TBarCustomImageList(TComponent* AOwner);
    ~TBarCustomImageList() override;

    // A state list cannot be the list itself.
    TCustomImageList* CheckedStateImages() const noexcept { return fCheckedImages.List; }
    void SetCheckedStateImages(TCustomImageList* Value) { SetStateImages(fCheckedImages, Value); }
    TCustomImageList* DisabledStateImages() const noexcept { return fDisabledImages.List; }
    void SetDisabledStateImages(TCustomImageList* Value) { SetStateImages(fDisabledImages, Value); }
    TCustomImageList* HotStateImages() const noexcept { return fHotImages.List; }
    void SetHotStateImages(TCustomImageList* Value) { SetStateImages(fHotImages, Value); }
    // Changing it refills the list with the bitmap cut into images of the list's size.
    TBitmap* SourceBitmap() const noexcept { return fSourceBitmap.get(); }
    void SetSourceBitmap(TBitmap* Value) { fSourceBitmap->Assign(Value); }
    TColor SourceBitmapMaskColor() const noexcept { return fSourceBitmapMaskColor; }
    void SetSourceBitmapMaskColor(TColor Value) noexcept { fSourceBitmapMaskColor = Value; }

    // Draws image Index from the list for the state: the disabled list when disabled, else the checked list
    // when checked, else the hot list when selected, else this list.
    virtual void DrawState(TCanvas* Canvas, int X, int Y, int Index, bool Enabled, bool Selected, bool Checked);

protected:
    void Notification(TComponent* AComponent, TOperation Operation) override;

private:
    struct TStateImages {
        TCustomImageList* List = nullptr;
        std::unique_ptr<TChangeLink> Link;
    };

    void SetStateImages(TStateImages& State, TCustomImageList* Value);
    void StateImagesChanged(TObject* Sender);
    void SourceBitmapChanged(TObject* Sender);

    TStateImages fCheckedImages;
    TStateImages fDisabledImages;
    TStateImages fHotImages;
    std::unique_ptr<TBitmap> fSourceBitmap;
    TColor fSourceBitmapMaskColor = clFuchsia;
};

// The font of the views: the system's menu font, read at first use and again by LoadDefaultToolbarFont
// when the system's fonts change.
TFont* DefaultToolbarFont();
void LoadDefaultToolbarFont();

// --- Deferred calls ---------------------------------------------------------------------------------------------
// One queue per thread, alive while an item (or viewer) of the thread holds a reference on it: a call queued
// for a target runs from the thread's message loop; a target that goes away first is dropped silently.

// Queues a click of an item (Parameter 0), or a viewer's accessibility action (Parameter 1 executes, 0 selects).
void QueueDeferredCall(TObject* Target, std::uintptr_t Parameter);
void AddDeferredCallReference();
void ReleaseDeferredCallReference();
// Drops every pending call of a target that is going away.
void CancelDeferredCalls(TObject* Target) noexcept;
