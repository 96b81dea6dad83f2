// The multi-language highlighter over real language scanners: markers and the runs between them, the choice of
// scheme, the line state carried across lines and resumed from, marker checks, and the references it holds.
#include "highlighters/SrcHighlighterMulti.h"

#include "highlighters/SrcHighlighterCss.h"
#include "highlighters/SrcHighlighterHtml.h"
#include "highlighters/SrcHighlighterJScript.h"
#include "highlighters/SrcHighlighterVBScript.h"
#include "highlighters/SrcRegex.h"
#include "tests/highlighters/TokenDump.h"

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <vector>

namespace {

using Html = TSrcHTMLHighlighter;

// An HTML page with script and style blocks. The scanners are declared before the multi-language highlighter,
// so that it goes first.
struct TPage {
    TPage() {
        Multi.SetDefaultHighlighter(&HtmlH);
        AddScheme("<script[^>]*>", "</script>", &Js);
        AddScheme("<style[^>]*>", "</style>", &Css);
    }

    TgmScheme* AddScheme(const AnsiString& Start, const AnsiString& End, TSrcCustomHighlighter* H) {
        auto* Scheme = static_cast<TgmScheme*>(Multi.Schemes()->Add());
        Scheme->SetStartExpr(Start);
        Scheme->SetEndExpr(End);
        Scheme->SetHighlighter(H);
        return Scheme;
    }

    // Which highlighter's attribute a token has: "html", "js", "css", "vbs", "m<scheme>" for a marker, "-" for
    // none.
    AnsiString Source(const TSrcHighlighterAttributes* Attr) const {
        if (!Attr)
            return "-";
        for (int I = 0; I < Multi.Schemes()->Count(); ++I)
            if (Multi.Schemes()->Items(I)->MarkerAttri() == Attr)
                return "m" + std::to_string(I);
        const std::pair<const TSrcCustomHighlighter*, const char*> Scanners[] = {
            {&HtmlH, "html"}, {&Js, "js"}, {&Css, "css"}, {&Vbs, "vbs"}};
        for (const auto& [H, Name] : Scanners)
            for (int I = 0; I < H->GetAttribCount(); ++I)
                if (H->GetAttribute(I) == Attr)
                    return Name;
        return "?";
    }

    // The line's tokens from the current state, "source(text)" each; a gap or overlap between tokens fails.
    AnsiString Scan(const AnsiString& Line, int LineNumber = 0) {
        AnsiString Out;
        int Covered = 0;
        for (Multi.SetLine(Line, LineNumber); !Multi.GetEol(); Multi.Next()) {
            EXPECT_EQ(Multi.GetTokenPos(), Covered) << Line;
            Covered += static_cast<int>(Multi.GetToken().size());
            Out += (Out.empty() ? "" : " ") + Source(Multi.GetTokenAttribute()) + "(" + Multi.GetToken() + ")";
        }
        EXPECT_EQ(Covered, static_cast<int>(Line.size())) << Line;
        return Out;
    }

    AnsiString ScanFromStart(const AnsiString& Line) {
        Multi.ResetRange();
        return Scan(Line);
    }

    Html HtmlH{nullptr};
    TSrcJScriptHighlighter Js{nullptr};
    TSrcCssHighlighter Css{nullptr};
    TSrcVBScriptHighlighter Vbs{nullptr};
    TSrcMultiHighlighter Multi{nullptr};
};

// The kind the default highlighter gives a space in the state it was left in.
int DefaultKindOfSpace(TPage& P) {
    static const AnsiString Space = " ";
    P.HtmlH.SetLine(Space, 0);
    return P.HtmlH.GetTokenKind();
}

// The state of the HTML highlighter alone after Line from the start of a document.
TSrcRangeState HtmlStateAfter(TPage& P, const AnsiString& Line) {
    P.HtmlH.ResetRange();
    P.HtmlH.SetLine(Line, 0);
    P.HtmlH.NextToEol();
    return P.HtmlH.GetRange();
}

// Every line scanned again from the state stored for it, by the same highlighter out of order and, when
// given, by a second one configured alike, gives the tokens and end state of the scan from the top.
void ExpectRescansAgree(TSrcMultiHighlighter& Whole, TSrcMultiHighlighter* Fresh,
                        const std::vector<AnsiString>& Lines) {
    std::vector<TSrcRangeState> Starts;
    std::vector<AnsiString> Dumps;
    Whole.ResetRange();
    for (std::size_t I = 0; I < Lines.size(); ++I) {
        Starts.push_back(Whole.GetRange());
        Dumps.push_back(DumpLine(Whole, Lines[I], static_cast<int>(I)));
    }
    for (std::size_t I = Lines.size(); I-- > 0;) {
        for (TSrcMultiHighlighter* H : {&Whole, Fresh}) {
            if (!H)
                continue;
            H->SetRange(Starts[I]);
            EXPECT_EQ(DumpLine(*H, Lines[I], static_cast<int>(I)), Dumps[I]) << (H == Fresh ? "second" : "same");
        }
    }
}

const std::vector<AnsiString> PageLines = {
    "<html><head>",
    "<style type=\"text/css\">",
    "p { color: red; } /* a comment",
    "still comment */ </style>",
    "<SCRIPT>not a script block",
    "<script language=\"JavaScript\">",
    "var s = 'x'; /* open",
    "close */ </script><a title=\"<script>",
    "f();</script>\">link</a>",
    "<!-- <script> -->",
    "</script> still comment -->",
    "<p><script></script>text<style>b{}</style></p>",
    "",
    "</html>",
};

TEST(SrcMultiHighlighter, RunsBetweenMarkersGoToTheirSchemesHighlighter) {
    TPage P;
    struct TCase {
        const char* Line;
        const char* Tokens;
    } const Cases[] = {
        {"a <script>x</script> b", "html(a ) m0(<script>) js(x) m0(</script>) html( b)"},
        {"<style>b{}</style>", "m1(<style>) css(b) css({) css(}) m1(</style>)"},
        {"<script></script>", "m0(<script>) m0(</script>)"},
        {"<style><script></style>", "html(<) html(style) html(>) m0(<script>) js(<) js(/) js(style) js(>)"},
        {"x</script>", "html(x) html(<) html(/script) html(>)"},
        {"", ""},
    };
    for (const TCase& C : Cases)
        EXPECT_EQ(P.ScanFromStart(C.Line), C.Tokens) << C.Line;
}

// Both schemes match at the same place; the first in the collection wins, not the longest or leftmost match.
TEST(SrcMultiHighlighter, TheOrderOfTheSchemesDecidesWhichOpens) {
    struct TCase {
        bool ShortTagFirst;
        const char* Tokens;
    } const Cases[] = {
        {false, "html(a ) m0(<?php) js( ) js(b) js( ) m0(?>) html( c)"},
        {true, "html(a ) m0(<?) vbs(php) vbs( ) vbs(b) vbs( ) m0(?>) html( c)"},
    };
    for (const TCase& C : Cases) {
        TPage P;
        P.Multi.Schemes()->Clear();
        if (C.ShortTagFirst)
            P.AddScheme("<\\?", "\\?>", &P.Vbs);
        P.AddScheme("<\\?php", "\\?>", &P.Js);
        if (!C.ShortTagFirst)
            P.AddScheme("<\\?", "\\?>", &P.Vbs);
        EXPECT_EQ(P.ScanFromStart("a <?php b ?> c"), C.Tokens);
    }
}

TEST(SrcMultiHighlighter, ACaseInsensitiveSchemeUpperCasesItsExpressions) {
    struct TCase {
        const char* StartExpr;
        const char* Line;
        const char* Tokens;
    } const Cases[] = {
        {"<\\?PHP", "<?php x ?>", "m0(<?php) js( ) js(x) js( ) m0(?>)"},
        // \s becomes \S: a space after the tag no longer matches, a letter does.
        {"<\\?php\\s", "<?php x ?>", "html(<) html() html(?php) html( ) html(x) html( ) html(?) html(>)"},
        {"<\\?php\\s", "<?phpx ?>", "m0(<?phpx) js( ) m0(?>)"},
    };
    for (const TCase& C : Cases) {
        TPage P;
        P.Multi.Schemes()->Clear();
        TgmScheme* Scheme = P.AddScheme(C.StartExpr, "\\?>", &P.Js);
        Scheme->SetCaseSensitive(false);
        EXPECT_EQ(P.ScanFromStart(C.Line), C.Tokens) << C.StartExpr << " on " << C.Line;
    }
}

TEST(SrcMultiHighlighter, ABlockLeftOpenCarriesItsSchemeToTheNextLine) {
    TPage P;
    P.ScanFromStart("<p><style>");
    const TSrcRangeState Open = P.Multi.GetRange();
    EXPECT_EQ(Open & 31, 1 + 2);
    EXPECT_EQ(P.Scan("<style> p </style><b>"), "css(<) css(style) css(>) css( ) css(p) css( ) m1(</style>) html(<) "
                                               "html(b) html(>)");
    // The default highlighter goes on where it was when the block opened: after "<p>", between tags.
    EXPECT_EQ(P.Multi.GetRange(), 1 + 32 * HtmlStateAfter(P, "<p>"));
}

// A marker right after another still switches highlighters, so a block closed at once leaves the default
// highlighter where it was.
TEST(SrcMultiHighlighter, AdjacentMarkersEachSwitch) {
    TPage P;
    EXPECT_EQ(P.ScanFromStart("<p><script></script>"), "html(<) html(p) html(>) m0(<script>) m0(</script>)");
    EXPECT_EQ(P.Multi.GetRange(), 1 + 32 * HtmlStateAfter(P, "<p>"));
    P.ScanFromStart("<!--<style></style><script></script>");
    EXPECT_EQ(DefaultKindOfSpace(P), Html::tkComment);
}

// A block opened inside an HTML comment leaves the comment waiting; a scan resumed from a line inside the
// block must close it back into the comment, as the scan from the top does.
TEST(SrcMultiHighlighter, ResumingInsideABlockRestoresTheDefaultStateItWasOpenedIn) {
    TPage P;
    P.ScanFromStart("<!-- <script>");
    const TSrcRangeState InsideScript = P.Multi.GetRange();
    P.Multi.ResetRange();
    P.Multi.SetRange(InsideScript);
    EXPECT_EQ(P.Scan("</script> still comment", 7), "m0(</script>) html( still comment)");
    EXPECT_EQ(DefaultKindOfSpace(P), Html::tkComment);
}

TEST(SrcMultiHighlighter, EveryLineRescansFromItsStoredState) {
    TPage Whole;
    TPage Second;
    ExpectRescansAgree(Whole.Multi, &Second.Multi, PageLines);
}

// Nested highlighters and more schemes than the low five bits can name produce states that the plain packing
// cannot hold; resuming from them still repeats the scan from the top.
TEST(SrcMultiHighlighter, StatesBeyondThePlainPackingRescanFaithfully) {
    TPage Outer;
    TPage Inner;
    Outer.AddScheme("\\[\\[", "\\]\\]", &Inner.Multi);
    for (int I = 0; I < 30; ++I)
        Outer.Multi.Schemes()->Insert(0);
    Outer.AddScheme("<%", "%>", &Outer.Vbs);
    const std::vector<AnsiString> Lines = {
        "<p>[[ <!-- <script> x", "/* y", "*/ </script> -->", "<style>/*", "*/</style> ]] <%", "a = 1", "%> <p>",
    };
    ExpectRescansAgree(Outer.Multi, nullptr, Lines);
    Outer.Multi.ResetRange();
    for (int I = 0; I < 2; ++I)
        DumpLine(Outer.Multi, Lines[static_cast<std::size_t>(I)], I);
    EXPECT_LT(Outer.Multi.GetRange(), 0) << "a state kept in the table";
}

TEST(SrcMultiHighlighter, AVetoedStartMarkerLeavesTheTextToTheDefaultHighlighter) {
    struct TVeto {
        void Check(TObject* Sender, int&, int&, AnsiString& Text) {
            EXPECT_TRUE(dynamic_cast<TSrcMultiHighlighter*>(Sender));
            Text.clear();
        }
    } Veto;
    TPage P;
    P.Multi.Schemes()->Items(0)->OnCheckStartMarker = {&Veto, &TVeto::Check};
    // The end marker is still searched for and shown; the HTML scan around it goes on undisturbed.
    EXPECT_EQ(P.ScanFromStart("<p><script>x</script>y"),
              "html(<) html(p) html(>) html(<) html(script) html(>) html(x) m0(</script>) html(y)");
    EXPECT_EQ(P.Multi.GetRange() & 31, 1);
    EXPECT_EQ(DefaultKindOfSpace(P), Html::tkText);
}

// Whatever a handler does to a marker, the tokens tile the line in order.
TEST(SrcMultiHighlighter, MarkersMovedByAHandlerStayInsideTheLineAndInOrder) {
    struct TMove {
        int Shift;
        int Length;
        void Check(TObject*, int& StartPos, int& MarkerLen, AnsiString&) {
            StartPos += Shift;
            MarkerLen = Length;
        }
    };
    struct TCase {
        int Shift;
        int Length;
        const char* Tokens;
    } const Cases[] = {
        {0, 2, "html(ab) m0(<s) js(cript) js(>) js(x) m0(</) html(script>)"},
        // The start marker would end before the line begins and is left out; the end marker, moved into the
        // text before, closes nothing.
        {-10, 3, "html(a) m0(b<s) html(cript>x) html(<) html(/script) html(>)"},
        {100, 1, "html(ab) html(<) html(script) html(>) html(x) html(<) html(/script) html(>)"},
        {0, 1000, "html(ab) m0(<script>x</script>)"},
        {0, 0, "html(ab) html(<) html(script) html(>) html(x) html(<) html(/script) html(>)"},
    };
    for (const TCase& C : Cases) {
        TPage P;
        TMove Move{C.Shift, C.Length};
        P.Multi.Schemes()->Items(0)->OnCheckStartMarker = {&Move, &TMove::Check};
        P.Multi.Schemes()->Items(0)->OnCheckEndMarker = {&Move, &TMove::Check};
        EXPECT_EQ(P.ScanFromStart("ab<script>x</script>"), C.Tokens) << C.Shift << " " << C.Length;
    }
}

// An expression that matches the empty string consumes nothing: the search ends instead of finding it forever.
TEST(SrcMultiHighlighter, ExpressionsMatchingNothingEndTheSearch) {
    struct TCase {
        const char* StartExpr;
        const char* EndExpr;
        const char* Tokens;
    } const Cases[] = {
        {"^", "x", "html(ab)"},
        {"z*", "x", "html(ab)"},
        {"a", "^", "m0(a) js(b)"},
    };
    for (const TCase& C : Cases) {
        TPage P;
        P.Multi.Schemes()->Clear();
        P.AddScheme(C.StartExpr, C.EndExpr, &P.Js);
        EXPECT_EQ(P.ScanFromStart("ab"), C.Tokens) << C.StartExpr << " .. " << C.EndExpr;
    }
}

TEST(SrcMultiHighlighter, SchemesThatCannotScanNeverOpen) {
    struct TCase {
        const char* Name;
        void (*Spoil)(TPage& P, TgmScheme* Scheme);
    } const Cases[] = {
        {"no highlighter", [](TPage&, TgmScheme* S) { S->SetHighlighter(nullptr); }},
        {"disabled", [](TPage& P, TgmScheme*) { P.Js.SetEnabled(false); }},
        {"no end expression", [](TPage&, TgmScheme* S) { S->SetEndExpr(""); }},
        {"the highlighter itself", [](TPage& P, TgmScheme* S) { S->SetHighlighter(&P.Multi); }},
    };
    for (const TCase& C : Cases) {
        TPage P;
        C.Spoil(P, P.Multi.Schemes()->Items(0));
        EXPECT_EQ(P.ScanFromStart("<script>x"), "html(<) html(script) html(>) html(x)") << C.Name;
    }
}

TEST(SrcMultiHighlighter, BadExpressionsRaiseOutOfSetLine) {
    TPage P;
    P.Multi.Schemes()->Items(1)->SetStartExpr("<style(");
    P.Multi.ResetRange();
    const AnsiString Plain = "no markers here";
    EXPECT_THROW(P.Multi.SetLine(Plain, 0), ERegex);

    TPage Open;
    Open.ScanFromStart("<script>");
    Open.Multi.Schemes()->Items(0)->SetEndExpr("");
    try {
        const AnsiString Inside = "x";
        Open.Multi.SetLine(Inside, 1);
        FAIL() << "an open block without an end expression";
    } catch (const ERegex& E) {
        EXPECT_EQ(E.ErrorCode, 1003);
    }
    EXPECT_TRUE(Open.Multi.GetEol());
}

struct TCostlyExpressions : TObject {
    void Report(TObject*, const AnsiString& Expression) { Reported.push_back(Expression); }
    std::vector<AnsiString> Reported;
};

TEST(SrcMultiHighlighter, AnExpressionThatRunsOutOfStepsFindsNothingOnThatLineAndIsReportedOnce) {
    TPage P;
    TCostlyExpressions Costly;
    P.Multi.OnExpressionTooCostly = {&Costly, &TCostlyExpressions::Report};
    // Exponential backtracking that no memory of failures can cut short: the back reference forbids it.
    const AnsiString Runaway = "(x?)(a|aa\\1)*<script>";
    P.Multi.Schemes()->Items(0)->SetStartExpr(Runaway);
    const AnsiString Line = AnsiString(40, 'a') + "<style>x";
    for (int Pass = 0; Pass < 2; ++Pass) {
        const AnsiString Tokens = P.ScanFromStart(Line);
        EXPECT_NE(Tokens.find("m1(<style>) css(x)"), AnsiString::npos) << Tokens;
    }
    EXPECT_EQ(Costly.Reported, std::vector<AnsiString>{Runaway});
    EXPECT_EQ(P.ScanFromStart("<script>"), "m0(<script>)"); // within the budget it matches as ever
}

// Once an expression has run out of its budget in a document, its later lines do without it (a line where it
// would match at once gets no marker), until what could change its outcome changes.
TEST(SrcMultiHighlighter, AnExpressionOutOfStepsIsNotTriedAgainUntilTheDocumentOrTheSchemesChange) {
    const AnsiString Runaway = "(x?)(a|aa\\1)*<script>";
    const AnsiString CostlyLine = AnsiString(40, 'a') + "x";
    const AnsiString Skipped = "html(<) html(script) html(>)";
    const AnsiString Tried = "m0(<script>)";
    struct TCase {
        const char* What;
        std::function<void(TPage& P)> Between;
        int LineNumber;
        const AnsiString& Expected;
    } const Cases[] = {
        {"a later line of the same document", [](TPage&) {}, 1, Skipped},
        {"the same expression set again", [&](TPage& P) { P.Multi.Schemes()->Items(0)->SetStartExpr(Runaway); }, 1,
         Skipped},
        {"the expression in other letters on a case-insensitive scheme",
         [&](TPage& P) { P.Multi.Schemes()->Items(0)->SetStartExpr("(X?)(A|AA\\1)*<SCRIPT>"); }, 1, Skipped},
        {"another expression, then the same one again",
         [&](TPage& P) {
             P.Multi.Schemes()->Items(0)->SetStartExpr("<script>");
             P.Multi.Schemes()->Items(0)->SetStartExpr(Runaway);
         },
         1, Tried},
        {"a scan from the first line again (a new document, the highlighter set again)", [](TPage&) {}, 0, Tried},
        {"the default highlighter replaced",
         [](TPage& P) {
             P.Multi.SetDefaultHighlighter(&P.Vbs);
             P.Multi.SetDefaultHighlighter(&P.HtmlH);
         },
         1, Tried},
    };
    for (const TCase& C : Cases) {
        TPage P;
        TgmScheme* Scheme = P.Multi.Schemes()->Items(0);
        Scheme->SetCaseSensitive(std::string_view(C.What).find("case-insensitive") == std::string_view::npos);
        Scheme->SetStartExpr(Runaway);
        TCostlyExpressions Costly;
        P.Multi.OnExpressionTooCostly = {&Costly, &TCostlyExpressions::Report};
        P.ScanFromStart(CostlyLine);
        ASSERT_EQ(Costly.Reported.size(), 1u) << C.What;
        C.Between(P);
        P.Multi.ResetRange();
        EXPECT_EQ(P.Scan("<script>", C.LineNumber), C.Expected) << C.What;
    }
}

TEST(SrcMultiHighlighter, ADocumentOfLinesTooCostlyForAnExpressionPaysItsBudgetOnce) {
    TPage P;
    TCostlyExpressions Costly;
    P.Multi.OnExpressionTooCostly = {&Costly, &TCostlyExpressions::Report};
    P.Multi.Schemes()->Items(0)->SetStartExpr("(x?)(a|aa\\1)*<script>");
    const AnsiString Line(10'000, 'a');
    const auto Start = std::chrono::steady_clock::now();
    P.Multi.ResetRange();
    for (int LineNumber = 0; LineNumber < 200; ++LineNumber) {
        P.Multi.SetLine(Line, LineNumber);
        P.Multi.NextToEol();
    }
    const auto Elapsed = std::chrono::steady_clock::now() - Start;
    EXPECT_EQ(Costly.Reported.size(), 1u);
    // The budget on every line took 4.7 s; once, it takes a small part of a second even under the sanitizers.
    EXPECT_LT(Elapsed, std::chrono::seconds(5));
}

TEST(SrcMultiHighlighter, WithoutADefaultHighlighterALineIsOnePlainToken) {
    TSrcMultiHighlighter Multi(nullptr);
    for (const AnsiString Line : {"a <script> b", ""}) {
        Multi.ResetRange();
        Multi.SetLine(Line, 0);
        ASSERT_FALSE(Multi.GetEol());
        EXPECT_EQ(Multi.GetToken(), Line);
        EXPECT_EQ(Multi.GetTokenKind(), 0);
        EXPECT_EQ(Multi.GetTokenAttribute(), nullptr);
        Multi.Next();
        EXPECT_TRUE(Multi.GetEol());
        EXPECT_EQ(Multi.GetRange(), 1);
    }
}

TEST(SrcMultiHighlighter, SetRangeOfZeroChangesNothing) {
    TPage P;
    P.ScanFromStart("<style>/*");
    const TSrcRangeState Before = P.Multi.GetRange();
    P.Multi.SetRange(0);
    EXPECT_EQ(P.Multi.GetRange(), Before);
}

// A stored state may name a scheme that is gone or values never produced; the default highlighter takes over.
TEST(SrcMultiHighlighter, StatesNamingMissingSchemesScanWithTheDefaultHighlighter) {
    TPage P;
    P.ScanFromStart("<p><style>");
    const TSrcRangeState InStyle = P.Multi.GetRange();
    P.Multi.Schemes()->Delete(1);
    const struct {
        TSrcRangeState Range;
        const char* Tokens;
    } Cases[] = {
        // After "<p>", between tags, where the default highlighter stood when the block opened.
        {InStyle, "html(b) html(<) html(/style) html(>)"},
        // A scheme index beyond the schemes, no scheme index at all, a table entry never made: the default
        // highlighter's state 0.
        {31, "html(b</style) html(>)"},
        {32, "html(b</style) html(>)"},
        {-1, "html(b</style) html(>)"},
    };
    for (const auto& C : Cases) {
        P.Multi.SetRange(C.Range);
        EXPECT_EQ(P.Scan("b</style>"), C.Tokens) << C.Range;
    }
}

TEST(SrcMultiHighlighter, TheMarkerAttributesComeFirstInTheAttributeList) {
    TPage P;
    P.AddScheme("a", "b", &P.Js);
    ASSERT_EQ(P.Multi.GetAttribCount(), 3);
    for (int I = 0; I < 3; ++I) {
        const TSrcHighlighterAttributes* Attr = P.Multi.GetAttribute(I);
        EXPECT_EQ(Attr, P.Multi.Schemes()->Items(I)->MarkerAttri());
        EXPECT_EQ(Attr->Name(), "Marker");
        EXPECT_EQ(Attr->Background(), clYellow);
        EXPECT_EQ(Attr->Style(), TFontStyles{fsBold});
        EXPECT_FALSE(Attr->IsBackgroundStored());
    }
    EXPECT_EQ(P.Multi.GetAttribute(3), nullptr);
    EXPECT_EQ(P.Multi.GetAttribute(-1), nullptr);
}

TEST(SrcMultiHighlighter, TheActiveHighlighterAnswersForDefaultAttributes) {
    TPage P;
    P.ScanFromStart("<script>");
    EXPECT_EQ(P.Multi.GetDefaultAttribute(daComment), P.Js.GetDefaultAttribute(daComment));
    P.Scan("</script>");
    EXPECT_EQ(P.Multi.GetDefaultAttribute(daComment), P.HtmlH.GetDefaultAttribute(daComment));
}

struct TChangeCounter {
    int Count = 0;
    void Changed(TObject*) { ++Count; }
};

// Changes of the schemes and of every highlighter in use reach the editors hooked to the multi-language
// highlighter, once each, and stop when the highlighter is no longer used.
TEST(SrcMultiHighlighter, ChangesOfHighlightersInUseAreSignalled) {
    TPage P;
    P.Multi.Schemes()->Items(1)->SetHighlighter(&P.HtmlH); // HTML now serves twice
    TChangeCounter Counter;
    P.Multi.HookAttrChangeEvent({&Counter, &TChangeCounter::Changed});
    const auto Signals = [&](auto Change) {
        Counter.Count = 0;
        Change();
        return Counter.Count;
    };
    EXPECT_EQ(Signals([&] { P.HtmlH.SetEnabled(false); }), 1);
    EXPECT_EQ(Signals([&] { P.Js.SetEnabled(false); }), 1);
    EXPECT_EQ(Signals([&] { P.Multi.Schemes()->Items(0)->MarkerAttri()->SetForeground(clRed); }), 1);
    EXPECT_EQ(Signals([&] { P.Multi.Schemes()->Items(0)->SetStartExpr("<script[^>]*>"); }), 0);
    EXPECT_EQ(Signals([&] { P.Multi.Schemes()->Items(0)->SetCaseSensitive(false); }), 1);
    EXPECT_EQ(Signals([&] { P.Multi.Schemes()->Items(0)->SetHighlighter(&P.Css); }), 1);
    EXPECT_EQ(Signals([&] { P.Js.SetEnabled(true); }), 0);
    EXPECT_EQ(Signals([&] { P.Multi.Schemes()->Items(1)->SetHighlighter(nullptr); }), 1);
    EXPECT_EQ(Signals([&] { P.HtmlH.SetEnabled(true); }), 1);
}

TEST(SrcMultiHighlighter, ItCannotBeItsOwnDefaultHighlighter) {
    TPage P;
    try {
        P.Multi.SetDefaultHighlighter(&P.Multi);
        FAIL();
    } catch (const Exception& E) {
        EXPECT_STREQ(E.what(), "It is not good to set the DefaultHighlighter of a SrcMultiHighlighter to the "
                               "SrcMultiHighlighter itself. Please do not try this again");
    }
    EXPECT_EQ(P.Multi.DefaultHighlighter(), &P.HtmlH);
}

// A highlighter freed while in use is dropped everywhere, also where it served twice and one use had ended.
TEST(SrcMultiHighlighter, AHighlighterFreedWhileInUseIsDropped) {
    TSrcMultiHighlighter Multi(nullptr);
    auto* HtmlH = new Html(nullptr);
    auto* Js = new TSrcJScriptHighlighter(nullptr);
    Multi.SetDefaultHighlighter(HtmlH);
    auto* Script = static_cast<TgmScheme*>(Multi.Schemes()->Add());
    auto* Other = static_cast<TgmScheme*>(Multi.Schemes()->Add());
    Script->SetStartExpr("<script>");
    Script->SetEndExpr("</script>");
    Script->SetHighlighter(Js);
    Other->SetHighlighter(Js);
    Other->SetHighlighter(HtmlH);
    Other->SetHighlighter(nullptr);

    Multi.ResetRange();
    const AnsiString Line = "<script>x";
    Multi.SetLine(Line, 0);
    Multi.Next();
    delete Js;
    EXPECT_EQ(Script->Highlighter(), nullptr);
    EXPECT_TRUE(Multi.GetEol()) << "the line's tokens came from the freed highlighter";
    delete HtmlH;
    EXPECT_EQ(Multi.DefaultHighlighter(), nullptr);
    Multi.SetLine(Line, 1);
    EXPECT_EQ(Multi.GetToken(), Line);
}

TEST(SrcMultiHighlighter, AssigningSchemesCopiesThemWithTheirHighlighters) {
    TPage From;
    From.Multi.Schemes()->Items(0)->SetSchemeName("Script");
    From.Multi.Schemes()->Items(1)->MarkerAttri()->SetBackground(clRed);
    TSrcMultiHighlighter To(nullptr);
    To.SetDefaultHighlighter(&From.HtmlH);
    To.SetSchemes(From.Multi.Schemes());
    ASSERT_EQ(To.Schemes()->Count(), 2);
    EXPECT_EQ(To.Schemes()->Items(0)->DisplayName(), "Script");
    EXPECT_EQ(To.Schemes()->Items(1)->Highlighter(), &From.Css);
    EXPECT_EQ(To.Schemes()->Items(1)->MarkerAttri()->Background(), clRed);
    EXPECT_EQ(To.Schemes()->Items(1)->EndExpr(), "</style>");
}

} // namespace
