// The "Highlighter" dialog driven without a person: its sorted language list, an element edited through its
// controls, an element without a background, "Ok" writing all twelve colour files that read back to the edit,
// and "Cancel" writing nothing.
#include "app/HighlighterDialog.h"
#include "app/HighlighterColourFiles.h"

#include "controls/FlatButtons.h"
#include "controls/FlatCheckControls.h"
#include "controls/FlatControls.h"
#include "controls/KitColorCombo.h"
#include "editor/SrcEditHighlighter.h"
#include "platform/core/Files.h"
#include "platform/core/Strings.h"
#include "platform/win/DialogHook.h"
#include "tests/platform/win/TestHost.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

class HighlighterDialog : public ::testing::Test {
protected:
    // Host and Folder are declared before Dialog, so both are ready here. Pointing the dialog at
    // the temporary folder keeps the tests away from real colour files.
    HighlighterDialog() : Dialog(new TForm29(Host.Form())) { Dialog->ProgramFolder = Folder.Path(); }

    // ShowModal returns only when the dialog closes, so Drive runs from inside it, called by the
    // hook. Drive has to end by pressing a button that closes the dialog.
    TModalResult ShowDialog(const std::function<void(TForm29&)>& Drive) {
        TDialogHookScope Hook({{}, [&](const TDialogCall& Call, HWND, int Depth) {
                                   // Lets Drive run for this dialog alone and not for another one
                                   // shown on top of it.
                                   if (Depth == 0 && Call.Source == Dialog)
                                       Drive(*Dialog);
                               }});
        return Dialog->ShowModal();
    }

    // SendMessage returns after the click has been handled, so the next line already sees its
    // effect.
    static void Press(TFlatButton* Button) { ::SendMessage(Button->Handle(), BM_CLICK, 0, 0); }

    // Selects the entry and then calls the click handler by hand, because a selection made in code
    // is not a user's click and the dialog would not load the entry.
    static void Choose(TFlatListBox* List, const AnsiString& Entry, TForm29& D, void (TForm29::*Handler)(TObject*)) {
        List->SetItemIndex(List->Items()->IndexOf(Entry));
        (D.*Handler)(List);
    }

    // Caption has to be a known language, since the result of the search is used without a check.
    AnsiString ColourFile(const char* Caption) const { return Folder / FindHighlighterLanguage(Caption)->ColourFile; }

    testhost::THost Host;
    testhost::TTempFolder Folder;
    TForm29* Dialog;
};

TEST_F(HighlighterDialog, LanguagesAreSortedByTheirDisplayNames) {
    ShowDialog([](TForm29& D) {
        TStrings* Items = D.lbLanguage->Items();
        ASSERT_EQ(Items->Count(), 12);
        // Comparing neighbours is enough to prove the whole list sorted; equal names would pass.
        for (int I = 1; I < Items->Count(); ++I)
            EXPECT_LE(AnsiCompareText(Items->Strings(I - 1), Items->Strings(I)), 0) << Items->Strings(I);
        EXPECT_EQ(D.lbLanguage->ItemIndex(), 0);
        EXPECT_GT(D.lbElement->Items()->Count(), 0);
        Press(D.Button2);
    });
}

TEST_F(HighlighterDialog, OkWritesEveryFileAndTheEditReadsBack) {
    TSrcCustomHighlighter* Css = Dialog->Highlighter("CSS");
    const AnsiString Language = Css->GetLanguageName();
    const AnsiString Element = Css->GetAttribute(1)->Name();
    // A copy by value, taken before the dialog runs; a pointer would follow any unwanted change
    // and the comparison at the end would prove nothing.
    TSrcHighlighterAttributes Untouched(Css->GetAttribute(2)->Name());
    Untouched.Assign(Css->GetAttribute(2));
    EXPECT_EQ(ShowDialog([&](TForm29& D) {
                  Choose(D.lbLanguage, Language, D, &TForm29::lbLanguageClick);
                  Choose(D.lbElement, Element, D, &TForm29::lbElementClick);
                  D.cbBold->SetChecked(true);
                  D.cbStrikeOut->SetChecked(true);
                  // The three bytes differ from one another, so a colour file that swapped red and
                  // blue would be noticed.
                  D.KitColorButton1->SetColorValue(static_cast<TColor>(0x00123456));
                  D.KitColorButton2->SetColorValue(clYellow);
                  // Showing another element must not write into it.
                  Choose(D.lbElement, Untouched.Name(), D, &TForm29::lbElementClick);
                  Press(D.Button1);
              }),
              mrOk);
    for (const THighlighterLanguage& L : HighlighterLanguages())
        EXPECT_TRUE(FileExists(Folder / L.ColourFile)) << L.ColourFile;

    // A new highlighter that has never seen the dialog: the edited values can reach it only
    // through the file.
    testhost::THost Other;
    TSrcCustomHighlighter* Read = FindHighlighterLanguage("CSS")->Create(Other.Form());
    EXPECT_TRUE(Read->LoadFromFile(ColourFile("CSS")));
    const TSrcHighlighterAttributes* Edited = Read->GetAttribute(1);
    EXPECT_EQ(Edited->Foreground(), static_cast<TColor>(0x00123456));
    EXPECT_EQ(Edited->Background(), clYellow);
    // The style is a sum of bits: 1 for bold and 8 for strike-out, the two boxes ticked above.
    EXPECT_EQ(Edited->GetStyleAsInteger(), 1 + 8);
    EXPECT_EQ(Read->GetAttribute(2)->Foreground(), Untouched.Foreground());
    EXPECT_EQ(Read->GetAttribute(2)->Background(), Untouched.Background());
    EXPECT_EQ(Read->GetAttribute(2)->GetStyleAsInteger(), Untouched.GetStyleAsInteger());
}

TEST_F(HighlighterDialog, AnElementWithoutABackgroundShowsNoColourAndKeepsIt) {
    TSrcCustomHighlighter* Css = Dialog->Highlighter("CSS");
    int Unset = -1;
    // Stops at the first element without a background; Unset stays -1 if there is none, and the
    // assertion below reports that.
    for (int I = 0; I < Css->GetAttribCount() && Unset < 0; ++I)
        if (Css->GetAttribute(I)->Background() == clNone)
            Unset = I;
    ASSERT_GE(Unset, 0) << "a CSS element without a background of its own";
    ShowDialog([&](TForm29& D) {
        Choose(D.lbLanguage, Css->GetLanguageName(), D, &TForm29::lbLanguageClick);
        Choose(D.lbElement, Css->GetAttribute(Unset)->Name(), D, &TForm29::lbElementClick);
        TKitColorComboBox* Background = D.KitColorButton2;
        EXPECT_EQ(Background->Items()->Get(Background->ItemIndex()), "None");
        // Changing another property makes the dialog take in an edit of this element; the "None"
        // shown for the background must not turn into a colour on the way.
        D.cbItalic->SetChecked(!D.cbItalic->Checked());
        Press(D.Button2);
    });
    // The check is on the highlighter in memory, so it holds although the dialog was left without
    // writing files.
    EXPECT_EQ(Css->GetAttribute(Unset)->Background(), clNone) << "an edit of the element keeps it without one";
}

TEST_F(HighlighterDialog, CancelWritesNothing) {
    EXPECT_EQ(ShowDialog([](TForm29& D) {
                  // Gives Cancel a real change to drop; the folder starts without colour files, so
                  // finding one would mean that it was written.
                  D.cbBold->SetChecked(!D.cbBold->Checked());
                  Press(D.Button2);
              }),
              mrCancel);
    for (const THighlighterLanguage& L : HighlighterLanguages())
        EXPECT_FALSE(FileExists(Folder / L.ColourFile)) << L.ColourFile;
}

} // namespace
