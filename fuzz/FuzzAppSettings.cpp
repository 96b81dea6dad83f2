// The application's readers of its own settings and inserted markup on any input: the editor settings of the
// main settings file, a highlighter colour file read through the application's loader, and the tag case of
// an inserted text.
// Input: one byte choosing the reader (and a second choosing the language or the case), then the bytes.
// Properties: every editor number lies in its range; a damaged colour file leaves its highlighter exactly as
// a fresh one and is reported once over two loads, a sound one reads as the highlighter's own loader reads
// it; the tag case keeps the length, changes only letters' case, and Lower(Upper(x)) is Lower(x).
#include "app/EditorSettings.h"
#include "app/HighlighterColourFiles.h"
#include "app/TagInsertion.h"
#include "editor/SrcEditHighlighter.h"
#include "fuzz/FuzzSupport.h"
#include "platform/core/Components.h"
#include "platform/core/Files.h"
#include "platform/core/IniFiles.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <memory>

namespace {

void WriteBytes(const std::string& FileName, std::string_view Bytes) {
    std::ofstream(FileName, std::ios::binary | std::ios::trunc) << Bytes;
}

void CheckEditorSettings(std::string_view Bytes) {
    const std::string FileName = FuzzScratchDir() + "/quillverse.ini";
    WriteBytes(FileName, Bytes);
    const TEditorSettings S = ReadEditorSettings(TIniFile(FileName));
    for (std::size_t I = 0; I < S.Numbers.size(); ++I)
        FUZZ_CHECK(S.Numbers[I] >= NumberKeys()[I].Min && S.Numbers[I] <= NumberKeys()[I].Max);
    FUZZ_CHECK(S.EditorFontSize >= 1 && S.EditorFontSize <= 400);
    FUZZ_CHECK(S.GutterFontSize >= 1 && S.GutterFontSize <= 400);
}

bool SameColours(const TSrcCustomHighlighter& A, const TSrcCustomHighlighter& B) {
    for (int I = 0; I < A.GetAttribCount(); ++I) {
        const TSrcHighlighterAttributes* X = A.GetAttribute(I);
        const TSrcHighlighterAttributes* Y = B.GetAttribute(I);
        if (X->Background() != Y->Background() || X->Foreground() != Y->Foreground() ||
            X->GetStyleAsInteger() != Y->GetStyleAsInteger())
            return false;
    }
    return true;
}

void CheckColourFile(std::uint8_t Choice, std::string_view Bytes) {
    const THighlighterLanguage& Language = HighlighterLanguages()[Choice % HighlighterLanguages().size()];
    const std::string Folder = FuzzScratchDir() + "/program";
    std::filesystem::create_directories(Folder + "/ini/highlighter");
    std::string Relative = Language.ColourFile;
    std::ranges::replace(Relative, '\\', '/');
    const std::string FileName = Folder + "/" + Relative;
    WriteBytes(FileName, Bytes);

    TComponent Owner(nullptr);
    TSrcCustomHighlighter* Loaded = Language.Create(&Owner);
    TSrcCustomHighlighter* Fresh = Language.Create(&Owner);
    THighlighterColourLoader Loader;
    int Reports = 0;
    for (int Round = 0; Round < 2; ++Round)
        Loader.Load(
            Folder, [&](const THighlighterLanguage& L) { return &L == &Language ? Loaded : nullptr; },
            [&](const AnsiString&) { ++Reports; });
    if (!ColourFileIsSound(*Fresh, FileName)) {
        FUZZ_CHECK(Reports == 1);
        FUZZ_CHECK(SameColours(*Loaded, *Fresh));
        return;
    }
    FUZZ_CHECK(Reports == 0);
    Fresh->LoadFromFile(FileName);
    FUZZ_CHECK(SameColours(*Loaded, *Fresh));
}

bool CaseMates(char A, char B, bool Cyrillic) {
    if (A == B)
        return true;
    const auto X = static_cast<unsigned char>(A), Y = static_cast<unsigned char>(B);
    const auto Ascii = [](unsigned char C) { return (C | 0x20) >= 'a' && (C | 0x20) <= 'z'; };
    if (Ascii(X) && Ascii(Y))
        return (X ^ Y) == 0x20;
    if (!Cyrillic)
        return false;
    if ((X == 168 && Y == 184) || (X == 184 && Y == 168))
        return true;
    return X >= 192 && Y >= 192 && (X ^ Y) == 0x20;
}

void CheckTagCase(std::uint8_t Choice, std::string_view Text) {
    const unsigned CodePage = Choice & 1 ? 1251 : 1252;
    const AnsiString Upper = ApplyTagCase(Text, TTagCase::Upper, CodePage);
    const AnsiString Lower = ApplyTagCase(Text, TTagCase::Lower, CodePage);
    FUZZ_CHECK(Upper.size() == Text.size() && Lower.size() == Text.size());
    for (std::size_t I = 0; I < Text.size(); ++I)
        FUZZ_CHECK(CaseMates(Text[I], Upper[I], CodePage == 1251) && CaseMates(Text[I], Lower[I], CodePage == 1251));
    FUZZ_CHECK(ApplyTagCase(Upper, TTagCase::Lower, CodePage) == Lower);
    FUZZ_CHECK(ApplyTagCase(Lower, TTagCase::Upper, CodePage) == Upper);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* Data, std::size_t Size) {
    TFuzzInput Input(Data, Size);
    const std::uint8_t Reader = Input.Byte();
    const std::uint8_t Choice = Input.Byte();
    switch (Reader % 3) {
    case 0:
        CheckEditorSettings(Input.Rest());
        break;
    case 1:
        CheckColourFile(Choice, Input.Rest());
        break;
    default:
        CheckTagCase(Choice, Input.Rest());
        break;
    }
    return 0;
}
