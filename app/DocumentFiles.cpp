// Language by file extension and the new-document skeleton.
#include "app/DocumentFiles.h"

#include "platform/core/Files.h"

#include <array>

namespace {

// Picks a document's language by looking its file extension up in a fixed table, and separately
// builds the HTML text a new document starts with. Neither function keeps state or touches the
// file itself; only the name and the date text passed in matter.
struct TExtensionLanguage {
    std::string_view Extension;
    TDocLanguage Language;
};

// Each extension stands once and with its dot, so the order of the rows does not matter. The size
// is part of the type: a new row needs the count raised too.
constexpr std::array<TExtensionLanguage, 24> ExtensionLanguages{{
    {".java", TDocLanguage::dlJava}, {".js", TDocLanguage::dlJScript}, {".pl", TDocLanguage::dlPerl},
    {".pm", TDocLanguage::dlPerl},   {".sql", TDocLanguage::dlSQL},    {".vbs", TDocLanguage::dlVBScript},
    {".xml", TDocLanguage::dlXML},   {".xsl", TDocLanguage::dlXML},    {".xslt", TDocLanguage::dlXML},
    {".html", TDocLanguage::dlHTML}, {".htm", TDocLanguage::dlHTML},   {".php", TDocLanguage::dlPHP},
    {".php3", TDocLanguage::dlPHP},  {".php4", TDocLanguage::dlPHP},   {".css", TDocLanguage::dlCss},
    {".py", TDocLanguage::dlPython}, {".pas", TDocLanguage::dlPas},    {".dpr", TDocLanguage::dlPas},
    {".dpk", TDocLanguage::dlPas},   {".inc", TDocLanguage::dlPas},    {".c", TDocLanguage::dlCpp},
    {".cpp", TDocLanguage::dlCpp},   {".h", TDocLanguage::dlCpp},      {".hpp", TDocLanguage::dlCpp},
}};

} // namespace

TDocLanguage DocLanguageOfFile(std::string_view FileName) {
    // "page.XSLT" gives ".XSLT", which matches ".xslt" and yields dlXML; "notes.txt" matches no
    // row and falls through to dlText.
    const AnsiString Extension = ExtractFileExt(FileName);
    for (const TExtensionLanguage& Entry : ExtensionLanguages)
        if (SameText(Entry.Extension, Extension))
            return Entry.Language;
    return TDocLanguage::dlText;
}

AnsiString NewDocumentSkeleton(std::string_view Created) {
    AnsiString Text = "<!DOCTYPE HTML PUBLIC \"-//W3C//DTD HTML 4.0 Transitional//EN\">\r<!-- Creation date: ";
    // Goes in unchanged between the comment marks, so a text holding "-->" would end the comment
    // early.
    Text += Created;
    Text += " -->\r\r<html>\r<head>\r<title>Untitled</title>\r</head>\r<body>\r\r<!-- You document body -->\r\r"
            "</body>\r</html>";
    return Text;
}
