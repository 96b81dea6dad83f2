// Dates and times: TDateTime (days since 1899-12-30, the fraction is the time of day), encoding
// and decoding, the clock, and formatting with the locale's date and time formats.
#pragma once

#include "platform/core/Types.h"

#include <chrono>
#include <string_view>

using TDateTime = double;

// Date and time formatting settings; English defaults, replaced from the user's locale at
// start-up in the Win32 build.
extern char DateSeparator;         // '/'
extern char TimeSeparator;         // ':'
extern AnsiString ShortDateFormat; // "M/d/yyyy"
extern AnsiString LongDateFormat;  // "dddd, MMMM d, yyyy"
extern AnsiString ShortTimeFormat; // "h:mm AMPM"
extern AnsiString LongTimeFormat;  // "h:mm:ss AMPM"
extern AnsiString TimeAMString;    // "AM"
extern AnsiString TimePMString;    // "PM"
extern AnsiString ShortMonthNames[12];
extern AnsiString LongMonthNames[12];
extern AnsiString ShortDayNames[7]; // Sunday first
extern AnsiString LongDayNames[7];

// Raise EConvertError "Invalid argument to date encode" / "... time encode" for values out of
// range (years 1..9999, hours 0..23, minutes and seconds 0..59, milliseconds 0..999).
TDateTime EncodeDate(unsigned short Year, unsigned short Month, unsigned short Day);
TDateTime EncodeTime(unsigned short Hour, unsigned short Min, unsigned short Sec, unsigned short MSec);
bool TryEncodeDate(unsigned short Year, unsigned short Month, unsigned short Day, TDateTime& Date) noexcept;
bool TryEncodeTime(unsigned short Hour, unsigned short Min, unsigned short Sec, unsigned short MSec,
                   TDateTime& Time) noexcept;
void DecodeDate(TDateTime DateTime, unsigned short& Year, unsigned short& Month, unsigned short& Day) noexcept;
void DecodeTime(TDateTime DateTime, unsigned short& Hour, unsigned short& Min, unsigned short& Sec,
                unsigned short& MSec) noexcept;
// 1 for Sunday .. 7 for Saturday.
int DayOfWeek(TDateTime DateTime) noexcept;
bool IsLeapYear(unsigned short Year) noexcept;

// The local date and time of a point of the system clock.
TDateTime SystemClockToDateTime(std::chrono::system_clock::time_point Point);
TDateTime Now();
TDateTime Date(); // today, no time part
TDateTime Time(); // the time of day, no date part

// Format letters (case-insensitive): c, d, dd, ddd, dddd, ddddd (short date), dddddd (long date),
// m, mm (the minute when right after an hour), mmm, mmmm, yy, yyyy, h, hh, n, nn, s, ss, z, zzz,
// t (short time), tt (long time), am/pm, a/p, ampm (each makes the hour 12-hour), "/" date
// separator, ":" time separator; text in single or double quotes is copied.
AnsiString FormatDateTime(std::string_view Format, TDateTime DateTime);
AnsiString DateToStr(TDateTime DateTime);     // ShortDateFormat
AnsiString TimeToStr(TDateTime DateTime);     // LongTimeFormat
AnsiString DateTimeToStr(TDateTime DateTime); // short date, and long time unless it is midnight
