// The XML line scanner: one routine per range state over a table of character classes, the token of each state
// chosen without a routine table, and a state scan to the line's end that keeps the scan position in registers;
// its attributes and sample text.
#include "highlighters/SrcHighlighterXML.h"

#include "platform/core/Properties.h"

#include <array>

namespace {

using TXml = TSrcXMLHighlighter;

// Classes of a character, as the scan loops ask them: one table read per character.
enum TXmlCharClass : std::uint8_t {
    ccName = 1,           // continues an element or attribute name: - . : _ digits, letters
    ccBlank = 2,          // continues a run of blanks: codes 1 to 32 but TAB, LF and CR
    ccTextEnd = 4,        // ends a run of text: codes below 32, '<', '&'
    ccLineEnd = 8,        // ends the line's text: NUL, LF, CR
    ccReferenceEnd = 16,  // ends a reference: codes up to 32, ';'
    ccQuoteValueEnd = 32, // ends a double-quoted value on the line: NUL, LF, CR, '&', '"'
    ccAposValueEnd = 64,  // ends a single-quoted value on the line: NUL, LF, CR, '&', '\''
};

constexpr std::array<std::uint8_t, 256> MakeCharClasses() noexcept {
    std::array<std::uint8_t, 256> Classes{};
    const auto Add = [&](int C, std::uint8_t Class) { Classes[static_cast<std::size_t>(C)] |= Class; };
    for (int C = 0; C < 256; ++C) {
        const bool Letter = (C >= 'A' && C <= 'Z') || (C >= 'a' && C <= 'z');
        if (Letter || (C >= '0' && C <= '9') || C == '-' || C == '.' || C == ':' || C == '_')
            Add(C, ccName);
        const bool LineEnd = C == 0 || C == 10 || C == 13;
        if (C >= 1 && C <= 32 && C != 9 && !LineEnd)
            Add(C, ccBlank);
        if (C < 32 || C == '<' || C == '&')
            Add(C, ccTextEnd);
        if (LineEnd)
            Add(C, ccLineEnd | ccQuoteValueEnd | ccAposValueEnd);
        if (C <= 32 || C == ';')
            Add(C, ccReferenceEnd);
    }
    Add('&', ccQuoteValueEnd | ccAposValueEnd);
    Add('"', ccQuoteValueEnd);
    Add('\'', ccAposValueEnd);
    return Classes;
}

constexpr std::array<std::uint8_t, 256> CharClasses = MakeCharClasses();

// One line's scan from a position and a range state. Each routine scans the token at Run, moves Run past it,
// sets Range to the state after it and returns its kind. The loops walk a local index: the line's characters may
// alias Run, which would otherwise be stored and read again for every character. Every loop stops at the line's
// terminating zero.
class TXmlLineScan {
public:
    TXmlLineScan(const char* Line, int At, std::uint8_t State) noexcept
        : Run(At), Range(State), fLine(reinterpret_cast<const unsigned char*>(Line)) {}

    // Made part of each caller's loop, where the scan position and state stay in registers.
    [[gnu::always_inline]] std::uint8_t Token() noexcept {
        switch (Range) {
        case TXml::rsCDATA:
            return Block(TXml::tkCDATA, ']');
        case TXml::rsProcessingInstruction:
            return Block(TXml::tkProcessingInstruction, '?');
        case TXml::rsComment:
            return Comment();
        case TXml::rsDocType:
        case TXml::rsDocTypeSquareBraces:
            return DocType();
        case TXml::rsText:
            return Text();
        default:
            // A range value the scanner never gives (set from outside) reads as text.
            return Range > TXml::rsDocTypeSquareBraces ? Text() : ByCharacter();
        }
    }

    int Run;
    std::uint8_t Range;

private:
    unsigned char At(int I) const noexcept { return fLine[I]; }
    static bool Is(unsigned char C, std::uint8_t Class) noexcept { return (CharClasses[C] & Class) != 0; }
    bool InNamespace() const noexcept { return Range >= TXml::rsnsAPosAttrValue && Range <= TXml::rsnsQuoteEntityRef; }
    // The namespace counterpart of a kind or state when the scan is in a namespace state.
    std::uint8_t ByNamespace(std::uint8_t Plain, std::uint8_t Namespace) const noexcept {
        return InNamespace() ? Namespace : Plain;
    }
    // Whether the text at index From starts with S; stops at the first difference, so never beyond the
    // terminating zero.
    bool LookingAt(std::string_view S, int From) const noexcept {
        for (std::size_t I = 0; I < S.size(); ++I)
            if (At(From + static_cast<int>(I)) != static_cast<unsigned char>(S[I]))
                return false;
        return true;
    }

    // The states inside markup and references: the character at Run chooses the token first.
    [[gnu::always_inline]] std::uint8_t ByCharacter() noexcept {
        const unsigned char C = At(Run);
        if (C <= 32)
            return Break(C);
        if (C == '<')
            return LessThan();
        if (C == '>') {
            ++Run;
            Range = TXml::rsText;
            return TXml::tkSymbol;
        }
        switch (Range) {
        case TXml::rsElement:
            return Element();
        case TXml::rsAttribute:
            return Attribute();
        case TXml::rsEqual:
        case TXml::rsnsEqual:
            return Equal();
        case TXml::rsQuoteAttrValue:
        case TXml::rsnsQuoteAttrValue:
            return AttrValue(ccQuoteValueEnd, TXml::tkQuoteAttrValue, TXml::tknsQuoteAttrValue,
                             ByNamespace(TXml::rsQuoteEntityRef, TXml::rsnsQuoteEntityRef));
        case TXml::rsAPosAttrValue:
        case TXml::rsnsAPosAttrValue:
            return AttrValue(ccAposValueEnd, TXml::tkAposAttrValue, TXml::tknsAposAttrValue,
                             ByNamespace(TXml::rsAPosEntityRef, TXml::rsnsAPosEntityRef));
        case TXml::rsEntityRef:
            return Reference(TXml::tkEntityRef, TXml::rsText);
        case TXml::rsQuoteEntityRef:
        case TXml::rsnsQuoteEntityRef:
            return Reference(ByNamespace(TXml::tkQuoteEntityRef, TXml::tknsQuoteEntityRef),
                             ByNamespace(TXml::rsQuoteAttrValue, TXml::rsnsQuoteAttrValue));
        default:
            return Reference(ByNamespace(TXml::tkAposEntityRef, TXml::tknsAposEntityRef),
                             ByNamespace(TXml::rsAPosAttrValue, TXml::rsnsAPosAttrValue));
        }
    }

    // A control character or blank C at Run: the line's end, a line break, or a run of blanks (a TAB ends one).
    [[gnu::always_inline]] std::uint8_t Break(unsigned char C) noexcept {
        if (C == 0)
            return TXml::tkNull;
        int I = Run + 1;
        if (C == 13) {
            if (At(I) == 10)
                ++I;
        } else if (C != 10) {
            while (Is(At(I), ccBlank))
                ++I;
        }
        Run = I;
        return TXml::tkSpace;
    }

    [[gnu::always_inline]] std::uint8_t LessThan() noexcept {
        ++Run;
        if (At(Run) == '/')
            ++Run;
        Range = TXml::rsElement;
        if (At(Run) == '?') {
            ++Run;
            Range = TXml::rsProcessingInstruction;
            return TXml::tkProcessingInstruction;
        }
        if (At(Run) == '!') {
            struct TOpener {
                std::string_view After; // what follows the "!"
                TXml::TXmlTokenKind Kind;
                TXml::TXmlRangeState Range;
            };
            static constexpr TOpener Openers[] = {{"--", TXml::tkSymbol, TXml::rsComment},
                                                  {"DOCTYPE", TXml::tkDocType, TXml::rsDocType},
                                                  {"[CDATA[", TXml::tkCDATA, TXml::rsCDATA}};
            ++Run;
            for (const TOpener& Opener : Openers)
                if (LookingAt(Opener.After, Run)) {
                    Run += static_cast<int>(Opener.After.size());
                    Range = Opener.Range;
                    return Opener.Kind;
                }
        }
        return TXml::tkSymbol;
    }

    [[gnu::always_inline]] void SkipName() noexcept {
        int I = Run;
        while (Is(At(I), ccName))
            ++I;
        Run = I;
    }

    [[gnu::always_inline]] std::uint8_t Element() noexcept {
        if (At(Run) == '/')
            ++Run;
        SkipName();
        Range = TXml::rsAttribute;
        return TXml::tkElement;
    }

    [[gnu::always_inline]] std::uint8_t Attribute() noexcept {
        if (At(Run) == '"' || At(Run) == '\'') {
            // A stray quote, or the closing quote of a value.
            ++Run;
            return TXml::tkSymbol;
        }
        const int Start = Run;
        SkipName();
        // A name holding "xmlns" anywhere; names are short, so a look at each place is cheaper than a search.
        constexpr std::string_view Prefix = "xmlns";
        bool Namespace = false;
        for (int I = Start; !Namespace && I + static_cast<int>(Prefix.size()) <= Run; ++I)
            Namespace = LookingAt(Prefix, I);
        Range = Namespace ? TXml::rsnsEqual : TXml::rsEqual;
        return Namespace ? TXml::tknsAttribute : TXml::tkAttribute;
    }

    // After an attribute name: everything up to its value's opening quote, or a "/" that starts an element.
    [[gnu::always_inline]] std::uint8_t Equal() noexcept {
        const std::uint8_t Kind = ByNamespace(TXml::tkEqual, TXml::tknsEqual);
        const std::uint8_t QuoteRange = ByNamespace(TXml::rsQuoteAttrValue, TXml::rsnsQuoteAttrValue);
        const std::uint8_t AposRange = ByNamespace(TXml::rsAPosAttrValue, TXml::rsnsAPosAttrValue);
        int I = Run;
        for (unsigned char C = At(I); !Is(C, ccLineEnd); C = At(I)) {
            ++I;
            if (C == '/') {
                Run = I;
                Range = TXml::rsElement;
                return TXml::tkSymbol;
            }
            if (C == '"' || C == '\'') {
                Run = I;
                Range = C == '"' ? QuoteRange : AposRange;
                return Kind;
            }
        }
        Run = I;
        return Kind;
    }

    // A quoted value up to its closing quote, a reference (then RefRange) or the line's end; EndClass holds the
    // characters that end it.
    [[gnu::always_inline]] std::uint8_t AttrValue(std::uint8_t EndClass, std::uint8_t Kind, std::uint8_t NsKind,
                                                  std::uint8_t RefRange) noexcept {
        const std::uint8_t Token = ByNamespace(Kind, NsKind);
        int I = Run;
        while (!Is(At(I), EndClass))
            ++I;
        const unsigned char C = At(I);
        if (C == '&')
            Range = RefRange;
        else if (!Is(C, ccLineEnd))
            Range = TXml::rsAttribute;
        Run = I;
        return Token;
    }

    // A reference up to a blank, a control character or through a ";", then back to ReturnRange.
    [[gnu::always_inline]] std::uint8_t Reference(std::uint8_t Kind, std::uint8_t ReturnRange) noexcept {
        int I = Run;
        while (!Is(At(I), ccReferenceEnd))
            ++I;
        if (At(I) == ';')
            ++I;
        Run = I;
        Range = ReturnRange;
        return Kind;
    }

    [[gnu::always_inline]] std::uint8_t Text() noexcept {
        const unsigned char C = At(Run);
        if (C < 32)
            return Break(C);
        if (C == '<')
            return LessThan();
        int I = Run;
        while (!Is(At(I), ccTextEnd))
            ++I;
        if (At(I) == '&')
            Range = TXml::rsEntityRef;
        Run = I;
        return TXml::tkText;
    }

    bool AtCommentEnd(int I) const noexcept { return At(I) == '-' && At(I + 1) == '-' && At(I + 2) == '>'; }

    std::uint8_t Comment() noexcept {
        if (AtCommentEnd(Run)) {
            Run += 3;
            Range = TXml::rsText;
            return TXml::tkSymbol;
        }
        const unsigned char C = At(Run);
        if (Is(C, ccLineEnd))
            return Break(C);
        int I = Run + 1;
        while (!Is(At(I), ccLineEnd) && !AtCommentEnd(I))
            ++I;
        Run = I;
        return TXml::tkComment;
    }

    // The part on this line of a block that ends at a ">" right after Closer: up to the line's end, or through
    // that ">" and then text.
    std::uint8_t Block(std::uint8_t Kind, unsigned char Closer) noexcept {
        const unsigned char C = At(Run);
        if (Is(C, ccLineEnd))
            return Break(C);
        int I = Run;
        for (unsigned char Next = At(I); !Is(Next, ccLineEnd); Next = At(I)) {
            ++I;
            if (Next == '>' && I >= 2 && At(I - 2) == Closer) {
                Run = I;
                Range = TXml::rsText;
                return Kind;
            }
        }
        Run = I;
        return Kind;
    }

    // Consumes through the next "]" (true) or up to the line's end (false).
    bool ThroughBracket() noexcept {
        int I = Run;
        for (unsigned char C = At(I); !Is(C, ccLineEnd); C = At(I)) {
            ++I;
            if (C == ']') {
                Run = I;
                return true;
            }
        }
        Run = I;
        return false;
    }

    std::uint8_t DocType() noexcept {
        const unsigned char C = At(Run);
        if (Is(C, ccLineEnd))
            return Break(C);
        if (Range == TXml::rsDocTypeSquareBraces) {
            if (ThroughBracket())
                Range = TXml::rsDocType;
            return TXml::tkDocType;
        }
        int I = Run;
        for (unsigned char Next = At(I); !Is(Next, ccLineEnd); Next = At(I)) {
            ++I;
            if (Next == '>' || Next == '[') {
                Run = I;
                if (Next == '>')
                    Range = TXml::rsText;
                else if (!ThroughBracket())
                    Range = TXml::rsDocTypeSquareBraces;
                return TXml::tkDocType;
            }
        }
        Run = I;
        return TXml::tkDocType;
    }

    const unsigned char* fLine;
};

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
                                      .InitialRange = rsText}) {
    InitDefaultFilter("XML Document (*.xml,*.xsd,*.xsl,*.xslt,*.dtd)|*.xml;*.xsd;*.xsl;*.xslt;*.dtd");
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
    TXmlLineScan Scan(LinePtr(0), Run, fRange);
    fTokenID = Scan.Token();
    SetRunAfterLoop(Scan.Run);
    fRange = Scan.Range;
}

void TSrcXMLHighlighter::NextToEol() {
    if (fTokenID == tkNull)
        return;
    // The scan position and state stay in the scan's own variables until the line's end; only the state and
    // the end-of-line token, where the last token begins, are stored.
    TXmlLineScan Scan(LinePtr(0), Run, fRange);
    int Start = Run;
    do
        Start = Scan.Run;
    while (Scan.Token() != tkNull);
    fTokenPos = Start;
    SetRunAfterLoop(Scan.Run);
    fRange = Scan.Range;
    fTokenID = tkNull;
}

QUILL_PUBLISHED(TSrcXMLHighlighter, Property("WantBracesParsed", &TSrcXMLHighlighter::WantBracesParsed,
                                             &TSrcXMLHighlighter::SetWantBracesParsed));

namespace {
[[maybe_unused]] const int XmlRegistration =
    RegisterScannerClass(TSrcXMLHighlighter::StaticClass(), TSrcXMLHighlighter::AttributeTable());
}
