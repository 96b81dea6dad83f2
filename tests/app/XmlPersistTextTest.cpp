// The text primitives of the XML persistence: elements found by their literal tags, the root of a
// document, escaping both ways, whole texts to and from files and streams, and date texts.
#include "app/XmlPersist.h"

#include "platform/core/Files.h"
#include "platform/core/Streams.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

namespace {

// Tests the XML text layer from the inside out: the search for markers and elements in a string,
// then escaping, then whole texts in files and streams, and last the date texts. Most string tests
// run a table of rows, each under a trace that names the failing one. Search positions are in-out
// arguments counted from 1, and they come back as 0 when nothing was found. The file tests share a
// fixture that gives each of them a fresh folder.
struct TBetweenCase {
    const char* Text;
    const char* Opening;
    const char* Closing;
    int Start;
    const char* Content;
    int End;
};

// The search takes the first opening marker at or after the start. From 2 in "<a>x</a>" it misses
// the '<' at 1 and finds the one at 5, so the content is "/a" and the position becomes 9, one past
// the eight characters.
TEST(XmlPersistText, ExtractTextBetweenMovesPastTheClosingMarkerOrToZero) {
    const TBetweenCase Cases[] = {
        {"<a>x</a>", "<", ">", 1, "a", 4},
        {"<a>x</a>", "<", ">", 2, "/a", 9},
        {"<a>x</a>", "<", ">", 8, "", 0}, // the last character is no start
        {"<a>x</a>", "<", ">", 0, "", 0}, // nor is 0
        {"<a>x</a>", "", ">", 1, "", 0},  // an empty marker searches nothing
        {"<a x", "<", ">", 1, "", 0},     // no closing marker
        {"<!DOCTYPE x [ ]><r/>", "<!DOCTYPE ", "]>", 1, "x [ ", 17},
        {"ab<", "<", ">", 1, "", 0}, // the opening marker ends the text
    };
    for (const TBetweenCase& C : Cases) {
        SCOPED_TRACE(testing::Message() << C.Text << " from " << C.Start);
        int Position = C.Start;
        EXPECT_EQ(ExtractTextBetween(C.Text, C.Opening, C.Closing, Position), C.Content);
        EXPECT_EQ(Position, C.End);
    }
}

// The matching end tag closes the element, not the nearest one. In "<a><a><a>x</a></a></a>tail"
// the content keeps both inner levels and position 23 is the 't' of "tail". Closing stays null,
// because the function takes a bare tag name.
TEST(XmlPersistText, ExtractElementTextTakesNestedElementsOfTheSameTagWhole) {
    const TBetweenCase Cases[] = {
        {"<a>x</a>", "a", nullptr, 1, "x", 9},
        {"<a><a><a>x</a></a></a>tail", "a", nullptr, 1, "<a><a>x</a></a>", 23},
        {"<a><a>1</a><a>2</a></a>", "a", nullptr, 1, "<a>1</a><a>2</a>", 24},
        {"<b>y</b><a>x</a>", "a", nullptr, 1, "x", 17},
        {"<a>x</a><a>y</a>", "a", nullptr, 2, "y", 17},
        {"<a></a>", "a", nullptr, 1, "", 8},
        {"<a><a>x</a>", "a", nullptr, 1, "", 0}, // the outer end tag is missing
        {"<a>x", "a", nullptr, 1, "", 0},
        {"<a x=\"1\">x</a>", "a", nullptr, 1, "", 0}, // attributes make no start tag
        {"<>x</>", "", nullptr, 1, "", 0},
        {"</a><a>x</a>", "a", nullptr, 1, "x", 13},
    };
    for (const TBetweenCase& C : Cases) {
        SCOPED_TRACE(testing::Message() << C.Text << " from " << C.Start);
        int Position = C.Start;
        EXPECT_EQ(ExtractElementText(C.Text, C.Opening, Position), C.Content);
        EXPECT_EQ(Position, C.End);
    }
}

// The content comes back raw, with its line breaks and inner tags. The failures in this table all
// give an empty string, with no exception and no position to tell them apart.
TEST(XmlPersistText, FindRootElementTextPassesOverWhatPrecedesTheRoot) {
    struct TCase {
        const char* Document;
        const char* Content;
    };
    const TCase Cases[] = {
        {"<?xml version = \"1.0\"?><Root>x</Root>", "x"},
        {"<root>x</root>", "x"},                                   // the root name in any case
        {"<Other><Root>no</Root></Other><Root>yes</Root>", "yes"}, // earlier elements are skipped whole
        {"<!DOCTYPE Root [ <!ELEMENT Root ANY> ]><Root>x</Root>", "x"},
        {"<!-- note --><Root>x</Root>", ""}, // a comment ends the search
        {"<Root>x", ""},
        {"", ""},
        {"<?xml?><?XML again?>\r\n<Root>\r\n<a>1</a>\r\n</Root>", "\r\n<a>1</a>\r\n"},
    };
    for (const TCase& C : Cases) {
        SCOPED_TRACE(C.Document);
        EXPECT_EQ(FindRootElementText(C.Document, "Root"), C.Content);
    }
}

// An escaped byte becomes "&#x", two upper-case hex digits and ';', so 0xE9 gives "&#xE9;".
// Reading trims after decoding: the tab written as "&#x09;" is restored and then cut off, so
// blanks at the ends of a value do not survive.
TEST(XmlPersistText, EscapingKeepsOnlyItsSafeSetAndReadsBackTrimmed) {
    struct TCase {
        std::string Value;
        const char* Escaped;
        std::string ReadBack;
    };
    const TCase Cases[] = {
        {"a<b & c", "a&#x3C;b &#x26; c", "a<b & c"},
        {"  padded\t", "  padded&#x09;", "padded"},
        {"line\r\n", "line&#x0D;&#x0A;", "line"},
        {" \r\n ", " &#x0D;&#x0A; ", ""},
        {"C++ \xE9\xFF", "C&#x2B;&#x2B; &#xE9;&#xFF;", "C++ \xE9\xFF"},
        {"!,-./:;=[\\]_09azAZ", "!,-./:;=[\\]_09azAZ", "!,-./:;=[\\]_09azAZ"},
        {"\"'?@#$%{}|~`()*^",
         "&#x22;&#x27;&#x3F;&#x40;&#x23;&#x24;&#x25;&#x7B;&#x7D;&#x7C;&#x7E;&#x60;&#x28;&#x29;&#x2A;&#x5E;",
         "\"'?@#$%{}|~`()*^"},
        {std::string("a\0b", 3), "a&#x00;b", std::string("a\0b", 3)},
        {"&#x41;", "&#x26;&#x23;x41;", "&#x41;"}, // an escape in the value stays literal
    };
    for (const TCase& C : Cases) {
        SCOPED_TRACE(C.Escaped);
        EXPECT_EQ(EscapeXMLText(C.Value), C.Escaped);
        EXPECT_EQ(UnescapeXMLText(C.Escaped), C.ReadBack);
    }
}

// CDATA keeps the blanks at its ends and leaves escapes undecoded, and its marker matches in
// either letter case. An escape needs six characters: "&#x41?" has them, while "&#x41" has five
// and stays text. A wrong hex digit throws.
TEST(XmlPersistText, UnescapingTakesCDataAsItStandsAndRefusesBadEscapes) {
    EXPECT_EQ(UnescapeXMLText("<![CDATA[ <b>&#x41;</b> ]]>"), " <b>&#x41;</b> ");
    EXPECT_EQ(UnescapeXMLText("<![cdata[xy]]>"), "xy");
    EXPECT_EQ(UnescapeXMLText("<![CDATA[x"), "");
    EXPECT_EQ(UnescapeXMLText("&#x4a;"), "J");      // lower-case digits
    EXPECT_EQ(UnescapeXMLText("&#x41?"), "A");      // whatever stands in place of ';'
    EXPECT_EQ(UnescapeXMLText("x&#x41"), "x&#x41"); // too short for an escape
    EXPECT_EQ(UnescapeXMLText("&amp;"), "&amp;");   // only numeric escapes are known
    EXPECT_THROW(UnescapeXMLText("&#xZ1;"), EConvertError);
    EXPECT_THROW(UnescapeXMLText("ok &#x4G; ok"), EConvertError);
}

// The lowest and the third byte trade places and the second stays, so 0x123456 becomes 0x563412.
// The top byte is cleared.
TEST(XmlPersistText, SwapRedBlueExchangesTheOuterColourBytes) {
    EXPECT_EQ(SwapRedBlue(0x000000FF), 0x00FF0000);
    EXPECT_EQ(SwapRedBlue(0x00123456), 0x00563412);
    EXPECT_EQ(SwapRedBlue(static_cast<int>(0x8000000F)), 0x000F0000); // a system colour does not survive
}

class XmlPersistFiles : public ::testing::Test {
protected:
    void SetUp() override {
        fFolder = std::filesystem::temp_directory_path() / "quill-xmlpersist-text";
        // A run that was cut short leaves its folder behind, and the first file test needs
        // data.xml to be missing.
        std::filesystem::remove_all(fFolder);
        std::filesystem::create_directories(fFolder);
        fName = (fFolder / "data.xml").string();
    }
    void TearDown() override { std::filesystem::remove_all(fFolder); }

    std::filesystem::path fFolder;
    AnsiString fName;
};

TEST_F(XmlPersistFiles, TextIsWrittenAsItsBytesAndReadUpToTheFirstZero) {
    EXPECT_EQ(LoadTextFromFile(fName), "");
    SaveTextToFile("<a>\xE9</a>\r\n", fName);
    EXPECT_EQ(LoadFileBytes(fName), "<a>\xE9</a>\r\n");
    EXPECT_EQ(LoadTextFromFile(fName), "<a>\xE9</a>\r\n");
    SaveTextToFile("x", fName); // replaces, never appends
    EXPECT_EQ(LoadFileBytes(fName), "x");
    // The explicit length carries the zero byte into the file, where a plain literal would end at
    // it. Only two of the five bytes are read back.
    SaveFileSafely(fName, std::string("ab\0cd", 5));
    EXPECT_EQ(LoadTextFromFile(fName), "ab");
}

TEST_F(XmlPersistFiles, StreamsAreReadFromTheirPositionAndWrittenAtTheirStart) {
    TStringStream Stream("skip<a>1</a>");
    Stream.SetPosition(4);
    EXPECT_EQ(LoadTextFromStream(&Stream), "<a>1</a>");
    // Writing goes to offset 0 and cuts nothing off: "<b>" replaces "ski" and the rest stays.
    SaveTextToStream("<b>", &Stream);
    EXPECT_EQ(Stream.DataString(), "<b>p<a>1</a>");

    for (const auto& Call : {std::function<void()>([] { LoadTextFromStream(nullptr); }),
                             std::function<void()>([] { SaveTextToStream("x", nullptr); })}) {
        try {
            Call();
            ADD_FAILURE() << "no exception";
        } catch (const EXMLIOException& E) {
            EXPECT_NE(E.Message().find("Stream is not assigned"), AnsiString::npos);
        }
    }
}

TEST(XmlPersistDates, RegionalDateAndTimeTextsReadBack) {
    // Day 13 cannot be a month, so a reading that swaps the two cannot pass unnoticed.
    const TDateTime Moment = EncodeDate(2026, 12, 13) + EncodeTime(15, 4, 5, 0);
    EXPECT_DOUBLE_EQ(StrToDateTime(DateTimeToStr(Moment)), Moment);
    EXPECT_DOUBLE_EQ(StrToDate(DateToStr(Moment)), EncodeDate(2026, 12, 13));
    EXPECT_DOUBLE_EQ(StrToTime(TimeToStr(Moment)), EncodeTime(15, 4, 5, 0));
    EXPECT_DOUBLE_EQ(StrToDateTime(DateTimeToStr(EncodeDate(1999, 1, 2))), EncodeDate(1999, 1, 2));
    const TDateTime BeforeEpoch = EncodeDate(1800, 3, 4) - EncodeTime(6, 0, 0, 0);
    EXPECT_DOUBLE_EQ(StrToDateTime(DateTimeToStr(BeforeEpoch)), BeforeEpoch);
    EXPECT_DOUBLE_EQ(StrToTime("12:30 AM"), EncodeTime(0, 30, 0, 0));
    // The texts fail for different reasons: nothing at all, day 45, no year, hour 25, neither AM
    // nor PM, a word, and an oversized year.
    for (const char* Bad : {"", "13/45/2026", "1/2", "1/2/2026 25:00", "1/2/2026 1:00 XM", "noon", "1/2/99999999"}) {
        SCOPED_TRACE(Bad);
        EXPECT_THROW(StrToDateTime(Bad), EConvertError);
    }
}

} // namespace
