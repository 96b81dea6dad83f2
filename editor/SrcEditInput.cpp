// Keys, characters, input-method text and the mouse turned into editor commands and caret and selection
// changes: a bound key runs its command and swallows its character, an unbound one lets the character
// through as ecChar; a left press places the caret and starts a selection that follows the pointer, with a
// timer that scrolls while the pointer is outside the text; Shift extends, and a press on the selection may
// start dragging it; presses in the gutter are reported.
#include "editor/SrcEdit.h"
#include "editor/SrcEditInputProcs.h"

#include <imm.h>

#include <cstdlib>

namespace {

bool ShiftHeld() noexcept {
    return ::GetKeyState(VK_SHIFT) < 0;
}

// The input context of a window for a scope.
class TImeContext {
public:
    explicit TImeContext(HWND Window) noexcept : fWindow(Window), fContext(::ImmGetContext(Window)) {}
    ~TImeContext() {
        if (fContext)
            ::ImmReleaseContext(fWindow, fContext);
    }
    TImeContext(const TImeContext&) = delete;
    TImeContext& operator=(const TImeContext&) = delete;
    HIMC Handle() const noexcept { return fContext; }

private:
    HWND fWindow;
    HIMC fContext;
};

} // namespace

// --- Keys -----------------------------------------------------------------------------------------------

void TCustomSrcEdit::KeyDown(unsigned short& Key, TShiftState Shift) {
    fKbdHandler->ExecuteKeyDown(this, Key, Shift);
    void* Data = nullptr;
    const TScopeGuard ReleaseData([&Data] { delete static_cast<TPoint*>(Data); });
    const TSrcEditorCommand Command = KeyToCommand(Key, Shift, Data);
    if (Command == ecNone) {
        fStateFlags.Exclude(sfSkipNextChar);
        return;
    }
    Key = 0;
    fStateFlags.Include(sfSkipNextChar);
    CommandProcessor(Command, '\0', Data);
}

void TCustomSrcEdit::KeyPress(char& Key) {
    if (fImeSkipCount > 0) {
        --fImeSkipCount;
        return;
    }
    if (fStateFlags.Contains(sfSkipNextChar)) {
        fStateFlags.Exclude(sfSkipNextChar);
        return;
    }
    fKbdHandler->ExecuteKeyPress(this, Key);
    CommandProcessor(ecChar, Key, nullptr);
}

// --- Input method ---------------------------------------------------------------------------------------

void TCustomSrcEdit::WMImeComposition(TMessage& Message) {
    if ((Message.LParam & GCS_RESULTSTR) != 0) {
        const TImeContext Context(fHandle);
        if (HIMC Himc = Context.Handle()) {
            const LONG Length = ::ImmGetCompositionStringA(Himc, GCS_RESULTSTR, nullptr, 0);
            const AnsiString Text = ComposedResultText(Length, [Himc](char* Buffer, long Size) {
                return ::ImmGetCompositionStringA(Himc, GCS_RESULTSTR, Buffer, static_cast<DWORD>(Size));
            });
            fImeSkipCount = static_cast<int>(Text.size());
            if (!Text.empty())
                CommandProcessor(ecImeStr, '\0', const_cast<char*>(Text.c_str()));
        }
    }
    // The default handler sends the composed bytes as character messages, which KeyPress swallows.
    TCustomControl::Dispatch(Message);
}

void TCustomSrcEdit::WMImeNotify(TMessage& Message) {
    if (Message.WParam == IMN_SETOPENSTATUS) {
        const TImeContext Context(fHandle);
        if (Context.Handle()) {
            LOGFONTA Font{};
            ::GetObjectA(this->Font()->Handle(), sizeof(Font), &Font);
            ::ImmSetCompositionFontA(Context.Handle(), &Font);
        }
    }
    TCustomControl::Dispatch(Message);
}

// --- Mouse ----------------------------------------------------------------------------------------------

void TCustomSrcEdit::MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) {
    const bool RightMovesCaret = fOptions.Contains(eoRightMouseMovesCursor);
    if (Button == mbRight && RightMovesCaret && SelAvail() && !IsPointInSelection(PixelToTextPos(X, Y))) {
        fCaret.PlaceBlock(BlockBegin(), BlockBegin());
        InvalidateLines(-1, -1);
    }
    const TPoint OldAnchor = BlockBegin();
    if (Button != mbLeft && SelAvail())
        return;
    bool WasSelected = false;
    if (Button == mbLeft) {
        if (Shift.Contains(ssDouble))
            return;
        if (SelAvail()) {
            WasSelected = true;
            // Where the caret goes back to when a drag of the selection leaves the window.
            fMouseDownX = X;
            fMouseDownY = Y;
        }
    }
    TCustomControl::MouseDown(Button, Shift, X, Y);
    if (Button == mbLeft || (Button == mbRight && RightMovesCaret))
        CaretFromPixel(X, Y);
    bool MayDrag = false;
    if (Button == mbLeft) {
        SetMouseCapture(true);
        fSelectingMousePos = {X, Y};
        fStateFlags.Exclude(sfDragPending);
        MayDrag = WasSelected && fOptions.Contains(eoDragDropEditing) && X >= fGutterWidth + TextMargin &&
                  SelectionMode() == smNormal && IsPointInSelection(CaretXY());
        if (MayDrag) {
            fStateFlags.Include(sfDragPending);
        } else {
            TPoint Target = CaretXY();
            CommandProcessor(ecGotoXY, '\0', &Target);
        }
    }
    if (!MayDrag && !fStateFlags.Contains(sfDoubleClicked)) {
        if (Shift.Contains(ssShift)) {
            fCaret.PlaceBlock(OldAnchor, OldAnchor);
            SetBlockEnd(CaretXY());
        } else {
            SetBlockBegin(CaretXY());
            if (fOptions.Contains(eoAltSetsColumnMode) && SelectionMode() != smLine)
                SetSelectionMode(Shift.Contains(ssAlt) ? smColumn : smNormal);
        }
    }
    if (X < fGutterWidth)
        fStateFlags.Include(sfGutterDown);
    // Keys go where the user clicked, also when the window was made active some other way.
    if (!Focused() && CanFocus())
        SetFocus();
}

void TCustomSrcEdit::MouseMove(TShiftState Shift, int X, int Y) {
    TCustomControl::MouseMove(Shift, X, Y);
    if (!MouseCapture())
        return;
    if (fStateFlags.Contains(sfDragPending)) {
        if (std::abs(fMouseDownX - X) >= ::GetSystemMetrics(SM_CXDRAG) ||
            std::abs(fMouseDownY - Y) >= ::GetSystemMetrics(SM_CYDRAG)) {
            fStateFlags.Exclude(sfDragPending);
            BeginDrag(false);
        }
        return;
    }
    if (!Shift.Contains(ssLeft))
        return;
    fSelectingMousePos = {X, Y};
    TPoint P = PixelToTextPos(X, Y);
    // Outside the text the caret keeps that coordinate; the timer scrolls instead.
    if (X < fGutterWidth || X >= ClientWidth())
        P.X = CaretX();
    if (Y < 0 || Y >= ClientHeight())
        P.Y = CaretY();
    SetCaretXY(P);
    SetBlockEnd(CaretXY());
    fScrollDeltaX = DragScrollDelta(X - fGutterWidth, fCharsInWindow * fCharWidth, fCharWidth);
    fScrollDeltaY = DragScrollDelta(Y, fLinesInWindow * fLineHeight, fLineHeight);
    fScrollTimer->SetEnabled(fScrollDeltaX != 0 || fScrollDeltaY != 0);
}

void TCustomSrcEdit::ScrollTimerTick(TObject*) {
    // The pointer is captured while selecting, so the last move reported is where it is now.
    const TPoint P = PixelToTextPos(fSelectingMousePos.X, fSelectingMousePos.Y);
    TSrcPaintLock Lock(*this);
    if (fScrollDeltaX != 0) {
        SetLeftChar(fLeftChar + fScrollDeltaX);
        const int Column = fScrollDeltaX > 0 ? fLeftChar + fCharsInWindow : fLeftChar;
        SetCaretXY({Column, P.Y});
        SetBlockEnd(CaretXY());
    }
    if (fScrollDeltaY != 0) {
        SetTopLine(fTopLine + (ShiftHeld() ? fScrollDeltaY * fLinesInWindow : fScrollDeltaY));
        const int Line = fScrollDeltaY > 0 ? fTopLine + fLinesInWindow - 1 : fTopLine;
        SetCaretXY({P.X, Line});
        SetBlockEnd(CaretXY());
    }
}

void TCustomSrcEdit::MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) {
    TCustomControl::MouseUp(Button, Shift, X, Y);
    fScrollTimer->SetEnabled(false);
    if (Button == mbRight && (Shift - TShiftState{ssRight}).Empty() && PopupMenu())
        return;
    SetMouseCapture(false);
    if (fStateFlags.Contains(sfGutterDown) && X < fGutterWidth) {
        DoOnGutterClick(X, Y);
    } else if (fStateFlags.Contains(sfDragPending) && !fStateFlags.Contains(sfDoubleClicked)) {
        // A press on the selection that never became a drag is a plain click.
        CaretFromPixel(X, Y);
        SetBlockBegin(CaretXY());
        SetBlockEnd(CaretXY());
        fStateFlags.Exclude(sfDragPending);
    }
    fStateFlags -= TSrcStateFlags{sfDoubleClicked, sfGutterDown};
}

void TCustomSrcEdit::DoOnGutterClick(int X, int Y) {
    if (!OnGutterClick)
        return;
    const int Line = PixelToTextPos(X, Y).Y;
    if (Line < 1 || Line > LineCount())
        return;
    TSrcEditMarks Marks{};
    fMarks->GetMarksForLine(Line, Marks);
    TSrcEditMark* Clicked = nullptr;
    int Offset = 0;
    for (TSrcEditMark* Mark : Marks) {
        if (!Mark)
            break;
        Offset += fBookMarkOptions->Xoffset();
        if (Offset > X) {
            Clicked = Mark;
            break;
        }
    }
    OnGutterClick(this, X, Y, Line, Clicked);
}
