// Internals that the units of the standard and common controls share: sending a message to a window, a property
// whose change needs a new window, a control's link to an image list, drawing stopped for a batch of changes,
// a scope for updates, a series of calls that finishes despite a failing one, the order a sort gave the
// system's items, and the texts of list errors.
#pragma once

#include "platform/win/Controls.h"
#include "platform/win/ImgList.h"

#include <cstdint>
#include <exception>
#include <unordered_map>

namespace detail {

inline constexpr const char* SListIndexError = "List index out of bounds (%d)";
inline constexpr const char* SSortedListError = "Operation not allowed on sorted list";

inline std::intptr_t SendMsg(HWND Window, unsigned Msg, std::uintptr_t WParam = 0, std::intptr_t LParam = 0) {
    return ::SendMessageA(Window, Msg, WParam, static_cast<LPARAM>(LParam));
}

// Stores a property that the window's style carries and makes a new window when it changed.
template <class T> void ChangeAndRecreate(TWinControl& Control, T& Field, T Value) {
    if (Field == Value)
        return;
    Field = Value;
    Control.RecreateWnd();
}

// A control's link to an image list: it hears of the list's changes (Changed) and of the list's freeing (the
// control's Notification calls Forget), and lets go of the list when it goes.
class TImageListLink {
public:
    TImageListLink(TComponent& Owner, TNotifyEvent Changed) : fOwner(Owner) { fLink.OnChange = Changed; }
    ~TImageListLink() { Set(nullptr); }
    TImageListLink(const TImageListLink&) = delete;
    TImageListLink& operator=(const TImageListLink&) = delete;

    TCustomImageList* List() const noexcept { return fList; }
    HIMAGELIST Handle() const { return fList ? fList->Handle() : nullptr; }
    // False when the list is the one already linked.
    bool Set(TCustomImageList* Value) {
        if (fList == Value)
            return false;
        if (fList) {
            fList->UnRegisterChanges(&fLink);
            fList->RemoveFreeNotification(&fOwner);
        }
        fList = Value;
        if (fList) {
            fList->RegisterChanges(&fLink);
            fList->FreeNotification(&fOwner);
        }
        return true;
    }
    // True when the component going away was the linked list, which is then forgotten.
    bool Forget(TComponent* Gone) {
        if (!fList || Gone != fList)
            return false;
        Set(nullptr);
        return true;
    }

private:
    TComponent& fOwner;
    TChangeLink fLink;
    TCustomImageList* fList = nullptr;
};

// Stops and restarts the window's drawing around a batch of changes, then has it drawn afresh.
inline void SetRedraw(TWinControl& Control, bool Redraw) {
    if (!Control.HandleAllocated())
        return;
    SendMsg(Control.Handle(), WM_SETREDRAW, Redraw);
    if (Redraw)
        ::InvalidateRect(Control.Handle(), nullptr, TRUE);
}

// Nested updates of a control's items: the window stops drawing at the first and draws afresh after the last.
class TRedrawCount {
public:
    explicit TRedrawCount(TWinControl& Control) noexcept : fControl(Control) {}
    void Begin() {
        if (fCount++ == 0)
            SetRedraw(fControl, false);
    }
    // An End without a Begin does nothing.
    void End() {
        if (fCount > 0 && --fCount == 0)
            SetRedraw(fControl, true);
    }

private:
    TWinControl& fControl;
    int fCount = 0;
};

// Keeps going through a series of calls when one raises, and raises the first exception at the end, so a
// failing handler cannot leave a deletion half done.
class TFirstFailure {
public:
    template <class F> void Run(F&& Body) {
        try {
            Body();
        } catch (...) {
            if (!fFailure)
                fFailure = std::current_exception();
        }
    }
    void Rethrow() const {
        if (fFailure)
            std::rethrow_exception(fFailure);
    }

private:
    std::exception_ptr fFailure;
};

// The new place of each item (by the object its item data points to), for the system's sort of its items:
// the control sorts its own list and has the window follow.
using TSortOrder = std::unordered_map<const void*, int>;

// The system calls it: an item it does not know (put there by other code) sorts first instead of raising.
inline int CALLBACK CompareBySortOrder(LPARAM Item1, LPARAM Item2, LPARAM Order) noexcept {
    const auto& Places = *reinterpret_cast<const TSortOrder*>(Order);
    auto Place = [&Places](LPARAM Item) {
        auto Found = Places.find(reinterpret_cast<const void*>(Item));
        return Found == Places.end() ? -1 : Found->second;
    };
    return Place(Item1) - Place(Item2);
}

} // namespace detail
