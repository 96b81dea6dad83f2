// The registry export of every registered language with its own colours, value by value (name, type and
// bytes), against the golden colour file of that language: this program's registry layout holds exactly what
// the colour file holds, so one golden file per language keeps both.
#include "tests/highlighters/TokenDump.h"

#include "platform/core/Strings.h"
#include "platform/win/WinApi.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

const char* const TestKey = "Software\\QuillverseTests\\RegistryGolden";

// One value as the colour file writes it ("Name=123") when it is a 32-bit integer; any other type or size shows
// as such, so it can never pass for one.
AnsiString ValueLine(HKEY Key, const char* Name) {
    DWORD Type = 0;
    BYTE Data[16] = {};
    DWORD Size = sizeof Data;
    if (::RegQueryValueExA(Key, Name, nullptr, &Type, Data, &Size) != ERROR_SUCCESS)
        return AnsiString(Name) + " missing\r\n";
    if (Type != REG_DWORD || Size != sizeof(DWORD))
        return AnsiString(Name) + " type " + IntToStr(static_cast<int>(Type)) + " size " +
               IntToStr(static_cast<int>(Size)) + "\r\n";
    std::int32_t Value = 0;
    std::memcpy(&Value, Data, sizeof Value);
    return AnsiString(Name) + "=" + IntToStr(Value) + "\r\n";
}

DWORD CountOf(HKEY Key, bool SubKeys) {
    DWORD Keys = 0, Values = 0;
    ::RegQueryInfoKeyA(Key, nullptr, nullptr, nullptr, &Keys, nullptr, nullptr, &Values, nullptr, nullptr, nullptr,
                       nullptr);
    return SubKeys ? Keys : Values;
}

// The export below Root in the colour file's form: a section per attribute of H, in H's order, and a line
// for every value found there. Subkeys or values beyond those show as a count.
AnsiString RegistryExport(HKEY Root, const TSrcCustomHighlighter& H) {
    AnsiString Text;
    for (int I = 0; I < H.GetAttribCount(); ++I) {
        const AnsiString Name = H.GetAttribute(I)->Name();
        Text += "[" + Name + "]\r\n";
        HKEY Key = nullptr;
        if (::RegOpenKeyExA(Root, Name.c_str(), 0, KEY_READ, &Key) != ERROR_SUCCESS)
            continue;
        for (const char* Value : {"Background", "Foreground", "Style"})
            Text += ValueLine(Key, Value);
        if (CountOf(Key, false) != 3 || CountOf(Key, true) != 0)
            Text += "more values or keys\r\n";
        ::RegCloseKey(Key);
    }
    if (CountOf(Root, true) != static_cast<DWORD>(H.GetAttribCount()) || CountOf(Root, false) != 0)
        Text += "more keys or values\r\n";
    return Text;
}

class SrcHighlighterRegistryGolden : public testing::Test {
protected:
    void SetUp() override { ::RegDeleteTreeA(HKEY_CURRENT_USER, TestKey); }
    void TearDown() override { ::RegDeleteTreeA(HKEY_CURRENT_USER, "Software\\QuillverseTests"); }
};

TEST_F(SrcHighlighterRegistryGolden, EveryLanguageExportsItsGoldenColours) {
    for (int I = 0; I < HighlighterClasses().Count(); ++I) {
        const AnsiString Short = ShortName(HighlighterClasses()[I]->Name);
        auto Highlighter = CreateHighlighter(Short);
        ASSERT_TRUE(Highlighter) << Short;
        const AnsiString Key = AnsiString(TestKey) + "\\" + Short;
        ASSERT_TRUE(Highlighter->SaveToRegistry(HKEY_CURRENT_USER, Key)) << Short;
        HKEY Root = nullptr;
        ASSERT_EQ(::RegOpenKeyExA(HKEY_CURRENT_USER, Key.c_str(), 0, KEY_READ, &Root), ERROR_SUCCESS) << Short;
        EXPECT_EQ(RegistryExport(Root, *Highlighter), GoldenColourFile(Short)) << Short;
        ::RegCloseKey(Root);
    }
}

} // namespace
