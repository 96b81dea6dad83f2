// The main window's plug-ins: every library of the plugins folder becomes an item of the Plugins submenu, and
// choosing the item loads the library for one run and releases it again.
#pragma once

#include "platform/core/Types.h"

class TForm;
class TObject;

class TMainWindowPlugins {
public:
    explicit TMainWindowPlugins(TForm& Window);
    TMainWindowPlugins(const TMainWindowPlugins&) = delete;
    TMainWindowPlugins& operator=(const TMainWindowPlugins&) = delete;

    // Every library of the plugins folder in the order the file system lists them, each through LoadPlugin.
    void LoadPlugins();
    // Adds the library's item to the Plugins submenu.
    void LoadPlugin(const AnsiString& Path);
    // Runs the item's library with the object its type asks for: the window, its canvas, its menu bar or its
    // brush.
    void PluginClick(TObject* Sender);

private:
    TForm& fWindow;
};
