// The editor's window messages that are not input proper (scrolling, focus, size, cursor, wheel, dropped
// files, the font), the double click, and dragged text. Messages reach every part of the editor, so this file
// comes last: nothing else in the editor calls into it.
#include "editor/SrcEdit.h"
#include "platform/win/ShellLibrary.h"

#include <shellapi.h>

#include <cmath>
#include <cstdio>

namespace {

constexpr TSrcEditorCommand FocusGainedCommand = 700;
constexpr TSrcEditorCommand FocusLostCommand = 701;
constexpr int ScrollHintMaxWidth = 200;
constexpr int ScrollHintRightGap = 4;
constexpr int ScrollHintTop = 10;
constexpr const char* TopLineHintFormat = "Top Line: %d";
constexpr const char* TopToBottomHintFormat = "%d - %d";
constexpr UINT WheelPageScroll = 0xFFFFFFFF;

AnsiString FormatHint(const char* Format, int A, int B = 0) {
    char Buffer[64];
    std::snprintf(Buffer, sizeof Buffer, Format, A, B);
    return Buffer;
}

// The shared hint window of every editor, owned by the application.
THintWindow* ScrollHintWindow() {
    static THintWindow* Window = new THintWindow(Application);
    return Window;
}

// A dropped file's path, read whole whatever its length.
AnsiString DroppedFileName(HDROP Drop, UINT Index) {
    const UINT Length = ::DragQueryFileA(Drop, Index, nullptr, 0);
    AnsiString Name(static_cast<std::size_t>(Length) + 1, '\0');
    const UINT Copied = ::DragQueryFileA(Drop, Index, Name.data(), Length + 1);
    Name.resize(Copied);
    return Name;
}

// Whether a font's characters all have one width, as its metrics on the screen tell.
bool IsFixedPitch(TFont* Font) {
    TEXTMETRICA Metrics{};
    if (HDC DC = ::GetDC(nullptr)) {
        HGDIOBJ Old = ::SelectObject(DC, Font->Handle());
        ::GetTextMetricsA(DC, &Metrics);
        ::SelectObject(DC, Old);
        ::ReleaseDC(nullptr, DC);
    }
    return Metrics.tmAveCharWidth == Metrics.tmMaxCharWidth;
}

bool CtrlHeld() noexcept {
    return ::GetKeyState(VK_CONTROL) < 0;
}

// The scroll position a thumb message stands for: the bar's 32-bit track position, so that ranges beyond
// what the message's 16 bits carry are read whole.
int TrackPosition(HWND Window, int Bar, const TMessage& Message) {
    SCROLLINFO Info{};
    Info.cbSize = sizeof(Info);
    Info.fMask = SIF_TRACKPOS;
    if (::GetScrollInfo(Window, Bar, &Info))
        return Info.nTrackPos;
    return static_cast<short>(HIWORD(Message.WParam));
}

// The client point under the mouse.
TPoint MouseClientPos(TControl& Control) {
    POINT CursorPos{};
    ::GetCursorPos(&CursorPos);
    return Control.ScreenToClient({CursorPos.x, CursorPos.y});
}

} // namespace

bool TCustomSrcEdit::ReplaceProportionalFont() {
    // The replacement itself is taken as it comes, so a system that lacks the default face cannot make
    // this replace the font again and again.
    const bool Replacement = Font()->Name() == fDefaultFont->Name() && Font()->Pitch() == fpFixed;
    if (Replacement || IsFixedPitch(Font()))
        return false;
    fDefaultFont->SetColor(Font()->Color());
    fDefaultFont->SetSize(Font()->Size());
    fDefaultFont->SetStyle(Font()->Style());
    fDefaultFont->SetPitch(fpFixed);
    Font()->Assign(fDefaultFont.get());
    return true;
}

void TCustomSrcEdit::CMFontChanged(TMessage& Message) {
    // Every route to a new font ends here, so a proportional one never reaches the drawer; its
    // replacement's own change message does the rest.
    if (ReplaceProportionalFont())
        return;
    TCustomControl::Dispatch(Message);
    FontChanged();
    if (fGutter->ShowLineNumbers())
        GutterChanged(this);
}

void TCustomSrcEdit::Notification(TComponent* AComponent, TOperation Operation) {
    TCustomControl::Notification(AComponent, Operation);
    if (Operation != opRemove)
        return;
    if (AComponent == fHighlighter) {
        AttachHighlighter(nullptr);
        if (!ComponentState().Contains(csDestroying)) {
            RecalcCellSize();
            UpdateWindowMetrics(true);
            Invalidate();
        }
    }
    if (fBookMarkOptions && AComponent == fBookMarkOptions->BookmarkImages()) {
        fBookMarkOptions->SetBookmarkImages(nullptr);
        InvalidateGutter();
    }
}

// --- Window ---------------------------------------------------------------------------------------------

void TCustomSrcEdit::CreateWnd() {
    TCustomControl::CreateWnd();
    // A new window shows nothing yet: no caret, nothing known to wait for a paint, no blink timer.
    fCaretDrawn = {};
    fAwaitedRect = {};
    fStateFlags -= TSrcStateFlags{sfCaretShown, sfCaretBlinking};
    if (fOptions.Contains(eoDropFiles) && !ComponentState().Contains(csDesigning))
        AcceptDroppedFiles(fHandle, true);
    // The window's size is known now: the view and the scroll bars follow it.
    UpdateWindowMetrics(false);
}

void TCustomSrcEdit::DestroyWnd() {
    if (fOptions.Contains(eoDropFiles) && !ComponentState().Contains(csDesigning))
        AcceptDroppedFiles(fHandle, false);
    // A new window may get this handle again; its bars start empty.
    fScrollBarUpdater.Forget();
    TCustomControl::DestroyWnd();
}

void TCustomSrcEdit::WndProc(TMessage& Message) {
    // Alt+Backspace would beep as an unhandled menu character.
    if (Message.Msg == WM_SYSCHAR && Message.WParam == VK_BACK && (Message.LParam & (1 << 29)) != 0)
        Message.Msg = 0;
    TCustomControl::WndProc(Message);
}

void TCustomSrcEdit::Dispatch(TMessage& Message) {
    switch (Message.Msg) {
    case WM_HSCROLL:
        return WMHScroll(Message);
    case WM_VSCROLL:
        return WMVScroll(Message);
    case WM_MOUSEWHEEL:
        return WMMouseWheel(Message);
    case WM_SETFOCUS:
        return WMSetFocus(Message);
    case WM_KILLFOCUS:
        return WMKillFocus(Message);
    case WM_SIZE:
        TCustomControl::Dispatch(Message);
        UpdateWindowMetrics(false);
        return;
    case WM_PAINT:
        return WMPaint(Message);
    case WM_ERASEBKGND:
        Message.Result = 1;
        return;
    case WM_GETDLGCODE:
        return WMGetDlgCode(Message);
    case WM_SETCURSOR:
        return WMSetCursor(Message);
    case WM_DROPFILES:
        return WMDropFiles(Message);
    case WM_IME_COMPOSITION:
        return WMImeComposition(Message);
    case WM_IME_NOTIFY:
        return WMImeNotify(Message);
    case WM_COPY:
    case WM_CUT:
    case WM_PASTE:
        return WMClipboardCommand(Message);
    case WM_CAPTURECHANGED:
        fScrollTimer->SetEnabled(false);
        break;
    case WM_CANCELMODE:
        return;
    case CM_FONTCHANGED:
        return CMFontChanged(Message);
    case WM_TIMER:
        if (Message.WParam == CaretBlinkTimerId)
            return CaretBlinkTick();
        break;
    default:
        break;
    }
    TCustomControl::Dispatch(Message);
}

void TCustomSrcEdit::WMPaint(TMessage& Message) {
    // A paint handed a device context draws without BeginPaint: the window's own paint is still to come. The
    // window's own paint takes everything that waits for it.
    if (Message.WParam == 0) {
        fAwaitedRect = {};
        fStateFlags.Include(sfWindowPaint);
    }
    const TScopeGuard PaintOver([this] { fStateFlags.Exclude(sfWindowPaint); });
    TCustomControl::Dispatch(Message);
}

void TCustomSrcEdit::WMHScroll(TMessage& Message) {
    const int Page = fOptions.Contains(eoScrollByOneLess) ? fCharsInWindow - 1 : fCharsInWindow;
    switch (LOWORD(Message.WParam)) {
    case SB_LINEUP:
        SetLeftChar(fLeftChar - 1);
        break;
    case SB_LINEDOWN:
        SetLeftChar(fLeftChar + 1);
        break;
    case SB_PAGEUP:
        SetLeftChar(fLeftChar - Page);
        break;
    case SB_PAGEDOWN:
        SetLeftChar(fLeftChar + Page);
        break;
    case SB_THUMBPOSITION:
    case SB_THUMBTRACK:
        SetLeftChar(TrackPosition(fHandle, SB_HORZ, Message));
        break;
    case SB_TOP:
        SetLeftChar(1);
        break;
    case SB_BOTTOM:
        SetLeftChar(ScrollColumns(fMaxLeftChar));
        break;
    default:
        break;
    }
    Message.Result = 0;
}

void TCustomSrcEdit::WMVScroll(TMessage& Message) {
    const int Page = fOptions.Contains(eoScrollByOneLess) ? fLinesInWindow - 1 : fLinesInWindow;
    switch (LOWORD(Message.WParam)) {
    case SB_LINEUP:
        SetTopLine(fTopLine - 1);
        break;
    case SB_LINEDOWN:
        SetTopLine(fTopLine + 1);
        break;
    case SB_PAGEUP:
        SetTopLine(fTopLine - Page);
        break;
    case SB_PAGEDOWN:
        SetTopLine(fTopLine + Page);
        break;
    case SB_THUMBPOSITION:
    case SB_THUMBTRACK:
        SetTopLine(TSrcScrollBarUpdater::LineAtThumb(ScrollView(), TrackPosition(fHandle, SB_VERT, Message)));
        if (fOptions.Contains(eoShowScrollHint))
            ShowScrollHint();
        break;
    case SB_TOP:
        SetTopLine(1);
        break;
    case SB_BOTTOM:
        SetTopLine(LineCount());
        break;
    case SB_ENDSCROLL:
        if (fOptions.Contains(eoShowScrollHint))
            ::ShowWindow(ScrollHintWindow()->Handle(), SW_HIDE);
        break;
    default:
        break;
    }
    Update();
    Message.Result = 0;
}

void TCustomSrcEdit::ShowScrollHint() {
    THintWindow* Hint = ScrollHintWindow();
    Hint->SetColor(fScrollHintColor);
    const AnsiString Text =
        fScrollHintFormat == shfTopToBottom
            ? FormatHint(TopToBottomHintFormat, fTopLine, fTopLine + Min(fLinesInWindow, LineCount() - fTopLine))
            : FormatHint(TopLineHintFormat, fTopLine);
    TRect R = Hint->CalcHintRect(ScrollHintMaxWidth, Text);
    R.Right = R.Left + Min(R.Width(), ScrollHintMaxWidth);
    const TRect Client = ClientRect();
    TPoint At{Client.Width() - R.Width() - ScrollHintRightGap, ScrollHintTop};
    if (fOptions.Contains(eoScrollHintFollows)) {
        const int Arrow = ::GetSystemMetrics(SM_CYVSCROLL);
        SCROLLINFO Info{};
        Info.cbSize = sizeof(Info);
        Info.fMask = SIF_ALL;
        ::GetScrollInfo(fHandle, SB_VERT, &Info);
        const double Fraction = Info.nMax > 0 ? static_cast<double>(Info.nTrackPos) / Info.nMax : 0.0;
        At.Y = Arrow + static_cast<int>(std::lround((Client.Height() - 2 * Arrow) * Fraction)) + R.Height() / 2;
    }
    At = ClientToScreen(At);
    Hint->ActivateHint(Bounds(At.X, At.Y, R.Width(), R.Height()), Text);
    Hint->Update();
}

void TCustomSrcEdit::WMMouseWheel(TMessage& Message) {
    Message.Result = 0;
    if (ComponentState().Contains(csDesigning))
        return;
    UINT Lines = 3;
    if ((LOWORD(Message.WParam) & MK_CONTROL) != 0 || CtrlHeld())
        Lines = static_cast<UINT>(fOptions.Contains(eoHalfPageScroll) ? fLinesInWindow >> 1 : fLinesInWindow);
    else
        ::SystemParametersInfoA(SPI_GETWHEELSCROLLLINES, 0, &Lines, 0);
    fWheelAccumulator += static_cast<short>(HIWORD(Message.WParam));
    const int Notches = fWheelAccumulator / WheelNotch;
    fWheelAccumulator %= WheelNotch;
    int Step = static_cast<int>(Lines);
    if (Lines == WheelPageScroll || Step > fLinesInWindow)
        Step = fLinesInWindow;
    SetTopLine(fTopLine - Step * Notches);
    Update();
}

void TCustomSrcEdit::WMSetFocus(TMessage& Message) {
    fStateFlags.Include(sfFocused);
    // The form learns which control has the focus.
    TCustomControl::Dispatch(Message);
    CommandProcessor(FocusGainedCommand, '\0', nullptr);
    ReadCaretBlinkTime();
    InitializeCaret();
    if (fHideSelection && SelAvail())
        Invalidate();
}

void TCustomSrcEdit::WMKillFocus(TMessage& Message) {
    fStateFlags.Exclude(sfFocused);
    TCustomControl::Dispatch(Message);
    CommandProcessor(FocusLostCommand, '\0', nullptr);
    if (fKeepCaretOnFocusLoss || ::GetFocus() == fHandle)
        return;
    DropCaret();
    if (fHideSelection && SelAvail())
        Invalidate();
}

void TCustomSrcEdit::WMGetDlgCode(TMessage& Message) {
    TCustomControl::Dispatch(Message);
    Message.Result = DLGC_WANTARROWS | DLGC_WANTCHARS;
    if (fWantTabs && !CtrlHeld())
        Message.Result |= DLGC_WANTTAB;
}

void TCustomSrcEdit::WMSetCursor(TMessage& Message) {
    if (LOWORD(Message.LParam) == HTCLIENT && fCharWidth > 0 && fLineHeight > 0) {
        const TPoint P = MouseClientPos(*this);
        const TPoint Text{(fLeftChar * fCharWidth + P.X - fGutterWidth - TextMargin) / fCharWidth,
                          P.Y / fLineHeight + fTopLine};
        const bool OverGutter = P.X < fGutterWidth;
        if (OverGutter || (fOptions.Contains(eoDragDropEditing) && IsPointInSelection(Text))) {
            ::SetCursor(Screen->Cursors(OverGutter ? fGutter->Cursor() : crDefault));
            Message.Result = 1;
            return;
        }
    }
    TCustomControl::Dispatch(Message);
}

void TCustomSrcEdit::WMDropFiles(TMessage& Message) {
    const auto Drop = reinterpret_cast<HDROP>(Message.WParam);
    const TScopeGuard Release([Drop] { ::DragFinish(Drop); });
    Message.Result = 0;
    if (!OnDropFiles)
        return;
    POINT At{};
    ::DragQueryPoint(Drop, &At);
    const UINT Count = ::DragQueryFileA(Drop, 0xFFFFFFFF, nullptr, 0);
    TStringList Files;
    for (UINT I = 0; I < Count; ++I)
        Files.Add(DroppedFileName(Drop, I));
    OnDropFiles(this, At.x, At.y, &Files);
}

// --- Double click and dragged text ----------------------------------------------------------------------

void TCustomSrcEdit::DblClick() {
    if (MouseClientPos(*this).X < fGutterWidth + TextMargin) {
        TCustomControl::DblClick();
        return;
    }
    if (!fOptions.Contains(eoNoSelection))
        SelectWordAt(CaretXY());
    TCustomControl::DblClick();
    fStateFlags.Include(sfDoubleClicked);
    SetMouseCapture(false);
}

void TCustomSrcEdit::DragOver(TObject* Source, int X, int Y, TDragState State, bool& Accept) {
    TCustomControl::DragOver(Source, X, Y, State, Accept);
    if (!Is<TCustomSrcEdit>(Source) || ReadOnly())
        return;
    Accept = true;
    SetDragCursor(CtrlHeld() ? crMultiDrag : crDrag);
    if (State == dsDragLeave)
        CaretFromPixel(fMouseDownX, fMouseDownY);
    else
        CaretFromPixel(X, Y);
}

void TCustomSrcEdit::DragDrop(TObject* Source, int X, int Y) {
    auto* SourceEdit = As<TCustomSrcEdit>(Source);
    if (ReadOnly() || !SourceEdit || !SourceEdit->SelAvail()) {
        TCustomControl::DragDrop(Source, X, Y);
        return;
    }
    TSrcPaintLock Lock(*this);
    TCustomControl::DragDrop(Source, X, Y);
    CaretFromPixel(X, Y);
    TPoint Drop = CaretXY();
    bool Move = false;
    bool After = false;
    if (SourceEdit == this) {
        Move = !CtrlHeld();
        After = PositionBefore(GetBlockEnd(), Drop);
        if (!After && !PositionBefore(Drop, GetBlockBegin()))
            return; // onto the selection itself
    } else {
        Move = ::GetKeyState(VK_SHIFT) < 0;
    }
    TSrcUndoBlock Block(*UndoList());
    const AnsiString Text = SourceEdit->SelText();
    if (Move)
        MoveDroppedSelection(SourceEdit, Drop, After);
    InsertDroppedText(SourceEdit, Drop, Text);
}

// Removes the dragged selection from its editor; a drop after it in this editor moves up and left by what
// was removed before it.
void TCustomSrcEdit::MoveDroppedSelection(TCustomSrcEdit* Source, TPoint& Drop, bool After) {
    if (Source != this) {
        Source->SetSelText(AnsiString());
        return;
    }
    const TPoint BB = GetBlockBegin();
    const TPoint BE = GetBlockEnd();
    const int Left = Min(BlockBegin().X, BlockEnd().X);
    const int Right = Max(BlockBegin().X, BlockEnd().X);
    const int LinesBefore = LineCount();
    RemoveSelectionRecorded();
    if (!After)
        return;
    switch (SelectionMode()) {
    case smNormal:
        // The rest of the last selected line now continues the first one at BB.X.
        if (Drop.Y == BE.Y)
            Drop.X -= BE.X - BB.X;
        Drop.Y -= BE.Y - BB.Y;
        break;
    case smLine:
        Drop.Y -= LinesBefore - LineCount();
        break;
    case smColumn:
        // A block leaves its lines where they are; only what followed it on its last line moves left.
        if (Drop.Y == BE.Y && Drop.X >= Right)
            Drop.X -= Right - Left;
        break;
    }
}

void TCustomSrcEdit::InsertDroppedText(TCustomSrcEdit* Source, TPoint Drop, const AnsiString& Text) {
    {
        const TValueScope PastEol(fOptions, fOptions + TSrcEditorOptions{eoScrollPastEol});
        SetCaretXY(Drop);
        SetBlockBegin(Drop);
        ReplaceSelectionRecorded(SelectionMode(), Text,
                                 {crDeleteSelection, Source == this ? crDragDropInsert : crInsert});
    }
    SetBlockEnd(CaretXY());
    CommandProcessor(ecSelGotoXY, '\0', &Drop);
}
