// The shortcut text parser and printer: any text parses to a shortcut or to none, a parsed shortcut prints to
// a text that parses back to it, and every 16-bit value prints (its key byte and modifiers) as text that
// parses back to them; a valid shortcut splits into key and modifiers and joins again.
// Input: the text to parse; its first two bytes also make a shortcut value.
#include "fuzz/FuzzSupport.h"
#include "platform/core/ShortCuts.h"

#include <cstring>

namespace {

// The bits a shortcut keeps: the key byte and the three modifier flags.
constexpr TShortCut ShortCutBits = 0xFF | scShift | scCtrl | scAlt;

void CheckPrintsAndReadsBack(TShortCut Value) {
    const TShortCut Kept = Value & ShortCutBits;
    unsigned short Key = 0;
    TShiftState Shift;
    ShortCutToKey(Kept, Key, Shift);
    FUZZ_CHECK(ShortCut(Key, Shift) == Kept);
    const AnsiString Text = ShortCutToText(Value);
    if (!Text.empty())
        FUZZ_CHECK(TextToShortCut(Text) == Kept);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* Data, std::size_t Size) {
    const std::string_view Text(reinterpret_cast<const char*>(Data), Size);
    const TShortCut Parsed = TextToShortCut(Text);
    if (Parsed != scNone) {
        FUZZ_CHECK(!ShortCutToText(Parsed).empty());
        CheckPrintsAndReadsBack(Parsed);
    }
    if (Size >= sizeof(TShortCut)) {
        TShortCut Raw = 0;
        std::memcpy(&Raw, Data, sizeof Raw);
        CheckPrintsAndReadsBack(Raw);
    }
    return 0;
}
