// The token dump format:
//   line <n> start=<state> "<text>"
//     <pos> <kind> <attribute name or -> "<token>"
//   end=<state>
// Texts are quoted with \" \\ and \xNN for bytes below 32 and above 126.
#include "tests/highlighters/TokenDump.h"

#include "editor/SrcEditTextBuffer.h"
#include "platform/core/Properties.h"
#include "platform/core/Streams.h"
#include "platform/core/Strings.h"

#include <filesystem>
#include <fstream>
#include <sstream>

namespace {

// Turns a byte string into printable ASCII between quotes, so a dump stays one line per token even
// when the token holds control bytes. A tab comes out as \x09 and the byte 0xE0 as \xE0.
AnsiString Quoted(const AnsiString& S) {
    AnsiString Result = "\"";
    for (char C : S) {
        // Plain char may be signed. Without this cast a byte such as 0xE0 would be negative, and
        // IntToHex would receive that negative number instead of 224.
        const auto B = static_cast<unsigned char>(C);
        if (C == '"' || C == '\\')
            Result += AnsiString("\\") + C;
        else if (B < 32 || B > 126)
            Result += "\\x" + IntToHex(B, 2);
        else
            Result += C;
    }
    return Result + "\"";
}

AnsiString AttributeName(const TSrcHighlighterAttributes* Attr) {
    return Attr ? Quoted(Attr->Name()) : AnsiString("-");
}

} // namespace

AnsiString ShortName(const AnsiString& ClassName) {
    AnsiString Name = ClassName;
    // Removes the first occurrence of each affix wherever it stands, not just at the ends:
    // TSrcHTMLHighlighter becomes HTMLHighlighter, then HTML. A name without them comes back
    // unchanged.
    for (const AnsiString Affix : {"TSrc", "Highlighter"})
        if (const auto At = Name.find(Affix); At != AnsiString::npos)
            Name.erase(At, Affix.size());
    return Name;
}

std::vector<AnsiString> SplitLines(const AnsiString& Text) {
    // Through the line list itself, so a dump shows the lines the editor would hold.
    TSrcEditStringList List;
    TStringStream Stream(Text);
    List.LoadFromStream(Stream);
    std::vector<AnsiString> Lines;
    for (int I = 0; I < List.Count(); ++I)
        Lines.push_back(List.Get(I));
    return Lines;
}

std::unique_ptr<TSrcCustomHighlighter> CreateHighlighter(const AnsiString& Language) {
    // The language name can be asked only of an instance, so each class is created in turn until
    // one matches. Candidates that don't match are destroyed by Object at the end of their turn,
    // and the first match in registration order wins.
    for (int I = 0; I < HighlighterClasses().Count(); ++I) {
        TClass Class = HighlighterClasses()[I];
        std::unique_ptr<TObject> Object(Class->Create(nullptr));
        auto* Highlighter = As<TSrcCustomHighlighter>(Object.get());
        if (Highlighter && (SameText(Class->Name, Language) || SameText(ShortName(Class->Name), Language) ||
                            SameText(Highlighter->GetLanguageName(), Language))) {
            // Object must give up ownership before the same pointer is wrapped again, or the
            // highlighter would be deleted on return.
            Object.release();
            return std::unique_ptr<TSrcCustomHighlighter>(Highlighter);
        }
    }
    return nullptr;
}

AnsiString DumpLine(TSrcCustomHighlighter& Highlighter, const AnsiString& Line, int LineIndex) {
    // The start state has to be read before SetLine and the scan, which move the range on.
    // LineIndex counts from 0 and is printed from 1.
    AnsiString Out =
        "line " + IntToStr(LineIndex + 1) + " start=" + IntToStr(Highlighter.GetRange()) + " " + Quoted(Line) + "\n";
    Highlighter.SetLine(Line, LineIndex);
    for (; !Highlighter.GetEol(); Highlighter.Next())
        Out += "  " + IntToStr(Highlighter.GetTokenPos()) + " " + IntToStr(Highlighter.GetTokenKind()) + " " +
               AttributeName(Highlighter.GetTokenAttribute()) + " " + Quoted(Highlighter.GetToken()) + "\n";
    return Out + "end=" + IntToStr(Highlighter.GetRange()) + "\n";
}

AnsiString DumpTokens(TSrcCustomHighlighter& Highlighter, const std::vector<AnsiString>& Lines) {
    // The one reset for the whole text. DumpLine doesn't reset, so a comment left open on one line
    // is still open at the start of the next.
    Highlighter.ResetRange();
    AnsiString Out;
    for (std::size_t I = 0; I < Lines.size(); ++I)
        Out += DumpLine(Highlighter, Lines[I], static_cast<int>(I));
    return Out;
}

AnsiString ColourFileText(const TSrcCustomHighlighter& Highlighter) {
    const std::filesystem::path Path =
        std::filesystem::temp_directory_path() / (std::string("quill-colour-file-") + Highlighter.ClassName() + ".ini");
    if (!Highlighter.SaveToFile(Path.string()))
        return "<not written>";
    std::ostringstream Text;
    // The stream is a temporary that closes at the end of this statement. The file must be closed
    // before the remove below, because Windows refuses to delete a file that is still open this
    // way.
    Text << std::ifstream(Path, std::ios::binary).rdbuf();
    std::filesystem::remove(Path);
    return Text.str();
}

AnsiString GoldenColourFile(const AnsiString& ShortName) {
    std::ifstream File("golden/settings/" + LowerCase(ShortName) + ".ini", std::ios::binary);
    // A missing file yields a readable text instead of an empty one, so a failed comparison names
    // the language.
    if (!File)
        return "<no golden file for " + ShortName + ">";
    std::ostringstream Text;
    Text << File.rdbuf();
    return Text.str();
}

AnsiString PublishedProperties(const TSrcCustomHighlighter& Highlighter) {
    AnsiString Text;
    for (const TPropInfo* Prop : GetPropList(Highlighter.ClassType(), tkProperties)) {
        Text += Prop->Name() + " " + Prop->TypeName() + (Prop->IsReadOnly() ? " read-only" : "");
        // Tests for exactly this class, which is what makes the static_cast below valid. A
        // property whose attribute is null is still listed, without a name.
        if (Prop->PropType()->ClassType == TSrcHighlighterAttributes::StaticClass())
            if (auto* Attr = static_cast<TSrcHighlighterAttributes*>(GetObjectProp(&Highlighter, Prop)))
                Text += " " + Quoted(Attr->Name());
        Text += "\n";
    }
    return Text;
}
