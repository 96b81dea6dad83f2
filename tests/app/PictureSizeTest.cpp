// Picture sizes read from JPEG, PNG and GIF headers made here byte by byte: the sizes of well-formed headers,
// and no size at all (rather than a wrong one) for data that ends early or does not have the expected form.
// Files dropped on the window: pictures become image tags with their size, other files open in tabs.
#include "app/PictureSize.h"

#include "platform/core/Streams.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

namespace {

// High byte first, the order JPEG and PNG use: 300 is 0x012C and becomes 01 2C. Value must fit 16
// bits, since higher bits are lost in the cast.
std::string Word(unsigned Value) {
    return {static_cast<char>(Value >> 8), static_cast<char>(Value & 0xFF)};
}

// Low byte first, the order GIF uses: 300 becomes 2C 01.
std::string LittleWord(unsigned Value) {
    return {static_cast<char>(Value & 0xFF), static_cast<char>(Value >> 8)};
}

// Two big-endian words, high one first: 70000 is 0x00011170 and becomes 00 01 11 70.
std::string Long(std::uint32_t Value) {
    return Word(Value >> 16) + Word(Value & 0xFFFF);
}

const std::string JpegStart = "\xFF\xD8";
// The length 16 counts its own two bytes and the 14 after it. The explicit 14 is needed because
// the text holds zero bytes, at which a plain literal would end.
const std::string JpegApp0 = "\xFF\xE0" + Word(16) + std::string("JFIF\0\1\1\0\0\1\0\1\0\0", 14);

// Height comes before width in a JPEG frame, so a reader that swaps them fails on 300 by 200. The
// length 17 covers three component entries of three bytes each, but the bytes stop after the
// component count: a reader has to take the size without asking for the rest of the segment.
std::string JpegFrame(unsigned char Marker, unsigned Width, unsigned Height) {
    return std::string("\xFF") + static_cast<char>(Marker) + Word(17) + "\x08" + Word(Height) + Word(Width) + "\x03";
}

// The width starts at byte 16, after 8 bytes of signature, 4 of length and 4 of type, and the
// height at byte 20. The cut cases below rely on these offsets. ChunkType lets a test put another
// chunk where the header must be.
std::string Png(std::uint32_t Width, std::uint32_t Height, const std::string& ChunkType = "IHDR") {
    return "\x89PNG\r\n\x1A\n" + Long(13) + ChunkType + Long(Width) + Long(Height) + "\x08\x06\0\0\0";
}

// The logical screen is 1 by 1, so a reader that returns it instead of the image's size is caught.
// The top bit of Packed announces a colour table and its low three bits N give 2^(N+1) entries of
// three bytes: 0xF7 means 256 entries or 768 bytes, 0x80 means 2 entries or 6 bytes.
std::string GifScreen(unsigned char Packed) {
    return "GIF89a" + LittleWord(1) + LittleWord(1) + static_cast<char>(Packed) + std::string(2, '\0');
}

// The comma is 0x2C, the image separator. Left and top come before the size, and the final zero
// byte announces no local colour table.
std::string GifImage(unsigned Width, unsigned Height) {
    return "," + LittleWord(0) + LittleWord(0) + LittleWord(Width) + LittleWord(Height) + std::string(1, '\0');
}

// A graphic control extension whose delay time is 44, the byte of the image separator.
const std::string GifControlWithSeparatorByte =
    std::string("\x21\xF9\x04\x00", 4) + LittleWord(44) + std::string(2, '\0');

using TReader = std::optional<TPictureSize> (*)(TStream&);

std::optional<TPictureSize> ReadFrom(TReader Reader, const std::string& Bytes) {
    // Writing leaves the position at the end of the stream, so without the rewind below a reader
    // would find no data.
    TMemoryStream Stream;
    Stream.WriteBuffer(Bytes.data(), static_cast<int>(Bytes.size()));
    Stream.SetPosition(0);
    return Reader(Stream);
}

TEST(PictureSize, ReadersMeasureWellFormedHeaders) {
    struct TCase {
        const char* Name;
        TReader Reader;
        std::string Bytes;
        TPictureSize Expected;
    };
    // The colour tables and the comment are filled with commas, so a reader that searches for the
    // next separator instead of skipping blocks by their length would take a size from the
    // filling. In the restart marker case, 0xD0 has no length field after it, and the extra 0xFF
    // bytes before it are padding.
    const TCase Cases[] = {
        {"jpeg baseline after app0", ReadJpegSize, JpegStart + JpegApp0 + JpegFrame(0xC0, 300, 200), {300, 200}},
        {"jpeg progressive", ReadJpegSize, JpegStart + JpegFrame(0xC2, 640, 480), {640, 480}},
        {"jpeg fill bytes and a restart marker",
         ReadJpegSize,
         JpegStart + "\xFF\xFF\xFF\xD0" + JpegFrame(0xC1, 65535, 1),
         {65535, 1}},
        {"png", ReadPngSize, Png(300, 200), {300, 200}},
        {"png wider than 16 bits", ReadPngSize, Png(70000, 65536), {70000, 65536}},
        {"gif without colour table", ReadGifSize, GifScreen(0) + GifImage(16, 9), {16, 9}},
        {"gif skips a 256-entry colour table",
         ReadGifSize,
         GifScreen(0xF7) + std::string(768, ',') + GifImage(120, 60),
         {120, 60}},
        {"gif skips extensions whole",
         ReadGifSize,
         GifScreen(0x80) + std::string(6, ',') + GifControlWithSeparatorByte + "\x21\xFE\x03,,," +
             std::string(1, '\0') + GifImage(7, 5),
         {7, 5}},
    };
    for (const TCase& Case : Cases)
        EXPECT_EQ(ReadFrom(Case.Reader, Case.Bytes), Case.Expected) << Case.Name;
}

TEST(PictureSize, ReadersReportDataTheyCannotMeasure) {
    // Both are well-formed as they stand, so each cut or altered copy below fails for its one
    // change alone.
    const std::string Jpeg = JpegStart + JpegApp0 + JpegFrame(0xC0, 300, 200);
    const std::string Gif = GifScreen(0) + GifImage(16, 9);
    struct TCase {
        const char* Name;
        TReader Reader;
        std::string Bytes;
    };
    // The cuts fall at chosen places. Dropping 3 bytes from the JPEG removes the width and the
    // component count but keeps the height. Dropping the GIF's last byte leaves its size complete,
    // yet the descriptor is not, and that must count as unmeasurable. A segment length of 1 is
    // impossible because the length includes its own two bytes, and a PNG side may not exceed 2^31
    // - 1.
    const TCase Cases[] = {
        {"empty jpeg", ReadJpegSize, ""},
        {"jpeg without start of image", ReadJpegSize, "\xFF\xD9" + Jpeg.substr(2)},
        {"jpeg cut inside the frame", ReadJpegSize, Jpeg.substr(0, Jpeg.size() - 3)},
        {"jpeg cut inside a segment", ReadJpegSize, Jpeg.substr(0, 10)},
        {"jpeg segment too short to hold its length", ReadJpegSize, JpegStart + "\xFF\xE1" + Word(1) + Jpeg.substr(2)},
        {"jpeg of no pixels", ReadJpegSize, JpegStart + JpegFrame(0xC0, 0, 200)},
        {"jpeg without a frame", ReadJpegSize, JpegStart + JpegApp0 + "\xFF\xD9"},
        {"png signature only", ReadPngSize, Png(300, 200).substr(0, 8)},
        {"png cut inside the height", ReadPngSize, Png(300, 200).substr(0, 22)},
        {"png not starting with its header", ReadPngSize, Png(300, 200, "IDAT")},
        {"png wrong signature", ReadPngSize, "\x89PNG\r\n\x1A\r" + Png(300, 200).substr(8)},
        {"png side out of range", ReadPngSize, Png(0x80000000, 1)},
        {"gif short header", ReadGifSize, Gif.substr(0, 12)},
        {"not a gif", ReadGifSize, "GIT" + Gif.substr(3)},
        {"gif cut inside its colour table", ReadGifSize, GifScreen(0xF7) + std::string(700, ',')},
        {"gif cut inside the descriptor", ReadGifSize, Gif.substr(0, Gif.size() - 1)},
        {"gif with no image", ReadGifSize, GifScreen(0) + ";"},
        {"gif extension without its end", ReadGifSize, GifScreen(0) + "\x21\xFE\x05,,"},
    };
    for (const TCase& Case : Cases)
        EXPECT_EQ(ReadFrom(Case.Reader, Case.Bytes), std::nullopt) << Case.Name;
}

class DroppedFiles : public testing::Test {
protected:
    void SetUp() override {
        // Clears what an interrupted run may have left, so that "missing.gif" is really missing.
        std::filesystem::remove_all(fDir);
        std::filesystem::create_directories(fDir);
    }
    void TearDown() override { std::filesystem::remove_all(fDir); }

    AnsiString Write(const char* Name, const std::string& Bytes) const {
        const std::filesystem::path Path = fDir / Name;
        // The temporary stream closes at the end of this statement, so the bytes are on disk
        // before the path is returned. Binary mode keeps the \r\n of the PNG signature unchanged.
        std::ofstream(Path, std::ios::binary) << Bytes;
        return Path.string();
    }

    std::filesystem::path fDir = std::filesystem::temp_directory_path() / "quill-dropped-pictures";
};

TEST_F(DroppedFiles, PicturesBecomeTagsWithTheirSizeAndOtherFilesOpen) {
    using enum TDroppedFile::TAction;
    struct TCase {
        AnsiString Path;
        TDroppedFile::TAction Action;
        std::string Size;
        std::string LineBreaks;
    };
    // The files are written while this table is built. The extension, in either case, decides what
    // happens: "fake.jpg" holds a GIF start and cannot be measured, while BMP and ICO files get a
    // tag with zero sizes whatever they hold. A PNG tag ends in two line breaks, the others in
    // one.
    const TCase Cases[] = {
        {Write("a.png", Png(300, 200)), InsertText, "width=\"300\" height=\"200\"", "\r\r"},
        {Write("b.JPG", JpegStart + JpegFrame(0xC2, 64, 48)), InsertText, "width=\"64\" height=\"48\"", "\r"},
        {Write("c.jpeg", JpegStart + JpegFrame(0xC0, 1, 2)), InsertText, "width=\"1\" height=\"2\"", "\r"},
        {Write("d.gif", GifScreen(0) + GifImage(16, 9)), InsertText, "width=\"16\" height=\"9\"", "\r"},
        {Write("Logo.BMP", "BM"), InsertText, "width=\"0\" height=\"0\"", "\r"},
        {Write("e.ico", ""), InsertText, "width=\"0\" height=\"0\"", "\r"},
        {Write("notes.txt", "text"), OpenInTab, "", ""},
        {Write("noext", "text"), OpenInTab, "", ""},
        {Write("fake.jpg", "GIF89a"), CannotMeasure, "", ""},
        {(fDir / "missing.gif").string(), CannotMeasure, "", ""},
    };
    for (const TCase& Case : Cases) {
        const TDroppedFile Dropped = PlanDroppedFile(Case.Path);
        EXPECT_EQ(Dropped.Action, Case.Action) << Case.Path;
        // Without a tag, Text carries the plain path, both for a file to open and for one that
        // could not be measured.
        if (Case.Action != InsertText) {
            EXPECT_EQ(Dropped.Text, Case.Path);
            continue;
        }
        EXPECT_EQ(Dropped.Text, "<img src=\"file:///" + Case.Path + "\" " + Case.Size + " border=\"0\" alt=\"" +
                                    Case.Path + "\">" + Case.LineBreaks);
        // The reader has closed the file: it can go at once.
        EXPECT_TRUE(std::filesystem::remove(Case.Path)) << Case.Path;
    }
}

TEST_F(DroppedFiles, FileReadersClearTheSizeOfAFileTheyCannotMeasure) {
    // Starting from 5 shows that a failing reader writes the zeros itself.
    std::uint32_t Width = 5, Height = 5;
    EXPECT_FALSE(GetPngSize(Write("bad.png", "\x89PNG"), Width, Height));
    EXPECT_EQ(Width, 0u);
    EXPECT_EQ(Height, 0u);
    Width = Height = 5;
    // An empty path fails like an unreadable file and clears the sizes too.
    EXPECT_FALSE(GetGifSize("", Width, Height));
    EXPECT_EQ(Width + Height, 0u);
    EXPECT_TRUE(GetGifSize(Write("ok.gif", GifScreen(0) + GifImage(3, 4)), Width, Height));
    EXPECT_EQ((TPictureSize{Width, Height}), (TPictureSize{3, 4}));
}

} // namespace
