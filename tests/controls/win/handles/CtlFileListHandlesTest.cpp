// A hundred readings of a folder with programs and sub-folders, each painted with an item selected, leave no
// icon or other handle behind: the entries' own icons go with them and each painting's selected-state icon is
// released.
#include "controls/CtlFilSys.h"
#include "platform/core/Files.h"
#include "tests/platform/win/TestHost.h"

#include <gtest/gtest.h>

using namespace testhost;

namespace {

TEST(CtlFileListHandles, AHundredReadingsLeakNoHandle) {
    THost Host;
    TTempFolder Folder;
    const AnsiString SavedDir = GetCurrentDir();
    for (const char* Name : {"page.htm", "style.css", "tool.exe", "link.lnk"})
        Folder.Write(Name, "x");
    for (const char* Sub : {"images", "scripts"})
        ::CreateDirectoryA((Folder / Sub).c_str(), nullptr);
    {
        auto* List = new TCtlFileListBox(Host.Form());
        List->SetBounds(10, 10, 200, 200);
        List->SetParent(Host.Form());
        List->SetFileType({ftNormal, ftDirectory});
        List->SetDirectory(ExcludeTrailingBackslash(Folder.Path()));
        auto Cycle = [&] {
            List->ReadFileNames();
            List->SetItemIndex(0);
            PaintControl(List);
            List->Repaint();
        };
        Cycle(); // the shared icons of the file kinds are made once
        const THandleCensus Before;
        std::vector<HICON> Owned;
        for (int i = 0; i < 100; ++i) {
            Cycle();
            if (i == 0)
                for (int Item = 0; Item < List->Items()->Count(); ++Item)
                    if (List->FileInfo(Item).OwnsIcon)
                        Owned.push_back(List->FileInfo(Item).Icon);
        }
        const THandleCensus After;
        // The system's counters answer 0 under some systems; the icons of an early reading stand in for them.
        EXPECT_EQ(After.GdiObjects, Before.GdiObjects);
        EXPECT_EQ(After.UserObjects, Before.UserObjects);
        EXPECT_EQ(After.Graphics, Before.Graphics);
        EXPECT_EQ(After.Brushes, Before.Brushes);
        EXPECT_EQ(Owned.size(), 4u) << "the folders and the program and link files";
        for (HICON Icon : Owned) {
            ICONINFO Info{};
            EXPECT_FALSE(::GetIconInfo(Icon, &Info)) << "released by a later reading";
        }
        delete List;
    }
    ::SetCurrentDirectoryA(SavedDir.c_str());
}

} // namespace
