#include "editor/SrcEditExportClipboard.h"

#include "platform/win/Clipbrd.h"

namespace {

unsigned RegisterSystemFormat(const char* FormatName) {
    const UINT Format = ::RegisterClipboardFormatA(FormatName);
    if (!Format)
        throw Exception(AnsiString("Cannot register the clipboard format ") + FormatName);
    return Format;
}

// Before any exporter asks for its format, so that the numbers are the ones other programs read.
const bool gSystemFormatsInstalled = (SetClipboardFormatRegistrar(&RegisterSystemFormat), true);

} // namespace

void CopyExportToClipboard(const TSrcCustomExporter& Exporter) {
    if (!Exporter.HasExport())
        throw ESrcExportError(SNoExportToCopy);
    // An export in the text format is text of the code page like any other, which other programs read as Unicode.
    if (Exporter.GetClipboardFormat() == CF_TEXT)
        Clipboard().SetAsText(Exporter.Buffer());
    else
        Clipboard().SetAsBytes(Exporter.GetClipboardFormat(), Exporter.Buffer());
}
