// Streams: positions and sizes, exact reads and writes, copying, and file streams.
#include "platform/core/Streams.h"
#include "platform/core/Exceptions.h"
#include "platform/core/Files.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

namespace {

TEST(Streams, MemoryStreamGrowsAndSeeks) {
    TMemoryStream S;
    S.WriteBuffer("hello", 5);
    EXPECT_EQ(S.Position(), 5);
    EXPECT_EQ(S.Size(), 5);
    EXPECT_EQ(S.Seek(-2, soFromEnd), 3);
    S.WriteBuffer("LOWORLD", 7);
    EXPECT_EQ(S.Size(), 10);
    EXPECT_EQ(std::string(static_cast<const char*>(S.Memory()), 10), "helLOWORLD");
    S.SetPosition(12); // past the end: a write there fills the gap with zeros
    S.WriteBuffer("!", 1);
    EXPECT_EQ(S.Size(), 13);
    EXPECT_EQ(static_cast<const char*>(S.Memory())[10], '\0');
    S.SetSize(4);
    EXPECT_EQ(S.Position(), 4);
    EXPECT_EQ(S.Seek(-10, soFromCurrent), 0); // clamped at the start
    S.Clear();
    EXPECT_EQ(S.Size(), 0);
}

// A descendant may report another size than the bytes it holds (a stream standing in for a larger file):
// reads and writes stay within the bytes held.
TEST(Streams, MemoryStreamTransfersStayWithinItsBytesWhateverSizeReports) {
    class TOversizedStream : public TMemoryStream {
    public:
        Int64 Size() override { return TMemoryStream::Size() + 1000; }
    };
    TOversizedStream S;
    S.WriteBuffer("abc", 3);
    S.SetPosition(1);
    S.WriteBuffer("XYZ", 3); // grows the bytes held although Size() already says there is room
    S.SetPosition(0);
    char Buffer[16] = {};
    EXPECT_EQ(S.Read(Buffer, sizeof Buffer), 4);
    EXPECT_STREQ(Buffer, "aXYZ");
    EXPECT_EQ(S.Read(Buffer, sizeof Buffer), 0);
}

TEST(Streams, ReadBufferAndWriteBufferRaiseOnShortTransfers) {
    TStringStream S("abc");
    char Buffer[4] = {};
    S.ReadBuffer(Buffer, 2);
    EXPECT_STREQ(Buffer, "ab");
    try {
        S.ReadBuffer(Buffer, 2);
        FAIL() << "no error";
    } catch (const EReadError& E) {
        EXPECT_EQ(E.Message(), "Stream read error");
    }
}

TEST(Streams, StringStreamAndCopyFrom) {
    TStringStream Source("0123456789");
    EXPECT_EQ(Source.ReadString(3), "012");
    EXPECT_EQ(Source.ReadString(100), "3456789");
    EXPECT_EQ(Source.ReadString(1), "");
    TStringStream Target;
    EXPECT_EQ(Target.CopyFrom(Source, 0), 10); // 0: everything, from the start
    Source.SetPosition(2);
    EXPECT_EQ(Target.CopyFrom(Source, 3), 3);
    EXPECT_EQ(Target.DataString(), "0123456789234");
    Source.SetPosition(9);
    EXPECT_THROW(Target.CopyFrom(Source, 5), EReadError);
}

class FileStreams : public ::testing::Test {
protected:
    void SetUp() override {
        fFolder = std::filesystem::temp_directory_path() / "quill-streams";
        std::filesystem::remove_all(fFolder);
        std::filesystem::create_directories(fFolder);
    }
    void TearDown() override { std::filesystem::remove_all(fFolder); }
    AnsiString PathOf(const char* Name) const { return (fFolder / Name).string(); }
    std::filesystem::path fFolder;
};

TEST_F(FileStreams, CreateWriteReopenAndTruncate) {
    const AnsiString Name = PathOf("data.bin");
    {
        TFileStream S(Name, fmCreate);
        S.WriteBuffer("abcdef", 6);
        S.SetPosition(1);
        char C = 0;
        S.ReadBuffer(&C, 1); // reading right after writing
        EXPECT_EQ(C, 'b');
        S.WriteBuffer("X", 1); // and writing right after reading
        EXPECT_EQ(S.Size(), 6);
    }
    {
        TFileStream S(Name, fmOpenReadWrite);
        EXPECT_EQ(S.Size(), 6);
        S.SetSize(3);
        EXPECT_EQ(S.Size(), 3);
    }
    TFileStream S(Name, fmOpenRead | fmShareDenyWrite);
    char Buffer[8] = {};
    EXPECT_EQ(S.Read(Buffer, 8), 3);
    EXPECT_STREQ(Buffer, "abX");
    EXPECT_EQ(S.Write("z", 1), 0); // opened for reading only
}

TEST_F(FileStreams, OpenAndCreateErrorsNameTheFile) {
    const AnsiString Missing = PathOf("missing.bin");
    try {
        TFileStream S(Missing, fmOpenRead);
        FAIL() << "no error";
    } catch (const EFOpenError& E) {
        EXPECT_EQ(E.Message(), "Cannot open file \"" + Missing + "\"");
    }
    const AnsiString Nowhere = PathOf("no-folder\\x.bin");
    try {
        TFileStream S(Nowhere, fmCreate);
        FAIL() << "no error";
    } catch (const EFCreateError& E) {
        EXPECT_EQ(E.Message(), "Cannot create file \"" + Nowhere + "\"");
    }
}

// A full device takes nothing: the refusal must come back from that write, not vanish in a buffer
// that only the destructor would flush.
TEST_F(FileStreams, AWriteTheSystemRefusesRaisesAtOnce) {
#ifdef _WIN32
    const char* const FullDevice = "Z:\\dev\\full"; // Wine's view of the host's root
#else
    const char* const FullDevice = "/dev/full";
#endif
    std::unique_ptr<TFileStream> S;
    try {
        S = std::make_unique<TFileStream>(FullDevice, fmOpenWrite);
    } catch (const EFOpenError&) {
        GTEST_SKIP() << "no full device here";
    }
    EXPECT_EQ(S->Write("x", 1), 0);
    EXPECT_THROW(S->WriteBuffer("abc", 3), EWriteError);
}

TEST_F(FileStreams, MemoryStreamSavesSafelyAndLoads) {
    TMemoryStream S;
    S.WriteBuffer("payload", 7);
    S.SaveToFile(PathOf("m.bin"));
    TMemoryStream Back;
    Back.LoadFromFile(PathOf("m.bin"));
    EXPECT_EQ(Back.Size(), 7);
    EXPECT_EQ(Back.Position(), 0);
    EXPECT_EQ(std::string(static_cast<const char*>(Back.Memory()), 7), "payload");
}

#ifdef _WIN32
// The sharing flags hold other openers off while the stream lives (Win32 build only: the native
// build has no share modes). A file opened to be read with deny-write must not change underneath.
TEST_F(FileStreams, ShareModesKeepOtherOpenersOut) {
    struct TCase {
        const char* What;
        unsigned short HolderMode, OtherMode;
        bool OtherOpens;
    };
    const TCase Cases[] = {
        {"deny-write, another reader", fmOpenRead | fmShareDenyWrite, fmOpenRead, true},
        {"deny-write, a writer", fmOpenRead | fmShareDenyWrite, fmOpenReadWrite, false},
        {"deny-write, a new file over it", fmOpenRead | fmShareDenyWrite, fmCreate, false},
        {"exclusive, a reader", fmOpenRead | fmShareExclusive, fmOpenRead, false},
        {"deny-none, a writer", fmOpenRead | fmShareDenyNone, fmOpenReadWrite, true},
    };
    const AnsiString Name = PathOf("shared.bin");
    for (const TCase& C : Cases) {
        SaveFileSafely(Name, "kept");
        {
            TFileStream Holder(Name, C.HolderMode);
            bool Opened = true;
            try {
                TFileStream Other(Name, C.OtherMode);
            } catch (const EFileStreamError&) {
                Opened = false;
            }
            EXPECT_EQ(Opened, C.OtherOpens) << C.What;
        }
        if (!C.OtherOpens) {
            EXPECT_EQ(LoadFileBytes(Name), "kept") << C.What;
        }
    }
}
#endif

} // namespace
