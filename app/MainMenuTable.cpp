// The main window's menu tree.
#include "app/MainMenuTable.h"

namespace {

// Holds the File and Edit menus as constant rows. A row names its parent by component name, and an
// empty parent puts it on the menu bar: RTP1 hangs under Import1 and Import1 under FileMenu, which
// gives File, Import, RTF. Renaming an entry that has children means changing the Parent of each
// child row too.
constexpr TMenuEntry kEntries[] = {
    {"", "FileMenu", "&File"},
    {"FileMenu", "New1", "New"},
    {"FileMenu", "Open1", "Open"},
    {"FileMenu", "Reopen1", "Reopen"},
    {"FileMenu", "Save1", "Save"},
    {"FileMenu", "SaveAs1", "Save As..."},
    {"FileMenu", "Saveall1", "Save all"},
    {"FileMenu", "Reload1", "Reload"},
    {"FileMenu", "OpenFileDir1", "Open File Folder"},
    {"FileMenu", "Import1", "Import"},
    {"Import1", "RTP1", "RTF"},
    {"FileMenu", "Export1", "Export"},
    {"Export1", "ExporttoRTF1", "RTF"},
    {"FileMenu", "SendtoMail1", "Send as Email"},
    {"FileMenu", "Print1", "Print"},
    {"FileMenu", "PrintSetup1", "Print Setup..."},
    {"FileMenu", "Setting1", "Setting"},
    {"Setting1", "UiItem1", "Programm"},
    {"Setting1", "UiSubmenuItem1", "Theme"},
    {"Setting1", "AutoCorrectPreferences1", "AutoCorrect"},
    {"FileMenu", "Close1", "Close"},
    {"FileMenu", "Closeall1", "Close all"},
    {"FileMenu", "Exit1", "Exit"},
    {"", "Edit1", "&Edit"},
    {"Edit1", "Undo1", "Undo"},
    {"Edit1", "Redo1", "Redo"},
    {"Edit1", "Cut1", "Cut"},
    {"Edit1", "Copy1", "Copy"},
    {"Edit1", "Paste1", "Paste"},
    {"Edit1", "Delete1", "Delete"},
    {"Edit1", "SelectAll1", "Select all"},
};

} // namespace

// The span refers to the static array itself, so it stays valid for the whole run and its length
// follows the table.
std::span<const TMenuEntry> MainMenuEntries() {
    return kEntries;
}
