// The file-system controls: the file list reading a folder (mask parts, folders first, shared and own icons,
// paths applied, double click into a folder, its frame), long and short path names, and the directory tree
// (folders read as they open, the nearest existing folder, its icons beside the shell's, missing drives, UNC
// paths, its file list, renaming, drives coming and going, drives of kinds left out).
#include "controls/CtlFilSys.h"
#include "controls/CtlFilSysImages.h"
#include "controls/CtlLFName.h"

#include "platform/core/Files.h"
#include "platform/core/Strings.h"
#include "platform/win/DialogHook.h"
#include "tests/platform/win/TestHost.h"

#include <shellapi.h>

#include <gtest/gtest.h>

using namespace testhost;

namespace {

// Paths are compared without regard to case, as Windows treats file names; a folder asked for as
// beta may come back as Beta.
bool SameFileName(const AnsiString& A, const AnsiString& B) {
    return ::lstrcmpiA(A.c_str(), B.c_str()) == 0;
}

std::vector<AnsiString> ItemsOf(TCustomListControl* List) {
    std::vector<AnsiString> Result;
    for (int i = 0; i < List->Items()->Count(); ++i)
        Result.push_back(List->Items()->Get(i));
    return Result;
}

// Puts the process's current folder back (the controls change it), before the test's folders go.
class TCurrentDirScope {
public:
    TCurrentDirScope() : fSaved(GetCurrentDir()) {}
    ~TCurrentDirScope() { ::SetCurrentDirectoryA(fSaved.c_str()); }
    TCurrentDirScope(const TCurrentDirScope&) = delete;
    TCurrentDirScope& operator=(const TCurrentDirScope&) = delete;

private:
    AnsiString fSaved;
};

class CtlFileListTest : public ::testing::Test {
public:
    THost Host;
    TTempFolder Folder;
    // Declared after Folder and so destroyed before it: the process leaves the temporary folder
    // first, since Windows does not remove a folder that is a process's current one.
    TCurrentDirScope KeepCurrentDir;

    CtlFileListTest() {
        // Two files each of .txt, .htm and .exe serve the mask and icon tests. The names are
        // written out of order and in mixed case, so the lists expected below show a sort that
        // ignores case.
        for (const char* Name : {"b.txt", "A.htm", "c.htm", "d.txt", "one.exe", "two.exe"})
            Folder.Write(Name, "x");
        ::CreateDirectoryA((Folder / "sub").c_str(), nullptr);
        Folder.Write("sub\\inner.txt", "x");
    }

    TCtlFileListBox* Place() {
        auto* List = new TCtlFileListBox(Host.Form());
        List->SetBounds(10, 10, 200, 200);
        List->SetParent(Host.Form());
        List->HandleNeeded();
        List->SetDirectory(ExcludeTrailingBackslash(Folder.Path()));
        return List;
    }
    static int IndexOf(TCtlFileListBox* List, const char* Name) { return List->Items()->IndexOf(Name); }
};

} // namespace

TEST_F(CtlFileListTest, ListsTheMaskPartsOnceWithFoldersFirst) {
    auto* List = Place();
    struct TCase {
        const char* Mask;
        TFileType Type;
        std::vector<AnsiString> Expected;
    };
    // A.htm fits both *.htm and a* but is listed once, and b.txt stands between A.htm and c.htm
    // because the order runs over all parts together. The folder sub appears only with
    // ftDirectory, and no entry for the parent folder is expected.
    const TCase Cases[] = {
        {"*.*", {ftNormal}, {"A.htm", "b.txt", "c.htm", "d.txt", "one.exe", "two.exe"}},
        {"*.htm;a*;*.txt", {ftNormal}, {"A.htm", "b.txt", "c.htm", "d.txt"}},
        {"*.*", {ftNormal, ftDirectory}, {"sub", "A.htm", "b.txt", "c.htm", "d.txt", "one.exe", "two.exe"}},
        {"*.*", {ftDirectory}, {"sub"}},
        {"*.zip", {ftNormal}, {}},
    };
    for (const TCase& Case : Cases) {
        List->SetFileType(Case.Type);
        List->SetMask(Case.Mask);
        EXPECT_EQ(ItemsOf(List), Case.Expected) << Case.Mask;
        for (int i = 0; i < List->Items()->Count(); ++i)
            EXPECT_EQ(List->FileInfo(i).Name, List->Items()->Get(i)) << "records stay beside their items";
    }
}

TEST_F(CtlFileListTest, FilesOfAKindShareTheirIconWhileProgramsAndFoldersHaveTheirOwn) {
    auto* List = Place();
    List->SetFileType({ftNormal, ftDirectory});
    const TCtlFileInfo& B = List->FileInfo(IndexOf(List, "b.txt"));
    const TCtlFileInfo& D = List->FileInfo(IndexOf(List, "d.txt"));
    const TCtlFileInfo& One = List->FileInfo(IndexOf(List, "one.exe"));
    const TCtlFileInfo& Two = List->FileInfo(IndexOf(List, "two.exe"));
    const TCtlFileInfo& Sub = List->FileInfo(IndexOf(List, "sub"));
    // Asserted before comparing, as two missing icons would be equal too.
    ASSERT_NE(B.Icon, nullptr);
    EXPECT_EQ(B.Icon, D.Icon);
    EXPECT_FALSE(B.OwnsIcon);
    ASSERT_NE(One.Icon, nullptr);
    EXPECT_NE(One.Icon, Two.Icon);
    EXPECT_TRUE(One.OwnsIcon);
    EXPECT_TRUE(Sub.IsDir);
    EXPECT_TRUE(Sub.OwnsIcon);

    // A re-read releases the icons the entries owned, the folder's too; the shared ones stay.
    const HICON OldFolderIcon = Sub.Icon, OldProgramIcon = One.Icon, SharedIcon = B.Icon;
    // The references above may point at records this call replaces, so the three handles were
    // copied out first and only they are used from here on.
    List->ReadFileNames();
    // GetIconInfo fails for a destroyed icon and so tells which handles are still alive. Where it
    // succeeds it creates two bitmaps that the caller has to delete.
    ICONINFO Info{};
    EXPECT_FALSE(::GetIconInfo(OldFolderIcon, &Info));
    EXPECT_FALSE(::GetIconInfo(OldProgramIcon, &Info));
    ASSERT_TRUE(::GetIconInfo(SharedIcon, &Info));
    ::DeleteObject(Info.hbmColor);
    ::DeleteObject(Info.hbmMask);

    List->SetShowGlyphs(false);
    List->ReadFileNames();
    EXPECT_EQ(List->FileInfo(0).Icon, nullptr) << "no icons without glyphs";
}

TEST_F(CtlFileListTest, ApplyingAPathSelectsANameSetsAMaskOrRefusesAMissingFile) {
    auto* List = Place();
    // One method covers a path to a file, a path ending in a mask, and a path into another folder:
    // it goes to the folder, then selects the name or takes the mask.
    List->ApplyFilePath(Folder / "c.htm");
    EXPECT_EQ(List->FileName(), "c.htm");
    EXPECT_EQ(List->FilePath(), Folder / "c.htm");

    List->ApplyFilePath(Folder / "*.txt");
    EXPECT_EQ(List->Mask(), "*.txt");
    EXPECT_EQ(ItemsOf(List), (std::vector<AnsiString>{"b.txt", "d.txt"}));

    // Caught by hand rather than with EXPECT_THROW, because the message with the full path is
    // checked as well.
    try {
        List->ApplyFilePath(Folder / "missing.txt");
        ADD_FAILURE() << "no exception";
    } catch (const EInOutError& E) {
        EXPECT_EQ(E.Message(), "The " + (Folder / "missing.txt") + " file does not exist");
    }

    // The mask is still *.txt from the step above, and inner.txt fits it.
    List->ApplyFilePath(Folder / "sub\\inner.txt");
    EXPECT_TRUE(SameFileName(List->Directory(), Folder / "sub"));
    EXPECT_EQ(List->FileName(), "inner.txt");
}

TEST_F(CtlFileListTest, ADoubleClickOnAFolderGoesIntoIt) {
    auto* List = Place();
    List->SetFileType({ftNormal, ftDirectory});
    List->SetItemIndex(IndexOf(List, "sub"));
    const TRect Item = List->ItemRect(List->ItemIndex());
    DoubleClick(List, Item.Left + 30, Item.Top + 2);
    EXPECT_TRUE(SameFileName(List->Directory(), Folder / "sub"));
    EXPECT_EQ(ItemsOf(List), std::vector<AnsiString>{"inner.txt"});
}

TEST_F(CtlFileListTest, TheTextLeavesRoomForTheIconWithGlyphs) {
    auto* List = Place();
    List->SetColor(0xFFFFFF);
    List->Font()->SetColor(0x000000);
    // Green fill, white control colour and black text keep three things apart: what was not drawn,
    // what was cleared, and the text.
    TDibSurface Surface(200, 20, 0x00FF00);
    // The first column of item 0 holding text pixels, as the item is drawn.
    auto FirstInk = [&] {
        Surface.Fill(0x00FF00);
        // The record Windows sends the owner of a list, filled in by hand and delivered straight
        // to the control, so the item is drawn into the test surface instead of the window. The
        // item state stays 0, neither selected nor focused, so the text takes the font's black.
        DRAWITEMSTRUCT Item{};
        Item.CtlType = ODT_LISTBOX;
        Item.itemID = static_cast<UINT>(List->Items()->IndexOf("b.txt"));
        Item.itemAction = ODA_DRAWENTIRE;
        Item.hwndItem = List->Handle();
        Item.hDC = Surface.DC();
        Item.rcItem = {0, 0, 200, 20};
        List->Perform(CN_DRAWITEM, 0, reinterpret_cast<LPARAM>(&Item));
        // Goes through the columns from the left, one pixel wide each, and stops at the first with
        // a black pixel; -1 means no text was drawn, which the lower bound on Plain catches.
        for (int X = 0; X < 200; ++X)
            if (Surface.CountColor(Rect(X, 0, X + 1, 20), 0x000000) > 0)
                return X;
        return -1;
    };
    List->SetShowGlyphs(false);
    const int Plain = FirstInk();
    // The text begins at x 2, but a letter's first ink can lie a little further in, hence a range
    // of 2 to 5.
    EXPECT_GE(Plain, 2);
    EXPECT_LT(Plain, 6) << "2 pixels in";
    List->SetShowGlyphs(true);
    const int WithGlyphs = FirstInk();
    EXPECT_EQ(Surface.CountColor(Rect(0, 0, 24, 20), 0x00FF00), 0) << "the icon column cleared as well";
    // With Plain at 3 the text has to start at 27. Black inside the first 24 columns gives -1,
    // which cannot equal Plain and fails.
    EXPECT_EQ(WithGlyphs >= 24 ? WithGlyphs - 24 : -1, Plain) << "the same text 24 pixels further right";
}

TEST_F(CtlFileListTest, TheFrameIsPaintedInPlaceOfTheBorder) {
    auto* List = Place();
    List->SetColor(0xFFFFFF);
    List->SetFrameColor(0x0000FF);
    List->SetFrameVisible(true);
    Pump();
    auto Surface = PaintControl(List, 0x00FF00);
    EXPECT_EQ(Surface->Pixel(0, 100), 0x0000FF);
    EXPECT_EQ(Surface->Pixel(1, 100), 0xFFFFFF) << "the border erased in the control's colour";
    // fsLowered brings its own system colours, so the red frame colour no longer shows.
    List->SetFrameStyle(fsLowered);
    Surface = PaintControl(List, 0x00FF00);
    EXPECT_EQ(Surface->Pixel(0, 100), SysColorToRGB(clBtnShadow));
}

TEST(CtlLongNames, ShortAndLongFormsOfAPath) {
    TTempFolder Folder;
    const AnsiString Long = Folder / "A Rather Long Folder Name";
    ASSERT_TRUE(::CreateDirectoryA(Long.c_str(), nullptr));
    // Only the way back is checked, since the short form depends on the volume; it goes into the
    // message for a failure.
    const AnsiString Short = ToShortPath(Long);
    EXPECT_TRUE(SameFileName(ToLongPath(Short), Long)) << Short;
    EXPECT_EQ(LongNameOf("C:"), "C:");
    EXPECT_EQ(LongNameOf("C:\\"), "C:\\");
    EXPECT_EQ(ToLongPath("C:\\"), "C:\\");
    // Parts that are not there keep their text.
    EXPECT_TRUE(SameFileName(ToLongPath(Short + "\\missing\\file.txt"), Long + "\\missing\\file.txt"));
    EXPECT_EQ(ToShortPath(Folder / "missing"), Folder / "missing");
}

namespace {

// The drawing of one image of a list over white and over black, so that what its mask leaves out shows too.
std::vector<TColor> ImagePixels(HIMAGELIST List, int Index) {
    int Width = 0, Height = 0;
    ::ImageList_GetIconSize(List, &Width, &Height);
    // A masked-out pixel reads white in the first pass and black in the second, an opaque white
    // one white in both, so the two differ. The passes follow each other in one vector, row by
    // row.
    std::vector<TColor> Pixels;
    for (const TColor Background : {clWhite, clBlack}) {
        TDibSurface Surface(Width, Height, Background);
        ::ImageList_Draw(List, Index, Surface.DC(), 0, 0, ILD_NORMAL);
        ::GdiFlush();
        // GDI may hold drawing calls back in a batch, so the flush has to come before pixels are
        // read.
        for (int Y = 0; Y < Height; ++Y)
            for (int X = 0; X < Width; ++X)
                Pixels.push_back(Surface.Pixel(X, Y));
    }
    return Pixels;
}

// The shell's small icon of a path, drawn as above.
std::vector<TColor> ShellIconPixels(const AnsiString& Path, UINT ExtraFlags) {
    // With SHGFI_SYSICONINDEX the call returns the system's image list and puts the icon's index
    // in iIcon. That list belongs to the system and must not be destroyed here.
    SHFILEINFOA Info{};
    const auto Shells = reinterpret_cast<HIMAGELIST>(
        ::SHGetFileInfoA(Path.c_str(), 0, &Info, sizeof(Info), SHGFI_SYSICONINDEX | SHGFI_SMALLICON | ExtraFlags));
    return ImagePixels(Shells, Info.iIcon);
}

AnsiString WindowsFolder() {
    char Windows[MAX_PATH] = {};
    ::GetWindowsDirectoryA(Windows, sizeof(Windows));
    return IncludeTrailingBackslash(Windows);
}

// A tree whose drives are the test's to choose.
class TTestDirectoryTree : public TCtlDirectoryTree {
public:
    using TCtlDirectoryTree::TCtlDirectoryTree;
    // Bit 0 stands for A, so bit 2 is C. A test can change the mask and then tell the tree with a
    // device message.
    unsigned Drives = 1u << 2; // C:
    // The qualified call goes past the override below to the base class's own mask, so a test can
    // read what the tree would use without the made-up drives.
    unsigned SystemDriveMask() { return TCtlDirectoryTree::GetDriveMask(); }

protected:
    unsigned GetDriveMask() override { return Drives; }
};

class CtlDirectoryTreeTest : public ::testing::Test {
public:
    THost Host;
    TTempFolder Folder;
    TCurrentDirScope KeepCurrentDir;
    int Changes = 0;
    void Changed(TObject*, TTreeNode*) { ++Changes; }

    CtlDirectoryTreeTest() {
        // The tree starts on the current drive's root; the test's drive is C:.
        ::SetCurrentDirectoryA(Folder.Path().c_str());
        // Parents stand before their children because CreateDirectory makes one level at a time.
        // The temporary folder has to lie on C:, the only drive the tree is given at first.
        for (const char* Sub : {"alpha", "alpha\\deep", "Beta", "Beta\\inner", "Beta\\inner\\leaf"})
            ::CreateDirectoryA((Folder / Sub).c_str(), nullptr);
    }

    // OnChange is attached before the window is made, so changes raised while it starts up may be
    // counted; a test that uses Changes sets it to 0 first.
    TTestDirectoryTree* Place() {
        auto* Tree = new TTestDirectoryTree(Host.Form());
        Tree->SetBounds(10, 10, 250, 300);
        Tree->SetParent(Host.Form());
        Tree->OnChange = {this, &CtlDirectoryTreeTest::Changed};
        Tree->HandleNeeded();
        return Tree;
    }
    // Direct children only. A level not yet read shows as a single child named ":", a name no
    // folder can have, which gives the node its expand button.
    static std::vector<AnsiString> ChildTexts(TTreeNode* Node) {
        std::vector<AnsiString> Result;
        for (TTreeNode* Child = Node->GetFirstChild(); Child; Child = Child->GetNextSibling())
            Result.push_back(Child->Text());
        return Result;
    }
    static std::vector<AnsiString> RootPaths(TCtlDirectoryTree* Tree) {
        std::vector<AnsiString> Result;
        for (TTreeNode* Node = Tree->Items()->GetFirstNode(); Node; Node = Node->GetNextSibling())
            Result.push_back(TCtlDirectoryTree::NodeData(Node)->Path);
        return Result;
    }
};

} // namespace

// The plain folder and the fixed drive are the shell library's own icons: they must be the very pictures the shell
// shows for a folder and a fixed drive, closed and open.
TEST(CtlFolderIcons, ThePlainIconsAreThePicturesTheShellShows) {
    // Without a fixed C: the drive cases would compare with the icon of another kind of drive.
    ASSERT_EQ(::GetDriveTypeA("C:\\"), static_cast<UINT>(DRIVE_FIXED));
    TFolderIcons Icons;
    struct TCase {
        int Index;
        AnsiString Path;
        UINT ExtraFlags;
    };
    const TCase Cases[] = {
        {TFolderIcons::ClosedFolder, WindowsFolder(), 0},
        {TFolderIcons::OpenFolder, WindowsFolder(), SHGFI_OPENICON},
        {TFolderIcons::FixedDrive, "C:\\", 0},
        {TFolderIcons::FixedDrive, "C:\\", SHGFI_OPENICON},
    };
    for (const TCase& Case : Cases)
        EXPECT_EQ(ImagePixels(Icons.Handle(), Case.Index), ShellIconPixels(Case.Path, Case.ExtraFlags))
            << Case.Path << " " << Case.ExtraFlags;
}

TEST_F(CtlDirectoryTreeTest, SettingTheFolderReadsTheLevelsOnTheWayAndFallsBackToAnExistingOne) {
    auto* Tree = Place();
    EXPECT_EQ(Tree->Directory(), "C:") << "the current drive's root at start";
    EXPECT_EQ(Tree->Drive(), 'C');

    struct TCase {
        AnsiString Wanted;
        AnsiString Expected;
    };
    const TCase Cases[] = {
        {Folder / "alpha\\deep", Folder / "alpha\\deep"},
        {Folder / "alpha\\gone\\further", Folder / "alpha"}, // a deleted folder gives way to its nearest ancestor
        {Folder / "beta", Folder / "Beta"},
    };
    // The cases run on one tree in this order; the last leaves Beta selected, which the checks
    // below start from.
    for (const TCase& Case : Cases) {
        Tree->SetDirectory(Case.Wanted);
        EXPECT_TRUE(SameFileName(Tree->Directory(), Case.Expected)) << Tree->Directory();
    }
    TTreeNode* BetaNode = Tree->Selected();
    EXPECT_EQ(ChildTexts(BetaNode->Parent()), (std::vector<AnsiString>{"alpha", "Beta"})) << "read, in order";
    ASSERT_EQ(ChildTexts(BetaNode), std::vector<AnsiString>{"inner"}) << "the selected folder's level read";
    TTreeNode* Inner = BetaNode->GetFirstChild();
    EXPECT_EQ(ChildTexts(Inner), std::vector<AnsiString>{":"}) << "leaf not read before inner opens";
    Inner->Expand(false);
    EXPECT_EQ(ChildTexts(Inner), std::vector<AnsiString>{"leaf"});

    Changes = 0;
    Tree->SetDirectory(UpperCase(Folder / "beta"));
    EXPECT_EQ(Changes, 0) << "the folder already selected, in another case";
    // A UNC path that no drive maps is ignored, while a missing drive letter raises an exception
    // in a later test.
    Tree->SetDirectory("\\\\nosuchserver\\share\\dir");
    EXPECT_EQ(Changes, 0) << "an unmapped UNC path";
    EXPECT_TRUE(SameFileName(Tree->Directory(), Folder / "Beta"));
}

// The folder a new window starts on shows closed, with an expand button when it has sub-folders; opening it, or
// setting a folder below it, shows its sub-folders, each with an expand button where it has sub-folders in turn.
TEST_F(CtlDirectoryTreeTest, TheStartFolderShowsItsSubFoldersWhenItOpens) {
    for (const char* Sub : {"Beta\\second", "Beta\\second\\sub"})
        ::CreateDirectoryA((Folder / Sub).c_str(), nullptr);
    auto* Tree = Place();
    for (bool OpenFirst : {true, false}) {
        SCOPED_TRACE(OpenFirst ? "opened" : "a folder below it set");
        Tree->SetDirectory(Folder / "Beta");
        // The new window builds the nodes again, so both rounds find Beta closed although the
        // first one opened it; the node is fetched only afterwards.
        Tree->RecreateWnd(); // starts on the folder it had
        TTreeNode* Beta = Tree->Selected();
        ASSERT_TRUE(SameFileName(TCtlDirectoryTree::NodeData(Beta)->Path, Folder / "Beta\\"));
        EXPECT_FALSE(Beta->Expanded());
        EXPECT_TRUE(Beta->HasChildren()) << "it can be opened";
        if (OpenFirst)
            Beta->Expand(false);
        else
            Tree->SetDirectory(Folder / "Beta\\inner");
        EXPECT_TRUE(Beta->Expanded());
        ASSERT_EQ(ChildTexts(Beta), (std::vector<AnsiString>{"inner", "second"}));
        EXPECT_EQ(ChildTexts(Beta->GetLastChild()), std::vector<AnsiString>{":"}) << "second can be opened";
        // Opening Beta alone leaves inner unread, with its placeholder; selecting inner reads its
        // level as well and shows leaf.
        EXPECT_EQ(ChildTexts(Beta->GetFirstChild()), std::vector<AnsiString>{OpenFirst ? ":" : "leaf"});
        Tree->SetDirectory(Folder / "alpha");
    }
    Tree->SetDirectory(Folder / "alpha\\deep");
    Tree->RecreateWnd();
    EXPECT_FALSE(Tree->Selected()->HasChildren()) << "a start folder without sub-folders has nothing to open";
}

// A folder and a drive show the shell's icon for them, closed and open: the plain folder's for a folder without a
// desktop.ini and the fixed drive's, both the tree's own without asking the shell, and the one a desktop.ini names
// for a folder that has one, asked of the shell and kept once for all the folders that show it.
TEST_F(CtlDirectoryTreeTest, EachFolderShowsTheShellsIconForIt) {
    // Two folders name the same icon, so the last check can see whether the tree keeps it once.
    for (const char* Custom : {"custom", "custom2"}) {
        ::CreateDirectoryA((Folder / Custom).c_str(), nullptr);
        Folder.Write(AnsiString(Custom) + "\\desktop.ini",
                     "[.ShellClassInfo]\r\nIconResource=C:\\windows\\system32\\shell32.dll,12\r\n"
                     "IconFile=C:\\windows\\system32\\shell32.dll\r\nIconIndex=12\r\n");
    }
    auto* Tree = Place();
    Tree->SetDirectory(Folder / "alpha");
    TTreeNode* Level = Tree->Selected()->Parent();
    ASSERT_EQ(ChildTexts(Level), (std::vector<AnsiString>{"alpha", "Beta", "custom", "custom2"}));
    const auto Images = reinterpret_cast<HIMAGELIST>(::SendMessageA(Tree->Handle(), TVM_GETIMAGELIST, TVSIL_NORMAL, 0));
    ASSERT_NE(Images, nullptr);
    struct TCase {
        TTreeNode* Node;
        int OwnClosed; // the tree's own plain icon, or -1 for one asked of the shell
        int OwnOpen;
    };
    TTreeNode* Custom = Level->GetFirstChild()->GetNextSibling()->GetNextSibling();
    const TCase Cases[] = {
        {Tree->Items()->GetFirstNode(), TFolderIcons::FixedDrive, TFolderIcons::FixedDrive},
        {Level->GetFirstChild(), TFolderIcons::ClosedFolder, TFolderIcons::OpenFolder},
        {Level->GetFirstChild()->GetNextSibling(), TFolderIcons::ClosedFolder, TFolderIcons::OpenFolder},
        {Custom, -1, -1},
        {Custom->GetNextSibling(), -1, -1},
    };
    for (const TCase& Case : Cases) {
        const AnsiString Path = TCtlDirectoryTree::NodeData(Case.Node)->Path;
        // Pictures are compared, not indexes: the tree's list and the shell's are different lists,
        // where the same picture may have different numbers.
        EXPECT_EQ(ImagePixels(Images, Case.Node->ImageIndex()), ShellIconPixels(Path, 0)) << Path;
        EXPECT_EQ(ImagePixels(Images, Case.Node->SelectedIndex()), ShellIconPixels(Path, SHGFI_OPENICON)) << Path;
        // The right picture is not enough for a plain folder or drive: the index must also be the
        // tree's fixed one, so no second copy of the picture is in use.
        if (Case.OwnClosed >= 0) {
            EXPECT_EQ(Case.Node->ImageIndex(), Case.OwnClosed) << Path;
            EXPECT_EQ(Case.Node->SelectedIndex(), Case.OwnOpen) << Path;
        }
    }
    // Without this the custom folders could pass with the plain picture, if the shell showed that
    // for them too.
    EXPECT_NE(ImagePixels(Images, Custom->ImageIndex()), ImagePixels(Images, TFolderIcons::ClosedFolder))
        << "the folder with its own icon";
    EXPECT_EQ(Custom->ImageIndex(), Custom->GetNextSibling()->ImageIndex()) << "one icon of the shell, kept once";
}

TEST_F(CtlDirectoryTreeTest, AFolderOnAMissingDriveIsRefused) {
    auto* Tree = Place();
    char Missing = 0;
    for (char Letter = 'Q'; Letter >= 'D' && !Missing; --Letter)
        if (!(::GetLogicalDrives() & (1u << (Letter - 'A'))))
            Missing = Letter;
    ASSERT_NE(Missing, 0);
    const AnsiString Path = AnsiString(1, Missing) + ":\\nothing\\here";
    try {
        Tree->SetDirectory(Path);
        ADD_FAILURE() << "no exception";
    } catch (const EInOutError& E) {
        EXPECT_EQ(E.Message(), "The " + Path + " directory does not exist");
    }
    EXPECT_EQ(Tree->Directory(), "C:");
}

TEST_F(CtlDirectoryTreeTest, TheFileListAndTheLabelFollowTheSelectedFolder) {
    auto* Tree = Place();
    auto* List = new TCtlFileListBox(Host.Form());
    List->SetParent(Host.Form());
    List->SetBounds(300, 10, 150, 150);
    auto* Label = new TLabel(Host.Form());
    Label->SetParent(Host.Form());
    // A label that sizes itself would grow with its text and never need to shorten it.
    Label->SetAutoSize(false);
    Label->SetBounds(300, 200, 400, 20);
    Folder.Write("Beta\\page.htm", "x");
    Tree->SetFileList(List);
    Tree->SetDirLabel(Label);
    EXPECT_EQ(List->DirTree(), Tree);
    Tree->SetDirectory(Folder / "Beta");
    EXPECT_TRUE(SameFileName(List->Directory(), Folder / "Beta"));
    EXPECT_EQ(ItemsOf(List), std::vector<AnsiString>{"page.htm"});
    EXPECT_TRUE(SameFileName(Label->Caption(), Folder / "Beta")) << "fits whole";
    // The whole path does not fit in 60 pixels. The folder has not changed, so the label is
    // refreshed by hand.
    Label->SetWidth(60);
    Tree->UpdateDirLabel();
    EXPECT_NE(Label->Caption().find("..."), AnsiString::npos) << Label->Caption();

    // The tree must drop its pointer here, or the next change of folder would reach a freed list.
    delete List;
    EXPECT_EQ(Tree->FileList(), nullptr);
    Tree->SetDirectory(Folder / "alpha"); // no list to follow any more
}

TEST_F(CtlDirectoryTreeTest, RenamingAFolderMovesItAndRefusesBadNames) {
    auto* Tree = Place();
    Tree->SetReadOnly(false);
    Tree->SetDirectory(Folder / "alpha");
    TTreeNode* Node = Tree->Selected();
    int Messages = 0;
    AnsiString Shown;
    // Answers each message box in the test's place, so a refusal does not wait for a user; it
    // counts the boxes and keeps the last text.
    TDialogHookScope Hook({.Answer = [&](TDialogCall& Call) -> std::optional<int> {
                               ++Messages;
                               Shown = Call.Text;
                               return IDOK;
                           },
                           .Drive = {}});
    // Renames as a user does: opens the label's edit box, replaces its text and accepts it, as
    // EndEdit(false) means not cancelled. An ASSERT that fails here leaves only the lambda, and
    // the test goes on.
    auto Rename = [&](const char* Name) {
        ASSERT_TRUE(Node->EditText());
        const auto Edit = reinterpret_cast<HWND>(::SendMessageA(Tree->Handle(), TVM_GETEDITCONTROL, 0, 0));
        ASSERT_NE(Edit, nullptr);
        ::SetWindowTextA(Edit, Name);
        Node->EndEdit(false);
        Pump();
    };
    // Each name holds a character Windows forbids in names: backslash, colon, slash, question
    // mark. Each costs one message, four in all.
    for (const char* Bad : {"..\\escaped", "x:y", "a/b", "what?"}) {
        Rename(Bad);
        EXPECT_EQ(Node->Text(), "alpha") << Bad;
        EXPECT_TRUE(DirectoryExists(Folder / "alpha")) << Bad;
    }
    EXPECT_EQ(Messages, 4);
    EXPECT_EQ(Shown, InvalidFolderNameMessage);
    EXPECT_FALSE(DirectoryExists(Folder / "escaped"));

    Rename("Beta");
    EXPECT_EQ(Node->Text(), "alpha") << "a name that is taken";
    EXPECT_EQ(Messages, 5);

    // The node stays the same object; its text, the folder on disk with deep inside it, and the
    // tree's directory all change together.
    Rename("gamma");
    EXPECT_EQ(Node->Text(), "gamma");
    EXPECT_TRUE(DirectoryExists(Folder / "gamma\\deep"));
    EXPECT_TRUE(SameFileName(Tree->Directory(), Folder / "gamma"));
    Node->Expand(false);
    EXPECT_TRUE(SameFileName(TCtlDirectoryTree::NodeData(Node->GetFirstChild())->Path, Folder / "gamma\\deep\\"))
        << "the folders below carry the new path";

    EXPECT_FALSE(Tree->Items()->GetFirstNode()->EditText()) << "drives cannot be renamed";
}

TEST_F(CtlDirectoryTreeTest, DrivesThatComeAndGoAreTakenInAndDropped) {
    auto* Tree = Place();
    unsigned Others = ::GetLogicalDrives() & ~(1u << 2) & ~0x3u; // neither A, B nor C
    if (!Others)
        GTEST_SKIP() << "no second drive";
    // __builtin_ctz gives the position of the lowest set bit and is undefined for 0, so the skip
    // has to come first. With D and E present Others is 0x18, the lowest bit is 3, and Second is
    // D.
    const char Second = static_cast<char>('A' + __builtin_ctz(Others));
    const AnsiString SecondRoot = AnsiString(1, Second) + ":\\";
    // The mask changes first; the message to the form then makes the tree read it again and add
    // the new root.
    Tree->Drives |= 1u << (Second - 'A');
    ::SendMessageA(Host->Handle(), WM_DEVICECHANGE, 0x8000, 0); // a device arrived
    EXPECT_EQ(RootPaths(Tree), (std::vector<AnsiString>{"C:\\", SecondRoot}));

    // Now C: itself goes, the drive the tree started on.
    Tree->Drives = 1u << (Second - 'A');
    ::SendMessageA(Host->Handle(), WM_DEVICECHANGE, 0x8004, 0); // one went
    EXPECT_EQ(RootPaths(Tree), std::vector<AnsiString>{SecondRoot});
    EXPECT_EQ(Tree->KnownDrives(), 1u << (Second - 'A'));
}

TEST_F(CtlDirectoryTreeTest, TheDrivesOfKindsNotWantedAreLeftOut) {
    auto* Tree = Place();
    // These are the machine's real drives, so the filter is checked against the base class's mask
    // and not the one the test tree makes up.
    const unsigned All = ::GetLogicalDrives();
    unsigned Fixed = 0;
    for (char Letter = 'A'; Letter <= 'Z'; ++Letter)
        if ((All & (1u << (Letter - 'A'))) && SystemDriveType(Letter) == DRIVE_FIXED)
            Fixed |= 1u << (Letter - 'A');
    ASSERT_NE(Fixed, 0u);
    struct TCase {
        TDriveTypes Types;
        unsigned Expected;
    };
    // The types set at the start take in every drive; the second set leaves the fixed ones out.
    // With C fixed and D a CD drive, All is 0xC, Fixed is 0x4, and 0x8 is left.
    const TCase Cases[] = {
        {Tree->DriveTypes(), All},
        {{dtUnknown, dtFloppy, dtNetwork, dtCDROM, dtRAM}, All & ~Fixed},
    };
    for (const TCase& Case : Cases) {
        Tree->SetDriveTypes(Case.Types);
        EXPECT_EQ(Tree->SystemDriveMask(), Case.Expected);
    }
}

TEST(CtlDriveComboBox, ListsTheDrivesOfItsTypesWithTheirVolumeNames) {
    THost Host;
    auto* Combo = new TCtlDriveComboBox(Host.Form());
    Combo->SetParent(Host.Form());
    Combo->SetBounds(10, 10, 200, 22);
    Combo->HandleNeeded();
    std::vector<char> Fixed;
    for (int i = 0; i < 26; ++i)
        if ((::GetLogicalDrives() & (1u << i)) &&
            ::GetDriveTypeA((AnsiString(1, static_cast<char>('A' + i)) + ":\\").c_str()) == DRIVE_FIXED)
            Fixed.push_back(static_cast<char>('a' + i));
    ASSERT_FALSE(Fixed.empty());
    for (char Letter : Fixed) {
        const int Index = [&] {
            // rfind with position 0 looks only at the beginning, so this asks whether the item
            // starts with, say, "c: ".
            for (int i = 0; i < Combo->Items()->Count(); ++i)
                if (Combo->Items()->Get(i).rfind(AnsiString(1, Letter) + ": ", 0) == 0)
                    return i;
            return -1;
        }();
        EXPECT_GE(Index, 0) << Letter << " listed as \"" << Letter << ": volume\"";
    }
    EXPECT_EQ(Combo->Drive(), static_cast<char>(std::tolower(static_cast<unsigned char>(GetCurrentDir()[0]))))
        << "the current drive chosen";

    Combo->SetDrive(static_cast<char>(std::toupper(static_cast<unsigned char>(Fixed.front()))));
    EXPECT_EQ(Combo->Drive(), Fixed.front());
    Combo->SetTextCase(tcUpperCase);
    Combo->HandleNeeded();
    EXPECT_TRUE(std::isupper(static_cast<unsigned char>(Combo->Items()->Get(0)[0])));

    Combo->SetDriveTypes({dtCDROM});
    Combo->HandleNeeded();
    // Two characters of the item, such as d:, and a backslash make the root GetDriveType wants.
    // Without a CD drive the list is empty and there is nothing to check.
    for (int i = 0; i < Combo->Items()->Count(); ++i)
        EXPECT_EQ(::GetDriveTypeA((Combo->Items()->Get(i).substr(0, 2) + "\\").c_str()),
                  static_cast<UINT>(DRIVE_CDROM));

    Combo->SetColor(0xFFFFFF);
    Combo->SetFrameColor(0x0000FF);
    Combo->SetFrameVisible(true);
    auto Surface = PaintControl(Combo, 0x00FF00);
    EXPECT_EQ(Surface->Pixel(0, 11), 0x0000FF) << "framed as the framed combo";
    // No mouse-leave comes in between, so the flag can only be cleared by the exit.
    Combo->Perform(CM_MOUSEENTER);
    Combo->Perform(CM_EXIT);
    EXPECT_FALSE(Combo->MouseOver()) << "losing the focus clears the mouse flag too";
}

TEST(CtlDirectoryListBox, ShowsTheFolderItsAncestorsAndItsSubFoldersAndGoesIntoOne) {
    THost Host;
    TTempFolder Folder;
    TCurrentDirScope KeepCurrentDir;
    for (const char* Sub : {"outer", "outer\\Zeta", "outer\\alpha"})
        ::CreateDirectoryA((Folder / Sub).c_str(), nullptr);
    Folder.Write("outer\\alpha\\page.htm", "x");
    auto* List = new TCtlDirectoryListBox(Host.Form());
    List->SetParent(Host.Form());
    List->SetBounds(10, 10, 200, 300);
    auto* Files = new TCtlFileListBox(Host.Form());
    Files->SetParent(Host.Form());
    Files->SetBounds(220, 10, 150, 150);
    List->SetFileList(Files);
    List->HandleNeeded();

    List->SetDirectory(Folder / "outer\\gone\\deeper");
    EXPECT_TRUE(SameFileName(List->Directory(), Folder / "outer")) << "the nearest existing folder";
    const std::vector<AnsiString> Items = ItemsOf(List);
    // Guards the step back from the end below. The root, outer and its two sub-folders are
    // certain; how many levels lie between depends on where the temporary folder is.
    ASSERT_GE(Items.size(), 4u);
    EXPECT_EQ(Items.front(), "C:\\");
    EXPECT_EQ(std::vector<AnsiString>(Items.end() - 3, Items.end()),
              (std::vector<AnsiString>{"outer", "alpha", "Zeta"}))
        << "the folder, then its sub-folders in order";
    EXPECT_EQ(List->Items()->Get(List->ItemIndex()), "outer") << "the folder itself chosen";
    EXPECT_TRUE(SameFileName(List->ItemPath(static_cast<int>(Items.size()) - 2), Folder / "outer\\alpha"));

    List->SetItemIndex(static_cast<int>(Items.size()) - 2);
    const TRect Item = List->ItemRect(List->ItemIndex());
    DoubleClick(List, Item.Left + 40, Item.Top + 2);
    EXPECT_TRUE(SameFileName(List->Directory(), Folder / "outer\\alpha"));
    EXPECT_TRUE(SameFileName(Files->Directory(), Folder / "outer\\alpha")) << "the file list follows";
    EXPECT_EQ(ItemsOf(Files), std::vector<AnsiString>{"page.htm"});

    EXPECT_EQ(Files->DirList(), List);
    // Moves the list away first, so that finding it in alpha again shows that the file list pulled
    // it there through their link.
    List->SetDirectory(Folder.Path());
    Files->ApplyFilePath(Folder / "outer\\alpha\\page.htm");
    EXPECT_TRUE(SameFileName(List->Directory(), Folder / "outer\\alpha")) << "a path applied to the file list";
    EXPECT_EQ(Files->FileName(), "page.htm");

    // Runs only where Q: is free. Unlike the tree, this list raises nothing for a missing drive:
    // it empties itself, and the file list keeps the folder it had.
    if (!(::GetLogicalDrives() & (1u << ('Q' - 'A')))) {
        List->SetDirectory("Q:\\no\\drive");
        EXPECT_EQ(List->Items()->Count(), 0) << "not even the root: an empty list";
        EXPECT_TRUE(SameFileName(Files->Directory(), Folder / "outer\\alpha")) << "the file list stays";
    }
}
