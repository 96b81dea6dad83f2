// Internals that the units of the standard and common controls share: sending a message to a window, a flag
// held for a scope, a series of calls that finishes despite a failing one, the order a sort gave the system's
// items, and the texts of their list errors.
#pragma once

#include "platform/win/WinApi.h"

#include <cstdint>
#include <exception>
#include <unordered_map>

namespace detail {

inline constexpr const char* SListIndexError = "List index out of bounds (%d)";
inline constexpr const char* SSortedListError = "Operation not allowed on sorted list";

inline std::intptr_t SendMsg(HWND Window, unsigned Msg, std::uintptr_t WParam = 0, std::intptr_t LParam = 0) {
    return ::SendMessageA(Window, Msg, WParam, static_cast<LPARAM>(LParam));
}

// Sets a flag for a scope and puts the previous value back.
class TFlagGuard {
public:
    explicit TFlagGuard(bool& Flag) noexcept : fFlag(Flag), fSaved(Flag) { fFlag = true; }
    ~TFlagGuard() { fFlag = fSaved; }
    TFlagGuard(const TFlagGuard&) = delete;
    TFlagGuard& operator=(const TFlagGuard&) = delete;

private:
    bool& fFlag;
    bool fSaved;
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
