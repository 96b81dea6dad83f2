// The one routine through which menus, toolbars, snippets and wizards put markup into a document's editor.
#pragma once

#include <string_view>

class TCustomSrcEdit;
class TIniFile;

// Replaces Editor's selection (or inserts at the caret) with Opening + selection + Closing, the tag case of
// Settings applied to the two markup texts, as one undoable edit. Nothing happens without an editor.
void InsertTag(TCustomSrcEdit* Editor, std::string_view Opening, std::string_view Closing, const TIniFile& Settings);
