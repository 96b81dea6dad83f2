// Rich Text Format export: a font table, a colour table collected while the body is written, and control
// words for colours and font styles. The document declares the ANSI code page, so bytes above 0x7F (Cyrillic
// text in code page 1251) read back as written.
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
    int GetColorIndex(TColor AColor);
    void AddControlWord(std::string_view Word);

    bool fAttributesChanged = false;
    std::vector<TColor> fListColors;
};
