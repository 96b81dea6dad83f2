// A document tab and the editor that fills it.
#include "app/DocumentTab.h"

#include "editor/SrcEdit.h"

namespace {

constexpr int kDocumentImage = 26;

} // namespace

TMTabSheet::TMTabSheet(TComponent* AOwner) : TDocTabSheet(AOwner) {
    Editor = new TSrcEdit(AOwner);
    Editor->SetName("SrcEditTmp");
    Editor->SetParent(this);
    Editor->SetAlign(alClient);
    Editor->SetWantTabs(true);
    // No setting names it, so it holds whatever the settings give: Tab over several lines indents them.
    Editor->SetOptionFlag(eoTabIndent, true);
    Editor->Gutter()->SetShowLineNumbers(true);
    Editor->SetVisible(true);
    SetImageIndex(kDocumentImage);
}
