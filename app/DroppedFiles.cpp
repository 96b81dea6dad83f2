// Dropped file names: each name's length is asked first, so a long path is never cut to a fixed buffer.
#include "app/DroppedFiles.h"

#include "platform/core/ScopeGuard.h"

std::vector<AnsiString> TakeDroppedFileNames(HDROP Drop) {
    const TScopeGuard Release([Drop] { ::DragFinish(Drop); });
    std::vector<AnsiString> Names;
    const UINT Count = ::DragQueryFileA(Drop, 0xFFFFFFFF, nullptr, 0);
    Names.reserve(Count);
    for (UINT Index = 0; Index < Count; ++Index) {
        const UINT Length = ::DragQueryFileA(Drop, Index, nullptr, 0);
        AnsiString Name(Length, '\0');
        if (Length == 0 || ::DragQueryFileA(Drop, Index, Name.data(), Length + 1) != Length)
            continue;
        Names.push_back(std::move(Name));
    }
    return Names;
}
