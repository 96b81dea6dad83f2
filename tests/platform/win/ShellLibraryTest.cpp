// What windows and pictures take from the shell library without loading it: the style for dropped files is the one
// the shell's own call sets, and the library's resources give its folder icon.
#include "platform/win/ShellLibrary.h"

#include "platform/core/ScopeGuard.h"

#include <gtest/gtest.h>

#include <shellapi.h>

namespace {

HWND NewWindow() {
    return ::CreateWindowExA(WS_EX_TOOLWINDOW, "STATIC", "", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr,
                             nullptr);
}

LONG_PTR ExStyle(HWND Window) {
    return ::GetWindowLongPtrA(Window, GWL_EXSTYLE);
}

TEST(ShellLibrary, DroppedFilesAreTakenWithTheStyleTheShellSets) {
    HWND Ours = NewWindow(), Shells = NewWindow();
    ASSERT_TRUE(Ours && Shells);
    const TScopeGuard Destroy([&] {
        ::DestroyWindow(Ours);
        ::DestroyWindow(Shells);
    });
    for (const bool Accept : {true, true, false, false, true}) {
        AcceptDroppedFiles(Ours, Accept);
        ::DragAcceptFiles(Shells, Accept);
        EXPECT_EQ(ExStyle(Ours), ExStyle(Shells)) << "accept " << Accept;
        EXPECT_EQ((ExStyle(Ours) & WS_EX_ACCEPTFILES) != 0, Accept);
        EXPECT_NE(ExStyle(Ours) & WS_EX_TOOLWINDOW, 0);
    }
}

TEST(ShellLibrary, ItsResourcesGiveTheFolderIcon) {
    ASSERT_NE(ShellResources(), nullptr);
    constexpr int FolderIcon = 4;
    const auto Icon =
        static_cast<HICON>(::LoadImageA(ShellResources(), MAKEINTRESOURCEA(FolderIcon), IMAGE_ICON, 16, 16, 0));
    EXPECT_NE(Icon, nullptr);
    ::DestroyIcon(Icon);
}

} // namespace
