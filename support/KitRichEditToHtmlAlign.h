// The runs read from the rich edit's rich text laid over the control's own text, which the page shows: where the two
// texts differ, the control's text wins and the runs move with it.
#pragma once

#include "support/KitRichEditToHtmlRuns.h"

#include <string>

// Content with Text (the control's own, in the form TableRowsAsParagraphs gives) in place of the text read from the
// rich text, each run starting where its first character is in Text. The two texts are walked side by side; where
// they differ (Wine writes a row's last cell definition with no delimiter before a cell text that starts with digits,
// which any reader takes for the definition's number), the walk finds the nearest place where they agree again, a
// few characters missing from either or read otherwise; a character of Text the rich text lacks takes the attributes
// of the run in force beside it. Where no such place is near, the walk goes on from the next paragraph of each, so
// the time grows with the texts. The runs start in order inside Text, the first at its start, and there are runs
// exactly when Text is not empty.
TRichTextContent RunsOverText(TRichTextContent Content, std::u16string Text);
