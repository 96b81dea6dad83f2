// Path routines of the shell support library.
#include "support/RtlFileUtils.h"

AnsiString AddTrailingBackslash(std::string_view Path) {
    AnsiString Result(Path);
    if (Result.empty() || Result.back() != '\\')
        Result += '\\';
    return Result;
}
