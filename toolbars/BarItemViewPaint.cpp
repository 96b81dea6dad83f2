// TBarView painting: every viewer in its rectangle with the brush and font colours of its state, the
// selected one last; a single invalidated viewer repaints through a bitmap of its own size.
#include "toolbars/BarItemView.h"

#include "toolbars/BarItemSystem.h"
#include "toolbars/Win32Helpers.h"

void TBarView::DrawSubitems(TCanvas* Canvas) {
    ValidatePositions();
    // The flag holds for one painting only: it is read and then cleared at once.
    const bool InOrder = fState.Contains(vsPaintInOrder);
    fState.Exclude(vsPaintInOrder);
    // The selected viewer goes last, so that what it paints beyond a neighbour's edge stays on top.
    for (int I = 0; I < ViewerCount(); ++I) {
        TBarItemViewer* Viewer = Viewers(I);
        if (InOrder || Viewer != fSelected)
            DrawItem(Viewer, Canvas, false);
    }
    if (!InOrder && fSelected)
        DrawItem(fSelected, Canvas, false);
}

void TBarView::DrawItem(TBarItemViewer* Viewer, TCanvas* Canvas, bool Offscreen) {
    ValidatePositions();
    // InvalidateViewer leaves this request on the viewer. It is used up here even if the viewer
    // turns out not to need drawing.
    if (Viewer->fOffscreen) {
        Offscreen = true;
        Viewer->fOffscreen = false;
    }
    const TRect R = Viewer->fBoundsRect;
    if (!Viewer->fShow || R.IsEmpty() || Is<TBarControlItem>(Viewer->fItem))
        return;
    const bool Selected = Viewer == fSelected;
    // An item looks pushed while its submenu is open, or while it is pressed with the mouse still
    // over it.
    const bool Pushed = Selected && (fOpenViewer == Viewer || (fPressed && fMouseInSelected));

    HDC DC = Canvas->Handle();
    // Restores the clipping and origins changed below on every return path, so the next viewer
    // starts from the DC's original state.
    barwin::TSavedDC SavedState(DC);
    ::IntersectClipRect(DC, R.Left, R.Top, R.Right, R.Bottom);
    RECT Clip;
    // No part of this viewer needs painting, so the bitmap and the drawing are skipped.
    if (::GetClipBox(DC, &Clip) == NULLREGION)
        return;

    // Off-screen: the window erases into a bitmap of the viewer's size, the viewer paints on it and the
    // bitmap is copied in one go.
    HDC PaintDC = DC;
    HDC MemoryDC = nullptr;
    barwin::TGdiObject<HBITMAP> Bitmap;
    HGDIOBJ OldBitmap = nullptr;
    if (Offscreen) {
        MemoryDC = ::CreateCompatibleDC(DC);
        Bitmap.Reset(::CreateCompatibleBitmap(DC, R.Width(), R.Height()));
        if (!MemoryDC || !Bitmap) {
            // Without both the DC and the bitmap, the viewer is painted straight onto the target
            // instead.
            if (MemoryDC)
                ::DeleteDC(MemoryDC);
            MemoryDC = nullptr;
        } else {
            // The origin is shifted while the window erases, so the background that belongs under
            // the viewer lands at 0,0 of the small bitmap. It is then reset for the viewer's own
            // drawing.
            OldBitmap = ::SelectObject(MemoryDC, Bitmap);
            ::SetWindowOrgEx(MemoryDC, R.Left, R.Top, nullptr);
            if (fWindow && fWindow->HandleAllocated())
                ::SendMessageA(fWindow->Handle(), WM_ERASEBKGND, reinterpret_cast<WPARAM>(MemoryDC), 0);
            ::SetWindowOrgEx(MemoryDC, 0, 0, nullptr);
            PaintDC = MemoryDC;
        }
    }
    // Painting directly, the origin moves instead, so the viewer draws from 0,0 in both cases.
    if (PaintDC == DC) {
        ::OffsetWindowOrgEx(DC, -R.Left, -R.Top, nullptr);
        ::SetBrushOrgEx(DC, R.Left % 2, R.Top % 2, nullptr);
    }

    TCanvas ViewerCanvas;
    ViewerCanvas.SetHandle(PaintDC);
    const bool MenuStyle = !Viewer->IsToolbarStyle();
    if (Selected && MenuStyle) {
        ViewerCanvas.Brush()->SetColor(BarSystem().FlatMenus() ? clMenuHighlight : clHighlight);
        ViewerCanvas.Brush()->SetStyle(bsSolid);
    } else {
        ViewerCanvas.Brush()->SetStyle(bsClear);
    }
    TFont* Font = ViewerCanvas.Font();
    Font->Assign(ViewFont());
    const bool Disabled = !Viewer->fItem->Enabled() && !fCustomizing;
    bool Embossed = false;
    if (Disabled) {
        Font->SetColor(clGrayText);
        const TColor WindowColor = fWindow ? fWindow->Color() : clBtnFace;
        Embossed = !MenuStyle || (!Selected && WindowColor == clBtnFace) || WindowColor == clGrayText;
    } else {
        Font->SetColor(Selected && MenuStyle ? clHighlightText : !MenuStyle ? clBtnText : clMenuText);
    }
    Viewer->Paint(&ViewerCanvas, {0, 0, R.Width(), R.Height()}, Selected, Pushed, Embossed);
    // The canvas must let go of the DC before the bitmap is deselected and the memory DC deleted.
    ViewerCanvas.SetHandle(nullptr);

    if (MemoryDC) {
        ::BitBlt(DC, R.Left, R.Top, R.Width(), R.Height(), MemoryDC, 0, 0, SRCCOPY);
        ::SelectObject(MemoryDC, OldBitmap);
        ::DeleteDC(MemoryDC);
    }
}

void TBarView::InvalidateViewer(TBarItemViewer* Viewer) {
    // With the positions invalid, a repaint of the whole window has already been requested.
    if (!fPositionsValid || !fWindow || !fWindow->HandleAllocated())
        return;
    if (!Viewer->fShow || Viewer->fBoundsRect.IsEmpty() || Is<TBarControlItem>(Viewer->fItem))
        return;
    // The rectangle is invalidated without erasing, because DrawItem fetches the background into
    // its bitmap.
    Viewer->fOffscreen = true;
    const RECT R = barwin::ToRECT(Viewer->fBoundsRect);
    ::InvalidateRect(fWindow->Handle(), &R, FALSE);
}
