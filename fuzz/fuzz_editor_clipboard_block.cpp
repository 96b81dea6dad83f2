// The editor's private clipboard block read from any bytes, as any program may put them under the block's
// format name. Properties: a block is read only when its text has a zero after it; the mode read is one the
// editor knows; the text holds no zero and lies within the bytes; a block built from what was read reads back
// the same; and the text up to the input's first zero, built into a block in each mode, reads back unchanged.
// Input: the clipboard entry's bytes.
#include "editor/SrcEditClipboardBlock.h"
#include "fuzz/FuzzSupport.h"

namespace {

bool SameBlock(const TSrcClipboardBlock& A, const TSrcClipboardBlock& B) {
    return A.Mode == B.Mode && A.Text == B.Text;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* Data, std::size_t Size) {
    const std::string_view Bytes(reinterpret_cast<const char*>(Data), Size);
    const std::optional<TSrcClipboardBlock> Read = ParseClipboardBlock(Bytes);
    const bool Terminated = Bytes.size() >= 2 && Bytes.substr(1).find('\0') != std::string_view::npos;
    FUZZ_CHECK(Read.has_value() == Terminated);
    if (Read) {
        FUZZ_CHECK(Read->Mode == smNormal || Read->Mode == smLine || Read->Mode == smColumn);
        FUZZ_CHECK(Read->Text.find('\0') == AnsiString::npos);
        FUZZ_CHECK(Read->Text.size() + 2 <= Bytes.size());
        FUZZ_CHECK(Bytes.substr(1, Read->Text.size()) == Read->Text);
        const std::optional<TSrcClipboardBlock> Again =
            ParseClipboardBlock(BuildClipboardBlock(Read->Mode, Read->Text));
        FUZZ_CHECK(Again && SameBlock(*Again, *Read));
    }
    const std::string_view Text = Bytes.substr(0, Bytes.find('\0'));
    for (const TSrcSelectionMode Mode : {smNormal, smLine, smColumn}) {
        const AnsiString Block = BuildClipboardBlock(Mode, Text);
        FUZZ_CHECK(Block.size() == Text.size() + 2);
        const std::optional<TSrcClipboardBlock> Back = ParseClipboardBlock(Block);
        FUZZ_CHECK(Back && Back->Mode == Mode && Back->Text == Text);
    }
    return 0;
}
