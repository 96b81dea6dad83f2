// The language a file's extension selects and the skeleton of a new document.
#include "app/DocumentFiles.h"
#include "platform/core/StringLists.h"

#include <gtest/gtest.h>

namespace {

TEST(DocumentFilesTest, TheExtensionSelectsTheLanguageInAnyCase) {
    struct TCase {
        const char* FileName;
        TDocLanguage Language;
    };
    // Only what follows the last dot of the file name counts: archive.html.bak is plain text, and
    // the dot in the folder site.html selects nothing for readme. The extension must match as a
    // whole, so phtml is neither html nor php. An unknown extension, none at all or a bare dot at
    // the end gives dlText.
    const TCase Cases[] = {
        {"C:\\web\\page.html", TDocLanguage::dlHTML},
        {"PAGE.HTML", TDocLanguage::dlHTML},
        {"a.htm", TDocLanguage::dlHTML},
        {"A.Java", TDocLanguage::dlJava},
        {"s.js", TDocLanguage::dlJScript},
        {"x.pl", TDocLanguage::dlPerl},
        {"x.pm", TDocLanguage::dlPerl},
        {"q.sql", TDocLanguage::dlSQL},
        {"v.vbs", TDocLanguage::dlVBScript},
        {"d.xml", TDocLanguage::dlXML},
        {"d.xsl", TDocLanguage::dlXML},
        {"d.XSLT", TDocLanguage::dlXML},
        {"p.php", TDocLanguage::dlPHP},
        {"p.php3", TDocLanguage::dlPHP},
        {"p.php4", TDocLanguage::dlPHP},
        {"s.css", TDocLanguage::dlCss},
        {"m.py", TDocLanguage::dlPython},
        {"u.pas", TDocLanguage::dlPas},
        {"u.dpr", TDocLanguage::dlPas},
        {"u.dpk", TDocLanguage::dlPas},
        {"u.inc", TDocLanguage::dlPas},
        {"m.c", TDocLanguage::dlCpp},
        {"m.cpp", TDocLanguage::dlCpp},
        {"m.h", TDocLanguage::dlCpp},
        {"m.hpp", TDocLanguage::dlCpp},
        {"notes.txt", TDocLanguage::dlText},
        {"Makefile", TDocLanguage::dlText},
        {"C:\\site.html\\readme", TDocLanguage::dlText},
        {"archive.html.bak", TDocLanguage::dlText},
        {"page.phtml", TDocLanguage::dlText},
        {"trailing.", TDocLanguage::dlText},
    };
    for (const TCase& Case : Cases)
        EXPECT_EQ(DocLanguageOfFile(Case.FileName), Case.Language) << Case.FileName;
}

// The date arrives as finished text and is written as it stands, so the test does not depend on
// the clock or the locale's date format.
TEST(DocumentFilesTest, TheSkeletonIsThirteenLinesWithTheCreationDate) {
    TStringList Lines;
    Lines.SetText(NewDocumentSkeleton("13.12.2026 05:20:00"));
    // Stops the test on a wrong count, because the checks below read fixed indexes up to 12.
    ASSERT_EQ(Lines.Count(), 13);
    EXPECT_EQ(Lines.Get(0), "<!DOCTYPE HTML PUBLIC \"-//W3C//DTD HTML 4.0 Transitional//EN\">");
    EXPECT_EQ(Lines.Get(1), "<!-- Creation date: 13.12.2026 05:20:00 -->");
    EXPECT_EQ(Lines.Get(5), "<title>Untitled</title>");
    EXPECT_EQ(Lines.Get(9), "<!-- You document body -->");
    // Indexes count from zero, so these are the third, ninth and eleventh lines.
    for (int Empty : {2, 8, 10})
        EXPECT_EQ(Lines.Get(Empty), "") << Empty;
    // Index 12 is the last of the 13 lines: no blank line follows the closing tag.
    EXPECT_EQ(Lines.Get(12), "</html>");
}

} // namespace
