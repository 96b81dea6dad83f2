// The print settings' margin texts: shown in the margins' unit, following a change of unit, and stored all
// together or not at all.
#include "app/PrintMarginTexts.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using M = TSrcEditPrintMargins;

// Whole numbers show no decimal point and fractions no trailing zeros. Changing the margins' unit
// converts their values: the right margin of 15 mm reads "1.5" in centimetres.
TEST(PrintMarginTexts, TextsAreTheShortestNumbersInTheUnit) {
    TSrcEditPrintMargins Margins;
    TMarginTexts Texts = MarginTextsOf(Margins);
    EXPECT_EQ(Texts.Unit, usMM);
    EXPECT_EQ(Texts[M::mLeft], "25");
    EXPECT_EQ(Texts[M::mHFInternalMargin], "0.5");
    EXPECT_EQ(Texts[M::mGutter], "0");
    Margins.SetUnitSystem(usCM);
    EXPECT_EQ(MarginTextsOf(Margins)[M::mRight], "1.5");
}

// Converting back and forth lands on the texts it started from: no drift from the conversions.
TEST(PrintMarginTexts, ConvertingThroughEveryUnitComesBackUnchanged) {
    TSrcEditPrintMargins Margins;
    TMarginTexts Texts = MarginTextsOf(Margins);
    Texts[M::mTop] = "12.7";
    // A text that is no number must pass through each conversion as typed, so the user can still
    // correct it.
    Texts[M::mBottom] = "oops";
    // Copied after the edits, so the comparison below covers the changed texts as well.
    const TMarginTexts Start = Texts;
    // The round has to end in millimetres, the unit it started from, or the texts could not be
    // compared. On the way 12.7 mm becomes 0.5 inches, 500 thousandths and 1.27 cm.
    for (TUnitSystem Unit : {usInch, muThousandthsOfInches, usCM, usInch, usMM}) {
        ConvertMarginTexts(Texts, Unit);
        EXPECT_EQ(Texts.Unit, Unit);
        EXPECT_EQ(Texts[M::mBottom], "oops");
    }
    EXPECT_EQ(Texts.Texts, Start.Texts);
    ConvertMarginTexts(Texts, usInch);
    EXPECT_EQ(Texts[M::mTop], "0.5");
}

TEST(PrintMarginTexts, NothingIsStoredUnlessEveryTextCanBe) {
    const TPageSizeMm A4{210, 297};
    // Refused names the margin that the problem must point to, and no value there means the texts
    // are stored. When the page has no room, that is the left or top margin, whichever field was
    // changed: a bottom of 11 inches is 279.4 mm, which with the top's 25 exceeds 297, and mTop is
    // reported. A left of 6.6 inches is 167.64 mm and fits beside the right margin's 15.
    const struct {
        TPrintMargin Margin;
        const char* Text;
        TUnitSystem Unit;
        std::optional<TPrintMargin> Refused;
    } Cases[] = {
        {M::mLeft, "30", usMM, std::nullopt},
        {M::mLeft, "3", usCM, std::nullopt},
        {M::mFooter, "abc", usMM, M::mFooter},
        {M::mRightHFTextIndent, "", usCM, M::mRightHFTextIndent},
        {M::mTop, "-0.1", usMM, M::mTop},
        {M::mHeader, "nan", usMM, M::mHeader},
        {M::mHeader, "1e999", usMM, M::mHeader},
        // No room check holds the header, footer and indents: their own bound does.
        {M::mHeader, "4294967296", usMM, M::mHeader},
        {M::mRightHFTextIndent, "99999999999999999999", usInch, M::mRightHFTextIndent},
        // 195 + 15: no room left across the page; nor with 25 + 15 and a gutter of 170.
        {M::mLeft, "195", usMM, M::mLeft},
        {M::mGutter, "170", usMM, M::mLeft},
        {M::mBottom, "11", usInch, M::mTop},
        {M::mLeft, "6.6", usInch, std::nullopt},
    };
    for (const auto& Case : Cases) {
        SCOPED_TRACE(std::string(Case.Text) + " in unit " + std::to_string(Case.Unit));
        TSrcEditPrintMargins Margins;
        Margins.Set(M::mGutter, 0);
        TMarginTexts Texts = MarginTextsOf(Margins);
        // Converting comes before the case's text is put in, because that text is already written
        // in Case.Unit and would otherwise be converted as well.
        ConvertMarginTexts(Texts, Case.Unit);
        if (Case.Margin == M::mGutter)
            Texts[M::mLeft] = "25";
        Texts[Case.Margin] = Case.Text;
        if (Case.Margin == M::mGutter)
            Texts[M::mGutter] = "170";
        const auto Problem = StoreMarginTexts(Texts, Margins, A4);
        if (Case.Refused) {
            ASSERT_TRUE(Problem.has_value());
            EXPECT_EQ(Problem->Margin, *Case.Refused);
            EXPECT_FALSE(Problem->Message.empty());
            // The texts may be in centimetres or inches by now, so a unit still in millimetres
            // shows that a refusal leaves the margins wholly untouched, not only the field at
            // fault.
            EXPECT_EQ(Margins.UnitSystem(), usMM) << "the unit was stored";
            EXPECT_EQ(Margins.Left(), 25);
            EXPECT_EQ(Margins.Top(), 25);
        } else {
            ASSERT_FALSE(Problem.has_value()) << Problem->Message;
            // Storing takes over the unit of the texts along with the numbers, so Get below
            // answers in the unit typed: "3" in centimetres reads back as 3, not 30.
            EXPECT_EQ(Margins.UnitSystem(), Case.Unit);
            EXPECT_DOUBLE_EQ(Margins.Get(Case.Margin), std::stod(Case.Text));
        }
    }
}

// A margin is a thousand inches at most, told in the unit shown; the printer's pixel positions of any margin stored
// fit their integers.
TEST(PrintMarginTexts, AnUnknownPageSizeChecksOnlyTheNumbers) {
    // The four accepted limits are one length: 1000 inches are 25400 mm, 2540 cm or 1000000
    // thousandths. Each limit is itself allowed, and the refused rows go just past it, far past it
    // or below zero. A row without Refusal must be stored.
    const struct {
        TUnitSystem Unit;
        const char* Text;
        const char* Refusal = nullptr;
    } Cases[] = {
        {usMM, "5000"},
        {usMM, "25400"},
        {usCM, "2540"},
        {usInch, "1000"},
        {muThousandthsOfInches, "1000000"},
        {usMM, "25400.1", "\"Left:\" takes a number from 0 to 25400."},
        {usCM, "4294967296", "\"Left:\" takes a number from 0 to 2540."},
        {usInch, "99999999999999999999", "\"Left:\" takes a number from 0 to 1000."},
        {muThousandthsOfInches, "1000001", "\"Left:\" takes a number from 0 to 1000000."},
        {usMM, "-1", "\"Left:\" takes a number from 0 to 25400."},
    };
    for (const auto& Case : Cases) {
        SCOPED_TRACE(std::string(Case.Text) + " in unit " + std::to_string(Case.Unit));
        TSrcEditPrintMargins Margins;
        TMarginTexts Texts = MarginTextsOf(Margins);
        ConvertMarginTexts(Texts, Case.Unit);
        Texts[M::mLeft] = Case.Text;
        // The empty braces give a page size of zero, which stands for unknown and turns the room
        // check off. That is why 5000 mm passes here, though it would never fit the A4 page of the
        // test above.
        const auto Problem = StoreMarginTexts(Texts, Margins, {});
        if (Case.Refusal) {
            ASSERT_TRUE(Problem.has_value());
            // The whole message is compared, so the field's caption and the upper limit in the
            // current unit are both fixed by this test.
            EXPECT_EQ(Problem->Message, Case.Refusal);
            EXPECT_EQ(Margins.Left(), 25) << "stored";
        } else {
            ASSERT_FALSE(Problem.has_value()) << Problem->Message;
            EXPECT_DOUBLE_EQ(Margins.Left(), std::stod(Case.Text));
        }
    }
}

} // namespace
