// The XML line scanner: markup by range state alone (no keywords): elements, attributes and their values,
// namespace attributes apart, entity references, comments, processing instructions, CDATA sections and
// DOCTYPE declarations, each carried from line to line where it spans lines.
#pragma once

#include "highlighters/SrcHighlighterScanner.h"

class TSrcXMLHighlighter : public TSrcScannerHighlighter {
    QUILL_CLASS(TSrcXMLHighlighter, TSrcScannerHighlighter)

public:
    enum TXmlTokenKind : std::uint8_t {
        tkAposAttrValue,
        tkAposEntityRef,
        tkAttribute,
        tkCDATA,
        tkComment,
        tkElement,
        tkEntityRef,
        tkEqual,
        tkNull,
        tkProcessingInstruction,
        tkQuoteAttrValue,
        tkQuoteEntityRef,
        tkSpace,
        tkSymbol,
        tkText,
        tknsAposAttrValue,
        tknsAposEntityRef,
        tknsAttribute,
        tknsEqual,
        tknsQuoteAttrValue,
        tknsQuoteEntityRef,
        tkDocType
    };

    enum TXmlRangeState : std::uint8_t {
        rsAPosAttrValue,         // inside a single-quoted attribute value
        rsAPosEntityRef,         // an entity reference starts inside a single-quoted value
        rsAttribute,             // inside a tag: an attribute name is expected
        rsCDATA,                 // inside a CDATA section
        rsComment,               // inside a comment
        rsElement,               // after "<" or "</": an element name is expected
        rsEntityRef,             // an entity reference starts in text
        rsEqual,                 // after an attribute name: its "=" is expected
        rsProcessingInstruction, // inside a processing instruction
        rsQuoteAttrValue,        // inside a double-quoted attribute value
        rsQuoteEntityRef,        // an entity reference starts inside a double-quoted value
        rsText,                  // text between tags
        rsnsAPosAttrValue,       // the namespace attribute counterparts of the five states above them
        rsnsAPosEntityRef,
        rsnsEqual,
        rsnsQuoteAttrValue,
        rsnsQuoteEntityRef,
        rsDocType,            // inside a DOCTYPE declaration
        rsDocTypeSquareBraces // inside the bracketed part of a DOCTYPE declaration
    };

    explicit TSrcXMLHighlighter(TComponent* AOwner);

    // The language's attributes, one row each.
    static std::span<const TSrcAttributeSpec> AttributeTable();

    TCharSet GetIdentChars() const override;
    AnsiString GetLanguageName() const override;
    AnsiString GetSampleSource() const override;

    // Kept with the component for compatibility; no scanning rule consults it.
    bool WantBracesParsed() const noexcept { return fWantBracesParsed; }
    void SetWantBracesParsed(bool Value) noexcept { fWantBracesParsed = Value; }
    TSrcHighlighterAttributes* ElementAttri() const noexcept { return KindAttribute(tkElement); }
    TSrcHighlighterAttributes* AttributeAttri() const noexcept { return KindAttribute(tkAttribute); }
    TSrcHighlighterAttributes* NamespaceAttributeAttri() const noexcept { return KindAttribute(tknsAttribute); }
    TSrcHighlighterAttributes* AttributeValueAttri() const noexcept { return KindAttribute(tkQuoteAttrValue); }
    TSrcHighlighterAttributes* NamespaceAttributeValueAttri() const noexcept {
        return KindAttribute(tknsQuoteAttrValue);
    }
    TSrcHighlighterAttributes* TextAttri() const noexcept { return KindAttribute(tkText); }
    TSrcHighlighterAttributes* CDATAAttri() const noexcept { return KindAttribute(tkCDATA); }
    TSrcHighlighterAttributes* EntityRefAttri() const noexcept { return KindAttribute(tkEntityRef); }
    TSrcHighlighterAttributes* ProcessingInstructionAttri() const noexcept {
        return KindAttribute(tkProcessingInstruction);
    }
    TSrcHighlighterAttributes* CommentAttri() const noexcept { return KindAttribute(tkComment); }
    TSrcHighlighterAttributes* DocTypeAttri() const noexcept { return KindAttribute(tkDocType); }
    TSrcHighlighterAttributes* SpaceAttri() const noexcept { return KindAttribute(tkSpace); }
    TSrcHighlighterAttributes* SymbolAttri() const noexcept { return KindAttribute(tkSymbol); }

    // The state scan of the rest of the line, without a call per token.
    void NextToEol() override;

protected:
    void ScanToken() override;

private:
    bool fWantBracesParsed = false;
};
