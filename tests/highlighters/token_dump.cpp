// token_dump: prints the tokens a highlighter gives each line of a file, for golden files and for looking
// at a scanner's work. Usage: token_dump <language> <file> (the language by
// short name such as HTML, class name or language name); token_dump <language> --sample dumps the
// language's colour-preview sample; token_dump <language> --settings prints the colour file it writes with
// its own colours, token_dump <language> --published its published properties; token_dump --list names the
// languages.
#include "tests/highlighters/TokenDump.h"

#include <cstdio>
#include <fstream>
#include <sstream>

namespace {

void ListLanguages() {
    for (int I = 0; I < HighlighterClasses().Count(); ++I) {
        const AnsiString Name = HighlighterClasses()[I]->Name;
        if (auto Highlighter = CreateHighlighter(Name))
            std::printf("%s\t%s\t%s\n", ShortName(Name).c_str(), Name.c_str(), Highlighter->GetLanguageName().c_str());
    }
}

} // namespace

int main(int argc, char** argv) {
    if (argc == 2 && AnsiString(argv[1]) == "--list") {
        ListLanguages();
        return 0;
    }
    if (argc != 3) {
        std::fprintf(stderr, "usage: token_dump <language> <file>\n       token_dump <language> --sample\n"
                             "       token_dump <language> --settings\n       token_dump <language> --published\n"
                             "       token_dump --list\n");
        return 2;
    }
    auto Highlighter = CreateHighlighter(argv[1]);
    if (!Highlighter) {
        std::fprintf(stderr, "token_dump: no highlighter for \"%s\"; token_dump --list names them\n", argv[1]);
        return 2;
    }
    if (AnsiString(argv[2]) == "--settings" || AnsiString(argv[2]) == "--published") {
        const AnsiString Text =
            AnsiString(argv[2]) == "--settings" ? ColourFileText(*Highlighter) : PublishedProperties(*Highlighter);
        std::fwrite(Text.data(), 1, Text.size(), stdout);
        return 0;
    }
    AnsiString Text;
    if (AnsiString(argv[2]) == "--sample") {
        Text = Highlighter->GetSampleSource();
    } else {
        std::ifstream File(argv[2], std::ios::binary);
        if (!File) {
            std::fprintf(stderr, "token_dump: cannot read \"%s\"\n", argv[2]);
            return 1;
        }
        std::ostringstream Contents;
        Contents << File.rdbuf();
        Text = Contents.str();
    }
    const AnsiString Dump = DumpTokens(*Highlighter, SplitLines(Text));
    std::fwrite(Dump.data(), 1, Dump.size(), stdout);
    return 0;
}
