// A test editor on a shown host form, with small helpers to fill it and read it back.
#pragma once

#include "editor/SrcEdit.h"
#include "tests/editor/EditorTesting.h"
#include "tests/platform/win/TestHost.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <vector>

// Texts as the editor's lines compare with them.
inline std::vector<AnsiString> Strings(std::initializer_list<const char*> Items) {
    return {Items.begin(), Items.end()};
}

// Opens the protected drag-and-drop entry points for the tests.
class TTestSrcEdit : public TSrcEdit {
    QUILL_CLASS(TTestSrcEdit, TSrcEdit)

public:
    using TSrcEdit::DragDrop;
    using TSrcEdit::DragOver;
    using TSrcEdit::TSrcEdit;
};

// Scans lines normally but fails on any line that starts with "fail", to show what is released when an error passes.
class TFailingHighlighter : public TStubHighlighter {
    QUILL_CLASS(TFailingHighlighter, TStubHighlighter)

public:
    explicit TFailingHighlighter(TComponent* AOwner) : TStubHighlighter(AOwner) {}
    void SetLine(const AnsiString& NewValue, int) override {
        if (NewValue.rfind("fail", 0) == 0)
            throw Exception("scanner failure");
    }
};

class SrcEditFixture : public ::testing::Test {
protected:
    SrcEditFixture() : Edit(new TTestSrcEdit(Host.Form())) {
        Edit->SetParent(Host.Form());
        Edit->SetBounds(0, 0, 400, 300);
        Edit->HandleNeeded();
    }

    void SetLines(std::initializer_list<const char*> Lines) {
        Edit->Lines()->Clear();
        for (const char* Line : Lines)
            Edit->Lines()->Add(Line);
    }

    std::vector<AnsiString> Lines() const {
        std::vector<AnsiString> Result;
        for (int I = 0; I < Edit->Lines()->GetCount(); ++I)
            Result.push_back(Edit->Lines()->Get(I));
        return Result;
    }

    // The client point in the middle of the left edge of a character cell.
    TPoint CellPoint(TPoint P) const {
        const TPoint Pixel = Edit->TextPosToPixel(P);
        return {Pixel.X + 1, Pixel.Y + Edit->LineHeight() / 2};
    }

    testhost::THost Host;
    TTestSrcEdit* Edit;
};
