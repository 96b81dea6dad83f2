// The folder dialog driven through the dialog hook: the preselected folder, the status line, changes of the
// selection, a refused folder disabling OK, the chosen folder and cancelling.
#include "controls/KitBrowseFolder.h"

#include "platform/core/Files.h"
#include "platform/core/Strings.h"
#include "platform/win/DialogHook.h"
#include "tests/platform/win/TestHost.h"

#include <gtest/gtest.h>

#include <commctrl.h>
#include <shlobj.h>

#include <functional>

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

// The caption of the folder the dialog's tree has selected.
AnsiString SelectedFolderName(HWND Dialog) {
    const HWND Tree = ::FindWindowExA(Dialog, nullptr, WC_TREEVIEWA, nullptr);
    const auto Item = reinterpret_cast<HTREEITEM>(::SendMessageA(Tree, TVM_GETNEXTITEM, TVGN_CARET, 0));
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

// The shell's dialog reaches a folder once it has read the folders on the way, which under a busy system can
// take many turns of the queue and seconds; the request is repeated now and then in case the dialog was still
// filling its tree when it came.
void Select(HWND Dialog, const AnsiString& Path) {
    const AnsiString Name = ExtractFileName(ExcludeTrailingPathDelimiter(Path));
    for (int Turn = 0; Turn < 3000 && !SameText(SelectedFolderName(Dialog), Name); ++Turn) {
        if (Turn % 100 == 0)
            ::SendMessageA(Dialog, BFFM_SETSELECTIONA, TRUE, reinterpret_cast<LPARAM>(Path.c_str()));
        Pump();
        ::Sleep(10);
    }
    Pump();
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
            Select(Window, Second);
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

TEST_F(KitBrowseFolderTest, CancellingKeepsTheFolder) {
    Dialog->SetDirectory(Folder / "first");
    {
        TDialogHookScope Hook(Drive([](HWND Window) { ClickDialogButton(Window, IDCANCEL); }));
        EXPECT_FALSE(Dialog->Execute());
    }
    EXPECT_EQ(Dialog->Directory(), Folder / "first");
    EXPECT_EQ(Dialog->DisplayName(), "");
}
