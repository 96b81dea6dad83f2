// Animated cursor files made byte by byte: header, rates and sequence, icons and cursors, texts, and the damaged
// structures that must fail or be clipped.
#include "support/KitAniFileReader.h"

#include "platform/core/Exceptions.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Bytes = std::vector<std::uint8_t>;

// Builds animated cursor files from nested byte helpers and compares what ReadAniCursor makes of
// them with the expected frames, icons and texts. The numbers are written low byte first, Chunk
// puts a tag and a size before a body, and the helpers for the header, rates, sequence and icon
// list each return a finished chunk that Riff joins into a file. Tests that need damage build a
// sound file or part first and then change single bytes, so they depend on the exact offsets these
// helpers produce.
void Put32(Bytes& Out, std::uint32_t V) {
    // The multiplication binds before the shift, so the rounds shift by 0, 8, 16 and 24:
    // 0x11223344 becomes 44 33 22 11.
    for (int I = 0; I < 4; ++I)
        Out.push_back(static_cast<std::uint8_t>(V >> 8 * I));
}

void Put16(Bytes& Out, int V) {
    Out.push_back(static_cast<std::uint8_t>(V));
    Out.push_back(static_cast<std::uint8_t>(V >> 8));
}

// The default Size is a mark for "the true length of the body", so that one value cannot be
// announced through the parameter.
Bytes Chunk(const std::string& Tag, const Bytes& Body, std::uint32_t Size = 0xFFFFFFFF) {
    Bytes Out(Tag.begin(), Tag.end());
    Put32(Out, Size == 0xFFFFFFFF ? static_cast<std::uint32_t>(Body.size()) : Size);
    Out.insert(Out.end(), Body.begin(), Body.end());
    // RIFF chunks start at even offsets. The fill byte is not counted in the size: "Ann" has size
    // 3 but takes 4 + 4 + 3 + 1 = 12 bytes.
    if (Body.size() % 2)
        Out.push_back(0);
    return Out;
}

Bytes Join(std::initializer_list<Bytes> Parts) {
    Bytes Out;
    for (const Bytes& P : Parts)
        Out.insert(Out.end(), P.begin(), P.end());
    return Out;
}

Bytes Text(const std::string& S) {
    return Bytes(S.begin(), S.end());
}

// An icon (Type 1) or cursor (Type 2) resource of one 2 x 2 image of BitCount bits; Marker tells icons apart.
Bytes IconResource(int Type, int BitCount, int HotX = 0, int HotY = 0, int Marker = 0) {
    Bytes Image;
    Put32(Image, 40);
    Put32(Image, 2);
    // An icon's bitmap header counts the colour rows and the mask rows together, so a height of 2
    // is written as 4.
    Put32(Image, 4);
    Put16(Image, 1);
    Put16(Image, BitCount);
    // The fields so far take 16 bytes. The other 32, the rest of the bitmap header included, are
    // filled with Marker, so the last byte of the resource tells which icon it is.
    Image.resize(40 + 8, static_cast<std::uint8_t>(Marker));
    Bytes Out;
    Put16(Out, 0);
    Put16(Out, Type);
    Put16(Out, 1);
    Out.insert(Out.end(), {2, 2, 0, 0});
    // In a cursor these two words are the hot spot; icons leave them 0 here.
    Put16(Out, HotX);
    Put16(Out, HotY);
    Put32(Out, static_cast<std::uint32_t>(Image.size()));
    // The image starts after the 6-byte directory and its one 16-byte entry, which makes the whole
    // resource 22 + 48 = 70 bytes.
    Put32(Out, 22);
    Out.insert(Out.end(), Image.begin(), Image.end());
    return Out;
}

// Nine numbers of four bytes, the first being the length of 36 itself. Frames is written twice, as
// the number of frames and of steps.
Bytes Header(std::uint32_t Frames, std::uint32_t Rate, std::uint32_t Flags = 1) {
    Bytes Body;
    for (std::uint32_t V : {36u, Frames, Frames, 0u, 0u, 0u, 0u, Rate, Flags})
        Put32(Body, V);
    return Chunk("anih", Body);
}

Bytes Rate(std::initializer_list<std::uint32_t> Values) {
    Bytes Body;
    for (std::uint32_t V : Values)
        Put32(Body, V);
    return Chunk("rate", Body);
}

// Holds one value; a longer sequence is given as several chunks in a row.
Bytes Seq(std::uint32_t Value) {
    Bytes Body;
    Put32(Body, Value);
    return Chunk("seq ", Body);
}

// The order of the icons gives them the numbers, from 0, that sequence values refer to.
Bytes Fram(std::initializer_list<Bytes> Icons) {
    Bytes Body = Text("fram");
    for (const Bytes& I : Icons) {
        const Bytes C = Chunk("icon", I);
        Body.insert(Body.end(), C.begin(), C.end());
    }
    return Chunk("LIST", Body);
}

Bytes Riff(std::initializer_list<Bytes> Chunks) {
    Bytes Body = Text("ACON");
    for (const Bytes& C : Chunks)
        Body.insert(Body.end(), C.begin(), C.end());
    return Chunk("RIFF", Body);
}

TAniCursor Read(const Bytes& File) {
    return ReadAniCursor(File);
}

TEST(AniFile, ReadsFramesIconsAndTexts) {
    // INAM becomes the title and IART the creator. ISFT stands between them and has to be stepped
    // over to reach the second.
    const Bytes Info = Chunk("LIST", Join({Text("INFO"), Chunk("INAM", Text("Spinner\0x")), Chunk("ISFT", Text("tool")),
                                           Chunk("IART", Text("Ann"))}));
    const TAniCursor C = Read(Riff({Header(2, 10), Info, Fram({IconResource(1, 4), IconResource(1, 8, 0, 0, 1)})}));
    EXPECT_EQ(C.Title, "Spinner");
    EXPECT_EQ(C.Creator, "Ann");
    ASSERT_EQ(C.Frames.size(), 2u);
    EXPECT_EQ(C.Header[1], 2u);
    // The 8-bit icon decides, with 2 to the 8th colours; the 4-bit one alone would give 16.
    EXPECT_EQ(C.IconColors, 256);
    for (int I = 0; I < 2; ++I) {
        EXPECT_EQ(C.Frames[I].Icon, I);
        EXPECT_EQ(C.Frames[I].Index, I);
        // Without a rate chunk each frame has the rate of the header.
        EXPECT_EQ(C.Frames[I].JiffRate, 10u);
    }
    EXPECT_TRUE(C.Icons[0].IsIcon);
    EXPECT_EQ(C.Icons[0].IconFile, IconResource(1, 4));
    EXPECT_EQ(C.Icons[0].ChunkSize, IconResource(1, 4).size());
}

// Runs files with different rate and sequence chunks over the same three icons and compares, frame
// by frame, the icon shown, the rate and the index.
TEST(AniFile, RatesAndSequence) {
    const Bytes Icons = Fram({IconResource(1, 4, 0, 0, 1), IconResource(1, 4, 0, 0, 2), IconResource(1, 4, 0, 0, 3)});
    const struct {
        const char* Name;
        Bytes File;
        std::vector<int> Icons;
        std::vector<std::uint32_t> Rates;
        // An index of -1 marks a frame that was added for an icon and not announced by the header.
        // In the last case the first frame asks for icon 7 and is dropped, the other two keep
        // icons 1 and 2, and icon 0 is appended with -1.
        std::vector<int> Indexes;
    } Cases[] = {
        {"one rate chunk of several values sets the first frame only",
         Riff({Header(3, 5), Rate({6, 7, 8}), Icons}),
         {0, 1, 2},
         {6, 5, 5},
         {0, 1, 2}},
        {"each rate chunk sets the next frame",
         Riff({Header(3, 5), Rate({6}), Rate({7}), Icons}),
         {0, 1, 2},
         {6, 7, 5},
         {0, 1, 2}},
        {"sequence chunks choose the icons; two frames may show one, an icon no frame shows is appended",
         Riff({Header(3, 5), Seq(2), Seq(2), Seq(0), Icons}),
         {2, 2, 0, 1},
         {5, 5, 5, 5},
         {2, 2, 0, -1}},
        {"icons beyond the announced frames become frames of their own",
         Riff({Header(1, 4), Icons}),
         {0, 1, 2},
         {4, 4, 4},
         {0, -1, -1}},
        {"frames whose icon never comes are dropped",
         Riff({Header(3, 5), Seq(7), Icons}),
         {1, 2, 0},
         {5, 5, 5},
         {1, 2, -1}},
    };
    for (const auto& C : Cases) {
        const TAniCursor A = Read(C.File);
        std::vector<int> IconMarkers, Indexes;
        std::vector<std::uint32_t> Rates;
        for (const TAniFrame& F : A.Frames) {
            // The markers run from 1 to 3 and end each resource, so the last byte less one is the
            // icon's place in the file.
            IconMarkers.push_back(A.Icons[F.Icon].IconFile.back() - 1);
            Rates.push_back(F.JiffRate);
            Indexes.push_back(F.Index);
        }
        EXPECT_EQ(IconMarkers, C.Icons) << C.Name;
        EXPECT_EQ(Rates, C.Rates) << C.Name;
        EXPECT_EQ(Indexes, C.Indexes) << C.Name;
        // The count in the header follows the frames that resulted: the sequence case announces 3
        // and ends with 4.
        EXPECT_EQ(A.Header[1], A.Frames.size()) << C.Name;
    }
}

TEST(AniFile, CursorResourcesBecomeIconsWithTheirHotSpot) {
    const TAniCursor C = Read(Riff({Header(1, 3), Fram({IconResource(2, 1, 5, 7)})}));
    ASSERT_EQ(C.Frames.size(), 1u);
    EXPECT_FALSE(C.Icons[0].IsIcon);
    EXPECT_EQ(C.Icons[0].HotSpot, (TPoint{5, 7}));
    // Byte 2 is the low byte of the type, after the reserved word; the file itself held a 2 there.
    EXPECT_EQ(C.Icons[0].IconFile[2], 1) << "resource type changed to icon";
    EXPECT_EQ(C.IconColors, 2);
}

TEST(AniFile, StructuralFaultsFail) {
    Bytes NotAcon = Riff({Header(1, 3), Fram({IconResource(1, 4)})});
    // The form type follows the tag and the size, so byte 8 is its first letter.
    NotAcon[8] = 'X';
    Bytes CutEntry = IconResource(1, 4);
    // The entry still announces 48 bytes at offset 22, one more than the 69 that are left.
    CutEntry.pop_back();
    Bytes LongHeader = Header(1, 3);
    LongHeader[4] = 40; // four bytes more than the header holds: skipped
    // These bytes make the announced 40 true. Without them the reader would take the tag of the
    // next chunk for the rest of the header.
    LongHeader.insert(LongHeader.end(), {9, 9, 9, 9});
    const struct {
        const char* Name;
        Bytes File;
        bool Fails;
    } Cases[] = {
        {"not RIFF", Join({Text("RIFX"), Riff({Header(1, 3), Fram({IconResource(1, 4)})})}), true},
        {"not ACON", NotAcon, true},
        {"icon flag clear, even with icons", Riff({Header(1, 3, 0), Fram({IconResource(1, 4)})}), true},
        {"no frames announced", Riff({Header(0, 3), Fram({IconResource(1, 4)})}), true},
        {"no icons", Riff({Header(2, 3)}), true},
        {"a resource that is neither icon nor cursor", Riff({Header(1, 3), Fram({IconResource(3, 4)})}), true},
        {"a directory entry beyond its chunk", Riff({Header(1, 3), Fram({CutEntry})}), true},
        {"a header longer than 36 bytes", Riff({LongHeader, Fram({IconResource(1, 4)})}), false},
        {"only a header", Text("RIFF"), true},
    };
    // A fault must raise EReadError and no other exception; the one harmless case must still give
    // its frame.
    for (const auto& C : Cases) {
        if (C.Fails)
            EXPECT_THROW(Read(C.File), EReadError) << C.Name;
        else
            EXPECT_EQ(Read(C.File).Frames.size(), 1u) << C.Name;
    }
}

TEST(AniFile, SizesAreClippedAndCountsCapped) {
    // A RIFF size and a list size far beyond the data, and a header that announces four billion frames.
    Bytes File = Riff({Header(0xFFFFFFFF, 3), Fram({IconResource(1, 4)})});
    File[4] = File[5] = File[6] = File[7] = 0xFF;
    // From the end backwards stand the icon chunk, the four letters of "fram" and the list's size.
    // Here that is 146 - 78 - 8 = 60, while the list's tag starts at 56.
    const std::size_t ListSize = File.size() - Chunk("icon", IconResource(1, 4)).size() - 8;
    File[ListSize] = File[ListSize + 1] = File[ListSize + 2] = File[ListSize + 3] = 0xFF;
    const TAniCursor C = Read(File);
    EXPECT_EQ(C.Frames.size(), 1u) << "only the frame whose icon came";

    // Announces one frame but brings five icons more than the limit. Unannounced icons become
    // frames of their own only up to MaxAniFrames.
    Bytes Many = Header(1, 3);
    Bytes Icons = Text("fram");
    for (int I = 0; I < MaxAniFrames + 5; ++I) {
        const Bytes IconChunk = Chunk("icon", IconResource(1, 1));
        Icons.insert(Icons.end(), IconChunk.begin(), IconChunk.end());
    }
    EXPECT_EQ(Read(Riff({Many, Chunk("LIST", Icons)})).Frames.size(), static_cast<std::size_t>(MaxAniFrames));
}

} // namespace
