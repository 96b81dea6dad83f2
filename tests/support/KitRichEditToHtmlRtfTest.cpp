// Rich text cut into slices for the rich edit: where the cuts fall, what each later slice carries on from the text
// before it, and the document's last paragraph mark, which the control takes for its own when it reads a file whole.
#include "support/KitRichEditToHtmlRtf.h"

#include <gtest/gtest.h>

namespace {

constexpr char DocumentStart[] =
    "{\\rtf1\\ansi\\ansicpg1251\\deff0{\\fonttbl{\\f0 Arial;}}{\\colortbl;\\red1\\green2\\blue3;}";

std::string Document(const std::string& Body) {
    return DocumentStart + Body;
}

// A slice the next one goes on from: it ends with a paragraph mark more, which the control takes for its end.
std::string GoesOn(const std::string& Body) {
    return Document(Body + "\\par}");
}

} // namespace

TEST(KitRichEditToHtmlRtfTest, SlicesEndBeforeAParagraphMarkOfTheDocumentsGroup) {
    const struct {
        const char* Name;
        std::string Rtf;
        std::size_t SliceBytes;
        std::vector<std::string> Slices;
    } Cases[] = {
        {"a text shorter than a slice stays whole",
         Document("\\f0 a\\par b\\par}"),
         1000,
         {Document("\\f0 a\\par b\\par}")}},
        {"each mark starts the next slice",
         Document("\\f0\\fs20 a\\par b\\par c\\par\r\n}"),
         1,
         {GoesOn("\\f0\\fs20 a"), GoesOn("\\f0\\fs20\\par b"), GoesOn("\\f0\\fs20\\par c"),
          Document("\\f0\\fs20\\par\r\n}")}},
        {"a mark that is not the last thing of the document stays",
         Document("a\\par b}"),
         1,
         {GoesOn("a"), Document("\\par b}")}},
        {"empty paragraphs keep their marks where a slice ends",
         Document("a\\par\\par\\pard\\par b\\par}"),
         1,
         {GoesOn("a"), GoesOn("\\par"), GoesOn("\\par\\pard"), GoesOn("\\pard\\par b"), Document("\\pard\\par}")}},
        {"attributes in force carried, each word's last use in order",
         Document("\\b\\f0 a\\par\\plain\\i\\cf1 b\\par\\pard\\qc{\\*\\pn\\pnlvlblt{\\pntxtb\\'b7}}\\ul c\\par d}"),
         1,
         {GoesOn("\\b\\f0 a"), GoesOn("\\b\\f0\\par\\plain\\i\\cf1 b"),
          GoesOn("\\b\\f0\\plain\\i\\cf1\\par\\pard\\qc{\\*\\pn\\pnlvlblt{\\pntxtb\\'b7}}\\ul c"),
          Document("\\b\\f0\\plain\\i\\cf1\\pard\\qc\\ul{\\*\\pn\\pnlvlblt{\\pntxtb\\'b7}}\\par d}")}},
        {"no cut inside a group or a table",
         Document("{\\b a\\par b}\\trowd\\cellx100\\intbl x\\par y\\cell\\row\\pard z\\par w}"),
         1,
         {GoesOn("{\\b a\\par b}\\trowd\\cellx100\\intbl x\\par y\\cell\\row\\pard z"), Document("\\pard\\par w}")}},
        {"no cut among a character's stand-ins",
         Document("a\\u1234\\par b\\par c}"),
         1,
         {GoesOn("a\\u1234\\par b"), Document("\\par c}")}},
        {"a slice holds at least its size",
         Document("aaaa\\par bb\\par cc\\par dd}"),
         8,
         {GoesOn("aaaa"), GoesOn("\\par bb\\par cc"), Document("\\par dd}")}},
    };
    for (const auto& Case : Cases)
        EXPECT_EQ(RichTextSlices(Case.Rtf, Case.SliceBytes), Case.Slices) << Case.Name;
}
