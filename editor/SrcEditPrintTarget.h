// Where printed pages go: the system printer, or pages recorded as enhanced metafiles, which lay a job out
// without a printer (page-layout checks, previews) and can be read back as the text and lines drawn.
#pragma once

#include "editor/SrcEditPrinterInfo.h"
#include "platform/win/Graphics.h"

#include <memory>
#include <vector>

class TSrcPrintTarget {
public:
    virtual ~TSrcPrintTarget() = default;

    // The page geometry; false when there is no printer to ask.
    virtual bool DeviceCaps(TPrinterDeviceCaps& Caps) = 0;
    // Measures before a job and draws on the current page during one.
    virtual TCanvas* Canvas() = 0;
    virtual void SetTitle(const AnsiString& Title) = 0;
    virtual void BeginDoc() = 0;
    virtual void NewPage() = 0;
    virtual void EndDoc() = 0;
    // Discards the job; nothing of it is printed.
    virtual void Abort() = 0;
    virtual bool Printing() const = 0;
};

// The program's printer (Printer()).
class TSystemPrintTarget : public TSrcPrintTarget {
public:
    bool DeviceCaps(TPrinterDeviceCaps& Caps) override;
    TCanvas* Canvas() override;
    void SetTitle(const AnsiString& Title) override;
    void BeginDoc() override;
    void NewPage() override;
    void EndDoc() override;
    void Abort() override;
    bool Printing() const override;
};

// What a recorded page holds, in page pixels.
struct TRecordedText {
    TPoint Origin;
    AnsiString Text;
    bool Baseline = false; // Origin is on the baseline, not the top of the cell
    TColor Color = 0;
    TColor Background = 0;
    bool Opaque = false;
    bool Bold = false;
    bool Italic = false;
};
struct TRecordedShape {
    enum TKind : std::uint8_t { rsLine, rsRectangle, rsFill };
    TKind Kind;
    TRect Bounds;
};
struct TRecordedPage {
    std::vector<TRecordedText> Texts;
    std::vector<TRecordedShape> Shapes;
};

// Pages of the size Caps gives, measured on a memory context: text is laid out in the metrics the fonts have
// at Caps' resolution. An ended job keeps its pages; an aborted one has none.
class TMetafilePrintTarget : public TSrcPrintTarget {
public:
    explicit TMetafilePrintTarget(const TPrinterDeviceCaps& Caps);
    ~TMetafilePrintTarget() override;
    TMetafilePrintTarget(const TMetafilePrintTarget&) = delete;
    TMetafilePrintTarget& operator=(const TMetafilePrintTarget&) = delete;

    bool DeviceCaps(TPrinterDeviceCaps& Caps) override;
    TCanvas* Canvas() override { return fCanvas.get(); }
    void SetTitle(const AnsiString& Title) override { fTitle = Title; }
    void BeginDoc() override;
    void NewPage() override;
    void EndDoc() override;
    void Abort() override;
    bool Printing() const override { return fRecording != nullptr; }

    const AnsiString& Title() const noexcept { return fTitle; }
    int PageCount() const noexcept { return static_cast<int>(fPages.size()); }
    // The metafile of a page, from 0; the target keeps owning it.
    HENHMETAFILE Page(int Index) const { return fPages.at(static_cast<std::size_t>(Index)); }
    TRecordedPage ReadPage(int Index) const;

private:
    void StartPage();
    HENHMETAFILE FinishPage();
    void DiscardPages() noexcept;

    TPrinterDeviceCaps fCaps;
    HDC fReference = nullptr;
    HDC fRecording = nullptr;
    std::unique_ptr<TCanvas> fCanvas;
    std::vector<HENHMETAFILE> fPages;
    AnsiString fTitle;
};
