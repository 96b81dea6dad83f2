// Characters and their HTML entities: the entity table, the encoding of text into entities and back, and the
// component that converts between its Text and Html.
#pragma once

#include "support/KitComponent.h"

#include <string_view>

// The entity of C when the table has one, else C itself. The table's characters above ASCII are those of code
// page 1252: under another ANSI code page (SysLocale) those bytes stay as they are, both ways.
AnsiString CharToHtml(char C);
// Every character of S through CharToHtml.
AnsiString EncodeEntities(std::string_view S);
// Every entity of the table in S (letter case aside) replaced by its character, the ampersand's last, so that a text
// reads back from its EncodeEntities; entities the table lacks stay as they are.
AnsiString DecodeEntities(std::string_view S);

class TKitStrToHtml : public TKitComponent {
    QUILL_CLASS(TKitStrToHtml, TKitComponent)

public:
    explicit TKitStrToHtml(TComponent* AOwner) : TKitComponent(AOwner) {}

    const AnsiString& Text() const noexcept { return fText; }
    // Html becomes the text with entities.
    void SetText(const AnsiString& Value);
    const AnsiString& Html() const noexcept { return fHtml; }
    // Text becomes the HTML with its entities decoded.
    void SetHtml(const AnsiString& Value);

    AnsiString TextToHtml(const AnsiString& S) const { return EncodeEntities(S); }
    AnsiString HtmlToText(const AnsiString& S) const { return DecodeEntities(S); }

private:
    AnsiString fText;
    AnsiString fHtml;
};
