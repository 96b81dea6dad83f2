// Long and short path names.
#include "controls/CtlLFName.h"

#include "platform/core/Files.h"
#include "platform/win/WinApi.h"

#include <optional>

namespace {

// The long name the file system gives the last part of Path, when it finds it.
std::optional<AnsiString> FoundLongName(std::string_view Path) {
    // A wildcard would find some other entry.
    if (Path.find_first_of("*?") != std::string_view::npos)
        return std::nullopt;
    WIN32_FIND_DATAA Data{};
    const AnsiString Text(Path);
    HANDLE Find = ::FindFirstFileA(Text.c_str(), &Data);
    if (Find == INVALID_HANDLE_VALUE)
        return std::nullopt;
    ::FindClose(Find);
    return AnsiString(Data.cFileName);
}

} // namespace

AnsiString LongNameOf(std::string_view Path) {
    if (Path.size() < 4 && Path.size() > 1 && Path[1] == ':')
        return AnsiString(Path);
    return FoundLongName(Path).value_or(AnsiString(Path));
}

AnsiString ToLongPath(std::string_view Path) {
    AnsiString Remaining = ExpandFileName(Path);
    if (Remaining.size() <= 3)
        return Remaining;
    if (Remaining.back() == '\\')
        Remaining.pop_back();
    AnsiString Result;
    while (Remaining.size() > 3) {
        const std::size_t Cut = Remaining.rfind('\\');
        // A text that would not get shorter (no delimiter left) goes in front as it is.
        if (Cut == AnsiString::npos)
            break;
        const AnsiString LastPart = Remaining.substr(Cut + 1);
        Result = "\\" + FoundLongName(Remaining).value_or(LastPart) + Result;
        Remaining.resize(Cut);
    }
    return Remaining + Result;
}

AnsiString ToShortPath(std::string_view Path) {
    const AnsiString Text(Path);
    char Buffer[MAX_PATH + 1];
    const DWORD Length = ::GetShortPathNameA(Text.c_str(), Buffer, sizeof(Buffer));
    if (Length == 0 || Length >= sizeof(Buffer))
        return Text;
    return AnsiString(Buffer, Length);
}
