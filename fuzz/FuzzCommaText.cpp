// Comma text both ways: any text splits into items whose comma text splits into the same items, and any
// items (split from the input at zero bytes, which no item can hold) come back from their comma text.
// Input: the text to split; split at zero bytes, the items of a list.
#include "fuzz/FuzzSupport.h"
#include "platform/core/StringLists.h"

namespace {

void CheckCommaTextReadsBack(TStringList& List) {
    TStringList Again;
    Again.SetCommaText(List.CommaText());
    FUZZ_CHECK(Again.Equals(&List));
}

void AddItemsBetweenZeros(TStringList& Items, std::string_view Text) {
    for (;;) {
        const std::size_t Zero = Text.find('\0');
        Items.Add(AnsiString(Text.substr(0, Zero)));
        if (Zero == std::string_view::npos)
            return;
        Text.remove_prefix(Zero + 1);
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* Data, std::size_t Size) {
    const std::string_view Text(reinterpret_cast<const char*>(Data), Size);
    TStringList Parsed;
    Parsed.SetCommaText(Text);
    CheckCommaTextReadsBack(Parsed);
    TStringList Items;
    AddItemsBetweenZeros(Items, Text);
    CheckCommaTextReadsBack(Items);
    return 0;
}
