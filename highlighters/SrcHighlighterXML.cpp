// The XML line scanner: its routine table, the routines of each range state, attributes and sample text.
#include "highlighters/SrcHighlighterXML.h"

#include "platform/core/Properties.h"

namespace {

// Element and attribute names.
constexpr TCharSet NameChars =
    TCharSet{'-', '.', ':', '_'} + TCharSet::Range('0', '9') + TCharSet::Range('A', 'Z') + TCharSet::Range('a', 'z');

constexpr const char* SampleSource = "<?xml version=\"1.0\"?>\r\n"
                                     "<!DOCTYPE root [\r\n"
                                     "  ]>\r\n"
                                     "<!-- Comment -->\r\n"
                                     "<root version=\"&test;\">\r\n"
                                     "  <![CDATA[ **CDATA section** ]]>\r\n"
                                     "</root>";

constexpr std::uint8_t TokenKindCount = TSrcXMLHighlighter::tkDocType + 1;

} // namespace

std::span<const TSrcAttributeSpec> TSrcXMLHighlighter::AttributeTable() {
    static constexpr TSrcAttributeSpec Table[] = {
        {"ElementAttri", SrcAttrName::ElementName, {tkElement}, daKeyword, {fsBold}, clMaroon},
        {"AttributeAttri", SrcAttrName::AttributeName, {tkAttribute}, daIdentifier, {}, clMaroon},
        {"NamespaceAttributeAttri", SrcAttrName::NamespaceAttributeName, {tknsAttribute}, daNone, {}, clRed},
        {"AttributeValueAttri",
         SrcAttrName::AttributeValue,
         {tkAposAttrValue, tkQuoteAttrValue},
         daNone,
         {fsBold},
         clNavy},
        {"NamespaceAttributeValueAttri",
         SrcAttrName::NamespaceAttributeValue,
         {tknsAposAttrValue, tknsQuoteAttrValue},
         daNone,
         {fsBold},
         clRed},
        {"TextAttri", SrcAttrName::Text, {tkText}, daNone, {fsBold}, clBlack},
        {"CDATAAttri", SrcAttrName::CDATASection, {tkCDATA}, daNone, {fsItalic}, clOlive},
        {"EntityRefAttri",
         SrcAttrName::EntityReference,
         {tkAposEntityRef, tkEntityRef, tkQuoteEntityRef, tknsAposEntityRef, tknsQuoteEntityRef},
         daNone,
         {fsBold},
         clBlue},
        {"ProcessingInstructionAttri",
         SrcAttrName::ProcessingInstruction,
         {tkProcessingInstruction},
         daNone,
         {},
         clBlue},
        {"CommentAttri", SrcAttrName::Comment, {tkComment}, daComment, {fsBold, fsItalic}, clGray, clSilver},
        {"DocTypeAttri", SrcAttrName::DocTypeSection, {tkDocType}, daNone, {fsItalic}, clBlue},
        {"SpaceAttri", SrcAttrName::Whitespace, {tkSpace}, daWhitespace},
        {"SymbolAttri", SrcAttrName::Symbol, {tkEqual, tkSymbol, tknsEqual}, daSymbol, {}, clBlue},
    };
    return Table;
}

TSrcXMLHighlighter::TSrcXMLHighlighter(TComponent* AOwner)
    : TSrcScannerHighlighter(AOwner, {.Attributes = AttributeTable(),
                                      .TokenKindCount = TokenKindCount,
                                      .EolKind = tkNull,
                                      .SpaceKind = tkSpace,
                                      .SymbolKind = tkSymbol,
                                      .IdentifierKind = tkText,
                                      .HasRange = true,
                                      .InitialRange = rsText,
                                      .TabEndsSpace = true}) {
    MakeMethodTables();
    InitDefaultFilter("XML Document (*.xml,*.xsd,*.xsl,*.xslt,*.dtd)|*.xml;*.xsd;*.xsl;*.xslt;*.dtd");
}

void TSrcXMLHighlighter::MakeMethodTables() {
    SetCommonProcs(&TSrcXMLHighlighter::IdentProc);
    SetProc('<', &TSrcXMLHighlighter::LessThanProc);
    SetProc('>', &TSrcXMLHighlighter::GreaterThanProc);
}

TCharSet TSrcXMLHighlighter::GetIdentChars() const {
    return TSrcScannerHighlighter::GetIdentChars() + TCharSet{'-', '.'};
}

AnsiString TSrcXMLHighlighter::GetLanguageName() const {
    return "XML document";
}

AnsiString TSrcXMLHighlighter::GetSampleSource() const {
    return SampleSource;
}

void TSrcXMLHighlighter::ScanToken() {
    switch (fRange) {
    case rsCDATA:
        BlockProc(tkCDATA, "]", rsText);
        break;
    case rsComment:
        CommentProc();
        break;
    case rsProcessingInstruction:
        BlockProc(tkProcessingInstruction, "?", rsText);
        break;
    case rsDocType:
    case rsDocTypeSquareBraces:
        DocTypeProc();
        break;
    default:
        // A range value the scanner never gives (set from outside) reads as text.
        if (fRange == rsText || fRange > rsDocTypeSquareBraces)
            TextProc();
        else
            ScanCurrentChar();
    }
}

// The hot loops below walk a local index (the line's characters may alias Run, which would otherwise be stored
// and read again for every character) and each stops at the terminating zero.
void TSrcXMLHighlighter::ConsumeNameChars() {
    int I = Run;
    while (NameChars.Contains(AtInLoop(I)))
        ++I;
    SetRunAfterLoop(I);
}

void TSrcXMLHighlighter::LessThanProc() {
    ++Run;
    if (Current() == '/')
        ++Run;
    fTokenID = tkSymbol;
    fRange = rsElement;
    if (Current() == '?') {
        ++Run;
        fTokenID = tkProcessingInstruction;
        fRange = rsProcessingInstruction;
    } else if (Current() == '!') {
        struct TOpener {
            std::string_view After; // what follows the "!"
            TXmlTokenKind Kind;
            TXmlRangeState Range;
        };
        static constexpr TOpener Openers[] = {
            {"--", tkSymbol, rsComment}, {"DOCTYPE", tkDocType, rsDocType}, {"[CDATA[", tkCDATA, rsCDATA}};
        ++Run;
        for (const TOpener& Opener : Openers)
            if (LookingAt(Opener.After)) {
                Run += static_cast<int>(Opener.After.size());
                fTokenID = Opener.Kind;
                fRange = Opener.Range;
                return;
            }
    }
}

void TSrcXMLHighlighter::GreaterThanProc() {
    fTokenID = tkSymbol;
    ++Run;
    fRange = rsText;
}

void TSrcXMLHighlighter::IdentProc() {
    switch (fRange) {
    case rsElement:
        ElementProc();
        break;
    case rsAttribute:
        AttributeProc();
        break;
    case rsEqual:
    case rsnsEqual:
        EqualProc();
        break;
    case rsQuoteAttrValue:
    case rsnsQuoteAttrValue:
        AttrValueProc('"', tkQuoteAttrValue, tknsQuoteAttrValue, rsQuoteEntityRef, rsnsQuoteEntityRef);
        break;
    case rsAPosAttrValue:
    case rsnsAPosAttrValue:
        AttrValueProc('\'', tkAposAttrValue, tknsAposAttrValue, rsAPosEntityRef, rsnsAPosEntityRef);
        break;
    case rsEntityRef:
        ReferenceProc(tkEntityRef, rsText);
        break;
    case rsQuoteEntityRef:
    case rsnsQuoteEntityRef:
        ReferenceProc(ByNamespace(tkQuoteEntityRef, tknsQuoteEntityRef),
                      ByNamespace(rsQuoteAttrValue, rsnsQuoteAttrValue));
        break;
    case rsAPosEntityRef:
    case rsnsAPosEntityRef:
        ReferenceProc(ByNamespace(tkAposEntityRef, tknsAposEntityRef), ByNamespace(rsAPosAttrValue, rsnsAPosAttrValue));
        break;
    default:
        // No other state hands a word character to the table (text, comments, sections and declarations
        // scan on their own); text is the safe reading should one ever do.
        TextProc();
    }
}

void TSrcXMLHighlighter::ElementProc() {
    if (Current() == '/')
        ++Run;
    ConsumeNameChars();
    fTokenID = tkElement;
    fRange = rsAttribute;
}

void TSrcXMLHighlighter::AttributeProc() {
    if (Current() == '"' || Current() == '\'') {
        // A stray quote, or the closing quote of a value.
        fTokenID = tkSymbol;
        ++Run;
        return;
    }
    ConsumeNameChars();
    const std::string_view Name(LinePtr(fTokenPos), static_cast<std::size_t>(Run - fTokenPos));
    const bool Namespace = Name.find("xmlns") != std::string_view::npos;
    fTokenID = Namespace ? tknsAttribute : tkAttribute;
    fRange = Namespace ? rsnsEqual : rsEqual;
}

void TSrcXMLHighlighter::EqualProc() {
    fTokenID = ByNamespace(tkEqual, tknsEqual);
    const std::uint8_t QuoteRange = ByNamespace(rsQuoteAttrValue, rsnsQuoteAttrValue);
    const std::uint8_t AposRange = ByNamespace(rsAPosAttrValue, rsnsAPosAttrValue);
    while (!AtLineBreak(Run)) {
        const unsigned char C = Current();
        ++Run;
        switch (C) {
        case '/':
            fTokenID = tkSymbol;
            fRange = rsElement;
            return;
        case '"':
            fRange = QuoteRange;
            return;
        case '\'':
            fRange = AposRange;
            return;
        default:
            break;
        }
    }
}

void TSrcXMLHighlighter::AttrValueProc(char Quote, std::uint8_t Kind, std::uint8_t NsKind, std::uint8_t RefRange,
                                       std::uint8_t NsRefRange) {
    fTokenID = ByNamespace(Kind, NsKind);
    int I = Run;
    for (;; ++I) {
        const unsigned char C = AtInLoop(I);
        if (C == 0 || C == 10 || C == 13)
            break;
        if (C == '&') {
            fRange = ByNamespace(RefRange, NsRefRange);
            break;
        }
        if (C == static_cast<unsigned char>(Quote)) {
            fRange = rsAttribute;
            break;
        }
    }
    SetRunAfterLoop(I);
}

void TSrcXMLHighlighter::ReferenceProc(std::uint8_t Kind, std::uint8_t ReturnRange) {
    fTokenID = Kind;
    while (Current() > 32 && Current() != ';')
        ++Run;
    if (Current() == ';')
        ++Run;
    fRange = ReturnRange;
}

void TSrcXMLHighlighter::TextProc() {
    if (Current() < 32 || Current() == '<') {
        ScanCurrentChar();
        return;
    }
    fTokenID = tkText;
    int I = Run;
    for (;; ++I) {
        const unsigned char C = AtInLoop(I);
        if (C < 32 || C == '<')
            break;
        if (C == '&') {
            fRange = rsEntityRef;
            break;
        }
    }
    SetRunAfterLoop(I);
}

void TSrcXMLHighlighter::CommentProc() {
    if (LookingAt("-->")) {
        fTokenID = tkSymbol;
        Run += 3;
        fRange = rsText;
        return;
    }
    if (AtLineBreak(Run)) {
        ScanCurrentChar();
        return;
    }
    fTokenID = tkComment;
    while (!AtLineBreak(Run) && !LookingAt("-->"))
        ++Run;
}

bool TSrcXMLHighlighter::ConsumeThroughBracket() {
    while (!AtLineBreak(Run)) {
        const unsigned char C = Current();
        ++Run;
        if (C == ']')
            return true;
    }
    return false;
}

void TSrcXMLHighlighter::DocTypeProc() {
    if (AtLineBreak(Run)) {
        ScanCurrentChar();
        return;
    }
    fTokenID = tkDocType;
    if (fRange == rsDocTypeSquareBraces) {
        if (ConsumeThroughBracket())
            fRange = rsDocType;
        return;
    }
    while (!AtLineBreak(Run)) {
        const unsigned char C = Current();
        ++Run;
        if (C == '>') {
            fRange = rsText;
            return;
        }
        if (C == '[') {
            if (!ConsumeThroughBracket())
                fRange = rsDocTypeSquareBraces;
            return;
        }
    }
}

QUILL_PUBLISHED(TSrcXMLHighlighter, Property("WantBracesParsed", &TSrcXMLHighlighter::WantBracesParsed,
                                             &TSrcXMLHighlighter::SetWantBracesParsed));

namespace {
[[maybe_unused]] const int XmlRegistration =
    RegisterScannerClass(TSrcXMLHighlighter::StaticClass(), TSrcXMLHighlighter::AttributeTable());
}
