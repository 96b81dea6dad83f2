// HTML export: a page, or the system's "HTML Format" clipboard fragment with its offset header, with
// character references for reserved and non-ASCII characters, font and span tags for colours and
// b, i, u, strike tags for styles.
#pragma once

#include "editor/SrcEditExport.h"

#include <cstdint>

inline constexpr char SHTMLFilter[] = "HTML Document (*.htm,*.html)|*.htm;*.html";
inline constexpr char SHTMLFormatName[] = "HTML";
inline constexpr char SHTMLClipboardFormat[] = "HTML Format";

enum THTMLFontSize : std::uint8_t { fs01, fs02, fs03, fs04, fs05, fs06, fs07, fsDefault };

class TSrcExporterHTML : public TSrcCustomExporter {
    QUILL_CLASS(TSrcExporterHTML, TSrcCustomExporter)

public:
    explicit TSrcExporterHTML(TComponent* AOwner);

    AnsiString GetFormatName() const override { return SHTMLFormatName; }

    THTMLFontSize HTMLFontSize() const noexcept { return fHTMLFontSize; }
    void SetHTMLFontSize(THTMLFontSize Value) noexcept { fHTMLFontSize = Value; }
    bool CreateHTMLFragment() const noexcept { return fCreateHTMLFragment; }
    void SetCreateHTMLFragment(bool Value) noexcept { fCreateHTMLFragment = Value; }

protected:
    void FormatAttributeDone(bool BackgroundChanged, bool ForegroundChanged, TFontStyles FontStylesChanged) override;
    void FormatAttributeInit(bool BackgroundChanged, bool ForegroundChanged, TFontStyles FontStylesChanged) override;
    void FormatAfterLastAttribute() override;
    void FormatBeforeFirstAttribute(bool BackgroundChanged, bool ForegroundChanged,
                                    TFontStyles FontStylesChanged) override;
    void FormatNewLine() override { AddNewLine(); }
    AnsiString GetFooter() override;
    AnsiString GetHeader() override;

private:
    void OpenStyles();
    void CloseStyles();
    void AddBackgroundTag();
    void AddColorTag();
    AnsiString Escaped(const AnsiString& Text) const;
    AnsiString ClipboardHeader();

    TFontStyles fOpenStyles; // the style tags open in the output
    THTMLFontSize fHTMLFontSize = fs03;
    bool fCreateHTMLFragment = false;
};
