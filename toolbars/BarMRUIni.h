// The recent-files list's storage and captions that need no window: the numbered keys of its ini section,
// the accelerator of each entry and the comparison of file names.
#pragma once

#include "platform/core/Objects.h"

#include <string_view>

class TIniFile;
class TStrings;

// Replaces Names by the values of the keys Prefix + "1" .. Prefix + MaxItems of Section, in that order. An
// empty value is skipped; the first key that is missing ends the list, so that a section whose numbering was
// damaged (keys removed by hand, a larger MaxItems than the one that wrote it) never reads a stray later key.
void LoadMRUNames(const TIniFile& Ini, std::string_view Section, std::string_view Prefix, int MaxItems,
                  TStrings& Names);
// Writes Names as Prefix + "1" .. and deletes the keys up to Prefix + MaxItems that it has no name for. Names
// beyond MaxItems are not written.
void SaveMRUNames(TIniFile& Ini, std::string_view Section, std::string_view Prefix, int MaxItems,
                  const TStrings& Names);

// The accelerator of the entry whose key index is Key: "1".."9" for 0..8, "A".."Z" for 9..34, else '\0'.
char MRUAccelerator(int Key) noexcept;
// "&" + accelerator + " " + DisplayName with its ampersands doubled; without an accelerator the doubled name.
AnsiString MRUCaption(char Accelerator, std::string_view DisplayName);
// The index of the first name that is FileName as the system compares file names (without regard to case);
// -1 when none.
int IndexOfMRUName(const TStrings& Names, std::string_view FileName);
