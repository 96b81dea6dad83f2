// The key shortcut file's lines.
#include "app/ShortCutFile.h"

#include "app/TextTransforms.h"
#include "platform/core/Strings.h"

// Turns named shortcuts into "Name=Text" lines and reads such lines back into a list searched from
// the front, so of two lines with the same name the earlier one counts.
AnsiString FormatShortCutFile(std::span<const TShortCutLine> Lines) {
    AnsiString Text;
    for (const TShortCutLine& Line : Lines)
        if (!Line.Name.empty())
            (((Text += Line.Name) += '=') += Line.Text) += "\r\n";
    return Text;
}

TShortCutFile::TShortCutFile(std::string_view Text) {
    for (std::string_view Line : SplitLines(Text)) {
        const std::size_t Equals = Line.find('=');
        if (Equals == std::string_view::npos || Equals == 0)
            continue;
        // Only the first "=" parts the line: "Zoom=Ctrl+=" gives the name "Zoom" and the text
        // "Ctrl+=".
        fLines.push_back({AnsiString(Line.substr(0, Equals)), AnsiString(Line.substr(Equals + 1))});
    }
}

AnsiString TShortCutFile::TextOf(std::string_view Name) const {
    if (Name.empty())
        return {};
    for (const TShortCutLine& Line : fLines)
        if (SameText(Line.Name, Name))
            return Line.Text;
    return {};
}
