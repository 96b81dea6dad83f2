// Reading, marking and showing folders for the file-system controls.
#include "controls/CtlFolders.h"

#include "controls/CtlDrives.h"
#include "platform/core/Files.h"
#include "platform/core/Format.h"
#include "platform/win/ExtCtrls.h"
#include "platform/win/Graphics.h"
#include "platform/win/StdCtrls.h"

#include <algorithm>

namespace {

// Every folder but a root lists itself as "." and its parent as "..", so without these tests
// HasSubFolder would find a sub-folder in an empty folder.
bool IsSubFolder(const TSearchRec& Found) {
    return (Found.Attr & faDirectory) && Found.Name != "." && Found.Name != "..";
}

// Calls Take with every sub-folder of Folder until it answers false.
template <class TTake> void ForEachSubFolder(const AnsiString& Folder, int Attributes, TTake Take) {
    TNoCriticalErrors Quiet;
    TSearchRec Found;
    // The pattern is simply appended, so Folder must end in "\": "C:\Docs" would search the root
    // for names that begin with "Docs".
    for (int Status = FindFirst(Folder + "*.*", Attributes, Found); Status == 0; Status = FindNext(Found))
        if (IsSubFolder(Found) && !Take(Found.Name))
            break;
    // Reached both at the end of the listing and when Take stops it early, so the search handle is
    // released either way.
    FindClose(Found);
}

} // namespace

std::vector<AnsiString> SubFolderNames(const AnsiString& Folder, int Attributes) {
    std::vector<AnsiString> Names;
    ForEachSubFolder(Folder, Attributes, [&](const AnsiString& Name) {
        Names.push_back(Name);
        return true;
    });
    // The names come in whatever order the file system keeps them, so they are sorted once all are
    // collected.
    std::sort(Names.begin(), Names.end(),
              [](const AnsiString& A, const AnsiString& B) { return ::lstrcmpiA(A.c_str(), B.c_str()) < 0; });
    return Names;
}

bool HasSubFolder(const AnsiString& Folder, int Attributes) {
    bool Found = false;
    ForEachSubFolder(Folder, Attributes, [&](const AnsiString&) {
        Found = true;
        return false;
    });
    return Found;
}

// Shortens from the left, a folder at a time. "C:\One\Two\a.txt" becomes "C:\...\Two\a.txt", then
// "C:\...\a.txt", and last "...\a.txt" without the drive.
AnsiString MinimizedPath(const AnsiString& Path, TFont* Font, int MaxWidth) {
    HDC DC = ::GetDC(nullptr);
    const TScopeGuard Release([DC] { ::ReleaseDC(nullptr, DC); });
    // Declared after Release, so it is undone first and the font has left the DC before the DC is
    // given back.
    const TSelectedObject Selected(DC, Font->Handle());
    auto Fits = [&](const AnsiString& Text) {
        SIZE Size{};
        ::GetTextExtentPoint32A(DC, Text.c_str(), static_cast<int>(Text.size()), &Size);
        return Size.cx <= MaxWidth;
    };
    AnsiString Drive = ExtractFileDrive(Path);
    AnsiString Folder = ExtractFilePath(Path).substr(Drive.size());
    const AnsiString Name = ExtractFileName(Path);
    AnsiString Result = Path;
    while (!Fits(Result)) {
        if (Folder == "\\...\\" && !Drive.empty()) {
            Drive.clear();
            Folder = "...\\";
        } else if (Folder.empty() || Folder == "...\\") {
            // The file name is never cut, so the result may still be wider than MaxWidth.
            break;
        } else {
            // Skips the five characters of a "\...\" already in front, so that the next real
            // folder is dropped and not the dots.
            const std::size_t Next = Folder.find('\\', Folder.compare(0, 5, "\\...\\") == 0 ? 5 : 1);
            Folder = Next == AnsiString::npos || Next + 1 >= Folder.size() ? AnsiString("\\...\\")
                                                                           : "\\...\\" + Folder.substr(Next + 1);
        }
        Result = Drive + Folder + Name;
    }
    return Result;
}

// The width of a label that sizes itself follows its caption and so cannot serve as the limit.
void ShowFolderInLabel(TLabel* Label, const AnsiString& Folder, int ListWidth) {
    if (Label)
        Label->SetCaption(MinimizedPath(Folder, Label->Font(), Label->AutoSize() ? ListWidth : Label->Width()));
}

AnsiString DirectoryMissingMessage(const AnsiString& Path) {
    return Format("The %s directory does not exist", {Path});
}

// Lists the same nine characters that IsInvalidFolderName looks for; change both together.
const char* const InvalidFolderNameMessage =
    "A directory name cannot contain any of the following characters:\n\\ / : * ? \" < > |";

bool IsInvalidFolderName(std::string_view Name) noexcept {
    // Looks at characters only, so an empty name answers false.
    return Name.find_first_of("\\/:*?\"<>|") != std::string_view::npos;
}
