// The thumbnail view: a scrolling box that shows every picture file of one folder as a thumbnail, laid out in
// columns, rows or a square grid at a size given in per cent, with a selection moved by keys and mouse. The
// thumbnails of a folder are made a few at a time while the message loop runs, so a folder of thousands of
// pictures fills the view while the window goes on answering input; a view that is not shown waits.
#pragma once

#include "support/KitThumbLayout.h"
#include "support/KitThumbnails.h"

#include <vector>

using TProgressStartNotify = TEvent<void(TObject* Sender, int Max)>;
using TProgressNotify = TEvent<void(TObject* Sender, int Position, bool& Break)>;
using TViewTitleNotify = TEvent<void(TObject* Sender, const AnsiString& FileName, AnsiString& ThumbnailTitle,
                                     TFont*& ThumbnailFont, TColor& ThumbnailColor)>;

class TTimer;

class TKitThumbView : public TKitBaseThumbView {
    QUILL_CLASS(TKitThumbView, TKitBaseThumbView)
public:
    explicit TKitThumbView(TComponent* AOwner);
    ~TKitThumbView() override;

    const AnsiString& Directory() const noexcept { return fDirectory; }
    // Rescans: the folder's files that the filter's masks match are listed at once, and their thumbnails are made
    // in steps from the message loop, in the order shown (OnScanProgress before each, OnStopScanning after the last).
    void SetDirectory(const AnsiString& Value);
    // True while thumbnails of the folder are still to be made.
    bool Filling() const noexcept { return fNextFile < fFiles.size(); }
    const AnsiString& Filter() const noexcept { return fFilter; }
    void SetFilter(const AnsiString& Value) { fFilter = Value; }
    bool Sorted() const noexcept { return fSorted; }
    void SetSorted(bool Value);
    int Size() const noexcept { return fSize; }
    void SetSize(int Value);
    int MaxWidth() const noexcept { return fMaxWidth; }
    void SetMaxWidth(int Value);
    int MaxHeight() const noexcept { return fMaxHeight; }
    void SetMaxHeight(int Value);
    std::uint8_t ThumbGap() const noexcept { return static_cast<std::uint8_t>(fGrid.Gap); }
    void SetThumbGap(std::uint8_t Value);
    TScrollMode ScrollMode() const noexcept { return fGrid.Mode; }
    void SetScrollMode(TScrollMode Value);
    TViewType AlignView() const noexcept { return fGrid.Align; }
    void SetAlignView(TViewType Value);
    int Selected() const noexcept { return fSelected; }
    void SetSelected(int Value);
    AnsiString SelectedFile() const;
    // Opens the file's folder; its thumbnail is selected once it is made.
    void SetSelectedFile(const AnsiString& Value);
    std::uint16_t Count() const noexcept { return static_cast<std::uint16_t>(fThumbs.size()); }
    TKitThumbnail* Thumbs(int Index) const { return fThumbs.at(static_cast<std::size_t>(Index)); }
    // Bytes of the files of the last scan.
    Int64 TotalSize() const noexcept { return fTotalSize; }

    bool AutoScrolling = true;
    bool AutoHandleKeyb = true;
    bool MinMemory = true;
    bool AsButtons = false;
    TTitlePos TitlePlacement = tpUp;
    TColor ThumbColor = clNone;
    bool ShowShadow = false;
    TColor ShadowColor = clBlack;

    TNotifyEvent OnChange;
    TProgressStartNotify OnStartScanning;
    TProgressNotify OnScanProgress;
    TNotifyEvent OnStopScanning;
    TInvalidImageEvent OnInvalidImage;
    // Kept for stored forms; the thumbnails name themselves.
    TViewTitleNotify OnGetTitle;

    // Appends a thumbnail titled Title; with Redraw every thumbnail is laid out again.
    TKitThumbnail* AddThumb(const AnsiString& Title, bool Redraw);
    TSize ThumbSize() const override { return {fGrid.Width, fGrid.Height}; }
    // Scrolls thumbnail Index into view by the rules of the scroll mode.
    void ScrollIntoView(int Index);
    void Dispatch(TMessage& Message) override;

protected:
    void Paint() override;
    void Resize() override;
    void KeyDown(unsigned short& Key, TShiftState Shift) override;
    void MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) override;

private:
    void Relayout();
    void RemoveThumbs();
    std::vector<AnsiString> ScanFiles() const;
    void ImageInvalid(TObject* Sender, const AnsiString& FileName);
    // Makes the next few thumbnails; the last step ends the scan.
    void FillStep(TObject* Sender);
    void StopFilling();
    // The thumbnails the grid is laid out for: those made and those still to come.
    int LaidOutCount() const noexcept;

    AnsiString fDirectory;
    AnsiString fFilter;
    bool fSorted = true;
    int fSize = 100;
    int fMaxWidth = 200;
    int fMaxHeight = 200;
    TThumbGrid fGrid;
    int fSelected = -1;
    std::vector<TKitThumbnail*> fThumbs;
    // The files of the last scan in the order shown, and the next one to get its thumbnail.
    std::vector<AnsiString> fFiles;
    std::size_t fNextFile = 0;
    // A file to select once its thumbnail is made.
    AnsiString fWantedFile;
    TTimer* fFillTimer;
    bool fScanning = false;
    bool fPainted = false;
    bool fScanned = false;
    Int64 fTotalSize = 0;
};
