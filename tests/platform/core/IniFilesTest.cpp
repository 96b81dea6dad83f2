// TIniFile: lookups with the profile rules, writes that keep the rest of the file byte for byte, saves that
// fail without touching the file, and reads that see every change on disk.
#include "platform/core/IniFiles.h"
#include "platform/core/Exceptions.h"
#include "platform/core/Files.h"
#include "platform/core/StringLists.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <string>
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

// One change to a file read once: every line it does not touch keeps its bytes, line break included, whatever
// breaks the file uses; a line added takes the break of the file's first line.
TEST_F(IniFiles, AChangeKeepsEveryOtherByte) {
    struct TCase {
        const char* Name;
        const char* Before;
        const char* Section;
        const char* Ident;
        const char* After;
    };
    const TCase Cases[] = {
        {"line feeds", "; c\n[S]\n  Key  =  1  \n\nb=2\n", "S", "b", "; c\n[S]\n  Key  =  1  \n\nb=new\n"},
        {"carriage returns", "[S]\ra=1\r\r[T]\r", "s", "added", "[S]\ra=1\radded=new\r\r[T]\r"},
        {"mixed breaks", "[S]\r\na=1\nb=2\rc=3\r\r\n", "S", "b", "[S]\r\na=1\nb=new\rc=3\r\r\n"},
        {"no break at the end, last line changed", "[S]\r\na=1\r\nb=2", "S", "B", "[S]\r\na=1\r\nb=new"},
        {"no break at the end, a key added", "[S]\na=1", "S", "c", "[S]\na=1\nc=new\n"},
        {"a section added to a file of line feeds", "[S]\na=1\n", "T", "x", "[S]\na=1\n[T]\nx=new\n"},
        {"case and spacing of other lines", "[Sec]\r\n\tKEY = Value \r\nother=1\r\n", "SEC", "OTHER",
         "[Sec]\r\n\tKEY = Value \r\nother=new\r\n"},
    };
    for (const TCase& C : Cases) {
        Write(C.Before);
        TIniFile Ini(fName);
        Ini.WriteString(C.Section, C.Ident, "new");
        EXPECT_EQ(LoadFileBytes(fName), C.After) << C.Name;
    }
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

// A read after a change on disk gives the new text, whoever changed the file, even when its size stayed the same:
// a file read before must not be answered from what was read then.
TEST_F(IniFiles, EveryReadSeesTheFileAsItIsNow) {
    using namespace std::chrono_literals;
    const auto LongAgo = std::filesystem::file_time_type::clock::now() - 1h;
    const auto Now = std::filesystem::file_time_type::clock::now();
    struct TCase {
        const char* Name;
        std::filesystem::file_time_type WrittenFirst;
        const char* NewText;
        std::filesystem::file_time_type WrittenThen; // the write time the changed file is given
        const char* Expected;
    };
    const TCase Cases[] = {
        {"same size, later write time", LongAgo, "[S]\r\nk=new\r\n", LongAgo + 1s, "new"},
        {"other size, same write time", LongAgo, "[S]\r\nk=newer\r\n", LongAgo, "newer"},
        // Written twice within one tick of a coarse clock: nothing but the text tells the two apart.
        {"same size, same write time, written just now", Now, "[S]\r\nk=new\r\n", Now, "new"},
        {"the section gone", LongAgo, "[T]\r\nk=new\r\n", LongAgo + 1s, "default"},
    };
    int Next = 0;
    for (const TCase& C : Cases) {
        const std::filesystem::path Path = fFolder / ("seen" + std::to_string(Next++) + ".ini");
        SaveFileSafely(Path.string(), "[S]\r\nk=old\r\n");
        std::filesystem::last_write_time(Path, C.WrittenFirst);
        const TIniFile Ini(Path.string());
        EXPECT_EQ(Ini.ReadString("S", "k", "default"), "old") << C.Name;
        SaveFileSafely(Path.string(), C.NewText);
        std::filesystem::last_write_time(Path, C.WrittenThen);
        EXPECT_EQ(Ini.ReadString("S", "k", "default"), C.Expected) << C.Name;
        std::filesystem::remove(Path);
        EXPECT_EQ(Ini.ReadString("S", "k", "default"), "default") << C.Name << ", then deleted";
    }
}

// An object that reads once answers every read from that one reading, so the keys of one load belong together;
// it sees its own changes, made to the file as it is now, and not another's.
TEST_F(IniFiles, AnObjectThatReadsOnceKeepsItsReading) {
    Write("[S]\r\na=1\r\nb=2\r\n");
    TIniFile Once(fName, TIniReading::Once);
    const TIniFile EveryCall(fName);
    EXPECT_EQ(Once.ReadString("S", "a", ""), "1");
    Write("[S]\r\na=9\r\nb=9\r\n");
    EXPECT_EQ(Once.ReadString("S", "b", ""), "2");
    EXPECT_EQ(EveryCall.ReadString("S", "b", ""), "9");
    Once.WriteString("S", "c", "3");
    EXPECT_EQ(LoadFileBytes(fName), "[S]\r\na=9\r\nb=9\r\nc=3\r\n");
    EXPECT_EQ(Once.ReadString("S", "a", ""), "9");
    EXPECT_EQ(Once.ReadString("S", "c", ""), "3");
}

// Another object over the same file sees what this one wrote, and a write starts from the file as it is now.
TEST_F(IniFiles, WritesAndReadsThroughOtherObjectsAgree) {
    using namespace std::chrono_literals;
    Write("[S]\r\na=1\r\nb=2\r\n");
    std::filesystem::last_write_time(fName, std::filesystem::file_time_type::clock::now() - 1h);
    const TIniFile Reader(fName);
    EXPECT_EQ(Reader.ReadString("S", "a", ""), "1");
    TIniFile(fName).WriteString("S", "a", "9");
    EXPECT_EQ(Reader.ReadString("S", "a", ""), "9");
    Write("[S]\r\na=9\r\nb=3\r\n"); // by someone else
    TIniFile(fName).WriteString("S", "c", "4");
    EXPECT_EQ(LoadFileBytes(fName), "[S]\r\na=9\r\nb=3\r\nc=4\r\n");
}

} // namespace
