// Checking a dialog's number fields on confirmation.
#include "controls/NumberFieldChecks.h"

#include "platform/core/Exceptions.h"
#include "platform/win/Dialogs.h"
#include "platform/win/StdCtrls.h"

#include <algorithm>

// Holds a list of edits paired with their ranges and walks it in the order of adding, stopping at
// the first enabled field whose text is refused. Confirming and reading a number both go through
// WholeNumberIn, so they accept the same texts.
void RefuseField(TCustomEdit* Field, const AnsiString& Message) {
    Field->Show();
    if (Field->CanFocus())
        Field->SetFocus();
    Field->SelectAll();
    MessageDlg(Message, mtError, {mbOK});
}

void TNumberFieldChecks::Add(TCustomEdit* Field, const TWholeRange& Range) {
    fFields.emplace_back(Field, Range);
}

bool TNumberFieldChecks::Confirm() const {
    for (const auto& [Field, Range] : fFields)
        if (Field->Enabled() && !WholeNumberIn(Field->Text(), Range)) {
            RefuseField(Field, WholeNumberRefusal(Range));
            // Leaving at the first refusal shows one message at a time; later fields wait for the
            // next confirmation.
            return false;
        }
    return true;
}

int TNumberFieldChecks::NumberOf(const TCustomEdit* Field) const {
    const auto Entry =
        std::find_if(fFields.begin(), fFields.end(), [Field](const auto& Declared) { return Declared.first == Field; });
    const std::optional<int> Number = WholeNumberIn(Entry->first->Text(), Entry->second);
    if (!Number)
        throw EConvertError(WholeNumberRefusal(Entry->second));
    return *Number;
}
