// Drawn containers: panels, splitters, and notebooks with their pages.
#include "platform/core/Exceptions.h"
#include "platform/core/StringLists.h"
#include "platform/core/Strings.h"
#include "platform/win/ControlsDetail.h"
#include "platform/win/ExtCtrls.h"

#include <algorithm>

// --- TCustomPanel ------------------------------------------------------------------------------------------

namespace {

// The colour of a bevel's left and top edges (TopLeft) or of its right and bottom ones.
TColor BevelColor(TPanelBevel Bevel, bool TopLeft, TColor Face) noexcept {
    switch (Bevel) {
    case bvLowered:
        return TopLeft ? clBtnShadow : clBtnHighlight;
    case bvRaised:
        return TopLeft ? clBtnHighlight : clBtnShadow;
    // PaintBevel skips bvNone, so a kind other than lowered or raised that gets here is drawn in
    // the face colour: it takes up its width without showing.
    default:
        return Face;
    }
}

} // namespace

TCustomPanel::TCustomPanel(TComponent* AOwner) : TCustomControl(AOwner) {
    // Plain assignment replaces whatever set the base constructor left, unlike the += used by the
    // notebook and the scrolling controls. csOpaque holds because Paint fills the whole client
    // area itself.
    fControlStyle = {csAcceptsControls, csCaptureMouse, csClickEvents, csSetCaption,
                     csOpaque,          csDoubleClicks, csReplicatable};
    SetBounds(0, 0, 185, 41);
    SetColor(clBtnFace);
}

void TCustomPanel::SetAlignment(TAlignment Value) {
    // Alignment only moves the caption within the same rectangle, so a repaint is enough and the
    // children need no realigning.
    detail::ChangeAndInvalidate(*this, fAlignment, Value);
}

// Shared by the setters whose values feed both AdjustClientRect and Paint: the children must be
// laid out again in the new inner area, and the frame drawn again.
void TCustomPanel::BevelsChanged() {
    Realign();
    Invalidate();
}

void TCustomPanel::SetBevelInner(TPanelBevel Value) {
    if (Value != fBevelInner) {
        fBevelInner = Value;
        BevelsChanged();
    }
}

void TCustomPanel::SetBevelOuter(TPanelBevel Value) {
    if (Value != fBevelOuter) {
        fBevelOuter = Value;
        BevelsChanged();
    }
}

void TCustomPanel::SetBevelWidth(int Value) {
    // The limit comes before the comparison, so asking for 0 when the width is already 1 changes
    // nothing. A panel without a bevel is had through bvNone, not through a zero width.
    Value = std::max(Value, 1);
    if (Value != fBevelWidth) {
        fBevelWidth = Value;
        BevelsChanged();
    }
}

void TCustomPanel::SetBorderWidth(int Value) {
    Value = std::max(Value, 0);
    if (Value != fBorderWidth) {
        fBorderWidth = Value;
        BevelsChanged();
    }
}

void TCustomPanel::SetBorderStyle(TBorderStyle Value) {
    if (Value != fBorderStyle) {
        fBorderStyle = Value;
        // The border is an extended window style that CreateParams hands over when the window is
        // made, so the window has to be made again to show the change.
        RecreateWnd();
    }
}

void TCustomPanel::CreateParams(TCreateParams& Params) {
    inherited::CreateParams(Params);
    if (fBorderStyle == bsSingle)
        Params.ExStyle |= WS_EX_CLIENTEDGE;
}

// Keeps aligned children off the frame. The inset adds up the same widths that Paint draws, so the
// two must change together. With a border width of 5, a bevel width of 1 and both bevels on, the
// inset is 5 + 1 + 1 = 7, and a client area 185 wide leaves children 7 to 178.
void TCustomPanel::AdjustClientRect(TRect& Rect) {
    inherited::AdjustClientRect(Rect);
    int Inset = fBorderWidth;
    if (fBevelOuter != bvNone)
        Inset += fBevelWidth;
    if (fBevelInner != bvNone)
        Inset += fBevelWidth;
    // The parameter hides the function of the same name, hence the leading colons.
    Rect = ::Rect(Rect.Left + Inset, Rect.Top + Inset, Rect.Right - Inset, Rect.Bottom - Inset);
}

void TCustomPanel::Dispatch(TMessage& Message) {
    // The base handles the message first, so the repaint asked for below finds the new caption in
    // place.
    inherited::Dispatch(Message);
    // A windowed control keeps its caption in the window, which paints nothing of it here.
    if (Message.Msg == CM_TEXTCHANGED)
        Invalidate();
}

// Works from the outside in: outer bevel, border, inner bevel, then the face and the caption in
// what is left of R. Each Frame3D call takes its width off R, so the order of the calls decides
// where each ring lies.
void TCustomPanel::Paint() {
    TCanvas* C = Canvas();
    TRect R = ClientRect();
    auto PaintBevel = [&](TPanelBevel Bevel) {
        if (Bevel != bvNone)
            Frame3D(C, R, BevelColor(Bevel, true, Color()), BevelColor(Bevel, false, Color()), fBevelWidth);
    };
    PaintBevel(fBevelOuter);
    // The border is drawn as a frame with both colours equal to the face, which fills it and moves
    // R inwards in one step.
    Frame3D(C, R, Color(), Color(), fBorderWidth);
    PaintBevel(fBevelInner);
    C->Brush()->SetColor(Color());
    C->FillRect(R);
    const AnsiString Text = Caption();
    if (Text.empty())
        return;
    // Indexed directly by the value of fAlignment, so the entries must stay in the order of the
    // TAlignment constants.
    static constexpr UINT Alignments[] = {DT_LEFT, DT_RIGHT, DT_CENTER};
    C->SetFont(Font());
    // A clear brush lets the text go over the face just filled without painting a background box
    // behind it.
    C->Brush()->SetStyle(bsClear);
    RECT Box{R.Left, R.Top, R.Right, R.Bottom};
    ::DrawTextA(C->Handle(), Text.data(), static_cast<int>(Text.size()), &Box,
                DT_SINGLELINE | DT_VCENTER | DT_EXPANDTABS | Alignments[fAlignment]);
}

QUILL_PUBLISHED(TPanel, Property("Alignment", &TPanel::Alignment, &TPanel::SetAlignment),
                Property("BevelInner", &TPanel::BevelInner, &TPanel::SetBevelInner, "TPanelBevel"),
                Property("BevelOuter", &TPanel::BevelOuter, &TPanel::SetBevelOuter, "TPanelBevel"),
                Property("BevelWidth", &TPanel::BevelWidth, &TPanel::SetBevelWidth),
                Property("BorderStyle", &TPanel::BorderStyle, &TPanel::SetBorderStyle, "TBorderStyle"),
                Property("BorderWidth", &TPanel::BorderWidth, &TPanel::SetBorderWidth),
                Property("Caption", &TPanel::Caption, &TPanel::SetCaption));

// --- TSplitter ---------------------------------------------------------------------------------------------

TSplitter::TSplitter(TComponent* AOwner) : TGraphicControl(AOwner) {
    // The mouse must stay captured during a drag, since the pointer easily leaves a strip 3 pixels
    // wide.
    fControlStyle = {csCaptureMouse};
    SetBounds(0, 0, 3, 100);
    SetAlign(alLeft);
    UpdateCursor();
}

bool TSplitter::Horizontal() const noexcept {
    // True when a drag runs along X, which is the case for a splitter that stands upright at the
    // left or right. The size, position and limit calculations all choose their axis by this.
    return Align() == alLeft || Align() == alRight;
}

void TSplitter::UpdateCursor() {
    // Any alignment other than top or bottom gets the left-right cursor, even one for which
    // FindResizeControl finds nothing to resize.
    SetCursor(Align() == alTop || Align() == alBottom ? crVSplit : crHSplit);
}

void TSplitter::ApplyBounds(int ALeft, int ATop, int AWidth, int AHeight) {
    inherited::ApplyBounds(ALeft, ATop, AWidth, AHeight);
    // Aligning to another side moves the splitter: its cursor follows the new direction.
    UpdateCursor();
}

void TSplitter::SetBeveled(bool Value) {
    detail::ChangeAndInvalidate(*this, fBeveled, Value);
}

void TSplitter::SetMinSize(int Value) noexcept {
    // At least 1, so that without AutoSnap the minimum does not let a control be dragged down to
    // nothing. The value is read on each mouse move and does not resize anything by itself.
    fMinSize = std::max(Value, 1);
}

int TSplitter::ControlSize(TControl* Control) const noexcept {
    return Horizontal() ? Control->Width() : Control->Height();
}

// The sibling aligned to the same side that touches the splitter on the side it was aligned from.
TControl* TSplitter::FindResizeControl() {
    if (!Parent())
        return nullptr;
    // A point just outside the splitter, halfway along it, on the side where the resized control
    // should lie. For alLeft with Left at 100 it is column 99; for alRight, Left + Width is
    // already the first column beyond the splitter.
    TPoint Probe;
    switch (Align()) {
    case alLeft:
        Probe = {Left() - 1, Top() + Height() / 2};
        break;
    case alRight:
        Probe = {Left() + Width(), Top() + Height() / 2};
        break;
    case alTop:
        Probe = {Left() + Width() / 2, Top() - 1};
        break;
    case alBottom:
        Probe = {Left() + Width() / 2, Top() + Height()};
        break;
    default:
        return nullptr;
    }
    for (int I = 0; I < Parent()->ControlCount(); ++I) {
        TControl* Sibling = Parent()->Controls(I);
        // A hidden sibling still has bounds that may contain the point, so visibility is checked
        // as well. The alignment must match because only a control stacked on the same side moves
        // the splitter when its size changes.
        if (Sibling != this && Sibling->Visible() && Sibling->Align() == Align() &&
            Sibling->BoundsRect().Contains(Probe))
            return Sibling;
    }
    return nullptr;
}

// The resized control may grow into the room the parent's other aligned controls leave free.
int TSplitter::MaxSize() {
    // The caller must have set fOldSize and found a control, which also proves that there is a
    // parent.
    const TRect Client = Parent()->ClientRect();
    int Free = Horizontal() ? Client.Width() : Client.Height();
    for (int I = 0; I < Parent()->ControlCount(); ++I) {
        TControl* Sibling = Parent()->Controls(I);
        const TAlign A = Sibling->Align();
        const bool SameAxis = Horizontal() ? (A == alLeft || A == alRight) : (A == alTop || A == alBottom);
        // The resized control and the splitter are subtracted too, so Free is purely unused room.
        // A client 400 wide with a control of 100, a splitter of 3 and a right panel of 150 leaves
        // 147, giving a limit of 100 + 147 = 247. An alClient sibling is not counted and can be
        // squeezed to nothing.
        if (Sibling->Visible() && SameAxis)
            Free -= ControlSize(Sibling);
    }
    // When the aligned controls already overfill the parent, Free is negative and counts as 0: the
    // control can shrink but not grow past its starting size.
    return fOldSize + std::max(Free, 0);
}

void TSplitter::MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) {
    inherited::MouseDown(Button, Shift, X, Y);
    // The button is tested first, so pressing another button during a drag leaves fControl alone.
    // With no control found it stays null, which is how MouseMove and MouseUp know that no drag is
    // on.
    if (Button != mbLeft || !(fControl = FindResizeControl()))
        return;
    // Asks to be told if the control is freed during the drag; Notification then clears the
    // pointer. MouseUp withdraws the request.
    fControl->FreeNotification(this);
    fDownPos = Horizontal() ? Left() + X : Top() + Y;
    fOldSize = ControlSize(fControl);
    // Taken once for the whole drag and only after fOldSize, which MaxSize adds to the free room.
    fMaxSize = MaxSize();
    fMoved = false;
}

void TSplitter::MouseMove(TShiftState Shift, int X, int Y) {
    inherited::MouseMove(Shift, X, Y);
    if (!fControl)
        return;
    // Measured in the parent: the splitter itself moves while it is dragged.
    int Delta = (Horizontal() ? Left() + X : Top() + Y) - fDownPos;
    // At the right or bottom the control lies beyond the splitter, so moving towards it makes it
    // smaller: a move of +30 turns a width of 100 into 70.
    if (Align() == alRight || Align() == alBottom)
        Delta = -Delta;
    // Always reckoned from the size at the start of the drag, so limits or refusals on the way
    // leave no error behind.
    int NewSize = fOldSize + Delta;
    // With a minimum of 30, a computed size of 20 becomes 0 under AutoSnap and 30 otherwise. The
    // upper limit is applied afterwards and wins if the two conflict.
    if (NewSize < fMinSize)
        NewSize = fAutoSnap ? 0 : fMinSize;
    NewSize = std::min(NewSize, fMaxSize);
    bool Accept = true;
    // The handler is asked about a size that is already limited. A refusal drops this step only,
    // and the next mouse move asks again.
    if (OnCanResize)
        OnCanResize(this, NewSize, Accept);
    // An unchanged size is skipped, so a click without a real move leaves fMoved false and MouseUp
    // does not call OnMoved.
    if (!Accept || NewSize == ControlSize(fControl))
        return;
    if (Horizontal())
        fControl->SetWidth(NewSize);
    else
        fControl->SetHeight(NewSize);
    fMoved = true;
}

void TSplitter::MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) {
    if (Button == mbLeft && fControl) {
        fControl->RemoveFreeNotification(this);
        // Cleared before OnMoved runs, so the handler finds the drag already over.
        fControl = nullptr;
        if (fMoved && OnMoved)
            OnMoved(this);
    }
    inherited::MouseUp(Button, Shift, X, Y);
}

void TSplitter::Notification(TComponent* AComponent, TOperation Operation) {
    inherited::Notification(AComponent, Operation);
    // The control being resized is going away: the drag ends here, and the later MouseUp finds
    // nothing to finish and calls no OnMoved.
    if (Operation == opRemove && AComponent == fControl)
        fControl = nullptr;
}

void TSplitter::Paint() {
    TCanvas* C = Canvas();
    TRect R = ClientRect();
    C->Brush()->SetColor(Color());
    C->FillRect(R);
    if (fBeveled)
        Frame3D(C, R, clBtnHighlight, clBtnShadow, 1);
}

QUILL_PUBLISHED(TSplitter, Property("AutoSnap", &TSplitter::AutoSnap, &TSplitter::SetAutoSnap),
                Property("Beveled", &TSplitter::Beveled, &TSplitter::SetBeveled),
                Property("MinSize", &TSplitter::MinSize, &TSplitter::SetMinSize));

// --- TNotebook ---------------------------------------------------------------------------------------------

TPage::TPage(TComponent* AOwner) : TCustomControl(AOwner) {
    fControlStyle += {csAcceptsControls};
    // A page starts hidden and is shown by ShowPage, so adding pages does not cover the active
    // one.
    SetVisible(false);
    SetAlign(alClient);
}

// A page whose window waited makes it now, shown as it is made; the parent window must be there to hold it.
void TPage::UpdateShowing() {
    if (Visible() && !HandleAllocated() && Parent() && Parent()->HandleAllocated())
        CreateHandle();
    else
        inherited::UpdateShowing();
}

// The page names of a notebook: each line is a page, and editing the lines makes, renames, moves and frees
// the pages.
class TNotebookPages : public TStrings {
    QUILL_CLASS(TNotebookPages, TStrings)

public:
    explicit TNotebookPages(TNotebook* Notebook) : fNotebook(Notebook) {}

    AnsiString Get(int Index) const override { return fNotebook->Page(Index)->Caption(); }
    int GetCount() const override { return fNotebook->PageCount(); }
    // The object of a line is the page itself, which stays the property of the notebook.
    TObject* GetObject(int Index) const override { return fNotebook->Page(Index); }
    void Put(int Index, const AnsiString& S) override { fNotebook->Page(Index)->SetCaption(S); }
    void Insert(int Index, const AnsiString& S) override {
        // InsertPage does not check its index, so it is checked here. An index equal to the count
        // is valid and appends.
        if (Index < 0 || Index > GetCount())
            Error("List index out of bounds (%d)", Index);
        fNotebook->InsertPage(Index, S);
    }
    void Delete(int Index) override {
        fNotebook->Page(Index);
        fNotebook->DeletePage(Index);
    }
    void Clear() override {
        // Working from the end means no remaining page changes its index.
        while (GetCount() > 0)
            fNotebook->DeletePage(GetCount() - 1);
    }
    // Moving keeps the page and the controls on it.
    void Move(int CurIndex, int NewIndex) override {
        if (CurIndex == NewIndex)
            return;
        // Both indexes go through Page, which throws on a bad one, before the list is touched.
        TPage* Moved = fNotebook->Page(CurIndex);
        fNotebook->Page(NewIndex);
        // The active page is remembered by pointer, because the move can shift its index. With A,
        // B, C and B active, moving 0 to 2 gives B, C, A, and fPageIndex goes from 1 to 0.
        TPage* Active = fNotebook->fPageIndex >= 0 ? fNotebook->Page(fNotebook->fPageIndex) : nullptr;
        auto& Pages = fNotebook->fPages;
        Pages.erase(Pages.begin() + CurIndex);
        Pages.insert(Pages.begin() + NewIndex, Moved);
        if (Active)
            fNotebook->fPageIndex = static_cast<int>(std::find(Pages.begin(), Pages.end(), Active) - Pages.begin());
    }
    void Exchange(int Index1, int Index2) override {
        if (Index1 == Index2)
            return;
        const int Low = std::min(Index1, Index2), High = std::max(Index1, Index2);
        // With A, B, C, D and indexes 1 and 3, the first move gives A, D, B, C; B now sits at 2,
        // and moving it to 3 gives A, D, C, B. For neighbours the second move has equal indexes
        // and does nothing.
        Move(High, Low);
        Move(Low + 1, High);
    }

private:
    // Not owned: the notebook holds this list in fPageNames.
    TNotebook* fNotebook;
};

TNotebook::TNotebook(TComponent* AOwner) : TCustomControl(AOwner), fPageNames(std::make_unique<TNotebookPages>(this)) {
    fControlStyle += {csAcceptsControls};
    SetBounds(0, 0, 150, 150);
    fPageNames->Add("Default");
}

TNotebook::~TNotebook() = default;

void TNotebook::SetPages(TStrings* Value) {
    // Copies the lines into the notebook's own list object; Value itself is not kept.
    fPageNames->Assign(Value);
}

TPage* TNotebook::Page(int Index) const {
    if (Index < 0 || Index >= PageCount())
        throw EListError(Format("List index out of bounds (%d)", {Index}));
    return fPages[static_cast<std::size_t>(Index)];
}

TPage* TNotebook::FindPage(const AnsiString& Name) const {
    // Case is ignored, and among pages with the same name the first one wins.
    for (TPage* P : fPages)
        if (SameText(P->Caption(), Name))
            return P;
    return nullptr;
}

// Index must lie in 0 to PageCount(); the caller sees to that. The first page of an empty notebook
// is shown at once. Otherwise the active page stays active: inserting at 1 while page 1 is active
// moves fPageIndex to 2.
void TNotebook::InsertPage(int Index, const AnsiString& Name) {
    auto* P = new TPage(this);
    P->SetCaption(Name);
    P->SetParent(this);
    fPages.insert(fPages.begin() + Index, P);
    if (fPageIndex < 0)
        ShowPage(Index);
    else if (Index <= fPageIndex)
        ++fPageIndex;
}

void TNotebook::DeletePage(int Index) {
    TPage* P = Page(Index);
    // The page leaves the list and fPageIndex is put right before the delete, so code that runs
    // while the page is destroyed never meets it in fPages.
    fPages.erase(fPages.begin() + Index);
    const bool WasActive = Index == fPageIndex;
    if (Index < fPageIndex)
        --fPageIndex;
    else if (WasActive)
        fPageIndex = -1;
    delete P;
    // The page that moved into the gap takes over, or the new last one if the end was removed:
    // deleting active page 2 of three shows page 1. An emptied notebook keeps fPageIndex at -1.
    if (WasActive && !fPages.empty())
        ShowPage(std::min(Index, PageCount() - 1));
}

// Does not check Index and calls no event, so inserting and deleting pages can use it silently. On
// entry fPageIndex must be -1 or still name the page now showing, which is the one to hide.
void TNotebook::ShowPage(int Index) {
    TPage* Old = fPageIndex >= 0 ? fPages[static_cast<std::size_t>(fPageIndex)] : nullptr;
    TPage* New = fPages[static_cast<std::size_t>(Index)];
    // The new page shows before the old one hides, so nothing behind them flashes.
    New->BringToFront();
    New->SetVisible(true);
    if (Old && Old != New)
        Old->SetVisible(false);
    fPageIndex = Index;
}

void TNotebook::SetPageIndex(int Value) {
    if (Value == fPageIndex)
        return;
    // Called for its range check alone: a bad index throws before any page is shown or hidden.
    Page(Value);
    ShowPage(Value);
    if (OnPageChanged)
        OnPageChanged(this);
}

AnsiString TNotebook::ActivePage() const {
    return fPageIndex >= 0 ? Page(fPageIndex)->Caption() : AnsiString();
}

void TNotebook::SetActivePage(const AnsiString& Value) {
    // A name that matches no page is ignored and the active page stays.
    if (TPage* P = FindPage(Value))
        SetPageIndex(static_cast<int>(std::find(fPages.begin(), fPages.end(), P) - fPages.begin()));
}

QUILL_PUBLISHED(TNotebook, Property("ActivePage", &TNotebook::ActivePage, &TNotebook::SetActivePage),
                Property("PageIndex", &TNotebook::PageIndex, &TNotebook::SetPageIndex),
                Property("Pages", &TNotebook::Pages, &TNotebook::SetPages));
