// Command lines read as the C runtime reads them (the program's parameters): any line splits, the program's name
// never keeps a quote, and the items written back as a program quotes them for another split into the same items.
// Input: the line, a character per byte: 0 to 3 stand for a blank, a tab, a double quote and a backslash, bytes
// above 127 for Greek letters, the others for themselves.
#include "fuzz/FuzzSupport.h"
#include "platform/core/CommandLine.h"

#include <string>
#include <vector>

namespace {

wchar_t CharacterOf(std::uint8_t Byte) {
    constexpr wchar_t Special[] = {L' ', L'\t', L'"', L'\\'};
    if (Byte < std::size(Special))
        return Special[Byte];
    return Byte < 128 ? static_cast<wchar_t>(Byte) : static_cast<wchar_t>(0x0300 + Byte);
}

// Item in double quotes, its quotes and the backslashes before them (or before the closing quote) escaped, so
// that the runtime reads it back as it is.
std::wstring Quoted(const std::wstring& Item) {
    std::wstring Text = L"\"";
    std::size_t Backslashes = 0;
    for (const wchar_t C : Item) {
        if (C == L'\\') {
            ++Backslashes;
            continue;
        }
        Text.append(C == L'"' ? 2 * Backslashes + 1 : Backslashes, L'\\');
        Backslashes = 0;
        Text += C;
    }
    Text.append(2 * Backslashes, L'\\');
    return Text + L"\"";
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* Data, std::size_t Size) {
    std::wstring Line;
    for (std::size_t Index = 0; Index < Size; ++Index)
        Line += CharacterOf(Data[Index]);
    const std::vector<std::wstring> Items = CommandLineItems(Line);
    FUZZ_CHECK(!Items.empty());
    FUZZ_CHECK(Items[0].find(L'"') == std::wstring::npos);
    std::wstring Again = L"\"" + Items[0] + L"\"";
    for (std::size_t Index = 1; Index < Items.size(); ++Index)
        Again += L" " + Quoted(Items[Index]);
    FUZZ_CHECK(CommandLineItems(Again) == Items);
    return 0;
}
