// The number fields of a dialog checked together as the dialog is confirmed, and the refusal that shows the user
// which field to correct.
#pragma once

#include "controls/NumericInput.h"

#include <utility>
#include <vector>

class TCustomEdit;

// Brings Field into view (the page that holds it comes forward), gives it the focus with its text selected and
// tells Message as an error.
void RefuseField(TCustomEdit* Field, const AnsiString& Message);

// However a dialog is confirmed (a click, Enter, an access key), it asks Confirm before it takes any number, so
// that what it takes is what the fields show.
class TNumberFieldChecks {
public:
    // Field takes a whole number of Range; while it is disabled it counts for nothing.
    void Add(TCustomEdit* Field, const TWholeRange& Range);
    // True when every enabled field holds a whole number of its range; otherwise the first that does not is
    // refused (RefuseField with WholeNumberRefusal) and the answer is false.
    bool Confirm() const;
    // The number a field holds; EConvertError with the refusal when it holds none of its range.
    int NumberOf(const TCustomEdit* Field) const;

private:
    // The fields belong to the dialog that owns this check, so they live as long as it does.
    std::vector<std::pair<TCustomEdit*, TWholeRange>> fFields;
};
