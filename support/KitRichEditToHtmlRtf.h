// Rich text made ready for the system's rich edit before the HTML converter reads it: what Wine's control drops is
// written in a form it keeps.
#pragma once

#include <string>
#include <string_view>

// Rtf with every manual line break (\line) made a paragraph mark, and every field (\field) of the document's text
// (none in a font table, picture or other destination) replaced by its visible result (\fldrslt), a link's result
// between the link marks with the link's address (HYPERLINK "address", an anchor given by \l after a "#"). A mark
// the text itself holds (\u-560 to \u-557) becomes the replacement character. A paragraph of more than about
// 80 bytes of text is cut into pieces, each but the last ended by the join mark and a paragraph mark.
// Everything else keeps its bytes, so a file without line breaks, fields, marks and long paragraphs is left as it is.
std::string RichTextForRichEdit(std::string_view Rtf);
