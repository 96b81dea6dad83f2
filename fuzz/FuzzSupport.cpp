// The shared pieces of the fuzz targets: failure reports, input reading and the scratch folder.
#include "fuzz/FuzzSupport.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <system_error>
#include <unistd.h>

// Gives fuzz targets their common footing: a broken property is printed and ends the process, an
// input is used up from the front by shrinking one view, and a scratch folder named after the
// process id appears on first request. The folder goes when static objects are destroyed at normal
// exit, so it stays behind after an abort.
void FuzzFail(const char* Property, const char* File, int Line) {
    std::fprintf(stderr, "%s:%d: fuzz property broken: %s\n", File, Line, Property);
    std::abort();
}

std::string_view TFuzzInput::Line() noexcept {
    const std::size_t End = fRest.find('\n');
    const std::string_view Result = fRest.substr(0, End);
    // With no line feed End is npos, and End + 1 would wrap to 0 and leave the input unconsumed.
    fRest.remove_prefix(End == std::string_view::npos ? fRest.size() : End + 1);
    return Result;
}

std::uint8_t TFuzzInput::Byte() noexcept {
    if (fRest.empty())
        return 0;
    const auto Result = static_cast<std::uint8_t>(fRest.front());
    fRest.remove_prefix(1);
    return Result;
}

namespace {

std::filesystem::path ScratchParent() {
    std::error_code Error;
    if (std::filesystem::is_directory("/dev/shm", Error))
        return "/dev/shm";
    return std::filesystem::temp_directory_path();
}

// The folder exists as long as this object does.
class TScratchDir {
public:
    TScratchDir() : fPath((ScratchParent() / ("quill-fuzz-" + std::to_string(getpid()))).string()) {
        std::filesystem::create_directories(fPath);
    }
    ~TScratchDir() {
        // The error_code overload keeps a failed removal from throwing out of the destructor.
        std::error_code Error;
        std::filesystem::remove_all(fPath, Error);
    }
    TScratchDir(const TScratchDir&) = delete;
    TScratchDir& operator=(const TScratchDir&) = delete;

    const std::string& Path() const noexcept { return fPath; }

private:
    std::string fPath;
};

} // namespace

const std::string& FuzzScratchDir() {
    static const TScratchDir Dir;
    return Dir.Path();
}
