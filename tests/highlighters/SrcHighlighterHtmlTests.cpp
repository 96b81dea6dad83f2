// The HTML scanner beyond its golden dumps: references and tag words, tokens that tile each line, ranges
// from outside and scans abandoned part-way, defaults and registration.
#include "highlighters/SrcHighlighterHtml.h"

#include "tests/highlighters/AttributeTesting.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

using Html = TSrcHTMLHighlighter;

// Scans Line from Range and checks that the tokens follow each other without gaps up to the line's end;
// returns the range at the end.
TSrcRangeState ScanTiled(Html& H, TSrcRangeState Range, const AnsiString& Line) {
    H.SetRange(Range);
    AnsiString Joined;
    for (H.SetLine(Line, 0); !H.GetEol(); H.Next()) {
        EXPECT_EQ(H.GetTokenPos(), static_cast<int>(Joined.size())) << Line;
        Joined += H.GetToken();
    }
    EXPECT_EQ(Joined, Line) << "from range " << Range;
    EXPECT_EQ(H.GetTokenPos(), static_cast<int>(Line.size()));
    return H.GetRange();
}

TEST(SrcHighlighterHtml, ReferenceAtTheStartOfALineInsideATagIsText) {
    // A line that starts inside a tag with "&" drops out of the tag; its first token must not end the line.
    Html H(nullptr);
    const AnsiString Line = "&x";
    for (int Range : {Html::rsKey, Html::rsParam, Html::rsValue, Html::rsUnused}) {
        EXPECT_EQ(ScanTiled(H, Range, "&x y>z"), Html::rsText) << Range;
        H.SetRange(Range);
        H.SetLine(Line, 0);
        EXPECT_FALSE(H.GetEol());
        EXPECT_EQ(H.GetTokenKind(), Html::tkText);
    }
}

TEST(SrcHighlighterHtml, ScanAbandonedAfterAReferenceLeavesNothingPending) {
    // Text before a reference ends where the reference starts, which the scanner has already looked up. A
    // caller may stop there (a painter at the window's edge) and go on with another line: the reference
    // found must not be taken for one at the start of that line.
    const AnsiString Stopped = "x&thetasym;";
    const AnsiString Next = "&";
    Html H(nullptr);
    for (int Range : {Html::rsAmpersand, Html::rsKey, Html::rsParam, Html::rsValue}) {
        H.SetRange(Html::rsText);
        H.SetLine(Stopped, 0);
        ASSERT_EQ(H.GetToken(), "x");
        ASSERT_EQ(H.GetRange(), Html::rsAmpersand);
        EXPECT_EQ(ScanTiled(H, Range, Next), Html::rsText) << Range;
    }
}

TEST(SrcHighlighterHtml, EmptyReferenceTokenAtALineStartIsTextWhateverTheLastScanStoppedAt) {
    // Inside a tag an "&" that starts no reference gives an empty token of the kind before it; at a line's
    // start that is no kind of an earlier scan, which the caller may have left anywhere.
    const AnsiString Line = "&x";
    for (const AnsiString Stopped : {"<", "<a", "<a b", "<a b=", "a", "<!-- x", "<% x"}) {
        Html H(nullptr);
        H.SetRange(Html::rsText);
        H.SetLine(Stopped, 0);
        H.SetRange(Html::rsKey);
        H.SetLine(Line, 1);
        EXPECT_EQ(H.GetTokenKind(), Html::tkText) << Stopped;
        EXPECT_EQ(H.GetToken(), "") << Stopped;
    }
}

TEST(SrcHighlighterHtml, RangeStatesCarryOpenConstructsToTheNextLine) {
    struct TCase {
        const char* Line;
        TSrcRangeState End;
    } const Cases[] = {
        {"<!-- open", Html::rsComment}, {"<% open", Html::rsASP},       {"<", Html::rsKey},
        {"<a", Html::rsParam},          {"<a href=", Html::rsValue},    {"<a href=\"x", Html::rsParam},
        {"<a>text", Html::rsText},      {"<!-- x --> y", Html::rsText}, {"<%= a %>", Html::rsText},
        {"<a href=x", Html::rsParam},   {"&amp;", Html::rsText},
    };
    Html H(nullptr);
    for (const TCase& C : Cases)
        EXPECT_EQ(ScanTiled(H, Html::rsText, C.Line), C.End) << C.Line;
}

TEST(SrcHighlighterHtml, NamedReferencesAreFoundInAnyCaseWhereverTheyStandInTheTable) {
    // Names from the table's start, middle and end, names that begin another name, and near-names.
    struct TCase {
        const char* Line;
        const char* Reference; // the ampersand token after "x"; null when "&" stays text
    } const Cases[] = {
        {"x&Alpha;y", "&Alpha;"},   {"x&ALPHA;y", "&ALPHA;"}, {"x&circ;y", "&circ;"}, {"x&CIRC;", "&CIRC;"},
        {"x&sigmaf;y", "&sigmaf;"}, {"x&sigma;y", "&sigma;"}, {"x&sup2;y", "&sup2;"}, {"x&sup;y", "&sup;"},
        {"x&there4;", "&there4;"},  {"x&nBsP;y", "&nBsP;"},   {"x&yuml;y", "&yuml;"}, {"x&zzz;y", nullptr},
        {"x&sigm;y", nullptr},      {"x&&amp", nullptr},      {"x& amp;", nullptr},   {"x&", nullptr},
    };
    Html H(nullptr);
    for (const TCase& C : Cases) {
        const AnsiString Line = C.Line;
        H.SetRange(Html::rsText);
        H.SetLine(Line, 0);
        AnsiString Found;
        for (; !H.GetEol(); H.Next())
            if (H.GetTokenKind() == Html::tkAmpersand)
                Found = H.GetToken();
        EXPECT_EQ(Found, C.Reference ? C.Reference : "") << C.Line;
    }
}

TEST(SrcHighlighterHtml, TagWordOfAnyLengthBeyondTheTableIsAnIdentifier) {
    // 20 million '!' weigh more than an int holds.
    const AnsiString Line = "<" + AnsiString(20'000'000, '!') + ">";
    Html H(nullptr);
    H.SetLine(Line, 0);
    H.Next();
    EXPECT_EQ(H.GetTokenKind(), Html::tkIdentifier);
    EXPECT_EQ(H.GetTokenPos(), 1);
    H.Next();
    EXPECT_EQ(H.GetTokenPos(), static_cast<int>(Line.size()) - 1);
}

TEST(SrcHighlighterHtml, UnusedRangeScansAsInsideATag) {
    Html Unused(nullptr);
    Html Param(nullptr);
    const AnsiString Line = "name=\"v\" other = x &y> text";
    Unused.SetRange(Html::rsUnused);
    Param.SetRange(Html::rsParam);
    Unused.SetLine(Line, 0);
    Param.SetLine(Line, 0);
    for (; !Param.GetEol(); Param.Next(), Unused.Next()) {
        EXPECT_EQ(Unused.GetTokenKind(), Param.GetTokenKind()) << Param.GetToken();
        EXPECT_EQ(Unused.GetToken(), Param.GetToken());
    }
    EXPECT_TRUE(Unused.GetEol());
    EXPECT_EQ(Unused.GetRange(), Param.GetRange());
}

TEST(SrcHighlighterHtml, DefaultAttributesHaveNoStringRole) {
    Html H(nullptr);
    ExpectDefaultAttributes(
        H, {H.CommentAttri(), H.IdentifierAttri(), H.KeyAttri(), nullptr, H.SpaceAttri(), H.SymbolAttri()});
}

TEST(SrcHighlighterHtml, AttributesAreListedByNameWithTheirStyles) {
    Html H(nullptr);
    const char* Names[] = {"Asp",    "Comment", "Escape ampersand", "Identifier", "Reserved word", "Space",
                           "Symbol", "Text",    "Unknown word",     "Value"};
    ASSERT_EQ(H.GetAttribCount(), static_cast<int>(std::size(Names)));
    for (int I = 0; I < H.GetAttribCount(); ++I)
        EXPECT_EQ(H.GetAttribute(I)->Name(), Names[I]);
    EXPECT_EQ(H.KeyAttri()->Foreground(), TColor(0xFF0080));
    EXPECT_EQ(H.KeyAttri()->Style(), TFontStyles{fsBold});
    EXPECT_EQ(H.ASPAttri()->Background(), clYellow);
    EXPECT_EQ(H.TextAttri()->Foreground(), clNone);
    // The constructor's colours are the defaults: nothing is stored until a value changes.
    for (int I = 0; I < H.GetAttribCount(); ++I) {
        const TSrcHighlighterAttributes* A = H.GetAttribute(I);
        EXPECT_FALSE(A->IsBackgroundStored() || A->IsForegroundStored() || A->IsStyleStored()) << A->Name();
    }
}

struct TChangeCounter : TObject {
    void Changed(TObject*) { ++Count; }
    int Count = 0;
};

TEST(SrcHighlighterHtml, ColourFileReadsBackEveryAttributeAsWritten) {
    // Section names with blanks ("Reserved word", "Escape ampersand"), system colours (negative numbers in
    // the file), clNone and every style bit.
    const std::filesystem::path Path = std::filesystem::temp_directory_path() / "quill-html-colours.ini";
    std::filesystem::remove(Path);
    Html Written(nullptr);
    const TColor Colours[] = {clWindow, clNone, TColor(0x123456), clHighlightText, TColor(0)};
    for (int I = 0; I < Written.GetAttribCount(); ++I) {
        TSrcHighlighterAttributes* A = Written.GetAttribute(I);
        A->SetForeground(Colours[I % std::size(Colours)]);
        A->SetBackground(Colours[(I + 2) % std::size(Colours)]);
        A->SetStyleFromInteger(15 - I);
    }
    ASSERT_TRUE(Written.SaveToFile(Path.string()));

    Html Read(nullptr);
    EXPECT_TRUE(Read.LoadFromFile(Path.string()));
    std::filesystem::remove(Path);
    for (int I = 0; I < Written.GetAttribCount(); ++I) {
        const TSrcHighlighterAttributes* W = Written.GetAttribute(I);
        const TSrcHighlighterAttributes* R = Read.GetAttribute(I);
        EXPECT_EQ(R->Foreground(), W->Foreground()) << W->Name();
        EXPECT_EQ(R->Background(), W->Background()) << W->Name();
        EXPECT_EQ(R->Style(), W->Style()) << W->Name();
    }
}

TEST(SrcHighlighterHtml, AssignNotifiesOncePerChangedAttribute) {
    Html Source(nullptr);
    Source.KeyAttri()->SetForeground(clGreen);
    Source.KeyAttri()->SetBackground(clSilver);
    Source.KeyAttri()->SetStyle({fsItalic});
    Source.TextAttri()->SetForeground(clMaroon);
    Html Target(nullptr);
    TChangeCounter Hook;
    Target.HookAttrChangeEvent({&Hook, &TChangeCounter::Changed});
    Target.Assign(&Source);
    EXPECT_EQ(Hook.Count, 2) << "three values of one attribute and one of another";
    EXPECT_EQ(Target.KeyAttri()->Background(), clSilver);
    Target.Assign(&Source);
    EXPECT_EQ(Hook.Count, 2) << "nothing changed the second time";
}

TEST(SrcHighlighterHtml, IsRegisteredAndCreatedByClassName) {
    const TClass Class = Html::StaticClass();
    EXPECT_GE(HighlighterClasses().IndexOf(Class), 0);
    ASSERT_EQ(GetClass("TSrcHTMLHighlighter"), Class);
    std::unique_ptr<TObject> Created(Class->Create(nullptr));
    auto* H = As<Html>(Created.get());
    ASSERT_NE(H, nullptr);
    EXPECT_EQ(H->GetLanguageName(), "HTML document");
    EXPECT_EQ(H->GetDefaultFilter(), "HTML Document (*.htm,*.html)|*.htm;*.html");
    EXPECT_EQ(H->GetRange(), Html::rsText);
}

} // namespace
