// The thumbnail view: scanning a folder, making and laying out thumbnails, the selection and scrolling it into
// view, and the keys and mouse that move it.
#include "support/KitThumbviews.h"

#include "platform/core/ScopeGuard.h"
#include "platform/core/Strings.h"
#include "platform/win/Forms.h"
#include "platform/win/Timers.h"

#include <algorithm>
#include <optional>

namespace {

// One step of filling makes at most this many thumbnails, and starts no new one after this many milliseconds,
// so input waits no longer than one picture's loading beyond that. The timer's messages come only when no input
// or painting waits, so the view fills as fast as the window's other work allows.
constexpr int ThumbsPerStep = 16;
constexpr DWORD StepMilliseconds = 40;

} // namespace

TKitThumbView::TKitThumbView(TComponent* AOwner) : TKitBaseThumbView(AOwner), fFillTimer(new TTimer(this)) {
    fFillTimer->SetEnabled(false);
    fFillTimer->SetInterval(1);
    fFillTimer->OnTimer = {this, &TKitThumbView::FillStep};
    fFilter = TPicture::GraphicFilter(TGraphic::StaticClass());
    fGrid.SetSize(fMaxWidth, fMaxHeight, fSize);
    SetBounds(Left(), Top(), 600, 480);
    SetTabStop(true);
}

TKitThumbView::~TKitThumbView() = default;

// Thumbnail bounds are relative to the scrolled view while the grid gives content positions, so
// the view goes to 0, 0 first, each thumbnail is placed, and the old scroll position is put back
// at the end.
void TKitThumbView::Relayout() {
    fGrid.ViewWidth = TControl::ClientWidth();
    fGrid.ViewHeight = TControl::ClientHeight();
    fGrid.SetSize(fMaxWidth, fMaxHeight, fSize);
    // This needs the view and thumbnail sizes set just above, and it counts files still waiting
    // for a thumbnail as well as those made.
    fGrid.CountPerLine(LaidOutCount());
    const TPoint Kept{HorzPosition(), VertPosition()};
    ScrollTo(0, 0);
    for (std::size_t I = 0; I < fThumbs.size(); ++I) {
        // Position counts from 1 while fThumbs counts from 0, hence the added one.
        const TPoint P = fGrid.Position(static_cast<int>(I) + 1);
        fThumbs[I]->SetBounds(P.X, P.Y, fGrid.Width, fGrid.Height);
    }
    // The range is brought up to date before the kept position returns, so that position meets the
    // new content size.
    UpdateScrollRange();
    ScrollTo(Kept.X, Kept.Y);
}

void TKitThumbView::SetSize(int Value) {
    fSize = std::clamp(Value, 0, 100);
    Relayout();
}

void TKitThumbView::SetMaxWidth(int Value) {
    fMaxWidth = Value;
    Relayout();
}

void TKitThumbView::SetMaxHeight(int Value) {
    fMaxHeight = Value;
    Relayout();
}

void TKitThumbView::SetThumbGap(std::uint8_t Value) {
    fGrid.Gap = Value;
    // With vtFitToScreen the new gap is only stored here, and the thumbnails stay where they are.
    if (fGrid.Align != vtFitToScreen)
        Relayout();
}

void TKitThumbView::SetScrollMode(TScrollMode Value) {
    fGrid.Mode = Value;
    Relayout();
    // A new mode can move the selected thumbnail out of view. With nothing selected the index is
    // -1 and the call does nothing.
    ScrollIntoView(fSelected);
}

void TKitThumbView::SetAlignView(TViewType Value) {
    fGrid.Align = Value;
    Relayout();
}

void TKitThumbView::Resize() {
    inherited::Resize();
    Relayout();
}

void TKitThumbView::RemoveThumbs() {
    std::vector<TKitThumbnail*> Thumbs;
    // The list is emptied before the first thumbnail is deleted, so code that runs during the
    // deletion finds Count() at 0 and not pointers to dead thumbnails. fSelected is left alone;
    // SetDirectory resets it beforehand.
    Thumbs.swap(fThumbs);
    for (TKitThumbnail* T : Thumbs) {
        T->SetParent(nullptr);
        delete T;
    }
}

void TKitThumbView::ImageInvalid(TObject* Sender, const AnsiString& FileName) {
    if (OnInvalidImage)
        OnInvalidImage(Sender, FileName);
}

// The new thumbnail takes the display settings as they are now; changing those fields later does
// not reach thumbnails already made. The view keeps ownership of the returned pointer and deletes
// it in RemoveThumbs.
TKitThumbnail* TKitThumbView::AddThumb(const AnsiString& Title, bool Redraw) {
    auto* Thumb = new TKitThumbnail(this);
    // Children sit where the scrolled content puts them.
    const TPoint P = fGrid.Position(Count() + 1);
    // With the view scrolled down by 150, a thumbnail whose content position is 400 gets a top of
    // 250.
    Thumb->SetBounds(P.X - HorzPosition(), P.Y - VertPosition(), fGrid.Width, fGrid.Height);
    Thumb->AsButton = AsButtons;
    Thumb->SetTitlePlacement(TitlePlacement);
    Thumb->ShadowColor = ShadowColor;
    Thumb->SetShowShadow(ShowShadow);
    Thumb->Image()->OnInvalidImage = {this, &TKitThumbView::ImageInvalid};
    Thumb->SetMinimizeMemory(MinMemory);
    Thumb->SetTitle(Title);
    if (ThumbColor == clNone) {
        Thumb->SetParentColor(true);
        Thumb->SetTitleColor(Color());
    } else {
        Thumb->SetColor(ThumbColor);
        Thumb->SetTitleColor(ThumbColor);
    }
    // The thumbnail joins the list before it gets its parent, so Count() already includes it when
    // it becomes a child.
    fThumbs.push_back(Thumb);
    Thumb->SetParent(this);
    // Without Redraw the scroll range is not updated either; FillStep does that once for a whole
    // step.
    if (Redraw)
        Relayout();
    return Thumb;
}

std::vector<AnsiString> TKitThumbView::ScanFiles() const {
    std::vector<AnsiString> Found;
    AnsiString Folder = fDirectory;
    if (!Folder.empty() && Folder.back() != '\\')
        Folder += '\\';
    const DWORD Attributes = ::GetFileAttributesA(Folder.c_str());
    if (Attributes == INVALID_FILE_ATTRIBUTES || !(Attributes & FILE_ATTRIBUTE_DIRECTORY))
        return Found;
    for (const AnsiString& Mask : FilterMasks(fFilter)) {
        WIN32_FIND_DATAA Data{};
        HANDLE Find = ::FindFirstFileA((Folder + Mask).c_str(), &Data);
        // A mask that matches nothing fails here, and the next mask still gets its turn.
        if (Find == INVALID_HANDLE_VALUE)
            continue;
        do {
            // In a do loop, continue jumps to the condition, so FindNextFileA still moves on to
            // the next entry.
            if (Data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)
                continue;
            const AnsiString Path = Folder + Data.cFileName;
            // One file can match several masks, for example *.jpg and *.jp*, but is listed once.
            // The comparison ignores case.
            if (std::none_of(Found.begin(), Found.end(), [&](const AnsiString& P) { return SameText(P, Path); }))
                Found.push_back(Path);
        } while (::FindNextFileA(Find, &Data));
        ::FindClose(Find);
    }
    // Unsorted, the files stay in mask order, and within one mask in the order the system reports
    // them.
    if (fSorted)
        std::stable_sort(Found.begin(), Found.end(),
                         [](const AnsiString& A, const AnsiString& B) { return CompareText(A, B) < 0; });
    return Found;
}

int TKitThumbView::LaidOutCount() const noexcept {
    // With 100 files and 16 thumbnails made this gives 16 + (100 - 16) = 100, so the total holds
    // steady while the view fills. After StopFilling it equals Count().
    return Count() + static_cast<int>(fFiles.size() - fNextFile);
}

void TKitThumbView::StopFilling() {
    fFillTimer->SetEnabled(false);
    fFiles.clear();
    fNextFile = 0;
}

void TKitThumbView::SetDirectory(const AnsiString& Value) {
    // The selection is reset directly and not through SetSelected, so OnChange is not raised for
    // it.
    fSelected = -1;
    fTotalSize = 0;
    // FillStep keeps fScanning set while it raises events. A handler that calls in here must not
    // replace the lists its loop is working on, so the folder stays as it is.
    if (fScanning)
        return;
    StopFilling();
    fWantedFile.clear();
    fDirectory = Value;
    // Tells Paint that the folder has been dealt with, so the first painting does not read it
    // again.
    fScanned = true;
    if (Value.empty()) {
        RemoveThumbs();
        Relayout();
        return;
    }
    std::vector<AnsiString> Files = ScanFiles();
    RemoveThumbs();
    fFiles = std::move(Files);
    // The grid is laid out for every file at once, so a square grid does not change its lines while it fills.
    Relayout();
    if (!fFiles.empty()) {
        if (OnStartScanning)
            OnStartScanning(this, static_cast<int>(fFiles.size()) - 1);
        // The first step comes from a later timer message, after this method has returned.
        // SetSelectedFile relies on that to name its file in time.
        fFillTimer->SetEnabled(true);
    }
    Invalidate();
}

void TKitThumbView::FillStep(TObject*) {
    // A view nobody sees (its dialog closed) waits; it goes on when it is painted again.
    if (!HandleAllocated() || !::IsWindowVisible(Handle())) {
        // Paint turns the timer on again while files remain, so a hidden view causes no idle timer
        // messages.
        fFillTimer->SetEnabled(false);
        return;
    }
    const TScopeGuard Scanning([this] { fScanning = true; }, [this] { fScanning = false; });
    const bool First = fThumbs.empty();
    const DWORD Start = ::GetTickCount();
    // The unsigned subtraction gives the right elapsed time even when the tick counter wraps: from
    // 0xFFFFFFF0 to 0x10 is 32.
    for (int Made = 0; Filling() && Made < ThumbsPerStep && ::GetTickCount() - Start < StepMilliseconds; ++Made) {
        bool Break = false;
        if (OnScanProgress)
            OnScanProgress(this, static_cast<int>(fNextFile) + 1, Break);
        if (Break) {
            // Moving to the end of the list makes Filling() false, so a cancelled scan goes
            // through the same ending as a finished one and keeps the thumbnails already made.
            fNextFile = fFiles.size();
            break;
        }
        // The index moves on before the picture is loaded, so a file whose loading throws is not
        // tried again by the next step.
        const AnsiString Path = fFiles[fNextFile++];
        TKitThumbnail* Thumb = AddThumb(Path.substr(Path.find_last_of('\\') + 1), false);
        Thumb->SetFileName(Path);
        fTotalSize += Thumb->FileSize();
        if (!fWantedFile.empty() && Path == fWantedFile) {
            fWantedFile.clear();
            SetSelected(Count() - 1);
            // With AutoScrolling on, SetSelected has done the scrolling already.
            if (!AutoScrolling)
                ScrollIntoView(fSelected);
        }
    }
    UpdateScrollRange();
    const bool Done = !Filling();
    // This must be worked out before fWantedFile is cleared below, or a missing file could no
    // longer be told from none asked for.
    const bool Missed = Done && !fWantedFile.empty();
    if (Done) {
        StopFilling();
        fWantedFile.clear();
    }
    // The first thumbnail is selected as soon as it is there, unless a file of the folder was asked for, and then
    // once that file turns out to be missing.
    if (fSelected < 0 && !fThumbs.empty() && ((First && fWantedFile.empty()) || Missed))
        SetSelected(0);
    if (!Done)
        return;
    // The handler finds Filling() false, but fScanning holds until this step returns, so it cannot
    // open another folder from here.
    if (OnStopScanning)
        OnStopScanning(this);
    Invalidate();
}

void TKitThumbView::SetSorted(bool Value) {
    if (Value == fSorted)
        return;
    fSorted = Value;
    // Before the first painting the flag is only stored. Later the folder is read again, which
    // also resets the selection.
    if (fPainted)
        SetDirectory(fDirectory);
}

// A Value outside the list, such as -1, removes the highlight and is stored as given, so readers
// of fSelected check its range. An empty view ignores the call.
void TKitThumbView::SetSelected(int Value) {
    if (fThumbs.empty())
        return;
    if (fSelected >= 0 && fSelected < Count()) {
        TKitThumbnail* Old = fThumbs[static_cast<std::size_t>(fSelected)];
        // A title bar in the thumbnail's own colours is the unselected look. Selecting the same
        // index again passes through it and back.
        Old->SetTitleColor(Old->Color());
        Old->TitleBar()->Font()->SetColor(Old->Font()->Color());
    }
    if (Value >= 0 && Value < Count()) {
        TKitThumbnail* New = fThumbs[static_cast<std::size_t>(Value)];
        New->SetTitleColor(clHighlight);
        New->TitleBar()->Font()->SetColor(clHighlightText);
        if (AutoScrolling)
            ScrollIntoView(Value);
    }
    const bool Changed = Value != fSelected;
    fSelected = Value;
    // fSelected is set before the event, so a handler reads the new selection.
    if (Changed && OnChange)
        OnChange(this);
}

AnsiString TKitThumbView::SelectedFile() const {
    return fSelected >= 0 && fSelected < Count() ? fThumbs[static_cast<std::size_t>(fSelected)]->FileName() : "";
}

void TKitThumbView::SetSelectedFile(const AnsiString& Value) {
    // "C:\Pics\a.bmp" gives "C:\Pics". A name without a backslash gives an empty folder, which
    // empties the view.
    AnsiString Folder = Value.substr(0, Value.find_last_of('\\') == AnsiString::npos ? 0 : Value.find_last_of('\\'));
    SetDirectory(Folder);
    // SetDirectory clears fWantedFile, so it is set afterwards, and only when thumbnails are still
    // to come that could match it.
    if (Filling())
        fWantedFile = Value;
}

void TKitThumbView::ScrollIntoView(int Index) {
    if (Index < 0 || Index >= Count())
        return;
    const TKitThumbnail* T = fThumbs[static_cast<std::size_t>(Index)];
    const int ViewWidth = TControl::ClientWidth();
    const int ViewHeight = TControl::ClientHeight();
    auto Horizontal = [&] {
        // A thumbnail 100 wide at left -30 with the scroll position at 500 moves the position to
        // 420 and comes to rest at left 50, half its width inside the edge.
        if (T->Left() < 0)
            SetHorzPosition(HorzPosition() + T->Left() - T->Width() / 2);
        if (T->Left() + T->Width() > ViewWidth)
            SetHorzPosition(HorzPosition() + T->Left() - (ViewWidth - T->Width() - T->Width() / 2));
    };
    // Past the far edge a thumbnail comes to rest Rest pixels from it.
    auto Vertical = [&](int Rest) {
        if (T->Top() < 0)
            SetVertPosition(VertPosition() + T->Top() - T->Height() / 2);
        if (T->Top() + T->Height() > ViewHeight)
            SetVertPosition(VertPosition() + T->Top() - Rest);
    };
    switch (fGrid.Mode) {
    case smHorizontal:
        Horizontal();
        break;
    case smVertical:
        // In a view 480 high, a thumbnail 100 high gets a Rest of 330: its top lands there and 50
        // pixels stay free below it.
        Vertical(ViewHeight - T->Height() - T->Height() / 2);
        break;
    case smBoth:
        // The grid scrolls the thumbnail up until its top lies half its height (rounded up) below the view's top.
        Vertical(T->Height() - T->Height() / 2);
        Horizontal();
        break;
    }
}

void TKitThumbView::KeyDown(unsigned short& Key, TShiftState Shift) {
    // Key is a reference, so the switch below sees whatever the inherited handling left in it.
    inherited::KeyDown(Key, Shift);
    if (!AutoHandleKeyb || fThumbs.empty())
        return;
    const int S = fSelected;
    const int N = fGrid.PerLine;
    const bool Horizontal = fGrid.Mode == smHorizontal;
    int Target;
    switch (Key) {
    case VK_END:
        Target = Count() - 1;
        break;
    case VK_HOME:
        Target = 0;
        break;
    case VK_LEFT:
        // In horizontal mode neighbours in the list lie one above the other, so left and right
        // jump a whole line. With four per line, right goes from 5 to 9; in the other modes it
        // goes to 6.
        Target = Horizontal ? S - N : S - 1;
        break;
    case VK_RIGHT:
        Target = Horizontal ? S + N : S + 1;
        break;
    case VK_UP:
        Target = Horizontal ? S - 1 : S - N;
        break;
    case VK_DOWN:
        Target = Horizontal ? S + 1 : S + N;
        break;
    default:
        return;
    }
    // A step past either end keeps the current selection. From no selection (-1), right in
    // vertical mode reaches 0, the first thumbnail.
    SetSelected(Target >= 0 && Target < Count() ? Target : S);
    ScrollIntoView(fSelected);
}

void TKitThumbView::MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) {
    if (!fThumbs.empty()) {
        // IndexAt takes content coordinates, so the scroll position is added; its result is used
        // from 0, unlike the number Position takes.
        const int Index = fGrid.IndexAt(HorzPosition() + X, VertPosition() + Y);
        const bool Inside = Index >= 0 && Index < Count() && [&] {
            const TRect R = fThumbs[static_cast<std::size_t>(Index)]->BoundsRect();
            // X and Y are compared in view coordinates, like the bounds. The edges do not count,
            // so a click there or in a gap clears the selection.
            return X > R.Left && X < R.Right && Y > R.Top && Y < R.Bottom;
        }();
        SetSelected(Inside ? Index : -1);
    }
    inherited::MouseDown(Button, Shift, X, Y);
}

// A folder stored with a form is read when the view first shows; one set before that was read already.
void TKitThumbView::Paint() {
    if (!fPainted) {
        fPainted = true;
        if (!fScanned)
            SetDirectory(fDirectory);
    }
    // Resumes a filling that FillStep paused while the view was hidden.
    if (Filling())
        fFillTimer->SetEnabled(true);
    inherited::Paint();
}

void TKitThumbView::Dispatch(TMessage& Message) {
    if (Message.Msg == WM_GETDLGCODE) {
        // Without this answer a dialog would use the arrow keys to move the focus, and KeyDown
        // would not get them.
        Message.Result = DLGC_WANTARROWS | DLGC_WANTALLKEYS;
        return;
    }
    inherited::Dispatch(Message);
}

// Entries that name a setter run its checks and relayout, while those such as ThumbColor write the
// field directly and show only on thumbnails made afterwards. Count has a getter alone.
QUILL_PUBLISHED(TKitThumbView, Property("Directory", &TKitThumbView::Directory, &TKitThumbView::SetDirectory),
                Property("Filter", &TKitThumbView::Filter, &TKitThumbView::SetFilter),
                Property("Sorted", &TKitThumbView::Sorted, &TKitThumbView::SetSorted),
                Property("Size", &TKitThumbView::Size, &TKitThumbView::SetSize, "TPercent"),
                Property("MaxWidth", &TKitThumbView::MaxWidth, &TKitThumbView::SetMaxWidth),
                Property("MaxHeight", &TKitThumbView::MaxHeight, &TKitThumbView::SetMaxHeight),
                Property("ThumbGap", &TKitThumbView::ThumbGap, &TKitThumbView::SetThumbGap),
                Property("ScrollMode", &TKitThumbView::ScrollMode, &TKitThumbView::SetScrollMode),
                Property("AlignView", &TKitThumbView::AlignView, &TKitThumbView::SetAlignView),
                Property("Selected", &TKitThumbView::Selected, &TKitThumbView::SetSelected),
                Property("SelectedFile", &TKitThumbView::SelectedFile, &TKitThumbView::SetSelectedFile),
                Property("Count", &TKitThumbView::Count),
                Property("AutoScrolling", &TKitThumbView::AutoScrolling, &TKitThumbView::AutoScrolling),
                Property("AutoHandleKeyb", &TKitThumbView::AutoHandleKeyb, &TKitThumbView::AutoHandleKeyb),
                Property("MinMemory", &TKitThumbView::MinMemory, &TKitThumbView::MinMemory),
                Property("AsButtons", &TKitThumbView::AsButtons, &TKitThumbView::AsButtons),
                Property("TitlePlacement", &TKitThumbView::TitlePlacement, &TKitThumbView::TitlePlacement),
                Property("ThumbColor", &TKitThumbView::ThumbColor, &TKitThumbView::ThumbColor, "TColor"),
                Property("ShowShadow", &TKitThumbView::ShowShadow, &TKitThumbView::ShowShadow),
                Property("ShadowColor", &TKitThumbView::ShadowColor, &TKitThumbView::ShadowColor, "TColor"),
                Property("OnChange", &TKitThumbView::OnChange),
                Property("OnStartScanning", &TKitThumbView::OnStartScanning),
                Property("OnScanProgress", &TKitThumbView::OnScanProgress),
                Property("OnStopScanning", &TKitThumbView::OnStopScanning),
                Property("OnInvalidImage", &TKitThumbView::OnInvalidImage),
                Property("OnGetTitle", &TKitThumbView::OnGetTitle));
