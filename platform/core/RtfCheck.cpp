// The rich text pre-check: one pass of the scanner, each token held against the limits and against what Wine's
// reader was seen to end the process on (fuzzing it with files of each kind): a font or style name of a thousand
// characters, a table row of more cells than it defines or than 63, and a paragraph mark straight after a row.
#include "platform/core/RtfCheck.h"

#include "platform/core/RtfScanner.h"

#include <algorithm>
#include <string>

namespace {

constexpr std::size_t LongestName = 255;
constexpr std::size_t MostCells = 63;

AnsiString Counted(std::size_t Count, const char* Unit) {
    return std::to_string(Count) + " " + Unit;
}

bool IsLineEnd(char C) noexcept {
    return C == '\r' || C == '\n';
}

// What the pass remembers between tokens.
class TCheckState {
public:
    TCheckState(std::string_view Rtf, const TRtfLimits& Limits) : fRtf(Rtf), fLimits(Limits) {}

    // The fault of the token that ends at End, or none.
    std::optional<AnsiString> Fault(const TRtfToken& Token, std::size_t End) {
        switch (Token.Kind) {
        case TRtfTokenKind::GroupOpen:
            if (++fDepth > fLimits.GroupDepth && fLimits.GroupDepth > 0)
                return "groups nested deeper than " + std::to_string(fLimits.GroupDepth) + " levels";
            fNameLength = 0;
            fNamingGroup = true;
            return std::nullopt;
        case TRtfTokenKind::GroupClose:
            fDepth -= fDepth > 0 ? 1 : 0;
            if (fDepth < fNameTableDepth)
                fNameTableDepth = 0;
            fNameLength = 0;
            fNamingGroup = false;
            return std::nullopt;
        case TRtfTokenKind::Word:
            return WordFault(Token, End);
        case TRtfTokenKind::Symbol:
            fNamingGroup = fNamingGroup && Token.Name == "*";
            if (Token.Name != "*")
                fAfterRow = false;
            return NameText(1);
        case TRtfTokenKind::Text:
            fNamingGroup = fNamingGroup && std::all_of(Token.Bytes.begin(), Token.Bytes.end(), IsLineEnd);
            return Text(Token.Bytes);
        case TRtfTokenKind::Binary:
            return std::nullopt;
        }
        return std::nullopt;
    }

private:
    std::optional<AnsiString> WordFault(const TRtfToken& Token, std::size_t End) {
        if (Token.Name.size() > fLimits.WordLetters)
            return "a control word of " + Counted(Token.Name.size(), "letters") + " (at most " +
                   std::to_string(fLimits.WordLetters) + ")";
        // More digits than any 64-bit value has leave the value at its largest, which is outside the range too.
        if (Token.HasParameter() &&
            (Token.Parameter < fLimits.SmallestParameter || Token.Parameter > fLimits.LargestParameter))
            return "the parameter of \\" + AnsiString(Token.Name) + " is out of range";
        if (fNamingGroup && (Token.Name == "fonttbl" || Token.Name == "stylesheet"))
            fNameTableDepth = fDepth;
        fNamingGroup = false;
        if (Token.Name == "bin" && Token.HasParameter()) {
            if (Token.Negative)
                return AnsiString("a binary run of a negative length");
            if (static_cast<std::uint64_t>(Token.Parameter) > fRtf.size() - End)
                return "a binary run of " + Counted(static_cast<std::size_t>(Token.Parameter), "bytes") +
                       " where the file holds " + Counted(fRtf.size() - End, "more");
        }
        return TableFault(Token);
    }

    // Cells are counted from each row's end, the cells a row defines from each row definition.
    std::optional<AnsiString> TableFault(const TRtfToken& Token) {
        if (Token.Name == "trowd") {
            fCellsDefined = 0;
        } else if (Token.Name == "cellx") {
            ++fCellsDefined;
        } else if (Token.Name == "cell") {
            ++fCells;
            if (fCells > MostCells)
                return "a table row of more than " + std::to_string(MostCells) + " cells";
            if (fCellsDefined > 0 && fCells > fCellsDefined)
                return "a table row of more cells than the " + std::to_string(fCellsDefined) + " it defines";
        } else if (Token.Name == "row") {
            fCells = 0;
            fAfterRow = true;
        } else if (Token.Name == "pard" || Token.Name == "tab" || Token.Name == "u" || Token.Name == "line") {
            fAfterRow = false;
        } else if (fAfterRow && (Token.Name == "par" || Token.Name == "sect" || Token.Name == "page")) {
            return "a paragraph mark straight after a table row";
        }
        return Token.Name == "u" ? NameText(1) : std::nullopt;
    }

    std::optional<AnsiString> Text(std::string_view Bytes) {
        const auto Characters =
            static_cast<std::size_t>(std::count_if(Bytes.begin(), Bytes.end(), [](char C) { return !IsLineEnd(C); }));
        if (Characters > 0)
            fAfterRow = false;
        // A name ends at its semicolon.
        while (true) {
            const std::size_t Semicolon = Bytes.find(';');
            if (std::optional<AnsiString> Fault = NameText(std::min(Semicolon, Bytes.size())))
                return Fault;
            if (Semicolon == std::string_view::npos)
                return std::nullopt;
            fNameLength = 0;
            Bytes.remove_prefix(Semicolon + 1);
        }
    }

    // Only a name table's own text and its entries' count: the groups inside an entry hold other things.
    std::optional<AnsiString> NameText(std::size_t Characters) {
        if (fNameTableDepth == 0 || fDepth > fNameTableDepth + 1)
            return std::nullopt;
        fNameLength += Characters;
        if (fNameLength > LongestName)
            return "a font or style name of more than " + std::to_string(LongestName) + " characters";
        return std::nullopt;
    }

    std::string_view fRtf;
    const TRtfLimits& fLimits;
    std::size_t fDepth = 0;
    // Whether the group just opened has had only its opening (and \*) so far: the next word names it.
    bool fNamingGroup = false;
    // The depth of the font table or style sheet the pass is in; 0 outside them.
    std::size_t fNameTableDepth = 0;
    std::size_t fNameLength = 0;
    std::size_t fCellsDefined = 0;
    std::size_t fCells = 0;
    bool fAfterRow = false;
};

} // namespace

std::optional<TRtfRefusal> RtfRefusal(std::string_view Rtf, const TRtfLimits& Limits) {
    TRtfScanner Scanner(Rtf);
    TRtfToken Token;
    TCheckState State(Rtf, Limits);
    for (std::size_t Start = 0; Scanner.Next(Token); Start = Scanner.Position())
        if (std::optional<AnsiString> Fault = State.Fault(Token, Scanner.Position()))
            return TRtfRefusal{Start, std::move(*Fault)};
    return std::nullopt;
}
