// Dates and times: calendar encoding, decoding and formatting with the format settings.
#include "platform/core/DateTime.h"
#include "platform/core/Exceptions.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

// Pins the date and time routines to fixed values: a date is a count of whole days since 30
// December 1899, and the time of day is the fraction added to it. The tests encode known parts,
// then decode or format the sum and compare. The expected texts rest on the default format
// settings, which are globals, so the test that changes them puts them back. The clock test can
// only check ranges.
TEST(DateTime, EncodesDaysSinceTheEpochDay) {
    struct TCase {
        unsigned short Y, M, D;
        double Serial;
        // Runs from 1 for Sunday to 7 for Saturday, which is the serial modulo 7 with 0 read as 7:
        // 36585 leaves 3, a Tuesday.
        int WeekDay;
    };
    const TCase Cases[] = {
        {1899, 12, 30, 0, 7},     {1900, 1, 1, 2, 2},    {2000, 2, 29, 36585, 3},
        {2026, 12, 12, 46368, 7}, {1, 1, 1, -693593, 2}, {9999, 12, 31, 2958465, 6},
    };
    for (const TCase& C : Cases) {
        EXPECT_EQ(EncodeDate(C.Y, C.M, C.D), C.Serial) << C.Y << "-" << C.M << "-" << C.D;
        unsigned short Y = 0, M = 0, D = 0;
        DecodeDate(C.Serial, Y, M, D);
        EXPECT_EQ(Y, C.Y);
        EXPECT_EQ(M, C.M);
        EXPECT_EQ(D, C.D);
        EXPECT_EQ(DayOfWeek(C.Serial), C.WeekDay) << C.Serial;
    }
}

TEST(DateTime, TimesRoundTripToTheMillisecond) {
    const TDateTime T = EncodeTime(23, 59, 59, 999);
    unsigned short H = 0, N = 0, S = 0, Z = 0;
    // Adding the date costs the fraction its lowest bits, so a decoder that cut off instead of
    // rounding could give 998 milliseconds.
    DecodeTime(EncodeDate(2001, 5, 6) + T, H, N, S, Z);
    EXPECT_EQ(H, 23);
    EXPECT_EQ(N, 59);
    EXPECT_EQ(S, 59);
    EXPECT_EQ(Z, 999);
    DecodeTime(-1.25, H, N, S, Z); // before the epoch day the time is the absolute fraction
    EXPECT_EQ(H, 6);
    unsigned short Y = 0, M = 0, D = 0;
    // The day part is cut toward zero: -1.25 gives day -1, 29 December 1899, where rounding down
    // would give the 28th.
    DecodeDate(-1.25, Y, M, D);
    EXPECT_EQ(D, 29);
}

TEST(DateTime, InvalidPartsRaise) {
    EXPECT_THROW(EncodeDate(2001, 2, 29), EConvertError);
    EXPECT_THROW(EncodeDate(2000, 13, 1), EConvertError);
    EXPECT_THROW(EncodeDate(0, 1, 1), EConvertError);
    EXPECT_THROW(EncodeTime(24, 0, 0, 0), EConvertError);
    try {
        EncodeTime(1, 60, 0, 0);
    } catch (const EConvertError& E) {
        EXPECT_EQ(E.Message(), "Invalid argument to time encode");
    }
}

TEST(DateTime, FormatDateTimeLetters) {
    // The parts all differ, so a letter that picks the wrong one shows, and the one-digit parts
    // reveal zero padding.
    const TDateTime T = EncodeDate(2026, 3, 7) + EncodeTime(14, 5, 9, 42);
    struct TCase {
        const char* Format;
        const char* Expected;
    };
    const TCase Cases[] = {
        {"d dd ddd dddd", "7 07 Sat Saturday"},
        {"m mm mmm mmmm", "3 03 Mar March"},
        {"yy yyyy", "26 2026"},
        {"h hh n nn s ss z zzz", "14 14 5 05 9 09 42 042"},
        {"hh:mm:ss", "14:05:09"}, // mm right after an hour is the minute
        {"h:nn am/pm", "2:05 pm"},
        {"h:nn AM/PM", "2:05 PM"},
        {"h a/p", "2 p"},
        {"hh AMPM", "02 PM"},
        {"yyyy/mm/dd", "2026/03/07"},
        {"'d' \"m\" d", "d m 7"},
        {"ddddd", "3/7/2026"},
        {"t|tt", "2:05 PM|2:05:09 PM"},
        {"c", "3/7/2026 2:05:09 PM"},
    };
    for (const TCase& C : Cases)
        EXPECT_EQ(FormatDateTime(C.Format, T), C.Expected) << C.Format;
    EXPECT_EQ(FormatDateTime("c", EncodeDate(2026, 3, 7)), "3/7/2026"); // midnight shows no time
    EXPECT_EQ(FormatDateTime("h am/pm", EncodeTime(0, 30, 0, 0)), "12 am");
}

TEST(DateTime, ShortcutsFollowTheFormatSettings) {
    const TDateTime T = EncodeDate(2026, 3, 7) + EncodeTime(9, 5, 0, 0);
    EXPECT_EQ(DateToStr(T), "3/7/2026");
    EXPECT_EQ(TimeToStr(T), "9:05:00 AM");
    EXPECT_EQ(DateTimeToStr(T), "3/7/2026 9:05:00 AM");
    const AnsiString SavedDate = ShortDateFormat, SavedTime = LongTimeFormat;
    const char SavedSeparator = DateSeparator;
    ShortDateFormat = "dd/MM/yyyy";
    LongTimeFormat = "HH:mm:ss";
    DateSeparator = '.';
    // Built while the changed settings are in force and compared after they are restored. The
    // slash in the date format stands for DateSeparator, hence the dots; MM after dd is the month,
    // while mm after HH is the minute.
    const AnsiString Text = DateTimeToStr(T);
    ShortDateFormat = SavedDate;
    LongTimeFormat = SavedTime;
    DateSeparator = SavedSeparator;
    EXPECT_EQ(Text, "07.03.2026 09:05:00");
}

TEST(DateTime, NowIsTodayPlusTheTimeOfDay) {
    const TDateTime Today = Date();
    const TDateTime N = Now();
    EXPECT_GT(Today, 45000.0);
    EXPECT_EQ(Today, std::trunc(Today));
    EXPECT_GE(N, Today);
    EXPECT_LT(N, Today + 2); // allows for midnight passing between the calls
    EXPECT_GE(Time(), 0.0);
    EXPECT_LT(Time(), 1.0);
}

} // namespace
