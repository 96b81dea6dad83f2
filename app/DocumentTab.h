// A document tab of the main window, class TMTabSheet: a page of the document tab control that its editor fills,
// and the path of the file the document came from.
#pragma once

#include "controls/DocPageControl.h"

class TSrcEdit;

// The editor dies with its tab; FileName is empty until the document is first saved.
class TMTabSheet : public TDocTabSheet {
    QUILL_CLASS(TMTabSheet, TDocTabSheet)

public:
    explicit TMTabSheet(TComponent* AOwner);

    TSrcEdit* Editor = nullptr;
    AnsiString FileName;
};
