// Rich text made ready for the system's rich edit before the HTML converter reads it: what Wine's control drops is
// written in a form it keeps.
#pragma once

#include <string>
#include <string_view>
#include <vector>

// Rtf with every manual line break (\line) made a paragraph mark, and every field (\field) of the document's text
// (none in a font table, picture or other destination) replaced by its visible result (\fldrslt), a link's result
// between the link marks with the link's address (HYPERLINK "address", an anchor given by \l after a "#"). A mark
// the text itself holds (\u-560 to \u-557) becomes the replacement character. A paragraph of more than about
// 80 bytes of text is cut into pieces, each but the last ended by the join mark and a paragraph mark.
// Everything else keeps its bytes, so a file without line breaks, fields, marks and long paragraphs is left as it is.
std::string RichTextForRichEdit(std::string_view Rtf);

// Rtf cut into slices for a rich edit that reads the first as a whole and adds each other one at its end, so that it
// holds what it would hold had it read Rtf at once, but for what the HTML conversion does not read (tables' and
// paragraphs' layout). A slice ends, once it holds SliceBytes, before a paragraph mark of the document's group
// outside a table, with a paragraph mark of its own that the control takes for its end (as it takes a document's
// last); the next starts with the document's mark, after \rtf1 and the document's code page, tables (fonts,
// colours, styles, lists) and the character and paragraph attributes in force (the bullet included). Text that
// never comes back to the document's group, a table that never ends, and text whose group does not open with \rtf
// stay in one slice.
std::vector<std::string> RichTextSlices(std::string_view Rtf, std::size_t SliceBytes);
