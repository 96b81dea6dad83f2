// Controls the library draws itself: labels, pictures, shapes, bevels, panels, splitters, notebooks and
// scroll boxes, and the 3-D frame routine they share.
#pragma once

#include "platform/core/StringLists.h"
#include "platform/win/Controls.h"
#include "platform/win/StdCtrls.h"

#include <memory>

// Paints a frame Width pixels wide along the inside of Rect, TopColor on the left and top edges and
// BottomColor on the right and bottom ones, and shrinks Rect by it.
void Frame3D(TCanvas* Canvas, TRect& Rect, TColor TopColor, TColor BottomColor, int Width);

// --- Labels -------------------------------------------------------------------------------------------------

enum TTextLayout : std::uint8_t { tlTop, tlCenter, tlBottom };
QUILL_ENUM(TTextLayout, "tlTop", "tlCenter", "tlBottom");

// A caption painted by its parent. With AutoSize it takes the size of its text (keeping its width when it
// wraps words), anchored at the edge its Alignment names.
class TCustomLabel : public TGraphicControl {
    QUILL_CLASS(TCustomLabel, TGraphicControl)

public:
    explicit TCustomLabel(TComponent* AOwner);

    TAlignment Alignment() const noexcept { return fAlignment; }
    void SetAlignment(TAlignment Value);
    TTextLayout Layout() const noexcept { return fLayout; }
    void SetLayout(TTextLayout Value);
    bool AutoSize() const noexcept { return fAutoSize; }
    void SetAutoSize(bool Value);
    bool WordWrap() const noexcept { return fWordWrap; }
    void SetWordWrap(bool Value);
    // A transparent label leaves its background to what lies behind it.
    bool Transparent() const noexcept { return fTransparent; }
    void SetTransparent(bool Value);
    // "&" marks the next character as the accelerator (underlined); "&&" shows one "&".
    bool ShowAccelChar() const noexcept { return fShowAccelChar; }
    void SetShowAccelChar(bool Value);

    void Dispatch(TMessage& Message) override;

protected:
    void Paint() override;
    void Loaded() override;
    // Draws the caption into Rect with DrawText Flags (with DT_CALCRECT: measures it into Rect). An empty
    // caption measures as one blank, so an auto-sized label keeps the height of a line.
    virtual void DoDrawText(TRect& Rect, UINT Flags);
    virtual void AdjustBounds();
    // DT_EXPANDTABS, word breaks and the alignment.
    UINT DrawTextFlags() const noexcept;

private:
    TAlignment fAlignment = taLeftJustify;
    TTextLayout fLayout = tlTop;
    bool fAutoSize = true;
    bool fWordWrap = false;
    bool fTransparent = false;
    bool fShowAccelChar = true;
};

class TLabel : public TCustomLabel {
    QUILL_CLASS(TLabel, TCustomLabel)

public:
    explicit TLabel(TComponent* AOwner) : TCustomLabel(AOwner) {}
};

// --- Pictures, shapes and bevels ---------------------------------------------------------------------------

// Shows a picture: at its own size from the top-left corner, centred, stretched to the control, or
// (Proportional) scaled to fit keeping its aspect ratio. AutoSize takes the picture's size.
class TImage : public TGraphicControl {
    QUILL_CLASS(TImage, TGraphicControl)

public:
    explicit TImage(TComponent* AOwner);
    ~TImage() override;

    TPicture* Picture() const noexcept { return fPicture.get(); }
    void SetPicture(TPicture* Value);
    bool AutoSize() const noexcept { return fAutoSize; }
    void SetAutoSize(bool Value);
    bool Center() const noexcept { return fCenter; }
    void SetCenter(bool Value);
    bool Stretch() const noexcept { return fStretch; }
    void SetStretch(bool Value);
    // Scales a picture down (never up) to fit; with Stretch also up.
    bool Proportional() const noexcept { return fProportional; }
    void SetProportional(bool Value);
    // Passed on to the picture's graphic: a transparent bitmap leaves its transparent colour unpainted.
    bool Transparent() const noexcept { return fTransparent; }
    void SetTransparent(bool Value);

    // Where the picture is drawn in the control's client area.
    TRect DestRect();

protected:
    void Paint() override;

private:
    void PictureChanged(TObject* Sender);

    std::unique_ptr<TPicture> fPicture;
    bool fAutoSize = false;
    bool fCenter = false;
    bool fStretch = false;
    bool fProportional = false;
    bool fTransparent = false;
};

enum TShapeType : std::uint8_t { stRectangle, stSquare, stRoundRect, stRoundSquare, stEllipse, stCircle };
QUILL_ENUM(TShapeType, "stRectangle", "stSquare", "stRoundRect", "stRoundSquare", "stEllipse", "stCircle");

// A rectangle, square, rounded rectangle or square, ellipse or circle drawn with Pen and filled with Brush;
// the square and circle kinds are centred in the control.
class TShape : public TGraphicControl {
    QUILL_CLASS(TShape, TGraphicControl)

public:
    explicit TShape(TComponent* AOwner);
    ~TShape() override;

    TShapeType Shape() const noexcept { return fShape; }
    void SetShape(TShapeType Value);
    TPen* Pen() const noexcept { return fPen.get(); }
    void SetPen(TPen* Value) { fPen->Assign(Value); }
    TBrush* Brush() const noexcept { return fBrush.get(); }
    void SetBrush(TBrush* Value) { fBrush->Assign(Value); }

protected:
    void Paint() override;

private:
    void StyleChanged(TObject* Sender);

    TShapeType fShape = stRectangle;
    std::unique_ptr<TPen> fPen;
    std::unique_ptr<TBrush> fBrush;
};

enum TBevelShape : std::uint8_t { bsBox, bsFrame, bsTopLine, bsBottomLine, bsLeftLine, bsRightLine, bsSpacer };
enum TBevelStyle : std::uint8_t { bsLowered, bsRaised };
QUILL_ENUM(TBevelShape, "bsBox", "bsFrame", "bsTopLine", "bsBottomLine", "bsLeftLine", "bsRightLine", "bsSpacer");
QUILL_ENUM(TBevelStyle, "bsLowered", "bsRaised");

// A sunken or raised box, frame or line in the button shadow and highlight colours.
class TBevel : public TGraphicControl {
    QUILL_CLASS(TBevel, TGraphicControl)

public:
    explicit TBevel(TComponent* AOwner);

    TBevelShape Shape() const noexcept { return fShape; }
    void SetShape(TBevelShape Value);
    TBevelStyle Style() const noexcept { return fStyle; }
    void SetStyle(TBevelStyle Value);

protected:
    void Paint() override;

private:
    TBevelShape fShape = bsBox;
    TBevelStyle fStyle = bsLowered;
};

// --- Panels -------------------------------------------------------------------------------------------------

enum TBevelCut : std::uint8_t { bvNone, bvLowered, bvRaised, bvSpace };
using TPanelBevel = TBevelCut;
QUILL_ENUM(TBevelCut, "bvNone", "bvLowered", "bvRaised", "bvSpace");

// A container with an outer and an inner bevel, a border between them in its colour, and a caption placed
// by Alignment and centred vertically. Its children align inside the bevels and border.
class TCustomPanel : public TCustomControl {
    QUILL_CLASS(TCustomPanel, TCustomControl)

public:
    explicit TCustomPanel(TComponent* AOwner);

    TAlignment Alignment() const noexcept { return fAlignment; }
    void SetAlignment(TAlignment Value);
    TPanelBevel BevelInner() const noexcept { return fBevelInner; }
    void SetBevelInner(TPanelBevel Value);
    TPanelBevel BevelOuter() const noexcept { return fBevelOuter; }
    void SetBevelOuter(TPanelBevel Value);
    int BevelWidth() const noexcept { return fBevelWidth; }
    void SetBevelWidth(int Value);
    int BorderWidth() const noexcept { return fBorderWidth; }
    void SetBorderWidth(int Value);
    // bsSingle gives the window a sunken client edge.
    TBorderStyle BorderStyle() const noexcept { return fBorderStyle; }
    void SetBorderStyle(TBorderStyle Value);

    void Dispatch(TMessage& Message) override;

protected:
    void CreateParams(TCreateParams& Params) override;
    void AdjustClientRect(TRect& Rect) override;
    void Paint() override;

private:
    void BevelsChanged();

    TAlignment fAlignment = taCenter;
    TPanelBevel fBevelInner = bvNone;
    TPanelBevel fBevelOuter = bvRaised;
    int fBevelWidth = 1;
    int fBorderWidth = 0;
    TBorderStyle fBorderStyle = bsNone;
};

class TPanel : public TCustomPanel {
    QUILL_CLASS(TPanel, TCustomPanel)

public:
    explicit TPanel(TComponent* AOwner) : TCustomPanel(AOwner) {}
};

// --- Splitter -----------------------------------------------------------------------------------------------

using TCanResizeEvent = TEvent<void(TObject* Sender, int& NewSize, bool& Accept)>;

// A bar between a control aligned to one side of the parent and the rest: dragging it with the left button
// resizes that control (the one just before it on its side) live. The new size stays within MinSize and the
// room the other aligned controls leave; with AutoSnap a size below MinSize snaps to 0.
class TSplitter : public TGraphicControl {
    QUILL_CLASS(TSplitter, TGraphicControl)

public:
    // Aligned left, 3 pixels wide.
    explicit TSplitter(TComponent* AOwner);

    bool AutoSnap() const noexcept { return fAutoSnap; }
    void SetAutoSnap(bool Value) noexcept { fAutoSnap = Value; }
    bool Beveled() const noexcept { return fBeveled; }
    void SetBeveled(bool Value);
    int MinSize() const noexcept { return fMinSize; }
    // At least 1.
    void SetMinSize(int Value) noexcept;
    // The control the splitter resizes, found when a drag starts (null outside a drag).
    TControl* ResizeControl() const noexcept { return fControl; }

    // Asked before each change of size; may change NewSize or refuse it.
    TCanResizeEvent OnCanResize;
    // After a drag that changed the size.
    TNotifyEvent OnMoved;

protected:
    void Paint() override;
    void MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) override;
    void MouseMove(TShiftState Shift, int X, int Y) override;
    void MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) override;
    void ApplyBounds(int ALeft, int ATop, int AWidth, int AHeight) override;
    void Notification(TComponent* AComponent, TOperation Operation) override;

private:
    bool Horizontal() const noexcept;
    TControl* FindResizeControl();
    int ControlSize(TControl* Control) const noexcept;
    int MaxSize();
    void UpdateCursor();

    bool fAutoSnap = true;
    bool fBeveled = false;
    int fMinSize = 30;
    TControl* fControl = nullptr;
    int fDownPos = 0;
    int fOldSize = 0;
    int fMaxSize = 0;
    bool fMoved = false;
};

// --- Notebook -----------------------------------------------------------------------------------------------

// One page of a notebook: a container filling the notebook, shown while it is the active page. Its caption
// names the page.
class TPage : public TCustomControl {
    QUILL_CLASS(TPage, TCustomControl)

public:
    explicit TPage(TComponent* AOwner);

protected:
    // A page not shown gets its window (and its controls theirs) when it is first chosen.
    bool WindowWaitsForShowing() const noexcept override { return !Visible(); }
    void UpdateShowing() override;
};

// A stack of pages, one shown at a time. Pages lists the page names; adding, renaming and deleting names
// makes, renames and frees the pages (with the controls on them).
class TNotebook : public TCustomControl {
    QUILL_CLASS(TNotebook, TCustomControl)

public:
    // Starts with one page, "Default".
    explicit TNotebook(TComponent* AOwner);
    ~TNotebook() override;

    TStrings* Pages() const noexcept { return fPageNames.get(); }
    void SetPages(TStrings* Value);
    int PageCount() const noexcept { return static_cast<int>(fPages.size()); }
    // Raises EListError for an index outside 0..PageCount-1.
    TPage* Page(int Index) const;
    // The page of that name (without regard to case), or null.
    TPage* FindPage(const AnsiString& Name) const;

    // -1 only while there are no pages. Raises EListError for another index outside the pages.
    int PageIndex() const noexcept { return fPageIndex; }
    void SetPageIndex(int Value);
    // The active page's name; setting a name no page has changes nothing.
    AnsiString ActivePage() const;
    void SetActivePage(const AnsiString& Value);

    TNotifyEvent OnPageChanged;

private:
    friend class TNotebookPages;
    void InsertPage(int Index, const AnsiString& Name);
    void DeletePage(int Index);
    void ShowPage(int Index);

    std::unique_ptr<TStrings> fPageNames;
    std::vector<TPage*> fPages;
    int fPageIndex = -1;
};

// --- Scroll box ---------------------------------------------------------------------------------------------

class TScrollingWinControl;

// One scroll bar of a scrolling control. Range is the extent of the content; the bar shows while Range
// exceeds the client extent. Position is the content offset, kept within 0..Range - client extent;
// changing it moves the children.
class TControlScrollBar : public TPersistent {
    QUILL_CLASS(TControlScrollBar, TPersistent)

public:
    TControlScrollBar(TScrollingWinControl* Control, TScrollBarKind Kind);

    TScrollBarKind Kind() const noexcept { return fKind; }
    int Increment() const noexcept { return fIncrement; }
    void SetIncrement(int Value) noexcept { fIncrement = Value; }
    int Position() const noexcept { return fPosition; }
    void SetPosition(int Value);
    int Range() const noexcept { return fRange; }
    // Set in code, it turns the control's AutoScroll off.
    void SetRange(int Value);
    // Scroll while the thumb is dragged, not only when it is let go.
    bool Tracking() const noexcept { return fTracking; }
    void SetTracking(bool Value) noexcept { fTracking = Value; }
    bool Visible() const noexcept { return fVisible; }
    void SetVisible(bool Value);
    // Showing now: Visible and the content larger than the client area.
    bool IsScrollBarVisible() const;

private:
    friend class TScrollingWinControl;
    int ClientExtent() const;
    int MaxPosition() const;
    void Update();
    void ScrollMessage(std::uintptr_t WParam);

    TScrollingWinControl* fControl;
    TScrollBarKind fKind;
    int fIncrement = 8;
    int fPosition = 0;
    int fRange = 0;
    bool fTracking = false;
    bool fVisible = true;
};

// A container that scrolls its children. With AutoScroll the ranges follow the extent of the children.
class TScrollingWinControl : public TWinControl {
    QUILL_CLASS(TScrollingWinControl, TWinControl)

public:
    explicit TScrollingWinControl(TComponent* AOwner);
    ~TScrollingWinControl() override;

    TControlScrollBar* HorzScrollBar() const noexcept { return fHorzScrollBar.get(); }
    TControlScrollBar* VertScrollBar() const noexcept { return fVertScrollBar.get(); }
    bool AutoScroll() const noexcept { return fAutoScroll; }
    void SetAutoScroll(bool Value);
    // Moves the children by the deltas (positive: right and down) without changing the scroll positions.
    void ScrollBy(int DeltaX, int DeltaY);
    // Scrolls so that AControl (a control inside this one) is wholly visible where it fits.
    void ScrollInView(TControl* AControl);

    void Dispatch(TMessage& Message) override;

protected:
    void CreateWnd() override;
    void AlignControls(TControl* AControl, TRect& Rect) override;

private:
    friend class TControlScrollBar;
    void CalcAutoRange();
    void UpdateScrollBars();

    std::unique_ptr<TControlScrollBar> fHorzScrollBar;
    std::unique_ptr<TControlScrollBar> fVertScrollBar;
    bool fAutoScroll = true;
    bool fUpdatingScrollBars = false;
};

// A scrolling container with a sunken border.
class TScrollBox : public TScrollingWinControl {
    QUILL_CLASS(TScrollBox, TScrollingWinControl)

public:
    explicit TScrollBox(TComponent* AOwner);

    TBorderStyle BorderStyle() const noexcept { return fBorderStyle; }
    void SetBorderStyle(TBorderStyle Value);

protected:
    void CreateParams(TCreateParams& Params) override;

private:
    TBorderStyle fBorderStyle = bsSingle;
};
