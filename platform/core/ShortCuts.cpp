// Shortcut packing and the key-name table behind the shortcut texts.
#include "platform/core/ShortCuts.h"

#include "platform/core/Strings.h"

#include <array>
#include <cctype>
#include <cstdint>

namespace {

// How many holders hold each shortcut value; every value has its counter, so counting never allocates.
std::array<std::uint32_t, 0x10000>& HolderCounts() noexcept {
    // One counter for each of the 65536 values an unsigned short can take, so no shortcut can
    // index outside the array. Being local, it is ready on first use, even for a holder set up
    // during static initialization.
    static std::array<std::uint32_t, 0x10000> Counts{};
    return Counts;
}

struct TKeyName {
    unsigned short Key;
    const char* Name;
};

// Read in both directions, by KeyName and KeyOfName, so a key added here gets its text and is
// parsed back from it.
constexpr TKeyName SpecialKeyNames[] = {
    {VK_BACK, "BkSp"},      {VK_TAB, "Tab"},     {VK_ESCAPE, "Esc"},     {VK_RETURN, "Enter"},    {VK_SPACE, "Space"},
    {VK_PRIOR, "PgUp"},     {VK_NEXT, "PgDn"},   {VK_END, "End"},        {VK_HOME, "Home"},       {VK_LEFT, "Left"},
    {VK_UP, "Up"},          {VK_RIGHT, "Right"}, {VK_DOWN, "Down"},      {VK_INSERT, "Ins"},      {VK_DELETE, "Del"},
    {VK_MULTIPLY, "Num *"}, {VK_ADD, "Num +"},   {VK_SUBTRACT, "Num -"}, {VK_DECIMAL, "Num Del"}, {VK_DIVIDE, "Num /"},
    {VK_OEM_1, ";"},        {VK_OEM_PLUS, "="},  {VK_OEM_COMMA, ","},    {VK_OEM_MINUS, "-"},     {VK_OEM_PERIOD, "."},
    {VK_OEM_2, "/"},        {VK_OEM_3, "`"},     {VK_OEM_4, "["},        {VK_OEM_5, "\\"},        {VK_OEM_6, "]"},
    {VK_OEM_7, "'"},
};

AnsiString KeyName(unsigned Key) {
    // These key codes equal the upper-case ASCII codes. Lower-case codes mean other keys: 0x61 is
    // VK_NUMPAD1 and comes out as "Num 1", not "a".
    if ((Key >= 'A' && Key <= 'Z') || (Key >= '0' && Key <= '9'))
        return AnsiString(1, static_cast<char>(Key));
    if (Key >= VK_F1 && Key <= VK_F24)
        return "F" + IntToStr(Key - VK_F1 + 1);
    if (Key >= VK_NUMPAD0 && Key <= VK_NUMPAD9)
        return "Num " + IntToStr(Key - VK_NUMPAD0);
    for (const TKeyName& K : SpecialKeyNames)
        if (K.Key == Key)
            return K.Name;
    return {};
}

// The key whose name Text is, in any case, or 0. The program reads hundreds of shortcut texts at start: the name's
// form tells the one key it can be, and only that key's name is made and compared.
unsigned KeyOfName(std::string_view Text) {
    const auto Digits = [](std::string_view Part) {
        unsigned Value = 0;
        for (const char C : Part) {
            // 0xFFFF lies outside both ranges tested below, so it stands for "not a number".
            // Stopping once Value passes 99 keeps a long run of digits from overflowing.
            if (C < '0' || C > '9' || Value > 99)
                return 0xFFFFu;
            Value = Value * 10 + static_cast<unsigned>(C - '0');
        }
        return Part.empty() ? 0xFFFFu : Value;
    };
    unsigned Candidate = 0;
    if (Text.size() == 1 && std::isalnum(static_cast<unsigned char>(Text[0])))
        Candidate = static_cast<unsigned>(std::toupper(static_cast<unsigned char>(Text[0])));
    else if (Text.size() > 1 && (Text[0] == 'F' || Text[0] == 'f')) {
        const unsigned Number = Digits(Text.substr(1));
        if (Number >= 1 && Number <= 24)
            Candidate = VK_F1 + Number - 1;
    } else if (Text.size() > 4 && SameText(Text.substr(0, 4), "Num ")) {
        // "Num Del" or "Num +" yields 0xFFFF here, leaves Candidate at 0 and is found in the table
        // instead.
        if (const unsigned Number = Digits(Text.substr(4)); Number <= 9)
            Candidate = VK_NUMPAD0 + Number;
    }
    // Comparing with the key's real name rejects other spellings of the number: "F05" gives the
    // candidate F5, whose name "F5" differs, so the result is 0.
    if (Candidate)
        return SameText(KeyName(Candidate), Text) ? Candidate : 0;
    for (const TKeyName& K : SpecialKeyNames)
        if (SameText(K.Name, Text))
            return K.Key;
    return 0;
}

struct TModifierName {
    const char* Name;
    TShortCut Flag;
};

// The order here is the order in which ShortCutToText writes the modifiers. The plus sign is part
// of each name.
constexpr TModifierName ModifierNames[] = {{"Shift+", scShift}, {"Ctrl+", scCtrl}, {"Alt+", scAlt}};

} // namespace

TShortCut ShortCut(unsigned short Key, TShiftState Shift) noexcept {
    // A larger code would run into the flag bits. F5 (0x74) with Ctrl packs to 0x4074.
    if (Key > 0xFF)
        return 0;
    TShortCut Result = Key;
    if (Shift.Contains(ssShift))
        Result |= scShift;
    if (Shift.Contains(ssCtrl))
        Result |= scCtrl;
    if (Shift.Contains(ssAlt))
        Result |= scAlt;
    return Result;
}

void ShortCutToKey(TShortCut ShortCut, unsigned short& Key, TShiftState& Shift) noexcept {
    // Clears just the three flag bits, so 0x4074 gives back 0x74. What Shift held before is
    // discarded.
    Key = ShortCut & static_cast<unsigned short>(~(scShift | scCtrl | scAlt));
    Shift = {};
    if (ShortCut & scShift)
        Shift.Include(ssShift);
    if (ShortCut & scCtrl)
        Shift.Include(ssCtrl);
    if (ShortCut & scAlt)
        Shift.Include(ssAlt);
}

AnsiString ShortCutToText(TShortCut ShortCut) {
    const AnsiString Name = KeyName(ShortCut & 0xFF);
    // Modifiers without a nameable key give an empty text, not a bare "Ctrl+".
    if (Name.empty())
        return {};
    AnsiString Result;
    for (const TModifierName& M : ModifierNames)
        if (ShortCut & M.Flag)
            Result += M.Name;
    return Result + Name;
}

TShortCut TextToShortCut(std::string_view Text) {
    TShortCut Flags = 0;
    // Strips prefixes until a whole pass finds none, which allows any order. "Alt+Shift+a" loses
    // "Alt+" in the first pass and "Shift+" in the second, leaving "a" and the result 0xA041.
    for (bool Found = true; Found;) {
        Found = false;
        for (const TModifierName& M : ModifierNames) {
            const std::string_view Name = M.Name;
            // Something must remain after the prefix, so "Ctrl+" alone is kept whole and names no
            // key. Matching prefixes instead of splitting at plus signs keeps "Ctrl+Num +"
            // readable.
            if (Text.size() > Name.size() && SameText(Text.substr(0, Name.size()), Name)) {
                Flags |= M.Flag;
                Text.remove_prefix(Name.size());
                Found = true;
            }
        }
    }
    const unsigned Key = KeyOfName(Text);
    return Key ? static_cast<TShortCut>(Key | Flags) : 0;
}

THeldShortCut::~THeldShortCut() {
    // Gives back this holder's count, so the key stops being reported as held once its last holder
    // is gone.
    Set(scNone);
}

void THeldShortCut::Set(TShortCut Value) noexcept {
    // The old value's count must go before fValue is overwritten. scNone is not counted on either
    // side, so a new holder starts balanced, and setting the same value again changes nothing.
    if (fValue != scNone)
        --HolderCounts()[fValue];
    fValue = Value;
    if (fValue != scNone)
        ++HolderCounts()[fValue];
}

bool IsShortCutHeld(TShortCut Value) noexcept {
    return Value != scNone && HolderCounts()[Value] != 0;
}
