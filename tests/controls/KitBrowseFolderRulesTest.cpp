// The folder dialog's arithmetic: flags by options and shell version, roots, and each placement.
#include "controls/KitBrowseFolderRules.h"

#include <gtest/gtest.h>

// Checks the dialog's rules as pure functions of their arguments, with no dialog opened. Options
// and shell version combine into a flag word, a root gives a folder number, and a placement with
// the dialog's size and the screen facts gives the top left corner.
TEST(KitBrowseFolderRulesTest, OptionsGiveTheirFlagsWhenTheShellHasThem) {
    // An option the shell is too old for is left out silently: the first pair gives 0x44 at
    // 0x50000 but 0x04 at 0x40071, and the pair worth 0x4010 at 0x40071 gives 0 at 0x40070.
    struct Case {
        TOptionsDir Options;
        unsigned Shell;
        unsigned Expected;
    } Cases[] = {
        {{odStatusAvailable, odNewDialogStyle}, 0x50000, 0x44},
        {{odStatusAvailable, odNewDialogStyle}, 0x40071, 0x04},
        {{odBrowseForComputer, odOnlyPrinters}, 0x50000, 0x2000},
        {{odBrowseForComputer, odNoBelowDomain}, 0x40000, 0x1002},
        {{odIncludeFiles, odEditBox}, 0x40070, 0},
        {{odIncludeFiles, odEditBox}, 0x40071, 0x4010},
        {{odIncludeUrls, odShareable, odSystemAncestorsOnly, odFileSystemDirectoryOnly}, 0x50000, 0x8089},
        {{odOnlyDirectory}, 0x60000, 0},
    };
    for (const Case& C : Cases)
        EXPECT_EQ(BrowseFlags(C.Options, C.Shell), C.Expected) << std::hex << C.Expected;
}

TEST(KitBrowseFolderRulesTest, RootsNameTheirSpecialFolders) {
    EXPECT_EQ(RootFolderId(fdRootFolder), 0);
    EXPECT_EQ(RootFolderId(fdDesktop), 0);
    EXPECT_EQ(RootFolderId(fdRecycleBin), 0x0A);
    EXPECT_EQ(RootFolderId(fdMyComputer), 0x11);
    EXPECT_EQ(RootFolderId(fdPrograms), 0x02);
    EXPECT_EQ(RootFolderId(fdTemplates), 0x15);
}

TEST(KitBrowseFolderRulesTest, EachPlacementPutsTheDialogWhereItSays) {
    // The first rectangle is the work area, the second the form. For a 300x300 dialog the right
    // edge gives 1010 - 300 - 3 = 707, the bottom right 720 - 300 - 19 - 4 = 397 and the bottom
    // left 720 - 300 - 19 + 4 = 405.
    const TFolderPlacementFacts Facts{{10, 20, 1010, 720}, {100, 100, 501, 401}, 3, 4, 19};
    struct Case {
        TKitFolderPos Position;
        TPoint Expected;
    } Cases[] = {
        {TKitFolderPos::fpDefault, {0, 0}},
        {TKitFolderPos::fpScreenCenter, {350, 200}}, // not moved by the work area's origin
        {TKitFolderPos::fpFormCenter, {150, 100}},   // (401 - 300) div 2 = 50, (301 - 300) div 2 = 0
        {TKitFolderPos::fpTopLeft, {10, 20}},
        {TKitFolderPos::fpTopRight, {707, 20}},
        {TKitFolderPos::fpBottomLeft, {10, 405}},
        {TKitFolderPos::fpBottomRight, {707, 397}},
    };
    for (const Case& C : Cases)
        EXPECT_EQ(FolderDialogPosition(C.Position, 300, 300, Facts), C.Expected) << static_cast<int>(C.Position);
}
