// GIF files cross-checked with ImageMagick both ways: files `convert` writes are read here frame by frame and
// pixel by pixel, and files written here are read by `identify` and `convert`. Skipped where ImageMagick is not
// installed (and in the Win32 build, which cannot start it).
#include "support/KitGIFFile.h"

#include "tests/support/GIFTesting.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

using namespace giftest;

namespace {

namespace fs = std::filesystem;

// Compares the GIF code with an independent reader and writer by running shell commands on files
// in a temporary directory. The fixture creates one directory for each test and removes it
// afterwards; without the tools its SetUp skips the test. One test lets `convert` make the files,
// reads them here and writes them back, the other encodes BMP frames here. Both end in
// ExpectSamePixels, which compares raw pixels, and Identify collects what ImageMagick reports
// about size, delay, loop and comment.
bool HaveImageMagick() {
#ifdef _WIN32
    return false;
#else
    // Static, so that the shell is started once per test program and later tests reuse the answer.
    static const bool Found =
        std::system("command -v convert >/dev/null 2>&1 && command -v identify >/dev/null 2>&1") == 0;
    return Found;
#endif
}

// A macro and not a function, because GTEST_SKIP returns from the function it stands in. Inside a
// helper it would leave just the helper, and SetUp would carry on.
#define REQUIRE_IMAGEMAGICK()                                                                                          \
    if (!HaveImageMagick())                                                                                            \
    GTEST_SKIP() << "ImageMagick (convert, identify) is not installed; the cross-checks need it"

// The standard output of a shell command.
std::string Run(const std::string& Command) {
    std::string Output;
#ifdef _WIN32
    (void)Command;
#else
    // The exit status is not looked at. A command that fails shows itself through output that is
    // empty or of the wrong length.
    if (FILE* Pipe = popen(Command.c_str(), "r")) {
        char Buffer[4096];
        // Appending by count keeps zero bytes, which raw pixel output is full of.
        while (std::size_t N = fread(Buffer, 1, sizeof(Buffer), Pipe))
            Output.append(Buffer, N);
        pclose(Pipe);
    }
#endif
    return Output;
}

class GIFImageMagick : public ::testing::Test {
protected:
    void SetUp() override {
        REQUIRE_IMAGEMAGICK();
        // The test's name is part of the path, so the tests of this fixture do not share a
        // directory or overwrite each other's back.gif.
        fDir = fs::temp_directory_path() /
               ("quill-gif-im-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::create_directories(fDir);
    }
    void TearDown() override {
        // fDir is still empty when SetUp skipped the test, and then there is nothing to remove.
        if (!fDir.empty())
            fs::remove_all(fDir);
    }

    std::string PathOf(const char* Name) const { return (fDir / Name).string(); }

    Bytes Load(const char* Name) const {
        std::ifstream In(PathOf(Name), std::ios::binary);
        return Bytes((std::istreambuf_iterator<char>(In)), std::istreambuf_iterator<char>());
    }

    void Save(const char* Name, const Bytes& Data) const {
        // The stream is a temporary that closes at the end of the statement, so the file is
        // complete before a command opens it.
        std::ofstream(PathOf(Name), std::ios::binary).write(reinterpret_cast<const char*>(Data.data()), Data.size());
    }

    fs::path fDir;
};

void ReadGif(TGIFFile& File, const Bytes& Data) {
    auto S = StreamOf(Data);
    File.ReadStream(S->Size(), *S, true);
}

// The frame's pixels as (red, green, blue) from its decoded BMP image.
std::vector<std::array<int, 3>> FramePixels(TGIFFrameBase& Frame) {
    const Bytes Bmp = Frame.DecodeBmpFile();
    // The depth comes from the decoded BMP, since it can be wider than the depth in the GIF: 2-bit
    // frames arrive with 4 bits.
    const int Depth = Bmp[28];
    const TGIFPixelFormat Format{Frame.Item->Width, Frame.Item->Height, Depth};
    // The palette has 1 << Depth entries of 4 bytes. With 8 bits the pixels start at 54 + 1024 =
    // 1078.
    const auto Rows = RowsOf(Format, Bytes(Bmp.begin() + 54 + (4 << Depth), Bmp.end()));
    std::vector<std::array<int, 3>> Pixels;
    for (const auto& Row : Rows)
        for (int Index : Row) {
            // Palette entries hold blue first, so the bytes are taken in reverse to give red,
            // green, blue.
            const std::uint8_t* Q = Bmp.data() + 54 + 4 * Index;
            Pixels.push_back({Q[2], Q[1], Q[0]});
        }
    return Pixels;
}

// Checks every frame against ImageMagick's own decoding: colours where it is opaque, our transparent colour where
// it is see-through.
void ExpectSamePixels(const std::string& Path, TGIFFile& File) {
    for (std::size_t I = 0; I < File.Frames.size(); ++I) {
        TGIFFrameBase& Frame = *File.Frames[I];
        // The index in brackets picks one frame, and the single quotes keep the shell from reading
        // it as a pattern. The output is four bytes a pixel: red, green, blue and opacity.
        const std::string Rgba = Run("convert '" + Path + "[" + std::to_string(I) + "]' -depth 8 rgba:-");
        const auto Ours = FramePixels(Frame);
        // This also catches a command that failed, whose output is too short. It must be fatal,
        // because the loop below indexes Rgba by our pixel count.
        ASSERT_EQ(Rgba.size(), Ours.size() * 4) << Path << " frame " << I;
        for (std::size_t P = 0; P < Ours.size(); ++P) {
            const auto* Theirs = reinterpret_cast<const std::uint8_t*>(Rgba.data() + 4 * P);
            // Opacity 0 means see-through. The colour ImageMagick gives there is not compared;
            // ours has to be the frame's TransparentColor.
            if (Theirs[3] == 0) {
                EXPECT_EQ(RGBToColor(static_cast<std::uint8_t>(Ours[P][0]), static_cast<std::uint8_t>(Ours[P][1]),
                                     static_cast<std::uint8_t>(Ours[P][2])),
                          Frame.TransparentColor)
                    << Path << " frame " << I << " pixel " << P;
                continue;
            }
            EXPECT_EQ(Ours[P], (std::array<int, 3>{Theirs[0], Theirs[1], Theirs[2]}))
                << Path << " frame " << I << " pixel " << P;
        }
    }
}

struct TIdentified {
    int Frames = 0;
    std::vector<std::string> Lines; // per frame: "width height delay interlace"
    std::string Comment;
    std::string Iterations;
};

TIdentified Identify(const std::string& Path) {
    TIdentified Result;
    // The escaped \\n reaches identify as \n, which it turns into a line break after each frame,
    // so the number of lines is the number of frames.
    std::istringstream Lines(Run("identify -format '%w %h %T %[interlace]\\n' '" + Path + "'"));
    for (std::string Line; std::getline(Lines, Line);)
        Result.Lines.push_back(Line);
    Result.Frames = static_cast<int>(Result.Lines.size());
    Result.Comment = Run("identify -format '%c' '" + Path + "[0]'");
    // The loop count is taken from the verbose report by its label. The 12 skipped characters are
    // the length of "Iterations: ".
    std::istringstream Verbose(Run("identify -verbose '" + Path + "[0]'"));
    for (std::string Line; std::getline(Verbose, Line);)
        if (const auto At = Line.find("Iterations: "); At != std::string::npos)
            Result.Iterations = Line.substr(At + 12);
    return Result;
}

TEST_F(GIFImageMagick, ReadsFilesImageMagickWrote) {
    // Delays are given to convert in hundredths, so 25 is expected as 250 ms. With -loop 4 the
    // repeat count is 3, as the first showing is not a repeat. "local.gif" gets neither option and
    // is still expected to loop, with count 0.
    const struct {
        const char* Name;
        const char* Arguments;
        int Frames;
        bool Interlaced;
        bool Transparent;
        bool LocalColors; // of the last frame
        int Interval;     // of the first frame, ms
        int RepeatCount;  // -1: not looping; ImageMagick's loop count includes the first showing
    } Cases[] = {
        {"single.gif", "-size 7x5 gradient:red-blue -colors 8", 1, false, false, false, 0, -1},
        {"animated.gif", "-delay 25 -loop 4 -size 6x4 xc:red -size 6x4 gradient:blue-yellow -colors 16", 2, false,
         false, true, 250, 3},
        {"transparent.gif", "-size 8x8 gradient:white-black -colors 8 -transparent white", 1, false, true, false, 0,
         -1},
        {"interlaced.gif", "-size 9x13 gradient:red-blue -colors 16 -interlace GIF", 1, true, false, false, 0, -1},
        {"local.gif", "-size 4x4 xc:green -size 4x4 xc:purple", 2, false, false, true, 0, 0},
    };
    for (const auto& C : Cases) {
        const std::string Path = PathOf(C.Name);
        ASSERT_EQ(std::system(("convert " + std::string(C.Arguments) + " '" + Path + "'").c_str()), 0) << C.Name;
        TGIFFile File;
        ReadGif(File, Load(C.Name));
        ASSERT_EQ(static_cast<int>(File.Frames.size()), C.Frames) << C.Name;
        EXPECT_EQ(File.Frames[0]->Interlaced, C.Interlaced) << C.Name;
        EXPECT_EQ(File.Frames[0]->TransparentColor != clNone, C.Transparent) << C.Name;
        EXPECT_EQ(File.Frames.back()->LocalColors, C.LocalColors) << C.Name;
        EXPECT_EQ(File.Frames[0]->AnimateInterval, C.Interval) << C.Name;
        // Folds two fields into one number, so that a file that does not loop cannot pass for one
        // with a repeat count of 0.
        EXPECT_EQ(File.Looping ? File.RepeatCount : -1, C.RepeatCount) << C.Name;
        ExpectSamePixels(Path, File);

        // Written back unchanged, ImageMagick sees the same pictures.
        TMemoryStream Out;
        File.WriteStream(Out, false);
        Save("back.gif", BytesOf(Out));
        // Size, delay and interlacing are compared as ImageMagick reports them for both files, so
        // no expected text is needed here.
        EXPECT_EQ(Identify(PathOf("back.gif")).Lines, Identify(Path).Lines) << C.Name;
        // The written copy is held against the frames read from the original, which would reveal a
        // colour or pixel changed on the way out.
        ExpectSamePixels(PathOf("back.gif"), File);
    }
}

TEST_F(GIFImageMagick, ImageMagickReadsFilesWrittenHere) {
    std::vector<std::vector<int>> Rows(6, std::vector<int>(10));
    // Diagonal stripes of the values 0, 1 and 2, so that a shifted, swapped or flipped row changes
    // the picture.
    for (int Y = 0; Y < 6; ++Y)
        for (int X = 0; X < 10; ++X)
            Rows[Y][X] = (X + Y) % 3;
    TGIFFile File;
    File.Frames.push_back(std::make_unique<TBmpFrame>(&File, MakeBmp(8, {0x0000FF, 0x00FF00, 0xFF0000}, Rows)));
    File.Frames.push_back(std::make_unique<TBmpFrame>(&File, MakeBmp(4, {0xFFFFFF, 0x000000, 0x808080}, Rows)));
    File.Frames.push_back(std::make_unique<TBmpFrame>(&File, MakeBmp(1, {0x000000, 0x00FFFF}, Rows)));
    // 120 ms and 50 ms are written as 12 and 5 hundredths, the third number in the lines expected
    // below.
    File.Frames[0]->AnimateInterval = 120;
    File.Frames[1]->AnimateInterval = 50;
    File.Frames[1]->TransparentColor = 0x808080;
    File.Looping = true;
    File.RepeatCount = 3;
    // ImageMagick keeps only comments that come before an image, as a frame's comment does; the image comment
    // follows the last image.
    File.Frames[0]->ForceComment()->Add(std::string(300, 'q'));
    TMemoryStream Out;
    File.WriteStream(Out, false);
    const std::string Path = PathOf("ours.gif");
    Save("ours.gif", BytesOf(Out));

    const TIdentified Seen = Identify(Path);
    ASSERT_EQ(Seen.Frames, 3);
    EXPECT_EQ(Seen.Lines[0], "10 6 12 None");
    EXPECT_EQ(Seen.Lines[1], "10 6 5 None");
    // RepeatCount is 3, and ImageMagick adds the first showing.
    EXPECT_EQ(Seen.Iterations, "4");
    EXPECT_EQ(Seen.Comment, std::string(300, 'q'));
    ExpectSamePixels(Path, File);
}

} // namespace
