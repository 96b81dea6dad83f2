// The exporters meeting the system: both formats on the real clipboard under the numbers other programs read,
// and an exported RTF document opened by the rich edit with its text and colours.
#include "editor/SrcEditExportClipboard.h"
#include "editor/SrcExportHTML.h"
#include "editor/SrcExportRTF.h"
#include "highlighters/SrcHighlighterJScript.h"
#include "platform/core/Streams.h"
#include "platform/win/Clipbrd.h"
#include "platform/win/RichEdit.h"
#include "tests/platform/win/ClipboardTesting.h"
#include "tests/platform/win/TestHost.h"

#include <richedit.h>

#include <gtest/gtest.h>

#include <string>

using namespace testhost;

namespace {

// Comment with Cyrillic text, keyword, string on yellow, and "$" which the scanner gives no attribute.
constexpr char SampleText[] = "// \xCF\xF0\xE8\xE2\xE5\xF2\nif (a < b) { s = \"C:\\\\dir\"; }\n$ x\n";

struct TColouredSample {
    TColouredSample() {
        JS.CommentAttri()->SetForeground(clGreen);
        JS.KeyAttri()->SetForeground(clNavy);
        JS.StringAttri()->SetForeground(clMaroon);
        JS.StringAttri()->SetBackground(clYellow);
        Lines.SetText(SampleText);
    }
    TSrcJScriptHighlighter JS{nullptr};
    TStringList Lines;
};

template <class TExporter> void Export(TExporter& Exporter, TColouredSample& Sample) {
    Exporter.SetHighlighter(&Sample.JS);
    Exporter.SetUseBackground(true);
    ASSERT_EQ(Exporter.ExportAll(&Sample.Lines), exExported);
}

TEST(SrcExportClipboard, BothExportersPutTheirFormatsOnTheClipboard) {
    TColouredSample Sample;
    TSrcExporterRTF Rtf(nullptr);
    TSrcExporterHTML Html(nullptr);
    Export(Rtf, Sample);
    Export(Html, Sample);
    const UINT RtfFormat = ::RegisterClipboardFormatA("Rich Text Format");
    const UINT HtmlFormat = ::RegisterClipboardFormatA("HTML Format");
    EXPECT_EQ(Rtf.GetClipboardFormat(), RtfFormat);
    EXPECT_EQ(Html.GetClipboardFormat(), HtmlFormat);
    {
        const TClipboardOpen Open(Clipboard());
        CopyExportToClipboard(Rtf);
        CopyExportToClipboard(Html);
    }
    EXPECT_EQ(Clipboard().GetAsBytes(RtfFormat), Rtf.Buffer() + '\0');
    EXPECT_EQ(Clipboard().GetAsBytes(HtmlFormat), Html.Buffer() + '\0');

    // A copy of its own replaces what was there; an exporter without an export copies nothing.
    CopyExportToClipboard(Html);
    EXPECT_FALSE(Clipboard().HasFormat(RtfFormat));
    TSrcExporterRTF Empty(nullptr);
    EXPECT_THROW(CopyExportToClipboard(Empty), ESrcExportError);
    EXPECT_TRUE(Clipboard().HasFormat(HtmlFormat));
}

// An RTF exporter that offers its export as plain text, in the text format every exporter starts with.
class TTextFormatExporter : public TSrcExporterRTF {
public:
    TTextFormatExporter() : TSrcExporterRTF(nullptr) { SetClipboardFormat(CF_TEXT); }
};

TEST(SrcExportClipboard, AnExportInTheTextFormatReachesUnicodeProgramsAsItsText) {
    TColouredSample Sample;
    TTextFormatExporter Exporter;
    Export(Exporter, Sample);
    CopyExportToClipboard(Exporter);
    EXPECT_EQ(Clipboard().AsText(), Exporter.Buffer());
    const std::u16string Unicode = UnicodeTextOfBytes(Clipboard().GetAsBytes(CF_UNICODETEXT));
    EXPECT_NE(Unicode.find(u"// \u041F\u0440\u0438\u0432\u0435\u0442"), std::u16string::npos);
}

std::wstring WideText(TCustomRichEdit& Edit) {
    GETTEXTLENGTHEX Length{GTL_NUMCHARS | GTL_PRECISE, 1200};
    const LRESULT Count = ::SendMessageA(Edit.Handle(), EM_GETTEXTLENGTHEX, reinterpret_cast<WPARAM>(&Length), 0);
    std::wstring Text(static_cast<std::size_t>(Count) + 1, L'\0');
    GETTEXTEX Get{static_cast<DWORD>(Text.size() * sizeof(wchar_t)), GT_DEFAULT, 1200, nullptr, nullptr};
    const LRESULT Got = ::SendMessageA(Edit.Handle(), EM_GETTEXTEX, reinterpret_cast<WPARAM>(&Get),
                                       reinterpret_cast<LPARAM>(Text.data()));
    Text.resize(static_cast<std::size_t>(Got));
    return Text;
}

std::wstring FromCodePage1251(std::string_view Text) {
    std::wstring Wide(Text.size(), L'\0');
    const int Count = ::MultiByteToWideChar(1251, 0, Text.data(), static_cast<int>(Text.size()), Wide.data(),
                                            static_cast<int>(Wide.size()));
    Wide.resize(static_cast<std::size_t>(Count));
    return Wide;
}

TEST(SrcExportRichEdit, TheRichEditReadsTheTextAndColoursBack) {
    TColouredSample Sample;
    TSrcExporterRTF Rtf(nullptr);
    Export(Rtf, Sample);

    THost Host;
    auto* Edit = new TRichEdit(Host.Form());
    Edit->SetParent(Host.Form());
    Edit->SetBounds(0, 0, 400, 200);
    TMemoryStream Stream;
    Stream.WriteBuffer(Rtf.Buffer().data(), Rtf.GetBufferSize());
    Stream.SetPosition(0);
    Edit->Lines()->LoadFromStream(Stream);

    // The rich edit ends paragraphs with a lone CR.
    std::string Expected = SampleText;
    for (char& C : Expected)
        if (C == '\n')
            C = '\r';
    const std::wstring Text = WideText(*Edit);
    EXPECT_EQ(Text.substr(0, Expected.size() - 1), FromCodePage1251(Expected.substr(0, Expected.size() - 1)));

    // Foreground colours; the rich edit keeps no background from \cb.
    const struct {
        const wchar_t* Token;
        TColor Color;
    } Runs[] = {
        {L"//", clGreen},
        {L"if", clNavy},
        {L"\"C:", clMaroon},
        {L"$", RGBToColor(0, 0, 0)},
    };
    for (const auto& Run : Runs) {
        const std::size_t At = Text.find(Run.Token);
        ASSERT_NE(At, std::wstring::npos);
        EXPECT_EQ(Edit->RangeAttributes(static_cast<int>(At), 1)->Color(), Run.Color) << At;
    }
}

} // namespace
