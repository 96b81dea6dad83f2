// The language table of the Parser menu and combo box, and the colour files behind the "Highlighter" dialog.
#include "app/HighlighterColourFiles.h"

#include "editor/SrcEditHighlighter.h"
#include "highlighters/SrcHighlighterCpp.h"
#include "highlighters/SrcHighlighterCss.h"
#include "highlighters/SrcHighlighterHtml.h"
#include "highlighters/SrcHighlighterJScript.h"
#include "highlighters/SrcHighlighterJava.h"
#include "highlighters/SrcHighlighterPHP.h"
#include "highlighters/SrcHighlighterPas.h"
#include "highlighters/SrcHighlighterPerl.h"
#include "highlighters/SrcHighlighterPython.h"
#include "highlighters/SrcHighlighterSQL.h"
#include "highlighters/SrcHighlighterVBScript.h"
#include "highlighters/SrcHighlighterXML.h"
#include "platform/core/Files.h"
#include "platform/core/Format.h"
#include "platform/core/IniFiles.h"
#include "platform/core/StringLists.h"
#include "platform/core/Strings.h"

#include <algorithm>

namespace {

// Keeps one table of languages, each with its highlighter's name, menu item, caption, colour file
// and maker, and offers it in the different orders that loading, saving and the parser lists use.
// Those orders point into the table, so a language's details are written only once. For the colour
// files, the caller passes a function that finds the highlighter of a language. Loading checks a
// file before applying it, so a damaged one leaves the highlighter's colours alone, while saving
// stops at the first file that cannot be written.
template <class T> TSrcCustomHighlighter* Make(TComponent* Owner) {
    return new T(Owner);
}

// The row order must match the enum below, which indexes this table. Captions are also the search
// key of FindHighlighterLanguage, so they have to be unique and agree with the two caption lists.
constexpr THighlighterLanguage Languages[] = {
    {"SrcCppHighlighter1", "UiItem108", "C++", "ini\\highlighter\\cpp.txt", &Make<TSrcCppHighlighter>},
    {"SrcCssHighlighter1", "CSS1", "CSS", "ini\\highlighter\\css.txt", &Make<TSrcCssHighlighter>},
    {"SrcHTMLHighlighter1", "HTML1", "HTML", "ini\\highlighter\\html.txt", &Make<TSrcHTMLHighlighter>},
    {"SrcJavaHighlighter1", "Java1", "Java", "ini\\highlighter\\java.txt", &Make<TSrcJavaHighlighter>},
    {"SrcJScriptHighlighter1", "UiItem109", "JScript", "ini\\highlighter\\jscript.txt", &Make<TSrcJScriptHighlighter>},
    {"SrcPasHighlighter1", "UiItem111", "ObjectPascal", "ini\\highlighter\\pascal.txt", &Make<TSrcPasHighlighter>},
    {"SrcPerlHighlighter1", "Perl1", "Perl", "ini\\highlighter\\perl.txt", &Make<TSrcPerlHighlighter>},
    {"SrcPHPHighlighter1", "PHP1", "PHP", "ini\\highlighter\\php.txt", &Make<TSrcPHPHighlighter>},
    {"SrcPythonHighlighter1", "UiItem112", "Python", "ini\\highlighter\\python.txt", &Make<TSrcPythonHighlighter>},
    {"SrcSQLHighlighter1", "SQL1", "SQL", "ini\\highlighter\\sql.txt", &Make<TSrcSQLHighlighter>},
    {"SrcVBScriptHighlighter1", "UiItem110", "VBScript", "ini\\highlighter\\vbscript.txt",
     &Make<TSrcVBScriptHighlighter>},
    {"SrcXMLHighlighter1", "XML1", "XML", "ini\\highlighter\\xml.txt", &Make<TSrcXMLHighlighter>},
};

// Each name is the row number of its language: Pascal is 5, the sixth row. A row inserted in the
// table without a name at the same place here would shift the later entries of the order lists to
// wrong languages.
enum : std::size_t { Cpp, Css, Html, Java, JScript, Pascal, Perl, Php, Python, Sql, VBScript, Xml };

// A new language has to be added here as well, or its colour file is never loaded. The order also
// decides the order in which damaged files are reported.
constexpr const THighlighterLanguage* LoadOrder[] = {
    &Languages[Css], &Languages[Php], &Languages[Perl],   &Languages[Sql],    &Languages[Java],    &Languages[Html],
    &Languages[Xml], &Languages[Cpp], &Languages[Pascal], &Languages[Python], &Languages[JScript], &Languages[VBScript],
};

// The order matters when a save fails: if the Pascal file cannot be written, the VBScript file is
// already saved and the other ten are not attempted.
constexpr const THighlighterLanguage* SaveOrder[] = {
    &Languages[VBScript], &Languages[Pascal], &Languages[JScript], &Languages[Cpp],
    &Languages[Python],   &Languages[Css],    &Languages[Php],     &Languages[Perl],
    &Languages[Sql],      &Languages[Java],   &Languages[Html],    &Languages[Xml],
};

// "Text" comes first and has no row in the language table. The last two entries are swapped
// compared with ComboCaptions, so a position in one list must not be used in the other; the
// caption is what links them.
constexpr const char* MenuCaptions[] = {"Text", "C++", "CSS",    "HTML", "Java", "JScript", "ObjectPascal",
                                        "Perl", "PHP", "Python", "SQL",  "XML",  "VBScript"};
constexpr const char* ComboCaptions[] = {"Text", "C++", "CSS",    "HTML", "Java",     "JScript", "ObjectPascal",
                                         "Perl", "PHP", "Python", "SQL",  "VBScript", "XML"};

// Holds each of the twelve languages once and has no entry for "Text".
constexpr const THighlighterLanguage* SyncOrder[] = {
    &Languages[Python],   &Languages[Pascal], &Languages[Cpp],  &Languages[JScript],
    &Languages[VBScript], &Languages[Css],    &Languages[Html], &Languages[Java],
    &Languages[Perl],     &Languages[Php],    &Languages[Sql],  &Languages[Xml],
};

constexpr const char* AttributeKeys[] = {"Background", "Foreground", "Style"};

AnsiString ColourFilePath(const AnsiString& ProgramFolder, const THighlighterLanguage& Language) {
    return IncludeTrailingPathDelimiter(ProgramFolder) + Language.ColourFile;
}

} // namespace

std::span<const THighlighterLanguage> HighlighterLanguages() noexcept {
    return Languages;
}

const THighlighterLanguage* FindHighlighterLanguage(std::string_view Caption) noexcept {
    // The match is exact, including case: "html" is not found, and neither is "Text", so callers
    // must expect nullptr. A pointer that is found leads into the constant table and never needs
    // freeing.
    const auto Found =
        std::ranges::find_if(Languages, [&](const THighlighterLanguage& L) { return Caption == L.Caption; });
    return Found == std::end(Languages) ? nullptr : &*Found;
}

std::span<const THighlighterLanguage* const> ColourFileLoadOrder() noexcept {
    return LoadOrder;
}

std::span<const THighlighterLanguage* const> ColourFileSaveOrder() noexcept {
    return SaveOrder;
}

std::span<const char* const> ParserMenuCaptions() noexcept {
    return MenuCaptions;
}

std::span<const char* const> ParserComboCaptions() noexcept {
    return ComboCaptions;
}

std::span<const THighlighterLanguage* const> ParserSyncOrder() noexcept {
    return SyncOrder;
}

bool ColourFileIsSound(const TSrcCustomHighlighter& Highlighter, const AnsiString& FileName) {
    const TIniFile Ini(FileName, TIniReading::Once);
    // Only sections named after the highlighter's own attributes are looked at; other content of
    // the file does not affect the answer.
    for (int I = 0; I < Highlighter.GetAttribCount(); ++I) {
        const AnsiString& Section = Highlighter.GetAttribute(I)->Name();
        for (const char* Key : AttributeKeys) {
            // A missing key is accepted, so a file that sets only some of the colours is still
            // sound. A key that is present must hold a whole number: Foreground=abc rejects the
            // entire file.
            if (!Ini.ValueExists(Section, Key))
                continue;
            int Value = 0;
            if (!TryStrToInt(Ini.ReadString(Section, Key, ""), Value))
                return false;
        }
    }
    return true;
}

void THighlighterColourLoader::Load(const AnsiString& ProgramFolder, const THighlighterOfLanguage& Highlighter,
                                    const TReport& Report) {
    for (const THighlighterLanguage* Language : LoadOrder) {
        const AnsiString FileName = ColourFilePath(ProgramFolder, *Language);
        TSrcCustomHighlighter* Target = Highlighter(*Language);
        // A language without a highlighter or without a colour file is passed over silently.
        if (!Target || !FileExists(FileName))
            continue;
        if (ColourFileIsSound(*Target, FileName)) {
            Target->LoadFromFile(FileName);
            continue;
        }
        // The insertion succeeds only the first time, so one loader reports a damaged file once,
        // however often Load runs. The name is recorded even when no Report function is given, and
        // a later call that has one stays silent about that file.
        if (fReported.insert(FileName).second && Report)
            Report(Format("The colour file %s is damaged; the %s highlighter keeps its colours.",
                          {FileName, AnsiString(Language->Caption)}));
    }
}

bool SaveColourFiles(const AnsiString& ProgramFolder, const THighlighterOfLanguage& Highlighter) {
    // All colour files share the folder ini\highlighter, so creating the folder of the first table
    // row serves them all.
    ForceDirectories(ExtractFileDir(ColourFilePath(ProgramFolder, Languages[0])));
    // Languages without a highlighter are skipped and do not count as failures. On false, the
    // files written earlier in the order keep their new contents.
    for (const THighlighterLanguage* Language : SaveOrder)
        if (const TSrcCustomHighlighter* Source = Highlighter(*Language))
            if (!Source->SaveToFile(ColourFilePath(ProgramFolder, *Language)))
                return false;
    return true;
}
