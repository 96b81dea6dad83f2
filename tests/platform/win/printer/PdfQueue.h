// The PDF printer of tools/setup seen from a test under Wine: whether it can print here, and the documents it
// printed, read back (page count, text) from the Linux side through the Z: drive.
#pragma once

#include <string>
#include <vector>

namespace pdfqueue {

// The CUPS queue that Wine lists as a printer.
inline constexpr const char* PrinterName = "QuillPDF";

// Why printing cannot be tested here (the CUPS scheduler is not running), or empty when it can.
std::string Unavailable();

// A title no other job of this run has; the queue names its files after it.
std::string UniqueTitle(const std::string& Name);

struct TPrintedDocument {
    int Pages = 0;
    std::string Title;
    // The text of the pages as pdftotext lays it out; pages end with a form feed.
    std::string Text;
};

// The pages of a printed text, split at its form feeds; a blank tail after the last one is no page.
std::vector<std::string> PagesOf(const std::string& Text);

// Waits until the job with the title has come out of the queue (raising when it has not after a minute: the
// spooler lost it), reads it and removes its files.
TPrintedDocument WaitForDocument(const std::string& Title);
// True when a document with the title has come out of the queue.
bool DocumentExists(const std::string& Title);

} // namespace pdfqueue
