// The main window's stored state: the properties its form storage keeps in the settings file, the recent files
// and the favourites restored before the window shows and saved after the close was agreed, and the tips.
#pragma once

class TCustomTreeView;
class TForm;
class TKitFormStorage;
class TKitTipOfDay;
class TObject;
class TUiMRUList;

// The form storage and the tips, fields of the main window.
struct TStoredStateComponents {
    TKitFormStorage* FormStorage1 = nullptr;
    TKitTipOfDay* KitTipOfDay1 = nullptr;
};

class TMainWindowStoredState {
public:
    TMainWindowStoredState(TForm& Window, TStoredStateComponents& Parts);
    TMainWindowStoredState(const TMainWindowStoredState&) = delete;
    TMainWindowStoredState& operator=(const TMainWindowStoredState&) = delete;

    // The tips and the form storage, made with the window.
    void CreateTipsAndStorage();
    void LoadTips();
    // The tip-of-the-day window, asked for.
    void ShowTips();
    // The storage bound to the settings file of the program folder.
    void UseSettingsFile();
    // Bound once every component the list may name exists; the storage restores them and RecentFiles before the
    // window shows.
    void BindStoredProperties(TUiMRUList* RecentFiles);
    void RestorePlacement(TObject* Sender);
    void SavePlacement(TObject* Sender);
    // Nothing of the window was stored when it was restored: it starts at its default size, with its bars in their
    // default rows.
    bool FirstStart() const noexcept { return fFirstStart; }

private:
    // The side panel's favourites tree; null while the window has none.
    TCustomTreeView* FavouritesTree() const;

    TForm& fWindow;
    TStoredStateComponents& fParts;
    TUiMRUList* fRecentFiles = nullptr;
    // A favourites file that failed to load is kept as it is at exit.
    bool fFavouritesLoaded = false;
    bool fFirstStart = false;
};
