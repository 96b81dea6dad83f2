// A table of the process from window handles to the objects that serve them, for lookups on every message: a
// window property would do the same, but reading one is a round trip to the window server under Wine.
#pragma once

#include "platform/win/WinApi.h"

#include <mutex>
#include <unordered_map>

template <class T> class TWindowTable {
public:
    void Add(HWND Window, T* Object) {
        const std::lock_guard Lock(fMutex);
        fTable[Window] = Object;
    }
    void Remove(HWND Window) {
        const std::lock_guard Lock(fMutex);
        fTable.erase(Window);
    }
    T* Find(HWND Window) {
        const std::lock_guard Lock(fMutex);
        const auto Found = fTable.find(Window);
        return Found != fTable.end() ? Found->second : nullptr;
    }

private:
    std::mutex fMutex;
    std::unordered_map<HWND, T*> fTable;
};
