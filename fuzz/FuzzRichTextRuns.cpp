// The rich edit's rich text read back as text and runs, on any text: the runs start in order inside the text,
// the first at its start, so that the converter can walk them beside it.
// Input: the rich text.
#include "fuzz/FuzzSupport.h"
#include "support/KitRichEditToHtmlRuns.h"

namespace {

// Every byte above ASCII as one character, in any code page, as a single-byte code page reads it.
std::u16string Decoded(std::string_view Bytes, unsigned) {
    return {Bytes.begin(), Bytes.end()};
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* Data, std::size_t Size) {
    const TRichTextContent Content =
        ReadRichTextRuns(std::string_view(reinterpret_cast<const char*>(Data), Size), Decoded);
    FUZZ_CHECK(Content.Runs.empty() == Content.Text.empty());
    for (std::size_t Run = 0; Run < Content.Runs.size(); ++Run) {
        FUZZ_CHECK(Content.Runs[Run].Start < Content.Text.size());
        FUZZ_CHECK(Run == 0 ? Content.Runs[Run].Start == 0 : Content.Runs[Run].Start > Content.Runs[Run - 1].Start);
    }
    return 0;
}
