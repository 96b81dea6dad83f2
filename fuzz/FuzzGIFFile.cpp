// The GIF reader and writer on any bytes: reading ends in a picture exception or a read error, never a fault;
// every frame decodes within its buffer; a file read is written back well formed with every frame's compressed
// data byte for byte.
// Input: the bytes of a GIF file.
#include "fuzz/FuzzSupport.h"
#include "platform/core/Exceptions.h"
#include "support/KitGIFFile.h"

#include <cstring>

namespace {

// Larger frames decode correctly too, but their zero-filled buffers would slow the search down.
constexpr Int64 MaxFuzzPixels = Int64{1} << 22;

bool SameData(TGIFItem& A, TGIFItem& B) {
    return A.ImageData->Size() == B.ImageData->Size() &&
           std::memcmp(A.ImageData->Memory(), B.ImageData->Memory(), static_cast<std::size_t>(A.ImageData->Size())) ==
               0;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* Data, std::size_t Size) {
    TMemoryStream Source;
    Source.WriteBuffer(Data, static_cast<int>(Size));
    Source.SetPosition(0);
    TGIFFile File;
    try {
        File.ReadStream(static_cast<Int64>(Size), Source, false);
    } catch (const EInvalidGraphicOperation&) {
    } catch (const EReadError&) {
    }
    FUZZ_CHECK(File.Frames.empty() == (File.FrameIndex == -1));
    for (const auto& Frame : File.Frames) {
        if (Int64{Frame->Item->Width} * Frame->Item->Height > MaxFuzzPixels)
            continue;
        try {
            Frame->DecodeBmpFile();
        } catch (const EInvalidGraphicOperation&) {
        }
    }
    if (File.Frames.empty())
        return 0;

    TMemoryStream Written;
    File.WriteStream(Written, false);
    Written.SetPosition(0);
    TGIFFile Back;
    Back.ReadStream(Written.Size(), Written, false);
    FUZZ_CHECK(Back.Frames.size() == File.Frames.size());
    for (std::size_t I = 0; I < Back.Frames.size(); ++I)
        FUZZ_CHECK(SameData(*Back.Frames[I]->Item, *File.Frames[I]->Item));
    return 0;
}
