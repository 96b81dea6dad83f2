// TIniFile: lookups with the profile rules, writes that keep the rest of the file, and saves that
// fail without touching the file.
#include "platform/core/IniFiles.h"
#include "platform/core/Exceptions.h"
#include "platform/core/Files.h"
#include "platform/core/StringLists.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <vector>

namespace {

class IniFiles : public ::testing::Test {
protected:
    void SetUp() override {
        fFolder = std::filesystem::temp_directory_path() / "quill-inifiles";
        std::filesystem::remove_all(fFolder);
        std::filesystem::create_directories(fFolder);
        fName = (fFolder / "test.ini").string();
    }
    void TearDown() override {
        SetSafeWriteFaultHook(nullptr);
        std::filesystem::remove_all(fFolder);
    }
    void Write(std::string_view Bytes) { SaveFileSafely(fName, Bytes); }
    static std::vector<AnsiString> Items(const TStrings& L) {
        std::vector<AnsiString> Result;
        for (int I = 0; I < L.Count(); ++I)
            Result.push_back(L[I]);
        return Result;
    }

    std::filesystem::path fFolder;
    AnsiString fName;
};

TEST_F(IniFiles, ReadsWithTheProfileRules) {
    Write("top=1\r\n[Sec]\r\na=1\r\n A = spaced value \r\nq1=\"quoted\"\r\nq2='single'\r\nq3=\"mixed'\r\n"
          "q4=\" inner \"\r\nq5=\"\r\nnoeq\r\n;c=1\r\ne=\r\n[sec]\r\na=dup\r\nb=second\r\n[ Spaced ]\r\nx=1\r\n"
          "[Last]\nend=no line end");
    TIniFile Ini(fName);
    struct TCase {
        const char* Section;
        const char* Ident;
        const char* Expected;
    };
    const TCase Cases[] = {
        {"Sec", "a", "1"},          {"SEC", "A", "1"}, // first match, without regard to case
        {"Sec", "q1", "quoted"},    {"Sec", "q2", "single"},
        {"Sec", "q3", "\"mixed'"},  {"Sec", "q4", " inner "},
        {"Sec", "q5", "\""},        {"Sec", "noeq", "<default>"},
        {"Sec", "e", ""},           {"Sec", "b", "<default>"}, // only the first [Sec] counts
        {"Spaced", "x", "1"},       {"Last", "end", "no line end"},
        {"None", "a", "<default>"},
    };
    for (const TCase& C : Cases)
        EXPECT_EQ(Ini.ReadString(C.Section, C.Ident, "<default>"), C.Expected) << C.Section << "/" << C.Ident;

    TStringList L;
    Ini.ReadSection("sec", &L);
    EXPECT_EQ(Items(L), (std::vector<AnsiString>{"a", "A", "q1", "q2", "q3", "q4", "q5", "e"}));
    Ini.ReadSections(&L);
    EXPECT_EQ(Items(L), (std::vector<AnsiString>{"Sec", "sec", "Spaced", "Last"}));
    Ini.ReadSectionValues("Spaced", &L);
    EXPECT_EQ(Items(L), std::vector<AnsiString>{"x=1"});
    Ini.ReadSectionValues("Sec", &L);
    EXPECT_EQ(Items(L), (std::vector<AnsiString>{"a=1", "A=1", "q1=quoted", "q2=single", "q3=\"mixed'", "q4= inner ",
                                                 "q5=\"", "e="}));
    EXPECT_TRUE(Ini.SectionExists("LAST"));
    EXPECT_FALSE(Ini.SectionExists("none"));
    EXPECT_TRUE(Ini.ValueExists("Sec", "Q1"));
    EXPECT_FALSE(Ini.ValueExists("Sec", "noeq"));
}

TEST_F(IniFiles, TypedValues) {
    Write("[N]\r\ndec=-12\r\nhex=$1F\r\nchex=0x10\r\nbad=12a\r\nyes=1\r\nno=0\r\nword=True\r\n");
    TIniFile Ini(fName);
    EXPECT_EQ(Ini.ReadInteger("N", "dec", 0), -12);
    EXPECT_EQ(Ini.ReadInteger("N", "hex", 0), 31);
    EXPECT_EQ(Ini.ReadInteger("N", "chex", 0), 16);
    EXPECT_EQ(Ini.ReadInteger("N", "bad", 7), 7);
    EXPECT_EQ(Ini.ReadInteger("N", "missing", 7), 7);
    EXPECT_TRUE(Ini.ReadBool("N", "yes", false));
    EXPECT_FALSE(Ini.ReadBool("N", "no", true));
    EXPECT_TRUE(Ini.ReadBool("N", "word", true)); // not a number: the default
    Ini.WriteInteger("N", "dec", 40);
    Ini.WriteBool("N", "no", true);
    EXPECT_EQ(Ini.ReadInteger("N", "dec", 0), 40);
    EXPECT_EQ(Ini.ReadString("N", "no", ""), "1");
}

TEST_F(IniFiles, MissingFileReadsAsEmptyAndIsCreatedOnWrite) {
    TIniFile Ini(fName);
    EXPECT_EQ(Ini.ReadString("S", "k", "d"), "d");
    TStringList L;
    Ini.ReadSections(&L);
    EXPECT_EQ(L.Count(), 0);
    Ini.WriteString("a", "n", "x");
    Ini.WriteString("b", "n", "y");
    EXPECT_EQ(LoadFileBytes(fName), "[a]\r\nn=x\r\n[b]\r\nn=y\r\n");
}

TEST_F(IniFiles, WritesKeepCommentsOrderAndOtherLines) {
    Write("; settings\r\n[A]\r\nk=1 ; not a comment\r\nKey = old\r\n\r\n[B]\r\nx=1\r\n");
    TIniFile Ini(fName);
    Ini.WriteString("a", "KEY", "new"); // keeps the stored name
    Ini.WriteString("A", "added", "v"); // after the last line, before the blank one
    Ini.WriteString("C", "c", "3");     // a new section at the end
    Ini.DeleteKey("b", "x");
    EXPECT_EQ(LoadFileBytes(fName), "; settings\r\n[A]\r\nk=1 ; not a comment\r\nKey=new\r\nadded=v\r\n\r\n"
                                    "[B]\r\n[C]\r\nc=3\r\n");
    Ini.EraseSection("a");
    EXPECT_EQ(LoadFileBytes(fName), "; settings\r\n[B]\r\n[C]\r\nc=3\r\n");
}

TEST_F(IniFiles, WritesKeepLinesAfterAZeroByte) {
    using namespace std::string_view_literals;
    Write("[A]\r\nx=1\r\n\0junk\r\n[B]\r\ny=2\r\n"sv);
    TIniFile Ini(fName);
    Ini.WriteString("A", "z", "3");
    EXPECT_EQ(LoadFileBytes(fName), "[A]\r\nx=1\r\n\0junk\r\nz=3\r\n[B]\r\ny=2\r\n"sv);
    EXPECT_EQ(Ini.ReadString("B", "y", ""), "2");
}

TEST_F(IniFiles, LongValuesAreNotCut) {
    const AnsiString Long(100000, 'v');
    TIniFile Ini(fName);
    Ini.WriteString("S", "long", Long);
    EXPECT_EQ(Ini.ReadString("S", "long", ""), Long);
}

TEST_F(IniFiles, FailedWriteRaisesAndLeavesTheFile) {
    Write("[S]\r\nk=old\r\n");
    TIniFile Ini(fName);
    SetSafeWriteFaultHook([](TSafeWriteStep Step) { return Step == TSafeWriteStep::Replace; });
    try {
        Ini.WriteString("S", "k", "new");
        FAIL() << "no error";
    } catch (const EIniFileException& E) {
        EXPECT_EQ(E.Message(), "Unable to write to " + fName);
    }
    SetSafeWriteFaultHook(nullptr);
    EXPECT_EQ(LoadFileBytes(fName), "[S]\r\nk=old\r\n");
}

TEST_F(IniFiles, WritesThatWouldAddLinesRaiseAndLeaveTheFile) {
    const AnsiString Before = "[S]\r\nk=old\r\n";
    Write(Before);
    TIniFile Ini(fName);
    struct TCase {
        const char *Section, *Ident, *Value, *Problem;
    };
    const TCase Cases[] = {
        {"S", "k", "new\r\n[Evil]", "the value holds a line break"},
        {"S", "k", "a\rb", "the value holds a line break"},
        {"S", "k", "a\nb", "the value holds a line break"},
        {"S", "k\nx", "v", "the key name holds a line break or '='"},
        {"S", "k=x", "v", "the key name holds a line break or '='"},
        {"S\r\n[T", "k", "v", "the section name holds a line break or ']'"},
        {"S]x", "k", "v", "the section name holds a line break or ']'"},
    };
    for (const TCase& C : Cases) {
        try {
            Ini.WriteString(C.Section, C.Ident, C.Value);
            ADD_FAILURE() << "no error for " << C.Problem;
        } catch (const EIniFileException& E) {
            EXPECT_EQ(E.Message(), "Unable to write to " + fName + ": " + C.Problem);
        }
    }
    EXPECT_EQ(LoadFileBytes(fName), Before);

    // Brackets inside a section name and '=' inside a value read back as written.
    Ini.WriteString("[x", "k", "a=b");
    EXPECT_EQ(Ini.ReadString("[x", "k", ""), "a=b");
}

TEST_F(IniFiles, SeveralKeysAreWrittenWholeInOneSaveOrNotAtAll) {
    Write("[B]\r\nIE=old\r\n[C]\r\nx=1\r\n");
    TIniFile Ini(fName);
    Ini.WriteWholeStrings("B", {{"IE", "C:\\Program Files\\ie.exe"}, {"Opera", " padded "}, {"User", "\"quoted\""}});
    EXPECT_EQ(LoadFileBytes(fName),
              "[B]\r\nIE=C:\\Program Files\\ie.exe\r\nOpera=\" padded \"\r\nUser=\"\"quoted\"\"\r\n"
              "[C]\r\nx=1\r\n");
    EXPECT_EQ(Ini.ReadString("B", "Opera", ""), " padded ");
    EXPECT_EQ(Ini.ReadString("B", "User", ""), "\"quoted\"");

    const AnsiString Before = LoadFileBytes(fName);
    const struct {
        const char* Name;
        std::function<void()> Write;
    } Failures[] = {
        {"a line break in the last value",
         [&] {
             Ini.WriteWholeStrings("B", {{"IE", "new"}, {"User", "a\nb"}});
         }},
        {"a failed save",
         [&] {
             SetSafeWriteFaultHook([](TSafeWriteStep Step) { return Step == TSafeWriteStep::Replace; });
             Ini.WriteWholeStrings("B", {{"IE", "new"}, {"Opera", "new"}});
         }},
    };
    for (const auto& Failure : Failures) {
        EXPECT_THROW(Failure.Write(), EIniFileException) << Failure.Name;
        SetSafeWriteFaultHook(nullptr);
        EXPECT_EQ(LoadFileBytes(fName), Before) << Failure.Name;
    }
}

} // namespace
