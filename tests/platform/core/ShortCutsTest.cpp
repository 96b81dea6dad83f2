// Shortcut packing and the shortcut texts in both directions.
#include "platform/core/ShortCuts.h"
#include "platform/core/Strings.h"

#include <gtest/gtest.h>

namespace {

TEST(ShortCuts, PackingFollowsTheLibraryLayout) {
    // The key code sits in the low byte and the modifiers in the high bits: 'R' is 0x52, Shift
    // adds 0x2000 and Ctrl adds 0x4000, so the sum is 0x6052, which is 24658.
    EXPECT_EQ(ShortCut('R', {ssCtrl, ssShift}), 24658); // Ctrl+Shift+R
    EXPECT_EQ(ShortCut(VK_SPACE, {ssCtrl}), 0x4020);
    EXPECT_EQ(ShortCut(VK_SPACE, {ssShift}), 0x2020);
    EXPECT_EQ(ShortCut(VK_F5, {ssAlt, ssLeft, ssDouble}), 0x8074); // mouse parts of the state do not count
    // A key code has to fit in the low byte. 0x100 would spill into the bits above it, so the
    // result is 0, the value for no shortcut.
    EXPECT_EQ(ShortCut(0x100, {}), 0);
    unsigned short Key = 0;
    TShiftState Shift;
    // The reverse split: the low byte 0x50 is 'P', and 0x6000 is 0x2000 for Shift plus 0x4000 for
    // Ctrl.
    ShortCutToKey(0x6050, Key, Shift);
    EXPECT_EQ(Key, 'P');
    EXPECT_EQ(Shift, (TShiftState{ssShift, ssCtrl}));
}

TEST(ShortCuts, TextRoundTrips) {
    struct TCase {
        TShortCut ShortCut;
        const char* Text;
    };
    const TCase Cases[] = {
        {ShortCut('S', {ssCtrl}), "Ctrl+S"},
        {ShortCut(VK_F5, {ssShift, ssCtrl}), "Shift+Ctrl+F5"},
        {ShortCut('Z', {ssCtrl, ssAlt}), "Ctrl+Alt+Z"},
        {ShortCut('7', {ssShift, ssCtrl, ssAlt}), "Shift+Ctrl+Alt+7"},
        {VK_BACK, "BkSp"},
        {ShortCut(VK_TAB, {ssCtrl}), "Ctrl+Tab"},
        {VK_ESCAPE, "Esc"},
        {ShortCut(VK_RETURN, {ssAlt}), "Alt+Enter"},
        {ShortCut(VK_SPACE, {ssCtrl}), "Ctrl+Space"},
        {VK_PRIOR, "PgUp"},
        {VK_NEXT, "PgDn"},
        {VK_END, "End"},
        {VK_HOME, "Home"},
        {VK_LEFT, "Left"},
        {VK_UP, "Up"},
        {VK_RIGHT, "Right"},
        {VK_DOWN, "Down"},
        {ShortCut(VK_INSERT, {ssShift}), "Shift+Ins"},
        {ShortCut(VK_DELETE, {ssCtrl}), "Ctrl+Del"},
        {VK_F12, "F12"},
        {VK_F24, "F24"},
        {ShortCut(VK_NUMPAD0, {ssCtrl}), "Ctrl+Num 0"},
        {ShortCut(VK_ADD, {ssCtrl}), "Ctrl+Num +"},
        {ShortCut(VK_OEM_PERIOD, {ssCtrl}), "Ctrl+."},
        {ShortCut(VK_OEM_4, {ssAlt}), "Alt+["},
    };
    // Each row is checked both ways, so its text has to be in the exact form that ShortCutToText
    // writes: Shift before Ctrl before Alt, whatever the order in the set.
    for (const TCase& C : Cases) {
        EXPECT_EQ(ShortCutToText(C.ShortCut), C.Text) << C.ShortCut;
        EXPECT_EQ(TextToShortCut(C.Text), C.ShortCut) << C.Text;
    }
}

TEST(ShortCuts, TextParsingIsLenientAboutCaseAndModifierOrder) {
    EXPECT_EQ(TextToShortCut("ctrl+shift+r"), ShortCut('R', {ssShift, ssCtrl}));
    EXPECT_EQ(TextToShortCut("ALT+f4"), ShortCut(VK_F4, {ssAlt}));
    EXPECT_EQ(TextToShortCut("Ctrl+Ctrl+A"), ShortCut('A', {ssCtrl}));
    // Text that does not end in exactly one known key gives 0, even when its modifiers are valid.
    // A modifier alone is no key either.
    for (const char* Unknown : {"", "Ctrl+", "Ctrl+Nothing", "Shift", "F25", "Ctrl+AB"})
        EXPECT_EQ(TextToShortCut(Unknown), 0) << Unknown;
    EXPECT_EQ(ShortCutToText(0), "");
    EXPECT_EQ(ShortCutToText(ShortCut(VK_CAPITAL, {ssCtrl})), ""); // a key without a name
}

TEST(ShortCuts, EveryKeyNameReadsBackToItsKeyAndNearMissesToNone) {
    int Named = 0;
    // Covers the plain key codes of the low byte without modifiers. 0 is left out because it
    // stands for no shortcut.
    for (unsigned Key = 1; Key <= 0xFF; ++Key) {
        const AnsiString Name = ShortCutToText(static_cast<TShortCut>(Key));
        if (Name.empty())
            continue;
        ++Named;
        // This also proves that no two keys share a name: the text could lead back to only one of
        // them, and the other would fail here.
        EXPECT_EQ(TextToShortCut(Name), Key) << Name;
        EXPECT_EQ(TextToShortCut(LowerCase(Name)), Key) << Name;
        EXPECT_EQ(TextToShortCut("Alt+" + Name), ShortCut(static_cast<unsigned short>(Key), {ssAlt})) << Name;
    }
    // The sum is 101. Giving a key a name, or taking one away, changes the count and has to be
    // matched here.
    EXPECT_EQ(Named, 26 + 10 + 24 + 10 + 31); // letters, digits, F1-F24, the number pad's digits, the named keys
    for (const char* NearMiss : {"F0", "F05", "F-1", "F99999999999", "Num 10", "Num 05", "Num x", "Num  1", "Num1",
                                 "NumPad 1", "Bksp ", " A", "\xC4"})
        EXPECT_EQ(TextToShortCut(NearMiss), 0) << NearMiss;
}

TEST(ShortCuts, AShortCutIsHeldWhileSomeHolderHoldsIt) {
    // Which shortcuts are held is state shared by all holders, so the checks below count on
    // nothing else in the process holding these two combinations.
    const TShortCut First = ShortCut(VK_F23, {ssShift, ssCtrl, ssAlt});
    const TShortCut Second = ShortCut(VK_F24, {ssShift, ssCtrl, ssAlt});
    EXPECT_FALSE(IsShortCutHeld(scNone));
    {
        THeldShortCut Kept;
        {
            // Declared in the inner scope so that it is destroyed before Kept, which leaves Kept
            // as the only holder of Second.
            THeldShortCut Moved;
            Kept.Set(First);
            Moved.Set(First);
            // Setting another shortcut gives up the earlier one. Moved lets go of First here, but
            // Kept still holds it, so both shortcuts count as held.
            Moved.Set(Second);
            EXPECT_TRUE(IsShortCutHeld(First));
            EXPECT_TRUE(IsShortCutHeld(Second));
            Kept.Set(scNone);
            EXPECT_FALSE(IsShortCutHeld(First)) << "given up by its only holder";
            Kept.Set(Second);
        }
        EXPECT_TRUE(IsShortCutHeld(Second)) << "one of its two holders is left";
        EXPECT_EQ(Kept.Value(), Second);
        EXPECT_FALSE(IsShortCutHeld(scNone)) << "holders without a shortcut count for nothing";
    }
    EXPECT_FALSE(IsShortCutHeld(Second)) << "its last holder is gone";
}

} // namespace
