// Flags, roots and placement of the folder dialog.
#include "controls/KitBrowseFolderRules.h"

namespace {

// Turns the folder dialog's settings into plain numbers: the BROWSEINFO flag word, the special
// folder id and the screen position. Flags and folder ids come from constant tables and positions
// from measurements the caller passes in, so nothing here calls the system or keeps state.
constexpr unsigned BifReturnOnlyFsDirs = 0x1;
constexpr unsigned BifDontGoBelowDomain = 0x2;
constexpr unsigned BifStatusText = 0x4;
constexpr unsigned BifReturnFsAncestors = 0x8;
constexpr unsigned BifEditBox = 0x10;
constexpr unsigned BifNewDialogStyle = 0x40;
constexpr unsigned BifBrowseIncludeUrls = 0x80;
constexpr unsigned BifBrowseForComputer = 0x1000;
constexpr unsigned BifBrowseForPrinter = 0x2000;
constexpr unsigned BifBrowseIncludeFiles = 0x4000;
constexpr unsigned BifShareable = 0x8000;

// Versions compare as plain numbers because the major part sits in the high bits: 0x50000 is above
// 0x40071 whatever the minor part.
constexpr unsigned Shell471 = 0x40071;
constexpr unsigned Shell5 = 0x50000;

// One option, the flag it adds and the lowest shell version that gets it; a minimum of 0 puts no
// limit on the version.
struct TFlagRule {
    TOptionsDirectory Option;
    unsigned Flag;
    unsigned MinimumShell;
};

// After the two that assign, in the order they are added.
constexpr TFlagRule AddedFlags[] = {
    {odNoBelowDomain, BifDontGoBelowDomain, 0},
    {odSystemAncestorsOnly, BifReturnFsAncestors, 0},
    {odFileSystemDirectoryOnly, BifReturnOnlyFsDirs, 0},
    {odStatusAvailable, BifStatusText, 0},
    {odIncludeFiles, BifBrowseIncludeFiles, Shell471},
    {odIncludeUrls, BifBrowseIncludeUrls, Shell5},
    {odEditBox, BifEditBox, Shell471},
    {odNewDialogStyle, BifNewDialogStyle, Shell5},
    {odShareable, BifShareable, Shell5},
};

// Indexed by TFromDirectory, so the order must follow that enum: fdRecycleBin is 1 and gives 0x0A,
// fdDesktopDirectory is 4 and gives 0x10.
constexpr int RootIds[] = {0x00, 0x0A, 0x03, 0x00, 0x10, 0x11, 0x14, 0x13, 0x12,
                           0x05, 0x04, 0x02, 0x08, 0x09, 0x0B, 0x07, 0x15};

} // namespace

unsigned BrowseFlags(TOptionsDir Options, unsigned ShellVersion) noexcept {
    unsigned Flags = 0;
    if (Options.Contains(odBrowseForComputer))
        Flags = BifBrowseForComputer;
    // Assigns rather than adds, so with both options set the printer flag replaces the computer
    // flag and 0x2000 remains.
    if (Options.Contains(odOnlyPrinters))
        Flags = BifBrowseForPrinter;
    // An option the shell is too old for is dropped silently. odStatusAvailable with
    // odNewDialogStyle gives 0x44 on 0x50000 but only 0x4 on 0x40000.
    for (const TFlagRule& Rule : AddedFlags)
        if (Options.Contains(Rule.Option) && ShellVersion >= Rule.MinimumShell)
            Flags |= Rule.Flag;
    return Flags;
}

int RootFolderId(TFromDirectory Root) noexcept {
    // A value beyond the table gives 0, the desktop, instead of reading past its end.
    return Root < std::size(RootIds) ? RootIds[Root] : 0;
}

TPoint FolderDialogPosition(TKitFolderPos Position, int Width, int Height,
                            const TFolderPlacementFacts& Facts) noexcept {
    const TRect& Work = Facts.WorkArea;
    switch (Position) {
    case TKitFolderPos::fpScreenCenter:
        return {(Work.Width() - Width) / 2, (Work.Height() - Height) / 2};
    case TKitFolderPos::fpFormCenter: {
        const TRect& Owner = Facts.OwnerWindow;
        // Centred over the owner in screen coordinates: an owner at 200 that is 800 wide puts a
        // 300 wide dialog at 200 + 250 = 450.
        return {Owner.Left + (Owner.Width() - Width) / 2, Owner.Top + (Owner.Height() - Height) / 2};
    }
    case TKitFolderPos::fpTopLeft:
        return {Work.Left, Work.Top};
    case TKitFolderPos::fpTopRight:
        return {Work.Right - Width - Facts.DlgFrameX, Work.Top};
    case TKitFolderPos::fpBottomLeft:
        return {Work.Left, Work.Bottom - Height - Facts.CaptionHeight + Facts.DlgFrameY};
    case TKitFolderPos::fpBottomRight:
        return {Work.Right - Width - Facts.DlgFrameX, Work.Bottom - Height - Facts.CaptionHeight - Facts.DlgFrameY};
    default:
        return {0, 0};
    }
}
