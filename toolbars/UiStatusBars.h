// The themed status bar: TUiStatusPanel (caption, image, an optional child control it places, a size and the
// priorities that decide which panels hide when the bar is narrow and which take spare width), the panel
// collection, and TUiCustomStatusBar / TUiStatusBar, which lays the panels out and leaves the painting of
// background, panel frames and size grip to the current theme.
#pragma once

#include "platform/core/Collections.h"
#include "platform/win/Controls.h"
#include "platform/win/ImgList.h"
#include "toolbars/UiItems.h"
#include "toolbars/UiThemes.h"

#include <memory>

class TUiCustomStatusBar;
class TUiStatusPanel;

enum TTextTruncation : std::uint8_t { twNone, twEndEllipsis, twPathEllipsis };
QUILL_ENUM(TTextTruncation, "twNone", "twEndEllipsis", "twPathEllipsis");

using TSBAdjustContentRect = TEvent<void(TUiCustomStatusBar* Sender, TUiStatusPanel* Panel, TRect& ARect)>;
using TSBPanelEvent = TEvent<void(TUiCustomStatusBar* Sender, TUiStatusPanel* Panel)>;
using TSBAdjustPanelFont = TEvent<void(TObject* Sender, TUiStatusPanel* Panel, TFont* Font)>;

inline constexpr const char* SCantInsertOwnParent = "Can't insert own parent";

class TUiStatusPanel : public TCollectionItem {
    QUILL_CLASS(TUiStatusPanel, TCollectionItem)

public:
    explicit TUiStatusPanel(TCollection* Collection);
    // A windowed control it held comes to the front and hears that its showing state changed.
    ~TUiStatusPanel() override;

    // Copies ViewPriority and the control, found by the source control's name among the bar owner's
    // components.
    void Assign(TPersistent* Source) override;
    // The caption; "[ name ]" of the control when empty; else the default.
    AnsiString GetDisplayName() const override;

    TAlignment Alignment() const noexcept { return fAlignment; }
    void SetAlignment(TAlignment Value);
    const AnsiString& Caption() const noexcept { return fCaption; }
    void SetCaption(const AnsiString& Value);
    TControl* Control() const noexcept { return fControl; }
    // Raises EInvalidOperation for the bar or one of its parents. A control held by another panel moves here;
    // none clears the panel. Either way the bar lays out again and the previous control hears that its showing
    // state changed.
    void SetControl(TControl* Value);
    bool Enabled() const noexcept { return fEnabled; }
    void SetEnabled(bool Value);
    bool Framed() const noexcept { return fFramed; }
    void SetFramed(bool Value);
    // Adjustments of the bar's font for this panel's caption; their changes repaint.
    TFontSettings* FontSettings() const noexcept { return fFontSettings.get(); }
    void SetFontSettings(TFontSettings* Value) { fFontSettings->Assign(Value); }
    const AnsiString& Hint() const noexcept { return fHint; }
    void SetHint(const AnsiString& Value) { fHint = Value; }
    int ImageIndex() const noexcept { return fImageIndex; }
    void SetImageIndex(int Value);
    int MaxSize() const noexcept { return fMaxSize; }
    void SetMaxSize(int Value);
    int ViewPriority() const noexcept { return fViewPriority; }
    void SetViewPriority(int Value);
    int Size() const noexcept { return fSize; }
    void SetSize(int Value);
    int StretchPriority() const noexcept { return fStretchPriority; }
    void SetStretchPriority(int Value);
    int Tag() const noexcept { return fTag; }
    void SetTag(int Value) noexcept { fTag = Value; }
    TTextTruncation TextTruncation() const noexcept { return fTextTruncation; }
    void SetTextTruncation(TTextTruncation Value);

    // Computed by the layout.
    bool Placed() const noexcept { return fPlaced; }
    bool AtEdge() const noexcept { return fAtEdge; }
    int StretchedWidth() const noexcept { return fStretchedWidth; }
    const TRect& PanelRect() const noexcept { return fRect; }

private:
    friend class TUiCustomStatusBar;

    TUiCustomStatusBar* Bar() const noexcept;
    void Repaint();
    void Relayout();
    template <class T> void SetAndRelayout(T& Field, T Value);
    void FontSettingsChanged(TObject* Sender);

    std::unique_ptr<TFontSettings> fFontSettings;
    TAlignment fAlignment = taLeftJustify;
    AnsiString fCaption;
    TControl* fControl = nullptr;
    bool fEnabled = true;
    bool fFramed = true;
    AnsiString fHint;
    int fImageIndex = -1;
    int fMaxSize = 0;
    int fViewPriority = 100;
    int fSize = 50;
    int fStretchPriority = 0;
    int fTag = 0;
    TTextTruncation fTextTruncation = twNone;

    int fStretchedWidth = 0;
    bool fPlaced = false;
    bool fAtEdge = false;
    TRect fRect;
};

class TUiStatusPanels : public TCollection {
    QUILL_CLASS(TUiStatusPanels, TCollection)

public:
    explicit TUiStatusPanels(TUiCustomStatusBar* StatusBar);

    TUiStatusPanel* Items(int Index) const { return static_cast<TUiStatusPanel*>(TCollection::Items(Index)); }
    TUiStatusPanel* Add() { return static_cast<TUiStatusPanel*>(TCollection::Add()); }
    // The first panel whose Control is Control; none when there is none.
    TUiStatusPanel* FindPanel(const TControl* Control) const noexcept;
    TUiCustomStatusBar* StatusBar() const noexcept { return fStatusBar; }
    TPersistent* GetOwner() const override;

protected:
    void Update(TCollectionItem* Item) override;

private:
    TUiCustomStatusBar* fStatusBar;
};

class TUiCustomStatusBar : public TCustomControl {
    QUILL_CLASS(TUiCustomStatusBar, TCustomControl)

public:
    explicit TUiCustomStatusBar(TComponent* AOwner);
    ~TUiCustomStatusBar() override;

    TUiStatusPanels* Panels() const noexcept { return fPanels.get(); }
    void SetPanels(TUiStatusPanels* Value) { fPanels->Assign(Value); }
    TCustomImageList* Images() const noexcept { return fImages; }
    void SetImages(TCustomImageList* Value);
    bool SizeGrip() const noexcept { return fSizeGrip; }
    void SetSizeGrip(bool Value);
    bool UseSystemFont() const noexcept { return fUseSystemFont; }
    void SetUseSystemFont(bool Value);
    bool FixAlign() const noexcept { return fFixAlign; }
    void SetFixAlign(bool Value) noexcept { fFixAlign = Value; }
    // The theme's status-pane margins as of the last layout.
    const TUiMargins& PaneMargins() const noexcept { return fMargins; }

    // The first placed panel whose rectangle holds the client point; none elsewhere.
    TUiStatusPanel* PanelAt(TPoint Point) const;
    // The size grip shows: SizeGrip set, the form in its normal state, and the bar's client area ending where
    // the form's does.
    bool SizeGripVisible();
    TRect SizeGripRect();

    TSBAdjustContentRect OnAdjustContentRect;
    TSBPanelEvent OnPanelClick;
    TSBPanelEvent OnPanelDblClick;
    TSBAdjustPanelFont OnAdjustPanelFont;

    void Dispatch(TMessage& Message) override;

    // --- Virtual operations, in the order derived classes rely on -------------------------------------------
    virtual void DoAdjustContentRect(TUiStatusPanel* Panel, TRect& Rect);
    virtual void DoAdjustPanelFont(TUiStatusPanel* Panel, TFont* Font);
    virtual void DoPanelClick(TUiStatusPanel* Panel);
    virtual void DoPanelDblClick(TUiStatusPanel* Panel);
    virtual void PaintPanel(TRect Rect, TUiStatusPanel* Panel, bool IsLastPanel);
    virtual void ArrangePanels();
    virtual void UpdatePanels();

protected:
    void Paint() override;
    void Click() override;
    void DblClick() override;
    void Resize() override;
    void Loaded() override;
    void CreateParams(TCreateParams& Params) override;
    void CreateWnd() override;
    void AlignControls(TControl* AControl, TRect& Rect) override;
    void Notification(TComponent* AComponent, TOperation Operation) override;

private:
    friend class TUiStatusPanel;

    void ImagesChanged(TObject* Sender);
    void ControlListChanged(TControl* Control, bool Inserted);
    void PlacePanelControls();
    bool Loading() const noexcept { return ComponentState().Contains(csLoading); }
    TUiStatusPanel* PanelUnderCursor();

    std::unique_ptr<TUiStatusPanels> fPanels;
    TCustomImageList* fImages = nullptr;
    std::unique_ptr<TChangeLink> fImageChangeLink;
    bool fSizeGrip = true;
    bool fUseSystemFont = false;
    bool fFixAlign = false;
    TUiMargins fMargins;
    bool fPlacingControls = false;
};

class TUiStatusBar : public TUiCustomStatusBar {
    QUILL_CLASS(TUiStatusBar, TUiCustomStatusBar)

public:
    using TUiCustomStatusBar::TUiCustomStatusBar;
};
