// Applies the stored editor settings to one document's editor; the main window calls it for a new document
// and at every page change, so each editor follows the file as it is then.
#pragma once

class TCustomSrcEdit;
class TIniFile;
struct TEditorSettings;

void ApplyEditorSettings(TCustomSrcEdit* Editor, const TIniFile& Settings);
void ApplyEditorSettings(TCustomSrcEdit* Editor, const TEditorSettings& Settings);
