// A plug-in library of the tests, built once per behaviour: QUILL_PLUGIN_NAME and QUILL_PLUGIN_TYPE are its
// answers, QUILL_PLUGIN_ACTION what its run does: "record" appends a line to the file named by the environment
// variable QUILL_PLUGIN_RECORD (name, type, the object's address and how often this load of the library ran),
// "throw" raises a C++ exception, "fault" writes through a null pointer. Without QUILL_PLUGIN_NAME the library
// has no "PluginName" export.
#include <windows.h>

#include <cstdio>
#include <cstring>
#include <stdexcept>

namespace {

// Lives as long as the library stays loaded.
int gRuns = 0;

void Record(void* Object) {
    char Path[MAX_PATH] = {};
    if (::GetEnvironmentVariableA("QUILL_PLUGIN_RECORD", Path, MAX_PATH) == 0)
        return;
    if (FILE* File = std::fopen(Path, "ab")) {
#ifdef QUILL_PLUGIN_NAME
        const char* Name = QUILL_PLUGIN_NAME;
#else
        const char* Name = "(none)";
#endif
        std::fprintf(File, "%s|%s|%p|%d\n", Name, QUILL_PLUGIN_TYPE, Object, ++gRuns);
        std::fclose(File);
    }
}

} // namespace

extern "C" {

#ifdef QUILL_PLUGIN_NAME
__declspec(dllexport) const char* PluginName() {
    return QUILL_PLUGIN_NAME;
}
#endif

__declspec(dllexport) const char* PluginType() {
    return QUILL_PLUGIN_TYPE;
}

__declspec(dllexport) void PluginExec(void* Object) {
    const char* Action = QUILL_PLUGIN_ACTION;
    if (std::strcmp(Action, "throw") == 0)
        throw std::runtime_error("the test plug-in gives up");
    if (std::strcmp(Action, "fault") == 0) {
        Record(Object);
        *static_cast<volatile int*>(nullptr) = 1;
    }
    Record(Object);
}

} // extern "C"
