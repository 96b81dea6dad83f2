// Printing the text of an editor, or any list of lines: pagination, wrapping of long lines at break
// characters, line numbers, header and footer, syntax highlighting, copies, page ranges and the selection,
// on the system printer or on another print target (pages recorded as metafiles).
#pragma once

#include "editor/SrcEditHighlighter.h"
#include "editor/SrcEditPrintHeaderFooter.h"
#include "editor/SrcEditPrintTarget.h"
#include "editor/SrcEditTypes.h"
#include "platform/core/Events.h"
#include "platform/core/Exceptions.h"

#include <memory>
#include <vector>

class TSrcEdit;

QUILL_EXCEPTION(ESrcPrintError, Exception);

inline constexpr char SNoRoomToPrint[] = "The margins leave no room on the page for a line of text";

enum TSrcPrintStatus : std::uint8_t { psDocBegin, psPageBegin, psDocEnd };
QUILL_ENUM(TSrcPrintStatus, "psDocBegin", "psPageBegin", "psDocEnd");

using TPrintLineEvent = TEvent<void(TObject* Sender, int LineNumber, int PageNumber)>;
using TPrintStatusEvent = TEvent<void(TObject* Sender, TSrcPrintStatus Status, int PageNumber, bool& Abort)>;

class TSrcEditPrint : public TComponent {
    QUILL_CLASS(TSrcEditPrint, TComponent)

public:
    explicit TSrcEditPrint(TComponent* AOwner);
    ~TSrcEditPrint() override;

    // Takes highlighter, font, tab width, lines and selection of the editor.
    void SetSrcEdit(TSrcEdit* Editor);
    // Prints every page; PrintRange's pages count from 1, EndPage -1 meaning the last. Pages outside the
    // document are not printed. Raises ESrcPrintError when the margins leave no room for text; a job
    // interrupted by an exception is aborted.
    void Print() { PrintRange(1, -1); }
    void PrintRange(int StartPage, int EndPage);
    // Lays the job out for the canvas (of the print target) without printing: PageCount is then known.
    void UpdatePages(TCanvas* ACanvas);

    // Null prints on the system printer; the target is not owned.
    TSrcPrintTarget* Target() const noexcept { return fTarget; }
    void SetTarget(TSrcPrintTarget* Value) noexcept { fTarget = Value; }

    TStringList* Lines() const noexcept { return fLines.get(); }
    // Tabs are expanded with TabWidth.
    void SetLines(TStrings* Value);
    TFont* Font() const noexcept { return fFont.get(); }
    void SetFont(TFont* Value);
    TSrcCustomHighlighter* Highlighter() const noexcept { return fHighlighter; }
    void SetHighlighter(TSrcCustomHighlighter* Value);
    THeader* Header() const noexcept { return fHeader.get(); }
    TFooter* Footer() const noexcept { return fFooter.get(); }
    TSrcEditPrintMargins* Margins() const noexcept { return fMargins.get(); }
    TSrcEditPrinterInfo& PrinterInfo() noexcept { return fPrinterInfo; }

    int PageCount() const noexcept { return fPageCount; }
    // The height of a printed row and the width of the text area, as the last layout found them.
    int LineHeight() const noexcept { return fLineHeight; }
    int MaxCol() const noexcept { return fMaxCol; }
    int CharWidth() const noexcept { return fCharWidth; }
    bool Printing() const noexcept { return fPrinting; }

    int Copies = 1;
    AnsiString Title;
    AnsiString DocTitle;
    bool Wrap = true;
    bool Highlight = true;
    bool Colors = false;
    bool LineNumbers = false;
    bool LineNumbersInMargin = false;
    int LineOffset = 0;
    int PageOffset = 0;
    TColor Color = clWhite;
    int TabWidth = 8;
    bool SelectedOnly = false;
    // The editor's selection, as SetSrcEdit copies it: (column, line) from 1, columns of the expanded text.
    bool SelAvail = false;
    TSrcSelectionMode SelMode = smNormal;
    TPoint BlockBegin{1, 1};
    TPoint BlockEnd{1, 1};

    TPrintLineEvent OnPrintLine;
    TPrintStatusEvent OnPrintStatus;

protected:
    void Notification(TComponent* AComponent, TOperation Operation) override;
    virtual void DoPrintStatus(TSrcPrintStatus Status, int PageNumber, bool& Abort);
    virtual void DoPrintLine(int LineNumber, int PageNumber);

private:
    // A stretch of one line that is printed: the whole line, or the part of it the selection holds.
    struct TPrintedLine {
        int Index;
        int From;
        int To;
    };

    TSrcPrintTarget& ActiveTarget();
    void InitPrint();
    void InitRanges();
    void CollectPrintedLines();
    void CalcPages();
    std::vector<int> RowStarts(std::string_view Text);
    int LineNumberWidth();
    void PrintPages(int StartPage, int EndPage);
    void PrintPage(int Num);
    void PrintLine(const TPrintedLine& Line);
    void WriteHighlighted(const TPrintedLine& Line, std::string_view Text, const std::vector<int>& Starts);
    void SetCharWidth(int Value);

    TSrcPrintTarget* fTarget = nullptr;
    std::unique_ptr<TSystemPrintTarget> fSystemTarget;
    std::unique_ptr<TFooter> fFooter;
    std::unique_ptr<THeader> fHeader;
    std::unique_ptr<TStringList> fLines;
    std::vector<TSrcRangeState> fRanges;
    std::unique_ptr<TSrcEditPrintMargins> fMargins;
    int fPageCount = 0;
    std::unique_ptr<TFont> fFont;
    TSrcEditPrinterInfo fPrinterInfo;
    std::vector<TPrintedLine> fPrinted;
    std::vector<int> fPages; // index into fPrinted of each page's first line
    TCanvas* fCanvas = nullptr;
    int fCharWidth = 0;
    std::vector<int> fCellWidths;
    int fYPos = 0;
    int fLineHeight = 0;
    TSrcCustomHighlighter* fHighlighter = nullptr;
    bool fHighlighting = false;
    int fLineNumber = 0;
    bool fAbort = false;
    bool fPrinting = false;
    bool fRangesOK = false;
    int fMaxWidth = 0;
    int fMaxCol = 0;
    TColor fFontColor = clBlack;
};
