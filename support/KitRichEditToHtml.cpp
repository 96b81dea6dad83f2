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
#include <optional>
#include <string>
#include <vector>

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

// Wine's control reads each text more slowly than the one before, however little it holds: after so many slices, a
// new window of it reads the next (fifty slices of 23 KB of a LibreOffice document took 0.9 s in a new window, and
// 8.1 s after 450 others).
constexpr std::size_t SlicesPerWindow = 64;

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

// What the control holds. The page's characters are the control's own text; the runs read from its rich text are laid
// over it, which keeps what a reader of the rich text cannot tell (a cell text's leading digits after the number of a
// word).
TRichTextContent ControlContent(TCustomRichEdit* RichEdit) {
    return RunsOverText(ReadRichTextRuns(RichEdit->RichText(), DecodedInCodePage),
                        TableRowsAsParagraphs(RichEdit->UnicodeText()));
}

// Rich text made ready for the control and cut into the slices it reads; a text that is no rich text in one.
std::vector<std::string> SlicesForRichEdit(std::string&& Rtf, std::size_t SliceBytes) {
    if (!Rtf.starts_with("{\\rtf"))
        return {std::move(Rtf)};
    std::string Prepared = RichTextForRichEdit(Rtf);
    std::string().swap(Rtf);
    // Checked whole first, so that a refusal names its place in the whole text and nothing is read.
    TCustomRichEdit::CheckRichText(Prepared);
    std::vector<std::string> Slices = RichTextSlices(Prepared, SliceBytes);
    // A table row can lean on cell definitions before its slice, which the control would not survive reading
    // without them: such a file is read whole.
    if (!std::all_of(Slices.begin(), Slices.end(), TCustomRichEdit::TakesRichText))
        return {std::move(Prepared)};
    return Slices;
}

} // namespace

// The page's frame, its default font and its lines, one paragraph each, from the contents of the control in turn: a
// paragraph that a content leaves open goes on in the next one, so that the page is the one the contents would
// give read as one.
class TKitRichEditToHtml::TConversion {
public:
    // The frame's opening lines, and the font the control gives text by default.
    TConversion(TKitRichEditToHtml& Owner, TCustomRichEdit* RichEdit, TStrings* Strings)
        : fOwner(Owner), fStrings(*Strings), fUpdate(*Strings) {
        fStrings.Clear();
        fStrings.Add("<HTML>");
        fStrings.Add(Format("<TITLE>%s</TITLE>", {fOwner.fTitle}));
        fStrings.Add("<BODY>");
        fOwner.fParaEnd.clear();
        fLastFont = RunFontOf(*RichEdit->DefAttributes());
        fStrings.Add(fOwner.FontToHtml(fLastFont));
        fDefaultEnd = fOwner.fFontEnd;
        fOwner.fFontEnd.clear();
    }

    // Progress is told of the positions of Content's text converted.
    void Add(const TRichTextContent& Content, TProgress* Progress = nullptr) {
        const std::u16string& Text = Content.Text;
        const std::vector<TRichTextRun>& Runs = Content.Runs;
        std::size_t Run = 0;
        TRunFont Font;
        // The run whose font Font is: none before the first character.
        const TRichTextFont* FontRead = nullptr;
        TRunPara Para;
        bool RunRead = false;
        for (const TRichTextSpan& Paragraph : RichTextParagraphs(Text)) {
            if (!fOpen) {
                if (!fJoined)
                    fLastPara.Numbering = nsNone;
                fEndsInJoin = false;
            }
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
                if (!(Font == fLastFont)) {
                    fHtml += fOwner.fFontEnd;
                    fLastFont = Font;
                    fHtml += fOwner.FontToHtml(Font);
                }
                if (!(Para == fLastPara)) {
                    fHtml += fOwner.fParaEnd;
                    fLastPara = Para;
                    fHtml += fOwner.ParaToHtml(Para.Alignment, Para.Numbering);
                }
                const std::size_t RunStop = Run + 1 < Runs.size() ? std::min(End, Runs[Run + 1].Start) : End;
                while (Position < RunStop) {
                    const TRichTextChar Char = RichTextCharAt(Text, Position);
                    fHtml += fLinks.Html(Char.Code, CodePageCharBytes);
                    Position += Char.Length;
                }
                if (Progress)
                    Progress->Reached(Position, Text.size());
            }
            if (Paragraph.Length > 0)
                fEndsInJoin = Text[End - 1] == RichTextJoin;
            // The break after the paragraph may come in the next content.
            fOpen = End == Text.size();
            // A paragraph the preparation cut into pieces is one line again.
            fJoined = !fOpen && fEndsInJoin;
            if (!fOpen && !fJoined)
                EndLine();
            if (Progress)
                Progress->Reached(End, Text.size());
        }
    }

    // The last line and the frame's closing lines.
    void Finish() {
        if (fOpen || fJoined)
            EndLine();
        fStrings.Add(fOwner.fFontEnd);
        fStrings.Add(fOwner.fParaEnd);
        fStrings.Add(fDefaultEnd);
        fStrings.Add("</BODY>");
        fStrings.Add("</HTML>");
    }

private:
    void EndLine() {
        fStrings.Add("<BR>" + fHtml);
        fHtml.clear();
    }

    TKitRichEditToHtml& fOwner;
    TStrings& fStrings;
    TStringsUpdate fUpdate;
    TRunFont fLastFont;
    TRunPara fLastPara;
    AnsiString fDefaultEnd;
    TRichTextLinks fLinks;
    // The line being converted; whether its last paragraph is still open (its break not yet read) and ends so far in
    // the join mark, and whether that paragraph, ended, is joined by the next.
    AnsiString fHtml;
    bool fOpen = false;
    bool fEndsInJoin = false;
    bool fJoined = false;
};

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
    TConversion Conversion(*this, RichEdit, Strings);
    TProgress Progress(OnProgress);
    const TRichTextContent Content = ControlContent(RichEdit);
    Conversion.Add(Content, &Progress);
    Progress.Reached(Content.Text.size(), Content.Text.size());
    Conversion.Finish();
}

void TKitRichEditToHtml::ConvertRichTextToHtml(TCustomRichEdit* RichEdit, std::string Rtf, const AnsiString& FileName) {
    TStringList Html;
    ConvertRichTextToHtmlStrings(RichEdit, std::move(Rtf), &Html);
    Html.SaveToFile(FileName);
}

void TKitRichEditToHtml::ConvertRichTextToHtmlStrings(TCustomRichEdit* RichEdit, std::string Rtf, TStrings* Strings) {
    std::vector<std::string> Slices = SlicesForRichEdit(std::move(Rtf), fSliceBytes);
    std::size_t Total = 0;
    for (const std::string& Slice : Slices)
        Total += Slice.size();
    TProgress Progress(OnProgress);
    std::optional<TConversion> Conversion;
    std::size_t Done = 0;
    for (std::size_t Index = 0; Index < Slices.size(); ++Index) {
        std::string& Slice = Slices[Index];
        if (Index > 0 && Index % SlicesPerWindow == 0) {
            RichEdit->Lines()->Clear();
            RichEdit->RecreateWnd();
        }
        TStringStream Stream(Slice);
        RichEdit->Lines()->LoadFromStream(Stream);
        // The default font as the control gives it once it has read the text's tables.
        if (!Conversion)
            Conversion.emplace(*this, RichEdit, Strings);
        Conversion->Add(ControlContent(RichEdit));
        Done += Slice.size();
        std::string().swap(Slice);
        Progress.Reached(Done, Total);
    }
    Conversion->Finish();
}

QUILL_PUBLISHED(TKitRichEditToHtml, Property("Title", &TKitRichEditToHtml::Title, &TKitRichEditToHtml::SetTitle));
