// The animated cursor reader on any bytes: it ends in a read error or in a cursor whose every frame shows one of
// its icons, with no more frames than the cap and the header's count equal to the frames kept.
// Input: the bytes of an animated cursor file.
#include "fuzz/FuzzSupport.h"
#include "platform/core/Exceptions.h"
#include "support/KitAniFileReader.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* Data, std::size_t Size) {
    try {
        TAniCursor Cursor = ReadAniCursor({Data, Size});
        FUZZ_CHECK(!Cursor.Frames.empty() && Cursor.Frames.size() <= MaxAniFrames);
        FUZZ_CHECK(Cursor.FrameCount() == Cursor.Frames.size());
        FUZZ_CHECK(Cursor.Title.size() <= 255 && Cursor.Creator.size() <= 255);
        for (const TAniFrame& Frame : Cursor.Frames)
            FUZZ_CHECK(Frame.Icon >= 0 && Frame.Icon < static_cast<int>(Cursor.Icons.size()));
        for (const TAniIcon& Icon : Cursor.Icons)
            FUZZ_CHECK(Icon.IconFile.size() >= 22 && Icon.IconFile[2] == 1);
    } catch (const EReadError&) {
    }
    return 0;
}
