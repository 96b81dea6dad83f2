// GIF file format: header and screen, extensions and comments, the loop count, frames cut short or empty,
// transparency and delays, encoding from BMP images, and writing back what was read.
#include "support/KitGIFFile.h"

#include "tests/support/GIFTesting.h"

#include <gtest/gtest.h>

using namespace giftest;

namespace {

// A 2 x 2 image of pixel indexes 0 1 / 1 0 at 2 bits.
const Bytes SmallData = PackCodes(2, {{4, 3}, {0, 3}, {1, 3}, {1, 3}, {0, 4}, {5, 4}});

// Most tests build a GIF byte by byte, load it through this helper, and look at the fields of
// TGIFFile or at what Write gives back, often by loading that output into a second TGIFFile.
// Decode stays false where the structure alone matters, since damaged or undecodable pixels raise
// an error only once frames are decoded. ReadError turns it on and reduces the outcome to a
// message. Later tests start from BMP frames instead, so that writing has to encode them first.
void Read(TGIFFile& File, const Bytes& Gif, bool Decode = false) {
    auto S = StreamOf(Gif);
    File.ReadStream(S->Size(), *S, Decode);
}

// The false leaves out the size prefix, so the bytes start with the GIF signature and can be
// compared with a hand-built file.
Bytes Write(TGIFFile& File) {
    TMemoryStream S;
    File.WriteStream(S, false);
    return BytesOf(S);
}

// An empty result means that reading and decoding both went through, which lets tables of cases
// use "" for success.
AnsiString ReadError(const Bytes& Gif) {
    TGIFFile File;
    try {
        Read(File, Gif, true);
    } catch (const Exception& E) {
        return E.Message();
    }
    return "";
}

// The smallest complete file used here: header with four colours, one image, trailer. Tests that
// damage a file count on this order, with the trailer as the last byte.
Bytes SmallGif(const char* Version = "89a") {
    Bytes Gif = GIFHeader(Version, 2, 2, 4);
    AppendImage(Gif, 2, 2, SmallData);
    Append(Gif, {';'});
    return Gif;
}

TEST(GIFFile, HeaderVersions) {
    const struct {
        const char* Header;
        int Version; // 0: fails
    } Cases[] = {{"GIF87a", 1}, {"GIF89a", 2}, {"GIF89A", 2}, {"gif87A", 1}, {"GIF90a", 0}, {"JIF89a", 0}};
    // Letters are compared without regard to case, so "gif87A" counts as 87a. A wrong signature
    // and an unknown version give the same error.
    for (const auto& C : Cases) {
        Bytes Gif = SmallGif();
        std::copy(C.Header, C.Header + 6, Gif.begin());
        TGIFFile File;
        if (C.Version == 0) {
            EXPECT_EQ(ReadError(Gif), SGIFUnknownVersion) << C.Header;
            continue;
        }
        Read(File, Gif);
        EXPECT_EQ(File.Version, C.Version) << C.Header;
        EXPECT_EQ(File.Frames.size(), 1u);
        EXPECT_EQ(File.FrameIndex, 0);
    }
}

TEST(GIFFile, ScreenAndGlobalColours) {
    TGIFFile File;
    Read(File, SmallGif());
    EXPECT_EQ(File.ScreenWidth, 2);
    // Four colours need 2 bits, and the frame, having no table of its own, takes that depth from
    // the global table.
    EXPECT_EQ(File.Data->ColorMap.Count, 4u);
    EXPECT_EQ(File.Data->BitsPerPixel, 2);
    EXPECT_EQ(File.Data->ColorResolution, 2);
    EXPECT_EQ(File.BackgroundColor, RGBToColor(0, 0, 0));
    EXPECT_EQ(File.Frames[0]->Item->BitsPerPixel, 2);

    // Valid indexes for four colours run from 0 to 3, so 4 is the first one outside and gives
    // clNone, as any index does when there is no table.
    const struct {
        int Colors, Background;
        TColor Expected;
    } Backgrounds[] = {{4, 3, RGBToColor(3, 3, 3)}, {4, 4, clNone}, {0, 0, clNone}};
    for (const auto& B : Backgrounds) {
        Bytes Gif = GIFHeader("89a", 2, 2, B.Colors, B.Background);
        // The trailer follows the header directly: a file without images is read without an error.
        Append(Gif, {';'});
        // The same object is read into again and again, so a background left from the previous
        // case would show up as a failure in the two clNone cases.
        Read(File, Gif);
        EXPECT_EQ(File.BackgroundColor, B.Expected) << B.Colors << " colours, index " << B.Background;
    }
}

TEST(GIFFile, WithoutAnyColourTableTheFrameCannotBeDecoded) {
    Bytes Gif = GIFHeader("89a", 2, 2);
    AppendImage(Gif, 2, 2, SmallData);
    Append(Gif, {';'});
    TGIFFile File;
    // Reading without decoding accepts the missing table and records a depth of 0. The error comes
    // when the pixels are needed, as ReadError shows.
    Read(File, Gif);
    EXPECT_EQ(File.Frames[0]->Item->BitsPerPixel, 0);
    EXPECT_EQ(ReadError(Gif), SGIFWrongColors);
}

TEST(GIFFile, DecodesIntoABmpFileImage) {
    TGIFFile File;
    Read(File, SmallGif());
    // The image is a whole BMP file of 126 bytes: 54 for the headers, 16 palette entries of 4
    // bytes, and two rows padded to 4 bytes each.
    const Bytes Bmp = File.Frames[0]->DecodeBmpFile();
    // 4-bit pixels (2-bit frames widen to 4), 16 palette entries, the unused ones 0x80.
    ASSERT_EQ(Bmp.size(), 54u + 64 + 8);
    // Byte 28 of a BMP file is the low byte of its bits per pixel.
    EXPECT_EQ(Bmp[28], 4);
    // Palette entries are stored as blue, green, red and a spare byte, so offset 2 within an entry
    // is its red.
    EXPECT_EQ(Bmp[54 + 4 * 3 + 2], 3) << "entry 3 is (3, 3, 3)";
    EXPECT_EQ(Bmp[54 + 4 * 4], 0x80);
    const TGIFPixelFormat Format{2, 2, 4};
    // Pixels begin at 118, which is 54 + 64.
    EXPECT_EQ(RowsOf(Format, Bytes(Bmp.begin() + 118, Bmp.end())), (std::vector<std::vector<int>>{{0, 1}, {1, 0}}));
    EXPECT_FALSE(File.Frames[0]->Corrupted);
}

TEST(GIFFile, LoopExtension) {
    // A count of 0xFFFF is cut to 30000, while 0 passes through as it is. Both known identifiers
    // are honoured; another application's block leaves Looping false and RepeatCount at 1, even
    // though its data has the same form.
    const struct {
        const char* Identifier;
        int Count;
        bool Looping;
        int RepeatCount;
    } Cases[] = {{"NETSCAPE2.0", 0xFFFF, true, 30000},
                 {"NETSCAPE2.0", 0, true, 0},
                 {"ANIMEXTS1.0", 7, true, 7},
                 {"XMP DataXMP", 7, false, 1}};
    for (const auto& C : Cases) {
        Bytes Gif = GIFHeader("89a", 2, 2, 4);
        AppendLoop(Gif, C.Identifier, C.Count);
        AppendImage(Gif, 2, 2, SmallData);
        Append(Gif, {';'});
        TGIFFile File;
        Read(File, Gif);
        EXPECT_EQ(File.Looping, C.Looping) << C.Identifier;
        EXPECT_EQ(File.RepeatCount, C.RepeatCount) << C.Identifier;
        EXPECT_TRUE(File.Frames[0]->Extensions.empty()) << "application blocks are not kept";
    }
}

TEST(GIFFile, ExtensionsHonourTheirBlockSize) {
    // A loop block whose size byte says 10 is no loop block; a graphic control block of 5 bytes keeps its
    // first four fields and skips the fifth.
    Bytes Gif = GIFHeader("89a", 2, 2, 4);
    // The size byte announces 10, one less than a loop block's 11, so the identifier written after
    // it is one character short as well.
    Append(Gif, {'!', 0xFF, 10});
    const std::string Id = "NETSCAPE2.";
    Gif.insert(Gif.end(), Id.begin(), Id.end());
    // The second sub-block looks like real loop data (1, then the count 5 in two bytes), so a
    // reader that took the block for a loop would be caught. The explicit length 3 is needed
    // because the string ends in a zero byte.
    AppendSubBlocks(Gif, {"\x01\x05", std::string("\x01\x05\x00", 3)});
    // Flags 1, delay 7 in two bytes, index 2, then the extra byte 99 and the terminator. If 99
    // were not skipped as part of the block, it would be taken for the length of a sub-block and
    // swallow the image.
    Append(Gif, {'!', 0xF9, 5, 1, 7, 0, 2, 99, 0});
    AppendImage(Gif, 2, 2, SmallData);
    Append(Gif, {';'});
    TGIFFile File;
    Read(File, Gif);
    EXPECT_FALSE(File.Looping);
    ASSERT_EQ(File.Frames.size(), 1u);
    EXPECT_EQ(File.Frames[0]->AnimateInterval, 70);
    EXPECT_EQ(File.Frames[0]->TransparentColor, RGBToColor(2, 2, 2));
    TGIFFile Back;
    Read(Back, Write(File));
    EXPECT_EQ(Back.Frames[0]->AnimateInterval, 70) << "written as a standard block";
}

TEST(GIFFile, GraphicControlFields) {
    // The lowest flag bit says that the index counts, and the disposal method starts at bit 2, so
    // 1 | 2 << 2 is 9. Delays are in hundredths of a second: 5 gives 50 ms. The longest would be
    // 655350 ms and is held at 0xFFFF.
    const struct {
        const char* Name;
        int Flags, Delay, Index;
        TColor Transparent;
        int Interval, Disposal;
    } Cases[] = {
        {"transparent index in the table", 1 | 2 << 2, 5, 3, RGBToColor(3, 3, 3), 50, 2},
        {"index beyond the count leaves it unchanged", 1, 0, 9, clNone, 0, 0},
        {"flag clear", 0, 100, 1, clNone, 1000, 0},
        {"the longest delay does not wrap", 0, 0xFFFF, 0, clNone, 0xFFFF, 0},
    };
    for (const auto& C : Cases) {
        Bytes Gif = GIFHeader("89a", 2, 2, 4);
        AppendGraphicControl(Gif, C.Flags, C.Delay, C.Index);
        AppendImage(Gif, 2, 2, SmallData);
        Append(Gif, {';'});
        TGIFFile File;
        Read(File, Gif);
        const TGIFFrameBase& F = *File.Frames[0];
        EXPECT_EQ(F.TransparentColor, C.Transparent) << C.Name;
        EXPECT_EQ(F.AnimateInterval, C.Interval) << C.Name;
        EXPECT_EQ(F.DisposalMethod, C.Disposal) << C.Name;
    }
}

TEST(GIFFile, PlainTextDropsTheGraphicControlBeforeIt) {
    // A graphic control block belongs to the next thing drawn. Here that is the text, so the image
    // after it must not inherit the transparent index 1.
    Bytes Gif = GIFHeader("89a", 2, 2, 4);
    AppendGraphicControl(Gif, 1, 5, 1);
    // The 12 fixed bytes of the text block: position and size in two bytes each, then cell width
    // and height and two colour indexes. The text itself follows in sub-blocks.
    Append(Gif, {'!', 0x01, 12, 0, 0, 0, 0, 2, 0, 2, 0, 1, 1, 0, 1});
    AppendSubBlocks(Gif, {"text"});
    AppendImage(Gif, 2, 2, SmallData);
    Append(Gif, {';'});
    TGIFFile File;
    Read(File, Gif);
    EXPECT_TRUE(File.Frames[0]->Extensions.empty());
    EXPECT_EQ(File.Frames[0]->TransparentColor, clNone);
}

TEST(GIFFile, CommentsBeforeTheTrailerBecomeTheImageComment) {
    // The version is 87a although comments follow; reading does not hold the blocks to the
    // declared version.
    Bytes Gif = GIFHeader("87a", 2, 2, 4);
    AppendComment(Gif, {"before the image"});
    AppendImage(Gif, 2, 2, SmallData);
    AppendComment(Gif, {"one", "two"});
    AppendComment(Gif, {"three"});
    Append(Gif, {';'});
    TGIFFile File;
    Read(File, Gif);
    // Each sub-block becomes one line, and three empty lines part one comment extension from the
    // next.
    EXPECT_EQ(File.Data->Comment.Text(), "one\r\ntwo\r\n\r\n\r\n\r\nthree\r\n");
    ASSERT_NE(File.Frames[0]->Comment(), nullptr);
    // A comment in front of an image goes to that frame and stays out of the image comment.
    EXPECT_EQ(File.Frames[0]->Comment()->Text(), "before the image\r\n");
}

TEST(GIFFile, CommentIsWrittenLastInPiecesOfAtMost255Bytes) {
    TGIFFile File;
    // Starting from 87a makes the version check below meaningful, since writing has to raise it.
    Read(File, SmallGif("87a"));
    const std::string Long(600, 'c');
    File.Data->Comment.Add(Long);
    const Bytes Out = Write(File);
    EXPECT_EQ(Out[4], '9') << "a comment needs 89a";
    TGIFFile Back;
    Read(Back, Out);
    // 600 characters are split as 255, 255 and 90. Each piece comes back as a line of its own, so
    // the lines are joined for the comparison.
    ASSERT_EQ(Back.Data->Comment.Count(), 3);
    EXPECT_EQ(Back.Data->Comment[0] + Back.Data->Comment[1] + Back.Data->Comment[2], Long);
    EXPECT_EQ(Out.back(), ';');
    // The zero that closes the comment's sub-blocks stands right before the trailer.
    EXPECT_EQ(Out[Out.size() - 2], 0);
}

TEST(GIFFile, StrayBytes) {
    Bytes AfterImage = SmallGif();
    // Once an image has been read, an unknown byte where a block should start ends the reading,
    // and the frame is kept.
    AfterImage.back() = 'X';
    AfterImage.push_back(';');
    TGIFFile File;
    Read(File, AfterImage);
    EXPECT_EQ(File.Frames.size(), 1u) << "ends reading quietly";

    Bytes AfterHeader = GIFHeader("89a", 2, 2, 4);
    // The same byte before any image is an error, as it is after an extension that still waits for
    // its image.
    Append(AfterHeader, {'X', ';'});
    EXPECT_EQ(ReadError(AfterHeader), SGIFStreamRead);

    Bytes AfterExtension = GIFHeader("89a", 2, 2, 4);
    AppendGraphicControl(AfterExtension, 0, 1, 0);
    Append(AfterExtension, {'X', ';'});
    EXPECT_EQ(ReadError(AfterExtension), SGIFStreamRead);

    Bytes UnknownLabel = GIFHeader("89a", 2, 2, 4);
    Append(UnknownLabel, {'!', 0x2A, 0, ';'});
    // The message names the label in hexadecimal, without a prefix.
    EXPECT_EQ(ReadError(UnknownLabel), "Unrecognized extension block: 2A");
}

TEST(GIFFile, DataCutShortIsKeptAsFarAsItWasRead) {
    Bytes Gif = SmallGif();
    // The codes of SmallData take 20 bits, so its sub-block announces 3 bytes; after this cut 2 of
    // them are left.
    Gif.erase(Gif.end() - 3, Gif.end()); // inside the last sub-block: terminator, trailer and one data byte gone
    TGIFFile File;
    Read(File, Gif, true);
    ASSERT_EQ(File.Frames.size(), 1u);
    EXPECT_TRUE(File.Frames[0]->Corrupted);
    const Bytes Out = Write(File);
    TGIFFile Back;
    Read(Back, Out, true);
    ASSERT_EQ(Back.Frames.size(), 1u) << "the written file stays well formed";
    // The incomplete sub-block is dropped as a whole. What remains is the code size 2 and the
    // terminator, which is still a valid block structure.
    EXPECT_EQ(BytesOf(*Back.Frames[0]->Item->ImageData), (Bytes{2, 0}));
}

// A width of 0 is replaced by the screen's width. If that is 0 too, the frame is marked corrupted
// and decodes to an empty result without raising. An oversized frame keeps its width when read and
// fails with SGIFTooLarge on decoding.
TEST(GIFFile, EmptyAndOversizedFrames) {
    const struct {
        int ScreenWidth, Width, Height;
        int ItemWidth;
        bool Corrupted;
        const char* Error;
    } Cases[] = {
        {2, 0, 2, 2, false, ""},
        {0, 0, 2, 0, true, ""},
        {2, 20000, 1, 20000, false, SGIFTooLarge},
    };
    for (const auto& C : Cases) {
        Bytes Gif = GIFHeader("89a", C.ScreenWidth, 2, 4);
        AppendImage(Gif, C.Width, C.Height, SmallData);
        Append(Gif, {';'});
        TGIFFile File;
        Read(File, Gif);
        EXPECT_EQ(File.Frames[0]->Item->Width, C.ItemWidth);
        EXPECT_EQ(ReadError(Gif), C.Error) << C.Width << " x " << C.Height;
        if (C.Corrupted) {
            EXPECT_TRUE(File.Frames[0]->Corrupted);
            EXPECT_TRUE(File.Frames[0]->DecodeBmpFile().empty());
        }
    }
}

// The file uses a loop block, a graphic control block and an interlaced image, so an exact match
// shows that blocks, their order and the image data all survive.
TEST(GIFFile, WritingBackKeepsEveryImageByte) {
    Bytes Gif = GIFHeader("89a", 2, 2, 4, 2);
    AppendLoop(Gif, "NETSCAPE2.0", 3);
    AppendGraphicControl(Gif, 1 | 1 << 2, 5, 2);
    AppendImage(Gif, 2, 2, SmallData, 0x40);
    AppendImage(Gif, 2, 2, SmallData);
    Append(Gif, {';'});
    TGIFFile File;
    Read(File, Gif);
    EXPECT_EQ(Write(File), Gif) << "nothing changed, nothing moves";

    // Delays are written in whole hundredths and the rest is cut off, not rounded: 59 ms becomes 5
    // and reads back as 50.
    File.Frames[0]->AnimateInterval = 59;
    const Bytes Out = Write(File);
    TGIFFile Back;
    Read(Back, Out);
    EXPECT_EQ(Back.Frames[0]->AnimateInterval, 50);
    // The interlace flag came in as bit 0x40 of the first image and must outlast the change of
    // delay.
    EXPECT_TRUE(Back.Frames[0]->Interlaced);
}

TEST(GIFFile, SingleFrameWritesNoLoopExtension) {
    TGIFFile File;
    Read(File, SmallGif());
    // Set by hand, because the file had no loop block. With one frame the flag is ignored when
    // writing.
    File.Looping = true;
    const Bytes Out = Write(File);
    const std::string_view Loop = "NETSCAPE";
    EXPECT_EQ(std::search(Out.begin(), Out.end(), Loop.begin(), Loop.end()), Out.end());
}

TEST(GIFFile, TransparentIndexIsTheFirstEntryOfThatColour) {
    Bytes Gif = GIFHeader("89a", 2, 2, 4);
    // The table starts at byte 13, after signature and screen descriptor. Skipping the 3 bytes of
    // entry 0 leaves entry 0 black and makes the other three equal.
    std::fill(Gif.begin() + 13 + 3, Gif.begin() + 13 + 12, 7); // entries 1, 2 and 3 all (7, 7, 7)
    AppendGraphicControl(Gif, 1, 0, 3);
    AppendImage(Gif, 2, 2, SmallData);
    Append(Gif, {';'});
    TGIFFile File;
    Read(File, Gif);
    const Bytes Out = Write(File);
    const std::uint8_t Control[] = {0x21, 0xF9};
    const auto At = std::search(Out.begin(), Out.end(), std::begin(Control), std::end(Control));
    ASSERT_NE(At, Out.end());
    // The frame holds the transparent colour and not its index. Index 3 therefore reads as (7, 7,
    // 7) and is looked up again on writing, where entry 1 is the first match. Byte 6 of the block
    // is the index.
    EXPECT_EQ(At[6], 1);
}

TEST(GIFFile, EncodedFramesGiveTheGlobalTableThenLocalOnes) {
    TGIFFile File;
    const std::vector<std::vector<int>> Rows = {{0, 1, 2}, {2, 1, 0}};
    File.Frames.push_back(std::make_unique<TBmpFrame>(&File, MakeBmp(8, {0x0000FF, 0x00FF00, 0xFF0000}, Rows)));
    File.Frames.push_back(std::make_unique<TBmpFrame>(&File, MakeBmp(4, {0xFFFFFF, 0x000000, 0x808080}, Rows)));
    // With the width of 3 this puts the right edge at 8, which the written screen width has to
    // cover.
    File.Frames[1]->Left = 5;
    File.Frames[1]->TransparentColor = RGBToColor(0x80, 0x80, 0x80);
    const Bytes Out = Write(File);

    TGIFFile Back;
    Read(Back, Out, true);
    ASSERT_EQ(Back.Frames.size(), 2u);
    EXPECT_EQ(Back.ScreenWidth, 8);
    EXPECT_EQ(Back.Data->ColorMap.Count, 4u) << "three colours padded to a power of two";
    EXPECT_EQ(Back.Data->ColorMap.Color(0), 0x0000FF);
    // The first frame's colours become the global table. The second frame has other colours, so it
    // carries its own table and its transparent colour is looked up there.
    EXPECT_FALSE(Back.Frames[0]->LocalColors);
    EXPECT_TRUE(Back.Frames[1]->LocalColors);
    EXPECT_EQ(Back.Frames[1]->Item->ColorMap.Color(2), 0x808080);
    EXPECT_EQ(Back.Frames[1]->TransparentColor, 0x808080);
    const Bytes Bmp = Back.Frames[1]->DecodeBmpFile();
    const int Offset = 54 + 4 * 16;
    EXPECT_EQ(RowsOf({3, 2, 4}, Bytes(Bmp.begin() + Offset, Bmp.end())), Rows);
}

// The BMP with the header of Plain (MakeBmp) and the given compression and pixel bytes.
Bytes WithPixels(Bytes Plain, std::uint32_t Compression, const Bytes& Pixels) {
    // The pixel offset is read from the BMP header, where two of its four bytes are enough for the
    // small palettes used here. Cutting there keeps headers and palette.
    const std::size_t Offset = Plain[10] | Plain[11] << 8;
    Plain.resize(Offset);
    Plain.insert(Plain.end(), Pixels.begin(), Pixels.end());
    // Patches three little-endian fields of four bytes: compression at 30, pixel data size at 34
    // and file size at 2. This has to follow the insert, because the file size is taken from the
    // finished buffer.
    for (int I = 0; I < 4; ++I) {
        Plain[30 + I] = static_cast<std::uint8_t>(Compression >> (8 * I));
        Plain[34 + I] = static_cast<std::uint8_t>(Pixels.size() >> (8 * I));
        Plain[2 + I] = static_cast<std::uint8_t>(Plain.size() >> (8 * I));
    }
    return Plain;
}

// A run-length-encoded BMP is encoded as the picture it shows, not as its compressed bytes; one the BMP reader
// refuses fails with the encoder's error.
TEST(GIFFile, RunLengthEncodedBmpsAreEncodedAsThePicturesTheyShow) {
    const std::vector<std::vector<int>> Rows = {{0, 1, 2, 2, 2}, {2, 1, 0, 0, 1}};
    const std::vector<int> Palette = {0x0000FF, 0x00FF00, 0xFF0000};
    struct TCase {
        const char* What;
        int BitCount;
        std::uint32_t Compression;
        // In the RLE8 case, 0, 3 introduces the literals 2, 1, 0 and a padding byte to an even
        // length; 1, 0 and 1, 1 add single pixels, giving 2 1 0 0 1. Then 0, 0 ends the row, 1, 0,
        // 1, 1 and 3, 2 give 0 1 2 2 2, and 0, 1 ends the picture. RLE4 packs two pixels into a
        // byte, so 0x21, 0x00 holds the same three literals.
        Bytes Pixels;
        bool Refused;
    } const Cases[] = {
        // Bottom row first: an absolute run of three, then runs of one, one and three.
        {"RLE8", 8, 1, {0, 3, 2, 1, 0, 0, 1, 0, 1, 1, 0, 0, 1, 0, 1, 1, 3, 2, 0, 1}, false},
        {"RLE4", 4, 2, {0, 3, 0x21, 0x00, 2, 0x01, 0, 0, 2, 0x01, 3, 0x22, 0, 1}, false},
        {"RLE8 at 4 bits a pixel", 4, 1, {0, 1}, true},
        {"RLE8 data cut short", 8, 1, {}, true},
    };
    for (const TCase& C : Cases) {
        TGIFFile File;
        File.Frames.push_back(std::make_unique<TBmpFrame>(
            &File, WithPixels(MakeBmp(C.BitCount, Palette, Rows), C.Compression, C.Pixels)));
        // Refused covers a compression that does not fit the depth and data without a single code.
        // Both must end in the encoder's own error, not in one from the BMP reader.
        if (C.Refused) {
            try {
                Write(File);
                ADD_FAILURE() << C.What << ": encoded";
            } catch (const EInvalidGraphicOperation& E) {
                EXPECT_EQ(E.Message(), SGIFEncoding) << C.What;
            }
            continue;
        }
        TGIFFile Back;
        Read(Back, Write(File), true);
        ASSERT_EQ(Back.Frames.size(), 1u) << C.What;
        EXPECT_EQ(Back.ScreenWidth, 5) << C.What;
        const Bytes Bmp = Back.Frames[0]->DecodeBmpFile();
        const int Depth = 4; // three colours take 2 bits, which decode at 4 bits a pixel
        // A palette entry takes 4 bytes, so 4 << 4 gives the 64 bytes of 16 entries.
        const std::size_t Offset = 54 + (4u << Depth);
        EXPECT_EQ(RowsOf({5, 2, Depth}, Bytes(Bmp.begin() + static_cast<std::ptrdiff_t>(Offset), Bmp.end())), Rows)
            << C.What;
    }
}

TEST(GIFFile, WritingNeedsFramesWithPictures) {
    TGIFFile File;
    TMemoryStream S;
    try {
        File.WriteStream(S, false);
        ADD_FAILURE() << "no frames";
    } catch (const EInvalidGraphicOperation& E) {
        EXPECT_EQ(E.Message(), SGIFNoData);
    }
    // A frame object alone is not enough: the base class has no picture to encode, and writing
    // refuses it just as it refuses an empty list.
    File.Frames.push_back(std::make_unique<TGIFFrameBase>(&File));
    EXPECT_THROW(File.WriteStream(S, false), EInvalidGraphicOperation);
    File.Frames[0] = std::make_unique<TBmpFrame>(&File, MakeBmp(8, {0}, {{0}}));
    // S is the stream that the refused writes were given. The size check below would fail if they
    // had left bytes in it.
    File.WriteStream(S, true);
    const Bytes Out = BytesOf(S);
    // The prefix takes four bytes and does not count itself. Its low two bytes are enough for a
    // file this small.
    EXPECT_EQ(Out[0] | Out[1] << 8, static_cast<int>(Out.size()) - 4) << "size prefix";
}

TEST(GIFFile, ReadingTakesExactlyTheGivenSize) {
    Bytes Gif = SmallGif();
    const std::size_t Size = Gif.size();
    // Bytes after the GIF stand for whatever follows it in a larger stream; the reader must stop
    // before them.
    Gif.insert(Gif.end(), {1, 2, 3});
    auto S = StreamOf(Gif);
    TGIFFile File;
    File.ReadStream(static_cast<Int64>(Size), *S, true);
    EXPECT_EQ(S->Position(), static_cast<Int64>(Size));
    // Three bytes are left at this point, so a size of 100 cannot be met.
    EXPECT_THROW(File.ReadStream(100, *S, true), EReadError) << "fewer bytes than the size";
    // A size of 0 is valid and empties the file object, dropping the frame read earlier.
    File.ReadStream(0, *S, true);
    EXPECT_TRUE(File.Frames.empty());
}

} // namespace
