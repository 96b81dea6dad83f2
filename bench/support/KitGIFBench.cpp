// GIF decode and encode of a 1,000 x 1,000 animated GIF of 10 frames, beside ImageMagick on the same file.
// The file is made here from fixed patterns (smooth gradients with some noise, 256 colours, a global table);
// ImageMagick reads and writes it through `convert`, timed as whole processes (start-up included).
#include "support/KitGIFFile.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>

namespace {

constexpr int Side = 1000;
constexpr int FrameCount = 10;

using Bytes = std::vector<std::uint8_t>;

// An 8-bit BMP file image of frame F: a moving diagonal gradient, rings, and noise in one pixel of eight.
Bytes FrameBmp(int F) {
    // BMP rows are padded to a multiple of four bytes. A side of 1000 needs no padding, but
    // another value of Side might.
    const std::size_t Row = (Side + 3) & ~3;
    // The 14-byte file header and 40-byte info header come first, then 256 palette entries of four
    // bytes, then the pixels: 1,001,078 bytes in all. The vector starts zeroed, so header fields
    // not set below, such as the compression, are 0.
    Bytes Bmp(54 + 1024 + Row * Side);
    // Stores V lowest byte first, as BMP requires, whatever the byte order of the machine.
    auto Put32 = [&](std::size_t At, std::uint32_t V) {
        for (int I = 0; I < 4; ++I)
            Bmp[At + I] = static_cast<std::uint8_t>(V >> 8 * I);
    };
    Bmp[0] = 'B';
    Bmp[1] = 'M';
    Put32(2, static_cast<std::uint32_t>(Bmp.size()));
    Put32(10, 54 + 1024);
    Put32(14, 40);
    Put32(18, Side);
    // A positive height means that the rows are stored bottom-up, so Y counts from the lower edge
    // of the picture.
    Put32(22, Side);
    Bmp[26] = 1;
    Bmp[28] = 8;
    // Palette entries are blue, green, red and an unused zero. The red value wraps at 256: entry
    // 37 gives 259, stored as 3. The palette does not depend on F, so all frames share it.
    for (int I = 0; I < 256; ++I) {
        Bmp[54 + 4 * I] = static_cast<std::uint8_t>(I);
        Bmp[54 + 4 * I + 1] = static_cast<std::uint8_t>(255 - I);
        Bmp[54 + 4 * I + 2] = static_cast<std::uint8_t>(I * 7);
    }
    // Each frame starts from another seed, so the noise differs between frames yet is the same in
    // every run.
    std::uint32_t Noise = 12345 + F;
    for (int Y = 0; Y < Side; ++Y)
        for (int X = 0; X < Side; ++X) {
            Noise = Noise * 1103515245 + 12345;
            // The centre of the rings moves 20 rows per frame, from Y = 500 in frame 0 to Y = 320
            // in frame 9.
            const int Dx = X - 500, Dy = Y - 500 + 20 * F;
            int V = (X + Y + 8 * F) / 8 + (Dx * Dx + Dy * Dy) / 4000;
            if ((Noise >> 16) % 8 == 0)
                V += static_cast<int>(Noise >> 24) % 16;
            // The cast keeps the low eight bits, so the pattern wraps through the palette. In
            // frame 0 the pixel at (0, 0) gets 0 + 500000 / 4000 = 125 before noise; a sum of 258
            // would become 2.
            Bmp[54 + 1024 + Y * Row + X] = static_cast<std::uint8_t>(V);
        }
    return Bmp;
}

const std::vector<Bytes>& Frames() {
    // The frames are built on the first call and kept, so later calls cost the encoder's timing
    // next to nothing.
    static const std::vector<Bytes> All = [] {
        std::vector<Bytes> Result;
        for (int F = 0; F < FrameCount; ++F)
            Result.push_back(FrameBmp(F));
        return Result;
    }();
    return All;
}

// Builds a new file object on every call, so no encoded frame carries over from one timed pass to
// the next. The result is copied out because Out ends with the function.
Bytes EncodeAll() {
    TGIFFile File;
    File.Looping = true;
    File.RepeatCount = 0;
    for (const Bytes& Bmp : Frames()) {
        File.Frames.push_back(std::make_unique<TGIFFrameBase>(&File));
        File.Frames.back()->AnimateInterval = 100;
        File.Frames.back()->EncodeBmpFile(Bmp.data(), Bmp.size());
    }
    TMemoryStream Out;
    File.WriteStream(Out, false);
    const auto* P = static_cast<const std::uint8_t*>(Out.Memory());
    return Bytes(P, P + Out.Size());
}

std::filesystem::path WorkFile(const char* Name) {
    // The folder is made once per process; create_directories accepts one left by an earlier run.
    static const std::filesystem::path Dir = [] {
        auto D = std::filesystem::temp_directory_path() / "quill-gif-bench";
        std::filesystem::create_directories(D);
        return D;
    }();
    return Dir / Name;
}

const std::filesystem::path& GifFile() {
    static const std::filesystem::path Path = [] {
        const Bytes Gif = EncodeAll();
        const auto P = WorkFile("anim.gif");
        // The temporary stream is destroyed at the end of this statement, which flushes and closes
        // the file before anyone gets its path.
        std::ofstream(P, std::ios::binary).write(reinterpret_cast<const char*>(Gif.data()), Gif.size());
        return P;
    }();
    return Path;
}

void BM_DecodeAllFrames(benchmark::State& State) {
    std::ifstream In(GifFile(), std::ios::binary);
    // The extra parentheses around the first argument keep this from being parsed as a function
    // declaration.
    const Bytes Gif((std::istreambuf_iterator<char>(In)), std::istreambuf_iterator<char>());
    for (auto _ : State) {
        TMemoryStream Source;
        Source.WriteBuffer(Gif.data(), static_cast<int>(Gif.size()));
        // Writing left the position at the end, so it must go back to 0 before reading.
        Source.SetPosition(0);
        TGIFFile File;
        File.ReadStream(Source.Size(), Source, false);
        // Each frame is asked for its bitmap, so the time covers the pixels of all ten frames as
        // well as the reading of the file.
        for (const auto& F : File.Frames)
            benchmark::DoNotOptimize(F->DecodeBmpFile().size());
    }
    State.counters["file_bytes"] = static_cast<double>(Gif.size());
}
BENCHMARK(BM_DecodeAllFrames)->Unit(benchmark::kMillisecond);

void BM_EncodeAllFrames(benchmark::State& State) {
    // Builds the source frames before the loop; otherwise the first timed pass would include
    // drawing them.
    Frames();
    for (auto _ : State)
        benchmark::DoNotOptimize(EncodeAll().size());
}
BENCHMARK(BM_EncodeAllFrames)->Unit(benchmark::kMillisecond);

// One ImageMagick command timed as a process; skipped when `convert` is not installed.
void TimeCommand(benchmark::State& State, const std::string& Command) {
    if (std::system("command -v convert >/dev/null 2>&1") != 0) {
        State.SkipWithError("ImageMagick (convert) is not installed");
        // SkipWithError only marks the run and does not leave the function, hence the return.
        return;
    }
    for (auto _ : State) {
        const auto Start = std::chrono::steady_clock::now();
        if (std::system(Command.c_str()) != 0) {
            State.SkipWithError(("failed: " + Command).c_str());
            return;
        }
        // Reports the wall time of the child process. It counts only because the benchmarks using
        // this function are registered with UseManualTime.
        State.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - Start).count());
    }
}

// Decoding: every frame read, nothing written.
void BM_ImageMagickDecode(benchmark::State& State) {
    // Building the command calls GifFile, so the GIF exists before timing starts. The quotes allow
    // spaces in the temporary path.
    TimeCommand(State, "convert '" + GifFile().string() + "' null:");
}
BENCHMARK(BM_ImageMagickDecode)->UseManualTime()->Unit(benchmark::kMillisecond);

// Encoding from ImageMagick's own format (same palette frames), less the reading of that format.
void BM_ImageMagickEncodeFromMiff(benchmark::State& State) {
    const std::string Miff = WorkFile("anim.miff").string();
    if (std::system(("convert '" + GifFile().string() + "' '" + Miff + "' 2>/dev/null").c_str()) != 0)
        State.SkipWithError("ImageMagick (convert) is not installed");
    // This time includes reading the MIFF file; subtract the result of BM_ImageMagickReadMiff to
    // get the encoding alone.
    TimeCommand(State, "convert '" + Miff + "' '" + WorkFile("im.gif").string() + "'");
}
BENCHMARK(BM_ImageMagickEncodeFromMiff)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_ImageMagickReadMiff(benchmark::State& State) {
    // Reads the file that BM_ImageMagickEncodeFromMiff creates, so that benchmark has to run
    // first; the order of registration sees to it.
    TimeCommand(State, "convert '" + WorkFile("anim.miff").string() + "' null:");
}
BENCHMARK(BM_ImageMagickReadMiff)->UseManualTime()->Unit(benchmark::kMillisecond);

} // namespace
