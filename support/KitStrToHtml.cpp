// The entity table and the text and HTML conversions built on it.
#include "support/KitStrToHtml.h"

#include "platform/core/Charset.h"
#include "platform/core/Properties.h"

#include <array>
#include <cctype>
#include <string>
#include <vector>

namespace {

struct TEntity {
    char Char;
    std::string Text;
};

// Searched from the top: the named entities come first, so their characters are written by name and their
// numeric forms only read. The ampersand comes last, so that reading replaces it after every other entity: the text
// "&lt;" is written "&amp;lt;", which reads back as "&lt;", not "<". A caret and a tilde are written as themselves.
const std::vector<TEntity>& EntityTable() {
    static const std::vector<TEntity> Table = [] {
        std::vector<TEntity> T{
            {'"', "&quot;"},     {'\xE0', "&agrave;"}, {'\xE7', "&ccedil;"}, {'\xE9', "&eacute;"}, {'\xE8', "&egrave;"},
            {'\xEA', "&ecirc;"}, {'\xF9', "&ugrave;"}, {'\xEB', "&euml;"},   {'<', "&lt;"},        {'>', "&gt;"},
        };
        auto AddNumeric = [&T](int First, int Last) {
            for (int Code = First; Code <= Last; ++Code)
                T.push_back({static_cast<char>(Code), "&#" + std::to_string(Code) + ";"});
        };
        for (int Code : {163, 167, 176, 178, 179, 181, 183, 188, 189, 191})
            AddNumeric(Code, Code);
        AddNumeric(192, 207);
        AddNumeric(209, 214);
        AddNumeric(217, 221);
        AddNumeric(223, 239);
        AddNumeric(241, 247);
        AddNumeric(249, 253);
        AddNumeric(255, 255);
        T.push_back({'&', "&amp;"});
        return T;
    }();
    return Table;
}

// The table's characters above ASCII are those of code page 1252. Under another ANSI code page the same bytes
// are other letters (Cyrillic ones under 1251), which are neither written as nor read from these entities.
bool InThisCodePage(const TEntity& Entry) noexcept {
    return static_cast<unsigned char>(Entry.Char) < 0x80 || SysLocale.CodePage == 1252;
}

bool SameIgnoringCase(std::string_view A, std::string_view B) {
    if (A.size() != B.size())
        return false;
    for (std::size_t I = 0; I < A.size(); ++I)
        if (std::tolower(static_cast<unsigned char>(A[I])) != std::tolower(static_cast<unsigned char>(B[I])))
            return false;
    return true;
}

// Every occurrence of Entity (letter case aside) replaced by C.
std::string ReplaceEntity(const std::string& S, const std::string& Entity, char C) {
    std::string Result;
    Result.reserve(S.size());
    std::size_t I = 0;
    while (I < S.size()) {
        if (S[I] == '&' && SameIgnoringCase(std::string_view(S).substr(I, Entity.size()), Entity)) {
            Result += C;
            I += Entity.size();
        } else {
            Result += S[I++];
        }
    }
    return Result;
}

} // namespace

AnsiString CharToHtml(char C) {
    for (const TEntity& Entry : EntityTable())
        if (Entry.Char == C && InThisCodePage(Entry))
            return Entry.Text;
    return AnsiString(1, C);
}

AnsiString EncodeEntities(std::string_view S) {
    AnsiString Result;
    Result.reserve(S.size());
    for (char C : S)
        Result += CharToHtml(C);
    return Result;
}

AnsiString DecodeEntities(std::string_view S) {
    std::string Result(S);
    for (const TEntity& Entry : EntityTable())
        if (InThisCodePage(Entry) && Result.find('&') != std::string::npos)
            Result = ReplaceEntity(Result, Entry.Text, Entry.Char);
    return Result;
}

void TKitStrToHtml::SetText(const AnsiString& Value) {
    fText = Value;
    fHtml = TextToHtml(Value);
}

void TKitStrToHtml::SetHtml(const AnsiString& Value) {
    fHtml = Value;
    fText = HtmlToText(Value);
}

QUILL_PUBLISHED(TKitStrToHtml, Property("Text", &TKitStrToHtml::Text, &TKitStrToHtml::SetText),
                Property("Html", &TKitStrToHtml::Html, &TKitStrToHtml::SetHtml));
