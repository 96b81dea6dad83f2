// The exporters' figures: big.html exported as RTF and as HTML with the HTML highlighter.
#pragma once

#include <string>

namespace bench {

// (7) Time (median of Runs) and peak heap of each export of the document, whose bytes are HtmlBytes.
void ExportFigures(const std::string& HtmlBytes, int Runs);

} // namespace bench
