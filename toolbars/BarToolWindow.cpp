// The tool window's client size: kept on every size change, given to the dock and the floating frame, and
// limited while a floating frame is resized.
#include "toolbars/BarToolWindow.h"

#include "platform/core/Properties.h"

// Remembers a client size for the window and answers size requests from it. BeforeSizeChange
// strips the border from a coming size and stores the rest in fBarWidth and fBarHeight;
// ClientSizeFor adapts that pair to a dock, and both ArrangeContents and GetDockedBaseSize reply
// through it. The ClientArea setters take the other direction, adding the border and calling
// SetBounds. The minimum and maximum are handed out by GetClientSizeLimits and don't clamp
// anything here, though the minimum also serves as the length of a stretched window.
TBarToolWindow::TBarToolWindow(TComponent* AOwner) : TBarCustomDockableWindow(AOwner) {
    SetBounds(Left(), Top(), 32, 32);
}

int TBarToolWindow::ClientAreaWidth() {
    // Without a parent the whole width counts as client area, and SetClientAreaSize then adds no
    // border, so reading and writing agree.
    return Parent() ? ClientWidth() : Width();
}

int TBarToolWindow::ClientAreaHeight() {
    return Parent() ? ClientHeight() : Height();
}

void TBarToolWindow::SetClientAreaSize(int AWidth, int AHeight) {
    // The border is measured from the present size. With a width of 110 and a client width of 100,
    // asking for 200 sets a width of 210.
    const int NCWidth = Parent() ? Width() - ClientWidth() : 0;
    const int NCHeight = Parent() ? Height() - ClientHeight() : 0;
    SetBounds(Left(), Top(), AWidth + NCWidth, AHeight + NCHeight);
}

void TBarToolWindow::SetClientAreaWidth(int Value) {
    SetClientAreaSize(Value, ClientAreaHeight());
}

void TBarToolWindow::SetClientAreaHeight(int Value) {
    SetClientAreaSize(ClientAreaWidth(), Value);
}

void TBarToolWindow::BeforeSizeChange(int NewWidth, int NewHeight) {
    if (Parent()) {
        // The bracket is zero or negative: the present border, taken to be the same at the new
        // size. For a width of 110 with 100 inside, a new width of 210 stores 200.
        fBarWidth = NewWidth + (ClientWidth() - Width());
        fBarHeight = NewHeight + (ClientHeight() - Height());
    } else {
        fBarWidth = NewWidth;
        fBarHeight = NewHeight;
    }
}

TSize TBarToolWindow::ClientSizeFor(TBarDock* Dock) {
    TSize Size{fBarWidth, fBarHeight};
    if (!Dock)
        return Size;
    const bool Vertical = Dock->IsVertical();
    // Along refers into Size, so assigning it changes the length along the dock while the
    // thickness keeps its stored value.
    int& Along = Vertical ? Size.cy : Size.cx;
    // FullSize is tested first and so wins over Stretch. It fills the dock: a client length of 600
    // with a border of 10 gives 590. Stretch reports just the minimum client length.
    if (FullSize()) {
        const TSize NC = DockedNCSizeFor(Dock);
        Along = Dock->ClientLength() - (Vertical ? NC.cy : NC.cx);
    } else if (Stretch())
        Along = Vertical ? fMinClientHeight : fMinClientWidth;
    return Size;
}

TSize TBarToolWindow::GetDockedBaseSize() {
    // A window that isn't docked gets its stored size unchanged.
    return ClientSizeFor(Docked() ? CurrentDock() : nullptr);
}

TSize TBarToolWindow::ArrangeContents(bool, TBarDockType DockType, bool, TBarDock* Dock) {
    // Dock counts only for the two docked types; for others null is passed and the stored size
    // comes back. No control is moved here, whatever the first argument says.
    return ClientSizeFor(DockType == dtTopBottom || DockType == dtLeftRight ? Dock : nullptr);
}

void TBarToolWindow::GetClientSizeLimits(int& MinWidth, int& MinHeight, int& MaxWidth, int& MaxHeight) {
    MinWidth = fMinClientWidth;
    MinHeight = fMinClientHeight;
    MaxWidth = fMaxClientWidth;
    MaxHeight = fMaxClientHeight;
}

void TBarToolWindow::Paint() {
    // The dotted outline is a design-time aid. The clear brush keeps Rectangle from filling over
    // the background.
    if (!ComponentState().Contains(csDesigning))
        return;
    TCanvas* C = Canvas();
    C->Pen()->SetStyle(psDot);
    C->Pen()->SetColor(clBtnShadow);
    C->Brush()->SetStyle(bsClear);
    C->Rectangle(ClientRect());
}

QUILL_PUBLISHED(TBarToolWindow,
                Property("ActivateParent", &TBarToolWindow::ActivateParent, &TBarToolWindow::SetActivateParent),
                Property("Caption", &TBarToolWindow::Caption, &TBarToolWindow::SetCaption),
                Property("ClientAreaHeight", &TBarToolWindow::ClientAreaHeight, &TBarToolWindow::SetClientAreaHeight),
                Property("ClientAreaWidth", &TBarToolWindow::ClientAreaWidth, &TBarToolWindow::SetClientAreaWidth),
                Property("CloseButton", &TBarToolWindow::CloseButton, &TBarToolWindow::SetCloseButton),
                Property("CurrentDock", &TBarToolWindow::CurrentDock, &TBarToolWindow::SetCurrentDock),
                Property("DefaultDock", &TBarToolWindow::DefaultDock, &TBarToolWindow::SetDefaultDock),
                Property("DockMode", &TBarToolWindow::DockMode, &TBarToolWindow::SetDockMode),
                Property("DockPos", &TBarToolWindow::DockPos, &TBarToolWindow::SetDockPos),
                Property("DockRow", &TBarToolWindow::DockRow, &TBarToolWindow::SetDockRow),
                Property("FloatingMode", &TBarToolWindow::FloatingMode, &TBarToolWindow::SetFloatingMode),
                Property("FullSize", &TBarToolWindow::FullSize, &TBarToolWindow::SetFullSize),
                Property("HideWhenInactive", &TBarToolWindow::HideWhenInactive, &TBarToolWindow::SetHideWhenInactive),
                Property("LastDock", &TBarToolWindow::LastDock, &TBarToolWindow::SetLastDock),
                Property("MaxClientHeight", &TBarToolWindow::MaxClientHeight, &TBarToolWindow::SetMaxClientHeight),
                Property("MaxClientWidth", &TBarToolWindow::MaxClientWidth, &TBarToolWindow::SetMaxClientWidth),
                Property("MinClientHeight", &TBarToolWindow::MinClientHeight, &TBarToolWindow::SetMinClientHeight),
                Property("MinClientWidth", &TBarToolWindow::MinClientWidth, &TBarToolWindow::SetMinClientWidth),
                Property("Resizable", &TBarToolWindow::Resizable, &TBarToolWindow::SetResizable),
                Property("ShowCaption", &TBarToolWindow::ShowCaption, &TBarToolWindow::SetShowCaption),
                Property("SmoothDrag", &TBarToolWindow::SmoothDrag, &TBarToolWindow::SetSmoothDrag),
                Property("Stretch", &TBarToolWindow::Stretch, &TBarToolWindow::SetStretch),
                Property("UseLastDock", &TBarToolWindow::UseLastDock, &TBarToolWindow::SetUseLastDock),
                Property("Visible", &TBarToolWindow::Visible, &TBarToolWindow::SetVisible),
                Property("Width", &TBarToolWindow::Width, &TBarToolWindow::SetWidth),
                Property("OnClose", &TBarToolWindow::OnClose),
                Property("OnDockChanged", &TBarToolWindow::OnDockChanged));
