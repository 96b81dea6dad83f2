// The web site wizard's pages: the shared head, each page's text and file, and the folder and file names refused
// before anything is written.
#include "app/SitePages.h"

#include <gtest/gtest.h>

namespace {

// The expected head for the author below. Its lines end in a bare CR, as BuildSiteHead and
// BuildSitePage leave them; CR LF comes in only when BuildSitePages makes the file texts.
constexpr char Head[] = "<!DOCTYPE HTML PUBLIC \"-//W3C//DTD HTML 4.0 Transitional//EN\">\r\r"
                        "<!--Site Create 5/6/2024 10:11:12 AM-->\r<!-- Author: Ann Lee E-Mail: ann@example.com-->\r\r"
                        "<html>\r<head>\r<META NAME=\"description\" CONTENT=\"My pages\">\r"
                        "<META NAME=\"generator\" CONTENT=\"Quillverse 1.0\">\r"
                        "<META NAME=\"keywords\" CONTENT=\"home, news\">\r";

// In order: first name, last name, mail address, description and keywords.
const TSiteAuthor Ann{"Ann", "Lee", "ann@example.com", "My pages", "home, news"};

TEST(SitePages, HeadCarriesTheAuthorTheDateAndTheMetaDataWithTypedQuotesEscaped) {
    EXPECT_EQ(BuildSiteHead(Ann, "5/6/2024 10:11:12 AM"), Head);
    // Empty names leave the blanks around them, hence three between "Author:" and "E-Mail:". The
    // date text is put in as given.
    EXPECT_EQ(BuildSiteHead({"", "", "", "say \"hi\" <now>", "a&b"}, "d"),
              "<!DOCTYPE HTML PUBLIC \"-//W3C//DTD HTML 4.0 Transitional//EN\">\r\r<!--Site Create d-->\r"
              "<!-- Author:   E-Mail: -->\r\r<html>\r<head>\r"
              "<META NAME=\"description\" CONTENT=\"say &quot;hi&quot; &lt;now&gt;\">\r"
              "<META NAME=\"generator\" CONTENT=\"Quillverse 1.0\">\r<META NAME=\"keywords\" CONTENT=\"a&amp;b\">\r");
}

TEST(SitePages, APageHasItsTitleAndTheLogoAndScriptWhenAsked) {
    struct TCase {
        TSitePageRow Row;
        std::optional<AnsiString> Logo;
        const char* Body;
    };
    // The script is handed over for every case but appears only where the row's flag is true. The
    // logo's alt text is the part of its path after the last backslash. Quotes in the path are
    // escaped in both attributes, as a raw one would end the attribute early.
    const TCase Cases[] = {
        {{"Home", "index.html", true},
         std::nullopt,
         "<title>Home</title>\r</head>\r<body>\r<script>go()</script>\r</body>\r</html>"},
        {{"News", "news.html", false}, std::nullopt, "<title>News</title>\r</head>\r<body>\r</body>\r</html>"},
        {{"News", "news.html", false},
         AnsiString("C:\\pics\\my logo.gif"),
         "<title>News</title>\r</head>\r<body>\r<img src=\"file:///C:\\pics\\my logo.gif\" width=\"\" height=\"\" "
         "border=\"0\" alt=\"my logo.gif\">\r\r</body>\r</html>"},
        // a title holds no tags: what is typed is shown, and cannot end the title early
        {{"Q&A </title><b>", "qa.html", false},
         AnsiString("C:\\a\"b.gif"),
         "<title>Q&amp;A &lt;/title&gt;&lt;b&gt;</title>\r</head>\r<body>\r<img src=\"file:///C:\\a&quot;b.gif\" "
         "width=\"\" height=\"\" border=\"0\" alt=\"a&quot;b.gif\">\r\r</body>\r</html>"},
    };
    // The head passed in must come out unchanged in front of the title.
    for (const TCase& Case : Cases)
        EXPECT_EQ(BuildSitePage(Head, Case.Row, Case.Logo, "<script>go()</script>"), Head + AnsiString(Case.Body))
            << Case.Row.Title;
}

TEST(SitePages, EachRowBecomesAFileInTheFolderWithItsLinesEndedByCrLf) {
    // The script mixes CR LF, LF and CR on purpose, so that one page shows all three being
    // converted.
    const TSiteInput Input{Ann,
                           "C:\\site",
                           std::nullopt,
                           {{"Home", "index.html", true}, {"News", "news.html", false}},
                           "<script>\r\nline1\nline2\r</script>"};
    const std::vector<TSitePage> Pages = BuildSitePages(Input, "5/6/2024 10:11:12 AM");
    // Asserted, because the lines below index both pages.
    ASSERT_EQ(Pages.size(), 2u);
    EXPECT_EQ(Pages[0].Path, "C:\\site\\index.html");
    EXPECT_EQ(Pages[1].Path, "C:\\site\\news.html");
    const AnsiString CrLfHead = WithCrLfLineEnds(Head);
    // The file text has a CR LF after the closing html tag, which BuildSitePage alone does not
    // add.
    EXPECT_EQ(Pages[0].FileText, CrLfHead + "<title>Home</title>\r\n</head>\r\n<body>\r\n<script>\r\nline1\r\n"
                                            "line2\r\n</script>\r\n</body>\r\n</html>\r\n");
    // This row's flag is false, so its page has no script although the input carries one.
    EXPECT_EQ(Pages[1].FileText, CrLfHead + "<title>News</title>\r\n</head>\r\n<body>\r\n</body>\r\n</html>\r\n");
    // a folder that ends in its delimiter is not given a second one
    EXPECT_EQ(BuildSitePages({Ann, "D:\\", std::nullopt, {{"Home", "index.html"}}, ""}, "d")[0].Path, "D:\\index.html");
}

TEST(SitePages, LineEndsOfEveryKindBecomeCrLf) {
    EXPECT_EQ(WithCrLfLineEnds(""), "");
    // CR LF counts as one line end, but LF CR as two: the text between d and e becomes two CR LF
    // pairs. Two CRs in a row also stay two ends, so empty lines survive.
    EXPECT_EQ(WithCrLfLineEnds("a\rb\nc\r\nd\n\re\r\r"), "a\r\nb\r\nc\r\nd\r\n\r\ne\r\n\r\n");
}

TEST(SitePages, FoldersThatClimbOrHoldForbiddenCharactersAreRefused) {
    struct TCase {
        const char* Folder;
        bool Refused;
    };
    // Only a whole path part of two dots climbs, whether slashes or backslashes separate the
    // parts. A colon is taken after the drive letter and nowhere else, and control characters such
    // as a tab are refused like the wildcards.
    const TCase Cases[] = {
        {"C:\\site", false},
        {"C:\\", false},
        {"\\\\server\\share\\web", false},
        {"C:\\my site\\v1.2", false},
        {"C:\\site\\..", true},
        {"C:\\site\\..\\windows", true},
        {"..\\site", true},
        {"C:/site/../x", true},
        {"C:\\si*te", true},
        {"C:\\site?", true},
        {"C:\\a\"b", true},
        {"C:\\a<b>", true},
        {"C:\\a|b", true},
        {"C:\\a:b", true},
        {"C:\\a\tb", true},
        {"C:\\site\\..x", false}, // a name that only starts with dots does not climb
    };
    for (const TCase& Case : Cases)
        EXPECT_EQ(SiteFolderProblem(Case.Folder).has_value(), Case.Refused) << Case.Folder;
    // The value returned is the message itself; a folder that is taken gives no value.
    EXPECT_EQ(SiteFolderProblem("C:\\site\\.."), "The work folder \"C:\\site\\..\" climbs with \"..\".");
}

TEST(SitePages, FileNamesThatAreNoPlainNameInTheFolderAreRefusedEachWithItsPage) {
    struct TCase {
        const char* FileName;
        const char* Problem; // null: taken
    };
    // File names are held to more than folders: two dots in a row are refused even inside a name.
    // That rule comes before the one on final dots, as ".." breaks both and gets the first
    // message. Device names are matched without regard to case on the part before the dot, with
    // blanks at its end ignored, so "lpt1 .html" is refused while console.html and com0.html pass.
    const TCase Cases[] = {
        {"index.html", nullptr},
        {"my page.htm", nullptr},
        {"v1.2.html", nullptr},
        {"", "there is no file name"},
        {"sub\\index.html", "a file name cannot hold \\ / : * ? \" < > |"},
        {"sub/index.html", "a file name cannot hold \\ / : * ? \" < > |"},
        {"C:index.html", "a file name cannot hold \\ / : * ? \" < > |"},
        {"a*.html", "a file name cannot hold \\ / : * ? \" < > |"},
        {"a?.html", "a file name cannot hold \\ / : * ? \" < > |"},
        {"a\".html", "a file name cannot hold \\ / : * ? \" < > |"},
        {"<a>.html", "a file name cannot hold \\ / : * ? \" < > |"},
        {"a|b.html", "a file name cannot hold \\ / : * ? \" < > |"},
        {"a\nb.html", "a file name cannot hold \\ / : * ? \" < > |"},
        {"..", "a file name cannot hold \"..\""},
        {"a..html", "a file name cannot hold \"..\""},
        {"index.html.", "a file name cannot end in a dot or a blank"},
        {"index.html ", "a file name cannot end in a dot or a blank"},
        {"con.html", "the name is a device of the system"},
        {"NUL", "the name is a device of the system"},
        {"Com7.htm", "the name is a device of the system"},
        {"lpt1 .html", "the name is a device of the system"},
        {"com0.html", nullptr},
        {"console.html", nullptr},
    };
    for (const TCase& Case : Cases) {
        // Each name is checked as the only row, so no clash with another page can add a problem.
        const std::vector<AnsiString> Problems = SitePageListProblems({{"Home", Case.FileName}});
        if (!Case.Problem) {
            EXPECT_TRUE(Problems.empty()) << Case.FileName;
            continue;
        }
        // Exactly one problem is expected even for a name that breaks several rules, and the
        // assertion guards the index below.
        ASSERT_EQ(Problems.size(), 1u) << Case.FileName;
        EXPECT_EQ(Problems[0], "Page \"Home\", file \"" + AnsiString(Case.FileName) + "\": " + Case.Problem + ".");
    }
}

TEST(SitePages, EveryPageInTroubleIsToldAndTwoPagesCannotShareAFile) {
    // The fourth row differs from the first only in case, which Windows does not tell apart in
    // file names, so the second page would overwrite the first. The later row gets the blame.
    const std::vector<AnsiString> Problems = SitePageListProblems(
        {{"Home", "index.html"}, {"Bad", "a/b"}, {"News", "news.html"}, {"Again", "INDEX.html"}, {"Empty", ""}});
    const std::vector<AnsiString> Expected{
        "Page \"Bad\", file \"a/b\": a file name cannot hold \\ / : * ? \" < > |.",
        "Page \"Again\", file \"INDEX.html\": an earlier page is written to this file.",
        "Page \"Empty\", file \"\": there is no file name.",
    };
    // Comparing whole vectors also fixes the order, which is that of the rows, and shows that the
    // sound pages Home and News add nothing.
    EXPECT_EQ(Problems, Expected);
}

} // namespace
