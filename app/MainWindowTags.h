// The main window's tags: the one tag insertion into the current document that menus, toolbars, snippets and
// wizards go through, the "Edit Palete" toolbar's fragments, the Tags menu and the script, special-symbol and
// smiley lists.
#pragma once

#include "platform/core/Types.h"

#include <memory>

class TBarCustomItem;
class TForm;
class TMTabSheet;
class TObject;
class TScriptCollection;
class TSmileyCollection;
class TSpecialCollection;
class TUiStringList;

// The tags' components and the collections of the insert lists, fields of the main window.
struct TTagComponents {
    // The script, special-symbol and smiley lists of the palette's Insert submenu.
    TUiStringList* UiComboBoxItem2 = nullptr;
    TUiStringList* UiStringList1 = nullptr;
    TUiStringList* UiStringList2 = nullptr;
    std::unique_ptr<TScriptCollection> Scripts;
    std::unique_ptr<TSpecialCollection> Specials;
    std::unique_ptr<TSmileyCollection> Smileys;
};

class TMainWindowTags {
public:
    // What the tags ask of the window.
    class THost {
    public:
        virtual TMTabSheet* ActiveDocument() = 0;

    protected:
        ~THost() = default;
    };

    TMainWindowTags(TForm& Window, TTagComponents& Parts, THost& Host);
    TMainWindowTags(const TMainWindowTags&) = delete;
    TMainWindowTags& operator=(const TMainWindowTags&) = delete;

    // The palette's submenus and fragments at the end of Items (the palette toolbar's), once the menu is built.
    void AddPalette(TBarCustomItem* Items);
    void LoadScripts();
    // The special symbols and smileys from their files, and all three lists filled.
    void LoadInsertLists();
    void FillScriptList();

    // Wraps the current document's selection in the two texts, the tag-case setting applied to their markup.
    void InsertTag(const AnsiString& Opening, const AnsiString& Closing);
    // A fixed fragment of the "Edit Palete" toolbar or the start and end tags of the Tags menu.
    void FragmentItemClick(TObject* Sender);
    // A Tags-menu item: its hint is the fragment, inserted in front of the selection.
    void SpecSymvolClick(TObject* Sender);
    // An entry of the script, special-symbol or smiley list.
    void InsertListClick(TObject* Sender);

private:
    TForm& fWindow;
    TTagComponents& fParts;
    THost& fHost;
};
