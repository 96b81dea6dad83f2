// The rich text pre-check: one pass of the scanner, each token held against the limits.
#include "platform/core/RtfCheck.h"

#include "platform/core/RtfScanner.h"

#include <string>

namespace {

AnsiString Counted(std::size_t Count, const char* Unit) {
    return std::to_string(Count) + " " + Unit;
}

std::optional<AnsiString> WordFault(const TRtfToken& Token, std::string_view Rtf, std::size_t End,
                                    const TRtfLimits& Limits) {
    if (Token.Name.size() > Limits.WordLetters)
        return "a control word of " + Counted(Token.Name.size(), "letters") + " (at most " +
               std::to_string(Limits.WordLetters) + ")";
    // More digits than any 64-bit value has leave the value at its largest, which is outside the range too.
    if (Token.HasParameter() &&
        (Token.Parameter < Limits.SmallestParameter || Token.Parameter > Limits.LargestParameter))
        return "the parameter of \\" + AnsiString(Token.Name) + " is out of range";
    if (Token.Name == "bin" && Token.HasParameter()) {
        if (Token.Negative)
            return AnsiString("a binary run of a negative length");
        if (static_cast<std::uint64_t>(Token.Parameter) > Rtf.size() - End)
            return "a binary run of " + Counted(static_cast<std::size_t>(Token.Parameter), "bytes") +
                   " where the file holds " + Counted(Rtf.size() - End, "more");
    }
    return std::nullopt;
}

} // namespace

std::optional<TRtfRefusal> RtfRefusal(std::string_view Rtf, const TRtfLimits& Limits) {
    TRtfScanner Scanner(Rtf);
    TRtfToken Token;
    std::size_t Depth = 0;
    for (std::size_t Start = 0; Scanner.Next(Token); Start = Scanner.Position()) {
        switch (Token.Kind) {
        case TRtfTokenKind::GroupOpen:
            if (++Depth > Limits.GroupDepth && Limits.GroupDepth > 0)
                return TRtfRefusal{Start, "groups nested deeper than " + std::to_string(Limits.GroupDepth) + " levels"};
            break;
        case TRtfTokenKind::GroupClose:
            Depth -= Depth > 0 ? 1 : 0;
            break;
        case TRtfTokenKind::Word:
            if (std::optional<AnsiString> Fault = WordFault(Token, Rtf, Scanner.Position(), Limits))
                return TRtfRefusal{Start, std::move(*Fault)};
            break;
        default:
            break;
        }
    }
    return std::nullopt;
}
