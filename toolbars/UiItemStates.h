// Item-like parts painted outside a view (status-bar panels, list entries, edit boxes): the current theme's text
// colour, caption and image for an item state given as StateFlags (usfDisabled, usfHot, usfPushed, usfChecked,
// usfDockPanel).
#pragma once

#include "toolbars/UiThemes.h"

TColor GetItemStateTextColor(int StateFlags);
void DrawItemStateCaption(TCanvas* Canvas, const TRect& Rect, const AnsiString& Caption, UINT Format, int StateFlags);
void DrawItemStateImage(TCanvas* Canvas, const TRect& Rect, TCustomImageList* ImageList, int ImageIndex,
                        int StateFlags);
