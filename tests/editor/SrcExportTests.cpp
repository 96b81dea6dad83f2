// The RTF and HTML exporters over real highlighters: whole documents compared with their expected text,
// the escaping of reserved characters, attribute changes, abandoned exports and the clipboard offsets.
#include "editor/SrcExportHTML.h"
#include "editor/SrcExportRTF.h"
#include "highlighters/SrcHighlighterHtml.h"
#include "highlighters/SrcHighlighterJScript.h"
#include "tests/editor/EditorTesting.h"

#include "platform/core/Charset.h"
#include "platform/core/Files.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace {

// The lines of a document, each line end a CR LF.
struct TDocument : TStringList {
    explicit TDocument(std::string_view Text) { SetText(Text); }
};

// Each run of spaces and each word is one token; the words take the given attributes in turn (null: none),
// the spaces have none.
class TWordHighlighter : public TStubHighlighter {
public:
    // The list must not be empty, because the word count is taken modulo its size. The pointers
    // are only borrowed, so the attributes have to outlive the highlighter. The default, one null
    // entry, gives text without any attribute.
    explicit TWordHighlighter(std::vector<TSrcHighlighterAttributes*> Attrs = {nullptr})
        : TStubHighlighter(nullptr), fAttrs(std::move(Attrs)) {}
    bool GetEol() const override { return fPos >= fLine.size(); }
    AnsiString GetToken() const override { return fLine.substr(fPos, fEnd - fPos); }
    // Picks by the number of words passed, not by position. With {Red, Plain} and "a   b", "a" is
    // word 0 and gets Red, the spaces get null, and "b" is word 1 and gets Plain. A third word
    // would get Red again.
    TSrcHighlighterAttributes* GetTokenAttribute() const override {
        return fLine[fPos] == ' ' ? nullptr : fAttrs[fWord % fAttrs.size()];
    }
    // The count has to go up before fPos moves, since the test looks at the first character of the
    // token being left. Leaving spaces counts nothing, so the spacing of a text never shifts its
    // attributes.
    void Next() override {
        if (fLine[fPos] != ' ')
            ++fWord;
        fPos = fEnd;
        FindEnd();
    }
    // Starts the cycle again at the first attribute. SetLine leaves the count alone, so the first
    // word of a later line carries on where the line before stopped.
    void ResetRange() override { fWord = 0; }
    void SetLine(const AnsiString& NewValue, int) override {
        fLine = NewValue;
        fPos = 0;
        FindEnd();
    }

private:
    // Extends the token from fPos while the characters stay of the same kind, space or non-space.
    // "a   b" gives the tokens 0 to 1, 1 to 4 and 4 to 5, the ends excluded. At the end of a line,
    // or on an empty one, the loop never runs and fEnd equals fPos, which GetEol reports as the
    // end.
    void FindEnd() {
        fEnd = fPos;
        const bool Blank = fPos < fLine.size() && fLine[fPos] == ' ';
        while (fEnd < fLine.size() && (fLine[fEnd] == ' ') == Blank)
            ++fEnd;
    }
    std::vector<TSrcHighlighterAttributes*> fAttrs;
    // Words passed since the last ResetRange, across lines.
    std::size_t fWord = 0;
    AnsiString fLine;
    // The current token is the half-open range from fPos to fEnd; both are offsets into fLine and
    // never exceed its size.
    std::size_t fPos = 0;
    std::size_t fEnd = 0;
};

// A JScript sample in colours: a green italic comment with Cyrillic text and braces, a navy bold keyword, a
// maroon string on yellow holding a path, and the unattributed characters "$" and "@".
struct TColouredJScript {
    // Only these three attributes are changed; everything else keeps the highlighter's own
    // settings. The expected documents of both JScript tests depend on these exact colours.
    TColouredJScript() {
        JS.CommentAttri()->SetForeground(clGreen);
        JS.KeyAttri()->SetForeground(clNavy);
        JS.StringAttri()->SetForeground(clMaroon);
        JS.StringAttri()->SetBackground(clYellow);
    }
    TSrcJScriptHighlighter JS{nullptr};
    // The path in the script holds two backslashes. RTF escapes each of them, so four come out
    // there, while HTML keeps two. The first Cyrillic byte, 0xCF, stays a byte in RTF and becomes
    // &#1055; in HTML.
    const TDocument Lines{"// \xCF\xF0\xE8\xE2\xE5\xF2, {\xEC\xE8\xF0}\nif (a < b && c) { s = \"C:\\\\dir\"; }\n$ @\n"};
};

// Documents are compared with their expected text written with bare line feeds.
AnsiString WithCrLf(std::string_view Text) {
    AnsiString Result;
    // A carriage return goes before each line feed without a look at what precedes it, so the text
    // passed in must have none of its own.
    for (const char C : Text)
        Result += C == '\n' ? AnsiString("\r\n") : AnsiString(1, C);
    return Result;
}

// Every tag opened is closed in the reverse order, and no text lies outside the outermost element.
bool TagsNest(std::string_view Html, std::string* Problem) {
    std::vector<std::string> Open;
    std::size_t Pos = 0;
    // The search resumes behind the previous tag, so the text between tags is skipped. A "<" that
    // the exporter failed to escape would be read as a tag here and normally upset the nesting,
    // which makes this a check of the escaping too.
    while ((Pos = Html.find('<', Pos)) != std::string_view::npos) {
        const std::size_t End = Html.find('>', Pos);
        if (End == std::string_view::npos)
            return *Problem = "unterminated tag", false;
        std::string_view Tag = Html.substr(Pos + 1, End - Pos - 1);
        Pos = End + 1;
        // Comments, the clipboard fragment markers among them, have no closing tag and must stay
        // off the stack.
        if (Tag.starts_with("!--"))
            continue;
        const bool Closing = Tag.starts_with('/');
        if (Closing)
            Tag.remove_prefix(1);
        // The name ends at the first space, so "font color=..." is pushed as "font" and matches
        // "/font". Without a space find returns npos and substr takes the whole tag.
        const std::string Name(Tag.substr(0, Tag.find(' ')));
        if (!Closing)
            Open.push_back(Name);
        else if (Open.empty() || Open.back() != Name)
            return *Problem = "</" + Name + "> closes " + (Open.empty() ? "nothing" : "<" + Open.back() + ">"), false;
        else
            Open.pop_back();
    }
    // Tags left on the stack were opened but never closed; the innermost one is reported.
    if (!Open.empty())
        return *Problem = "<" + Open.back() + "> is never closed", false;
    return true;
}

// Attributes to hand out: colours and styles set at once.
TSrcHighlighterAttributes* MakeAttr(std::vector<std::unique_ptr<TSrcHighlighterAttributes>>& Store, TColor FG,
                                    TColor BG = clNone, TFontStyles Style = {}) {
    auto Attr = std::make_unique<TSrcHighlighterAttributes>("a" + std::to_string(Store.size()));
    Attr->SetForeground(FG);
    Attr->SetBackground(BG);
    Attr->SetStyle(Style);
    Store.push_back(std::move(Attr));
    // Store owns the attribute. The pointer stays valid when the vector grows, as only the
    // unique_ptrs move and not the objects they hold.
    return Store.back().get();
}

// The body of an RTF export: what follows the header's font size.
AnsiString RtfBody(const AnsiString& Document) {
    // The first match is the one in the header, so a body may contain the same characters. The
    // marker is six characters long with its space. If it is missing the whole document is
    // returned, and a failed comparison then shows all of it.
    const std::size_t Start = Document.find("\\fs20 ");
    return Start == AnsiString::npos ? Document : Document.substr(Start + 6);
}

} // namespace

TEST(SrcExportRTF, ColouredJScriptDocument) {
    TColouredJScript Sample;
    TSrcExporterRTF Exporter(nullptr);
    Exporter.SetHighlighter(&Sample.JS);
    Exporter.SetUseBackground(true);
    Exporter.SetTitle("C:\\docs\\{a}.js");
    ASSERT_EQ(Exporter.ExportAll(&Sample.Lines), exExported);
    // Colours are numbered from 1 in the order the output first needs them: green 1, navy 2, black
    // 3, yellow 4, maroon 5, white 6. Black and white enter the table only when the text returns
    // to the document's own colours, and black is used again as \cf3 after the string. The end of
    // the italic comment is written at the next word with other attributes, so \i0 comes after the
    // line's \par.
    EXPECT_EQ(
        Exporter.Buffer(),
        WithCrLf("{\\rtf1\\ansi\\ansicpg1251\\deff0\\deftab720{\\fonttbl{\\f0\\fmodern\\fcharset204 Courier New;}}\n"
                 "{\\colortbl;\\red0\\green128\\blue0;\\red0\\green0\\blue128;\\red0\\green0\\blue0;"
                 "\\red255\\green255\\blue0;\\red128\\green0\\blue0;\\red255\\green255\\blue255;}\n"
                 "{\\info{\\comment Generated by the SrcEdit RTF exporter}\n"
                 "{\\title C:\\\\docs\\\\\\{a\\}.js}}\n"
                 "\n"
                 "\\deflang1033\\pard\\plain\\f0\\fs20 "
                 "\\cf1\\i // \xCF\xF0\xE8\xE2\xE5\xF2, \\{\xEC\xE8\xF0\\}\n"
                 "\\par \\i0\\cf2\\b if \\b0\\cf3 (a < b && c) \\{ s = \\cb4\\cf5 \"C:\\\\\\\\dir\"\\cb6\\cf3 ; \\}\n"
                 "\\par $ @\n"
                 "\\par }"));
}

// Readers take a font's bytes to be in the code page its charset names: "caf\xE9 na\xEFve" written on a Western
// system must not declare Cyrillic, or it reads back as other letters.
TEST(SrcExportRTF, TheHeaderDeclaresTheCodePageTheTextIsIn) {
    // A document code page other than 0 wins over the system's: the pair 1251 and 1252 declares
    // 1252 with charset 0, the swapped pair declares 1251 with charset 204.
    struct TCase {
        unsigned SystemCodePage;
        unsigned DocumentCodePage; // 0: none of its own
        const char* Declared;
    } const Cases[] = {
        {1252, 0, "\\ansicpg1252\\deff0\\deftab720{\\fonttbl{\\f0\\fmodern\\fcharset0 "},
        {1251, 0, "\\ansicpg1251\\deff0\\deftab720{\\fonttbl{\\f0\\fmodern\\fcharset204 "},
        {1250, 0, "\\ansicpg1250\\deff0\\deftab720{\\fonttbl{\\f0\\fmodern\\fcharset238 "},
        {1253, 0, "\\ansicpg1253\\deff0\\deftab720{\\fonttbl{\\f0\\fmodern\\fcharset161 "},
        {932, 0, "\\ansicpg932\\deff0\\deftab720{\\fonttbl{\\f0\\fmodern\\fcharset128 "},
        {936, 0, "\\ansicpg936\\deff0\\deftab720{\\fonttbl{\\f0\\fmodern\\fcharset134 "},
        {437, 0, "\\ansicpg437\\deff0\\deftab720{\\fonttbl{\\f0\\fmodern\\fcharset1 "}, // no charset of its own
        {1251, 1252, "\\ansicpg1252\\deff0\\deftab720{\\fonttbl{\\f0\\fmodern\\fcharset0 "},
        {1252, 1251, "\\ansicpg1251\\deff0\\deftab720{\\fonttbl{\\f0\\fmodern\\fcharset204 "},
    };
    // Without attributes no control words fall between the tokens, so the text can be searched for
    // as one unbroken string.
    TWordHighlighter Words;
    const TDocument Lines("caf\xE9 na\xEFve");
    for (const TCase& C : Cases) {
        TSysLocale System;
        System.CodePage = C.SystemCodePage;
        // Lives for one pass of the loop and has to exist before the export, which reads the
        // system code page when the document has none.
        const TSysLocaleOverride Locale(System);
        TSrcExporterRTF Rtf(nullptr);
        Rtf.SetHighlighter(&Words);
        Rtf.SetCodePage(C.DocumentCodePage);
        ASSERT_EQ(Rtf.ExportAll(&Lines), exExported);
        // Comparing the position, not just the presence, requires the declaration to follow
        // directly after the 11 characters of the opening. A missing one gives npos and fails as
        // well.
        EXPECT_EQ(Rtf.Buffer().find(C.Declared), std::string("{\\rtf1\\ansi").size())
            << C.SystemCodePage << " " << C.DocumentCodePage << ": " << Rtf.Buffer();
        EXPECT_NE(Rtf.Buffer().find("caf\xE9 na\xEFve"), AnsiString::npos) << "the bytes stay as they are";
    }
}

TEST(SrcExportHTML, ColouredJScriptDocument) {
    TColouredJScript Sample;
    TSrcExporterHTML Exporter(nullptr);
    Exporter.SetHighlighter(&Sample.JS);
    // As text the buffer starts with the document itself; otherwise a clipboard header with
    // offsets comes first, and a comparison from the start would have to include it.
    Exporter.SetExportAsText(true);
    Exporter.SetUseBackground(true);
    Exporter.SetTitle("<Tom & \"Jerry\">");
    TSrcExportFont Font;
    Font.Name = "A&B";
    Exporter.SetFont(&Font);
    ASSERT_EQ(Exporter.ExportAll(&Sample.Lines), exExported);
    // The two spaces after the outer "font" belong to the output, with a size or without one. The
    // italic comment is closed only at the start of the next line, so its line break lies inside
    // the tags. Text in the document's own colours gets no tags of its own, and a background
    // becomes a span around the font element.
    const AnsiString Expected = WithCrLf(
        "<html>\n<head>\n<title>&lt;Tom &amp; &quot;Jerry&quot;&gt;</title>\n</head>\n"
        "<!-- Generated by SrcEdit HTML exporter -->\n<body text=\"#000000\" bgcolor=\"#FFFFFF\">\n<pre>\n"
        "<code><font  size=3 face=\"A&amp;B\"><font color=\"#008000\"><i>// "
        "&#1055;&#1088;&#1080;&#1074;&#1077;&#1090;, {&#1084;&#1080;&#1088;}\n"
        "</i></font><font color=\"#000080\"><b>if </b></font>(a &lt; b &amp;&amp; c) { s = "
        "<span style=\"background-color: #FFFF00\"><font color=\"#800000\">&quot;C:\\\\dir&quot;</font></span>; }\n"
        "$ @\n"
        "</font>\n</code></pre>\n</body>\n</html>");
    EXPECT_EQ(Exporter.Buffer(), Expected);
    std::string Problem;
    EXPECT_TRUE(TagsNest(Exporter.Buffer(), &Problem)) << Problem;
}

TEST(SrcExportHTML, HtmlSampleIsWellFormed) {
    TSrcHTMLHighlighter Html(nullptr);
    TSrcExporterHTML Exporter(nullptr);
    Exporter.SetHighlighter(&Html);
    Exporter.SetExportAsText(true);
    const TDocument Lines("<p class=\"x\">Tom &amp; Jerry</p>\n<!-- \xA9 -->\n");
    ASSERT_EQ(Exporter.ExportAll(&Lines), exExported);
    // No colours are set in this test, so this one is the highlighter's own default for attribute
    // values.
    EXPECT_NE(Exporter.Buffer().find("<font color=\"#0080FF\">&quot;x&quot;</font>"), AnsiString::npos);
    // The ampersand of an entity in the source is escaped like any other, so that a browser shows
    // "&amp;" as it was typed.
    EXPECT_NE(Exporter.Buffer().find("&amp;amp;"), AnsiString::npos);
    EXPECT_NE(Exporter.Buffer().find("&#169;"), AnsiString::npos) << "0xA9 is the copyright sign in code page 1251";
    std::string Problem;
    EXPECT_TRUE(TagsNest(Exporter.Buffer(), &Problem)) << Problem;
}

TEST(SrcExportRTF, AttributeChangesAreWrittenOnlyWhereTheOutputChanges) {
    // Declared before the exporters and highlighters and so destroyed after them, which keeps
    // their borrowed attribute pointers valid.
    std::vector<std::unique_ptr<TSrcHighlighterAttributes>> Store;
    TSrcHighlighterAttributes* Plain = MakeAttr(Store, clNone);
    TSrcHighlighterAttributes* Red = MakeAttr(Store, clRed);
    TSrcHighlighterAttributes* Bold = MakeAttr(Store, clNone, clNone, {fsBold});
    TSrcHighlighterAttributes* BoldItalic = MakeAttr(Store, clNone, clNone, {fsBold, fsItalic});
    TSrcHighlighterAttributes* OnYellow = MakeAttr(Store, clNone, clYellow);
    // Colours and styles wait for the next word, while a background changes at once. In "x if y"
    // the \b0 comes after the space, just before "y". With backgrounds on, "a b" gives \cb2
    // directly after "a": the first space behind it ends the control word and the second is the
    // text's own. An attribute equal to what is already in force, such as a plain first word,
    // writes nothing.
    struct TCase {
        const char* Name;
        std::vector<TSrcHighlighterAttributes*> Attrs;
        const char* Text;
        bool UseBackground;
        const char* Body;
    } Cases[] = {
        {"same attribute twice", {Red}, "a b", false, "\\cf1 a b\r\n\\par }"},
        {"spaces keep the colour in force", {Red, Plain}, "a   b", false, "\\cf1 a   \\cf2 b\r\n\\par }"},
        {"bold word between plain ones", {Plain, Bold, Plain}, "x if y", false, "x \\b if \\b0 y\r\n\\par }"},
        {"a style added, then all removed",
         {Bold, BoldItalic, Plain},
         "a b c",
         false,
         "\\b a \\i b \\b0\\i0 c\r\n\\par }"},
        {"no attribute: the document's colours",
         {nullptr, Red, nullptr},
         "$ a @",
         false,
         "$ \\cf1 a \\cf2 @\r\n\\par }"},
        {"backgrounds only with UseBackground", {OnYellow, Plain}, "a b", false, "a b\r\n\\par }"},
        {"spaces take the document's background", {OnYellow, Plain}, "a b", true, "\\cb1 a\\cb2  b\r\n\\par }"},
    };
    for (const TCase& C : Cases) {
        SCOPED_TRACE(C.Name);
        TWordHighlighter Words(C.Attrs);
        TSrcExporterRTF Exporter(nullptr);
        Exporter.SetHighlighter(&Words);
        Exporter.SetUseBackground(C.UseBackground);
        const TDocument Lines(C.Text);
        ASSERT_EQ(Exporter.ExportAll(&Lines), exExported);
        EXPECT_EQ(RtfBody(Exporter.Buffer()), C.Body);
    }
}

TEST(SrcExportHTML, TagsStayNestedThroughEveryKindOfChange) {
    std::vector<std::unique_ptr<TSrcHighlighterAttributes>> Store;
    std::vector<TSrcHighlighterAttributes*> Attrs = {
        MakeAttr(Store, clNone),
        MakeAttr(Store, clRed, clNone, {fsBold}),
        MakeAttr(Store, clRed, clNone, {fsBold, fsItalic}),
        MakeAttr(Store, clNone, clYellow, {fsUnderline}),
        nullptr,
        MakeAttr(Store, clBlue, clYellow, {fsStrikeOut, fsBold}),
        MakeAttr(Store, clNone, clWindow),
    };
    // Every order of first attribute and every pairing of neighbours, with and without backgrounds.
    for (std::size_t First = 0; First < Attrs.size(); ++First)
        for (const bool UseBackground : {false, true})
            for (const bool AsText : {false, true}) {
                // One attribute for each word: 7 times 7 pairs make 98 entries. The inner loop
                // sets each attribute beside every other, itself and null included, and First
                // turns the list so that each one also opens a document once.
                std::vector<TSrcHighlighterAttributes*> Order;
                for (std::size_t I = 0; I < Attrs.size(); ++I)
                    for (std::size_t J = 0; J < Attrs.size(); ++J)
                        Order.insert(Order.end(), {Attrs[(First + I) % Attrs.size()], Attrs[J]});
                TWordHighlighter Words(Order);
                TSrcExporterHTML Exporter(nullptr);
                Exporter.SetHighlighter(&Words);
                Exporter.SetUseBackground(UseBackground);
                Exporter.SetExportAsText(AsText);
                AnsiString Text;
                // The word count must equal the size of Order, so that each entry is used once.
                // Every fifth word ends its line, giving 19 full lines and a last one of three
                // words, so attributes change across line ends as well as across spaces.
                for (std::size_t I = 0; I < Order.size(); ++I)
                    Text += (I % 5 == 4 ? "w\n" : "w  ");
                const TDocument Lines(Text);
                ASSERT_EQ(Exporter.ExportAll(&Lines), exExported);
                const AnsiString& Html = Exporter.Buffer();
                std::string Problem;
                // The clipboard header holds no tags, so the check starts at the first "<".
                const std::size_t Start = AsText ? 0 : Html.find('<');
                EXPECT_TRUE(TagsNest(std::string_view(Html).substr(Start), &Problem))
                    << Problem << " (first " << First << ", background " << UseBackground << ")";
            }
}

TEST(SrcExportHTML, ClipboardFragmentOffsetsPointAtTheMarkers) {
    // Two empty lines still count as text to export. The long text is 2 MiB of "<", each written
    // as the four characters "&lt;", which makes a body of 8 MiB.
    for (const bool Fragment : {false, true})
        // The last text makes a body of several pieces, whose sizes the offsets must add up.
        for (const AnsiString& Text : {AnsiString("\n\n"), AnsiString("a < b\n\xC0\n"), AnsiString(2 << 20, '<')}) {
            SCOPED_TRACE(Fragment);
            TWordHighlighter Words;
            TSrcExporterHTML Exporter(nullptr);
            Exporter.SetHighlighter(&Words);
            Exporter.SetCreateHTMLFragment(Fragment);
            const TDocument Lines(Text);
            ASSERT_EQ(Exporter.ExportAll(&Lines), exExported);
            const AnsiString& Html = Exporter.Buffer();
            // Each offset is ten digits directly behind its key, followed by a line end. The fixed
            // width keeps the header's length the same whatever the numbers are. Leading zeros do
            // no harm, as stoul reads decimal by default.
            auto Number = [&](const char* Key) {
                const std::size_t At = Html.find(Key);
                EXPECT_NE(At, AnsiString::npos) << Key;
                const AnsiString Digits = Html.substr(At + std::strlen(Key), 10);
                EXPECT_EQ(Html.substr(At + std::strlen(Key) + 10, 2), "\r\n");
                return std::stoul(Digits);
            };
            EXPECT_EQ(Number("StartHTML:"), 105u);
            // The start marker is 20 characters long and the fragment begins behind it. It ends
            // where the end marker begins, so neither marker is part of it.
            EXPECT_EQ(Number("StartFragment:"), Html.find("<!--StartFragment-->") + 20);
            EXPECT_EQ(Number("EndFragment:"), Html.find("<!--EndFragment-->"));
            // Offsets count from the start of the buffer, header included, so the end of the
            // document is the size of the whole buffer.
            EXPECT_EQ(Number("EndHTML:"), Html.size());
            // With only a fragment asked for, the start marker is the first thing behind the
            // header; otherwise the html element is.
            EXPECT_EQ(Html.substr(105, Fragment ? 5 : 6), Fragment ? "<!--S" : "<html>");
        }
}

TEST(SrcExport, AbandonedExportsAreReportedAndLeaveNothingToSave) {
    TWordHighlighter Words;
    const TDocument Lines("one\ntwo\n");
    const TDocument NoLines("");
    struct TCase {
        const char* Name;
        // A pointer, so that a row can pass no list at all.
        const TStrings* Lines;
        bool WithHighlighter;
        // X is the column and Y the line, both from 1, and the stop column is not included: {3, 1}
        // to {3, 1} holds nothing.
        TPoint Start, Stop;
        TSrcExportOutcome Outcome;
    } Cases[] = {
        {"no lines", &NoLines, true, {1, 1}, {INT_MAX, INT_MAX}, exNoText},
        {"no list", nullptr, true, {1, 1}, {INT_MAX, INT_MAX}, exNoText},
        {"no highlighter", &Lines, false, {1, 1}, {INT_MAX, INT_MAX}, exNoHighlighter},
        {"start beyond the text", &Lines, true, {1, 3}, {INT_MAX, INT_MAX}, exEmptyRange},
        {"start after stop", &Lines, true, {1, 2}, {1, 1}, exEmptyRange},
        {"empty range on one line", &Lines, true, {3, 1}, {3, 1}, exEmptyRange},
        {"start past the line's end", &Lines, true, {9, 1}, {9, 1}, exEmptyRange},
    };
    const std::filesystem::path Dir = std::filesystem::temp_directory_path() / "quill-export-tests";
    std::filesystem::create_directories(Dir);
    const AnsiString FileName = (Dir / "abandoned.rtf").string();
    for (const TCase& C : Cases) {
        SCOPED_TRACE(C.Name);
        TSrcExporterRTF Exporter(nullptr);
        Exporter.SetHighlighter(&Words);
        // A successful export fills the buffer first; otherwise the size of 0 expected below would
        // prove nothing about the abandoned one clearing it.
        ASSERT_EQ(Exporter.ExportAll(&Lines), exExported);
        // Taken away only now, because the export above needs a highlighter.
        if (!C.WithHighlighter)
            Exporter.SetHighlighter(nullptr);
        // Written anew for each case. The save that follows must throw before it touches the file,
        // so these bytes have to survive.
        SaveFileSafely(FileName, "kept");
        EXPECT_EQ(Exporter.ExportRange(C.Lines, C.Start, C.Stop), C.Outcome);
        EXPECT_EQ(Exporter.GetBufferSize(), 0);
        EXPECT_THROW(Exporter.SaveToFile(FileName), ESrcExportError);
        EXPECT_EQ(LoadFileBytes(FileName), "kept");
    }
    std::filesystem::remove_all(Dir);
}

TEST(SrcExport, RangesCutTheFirstAndLastLines) {
    TWordHighlighter Words;
    TSrcExporterRTF Exporter(nullptr);
    Exporter.SetHighlighter(&Words);
    const TDocument Lines("first line\nmiddle\nlast line\n");
    // The start column is included and the stop column is not: "first line" from column 3 leaves
    // "rst line", and "last line" up to column 5 leaves "last". Cuts may fall inside a token.
    ASSERT_EQ(Exporter.ExportRange(&Lines, {3, 1}, {5, 3}), exExported);
    EXPECT_EQ(RtfBody(Exporter.Buffer()), "rst line\r\n\\par middle\r\n\\par last\r\n\\par }");
    // Start and stop on the same line cut it at both ends: columns 2 and 3 of "middle" are "id".
    // The paragraph mark is written even though the line is not exported to its end.
    ASSERT_EQ(Exporter.ExportRange(&Lines, {2, 2}, {4, 2}), exExported);
    EXPECT_EQ(RtfBody(Exporter.Buffer()), "id\r\n\\par }");
}

// A body of several megabytes is built in pieces and joined at the end: no piece may be lost, repeated or
// reordered, whatever their sizes (a token larger than a piece included), and a small export after it starts clean.
TEST(SrcExport, LargeBodiesComeOutWholeAndInOrder) {
    TWordHighlighter Words;
    TSrcExporterRTF Exporter(nullptr);
    Exporter.SetHighlighter(&Words);
    AnsiString Text, Body;
    for (int I = 0; I < 200000; ++I) {
        const AnsiString Line = I == 1000 ? AnsiString(3 << 20, 'w') : "line " + std::to_string(I);
        Text += Line + "\n";
        Body += Line + "\r\n\\par ";
    }
    const TDocument Lines(Text);
    ASSERT_EQ(Exporter.ExportAll(&Lines), exExported);
    // Compared inside EXPECT_TRUE, because EXPECT_EQ would print both strings of several megabytes
    // on a failure.
    EXPECT_TRUE(RtfBody(Exporter.Buffer()) == Body + "}") << "the body differs from its lines";
    EXPECT_EQ(Exporter.GetBufferSize(), static_cast<int>(Exporter.Buffer().size()));

    // Goes through the same exporter, so anything left over from the large body would show up
    // here.
    const TDocument Small("x\n");
    ASSERT_EQ(Exporter.ExportAll(&Small), exExported);
    EXPECT_EQ(RtfBody(Exporter.Buffer()), "x\r\n\\par }");
}

TEST(SrcExport, SavingReplacesTheFileWholeOrNotAtAll) {
    TColouredJScript Sample;
    TSrcExporterRTF Exporter(nullptr);
    Exporter.SetHighlighter(&Sample.JS);
    ASSERT_EQ(Exporter.ExportAll(&Sample.Lines), exExported);
    const std::filesystem::path Dir = std::filesystem::temp_directory_path() / "quill-export-save";
    std::filesystem::create_directories(Dir);
    const AnsiString FileName = (Dir / "doc.rtf").string();
    SaveFileSafely(FileName, "previous");
    // The hook makes only the write step fail. Setting it returns the one that was installed
    // before, which has to be put back or the second save would fail too.
    const TSafeWriteFaultHook Previous =
        SetSafeWriteFaultHook([](TSafeWriteStep Step) { return Step == TSafeWriteStep::Write; });
    // The expectation catches the exception and lets the test go on even if none comes, so the
    // line that restores the hook is reached either way.
    EXPECT_ANY_THROW(Exporter.SaveToFile(FileName));
    SetSafeWriteFaultHook(Previous);
    EXPECT_EQ(LoadFileBytes(FileName), "previous");
    // A failed save leaves the buffer as it was, so the same export can be saved again without
    // being repeated.
    Exporter.SaveToFile(FileName);
    EXPECT_EQ(LoadFileBytes(FileName), Exporter.Buffer());
    std::filesystem::remove_all(Dir);
}

TEST(SrcExport, ReservedAndDoubleByteCharacters) {
    TWordHighlighter Words;
    // 0x81 followed by 0x40 forms one double-byte character. The 0x81 at the end has no second
    // byte, so it tests a lead byte that must not reach past its token.
    const TDocument Lines("a\\{}\x81\x40 <&>\"\x81");
    TSysLocale DoubleByte;
    DoubleByte.FarEast = true;
    DoubleByte.LeadBytes = TCharSet{0x81};
    DoubleByte.CodePage = 936;
    // Stays in force to the end of the test, so both exporters run under it.
    const TSysLocaleOverride Locale(DoubleByte);
    TSrcExporterRTF Rtf(nullptr);
    Rtf.SetHighlighter(&Words);
    ASSERT_EQ(Rtf.ExportAll(&Lines), exExported);
    EXPECT_EQ(RtfBody(Rtf.Buffer()), "a\\\\\\{\\}\\'81\\'40 <&>\"\x81\r\n\\par }")
        << "a pair as two escapes, a lead byte at the token's end alone";
    EXPECT_NE(Rtf.Buffer().find("\\ansicpg936"), AnsiString::npos);
    TSrcExporterHTML Html(nullptr);
    Html.SetHighlighter(&Words);
    Html.SetExportAsText(true);
    ASSERT_EQ(Html.ExportAll(&Lines), exExported);
    // Only the HTML characters are escaped here; the backslash and braces that RTF escapes pass
    // unchanged. The leading ">" ties the text to the end of the tag before it, so nothing may
    // slip in between.
    EXPECT_NE(Html.Buffer().find(">a\\{}\x81\x40 &lt;&amp;&gt;&quot;\x81\r\n"), AnsiString::npos)
        << "a double-byte code page keeps its bytes";
}

TEST(SrcExport, SettingsAndTheHighlightersLifetime) {
    TSrcExporterHTML Exporter(nullptr);
    Exporter.SetTitle("");
    EXPECT_EQ(Exporter.Title(), "Untitled");
    EXPECT_EQ(Exporter.GetFormatName(), "HTML");
    EXPECT_EQ(TSrcExporterRTF(nullptr).GetFormatName(), "RTF");
    EXPECT_EQ(Exporter.GetClipboardFormat(), RegisterExportClipboardFormat("HTML Format"));
    EXPECT_NE(Exporter.GetClipboardFormat(), TSrcExporterRTF(nullptr).GetClipboardFormat());
    // Leaves the size out of the font tag; compare size=3 in the coloured HTML document, where no
    // size was set.
    Exporter.SetHTMLFontSize(fsDefault);
    Exporter.SetExportAsText(true);
    // Created with new so that it can be destroyed while the exporter still refers to it.
    auto* Words = new TWordHighlighter;
    Exporter.SetHighlighter(Words);
    const TDocument Lines("x");
    ASSERT_EQ(Exporter.ExportAll(&Lines), exExported);
    EXPECT_NE(Exporter.Buffer().find("<code><font  face=\"Courier New\">"), AnsiString::npos);
    delete Words;
    // The exporter must drop its pointer when the highlighter dies; the next export then reports
    // the missing highlighter instead of using a destroyed object.
    EXPECT_EQ(Exporter.Highlighter(), nullptr);
    EXPECT_EQ(Exporter.ExportAll(&Lines), exNoHighlighter);
}
