// The pictures of the "Print Setting" dialog's header and footer commands, drawn in code into an image list.
#pragma once

#include <cstdint>

class TCustomImageList;

// The commands in the order of the dialog's tool bar; each is the index of its picture.
enum class THeaderFooterGlyph : std::uint8_t {
    PageNumber,
    PageCount,
    Time,
    Date,
    Title,
    Font,
    Bold,
    Italic,
    Underline,
};

// Adds the pictures, 16 by 16, to an empty list of that size, at the indexes of their commands.
void AddHeaderFooterGlyphs(TCustomImageList& Images);
