// Rich text to HTML.
#include "support/KitRichEditToHtml.h"

#include "platform/core/Format.h"
#include "platform/core/Streams.h"
#include "platform/core/StringLists.h"
#include "platform/win/Forms.h"
#include "platform/win/WideText.h"
#include "support/KitRichEditToHtmlAlign.h"
#include "support/KitRichEditToHtmlRtf.h"
#include "support/KitRichEditToHtmlRuns.h"
#include "support/KitRichEditToHtmlText.h"

#include <algorithm>
#include <string>

namespace {

struct TStyleTags {
    TFontStyle Style;
    const char* Open;
    const char* Close;
};
constexpr TStyleTags StyleTags[] = {
    {fsBold, "<B>", "</B>"},
    {fsItalic, "<I>", "</I>"},
    {fsStrikeOut, "<STRIKE>", "</STRIKE>"},
    {fsUnderline, "<U>", "</U>"},
};

TKitRichEditToHtml::TRunFont RunFontOf(const TTextAttributes& Attributes) {
    return {Attributes.Color(), Attributes.Style(), Attributes.Name(), Attributes.Size()};
}

TKitRichEditToHtml::TRunFont RunFontOf(const TRichTextFont& Font) {
    TFontStyles Style;
    const std::pair<bool, TFontStyle> Styles[] = {
        {Font.Bold, fsBold}, {Font.Italic, fsItalic}, {Font.Underline, fsUnderline}, {Font.StrikeOut, fsStrikeOut}};
    for (const auto& [Set, Each] : Styles)
        if (Set)
            Style.Include(Each);
    // The control keeps a size in twips, a tenth of the half points, and tells it in whole points.
    return {Font.AutoColor ? clWindowText : static_cast<TColor>(Font.Color), Style,
            NarrowText(std::wstring(Font.Name.begin(), Font.Name.end())).Text, Font.HalfPoints / 2};
}

struct TRunPara {
    TAlignment Alignment = taLeftJustify;
    TNumberingStyle Numbering = nsNone;
    friend bool operator==(const TRunPara&, const TRunPara&) = default;
};

TRunPara RunParaOf(const TRichTextParagraph& Paragraph) {
    constexpr TAlignment Alignments[] = {taLeftJustify, taRightJustify, taCenter};
    return {Alignments[static_cast<int>(Paragraph.Alignment)], Paragraph.Bullet ? nsBullet : nsNone};
}

// Bytes of the control's rich text in a code page; one the system lacks is read as the system's own.
std::u16string DecodedInCodePage(std::string_view Bytes, unsigned CodePage) {
    const int Size = static_cast<int>(Bytes.size());
    for (const UINT Page : {static_cast<UINT>(CodePage), static_cast<UINT>(CP_ACP)}) {
        const int Length = ::MultiByteToWideChar(Page, 0, Bytes.data(), Size, nullptr, 0);
        if (Length <= 0)
            continue;
        std::u16string Text(static_cast<std::size_t>(Length), u'\0');
        ::MultiByteToWideChar(Page, 0, Bytes.data(), Size, reinterpret_cast<LPWSTR>(Text.data()), Length);
        return Text;
    }
    return {};
}

// A slice takes Wine's rich edit about a tenth of a second to read, and each one added costs a little more with
// the text it holds: a long file is read in at most so many slices, each longer than the smallest.
constexpr std::size_t MostSlices = 32;

// Lets the window paint and tells the share done each time it grows by a percent: often enough to be seen, seldom
// enough that asking the system for messages costs nothing beside the work.
class TProgress {
public:
    explicit TProgress(const std::function<void(int)>& Report) : fReport(Report) {}

    void Reached(std::size_t Done, std::size_t Total) {
        const int Percent = Total == 0 ? 100 : static_cast<int>(std::min(Done, Total) * 100 / Total);
        if (Percent <= fPercent)
            return;
        fPercent = Percent;
        Application->ProcessMessages();
        if (fReport)
            fReport(Percent);
    }

private:
    const std::function<void(int)>& fReport;
    int fPercent = 0;
};

} // namespace

TKitRichEditToHtml::TKitRichEditToHtml(TComponent* AOwner)
    : TKitComponent(AOwner), fRgbToHtml(std::make_unique<TKitRgbToHtml>(nullptr)),
      fStrToHtml(std::make_unique<TKitStrToHtml>(nullptr)) {}

TKitRichEditToHtml::~TKitRichEditToHtml() = default;

AnsiString TKitRichEditToHtml::FontToHtml(const TRunFont& Font) {
    fFontEnd = "</FONT>";
    fRgbToHtml->SetRgbColor(Font.Color);
    // The remainder takes the sign of the size.
    AnsiString Result = "<FONT COLOR=#" + fRgbToHtml->HtmlColor() + " SIZE=" + std::to_string(Font.Size % 8 + 2) +
                        " FACE=\"" + Font.Name + "\">";
    for (const TStyleTags& Tags : StyleTags)
        if (Font.Style.Contains(Tags.Style)) {
            fFontEnd = Tags.Close + fFontEnd;
            Result += Tags.Open;
        }
    return Result;
}

AnsiString TKitRichEditToHtml::ParaToHtml(TAlignment Alignment, TNumberingStyle Numbering) {
    fParaEnd = "</P>";
    static const char* const Opening[] = {"<P ALIGN=\"LEFT\">", "<P ALIGN=\"RIGHT\">", "<P ALIGN=\"CENTER\">"};
    AnsiString Result = Opening[Alignment];
    if (Numbering == nsBullet) {
        Result = "<LI>" + Result;
        fParaEnd += "</LI>";
    }
    return Result;
}

void TKitRichEditToHtml::LoadRichText(TCustomRichEdit* RichEdit, const std::string& Rtf) {
    // Plain text is loaded as it is: only rich text has line breaks and fields to prepare.
    if (!Rtf.starts_with("{\\rtf")) {
        TStringStream Stream(Rtf);
        RichEdit->Lines()->LoadFromStream(Stream);
        return;
    }
    const std::string Prepared = RichTextForRichEdit(Rtf);
    // Checked whole first, so that a refusal names its place in the whole text and nothing is loaded.
    TCustomRichEdit::CheckRichText(Prepared);
    // Wine's control reads a text of megabytes in one step of seconds, with the window frozen: read slice by slice,
    // the window paints between them and the share read shows.
    std::vector<std::string> Slices = RichTextSlices(Prepared, std::max(fSmallestSlice, Prepared.size() / MostSlices));
    // A table row can lean on cell definitions before its slice, which the control would not survive reading
    // without them: such a file is read whole.
    if (!std::all_of(Slices.begin(), Slices.end(), TCustomRichEdit::TakesRichText))
        Slices = {Prepared};
    std::size_t Total = 0;
    for (const std::string& Slice : Slices)
        Total += Slice.size();
    TProgress Progress(OnLoadProgress);
    std::size_t Read = 0;
    for (std::size_t Index = 0; Index < Slices.size(); ++Index) {
        if (Index == 0) {
            TStringStream First(Slices[Index]);
            RichEdit->Lines()->LoadFromStream(First);
        } else {
            RichEdit->AppendRichText(Slices[Index]);
        }
        Read += Slices[Index].size();
        Progress.Reached(Read, Total);
    }
}

void TKitRichEditToHtml::ConvertToHtml(TCustomRichEdit* RichEdit, const AnsiString& FileName) {
    TStringList Html;
    ConvertToHtmlStrings(RichEdit, &Html);
    Html.SaveToFile(FileName);
}

// The text is read from the control in one call and its runs from the rich text the control writes, in one pass,
// never by asking the control about a position (which costs Wine's control a walk over its paragraphs): the time
// grows with the text. The text is taken by paragraphs, however the control wraps them, and in UTF-16, so that no
// letter the code page lacks becomes a look-alike.
void TKitRichEditToHtml::ConvertToHtmlStrings(TCustomRichEdit* RichEdit, TStrings* Strings) {
    TStringsUpdate UpdateOut(*Strings);
    Strings->Clear();
    Strings->Add("<HTML>");
    Strings->Add(Format("<TITLE>%s</TITLE>", {fTitle}));
    Strings->Add("<BODY>");

    TRunPara LastPara;
    fParaEnd.clear();
    const TRunFont Default = RunFontOf(*RichEdit->DefAttributes());
    Strings->Add(FontToHtml(Default));
    const AnsiString DefaultEnd = fFontEnd;
    TRunFont LastFont = Default;
    fFontEnd.clear();

    // The page's characters are the control's own text; the runs read from its rich text are laid over it, which
    // keeps what a reader of the rich text cannot tell (a cell text's leading digits after the number of a word).
    const TRichTextContent Content = RunsOverText(ReadRichTextRuns(RichEdit->RichText(), DecodedInCodePage),
                                                  TableRowsAsParagraphs(RichEdit->UnicodeText()));
    const std::u16string& Text = Content.Text;
    const std::vector<TRichTextRun>& Runs = Content.Runs;
    TProgress Progress(OnProgress);
    TRichTextLinks Links;
    std::size_t Run = 0;
    TRunFont Font;
    // The run whose font Font is: none before the first character.
    const TRichTextFont* FontRead = nullptr;
    TRunPara Para;
    bool RunRead = false;
    // A paragraph the preparation cut into pieces is one line again.
    AnsiString Html;
    bool Continued = false;
    for (const TRichTextSpan& Paragraph : RichTextParagraphs(Text)) {
        if (!Continued)
            LastPara.Numbering = nsNone;
        const std::size_t End = Paragraph.Start + Paragraph.Length;
        for (std::size_t Position = Paragraph.Start; Position < End;) {
            while (Run + 1 < Runs.size() && Runs[Run + 1].Start <= Position) {
                ++Run;
                RunRead = false;
            }
            if (!RunRead) {
                // Each paragraph starts a run, mostly in the font of the run before: its name is converted once.
                // A run of no character (an empty paragraph's) is passed over, its font never converted.
                if (!FontRead || !(Runs[Run].Font == *FontRead)) {
                    Font = RunFontOf(Runs[Run].Font);
                    FontRead = &Runs[Run].Font;
                }
                Para = RunParaOf(Runs[Run].Paragraph);
                RunRead = true;
            }
            if (!(Font == LastFont)) {
                Html += fFontEnd;
                LastFont = Font;
                Html += FontToHtml(Font);
            }
            if (!(Para == LastPara)) {
                Html += fParaEnd;
                LastPara = Para;
                Html += ParaToHtml(Para.Alignment, Para.Numbering);
            }
            const std::size_t RunStop = Run + 1 < Runs.size() ? std::min(End, Runs[Run + 1].Start) : End;
            while (Position < RunStop) {
                const TRichTextChar Char = RichTextCharAt(Text, Position);
                Html += Links.Html(Char.Code, CodePageCharBytes);
                Position += Char.Length;
            }
            Progress.Reached(Position, Text.size());
        }
        Continued = Paragraph.Length > 0 && Text[End - 1] == RichTextJoin;
        if (!Continued) {
            Strings->Add("<BR>" + Html);
            Html.clear();
        }
        Progress.Reached(End, Text.size());
    }
    if (Continued)
        Strings->Add("<BR>" + Html);
    Progress.Reached(Text.size(), Text.size());
    Strings->Add(fFontEnd);
    Strings->Add(fParaEnd);
    Strings->Add(DefaultEnd);
    Strings->Add("</BODY>");
    Strings->Add("</HTML>");
}

QUILL_PUBLISHED(TKitRichEditToHtml, Property("Title", &TKitRichEditToHtml::Title, &TKitRichEditToHtml::SetTitle));
