// The highlighter contract: attribute notification and defaults, the attribute list, assignment between
// highlighters, the change chain, class registration, and colour files written and read back.
#include "editor/SrcEditHighlighter.h"

#include "platform/core/Files.h"
#include "platform/core/IniFiles.h"
#include "platform/core/Properties.h"

#include "tests/editor/EditorTesting.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

namespace {

// A highlighter with three attributes and a line of one-character tokens; it keeps a sample text.
class TFakeHighlighter : public TSrcCustomHighlighter {
    QUILL_CLASS(TFakeHighlighter, TSrcCustomHighlighter)

public:
    // The names are added out of order on purpose of the list's sorting: they end up as "Comment"
    // at 0, "keyword" at 1 and "Space" at 2, and the index used below depends on that.
    explicit TFakeHighlighter(TComponent* AOwner) : TSrcCustomHighlighter(AOwner) {
        for (const char* Name : {"Space", "Comment", "keyword"}) {
            auto* Attr = new TSrcHighlighterAttributes(Name);
            AddAttribute(Attr);
        }
        // Set before the change handler is attached. The tests treat this green as the attribute's
        // default, not as a change by the user.
        GetAttribute(0)->SetForeground(clGreen); // "Comment"
        SetAttributesOnChange({this, &TFakeHighlighter::AttributeChanged});
    }

    // Answers for the comment kind alone and gives null for the others. The index 0 holds as long
    // as no attribute sorts before "Comment".
    TSrcHighlighterAttributes* GetDefaultAttribute(int Index) const override {
        return Index == daComment ? GetAttribute(0) : nullptr;
    }
    // An empty line is at its end straight away, because the position 0 already equals its size.
    bool GetEol() const override { return fPos >= static_cast<int>(fLine.size()); }
    // One character at the position, or empty text exactly at the line's end. Further on, substr
    // would throw, so callers check GetEol before they move.
    AnsiString GetToken() const override { return fLine.substr(static_cast<std::size_t>(fPos), 1); }
    TSrcHighlighterAttributes* GetTokenAttribute() const override { return nullptr; }
    int GetTokenKind() const override { return 0; }
    int GetTokenPos() const override { return fPos; }
    // Moves without looking at the line's end and counts the call, which lets a test see how often
    // the base class stepped.
    void Next() override {
        ++NextCalls;
        ++fPos;
    }
    // Keeps a copy of the line and starts again at its first character. NextCalls is left alone,
    // so it adds up over several lines.
    void SetLine(const AnsiString& NewValue, int) override {
        fLine = NewValue;
        fPos = 0;
    }
    AnsiString GetSampleSource() const override { return fSample; }
    void SetSampleSource(const AnsiString& Value) override { fSample = Value; }

    // Compares names with their case, unlike the list's ordering: "keyword" is found, "Keyword"
    // gives null.
    TSrcHighlighterAttributes* Attr(const char* Name) const {
        for (int I = 0; I < GetAttribCount(); ++I)
            if (GetAttribute(I)->Name() == Name)
                return GetAttribute(I);
        return nullptr;
    }

    int NextCalls = 0;

private:
    AnsiString fLine;
    int fPos = 0;
    AnsiString fSample;
};

// Another language whose attribute names partly match the fake's (one only without regard to case).
class TOtherHighlighter : public TFakeHighlighter {
    QUILL_CLASS(TOtherHighlighter, TFakeHighlighter)

public:
    using TFakeHighlighter::TFakeHighlighter;
};

// Shares attribute names with the fake but descends from the stub, so for Assign it is a different
// kind of highlighter. Its fixed sample text would show up in the target if it were copied by
// mistake.
class TUnrelatedHighlighter : public TStubHighlighter {
    QUILL_CLASS(TUnrelatedHighlighter, TStubHighlighter)

public:
    explicit TUnrelatedHighlighter(TComponent* AOwner) : TStubHighlighter(AOwner, {"Comment", "Keyword"}) {}
    AnsiString GetSampleSource() const override { return "unrelated sample"; }
};

// The highlighter keeps a pointer into the line it is handed: a temporary line must not compile.
template <class THighlighter>
concept TakesTemporaryLine = requires(THighlighter& H) {
    // The concept is true when this call compiles, so the check below wants it false.
    H.SetLine(AnsiString("x"), 0);
};
static_assert(!TakesTemporaryLine<TSrcCustomHighlighter>);
// Shows that a named line is accepted; without this, the check above would also pass if SetLine
// could not be called at all.
static_assert(requires(TSrcCustomHighlighter & H, const AnsiString& Line) { H.SetLine(Line, 0); });

// Counts notifications, whether they come from a single attribute or from a highlighter's chain.
// Event ties the handler to this object, so two calls on one counter give events with the same
// target.
struct TCounter : TObject {
    void Changed(TObject*) { ++Count; }
    TNotifyEvent Event() { return {this, &TCounter::Changed}; }
    int Count = 0;
};

// The hook sits on the highlighter, so a count of 1 means the change went from the attribute
// through AttributeChanged to the chain.
TEST(SrcHighlighterAttributes, SettersNotifyTheAttributeAndTheHighlighterOnlyOnAChange) {
    TFakeHighlighter H(nullptr);
    TCounter Hook;
    H.HookAttrChangeEvent(Hook.Event());
    TSrcHighlighterAttributes* A = H.Attr("Comment");
    struct TCase {
        const char* Name;
        // A plain function pointer is enough because the lambdas capture nothing.
        void (*Apply)(TSrcHighlighterAttributes*);
        int Calls;
    } const Cases[] = {
        {"same background", [](TSrcHighlighterAttributes* X) { X->SetBackground(clNone); }, 0},
        {"new background", [](TSrcHighlighterAttributes* X) { X->SetBackground(clRed); }, 1},
        {"same foreground", [](TSrcHighlighterAttributes* X) { X->SetForeground(clGreen); }, 0},
        {"new foreground", [](TSrcHighlighterAttributes* X) { X->SetForeground(clBlue); }, 1},
        {"same style", [](TSrcHighlighterAttributes* X) { X->SetStyle({}); }, 0},
        {"new style", [](TSrcHighlighterAttributes* X) { X->SetStyle({fsItalic}); }, 1},
    };
    // The cases work on one attribute in turn. Each "same" row must come before the "new" row of
    // its property, since that one changes the value it compares with.
    for (const TCase& C : Cases) {
        Hook.Count = 0;
        C.Apply(A);
        EXPECT_EQ(Hook.Count, C.Calls) << C.Name;
    }
}

// Name, two colours and style all differ here, yet one call is expected: a listener hears of the
// finished result and not of each property.
TEST(SrcHighlighterAttributes, AssignCopiesNameAndValuesAndNotifiesOnce) {
    TSrcHighlighterAttributes Source("Source");
    Source.SetBackground(clYellow);
    Source.SetForeground(clRed);
    Source.SetStyle({fsBold, fsUnderline});
    TSrcHighlighterAttributes Target("Target");
    TCounter Counter;
    Target.OnChange = Counter.Event();

    Target.Assign(&Source);
    EXPECT_EQ(Counter.Count, 1);
    EXPECT_EQ(Target.Name(), "Source");
    EXPECT_EQ(Target.Background(), clYellow);
    EXPECT_EQ(Target.Foreground(), clRed);
    EXPECT_EQ(Target.Style(), (TFontStyles{fsBold, fsUnderline}));

    Target.Assign(&Source);
    EXPECT_EQ(Counter.Count, 1) << "nothing changed the second time";

    // An object of another class is refused with an exception and not silently skipped.
    TSrcSelectedColor NotAnAttribute;
    EXPECT_THROW(Target.Assign(&NotAnAttribute), EConvertError);
}

// The low four bits stand for bold 1, italic 2, underline 4 and strike-out 8. From 0x35 the low
// bits 0101 remain, which is bold and underline; 16 has none of them and gives an empty style.
TEST(SrcHighlighterAttributes, StyleIntegerRoundTripsAndIgnoresOtherBits) {
    for (int Value = 0; Value < 16; ++Value) {
        TSrcHighlighterAttributes A("A");
        A.SetStyleFromInteger(Value);
        EXPECT_EQ(A.GetStyleAsInteger(), Value);
    }
    struct TCase {
        int Value;
        TFontStyles Style;
    } const Cases[] = {
        {15, {fsBold, fsItalic, fsUnderline, fsStrikeOut}}, {0, {}}, {16, {}}, {0x35, {fsBold, fsUnderline}}};
    for (const TCase& C : Cases) {
        TSrcHighlighterAttributes A("A");
        // Starts with a style already set, so that a value without strike-out must also remove it.
        A.SetStyle({fsStrikeOut});
        A.SetStyleFromInteger(C.Value);
        EXPECT_EQ(A.Style(), C.Style) << C.Value;
    }
}

// The style is built in steps, bold first and then the other three, and each step notifies.
// Listeners therefore see the styles in between, and setting the same value again is not silent as
// it is with SetStyle.
TEST(SrcHighlighterAttributes, StyleFromIntegerNotifiesEachStepThatChanges) {
    TSrcHighlighterAttributes A("A");
    TCounter Counter;
    A.OnChange = Counter.Event();
    A.SetStyleFromInteger(15);
    EXPECT_EQ(Counter.Count, 4);
    A.SetStyleFromInteger(15);
    EXPECT_EQ(Counter.Count, 8) << "narrowing to bold, then adding the three others back one by one";
}

// Whether a value is stored depends on a comparison with the default and not on whether it was
// ever set: going back to green makes the foreground unstored again. Each property is judged by
// itself.
TEST(SrcHighlighterAttributes, OnlyValuesThatDifferFromTheDefaultsAreStored) {
    TFakeHighlighter H(nullptr);
    TSrcHighlighterAttributes* A = H.Attr("Comment");
    EXPECT_EQ(A->Foreground(), clGreen);
    EXPECT_FALSE(A->IsForegroundStored());
    A->SetForeground(clRed);
    EXPECT_TRUE(A->IsForegroundStored());
    EXPECT_FALSE(A->IsBackgroundStored());
    EXPECT_FALSE(A->IsStyleStored());
    A->SetForeground(clGreen);
    EXPECT_FALSE(A->IsForegroundStored());
}

TEST(SrcHighlighterAttributes, PublishesColoursAndStyle) {
    TSrcHighlighterAttributes A("A");
    SetPropText(&A, "Style", "[fsBold,fsItalic]");
    // A colour holds red in its lowest byte, so 255 is plain red.
    SetPropText(&A, "Foreground", "255");
    EXPECT_EQ(A.Style(), (TFontStyles{fsBold, fsItalic}));
    EXPECT_EQ(A.Foreground(), clRed);
}

TEST(SrcCustomHighlighter, AttributesAreInNameOrderWithoutRegardToCase) {
    TFakeHighlighter H(nullptr);
    ASSERT_EQ(H.GetAttribCount(), 3);
    EXPECT_EQ(H.GetAttribute(0)->Name(), "Comment");
    EXPECT_EQ(H.GetAttribute(1)->Name(), "keyword");
    EXPECT_EQ(H.GetAttribute(2)->Name(), "Space");
    // An index outside the list gives null and does not throw.
    EXPECT_EQ(H.GetAttribute(-1), nullptr);
    EXPECT_EQ(H.GetAttribute(3), nullptr);
    // The name differs from "keyword" in case alone and still counts as taken. The unique_ptr
    // keeps the attribute, because an add that throws does not take it over and the test has to
    // free it.
    auto Duplicate = std::make_unique<TSrcHighlighterAttributes>("KEYWORD");
    EXPECT_THROW(H.AddAttribute(Duplicate.get()), EStringListError);
}

TEST(SrcCustomHighlighter, AssignCopiesMatchingAttributesWordBreaksFilterAndEnabled) {
    TUnrelatedHighlighter Source(nullptr);
    Source.GetAttribute(0)->SetForeground(clRed); // "Comment"
    // Attributes are matched by exact name here, though the list itself ignores case, so this red
    // must not reach the target's "keyword".
    Source.GetAttribute(1)->SetForeground(clRed); // "Keyword": differs in case from "keyword"
    Source.SetWordBreakChars(TCharSet{'#'});
    Source.SetDefaultFilter("Other (*.o)|*.o");
    Source.SetEnabled(false);

    TFakeHighlighter Target(nullptr);
    Target.SetSampleSource("own sample");
    TCounter Hook;
    // Hooked after the target is set up, so the count covers Assign alone.
    Target.HookAttrChangeEvent(Hook.Event());
    Target.Assign(&Source);

    EXPECT_EQ(Target.Attr("Comment")->Foreground(), clRed);
    EXPECT_EQ(Target.Attr("keyword")->Foreground(), clNone);
    EXPECT_EQ(Target.WordBreakChars(), TCharSet{'#'});
    EXPECT_EQ(Target.GetDefaultFilter(), "Other (*.o)|*.o");
    EXPECT_FALSE(Target.Enabled());
    EXPECT_EQ(Target.GetSampleSource(), "own sample") << "the sample text moves only within one class";
    // The new word-break characters and filter were copied too, but they notify nobody.
    EXPECT_EQ(Hook.Count, 2) << "one attribute change and Enabled";

    TSrcSelectedColor NotAHighlighter;
    EXPECT_THROW(Target.Assign(&NotAHighlighter), EConvertError);
}

// The source is of a class derived from the target's, and that is close enough for the sample text
// to be copied.
TEST(SrcCustomHighlighter, AssignWithinOneClassCopiesTheSampleText) {
    TOtherHighlighter Source(nullptr);
    Source.SetSampleSource("shared sample");
    TFakeHighlighter Target(nullptr);
    Target.Assign(&Source);
    EXPECT_EQ(Target.GetSampleSource(), "shared sample");
}

TEST(SrcCustomHighlighter, ChangeChainHearsAttributesAndEnabledUntilUnhooked) {
    TFakeHighlighter H(nullptr);
    TCounter Hook;
    H.HookAttrChangeEvent(Hook.Event());
    // Already enabled, so nothing changes and nothing is heard.
    H.SetEnabled(true);
    EXPECT_EQ(Hook.Count, 0);
    H.SetEnabled(false);
    EXPECT_EQ(Hook.Count, 1);
    // Carries the same name as its target because Assign copies the name as well. Style and colour
    // both change, but the chain is called once.
    TSrcHighlighterAttributes Bold("Space");
    Bold.SetStyle({fsBold});
    Bold.SetForeground(clRed);
    H.Attr("Space")->Assign(&Bold);
    EXPECT_EQ(Hook.Count, 2);
    // Event builds a new value here, so unhooking must recognise the handler by its object and
    // method.
    H.UnhookAttrChangeEvent(Hook.Event());
    H.Attr("Space")->SetBackground(clBlue);
    EXPECT_EQ(Hook.Count, 2);
}

// The empty line comes first: the end must be tested before the first step, or Next would be
// called once. The count of 3 for "abc" relies on it still being 0.
TEST(SrcCustomHighlighter, NextToEolStopsAtTheEndOfTheLine) {
    TFakeHighlighter H(nullptr);
    const AnsiString Empty;
    const AnsiString Line = "abc";
    H.SetLine(Empty, 0);
    H.NextToEol();
    EXPECT_EQ(H.NextCalls, 0);
    H.SetLine(Line, 0);
    H.NextToEol();
    EXPECT_EQ(H.NextCalls, 3);
}

TEST(SrcCustomHighlighter, BaseDefaults) {
    TFakeHighlighter H(nullptr);
    EXPECT_TRUE(H.Enabled());
    EXPECT_EQ(H.GetLanguageName(), "<Unknown>");
    EXPECT_EQ(H.GetCapabilities(), TSrcHighlighterCapabilities{hcRegistry});
    EXPECT_EQ(H.WordBreakChars(), (TCharSet{'!', '"', '\'', '(', ')', '*',  '+', ',', '-', '.', '/',
                                            ':', ';', '=',  '?', '[', '\\', ']', '^', '{', '|', '}'}));
    const TCharSet Ident = H.GetIdentChars();
    EXPECT_FALSE(Ident.Contains(' '));
    // "!" is an identifier character and a word-break character at once; the two default sets
    // overlap.
    EXPECT_TRUE(Ident.Contains('!') && Ident.Contains(static_cast<unsigned char>(255)));
    EXPECT_FALSE(H.UseUserSettings(0));
}

// The list of classes is shared by the whole process, so the test compares with the count it
// found. It needs the class to be unregistered before it starts.
TEST(SrcCustomHighlighter, RegisteringAClassTwiceKeepsOneEntry) {
    const int Count = HighlighterClasses().Count();
    const int First = RegisterHighlighterClass(TOtherHighlighter::StaticClass());
    const int Second = RegisterHighlighterClass(TOtherHighlighter::StaticClass());
    EXPECT_EQ(First, Second);
    EXPECT_EQ(HighlighterClasses().Count(), Count + 1);
    EXPECT_EQ(HighlighterClasses()[First], TOtherHighlighter::StaticClass());
    EXPECT_EQ(GetClass("TOtherHighlighter"), TOtherHighlighter::StaticClass());
}

// --- Colour files ----------------------------------------------------------------------------------------

class SrcHighlighterColourFile : public testing::Test {
protected:
    // The folder carries the test's name, so tests do not touch each other's files. Anything an
    // interrupted run left there is removed first.
    void SetUp() override {
        Dir = std::filesystem::temp_directory_path() /
              ("quill-colours-" + std::string(testing::UnitTest::GetInstance()->current_test_info()->name()));
        std::filesystem::remove_all(Dir);
        std::filesystem::create_directories(Dir);
        Path = (Dir / "colours.txt").string();
    }
    void TearDown() override { std::filesystem::remove_all(Dir); }

    // Binary mode keeps the CR LF pairs as given. The stream is a temporary, so the file is closed
    // and complete when the statement ends.
    void Write(const std::string& Text) const { std::ofstream(Path, std::ios::binary) << Text; }
    // Binary again, so that line ends are compared byte for byte.
    std::string Read() const {
        std::ifstream File(Path, std::ios::binary);
        std::ostringstream Text;
        Text << File.rdbuf();
        return Text.str();
    }

    std::filesystem::path Dir;
    std::string Path;
};

// The comment line and the old background of "Space" vanish: saving writes the file anew and does
// not merge into it.
TEST_F(SrcHighlighterColourFile, WrittenFileHasOneSectionPerAttributeInNameOrder) {
    Write("; an older file\r\n[Space]\r\nBackground=255\r\n");
    TFakeHighlighter H(nullptr);
    H.Attr("Comment")->SetBackground(clWindow);
    H.Attr("Comment")->SetStyle({fsBold, fsStrikeOut});
    ASSERT_TRUE(H.SaveToFile(Path));
    // Colours are signed decimal numbers: the system colour clWindow has its top bit set and comes
    // out negative, clGreen is 32768 and clNone is 536870911. Style 9 is bold 1 plus strike-out 8.
    EXPECT_EQ(Read(), "[Comment]\r\nBackground=-2147483643\r\nForeground=32768\r\nStyle=9\r\n"
                      "[keyword]\r\nBackground=536870911\r\nForeground=536870911\r\nStyle=0\r\n"
                      "[Space]\r\nBackground=536870911\r\nForeground=536870911\r\nStyle=0\r\n");
}

// Covers a system colour, a plain colour and clNone, since each has a different form as a number.
// Both highlighters sort their attributes alike, so the same index means the same name.
TEST_F(SrcHighlighterColourFile, ColoursReadBackAsWritten) {
    TFakeHighlighter Written(nullptr);
    Written.Attr("Comment")->SetBackground(clWindow);
    Written.Attr("keyword")->SetForeground(TColor(0xFF0080));
    Written.Attr("keyword")->SetStyle({fsItalic, fsUnderline});
    Written.Attr("Space")->SetBackground(clNone);
    ASSERT_TRUE(Written.SaveToFile(Path));

    TFakeHighlighter Read(nullptr);
    ASSERT_TRUE(Read.LoadFromFile(Path));
    for (int I = 0; I < Written.GetAttribCount(); ++I) {
        const TSrcHighlighterAttributes* W = Written.GetAttribute(I);
        const TSrcHighlighterAttributes* R = Read.GetAttribute(I);
        EXPECT_EQ(R->Background(), W->Background()) << W->Name();
        EXPECT_EQ(R->Foreground(), W->Foreground()) << W->Name();
        EXPECT_EQ(R->Style(), W->Style()) << W->Name();
    }
}

TEST_F(SrcHighlighterColourFile, PresentKeysApplyAndAnySectionCountsAsFound) {
    // Section and key are found without regard to case. "Space" has no key that is known, which
    // leaves its colours alone but still counts as found.
    Write("[comment]\r\nstyle=1\r\n[Space]\r\nUnrelated=7\r\n[keyword]\r\nForeground=x\r\n");
    TFakeHighlighter H(nullptr);
    TCounter Hook;
    H.HookAttrChangeEvent(Hook.Event());
    EXPECT_TRUE(H.LoadFromFile(Path));
    EXPECT_EQ(H.Attr("Comment")->Style(), TFontStyles{fsBold});
    EXPECT_EQ(H.Attr("Comment")->Foreground(), clGreen);
    EXPECT_EQ(H.Attr("Space")->Foreground(), clNone);
    EXPECT_EQ(H.Attr("keyword")->Foreground(), clWindowText) << "a value that is no number reads as the default";
    // One call for the comment's style and one for the keyword's colour; "Space" adds none.
    EXPECT_EQ(Hook.Count, 2);
}

// A false result does not undo anything: "Space" keeps its loaded colour although two sections are
// missing. With no file at all the attributes stay as they were.
TEST_F(SrcHighlighterColourFile, MissingSectionsReportFalseButTheOthersStillLoad) {
    Write("[Space]\r\nBackground=255\r\n");
    TFakeHighlighter H(nullptr);
    EXPECT_FALSE(H.LoadFromFile(Path));
    EXPECT_EQ(H.Attr("Space")->Background(), clRed);

    TFakeHighlighter Untouched(nullptr);
    EXPECT_FALSE(Untouched.LoadFromFile((Dir / "missing.txt").string()));
    EXPECT_EQ(Untouched.Attr("Comment")->Foreground(), clGreen);
}

TEST_F(SrcHighlighterColourFile, FailedWriteReportsFalseAndKeepsTheOldFile) {
    Write("[Space]\r\nBackground=255\r\n");
    TFakeHighlighter H(nullptr);
    // The parent folder does not exist, and saving must not create it.
    const std::string Blocked = (Dir / "no-such-folder" / "colours.txt").string();
    EXPECT_FALSE(H.SaveToFile(Blocked));
    EXPECT_FALSE(std::filesystem::exists(Blocked));
    // A folder where the file should be: the write cannot replace it.
    std::filesystem::create_directories(Dir / "taken");
    EXPECT_FALSE(H.SaveToFile((Dir / "taken").string()));
    EXPECT_TRUE(std::filesystem::is_directory(Dir / "taken"));
    EXPECT_EQ(Read(), "[Space]\r\nBackground=255\r\n");
}

TEST_F(SrcHighlighterColourFile, FileIsWrittenOnceAndAFailedWriteKeepsTheOldFile) {
    const std::string Old = "[Space]\r\nBackground=255\r\n";
    Write(Old);
    TFakeHighlighter H(nullptr);
    H.Attr("Comment")->SetStyle({fsItalic});
    for (const TSafeWriteStep FailAt :
         {TSafeWriteStep::Create, TSafeWriteStep::Write, TSafeWriteStep::Flush, TSafeWriteStep::Replace}) {
        // A hook that answers true makes that step fail, so each stage of the write is broken in
        // turn.
        SetSafeWriteFaultHook([FailAt](TSafeWriteStep Step) { return Step == FailAt; });
        EXPECT_FALSE(H.SaveToFile(Path)) << static_cast<int>(FailAt);
        // The hook stays set until it is cleared, so it is taken out before the next round.
        SetSafeWriteFaultHook(nullptr);
        EXPECT_EQ(Read(), Old) << static_cast<int>(FailAt);
    }

    int Creates = 0;
    SetSafeWriteFaultHook([&Creates](TSafeWriteStep Step) {
        // The comparison adds 1 or 0, and the false returned below lets each step go ahead.
        Creates += Step == TSafeWriteStep::Create;
        return false;
    });
    const bool Saved = H.SaveToFile(Path);
    // Cleared before the checks and before Creates goes out of scope, since the hook refers to it.
    SetSafeWriteFaultHook(nullptr);
    EXPECT_TRUE(Saved);
    EXPECT_EQ(Creates, 1) << "every attribute in one write";
    TFakeHighlighter Loaded(nullptr);
    EXPECT_TRUE(Loaded.LoadFromFile(Path));
    EXPECT_EQ(Loaded.Attr("Comment")->Style(), TFontStyles{fsItalic});
}

#if !defined(_WIN32)
// Outside Windows the registry calls answer false, even with a null root key, so callers can make
// them without a platform check.
TEST(SrcCustomHighlighterRegistry, NativeBuildHasNoRegistry) {
    TFakeHighlighter H(nullptr);
    EXPECT_FALSE(H.SaveToRegistry(nullptr, "Software\\Quillverse"));
    EXPECT_FALSE(H.LoadFromRegistry(nullptr, "Software\\Quillverse"));
    EXPECT_FALSE(H.Attr("Comment")->LoadFromIdeRegistry(nullptr, "Key", "Comment", true));
}
#endif

} // namespace
