// Ini files with the Windows profile rules: sections and keys found without regard to case (the
// first match wins), blanks around names and values and one pair of surrounding quotes dropped on
// reading. Unlike the Win32 profile functions, values have no length limit and every change is
// saved at once through the replace-safe writer, keeping every byte of the lines it does not change
// (comments, blank lines, spacing, line breaks). Every read sees the file as it is now, whoever
// changed it; a file with the size and write time it had when it was last read, written some
// seconds before that read, is not read again.
#pragma once

#include "platform/core/Objects.h"

#include <cstdint>
#include <initializer_list>
#include <memory>
#include <span>
#include <string_view>

class TStrings;

namespace detail {
class TIniDocument;
}

// How often a TIniFile reads its file: at every call, or once, at the first call, for reads that belong together
// (the keys of one load). An object that reads once does not see what others change in the file after that
// reading; its own changes it sees.
enum class TIniReading : std::uint8_t { EveryCall, Once };

class TIniFile : public TObject {
    QUILL_CLASS(TIniFile, TObject)

public:
    // FileName is used as given (an absolute path); a missing file reads as empty.
    explicit TIniFile(std::string_view FileName, TIniReading Reading = TIniReading::EveryCall)
        : fFileName(FileName), fReadOnce(Reading == TIniReading::Once) {}

    const AnsiString& FileName() const noexcept { return fFileName; }

    AnsiString ReadString(std::string_view Section, std::string_view Ident, std::string_view Default) const;
    // Decimal or hex ("$" or "0x") text; Default for anything else.
    int ReadInteger(std::string_view Section, std::string_view Ident, int Default) const;
    // True for a non-zero integer.
    bool ReadBool(std::string_view Section, std::string_view Ident, bool Default) const;

    // Each write is saved at once; a failure raises EIniFileException "Unable to write to %s", and so
    // does a file that exists but cannot be read (its settings would be lost), or a line break in
    // any part, a ']' in Section or an '=' in Ident, which would write other lines than asked.
    void WriteString(std::string_view Section, std::string_view Ident, std::string_view Value);
    // Writes Value so that ReadString gives it back whole: a value with blanks at an end, or in quotes of
    // its own, goes inside one more pair of quotes.
    void WriteWholeString(std::string_view Section, std::string_view Ident, std::string_view Value);
    // Several keys of one section, each written as WriteWholeString would, in one save: either all of them are
    // on disk afterwards or, when any part cannot be written, the file is as it was.
    struct TKeyValue {
        std::string_view Ident;
        std::string_view Value;
    };
    void WriteWholeStrings(std::string_view Section, std::span<const TKeyValue> Values);
    void WriteWholeStrings(std::string_view Section, std::initializer_list<TKeyValue> Values) {
        WriteWholeStrings(Section, std::span<const TKeyValue>(Values.begin(), Values.size()));
    }
    void WriteInteger(std::string_view Section, std::string_view Ident, int Value);
    void WriteBool(std::string_view Section, std::string_view Ident, bool Value); // "1" / "0"

    // The key names of the section (duplicates included, comments and lines without '=' left out).
    void ReadSection(std::string_view Section, TStrings* Strings) const;
    // Every section name in file order.
    void ReadSections(TStrings* Strings) const;
    // "name=value" for each key of the section, with the value as ReadString gives it.
    void ReadSectionValues(std::string_view Section, TStrings* Strings) const;
    // Removes the section's header and lines (its first occurrence, as the lookups see it).
    void EraseSection(std::string_view Section);
    void DeleteKey(std::string_view Section, std::string_view Ident);
    bool SectionExists(std::string_view Section) const; // the section has a key
    bool ValueExists(std::string_view Section, std::string_view Ident) const;
    // Every change is on disk already; kept for callers that flush explicitly.
    void UpdateFile() {}

private:
    std::shared_ptr<const detail::TIniDocument> Document() const;
    void Save(const detail::TIniDocument& Changed);

    AnsiString fFileName;
    bool fReadOnce = false;
    mutable std::shared_ptr<const detail::TIniDocument> fReading; // the one reading of an object that reads once
};
