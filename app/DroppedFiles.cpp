// Dropped file names: each name's length is asked first, so a long path is never cut to a fixed buffer, and each is
// read as the system holds it, so a name the code page cannot hold is known as such rather than read with '?'.
#include "app/DroppedFiles.h"

#include "platform/core/ScopeGuard.h"

#include <shlobj.h>

#include <cstring>
#include <span>
#include <string>

namespace {

// Whether two zero characters follow each other before the block ends: the system's reader stops at the first
// such pair, the end of the last name and the closing zero.
template <class TChar> bool EndsInsideBlock(std::span<const unsigned char> Names) {
    const std::size_t Count = Names.size() / sizeof(TChar);
    const auto At = [&](std::size_t I) {
        TChar C{};
        std::memcpy(&C, Names.data() + I * sizeof(TChar), sizeof(TChar));
        return C;
    };
    for (std::size_t I = 0; I + 1 < Count; ++I)
        if (At(I) == 0 && At(I + 1) == 0)
            return true;
    return false;
}

// Another program builds the drop: the system's reader walks the names up to a double zero wherever that is, so a
// list that does not end inside its block would be read past it.
bool WellFormed(HDROP Drop) {
    const SIZE_T Size = ::GlobalSize(Drop);
    const auto* Block = static_cast<const unsigned char*>(::GlobalLock(Drop));
    if (!Block)
        return false;
    const TScopeGuard Unlock([Drop] { ::GlobalUnlock(Drop); });
    if (Size < sizeof(DROPFILES))
        return false;
    DROPFILES Header;
    std::memcpy(&Header, Block, sizeof Header);
    if (Header.pFiles < sizeof(DROPFILES) || Header.pFiles >= Size)
        return false;
    const std::span<const unsigned char> Names(Block + Header.pFiles, Size - Header.pFiles);
    return Header.fWide ? EndsInsideBlock<wchar_t>(Names) : EndsInsideBlock<char>(Names);
}

} // namespace

std::vector<TNarrowText> TakeDroppedFileNames(HDROP Drop) {
    const TScopeGuard Release([Drop] { ::DragFinish(Drop); });
    std::vector<TNarrowText> Names;
    if (!WellFormed(Drop))
        return Names;
    const UINT Count = ::DragQueryFileW(Drop, 0xFFFFFFFF, nullptr, 0);
    Names.reserve(Count);
    for (UINT Index = 0; Index < Count; ++Index) {
        const UINT Length = ::DragQueryFileW(Drop, Index, nullptr, 0);
        std::wstring Name(Length, L'\0');
        if (Length == 0 || ::DragQueryFileW(Drop, Index, Name.data(), Length + 1) != Length)
            continue;
        Names.push_back(NarrowText(Name));
    }
    return Names;
}
