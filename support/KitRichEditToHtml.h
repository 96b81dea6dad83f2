// Rich text to HTML: the text of a rich edit is read with its fonts and paragraphs run by run, and each change of
// either closes the previous run's tags and opens new ones.
#pragma once

#include "platform/win/RichEdit.h"
#include "support/KitComponent.h"
#include "support/KitRgbToHtml.h"
#include "support/KitStrToHtml.h"

#include <functional>
#include <memory>

class TStrings;

class TKitRichEditToHtml : public TKitComponent {
    QUILL_CLASS(TKitRichEditToHtml, TKitComponent)

public:
    explicit TKitRichEditToHtml(TComponent* AOwner);
    ~TKitRichEditToHtml() override;

    const AnsiString& Title() const noexcept { return fTitle; }
    void SetTitle(const AnsiString& Value) { fTitle = Value; }

    // Rich text made ready for the rich edit and loaded into it: what the control would lose (a manual line break,
    // the visible text of a field, a link's address) is put in a form it keeps, which the conversion reads back.
    void LoadRichText(TCustomRichEdit* RichEdit, const std::string& Rtf);
    // The least LoadRichText gives the control at a time of a long file; a test asks for less, to see the cuts of
    // many slices in a short text.
    void SetSmallestSlice(std::size_t Bytes) noexcept { fSmallestSlice = Bytes; }
    // Converts into a new list and saves it to FileName.
    void ConvertToHtml(TCustomRichEdit* RichEdit, const AnsiString& FileName);
    // Replaces the lines of Strings with the HTML of the rich edit's text: one line per paragraph, however the
    // control wraps it, each letter the code page lacks as a character reference.
    void ConvertToHtmlStrings(TCustomRichEdit* RichEdit, TStrings* Strings);

    // Told the share of the rich text the control has read (LoadRichText) and of the text converted
    // (ConvertToHtmlStrings), in percent, each time it grows; the window has just painted.
    std::function<void(int Percent)> OnLoadProgress;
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
    AnsiString fTitle;
    std::unique_ptr<TKitRgbToHtml> fRgbToHtml;
    std::unique_ptr<TKitStrToHtml> fStrToHtml;
    AnsiString fFontEnd;
    AnsiString fParaEnd;
    std::size_t fSmallestSlice = 128 * 1024;
};
