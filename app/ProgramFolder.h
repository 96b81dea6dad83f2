// Where the program's data lives: the program folder, whose sub-folders hold the settings and data files, and
// the main settings file in it. A test puts a folder of its own in place for a scope.
#pragma once

#include "platform/core/Types.h"

// The folder the data folders live in (with its trailing backslash): the program file's folder unless a test
// put its own in place for a scope.
AnsiString ProgramFolder();
// The settings file "ini\quillverse.ini" under the program folder.
AnsiString SettingsFile();

// Makes Folder the program folder until the scope ends; scopes nest.
class TProgramFolderScope {
public:
    explicit TProgramFolderScope(const AnsiString& Folder);
    ~TProgramFolderScope();
    TProgramFolderScope(const TProgramFolderScope&) = delete;
    TProgramFolderScope& operator=(const TProgramFolderScope&) = delete;

private:
    AnsiString fPrevious;
};
