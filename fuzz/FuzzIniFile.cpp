// The ini-file reader and writer on any file contents: every section and key reads without fault, the same
// through an object that reads once, a written value reads back where the file can hold it, and the file's other
// values stay as they were, its other lines byte for byte.
// Input: the section, key and value to write, one per line, then the file's bytes.
#include "fuzz/FuzzSupport.h"
#include "platform/core/Exceptions.h"
#include "platform/core/Files.h"
#include "platform/core/IniFiles.h"
#include "platform/core/StringLists.h"
#include "platform/core/Strings.h"

#include <fstream>
#include <vector>

namespace {

struct TIniValue {
    AnsiString Section;
    AnsiString Key;
    AnsiString Value;
};

constexpr std::string_view Missing = "\x01missing\x01";

void WriteFileBytes(const std::string& FileName, std::string_view Bytes) {
    std::ofstream File(FileName, std::ios::binary | std::ios::trunc);
    File.write(Bytes.data(), static_cast<std::streamsize>(Bytes.size()));
}

// Every value the lookups find, reading each section and key through every reader on the way.
std::vector<TIniValue> ReadAll(const TIniFile& Ini) {
    std::vector<TIniValue> Values;
    TStringList Sections;
    Ini.ReadSections(&Sections);
    for (int S = 0; S < Sections.Count(); ++S) {
        const AnsiString Section = Sections[S];
        TStringList Keys;
        TStringList Pairs;
        Ini.ReadSection(Section, &Keys);
        Ini.ReadSectionValues(Section, &Pairs);
        for (int K = 0; K < Keys.Count(); ++K) {
            const AnsiString Value = Ini.ReadString(Section, Keys[K], Missing);
            FUZZ_CHECK(Value != Missing);
            Ini.ReadInteger(Section, Keys[K], 0);
            Ini.ReadBool(Section, Keys[K], false);
            Values.push_back({Section, Keys[K], Value});
        }
    }
    return Values;
}

bool HasLineBreakOrZero(std::string_view S) {
    return S.find_first_of(std::string_view("\r\n\0", 3)) != std::string_view::npos;
}

bool WouldAddLines(std::string_view Section, std::string_view Key, std::string_view Value) {
    return Section.find_first_of("\r\n]") != std::string_view::npos ||
           Key.find_first_of("\r\n=") != std::string_view::npos ||
           Value.find_first_of("\r\n") != std::string_view::npos;
}

bool SameValues(const std::vector<TIniValue>& A, const std::vector<TIniValue>& B) {
    if (A.size() != B.size())
        return false;
    for (std::size_t I = 0; I < A.size(); ++I)
        if (A[I].Section != B[I].Section || A[I].Key != B[I].Key || A[I].Value != B[I].Value)
            return false;
    return true;
}

// The part of Old that a change to New replaced, between their longest common start and end: a write changes
// one line at most (its key's) and adds lines, so no line break of the old file is in it.
std::string_view ReplacedPart(std::string_view Old, std::string_view New) {
    std::size_t Start = 0;
    while (Start < Old.size() && Start < New.size() && Old[Start] == New[Start])
        ++Start;
    std::size_t End = 0;
    while (End < Old.size() - Start && End < New.size() - Start &&
           Old[Old.size() - 1 - End] == New[New.size() - 1 - End])
        ++End;
    return Old.substr(Start, Old.size() - Start - End);
}

bool IsTrimmed(std::string_view S) {
    return Trim(S) == S;
}

// Whether "[Section]" and "Key=Value" lines read back as exactly these texts.
bool FileCanHold(std::string_view Section, std::string_view Key, std::string_view Value) {
    if (HasLineBreakOrZero(Section) || HasLineBreakOrZero(Key) || HasLineBreakOrZero(Value))
        return false;
    const bool SectionFits = IsTrimmed(Section) && Section.find(']') == std::string_view::npos;
    const bool KeyFits =
        IsTrimmed(Key) && Key.find('=') == std::string_view::npos && (Key.empty() || (Key[0] != '[' && Key[0] != ';'));
    const bool Quoted = Value.size() >= 2 && (Value[0] == '"' || Value[0] == '\'') && Value.back() == Value[0];
    return SectionFits && KeyFits && IsTrimmed(Value) && !Quoted;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* Data, std::size_t Size) {
    TFuzzInput Input(Data, Size);
    const std::string_view Section = Input.Line();
    const std::string_view Key = Input.Line();
    const std::string_view Value = Input.Line();
    const std::string FileName = FuzzScratchDir() + "/settings.ini";
    WriteFileBytes(FileName, Input.Rest());

    TIniFile Ini(FileName);
    const std::vector<TIniValue> Before = ReadAll(Ini);
    FUZZ_CHECK(SameValues(ReadAll(TIniFile(FileName, TIniReading::Once)), Before));
    try {
        Ini.WriteString(Section, Key, Value);
    } catch (const EIniFileException&) {
        // Refused, as a line break anywhere, ']' in the section or '=' in the key would write other lines;
        // the file stays as it was.
        FUZZ_CHECK(WouldAddLines(Section, Key, Value));
        const std::vector<TIniValue> After = ReadAll(Ini);
        FUZZ_CHECK(After.size() == Before.size());
        return 0;
    }
    FUZZ_CHECK(!WouldAddLines(Section, Key, Value));
    FUZZ_CHECK(ReplacedPart(Input.Rest(), LoadFileBytes(FileName)).find_first_of("\r\n") == std::string_view::npos);
    if (!FileCanHold(Section, Key, Value)) {
        ReadAll(Ini);
        return 0;
    }
    FUZZ_CHECK(Ini.ReadString(Section, Key, Missing) == Value);
    for (const TIniValue& Old : Before) {
        if (AnsiSameText(Old.Section, Section) && AnsiSameText(Old.Key, Key))
            continue;
        FUZZ_CHECK(Ini.ReadString(Old.Section, Old.Key, Missing) == Old.Value);
    }
    return 0;
}
