// The editor's data model: construction and destruction, the objects it owns and the handlers it gives
// them, property writers, attaching a highlighter, and the published properties.
#include "editor/SrcEdit.h"

#include "platform/win/ShellLibrary.h"

namespace {

// The upper limit SetTabWidth holds its value to; the lower one is 1.
constexpr int MaxTabWidth = 256;
constexpr unsigned ScrollTimerInterval = 100;

} // namespace

// --- Lifecycle ------------------------------------------------------------------------------------------

TCustomSrcEdit::TCustomSrcEdit(TComponent* AOwner)
    : TCustomControl(AOwner), fLines(std::make_unique<TSrcEditStringList>()), fCaret(*fLines), fRescanner(*fLines),
      fUndoEngine(*this, fOptions, [this] { CommandProcessor(ecLineBreak, '\r', nullptr); }),
      fInterpreter(*this, *fLines, fCaret, fOptions) {
    fLines->OnLineAdded = {this, &TCustomSrcEdit::ListLineAdded};
    fLines->OnLinesAdded = {this, &TCustomSrcEdit::ListLinesAdded};
    fLines->OnChange = {this, &TCustomSrcEdit::LinesChanged};
    fLines->OnChanging = {this, &TCustomSrcEdit::LinesChanging};
    fLines->OnLinesCleared = {this, &TCustomSrcEdit::ListCleared};
    fLines->OnLineDeleted = {this, &TCustomSrcEdit::ListLineDeleted};
    fLines->OnLineInserted = {this, &TCustomSrcEdit::ListLineInserted};
    fLines->OnLinePut = {this, &TCustomSrcEdit::ListLinePut};
    fDefaultFont = std::make_unique<TFont>();

    fSelectedColor = std::make_unique<TSrcSelectedColor>();
    fSelectedColor->OnChange = {this, &TCustomSrcEdit::SelectedColorChanged};
    fBookMarkOptions = std::make_unique<TSrcBookMarkOpt>(this);
    fBookMarkOptions->OnChange = {this, &TCustomSrcEdit::BookMarkOptionsChanged};
    fGutter = std::make_unique<TSrcGutter>();
    fGutter->OnChange = {this, &TCustomSrcEdit::GutterChanged};
    // Both widths are set directly for the new gutter. The text starts TextMargin pixels to its
    // right: a gutter 30 pixels wide puts display column 1 at 32.
    fGutterWidth = fGutter->Width();
    fTextOffset = fGutterWidth + TextMargin;

    fControlStyle += TControlStyle{csOpaque, csSetCaption};
    SetBounds(Left(), Top(), 200, 150);
    SetCursor(crIBeam);
    SetColor(clWindow);

    // The font gets its name, size and character set before the text drawer and the control
    // receive it, so that neither starts from a half-described font.
    fDefaultFont->SetName("Courier New");
    fDefaultFont->SetSize(10);
    fDefaultFont->SetCharset(DEFAULT_CHARSET);
    fTextDrawer = std::make_unique<TTextDrawer>(TFontStyles{fsBold}, fDefaultFont.get());
    SetFont(fDefaultFont.get()); // the font's change message runs FontChanged
    // Turned off after the font and colour are set, so that the parent's font and colour do not
    // take the place of the editor's own.
    SetParentFont(false);
    SetParentColor(false);
    SetTabStop(true);

    fFocusControls = std::make_unique<TList>();
    fKbdHandler = std::make_unique<TSrcEditKbdHandler>(OnKeyDown, OnKeyPress);
    fKeystrokes = std::make_unique<TSrcEditKeyStrokes>(this);
    fMarks = std::make_unique<TSrcEditMarkList>(this);
    fMarks->OnChange = {this, &TCustomSrcEdit::MarksChanged};
    // A virtual call inside a constructor runs this class's version, so an override in a derived
    // class has no effect here. It needs fKeystrokes, created above.
    SetDefaultKeystrokes();
    // The line list keeps a tab width of its own, which must equal fTabWidth; SetTabWidth writes
    // both for the same reason.
    fLines->SetTabWidth(fTabWidth);

    // Runs only while a selection is dragged outside the text.
    fScrollTimer = new TTimer(this);
    // Off until a drag needs it; the interval and the handler are set while it cannot tick.
    fScrollTimer->SetEnabled(false);
    fScrollTimer->SetInterval(ScrollTimerInterval);
    fScrollTimer->OnTimer = {this, &TCustomSrcEdit::ScrollTimerTick};
}

TCustomSrcEdit::~TCustomSrcEdit() {
    // Marked first, so that detaching the highlighter neither rescans nor touches the window: an editor that
    // is not deleted (one on the stack) gets here before its base classes mark it.
    Destroying();
    // The highlighter is not owned and may live longer than the editor. Without this its change
    // event would still call HighlighterChanged on the destroyed object.
    SetHighlighter(nullptr);
    // The timer goes before the parts below, so that no tick runs ScrollTimerTick on an editor
    // that is half taken apart.
    delete fScrollTimer;
    fScrollTimer = nullptr;
    fMarks.reset();
    fBookMarkOptions.reset();
    fKeystrokes.reset();
    fKbdHandler.reset();
    fFocusControls.reset();
    fSelectedColor.reset();
    fGutter.reset();
    // The drawer was built on fDefaultFont's pointer, so it goes before the font.
    fTextDrawer.reset();
    fDefaultFont.reset();
    // The line list goes last; none of its handlers may run into the parts freed above.
    fLines->OnLineAdded = nullptr;
    fLines->OnLinesAdded = nullptr;
    fLines->OnChange = nullptr;
    fLines->OnChanging = nullptr;
    fLines->OnLinesCleared = nullptr;
    fLines->OnLineDeleted = nullptr;
    fLines->OnLineInserted = nullptr;
    fLines->OnLinePut = nullptr;
    // fCaret, fRescanner and fInterpreter were built on this list but are destroyed only after
    // this body ends, so their destructors must not use the lines.
    fLines.reset();
}

// Once the properties are read from a form, the gutter's handler is called by hand and the scroll
// bars are brought up to date with the values as loaded. The inherited call comes first, so that
// the control counts as loaded by then.
void TCustomSrcEdit::Loaded() {
    TCustomControl::Loaded();
    GutterChanged(this);
    UpdateScrollBars();
}

// Turns the border and scroll bar properties into window styles. They take effect only when a
// window is created, which is why SetBorderStyle and SetScrollBars recreate an existing one.
void TCustomSrcEdit::CreateParams(TCreateParams& Params) {
    TCustomControl::CreateParams(Params);
    // With these class styles Windows would repaint the whole client area on every change of size.
    Params.WindowClass.style &= ~static_cast<UINT>(CS_HREDRAW | CS_VREDRAW);
    Params.Style |= WS_CLIPCHILDREN;
    if (fBorderStyle == bsSingle)
        Params.Style |= WS_BORDER;
    // With eoHideShowScrollbars set, the window is created without the scroll bar styles, whatever
    // fScrollBars says.
    if (!fOptions.Contains(eoHideShowScrollbars)) {
        if (fScrollBars == ssHorizontal || fScrollBars == ssBoth)
            Params.Style |= WS_HSCROLL;
        if (fScrollBars == ssVertical || fScrollBars == ssBoth)
            Params.Style |= WS_VSCROLL;
    }
    if (fBorderStyle == bsSingle) {
        // New-style controls draw the sunken edge instead of the flat border.
        Params.Style &= ~static_cast<DWORD>(WS_BORDER);
        Params.ExStyle |= WS_EX_CLIENTEDGE;
    }
}

void TCustomSrcEdit::SetDefaultKeystrokes() {
    fKeystrokes->ResetDefaults();
}

// --- Handlers of the owned settings objects ------------------------------------------------------------

void TCustomSrcEdit::SelectedColorChanged(TObject*) {
    Invalidate();
}

// Only the gutter is repainted, not the text beside it; MarksChanged does the same.
void TCustomSrcEdit::BookMarkOptionsChanged(TObject*) {
    InvalidateGutter();
}

void TCustomSrcEdit::MarksChanged(TObject*) {
    InvalidateGutter();
}

// --- Property writers -----------------------------------------------------------------------------------

void TCustomSrcEdit::SetOptions(TSrcEditorOptions Value) {
    if (Value == fOptions)
        return;
    // Both comparisons need the old options, so they are made before fOptions is overwritten;
    // their results are used after it, when the new options are in force.
    const bool DropChanged = Value.Contains(eoDropFiles) != fOptions.Contains(eoDropFiles);
    const bool NoCaretChanged = Value.Contains(eoNoCaret) != fOptions.Contains(eoNoCaret);
    if (!fOptions.Contains(eoScrollPastEol))
        SetLeftChar(fLeftChar);
    if (!fOptions.Contains(eoScrollPastEof))
        SetTopLine(fTopLine);
    fOptions = Value;
    // Sends the caret's own column through SetCaretXY again, now under the new options, because a
    // caret standing past the end of its line may no longer be allowed there.
    if (!fOptions.Contains(eoScrollPastEol))
        SetCaretX(CaretX());
    // Accepting dropped files is a setting of the window, so there is nothing to switch without a
    // handle; in the form designer the editor leaves it alone.
    if (DropChanged && !ComponentState().Contains(csDesigning) && HandleAllocated())
        AcceptDroppedFiles(fHandle, fOptions.Contains(eoDropFiles));
    if (NoCaretChanged)
        CaretViewMoved();
    // fShowSpecialChars is a copy of the option flag. Comparing the two limits the repaint to a
    // real change of that flag.
    if (fOptions.Contains(eoShowSpecialChars) != fShowSpecialChars) {
        fShowSpecialChars = fOptions.Contains(eoShowSpecialChars);
        Invalidate();
    }
}

// Changes one flag in a copy and hands the whole set to SetOptions. Writing the flag into fOptions
// directly would make SetOptions see no change and skip the caret, drop and repaint steps that go
// with it.
void TCustomSrcEdit::SetOptionFlag(TSrcEditorOption Flag, bool Value) {
    if (fOptions.Contains(Flag) == Value)
        return;
    TSrcEditorOptions NewOptions = fOptions;
    if (Value)
        NewOptions.Include(Flag);
    else
        NewOptions.Exclude(Flag);
    SetOptions(NewOptions);
}

void TCustomSrcEdit::SetBorderStyle(TFormBorderStyle Value) {
    if (fBorderStyle == Value)
        return;
    fBorderStyle = Value;
    // Without a window the stored value is enough: CreateParams reads it when one is created.
    if (HandleAllocated())
        RecreateWnd();
}

void TCustomSrcEdit::SetExtraLineSpacing(int Value) {
    if (fExtraLineSpacing == Value)
        return;
    fExtraLineSpacing = Value;
    // A plain repaint would not do, since the spacing changes the height of the lines; it takes
    // the same path as a new font.
    FontChanged();
}

void TCustomSrcEdit::SetHideSelection(bool Value) {
    if (fHideSelection == Value)
        return;
    fHideSelection = Value;
    Invalidate();
}

// Writes the field alone, while ReadOnly() asks the virtual GetReadOnly, so a derived class can
// report another state than the one stored here.
void TCustomSrcEdit::SetReadOnly(bool Value) {
    if (fReadOnly == Value)
        return;
    fReadOnly = Value;
    StatusChanged({scReadOnly});
}

void TCustomSrcEdit::SetRightEdge(int Value) {
    if (fRightEdge == Value)
        return;
    fRightEdge = Value;
    // The whole window is repainted because the edge line disappears from one column and appears
    // at another.
    Invalidate();
}

void TCustomSrcEdit::SetRightEdgeColor(TColor Value) {
    if (fRightEdgeColor == Value)
        return;
    fRightEdgeColor = Value;
    if (!HandleAllocated())
        return;
    // Only the strip around the edge line changes colour. With fRightEdge 80, fCharWidth 8 and
    // fTextOffset 32, X is 672 and the rectangle runs from 671 to 673; its right side is
    // exclusive, so pixels 671 and 672 are repainted.
    const int X = fRightEdge * fCharWidth + fTextOffset;
    const RECT R{X - 1, 0, X + 1, ClientHeight()};
    ::InvalidateRect(fHandle, &R, FALSE);
}

void TCustomSrcEdit::SetScrollBars(TScrollStyle Value) {
    if (fScrollBars == Value)
        return;
    fScrollBars = Value;
    // The bars are window styles set in CreateParams, so a change needs a new window before
    // UpdateScrollBars can fill them in.
    if (HandleAllocated())
        RecreateWnd();
    UpdateScrollBars();
    Invalidate();
}

void TCustomSrcEdit::SetTabWidth(int Value) {
    // Limited before the comparison, so that 0 becomes 1 and 1000 becomes 256, and setting 1000 a
    // second time does nothing.
    Value = MinMax(Value, 1, MaxTabWidth);
    if (fTabWidth == Value)
        return;
    fTabWidth = Value;
    fLines->SetTabWidth(Value);
    Invalidate();
}

// The editor keeps its own list and fills it from Value, whose pointer it does not store. Null
// leaves the editor with no key bindings at all, not with the default ones.
void TCustomSrcEdit::SetKeystrokes(TSrcEditKeyStrokes* Value) {
    if (Value)
        fKeystrokes->Assign(Value);
    else
        fKeystrokes->Clear();
}

void TCustomSrcEdit::SetKeepCaretOnFocusLoss(bool Value) {
    if (fKeepCaretOnFocusLoss == Value)
        return;
    fKeepCaretOnFocusLoss = Value;
    // A focused editor shows its caret whatever this property says, so the new value matters there
    // only when the focus leaves. Without the focus the caret has to be created or dropped at
    // once.
    if (ComponentState().Contains(csDestroying) || Focused())
        return;
    if (Value)
        InitializeCaret();
    else if (HandleAllocated())
        DropCaret();
}

// --- The highlighter ----------------------------------------------------------------------------------

void TCustomSrcEdit::AttachHighlighter(TSrcCustomHighlighter* Value) {
    // The editor and the rescanner each hold the pointer. They must change together, or ranges
    // would be scanned with another highlighter than the one the editor paints with.
    fHighlighter = Value;
    fRescanner.SetHighlighter(Value);
}

// Lets go of the old highlighter, takes on the new one, and then rebuilds what depended on the
// old: the cell size, the stored ranges and the window metrics. Value may be null, which leaves
// the text without highlighting.
void TCustomSrcEdit::SetHighlighter(TSrcCustomHighlighter* Value) {
    if (Value == fHighlighter)
        return;
    // Events are equal when they name the same method of the same object, so the value built here
    // also finds the hook made by an earlier call.
    const TNotifyEvent Hook{this, &TCustomSrcEdit::HighlighterChanged};
    if (fHighlighter) {
        fHighlighter->UnhookAttrChangeEvent(Hook);
        fHighlighter->RemoveFreeNotification(this);
    }
    if (Value) {
        Value->HookAttrChangeEvent(Hook);
        // Asks to be told when the highlighter is freed, so that the editor can drop its pointer
        // when the highlighter goes first. RemoveFreeNotification above takes back the same
        // request for the old one.
        Value->FreeNotification(this);
    }
    AttachHighlighter(Value);
    // The destructor's call ends here: the links are cut, and nothing is measured, rescanned or
    // repainted.
    if (ComponentState().Contains(csDestroying))
        return;
    RecalcCellSize();
    {
        // The end of the update reports status changes; under the lock they are reported by its end, where
        // a failing handler's error can pass.
        TSrcPaintLock Lock(*this);
        // Declared after Lock and so destroyed before it: the list's update ends while painting is
        // still locked. Swapping the two declarations would end it after the unlock.
        TStringsUpdate Update(*fLines);
        // Runs for a null Value too, so that no ranges of the former highlighter stay behind in
        // the lines.
        RescanAllRanges();
    }
    UpdateWindowMetrics(true);
}

// A changed attribute alters how tokens look, not where ranges begin and end, so the cells are
// measured and the window repainted without a rescan.
void TCustomSrcEdit::HighlighterChanged(TObject*) {
    RecalcCellSize();
    UpdateWindowMetrics(true);
    Invalidate();
}

// --- Published properties -------------------------------------------------------------------------------

// The class library publishes nothing of its controls yet; these are the names the editor's inherited
// properties need.
QUILL_ENUM(TAlign, "alNone", "alTop", "alBottom", "alLeft", "alRight", "alClient");
// The names stand in the order of the enumerators, as in the lists of the header.
QUILL_ENUM(TAnchorKind, "akLeft", "akTop", "akRight", "akBottom");

// Writing a property through this table runs the same setter as a call from code, with its limits
// and side effects. BookMarkOptions and SelectedColor have no writer: they hand out the editor's
// own object, which is changed in place and reports back through the OnChange handler the
// constructor gave it. Gutter and Keystrokes do have writers, but these copy into the owned object
// instead of replacing it. Sets and colours are given their type name as text.
QUILL_PUBLISHED(TSrcEdit,
                // Inherited from the control classes (Name and Tag come with the component).
                Property("Align", &TSrcEdit::Align, &TSrcEdit::SetAlign),
                Property("Anchors", &TSrcEdit::Anchors, &TSrcEdit::SetAnchors, "TAnchors"),
                Property("Color", &TSrcEdit::Color, &TSrcEdit::SetColor, "TColor"),
                Property("Enabled", &TSrcEdit::Enabled, &TSrcEdit::SetEnabled),
                Property("Font", &TSrcEdit::Font, &TSrcEdit::SetFont),
                Property("Height", &TSrcEdit::Height, &TSrcEdit::SetHeight),
                Property("ParentColor", &TSrcEdit::ParentColor, &TSrcEdit::SetParentColor),
                Property("ParentFont", &TSrcEdit::ParentFont, &TSrcEdit::SetParentFont),
                Property("ParentShowHint", &TSrcEdit::ParentShowHint, &TSrcEdit::SetParentShowHint),
                Property("PopupMenu", &TSrcEdit::PopupMenu, &TSrcEdit::SetPopupMenu),
                Property("ShowHint", &TSrcEdit::ShowHint, &TSrcEdit::SetShowHint),
                Property("TabOrder", &TSrcEdit::TabOrder, &TSrcEdit::SetTabOrder),
                Property("TabStop", &TSrcEdit::TabStop, &TSrcEdit::SetTabStop),
                Property("Visible", &TSrcEdit::Visible, &TSrcEdit::SetVisible),
                Property("Width", &TSrcEdit::Width, &TSrcEdit::SetWidth), Property("OnClick", &TSrcEdit::OnClick),
                Property("OnDblClick", &TSrcEdit::OnDblClick), Property("OnDragDrop", &TSrcEdit::OnDragDrop),
                Property("OnDragOver", &TSrcEdit::OnDragOver), Property("OnEndDrag", &TSrcEdit::OnEndDrag),
                Property("OnEnter", &TSrcEdit::OnEnter), Property("OnExit", &TSrcEdit::OnExit),
                Property("OnKeyDown", &TSrcEdit::OnKeyDown), Property("OnKeyPress", &TSrcEdit::OnKeyPress),
                Property("OnKeyUp", &TSrcEdit::OnKeyUp), Property("OnMouseDown", &TSrcEdit::OnMouseDown),
                Property("OnMouseMove", &TSrcEdit::OnMouseMove), Property("OnMouseUp", &TSrcEdit::OnMouseUp),
                Property("OnStartDrag", &TSrcEdit::OnStartDrag),
                // The editor's own.
                Property("BookMarkOptions", &TSrcEdit::BookMarkOptions),
                Property("ExtraLineSpacing", &TSrcEdit::ExtraLineSpacing, &TSrcEdit::SetExtraLineSpacing),
                Property("Gutter", &TSrcEdit::Gutter, &TSrcEdit::SetGutter),
                Property("HideSelection", &TSrcEdit::HideSelection, &TSrcEdit::SetHideSelection),
                Property("Highlighter", &TSrcEdit::Highlighter, &TSrcEdit::SetHighlighter),
                Property("InsertCaret", &TSrcEdit::InsertCaret, &TSrcEdit::SetInsertCaret),
                Property("InsertMode", &TSrcEdit::InsertMode, &TSrcEdit::SetInsertMode),
                Property("Keystrokes", &TSrcEdit::Keystrokes, &TSrcEdit::SetKeystrokes),
                Property("Lines", &TSrcEdit::Lines, &TSrcEdit::SetLines),
                Property("MaxLeftChar", &TSrcEdit::MaxLeftChar, &TSrcEdit::SetMaxLeftChar),
                Property("MaxUndo", &TSrcEdit::MaxUndo, &TSrcEdit::SetMaxUndo),
                Property("Options", &TSrcEdit::Options, &TSrcEdit::SetOptions, "TSrcEditorOptions"),
                Property("OverwriteCaret", &TSrcEdit::OverwriteCaret, &TSrcEdit::SetOverwriteCaret),
                Property("ReadOnly", &TSrcEdit::ReadOnly, &TSrcEdit::SetReadOnly),
                Property("RightEdge", &TSrcEdit::RightEdge, &TSrcEdit::SetRightEdge),
                Property("RightEdgeColor", &TSrcEdit::RightEdgeColor, &TSrcEdit::SetRightEdgeColor, "TColor"),
                Property("ScrollBars", &TSrcEdit::ScrollBars, &TSrcEdit::SetScrollBars),
                Property("ScrollHintColor", &TSrcEdit::ScrollHintColor, &TSrcEdit::SetScrollHintColor, "TColor"),
                Property("ScrollHintFormat", &TSrcEdit::ScrollHintFormat, &TSrcEdit::SetScrollHintFormat),
                Property("SelectedColor", &TSrcEdit::SelectedColor),
                Property("SelectionMode", &TSrcEdit::SelectionMode, &TSrcEdit::SetSelectionMode),
                Property("TabWidth", &TSrcEdit::TabWidth, &TSrcEdit::SetTabWidth),
                Property("WantTabs", &TSrcEdit::WantTabs, &TSrcEdit::SetWantTabs),
                Property("OnChange", &TSrcEdit::OnChange), Property("OnClearBookmark", &TSrcEdit::OnClearBookmark),
                Property("OnCommandProcessed", &TSrcEdit::OnCommandProcessed),
                Property("OnContextHelp", &TSrcEdit::OnContextHelp), Property("OnDropFiles", &TSrcEdit::OnDropFiles),
                Property("OnGutterClick", &TSrcEdit::OnGutterClick), Property("OnPaint", &TSrcEdit::OnPaint),
                Property("OnPaintTransient", &TSrcEdit::OnPaintTransient),
                Property("OnPlaceBookmark", &TSrcEdit::OnPlaceBookmark),
                Property("OnProcessCommand", &TSrcEdit::OnProcessCommand),
                Property("OnProcessUserCommand", &TSrcEdit::OnProcessUserCommand),
                Property("OnReplaceText", &TSrcEdit::OnReplaceText),
                Property("OnSearchEngineOverride", &TSrcEdit::OnSearchEngineOverride),
                Property("OnSpecialLineColors", &TSrcEdit::OnSpecialLineColors),
                Property("OnStatusChange", &TSrcEdit::OnStatusChange));
