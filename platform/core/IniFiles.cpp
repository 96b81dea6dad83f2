// TIniFile: every call looks at the file; its text, parsed into a list of lines that knows its sections and keys,
// is read again unless the file is provably the one read last time. A change edits a copy of that list and saves it
// whole, every line it does not touch with the bytes it had.
#include "platform/core/IniFiles.h"

#include "platform/core/Exceptions.h"
#include "platform/core/Files.h"
#include "platform/core/StringLists.h"
#include "platform/core/Strings.h"

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <memory>
#include <mutex>
#include <optional>
#include <vector>

// The parsed file; TIniFile keeps one for an object that reads once.
namespace detail {

struct TIniLine {
    enum class TKind : std::uint8_t { Other, Section, Key };
    TKind Kind = TKind::Other;
    AnsiString Text;      // the line as it stands in the file
    AnsiString Name;      // section or key name, trimmed
    std::string_view End; // the line break that followed it: "\r\n", "\n", "\r", or none at the end of the file
};

// The lines of a section: [First, Last) after its header.
struct TSectionRange {
    std::size_t Header = 0;
    std::size_t First = 0;
    std::size_t Last = 0;
};

TIniLine ParseLine(AnsiString Text, std::string_view End) {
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
    Line.End = End;
    return Line;
}

// The line break at Bytes[At], as one of the constants a line keeps.
std::string_view LineBreakAt(const AnsiString& Bytes, std::size_t At) {
    if (Bytes[At] == '\n')
        return "\n";
    return At + 1 < Bytes.size() && Bytes[At + 1] == '\n' ? "\r\n" : "\r";
}

// The value of a key line: trimmed, and without one pair of matching surrounding quotes.
AnsiString ValueOf(const TIniLine& Line) {
    AnsiString Value = Trim(Line.Text.substr(Line.Text.find('=') + 1));
    if (Value.size() >= 2 && (Value[0] == '"' || Value[0] == '\'') && Value.back() == Value[0])
        Value = Value.substr(1, Value.size() - 2);
    return Value;
}

class TIniDocument {
public:
    TIniDocument() = default;

    // Split here rather than through a string list, which stops at a zero byte: a rewrite must keep every byte
    // of the lines it does not change, whatever they hold, and their line breaks as they are.
    explicit TIniDocument(const AnsiString& Bytes) {
        std::size_t Start = 0;
        while (Start < Bytes.size()) {
            const std::size_t End = Bytes.find_first_of("\r\n", Start);
            if (End == AnsiString::npos) {
                fLines.push_back(ParseLine(Bytes.substr(Start), ""));
                break;
            }
            const std::string_view Break = LineBreakAt(Bytes, End);
            fLines.push_back(ParseLine(Bytes.substr(Start, End - Start), Break));
            Start = End + Break.size();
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
        fLines.insert(fLines.begin() + static_cast<std::ptrdiff_t>(Index), ParseLine(std::move(Text), NewLineBreak()));
    }

    // Replaces the text of a line, which keeps its line break.
    void Replace(std::size_t Index, AnsiString Text) { fLines[Index] = ParseLine(std::move(Text), fLines[Index].End); }

    // The lines with the breaks they came with; a line that lost its place at the end of the file gets the
    // break new lines get.
    AnsiString Bytes() const {
        AnsiString Bytes;
        for (std::size_t I = 0; I < fLines.size(); ++I) {
            const TIniLine& Line = fLines[I];
            const bool Last = I + 1 == fLines.size();
            Bytes.append(Line.Text).append(Line.End.empty() && !Last ? NewLineBreak() : Line.End);
        }
        return Bytes;
    }

private:
    // A new line ends as the file's first line does (CR LF in a file without one).
    std::string_view NewLineBreak() const noexcept {
        return fLines.empty() || fLines[0].End.empty() ? "\r\n" : fLines[0].End;
    }

    std::vector<TIniLine> fLines;
};

} // namespace detail

namespace {

using detail::TIniDocument;
using detail::TIniLine;
using detail::TSectionRange;
using detail::ValueOf;

// What tells one version of a file from another without reading it.
struct TFileStamp {
    std::uintmax_t Size = 0;
    std::filesystem::file_time_type Written{};
    bool operator==(const TFileStamp&) const = default;

    // Whether any write after LookedAt gives the file another stamp. File systems keep write times as coarsely as
    // two seconds, so a file written less than that before could be written again within the same time stamp, to
    // the same size, and look unchanged.
    bool SettledBefore(std::filesystem::file_time_type LookedAt) const {
        constexpr std::chrono::seconds StampGrain{2};
        return Written + StampGrain < LookedAt;
    }
};

// None for a missing file or a folder, which read as empty.
std::optional<TFileStamp> StampOf(const AnsiString& FileName) {
    const std::filesystem::path Path = detail::NativePath(FileName);
    std::error_code Error;
    TFileStamp Stamp;
    Stamp.Written = std::filesystem::last_write_time(Path, Error);
    if (!Error)
        Stamp.Size = std::filesystem::file_size(Path, Error);
    return Error ? std::nullopt : std::optional(Stamp);
}

// The files read lately, parsed, each with the stamp it had when it was read. A read is served from here only while
// the file has that stamp still and had settled before it was read, so a change by anyone (a dialog, another
// program, a hand) is seen by the next read, as when every read opens the file; the settings themselves are still
// read at their point of use.
class TParsedFiles {
public:
    std::shared_ptr<const TIniDocument> Find(const AnsiString& FileName, const TFileStamp& Stamp) {
        const std::lock_guard<std::mutex> Guard(fLock);
        const auto Found = std::ranges::find(fEntries, FileName, &TEntry::FileName);
        if (Found == fEntries.end())
            return nullptr;
        if (Found->Stamp != Stamp) {
            fEntries.erase(Found);
            return nullptr;
        }
        std::rotate(Found, Found + 1, fEntries.end()); // the most recently used last
        return fEntries.back().Document;
    }

    void Keep(const AnsiString& FileName, const TFileStamp& Stamp, std::shared_ptr<const TIniDocument> Document) {
        constexpr std::size_t MostFiles = 32;
        const std::lock_guard<std::mutex> Guard(fLock);
        std::erase_if(fEntries, [&](const TEntry& Entry) { return Entry.FileName == FileName; });
        if (fEntries.size() == MostFiles)
            fEntries.erase(fEntries.begin());
        fEntries.push_back({FileName, Stamp, std::move(Document)});
    }

private:
    struct TEntry {
        AnsiString FileName;
        TFileStamp Stamp;
        std::shared_ptr<const TIniDocument> Document;
    };
    std::mutex fLock;
    std::vector<TEntry> fEntries;
};

TParsedFiles& ParsedFiles() {
    static TParsedFiles Files;
    return Files;
}

// What a document is loaded for. A read may take an existing but unreadable file (locked, no
// permission) as empty and give its defaults; a change may not, since saving the edited document
// would replace every setting the file holds.
enum class TIniAccess : std::uint8_t { Read, Change };

std::shared_ptr<const TIniDocument> LoadDocument(const AnsiString& FileName, TIniAccess Access) {
    const std::filesystem::file_time_type LookedAt = std::filesystem::file_time_type::clock::now();
    const std::optional<TFileStamp> Stamp = StampOf(FileName);
    if (!Stamp)
        return std::make_shared<const TIniDocument>();
    if (auto Parsed = ParsedFiles().Find(FileName, *Stamp))
        return Parsed;
    AnsiString Bytes;
    try {
        Bytes = LoadFileBytes(FileName);
    } catch (const EStreamError&) {
        if (Access == TIniAccess::Change)
            throw EIniFileException(Format("Unable to write to %s: the file cannot be read", {FileName}));
        return std::make_shared<const TIniDocument>();
    }
    auto Parsed = std::make_shared<const TIniDocument>(Bytes);
    // The stamp is taken before the read: a write between the two leaves the stamp behind the text, and the next
    // read reads the file again.
    if (Stamp->SettledBefore(LookedAt))
        ParsedFiles().Keep(FileName, *Stamp, Parsed);
    return Parsed;
}

// A copy of the file's lines as they are now, to change and save.
TIniDocument DocumentToChange(const AnsiString& FileName) {
    return *LoadDocument(FileName, TIniAccess::Change);
}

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
        Doc.Replace(Key, Doc.Lines()[Key].Name + "=" + AnsiString(Value));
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

std::shared_ptr<const TIniDocument> TIniFile::Document() const {
    if (!fReadOnce)
        return LoadDocument(fFileName, TIniAccess::Read);
    if (!fReading)
        fReading = LoadDocument(fFileName, TIniAccess::Read);
    return fReading;
}

void TIniFile::Save(const TIniDocument& Changed) {
    try {
        SaveFileSafely(fFileName, Changed.Bytes());
    } catch (const EStreamError&) {
        throw EIniFileException(Format("Unable to write to %s", {fFileName}));
    }
    if (fReadOnce)
        fReading = std::make_shared<const TIniDocument>(Changed);
}

AnsiString TIniFile::ReadString(std::string_view Section, std::string_view Ident, std::string_view Default) const {
    const std::shared_ptr<const TIniDocument> Doc = Document();
    TSectionRange Range;
    if (!Doc->FindSection(Section, Range))
        return AnsiString(Default);
    const std::size_t Key = Doc->FindKey(Range, Ident);
    return Key == AnsiString::npos ? AnsiString(Default) : ValueOf(Doc->Lines()[Key]);
}

int TIniFile::ReadInteger(std::string_view Section, std::string_view Ident, int Default) const {
    return StrToIntDef(ReadString(Section, Ident, ""), Default);
}

bool TIniFile::ReadBool(std::string_view Section, std::string_view Ident, bool Default) const {
    return ReadInteger(Section, Ident, Default ? 1 : 0) != 0;
}

void TIniFile::WriteString(std::string_view Section, std::string_view Ident, std::string_view Value) {
    CheckWritable(fFileName, Section, Ident, Value);
    TIniDocument Doc = DocumentToChange(fFileName);
    SetKey(Doc, Section, Ident, Value);
    Save(Doc);
}

void TIniFile::WriteWholeString(std::string_view Section, std::string_view Ident, std::string_view Value) {
    WriteString(Section, Ident, WholeValue(Value));
}

void TIniFile::WriteWholeStrings(std::string_view Section, std::span<const TKeyValue> Values) {
    for (const TKeyValue& Entry : Values)
        CheckWritable(fFileName, Section, Entry.Ident, Entry.Value);
    TIniDocument Doc = DocumentToChange(fFileName);
    for (const TKeyValue& Entry : Values)
        SetKey(Doc, Section, Entry.Ident, WholeValue(Entry.Value));
    Save(Doc);
}

void TIniFile::WriteInteger(std::string_view Section, std::string_view Ident, int Value) {
    WriteString(Section, Ident, IntToStr(Value));
}

void TIniFile::WriteBool(std::string_view Section, std::string_view Ident, bool Value) {
    WriteString(Section, Ident, Value ? "1" : "0");
}

void TIniFile::ReadSection(std::string_view Section, TStrings* Strings) const {
    const std::shared_ptr<const TIniDocument> Doc = Document();
    TStringsUpdate Update(*Strings);
    Strings->Clear();
    TSectionRange Range;
    if (!Doc->FindSection(Section, Range))
        return;
    for (std::size_t I = Range.First; I < Range.Last; ++I)
        if (Doc->Lines()[I].Kind == TIniLine::TKind::Key)
            Strings->Add(Doc->Lines()[I].Name);
}

void TIniFile::ReadSections(TStrings* Strings) const {
    const std::shared_ptr<const TIniDocument> Doc = Document();
    TStringsUpdate Update(*Strings);
    Strings->Clear();
    for (const TIniLine& Line : Doc->Lines())
        if (Line.Kind == TIniLine::TKind::Section)
            Strings->Add(Line.Name);
}

void TIniFile::ReadSectionValues(std::string_view Section, TStrings* Strings) const {
    const std::shared_ptr<const TIniDocument> Doc = Document();
    TStringsUpdate Update(*Strings);
    Strings->Clear();
    TSectionRange Range;
    if (!Doc->FindSection(Section, Range))
        return;
    // A repeated key shows the value of its first line, as a lookup by that name would.
    for (std::size_t I = Range.First; I < Range.Last; ++I) {
        const TIniLine& Line = Doc->Lines()[I];
        if (Line.Kind == TIniLine::TKind::Key)
            Strings->Add(Line.Name + "=" + ValueOf(Doc->Lines()[Doc->FindKey(Range, Line.Name)]));
    }
}

void TIniFile::EraseSection(std::string_view Section) {
    TIniDocument Doc = DocumentToChange(fFileName);
    TSectionRange Range;
    if (!Doc.FindSection(Section, Range))
        return;
    auto& Lines = Doc.Lines();
    Lines.erase(Lines.begin() + static_cast<std::ptrdiff_t>(Range.Header),
                Lines.begin() + static_cast<std::ptrdiff_t>(Range.Last));
    Save(Doc);
}

void TIniFile::DeleteKey(std::string_view Section, std::string_view Ident) {
    TIniDocument Doc = DocumentToChange(fFileName);
    TSectionRange Range;
    if (!Doc.FindSection(Section, Range))
        return;
    const std::size_t Key = Doc.FindKey(Range, Ident);
    if (Key == AnsiString::npos)
        return;
    Doc.Lines().erase(Doc.Lines().begin() + static_cast<std::ptrdiff_t>(Key));
    Save(Doc);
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
