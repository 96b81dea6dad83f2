// The New Document wizard's kinds: their list order and codes, what each does to the highlighter, and the
// skeletons line by line.
#include "app/NewDocumentKinds.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Keeps the order of NewDocumentKinds(), so a single comparison catches a missing, extra or moved
// kind, and a failure prints the whole list.
std::vector<std::string> Captions() {
    std::vector<std::string> Result;
    for (const TNewDocumentKind& Kind : NewDocumentKinds())
        Result.emplace_back(Kind.Caption);
    return Result;
}

// Position in the list and code are separate things: "Text Document" stands sixth but has code 4,
// and "XHTML Document" comes before "XML Document" although their codes are 8 and 7. Adding or
// moving an entry must therefore leave the existing codes as they are.
TEST(NewDocumentKinds, TheListHoldsNineKindsInTheWizardsOrder) {
    EXPECT_EQ(Captions(),
              (std::vector<std::string>{"CSS File", "HTML Document", "Java Script", "Perl Document", "PHP Document",
                                        "Text Document", "XHTML Document", "XML Document", "WML Document"}));
    // Rows run in code order, unlike the list above.
    const struct {
        const char* Caption;
        const char* Code;
        TNewDocHighlighter Highlighter;
        TDocLanguage Language;
    } Cases[] = {
        {"CSS File", "1", TNewDocHighlighter::Set, TDocLanguage::dlCss},
        {"HTML Document", "2", TNewDocHighlighter::Set, TDocLanguage::dlHTML},
        {"Java Script", "3", TNewDocHighlighter::Set, TDocLanguage::dlJava},
        {"Text Document", "4", TNewDocHighlighter::Remove, TDocLanguage::dlText},
        {"Perl Document", "5", TNewDocHighlighter::Set, TDocLanguage::dlPerl},
        {"PHP Document", "6", TNewDocHighlighter::Set, TDocLanguage::dlPHP},
        {"XML Document", "7", TNewDocHighlighter::Set, TDocLanguage::dlXML},
        {"XHTML Document", "8", TNewDocHighlighter::Keep, TDocLanguage::dlText},
        {"WML Document", "9", TNewDocHighlighter::Set, TDocLanguage::dlXML},
    };
    for (const auto& Case : Cases) {
        SCOPED_TRACE(Case.Caption);
        const TNewDocumentKind* Kind = NewDocumentKindOfCaption(Case.Caption);
        // Stops here on a failed lookup, because the lines below dereference the pointer.
        ASSERT_NE(Kind, nullptr);
        EXPECT_EQ(Kind->Code, Case.Code);
        EXPECT_EQ(Kind->Highlighter, Case.Highlighter);
        // A language counts only when the highlighter is to be set. The dlText in the Remove and
        // Keep rows merely fills the field and is not checked.
        if (Case.Highlighter == TNewDocHighlighter::Set) {
            EXPECT_EQ(Kind->Language, Case.Language);
        }
        // Compares pointers, not contents: the lookups by caption and by code must both lead to
        // the very same entry, so neither may hand out a copy.
        EXPECT_EQ(NewDocumentKindOfCode(Case.Code), Kind);
    }
    // Captions match exactly: a different case or a trailing blank finds nothing.
    for (const char* Other : {"css file", "CSS File ", "", "Template"})
        EXPECT_EQ(NewDocumentKindOfCaption(Other), nullptr) << Other;
    // Codes are compared as text, not as numbers, so "01" does not find kind 1. "0" and "10" lie
    // just outside the range in use.
    for (const char* Other : {"0", "10", "01", ""})
        EXPECT_EQ(NewDocumentKindOfCode(Other), nullptr) << Other;
}

// The date goes in exactly as the caller passes it, and lines are divided by a lone \r with none
// after the last. Code 4 is the exception to the date: its skeleton is an empty text.
TEST(NewDocumentKinds, EachSkeletonCarriesTheCreationDate) {
    const struct {
        const char* Code;
        const char* Text;
    } Cases[] = {
        {"1", "<STYLE type=\"text/css\">\r<!-- Creation date: 13.12.2026 -->\r{\r\r}{\r</STYLE>"},
        {"2", "<!DOCTYPE HTML PUBLIC \"-//W3C//DTD HTML 4.0 Transitional//EN\">\r<!-- Creation date: 13.12.2026 "
              "-->\r\r<html>\r<head>\r<title>Untitled</title>\r</head>\r<body>\r\r<!-- You document body -->\r\r"
              "</body>\r</html>"},
        {"3", "/*\r**\r** Program Description\r**\r*/\r<!-- Creation date: 13.12.2026 -->\rclass Program\r    "
              "public static void main(String[] vArgs) {\r\r}{"},
        {"4", ""},
        {"5", "#!/usr/bin/perl\r<!-- Creation date: 13.12.2026 -->"},
        {"6", "<html>\r<!-- Creation date: 13.12.2026 -->\r<head>\r<title>Untitled</title>\r</head>\r<body>\r"
              "<!-- You document body -->\r\r<?php\r\r?></body>\r</html>"},
        {"7", "<?xml version=\"1.0\" encoding=\"windows-1251\"?>\r<!-- Creation date: 13.12.2026 -->"},
        {"8", "<?xml version=\"1.0\" encoding=\"windows-1251\"?>\r<!-- Creation date: 13.12.2026 -->\r"
              "<!DOCTYPE html PUBLIC \"-//W3C//DTD XHTML 1.1//EN\"   \"http://www.w3.org/TR/xhtml11/DTD/"
              "xhtml11.dtd\">\r<html xmlns=\"http://www.w3.org/1999/xhtml\">\r<head>\r<title>Untitled</title>\r"
              "</head>\r<body>\r<!-- You document body -->\r</body>\r</html>"},
        {"9", "<?xml version=\"1.0\"?>\r<!-- Creation date: 13.12.2026 -->\r<!DOCTYPE wml PUBLIC "
              "\"-//WAPFORUM//DTD WML 1.2//EN\" \"http://www.wapforum.org/DTD/wml12.dtd\">\r<wml>\r<card>\r\r"
              "</card>\r</wml>"},
    };
    for (const auto& Case : Cases) {
        SCOPED_TRACE(Case.Code);
        const std::optional<AnsiString> Skeleton = NewDocumentKindSkeleton(Case.Code, "13.12.2026");
        // Code 4 must pass this check too: an empty skeleton is still a skeleton, while no value
        // means that the code has none.
        ASSERT_TRUE(Skeleton.has_value());
        EXPECT_EQ(*Skeleton, Case.Text);
    }
    // The template code and an unknown code both give no value, which a caller can tell apart from
    // the empty text document.
    EXPECT_FALSE(NewDocumentKindSkeleton(TemplateDocumentCode, "13.12.2026").has_value());
    EXPECT_FALSE(NewDocumentKindSkeleton("11", "13.12.2026").has_value());
}

} // namespace
