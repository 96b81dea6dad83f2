// Property storage over an in-memory settings store: the keys and texts each kind of published property is
// stored as, the round trip into a second form, what missing, damaged and odd entries do, and the entry
// lists a form keeps.
#include "support/KitProps.h"

#include "platform/core/StringLists.h"
#include "platform/core/Strings.h"
#include "tests/support/StoredWidget.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace {

// Sections and keys without regard to case, and every write in order.
struct TMemorySettings {
    // Keyed by section and key as Key() folds them, so lookups ignore case while the texts stay
    // exactly as written.
    std::map<std::pair<AnsiString, AnsiString>, AnsiString> Values;
    // Section and key of each write in the spelling the caller used, repeats included. Tests read
    // the order and the number of writes from it, and Erase leaves no trace here.
    std::vector<AnsiString> Writes;

    // Each access to Values has to go through this folding: a write to "TForm1" / "Panel1_Items"
    // lands under ("TFORM1", "PANEL1_ITEMS"), and an unfolded lookup would miss it.
    static std::pair<AnsiString, AnsiString> Key(const AnsiString& Section, const AnsiString& Ident) {
        return {UpperCase(Section), UpperCase(Ident)};
    }
    // The default is returned only for an absent key. A key stored with an empty text gives that
    // empty text, which is what lets a stored empty caption replace the present one.
    AnsiString Read(const AnsiString& Section, const AnsiString& Ident, const AnsiString& Default) {
        auto Found = Values.find(Key(Section, Ident));
        return Found == Values.end() ? Default : Found->second;
    }
    void Write(const AnsiString& Section, const AnsiString& Ident, const AnsiString& Value) {
        Values[Key(Section, Ident)] = Value;
        Writes.push_back(Section + "/" + Ident);
    }
    // The section has to match as a whole: erasing "TForm1" leaves "TForm1.Panel1_Items" alone,
    // and the other way round.
    void Erase(const AnsiString& Section) {
        std::erase_if(Values, [&](const auto& Entry) { return Entry.first.first == UpperCase(Section); });
    }
    bool Has(const AnsiString& Section, const AnsiString& Ident) const { return Values.count(Key(Section, Ident)) > 0; }
    // The marker text makes an absent key differ from one stored as an empty text when an
    // expectation compares the result.
    AnsiString Get(const AnsiString& Section, const AnsiString& Ident) const {
        auto Found = Values.find(Key(Section, Ident));
        return Found == Values.end() ? "<missing>" : Found->second;
    }
};

// The storage a form storage makes: owners of references are looked up among the "forms" given.
class TTestStorage : public TKitPropsStorage {
    QUILL_CLASS(TTestStorage, TKitPropsStorage)

public:
    // Borrowed, not owned. It must be set before FindOwnerByName runs, as that method follows the
    // pointer without a check; an empty vector is fine and simply finds nothing.
    std::vector<TComponent*>* Forms = nullptr;

    // The new storage gets the same vector, not a copy, so both look up references among the same
    // forms. Section and handlers are not set here.
    std::unique_ptr<TKitPropsStorage> CreateStorage() override {
        auto Made = std::make_unique<TTestStorage>();
        Made->Forms = Forms;
        return Made;
    }
    // The first form whose name matches, without regard to case, wins, so the forms in one lookup
    // need different names. Null means that no form has that name.
    TComponent* FindOwnerByName(const AnsiString& AName) override {
        for (TComponent* Form : *Forms)
            if (SameText(Form->Name(), AName))
                return Form;
        return nullptr;
    }
};

// googletest builds a new fixture for each test, so each starts with empty settings and no forms
// to look up. Within one test the settings live on, which is how Store and a later Load meet.
class KitPropsTest : public ::testing::Test {
protected:
    TMemorySettings Settings;
    std::vector<TComponent*> Forms;

    // A "form" with a widget, a second widget it may point to, and a stored list naming properties.
    struct TFakeForm {
        // Root is passed to both widgets as their owner, so the two raw pointers below are only
        // for access and must not be deleted by a test.
        std::unique_ptr<TComponent> Root = std::make_unique<TComponent>(nullptr);
        TStoredWidget* Widget;
        TStoredWidget* Other;
        TStringList Stored;
        TFakeForm() {
            // Each fake form starts out as "Form1"; a test that looks up several by name has to
            // rename all but one first.
            Root->SetName("Form1");
            Widget = new TStoredWidget(Root.get());
            Widget->SetName("Panel1");
            Other = new TStoredWidget(Root.get());
            Other->SetName("Panel2");
        }
    };

    // Store and Load each make a new storage, so what passes between them goes through Settings
    // and the form's Stored list, not through anything a storage remembers.
    void Store(TFakeForm& Form) { Storage()->StoreComponents(Form.Root.get(), &Form.Stored); }
    void Load(TFakeForm& Form) { Storage()->LoadComponents(Form.Root.get(), &Form.Stored); }

    std::unique_ptr<TTestStorage> Storage() {
        auto Made = std::make_unique<TTestStorage>();
        Made->Forms = &Forms;
        Made->SetSection("TForm1");
        // Each handler is a pair of object and method bound to the fixture's own Settings, so a
        // storage must not be used after the fixture is gone.
        Made->OnReadString = {&Settings, &TMemorySettings::Read};
        Made->OnWriteString = {&Settings, &TMemorySettings::Write};
        Made->OnEraseSection = {&Settings, &TMemorySettings::Erase};
        return Made;
    }

    static void NameAll(TFakeForm& Form, std::initializer_list<const char*> Properties) {
        for (const char* Property : Properties)
            Form.Stored.Add(Property);
        // Tidying ties the added texts to the components that bear those names now. It therefore
        // has to come before any renaming; entries whose component cannot be found are dropped
        // here.
        TidyStoredList(Form.Root.get(), &Form.Stored, TTidyDirection::FromForm);
    }

    // Gives each stored property a recognisable value: the caption and the middle list line both
    // have outer blanks, as one is trimmed and the other is not. Columns are added to those
    // already there, so a second call on one widget would leave four.
    static void Fill(TStoredWidget* W, TComponent* BuddyTarget) {
        W->Caption = "  Hello there  ";
        W->Count = -42;
        W->Big = 1234567890123LL;
        W->Checked = true;
        W->Shape = tsTriangle;
        W->Shapes = {tsCircle, tsTriangle};
        W->Ratio = 0.1;
        W->Scale = 2.5f;
        W->Letter = 'Q';
        W->Data = TVariant("variant text");
        W->Buddy = BuddyTarget;
        W->Items()->SetText("one\r\n  two  \r\nthree");
        for (const char* Title : {"Name", "Size"}) {
            auto* Column = static_cast<TStoredColumn*>(W->Columns()->Add());
            Column->Title = Title;
            Column->Width = 80;
        }
        // This is 1193046 in decimal, the form in which the colour is expected in the settings.
        W->Font()->Color = 0x123456;
        W->Font()->Name = "Courier New";
    }
};

// The order matters: the first and last writes are checked against it. The event stands last and
// is expected to write nothing, so the last write comes from the font.
constexpr std::initializer_list<const char*> EveryKind = {
    "Panel1.Caption", "Panel1.Count", "Panel1.Big",     "Panel1.Checked", "Panel1.Shape",
    "Panel1.Shapes",  "Panel1.Ratio", "Panel1.Scale",   "Panel1.Letter",  "Panel1.Data",
    "Panel1.Buddy",   "Panel1.Items", "Panel1.Columns", "Panel1.Font",    "Panel1.OnChange"};

TEST_F(KitPropsTest, EachKindIsStoredAsTheTextOfItsKindUnderComponentAndPropertyKeys) {
    TFakeForm Form;
    NameAll(Form, EveryKind);
    Fill(Form.Widget, Form.Other);
    Store(Form);

    struct TExpected {
        const char* Section;
        const char* Key;
        const char* Text;
    };
    // Four key patterns are pinned here. A plain property is Component_Property in the form's
    // section. A list has a section of its own with Count and Item0, Item1 and so on. A collection
    // keeps its count in the form's section but its items in their own, as Item1_Title. An
    // object's sub-property is joined on without a separator, so Panel1_Font and Color give
    // Panel1_FontColor.
    const TExpected Expected[] = {
        {"TForm1", "Panel1_Caption", "Hello there"}, // trimmed
        {"TForm1", "Panel1_Count", "-42"},
        {"TForm1", "Panel1_Big", "1234567890123"},
        {"TForm1", "Panel1_Checked", "True"},
        {"TForm1", "Panel1_Shape", "tsTriangle"},
        {"TForm1", "Panel1_Shapes", "[tsCircle,tsTriangle]"},
        {"TForm1", "Panel1_Ratio", "0.1"},
        {"TForm1", "Panel1_Scale", "2.5"},
        {"TForm1", "Panel1_Letter", "Q"},
        {"TForm1", "Panel1_Data", "variant text"},
        {"TForm1", "Panel1_Buddy", "Panel2"},
        {"TForm1.Panel1_Items", "Count", "3"},
        {"TForm1.Panel1_Items", "Item1", "  two  "}, // list lines keep their blanks
        {"TForm1", "Panel1_Columns.Count", "2"},
        {"TForm1.Panel1_Columns", "Item1_Title", "Size"},
        {"TForm1.Panel1_Columns", "Item0_Width", "80"},
        {"TForm1", "Panel1_FontColor", "1193046"},
        {"TForm1", "Panel1_FontName", "Courier New"},
    };
    for (const TExpected& E : Expected)
        EXPECT_EQ(Settings.Get(E.Section, E.Key), E.Text) << E.Section << " / " << E.Key;
    // Nothing under the keys of list, collection and object properties themselves; never an event.
    for (const char* Key : {"Panel1_Items", "Panel1_Columns", "Panel1_Font", "Panel1_OnChange"})
        EXPECT_FALSE(Settings.Has("TForm1", Key)) << Key;
    // Written in the order of the entries.
    EXPECT_EQ(Settings.Writes.front(), "TForm1/Panel1_Caption");
    EXPECT_EQ(Settings.Writes.back(), "TForm1/Panel1_FontName");
}

TEST_F(KitPropsTest, ASecondFormReadsBackWhatTheFirstStored) {
    TFakeForm First;
    NameAll(First, EveryKind);
    Fill(First.Widget, First.Other);
    Store(First);

    // Never filled, so each value checked below can only have come from the settings. It has the
    // same component names as the first form, which is what makes the keys match.
    TFakeForm Second;
    NameAll(Second, EveryKind);
    Load(Second);
    const TStoredWidget* W = Second.Widget;
    EXPECT_EQ(W->Caption, "Hello there");
    EXPECT_EQ(W->Count, -42);
    EXPECT_EQ(W->Big, 1234567890123LL);
    EXPECT_TRUE(W->Checked);
    EXPECT_EQ(W->Shape, tsTriangle);
    EXPECT_EQ(W->Shapes, (TStoredShapes{tsCircle, tsTriangle}));
    EXPECT_DOUBLE_EQ(W->Ratio, 0.1);
    EXPECT_FLOAT_EQ(W->Scale, 2.5f);
    EXPECT_EQ(W->Letter, 'Q');
    EXPECT_EQ(W->Data.AsString(), "variant text");
    EXPECT_EQ(W->Buddy, Second.Other); // resolved among the second form's own components
    // The text was set without a line break at its end; reading it back ends each line with one,
    // the last included.
    EXPECT_EQ(W->Items()->Text(), "one\r\n  two  \r\nthree\r\n");
    // An assertion rather than an expectation, since the next lines index into the columns.
    ASSERT_EQ(W->Columns()->Count(), 2);
    EXPECT_EQ(W->Column(1)->Title, "Size");
    EXPECT_EQ(W->Column(0)->Width, 80);
    EXPECT_EQ(W->Font()->Color, 0x123456);
    EXPECT_EQ(W->Font()->Name, "Courier New");
}

TEST_F(KitPropsTest, MissingKeysLeaveEveryPropertyAsItWas) {
    TFakeForm Form;
    NameAll(Form, EveryKind);
    Fill(Form.Widget, Form.Other);
    const std::size_t Columns = Form.Widget->Columns()->Count();
    // Nothing was stored before this, so each key is absent and Read hands back the default it was
    // given.
    Load(Form);
    EXPECT_EQ(Form.Widget->Caption, "  Hello there  ");
    EXPECT_EQ(Form.Widget->Count, -42);
    EXPECT_EQ(Form.Widget->Buddy, Form.Other);
    EXPECT_EQ(Form.Widget->Items()->Count(), 3);
    EXPECT_EQ(static_cast<std::size_t>(Form.Widget->Columns()->Count()), Columns);
    EXPECT_EQ(Form.Widget->Font()->Name, "Courier New");
}

TEST_F(KitPropsTest, StoredTextsThatDoNotConvertChangeNothingButNumbersBecomeZero) {
    struct TCase {
        const char* Key;
        const char* Text;
        std::function<bool(const TStoredWidget*)> Holds;
    };
    // The fallback differs by kind. A bad integer reads as 0, but a bad floating-point text leaves
    // the 0.5 set below. An unknown name in a set is skipped and the rest kept. An unknown
    // component clears the reference, while an unknown form leaves it as it was.
    const TCase Cases[] = {
        {"Panel1_Checked", "true", [](auto* W) { return W->Checked; }}, // names without regard to case
        {"Panel1_Checked", "1", [](auto* W) { return !W->Checked; }},   // no value of that name
        {"Panel1_Shape", "tsHexagon", [](auto* W) { return W->Shape == tsSquare; }},
        {"Panel1_Shapes", "[tsTriangle, bogus ,tsSquare]",
         [](auto* W) {
             return W->Shapes == TStoredShapes{tsSquare, tsTriangle};
         }},
        {"Panel1_Count", "twelve", [](auto* W) { return W->Count == 0; }},
        {"Panel1_Ratio", "1.2.3", [](auto* W) { return W->Ratio == 0.5; }},
        {"Panel1_Ratio", " 2.75 ", [](auto* W) { return W->Ratio == 2.75; }},
        {"Panel1_Letter", "", [](auto* W) { return W->Letter == 'a'; }},
        {"Panel1_Caption", "", [](auto* W) { return W->Caption.empty(); }},
        {"Panel1_Buddy", "NoSuchPanel", [](auto* W) { return W->Buddy == nullptr; }},
        {"Panel1_Buddy", "(NULL)", [](auto* W) { return W->Buddy == nullptr; }},
        {"Panel1_Buddy", "NoSuchForm.Panel2", [](auto* W) { return W->Buddy != nullptr; }},
    };
    for (const TCase& Case : Cases) {
        SCOPED_TRACE(std::string(Case.Key) + " = " + Case.Text);
        TFakeForm Form;
        NameAll(Form, EveryKind);
        Form.Widget->Shape = tsSquare;
        Form.Widget->Ratio = 0.5;
        Form.Widget->Caption = "before";
        // Starts out non-null so that the cases expecting null show a change and the unknown form
        // case shows that nothing changed.
        Form.Widget->Buddy = Form.Other;
        // Settings outlives the loop pass; without this the key of an earlier case would be loaded
        // into the next form as well.
        Settings.Values.clear();
        Settings.Write("TForm1", Case.Key, Case.Text);
        Load(Form);
        EXPECT_TRUE(Case.Holds(Form.Widget));
    }
}

TEST_F(KitPropsTest, ReferencesToAnotherFormsComponentsNameThatForm) {
    TFakeForm Main, Tools;
    Tools.Root->SetName("ToolForm");
    // Loading "ToolForm.Panel2" finds its form through this list, so it must be filled, and the
    // tool form renamed, before Load.
    Forms = {Main.Root.get(), Tools.Root.get()};
    NameAll(Main, {"Panel1.Buddy", "Panel2.Buddy"});
    Main.Widget->Buddy = Tools.Other;
    auto Unnamed = std::make_unique<TStoredWidget>(nullptr); // owned by nobody: stored by its own name
    Unnamed->SetName("Loose");
    Main.Other->Buddy = Unnamed.get();
    Store(Main);
    EXPECT_EQ(Settings.Get("TForm1", "Panel1_Buddy"), "ToolForm.Panel2");
    EXPECT_EQ(Settings.Get("TForm1", "Panel2_Buddy"), "Loose");

    // Cleared so that the pointer found after loading must come from the stored text.
    Main.Widget->Buddy = nullptr;
    Load(Main);
    EXPECT_EQ(Main.Widget->Buddy, Tools.Other);

    Main.Widget->Buddy = nullptr;
    // A null reference is written out as a text of its own. Were it left out, the earlier
    // "ToolForm.Panel2" would stay in the settings and come back with the next load.
    Store(Main);
    EXPECT_EQ(Settings.Get("TForm1", "Panel1_Buddy"), "(null)");
}

TEST_F(KitPropsTest, AnEmptyListErasesItsSectionAndReadingItBackKeepsTheDesignedLines) {
    TFakeForm Form;
    NameAll(Form, {"Panel1.Items"});
    Form.Widget->Items()->SetText("stale\r\n");
    Store(Form);
    // The first store left a Count and an Item0 behind; storing the empty list has to remove the
    // whole section, not just write a count of 0.
    Form.Widget->Items()->Clear();
    Store(Form);
    EXPECT_FALSE(Settings.Has("TForm1.Panel1_Items", "Count"));
    EXPECT_FALSE(Settings.Has("TForm1.Panel1_Items", "Item0"));

    // With the section gone there is no count to read, so loading treats the list as never stored
    // and keeps these lines.
    Form.Widget->Items()->SetText("designed\r\n");
    Load(Form);
    EXPECT_EQ(Form.Widget->Items()->Text(), "designed\r\n");
}

TEST_F(KitPropsTest, DamagedCountsStopAtTheBoundAndAtTheFirstMissingKey) {
    TFakeForm Form;
    NameAll(Form, {"Panel1.Items", "Panel1.Columns"});
    // The count promises far more lines than exist and Item2 is absent, so reading ends after
    // Item1 and never reaches Item3. The columns likewise end after Item0.
    Settings.Write("TForm1.Panel1_Items", "Count", "2000000000");
    Settings.Write("TForm1.Panel1_Items", "Item0", "first");
    Settings.Write("TForm1.Panel1_Items", "Item1", "second");
    Settings.Write("TForm1.Panel1_Items", "Item3", "after a gap");
    Settings.Write("TForm1", "Panel1_Columns.Count", "999999999");
    Settings.Write("TForm1.Panel1_Columns", "Item0_Title", "only");
    // The entries above were logged as writes too, so the log is emptied to show only what Load
    // does.
    Settings.Writes.clear();

    Load(Form);
    EXPECT_EQ(Form.Widget->Items()->Text(), "first\r\nsecond\r\n");
    ASSERT_EQ(Form.Widget->Columns()->Count(), 1);
    EXPECT_EQ(Form.Widget->Column(0)->Title, "only");
    EXPECT_TRUE(Settings.Writes.empty()); // reading writes nothing

    // A count beyond the bound is cut to it even when every line is there.
    Settings.Values.clear();
    // Five lines more than the bound, all present, so that only the bound can end the reading. The
    // exact count expected also shows that loading replaces the two lines read before instead of
    // adding to them.
    Settings.Write("TForm1.Panel1_Items", "Count", IntToStr(MaxStoredCount + 5));
    for (int I = 0; I < MaxStoredCount + 5; ++I)
        Settings.Write("TForm1.Panel1_Items", "Item" + IntToStr(I), "x");
    Load(Form);
    EXPECT_EQ(Form.Widget->Items()->Count(), MaxStoredCount);
}

TEST_F(KitPropsTest, EntriesFollowRenamedComponentsAndSkipWhatTheyCannotName) {
    TFakeForm Form;
    NameAll(Form, {"Panel1.Caption", "Panel1.Font.Color", "Panel1.NoSuchProperty", "Missing.Caption", "NoDot",
                   " Panel2 . Count "});
    EXPECT_EQ(Form.Stored.Count(), 4); // the entry without a full stop and the missing component are gone
    Form.Widget->Caption = "renamed";
    // Renamed after the entries were tied to their components: Store finds the widget by that tie
    // and rewrites the entry's text to the new name before it builds the keys.
    Form.Widget->SetName("Header");
    Form.Other->Count = 7;
    Store(Form);
    EXPECT_EQ(Form.Stored[0], "Header.Caption");
    EXPECT_EQ(Settings.Get("TForm1", "Header_Caption"), "renamed");
    EXPECT_EQ(Settings.Get("TForm1", "Panel2_Count"), "7");
    // A sub-property entry names no published property of its two-part name.
    EXPECT_EQ(Settings.Writes.size(), 2u);

    // A component freed since is dropped before the next store.
    Form.Stored.SetObjects(1, nullptr);
    // Entry 1 is the Font.Color one, and its component was just set to null. In this direction
    // entries go by the tied component, so it is dropped even though its text still looks valid,
    // leaving 3 of 4.
    TidyStoredList(Form.Root.get(), &Form.Stored, TTidyDirection::ToForm);
    EXPECT_EQ(Form.Stored.Count(), 3);
}

TEST(KitPropsItems, SplitJoinAndRename) {
    struct TCase {
        const char* Item;
        bool Splits;
        const char* Comp;
        const char* Prop;
    };
    // The split is at the first full stop, so the property part may hold more of them. Blanks
    // around either part are trimmed, and an item with either part empty does not split.
    const TCase Cases[] = {
        {"Edit1.Text", true, "Edit1", "Text"},
        {" Edit1 . Text ", true, "Edit1", "Text"},
        {"Edit1.Font.Color", true, "Edit1", "Font.Color"},
        {"Edit1.", false, "", ""},
        {".Text", false, "", ""},
        {"Edit1Text", false, "", ""},
    };
    for (const TCase& Case : Cases) {
        SCOPED_TRACE(Case.Item);
        AnsiString Comp, Prop;
        ASSERT_EQ(SplitStoredItem(Case.Item, Comp, Prop), Case.Splits);
        // The two parts are checked only after a successful split; what they hold after a failed
        // one is not part of the rules tested here.
        if (Case.Splits) {
            EXPECT_EQ(Comp, Case.Comp);
            EXPECT_EQ(Prop, Case.Prop);
        }
    }
    EXPECT_EQ(JoinStoredItem("Edit1", "Text"), "Edit1.Text");
    // Joining with an empty part gives an empty text, never half an item such as ".Text" that
    // could not be split again.
    EXPECT_EQ(JoinStoredItem("", "Text"), "");
    EXPECT_EQ(JoinStoredItem("Edit1", ""), "");
    // Only the part before the first full stop is replaced, so a sub-property path survives the
    // renaming.
    EXPECT_EQ(RenameStoredItem("Edit1.Font.Color", "Edit2"), "Edit2.Font.Color");
}

} // namespace
