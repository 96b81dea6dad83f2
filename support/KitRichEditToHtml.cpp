// Rich text to HTML.
#include "support/KitRichEditToHtml.h"

#include "platform/core/Format.h"
#include "platform/core/ScopeGuard.h"
#include "platform/core/StringLists.h"
#include "platform/win/Forms.h"
#include "platform/win/WideText.h"
#include "support/KitRichEditToHtmlText.h"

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

void TKitRichEditToHtml::ConvertToHtml(TCustomRichEdit* RichEdit, const AnsiString& FileName) {
    TStringList Html;
    ConvertToHtmlStrings(RichEdit, &Html);
    Html.SaveToFile(FileName);
}

// The text is read by paragraphs and in UTF-16: the control's lines as shown would cut a paragraph wherever the
// control wraps it, and its text in the code page would turn the letters the code page lacks into look-alikes.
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
    for (const TRichTextSpan& Paragraph : RichTextParagraphs(Text)) {
        AnsiString Html;
        LastPara.Numbering = nsNone;
        const std::size_t End = Paragraph.Start + Paragraph.Length;
        for (std::size_t Position = Paragraph.Start; Position < End;) {
            const TRichTextChar Char = RichTextCharAt(Text, Position);
            RichEdit->Select(static_cast<int>(Position), static_cast<int>(Char.Length));
            const TRunFont Font = RunFontOf(*RichEdit->SelAttributes());
            const TRunPara Para{RichEdit->Paragraph()->Alignment(), RichEdit->Paragraph()->Numbering()};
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
            Html += RichTextCharToHtml(Char.Code, CodePageCharBytes);
            Position += Char.Length;
        }
        Strings->Add("<BR>" + Html);
        Application->ProcessMessages();
    }
    Strings->Add(fFontEnd);
    Strings->Add(fParaEnd);
    Strings->Add(DefaultEnd);
    Strings->Add("</BODY>");
    Strings->Add("</HTML>");
}

QUILL_PUBLISHED(TKitRichEditToHtml, Property("Title", &TKitRichEditToHtml::Title, &TKitRichEditToHtml::SetTitle));
