// The highlighters' colour files on any file contents: any file reads without fault, and the file a highlighter
// writes after reading it reads back into another highlighter of its language, every section found, to the same
// colours and styles, which that one writes again byte for byte.
// Input: one byte choosing the language, then the file's bytes.
#include "fuzz/FuzzSupport.h"
#include "highlighters/SrcHighlighterCss.h"
#include "highlighters/SrcHighlighterHtml.h"
#include "highlighters/SrcHighlighterSQL.h"
#include "highlighters/SrcHighlighterXML.h"

#include <fstream>
#include <memory>
#include <sstream>

namespace {

// Languages with colours of their own (HTML, XML), with many attributes (SQL) and with plain ones (CSS).
using TNewHighlighter = std::unique_ptr<TSrcCustomHighlighter> (*)();
template <class T> std::unique_ptr<TSrcCustomHighlighter> New() {
    return std::make_unique<T>(nullptr);
}
constexpr TNewHighlighter Languages[] = {&New<TSrcHTMLHighlighter>, &New<TSrcXMLHighlighter>, &New<TSrcSQLHighlighter>,
                                         &New<TSrcCssHighlighter>};

std::string ReadFileBytes(const std::string& FileName) {
    std::ostringstream Bytes;
    Bytes << std::ifstream(FileName, std::ios::binary).rdbuf();
    return Bytes.str();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* Data, std::size_t Size) {
    TFuzzInput Input(Data, Size);
    const TNewHighlighter NewHighlighter = Languages[Input.Byte() % std::size(Languages)];
    const std::string Given = FuzzScratchDir() + "/given.ini";
    const std::string Written = FuzzScratchDir() + "/written.ini";
    std::ofstream(Given, std::ios::binary | std::ios::trunc) << Input.Rest();

    const auto Read = NewHighlighter();
    Read->LoadFromFile(Given);
    FUZZ_CHECK(Read->SaveToFile(Written));
    const std::string Bytes = ReadFileBytes(Written);

    const auto Again = NewHighlighter();
    FUZZ_CHECK(Again->LoadFromFile(Written));
    for (int I = 0; I < Read->GetAttribCount(); ++I) {
        const TSrcHighlighterAttributes* A = Read->GetAttribute(I);
        const TSrcHighlighterAttributes* B = Again->GetAttribute(I);
        FUZZ_CHECK(A->Name() == B->Name());
        FUZZ_CHECK(A->Background() == B->Background() && A->Foreground() == B->Foreground());
        FUZZ_CHECK(A->Style() == B->Style());
    }
    FUZZ_CHECK(Again->SaveToFile(Written));
    FUZZ_CHECK(ReadFileBytes(Written) == Bytes);
    return 0;
}
