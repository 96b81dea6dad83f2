// What plug-in libraries answer, read as outside data: type texts compared exactly, names made fit for a menu,
// and texts copied from a library's memory within their bound.
#include "app/PluginAnswers.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(PluginAnswers, TypeTextsAreComparedExactlyToTheirFirstZero) {
    const struct {
        std::string Text;
        TPluginKind Kind;
    } Cases[] = {
        {"FORM", TPluginKind::pkForm},  {"CANVAS", TPluginKind::pkCanvas},
        {"MENU", TPluginKind::pkMenu},  {"BRUSH", TPluginKind::pkBrush},
        {"NIL", TPluginKind::pkNil},    {std::string("NIL\0junk", 8), TPluginKind::pkNil},
        {"form", TPluginKind::pkNone},  {"FORM ", TPluginKind::pkNone},
        {" FORM", TPluginKind::pkNone}, {"FORMS", TPluginKind::pkNone},
        {"", TPluginKind::pkNone},      {std::string("\0FORM", 5), TPluginKind::pkNone},
    };
    for (const auto& Case : Cases)
        EXPECT_EQ(PluginKindOfText(Case.Text), Case.Kind) << Case.Text;
}

TEST(PluginAnswers, NamesBecomeOneTrimmedMenuLine) {
    const struct {
        std::string Text;
        std::string Caption;
    } Cases[] = {
        {"Word Count", "Word Count"},
        {"  Padded\t", "Padded"},
        {"Two\r\nLines", "Two  Lines"},
        {std::string("Cut\0here", 8), "Cut"},
        {"\x01\x02 \x7F", ""},
        {"", ""},
        {std::string(300, 'n'), std::string(PluginTextLimit, 'n')},
        {"\xC0\xE1\xE2 cyrillic", "\xC0\xE1\xE2 cyrillic"},
    };
    for (const auto& Case : Cases)
        EXPECT_EQ(PluginCaptionOfText(Case.Text), Case.Caption) << Case.Text;
}

TEST(PluginAnswers, ACopyStopsAtTheZeroOrTheBound) {
    EXPECT_EQ(CopyPluginText(nullptr), "");
    EXPECT_EQ(CopyPluginText("short"), "short");
    // Text without its zero within the bound: the copy reads no further than the bound.
    std::string Long(PluginTextLimit, 'x');
    Long += "beyond";
    EXPECT_EQ(CopyPluginText(Long.c_str()), std::string(PluginTextLimit, 'x'));
}

} // namespace
