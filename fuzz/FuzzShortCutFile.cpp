// The key shortcut file read from any file: every item name finds the first line naming it, a line's text
// parses to a shortcut or to none, and the file written from what was read reads back the same lines.
// Input: the file's bytes.
#include "app/ShortCutFile.h"
#include "fuzz/FuzzSupport.h"
#include "platform/core/ShortCuts.h"
#include "platform/core/Strings.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* Data, std::size_t Size) {
    const TShortCutFile File(std::string_view(reinterpret_cast<const char*>(Data), Size));
    const std::vector<TShortCutLine>& Lines = File.Lines();
    for (std::size_t Index = 0; Index < Lines.size(); ++Index) {
        const TShortCutLine& Line = Lines[Index];
        FUZZ_CHECK(!Line.Name.empty());
        FUZZ_CHECK(Line.Name.find('=') == AnsiString::npos);
        std::size_t First = 0;
        while (!SameText(Lines[First].Name, Line.Name))
            ++First;
        FUZZ_CHECK(File.TextOf(Line.Name) == Lines[First].Text);
        static_cast<void>(TextToShortCut(Line.Text));
    }
    FUZZ_CHECK(File.TextOf("").empty());

    const TShortCutFile Again(FormatShortCutFile(Lines));
    FUZZ_CHECK(Again.Lines().size() == Lines.size());
    for (std::size_t Index = 0; Index < Lines.size() && Index < Again.Lines().size(); ++Index) {
        FUZZ_CHECK(Again.Lines()[Index].Name == Lines[Index].Name);
        FUZZ_CHECK(Again.Lines()[Index].Text == Lines[Index].Text);
    }
    return 0;
}
