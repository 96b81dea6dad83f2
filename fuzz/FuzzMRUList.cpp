// The recent-files list's reader on any settings file: its section reads without fault into at most MaxItems
// non-empty names in key order, and the list written back reads back the same.
// Input: one byte giving MaxItems (0..40), then the file's bytes; the section is [MRUList], the prefix "MRU".
#include "fuzz/FuzzSupport.h"
#include "platform/core/IniFiles.h"
#include "platform/core/StringLists.h"
#include "toolbars/BarMRUIni.h"

#include <fstream>

namespace {

void WriteFileBytes(const std::string& FileName, std::string_view Bytes) {
    std::ofstream File(FileName, std::ios::binary | std::ios::trunc);
    File.write(Bytes.data(), static_cast<std::streamsize>(Bytes.size()));
}

// A name that the ini lines hold as it stands: the reader trims blanks and control characters around a value
// and drops one pair of quotes, so other names cannot come back the same.
bool SurvivesIniLine(std::string_view S) {
    auto Trimmed = [](char C) { return static_cast<unsigned char>(C) <= ' '; };
    if (S.empty() || Trimmed(S.front()) || Trimmed(S.back()))
        return false;
    return !(S.size() >= 2 && (S.front() == '"' || S.front() == '\'') && S.back() == S.front());
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* Data, std::size_t Size) {
    TFuzzInput Input(Data, Size);
    const int MaxItems = Input.Byte() % 41;
    const std::string FileName = FuzzScratchDir() + "/mru.ini";
    WriteFileBytes(FileName, Input.Rest());

    TIniFile Ini(FileName);
    TStringList Names;
    LoadMRUNames(Ini, "MRUList", "MRU", MaxItems, Names);
    FUZZ_CHECK(Names.Count() <= MaxItems);
    bool RoundTrips = true;
    for (int I = 0; I < Names.Count(); ++I) {
        FUZZ_CHECK(!Names[I].empty());
        RoundTrips = RoundTrips && SurvivesIniLine(Names[I]);
        FUZZ_CHECK(IndexOfMRUName(Names, Names[I]) <= I);
    }

    const std::string CopyName = FuzzScratchDir() + "/mru-copy.ini";
    WriteFileBytes(CopyName, "");
    TIniFile Copy(CopyName);
    SaveMRUNames(Copy, "MRUList", "MRU", MaxItems, Names);
    TStringList Back;
    LoadMRUNames(Copy, "MRUList", "MRU", MaxItems, Back);
    if (RoundTrips)
        FUZZ_CHECK(Back.Equals(&Names));
    else
        FUZZ_CHECK(Back.Count() <= Names.Count());
    return 0;
}
