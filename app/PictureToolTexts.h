// The texts the picture tools build: the web-safe palette's cells and their colour texts, the colour tags of the
// tag toolbar, the image viewer's tag around the selection, and the photo album's table with each picture's address.
#pragma once

#include "app/InsertTexts.h"
#include "app/PictureSize.h"
#include "platform/core/Colors.h"
#include "platform/core/Strings.h"

#include <vector>

// The palette picture: cells of 16 x 16 pixels, 16 to a row, the 216 web-safe colours in the first of 256 cells.
inline constexpr int WebSafeCellSide = 16;
inline constexpr int WebSafeCellsPerRow = 16;
inline constexpr int WebSafeColorCount = 216;
inline constexpr int WebSafePaletteSide = WebSafeCellSide * WebSafeCellsPerRow;

// The cell under a point of the palette picture; points beyond the last colour give the last colour's cell.
int WebSafeCellAt(int X, int Y) noexcept;
// Cell k: red (k div 36) x 51, green ((k mod 36) div 6) x 51, blue (k mod 6) x 51.
TColor WebSafeColor(int Cell) noexcept;

// What the tag toolbar's colour items make of a chosen colour text.
enum class TWebColorUse { FontColor, Foreground, Background };
TTagPair WebColorTags(TWebColorUse Use, const AnsiString& ColorText);

// The image viewer's tag: the selection between the two texts becomes its alt text; the path as it stands.
TTagPair ImageViewerTags(const AnsiString& Path, TPictureSize Size);

// A picture file's address as a page in DocumentFolder links it: relative to that folder when the picture lies on
// the same drive or share, else a "file:///" address; an empty folder (a page not yet saved) always gets the
// latter. Separators become "/", and every path segment is percent-encoded as the link wizards encode, so blanks,
// "#", "%" and letters outside ASCII cannot break the address. Path and folder are Windows paths in the text's
// encoding; pass them as UTF-8 for addresses that browsers read as the file's name.
AnsiString PictureAddress(const AnsiString& Path, const AnsiString& DocumentFolder);
// "<TABLE>" and a line break, then one row "<TR><TD><IMG SRC=\"address\">" and a line break for each address, in
// order, then "</TABLE>"; rows and cells are not closed.
AnsiString BuildAlbumText(const std::vector<AnsiString>& Addresses);
