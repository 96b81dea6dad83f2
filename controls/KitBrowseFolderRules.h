// The arithmetic of the folder dialog: which browse flags its options give on a shell version, which folder
// id a root stands for, and where each placement puts the dialog.
#pragma once

#include "platform/core/Types.h"

enum TOptionsDirectory : std::uint8_t {
    odBrowseForComputer,
    odOnlyPrinters,
    odNoBelowDomain,
    odSystemAncestorsOnly,
    odFileSystemDirectoryOnly,
    odStatusAvailable,
    odIncludeFiles,
    odIncludeUrls,
    odEditBox,
    odNewDialogStyle,
    odShareable,
    odOnlyDirectory
};
using TOptionsDir = TSet<TOptionsDirectory>;

enum TFromDirectory : std::uint8_t {
    fdRootFolder,
    fdRecycleBin,
    fdControlPanel,
    fdDesktop,
    fdDesktopDirectory,
    fdMyComputer,
    fdFonts,
    fdNetHood,
    fdNetWork,
    fdPersonal,
    fdPrinters,
    fdPrograms,
    fdRecent,
    fdSendTo,
    fdStartMenu,
    fdStartup,
    fdTemplates
};

// Scoped: fpDefault is also a font pitch.
enum class TKitFolderPos : std::uint8_t {
    fpDefault,
    fpScreenCenter,
    fpFormCenter,
    fpTopLeft,
    fpTopRight,
    fpBottomLeft,
    fpBottomRight
};

// The BROWSEINFO flags; ShellVersion has the major version in its high 16 bits and the minor in the low 16.
unsigned BrowseFlags(TOptionsDir Options, unsigned ShellVersion) noexcept;
// The special folder id of a root; 0 is the desktop (no root list is fetched).
int RootFolderId(TFromDirectory Root) noexcept;

struct TFolderPlacementFacts {
    TRect WorkArea;
    TRect OwnerWindow;
    int DlgFrameX = 0;     // SM_CXDLGFRAME
    int DlgFrameY = 0;     // SM_CYDLGFRAME
    int CaptionHeight = 0; // SM_CYCAPTION
};

// The screen position of a dialog whose client area is Width by Height.
TPoint FolderDialogPosition(TKitFolderPos Position, int Width, int Height, const TFolderPlacementFacts& Facts) noexcept;
