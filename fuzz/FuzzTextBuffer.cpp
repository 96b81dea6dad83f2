// The line list's loading of any bytes, into an empty list and into one that holds lines, then saving and
// loading again: no line keeps a line end or a zero byte, no other byte is lost, the saved text loads back to
// the same lines and line-end style (saving it again gives the same bytes, to a stream as to a file, and the
// file loads back too), each line expands as the tab routine expands it without being changed, and the
// longest-line length matches the lines.
// Input: the bytes of the file.
#include "editor/SrcEditTextBuffer.h"
#include "fuzz/FuzzSupport.h"
#include "platform/core/Files.h"
#include "platform/core/Streams.h"

#include <algorithm>

namespace {

AnsiString WithoutLineEndsAndZeros(std::string_view Bytes) {
    AnsiString Result;
    for (const char C : Bytes)
        if (C != '\r' && C != '\n' && C != '\0')
            Result += C;
    return Result;
}

AnsiString Loaded(TSrcEditStringList& List, std::string_view Bytes) {
    TStringStream Stream(Bytes);
    List.LoadFromStream(Stream);
    AnsiString Joined;
    for (int I = 0; I < List.Count(); ++I)
        Joined += List[I];
    return Joined;
}

AnsiString Saved(TSrcEditStringList& List) {
    TStringStream Stream;
    List.SaveToStream(Stream);
    return Stream.DataString();
}

// Each line's expansion is what the tab routine makes of it, and expanding leaves the stored line as it was.
void CheckExpansionAndLongestLine(TSrcEditStringList& List) {
    const TExpandTabsProc Expand = ChooseExpandTabsProc(List.TabWidth());
    int Longest = 0;
    for (int I = 0; I < List.Count(); ++I) {
        const AnsiString Stored = List[I];
        const std::string_view Expanded = List.GetExpandedString(I);
        FUZZ_CHECK(Expanded == Expand(Stored, List.TabWidth()));
        Longest = std::max(Longest, static_cast<int>(Expanded.size()));
        FUZZ_CHECK(List[I] == Stored);
    }
    FUZZ_CHECK(List.GetLengthOfLongestLine() == Longest);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* Data, std::size_t Size) {
    const std::string_view Bytes(reinterpret_cast<const char*>(Data), Size);
    TSrcEditStringList List;
    FUZZ_CHECK(Loaded(List, Bytes) == WithoutLineEndsAndZeros(Bytes));
    CheckExpansionAndLongestLine(List);

    const AnsiString Text = Saved(List);
    TSrcEditStringList Again;
    Loaded(Again, Text);
    FUZZ_CHECK(Again.Equals(&List));
    if (List.Count() > 0)
        FUZZ_CHECK(Again.LineEndStyle() == List.LineEndStyle());
    FUZZ_CHECK(Saved(Again) == Text);
    // A list that holds lines counts the new ones in a reading of their own first; the lines are the same.
    FUZZ_CHECK(Loaded(Again, Bytes) == WithoutLineEndsAndZeros(Bytes));
    FUZZ_CHECK(Again.Equals(&List));
    FUZZ_CHECK(Again.LineEndStyle() == List.LineEndStyle() && Again.LoadNotices() == List.LoadNotices());

    const std::string FileName = FuzzScratchDir() + "/document.txt";
    List.SaveToFile(FileName);
    FUZZ_CHECK(LoadFileBytes(FileName) == Text);
    TSrcEditStringList FromFile;
    FromFile.LoadFromFile(FileName);
    FUZZ_CHECK(FromFile.Equals(&List));
    return 0;
}
