// The locale bridge: GetLocaleInfoA values turned into the library's format variables, and the
// code page's lead bytes into SysLocale.
#include "platform/win/LocaleBridge.h"

#include "platform/core/DateTime.h"
#include "platform/core/Strings.h"

namespace {

// GetLocaleInfoA counts the closing null in its result, so 0 is a failure and 1 an empty value,
// and both give Default. A result of 3 for "AM" keeps two characters. A value too long for the
// buffer is also a failure.
AnsiString LocaleText(LCID Locale, LCTYPE Item, const AnsiString& Default) {
    char Buffer[256] = {};
    int Length = ::GetLocaleInfoA(Locale, Item, Buffer, sizeof Buffer);
    return Length > 1 ? AnsiString(Buffer, static_cast<std::size_t>(Length - 1)) : Default;
}

// Keeps the first byte only: a date separator given as ". " becomes '.'.
char LocaleChar(LCID Locale, LCTYPE Item, char Default) {
    AnsiString Text = LocaleText(Locale, Item, AnsiString(1, Default));
    return Text.empty() ? Default : Text.front();
}

// A value that is missing or does not parse as a number gives Default.
int LocaleNumber(LCID Locale, LCTYPE Item, int Default) {
    return StrToIntDef(LocaleText(Locale, Item, AnsiString()), Default);
}

// The system's date pictures use the library's letters, except the era ("g"), which the library lacks.
AnsiString DatePicture(const AnsiString& System) {
    AnsiString Result;
    bool Quoted = false;
    for (char C : System) {
        // A doubled quote inside quoted text flips the flag twice and leaves it as it was. Quoted
        // text is copied whole, so a "g" in a literal word stays.
        if (C == '\'')
            Quoted = !Quoted;
        if (!Quoted && C == 'g')
            continue;
        Result += C;
    }
    // Dropping the era can leave its space behind: "dd.MM.yyyy gg" becomes "dd.MM.yyyy " and is
    // trimmed here. A picture of nothing but spaces or era letters comes back empty.
    auto First = Result.find_first_not_of(' ');
    auto Last = Result.find_last_not_of(' ');
    return First == AnsiString::npos ? AnsiString() : Result.substr(First, Last - First + 1);
}

} // namespace

// Most reads pass the variable's present value as the default, so an item the locale does not
// supply keeps its earlier setting.
void ReadLocaleFormats(LCID Locale) {
    DateSeparator = LocaleChar(Locale, LOCALE_SDATE, DateSeparator);
    TimeSeparator = LocaleChar(Locale, LOCALE_STIME, TimeSeparator);
    ShortDateFormat = DatePicture(LocaleText(Locale, LOCALE_SSHORTDATE, ShortDateFormat));
    LongDateFormat = DatePicture(LocaleText(Locale, LOCALE_SLONGDATE, LongDateFormat));
    // These two default to an empty string instead, so a locale without such texts does not keep
    // those of the locale read before.
    TimeAMString = LocaleText(Locale, LOCALE_S1159, AnsiString());
    TimePMString = LocaleText(Locale, LOCALE_S2359, AnsiString());

    // The time formats are put together from two flags, not taken from the system's time picture.
    // A 12-hour locale with leading zeros gives "hh:mm AMPM" and "hh:mm:ss AMPM".
    bool TwentyFourHours = LocaleNumber(Locale, LOCALE_ITIME, 0) == 1;
    AnsiString Hour = LocaleNumber(Locale, LOCALE_ITLZERO, 0) == 1 ? "hh" : "h";
    AnsiString AmPm = TwentyFourHours ? "" : " AMPM";
    ShortTimeFormat = Hour + ":mm" + AmPm;
    LongTimeFormat = Hour + ":mm:ss" + AmPm;

    // The month constants follow one another, so adding 0 to 11 to the first reaches January to
    // December.
    for (int Month = 0; Month < 12; ++Month) {
        ShortMonthNames[Month] = LocaleText(Locale, LOCALE_SABBREVMONTHNAME1 + Month, ShortMonthNames[Month]);
        LongMonthNames[Month] = LocaleText(Locale, LOCALE_SMONTHNAME1 + Month, LongMonthNames[Month]);
    }
    // The system counts the days from Monday (name 1) to Sunday (name 7); the library from Sunday.
    for (int Day = 0; Day < 7; ++Day) {
        // Day 0 (Sunday) maps to offset 6, which is name 7; day 1 (Monday) maps to offset 0, which
        // is name 1.
        int System = Day == 0 ? 6 : Day - 1;
        ShortDayNames[Day] = LocaleText(Locale, LOCALE_SABBREVDAYNAME1 + System, ShortDayNames[Day]);
        LongDayNames[Day] = LocaleText(Locale, LOCALE_SDAYNAME1 + System, LongDayNames[Day]);
    }

    DecimalSeparator = LocaleChar(Locale, LOCALE_SDECIMAL, DecimalSeparator);
    ThousandSeparator = LocaleChar(Locale, LOCALE_STHOUSAND, ThousandSeparator);
    CurrencyString = LocaleText(Locale, LOCALE_SCURRENCY, CurrencyString);
    CurrencyFormat = static_cast<unsigned char>(LocaleNumber(Locale, LOCALE_ICURRENCY, CurrencyFormat));
    NegCurrFormat = static_cast<unsigned char>(LocaleNumber(Locale, LOCALE_INEGCURR, NegCurrFormat));
    CurrencyDecimals = static_cast<unsigned char>(LocaleNumber(Locale, LOCALE_ICURRDIGITS, CurrencyDecimals));
}

TSysLocale CodePageLocale(unsigned CodePage) {
    TSysLocale Locale;
    Locale.CodePage = CodePage;
    CPINFO Info{};
    if (!::GetCPInfo(CodePage, &Info))
        return Locale;
    // Pairs of first and last lead byte, ended by a zero pair.
    for (int I = 0; I + 1 < MAX_LEADBYTES && Info.LeadByte[I]; I += 2)
        Locale.LeadBytes = Locale.LeadBytes + TCharSet::Range(Info.LeadByte[I], Info.LeadByte[I + 1]);
    // Derived from the ranges just gathered: code page 932 has lead bytes and sets it, 1252 has
    // none and does not.
    Locale.FarEast = Locale.LeadBytes != TCharSet();
    return Locale;
}

namespace {

// The byte of CodePage that is the wide character W, or Fallback when there is none.
unsigned char NarrowOf(unsigned CodePage, wchar_t W, unsigned char Fallback) {
    char Byte = 0;
    BOOL Defaulted = FALSE;
    // The output holds one byte, so a character that needs two fails and gives Fallback. Without
    // WC_NO_BEST_FIT_CHARS a missing character could turn into a look-alike and pass for a real
    // match.
    const int Length = ::WideCharToMultiByte(CodePage, WC_NO_BEST_FIT_CHARS, &W, 1, &Byte, 1, nullptr, &Defaulted);
    return Length == 1 && !Defaulted ? static_cast<unsigned char>(Byte) : Fallback;
}

} // namespace

TCharTables CodePageCharTables(unsigned CodePage) {
    TCharTables Tables;
    for (unsigned B = 0; B < 256; ++B) {
        const auto Byte = static_cast<unsigned char>(B);
        // These defaults stand for a byte that the conversion below rejects, such as a lead byte
        // without its trail byte.
        Tables.Upper[B] = Tables.Lower[B] = Byte;
        Tables.Type[B] = ctDefined | ctCntrl;
        const char Narrow = static_cast<char>(Byte);
        wchar_t W = 0;
        if (::MultiByteToWideChar(CodePage, MB_ERR_INVALID_CHARS, &Narrow, 1, &W, 1) != 1)
            continue;
        WORD Type = 0;
        if (::GetStringTypeW(CT_CTYPE1, &W, 1, &Type))
            Tables.Type[B] = static_cast<unsigned short>(Type | ctDefined);
        // Case is changed on the wide character and converted back: in code page 1252, 0xE9
        // becomes 0xC9 in Upper. If the page lacks the other form, the byte stays itself.
        wchar_t Upper = W;
        wchar_t Lower = W;
        ::CharUpperBuffW(&Upper, 1);
        ::CharLowerBuffW(&Lower, 1);
        Tables.Upper[B] = NarrowOf(CodePage, Upper, Byte);
        Tables.Lower[B] = NarrowOf(CodePage, Lower, Byte);
    }
    return Tables;
}

LCID LocaleOfCodePage(unsigned CodePage) {
    // The system's locale is tried first and wins when both match. A failed read counts as 0,
    // which matches no actual code page number.
    for (const LCID Locale : {::GetSystemDefaultLCID(), ::GetUserDefaultLCID()})
        if (static_cast<unsigned>(LocaleNumber(Locale, LOCALE_IDEFAULTANSICODEPAGE, 0)) == CodePage)
            return Locale;
    return 0;
}

void ReadSysLocale() {
    // One reading of the code page feeds both results, so the lead bytes and the character tables
    // describe the same page.
    const unsigned CodePage = ::GetACP();
    SysLocale = CodePageLocale(CodePage);
    CharTables = CodePageCharTables(CodePage);
}
