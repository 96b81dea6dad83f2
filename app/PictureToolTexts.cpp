// Picture tool texts: the palette's arithmetic, the colour and image tags, and picture addresses built segment by
// segment so that a file name can never be read as a delimiter of the address.
#include "app/PictureToolTexts.h"

#include "app/ShellCommands.h"

#include <algorithm>
#include <cctype>

namespace {

constexpr int WebSafeStep = 51;

// What a path segment may hold besides the unreserved characters (RFC 3986); "&" is escaped too, so the address
// needs no entity inside an HTML attribute.
constexpr char kSegmentKept[] = "!$'()*+,;=:@";

// A Windows path taken apart: its root ("C:" or "\\server\share" as written, empty for a path without one) and
// the names below it.
struct TPathParts {
    AnsiString Root;
    bool Unc = false;
    std::vector<AnsiString> Names;
};

bool IsSeparator(char C) noexcept {
    return C == '\\' || C == '/';
}

std::vector<AnsiString> SplitNames(std::string_view Text) {
    std::vector<AnsiString> Names;
    std::size_t Start = 0;
    for (std::size_t I = 0; I <= Text.size(); ++I)
        if (I == Text.size() || IsSeparator(Text[I])) {
            if (I > Start)
                Names.emplace_back(Text.substr(Start, I - Start));
            Start = I + 1;
        }
    return Names;
}

TPathParts SplitPath(const AnsiString& Path) {
    TPathParts Parts;
    if (Path.size() >= 2 && Path[1] == ':' && std::isalpha(static_cast<unsigned char>(Path[0]))) {
        Parts.Root = Path.substr(0, 2);
        Parts.Names = SplitNames(std::string_view(Path).substr(2));
    } else if (Path.size() >= 2 && IsSeparator(Path[0]) && IsSeparator(Path[1])) {
        std::vector<AnsiString> Names = SplitNames(Path);
        Parts.Unc = true;
        // The server and the share make the root.
        const std::size_t RootNames = std::min<std::size_t>(2, Names.size());
        for (std::size_t I = 0; I < RootNames; ++I)
            Parts.Root += "/" + Names[I];
        Parts.Names.assign(Names.begin() + static_cast<std::ptrdiff_t>(RootNames), Names.end());
    } else {
        Parts.Names = SplitNames(Path);
    }
    return Parts;
}

// Windows compares names without regard to the case of ASCII letters.
bool SameName(const AnsiString& A, const AnsiString& B) {
    return std::equal(A.begin(), A.end(), B.begin(), B.end(), [](char X, char Y) {
        return std::tolower(static_cast<unsigned char>(X)) == std::tolower(static_cast<unsigned char>(Y));
    });
}

AnsiString EncodedNames(const std::vector<AnsiString>& Names, std::size_t From) {
    AnsiString Text;
    for (std::size_t I = From; I < Names.size(); ++I)
        Text += (I > From ? "/" : "") + PercentEncode(Names[I], kSegmentKept);
    return Text;
}

AnsiString FileAddress(const TPathParts& Picture) {
    if (Picture.Root.empty())
        return EncodedNames(Picture.Names, 0);
    // A drive path gets an empty host ("file:///C:/..."), a share its server as host ("file://server/share/...").
    const AnsiString Root =
        Picture.Unc ? "//" + EncodedNames(SplitNames(Picture.Root), 0) : "///" + PercentEncode(Picture.Root, ":");
    return "file:" + Root + "/" + EncodedNames(Picture.Names, 0);
}

} // namespace

int WebSafeCellAt(int X, int Y) noexcept {
    const int Cell = std::max(Y, 0) / WebSafeCellSide * WebSafeCellsPerRow + std::max(X, 0) / WebSafeCellSide;
    return std::min(Cell, WebSafeColorCount - 1);
}

TColor WebSafeColor(int Cell) noexcept {
    const int Red = Cell / 36 * WebSafeStep;
    const int Green = Cell % 36 / 6 * WebSafeStep;
    const int Blue = Cell % 6 * WebSafeStep;
    return RGBToColor(static_cast<unsigned char>(Red), static_cast<unsigned char>(Green),
                      static_cast<unsigned char>(Blue));
}

TTagPair WebColorTags(TWebColorUse Use, const AnsiString& ColorText) {
    switch (Use) {
    case TWebColorUse::FontColor:
        return {"<font color=\"" + ColorText + "\">", "</font>"};
    case TWebColorUse::Foreground:
        return {"color:" + ColorText, ""};
    case TWebColorUse::Background:
        return {"background-color:" + ColorText, ""};
    }
    return {};
}

TTagPair ImageViewerTags(const AnsiString& Path, TPictureSize Size) {
    return {"<img src=\"file:///" + Path + "\" width=\"" + IntToStr(Size.Width) + "\" height=\"" +
                IntToStr(Size.Height) + "\" border=\"0\" alt=\"",
            "\">"};
}

AnsiString PictureAddress(const AnsiString& Path, const AnsiString& DocumentFolder) {
    const TPathParts Picture = SplitPath(Path);
    const TPathParts Folder = SplitPath(DocumentFolder);
    if (DocumentFolder.empty() || Picture.Root.empty() || !SameName(Picture.Root, Folder.Root))
        return FileAddress(Picture);
    std::size_t Shared = 0;
    // The file's own name is never a folder the page could share.
    while (Shared < Folder.Names.size() && Shared + 1 < Picture.Names.size() &&
           SameName(Folder.Names[Shared], Picture.Names[Shared]))
        ++Shared;
    AnsiString Address;
    for (std::size_t Up = Shared; Up < Folder.Names.size(); ++Up)
        Address += "../";
    return Address + EncodedNames(Picture.Names, Shared);
}

AnsiString BuildAlbumText(const std::vector<AnsiString>& Addresses) {
    AnsiString Text = "<TABLE>\r";
    for (const AnsiString& Address : Addresses)
        Text += "<TR><TD><IMG SRC=\"" + Address + "\">\r";
    return Text + "</TABLE>";
}
