// Laying the rich text's runs over the control's text: one walk over both texts, which finds them together again
// after each difference.
#include "support/KitRichEditToHtmlAlign.h"

#include <algorithm>
#include <string_view>

namespace {

// The most characters one text may hold that the other lacks at one difference (a cell's leading number), and the
// most that may differ in both at once (characters read otherwise, a few missing around them).
constexpr std::size_t FurthestApart = 32;
constexpr std::size_t FurthestApartInBoth = 8;
// The texts are together again where so many characters agree, or fewer up to a paragraph mark or to both ends; where
// none agree as long, where most agree, if at least the least do.
constexpr std::size_t Agreeing = 8;
constexpr std::size_t LeastAgreeing = 2;

// How far each text is gone past to be together again.
struct TSkip {
    std::size_t Read = 0;
    std::size_t Text = 0;
};

// Just past the paragraph mark that ends the paragraph at From.
std::size_t PastParagraph(std::u16string_view Text, std::size_t From) {
    const std::size_t Mark = Text.find(u'\r', From);
    return Mark == std::u16string_view::npos ? Text.size() : Mark + 1;
}

class TRunOverlay {
public:
    TRunOverlay(std::u16string_view Read, std::vector<TRichTextRun>& Runs, std::u16string_view Text)
        : fRead(Read), fRuns(Runs), fText(Text) {}

    // The runs moved in place: each keeps its place or goes to an earlier one, where runs that start at the same
    // character of Text are one.
    void Lay() {
        std::size_t Read = 0;
        std::size_t At = 0;
        while (Read < fRead.size() && At < fText.size()) {
            Place(Read, At);
            if (fRead[Read] == fText[At]) {
                ++Read;
                ++At;
                continue;
            }
            const TSkip Skip = Together(Read, At);
            // A run that starts among characters read otherwise keeps its place, as far as both texts go.
            for (std::size_t Step = 1; Step < std::min(Skip.Read, Skip.Text); ++Step)
                Place(Read + Step, At + Step);
            Read += Skip.Read;
            At += Skip.Text;
        }
        // The rest of the control's text, past the read one's end, in the runs that start by then.
        if (At < fText.size())
            Place(Read, At);
        fRuns.resize(fPlaced);
        if (fRuns.empty() && !fText.empty())
            fRuns.emplace_back();
    }

private:
    // The runs that start in the read text by Read start at At; of those that come to start at one character, the
    // last is in force there.
    void Place(std::size_t Read, std::size_t At) {
        for (; fNext < fRuns.size() && fRuns[fNext].Start <= Read; ++fNext) {
            if (fPlaced > 0 && fRuns[fPlaced - 1].Start == At)
                --fPlaced;
            if (fPlaced != fNext)
                fRuns[fPlaced] = std::move(fRuns[fNext]);
            fRuns[fPlaced++].Start = At;
        }
    }

    // The nearest place after a difference where the texts agree again: most characters missing from the control's
    // text are tried first (the case of a cell's leading digits), then from the read one, then both.
    TSkip Together(std::size_t Read, std::size_t At) const {
        TSkip Best;
        std::size_t BestAgreement = 0;
        for (std::size_t Apart = 1; Apart <= FurthestApart; ++Apart)
            for (std::size_t InText = Apart + 1; InText-- > 0;) {
                const std::size_t InRead = Apart - InText;
                if (InText > 0 && InRead > 0 && std::max(InText, InRead) > FurthestApartInBoth)
                    continue;
                const std::size_t Agreement = AgreementAt(Read + InRead, At + InText);
                if (Agreement == Agreeing)
                    return {InRead, InText};
                if (Agreement > BestAgreement) {
                    Best = {InRead, InText};
                    BestAgreement = Agreement;
                }
            }
        if (BestAgreement >= LeastAgreeing)
            return Best;
        return {PastParagraph(fRead, Read) - Read, PastParagraph(fText, At) - At};
    }

    // How many characters agree from Read and At, up to Agreeing, which a paragraph mark and two ends reached
    // together count as: the paragraphs of the two texts go together.
    std::size_t AgreementAt(std::size_t Read, std::size_t At) const {
        if (Read > fRead.size() || At > fText.size())
            return 0;
        for (std::size_t Same = 0; Same < Agreeing; ++Same) {
            if (Read + Same == fRead.size() || At + Same == fText.size())
                return Read + Same == fRead.size() && At + Same == fText.size() ? Agreeing : Same;
            if (fRead[Read + Same] != fText[At + Same])
                return Same;
            if (fText[At + Same] == u'\r')
                return Agreeing;
        }
        return Agreeing;
    }

    std::u16string_view fRead;
    std::vector<TRichTextRun>& fRuns;
    std::u16string_view fText;
    // The next run to place, and how many are placed.
    std::size_t fNext = 0;
    std::size_t fPlaced = 0;
};

} // namespace

TRichTextContent RunsOverText(TRichTextContent Content, std::u16string Text) {
    TRunOverlay(Content.Text, Content.Runs, Text).Lay();
    Content.Text = std::move(Text);
    return Content;
}
