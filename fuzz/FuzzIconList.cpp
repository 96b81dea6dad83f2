// The icon list's stream on any bytes: reading raises nothing but the read error; the entries read lie in the
// bytes, are written back as the bytes they came from, and each icon in them is read by the icon reader,
// which raises nothing but its own error.
// Input: the bytes of an icon list's stream.
#include "fuzz/FuzzSupport.h"
#include "platform/core/BitmapCodec.h"
#include "support/KitIcoListStream.h"

#include <cstring>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* Data, std::size_t Size) {
    TMemoryStream Source;
    Source.WriteBuffer(Data, static_cast<int>(Size));
    Source.SetPosition(0);
    std::vector<AnsiString> Entries;
    try {
        Entries = ReadIconListEntries(Source);
    } catch (const EReadError&) {
        return 0;
    }
    const Int64 Consumed = Source.Position();
    FUZZ_CHECK(Consumed <= static_cast<Int64>(Size));
    TMemoryStream Written;
    WriteIconListEntries(Written, Entries);
    FUZZ_CHECK(Written.Size() == Consumed);
    FUZZ_CHECK(std::memcmp(Written.Memory(), Data, static_cast<std::size_t>(Consumed)) == 0);
    for (const AnsiString& Entry : Entries) {
        if (Entry.empty())
            continue;
        TStringStream Icon(Entry);
        try {
            const TIconFile File = ReadIconFile(Icon);
            FUZZ_CHECK(File.ImageOffset + File.ImageSize <= Entry.size());
        } catch (const EInvalidGraphic& E) {
            FUZZ_CHECK(E.Message() == SInvalidIcon);
        }
    }
    return 0;
}
