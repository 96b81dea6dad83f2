// The rich edit over RichEdit 2.0: an RTF file loaded with its attributes read back, the selection and its
// attributes, character ranges, paragraphs, lines, events, saving, and a new window keeping the content.
#include "platform/win/RichEdit.h"
#include "platform/core/Streams.h"
#include "platform/core/StringLists.h"
#include "tests/platform/win/TestHost.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace testhost;

namespace {

// Four paragraphs: mixed fonts, sizes, styles and a colour; centred and underlined; bulleted; right-aligned and
// struck out.
constexpr const char* SampleRtf =
    "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0\\fswiss Arial;}{\\f1\\fmodern Courier New;}{\\f2\\fnil\\fcharset2 Symbol;}}\n"
    "{\\colortbl ;\\red255\\green0\\blue0;}\n"
    "\\pard\\f0\\fs20 Plain \\b Bold\\b0  \\i\\cf1 Red\\cf0\\i0  \\f1\\fs28 Big\\f0\\fs20\\par\n"
    "\\pard\\qc\\ul Centre\\ulnone\\par\n"
    "\\pard{\\pntext\\f2\\'B7\\tab}{\\*\\pn\\pnlvlblt\\pnf2\\pnindent0{\\pntxtb\\'B7}}\\fi-200\\li200 Bullet\\par\n"
    "\\pard\\qr\\strike Right\\strike0\\par\n"
    "}\n";

// Gives each test a fresh rich edit with a window on a host form. At 300 by 200 the sample's
// paragraphs fit on one line each, which lets the tests use line numbers as paragraph numbers.
class RichEditTest : public ::testing::Test {
protected:
    RichEditTest() : RichEdit(new TRichEdit(Host.Form())) {
        RichEdit->SetParent(Host.Form());
        RichEdit->SetBounds(0, 0, 300, 200);
    }

    // Goes through a stream, so it follows the PlainText switch as a file would. The position is
    // set back to 0 because writing leaves it at the end, where there is nothing to read.
    void LoadSample() {
        TMemoryStream Stream;
        Stream.WriteBuffer(SampleRtf, static_cast<int>(std::string(SampleRtf).size()));
        Stream.SetPosition(0);
        RichEdit->Lines()->LoadFromStream(Stream);
    }

    // Must stay declared before RichEdit: members are initialised in this order, and the
    // constructor needs the form to make the control.
    THost Host;
    TRichEdit* RichEdit;
};

// One word of the sample and the attributes its first character must have. The word is also the
// key by which its position is found, so it has to be unique in the text.
struct TExpectedRun {
    const char* Word;
    const char* Name;
    int Size;
    TFontStyles Style;
    TColor Color;
};

// RTF counts font sizes in half points, so \fs20 is 10 and \fs28 is 14. The red of the colour
// table is 0x0000FF here, since TColor keeps red in the lowest byte.
const TExpectedRun SampleRuns[] = {
    {"Plain", "Arial", 10, {}, clWindowText},
    {"Bold", "Arial", 10, {fsBold}, clWindowText},
    {"Red", "Arial", 10, {fsItalic}, static_cast<TColor>(0x0000FF)},
    {"Big", "Courier New", 14, {}, clWindowText},
    {"Centre", "Arial", 10, {fsUnderline}, clWindowText},
    {"Right", "Arial", 10, {fsStrikeOut}, clWindowText},
};

TEST_F(RichEditTest, AnRtfFileLoadsWithItsAttributes) {
    TTempFolder Folder;
    RichEdit->Lines()->LoadFromFile(Folder.Write("sample.rtf", SampleRtf));
    EXPECT_EQ(RichEdit->Lines()->Text(), "Plain Bold Red Big\r\nCentre\r\nBullet\r\nRight\r\n");
    // Positions in the control count a paragraph's end as one character, unlike the CR LF that
    // Lines gives. "Centre" starts at 19 here; in the text with CR LF it would be found at 20, and
    // later words would be further off still.
    const AnsiString Text = "Plain Bold Red Big\rCentre\rBullet\rRight";
    for (const TExpectedRun& Run : SampleRuns) {
        SCOPED_TRACE(Run.Word);
        const int Start = static_cast<int>(Text.find(Run.Word));
        const std::unique_ptr<TTextAttributes> Attributes = RichEdit->RangeAttributes(Start, 1);
        EXPECT_EQ(Attributes->Name(), Run.Name);
        EXPECT_EQ(Attributes->Size(), Run.Size);
        EXPECT_EQ(Attributes->Style(), Run.Style);
        EXPECT_EQ(Attributes->Color(), Run.Color);
    }

    struct TParagraph {
        int Line;
        TAlignment Alignment;
        TNumberingStyle Numbering;
    };
    const TParagraph Paragraphs[] = {
        {0, taLeftJustify, nsNone}, {1, taCenter, nsNone}, {2, taLeftJustify, nsBullet}, {3, taRightJustify, nsNone}};
    for (const TParagraph& P : Paragraphs) {
        SCOPED_TRACE(P.Line);
        // EM_LINEINDEX gives the position of a line's first character. Moving the caret there
        // makes Paragraph, which works on the selection, answer for that line.
        RichEdit->SetSelStart(static_cast<int>(::SendMessageA(RichEdit->Handle(), EM_LINEINDEX, P.Line, 0)));
        EXPECT_EQ(RichEdit->Paragraph()->Alignment(), P.Alignment);
        EXPECT_EQ(RichEdit->Paragraph()->Numbering(), P.Numbering);
    }
}

// Wine's control ends the process on a group deeper than its 32nd: deeper text is refused before it gets there,
// and what the control held stays.
TEST_F(RichEditTest, RichTextNestedDeeperThanTheControlReadsIsRefused) {
    // The outer group counts as the first level, so Depth - 1 braces are added inside it and Depth
    // must be at least 1. Nested(32) opens exactly 32 groups.
    const auto Nested = [](int Depth) {
        return "{\\rtf1 " + std::string(Depth - 1, '{') + "deep" + std::string(Depth - 1, '}') + "}";
    };
    TTempFolder Folder;
    // The deepest text that is still taken, so the limit is tested from both sides. It also leaves
    // the content that the refused file must not disturb.
    RichEdit->Lines()->LoadFromFile(Folder.Write("deepest.rtf", Nested(32)));
    EXPECT_EQ(RichEdit->Lines()->Text(), "deep\r\n");
    EXPECT_THROW(RichEdit->Lines()->LoadFromFile(Folder.Write("deeper.rtf", Nested(33))), EReadError);
    EXPECT_EQ(RichEdit->Lines()->Text(), "deep\r\n");
}

// The text in UTF-16 whatever the code page holds, to its end, a table last: a paragraph mark is a CR, a cell's end
// a tab, and Wine's control marks a row's start and end with CR LF.
TEST_F(RichEditTest, TheWholeTextComesInUtf16) {
    TStringStream Rtf(
        "{\\rtf1\\ansi\\ansicpg1251 \\'cf\\'f0\\'e8 caf\\u233? \\u20013?\\u-10179?\\u-8704?\\par x\\tab y\\par "
        "\\trowd\\cellx1000\\cellx2000\\intbl a\\cell b\\cell\\row}");
    RichEdit->Lines()->LoadFromStream(Rtf);
    // Piece by piece: the first line with its CR, x and y with theirs, CR LF for the row's start,
    // a tab after each of the two cells, and CR LF for the row's end.
    EXPECT_EQ(RichEdit->UnicodeText(), u"\u041F\u0440\u0438 caf\u00E9 \u4E2D\U0001F600\rx\ty\r\r\na\tb\t\r\n");
    RichEdit->Clear();
    EXPECT_EQ(RichEdit->UnicodeText(), u"");
}

TEST_F(RichEditTest, ParagraphAttributesApplyToTheSelectedParagraphs) {
    RichEdit->Lines()->SetText("first\r\nsecond\r\nthird");
    // With one character for each break "second" starts at 6 and "third" at 13, so positions 8 to
    // 15 touch both paragraphs without covering either. The attributes must still apply to the
    // whole of each.
    RichEdit->Select(8, 8); // from "second" into "third"
    TParaAttributes* Paragraph = RichEdit->Paragraph();
    Paragraph->SetAlignment(taCenter);
    Paragraph->SetNumbering(nsBullet);
    Paragraph->SetFirstIndent(10);
    Paragraph->SetLeftIndent(20);
    Paragraph->SetRightIndent(30);
    // Each line is visited with an empty selection, so the values read belong to that paragraph
    // alone. All five must have survived the setting of the others.
    for (int Line : {1, 2}) {
        SCOPED_TRACE(Line);
        RichEdit->Select(static_cast<int>(::SendMessageA(RichEdit->Handle(), EM_LINEINDEX, Line, 0)), 0);
        EXPECT_EQ(Paragraph->Alignment(), taCenter);
        EXPECT_EQ(Paragraph->Numbering(), nsBullet);
        EXPECT_EQ(Paragraph->FirstIndent(), 10);
        EXPECT_EQ(Paragraph->LeftIndent(), 20);
        EXPECT_EQ(Paragraph->RightIndent(), 30);
    }
    // The first paragraph lay outside the selection and keeps the defaults.
    RichEdit->Select(0, 0);
    EXPECT_EQ(Paragraph->Alignment(), taLeftJustify);
    EXPECT_EQ(Paragraph->Numbering(), nsNone);
    EXPECT_EQ(Paragraph->LeftIndent(), 0);
}

TEST_F(RichEditTest, ASelectionOfMixedTextReportsWhatItsCharactersShare) {
    LoadSample();
    RichEdit->SetSelStart(0);
    RichEdit->SetSelLength(10); // "Plain Bold"
    EXPECT_EQ(RichEdit->SelText(), "Plain Bold");
    // Names the attributes with one value throughout the selection. "Plain" and "Bold" share face
    // and size but differ in weight, so caBold is missing.
    const TConsistentAttributes Shared = RichEdit->SelAttributes()->ConsistentAttributes();
    EXPECT_FALSE(Shared.Contains(caBold));
    EXPECT_TRUE(Shared.Contains(caFace));
    EXPECT_TRUE(Shared.Contains(caSize));

    // Writing applies to the whole selection, after which the weight no longer differs and caBold
    // is reported.
    RichEdit->SelAttributes()->SetStyle({fsBold});
    EXPECT_TRUE(RichEdit->SelAttributes()->ConsistentAttributes().Contains(caBold));
    EXPECT_EQ(RichEdit->RangeAttributes(0, 1)->Style(), TFontStyles{fsBold});
    // Position 11 is the "R" of "Red", just past the selection, and its style must not have
    // changed.
    EXPECT_EQ(RichEdit->RangeAttributes(11, 1)->Style(), TFontStyles{fsItalic});
}

// Reading and writing a range leaves the user's selection alone and raises no selection event.
TEST_F(RichEditTest, ARangeIsWorkedOnWithoutMovingTheSelection) {
    LoadSample();
    // The selection is made before the handler is attached, so its own events are not counted.
    RichEdit->SetSelStart(2);
    RichEdit->SetSelLength(3);
    struct TCounter : TObject {
        int Count = 0;
        void Changed(TObject*) { ++Count; }
    } Selections;
    RichEdit->OnSelectionChange = {&Selections, &TCounter::Changed};

    // Characters 15 to 17 are "Big". The object stays tied to this range, so the values read from
    // it further down come from the control after the change.
    const std::unique_ptr<TTextAttributes> Big = RichEdit->RangeAttributes(15, 3);
    EXPECT_EQ(Big->Name(), "Courier New");
    Big->SetColor(clBlue);
    Big->SetSize(18);
    EXPECT_EQ(RichEdit->SelStart(), 2);
    EXPECT_EQ(RichEdit->SelLength(), 3);
    EXPECT_EQ(Selections.Count, 0);
    EXPECT_EQ(Big->Color(), clBlue);
    EXPECT_EQ(Big->Size(), 18);
    // The neighbouring "Red" keeps its size, so the writing stopped at the range's borders.
    EXPECT_EQ(RichEdit->RangeAttributes(11, 1)->Size(), 10);
}

TEST_F(RichEditTest, AttributesPassToAndFromAFont) {
    LoadSample();
    TFont Font;
    // The temporary attributes object lives until the end of this statement, long enough for
    // Assign to copy from it.
    Font.Assign(RichEdit->RangeAttributes(11, 3).get());
    EXPECT_EQ(Font.Name(), "Arial");
    EXPECT_EQ(Font.Size(), 10);
    EXPECT_EQ(Font.Style(), TFontStyles{fsItalic});
    EXPECT_EQ(Font.Color(), static_cast<TColor>(0x0000FF));

    Font.SetName("Times New Roman");
    Font.SetSize(16);
    Font.SetStyle({fsBold, fsUnderline});
    Font.SetColor(clGreen);
    RichEdit->Select(0, 5);
    // The opposite direction: the font's name, size, style and colour are all laid over the
    // selected "Plain", replacing what the RTF gave it.
    RichEdit->SelAttributes()->Assign(&Font);
    const std::unique_ptr<TTextAttributes> Plain = RichEdit->RangeAttributes(0, 5);
    EXPECT_EQ(Plain->Name(), "Times New Roman");
    EXPECT_EQ(Plain->Size(), 16);
    EXPECT_EQ(Plain->Style(), (TFontStyles{fsBold, fsUnderline}));
    EXPECT_EQ(Plain->Color(), clGreen);
}

// The control's font is what new text comes in; loaded text keeps its own. The colour is the background.
TEST_F(RichEditTest, FontAndColourOfTheControl) {
    // Set while the control is still empty, so the line added next shows which font new text
    // takes.
    RichEdit->Font()->SetName("Courier New");
    RichEdit->Font()->SetSize(14);
    RichEdit->Font()->SetColor(clRed);
    RichEdit->Lines()->Add("typed");
    const std::unique_ptr<TTextAttributes> Typed = RichEdit->RangeAttributes(0, 5);
    EXPECT_EQ(Typed->Name(), "Courier New");
    EXPECT_EQ(Typed->Size(), 14);
    EXPECT_EQ(Typed->Color(), clRed);

    LoadSample();
    RichEdit->Font()->SetName("Times New Roman");
    // Characters 6 to 9 are "Bold". They keep the face from the RTF although the control's font
    // has just changed; the change shows in DefAttributes instead.
    EXPECT_EQ(RichEdit->RangeAttributes(6, 4)->Name(), "Arial");
    EXPECT_EQ(RichEdit->RangeAttributes(6, 4)->Style(), TFontStyles{fsBold});
    EXPECT_EQ(RichEdit->DefAttributes()->Name(), "Times New Roman");

    RichEdit->SetColor(clYellow);
    const auto Surface = PaintControl(RichEdit);
    // Six pixels in from the lower right corner is inside the border and away from the text, so
    // the background shows.
    EXPECT_EQ(Surface->Pixel(RichEdit->Width() - 6, RichEdit->Height() - 6), clYellow);
}

TEST_F(RichEditTest, LinesEditTheParagraphs) {
    // An edit made through Lines on an empty control, and the whole text afterwards. Text that is
    // not empty reads with a line break at its end even if it was set without one.
    struct TCase {
        const char* Name;
        void (*Edit)(TStrings&);
        const char* Text;
    };
    const TCase Cases[] = {
        {"add to empty", [](TStrings& L) { L.Add("one"); }, "one\r\n"},
        {"add two", [](TStrings& L) { L.Add("one"), L.Add("two"); }, "one\r\ntwo\r\n"},
        {"insert first", [](TStrings& L) { L.Add("two"), L.Insert(0, "one"); }, "one\r\ntwo\r\n"},
        {"put", [](TStrings& L) { L.Add("one"), L.Add("two"), L.SetStrings(1, "TWO"); }, "one\r\nTWO\r\n"},
        {"delete middle", [](TStrings& L) { L.SetText("a\r\nb\r\nc"), L.Delete(1); }, "a\r\nc\r\n"},
        {"delete last", [](TStrings& L) { L.SetText("a\r\nb"), L.Delete(1); }, "a\r\n"},
        {"delete only", [](TStrings& L) { L.Add("a"), L.Delete(0); }, ""},
        {"empty lines", [](TStrings& L) { L.SetText("a\r\n\r\nb"); }, "a\r\n\r\nb\r\n"},
        {"clear", [](TStrings& L) { L.SetText("a\r\nb"), L.Clear(); }, ""},
    };
    for (const TCase& Case : Cases) {
        SCOPED_TRACE(Case.Name);
        // Each case starts from nothing, so an earlier case cannot decide the result of a later
        // one.
        RichEdit->Clear();
        Case.Edit(*RichEdit->Lines());
        EXPECT_EQ(RichEdit->Lines()->Text(), Case.Text);
    }
    // The last case has cleared the control, so index 5 is beyond the end and must throw and not
    // return an empty string.
    EXPECT_THROW(RichEdit->Lines()->Get(5), EStringListError);
}

// The plain-text switch: RTF read as its source text, and a file that is not RTF read as text anyway.
TEST_F(RichEditTest, PlainTextReadsAndWritesTheSourceText) {
    RichEdit->SetPlainText(true);
    LoadSample();
    // With a start of 0, rfind looks at the beginning alone, so the result is 0 exactly when the
    // line begins with the RTF header.
    EXPECT_EQ(RichEdit->Lines()->Get(0).rfind("{\\rtf1", 0), 0u);
    // From here on RTF is expected again, and the stream below has none.
    RichEdit->SetPlainText(false);
    TMemoryStream Plain;
    // The 17 bytes are 9 for the first line, 2 for the break and 6 for the second line; the
    // literal's closing zero is left out.
    Plain.WriteBuffer("just text\r\nsecond", 17);
    Plain.SetPosition(0);
    RichEdit->Lines()->LoadFromStream(Plain);
    EXPECT_EQ(RichEdit->Lines()->Text(), "just text\r\nsecond\r\n");
}

TEST_F(RichEditTest, SavedRtfLoadsBackWithTheSameAttributes) {
    LoadSample();
    TMemoryStream Saved;
    RichEdit->Lines()->SaveToStream(Saved);
    // Saving leaves the stream at its end, so it is set back before the copy reads it.
    Saved.SetPosition(0);
    TRichEdit* Copy = new TRichEdit(Host.Form());
    Copy->SetParent(Host.Form());
    Copy->Lines()->LoadFromStream(Saved);
    EXPECT_EQ(Copy->Lines()->Text(), RichEdit->Lines()->Text());
    // The first characters of Plain, Bold, Red, Big, Centre and Right, counted with one character
    // for each paragraph break. The two controls are compared with each other, not with the
    // sample, so this tests saving and loading alone.
    for (int Start : {0, 6, 11, 15, 19, 33}) {
        SCOPED_TRACE(Start);
        EXPECT_EQ(Copy->RangeAttributes(Start, 1)->Name(), RichEdit->RangeAttributes(Start, 1)->Name());
        EXPECT_EQ(Copy->RangeAttributes(Start, 1)->Style(), RichEdit->RangeAttributes(Start, 1)->Style());
        EXPECT_EQ(Copy->RangeAttributes(Start, 1)->Color(), RichEdit->RangeAttributes(Start, 1)->Color());
    }
}

// Style changes make a new window; the text, its attributes, the selection and the modified flag stay.
TEST_F(RichEditTest, ANewWindowKeepsTheContent) {
    LoadSample();
    // Selects "Bold", so that the selection and its attributes can both be recognised afterwards.
    RichEdit->Select(6, 4);
    RichEdit->SetModified(true);
    // Taken before the three style changes. The comparison below is with the final handle, so it
    // does not tell which of them replaced the window.
    HWND Before = RichEdit->Handle();
    RichEdit->SetScrollBars(ssBoth);
    RichEdit->SetWordWrap(false);
    RichEdit->SetHideSelection(false);
    EXPECT_NE(RichEdit->Handle(), Before);
    const LONG_PTR Style = ::GetWindowLongPtrA(RichEdit->Handle(), GWL_STYLE);
    EXPECT_TRUE(Style & ES_NOHIDESEL);
    // Turning word wrap off shows in the window as the horizontal scrolling style.
    EXPECT_TRUE(Style & ES_AUTOHSCROLL);
    EXPECT_EQ(RichEdit->Lines()->Text(), "Plain Bold Red Big\r\nCentre\r\nBullet\r\nRight\r\n");
    EXPECT_EQ(RichEdit->SelText(), "Bold");
    EXPECT_EQ(RichEdit->SelAttributes()->Style(), TFontStyles{fsBold});
    EXPECT_TRUE(RichEdit->Modified());
}

// A document over the class's default limit of 32,767 characters is taken whole.
TEST_F(RichEditTest, LongDocumentsAreNotCut) {
    // A line of 99 characters is wider than the control. With wrapping on, Count could report the
    // wrapped pieces and not the 1000 lines of the text.
    RichEdit->SetWordWrap(false);
    const std::string Line(99, 'x');
    std::string Text;
    for (int I = 0; I < 1000; ++I)
        Text += Line + "\r\n";
    // The text is 1000 * 101 = 101,000 characters long, about three times the limit.
    RichEdit->Lines()->SetText(Text);
    // The break after the last line does not count as a further, empty line.
    EXPECT_EQ(RichEdit->Lines()->Count(), 1000);
    EXPECT_EQ(RichEdit->Lines()->Get(999), Line);
}

// Puts three kinds of event into one list, so that their order among each other can be compared
// and not just their number.
class TRichEditEvents : public TObject {
public:
    std::vector<std::string> Seen;
    void Changed(TObject*) { Seen.push_back("change"); }
    void SelectionChanged(TObject*) { Seen.push_back("selection"); }
    void Entered(TObject*) { Seen.push_back("enter"); }
};

TEST_F(RichEditTest, EventsComeInOrder) {
    TRichEditEvents Log;
    RichEdit->OnChange = {&Log, &TRichEditEvents::Changed};
    RichEdit->OnSelectionChange = {&Log, &TRichEditEvents::SelectionChanged};
    RichEdit->OnEnter = {&Log, &TRichEditEvents::Entered};
    RichEdit->SetFocus();
    // Taking the focus raises OnEnter alone; a selection event here would be one too many.
    EXPECT_EQ(Log.Seen, (std::vector<std::string>{"enter"}));

    Log.Seen.clear();
    Char(RichEdit, 'a');
    // Typing moves the caret as well as changing the text, and the selection is reported first.
    EXPECT_EQ(Log.Seen, (std::vector<std::string>{"selection", "change"}));

    Log.Seen.clear();
    // The caret stands at 1 after the typed letter, so going to 0 is a real move and is reported
    // once.
    RichEdit->SetSelStart(0);
    EXPECT_EQ(Log.Seen, (std::vector<std::string>{"selection"}));

    Log.Seen.clear();
    // Select moves the caret without raising an event, unlike SetSelStart. The position is checked
    // too, since an empty log alone would also fit a call that did nothing.
    RichEdit->Select(1, 0);
    EXPECT_TRUE(Log.Seen.empty());
    EXPECT_EQ(RichEdit->SelStart(), 1);
}

TEST(RichEditLeaks, ManyControlsGiveTheirWindowsAndHandlesBack) {
    THost Host;
    // Both counts are taken with the host already in place, so its own window and handles do not
    // enter the comparison.
    const int Windows = ThreadWindowCount();
    const TGraphicsHandleCounts Handles = GraphicsHandleCounts();
    for (int I = 0; I < 1000; ++I) {
        auto* RichEdit = new TRichEdit(Host.Form());
        RichEdit->SetParent(Host.Form());
        // Alternates between two faces, so that neighbouring controls do not ask for the same
        // font.
        RichEdit->Font()->SetName(I % 2 ? "Arial" : "Courier New");
        RichEdit->Lines()->SetText("text");
        RichEdit->SelAttributes()->SetStyle({fsBold});
        // Deleted here and not left to the form, because the counts are compared while the form
        // still exists.
        delete RichEdit;
    }
    EXPECT_EQ(ThreadWindowCount(), Windows);
    EXPECT_EQ(GraphicsHandleCounts(), Handles);
}

} // namespace
