// Long and short path names as the file system reports them.
#pragma once

#include "platform/core/Types.h"

#include <string_view>

// The long name of the path's last part; a drive ("C:", "C:\") and a path that is not found come back unchanged.
AnsiString LongNameOf(std::string_view Path);
// The full path with every part in its long form; a part that is not found keeps the text it has.
AnsiString ToLongPath(std::string_view Path);
// The short (8.3) form, or the path unchanged when the system has none.
AnsiString ToShortPath(std::string_view Path);
