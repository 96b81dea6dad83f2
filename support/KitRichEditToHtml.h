// Rich text to HTML: the text of a rich edit is read with its fonts and paragraphs run by run, and each change of
// either closes the previous run's tags and opens new ones.
#pragma once

#include "platform/win/RichEdit.h"
#include "support/KitComponent.h"
#include "support/KitRgbToHtml.h"
#include "support/KitStrToHtml.h"

#include <functional>
#include <memory>
#include <string>

class TStrings;

class TKitRichEditToHtml : public TKitComponent {
    QUILL_CLASS(TKitRichEditToHtml, TKitComponent)

public:
    explicit TKitRichEditToHtml(TComponent* AOwner);
    ~TKitRichEditToHtml() override;

    const AnsiString& Title() const noexcept { return fTitle; }
    void SetTitle(const AnsiString& Value) { fTitle = Value; }

    // Converts what the rich edit holds into a new list and saves it to FileName.
    void ConvertToHtml(TCustomRichEdit* RichEdit, const AnsiString& FileName);
    // Replaces the lines of Strings with the HTML of the rich edit's text: one line per paragraph, however the
    // control wraps it, each letter the code page lacks as a character reference.
    void ConvertToHtmlStrings(TCustomRichEdit* RichEdit, TStrings* Strings);

    // Rich text read by the rich edit and converted as above, into a new list saved to FileName or into the lines
    // of Strings. What the control would lose (a manual line break, the visible text of a field, a link's address)
    // is first put in a form it keeps, which the conversion reads back. A long text reaches the control in slices,
    // each read alone and converted before the next, so that the control never holds more than a slice (Wine's
    // keeps a few hundred bytes for each character it holds) and the window paints between them; the control is
    // left holding the last. A text that does not start as rich text is read as plain text, whole.
    void ConvertRichTextToHtml(TCustomRichEdit* RichEdit, std::string Rtf, const AnsiString& FileName);
    void ConvertRichTextToHtmlStrings(TCustomRichEdit* RichEdit, std::string Rtf, TStrings* Strings);
    // About how many bytes of rich text the control is given at a time; a test asks for fewer, to see the cuts of
    // many slices in a short text.
    void SetSliceBytes(std::size_t Bytes) noexcept { fSliceBytes = Bytes; }

    // Told the share converted, in percent, each time it grows: of the rich edit's text (ConvertToHtmlStrings) or
    // of the rich text (ConvertRichTextToHtmlStrings); the window has just painted.
    std::function<void(int Percent)> OnProgress;

    // The font run: its opening tags; the tags that close it are left as the run's closing text.
    struct TRunFont {
        TColor Color = clBlack;
        TFontStyles Style;
        AnsiString Name;
        int Size = 0;
        friend bool operator==(const TRunFont&, const TRunFont&) = default;
    };
    AnsiString FontToHtml(const TRunFont& Font);
    AnsiString ParaToHtml(TAlignment Alignment, TNumberingStyle Numbering);
    const AnsiString& FontEndText() const noexcept { return fFontEnd; }
    const AnsiString& ParaEndText() const noexcept { return fParaEnd; }

private:
    // One conversion's page, written as the control's contents are read.
    class TConversion;

    AnsiString fTitle;
    std::unique_ptr<TKitRgbToHtml> fRgbToHtml;
    std::unique_ptr<TKitStrToHtml> fStrToHtml;
    AnsiString fFontEnd;
    AnsiString fParaEnd;
    // Wine's control takes a text in a time that grows faster than its length: small slices are read fastest, until
    // the tables each carries weigh.
    std::size_t fSliceBytes = 16 * 1024;
};
