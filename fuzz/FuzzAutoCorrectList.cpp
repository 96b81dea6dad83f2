// The auto-correction list read from any ini value, and its items applied to any line: the value splits into
// items that join back to it (less a closing ";"), the items read back from their joined form, and every
// item's line correction ends. Input: a first line to correct, then the list's value.
#include "editor/SrcAutoCorrectRules.h"
#include "fuzz/FuzzSupport.h"
#include "platform/core/StringLists.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* Data, std::size_t Size) {
    TFuzzInput Input(Data, Size);
    const std::string_view Line = Input.Line();
    const std::string_view Value = Input.Rest();

    TStringList Items;
    ReplaceItemsFromText(Value, Items);
    const AnsiString Joined = ReplaceItemsToText(Items);
    FUZZ_CHECK(Joined == (!Value.empty() && Value.back() == ';' ? Value.substr(0, Value.size() - 1) : Value));
    if (Items.Count() > 0 && !Items.Get(Items.Count() - 1).empty()) {
        TStringList Back;
        ReplaceItemsFromText(Joined, Back);
        FUZZ_CHECK(Back.Text() == Items.Text());
    }

    for (int I = 0; I < Items.Count() && I < 16; ++I) {
        const AnsiString Item = Items.Get(I);
        FUZZ_CHECK(ItemFitsList(Item));
        const AnsiString Wrong = ReplaceItemHalf(Item, true);
        const AnsiString Right = ReplaceItemHalf(Item, false);
        FUZZ_CHECK(Item == (Item.find(',') == AnsiString::npos ? Wrong : Wrong + "," + Right));
        AnsiString Corrected(Line);
        const bool Changed = ReplaceWordsInLine(Corrected, Wrong, Right, I % 2 == 0, I % 3 == 0);
        FUZZ_CHECK(Changed || Corrected == Line);
        const AnsiString Token = PrevToken(Line, static_cast<int>(I * 7 % (Line.size() + 2)));
        FUZZ_CHECK(Token.find_first_of(std::string_view(" \t\r\n", 4)) == AnsiString::npos);
    }
    return 0;
}
