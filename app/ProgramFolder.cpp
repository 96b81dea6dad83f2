// The program folder and the main settings file.
#include "app/ProgramFolder.h"

#include "platform/core/Files.h"
#include "platform/win/Forms.h"

namespace {

// Derives the program folder from the executable's path unless a scope has set another, and builds
// the settings path on it; an empty override means none is set.
AnsiString gProgramFolderOverride;

} // namespace

AnsiString ProgramFolder() {
    return gProgramFolderOverride.empty() ? ExtractFilePath(Application->ExeName()) : gProgramFolderOverride;
}

AnsiString SettingsFile() {
    return ProgramFolder() + "ini\\quillverse.ini";
}

TProgramFolderScope::TProgramFolderScope(const AnsiString& Folder) : fPrevious(gProgramFolderOverride) {
    // SettingsFile appends directly, so the folder must end in a delimiter.
    gProgramFolderOverride = IncludeTrailingPathDelimiter(Folder);
}

TProgramFolderScope::~TProgramFolderScope() {
    gProgramFolderOverride = fPrevious;
}
