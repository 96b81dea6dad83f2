// RTF export and import: the current document written as Rich Text with its highlighter's colours and styles, and a
// Rich Text file read by the system's rich edit and opened as an HTML page in a new document tab.
#pragma once

#include "platform/core/Strings.h"

class TForm;
class TKitRichEditToHtml;
class TMTabSheet;
class TOpenDialog;
class TPlainTextHighlighter;
class TRichEdit;
class TSaveDialog;
class TSrcExporterRTF;

class TRtfTransfer {
public:
    // What the transfer asks of the window.
    class THost {
    public:
        // The active tab made the current document; null without one.
        virtual TMTabSheet* ActiveDocument() = 0;
        // The text of a work file in a new tab, unsaved until the user saves it, made the current document; a file
        // that cannot be read opens no tab and raises.
        virtual void OpenUnsavedDocumentFile(const AnsiString& FileName) = 0;

    protected:
        ~THost() = default;
    };

    TRtfTransfer(TForm& Window, THost& Host);
    TRtfTransfer(const TRtfTransfer&) = delete;
    TRtfTransfer& operator=(const TRtfTransfer&) = delete;

    // The two dialogs, the exporter and the converter, as components of the window.
    void Create();

    // File > Export > RTF: the current document into the chosen file (".rtf" added to a name without an
    // extension). The file is written whole or not at all; a failure is reported and the old file stays.
    void ExportToRtf();
    // File > Import > RTF: the chosen file as an HTML page in a new, unsaved tab, through the work file
    // "temp\temp.html"; each paragraph is one line. A file that cannot be read or converted is reported and opens
    // no tab.
    void ImportRtf();

private:
    // The hidden rich edit, made for each import and freed after it.
    TRichEdit* RichEdit();
    // FileName's rich text read by the hidden rich edit and converted into the work file, the window painting and
    // the share done showing meanwhile.
    void ConvertToWorkFile(const AnsiString& FileName, const AnsiString& WorkFile);

    TForm& fWindow;
    THost& fHost;
    TSaveDialog* fSaveDialog = nullptr;
    TOpenDialog* fOpenDialog = nullptr;
    TSrcExporterRTF* fExporter = nullptr;
    TKitRichEditToHtml* fConverter = nullptr;
    TPlainTextHighlighter* fPlainText = nullptr;
    TRichEdit* fRichEdit = nullptr;
};
