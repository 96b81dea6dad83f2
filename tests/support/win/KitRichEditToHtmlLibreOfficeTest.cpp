// RTF that LibreOffice makes, imported as the program imports it (read whole and in small slices), against the
// text LibreOffice itself reads from the same RTF: character for character, but for a small list of differences
// each side is brought past. tests/support/rtf_libreoffice.sh has LibreOffice make the files and runs this test.
#include "support/KitRichEditToHtml.h"
#include "support/KitRichEditToHtmlRtf.h"

#include "platform/core/Files.h"
#include "platform/core/StringLists.h"
#include "tests/platform/win/TestHost.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <limits>
#include <sstream>
#include <string>
#include <vector>

using namespace testhost;

namespace {

std::string ReadBytes(const std::string& Path) {
    std::ifstream File(Path, std::ios::binary);
    EXPECT_TRUE(File) << "cannot read " << Path;
    std::ostringstream Bytes;
    Bytes << File.rdbuf();
    return Bytes.str();
}

std::u16string Decoded(std::string_view Bytes, UINT CodePage) {
    std::u16string Text(Bytes.size(), u'\0');
    Text.resize(static_cast<std::size_t>(
        ::MultiByteToWideChar(CodePage, 0, Bytes.data(), static_cast<int>(Bytes.size()),
                              reinterpret_cast<LPWSTR>(Text.data()), static_cast<int>(Text.size()))));
    return Text;
}

std::string Utf8(std::u16string_view Text) {
    std::string Bytes(Text.size() * 3, '\0');
    Bytes.resize(static_cast<std::size_t>(::WideCharToMultiByte(CP_UTF8, 0, reinterpret_cast<LPCWSTR>(Text.data()),
                                                                static_cast<int>(Text.size()), Bytes.data(),
                                                                static_cast<int>(Bytes.size()), nullptr, nullptr)));
    return Bytes;
}

std::u16string CodePointText(char32_t Code) {
    if (Code < 0x10000)
        return std::u16string(1, static_cast<char16_t>(Code));
    return {static_cast<char16_t>(0xD800 + ((Code - 0x10000) >> 10)), static_cast<char16_t>(0xDC00 + (Code & 0x3FF))};
}

// A line of the page as a browser reads its text: without tags, each reference read, its bytes in the code page.
std::u16string PageLineText(std::string_view Line) {
    static constexpr std::pair<std::string_view, char16_t> Named[] = {
        {"lt", u'<'}, {"gt", u'>'}, {"quot", u'"'}, {"amp", u'&'}};
    std::u16string Text;
    std::string Narrow;
    for (std::size_t At = 0; At < Line.size();) {
        const std::size_t End = Line.find(Line[At] == '<' ? '>' : ';', At);
        if ((Line[At] != '<' && Line[At] != '&') || End == std::string_view::npos) {
            Narrow += Line[At++];
            continue;
        }
        Text += Decoded(Narrow, CP_ACP);
        Narrow.clear();
        const std::string_view Name = Line.substr(At + 1, End - At - 1);
        if (Line[At] == '&' && Name.starts_with('#')) {
            Text += CodePointText(static_cast<char32_t>(std::stoul(std::string(Name.substr(1)))));
        } else if (Line[At] == '&') {
            const auto Known = std::find_if(std::begin(Named), std::end(Named),
                                            [Name](const auto& Entry) { return Entry.first == Name; });
            EXPECT_NE(Known, std::end(Named)) << "an entity the page should not hold: " << Name;
            Text += Known == std::end(Named) ? u'?' : Known->second;
        }
        At = End + 1;
    }
    return Text + Decoded(Narrow, CP_ACP);
}

// The page's lines after the frame (the opening lines and the default font's tag) and before its end.
std::vector<std::u16string> PageLines(const TStringList& Html) {
    std::vector<std::u16string> Lines;
    for (int I = 4; I + 5 < Html.Count(); ++I)
        Lines.push_back(PageLineText(Html.Get(I)));
    return Lines;
}

// LibreOffice's text of the file, a paragraph to a line.
std::vector<std::u16string> LibreOfficeLines(const std::string& Path) {
    std::string Bytes = ReadBytes(Path);
    if (Bytes.starts_with("\xEF\xBB\xBF"))
        Bytes.erase(0, 3);
    const std::u16string Text = Decoded(Bytes, CP_UTF8);
    std::vector<std::u16string> Lines;
    for (std::size_t Start = 0, End; Start < Text.size(); Start = End + 1) {
        End = std::min(Text.find(u'\n', Start), Text.size());
        Lines.push_back(Text.substr(Start, End - Start));
        if (Lines.back().ends_with(u'\r'))
            Lines.back().pop_back();
    }
    return Lines;
}

// The differences allowed, each side brought to one form:
// - a list item's line starts with its bullet: on the page (the control's own text) the bullet and a tab, in
//   LibreOffice's text four blanks, the bullet and a blank; neither is kept;
// - the page has a table row on one line, each cell's text ended by a tab, where LibreOffice's text has each cell on
//   a line of its own: on both sides a tab ends a line.
constexpr std::u16string_view PageBullet = u"\u2022\t";
constexpr std::u16string_view LibreOfficeBullet = u"    \u2022 ";
std::vector<std::u16string> Normalised(const std::vector<std::u16string>& Lines, std::u16string_view Bullet) {
    std::vector<std::u16string> Result;
    for (std::u16string_view Line : Lines) {
        if (Line.starts_with(Bullet))
            Line.remove_prefix(Bullet.size());
        const bool Cells = Line.find(u'\t') != std::u16string_view::npos;
        for (std::size_t Tab; (Tab = Line.find(u'\t')) != std::u16string_view::npos; Line.remove_prefix(Tab + 1))
            Result.emplace_back(Line.substr(0, Tab));
        if (!Cells || !Line.empty())
            Result.emplace_back(Line);
    }
    return Result;
}

// The first line where the two differ, with both, or nothing when they agree.
std::string FirstDifference(const std::vector<std::u16string>& Page, const std::vector<std::u16string>& Expected) {
    const std::size_t Common = std::min(Page.size(), Expected.size());
    const std::size_t At = static_cast<std::size_t>(
        std::mismatch(Page.begin(), Page.begin() + static_cast<std::ptrdiff_t>(Common), Expected.begin()).first -
        Page.begin());
    if (At == Common && Page.size() == Expected.size())
        return {};
    const auto Shown = [](const std::vector<std::u16string>& Lines, std::size_t Index) {
        return Index < Lines.size() ? "\"" + Utf8(Lines[Index]) + "\"" : std::string("(no line)");
    };
    return "line " + std::to_string(At + 1) + " of " + std::to_string(Page.size()) + ": the page has " +
           Shown(Page, At) + ", LibreOffice " + Shown(Expected, At) + " (of " + std::to_string(Expected.size()) + ")";
}

// The names of the RTF files LibreOffice made, without their extension.
std::vector<std::string> MadeFiles(const std::string& Folder) {
    std::vector<std::string> Names;
    TSearchRec Found;
    for (int Status = FindFirst(Folder + "\\rtf\\*.rtf", faAnyFile, Found); Status == 0; Status = FindNext(Found))
        Names.push_back(Found.Name.substr(0, Found.Name.size() - 4));
    FindClose(Found);
    return Names;
}

// Small enough that even the shortest file is read in several slices.
constexpr std::size_t SmallSlice = 256;

} // namespace

TEST(KitRichEditToHtmlLibreOffice, ThePageHoldsTheTextLibreOfficeReads) {
    const char* Work = std::getenv("QUILL_LIBREOFFICE_RTF");
    if (!Work)
        GTEST_SKIP() << "tests/support/rtf_libreoffice.sh runs this test, once LibreOffice has made its files";
    std::string Folder = "Z:";
    for (const char C : std::string_view(Work))
        Folder += C == '/' ? '\\' : C;
    THost Host;
    const std::vector<std::string> Names = MadeFiles(Folder);
    ASSERT_FALSE(Names.empty()) << Folder;
    for (const std::string& Name : Names) {
        const std::string Rtf = ReadBytes(Folder + "\\rtf\\" + Name + ".rtf");
        const std::vector<std::u16string> Expected =
            Normalised(LibreOfficeLines(Folder + "\\text\\" + Name + ".txt"), LibreOfficeBullet);
        ASSERT_FALSE(Rtf.empty() || Expected.empty()) << Name;
        const std::vector<std::string> Slices = RichTextSlices(RichTextForRichEdit(Rtf), SmallSlice);
        ASSERT_GT(Slices.size(), 2u) << Name << " is read in several slices";
        ASSERT_TRUE(std::all_of(Slices.begin(), Slices.end(), TCustomRichEdit::TakesRichText))
            << Name << ": the control takes each slice, so the file is not read whole instead";
        for (const std::size_t SliceBytes : {std::numeric_limits<std::size_t>::max(), SmallSlice}) {
            TKitRichEditToHtml Converter(nullptr);
            Converter.SetSliceBytes(SliceBytes);
            auto* Edit = new TRichEdit(Host.Form());
            Edit->SetVisible(false);
            Edit->SetParent(Host.Form());
            TStringList Html;
            Converter.ConvertRichTextToHtmlStrings(Edit, Rtf, &Html);
            delete Edit;
            EXPECT_EQ(FirstDifference(Normalised(PageLines(Html), PageBullet), Expected), "")
                << Name << (SliceBytes == SmallSlice ? " read in slices" : " read whole");
        }
    }
}
