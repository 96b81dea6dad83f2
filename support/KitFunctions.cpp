// Version numbers of files and a path shortened to a pixel width.
#include "support/KitFunctions.h"

#include "platform/win/Graphics.h"
#include "support/RtlFileUtilsWin32.h"
#include "support/RtlStrings.h"

#include <vector>

namespace {

// The longest beginning of the folder part that fits before "..." and the file name. The system's own
// shortening gives up on long paths (Wine's looks at their first kilobyte only); this finishes its work.
AnsiString CutFolders(std::string_view Path, TCanvas* Canvas, int MaxWidth) {
    const std::size_t Slash = Path.rfind('\\');
    if (Slash == std::string_view::npos)
        return AnsiString(Path);
    const std::string_view Folders = Path.substr(0, Slash);
    const AnsiString Tail = "..." + AnsiString(Path.substr(Slash));
    std::size_t Fits = 0;
    std::size_t Wider = Folders.size() + 1;
    while (Wider - Fits > 1) {
        const std::size_t Keep = (Fits + Wider) / 2;
        if (Canvas->TextWidth(AnsiString(Folders.substr(0, Keep)) + Tail) <= MaxWidth)
            Fits = Keep;
        else
            Wider = Keep;
    }
    return AnsiString(Folders.substr(0, Fits)) + Tail;
}

} // namespace

unsigned GetFileVersionNumber(std::string_view FileName) {
    VS_FIXEDFILEINFO Info{};
    return GetFixedFileInfo(FileName, Info) ? Info.dwFileVersionMS : 0;
}

unsigned GetShellVersion() {
    static unsigned Version = 0;
    if (Version == 0)
        Version = GetFileVersionNumber("shell32.dll");
    return Version;
}

AnsiString ShortenPathToWidth(std::string_view Path, TCanvas* Canvas, int MaxWidth) {
    RECT Bounds{0, 0, MaxWidth, Canvas->TextHeight("Wq")};
    // DrawText writes the shortened path into the buffer and may write up to four characters past the
    // text's end; the buffer takes the whole path, however long.
    std::vector<char> Buffer(Path.begin(), Path.end());
    Buffer.resize(Path.size() + 5, '\0');
    const int Height = ::DrawTextA(Canvas->Handle(), Buffer.data(), static_cast<int>(Path.size()), &Bounds,
                                   DT_SINGLELINE | DT_CALCRECT | DT_NOPREFIX | DT_PATH_ELLIPSIS | DT_MODIFYSTRING);
    if (Height <= 0)
        return AnsiString(Path);
    const AnsiString Result = CutAtZero(std::string_view(Buffer.data(), Buffer.size()));
    return Canvas->TextWidth(Result) <= MaxWidth ? Result : CutFolders(Path, Canvas, MaxWidth);
}
