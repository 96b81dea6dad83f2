// The reading of a document that has no language, for the RTF export: each line is one token of plain text, so the
// exporter writes the text in its own font and colour.
#pragma once

#include "editor/SrcEditHighlighter.h"

class TPlainTextHighlighter : public TSrcCustomHighlighter {
    QUILL_CLASS(TPlainTextHighlighter, TSrcCustomHighlighter)

public:
    explicit TPlainTextHighlighter(TComponent* AOwner);

    TSrcHighlighterAttributes* GetDefaultAttribute(int Index) const override;
    bool GetEol() const override;
    AnsiString GetToken() const override;
    TSrcHighlighterAttributes* GetTokenAttribute() const override;
    int GetTokenKind() const override;
    int GetTokenPos() const override;
    void Next() override;
    void SetLine(const AnsiString& NewValue, int LineNumber) override;

private:
    TSrcHighlighterAttributes* fText;
    const AnsiString* fLine = nullptr;
    bool fDone = true;
};
