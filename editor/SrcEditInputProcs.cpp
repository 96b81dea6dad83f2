/*
 * Works out signed scroll steps from pointer offsets, and cuts composed text to the bytes actually
 * written.
 */
#include "editor/SrcEditInputProcs.h"

int DragScrollDelta(int Offset, int Extent, int Cell) noexcept {
    if (Cell <= 0)
        return 0;
    int Beyond = Offset - Extent;
    // Makes a started cell count: with Cell 10, Beyond 1 becomes 11 / 10 = 1.
    if (Beyond > 0)
        Beyond += Cell;
    if (const int After = Beyond / Cell; After > 0)
        return After;
    // With Cell 10, Offset -1 gives -11 / 10 = -1.
    const int Before = (Offset < 0 ? Offset - Cell : Offset) / Cell;
    return Before < 0 ? Before : 0;
}

AnsiString ComposedResultText(long Length, const std::function<long(char* Buffer, long Size)>& Read) {
    if (Length <= 0)
        return {};
    AnsiString Text(static_cast<std::size_t>(Length), '\0');
    const long Written = Read(Text.data(), Length);
    if (Written <= 0)
        return {};
    Text.resize(static_cast<std::size_t>(Written < Length ? Written : Length));
    return Text;
}
