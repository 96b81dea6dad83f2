// Stands in for a browser, a help viewer or a mail program in the shell tests: appends the command line it was
// started with and its current folder, one line each, to the file named by QUILL_RECORD_FILE.
#include <windows.h>

#include <cstdio>

int main() {
    char RecordFile[MAX_PATH] = {};
    if (!::GetEnvironmentVariableA("QUILL_RECORD_FILE", RecordFile, MAX_PATH))
        return 1;
    char Folder[MAX_PATH] = {};
    ::GetCurrentDirectoryA(MAX_PATH, Folder);
    // Several starts may record at once: the file is opened for each record and written in one call.
    std::FILE* File = std::fopen(RecordFile, "ab");
    if (!File)
        return 1;
    std::fprintf(File, "%s\n%s\n", ::GetCommandLineA(), Folder);
    std::fclose(File);
    return 0;
}
