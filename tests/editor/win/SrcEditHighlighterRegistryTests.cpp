// Highlighter colours in the registry: this program's layout written and read back, and the two imported
// layouts of another program's colours, including values that must fail an attribute's import.
#include "editor/SrcEditHighlighter.h"
#include "editor/SrcEditHighlighterRegistry.h"

#include "tests/editor/EditorTesting.h"

#include <gtest/gtest.h>

namespace {

// Two attributes and no scanning; enough to carry colours to and from the registry.
class TColourHighlighter : public TStubHighlighter {
public:
    // Built without an owner, since the tests keep it on the stack. The two names are also the
    // names of the subkeys the colours are stored under.
    TColourHighlighter() : TStubHighlighter(nullptr, {"Comment", "Reserved word"}) {}
};

// A key of its own below HKEY_CURRENT_USER, removed before and after each test.
class SrcHighlighterRegistry : public testing::Test {
protected:
    void SetUp() override {
        // The key carries the running test's name, so tests do not share values. Deleting it first
        // clears what a run that was broken off before TearDown left behind.
        Key = AnsiString("Software\\QuillverseTests\\") + testing::UnitTest::GetInstance()->current_test_info()->name();
        TBetterRegistry Reg;
        Reg.DeleteKey("\\" + Key);
    }
    void TearDown() override {
        TBetterRegistry Reg;
        Reg.DeleteKey("\\Software\\QuillverseTests");
    }
    // Opens (creating) Key + Sub for writing test values.
    std::unique_ptr<TBetterRegistry> Open(const AnsiString& Sub) const {
        auto Reg = std::make_unique<TBetterRegistry>();
        // Uses EXPECT_TRUE because the ASSERT macros return without a value and cannot stand in a
        // function that returns a pointer.
        EXPECT_TRUE(Reg->OpenKey("\\" + Key + Sub, true));
        return Reg;
    }
    static TSrcRegistryRoot CurrentUser() { return HKEY_CURRENT_USER; }

    AnsiString Key;
};

TEST_F(SrcHighlighterRegistry, ColoursReadBackAsWritten) {
    TColourHighlighter Written;
    // clWindow is a system colour and has to come back as that same value, not as the colour it
    // currently shows.
    Written.GetAttribute(0)->SetBackground(clWindow);
    Written.GetAttribute(1)->SetForeground(TColor(0xFF0080));
    Written.GetAttribute(1)->SetStyle({fsBold, fsStrikeOut});
    ASSERT_TRUE(Written.SaveToRegistry(CurrentUser(), Key));

    TColourHighlighter Read;
    ASSERT_TRUE(Read.LoadFromRegistry(CurrentUser(), Key));
    for (int I = 0; I < 2; ++I) {
        EXPECT_EQ(Read.GetAttribute(I)->Background(), Written.GetAttribute(I)->Background()) << I;
        EXPECT_EQ(Read.GetAttribute(I)->Foreground(), Written.GetAttribute(I)->Foreground()) << I;
        EXPECT_EQ(Read.GetAttribute(I)->Style(), Written.GetAttribute(I)->Style()) << I;
    }
    auto Reg = Open("\\Reserved word");
    // Looks at the stored number itself, since reading back would also succeed if saving and
    // loading shared the same wrong coding. Bold counts 1 and strike-out 8, giving 9.
    EXPECT_EQ(Reg->ReadInteger("Style"), 9);
}

TEST_F(SrcHighlighterRegistry, AttributeReturnsToTheKeyItWasGiven) {
    TColourHighlighter H;
    ASSERT_TRUE(H.SaveToRegistry(CurrentUser(), Key));
    TBetterRegistry Reg;
    ASSERT_TRUE(Reg.OpenKeyReadOnly("\\" + Key));
    // The attribute opens a subkey through the registry object it is given and must go back
    // afterwards, so that the caller can load the next attribute from the same place.
    EXPECT_TRUE(H.GetAttribute(0)->LoadFromRegistry(&Reg));
    EXPECT_EQ(Reg.CurrentPath(), Key);
}

TEST_F(SrcHighlighterRegistry, MissingKeysLeaveTheColoursAlone) {
    TColourHighlighter H;
    H.GetAttribute(0)->SetForeground(clRed);
    EXPECT_FALSE(H.LoadFromRegistry(CurrentUser(), Key + "\\Missing"));
    // The temporary registry object is gone at the end of this statement. One attribute can be
    // read and the other cannot, so the load returns false, yet the colour that was found is kept.
    Open("\\Comment")->WriteInteger("Foreground", clBlue); // "Reserved word" has no subkey
    EXPECT_FALSE(H.LoadFromRegistry(CurrentUser(), Key));
    EXPECT_EQ(H.GetAttribute(0)->Foreground(), clBlue);
}

// Rows that must fail give only a name; their colours keep the defaults and are not compared.
struct TImportedCase {
    const char* Name;
    TColor Foreground = clNone;
    TColor Background = clNone;
    TFontStyles Style = {};
};

// The last five fields are the style letters, a default flag each for foreground and background,
// and two palette indices from 0 to 15. In "0,0,BU,1,0,3,8" the flag 1 gives clWindowText and
// index 3 goes unused, while background index 8 gives 0x808080. Style letters count only in upper
// case.
TEST_F(SrcHighlighterRegistry, OlderLayoutReadsOneStringPerAttribute) {
    struct TCase {
        const char* Value;
        bool Loads;
        TImportedCase Expected;
    } const Cases[] = {
        {"0,0,BU,1,0,3,8", true, {"default foreground", clWindowText, TColor(0x808080), {fsBold, fsUnderline}}},
        {"0,0,I,0,1,12,5", true, {"default background", TColor(0xFF0000), clWindow, {fsItalic}}},
        {"0,0,bu,0,0,0,15", true, {"letters as written", TColor(0x000000), TColor(0xFFFFFF), {}}},
        {"0,0,B,0,0,16,0", false, {"foreground index past the palette"}},
        {"0,0,B,0,0,1,-1", false, {"negative background index"}},
        {"0,0,B,0,0,x,0", false, {"index that is no number"}},
        {"0,0,B,0", false, {"missing index fields"}},
    };
    auto Reg = Open("");
    for (const TCase& C : Cases) {
        Reg->WriteString("Comment", C.Value);
        TSrcHighlighterAttributes A("Comment");
        // No row expects clLime, so finding it after a failed load shows that the foreground was
        // not touched.
        A.SetForeground(clLime);
        EXPECT_EQ(A.LoadFromIdeRegistry(CurrentUser(), Key, "Comment", true), C.Loads) << C.Expected.Name;
        if (C.Loads) {
            EXPECT_EQ(A.Foreground(), C.Expected.Foreground) << C.Expected.Name;
            EXPECT_EQ(A.Background(), C.Expected.Background) << C.Expected.Name;
            EXPECT_EQ(A.Style(), C.Expected.Style) << C.Expected.Name;
        } else {
            EXPECT_EQ(A.Foreground(), clLime) << C.Expected.Name;
        }
    }
    TSrcHighlighterAttributes Absent("Absent");
    EXPECT_FALSE(Absent.LoadFromIdeRegistry(CurrentUser(), Key, "Absent", true));
}

// The flags are texts: "0" and "false" in any case mean false, and other text means true, even
// "no". The foreground index is checked only when its default flag is false, so 16 fails with "0"
// and loads with "1".
TEST_F(SrcHighlighterRegistry, NewerLayoutReadsSevenValuesPerAttribute) {
    struct TCase {
        const char* Bold;
        const char* DefaultForeground;
        int ForegroundIndex;
        bool Loads;
        TImportedCase Expected;
    } const Cases[] = {
        {"True", "0", 9, true, {"bold", TColor(0x0000FF), TColor(0xC0C0C0), {fsBold, fsUnderline}}},
        {"false", "0", 9, true, {"false in lower case", TColor(0x0000FF), TColor(0xC0C0C0), {fsUnderline}}},
        {"FALSE", "1", 9, true, {"default foreground", clWindowText, TColor(0xC0C0C0), {fsUnderline}}},
        {"0", "no", 9, true, {"any other text is true", clWindowText, TColor(0xC0C0C0), {fsUnderline}}},
        {"no", "0", 9, true, {"no means yes", TColor(0x0000FF), TColor(0xC0C0C0), {fsBold, fsUnderline}}},
        {"True", "0", 16, false, {"index past the palette"}},
        {"True", "1", 16, true, {"unused index", clWindowText, TColor(0xC0C0C0), {fsBold, fsUnderline}}},
    };
    for (const TCase& C : Cases) {
        auto Reg = Open("\\Comment");
        Reg->WriteInteger("Foreground Color", C.ForegroundIndex);
        Reg->WriteInteger("Background Color", 7);
        Reg->WriteString("Bold", C.Bold);
        Reg->WriteString("Italic", "0");
        Reg->WriteString("Underline", "1");
        Reg->WriteString("Default Foreground", C.DefaultForeground);
        Reg->WriteString("Default Background", "False");
        TSrcHighlighterAttributes A("Comment");
        A.SetForeground(clLime);
        EXPECT_EQ(A.LoadFromIdeRegistry(CurrentUser(), Key, "Comment", false), C.Loads) << C.Expected.Name;
        if (C.Loads) {
            EXPECT_EQ(A.Foreground(), C.Expected.Foreground) << C.Expected.Name;
            EXPECT_EQ(A.Background(), C.Expected.Background) << C.Expected.Name;
            EXPECT_EQ(A.Style(), C.Expected.Style) << C.Expected.Name;
        } else {
            EXPECT_EQ(A.Foreground(), clLime) << C.Expected.Name;
        }
    }
    // The other six values are still there from the last row, which loaded, so the missing one
    // alone makes the import fail.
    Open("\\Comment")->DeleteValue("Italic");
    TSrcHighlighterAttributes A("Comment");
    EXPECT_FALSE(A.LoadFromIdeRegistry(CurrentUser(), Key, "Comment", false)) << "every value is required";
}

} // namespace
