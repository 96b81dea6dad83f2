// The Jpeg size reader on any bytes (see FuzzPictureSize.h for the properties).
// Input: the bytes of a file.
#include "fuzz/FuzzPictureSize.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* Data, std::size_t Size) {
    return FuzzPictureSize(ReadJpegSize, Data, Size);
}
