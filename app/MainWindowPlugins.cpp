// The main window's Plugins submenu and the runs of its libraries.
#include "app/MainWindowPlugins.h"

#include "app/NamedComponents.h"
#include "app/PluginLibrary.h"
#include "app/ProgramFolder.h"
#include "platform/win/Dialogs.h"
#include "platform/win/Forms.h"
#include "toolbars/BarToolbar.h"
#include "toolbars/UiItems.h"

namespace {

constexpr char kPluginsMenu[] = "UiSubmenuItem3";
constexpr char kNotIdentified[] = "dll not identifi ";

} // namespace

TMainWindowPlugins::TMainWindowPlugins(TForm& Window) : fWindow(Window) {}

void TMainWindowPlugins::LoadPlugins() {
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

void TMainWindowPlugins::LoadPlugin(const AnsiString& Path) {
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
    TBarCustomItem* Plugins = MenuItemOf(fWindow, kPluginsMenu);
    if (!Plugins)
        return;
    auto* Item = new TUiItem(&fWindow);
    Item->SetCaption(Caption);
    Item->SetHint(Path);
    Item->OnClick = {this, &TMainWindowPlugins::PluginClick};
    Plugins->Add(Item);
    Plugins->SetEnabled(true);
}

void TMainWindowPlugins::PluginClick(TObject* Sender) {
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
            // The window as the object it is: the main window's address, whatever its class adds to the form.
            Object = dynamic_cast<void*>(&fWindow);
            break;
        case TPluginKind::pkCanvas:
            Object = fWindow.Canvas();
            break;
        case TPluginKind::pkMenu:
            Object = As<TBarCustomToolbar>(fWindow.FindComponent("Menu"));
            break;
        case TPluginKind::pkBrush:
            Object = fWindow.Canvas()->Brush();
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
