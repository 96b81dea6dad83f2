// The INI highlighter on any sequence of lines, scanned from the top and from stored states.
#include "fuzz/FuzzSupport.h"
#include "fuzz/HighlighterScan.h"
#include "highlighters/SrcHighlighterIni.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* Data, std::size_t Size) {
    static TSrcIniHighlighter Highlighter(nullptr);
    CheckHighlighterScans(Highlighter, Data, Size);
    return 0;
}
