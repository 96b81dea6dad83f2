// The documents the engine figures run on, generated from fixed seeds so every run measures the same bytes.
#pragma once

#include <cstdint>
#include <string>

namespace bench {

// The word the XML document holds exactly XmlThingCount times.
inline constexpr const char* XmlThing = "thing";
inline constexpr int XmlThingCount = 100000;

// About 5.8 MB of XML: nested elements with attributes, text, comments and CDATA sections; the numbers 100
// and 200 occur often.
std::string MakeTestXml();
// About 50 MB of HTML pages with inline style sheets and scripts, character references and comments.
std::string MakeBigHtml();
// Lines of LineLength bytes (line end included) of HTML text, until Size bytes are written to FileName.
void WriteLinesFile(const std::string& FileName, std::int64_t Size, int LineLength);

// Count lines of a few bytes each (CR LF ended): put before or after a document of longer lines, they make
// its first 64 KiB a poor sample of the whole.
std::string ShortLines(int Count);

// Count lines of Text (CR LF ended) in turn, starting over at its start when they run out.
std::string RepeatLines(const std::string& Text, int Count);

// How often Word occurs in Text (occurrences may not overlap).
std::int64_t CountOccurrences(const std::string& Text, const std::string& Word);

} // namespace bench
