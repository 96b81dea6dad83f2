// Every fixed fragment of the tag toolbar and the Tags menu inserted into a real editor: the text it leaves,
// where the caret ends, and one undo that restores the document, with and without a selection, in both tag
// cases.
#include "app/TagFragments.h"
#include "app/TagInsertion.h"
#include "app/TagInsertionEditor.h"

#include "editor/SrcEdit.h"
#include "platform/core/Charset.h"
#include "platform/core/IniFiles.h"
#include "tests/editor/EditorTesting.h"
#include "tests/platform/win/TestHost.h"

#include <gtest/gtest.h>

namespace {

// The caret after inserting Text at (Column, Line): past its last character, line breaks counted.
TPoint CaretAfter(TPoint Start, const AnsiString& Text) {
    // Columns and lines count from 1. From {5, 1}, the seven characters of "<b></b>" lead to {12,
    // 1}.
    TPoint Caret = Start;
    for (std::size_t I = 0; I < Text.size(); ++I) {
        if (Text[I] == '\r' || Text[I] == '\n') {
            // A CR LF pair is one line break. Without this skip the LF would move the caret down a
            // second line.
            if (Text[I] == '\r' && I + 1 < Text.size() && Text[I + 1] == '\n')
                ++I;
            ++Caret.Y;
            Caret.X = 1;
        } else {
            ++Caret.X;
        }
    }
    return Caret;
}

AnsiString WithLineBreaks(AnsiString Text) {
    // Gives each lone CR its LF, so "a\rb" becomes "a\r\nb". The search goes on at At + 2, behind
    // the completed pair.
    for (std::size_t At = Text.find('\r'); At != AnsiString::npos; At = Text.find('\r', At + 2))
        if (At + 1 >= Text.size() || Text[At + 1] != '\n')
            Text.insert(At + 1, "\n");
    return Text;
}

class TagFragmentsInEditor : public ::testing::Test {
protected:
    // Host.Form() must already exist here, which holds because Host is declared before Edit and
    // members are built in that order.
    TagFragmentsInEditor() : Edit(new TSrcEdit(Host.Form())) {
        Edit->SetParent(Host.Form());
        Edit->SetBounds(0, 0, 400, 300);
        Edit->HandleNeeded();
    }

    // Writes the tag case setting to the temporary file. InsertTag gets a newly made TIniFile on
    // the same path, so a change counts from the next insertion.
    void StoreCase(const char* Value) { TIniFile(Settings).WriteString("TSetting", "FlatCheckBox2_Checked", Value); }

    testhost::THost Host;
    testhost::TTempFolder Folder;
    // Built from Folder, so it has to stay declared after it.
    AnsiString Settings = Folder / "quillverse.ini";
    TSrcEdit* Edit;
};

TEST_F(TagFragmentsInEditor, EveryFragmentInsertsItsTextAroundOrBeforeTheSelection) {
    // Fixes the code page at 1252, the one passed to ApplyTagCase below, so the result does not
    // depend on the machine's locale.
    const TSysLocaleOverride Locale({false, {}, 1252});
    const AnsiString Before = "one Word two";
    struct TMode {
        const char* Stored;
        TTagCase Case;
    } const Modes[] = {{"False", TTagCase::Lower}, {"True", TTagCase::Upper}};
    for (const TMode& Mode : Modes) {
        StoreCase(Mode.Stored);
        for (bool Selected : {false, true}) {
            for (const TTagFragment& F : TagFragments()) {
                SCOPED_TRACE(std::string(F.Item) + (Selected ? " selected " : " at caret ") + Mode.Stored);
                Edit->ClearAll();
                Edit->Lines()->Add(Before);
                // Drops the undo steps of the set-up, so that the one Undo below has nothing but
                // the insertion to take back.
                Edit->ClearUndo();
                const AnsiString Selection = Selected ? "Word" : "";
                // "one " fills columns 1 to 4, so column 5 is the W of "Word". The block end 9 is
                // the column just past the d.
                Edit->SetCaretXY({5, 1});
                if (Selected) {
                    Edit->SetBlockBegin({5, 1});
                    Edit->SetBlockEnd({9, 1});
                }

                InsertTag(Edit, F.Opening, F.Closing, TIniFile(Settings));

                // The expected text goes through ApplyTagCase too, so this test proves placement,
                // caret and undo. The exact letters of each case are pinned by the Generator1 test
                // below.
                const AnsiString Opening = ApplyTagCase(F.Opening, Mode.Case, 1252);
                const AnsiString Closing = ApplyTagCase(F.Closing, Mode.Case, 1252);
                const AnsiString Inserted = WithLineBreaks(Opening + Selection + Closing);
                // With a selection, "Word" is already part of Inserted and just " two" follows; at
                // a bare caret nothing is replaced and "Word" stays behind the fragment.
                const AnsiString Rest = Selected ? " two" : "Word two";
                EXPECT_EQ(DocumentText(*Edit->Lines()), "one " + Inserted + Rest);
                EXPECT_EQ(Edit->CaretXY(), CaretAfter({5, 1}, Inserted));
                // Fragments of the Tags menu have no closing half, so a selection ends up behind
                // the inserted text instead of inside a pair.
                if (F.Place == TFragmentPlace::TagsMenu) {
                    EXPECT_EQ(F.Closing, std::string());
                }

                Edit->Undo();
                EXPECT_EQ(DocumentText(*Edit->Lines()), Before);
                EXPECT_EQ(Edit->SelText(), Selection);
            }
        }
    }
}

TEST_F(TagFragmentsInEditor, NamesKeepTheirValuesAndWithoutAnEditorNothingHappens) {
    const TSysLocaleOverride Locale({false, {}, 1252});
    StoreCase("True");
    const TTagFragment* Generator = FindTagFragment("Generator1");
    ASSERT_NE(Generator, nullptr);
    Edit->ClearAll();
    InsertTag(Edit, Generator->Opening, Generator->Closing, TIniFile(Settings));
    // Upper case reaches the tag and attribute names, while the quoted values "generator" and
    // "Quillverse" keep their letters.
    EXPECT_EQ(DocumentText(*Edit->Lines()), "<META NAME=\"generator\" CONTENT=\"Quillverse\">");
    StoreCase("False");
    Edit->ClearAll();
    InsertTag(Edit, Generator->Opening, Generator->Closing, TIniFile(Settings));
    EXPECT_EQ(DocumentText(*Edit->Lines()), "<meta name=\"generator\" content=\"Quillverse\">");

    EXPECT_NO_THROW(InsertTag(nullptr, "<b>", "</b>", TIniFile(Settings)));
    EXPECT_EQ(FindTagFragment("UiItem69"), nullptr); // "Font Color" asks for its colour first
}

} // namespace
