// The tool window: a dockable window that holds any controls instead of items, keeps a client size of its own
// through docking and floating, and limits floating resizes to a minimum and maximum client size.
#pragma once

#include "toolbars/BarDock.h"

class TBarToolWindow : public TBarCustomDockableWindow {
    QUILL_CLASS(TBarToolWindow, TBarCustomDockableWindow)

public:
    explicit TBarToolWindow(TComponent* AOwner);

    int MinClientWidth() const noexcept { return fMinClientWidth; }
    void SetMinClientWidth(int Value) noexcept { fMinClientWidth = Value; }
    int MinClientHeight() const noexcept { return fMinClientHeight; }
    void SetMinClientHeight(int Value) noexcept { fMinClientHeight = Value; }
    // 0: no limit.
    int MaxClientWidth() const noexcept { return fMaxClientWidth; }
    void SetMaxClientWidth(int Value) noexcept { fMaxClientWidth = Value; }
    int MaxClientHeight() const noexcept { return fMaxClientHeight; }
    void SetMaxClientHeight(int Value) noexcept { fMaxClientHeight = Value; }

    // The client size (the plain size while the window has no parent); writing adds the non-client size.
    int ClientAreaWidth();
    void SetClientAreaWidth(int Value);
    int ClientAreaHeight();
    void SetClientAreaHeight(int Value);

    TSize ArrangeContents(bool CanMoveControls, TBarDockType DockType, bool Floating, TBarDock* Dock) override;
    TSize GetDockedBaseSize() override;
    void GetClientSizeLimits(int& MinWidth, int& MinHeight, int& MaxWidth, int& MaxHeight) override;
    void BeforeSizeChange(int NewWidth, int NewHeight) override;

protected:
    void Paint() override;

private:
    // The stored client size, or the length along the row that the dock gives it.
    TSize ClientSizeFor(TBarDock* Dock);
    void SetClientAreaSize(int AWidth, int AHeight);

    int fMinClientWidth = 32;
    int fMinClientHeight = 32;
    int fMaxClientWidth = 0;
    int fMaxClientHeight = 0;
    int fBarHeight = 32;
    int fBarWidth = 32;
};
