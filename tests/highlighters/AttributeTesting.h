// Checks of a highlighter's attributes shared by the language tests: their names and looks, and which attribute
// plays each standard role.
#pragma once

#include "editor/SrcEditHighlighter.h"

#include <gtest/gtest.h>

#include <array>
#include <initializer_list>

struct TExpectedLook {
    TSrcHighlighterAttributes* Attr;
    const char* Name;
    TFontStyles Style;
};

// H has exactly these attributes, each uncoloured, in its style, and with nothing stored as changed.
inline void ExpectUncolouredAttributes(const TSrcCustomHighlighter& H, std::initializer_list<TExpectedLook> Looks) {
    ASSERT_EQ(H.GetAttribCount(), static_cast<int>(Looks.size()));
    for (const TExpectedLook& Look : Looks) {
        EXPECT_EQ(Look.Attr->Name(), Look.Name);
        EXPECT_EQ(Look.Attr->Foreground(), clNone) << Look.Name;
        EXPECT_EQ(Look.Attr->Background(), clNone) << Look.Name;
        EXPECT_EQ(Look.Attr->Style(), Look.Style) << Look.Name;
        EXPECT_FALSE(Look.Attr->IsStyleStored()) << Look.Name;
    }
}

// The attributes of the roles daComment ... daSymbol (null where the language has none); other indexes have none.
inline void ExpectDefaultAttributes(const TSrcCustomHighlighter& H,
                                    const std::array<TSrcHighlighterAttributes*, 6>& Roles) {
    for (int Role = daComment; Role <= daSymbol; ++Role)
        EXPECT_EQ(H.GetDefaultAttribute(Role), Roles[static_cast<std::size_t>(Role)]) << "role " << Role;
    EXPECT_EQ(H.GetDefaultAttribute(daSymbol + 1), nullptr);
    EXPECT_EQ(H.GetDefaultAttribute(-1), nullptr);
}
