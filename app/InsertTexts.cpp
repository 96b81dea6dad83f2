// Colour and file-name insertions.
#include "app/InsertTexts.h"

#include "app/WizardTexts.h"

// Splits each insertion into the text before and the text after the selection; a bare colour
// leaves the second empty.
TTagPair PaletteColorTags(TColor Color, bool AsFontTag) {
    if (!AsFontTag)
        return {ColorToHtml(Color), ""};
    return {"<font color=\"" + ColorToHtml(Color), "\">"};
}

TTagPair FileNameTags(const AnsiString& StartText, const AnsiString& EndText, const AnsiString& Path) {
    return {StartText, Path + EndText + "\r"};
}
