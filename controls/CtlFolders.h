// Folders as the file-system controls read and show them: the sub-folders of a folder, whether it has any, a
// folder shortened to a label's width, and the names a folder may not take.
#pragma once

#include "platform/core/Types.h"

#include <string_view>
#include <vector>

class TFont;
class TLabel;

// The sub-folders of Folder (ending in "\") with the attributes asked for ("." and ".." left out), ordered
// without regard to case.
std::vector<AnsiString> SubFolderNames(const AnsiString& Folder, int Attributes);
// Folder (ending in "\") holds at least one sub-folder with the attributes asked for; it stops at the first.
bool HasSubFolder(const AnsiString& Folder, int Attributes);

// Path shortened with "..." in place of its first folders (then of the drive) until it fits MaxWidth in Font.
AnsiString MinimizedPath(const AnsiString& Path, TFont* Font, int MaxWidth);
// Shows Folder in Label (when there is one), shortened to the label's width, or to ListWidth when the label
// sizes itself.
void ShowFolderInLabel(TLabel* Label, const AnsiString& Folder, int ListWidth);

// "The %s directory does not exist" for Path.
AnsiString DirectoryMissingMessage(const AnsiString& Path);
// A folder name the file system would take as a path or refuse: it holds one of \ / : * ? " < > |.
bool IsInvalidFolderName(std::string_view Name) noexcept;
// What renaming a folder to such a name shows.
extern const char* const InvalidFolderNameMessage;
