// What plug-in libraries answer: any bytes as a name text and as a type text, read as a library's memory would
// be (a zero-terminated text, copied within its bound). A caption is one line of printable bytes without blanks
// at its ends and within the bound; a type is one of the five only when the text is exactly it.
#include "app/PluginAnswers.h"
#include "fuzz/FuzzSupport.h"

#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* Data, std::size_t Size) {
    const std::string Bytes(reinterpret_cast<const char*>(Data), Size);

    // The copy from a library's memory stops at the zero or the bound, never beyond.
    const AnsiString Copied = CopyPluginText(Bytes.c_str());
    FUZZ_CHECK(Copied.size() <= PluginTextLimit);
    FUZZ_CHECK(Bytes.compare(0, Copied.size(), Copied) == 0);
    FUZZ_CHECK(Copied.find('\0') == AnsiString::npos);

    const AnsiString Caption = PluginCaptionOfText(Bytes);
    FUZZ_CHECK(Caption.size() <= PluginTextLimit);
    for (char Char : Caption)
        FUZZ_CHECK(static_cast<unsigned char>(Char) >= 0x20 && Char != '\x7F');
    FUZZ_CHECK(Caption.empty() || (Caption.front() != ' ' && Caption.back() != ' '));
    FUZZ_CHECK(PluginCaptionOfText(Caption) == Caption);
    FUZZ_CHECK(PluginCaptionOfText(Copied) == Caption || Copied.size() == PluginTextLimit);

    const TPluginKind Kind = PluginKindOfText(Bytes);
    const std::string Type = Bytes.substr(0, Bytes.find('\0'));
    const bool Known = Type == "FORM" || Type == "CANVAS" || Type == "MENU" || Type == "BRUSH" || Type == "NIL";
    FUZZ_CHECK((Kind != TPluginKind::pkNone) == Known);
    FUZZ_CHECK(PluginKindOfText(Copied) == Kind || Copied.size() == PluginTextLimit);
    return 0;
}
