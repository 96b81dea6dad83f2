// The rich edit's rich text read back as text and runs, on any text, and laid over any text the control may hold: the
// runs start in order inside the text, the first at its start, so that the converter can walk them beside it; laid
// over the text they were read with, they stay as they are.
// Input: the rich text; after a zero byte, the control's text (each byte a character).
#include "fuzz/FuzzSupport.h"
#include "support/KitRichEditToHtmlAlign.h"
#include "support/KitRichEditToHtmlRuns.h"
#include "support/KitRichEditToHtmlText.h"

namespace {

// Every byte above ASCII as one character, in any code page, as a single-byte code page reads it.
std::u16string Decoded(std::string_view Bytes, unsigned) {
    return {Bytes.begin(), Bytes.end()};
}

void CheckRuns(const TRichTextContent& Content) {
    FUZZ_CHECK(Content.Runs.empty() == Content.Text.empty());
    for (std::size_t Run = 0; Run < Content.Runs.size(); ++Run) {
        FUZZ_CHECK(Content.Runs[Run].Start < Content.Text.size());
        FUZZ_CHECK(Run == 0 ? Content.Runs[Run].Start == 0 : Content.Runs[Run].Start > Content.Runs[Run - 1].Start);
    }
}

bool SameStarts(const std::vector<TRichTextRun>& A, const std::vector<TRichTextRun>& B) {
    if (A.size() != B.size())
        return false;
    for (std::size_t Run = 0; Run < A.size(); ++Run)
        if (A[Run].Start != B[Run].Start || !(A[Run].Font == B[Run].Font) || !(A[Run].Paragraph == B[Run].Paragraph))
            return false;
    return true;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* Data, std::size_t Size) {
    const std::string_view Input(reinterpret_cast<const char*>(Data), Size);
    const std::size_t Zero = Input.find('\0');
    const std::string_view Rtf = Input.substr(0, Zero);
    const std::string_view Control = Zero == std::string_view::npos ? std::string_view() : Input.substr(Zero + 1);

    const TRichTextContent Content = ReadRichTextRuns(Rtf, Decoded);
    CheckRuns(Content);
    const TRichTextContent Same = RunsOverText(Content, Content.Text);
    FUZZ_CHECK(Same.Text == Content.Text && SameStarts(Same.Runs, Content.Runs));

    std::u16string Text = TableRowsAsParagraphs({Control.begin(), Control.end()});
    FUZZ_CHECK(Text.size() <= Control.size());
    const TRichTextContent Laid = RunsOverText(Content, Text);
    FUZZ_CHECK(Laid.Text == Text);
    CheckRuns(Laid);
    return 0;
}
