// The exporters on the system clipboard: each export goes there in its own format ("Rich Text Format",
// "HTML Format"), with the format numbers the system hands out.
#pragma once

#include "editor/SrcEditExport.h"

inline constexpr char SNoExportToCopy[] = "There is no export to copy";

// Puts the last export on the clipboard in the exporter's format. Exports copied within one TClipboardOpen
// scope are offered together; otherwise each copy replaces the clipboard's contents. Raises ESrcExportError when
// the exporter holds no export.
void CopyExportToClipboard(const TSrcCustomExporter& Exporter);
