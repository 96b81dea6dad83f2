// TIniFile: the file is read for every call (settings are never cached) into a list of lines that
// knows its sections and keys; a change edits that list and saves it whole.
#include "platform/core/IniFiles.h"

#include "platform/core/Exceptions.h"
#include "platform/core/Files.h"
#include "platform/core/StringLists.h"
#include "platform/core/Strings.h"

#include <vector>

namespace {

struct TIniLine {
    enum class TKind : std::uint8_t { Other, Section, Key };
    TKind Kind = TKind::Other;
    AnsiString Text; // the line as it stands in the file
    AnsiString Name; // section or key name, trimmed
};

// The lines of a section: [First, Last) after its header.
struct TSectionRange {
    std::size_t Header = 0;
    std::size_t First = 0;
    std::size_t Last = 0;
};

TIniLine ParseLine(AnsiString Text) {
    TIniLine Line;
    const AnsiString Trimmed = TrimLeft(Text);
    if (!Trimmed.empty() && Trimmed[0] == '[') {
        const std::size_t Close = Trimmed.find(']');
        if (Close != AnsiString::npos) {
            Line.Kind = TIniLine::TKind::Section;
            Line.Name = Trim(Trimmed.substr(1, Close - 1));
        }
    } else if (!Trimmed.empty() && Trimmed[0] != ';') {
        const std::size_t Equal = Trimmed.find('=');
        if (Equal != AnsiString::npos) {
            Line.Kind = TIniLine::TKind::Key;
            Line.Name = TrimRight(Trimmed.substr(0, Equal));
        }
    }
    Line.Text = std::move(Text);
    return Line;
}

// The value of a key line: trimmed, and without one pair of matching surrounding quotes.
AnsiString ValueOf(const TIniLine& Line) {
    AnsiString Value = Trim(Line.Text.substr(Line.Text.find('=') + 1));
    if (Value.size() >= 2 && (Value[0] == '"' || Value[0] == '\'') && Value.back() == Value[0])
        Value = Value.substr(1, Value.size() - 2);
    return Value;
}

// What a document is loaded for. A read may take an existing but unreadable file (locked, no
// permission) as empty and give its defaults; a change may not, since saving the edited document
// would replace every setting the file holds.
enum class TIniAccess : std::uint8_t { Read, Change };

class TIniDocument {
public:
    TIniDocument(const AnsiString& FileName, TIniAccess Access) {
        AnsiString Bytes;
        if (FileExists(FileName)) {
            try {
                Bytes = LoadFileBytes(FileName);
            } catch (const EStreamError&) {
                if (Access == TIniAccess::Change)
                    throw EIniFileException(Format("Unable to write to %s: the file cannot be read", {FileName}));
            }
        }
        // Split here rather than through a string list, which stops at a zero byte: a rewrite must
        // keep every line the file had, whatever bytes it holds.
        std::size_t Start = 0;
        while (Start < Bytes.size()) {
            const std::size_t End = Bytes.find_first_of("\r\n", Start);
            if (End == AnsiString::npos) {
                fLines.push_back(ParseLine(Bytes.substr(Start)));
                break;
            }
            fLines.push_back(ParseLine(Bytes.substr(Start, End - Start)));
            Start = End + (Bytes[End] == '\r' && End + 1 < Bytes.size() && Bytes[End + 1] == '\n' ? 2 : 1);
        }
    }

    // The first section of that name; false when there is none.
    bool FindSection(std::string_view Section, TSectionRange& Range) const {
        for (std::size_t I = 0; I < fLines.size(); ++I) {
            if (fLines[I].Kind != TIniLine::TKind::Section || !AnsiSameText(fLines[I].Name, Section))
                continue;
            Range.Header = I;
            Range.First = I + 1;
            Range.Last = Range.First;
            while (Range.Last < fLines.size() && fLines[Range.Last].Kind != TIniLine::TKind::Section)
                ++Range.Last;
            return true;
        }
        return false;
    }

    // The index of the first key of that name in the section; npos when none.
    std::size_t FindKey(const TSectionRange& Range, std::string_view Ident) const {
        for (std::size_t I = Range.First; I < Range.Last; ++I)
            if (fLines[I].Kind == TIniLine::TKind::Key && AnsiSameText(fLines[I].Name, Ident))
                return I;
        return AnsiString::npos;
    }

    std::vector<TIniLine>& Lines() noexcept { return fLines; }
    const std::vector<TIniLine>& Lines() const noexcept { return fLines; }

    void Insert(std::size_t Index, AnsiString Text) {
        fLines.insert(fLines.begin() + static_cast<std::ptrdiff_t>(Index), ParseLine(std::move(Text)));
    }

    void Save(const AnsiString& FileName) const {
        AnsiString Bytes;
        for (const TIniLine& Line : fLines)
            Bytes.append(Line.Text).append("\r\n");
        try {
            SaveFileSafely(FileName, Bytes);
        } catch (const EStreamError&) {
            throw EIniFileException(Format("Unable to write to %s", {FileName}));
        }
    }

private:
    std::vector<TIniLine> fLines;
};

// Where a new key goes: after the section's last line that is not blank, so a blank line that
// separates it from the next section stays in place.
std::size_t EndOfContent(const TIniDocument& Doc, const TSectionRange& Range) {
    std::size_t End = Range.Last;
    while (End > Range.First && Trim(Doc.Lines()[End - 1].Text).empty())
        --End;
    return End;
}

// A line break in any part, a ']' in the section name or an '=' in the key would write lines that
// read back as other sections or keys.
void CheckWritable(const AnsiString& FileName, std::string_view Section, std::string_view Ident,
                   std::string_view Value) {
    struct TPart {
        std::string_view Text, Forbidden;
        const char* Problem;
    };
    const TPart Parts[] = {
        {Section, "\r\n]", "the section name holds a line break or ']'"},
        {Ident, "\r\n=", "the key name holds a line break or '='"},
        {Value, "\r\n", "the value holds a line break"},
    };
    for (const TPart& Part : Parts)
        if (Part.Text.find_first_of(Part.Forbidden) != std::string_view::npos)
            throw EIniFileException(Format("Unable to write to %s: %s", {FileName, Part.Problem}));
}

// Sets the key's line in the section, adding the section or the key when missing.
void SetKey(TIniDocument& Doc, std::string_view Section, std::string_view Ident, std::string_view Value) {
    TSectionRange Range;
    if (!Doc.FindSection(Section, Range)) {
        Doc.Insert(Doc.Lines().size(), "[" + AnsiString(Section) + "]");
        Range = {Doc.Lines().size() - 1, Doc.Lines().size(), Doc.Lines().size()};
    }
    const std::size_t Key = Doc.FindKey(Range, Ident);
    if (Key != AnsiString::npos)
        Doc.Lines()[Key] = ParseLine(Doc.Lines()[Key].Name + "=" + AnsiString(Value));
    else
        Doc.Insert(EndOfContent(Doc, Range), AnsiString(Ident) + "=" + AnsiString(Value));
}

// The value as written so that reading, which takes one pair of enclosing quotes off and trims what is outside
// them, gives it back whole.
AnsiString WholeValue(std::string_view Value) {
    const bool Quoted =
        !Value.empty() && (Value.front() == '"' || Value.front() == '\'') && Value.back() == Value.front();
    const bool Padded = Trim(Value).size() != Value.size();
    return Quoted || Padded ? "\"" + AnsiString(Value) + "\"" : AnsiString(Value);
}

} // namespace

AnsiString TIniFile::ReadString(std::string_view Section, std::string_view Ident, std::string_view Default) const {
    const TIniDocument Doc(fFileName, TIniAccess::Read);
    TSectionRange Range;
    if (!Doc.FindSection(Section, Range))
        return AnsiString(Default);
    const std::size_t Key = Doc.FindKey(Range, Ident);
    return Key == AnsiString::npos ? AnsiString(Default) : ValueOf(Doc.Lines()[Key]);
}

int TIniFile::ReadInteger(std::string_view Section, std::string_view Ident, int Default) const {
    return StrToIntDef(ReadString(Section, Ident, ""), Default);
}

bool TIniFile::ReadBool(std::string_view Section, std::string_view Ident, bool Default) const {
    return ReadInteger(Section, Ident, Default ? 1 : 0) != 0;
}

void TIniFile::WriteString(std::string_view Section, std::string_view Ident, std::string_view Value) {
    CheckWritable(fFileName, Section, Ident, Value);
    TIniDocument Doc(fFileName, TIniAccess::Change);
    SetKey(Doc, Section, Ident, Value);
    Doc.Save(fFileName);
}

void TIniFile::WriteWholeString(std::string_view Section, std::string_view Ident, std::string_view Value) {
    WriteString(Section, Ident, WholeValue(Value));
}

void TIniFile::WriteWholeStrings(std::string_view Section, std::span<const TKeyValue> Values) {
    for (const TKeyValue& Entry : Values)
        CheckWritable(fFileName, Section, Entry.Ident, Entry.Value);
    TIniDocument Doc(fFileName, TIniAccess::Change);
    for (const TKeyValue& Entry : Values)
        SetKey(Doc, Section, Entry.Ident, WholeValue(Entry.Value));
    Doc.Save(fFileName);
}

void TIniFile::WriteInteger(std::string_view Section, std::string_view Ident, int Value) {
    WriteString(Section, Ident, IntToStr(Value));
}

void TIniFile::WriteBool(std::string_view Section, std::string_view Ident, bool Value) {
    WriteString(Section, Ident, Value ? "1" : "0");
}

void TIniFile::ReadSection(std::string_view Section, TStrings* Strings) const {
    const TIniDocument Doc(fFileName, TIniAccess::Read);
    TStringsUpdate Update(*Strings);
    Strings->Clear();
    TSectionRange Range;
    if (!Doc.FindSection(Section, Range))
        return;
    for (std::size_t I = Range.First; I < Range.Last; ++I)
        if (Doc.Lines()[I].Kind == TIniLine::TKind::Key)
            Strings->Add(Doc.Lines()[I].Name);
}

void TIniFile::ReadSections(TStrings* Strings) const {
    const TIniDocument Doc(fFileName, TIniAccess::Read);
    TStringsUpdate Update(*Strings);
    Strings->Clear();
    for (const TIniLine& Line : Doc.Lines())
        if (Line.Kind == TIniLine::TKind::Section)
            Strings->Add(Line.Name);
}

void TIniFile::ReadSectionValues(std::string_view Section, TStrings* Strings) const {
    const TIniDocument Doc(fFileName, TIniAccess::Read);
    TStringsUpdate Update(*Strings);
    Strings->Clear();
    TSectionRange Range;
    if (!Doc.FindSection(Section, Range))
        return;
    // A repeated key shows the value of its first line, as a lookup by that name would.
    for (std::size_t I = Range.First; I < Range.Last; ++I) {
        const TIniLine& Line = Doc.Lines()[I];
        if (Line.Kind == TIniLine::TKind::Key)
            Strings->Add(Line.Name + "=" + ValueOf(Doc.Lines()[Doc.FindKey(Range, Line.Name)]));
    }
}

void TIniFile::EraseSection(std::string_view Section) {
    TIniDocument Doc(fFileName, TIniAccess::Change);
    TSectionRange Range;
    if (!Doc.FindSection(Section, Range))
        return;
    auto& Lines = Doc.Lines();
    Lines.erase(Lines.begin() + static_cast<std::ptrdiff_t>(Range.Header),
                Lines.begin() + static_cast<std::ptrdiff_t>(Range.Last));
    Doc.Save(fFileName);
}

void TIniFile::DeleteKey(std::string_view Section, std::string_view Ident) {
    TIniDocument Doc(fFileName, TIniAccess::Change);
    TSectionRange Range;
    if (!Doc.FindSection(Section, Range))
        return;
    const std::size_t Key = Doc.FindKey(Range, Ident);
    if (Key == AnsiString::npos)
        return;
    Doc.Lines().erase(Doc.Lines().begin() + static_cast<std::ptrdiff_t>(Key));
    Doc.Save(fFileName);
}

bool TIniFile::SectionExists(std::string_view Section) const {
    TStringList Keys;
    ReadSection(Section, &Keys);
    return Keys.Count() > 0;
}

bool TIniFile::ValueExists(std::string_view Section, std::string_view Ident) const {
    TStringList Keys;
    ReadSection(Section, &Keys);
    return Keys.IndexOf(AnsiString(Ident)) >= 0;
}
