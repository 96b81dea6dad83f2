// The folder dialog driven through the dialog hook: the preselected folder, the status line, changes of the
// selection, a refused folder disabling OK, the chosen folder and cancelling.
#include "controls/KitBrowseFolder.h"

#include "platform/core/Files.h"
#include "platform/core/ScopeGuard.h"
#include "platform/core/Strings.h"
#include "platform/win/DialogHook.h"
#include "tests/platform/win/TestHost.h"

#include <gtest/gtest.h>

#include <commctrl.h>
#include <shlobj.h>

#include <algorithm>
#include <functional>
#include <vector>

using namespace testhost;

namespace {

constexpr int StatusLine = 14147;

class TProbeDialog : public TKitBrowseForFolderDialog {
public:
    using TKitBrowseForFolderDialog::TKitBrowseForFolderDialog;
    void NoticeSelection(const AnsiString& Path) { SelectionChanged(Path); }
};

class TFolderLog : public TObject {
public:
    std::vector<std::string> Changes;
    AnsiString Refused;
    void Change(TObject*, const AnsiString& Directory) { Changes.push_back(Directory); }
    void Accept(TObject*, const AnsiString& Folder, bool& Accept) { Accept = Folder != Refused; }
};

AnsiString WithoutSlash(const AnsiString& Path) {
    return ExcludeTrailingPathDelimiter(Path);
}

TDialogTestHook Drive(std::function<void(HWND)> Body) {
    return {.Answer = {}, .Drive = [Body](const TDialogCall& Call, HWND Window, int) {
                EXPECT_EQ(Call.Kind, dkBrowseFolder);
                Body(Window);
                if (::IsWindow(Window) && ::IsWindowVisible(Window))
                    ClickDialogButton(Window, IDCANCEL);
            }};
}

HWND TreeOf(HWND Dialog) {
    return ::FindWindowExA(Dialog, nullptr, WC_TREEVIEWA, nullptr);
}

AnsiString ItemCaption(HWND Tree, HTREEITEM Item) {
    char Text[MAX_PATH] = {};
    TVITEMA Query{};
    Query.mask = TVIF_TEXT;
    Query.hItem = Item;
    Query.pszText = Text;
    Query.cchTextMax = sizeof Text;
    if (!Tree || !Item || !::SendMessageA(Tree, TVM_GETITEMA, 0, reinterpret_cast<LPARAM>(&Query)))
        return {};
    return Text;
}

HTREEITEM TreeItem(HWND Tree, HTREEITEM From, UINT Relation) {
    return reinterpret_cast<HTREEITEM>(::SendMessageA(Tree, TVM_GETNEXTITEM, Relation, reinterpret_cast<LPARAM>(From)));
}

// The caption of the folder the dialog's tree has selected.
AnsiString SelectedFolderName(HWND Dialog) {
    const HWND Tree = TreeOf(Dialog);
    return Tree ? ItemCaption(Tree, TreeItem(Tree, nullptr, TVGN_CARET)) : AnsiString();
}

// The folder names of a path, drive first.
std::vector<AnsiString> PathNames(const AnsiString& Path) {
    std::vector<AnsiString> Names;
    for (std::size_t From = 0; From < Path.size();) {
        const std::size_t Slash = std::min(Path.find('\\', From), Path.size());
        if (Slash > From)
            Names.push_back(Path.substr(From, Slash - From));
        From = Slash + 1;
    }
    return Names;
}

// Moves the dialog's selection to Path as a user clicking through its tree would: up from wherever the shell's
// own preselection got to (it reads its way there at the system's pace, and under Wine it sometimes stops short)
// to a folder on Path, then down through the folders still missing.
void SelectFolder(HWND Dialog, const AnsiString& Path) {
    ASSERT_TRUE(PumpUntil([&] { return !SelectedFolderName(Dialog).empty(); })) << "the dialog selected nothing";
    const HWND Tree = TreeOf(Dialog);
    const std::vector<AnsiString> Names = PathNames(Path);
    HTREEITEM Item = TreeItem(Tree, nullptr, TVGN_CARET);
    std::size_t Depth = Names.size();
    while (Item && Depth == Names.size()) {
        const AnsiString Caption = ItemCaption(Tree, Item);
        for (std::size_t Index = Names.size(); Index-- > 0 && Depth == Names.size();)
            if (SameText(Names[Index], Caption))
                Depth = Index;
        if (Depth == Names.size())
            Item = TreeItem(Tree, Item, TVGN_PARENT);
    }
    ASSERT_NE(Item, nullptr) << "the dialog's selection is off the path " << Path;
    while (++Depth < Names.size()) {
        ::SendMessageA(Tree, TVM_EXPAND, TVE_EXPAND, reinterpret_cast<LPARAM>(Item));
        Item = TreeItem(Tree, Item, TVGN_CHILD);
        while (Item && !SameText(ItemCaption(Tree, Item), Names[Depth]))
            Item = TreeItem(Tree, Item, TVGN_NEXT);
        ASSERT_NE(Item, nullptr) << "no folder " << Names[Depth] << " on the way to " << Path;
    }
    ::SendMessageA(Tree, TVM_SELECTITEM, TVGN_CARET, reinterpret_cast<LPARAM>(Item));
    EXPECT_TRUE(PumpUntil([&] { return SameText(SelectedFolderName(Dialog), Names.back()); }));
}

class KitBrowseFolderTest : public ::testing::Test {
protected:
    THost Host;
    TTempFolder Folder;
    TFolderLog Log;
    TProbeDialog* Dialog = nullptr;

    void SetUp() override {
        ForceDirectories(Folder / "first");
        ForceDirectories(Folder / "second");
        Dialog = new TProbeDialog(Host.Form());
        Dialog->SetTitle("Select Site Work Directory");
        Dialog->OnChange = {&Log, &TFolderLog::Change};
        Dialog->OnAcceptChange = {&Log, &TFolderLog::Accept};
    }
};

} // namespace

TEST_F(KitBrowseFolderTest, TheChosenFolderIsReturned) {
    const AnsiString Second = Folder / "second";
    Dialog->SetDirectory(Folder / "first");
    {
        TDialogHookScope Hook(Drive([&](HWND Window) {
            EXPECT_EQ(Dialog->DialogWindow(), Window);
            SelectFolder(Window, Second);
            ClickDialogButton(Window, IDOK);
        }));
        EXPECT_TRUE(Dialog->Execute());
    }
    EXPECT_EQ(WithoutSlash(Dialog->Directory()), Second);
    EXPECT_TRUE(Dialog->DisplayName().ends_with("second")) << Dialog->DisplayName();
    EXPECT_EQ(Dialog->DialogWindow(), nullptr) << "the window is forgotten after the run";
}

// The shell's selection-change notices are raised by the test, since the system's dialog sends them at its own
// pace; what the component does with them shows in the real dialog.
TEST_F(KitBrowseFolderTest, ARefusedFolderDisablesOkForThatSelectionOnlyAndTheStatusLineFollows) {
    Log.Refused = Folder / "first";
    std::vector<bool> OkEnabled;
    std::vector<std::string> Status;
    {
        TDialogHookScope Hook(Drive([&](HWND Window) {
            Log.Changes.clear(); // the shell's own notice of its first selection
            for (const char* Name : {"first", "second"}) {
                Dialog->NoticeSelection(Folder / Name);
                OkEnabled.push_back(::IsWindowEnabled(::GetDlgItem(Window, IDOK)));
                Status.push_back(DialogItemText(Window, StatusLine));
            }
            Dialog->SetStatusText("Pick a folder");
            Dialog->NoticeSelection(Folder / "first");
            Status.push_back(DialogItemText(Window, StatusLine));
            ClickDialogButton(Window, IDCANCEL);
        }));
        EXPECT_FALSE(Dialog->Execute());
    }
    EXPECT_EQ(OkEnabled, (std::vector<bool>{false, true}));
    EXPECT_EQ(Status, (std::vector<std::string>{Folder / "first", Folder / "second", "Pick a folder"}))
        << "a fixed status text is shown unchanged";
    EXPECT_EQ(Log.Changes, (std::vector<std::string>{Folder / "first", Folder / "second", Folder / "first"}));
}

// As in the program, where the application has a main form, whose canvas measures nothing while it does not paint.
TEST_F(KitBrowseFolderTest, WithAMainFormTheStatusLineShowsTheFolderAndALongOneShortenedWithNothingReported) {
    TExceptionLog Reported;
    TApplicationTestAccess::SetMainForm(Host.Form());
    const TScopeGuard NoMainForm([] { TApplicationTestAccess::SetMainForm(nullptr); });
    const AnsiString Deep = Folder / (AnsiString(120, 'w') + "\\last");
    ForceDirectories(Deep);
    Dialog->SetDirectory(Folder / "first");
    std::vector<std::string> Status;
    {
        TDialogHookScope Hook(Drive([&](HWND Window) {
            for (const AnsiString& Path : {Folder / "first", Deep}) {
                SelectFolder(Window, Path);
                Status.push_back(DialogItemText(Window, StatusLine));
            }
            ClickDialogButton(Window, IDCANCEL);
        }));
        EXPECT_FALSE(Dialog->Execute());
    }
    EXPECT_EQ(Reported.Seen, std::vector<std::string>{});
    ASSERT_EQ(Status.size(), 2u);
    EXPECT_EQ(Status[0], Folder / "first");
    EXPECT_LT(Status[1].size(), Deep.size()) << Status[1];
    EXPECT_NE(Status[1].find("..."), std::string::npos) << Status[1];
    EXPECT_TRUE(Status[1].ends_with("\\last")) << Status[1];
}

TEST_F(KitBrowseFolderTest, CancellingKeepsTheFolder) {
    Dialog->SetDirectory(Folder / "first");
    {
        TDialogHookScope Hook(Drive([](HWND Window) { ClickDialogButton(Window, IDCANCEL); }));
        EXPECT_FALSE(Dialog->Execute());
    }
    EXPECT_EQ(Dialog->Directory(), Folder / "first");
    EXPECT_EQ(Dialog->DisplayName(), "");
}
