// The tag-case rule of inserted markup and the text an insertion puts in place of the selection.
#include "app/TagInsertion.h"

#include "app/TextTransforms.h"
#include "platform/core/IniFiles.h"

#include <array>

namespace {

// Rewrites the letter case of tag and attribute names in a piece of markup and joins an opening
// text, the selection and a closing text into one replacement. TagInsertionText sends the opening
// and the closing text through ApplyTagCase separately, and each run makes its own TTagCaseWriter,
// so no state passes from one text to the other. The writer reads the untouched input and
// overwrites names in a copy of equal length, so the one position fPos serves both.
constexpr unsigned CyrillicCodePage = 1251;

bool IsBlank(char C) noexcept {
    return static_cast<unsigned char>(C) <= ' ';
}

bool IsAsciiLetter(char C) noexcept {
    return (C >= 'a' && C <= 'z') || (C >= 'A' && C <= 'Z');
}

bool EndsName(char C) noexcept {
    return IsBlank(C) || C == '>' || C == '/' || C == '=' || C == '"' || C == '\'' || C == '<';
}

char AsciiLower(char C) noexcept {
    return C >= 'A' && C <= 'Z' ? static_cast<char>(C + 32) : C;
}

// At must not exceed Text.size(), or the unsigned subtraction wraps round. Prefix has to be in
// lower case, because only the characters of Text are lowered.
bool StartsWithNoCase(std::string_view Text, std::size_t At, std::string_view Prefix) noexcept {
    if (Text.size() - At < Prefix.size())
        return false;
    for (std::size_t I = 0; I < Prefix.size(); ++I)
        if (AsciiLower(Text[At + I]) != Prefix[I])
            return false;
    return true;
}

// Walks the text once, converting names in place; everything else is copied as it stands.
class TTagCaseWriter {
public:
    TTagCaseWriter(std::string_view Text, TTagCase Case, unsigned CodePage)
        : fText(Text), fResult(Text), fCase(Case), fCyrillic(CodePage == CyrillicCodePage) {}

    AnsiString Run() {
        while (fPos < fText.size()) {
            const std::size_t Open = fText.find('<', fPos);
            if (Open == std::string_view::npos)
                break;
            fPos = Open;
            if (fText.compare(fPos, 4, "<!--") == 0)
                SkipPast("-->", fPos + 4);
            else if (fText.compare(fPos, 2, "<?") == 0)
                SkipPast("?>", fPos + 2);
            else if (StartsTag())
                Tag();
            else
                ++fPos;
        }
        // The result is moved out, so a writer is good for one run.
        return std::move(fResult);
    }

private:
    bool StartsTag() const noexcept {
        // A name letter must follow the '<', directly or after one '/' or '!'. In "a < b" a blank
        // follows, so Run merely steps over the sign.
        std::size_t At = fPos + 1;
        if (At < fText.size() && (fText[At] == '/' || fText[At] == '!'))
            ++At;
        return At < fText.size() && IsNameLetter(fText[At]);
    }

    bool IsNameLetter(char C) const noexcept {
        const auto Code = static_cast<unsigned char>(C);
        return IsAsciiLetter(C) || (fCyrillic && (Code >= 192 || Code == 168 || Code == 184));
    }

    void SkipPast(std::string_view Closer, std::size_t From) noexcept {
        // Without a closer the rest of the text counts as skipped, so nothing after an unclosed
        // comment or quote is converted.
        const std::size_t Found = fText.find(Closer, From);
        fPos = Found == std::string_view::npos ? fText.size() : Found + Closer.size();
    }

    // Converts the name that starts at fPos and returns it as it was.
    std::string_view Name() {
        const std::size_t Start = fPos;
        while (fPos < fText.size() && !EndsName(fText[fPos]))
            ++fPos;
        const std::string_view Original = fText.substr(Start, fPos - Start);
        const AnsiString Converted = fCyrillic
                                         ? (fCase == TTagCase::Upper ? UpperCaseCyr(Original) : LowerCaseCyr(Original))
                                         : AsciiCase(Original);
        fResult.replace(Start, Converted.size(), Converted);
        return Original;
    }

    AnsiString AsciiCase(std::string_view Original) const {
        AnsiString Converted(Original);
        // Upper and lower case of an ASCII letter differ only in bit 0x20: 'B' is 0x42 and 'b' is
        // 0x62.
        for (char& C : Converted)
            if (IsAsciiLetter(C))
                C = fCase == TTagCase::Upper ? static_cast<char>(C & ~0x20) : static_cast<char>(C | 0x20);
        return Converted;
    }

    void SkipBlanks() noexcept {
        while (fPos < fText.size() && IsBlank(fText[fPos]))
            ++fPos;
    }

    void SkipQuoted() noexcept { SkipPast(fText.substr(fPos, 1), fPos + 1); }

    void SkipUnquotedValue() noexcept {
        // Only a blank or '>' ends such a value, so the slash in href=a/b belongs to it.
        while (fPos < fText.size() && !IsBlank(fText[fPos]) && fText[fPos] != '>')
            ++fPos;
    }

    void Tag() {
        // StartsTag has made sure that a name letter follows the '<' and its optional '/' or '!',
        // so the unchecked reads below stay inside the text.
        ++fPos;
        const bool Closing = fText[fPos] == '/';
        if (Closing || fText[fPos] == '!')
            ++fPos;
        const std::string_view TagName = Name();
        while (fPos < fText.size()) {
            const char C = fText[fPos];
            if (C == '>') {
                ++fPos;
                if (!Closing)
                    SkipRawText(TagName);
                return;
            }
            // The '<' is left unread, so that Run takes it as the possible start of the next tag.
            if (C == '<')
                return;
            // The characters left over for Attribute are exactly those that do not end a name, so
            // its Name call takes at least one and the loop moves on.
            if (IsBlank(C) || C == '/' || C == '=')
                ++fPos;
            else if (C == '"' || C == '\'')
                SkipQuoted();
            else
                Attribute();
        }
    }

    void Attribute() {
        Name();
        SkipBlanks();
        // An attribute without a value, such as checked, ends here; what follows the blanks is the
        // next attribute or the tag's end.
        if (fPos >= fText.size() || fText[fPos] != '=')
            return;
        ++fPos;
        SkipBlanks();
        if (fPos >= fText.size())
            return;
        if (fText[fPos] == '"' || fText[fPos] == '\'')
            SkipQuoted();
        else
            SkipUnquotedValue();
    }

    // Script and style contents are code, not markup: they run unchanged up to their closing tag.
    void SkipRawText(std::string_view TagName) noexcept {
        static constexpr std::array<std::string_view, 2> RawTextElements = {"script", "style"};
        for (std::string_view Element : RawTextElements) {
            if (TagName.size() != Element.size() || !StartsWithNoCase(TagName, 0, Element))
                continue;
            const AnsiString Closer = AnsiString("</") + AnsiString(Element);
            // Stops in front of the closing tag, whose name Run then converts like that of another
            // tag. Without one, the remaining text stays as it is.
            while (fPos < fText.size() && !StartsWithNoCase(fText, fPos, Closer))
                ++fPos;
            return;
        }
    }

    std::string_view fText;
    AnsiString fResult;
    TTagCase fCase;
    bool fCyrillic;
    std::size_t fPos = 0;
};

} // namespace

TTagCase ReadTagCase(const TIniFile& Settings) {
    return Settings.ReadString("TSetting", "FlatCheckBox2_Checked", "False") == "False" ? TTagCase::Lower
                                                                                        : TTagCase::Upper;
}

AnsiString ApplyTagCase(std::string_view Text, TTagCase Case, unsigned CodePage) {
    return TTagCaseWriter(Text, Case, CodePage).Run();
}

AnsiString TagInsertionText(std::string_view Opening, std::string_view Selection, std::string_view Closing,
                            TTagCase Case, unsigned CodePage) {
    AnsiString Result = ApplyTagCase(Opening, Case, CodePage);
    Result.append(Selection);
    Result.append(ApplyTagCase(Closing, Case, CodePage));
    return Result;
}
