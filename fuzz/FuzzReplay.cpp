// The entry of fuzz targets in builds without libFuzzer: runs the target once on every file named on the
// command line (a folder stands for the files in it), so a corpus replays as an ordinary test. Arguments
// that start with '-' are libFuzzer options and are ignored.
#include "fuzz/FuzzSupport.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

std::vector<std::filesystem::path> InputFiles(int argc, char** argv) {
    std::vector<std::filesystem::path> Files;
    for (int I = 1; I < argc; ++I) {
        const std::filesystem::path Arg = argv[I];
        if (argv[I][0] == '-')
            continue;
        if (std::filesystem::is_directory(Arg)) {
            for (const auto& Entry : std::filesystem::directory_iterator(Arg))
                if (Entry.is_regular_file())
                    Files.push_back(Entry.path());
        } else {
            Files.push_back(Arg);
        }
    }
    std::sort(Files.begin(), Files.end());
    return Files;
}

std::string FileBytes(const std::filesystem::path& File) {
    std::ifstream Stream(File, std::ios::binary);
    return {std::istreambuf_iterator<char>(Stream), std::istreambuf_iterator<char>()};
}

} // namespace

int main(int argc, char** argv) {
    const std::vector<std::filesystem::path> Files = InputFiles(argc, argv);
    if (Files.empty()) {
        std::fprintf(stderr, "usage: %s <input file or folder>...\n", argv[0]);
        return 2;
    }
    for (const auto& File : Files) {
        const std::string Bytes = FileBytes(File);
        std::fprintf(stderr, "running %s (%zu bytes)\n", File.c_str(), Bytes.size());
        LLVMFuzzerTestOneInput(reinterpret_cast<const std::uint8_t*>(Bytes.data()), Bytes.size());
    }
    std::fprintf(stderr, "%zu inputs ran\n", Files.size());
    return 0;
}
