// The SQL highlighter on any sequence of lines, scanned from the top and from stored states. The first byte
// chooses the dialect: 0 to 7 name one, any other value keeps the default.
#include "fuzz/FuzzSupport.h"
#include "fuzz/HighlighterScan.h"
#include "highlighters/SrcHighlighterSQL.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* Data, std::size_t Size) {
    static TSrcSQLHighlighter Highlighter(nullptr);
    if (Size == 0)
        return 0;
    Highlighter.SetSQLDialect(Data[0] <= sqlMSSQL2K ? static_cast<TSQLDialect>(Data[0]) : sqlSybase);
    CheckHighlighterScans(Highlighter, Data + 1, Size - 1);
    return 0;
}
