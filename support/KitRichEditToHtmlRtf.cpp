// The rich text's preparation: one pass of the scanner that copies the text, rewriting line breaks, fields and
// link marks.
#include "support/KitRichEditToHtmlRtf.h"

#include "platform/core/RtfScanner.h"
#include "support/KitRichEditToHtmlText.h"

#include <algorithm>
#include <cctype>
#include <string>
#include <vector>

namespace {

// Fields in the results of fields deeper than this are copied as they are, so no text can run the pass out of stack.
constexpr int DeepestField = 16;
// Wine's rich edit loads long paragraphs in a time that grows faster than the text (10 MB in paragraphs of 1 KB
// takes five times as long as in paragraphs of 80 bytes), so a paragraph is cut into pieces of about this many
// bytes of text, which the converter joins again.
constexpr std::size_t LongestParagraph = 80;

bool IsBlank(std::string_view Text) {
    return Text.find_first_not_of(" \r\n\t") == std::string_view::npos;
}

// The first token from Position that is not blank text; a Text token of nothing at the end.
TRtfToken FirstToken(std::string_view Rtf, std::size_t Position) {
    TRtfScanner Scanner(Rtf, Position);
    TRtfToken Token;
    while (Scanner.Next(Token))
        if (Token.Kind != TRtfTokenKind::Text || !IsBlank(Token.Bytes))
            return Token;
    return {};
}

// The control word that names the group opening at Open, an ignorable one's (\*\name) included; empty for none.
std::string_view GroupName(std::string_view Rtf, std::size_t Open) {
    TRtfScanner Scanner(Rtf, Open + 1);
    TRtfToken Token;
    while (Scanner.Next(Token)) {
        if (Token.Kind == TRtfTokenKind::Text && IsBlank(Token.Bytes))
            continue;
        if (Token.Kind == TRtfTokenKind::Symbol && Token.Name == "*")
            continue;
        return Token.Kind == TRtfTokenKind::Word ? Token.Name : std::string_view();
    }
    return {};
}

// Whether the group opening at Open holds no text of the document: an ignorable group (\*) or one of the tables and
// pictures a file carries.
bool IsDestination(std::string_view Rtf, std::size_t Open) {
    static constexpr std::string_view Destinations[] = {
        "fonttbl", "colortbl", "stylesheet", "info",       "pict",    "object",  "listtable", "listoverridetable",
        "header",  "footer",   "headerl",    "headerr",    "footerl", "footerr", "footnote",  "annotation",
        "fldinst", "pn",       "pntext",     "nonshppict", "shp",     "xe",      "tc",        "txe"};
    if (FirstToken(Rtf, Open + 1).Name == "*")
        return true;
    const std::string_view Name = GroupName(Rtf, Open);
    return std::find(std::begin(Destinations), std::end(Destinations), Name) != std::end(Destinations);
}

// Where the group that opens at Open ends: just past its closing brace, or at the text's end for one never closed.
struct TGroupEnd {
    std::size_t End = 0;
    bool Closed = false;
};

TGroupEnd GroupEnd(std::string_view Rtf, std::size_t Open) {
    TRtfScanner Scanner(Rtf, Open);
    TRtfToken Token;
    std::size_t Depth = 0;
    while (Scanner.Next(Token)) {
        if (Token.Kind == TRtfTokenKind::GroupOpen)
            ++Depth;
        else if (Token.Kind == TRtfTokenKind::GroupClose && --Depth == 0)
            return {Scanner.Position(), true};
    }
    return {Rtf.size(), false};
}

// A group's text as a field instruction holds it: its plain text and escaped characters, without control words,
// binary runs and ignorable groups (a link's stored data).
std::string InstructionText(std::string_view Group) {
    std::string Text;
    TRtfScanner Scanner(Group);
    TRtfToken Token;
    for (std::size_t Start = 0; Scanner.Next(Token); Start = Scanner.Position()) {
        if (Token.Kind == TRtfTokenKind::GroupOpen && Start > 0 && FirstToken(Group, Start + 1).Name == "*")
            Scanner.SkipTo(GroupEnd(Group, Start).End);
        else if (Token.Kind == TRtfTokenKind::Text)
            for (const char C : Token.Bytes)
                Text += C == '\r' || C == '\n' ? "" : std::string(1, C);
        else if (Token.Kind == TRtfTokenKind::Symbol && (Token.Name == "\\" || Token.Name == "{" || Token.Name == "}"))
            Text += Token.Name;
    }
    return Text;
}

// The words of an instruction: a quoted one without its quotes.
std::vector<std::string> InstructionWords(const std::string& Instruction) {
    std::vector<std::string> Words;
    std::size_t At = 0;
    while (true) {
        At = Instruction.find_first_not_of(' ', At);
        if (At == std::string::npos)
            return Words;
        const bool Quoted = Instruction[At] == '"';
        const std::size_t End = Instruction.find(Quoted ? '"' : ' ', At + 1);
        const std::size_t Stop = End == std::string::npos ? Instruction.size() : End;
        Words.push_back(Instruction.substr(At + (Quoted ? 1 : 0), Stop - At - (Quoted ? 1 : 0)));
        At = Stop + 1;
    }
}

bool SameWord(const std::string& Word, std::string_view Name) {
    if (Word.size() != Name.size())
        return false;
    for (std::size_t I = 0; I < Word.size(); ++I)
        if (std::toupper(static_cast<unsigned char>(Word[I])) != Name[I])
            return false;
    return true;
}

// The address of a HYPERLINK instruction: its target, and after a "#" the anchor \l names; empty for any other.
std::string LinkAddress(const std::string& Instruction) {
    const std::vector<std::string> Words = InstructionWords(Instruction);
    if (Words.empty() || !SameWord(Words[0], "HYPERLINK"))
        return {};
    std::string Target;
    std::string Anchor;
    for (std::size_t I = 1; I < Words.size(); ++I) {
        const std::string& Word = Words[I];
        const bool Argument = I + 1 < Words.size();
        if (Word == "\\l" && Argument)
            Anchor = Words[++I];
        else if ((Word == "\\o" || Word == "\\t") && Argument)
            ++I; // a tip or a target frame
        else if (Target.empty() && !(Word.size() == 2 && Word[0] == '\\'))
            Target = Word;
    }
    return Anchor.empty() ? Target : Target + "#" + Anchor;
}

// Text as rich text's plain text: its own characters escaped, control characters left out.
std::string EscapedText(const std::string& Text) {
    static const char Hex[] = "0123456789abcdef";
    std::string Rtf;
    for (const char C : Text) {
        const auto Byte = static_cast<unsigned char>(C);
        if (C == '\\' || C == '{' || C == '}')
            Rtf += {'\\', C};
        else if (Byte >= 0x80)
            Rtf += {'\\', '\'', Hex[Byte >> 4], Hex[Byte & 15]};
        else if (Byte >= 0x20)
            Rtf += C;
    }
    return Rtf;
}

std::string Mark(char32_t Code) {
    return "\\u" + std::to_string(static_cast<int>(Code) - 0x10000) + "?";
}

// A \u word of one of the preparation's marks, which the file itself must not hold.
bool IsMark(const TRtfToken& Token) {
    if (!Token.Is("u") || !Token.HasParameter())
        return false;
    const std::int64_t Code = Token.Parameter < 0 ? Token.Parameter + 0x10000 : Token.Parameter;
    return Code >= RichTextLinkAddress && Code <= RichTextJoin;
}

// The words after which the text starts a new paragraph (or cell).
bool IsBreakWord(std::string_view Name) {
    return Name == "par" || Name == "sect" || Name == "page" || Name == "cell" || Name == "row" || Name == "nestcell" ||
           Name == "nestrow";
}

class TPreparation {
public:
    explicit TPreparation(std::string& Out) : fOut(Out) {}

    // Skip is the \ucN in force: the stand-ins that follow a \u.
    void Copy(std::string_view Rtf, int FieldDepth, bool InLink, std::int64_t Skip) {
        TRtfScanner Scanner(Rtf);
        TRtfToken Token;
        std::vector<bool> Destinations;
        std::vector<std::int64_t> Skips;
        std::size_t OpenDestinations = 0;
        bool AfterCharacterWord = false;
        for (std::size_t Start = 0; Scanner.Next(Token); Start = Scanner.Position()) {
            const bool InDestination = OpenDestinations > 0;
            if (Token.Kind == TRtfTokenKind::GroupOpen && !InDestination && FieldDepth < DeepestField &&
                GroupName(Rtf, Start) == "field") {
                const std::size_t End = GroupEnd(Rtf, Start).End;
                Field(Rtf.substr(Start, End - Start), FieldDepth, InLink, Skip);
                Scanner.SkipTo(End);
            } else if (Token.Kind == TRtfTokenKind::GroupOpen) {
                Destinations.push_back(IsDestination(Rtf, Start));
                OpenDestinations += Destinations.back() ? 1 : 0;
                Skips.push_back(Skip);
                fOut += Token.Bytes;
            } else if (Token.Kind == TRtfTokenKind::GroupClose) {
                if (!Destinations.empty()) {
                    OpenDestinations -= Destinations.back() ? 1 : 0;
                    Destinations.pop_back();
                    Skip = Skips.back();
                    Skips.pop_back();
                }
                fOut += Token.Bytes;
            } else if (Token.Is("line")) {
                fOut += "\\par ";
                fSinceBreak = 0;
            } else if (IsMark(Token)) {
                fOut += "\\u-3";
                fOut += Token.Bytes.back() == ' ' ? " " : "";
            } else if (Token.Kind == TRtfTokenKind::Text && !InDestination) {
                Text(Token.Bytes, AfterCharacterWord ? 2 : 0, Skip);
            } else {
                if (Token.Is("uc") && Token.HasParameter())
                    Skip = std::clamp<std::int64_t>(Token.Parameter, 0, 16);
                if (Token.Kind == TRtfTokenKind::Word && IsBreakWord(Token.Name))
                    fSinceBreak = 0;
                fOut += Token.Bytes;
            }
            AfterCharacterWord = Token.Is("u") || (Token.Kind == TRtfTokenKind::Symbol && Token.Name == "'");
        }
    }

private:
    // The field's result in a group of its own; a link's between the marks, after its address, but for a link in
    // the text of another, which HTML cannot nest.
    void Field(std::string_view Group, int FieldDepth, bool InLink, std::int64_t Skip) {
        std::string Address;
        std::string_view Result;
        TRtfScanner Scanner(Group);
        TRtfToken Token;
        std::size_t Depth = 0;
        for (std::size_t Start = 0; Scanner.Next(Token); Start = Scanner.Position()) {
            if (Token.Kind == TRtfTokenKind::GroupClose)
                Depth -= Depth > 0 ? 1 : 0;
            if (Token.Kind != TRtfTokenKind::GroupOpen || ++Depth != 2)
                continue;
            const std::string_view Name = GroupName(Group, Start);
            const auto [End, Closed] = GroupEnd(Group, Start);
            if (Name == "fldinst" && !InLink) {
                Address = LinkAddress(InstructionText(Group.substr(Start, End - Start)));
            } else if (Name == "fldrslt") {
                // The result without its braces and the word that names it.
                TRtfScanner Word(Group, Start + 1);
                TRtfToken Named;
                while (Word.Next(Named) && !Named.Is("fldrslt")) {
                }
                const std::size_t Stop = std::max(Closed ? End - 1 : End, Word.Position());
                Result = Group.substr(Word.Position(), Stop - Word.Position());
            }
            Scanner.SkipTo(End);
            --Depth;
        }
        if (!Address.empty())
            fOut += "{\\uc1" + Mark(RichTextLinkAddress) + EscapedText(Address) + Mark(RichTextLinkText) + "}";
        fOut += "{";
        Copy(Result, FieldDepth + 1, InLink || !Address.empty(), Skip);
        fOut += "}";
        if (!Address.empty())
            fOut += "{\\uc1" + Mark(RichTextLinkEnd) + "}";
    }

    // Body text, cut into paragraphs joined again by a mark where a paragraph grows past LongestParagraph, at an
    // ASCII character from Keep on (the hex digits of a \' or the stand-in of a \u stay with their word).
    void Text(std::string_view Bytes, std::size_t Keep, std::int64_t Skip) {
        while (fSinceBreak + Bytes.size() > LongestParagraph) {
            std::size_t Cut = std::max(LongestParagraph - std::min(fSinceBreak, LongestParagraph), Keep);
            while (Cut < Bytes.size() && (static_cast<unsigned char>(Bytes[Cut]) >= 0x80 ||
                                          (Cut > 0 && static_cast<unsigned char>(Bytes[Cut - 1]) >= 0x80)))
                ++Cut;
            if (Cut >= Bytes.size())
                break;
            fOut += Bytes.substr(0, Cut);
            // No group of its own, which could nest deeper than the control reads: the stand-ins \ucN asks for.
            fOut += "\\u" + std::to_string(static_cast<int>(RichTextJoin) - 0x10000) +
                    (Skip == 0 ? std::string(" ") : std::string(static_cast<std::size_t>(Skip), '?')) + "\\par ";
            Bytes.remove_prefix(Cut);
            fSinceBreak = 0;
            Keep = 0;
        }
        fOut += Bytes;
        fSinceBreak += Bytes.size();
    }

    std::string& fOut;
    // Body text since the last paragraph mark, cell or row.
    std::size_t fSinceBreak = 0;
};

} // namespace

std::string RichTextForRichEdit(std::string_view Rtf) {
    std::string Prepared;
    Prepared.reserve(Rtf.size());
    TPreparation(Prepared).Copy(Rtf, 0, false, 1);
    return Prepared;
}

namespace {

// The words of the document's group that a slice carries on from the text before it: the document's code page and
// default font first, then the character and paragraph attributes the conversion reads (nothing of tables, tabs or
// indents, which would put the slice's start in a table that is not there).
bool IsDocumentWord(std::string_view Name) {
    return Name == "ansi" || Name == "mac" || Name == "pc" || Name == "pca" || Name == "ansicpg" || Name == "deff";
}

bool IsAttributeWord(std::string_view Name) {
    static constexpr std::string_view Words[] = {
        "uc",   "plain", "f",        "fs",        "cf",         "b",         "i",          "strike",  "striked",
        "ul",   "uld",   "uldash",   "uldashd",   "uldashdd",   "uldb",      "ulhwave",    "ulldash", "ulnone",
        "ulth", "ulthd", "ulthdash", "ulthdashd", "ulthdashdd", "ulthldash", "ululdbwave", "ulw",     "ulwave",
        "pard", "ql",    "qr",       "qc",        "qj",         "qd"};
    return std::find(std::begin(Words), std::end(Words), Name) != std::end(Words);
}

// The carried words that set a number: the code page, a font, a size, a colour, the stand-ins of a \u.
bool IsNumberWord(std::string_view Name) {
    return Name == "ansicpg" || Name == "deff" || Name == "f" || Name == "fs" || Name == "cf" || Name == "uc";
}

// The words that define, fill and end a table row.
bool IsTableRowWord(std::string_view Name) {
    return Name == "trowd" || Name == "cellx" || Name == "cell" || Name == "row";
}

// The tables a slice's text refers to.
bool IsTableGroup(std::string_view Name) {
    return Name == "fonttbl" || Name == "colortbl" || Name == "stylesheet" || Name == "listtable" ||
           Name == "listoverridetable";
}

// Words by name, each at the place of its last use: the last use of a word decides what it sets, and the order of
// last uses keeps what a later \plain or \pard resets.
class TLastWords {
public:
    void Use(std::string_view Name, std::string_view Text) {
        std::erase_if(fWords, [Name](const auto& Word) { return Word.first == Name; });
        fWords.emplace_back(Name, Text);
    }
    std::string Text() const {
        std::string Joined;
        for (const auto& Word : fWords)
            Joined += Word.second;
        return Joined;
    }

private:
    std::vector<std::pair<std::string, std::string>> fWords;
};

// The word's bytes without the space that ends it.
std::string_view WordText(const TRtfToken& Token) {
    std::string_view Text = Token.Bytes;
    if (Text.ends_with(' '))
        Text.remove_suffix(1);
    return Text;
}

class TSlicer {
public:
    TSlicer(std::string_view Rtf, std::size_t SliceBytes) : fRtf(Rtf), fSliceBytes(SliceBytes) {}

    std::vector<std::string> Slices() {
        // Only rich text is cut, whose slices start as the document does.
        if (!fRtf.starts_with("{") || !FirstToken(fRtf, 1).Is("rtf"))
            return {std::string(fRtf)};
        TRtfScanner Scanner(fRtf);
        TRtfToken Token;
        // Where each open group starts: the document's group is the first.
        std::vector<std::size_t> Groups;
        for (std::size_t Start = 0; Scanner.Next(Token); Start = Scanner.Position()) {
            const std::size_t Depth = Groups.size();
            if (Token.Kind == TRtfTokenKind::GroupOpen) {
                Groups.push_back(Start);
                fGroupHoldsRowWords = fGroupHoldsRowWords && Groups.size() > 2;
            } else if (Token.Kind == TRtfTokenKind::GroupClose && Groups.size() == 1) {
                // What follows the document's group is no text of the document: it stays with the last slice.
                break;
            } else if (Token.Kind == TRtfTokenKind::GroupClose && Groups.size() == 2) {
                InnerGroup(Groups.back(), Scanner.Position());
                Groups.pop_back();
            } else if (Token.Kind == TRtfTokenKind::GroupClose) {
                Groups.resize(Groups.size() - (Groups.empty() ? 0 : 1));
            } else if (Token.Kind == TRtfTokenKind::Word) {
                TableWord(Token.Name);
                if (Groups.size() == 1)
                    Word(Token, Start);
                else if (IsTableRowWord(Token.Name))
                    fGroupHoldsRowWords = true;
            }
            StandIn(Token, Depth);
        }
        return Finished();
    }

private:
    void Word(const TRtfToken& Token, std::size_t Start) {
        // A slice ends before a paragraph mark, which starts the next one: the control takes the mark that ends a
        // text it reads for its own end.
        if (Token.Is("par") && !fInTable && !fInRow && fStandIns == 0 && Start - fSliceStart >= fSliceBytes &&
            Start > fSliceStart)
            Cut(Start);
        if (Token.Is("uc") && Token.HasParameter())
            fUnicodeSkip = Token.Parameter;
        if (Token.Is("u"))
            fStandIns = std::max<std::int64_t>(fUnicodeSkip, 0);
        // A word that sets a number says nothing without one, and must not hide the last one that did.
        const bool SaysNothing = IsNumberWord(Token.Name) && !Token.HasParameter();
        if (IsDocumentWord(Token.Name) && !SaysNothing)
            fDocumentWords.Use(Token.Name, WordText(Token));
        else if (IsAttributeWord(Token.Name) && !SaysNothing)
            fAttributeWords.Use(Token.Name, WordText(Token));
        if (Token.Is("intbl"))
            fInTable = true;
        if (Token.Is("pard")) {
            fInTable = false;
            fNumbering.clear();
        }
    }

    // The stand-ins of a \u of the document's group, a mark among which is no cut: counted a token at a time, however
    // many characters a text holds, so a cut comes late rather than among them. A group ends them.
    void StandIn(const TRtfToken& Token, std::size_t Depth) {
        if (Token.Kind == TRtfTokenKind::GroupOpen || Token.Kind == TRtfTokenKind::GroupClose)
            fStandIns = 0;
        else if (Depth == 1 && fStandIns > 0 && !Token.Is("u") &&
                 !(Token.Kind == TRtfTokenKind::Text && IsBlank(Token.Bytes)))
            --fStandIns;
    }

    // A row, wherever its words stand, from its first definition or cell to its end: a slice that started inside
    // one would hold cells without the definitions before them.
    void TableWord(std::string_view Name) {
        if (IsTableRowWord(Name))
            fInRow = Name != "row";
    }

    void InnerGroup(std::size_t Start, std::size_t End) {
        // A table that holds words of table rows is none a slice can carry: they would count again before its own.
        if (fGroupHoldsRowWords)
            return;
        const std::string_view Name = GroupName(fRtf, Start);
        const std::string_view Group = fRtf.substr(Start, End - Start);
        if (IsTableGroup(Name)) {
            const auto Known =
                std::find_if(fTables.begin(), fTables.end(), [Name](const auto& Table) { return Table.first == Name; });
            if (Known == fTables.end())
                fTables.emplace_back(Name, Group);
            else
                Known->second = Group;
        } else if (Name == "pn") {
            fNumbering = Group;
        }
    }

    void Cut(std::size_t At) {
        // The control takes the paragraph mark that ends a text it reads for its own end, and drops it: a slice the
        // next goes on from ends with one more mark for the control to take, so that its last paragraph, empty or
        // not, keeps the mark the document gives it.
        fSlices.push_back(fSlicePrefix + std::string(fRtf.substr(fSliceStart, At - fSliceStart)) + "\\par}");
        fSlicePrefix = "{\\rtf1" + fDocumentWords.Text();
        for (const auto& Table : fTables)
            fSlicePrefix += Table.second;
        // The slice goes on with the paragraph mark, a word that ends the last one of these.
        fSlicePrefix += fAttributeWords.Text() + fNumbering;
        fSliceStart = At;
    }

    std::vector<std::string> Finished() {
        fSlices.push_back(fSlicePrefix + std::string(fRtf.substr(fSliceStart)));
        return std::move(fSlices);
    }

    std::string_view fRtf;
    std::size_t fSliceBytes;
    std::vector<std::string> fSlices;
    std::size_t fSliceStart = 0;
    std::string fSlicePrefix;
    TLastWords fDocumentWords;
    TLastWords fAttributeWords;
    std::vector<std::pair<std::string, std::string>> fTables;
    // The numbering group of the paragraph in force, which a \pard ends.
    std::string fNumbering;
    std::int64_t fUnicodeSkip = 1;
    std::int64_t fStandIns = 0;
    // Whether the group of the document's group now open holds a word of a table row.
    bool fGroupHoldsRowWords = false;
    // Inside a table row, and in a paragraph of a cell (a row's cells may start with \pard).
    bool fInRow = false;
    bool fInTable = false;
};

} // namespace

std::vector<std::string> RichTextSlices(std::string_view Rtf, std::size_t SliceBytes) {
    return TSlicer(Rtf, SliceBytes).Slices();
}
