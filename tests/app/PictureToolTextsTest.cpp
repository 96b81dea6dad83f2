// The picture tools' texts: the web-safe palette's cells and colours, the colour and image tags, and picture
// addresses that stay valid whatever a folder or file is called.
#include "app/PictureToolTexts.h"

#include "app/WizardTexts.h"

#include <gtest/gtest.h>

#include <set>

namespace {

TEST(PictureToolTexts, PaletteCellsCarryTheWebSafeColours) {
    struct TCase {
        int X, Y;
        const char* Expected;
    };
    const TCase Cases[] = {
        {0, 0, "#000000"},
        {15, 15, "#000000"},
        {16, 0, "#000033"},           // cell 1
        {4 * 16, 2 * 16, "#330000"},  // cell 36 starts the second red step
        {7 * 16, 13 * 16, "#FFFFFF"}, // cell 215
        {8 * 16, 13 * 16, "#FFFFFF"},
        {255, 255, "#FFFFFF"}, // beyond the last colour: the last one
        {-5, -5, "#000000"},
    };
    for (const TCase& Case : Cases)
        EXPECT_EQ(ColorToHtml(WebSafeColor(WebSafeCellAt(Case.X, Case.Y))), Case.Expected) << Case.X << ", " << Case.Y;

    std::set<TColor> Colours;
    for (int Cell = 0; Cell < WebSafeColorCount; ++Cell) {
        const TColor Colour = WebSafeColor(Cell);
        for (unsigned char Part : {GetRValue(Colour), GetGValue(Colour), GetBValue(Colour)})
            EXPECT_EQ(Part % 51, 0) << Cell;
        Colours.insert(Colour);
    }
    EXPECT_EQ(Colours.size(), 216u) << "every cell a colour of its own";
}

TEST(PictureToolTexts, ColourItemsAndTheImageViewerWrapTheSelection) {
    EXPECT_EQ(WebColorTags(TWebColorUse::FontColor, "#3366FF"), TTagPair("<font color=\"#3366FF\">", "</font>"));
    EXPECT_EQ(WebColorTags(TWebColorUse::Foreground, "#3366FF"), TTagPair("color:#3366FF", ""));
    EXPECT_EQ(WebColorTags(TWebColorUse::Background, "navy"), TTagPair("background-color:navy", ""));
    EXPECT_EQ(ImageViewerTags("C:\\My Pictures\\a.JPG", {640, 480}),
              TTagPair("<img src=\"file:///C:\\My Pictures\\a.JPG\" width=\"640\" height=\"480\" border=\"0\" alt=\"",
                       "\">"));
}

TEST(PictureToolTexts, PictureAddressesAreRelativeToThePageWhereTheyCanBe) {
    struct TCase {
        const char* Path;
        const char* Folder;
        const char* Expected;
    };
    const TCase Cases[] = {
        {"C:\\site\\photos\\a.jpg", "C:\\site", "photos/a.jpg"},
        {"c:\\SITE\\Photos\\a.jpg", "C:\\site\\", "Photos/a.jpg"}, // names compare without case, a final "\" or not
        {"C:\\site\\a.jpg", "C:\\site\\pages\\en", "../../a.jpg"},
        {"C:\\other\\a.jpg", "C:\\site", "../other/a.jpg"},
        {"C:\\site", "C:\\site", "../site"}, // a file named like the folder is still a file
        {"D:\\a.jpg", "C:\\site", "file:///D:/a.jpg"},
        {"C:\\site\\a.jpg", "", "file:///C:/site/a.jpg"}, // a page not yet saved
        {"\\\\server\\share\\pics\\a.jpg", "\\\\SERVER\\share\\site", "../pics/a.jpg"},
        {"\\\\server\\share\\pics\\a.jpg", "C:\\site", "file://server/share/pics/a.jpg"},
    };
    for (const TCase& Case : Cases)
        EXPECT_EQ(PictureAddress(Case.Path, Case.Folder), Case.Expected) << Case.Path << " from " << Case.Folder;
}

TEST(PictureToolTexts, NamesCannotBreakAPictureAddress) {
    struct TCase {
        const char* Path;
        const char* Expected;
    };
    const TCase Cases[] = {
        {"C:\\My Photos\\day 1.jpg", "file:///C:/My%20Photos/day%201.jpg"},
        {"C:\\a\\50%20off#1?.jpg", "file:///C:/a/50%2520off%231%3F.jpg"}, // never an escape, fragment or query
        {"C:\\a\\Tom & Jerry's (1).gif", "file:///C:/a/Tom%20%26%20Jerry's%20(1).gif"},
        // UTF-8 of a Cyrillic name, as the main window hands it over.
        {"C:\\\xD1\x84\xD0\xBE\xD1\x82\xD0\xBE\\\xD0\xB0.png", "file:///C:/%D1%84%D0%BE%D1%82%D0%BE/%D0%B0.png"},
    };
    for (const TCase& Case : Cases)
        EXPECT_EQ(PictureAddress(Case.Path, ""), Case.Expected) << Case.Path;
    EXPECT_EQ(PictureAddress("C:\\site\\my photos\\x y.jpg", "C:\\site"), "my%20photos/x%20y.jpg");
}

TEST(PictureToolTexts, AlbumIsOneRowPerPictureInOrder) {
    EXPECT_EQ(BuildAlbumText({}), "<TABLE>\r</TABLE>");
    EXPECT_EQ(BuildAlbumText({"b.jpg", "a.png"}),
              "<TABLE>\r<TR><TD><IMG SRC=\"b.jpg\">\r<TR><TD><IMG SRC=\"a.png\">\r</TABLE>");
}

} // namespace
