// Small helpers shared by the editor's tests: a highlighter that scans nothing, and a line list read back.
#pragma once

#include "editor/SrcEditHighlighter.h"
#include "editor/SrcEditTextBuffer.h"

#include <initializer_list>
#include <vector>

// A highlighter with the named attributes whose lines hold no tokens: enough for tests of what surrounds the
// scanning (attribute storage, colours, failures while a line is set).
class TStubHighlighter : public TSrcCustomHighlighter {
    QUILL_CLASS(TStubHighlighter, TSrcCustomHighlighter)

public:
    explicit TStubHighlighter(TComponent* AOwner, std::initializer_list<const char*> AttributeNames = {})
        : TSrcCustomHighlighter(AOwner) {
        for (const char* Name : AttributeNames)
            AddAttribute(new TSrcHighlighterAttributes(Name));
        SetAttributesOnChange({this, &TStubHighlighter::AttributeChanged});
    }
    TSrcHighlighterAttributes* GetDefaultAttribute(int) const override { return nullptr; }
    bool GetEol() const override { return true; }
    AnsiString GetToken() const override { return {}; }
    TSrcHighlighterAttributes* GetTokenAttribute() const override { return nullptr; }
    int GetTokenKind() const override { return 0; }
    int GetTokenPos() const override { return 0; }
    void Next() override {}
    void SetLine(const AnsiString&, int) override {}
};

// The lines joined by CR LF, with no line end after the last: the document as a user reads it.
inline AnsiString DocumentText(const TSrcEditStringList& List) {
    AnsiString Text;
    for (int I = 0; I < List.Count(); ++I) {
        if (I > 0)
            Text += "\r\n";
        Text += List.Get(I);
    }
    return Text;
}

inline std::vector<AnsiString> LinesOf(const TSrcEditStringList& List) {
    std::vector<AnsiString> Result;
    for (int I = 0; I < List.Count(); ++I)
        Result.push_back(List.Get(I));
    return Result;
}
