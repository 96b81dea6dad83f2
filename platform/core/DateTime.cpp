// Dates and times: calendar arithmetic, the local clock and date/time formatting.
#include "platform/core/DateTime.h"

#include "platform/core/Exceptions.h"

#include <cmath>
#include <cstdio>
#include <ctime>

// Converts between calendar fields and a floating-point day count, reads the local clock and
// formats the result as text. Encoding checks the ranges and then turns a date into whole days and
// a time into a fraction of a day; both decoders share one split into days and milliseconds, so
// they agree when a time rounds up to midnight. The formatter decodes a value once and walks a
// format string, calling itself for formats that stand for other formats. The separators, formats
// and names below are shared global settings, read anew at each formatting call.
char DateSeparator = '/';
char TimeSeparator = ':';
AnsiString ShortDateFormat = "M/d/yyyy";
AnsiString LongDateFormat = "dddd, MMMM d, yyyy";
AnsiString ShortTimeFormat = "h:mm AMPM";
AnsiString LongTimeFormat = "h:mm:ss AMPM";
AnsiString TimeAMString = "AM";
AnsiString TimePMString = "PM";
AnsiString ShortMonthNames[12] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun", "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
AnsiString LongMonthNames[12] = {"January", "February", "March",     "April",   "May",      "June",
                                 "July",    "August",   "September", "October", "November", "December"};
// Sunday comes first to match DayOfWeek, which returns 1 for Sunday; the formatter subtracts one
// to get the index.
AnsiString ShortDayNames[7] = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
AnsiString LongDayNames[7] = {"Sunday", "Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday"};

namespace {

constexpr Int64 MSecsPerDay = 24LL * 60 * 60 * 1000;
// Days from 1899-12-30 (day 0 of TDateTime) to 1970-01-01.
constexpr Int64 UnixEpochDays = 25569;

// Days since 1970-01-01 of a proleptic Gregorian date, and back.
Int64 DaysFromCivil(Int64 Y, unsigned M, unsigned D) noexcept {
    // Counts years from March, so January and February belong to the year before and a leap day
    // falls at the very end of the year.
    Y -= M <= 2;
    // Rounds down for negative years as well: -1 gives (-1 - 399) / 400 = -1, which keeps the year
    // of the era within 0..399.
    const Int64 Era = (Y >= 0 ? Y : Y - 399) / 400;
    const unsigned YearOfEra = static_cast<unsigned>(Y - Era * 400);
    // Days since 1 March: April gives (153 * 1 + 2) / 5 = 31 and May gives 61, without a table of
    // month lengths.
    const unsigned DayOfYear = (153 * (M > 2 ? M - 3 : M + 9) + 2) / 5 + D - 1;
    const unsigned DayOfEra = YearOfEra * 365 + YearOfEra / 4 - YearOfEra / 100 + DayOfYear;
    // For 1970-01-01 the year is 1969, the era 4 and the day of the era 135080; 4 * 146097 +
    // 135080 is 719468, so the result is 0.
    return Era * 146097 + static_cast<Int64>(DayOfEra) - 719468;
}

void CivilFromDays(Int64 Z, Int64& Y, unsigned& M, unsigned& D) noexcept {
    Z += 719468;
    const Int64 Era = (Z >= 0 ? Z : Z - 146096) / 146097;
    const unsigned DayOfEra = static_cast<unsigned>(Z - Era * 146097);
    // Takes the leap days out before dividing by 365. For day 0 the day of the era is 135080, and
    // (135080 - 92 + 3 - 0) / 365 gives 369; with era 4 and the January correction that is 1600 +
    // 369 + 1 = 1970.
    const unsigned YearOfEra = (DayOfEra - DayOfEra / 1460 + DayOfEra / 36524 - DayOfEra / 146096) / 365;
    const unsigned DayOfYear = DayOfEra - (365 * YearOfEra + YearOfEra / 4 - YearOfEra / 100);
    const unsigned MonthPart = (5 * DayOfYear + 2) / 153;
    D = DayOfYear - (153 * MonthPart + 2) / 5 + 1;
    // Month parts 0 to 9 are March to December; 10 and 11 are January and February, which the next
    // line moves to the following year.
    M = MonthPart < 10 ? MonthPart + 3 : MonthPart - 9;
    Y = static_cast<Int64>(YearOfEra) + Era * 400 + (M <= 2);
}

unsigned DaysInMonth(unsigned short Year, unsigned short Month) noexcept {
    static constexpr unsigned char Days[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    // Month must already be within 1..12, as it indexes the table directly.
    return Month == 2 && IsLeapYear(Year) ? 29 : Days[Month - 1];
}

// The whole days and the milliseconds of the day: the date part is truncated toward zero and the
// time is the absolute fraction, so -1.25 is 1899-12-29 06:00.
void SplitDateTime(TDateTime DateTime, Int64& Days, Int64& MSecs) noexcept {
    Days = static_cast<Int64>(std::trunc(DateTime));
    // Rounds to the nearest millisecond, because a fraction of a day is seldom exact in binary;
    // truncating could show 5:59:59.999 for 6:00.
    MSecs = std::llround(std::fabs(DateTime - static_cast<double>(Days)) * MSecsPerDay);
    if (MSecs >= MSecsPerDay) { // rounded up to the next midnight
        MSecs -= MSecsPerDay;
        Days += DateTime < 0 ? -1 : 1;
    }
}

std::tm LocalTime(std::time_t T) {
    // Both calls fill this local structure instead of a static buffer shared between threads. They
    // take their arguments in opposite order.
    std::tm Result{};
#ifdef _WIN32
    localtime_s(&Result, &T);
#else
    localtime_r(&T, &Result);
#endif
    return Result;
}

// Builds the text for one date and time. The constructor decodes all fields, Append adds to
// fResult, and nested formats append to the same string.
class TDateTimeFormatter {
public:
    explicit TDateTimeFormatter(TDateTime DateTime) : fDateTime(DateTime) {
        DecodeDate(DateTime, fYear, fMonth, fDay);
        DecodeTime(DateTime, fHour, fMin, fSec, fMSec);
    }

    void Append(std::string_view Format, int Depth = 0) {
        // Decided for each format string by itself, so a nested time format follows its own marker
        // and not that of the format that called it.
        const bool TwelveHour = HasAmPm(Format);
        // True while the last field written was an hour. Quoted text, separators and other plain
        // characters jump over the update at the end of the loop, so in "h:mm" the colon does not
        // stop "mm" from meaning minutes.
        bool AfterHour = false;
        std::size_t I = 0;
        while (I < Format.size()) {
            const char C = Format[I];
            const char Upper = C >= 'a' && C <= 'z' ? static_cast<char>(C - 'a' + 'A') : C;
            const std::size_t Run = RunLength(Format, I);
            bool Hour = false;
            switch (Upper) {
            case '"':
            case '\'': {
                const std::size_t Close = Format.find(C, I + 1);
                // A quote that is never closed takes the rest of the format as literal text.
                const std::size_t End = Close == std::string_view::npos ? Format.size() : Close;
                fResult.append(Format.substr(I + 1, End - I - 1));
                I = End + 1;
                continue;
            }
            case '/':
                fResult += DateSeparator;
                ++I;
                continue;
            case ':':
                fResult += TimeSeparator;
                ++I;
                continue;
            case 'C':
                // The formats are settings that could name themselves, for example a short date
                // format containing "c"; the depth limit ends such a recursion.
                if (Depth < 2) {
                    Append(ShortDateFormat, Depth + 1);
                    // At exactly midnight only the date is written.
                    if (fHour || fMin || fSec || fMSec) {
                        fResult += ' ';
                        Append(LongTimeFormat, Depth + 1);
                    }
                }
                I += 1;
                continue;
            case 'D':
                AppendDay(Run, Depth);
                I += Run;
                break;
            case 'M':
                // Right after an hour one or two letters are minutes; three or more are a month
                // name even there.
                if (AfterHour && Run <= 2)
                    AppendNumber(fMin, Run);
                else
                    AppendMonth(Run);
                I += std::min<std::size_t>(Run, 4);
                break;
            case 'Y':
                // One or two letters give the last two digits, 2024 as "24"; three or more give at
                // least four, the year 5 as "0005".
                AppendNumber(Run <= 2 ? fYear % 100 : fYear, Run <= 2 ? 2 : 4);
                I += Run;
                break;
            case 'H': {
                // On the twelve-hour clock 0 and 12 both show as 12, and 13 shows as 1.
                unsigned Hour12 = fHour % 12 == 0 ? 12 : fHour % 12;
                AppendNumber(TwelveHour ? Hour12 : fHour, Run);
                I += std::min<std::size_t>(Run, 2);
                Hour = true;
                break;
            }
            case 'N':
                AppendNumber(fMin, Run);
                I += std::min<std::size_t>(Run, 2);
                break;
            case 'S':
                AppendNumber(fSec, Run);
                I += std::min<std::size_t>(Run, 2);
                break;
            case 'Z':
                // Seven milliseconds are "007" with three letters and "7" with fewer.
                AppendNumber(fMSec, Run >= 3 ? 3 : 1);
                I += std::min<std::size_t>(Run, 3);
                break;
            case 'T':
                if (Depth < 2)
                    Append(Run == 1 ? ShortTimeFormat : LongTimeFormat, Depth + 1);
                I += std::min<std::size_t>(Run, 2);
                break;
            case 'A':
                I += AppendAmPm(Format.substr(I));
                break;
            default:
                fResult += C;
                ++I;
                continue;
            }
            AfterHour = Hour;
        }
    }

    const AnsiString& Result() const noexcept { return fResult; }

private:
    static std::size_t RunLength(std::string_view Format, std::size_t I) noexcept {
        std::size_t N = 1;
        // Setting bit 0x20 folds ASCII letters to lower case, so "Yy" is one run.
        while (I + N < Format.size() && (Format[I + N] | 0x20) == (Format[I] | 0x20))
            ++N;
        return N;
    }

    static bool StartsWithNoCase(std::string_view S, std::string_view Prefix) noexcept {
        if (S.size() < Prefix.size())
            return false;
        for (std::size_t I = 0; I < Prefix.size(); ++I)
            if ((S[I] | 0x20) != (Prefix[I] | 0x20))
                return false;
        return true;
    }

    // True when an am/pm marker appears outside quotes.
    static bool HasAmPm(std::string_view Format) noexcept {
        char Quote = 0;
        for (std::size_t I = 0; I < Format.size(); ++I) {
            const char C = Format[I];
            if (Quote) {
                // Only the kind of quote that opened the text closes it; the other kind inside is
                // an ordinary character.
                Quote = C == Quote ? 0 : Quote;
            } else if (C == '"' || C == '\'') {
                Quote = C;
            } else if (StartsWithNoCase(Format.substr(I), "am/pm") || StartsWithNoCase(Format.substr(I), "a/p") ||
                       StartsWithNoCase(Format.substr(I), "ampm")) {
                return true;
            }
        }
        return false;
    }

    void AppendNumber(unsigned Value, std::size_t MinDigits) {
        char Buffer[16];
        // The width is a minimum: 7 with two digits gives "07", while a larger number is written
        // in full. With the width held to 4, the buffer has room for any unsigned value.
        std::snprintf(Buffer, sizeof Buffer, "%0*u", static_cast<int>(std::min<std::size_t>(MinDigits, 4)), Value);
        fResult += Buffer;
    }

    void AppendDay(std::size_t Run, int Depth) {
        const int WeekDay = DayOfWeek(fDateTime) - 1;
        if (Run <= 2)
            AppendNumber(fDay, Run);
        else if (Run == 3)
            fResult += ShortDayNames[WeekDay];
        else if (Run == 4)
            fResult += LongDayNames[WeekDay];
        else if (Depth < 2)
            Append(Run == 5 ? ShortDateFormat : LongDateFormat, Depth + 1);
    }

    void AppendMonth(std::size_t Run) {
        if (Run <= 2)
            AppendNumber(fMonth, Run);
        else
            fResult += (Run == 3 ? ShortMonthNames : LongMonthNames)[fMonth - 1];
    }

    // Returns the length of the marker it wrote, or 1 for a plain 'a'.
    std::size_t AppendAmPm(std::string_view At) {
        const bool Pm = fHour >= 12;
        if (StartsWithNoCase(At, "am/pm")) {
            // The text is cut from the format itself, so its case is kept: at 15:00 "am/pm" gives
            // "pm" and "AM/PM" gives "PM". The "ampm" form uses the global strings instead.
            const std::string_view Chosen = Pm ? At.substr(3, 2) : At.substr(0, 2);
            fResult.append(Chosen);
            return 5;
        }
        if (StartsWithNoCase(At, "a/p")) {
            fResult += Pm ? At[2] : At[0];
            return 3;
        }
        if (StartsWithNoCase(At, "ampm")) {
            fResult += Pm ? TimePMString : TimeAMString;
            return 4;
        }
        fResult += At[0];
        return 1;
    }

    TDateTime fDateTime;
    unsigned short fYear = 0, fMonth = 0, fDay = 0, fHour = 0, fMin = 0, fSec = 0, fMSec = 0;
    AnsiString fResult;
};

} // namespace

bool IsLeapYear(unsigned short Year) noexcept {
    return Year % 4 == 0 && (Year % 100 != 0 || Year % 400 == 0);
}

bool TryEncodeDate(unsigned short Year, unsigned short Month, unsigned short Day, TDateTime& Date) noexcept {
    // The month is tested before DaysInMonth uses it. On failure Date keeps its old value.
    if (Year < 1 || Year > 9999 || Month < 1 || Month > 12 || Day < 1 || Day > DaysInMonth(Year, Month))
        return false;
    // 1970-01-01 is day 0 of the civil count and so becomes 25569.
    Date = static_cast<double>(DaysFromCivil(Year, Month, Day) + UnixEpochDays);
    return true;
}

bool TryEncodeTime(unsigned short Hour, unsigned short Min, unsigned short Sec, unsigned short MSec,
                   TDateTime& Time) noexcept {
    if (Hour > 23 || Min > 59 || Sec > 59 || MSec > 999)
        return false;
    // 06:00 is 21,600,000 ms, and divided by 86,400,000 that is 0.25. The largest sum, 86,399,999,
    // fits an int.
    Time = static_cast<double>(((Hour * 60 + Min) * 60 + Sec) * 1000 + MSec) / MSecsPerDay;
    return true;
}

TDateTime EncodeDate(unsigned short Year, unsigned short Month, unsigned short Day) {
    TDateTime Result = 0;
    if (!TryEncodeDate(Year, Month, Day, Result))
        throw EConvertError("Invalid argument to date encode");
    return Result;
}

TDateTime EncodeTime(unsigned short Hour, unsigned short Min, unsigned short Sec, unsigned short MSec) {
    TDateTime Result = 0;
    if (!TryEncodeTime(Hour, Min, Sec, MSec, Result))
        throw EConvertError("Invalid argument to time encode");
    return Result;
}

void DecodeDate(TDateTime DateTime, unsigned short& Year, unsigned short& Month, unsigned short& Day) noexcept {
    Int64 Days = 0, MSecs = 0;
    SplitDateTime(DateTime, Days, MSecs);
    Int64 Y = 0;
    unsigned M = 0, D = 0;
    // Shifts the count from the 1899-12-30 base to the 1970 base that CivilFromDays expects.
    CivilFromDays(Days - UnixEpochDays, Y, M, D);
    Year = static_cast<unsigned short>(Y);
    Month = static_cast<unsigned short>(M);
    Day = static_cast<unsigned short>(D);
}

void DecodeTime(TDateTime DateTime, unsigned short& Hour, unsigned short& Min, unsigned short& Sec,
                unsigned short& MSec) noexcept {
    Int64 Days = 0, MSecs = 0;
    SplitDateTime(DateTime, Days, MSecs);
    MSec = static_cast<unsigned short>(MSecs % 1000);
    Sec = static_cast<unsigned short>(MSecs / 1000 % 60);
    Min = static_cast<unsigned short>(MSecs / 60000 % 60);
    // Needs no remainder: the split keeps MSecs below one day, so the hour is at most 23.
    Hour = static_cast<unsigned short>(MSecs / 3600000);
}

// The second remainder brings negative days back into 0..6: day 0 gives 6 and returns 7, and day
// -7 goes from -1 to 6 and returns 7 too.
int DayOfWeek(TDateTime DateTime) noexcept {
    Int64 Days = 0, MSecs = 0;
    SplitDateTime(DateTime, Days, MSecs);
    // Day 0 (1899-12-30) was a Saturday.
    return static_cast<int>(((Days + 6) % 7 + 7) % 7) + 1;
}

TDateTime SystemClockToDateTime(std::chrono::system_clock::time_point Point) {
    using namespace std::chrono;
    const auto Seconds = time_point_cast<std::chrono::seconds>(Point);
    // std::tm has no field below the second, so the milliseconds are set aside here and added back
    // through EncodeTime.
    const auto Millis = duration_cast<milliseconds>(Point - Seconds).count();
    const std::tm T = LocalTime(system_clock::to_time_t(Seconds));
    // tm_year counts from 1900 and tm_mon from 0. A leap second, reported as 60, is held at 59
    // because EncodeTime would raise on it.
    return EncodeDate(static_cast<unsigned short>(T.tm_year + 1900), static_cast<unsigned short>(T.tm_mon + 1),
                      static_cast<unsigned short>(T.tm_mday)) +
           EncodeTime(static_cast<unsigned short>(T.tm_hour), static_cast<unsigned short>(T.tm_min),
                      static_cast<unsigned short>(std::min(T.tm_sec, 59)), static_cast<unsigned short>(Millis));
}

TDateTime Now() {
    return SystemClockToDateTime(std::chrono::system_clock::now());
}

TDateTime Date() {
    return std::trunc(Now());
}

TDateTime Time() {
    // The clock is read once; two readings around midnight could mix different days.
    const TDateTime N = Now();
    return N - std::trunc(N);
}

AnsiString FormatDateTime(std::string_view Format, TDateTime DateTime) {
    TDateTimeFormatter Formatter(DateTime);
    Formatter.Append(Format);
    return Formatter.Result();
}

AnsiString DateToStr(TDateTime DateTime) {
    // Five letters select ShortDateFormat, so a change to that setting shows here at once.
    return FormatDateTime("ddddd", DateTime);
}

AnsiString TimeToStr(TDateTime DateTime) {
    // Two letters select LongTimeFormat; a single one would give the short form.
    return FormatDateTime("tt", DateTime);
}

AnsiString DateTimeToStr(TDateTime DateTime) {
    // With the default settings 0.25 becomes "12/30/1899 6:00:00 AM", and 0 becomes "12/30/1899"
    // alone.
    return FormatDateTime("c", DateTime);
}
