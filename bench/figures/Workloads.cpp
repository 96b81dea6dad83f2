// Deterministic generators of the benchmark documents: a small linear congruential generator picks the
// variations, so the bytes depend on nothing but the code.
#include "bench/figures/Workloads.h"

#include <cstdio>
#include <memory>
#include <stdexcept>

namespace bench {
namespace {

// Each draw advances fState, so a document depends on its seed and on the sequence of draws.
// Adding, dropping or moving one draw changes everything generated after it.
class TDeterministicRandom {
public:
    explicit TDeterministicRandom(std::uint64_t Seed) : fState(Seed) {}
    // 0..Bound-1.
    int Below(int Bound) noexcept {
        // The product wraps modulo 2^64, which is well defined for unsigned types and gives the
        // same states on every platform.
        fState = fState * 6364136223846793005ULL + 1442695040888963407ULL;
        // The shift keeps the upper 31 bits, because the low bits of a generator with a
        // power-of-two modulus repeat after short periods. Bound must be positive: zero would
        // divide by zero.
        return static_cast<int>((fState >> 33) % static_cast<std::uint64_t>(Bound));
    }

private:
    std::uint64_t fState;
};

const char* const Words[] = {"alpha", "bravo", "cargo",  "delta", "ember",  "frost",  "grain", "harbor",
                             "ivory", "jolly", "kettle", "lumen", "meadow", "nickel", "orbit", "pepper"};
// This is the bound of the word draws, so adding a word shifts the choices in all the documents.
constexpr int WordCount = sizeof(Words) / sizeof(Words[0]);

std::string Number(TDeterministicRandom& Random) {
    // 100 and 200 often, other numbers otherwise.
    switch (Random.Below(4)) {
    case 0:
        return "100";
    case 1:
        return "200";
    // Half of the draws end in the two cases above. The rest give 0 to 99999 without leading
    // zeros, so one to five digits.
    default:
        return std::to_string(Random.Below(100000));
    }
}

std::string Sentence(TDeterministicRandom& Random, int WordsInIt) {
    std::string S;
    for (int I = 0; I < WordsInIt; ++I) {
        if (I > 0)
            S += ' ';
        // About one position in five holds a number. The first draw decides this, and a second one
        // picks the word or starts Number.
        S += Random.Below(5) == 0 ? Number(Random) : Words[Random.Below(WordCount)];
    }
    return S;
}

// One <item> element holding the word "thing" exactly once; every tenth is nested over several lines with
// a CDATA section.
void AppendXmlItem(std::string& Xml, TDeterministicRandom& Random, int Id) {
    // None of the entries of Words contains "thing", so this suffix is the item's only occurrence.
    // A new word containing it would break the count checked in MakeTestXml.
    const std::string Name = std::string(Words[Random.Below(WordCount)]) + " thing";
    Xml += "  <item id=\"" + std::to_string(Id) + "\" value=\"" + Number(Random) + "\">";
    if (Id % 10 != 0) {
        Xml += Name + "</item>\r\n";
        return;
    }
    Xml += "\r\n    <name>" + Name + "</name>\r\n";
    // Inside CDATA the bare "<" and "&&" are legal XML; in the plain text of an element they would
    // have to be escaped.
    Xml += "    <note><![CDATA[" + Sentence(Random, 3) + " < 200 && > 100]]></note>\r\n  </item>\r\n";
}

void AppendHtmlStyle(std::string& Html, TDeterministicRandom& Random) {
    Html += "<style type=\"text/css\">\r\n";
    for (int I = 0; I < 6; ++I)
        Html += "  ." + std::string(Words[Random.Below(WordCount)]) + " { margin: " + Number(Random) + "px; color: #" +
                std::to_string(100000 + Random.Below(800000)) + "; }\r\n";
    Html += "</style>\r\n";
}

void AppendHtmlScript(std::string& Html, TDeterministicRandom& Random) {
    Html += "<script type=\"text/javascript\">\r\n";
    Html += "  // " + Sentence(Random, 5) + "\r\n";
    Html += "  function " + std::string(Words[Random.Below(WordCount)]) + "(n) {\r\n";
    Html += "    if (n < " + Number(Random) + " && n > 0) { return \"<b>\" + n + \"</b>\"; }\r\n";
    Html += "    return document.getElementById('" + std::string(Words[Random.Below(WordCount)]) + "');\r\n";
    Html += "  }\r\n</script>\r\n";
}

void AppendHtmlBody(std::string& Html, TDeterministicRandom& Random) {
    Html += "<div class=\"" + std::string(Words[Random.Below(WordCount)]) + "\">\r\n";
    for (int I = 0; I < 8; ++I) {
        Html += "  <p>" + Sentence(Random, 8) + " &amp; <a href=\"page" + Number(Random) + ".html\">" +
                Words[Random.Below(WordCount)] + "</a>&nbsp;" + Sentence(Random, 4) + "</p>\r\n";
        if (Random.Below(6) == 0)
            Html += "  <!-- " + Sentence(Random, 6) + " -->\r\n";
    }
    Html += "  <table border=\"1\" width=\"" + Number(Random) + "\">\r\n";
    for (int Row = 0; Row < 4; ++Row)
        Html += "    <tr><td>" + Number(Random) + "</td><td align=right>" + Sentence(Random, 3) + "</td></tr>\r\n";
    Html += "  </table>\r\n</div>\r\n";
}

} // namespace

std::string MakeTestXml() {
    TDeterministicRandom Random(5800);
    std::string Xml = "<?xml version=\"1.0\" encoding=\"windows-1251\"?>\r\n<catalog>\r\n";
    // Reserving 6 MiB, a little more than the finished document, spares the appends repeated
    // reallocation.
    Xml.reserve(6 << 20);
    for (int Id = 1; Id <= XmlThingCount; ++Id) {
        // A comment precedes items 1, 51, 101 and so on, numbered 0, 1, 2 by the integer division.
        if (Id % 50 == 1)
            Xml += "  <!-- group " + std::to_string(Id / 50) + ": " + Sentence(Random, 4) + " -->\r\n";
        AppendXmlItem(Xml, Random, Id);
    }
    Xml += "</catalog>\r\n";
    // Counting over the whole text also catches an occurrence that slipped in through a comment,
    // an attribute or the word list.
    if (CountOccurrences(Xml, XmlThing) != XmlThingCount)
        throw std::logic_error("the XML workload must hold the word exactly the fixed number of times");
    return Xml;
}

std::string MakeBigHtml() {
    constexpr std::size_t TargetSize = 50u << 20;
    TDeterministicRandom Random(50);
    std::string Html;
    // The size is tested only between pages, so the last page runs past the target; the extra 64
    // KiB leaves room for it.
    Html.reserve(TargetSize + (64 << 10));
    while (Html.size() < TargetSize) {
        Html += "<html>\r\n<head>\r\n<title>" + Sentence(Random, 3) + "</title>\r\n";
        AppendHtmlStyle(Html, Random);
        AppendHtmlScript(Html, Random);
        Html += "</head>\r\n<body bgcolor=\"#FFFFFF\">\r\n";
        for (int I = 0; I < 20; ++I) {
            AppendHtmlBody(Html, Random);
            // Bodies 3, 10 and 17 are followed by a script, so a page has three scripts among its
            // text besides the one in its head.
            if (I % 7 == 3)
                AppendHtmlScript(Html, Random);
        }
        Html += "</body>\r\n</html>\r\n";
    }
    return Html;
}

void WriteLinesFile(const std::string& FileName, std::int64_t Size, int LineLength) {
    // Binary mode keeps CR LF as written, which the exact line length relies on. The pointer
    // closes the file also when a write throws.
    std::unique_ptr<std::FILE, int (*)(std::FILE*)> File(std::fopen(FileName.c_str(), "wb"), &std::fclose);
    if (!File)
        throw std::runtime_error("cannot create " + FileName);
    TDeterministicRandom Random(1024);
    std::string Line;
    // Only whole lines are written, so the file can exceed Size: with Size 1000 and LineLength 300
    // it gets four lines, 1200 bytes.
    for (std::int64_t Written = 0; Written < Size; Written += LineLength) {
        Line = "<p class=\"x\">";
        while (static_cast<int>(Line.size()) < LineLength - 6)
            Line += std::string(Words[Random.Below(WordCount)]) + ' ';
        // The last word usually overshoots and is cut here. For LineLength 100 the text becomes 94
        // bytes, and the six of the closing tag and line end complete it. LineLength must be at
        // least 19, or the cut reaches into the 13-byte opening tag.
        Line.resize(static_cast<std::size_t>(LineLength - 6));
        Line += "</p>\r\n";
        if (std::fwrite(Line.data(), 1, Line.size(), File.get()) != Line.size())
            throw std::runtime_error("cannot write " + FileName);
    }
}

std::string ShortLines(int Count) {
    std::string Result;
    Result.reserve(static_cast<std::size_t>(Count) * 6);
    for (int I = 0; I < Count; ++I)
        Result += "<br>\r\n";
    return Result;
}

// Text must end in CR LF, since the return to its start happens only when a line end is also the
// end of Text. With "a" and "bb" as its lines and Count 3, End is 3, then 7, where At goes back to
// 0, then 3 again: the result is a, bb, a.
std::string RepeatLines(const std::string& Text, int Count) {
    std::string Result;
    for (std::size_t At = 0; Count > 0; --Count) {
        const std::size_t End = Text.find("\r\n", At) + 2;
        Result.append(Text, At, End - At);
        At = End == Text.size() ? 0 : End;
    }
    return Result;
}

std::int64_t CountOccurrences(const std::string& Text, const std::string& Word) {
    std::int64_t Count = 0;
    // The search resumes behind the whole match, so "aa" is found once in "aaa". Word must not be
    // empty, or At would never move on.
    for (std::size_t At = Text.find(Word); At != std::string::npos; At = Text.find(Word, At + Word.size()))
        ++Count;
    return Count;
}

} // namespace bench
