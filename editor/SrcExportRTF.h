// Rich Text Format export: a font table, a colour table collected while the body is written, and control
// words for colours and font styles. The document declares the code page of its text (the ANSI code page and
// the font's charset), so bytes above 0x7F read back as the characters they were.
#pragma once

#include "editor/SrcEditExport.h"

#include <vector>

inline constexpr char SRTFFilter[] = "Rich Text Format (*.rtf)|*.rtf";
inline constexpr char SRTFFormatName[] = "RTF";
inline constexpr char SRTFClipboardFormat[] = "Rich Text Format";

class TSrcExporterRTF : public TSrcCustomExporter {
    QUILL_CLASS(TSrcExporterRTF, TSrcCustomExporter)

public:
    explicit TSrcExporterRTF(TComponent* AOwner);

    void Clear() override;
    AnsiString GetFormatName() const override { return SRTFFormatName; }

    // The Windows code page the exported text is in; 0 (the default) for the system's ANSI code page.
    unsigned CodePage() const noexcept { return fCodePage; }
    void SetCodePage(unsigned Value) noexcept { fCodePage = Value; }

protected:
    void FormatAttributeDone(bool BackgroundChanged, bool ForegroundChanged, TFontStyles FontStylesChanged) override;
    void FormatAttributeInit(bool BackgroundChanged, bool ForegroundChanged, TFontStyles FontStylesChanged) override;
    void FormatAfterLastAttribute() override {}
    void FormatBeforeFirstAttribute(bool BackgroundChanged, bool ForegroundChanged,
                                    TFontStyles FontStylesChanged) override;
    void FormatNewLine() override;
    AnsiString GetFooter() override { return "}"; }
    AnsiString GetHeader() override;
    AnsiString ReplaceMBCS(char Char1, char Char2) const override;

private:
    unsigned TextCodePage() const noexcept;
    int GetColorIndex(TColor AColor);
    void AddControlWord(std::string_view Word);

    bool fAttributesChanged = false;
    unsigned fCodePage = 0;
    std::vector<TColor> fListColors;
};
