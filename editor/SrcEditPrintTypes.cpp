#include "editor/SrcEditPrintTypes.h"

#include "platform/core/Strings.h"

#include <string>

AnsiString IntToRoman(int Value) {
    static constexpr struct {
        int Value;
        const char* Numeral;
    } Steps[] = {{1000, "M"}, {900, "CM"}, {500, "D"}, {400, "CD"}, {100, "C"}, {90, "XC"}, {50, "L"},
                 {40, "XL"},  {10, "X"},   {9, "IX"},  {5, "V"},    {4, "IV"},  {1, "I"}};
    AnsiString Result;
    for (const auto& Step : Steps)
        for (; Value >= Step.Value; Value -= Step.Value)
            Result += Step.Numeral;
    return Result;
}

bool WrapText(std::string_view Line, const TCharSet& BreakChars, int MaxCol, std::vector<TWrapPos>& List) {
    const int Length = static_cast<int>(Line.size());
    if (Length <= MaxCol)
        return true;
    const std::size_t Before = List.size();
    int Last = 0;
    int BreakAt = 0;
    bool Found = false;
    if (MaxCol >= 1)
        for (int I = 1; I <= Length; ++I) {
            if (BreakChars.Contains(Line[static_cast<std::size_t>(I - 1)])) {
                BreakAt = I;
                Found = true;
            }
            if (I - Last != MaxCol && I != Length)
                continue;
            if (!Found)
                break;
            List.push_back({BreakAt});
            Last = BreakAt;
            Found = false;
            if (Length - Last <= MaxCol || I == Length)
                return true;
        }
    List.resize(Before);
    return false;
}

AnsiString ExpandPrintMacros(std::string_view Text, const TPrintMacroValues& Values) {
    if (Trim(Text).empty())
        return {};
    auto Value = [&](const AnsiString& Name, AnsiString& Out) {
        if (Name == "$PAGENUM$")
            Out = Values.Roman ? IntToRoman(Values.PageNum) : std::to_string(Values.PageNum);
        else if (Name == "$PAGECOUNT$")
            Out = std::to_string(Values.NumPages);
        else if (Name == "$TITLE$")
            Out = Values.Title;
        else if (Name == "$DATE$")
            Out = Values.Date;
        else if (Name == "$TIME$")
            Out = Values.Time;
        else if (Name == "$DATETIME$")
            Out = Values.Date + " " + Values.Time;
        else if (Name == "$TIMEDATE$")
            Out = Values.Time + " " + Values.Date;
        else
            return false;
        return true;
    };
    AnsiString Result;
    std::size_t Pos = 0;
    std::size_t Open;
    while ((Open = Text.find('$', Pos)) != std::string_view::npos) {
        Result += Text.substr(Pos, Open - Pos);
        const std::size_t Close = Text.find('$', Open + 1);
        if (Close == std::string_view::npos) {
            Pos = Open;
            break;
        }
        AnsiString Replacement;
        if (Value(UpperCase(Text.substr(Open, Close - Open + 1)), Replacement)) {
            Result += Replacement;
            Pos = Close + 1;
        } else {
            Result += Text.substr(Open, Close - Open);
            Pos = Close;
        }
    }
    Result += Text.substr(Pos);
    return Result;
}
