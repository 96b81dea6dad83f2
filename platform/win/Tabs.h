// Tab sets: a row of tabs hanging from the top edge of a strip, drawn by the library, one of them selected.
#pragma once

#include "platform/core/StringLists.h"
#include "platform/win/Controls.h"

#include <memory>

// NewTab is the tab about to be selected; clearing AllowChange keeps the current one.
using TTabChangeEvent = TEvent<void(TObject* Sender, int NewTab, bool& AllowChange)>;

class TTabSet : public TCustomControl {
    QUILL_CLASS(TTabSet, TCustomControl)

public:
    explicit TTabSet(TComponent* AOwner);
    ~TTabSet() override;

    TStrings* Tabs() const noexcept;
    void SetTabs(TStrings* Value);
    // -1: none. Setting it (in code too) asks OnChange first; raises EListError outside -1..count-1.
    int TabIndex() const noexcept { return fTabIndex; }
    void SetTabIndex(int Value);

    TColor SelectedColor() const noexcept { return fSelectedColor; }
    void SetSelectedColor(TColor Value);
    TColor UnselectedColor() const noexcept { return fUnselectedColor; }
    void SetUnselectedColor(TColor Value);
    TColor BackgroundColor() const noexcept { return fBackgroundColor; }
    void SetBackgroundColor(TColor Value);
    // Checks the background with the highlight colour.
    bool DitherBackground() const noexcept { return fDitherBackground; }
    void SetDitherBackground(bool Value);

    // The outline of tab Index in client coordinates, and the tab at a client point (-1: none).
    TRect TabRect(int Index);
    int ItemAtPos(TPoint Pos);

    TTabChangeEvent OnChange;

protected:
    void Paint() override;
    void MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) override;

private:
    struct TTabGeometry;
    TTabGeometry Geometry(int Index);
    void PaintTab(int Index, TColor Fill);
    void TabsChanged(TObject* Sender);

    std::unique_ptr<TStringList> fTabs;
    int fTabIndex = -1;
    TColor fSelectedColor = clBtnFace;
    TColor fUnselectedColor = clWindow;
    TColor fBackgroundColor = clBtnFace;
    bool fDitherBackground = true;
};
