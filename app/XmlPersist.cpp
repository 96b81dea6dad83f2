// The text primitives of the XML persistence: finding elements by their literal tags, escaping,
// whole-file reading and writing, colours and date texts.
#include "app/XmlPersist.h"

#include "app/StrSearch.h"
#include "platform/core/Files.h"
#include "platform/core/Streams.h"
#include "platform/core/Strings.h"

#include <vector>

namespace {

// Finds elements by searching for their literal tags, without building a tree, and converts texts
// to and from their stored forms. The two extraction functions take a 1-based Position as the
// start of the search and leave it just past the closing tag, or at 0 on failure, so that it can
// be passed to the next search. Content is escaped before XMLElement wraps it and unescaped only
// after extraction, since decoding earlier could produce characters that look like tags. The date
// functions first split a text into numbers and words and then check counts and ranges.
int TextLength(std::string_view Text) noexcept {
    return static_cast<int>(Text.size());
}

// The text from the 1-based First up to (not including) the 1-based End.
AnsiString TextRange(std::string_view Text, int First, int End) {
    // End minus First is the length: First 4 and End 7 give characters 4 to 6, and equal values
    // give an empty text.
    return AnsiString(Text.substr(static_cast<std::size_t>(First - 1), static_cast<std::size_t>(End - First)));
}

AnsiString StartTag(std::string_view Tag) {
    return "<" + AnsiString(Tag) + ">";
}

AnsiString EndTag(std::string_view Tag) {
    return "</" + AnsiString(Tag) + ">";
}

AnsiString UpToFirstZero(AnsiString Text) {
    const std::size_t Zero = Text.find('\0');
    if (Zero != AnsiString::npos)
        Text.resize(Zero);
    return Text;
}

// ASCII ranges rather than the C library's classes, which a locale could widen to letters above 127.
bool IsAsciiDigit(unsigned char C) noexcept {
    return C >= '0' && C <= '9';
}

bool IsAsciiLetter(unsigned char C) noexcept {
    return (C >= 'A' && C <= 'Z') || (C >= 'a' && C <= 'z');
}

// "&", "<", ">" and both quotes are not in this set, so escaped content can hold neither a tag nor
// an accidental escape. Control characters and bytes above 127 are escaped as well.
bool IsLeftUnescaped(unsigned char C) noexcept {
    return IsAsciiDigit(C) || IsAsciiLetter(C) || C == ' ' || C == '!' || C == ',' || C == '-' || C == '.' ||
           C == '/' || C == ':' || C == ';' || C == '=' || C == '[' || C == '\\' || C == ']' || C == '_';
}

char EscapedChar(char High, char Low) {
    const int H = HexDigitValue(High);
    const int L = HexDigitValue(Low);
    // HexDigitValue gives a negative number for a character that is no hexadecimal digit. "4" and
    // "1" give 4 * 16 + 1 = 65, the letter A.
    if (H < 0 || L < 0)
        throw EConvertError(Format("'$%s' is not a valid integer value", {AnsiString{High, Low}}));
    return static_cast<char>(H * 16 + L);
}

} // namespace

// ---- Elements --------------------------------------------------------------------------------------

AnsiString ExtractTextBetween(std::string_view Text, std::string_view Opening, std::string_view Closing,
                              int& Position) {
    const int Start = Position;
    // Cleared before any test, so that each early return already reports failure.
    Position = 0;
    // A start on the last character is refused too, as an opening and a closing text need at least
    // two.
    if (Start < 1 || Start >= TextLength(Text) || Opening.empty() || Closing.empty())
        return {};
    const int Open = FindTextFrom(Text, Opening, Start);
    if (Open == 0)
        return {};
    const int ContentStart = Open + TextLength(Opening);
    // When the opening text ends the whole text, ContentStart lies one past the end and there is
    // nothing left to search.
    const int Close = ContentStart <= TextLength(Text) ? FindTextFrom(Text, Closing, ContentStart) : 0;
    if (Close == 0)
        return {};
    // For "[ab]" with "[" and "]", Open is 1, ContentStart 2 and Close 4, so Position becomes 5
    // and the result is "ab". Empty content also returns an empty text; Position tells it from a
    // failure.
    Position = Close + TextLength(Closing);
    return TextRange(Text, ContentStart, Close);
}

AnsiString ExtractElementText(std::string_view Text, std::string_view Tag, int& Position) {
    const int Start = Position;
    Position = 0;
    if (Start < 1 || Start >= TextLength(Text) || Tag.empty())
        return {};
    const AnsiString Open = StartTag(Tag);
    const AnsiString Close = EndTag(Tag);
    const int OpenAt = FindTextFrom(Text, Open, Start);
    if (OpenAt == 0)
        return {};
    const int ContentStart = OpenAt + TextLength(Open);
    // Depth counts the elements of this name that are still open. With one such element inside
    // another, the first end tag takes Depth to 0 and the nested start tag before it brings it
    // back to 1; the second end tag then closes the outer element.
    int Depth = 1;
    int SearchFrom = ContentStart;
    int CloseAt = 0;
    while (Depth > 0) {
        CloseAt = SearchFrom <= TextLength(Text) ? FindTextFrom(Text, Close, SearchFrom) : 0;
        // An element that is never closed counts as not found, and Position stays 0.
        if (CloseAt == 0)
            return {};
        --Depth;
        // Only start tags that end before this end tag count. Later ones are left for the next
        // round, which begins behind CloseAt, so none is counted twice.
        for (int Nested = FindTextFrom(Text, Open, SearchFrom); Nested != 0 && Nested + TextLength(Open) <= CloseAt;
             Nested = FindTextFrom(Text, Open, Nested + TextLength(Open)))
            ++Depth;
        SearchFrom = CloseAt + TextLength(Close);
    }
    Position = SearchFrom;
    return TextRange(Text, ContentStart, CloseAt);
}

bool IsXMLDeclaration(std::string_view Tag) noexcept {
    // Only the first four characters are compared, so attributes such as the version do not
    // matter.
    return Tag.size() >= 4 && SameText(Tag.substr(0, 4), "?xml");
}

AnsiString FindRootElementText(std::string_view Document, std::string_view RootName) {
    int TagPosition = 1;
    int ElementPosition = 1;
    // A document type with an internal subset is skipped up to its "]>", so that its declarations
    // are not taken for elements. When none is found, TagPosition has become 0 and must be set
    // back to 1.
    if (ExtractTextBetween(Document, "<!DOCTYPE ", "]>", TagPosition).empty())
        TagPosition = 1;
    AnsiString Tag;
    AnsiString Content;
    do {
        Tag = ExtractTextBetween(Document, "<", ">", TagPosition);
        if (!IsXMLDeclaration(Tag)) {
            // ElementPosition is kept apart because TagPosition already lies behind the start tag,
            // which this search must find again. Taking over the new position then skips the whole
            // element, so the loop goes from one top-level element to the next; a failed search
            // gives 0 and ends it.
            Content = ExtractElementText(Document, Tag, ElementPosition);
            TagPosition = ElementPosition;
        }
    } while (TagPosition >= 1 && TagPosition <= TextLength(Document) && !SameText(Tag, RootName));
    // The loop also ends when the text runs out, so the name is compared again, or another
    // element's content would be returned.
    return SameText(Tag, RootName) ? Content : AnsiString();
}

// ---- Escaping --------------------------------------------------------------------------------------

AnsiString XMLElement(std::string_view Tag, std::string_view Content) {
    return "<" + AnsiString(Tag) + ">" + AnsiString(Content) + "</" + AnsiString(Tag) + ">";
}

AnsiString EscapeXMLText(std::string_view Text) {
    AnsiString Result;
    Result.reserve(Text.size());
    for (const char C : Text) {
        // The unsigned value keeps the code at two digits, which UnescapeXMLText relies on: "&"
        // becomes "&#x26;". A negative char would give a longer number.
        if (IsLeftUnescaped(static_cast<unsigned char>(C)))
            Result += C;
        else
            Result += "&#x" + IntToHex(static_cast<unsigned char>(C), 2) + ";";
    }
    return Result;
}

AnsiString UnescapeXMLText(std::string_view Text) {
    constexpr std::string_view CDataStart = "<![CDATA[";
    if (Text.size() >= CDataStart.size() && SameText(Text.substr(0, CDataStart.size()), CDataStart)) {
        const std::string_view Inner = Text.substr(CDataStart.size());
        // The last three characters are cut off as the closing "]]>"; the rest is returned without
        // decoding or trimming.
        return AnsiString(Inner.substr(0, Inner.size() >= 3 ? Inner.size() - 3 : 0));
    }
    // Decoded from the end, so a character an escape produces is never read as part of another.
    AnsiString Result(Text);
    // The first index tried is size minus 6, the last place where six characters fit; shorter
    // texts skip the loop. "&#x26;#x41;" becomes "&#x41;" and is not decoded again.
    for (std::size_t I = Result.size() >= 6 ? Result.size() - 5 : 0; I-- > 0;) {
        if (Result[I] == '&' && I + 5 < Result.size() && Result[I + 1] == '#' && Result[I + 2] == 'x') {
            const char Decoded = EscapedChar(Result[I + 3], Result[I + 4]);
            // Five of the six characters go and the decoded byte replaces the last: "x&#x41;y"
            // becomes "xAy".
            Result.erase(I, 5);
            Result[I] = Decoded;
        }
    }
    // Trimming comes after decoding, so blanks at either end are lost even when they were written
    // as escapes.
    return Trim(Result);
}

// ---- Files and streams -----------------------------------------------------------------------------

AnsiString LoadTextFromFile(std::string_view FileName) {
    // A missing file gives the same empty text as an empty one, with no error.
    if (!FileExists(FileName))
        return {};
    return UpToFirstZero(LoadFileBytes(FileName));
}

AnsiString LoadTextFromStream(TStream* Stream) {
    if (!Stream)
        throw EXMLIOException("Could not load from Stream: Stream is not assigned");
    AnsiString Text;
    char Block[4096];
    for (int Count; (Count = Stream->Read(Block, static_cast<int>(sizeof Block))) > 0;)
        Text.append(Block, static_cast<std::size_t>(Count));
    // Cut only after all blocks are joined, so a zero byte ends the text in whichever block it
    // lies.
    return UpToFirstZero(std::move(Text));
}

void SaveTextToFile(std::string_view Text, std::string_view FileName) {
    SaveFileSafely(FileName, Text);
}

void SaveTextToStream(std::string_view Text, TStream* Stream) {
    if (!Stream)
        throw EXMLIOException("Could not save to Stream: Stream is not assigned");
    // Writing starts at the beginning, while LoadTextFromStream reads from the current position; a
    // caller that loads after saving must rewind first.
    Stream->SetPosition(0);
    Stream->WriteBuffer(Text.data(), static_cast<int>(Text.size()));
}

int SwapRedBlue(int Color) noexcept {
    const auto C = static_cast<std::uint32_t>(Color);
    // The lowest and third bytes change places, green stays and the top byte is dropped: 0x112233
    // becomes 0x332211. A second call restores the lower 24 bits.
    return static_cast<int>(((C & 0xFF) << 16) | (C & 0xFF00) | ((C >> 16) & 0xFF));
}

// ---- Date and time texts ---------------------------------------------------------------------------

namespace {

// A date or time text split into its numbers and its words (the AM/PM marker); every other byte
// separates them.
struct TDateTimeParts {
    // Numbers and words each keep their own order but not their place relative to each other, so
    // "PM 3:15" splits like "3:15 PM".
    std::vector<int> Numbers;
    std::vector<AnsiString> Words;
};

[[noreturn]] void DateTimeError(std::string_view Text) {
    throw EConvertError(Format("'%s' is not a valid date and time", {Text}));
}

TDateTimeParts SplitDateTimeText(std::string_view Text) {
    TDateTimeParts Parts;
    for (std::size_t I = 0; I < Text.size();) {
        const auto C = static_cast<unsigned char>(Text[I]);
        std::size_t End = I + 1;
        if (IsAsciiDigit(C)) {
            while (End < Text.size() && IsAsciiDigit(static_cast<unsigned char>(Text[End])))
                ++End;
            // Five digits at most keep std::stoi within an int. A minus sign is only a separator,
            // so no number is negative.
            if (End - I > 5)
                DateTimeError(Text);
            Parts.Numbers.push_back(std::stoi(AnsiString(Text.substr(I, End - I))));
        } else if (IsAsciiLetter(C)) {
            while (End < Text.size() && IsAsciiLetter(static_cast<unsigned char>(Text[End])))
                ++End;
            Parts.Words.emplace_back(Text.substr(I, End - I));
        }
        I = End;
    }
    return Parts;
}

// Which of the three date numbers is the day, the month and the year, by ShortDateFormat.
struct TDateOrder {
    int Day = 1;
    int Month = 0;
    int Year = 2;
};

TDateOrder ShortDateOrder() {
    TDateOrder Order;
    const std::size_t D = LowerCase(ShortDateFormat).find('d');
    const std::size_t M = LowerCase(ShortDateFormat).find('m');
    const std::size_t Y = LowerCase(ShortDateFormat).find('y');
    // A format that lacks one of the letters leaves the default order of month, day, year.
    if (D == AnsiString::npos || M == AnsiString::npos || Y == AnsiString::npos)
        return Order;
    // Each place is the number of other letters that come earlier. For "yyyy-mm-dd" the letters
    // stand at 0, 5 and 8, which gives Year 0, Month 1 and Day 2.
    Order.Day = static_cast<int>((D > M) + (D > Y));
    Order.Month = static_cast<int>((M > D) + (M > Y));
    Order.Year = static_cast<int>((Y > D) + (Y > M));
    return Order;
}

TDateTime DateOf(const int* Numbers, std::string_view Text) {
    const TDateOrder Order = ShortDateOrder();
    int Year = Numbers[Order.Year];
    // Two-digit years fall between 1950 and 2049: 49 becomes 2049 and 50 becomes 1950.
    if (Year < 100)
        Year += Year < 50 ? 2000 : 1900;
    TDateTime Date = 0;
    // The year is tested before it is narrowed, since 67000 would wrap to 1464 as an unsigned
    // short.
    if (Year > 9999 ||
        !TryEncodeDate(static_cast<unsigned short>(Year), static_cast<unsigned short>(Numbers[Order.Month]),
                       static_cast<unsigned short>(Numbers[Order.Day]), Date))
        DateTimeError(Text);
    return Date;
}

// Hours, minutes and optional seconds (Count numbers), with the AM/PM marker when there is one.
TDateTime TimeOf(const int* Numbers, int Count, const std::vector<AnsiString>& Words, std::string_view Text) {
    // The count is tested before Numbers is read, because StrToTime passes on whatever it found,
    // even no numbers at all.
    if (Count < 2 || Count > 3 || Words.size() > 1)
        DateTimeError(Text);
    int Hour = Numbers[0];
    if (!Words.empty()) {
        const bool PM = SameText(Words[0], TimePMString) || SameText(Words[0], "PM");
        if ((!PM && !SameText(Words[0], TimeAMString) && !SameText(Words[0], "AM")) || Hour < 1 || Hour > 12)
            DateTimeError(Text);
        // With a marker the hour is 1 to 12, and 12 counts as 0: 12 AM gives 0, 12 PM gives 12 and
        // 3 PM gives 15.
        Hour = Hour % 12 + (PM ? 12 : 0);
    }
    TDateTime Time = 0;
    if (Hour > 23 || Numbers[1] > 59 || (Count == 3 && Numbers[2] > 59) ||
        !TryEncodeTime(static_cast<unsigned short>(Hour), static_cast<unsigned short>(Numbers[1]),
                       static_cast<unsigned short>(Count == 3 ? Numbers[2] : 0), 0, Time))
        DateTimeError(Text);
    return Time;
}

TDateTime ComposeDateTime(TDateTime Date, TDateTime Time) noexcept {
    // The fraction is the time of day on either side of day zero, so for a negative date it is
    // subtracted: day -1 at 6:00 is -1.25, whereas adding would give -0.75.
    return Date < 0 ? Date - Time : Date + Time;
}

} // namespace

TDateTime StrToDateTime(std::string_view Text) {
    const TDateTimeParts Parts = SplitDateTimeText(Text);
    const int Count = static_cast<int>(Parts.Numbers.size());
    // Three numbers are a date alone; five or six add hours and minutes, with or without seconds.
    // Four would leave an hour without minutes, and a marker makes no sense without a time.
    if (Count < 3 || Count == 4 || Count > 6 || (Count == 3 && !Parts.Words.empty()))
        DateTimeError(Text);
    const TDateTime Date = DateOf(Parts.Numbers.data(), Text);
    if (Count == 3)
        return Date;
    return ComposeDateTime(Date, TimeOf(Parts.Numbers.data() + 3, Count - 3, Parts.Words, Text));
}

TDateTime StrToDate(std::string_view Text) {
    const TDateTimeParts Parts = SplitDateTimeText(Text);
    if (Parts.Numbers.size() != 3 || !Parts.Words.empty())
        DateTimeError(Text);
    return DateOf(Parts.Numbers.data(), Text);
}

TDateTime StrToTime(std::string_view Text) {
    const TDateTimeParts Parts = SplitDateTimeText(Text);
    return TimeOf(Parts.Numbers.data(), static_cast<int>(Parts.Numbers.size()), Parts.Words, Text);
}
