// Editor settings applied to a real editor: the defaults of a missing file, and a damaged number that spoils
// only its own setting.
#include "app/EditorSettingsApply.h"

#include "editor/SrcEdit.h"
#include "editor/SrcEditMiscClasses.h"
#include "editor/SrcEditMiscClassesWin32.h"
#include "platform/core/IniFiles.h"
#include "tests/platform/win/TestHost.h"

#include <gtest/gtest.h>

namespace {

// Applies an ini file's settings to a live editor and reads the results back through the editor's
// own getters. Each test gets a fresh host form, temporary folder and editor, so nothing carries
// over. The members depend on their order: Host must exist before Edit is built on its form, and
// Folder before Settings takes its path from it.
class EditorSettingsOnEditor : public ::testing::Test {
protected:
    EditorSettingsOnEditor() : Edit(new TSrcEdit(Host.Form())) {
        Edit->SetParent(Host.Form());
        Edit->SetBounds(0, 0, 400, 300);
        Edit->HandleNeeded();
    }

    testhost::THost Host;
    testhost::TTempFolder Folder;
    AnsiString Settings = Folder / "quillverse.ini";
    TSrcEdit* Edit;
};

TEST_F(EditorSettingsOnEditor, WithoutAFileANewEditorGetsTheDefaults) {
    // Empties the option set first, so the options found on afterwards were put there by the call
    // and not left from construction.
    Edit->SetOptions({});
    ApplyEditorSettings(Edit, TIniFile(Settings));
    EXPECT_EQ(Edit->Font()->Name(), "Courier New");
    EXPECT_EQ(Edit->Font()->Size(), 10);
    EXPECT_EQ(Edit->Gutter()->Font()->Name(), "Terminal");
    EXPECT_EQ(Edit->Gutter()->Font()->Size(), 8);
    EXPECT_TRUE(Edit->Gutter()->Visible());
    EXPECT_TRUE(Edit->Gutter()->ShowLineNumbers());
    EXPECT_EQ(Edit->RightEdge(), 80);
    EXPECT_EQ(Edit->RightEdgeColor(), clBlack);
    EXPECT_EQ(Edit->TabWidth(), 8);
    EXPECT_EQ(Edit->ExtraLineSpacing(), 1);
    EXPECT_EQ(Edit->Color(), clWhite);
    EXPECT_EQ(Edit->Font()->Color(), clRed);
    EXPECT_EQ(Edit->SelectedColor()->Background(), clNavy);
    EXPECT_EQ(Edit->SelectedColor()->Foreground(), clWhite);
    EXPECT_TRUE(Edit->Options().Contains(eoAutoIndent));
    EXPECT_TRUE(Edit->Options().Contains(eoGroupUndo));
    EXPECT_FALSE(Edit->Options().Contains(eoScrollPastEol));
}

TEST_F(EditorSettingsOnEditor, ATypoInANumberSpoilsOnlyThatSetting) {
    TIniFile Ini(Settings);
    // "eighty" is no number, so the edge falls back to the default 80. The other two values differ
    // from their defaults, 8 and on, which proves they were read after the damaged one.
    Ini.WriteString("EditorSetting", "eRightEdge", "eighty");
    Ini.WriteString("EditorSetting", "eTabWidth", "4");
    Ini.WriteString("EditorSetting", "ckGutterShowLineNumbers", "0");
    EXPECT_NO_THROW(ApplyEditorSettings(Edit, TIniFile(Settings)));
    EXPECT_EQ(Edit->RightEdge(), 80);
    EXPECT_EQ(Edit->TabWidth(), 4);
    EXPECT_FALSE(Edit->Gutter()->ShowLineNumbers());
}

} // namespace
