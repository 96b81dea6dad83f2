// File-name routines of the component library over FindFirstFile.
#include "support/KitFileUtilWin32.h"

#include "platform/win/WinApi.h"

namespace {

// FindFirstFileA accepts wildcards, so a pattern gives the name of its first match, and the result
// carries no folder.
AnsiString FoundName(std::string_view FileName, bool PreferShort) {
    WIN32_FIND_DATAA Data{};
    const HANDLE Find = ::FindFirstFileA(AnsiString(FileName).c_str(), &Data);
    if (Find == INVALID_HANDLE_VALUE)
        return {};
    ::FindClose(Find);
    const AnsiString Long = Data.cFileName;
    // Empty when the file has no separate 8.3 name; ShortFileName then gives the long one.
    const AnsiString Short = Data.cAlternateFileName;
    if (PreferShort)
        return Short.empty() ? Long : Short;
    return Long.empty() ? Short : Long;
}

} // namespace

AnsiString LongFileName(std::string_view FileName) {
    return FoundName(FileName, false);
}

AnsiString ShortFileName(std::string_view FileName) {
    return FoundName(FileName, true);
}
