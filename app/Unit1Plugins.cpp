// The main window's plug-ins: every library of the plugins folder becomes an item of the Plugins submenu, and
// choosing the item loads the library for one run and releases it again.
#include "app/PluginLibrary.h"
#include "app/ProgramFolder.h"
#include "app/Unit1.h"

#include "platform/core/Files.h"
#include "toolbars/BarItem.h"
#include "toolbars/BarToolbar.h"
#include "toolbars/UiItems.h"

namespace {

constexpr char kPluginsMenu[] = "UiSubmenuItem3";
constexpr char kNotIdentified[] = "dll not identifi ";

} // namespace

void TMainForm::LoadPlugins() {
    const AnsiString Folder = ProgramFolder() + "plugins\\";
    WIN32_FIND_DATAA Found{};
    HANDLE Search = ::FindFirstFileA((Folder + "*.plu").c_str(), &Found);
    if (Search == INVALID_HANDLE_VALUE)
        return;
    do
        if ((Found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) == 0)
            LoadPlugin(Folder + Found.cFileName);
    while (::FindNextFileA(Search, &Found));
    ::FindClose(Search);
}

void TMainForm::LoadPlugin(const AnsiString& Path) {
    AnsiString Caption;
    {
        TPluginLibrary Library(Path);
        if (!Library.Loaded())
            return;
        auto Name = reinterpret_cast<TPluginTextProc>(Library.Export("PluginName"));
        if (Name) {
            try {
                Caption = PluginCaptionOfText(Library.CallText(Name));
            } catch (const EPluginFault& E) {
                MessageDlg(E.Message(), mtError, {mbOK});
                return;
            }
        }
    }
    // A library without a name (or with an empty one) could not be told apart in the menu.
    if (Caption.empty()) {
        ShowMessage(kNotIdentified);
        return;
    }
    TBarCustomItem* Plugins = MenuItem(kPluginsMenu);
    if (!Plugins)
        return;
    auto* Item = new TUiItem(this);
    Item->SetCaption(Caption);
    Item->SetHint(Path);
    Item->OnClick = {this, &TMainForm::PluginClick};
    Plugins->Add(Item);
    Plugins->SetEnabled(true);
}

void TMainForm::PluginClick(TObject* Sender) {
    const auto* Item = As<TBarCustomItem>(Sender);
    if (!Item)
        return;
    const AnsiString Path = Item->Hint();
    TPluginLibrary Library(Path);
    if (!Library.Loaded())
        return;
    auto Exec = reinterpret_cast<TPluginExecProc>(Library.Export("PluginExec"));
    auto Type = reinterpret_cast<TPluginTextProc>(Library.Export("PluginType"));
    if (!Exec || !Type)
        return;
    try {
        // The type is asked once: a library answering differently on a second call changes nothing here.
        void* Object = nullptr;
        switch (PluginKindOfText(Library.CallText(Type))) {
        case TPluginKind::pkForm:
            Object = static_cast<TMainForm*>(this);
            break;
        case TPluginKind::pkCanvas:
            Object = Canvas();
            break;
        case TPluginKind::pkMenu:
            Object = Menu;
            break;
        case TPluginKind::pkBrush:
            Object = Canvas()->Brush();
            break;
        case TPluginKind::pkNil:
            break;
        case TPluginKind::pkNone:
            return;
        }
        Library.CallExec(Exec, Object);
    } catch (const EPluginFault& E) {
        MessageDlg(E.Message() + "\nThe editor goes on; save your documents.", mtError, {mbOK});
    }
}
