// The INI line scanner: its attributes and routines.
#include "highlighters/SrcHighlighterIni.h"

namespace {

// Splits an INI line into tokens by its characters and by whether a token starts in the first
// column. There a line opens as a section, a comment or a key that runs up to '='; further on, the
// same characters fall to TextProc, one per token, while numbers and quoted strings get tokens of
// their own. No state passes from one line to the next.
constexpr const char* SectionName = "Section";

constexpr const char* SampleSource = "; Syntax highlighting\r\n"
                                     "[Section]\r\n"
                                     "Key=value\r\n"
                                     "String=\"Arial\"\r\n"
                                     "Number=123456";

constexpr std::uint8_t TokenKindCount = TSrcIniHighlighter::tkSymbol + 1;

} // namespace

std::span<const TSrcAttributeSpec> TSrcIniHighlighter::AttributeTable() {
    static constexpr TSrcAttributeSpec Table[] = {
        {"CommentAttri", SrcAttrName::Comment, {tkComment}, daComment, {fsItalic}, clGreen},
        {"TextAttri", SrcAttrName::Text, {tkText}},
        {"SectionAttri", SectionName, {tkSection}, daNone, {fsBold}},
        {"KeyAttri", SrcAttrName::Key, {tkKey}, daKeyword},
        {"NumberAttri", SrcAttrName::Number, {tkNumber}},
        {"SpaceAttri", SrcAttrName::Space, {tkSpace}, daWhitespace},
        {"StringAttri", SrcAttrName::String, {tkString}, daString},
        {"SymbolAttri", SrcAttrName::Symbol, {tkSymbol}, daSymbol},
    };
    return Table;
}

// No range and no keyword table are set, so a line can be scanned without the lines before it.
TSrcIniHighlighter::TSrcIniHighlighter(TComponent* AOwner)
    : TSrcScannerHighlighter(AOwner, {.Attributes = AttributeTable(),
                                      .TokenKindCount = TokenKindCount,
                                      .EolKind = tkNull,
                                      .SpaceKind = tkSpace,
                                      .SymbolKind = tkSymbol,
                                      .IdentifierKind = tkText}) {
    InitDefaultFilter("INI Files (*.ini)|*.ini");
    MakeMethodTables();
}

// '=' has its own routine even in the first column, so KeyProc never starts on it and never yields
// an empty key.
void TSrcIniHighlighter::MakeMethodTables() {
    SetCommonProcs(&TSrcIniHighlighter::KeyOrTextProc);
    SetProc('[', &TSrcIniHighlighter::SectionProc);
    SetProc(';', &TSrcIniHighlighter::CommentProc);
    SetProc('=', &TSrcIniHighlighter::SymbolProc);
    SetProcs(TCharSet::Range('0', '9'), &TSrcIniHighlighter::NumberProc);
    SetProcs(TCharSet{'"', '\''}, &TSrcIniHighlighter::StringProc);
}

AnsiString TSrcIniHighlighter::GetLanguageName() const {
    return "INI file";
}

AnsiString TSrcIniHighlighter::GetSampleSource() const {
    return SampleSource;
}

void TSrcIniHighlighter::TextProc() {
    fTokenID = tkText;
    ++Run;
}

void TSrcIniHighlighter::SectionProc() {
    // In "Key=a[1]" the '[' is plain text.
    if (!InFirstColumn()) {
        TextProc();
        return;
    }
    fTokenID = tkSection;
    // Without a ']' the header runs to the line's end.
    while (Current() != 0 && Current() != ']')
        ++Run;
    if (Current() == ']')
        ++Run;
}

void TSrcIniHighlighter::CommentProc() {
    if (!InFirstColumn()) {
        TextProc();
        return;
    }
    fTokenID = tkComment;
    while (Current() != 0)
        ++Run;
}

void TSrcIniHighlighter::NumberProc() {
    // A line such as "10=ten" has the key "10", not a number.
    if (InFirstColumn()) {
        KeyProc();
        return;
    }
    fTokenID = tkNumber;
    ++Run;
    for (unsigned char C = Current(); IsDigit(C) || C == '.' || C == 'E' || C == 'e'; C = Current())
        ++Run;
}

// Three equal quotes open a string that the next such quote closes; just two are an empty string.
// The other kind of quote does not close it.
void TSrcIniHighlighter::StringProc() {
    fTokenID = tkString;
    const unsigned char Quote = Current();
    ++Run;
    // The second test reads only when the first found a quote, so never beyond the line's end.
    if (Current() == Quote && At(Run + 1) == Quote)
        Run += 2;
    for (;;) {
        const unsigned char C = Current();
        if (C == 0)
            return;
        ++Run;
        if (C == Quote || C == 10 || C == 13)
            return;
    }
}

void TSrcIniHighlighter::KeyOrTextProc() {
    if (InFirstColumn())
        KeyProc();
    else
        TextProc();
}

// The key takes blanks too: "My key = 1" gives "My key ". A line without '=' is all key.
void TSrcIniHighlighter::KeyProc() {
    fTokenID = tkKey;
    while (Current() != 0 && Current() != '=')
        ++Run;
}

namespace {
// Initialising this registers the class at program start.
[[maybe_unused]] const int IniRegistration =
    RegisterScannerClass(TSrcIniHighlighter::StaticClass(), TSrcIniHighlighter::AttributeTable());
}
