// The main window's New Document wizard: a new tab started from the skeleton of the chosen kind, or from the
// template file previewed, with the highlighter of that kind.
#include "app/MainMenuCommands.h"
#include "app/NewDocumentDialog.h"
#include "app/NewDocumentKinds.h"
#include "app/Unit1.h"

#include "editor/SrcEdit.h"
#include "platform/core/DateTime.h"
#include "platform/win/StdCtrls.h"

namespace {

constexpr TMenuCommand kNewDocumentCommands[] = {
    {"WizardNewDocument1", &TMainForm::WizardNewDocument1Click},
    {"TBItemNewDocumentWizard", &TMainForm::WizardNewDocument1Click},
};

} // namespace

std::span<const TMenuCommand> NewDocumentMenuCommands() {
    return kNewDocumentCommands;
}

void TMainForm::WizardNewDocument1Click(TObject* Sender) {
    EnsurePrintAndNewDocumentDialogs();
    if (ExecuteNewDocument(NDoc)) {
        const AnsiString Code = NDoc->DocumentCode;
        FileNewItemClick(Sender);
        TSrcEdit* Editor = CurrentDocument()->Editor;
        if (Code == TemplateDocumentCode) {
            Editor->Lines()->SetText(NDoc->PreMemo->Lines()->Text());
        } else if (const TNewDocumentKind* Kind = NewDocumentKindOfCode(Code)) {
            if (Kind->Highlighter == TNewDocHighlighter::Set)
                Editor->SetHighlighter(LanguageHighlighter(Kind->Language));
            else if (Kind->Highlighter == TNewDocHighlighter::Remove)
                Editor->SetHighlighter(nullptr);
            if (const auto Skeleton = NewDocumentKindSkeleton(Code, DateToStr(Date())))
                Editor->Lines()->SetText(*Skeleton);
        }
        // The skeleton is where the document starts, not an edit of it.
        Editor->SetModified(false);
    }
    SyncParserMenu();
}
