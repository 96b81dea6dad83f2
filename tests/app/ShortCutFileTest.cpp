// The key shortcut file: which items it names and which line an item's name finds.
#include "app/ShortCutFile.h"

#include <gtest/gtest.h>

namespace {

// Items created at run time have no name; a line for them would hand their shortcut to every unnamed item on
// the next start.
TEST(ShortCutFile, OnlyNamedItemsAreWrittenInTheGivenOrder) {
    const TShortCutLine Lines[] = {{"Edit1", "Ctrl+E"}, {"", "Ctrl+L"}, {"Undo1", "Ctrl+Z"}};
    EXPECT_EQ(FormatShortCutFile(Lines), "Edit1=Ctrl+E\r\nUndo1=Ctrl+Z\r\n");
    EXPECT_EQ(FormatShortCutFile({}), "");
}

TEST(ShortCutFile, AnItemFindsTheFirstLineNamingIt) {
    const TShortCutFile File("=Ctrl+A\r\n"
                             "undo1=Ctrl+Q\r\n"
                             "Undo1=Ctrl+Z\n"
                             "no sign here\r"
                             "Find2=Ctrl+=\r\n"
                             "Others=\r\n");
    struct Case {
        const char* Name;
        const char* Text;
    } Cases[] = {
        {"Undo1", "Ctrl+Q"},  // the first of two lines, without regard to case
        {"UNDO1", "Ctrl+Q"},  //
        {"Find2", "Ctrl+="},  // split at the first "=" only
        {"Others", ""},       // an empty text sets nothing
        {"", ""},             // a line without a name belongs to no item
        {"no sign here", ""}, // a line without "=" names nothing
        {"Save1", ""},        //
    };
    for (const Case& C : Cases)
        EXPECT_EQ(File.TextOf(C.Name), C.Text) << C.Name;
}

} // namespace
