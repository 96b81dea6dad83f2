// Reading what plug-in libraries answer.
#include "app/PluginAnswers.h"

#include <array>

namespace {

// Turns a library's raw text into a kind or a menu caption, cutting it at the first zero byte
// before matching or cleaning it; a separate bounded copy fetches such text from a pointer.
struct TKindText {
    std::string_view Text;
    TPluginKind Kind;
};

constexpr std::array<TKindText, 5> kPluginKinds{{
    {"FORM", TPluginKind::pkForm},
    {"CANVAS", TPluginKind::pkCanvas},
    {"MENU", TPluginKind::pkMenu},
    {"BRUSH", TPluginKind::pkBrush},
    {"NIL", TPluginKind::pkNil},
}};

std::string_view ToFirstZero(std::string_view Text) noexcept {
    // Without a zero byte, find gives npos and substr keeps the whole text.
    return Text.substr(0, Text.find('\0'));
}

} // namespace

TPluginKind PluginKindOfText(std::string_view Text) noexcept {
    const std::string_view Type = ToFirstZero(Text);
    for (const TKindText& Entry : kPluginKinds)
        if (Entry.Text == Type)
            return Entry.Kind;
    return TPluginKind::pkNone;
}

AnsiString PluginCaptionOfText(std::string_view Text) {
    const std::string_view Name = ToFirstZero(Text).substr(0, PluginTextLimit);
    AnsiString Caption;
    Caption.reserve(Name.size());
    // The cast keeps bytes from 0x80 up, negative where char is signed, from being blanked as
    // control characters.
    for (char Char : Name)
        Caption += static_cast<unsigned char>(Char) < 0x20 || Char == '\x7F' ? ' ' : Char;
    const std::size_t First = Caption.find_first_not_of(' ');
    if (First == AnsiString::npos)
        return {};
    // For "\tMy Tool " First is 1 and the last non-blank 7, so 7 bytes remain: "My Tool".
    return Caption.substr(First, Caption.find_last_not_of(' ') - First + 1);
}

AnsiString CopyPluginText(const char* Text) {
    AnsiString Copy;
    if (!Text)
        return Copy;
    // The limit is tested before the read, so byte 256 is never touched.
    for (std::size_t Index = 0; Index < PluginTextLimit && Text[Index] != '\0'; ++Index)
        Copy += Text[Index];
    return Copy;
}
