// Rich text to HTML.
#include "support/KitRichEditToHtml.h"

#include "platform/core/Format.h"
#include "platform/core/ScopeGuard.h"
#include "platform/core/Streams.h"
#include "platform/core/StringLists.h"
#include "platform/win/Forms.h"
#include "platform/win/WideText.h"
#include "support/KitRichEditToHtmlRtf.h"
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

struct TRunPara {
    TAlignment Alignment = taLeftJustify;
    TNumberingStyle Numbering = nsNone;
    friend bool operator==(const TRunPara&, const TRunPara&) = default;
};

// The attributes a font run compares.
const TConsistentAttributes RunFontAttributes{caBold, caColor, caFace, caItalic, caSize, caStrikeOut, caUnderline};

// Lets the window paint and tells the share done each time it grows by a percent: often enough to be seen, seldom
// enough that asking the system for messages costs nothing beside the conversion.
class TConversionProgress {
public:
    TConversionProgress(const std::function<void(int)>& Report, std::size_t Total) : fReport(Report), fTotal(Total) {}

    void Reached(std::size_t Done) {
        const int Percent = fTotal == 0 ? 100 : static_cast<int>(std::min<std::size_t>(Done, fTotal) * 100 / fTotal);
        if (Percent <= fPercent)
            return;
        fPercent = Percent;
        Application->ProcessMessages();
        if (fReport)
            fReport(Percent);
    }

private:
    const std::function<void(int)>& fReport;
    std::size_t fTotal;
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
    TStringStream Stream(Rtf.starts_with("{\\rtf") ? RichTextForRichEdit(Rtf) : Rtf);
    RichEdit->Lines()->LoadFromStream(Stream);
}

void TKitRichEditToHtml::ConvertToHtml(TCustomRichEdit* RichEdit, const AnsiString& FileName) {
    TStringList Html;
    ConvertToHtmlStrings(RichEdit, &Html);
    Html.SaveToFile(FileName);
}

// The text is read by paragraphs and in UTF-16: the control's lines as shown would cut a paragraph wherever the
// control wraps it, and its text in the code page would turn the letters the code page lacks into look-alikes. The
// attributes are read once a run (the control says where a run of equal ones ends), never once a character: the
// time grows with the text, not with the square of a paragraph.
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

    const std::u16string Text = RichEdit->Utf16Text();
    const int TextEnd = static_cast<int>(Text.size());
    TConversionProgress Progress(OnProgress, Text.size());
    TRichTextLinks Links;
    TRunFont Font;
    TRunPara Para;
    int FontRunEnd = 0;
    int ParaRunEnd = 0;
    // A paragraph the preparation cut into pieces is one line again.
    AnsiString Html;
    bool Continued = false;
    for (const TRichTextSpan& Paragraph : RichTextParagraphs(Text)) {
        if (!Continued)
            LastPara.Numbering = nsNone;
        const std::size_t End = Paragraph.Start + Paragraph.Length;
        for (std::size_t Position = Paragraph.Start; Position < End;) {
            const int At = static_cast<int>(Position);
            if (At >= FontRunEnd) {
                RichEdit->Select(At, 1);
                Font = RunFontOf(*RichEdit->SelAttributes());
                FontRunEnd = RichEdit->CharRunEnd(At, TextEnd, RunFontAttributes);
            }
            if (At >= ParaRunEnd) {
                RichEdit->Select(At, 1);
                Para = {RichEdit->Paragraph()->Alignment(), RichEdit->Paragraph()->Numbering()};
                ParaRunEnd = RichEdit->ParagraphRunEnd(At, TextEnd);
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
            const std::size_t RunStop = std::min(End, static_cast<std::size_t>(FontRunEnd));
            while (Position < RunStop) {
                const TRichTextChar Char = RichTextCharAt(Text, Position);
                Html += Links.Html(Char.Code, CodePageCharBytes);
                Position += Char.Length;
            }
            Progress.Reached(Position);
        }
        Continued = Paragraph.Length > 0 && Text[End - 1] == RichTextJoin;
        if (!Continued) {
            Strings->Add("<BR>" + Html);
            Html.clear();
        }
        Progress.Reached(End);
    }
    if (Continued)
        Strings->Add("<BR>" + Html);
    Strings->Add(fFontEnd);
    Strings->Add(fParaEnd);
    Strings->Add(DefaultEnd);
    Strings->Add("</BODY>");
    Strings->Add("</HTML>");
}

QUILL_PUBLISHED(TKitRichEditToHtml, Property("Title", &TKitRichEditToHtml::Title, &TKitRichEditToHtml::SetTitle));
