// Reading the rich edit's own rich text: one scanner pass over a stack of group states.
#include "support/KitRichEditToHtmlRuns.h"

#include "platform/core/RtfScanner.h"
#include "platform/core/Strings.h"

#include <algorithm>
#include <map>
#include <optional>

namespace {

constexpr unsigned DefaultCodePage = 1252;
constexpr unsigned Utf8CodePage = 65001;
// Sizes are in half points, so 24 is 12 points. A \plain goes back to it as well.
constexpr int DefaultHalfPoints = 24;
// No writer asks for more stand-ins after a \u; a larger \uc would let one character swallow the text after it.
constexpr std::int64_t MostStandIns = 16;

// Where the words and bytes of a group go. An inner group starts with the destination of the group
// around it, so what is nested in a skipped group is skipped too.
enum class TDestination : std::uint8_t { Text, FontTable, ColorTable, Numbering, Skipped };

// The attributes in force in one open group. Open copies the outer group's state and Close drops
// the copy, so what a group sets ends at its closing brace.
struct TGroupState {
    TDestination Destination = TDestination::Text;
    // The font table's number; none for the document's default font.
    std::optional<std::int64_t> Font;
    int HalfPoints = DefaultHalfPoints;
    // An index into the colour table, kept as read; CurrentFont checks it against the table when a
    // run needs the colour.
    std::int64_t Color = 0;
    bool Bold = false;
    bool Italic = false;
    bool Underline = false;
    bool StrikeOut = false;
    TRichTextParagraph Paragraph;
    std::int64_t StandIns = 1;
};

struct TFontEntry {
    std::u16string Name;
    // Its own code page (\cpg or a character set that has one); none for the document's.
    std::optional<unsigned> CodePage;
};

// An entry stays automatic until a component word is read. Red is in the low byte:
// \red255\green128\blue0 gives 0x0080FF.
struct TColorEntry {
    bool Auto = true;
    std::uint32_t Rgb = 0;
};

// The code page of a font's character set; none for the ANSI and default sets and any the table lacks. The symbol
// set's bytes stand for themselves, so a letter typed in a symbol font reads as it was typed.
std::optional<unsigned> CharsetCodePage(std::int64_t Charset) {
    static constexpr std::pair<std::int64_t, unsigned> CodePages[] = {
        {2, 1252},   {77, 10000}, {128, 932},  {129, 949},  {130, 1361}, {134, 936},
        {136, 950},  {161, 1253}, {162, 1254}, {163, 1258}, {177, 1255}, {178, 1256},
        {186, 1257}, {204, 1251}, {222, 874},  {238, 1250}, {255, 437}};
    for (const auto& [Set, CodePage] : CodePages)
        if (Set == Charset)
            return CodePage;
    // With no code page from here or from \cpg, the font falls back to the document's code page.
    return std::nullopt;
}

// A missing or out-of-range number gives none rather than an error, so \ansicpg keeps the page
// already in force and \cpg leaves the choice to the character set.
std::optional<unsigned> CodePageParameter(const TRtfToken& Token) {
    if (!Token.HasParameter() || Token.Parameter < 1 || Token.Parameter > 65535)
        return std::nullopt;
    return static_cast<unsigned>(Token.Parameter);
}

// A toggle word's value: on without a parameter, off with 0.
bool IsOn(const TRtfToken& Token) {
    return !Token.HasParameter() || Token.Parameter != 0;
}

// The value is limited while still 64 bits wide; narrowing it first could turn a huge parameter
// into a small or negative one.
int Clamped(std::int64_t Value, int Lowest, int Highest) {
    return static_cast<int>(std::clamp<std::int64_t>(Value, Lowest, Highest));
}

bool IsUnderlineWord(std::string_view Name) {
    static constexpr std::string_view Words[] = {
        "ul",    "uld",      "uldash",    "uldashd",    "uldashdd",  "uldb",       "ulhwave", "ulldash", "ulth",
        "ulthd", "ulthdash", "ulthdashd", "ulthdashdd", "ulthldash", "ululdbwave", "ulw",     "ulwave"};
    return std::find(std::begin(Words), std::end(Words), Name) != std::end(Words);
}

// The cell words are not among these: WordCharacter makes them tabs, so a table row reads as one
// paragraph with a tab after each cell, ended by \row.
bool IsParagraphEnd(std::string_view Name) {
    return Name == "par" || Name == "sect" || Name == "page" || Name == "row" || Name == "nestrow";
}

// The character a word stands for; none for any other word.
std::optional<char16_t> WordCharacter(std::string_view Name) {
    // \line gives a vertical tab and not \r, so the text after it stays in the same paragraph and
    // keeps its attributes.
    static constexpr std::pair<std::string_view, char16_t> Characters[] = {
        {"tab", u'\t'},           {"cell", u'\t'},          {"nestcell", u'\t'},    {"line", u'\v'},
        {"emdash", u'\u2014'},    {"endash", u'\u2013'},    {"emspace", u'\u2003'}, {"enspace", u'\u2002'},
        {"qmspace", u'\u2005'},   {"bullet", u'\u2022'},    {"lquote", u'\u2018'},  {"rquote", u'\u2019'},
        {"ldblquote", u'\u201C'}, {"rdblquote", u'\u201D'}, {"zwj", u'\u200D'},     {"zwnj", u'\u200C'},
        {"ltrmark", u'\u200E'},   {"rtlmark", u'\u200F'}};
    for (const auto& [Word, Character] : Characters)
        if (Word == Name)
            return Character;
    return std::nullopt;
}

// Groups that hold no text of the document, though they start with no \*.
bool IsSkippedDestination(std::string_view Name) {
    static constexpr std::string_view Names[] = {"stylesheet",
                                                 "info",
                                                 "pict",
                                                 "object",
                                                 "header",
                                                 "headerl",
                                                 "headerr",
                                                 "headerf",
                                                 "footer",
                                                 "footerl",
                                                 "footerr",
                                                 "footerf",
                                                 "footnote",
                                                 "annotation",
                                                 "fldinst",
                                                 "pntext",
                                                 "listtext",
                                                 "listtable",
                                                 "listoverridetable",
                                                 "nonshppict",
                                                 "shp",
                                                 "xe",
                                                 "tc",
                                                 "txe",
                                                 "pntxta",
                                                 "pntxtb"};
    return std::find(std::begin(Names), std::end(Names), Name) != std::end(Names);
}

// Bytes of text gather undecoded in fPending. Before a brace, word or symbol other than \' takes
// effect, Flush decodes them with the font still in force, and AddText appends them, opening a run
// where the font or paragraph changes. EndParagraph then settles the attributes of the whole
// paragraph. A reader serves one Read, which moves the content out.
class TRunReader {
public:
    TRunReader(std::string_view Rtf, const TCodePageDecoder& Decode) : fRtf(Rtf), fScanner(Rtf), fDecode(Decode) {}

    TRichTextContent Read() {
        TRtfToken Token;
        while (fScanner.Next(Token)) {
            if (Token.Kind == TRtfTokenKind::GroupOpen) {
                // The pending bytes belong to the outer group, so they are added before Open
                // pushes the new state.
                Flush();
                Open();
                continue;
            }
            // Text and words outside the document's group are passed over. The check also keeps
            // State() from being called on an empty stack.
            if (fStates.empty())
                continue;
            if (Token.Kind == TRtfTokenKind::Text) {
                // Neither plain text nor \' flushes, because one character's bytes may be split
                // between them: in code page 932, \'83A is the lead byte 0x83 followed by the
                // letter A as its second byte.
                TextBytes(Token.Bytes);
                continue;
            }
            if (Token.Kind == TRtfTokenKind::Symbol && Token.Name == "'") {
                HexByte();
                continue;
            }
            Flush();
            // Cleared after the flush, which still needs the old font, and before the word or
            // brace changes the state the font is built from.
            fFontKnown = false;
            if (Token.Kind == TRtfTokenKind::GroupClose) {
                Close();
                // The document's group has closed, so whatever follows it is not read.
                if (fStates.empty())
                    break;
            } else if (fStandIns > 0 && Token.Kind != TRtfTokenKind::Binary) {
                --fStandIns;
            } else if (Token.Kind == TRtfTokenKind::Word) {
                Word(Token);
            } else if (Token.Kind == TRtfTokenKind::Symbol) {
                Symbol(Token.Name);
            }
        }
        // Rich text cut off before its last brace still has bytes pending here and a group open to
        // take the font from. After a regular end nothing is pending, and Flush returns before it
        // looks at the empty stack.
        Flush();
        return std::move(fContent);
    }

private:
    // Needs an open group. The reference does not outlast the next Open or Close, which change the
    // vector.
    TGroupState& State() { return fStates.back(); }

    void Open() {
        fStates.push_back(fStates.empty() ? TGroupState() : fStates.back());
        fAtGroupStart = true;
        fIgnorable = false;
        fStandIns = 0;
        fFontKnown = false;
    }

    // After {\f0 Arial;} the semicolon has already stored the entry and emptied fFontBytes, so the
    // brace stores nothing; after {\f0 Arial} the brace stores it.
    void Close() {
        // A font entry may end with its group instead of a semicolon.
        if (State().Destination == TDestination::FontTable && !fFontBytes.empty())
            EndFontEntry();
        fStates.pop_back();
        // A word after an inner group is not the first of the outer one, so it must not be taken
        // for that group's name.
        fAtGroupStart = false;
        fStandIns = 0;
    }

    // The destination of a group whose first word is Name.
    void StartGroup(std::string_view Name) {
        fAtGroupStart = false;
        TGroupState& Group = State();
        // The destination came with the copied state; a \fonttbl inside a skipped group must not
        // bring it back to life.
        if (Group.Destination == TDestination::Skipped)
            return;
        // The names read here are tested before fIgnorable, so {\*\pn ...} is read for its bullet
        // although it is marked ignorable. Inside the font table, a group marked with \* falls
        // through to Skipped and adds nothing to the font's name.
        if (Group.Destination == TDestination::Text && Name == "fonttbl") {
            Group.Destination = TDestination::FontTable;
        } else if (Group.Destination == TDestination::Text && Name == "colortbl") {
            Group.Destination = TDestination::ColorTable;
        } else if (Group.Destination == TDestination::Text && Name == "pn") {
            Group.Destination = TDestination::Numbering;
            // The index of the group around the \pn group: with three groups open it is 3 - 2 = 1.
            // If \pn names the document's own group, 1 - 1 = 0 points to that group itself.
            fNumberingOwner = fStates.size() - std::min<std::size_t>(fStates.size(), 2);
        } else if (fIgnorable || IsSkippedDestination(Name)) {
            Group.Destination = TDestination::Skipped;
        }
    }

    void Word(const TRtfToken& Token) {
        // The first word may name the destination, so this comes before the switch. It is then
        // handled like any other word, since in {\b text} it is an attribute and not a name.
        if (fAtGroupStart)
            StartGroup(Token.Name);
        switch (State().Destination) {
        case TDestination::Text:
            TextWord(Token);
            break;
        case TDestination::FontTable:
            FontTableWord(Token);
            break;
        case TDestination::ColorTable:
            ColorTableWord(Token);
            break;
        case TDestination::Numbering:
            NumberingWord(Token.Name);
            break;
        case TDestination::Skipped:
            break;
        }
    }

    void Symbol(std::string_view Name) {
        if (fAtGroupStart && Name == "*") {
            // fAtGroupStart stays set, so the word after \* still names the group.
            fIgnorable = true;
            return;
        }
        fAtGroupStart = false;
        if (Name == "\\" || Name == "{" || Name == "}") {
            // Escaped characters go through Byte like plain ones, so they also reach a font's name
            // and are decoded with the bytes that follow.
            Byte(Name[0]);
            return;
        }
        if (State().Destination != TDestination::Text)
            return;
        if (Name == "~")
            AddText(u"\u00A0");
        else if (Name == "_")
            AddText(u"\u2011");
        else if (Name == "\r" || Name == "\n")
            EndParagraph();
    }

    void TextWord(const TRtfToken& Token) {
        TGroupState& Group = State();
        const std::string_view Name = Token.Name;
        if (IsParagraphEnd(Name)) {
            EndParagraph();
        } else if (const std::optional<char16_t> Character = WordCharacter(Name)) {
            AddText(std::u16string(1, *Character));
        } else if (Name == "u" && Token.HasParameter()) {
            // A negative parameter is the unit's value less 65536.
            AddText(std::u16string(1, static_cast<char16_t>(Token.Parameter & 0xFFFF)));
            fStandIns = Group.StandIns;
        } else if (Name == "uc" && Token.HasParameter()) {
            Group.StandIns = std::clamp<std::int64_t>(Token.Parameter, 0, MostStandIns);
        } else if (Name == "b") {
            Group.Bold = IsOn(Token);
        } else if (Name == "i") {
            Group.Italic = IsOn(Token);
        } else if (Name == "strike" || Name == "striked") {
            Group.StrikeOut = IsOn(Token);
        } else if (IsUnderlineWord(Name)) {
            Group.Underline = IsOn(Token);
        } else if (Name == "ulnone") {
            Group.Underline = false;
        } else if (Name == "f" && Token.HasParameter()) {
            Group.Font = Token.Parameter;
        } else if (Name == "fs" && Token.HasParameter()) {
            Group.HalfPoints = Clamped(Token.Parameter, 0, 0xFFFF);
        } else if (Name == "cf" && Token.HasParameter()) {
            Group.Color = Token.Parameter;
        } else if (Name == "plain") {
            const TGroupState Plain;
            Group.Font = Plain.Font;
            Group.HalfPoints = Plain.HalfPoints;
            Group.Color = Plain.Color;
            Group.Bold = Group.Italic = Group.Underline = Group.StrikeOut = false;
        } else if (Name == "pard") {
            // This drops the bullet along with the alignment.
            Group.Paragraph = {};
        } else if (Name == "ql" || Name == "qj" || Name == "qd") {
            // Justified and distributed paragraphs are read as left-aligned.
            Group.Paragraph.Alignment = TRichTextAlignment::Left;
        } else if (Name == "qr") {
            Group.Paragraph.Alignment = TRichTextAlignment::Right;
        } else if (Name == "qc") {
            Group.Paragraph.Alignment = TRichTextAlignment::Center;
        } else if (Name == "urtf") {
            fUtf8 = true;
        } else if (Name == "ansicpg") {
            fDocumentCodePage = CodePageParameter(Token).value_or(fDocumentCodePage);
        } else if (Name == "deff" && Token.HasParameter()) {
            // The number may come before the font table, as FontEntry looks it up when text is
            // added.
            fDefaultFont = Token.Parameter;
        }
    }

    // \f begins an entry and clears what the one before it left, so a font without \fcharset or
    // \cpg does not inherit its neighbour's code page.
    void FontTableWord(const TRtfToken& Token) {
        if (Token.Name == "f" && Token.HasParameter()) {
            fFontNumber = Token.Parameter;
            fFontBytes.clear();
            fFontCharsetCodePage.reset();
            fFontOwnCodePage.reset();
        } else if (Token.Name == "fcharset" && Token.HasParameter()) {
            fFontCharsetCodePage = CharsetCodePage(Token.Parameter);
        } else if (Token.Name == "cpg") {
            fFontOwnCodePage = CodePageParameter(Token);
        }
    }

    void EndFontEntry() {
        // No number is set between entries, so a stray semicolon stores nothing.
        if (!fFontNumber)
            return;
        TFontEntry Entry;
        // A \cpg of the font goes before the code page of its character set.
        Entry.CodePage = fFontOwnCodePage ? fFontOwnCodePage : fFontCharsetCodePage;
        Entry.Name = Decoded(fFontBytes, fUtf8 ? Utf8CodePage : Entry.CodePage.value_or(fDocumentCodePage));
        const std::size_t First = Entry.Name.find_first_not_of(u' ');
        // For a name of nothing but spaces First is npos, and the minimum erases the whole name.
        // The next line then finds npos too, and npos + 1 wraps to 0, which is valid on the empty
        // string.
        Entry.Name.erase(0, std::min(First, Entry.Name.size()));
        Entry.Name.erase(Entry.Name.find_last_not_of(u' ') + 1);
        // A number defined twice keeps the later entry.
        fFonts[*fFontNumber] = std::move(Entry);
        fFontNumber.reset();
        fFontBytes.clear();
    }

    void ColorTableWord(const TRtfToken& Token) {
        static constexpr std::pair<std::string_view, int> Components[] = {{"red", 0}, {"green", 8}, {"blue", 16}};
        for (const auto& [Name, Shift] : Components)
            if (Token.Name == Name && Token.HasParameter()) {
                // A component makes the colour explicit even when it is 0, so \red0\green0\blue0
                // is black and not automatic.
                fColor.Auto = false;
                // The component's byte is emptied first, so a repeated word replaces the earlier
                // value instead of mixing its bits into it.
                fColor.Rgb &= ~(0xFFu << Shift);
                fColor.Rgb |= static_cast<std::uint32_t>(Clamped(Token.Parameter, 0, 255)) << Shift;
            }
    }

    void NumberingWord(std::string_view Name) {
        // The bullet is set in the group around \pn, as the \pn group's own state is gone at its
        // closing brace. Other numbering words leave it as it was.
        if (Name == "pnlvlblt" || Name == "pnlvlbody" || Name == "pnlvlcont" || Name == "pnlvl")
            fStates[fNumberingOwner].Paragraph.Bullet = Name == "pnlvlblt";
    }

    // The two hex digits of a \' escape, read past.
    void HexByte() {
        const std::size_t At = fScanner.Position();
        // With fewer than two characters left, or with characters that are no hex digits, nothing
        // is skipped and what follows reads as plain text.
        if (At + 2 > fRtf.size())
            return;
        const int High = HexDigitValue(fRtf[At]);
        const int Low = HexDigitValue(fRtf[At + 1]);
        if (High < 0 || Low < 0)
            return;
        fScanner.SkipTo(At + 2);
        fAtGroupStart = false;
        if (fStandIns > 0)
            --fStandIns;
        else
            Byte(static_cast<char>(High * 16 + Low));
    }

    void TextBytes(std::string_view Bytes) {
        for (const char C : Bytes) {
            if (C == '\r' || C == '\n')
                continue;
            fAtGroupStart = false;
            if (fStandIns > 0)
                --fStandIns;
            else
                Byte(C);
        }
    }

    void Byte(char C) {
        switch (State().Destination) {
        case TDestination::Text:
            // The cast keeps bytes from 0x80 up, which are negative where char is signed. Control
            // characters other than the tab are dropped.
            if (static_cast<unsigned char>(C) >= 0x20 || C == '\t')
                fPending += C;
            break;
        case TDestination::FontTable:
            if (C == ';')
                EndFontEntry();
            else
                fFontBytes += C;
            break;
        case TDestination::ColorTable:
            if (C == ';') {
                // A semicolon ends an entry even if it is empty: in
                // \colortbl;\red255\green0\blue0; entry 0 is automatic and \cf1 is red.
                fColors.push_back(fColor);
                fColor = {};
            }
            break;
        case TDestination::Numbering:
        case TDestination::Skipped:
            break;
        }
    }

    std::u16string Decoded(std::string_view Bytes, unsigned CodePage) const {
        // Pure ASCII is widened without calling the decoder. A double-byte character in a code
        // page such as 932 has a lead byte of 0x80 or more, so it does reach the decoder.
        if (std::all_of(Bytes.begin(), Bytes.end(), [](char C) { return static_cast<unsigned char>(C) < 0x80; }))
            return {Bytes.begin(), Bytes.end()};
        return fDecode(Bytes, CodePage);
    }

    // The bytes of text read since the last word or brace, in the code page of the font they were read in.
    void Flush() {
        if (fPending.empty())
            return;
        const TFontEntry* Entry = FontEntry();
        const unsigned FontCodePage = Entry && Entry->CodePage ? *Entry->CodePage : fDocumentCodePage;
        AddText(Decoded(fPending, fUtf8 ? Utf8CodePage : FontCodePage));
        fPending.clear();
    }

    // Null when the font table has no such number; the text then gets an empty font name and the
    // document's code page.
    const TFontEntry* FontEntry() const {
        const TGroupState& Group = fStates.back();
        const auto Found = fFonts.find(Group.Font.value_or(fDefaultFont));
        return Found == fFonts.end() ? nullptr : &Found->second;
    }

    // The result is the shared fFont, rewritten once Read or Open has cleared fFontKnown, so
    // AddText copies it into the run.
    const TRichTextFont& CurrentFont() {
        if (fFontKnown)
            return fFont;
        const TGroupState& Group = State();
        const TFontEntry* Entry = FontEntry();
        fFont.Name = Entry ? Entry->Name : std::u16string();
        fFont.HalfPoints = Group.HalfPoints;
        // A negative index or one past the table gives the automatic colour.
        const bool Listed = Group.Color >= 0 && Group.Color < static_cast<std::int64_t>(fColors.size());
        const TColorEntry Color = Listed ? fColors[static_cast<std::size_t>(Group.Color)] : TColorEntry();
        fFont.AutoColor = Color.Auto;
        fFont.Color = Color.Rgb;
        fFont.Bold = Group.Bold;
        fFont.Italic = Group.Italic;
        fFont.Underline = Group.Underline;
        fFont.StrikeOut = Group.StrikeOut;
        fFontKnown = true;
        return fFont;
    }

    void AddText(std::u16string_view Units) {
        if (Units.empty())
            return;
        std::vector<TRichTextRun>& Runs = fContent.Runs;
        const std::size_t At = fContent.Text.size();
        const TRichTextFont& Font = CurrentFont();
        const TRichTextParagraph& Paragraph = State().Paragraph;
        // A paragraph's start opens a run even when nothing changes, so that EndParagraph can
        // rewrite one paragraph's runs without touching the one before.
        if (Runs.empty() || At == fParagraphStart || !(Runs.back().Font == Font) ||
            !(Runs.back().Paragraph == Paragraph)) {
            if (!Runs.empty() && Runs.back().Start == At)
                Runs.back() = {At, Font, Paragraph};
            else
                Runs.push_back({At, Font, Paragraph});
            if (At == fParagraphStart)
                fParagraphRun = Runs.size() - 1;
        }
        fContent.Text += Units;
    }

    // The paragraph mark, and the paragraph's attributes now in force for all of the paragraph.
    void EndParagraph() {
        // The attributes at the mark hold for the whole paragraph: in \ql a\qc b\par both letters
        // end up centred. This comes before the mark is added, so the mark can join the last run
        // if the font is the same. A last paragraph without a mark keeps the attributes each run
        // was read with.
        for (std::size_t Run = fParagraphRun; Run < fContent.Runs.size(); ++Run)
            fContent.Runs[Run].Paragraph = State().Paragraph;
        AddText(u"\r");
        fParagraphStart = fContent.Text.size();
        fParagraphRun = fContent.Runs.size();
    }

    std::string_view fRtf;
    TRtfScanner fScanner;
    // A reference, so the caller's decoder must live as long as the reader.
    const TCodePageDecoder& fDecode;
    TRichTextContent fContent;
    std::vector<TGroupState> fStates;
    // Set from an opening brace until a word, a byte of text or a symbol other than \* is read.
    bool fAtGroupStart = false;
    bool fIgnorable = false;
    // Stand-ins still to pass over after a \u.
    std::int64_t fStandIns = 0;
    // An index and not a pointer, as the states move when the vector grows.
    std::size_t fNumberingOwner = 0;

    unsigned fDocumentCodePage = DefaultCodePage;
    // Rich text in UTF-8 (\urtf) has every byte of text in UTF-8, whatever the character set of its font.
    bool fUtf8 = false;
    std::int64_t fDefaultFont = 0;
    std::map<std::int64_t, TFontEntry> fFonts;
    // The entry being read, from its \f to its end; none in between.
    std::optional<std::int64_t> fFontNumber;
    std::string fFontBytes;
    std::optional<unsigned> fFontCharsetCodePage;
    std::optional<unsigned> fFontOwnCodePage;
    std::vector<TColorEntry> fColors;
    TColorEntry fColor;

    std::string fPending;
    TRichTextFont fFont;
    bool fFontKnown = false;
    std::size_t fParagraphStart = 0;
    // The first run of the paragraph being read, or the number of runs while the paragraph has no
    // text yet.
    std::size_t fParagraphRun = 0;
};

} // namespace

// The reader lives for this call alone, so Rtf and Decode need to last no longer; the returned
// content holds its own text.
TRichTextContent ReadRichTextRuns(std::string_view Rtf, const TCodePageDecoder& Decode) {
    return TRunReader(Rtf, Decode).Read();
}
