// The INI line scanner: its attributes and routines.
#include "highlighters/SrcHighlighterIni.h"

#include "platform/core/Properties.h"

namespace {

constexpr const char* SectionName = "Section";

constexpr const char* SampleSource = "; Syntax highlighting\r\n"
                                     "[Section]\r\n"
                                     "Key=value\r\n"
                                     "String=\"Arial\"\r\n"
                                     "Number=123456";

constexpr std::uint8_t TokenKindCount = TSrcIniHighlighter::tkSymbol + 1;

} // namespace

TSrcIniHighlighter::TSrcIniHighlighter(TComponent* AOwner)
    : TSrcScannerHighlighter(AOwner, {.TokenKindCount = TokenKindCount,
                                      .EolKind = tkNull,
                                      .SpaceKind = tkSpace,
                                      .SymbolKind = tkSymbol,
                                      .IdentifierKind = tkText}) {
    fCommentAttri = CreateAttribute(SrcAttrName::Comment, clGreen, clNone, {fsItalic});
    fTextAttri = CreateAttribute(SrcAttrName::Text);
    fSectionAttri = CreateAttribute(SectionName, clNone, clNone, {fsBold});
    fKeyAttri = CreateAttribute(SrcAttrName::Key);
    fNumberAttri = CreateAttribute(SrcAttrName::Number);
    fSpaceAttri = CreateAttribute(SrcAttrName::Space);
    fStringAttri = CreateAttribute(SrcAttrName::String);
    fSymbolAttri = CreateAttribute(SrcAttrName::Symbol);
    SetAttributesOnChange({this, &TSrcIniHighlighter::AttributeChanged});
    SetDefaultAttributes({.Comment = fCommentAttri,
                          .Keyword = fKeyAttri,
                          .String = fStringAttri,
                          .Whitespace = fSpaceAttri,
                          .Symbol = fSymbolAttri});

    SetKindAttributes({{tkComment, fCommentAttri},
                       {tkText, fTextAttri},
                       {tkSection, fSectionAttri},
                       {tkKey, fKeyAttri},
                       {tkNumber, fNumberAttri},
                       {tkSpace, fSpaceAttri},
                       {tkString, fStringAttri},
                       {tkSymbol, fSymbolAttri}});

    InitDefaultFilter("INI Files (*.ini)|*.ini");
    MakeMethodTables();
}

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
    if (!InFirstColumn()) {
        TextProc();
        return;
    }
    fTokenID = tkSection;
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
    if (InFirstColumn()) {
        KeyProc();
        return;
    }
    fTokenID = tkNumber;
    ++Run;
    for (unsigned char C = Current(); IsDigit(C) || C == '.' || C == 'E' || C == 'e'; C = Current())
        ++Run;
}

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

void TSrcIniHighlighter::KeyProc() {
    fTokenID = tkKey;
    while (Current() != 0 && Current() != '=')
        ++Run;
}

QUILL_PUBLISHED(TSrcIniHighlighter, Property("CommentAttri", &TSrcIniHighlighter::CommentAttri),
                Property("TextAttri", &TSrcIniHighlighter::TextAttri),
                Property("SectionAttri", &TSrcIniHighlighter::SectionAttri),
                Property("KeyAttri", &TSrcIniHighlighter::KeyAttri),
                Property("NumberAttri", &TSrcIniHighlighter::NumberAttri),
                Property("SpaceAttri", &TSrcIniHighlighter::SpaceAttri),
                Property("StringAttri", &TSrcIniHighlighter::StringAttri),
                Property("SymbolAttri", &TSrcIniHighlighter::SymbolAttri));

namespace {
[[maybe_unused]] const int IniRegistration = RegisterHighlighterClass(TSrcIniHighlighter::StaticClass());
}
