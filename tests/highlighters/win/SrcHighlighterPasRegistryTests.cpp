// The Pascal highlighter importing an IDE version's colours from the current user's registry, in both
// layouts, through the keys and value names an installed IDE writes.
#include "editor/SrcEditHighlighterRegistry.h"
#include "highlighters/SrcHighlighterPas.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

using Pas = TSrcPasHighlighter;

const char* const DelphiKey = "\\Software\\Borland\\Delphi";
// A version name no IDE uses; the one beginning with "3" selects the older layout.
const char* const NewVersion = "QuillverseTest";
const char* const OldVersion = "3.QuillverseTest";

// The attribute names an IDE keeps, in the order they are imported.
const char* const IdeNames[] = {"Assembler", "Comment",    "Identifier", "Reserved word",
                                "Number",    "Whitespace", "string",     "Symbol"};

// Works on real keys of the current user, so the test versions are removed both before and after
// each test. Leftovers from an aborted run can't influence the next one.
class SrcHighlighterPasRegistry : public testing::Test {
protected:
    void SetUp() override { RemoveTestVersions(); }
    void TearDown() override { RemoveTestVersions(); }

    static void RemoveTestVersions() {
        TBetterRegistry Reg;
        for (const char* Version : {NewVersion, OldVersion})
            Reg.DeleteKey(AnsiString(DelphiKey) + "\\" + Version);
        // The parents go too when nothing else is left in them.
        for (const char* Parent : {DelphiKey, "\\Software\\Borland"}) {
            // Declared inside the loop so that the names found under one parent don't count for
            // the next. The deeper parent comes first, since the outer one can become empty only
            // once the inner one is gone.
            TStringList Keys, Values;
            if (!Reg.OpenKeyReadOnly(Parent))
                continue;
            Reg.GetKeyNames(&Keys);
            Reg.GetValueNames(&Values);
            Reg.CloseKey();
            // Both counts must be 0. A key that holds anything else, such as the settings of an
            // installed IDE, is kept.
            if (Keys.Count() == 0 && Values.Count() == 0)
                Reg.DeleteKey(Parent);
        }
    }

    // The newer layout: one subkey per attribute; Skip leaves one attribute out.
    static void WriteNewLayout(const char* Skip = nullptr) {
        for (std::size_t I = 0; I < std::size(IdeNames); ++I) {
            if (Skip && AnsiString(Skip) == IdeNames[I])
                continue;
            TBetterRegistry Reg;
            // ASSERT_TRUE needs a function returning void. A failure here leaves this helper but
            // not the test that called it.
            ASSERT_TRUE(
                Reg.OpenKey(AnsiString(DelphiKey) + "\\" + NewVersion + "\\Editor\\Highlight\\" + IdeNames[I], true));
            // The index in IdeNames doubles as the colour number, so each attribute gets a
            // different foreground and a mix-up between two attributes shows.
            Reg.WriteInteger("Foreground Color", static_cast<int>(I));
            Reg.WriteInteger("Background Color", 15);
            Reg.WriteString("Bold", AnsiString(IdeNames[I]) == "Reserved word" ? "True" : "False");
            // Off is written as "0" here and as "False" in the other values. The tests expect the
            // reserved word to be bold and nothing more, so "0" has to read as off.
            Reg.WriteString("Italic", AnsiString(IdeNames[I]) == "Comment" ? "True" : "0");
            Reg.WriteString("Underline", "False");
            Reg.WriteString("Default Foreground", "False");
            // Whitespace also has background 15 written above, but this flag must override it: the
            // test expects clWindow, where Symbol gets 0xFFFFFF.
            Reg.WriteString("Default Background", AnsiString(IdeNames[I]) == "Whitespace" ? "True" : "False");
        }
    }
};

TEST_F(SrcHighlighterPasRegistry, NewerLayoutReachesEveryAttribute) {
    WriteNewLayout();
    Pas H(nullptr);
    ASSERT_TRUE(H.UseIdeSettings(NewVersion));
    // Expected colours follow from the position in IdeNames: Assembler is 0, Comment 1, Reserved
    // word 3 and Symbol 7. TColor keeps red in the lowest byte, so 0x000080 is a dark red.
    EXPECT_EQ(H.AsmAttri()->Foreground(), TColor(0x000000));
    EXPECT_EQ(H.CommentAttri()->Foreground(), TColor(0x000080));
    EXPECT_EQ(H.CommentAttri()->Style(), TFontStyles{fsItalic});
    EXPECT_EQ(H.KeyAttri()->Foreground(), TColor(0x008080));
    EXPECT_EQ(H.KeyAttri()->Style(), TFontStyles{fsBold});
    EXPECT_EQ(H.SpaceAttri()->Background(), clWindow);
    EXPECT_EQ(H.SymbolAttri()->Foreground(), TColor(0xC0C0C0));
    EXPECT_EQ(H.SymbolAttri()->Background(), TColor(0xFFFFFF));
    // IdeNames has no entry for characters, so their colour must come from the one for strings.
    EXPECT_EQ(H.CharAttri()->Foreground(), H.StringAttri()->Foreground());
}

TEST_F(SrcHighlighterPasRegistry, OlderLayoutNamesAttributesWithoutBlanks) {
    TBetterRegistry Reg;
    ASSERT_TRUE(Reg.OpenKey(AnsiString(DelphiKey) + "\\" + OldVersion + "\\Highlight", true));
    for (const char* Name : IdeNames) {
        AnsiString ValueName = Name;
        // Of these names only "Reserved word" contains a blank, and it becomes Reserved_word.
        std::replace(ValueName.begin(), ValueName.end(), ' ', '_');
        // The two texts differ in the third, fourth and sixth fields. Those differences must turn
        // clWindowText without a style into clRed with bold and underline.
        Reg.WriteString(ValueName, ValueName == "Reserved_word" ? "0,0,BU,0,1,9,0" : "0,0,,1,1,0,0");
    }
    Pas H(nullptr);
    ASSERT_TRUE(H.UseIdeSettings(OldVersion));
    EXPECT_EQ(H.KeyAttri()->Foreground(), clRed);
    EXPECT_EQ(H.KeyAttri()->Background(), clWindow);
    EXPECT_EQ(H.KeyAttri()->Style(), (TFontStyles{fsBold, fsUnderline}));
    EXPECT_EQ(H.CommentAttri()->Foreground(), clWindowText);
}

TEST_F(SrcHighlighterPasRegistry, AMissingAttributeLeavesAllAsTheyWere) {
    // Symbol is the last name imported, so seven attributes can be read before the failure. An
    // import that assigned colours as it went would be caught here.
    WriteNewLayout("Symbol");
    Pas H(nullptr);
    EXPECT_FALSE(H.UseIdeSettings(NewVersion));
    EXPECT_FALSE(H.UseIdeSettings("QuillverseNoSuchVersion"));
    // An untouched highlighter supplies the expected values, so the test doesn't depend on what
    // the default colours are. The comparison covers both failed imports above, since they ran on
    // the same H.
    const Pas Fresh(nullptr);
    for (int I = 0; I < H.GetAttribCount(); ++I) {
        EXPECT_EQ(H.GetAttribute(I)->Foreground(), Fresh.GetAttribute(I)->Foreground()) << H.GetAttribute(I)->Name();
        EXPECT_EQ(H.GetAttribute(I)->Style(), Fresh.GetAttribute(I)->Style()) << H.GetAttribute(I)->Name();
    }
}

} // namespace
