// The main window's commands by the component name of their menu item. Each group of commands keeps its table
// beside its handlers; the menu is built from every table, and items without a command stay disabled.
#pragma once

#include <span>
#include <string_view>

class TMainForm;
class TObject;

struct TMenuCommand {
    std::string_view Name;
    void (TMainForm::*Handler)(TObject*);
};

std::span<const TMenuCommand> FileMenuCommands();
std::span<const TMenuCommand> EditMenuCommands();
std::span<const TMenuCommand> TagsMenuCommands();
std::span<const TMenuCommand> TextMenuCommands();
std::span<const TMenuCommand> SearchMenuCommands();
std::span<const TMenuCommand> ExternalProgramsMenuCommands();
std::span<const TMenuCommand> SettingsMenuCommands();
std::span<const TMenuCommand> SpellMenuCommands();
std::span<const TMenuCommand> PrintMenuCommands();
std::span<const TMenuCommand> NewDocumentMenuCommands();
std::span<const TMenuCommand> WizardsMenuCommands();
std::span<const TMenuCommand> ViewMenuCommands();
std::span<const TMenuCommand> PicturesMenuCommands();
