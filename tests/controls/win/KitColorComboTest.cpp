// The library's colour combo: selecting and adding colours, refused colours, the dialog entry answered through
// the dialog hook, the option writers, list-style typing of its base, the base's text width limit and the value
// both keep in the registry, and its items probed in a DIB.
#include "controls/KitColorCombo.h"

#include "platform/core/Components.h"
#include "platform/win/DialogHook.h"
#include "platform/win/Registry.h"
#include "tests/platform/win/EventLog.h"
#include "tests/platform/win/TestHost.h"

#include <gtest/gtest.h>

#include <functional>

using namespace testhost;

namespace {

// Writes both events into one list, so a test can check their order and also that one of them did
// not happen.
class TColorLog : public TObject {
public:
    bool Allow = true;
    std::vector<std::string> Entries;
    void NewColor(TObject*, TColor Color, AnsiString& Name, bool& AllowAdd) {
        Entries.push_back("new " + std::to_string(Color) + " " + Name);
        // The handler can only veto: it turns a permission into a refusal but leaves a refusal
        // that came in as it was. The entry is written before this, so refused colours are logged
        // too.
        AllowAdd = Allow && AllowAdd;
    }
    void Change(TObject*) { Entries.push_back("change"); }
};

// Chooses an item as the user would: the selection changes, then the combo hears of it.
void Choose(TCustomComboBox* Combo, int Index) {
    Combo->SetItemIndex(Index);
    // Selecting an item from code does not make Windows send CBN_SELCHANGE, so the notification is
    // sent by hand in the form in which the control gets it from its parent.
    Combo->Perform(CN_COMMAND, MAKEWPARAM(0, CBN_SELCHANGE), 0);
}

// Drives the real colour dialog: types the colour's red, green and blue into its full-open fields and presses
// OK, or cancels without a colour.
TDialogTestHook ColorDialogAnswer(std::optional<TColor> Color, int& Asked) {
    // Color is captured by value but Asked by reference, so the caller's counter has to outlive
    // the hook.
    return {.Answer = {}, .Drive = [Color, &Asked](const TDialogCall& Call, HWND Window, int) {
                ++Asked;
                EXPECT_EQ(Call.Kind, dkColor);
                if (!Color) {
                    ClickDialogButton(Window, IDCANCEL);
                    return;
                }
                constexpr int RedField = 706;
                // A TColor keeps red in its lowest byte, so the shift by 8 for each channel yields
                // red, green and blue in turn. 0x0A0B0C puts 12, 11 and 10 into fields 706, 707
                // and 708.
                for (int Channel = 0; Channel < 3; ++Channel)
                    SetDialogItemText(Window, RedField + Channel,
                                      std::to_string((*Color >> (8 * Channel)) & 0xFF).c_str());
                ClickDialogButton(Window, IDOK);
                // If OK did not close the dialog, it is cancelled here; otherwise the modal loop
                // would keep the test waiting.
                if (::IsWindowVisible(Window))
                    ClickDialogButton(Window, IDCANCEL);
            }};
}

// Replaces the clock with a plain field, so a test can make a typing pause of any length without
// sleeping.
class TTypingCombo : public TKitCustomComboBox {
public:
    using TKitCustomComboBox::TKitCustomComboBox;
    unsigned Now = 10000;

protected:
    unsigned CurrentTicks() const override { return Now; }
};

// Draws the combo's selected item into the whole of Surface as the list does.
void DrawSelectedItem(TKitColorComboBox* Combo, const TDibSurface& Surface) {
    // Fills in by hand what Windows would pass to an owner-drawn combo and sends it straight to
    // the control, with the surface's DC as the target. Zero initialisation leaves the fields not
    // set here empty.
    DRAWITEMSTRUCT Draw{};
    Draw.CtlType = ODT_COMBOBOX;
    Draw.itemID = static_cast<UINT>(Combo->ItemIndex());
    Draw.itemState = ODS_SELECTED;
    Draw.hDC = Surface.DC();
    Draw.rcItem = {0, 0, Surface.Width(), Surface.Height()};
    Combo->Perform(CN_DRAWITEM, 0, reinterpret_cast<LPARAM>(&Draw));
}

class KitColorComboTest : public ::testing::Test {
protected:
    THost Host;
    TColorLog Log;

    TKitColorComboBox* Place() {
        auto* Combo = new TKitColorComboBox(Host.Form());
        Combo->SetBounds(10, 10, 150, 24);
        Combo->SetParent(Host.Form());
        // The handlers are attached last, so anything raised while the combo is created and
        // parented stays out of the log.
        Combo->OnNewColor = {&Log, &TColorLog::NewColor};
        Combo->OnChange = {&Log, &TColorLog::Change};
        return Combo;
    }
};

} // namespace

TEST_F(KitColorComboTest, ListedColoursAreSelectedAndOthersAddedUnderTheNewColourText) {
    auto* Combo = Place();
    // The default list holds indexes 0 to 19, which is why the first added colour is expected at
    // index 20.
    ASSERT_EQ(Combo->Items()->Count(), 20);
    Combo->SetColorValue(clRed);
    EXPECT_EQ(Combo->Items()->Get(Combo->ItemIndex()), "Red");
    EXPECT_EQ(Combo->ColorValue(), clRed);

    Combo->SetColorValue(0x123456);
    ASSERT_EQ(Combo->Items()->Count(), 21);
    EXPECT_EQ(Combo->ItemIndex(), 20);
    EXPECT_EQ(Combo->Items()->Get(20), "Custom");
    EXPECT_EQ(Combo->ColorValue(), 0x123456);
    // The change comes from selecting clRed, which was in the list. The added colour gives only
    // "new 1193046 Custom", 1193046 being 0x123456 in decimal.
    EXPECT_EQ(Log.Entries, (std::vector<std::string>{"change", "new " + std::to_string(0x123456) + " Custom"}))
        << "adding raises no change";

    Log.Entries.clear();
    Log.Allow = false;
    // The veto has to leave three things as they were: the value, the selected index and the
    // number of items.
    Combo->SetColorValue(0x654321);
    EXPECT_EQ(Combo->ColorValue(), 0x123456) << "a refused colour keeps the value";
    EXPECT_EQ(Combo->ItemIndex(), 20);
    EXPECT_EQ(Combo->Items()->Count(), 21);
}

TEST_F(KitColorComboTest, TheDialogEntryAddsTheChosenColourOrKeepsTheCurrentOne) {
    auto* Combo = Place();
    Combo->SetOptions({coText, coCustomColors});
    // The dialog entry is the last item. Its index is kept because the first added colour will
    // take exactly this place.
    const int DialogEntry = Combo->Items()->Count() - 1;
    EXPECT_EQ(Combo->Items()->Get(DialogEntry), "Custom...");
    EXPECT_EQ(Combo->FindColor(1), -1) << "the dialog entry is never a colour";
    Combo->SetColorValue(clBlue);
    int Asked = 0;
    {
        // Each hook lives only for its own block, so one Choose gets one prepared answer and the
        // next block can install another.
        TDialogHookScope Hook(ColorDialogAnswer(std::nullopt, Asked));
        Choose(Combo, DialogEntry);
    }
    EXPECT_EQ(Combo->ColorValue(), clBlue);
    EXPECT_EQ(Combo->Items()->Get(Combo->ItemIndex()), "Blue") << "cancelling keeps the previous colour selected";
    {
        TDialogHookScope Hook(ColorDialogAnswer(0x0A0B0C, Asked));
        Choose(Combo, DialogEntry);
    }
    EXPECT_EQ(Asked, 2);
    EXPECT_EQ(Combo->ColorValue(), 0x0A0B0C);
    // The new colour is inserted at the dialog entry's old index and pushes that entry one further
    // down.
    EXPECT_EQ(Combo->ItemIndex(), DialogEntry);
    EXPECT_EQ(Combo->Items()->Get(DialogEntry), "Custom");
    EXPECT_EQ(Combo->Items()->Get(DialogEntry + 1), "Custom...") << "added before the dialog entry";
    {
        TDialogHookScope Hook(ColorDialogAnswer(clRed, Asked));
        Choose(Combo, DialogEntry + 1);
    }
    EXPECT_EQ(Combo->ColorValue(), clRed) << "a listed colour from the dialog is selected, not added";
    // The list still ends with the dialog entry at DialogEntry + 1, so the count is DialogEntry +
    // 2, and choosing the listed red has added nothing.
    EXPECT_EQ(Combo->Items()->Count(), DialogEntry + 2);

    Combo->SetColorDialogText("Other...");
    EXPECT_EQ(Combo->Items()->Get(DialogEntry + 1), "Other...");
    Combo->SetOptions({coText});
    // Only the dialog entry goes; the colour added through it stays, which leaves DialogEntry + 1
    // items.
    EXPECT_EQ(Combo->Items()->Count(), DialogEntry + 1) << "the dialog entry leaves with the option";
}

TEST_F(KitColorComboTest, SystemColoursAndNamesFromTheMap) {
    auto* Combo = Place();
    Combo->ColorNameMap()->SetText("clRed=Rouge\r\nclBtnFace=Button Face\r\n");
    Combo->SetOptions({coText, coSysColors});
    // Fills the list again so that the names come from the map just set.
    Combo->GetColors();
    // The 20 default colours are followed by 25 system colours. Without coCustomColors there is no
    // dialog entry to count.
    ASSERT_EQ(Combo->Items()->Count(), 45);
    EXPECT_EQ(Combo->Items()->Get(9), "Rouge");
    // System colours start at index 20, so this is the sixteenth of them, at index 35.
    EXPECT_EQ(Combo->Items()->Get(20 + 15), "Button Face");
    EXPECT_EQ(Combo->Items()->Get(20 + 18), "BtnText") << "an identifier missing from the map loses its \"cl\"";
}

TEST_F(KitColorComboTest, TheSelectedItemShowsItsSwatchOnTheHighlight) {
    auto* Combo = Place();
    // Yellow occurs nowhere else in this drawing, so a yellow pixel can only come from the
    // highlight.
    Combo->SetHiliteColor(clYellow);
    Combo->SetColorValue(clRed);
    TDibSurface Surface(150, 20, clWhite);
    DrawSelectedItem(Combo, Surface);
    // Although the item is drawn as selected, the highlight does not cover the whole row: its left
    // edge keeps the combo's own colour.
    EXPECT_EQ(Surface.Pixel(0, 10), ColorToRGB(Combo->Color())) << "the row outside the text box";
    EXPECT_EQ(Surface.Pixel(10, 10), clRed) << "the swatch";
    EXPECT_EQ(Surface.Pixel(2, 2), clBlack) << "the swatch's frame";
    EXPECT_EQ(Surface.Pixel(24, 18), clGray) << "the shadow below the swatch";
    EXPECT_EQ(Surface.Pixel(21 + 7, 1), clYellow) << "the text box on the highlight";
}

TEST_F(KitColorComboTest, NoColourIsNamedSoAndDrawnAsAnEmptySwatch) {
    // As the highlighter dialog shows an element without a background.
    auto* Combo = Place();
    Combo->SetOptions({coText, coSysColors, coCustomColors});
    Combo->SetColorValue(clNone);
    EXPECT_EQ(Combo->ColorValue(), clNone);
    EXPECT_EQ(Combo->Items()->Get(Combo->ItemIndex()), "None") << "no colour is no custom colour";
    TDibSurface Surface(150, 20, clWhite);
    DrawSelectedItem(Combo, Surface);
    const TColor Row = ColorToRGB(Combo->Color());
    // The rectangle starts one pixel inside the frame corner at (2, 2), so the frame's lines do
    // not spoil the search for a single colour.
    EXPECT_TRUE(Surface.AllColor(Rect(3, 3, 22, 17), Row)) << "nothing fills the swatch";
    EXPECT_EQ(Surface.Pixel(2, 2), clBlack) << "the swatch's frame";
    // This pixel is grey under a filled swatch, as the test before this one checks.
    EXPECT_EQ(Surface.Pixel(24, 18), Row) << "no shadow under an empty swatch";
}

TEST_F(KitColorComboTest, TypingInAListStyleSearchesByPrefixUntilAPause) {
    auto* Combo = new TTypingCombo(Host.Form());
    Combo->SetStyle(csDropDownList);
    Combo->SetParent(Host.Form());
    Combo->Items()->SetText("alpha\r\nblack\r\nblue\r\nlime\r\n");
    Combo->SetFocus();
    // "b" and "bl" both find "black" at index 1; only "blu" moves on to "blue" at index 2. The
    // steps of 100 keep the three keys in one search.
    Char(Combo, 'b');
    EXPECT_EQ(Combo->ItemIndex(), 1);
    Combo->Now += 100;
    Char(Combo, 'l');
    Combo->Now += 100;
    Char(Combo, 'u');
    EXPECT_EQ(Combo->ItemIndex(), 2) << "\"blu\" within 500 ms";
    // 600 is longer than the 500 ms limit, so the collected text is dropped. Without that, the
    // next key would search for "blul" and find nothing.
    Combo->Now += 600;
    Char(Combo, 'l');
    EXPECT_EQ(Combo->ItemIndex(), 3) << "after a pause \"l\" starts a new search";

    Combo->SetReadOnly(true);
    // The pause comes first so that "a" would start a new search and select "alpha" if the combo
    // were not read-only.
    Combo->Now += 600;
    Char(Combo, 'a');
    EXPECT_EQ(Combo->ItemIndex(), 3) << "a read-only combo ignores typing";
}

TEST_F(KitColorComboTest, AnEditStyleCompletesAChangedTextWithTheFirstItemItBegins) {
    auto* Combo = new TTypingCombo(Host.Form());
    Combo->SetStyle(csDropDown);
    Combo->SetParent(Host.Form());
    // "Blueberry" stands before "blue" and begins with a capital, so completing "blu" to it shows
    // that the first match wins and that case is ignored.
    Combo->Items()->SetText("apple\r\nBlueberry\r\nblue\r\n");
    // For "blu" the completed "Blueberry" has 9 characters: the caret's start is 3 and the 6 added
    // ones are selected, so the next key typed replaces them. A SelStart of -1 means the selection
    // is not checked.
    struct Case {
        const char* Typed;
        unsigned short LastKey;
        const char* Text;
        int SelStart, SelLength;
    } Cases[] = {
        {"blu", 'U', "Blueberry", 3, 6},
        {"blu", VK_BACK, "blu", -1, -1},
        {"cherry", 'Y', "cherry", -1, -1},
    };
    for (const Case& C : Cases) {
        // The key goes first because the combo decides by the last key whether to complete. After
        // a backspace it must not, or the deleted letters would come straight back.
        KeyDown(Combo, C.LastKey);
        ::SetWindowTextA(Combo->EditHandle(), C.Typed);
        Combo->Perform(CN_COMMAND, MAKEWPARAM(0, CBN_EDITCHANGE), 0);
        EXPECT_EQ(Combo->Text(), C.Text) << C.Typed << " after key " << C.LastKey;
        if (C.SelStart >= 0) {
            EXPECT_EQ(Combo->SelStart(), C.SelStart);
            EXPECT_EQ(Combo->SelLength(), C.SelLength);
        }
    }
}

namespace {

constexpr const char* kAutoSaveKey = "Software\\QuillverseTests\\AutoSave";

void ClearAutoSaveKey() {
    TRegistry Registry;
    // Deletes the parent of the key the combos write to, so the whole test branch goes and not
    // just the one value.
    Registry.DeleteKey("\\Software\\QuillverseTests");
}

// The kept value, as the registry holds it: "(none)" when missing.
std::string KeptValue(bool Integer) {
    TRegistry Registry;
    // The leading backslash makes the path count from the root key. The constant has none because
    // the combos are given it in that form.
    if (!Registry.OpenKeyReadOnly(AnsiString("\\") + kAutoSaveKey) || !Registry.ValueExists("Kept"))
        return "(none)";
    // The caller has to know which type was stored, since the registry object reads a number and a
    // string by different methods.
    return Integer ? std::to_string(Registry.ReadInteger("Kept")) : std::string(Registry.ReadString("Kept"));
}

// A combo as a stored form makes it: its settings are read while it loads, and Loaded runs after them.
template <class T> T* KeepingCombo(TWinControl* Parent, bool Active, const std::function<void(T&)>& Setup = {}) {
    auto* Combo = new T(Parent);
    // The scope closes only when the function returns, after Setup has run. A style or handler set
    // there is therefore already in place when the stored value is restored.
    TLoadingScope Loading(Combo);
    Combo->SetParent(Parent);
    Combo->AutoSave()->SetActive(Active);
    Combo->AutoSave()->Registry()->SetKey(kAutoSaveKey);
    Combo->AutoSave()->Registry()->SetValue("Kept");
    // An empty std::function tests false here; calling it would throw.
    if (Setup)
        Setup(*Combo);
    return Combo;
}

void TypeText(TCustomComboBox* Combo, const char* Text) {
    ::SetWindowTextA(Combo->EditHandle(), Text);
    Combo->Perform(CN_COMMAND, MAKEWPARAM(0, CBN_EDITCHANGE), 0);
}

} // namespace

TEST_F(KitColorComboTest, AnEditStyleCutsTheTextToItsPixelWidthAndEndsTheChangeThere) {
    auto* Combo = new TTypingCombo(Host.Form());
    Combo->SetStyle(csDropDown);
    Combo->SetParent(Host.Form());
    Combo->Items()->SetText("abcdefgh\r\n");
    TControlCanvas Canvas;
    Canvas.SetControl(Combo);
    Canvas.Font()->Assign(Combo->Font());
    // The limit is measured with the combo's own font, so it is exactly the width of "abcd"
    // whatever font the machine gives the form.
    Combo->MaxPixel()->SetLength(Canvas.TextWidth("abcd"));

    // An ordinary letter key would normally allow completion, and "abcdef" does begin the only
    // item. That the text stays "abcd" is therefore due to the cut.
    KeyDown(Combo, 'F');
    TypeText(Combo, "abcdef");
    EXPECT_EQ(Combo->Text(), "abcd") << "cut, and not completed to the item";
    EXPECT_EQ(Combo->SelStart(), 4) << "the caret at the end";

    Combo->MaxPixel()->SetLength(Canvas.TextWidth("ab"));
    EXPECT_EQ(Combo->Text(), "ab") << "a lower limit cuts at once";
    Combo->MaxPixel()->SetLength(0);
    TypeText(Combo, "abcdefgh and more");
    EXPECT_EQ(Combo->Text(), "abcdefgh and more") << "no limit";
}

TEST_F(KitColorComboTest, AnActiveAutoSaveKeepsTheValueForTheNextCombo) {
    ClearAutoSaveKey();
    // The key is cleared before the test for remains of an earlier run, and by the guard on
    // leaving, also when an assertion ends the test early.
    const TScopeGuard Clear(&ClearAutoSaveKey);
    const auto EditStyle = [](TTypingCombo& Combo) { Combo.SetStyle(csDropDown); };

    TypeText(KeepingCombo<TTypingCombo>(Host.Form(), false, EditStyle), "typed");
    EXPECT_EQ(KeptValue(false), "(none)") << "nothing is kept while not active";

    TypeText(KeepingCombo<TTypingCombo>(Host.Form(), true, EditStyle), "typed");
    EXPECT_EQ(KeptValue(false), "typed");
    // The handler is attached within Setup, while the combo still counts as loading; attached
    // after the return, it would miss the restored value.
    auto* Next = KeepingCombo<TTypingCombo>(Host.Form(), true, [&](TTypingCombo& Combo) {
        EditStyle(Combo);
        Combo.OnChange = {&Log, &TColorLog::Change};
    });
    EXPECT_EQ(Next->Text(), "typed");
    // The two earlier combos had no handler, so the single entry belongs to this restore.
    EXPECT_EQ(Log.Entries, std::vector<std::string>{"change"}) << "a restored value is told";

    // The colour combo keeps its colour as a number, and the next one starts on it.
    auto* Colours = KeepingCombo<TKitColorComboBox>(Host.Form(), true);
    // Going through Choose matters: the value is kept in answer to a selection made by the user.
    Choose(Colours, Colours->FindColor(clTeal));
    EXPECT_EQ(KeptValue(true), std::to_string(clTeal));
    auto* NextColours = KeepingCombo<TKitColorComboBox>(Host.Form(), true);
    EXPECT_EQ(NextColours->ColorValue(), clTeal);
    // The colour must come back as a selected list item too, not just as a value.
    EXPECT_EQ(NextColours->ItemIndex(), NextColours->FindColor(clTeal));
}
