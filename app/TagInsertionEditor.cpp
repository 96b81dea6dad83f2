// Tag insertion into an editor: the setting is read on every call, so a change in the settings dialog
// counts from the next insertion.
#include "app/TagInsertionEditor.h"

#include "app/TagInsertion.h"
#include "editor/SrcEdit.h"
#include "platform/core/Charset.h"
#include "platform/core/IniFiles.h"

void InsertTag(TCustomSrcEdit* Editor, std::string_view Opening, std::string_view Closing, const TIniFile& Settings) {
    const TTagCase Case = ReadTagCase(Settings);
    if (!Editor)
        return;
    Editor->SetSelText(TagInsertionText(Opening, Editor->SelText(), Closing, Case, SysLocale.CodePage));
}
