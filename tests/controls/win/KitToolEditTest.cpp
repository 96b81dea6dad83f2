// The file-name edit: reading and writing FileName, the browse button driven through the dialog hook, the
// read-only edit, dropped files, the dialog's settings and history, group clearing, and the button and
// disabled look probed in a DIB.
#include "controls/KitToolEdit.h"

#include "platform/win/DialogHook.h"
#include "tests/platform/win/EventLog.h"
#include "tests/platform/win/TestHost.h"

#include <gtest/gtest.h>

#include <dlgs.h>

using namespace testhost;

namespace {

// Logs the edit's events as strings, so that one comparison checks which events came, in what
// order and with which file name. Place connects each edit to the fixture's log, and TypeAndPress
// supplies a hook that works the real file dialog while the browse call waits for it. Tests that
// expect no dialog install no such hook. The remaining tests set properties or send messages
// directly and read back text, lists and painted pixels.
class TDialogLog : public TObject {
public:
    std::vector<std::string> Entries;
    bool Veto = false;
    void Before(TObject*, AnsiString& Name, bool& Action) {
        Entries.push_back("before " + Name);
        // Action is passed by reference, and setting it to false stops the dialog from opening.
        Action = !Veto;
    }
    void After(TObject*, AnsiString& Name, bool& Action) {
        // Here Action carries the outcome: true when a file was accepted, false when the dialog
        // was cancelled.
        Entries.push_back(std::string("after ") + (Action ? "ok " : "cancel ") + Name);
    }
    void Dropped(TObject*) { Entries.push_back("dropped"); }
};

TDialogTestHook TypeAndPress(const AnsiString& Name, int Button) {
    // Name is captured by value, since the callback runs after TypeAndPress has returned and a
    // temporary argument may be gone.
    return {.Answer = {}, .Drive = [Name, Button](const TDialogCall& Call, HWND Window, int) {
                EXPECT_EQ(Call.Caption, "Browse");
                // cmb13 is the dialog's file-name box; it is filled in just for OK, as cancelling
                // needs no name.
                if (Button == IDOK)
                    SetDialogItemText(Window, cmb13, Name);
                ClickDialogButton(Window, Button);
                // A dialog that refuses the name stays open after OK. Cancelling it then lets the
                // test go on to a failed check instead of hanging in the modal loop.
                if (::IsWindowVisible(Window))
                    ClickDialogButton(Window, IDCANCEL);
            }};
}

class KitFilenameEditTest : public ::testing::Test {
protected:
    THost Host;
    TTempFolder Folder;
    TDialogLog Log;

    TKitFilenameEdit* Place(int Top = 10) {
        auto* Edit = new TKitFilenameEdit(Host.Form());
        Edit->SetBounds(10, Top, 200, 21);
        Edit->SetParent(Host.Form());
        Edit->OnBeforeDialog = {&Log, &TDialogLog::Before};
        Edit->OnAfterDialog = {&Log, &TDialogLog::After};
        Edit->OnDropFiles = {&Log, &TDialogLog::Dropped};
        return Edit;
    }
};

} // namespace

TEST_F(KitFilenameEditTest, FileNameReadsTheProgramPartAndWritesQuotedWhenBlank) {
    struct Case {
        const char* Text;
        const char* Read;
    } Typed[] = {
        {"C:\\App.exe /x", "C:\\App.exe"},
        {"\"C:\\Program Files\\App.exe\" /x", "C:\\Program Files\\App.exe"},
    };
    auto* Edit = Place();
    for (const Case& C : Typed) {
        // An unquoted text is read up to its first blank, a quoted one up to the closing quote,
        // which leaves the parameter /x out in both rows.
        Edit->SetText(C.Text);
        EXPECT_EQ(Edit->FileName(), C.Read) << C.Text;
    }
    struct WriteCase {
        const char* Written;
        const char* Shown;
        const char* Read;
    } Written[] = {
        {"C:\\My Files\\a.txt", "\"C:\\My Files\\a.txt\"", "C:\\My Files\\a.txt"},
        {"\"C:\\My Files\\a.txt\"", "\"C:\\My Files\\a.txt\"", "C:\\My Files\\a.txt"},
        {"", "", ""},
    };
    for (const WriteCase& C : Written) {
        // A name that already has quotes must not get a second pair, and an empty name stays empty
        // instead of turning into two quotes.
        Edit->SetFileName(C.Written);
        EXPECT_EQ(Edit->Text(), C.Shown) << C.Written;
        EXPECT_EQ(Edit->FileName(), C.Read) << C.Written;
    }
    const AnsiString Existing = Folder.Write("with blank.txt", "x");
    // SetText puts the path in without quotes. The blank would normally end the name, so this
    // holds only because the file exists.
    Edit->SetText(Existing);
    EXPECT_EQ(Edit->FileName(), Existing) << "an existing file is taken whole";

    // A valid name goes in first, so that the check after the exception can show that a refused
    // name leaves the old text in place.
    Edit->SetFileName("C:\\keep.txt");
    try {
        Edit->SetFileName("a|b");
        ADD_FAILURE() << "no error";
    } catch (const EComboEditError& E) {
        EXPECT_STREQ(E.what(), "Invalid file name - a|b");
    }
    EXPECT_EQ(Edit->Text(), "C:\\keep.txt");
}

TEST_F(KitFilenameEditTest, TheBrowseButtonRunsTheDialogAndTakesTheChosenFile) {
    Folder.Write("first.txt", "1");
    Folder.Write("second name.txt", "2");
    auto* Edit = Place();
    // The current file gives the dialog its starting folder, which lets the hook type a bare name
    // without a path.
    Edit->SetFileName(Folder / "first.txt");
    {
        TDialogHookScope Hook(TypeAndPress("second name.txt", IDOK));
        Click(Edit->Button(), 5, 5);
    }
    EXPECT_EQ(Edit->FileName(), Folder / "second name.txt");
    // The slash binds tighter than the plus, so the closing quote is part of the name joined to
    // the folder and the opening one is put in front of the whole path.
    EXPECT_EQ(Edit->Text(), "\"" + Folder / "second name.txt\"");
    EXPECT_EQ(Edit->InitialDir(), Folder.Path());
    {
        TDialogHookScope Hook(TypeAndPress("", IDCANCEL));
        // Alt+Down is the keyboard way to the same dialog as the button.
        KeyDown(Edit, VK_DOWN, {ssAlt});
    }
    EXPECT_EQ(Edit->FileName(), Folder / "second name.txt") << "cancelling keeps the text";
    // The after event also comes on cancelling, and then carries the name that was there before.
    EXPECT_EQ(Log.Entries, (std::vector<std::string>{
                               "before " + Folder / "first.txt", "after ok " + Folder / "second name.txt",
                               "before " + Folder / "second name.txt", "after cancel " + Folder / "second name.txt"}));

    Log.Entries.clear();
    Log.Veto = true;
    Edit->DoClick(); // the test programs' hook fails any dialog that is shown
    // A veto ends the sequence: there is no after event, as no dialog ran.
    EXPECT_EQ(Log.Entries, (std::vector<std::string>{"before " + Folder / "second name.txt"}));

    Log.Entries.clear();
    Edit->SetReadOnly(true);
    Click(Edit->Button(), 5, 5);
    KeyDown(Edit, VK_DOWN, {ssAlt});
    EXPECT_TRUE(Log.Entries.empty()) << "a read-only edit ignores its button and its click key";
}

TEST_F(KitFilenameEditTest, DroppedFilesAreTakenWholeAndOnlyTheFirstWithoutMultiSelect) {
    // The name has 3 + 300 + 4 = 307 characters, more than a 255-character buffer or MAX_PATH
    // would hold.
    const AnsiString Long = "C:\\" + AnsiString(300, 'n') + ".txt";
    const std::vector<AnsiString> Names{"C:\\one.txt", "C:\\two.txt", Long};
    auto* Edit = Place();
    Edit->Perform(WM_DROPFILES, reinterpret_cast<WPARAM>(MakeDrop(Names)));
    EXPECT_EQ(Edit->FileName(), "C:\\one.txt");
    // Without ofAllowMultiSelect the first name goes into the text, and the list stays empty
    // although three names were dropped.
    EXPECT_EQ(Edit->FileList()->Count(), 0);

    Edit->SetDialogOptions(Edit->DialogOptions() + TOpenOptions{ofAllowMultiSelect});
    Edit->Perform(WM_DROPFILES, reinterpret_cast<WPARAM>(MakeDrop(Names)));
    EXPECT_EQ(Edit->FileName(), "C:\\one.txt");
    ASSERT_EQ(Edit->FileList()->Count(), 3);
    EXPECT_EQ(Edit->FileList()->Strings(2), Long) << "a name longer than 255 characters arrives whole";

    Edit->SetDialogOptions(Edit->DialogOptions() - TOpenOptions{ofAllowMultiSelect});
    // Taking the option away empties the list immediately, before any further drop.
    EXPECT_EQ(Edit->FileList()->Count(), 0);
    Edit->Perform(WM_DROPFILES, reinterpret_cast<WPARAM>(MakeDrop({Long})));
    EXPECT_EQ(Edit->FileName(), Long);
    // One drop gives one event, however many names it carries.
    EXPECT_EQ(Log.Entries, (std::vector<std::string>{"dropped", "dropped", "dropped"}));
}

TEST_F(KitFilenameEditTest, TheDialogKeepsItsSettingsAndHistoryAcrossKinds) {
    auto* Edit = Place();
    EXPECT_EQ(Edit->DialogTitle(), "Browse");
    EXPECT_EQ(Edit->Filter(), "All files (*.*)|*.*");
    EXPECT_EQ(Edit->DialogOptions(), TOpenOptions{ofHideReadOnly});
    Edit->HistoryList()->Add("C:\\old\\");
    Edit->SetFilter("Programs|*.exe");
    Edit->SetInitialDir("C:\\tools\\");
    // The array is indexed by the kind itself, so its order must follow the values of
    // TFileDialogKind.
    const char* ClassNames[] = {"TOpenDialog", "TSaveDialog", "TOpenPictureDialog", "TSavePictureDialog"};
    for (TFileDialogKind Kind : {dkSave, dkOpenPicture, dkSavePicture, dkOpen}) {
        // A new kind means a dialog object of another class, so the filter, folder, title and
        // history have to be carried over on each change.
        Edit->SetDialogKind(Kind);
        EXPECT_STREQ(Edit->Dialog()->ClassName(), ClassNames[Kind]);
        EXPECT_EQ(Edit->HistoryList()->Text(), "C:\\old\\\r\n");
        EXPECT_EQ(Edit->Filter(), "Programs|*.exe");
        EXPECT_EQ(Edit->InitialDir(), "C:\\tools\\");
        EXPECT_EQ(Edit->DialogTitle(), "Browse");
    }
}

TEST_F(KitFilenameEditTest, TypingInOneEditOfAGroupClearsTheOthers) {
    auto* First = Place(10);
    auto* Second = Place(40);
    auto* Alone = Place(70);
    First->SetName("First");
    Second->SetName("Second");
    Alone->SetName("Alone");
    for (auto* Edit : {First, Second, Alone})
        Edit->SetText("C:\\x.txt");
    First->SetGroupIndex(1);
    Second->SetGroupIndex(1);
    // The key press itself triggers the clearing. It is sent without a character message, so the
    // first edit's own text stays as it was, and the edit without a group index is not touched.
    KeyDown(First, 'A');
    EXPECT_EQ(First->Text(), "C:\\x.txt");
    EXPECT_EQ(Second->Text(), "");
    EXPECT_EQ(Alone->Text(), "C:\\x.txt");
}

TEST_F(KitFilenameEditTest, ButtonSeparatorAndDisabledLook) {
    auto* Edit = Place();
    Edit->SetText("C:\\a.txt");
    EXPECT_GE(Edit->ButtonWidth(), 20);
    EXPECT_FALSE(Edit->StoresButtonWidth());
    Pump();
    // The 4 takes off both borders, and the 2 moves from client to window coordinates: a 21-pixel
    // button in the 200-pixel edit starts at 200 - 21 - 4 + 2 = 177.
    const int ButtonLeft = Edit->Width() - Edit->ButtonWidth() - 4 + 2; // the holder inside the 2-pixel border
    auto Surface = PaintControl(Edit);
    // The separator is two columns wide, face colour first and highlight next to it.
    EXPECT_EQ(Surface->Pixel(ButtonLeft, 8), ColorToRGB(clBtnFace));
    EXPECT_EQ(Surface->Pixel(ButtonLeft + 1, 8), ColorToRGB(clBtnHighlight));

    Edit->SetDisabledColor(clYellow);
    Edit->SetEnabled(false);
    EXPECT_FALSE(Edit->Button()->Enabled());
    Pump();
    auto Disabled = PaintControl(Edit);
    // Five pixels left of the button is inside the text field but well beyond the end of the short
    // text, so the background colour shows there.
    EXPECT_EQ(Disabled->Pixel(ButtonLeft - 5, 15), ColorToRGB(clYellow));
}

TEST_F(KitFilenameEditTest, TheEllipsisGlyphHoldsThreeDots) {
    auto* Edit = Place();
    Edit->SetGlyphKind(gkEllipsis);
    TBitmap* Glyph = Edit->Glyph();
    ASSERT_EQ(Glyph->Width(), Edit->ButtonWidth() - 6);
    ASSERT_EQ(Glyph->Height(), 4);
    // Turns the glyph's second row into a string with one character per pixel, so a failure shows
    // the dot pattern. At width 15 the dots cover columns 1-2, 6-7 and 11-12.
    std::string Row;
    for (int X = 0; X < Glyph->Width(); ++X)
        Row += Glyph->Canvas()->Pixels(X, 1) == clBlack ? '#' : '.';
    EXPECT_EQ(Row, ".##...##...##..") << "width 15: gap 3, first dot at 1";
    // Assigning a glyph makes the kind gkCustom, even when it is the very bitmap the edit drew for
    // itself.
    Edit->SetGlyph(Glyph);
    EXPECT_EQ(Edit->GlyphKind(), gkCustom);
    EXPECT_FALSE(Edit->StoresButtonWidth());
}
