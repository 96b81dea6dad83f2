// The reading of input-method result text: whatever sizes the system reports and whatever it writes, the
// text is read into a buffer of the announced size only, never runs past what was announced or written, and
// a size or an answer below 1 gives no text and no read.
// Input: the announced size (4 bytes, signed), the answer of the read (4 bytes, signed), then the bytes the
// system writes.
#include "editor/SrcEditInputProcs.h"
#include "fuzz/FuzzSupport.h"

#include <algorithm>
#include <cstring>

namespace {

std::int32_t ReadInt32(const std::uint8_t*& Data, std::size_t& Size) noexcept {
    std::int32_t Value = 0;
    const std::size_t Count = std::min(Size, sizeof Value);
    std::memcpy(&Value, Data, Count);
    Data += Count;
    Size -= Count;
    return Value;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* Data, std::size_t Size) {
    const long Length = ReadInt32(Data, Size);
    const long Answer = ReadInt32(Data, Size);
    const std::string_view Written(reinterpret_cast<const char*>(Data), Size);
    // Large announced sizes are allowed for: the buffer is only as large as the fuzzer's bytes allow.
    if (Length > static_cast<long>(Written.size()) + 64)
        return 0;
    int Reads = 0;
    const AnsiString Text = ComposedResultText(Length, [&](char* Buffer, long BufferSize) {
        ++Reads;
        FUZZ_CHECK(BufferSize == Length);
        const std::size_t Count = std::min(Written.size(), static_cast<std::size_t>(BufferSize));
        std::memcpy(Buffer, Written.data(), Count);
        return Answer;
    });
    FUZZ_CHECK(Reads == (Length > 0 ? 1 : 0));
    if (Length <= 0 || Answer <= 0) {
        FUZZ_CHECK(Text.empty());
        return 0;
    }
    FUZZ_CHECK(static_cast<long>(Text.size()) == std::min(Length, Answer));
    const std::size_t Copied = std::min(Written.size(), Text.size());
    FUZZ_CHECK(Text.compare(0, Copied, Written.substr(0, Copied)) == 0);
    return 0;
}
