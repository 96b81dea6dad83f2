// The rich text's preparation for the rich edit on any text: a text of at most 80 bytes without line breaks,
// fields and marks keeps its bytes; of a text the pre-check passes, the prepared text holds no \line, its link
// marks come as address, text, end in turn, and it is still passed, but for the structure of its tables,
// which a prepared break or a dropped field instruction (holding cell definitions) can change; of a prepared text
// the pre-check passes, the first slice is the text's start, the slices read back as the control keeps them (each
// without the paragraph mark it ends with, which the control takes for its own end) hold the whole's text, and
// without table rows each slice passes too.
// Input: the rich text.
#include "fuzz/FuzzSupport.h"
#include "platform/core/RtfCheck.h"
#include "platform/core/RtfScanner.h"
#include "support/KitRichEditToHtmlRtf.h"
#include "support/KitRichEditToHtmlRuns.h"

#include <algorithm>
#include <array>

namespace {

// Every byte as the character of its value, in any code page.
std::u16string Decoded(std::string_view Bytes, unsigned) {
    return {Bytes.begin(), Bytes.end()};
}

// The text of rich text the control reads whole: the paragraph mark that ends it is the control's own end.
std::u16string TextKept(std::string_view Rtf) {
    std::u16string Text = ReadRichTextRuns(Rtf, Decoded).Text;
    if (Text.ends_with(u'\r'))
        Text.pop_back();
    return Text;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* Data, std::size_t Size) {
    const std::string_view Text(reinterpret_cast<const char*>(Data), Size);
    const std::string Prepared = RichTextForRichEdit(Text);
    if (Text.size() <= 80 && Text.find("\\line") == std::string_view::npos &&
        Text.find("field") == std::string_view::npos && Text.find("\\u") == std::string_view::npos)
        FUZZ_CHECK(Prepared == Text);

    TRtfLimits Wine;
    Wine.GroupDepth = 32;
    // A text the pre-check refuses (a binary run past its end can swallow a mark) never reaches the control.
    if (RtfRefusal(Text, Wine))
        return 0;
    TRtfScanner Scanner(Prepared);
    TRtfToken Token;
    int NextMark = 0; // -560, -559, -558 in turn
    while (Scanner.Next(Token)) {
        FUZZ_CHECK(!Token.Is("line"));
        if (Token.Is("u") && Token.Parameter >= -560 && Token.Parameter <= -558) {
            FUZZ_CHECK(Token.Parameter == -560 + NextMark);
            NextMark = (NextMark + 1) % 3;
        }
    }
    FUZZ_CHECK(NextMark == 0);
    const std::optional<TRtfRefusal> Refusal = RtfRefusal(Prepared, Wine);
    FUZZ_CHECK(!Refusal || Refusal->Reason.starts_with("a table row of") ||
               Refusal->Reason == "a paragraph mark straight after a table row");
    if (Refusal)
        return 0;
    // The control is given the prepared text in slices (small ones here, for many cuts): read back one after
    // another they hold the text the whole holds, empty paragraphs where slices end included, and without table
    // rows (whose definitions may stand before a slice, and then the whole is read at once) each passes as the
    // whole did.
    const std::vector<std::string> Slices = RichTextSlices(Prepared, 64);
    FUZZ_CHECK(!Slices.empty());
    const std::string_view First = Slices.front();
    const std::string_view Added = Slices.size() > 1 ? "\\par}" : "";
    FUZZ_CHECK(First.ends_with(Added) && Prepared.starts_with(First.substr(0, First.size() - Added.size())));
    std::u16string SlicesText;
    for (const std::string& Slice : Slices)
        SlicesText += TextKept(Slice);
    FUZZ_CHECK(SlicesText == TextKept(Prepared));
    const bool HasRows =
        std::ranges::any_of(std::array{"\\trowd", "\\cellx", "\\cell", "\\row"},
                            [&](const char* Word) { return Prepared.find(Word) != std::string::npos; });
    for (const std::string& Slice : Slices)
        FUZZ_CHECK(HasRows || !RtfRefusal(Slice, Wine));
    return 0;
}
