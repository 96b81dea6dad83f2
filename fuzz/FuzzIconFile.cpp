// The icon reader of the picture classes on any bytes: it raises nothing but its own error; an icon read holds
// exactly the bytes up to the end of its last image, as given, and its chosen image lies inside them.
// Input: the bytes of an icon file.
#include "fuzz/FuzzSupport.h"
#include "platform/core/BitmapCodec.h"

#include <cstring>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* Data, std::size_t Size) {
    TMemoryStream Source;
    Source.WriteBuffer(Data, static_cast<int>(Size));
    Source.SetPosition(0);
    TIconFile Icon;
    try {
        Icon = ReadIconFile(Source);
    } catch (const EInvalidGraphic& E) {
        FUZZ_CHECK(E.Message() == SInvalidIcon);
        return 0;
    }
    FUZZ_CHECK(Icon.Bytes.size() <= Size && Icon.Bytes.size() <= MaxIconFileBytes);
    FUZZ_CHECK(static_cast<Int64>(Icon.Bytes.size()) == Source.Position());
    FUZZ_CHECK(std::memcmp(Icon.Bytes.data(), Data, Icon.Bytes.size()) == 0);
    FUZZ_CHECK(Icon.ImageSize > 0 && Icon.ImageOffset >= 22 && Icon.ImageOffset + Icon.ImageSize <= Icon.Bytes.size());
    FUZZ_CHECK(Icon.Width >= 1 && Icon.Width <= 256 && Icon.Height >= 1 && Icon.Height <= 256);
    return 0;
}
