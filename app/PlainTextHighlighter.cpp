// A plain text reading: a non-empty line is a single token in the one attribute, which sets no colour or style.
#include "app/PlainTextHighlighter.h"

TPlainTextHighlighter::TPlainTextHighlighter(TComponent* AOwner)
    : TSrcCustomHighlighter(AOwner), fText(new TSrcHighlighterAttributes("Text")) {
    AddAttribute(fText);
}

TSrcHighlighterAttributes* TPlainTextHighlighter::GetDefaultAttribute(int) const {
    return nullptr;
}

bool TPlainTextHighlighter::GetEol() const {
    return fDone;
}

AnsiString TPlainTextHighlighter::GetToken() const {
    return fDone ? AnsiString() : *fLine;
}

TSrcHighlighterAttributes* TPlainTextHighlighter::GetTokenAttribute() const {
    return fDone ? nullptr : fText;
}

int TPlainTextHighlighter::GetTokenKind() const {
    return 0;
}

int TPlainTextHighlighter::GetTokenPos() const {
    return 0;
}

void TPlainTextHighlighter::Next() {
    fDone = true;
}

void TPlainTextHighlighter::SetLine(const AnsiString& NewValue, int) {
    fLine = &NewValue;
    fDone = NewValue.empty();
}
