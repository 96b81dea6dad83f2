// The exporter base: turns lines into a formatted document with the colours and font styles a highlighter
// gives each token. Descendants supply the markup of one format; the base walks the tokens, escapes reserved
// characters and puts the header (which may describe what the body used) before the body at the end.
#pragma once

#include "editor/SrcEditHighlighter.h"
#include "platform/core/Colors.h"
#include "platform/core/Components.h"
#include "platform/core/Exceptions.h"
#include "platform/core/FontStyles.h"
#include "platform/core/StringLists.h"

#include <array>
#include <climits>
#include <vector>

inline constexpr char SUntitled[] = "Untitled";
// The order in which exports open font styles (and close them, backwards).
inline constexpr TFontStyle ExportStyleOrder[] = {fsBold, fsItalic, fsUnderline, fsStrikeOut};
inline constexpr char SNoExportToSave[] = "There is no export to save";

QUILL_EXCEPTION(ESrcExportError, Exception);

// The base font of an exported document; portable, as an export needs only its description.
struct TSrcExportFont {
    AnsiString Name = "Courier New";
    int Size = 10; // points
    TColor Color = 0;
    TFontStyles Style;
};

// What became of an export. Anything but exExported leaves the exporter without an export, so a later
// SaveToFile cannot write what an earlier one built.
enum TSrcExportOutcome : std::uint8_t { exExported, exNoText, exNoHighlighter, exEmptyRange };

// The clipboard format numbers come from the system in the Win32 build; portable code and tests get
// stable numbers from 0xC000 up, one per name, as the system hands them out.
using TClipboardFormatRegistrar = unsigned (*)(const char* FormatName);
TClipboardFormatRegistrar SetClipboardFormatRegistrar(TClipboardFormatRegistrar Registrar) noexcept;
unsigned RegisterExportClipboardFormat(const char* FormatName);

constexpr unsigned CF_TEXT_FORMAT = 1;

class TSrcCustomExporter : public TComponent {
    QUILL_CLASS(TSrcCustomExporter, TComponent)

public:
    explicit TSrcCustomExporter(TComponent* AOwner);
    ~TSrcCustomExporter() override;

    virtual void Clear();
    TSrcExportOutcome ExportAll(const TStrings* ALines);
    // Start and Stop as (column, line) counted from 1; Stop's column is the first one left out.
    TSrcExportOutcome ExportRange(const TStrings* ALines, TPoint Start, TPoint Stop);
    // Writes the last export through the replace-safe writer; ESrcExportError when there is none.
    void SaveToFile(const AnsiString& FileName) const;
    // While an export runs, the size of the body so far.
    int GetBufferSize() const noexcept { return static_cast<int>(fFullBlockBytes + fBuffer.size()); }
    const AnsiString& Buffer() const noexcept { return fBuffer; }
    bool HasExport() const noexcept { return fHasExport; }

    virtual unsigned GetClipboardFormat() const { return fClipboardFormat; }
    virtual AnsiString GetFormatName() const { return {}; }

    TColor Color() const noexcept { return fColor; }
    void SetColor(TColor Value) { fColor = Value; }
    const AnsiString& DefaultFilter() const noexcept { return fDefaultFilter; }
    void SetDefaultFilter(const AnsiString& Value) { fDefaultFilter = Value; }
    bool ExportAsText() const noexcept { return fExportAsText; }
    void SetExportAsText(bool Value);
    const TSrcExportFont& Font() const noexcept { return fFont; }
    // Null restores the default font.
    void SetFont(const TSrcExportFont* Value);
    TSrcCustomHighlighter* Highlighter() const noexcept { return fHighlighter; }
    void SetHighlighter(TSrcCustomHighlighter* Value);
    const AnsiString& Title() const noexcept { return fTitle; }
    void SetTitle(const AnsiString& Value);
    bool UseBackground() const noexcept { return fUseBackground; }
    void SetUseBackground(bool Value) { fUseBackground = Value; }

protected:
    void Notification(TComponent* AComponent, TOperation Operation) override;

    virtual void FormatAttributeDone(bool BackgroundChanged, bool ForegroundChanged, TFontStyles FontStylesChanged) = 0;
    virtual void FormatAttributeInit(bool BackgroundChanged, bool ForegroundChanged, TFontStyles FontStylesChanged) = 0;
    virtual void FormatAfterLastAttribute() = 0;
    virtual void FormatBeforeFirstAttribute(bool BackgroundChanged, bool ForegroundChanged,
                                            TFontStyles FontStylesChanged) = 0;
    virtual void FormatToken(const AnsiString& Token) { AddData(Token); }
    virtual void FormatNewLine() = 0;
    virtual AnsiString GetFooter() = 0;
    virtual AnsiString GetHeader() = 0;
    virtual AnsiString ReplaceMBCS(char Char1, char Char2) const { return AnsiString{Char1, Char2}; }
    // Attri null (a token the highlighter gives no attribute) stands for the document's own colours.
    virtual void SetTokenAttribute(bool IsSpace, const TSrcHighlighterAttributes* Attri);

    void AddData(std::string_view S) {
        if (fBuffer.size() + S.size() > fBuffer.capacity())
            StartBlock(S.size());
        fBuffer.append(S);
    }
    void AddNewLine() { AddData("\r\n"); }
    AnsiString ReplaceReservedChars(std::string_view AToken, bool& IsSpace) const;
    static TColor ValidatedColor(TColor AColor, TColor ADefault) noexcept {
        return AColor == clNone ? ADefault : AColor;
    }
    void SetReplacement(unsigned char C, const char* Text) { fReplaceTable[C] = Text; }
    void SetClipboardFormat(unsigned Value) noexcept { fClipboardFormat = Value; }

    TColor LastBG() const noexcept { return fLastBG; }
    TColor LastFG() const noexcept { return fLastFG; }
    TFontStyles LastStyle() const noexcept { return fLastStyle; }

private:
    TSrcExportOutcome CheckedRange(const TStrings* ALines, TPoint& Start, TPoint& Stop) const;
    void Abandon();
    void StartBlock(std::size_t Needed);
    void JoinDocument(const AnsiString& Header, const AnsiString& Footer);

    // The body grows in blocks joined once at its end, so that a big export never holds a string and its
    // doubled copy at once; fBuffer is the block being filled, and the whole document after the export.
    AnsiString fBuffer;
    std::vector<AnsiString> fFullBlocks;
    std::size_t fFullBlockBytes = 0;
    bool fHasExport = false;
    bool fFirstAttribute = true;
    TColor fColor = clWindow;
    unsigned fClipboardFormat = CF_TEXT_FORMAT;
    AnsiString fDefaultFilter;
    bool fExportAsText = false;
    TSrcExportFont fFont;
    TSrcCustomHighlighter* fHighlighter = nullptr;
    TColor fLastBG = clWindow;
    TColor fLastFG = clWindowText;
    TFontStyles fLastStyle;
    std::array<const char*, 256> fReplaceTable{};
    AnsiString fTitle = SUntitled;
    bool fUseBackground = false;
};
