// The "Print Setting" dialog.
#include "app/PrintSettingDialog.h"

#include "app/ChosenLanguage.h"
#include "app/HeaderFooterGlyphs.h"
#include "app/Language.h"
#include "controls/KitColorCombo.h"
#include "controls/NumberFieldChecks.h"
#include "editor/SrcEditPrint.h"
#include "platform/core/StringLists.h"
#include "platform/win/ComCtrls.h"
#include "platform/win/Dialogs.h"
#include "platform/win/ExtCtrls.h"
#include "platform/win/FormDecl.h"
#include "platform/win/ImgList.h"
#include "platform/win/RichEdit.h"
#include "platform/win/StdCtrls.h"

#include <algorithm>
#include <vector>

namespace {

// Builds the print settings form in code and copies values between its controls and a print
// component. The form is meant to be loaded, shown modally and, once it closes with Print, stored
// back; the Print button itself only tests the margins. Header and footer items appear as lines of
// six rich edits, where a line's attributes carry the item's font. The toolbar handlers share two
// fields: the rich edit last entered and its caret line, which the selection event updates. Unit
// names, margin edits and button glyphs are tied to enums by position.
constexpr const char* kUnitNames[] = {"mm", "cm", "Inches", "Thousandths Of Inches"};

// The character offset where line Index of a rich edit starts: a line break counts as one character.
int LineStart(TCustomRichEdit* Edit, int Index) {
    int Start = 0;
    for (int Line = 0; Line < Index; ++Line)
        Start += static_cast<int>(Edit->Lines()->Get(Line).size()) + 1;
    return Start;
}

// Counts the text without its line break; callers that step from line to line add 1 for the break
// themselves.
int LineLength(TCustomRichEdit* Edit, int Index) {
    return static_cast<int>(Edit->Lines()->Get(Index).size());
}

// The attributes of a whole line; an empty line has those of its line break.
std::unique_ptr<TTextAttributes> LineAttributes(TCustomRichEdit* Edit, int Index) {
    return Edit->RangeAttributes(LineStart(Edit, Index), std::max(LineLength(Edit, Index), 1));
}

// The three boxes are independent, so the result can be any combination, and the empty set when
// none is checked. LoadFrame reads the same three flags back into the boxes.
TFrameTypes FrameTypesOf(TCheckBox* Line, TCheckBox* Box, TCheckBox* Shadow) {
    TFrameTypes Types;
    if (Line->Checked())
        Types.Include(ftLine);
    if (Box->Checked())
        Types.Include(ftBox);
    if (Shadow->Checked())
        Types.Include(ftShaded);
    return Types;
}

} // namespace

TForm25::TForm25(TComponent* AOwner) : TForm(AOwner) {
    TLoadingScope Loading(this);
    SetName("Form25");
    SetCaption("Print Setting");
    SetBorderStyle(bsDialog);
    SetPosition(poScreenCenter);
    SetClientWidth(460);
    SetClientHeight(420);
    DeclareComponents(this,
                      {
                          Decl(PageControl1, "PageControl1", "", {4, 4, 452, 376}),
                          Decl(Button1, "Button1", "", {296, 388, 75, 25}, {{"Caption", "Print"}, {"Default", "True"}}),
                          Decl(Button2, "Button2", "", {378, 388, 75, 25}, {{"Caption", "Cancel"}, {"Cancel", "True"}}),
                      });
    // The sheets must be named before the next DeclareComponents call, because the controls there
    // refer to their parent by that name.
    TabSheet1 = new TTabSheet(this);
    TabSheet1->SetName("TabSheet1");
    // The doubled ampersand shows as a single one; a lone ampersand would mark the next character
    // as a shortcut key.
    TabSheet1->SetCaption("Marging && Options");
    TabSheet1->SetPageControl(PageControl1);
    TabSheet2 = new TTabSheet(this);
    TabSheet2->SetName("TabSheet2");
    TabSheet2->SetCaption("Header && Footer");
    TabSheet2->SetPageControl(PageControl1);
    PageControl1->SetActivePage(TabSheet1);

    // Rows are 27 pixels apart and start at 36, so Row(0) is 36 and Row(9) is 36 + 9 * 27 = 279.
    // Labels are placed 4 pixels lower than the edit beside them.
    const auto Row = [](int Index) { return 36 + Index * 27; };
    DeclareComponents(
        this,
        {
            Decl<TLabel>("Label1", "TabSheet1", {8, 12, 60, 13}, {{"Caption", "Units:"}}),
            Decl(CBUnits, "CBUnits", "TabSheet1", {130, 8, 160, 21}, {{"Style", "csDropDownList"}}),
            Decl<TLabel>("Label2", "TabSheet1", {8, Row(0) + 4, 110, 13}, {{"Caption", "Left:"}}),
            Decl(EditLeft, "EditLeft", "TabSheet1", {130, Row(0), 80, 21}),
            Decl<TLabel>("Label3", "TabSheet1", {8, Row(1) + 4, 110, 13}, {{"Caption", "Right:"}}),
            Decl(EditRight, "EditRight", "TabSheet1", {130, Row(1), 80, 21}),
            Decl<TLabel>("Label4", "TabSheet1", {8, Row(2) + 4, 110, 13}, {{"Caption", "Top:"}}),
            Decl(EditTop, "EditTop", "TabSheet1", {130, Row(2), 80, 21}),
            Decl<TLabel>("Label5", "TabSheet1", {8, Row(3) + 4, 110, 13}, {{"Caption", "Bottom:"}}),
            Decl(EditBottom, "EditBottom", "TabSheet1", {130, Row(3), 80, 21}),
            Decl<TLabel>("Label6", "TabSheet1", {8, Row(4) + 4, 110, 13}, {{"Caption", "Gutter:"}}),
            Decl(EditGutter, "EditGutter", "TabSheet1", {130, Row(4), 80, 21}),
            Decl<TLabel>("Label7", "TabSheet1", {8, Row(5) + 4, 110, 13}, {{"Caption", "Header:"}}),
            Decl(EditHeader, "EditHeader", "TabSheet1", {130, Row(5), 80, 21}),
            Decl<TLabel>("Label8", "TabSheet1", {8, Row(6) + 4, 110, 13}, {{"Caption", "Footer:"}}),
            Decl(EditFooter, "EditFooter", "TabSheet1", {130, Row(6), 80, 21}),
            Decl<TLabel>("Label9", "TabSheet1", {8, Row(7) + 4, 120, 13}, {{"Caption", "HFInternalMargin:"}}),
            Decl(EditHFInternalMargin, "EditHFInternalMargin", "TabSheet1", {130, Row(7), 80, 21}),
            Decl<TLabel>("Label10", "TabSheet1", {8, Row(8) + 4, 120, 13}, {{"Caption", "LeftHFTextIndent:"}}),
            Decl(EditLeftHFTextIndent, "EditLeftHFTextIndent", "TabSheet1", {130, Row(8), 80, 21}),
            Decl<TLabel>("Label11", "TabSheet1", {8, Row(9) + 4, 120, 13}, {{"Caption", "RightHFTextIndent:"}}),
            Decl(EditRightHFTextIndent, "EditRightHFTextIndent", "TabSheet1", {130, Row(9), 80, 21}),
            Decl(CBLineNumbers, "CBLineNumbers", "TabSheet1", {240, Row(0), 200, 17}, {{"Caption", "Line numbers"}}),
            Decl(CBLineNumbersInMargin, "CBLineNumbersInMargin", "TabSheet1", {240, Row(1), 200, 17},
                 {{"Caption", "Print line numbers in margin"}}),
            Decl(CBMirrorMargins, "CBMirrorMargins", "TabSheet1", {240, Row(2), 200, 17},
                 {{"Caption", "Mirror margins"}}),
            Decl(CBColors, "CBColors", "TabSheet1", {240, Row(3), 200, 17}, {{"Caption", "Use colors"}}),
            Decl(CBHighlight, "CBHighlight", "TabSheet1", {240, Row(4), 200, 17}, {{"Caption", "Syntax print"}}),
            Decl(CBWrap, "CBWrap", "TabSheet1", {240, Row(5), 200, 17}, {{"Caption", "Wrap lines"}}),
            Decl(ScrollBox1, "ScrollBox1", "TabSheet2", {0, 0, 444, 348}),
            Decl(ToolBar1, "ToolBar1", "ScrollBox1", {0, 0, 420, 24}),
        });
    // The box fills its sheet from here on, so the size it was declared with is just a starting
    // value.
    ScrollBox1->SetAlign(alClient);
    // The picker's item order has to match TUnitSystem: ShowMargins turns a unit into an item
    // index by a cast, and CBUnitsChange casts the index back.
    for (const char* Name : kUnitNames)
        CBUnits->Items()->Add(Name);

    using G = THeaderFooterGlyph;
    // Button is a reference to the form's own pointer, so assigning through an entry fills in the
    // member even though the table is const.
    const struct {
        TToolButton*& Button;
        const char* Name;
        const char* Hint;
        TToolButtonStyle Style;
        THeaderFooterGlyph Glyph;
    } Buttons[] = {
        {PageNumCmd, "PageNumCmd", "Page number", tbsButton, G::PageNumber},
        {PagesCmd, "PagesCmd", "Num. pages", tbsButton, G::PageCount},
        {TimeCmd, "TimeCmd", "Time", tbsButton, G::Time},
        {DateCmd, "DateCmd", "Date", tbsButton, G::Date},
        {TitleCmd, "TitleCmd", "Title", tbsButton, G::Title},
        {FontCmd, "FontCmd", "Font", tbsButton, G::Font},
        {BoldCmd, "BoldCmd", "Bold", tbsButton, G::Bold},
        {ItalicCmd, "ItalicCmd", "Italic", tbsButton, G::Italic},
        {UnderlineCmd, "UnderlineCmd", "Underline", tbsButton, G::Underline},
    };
    // The form owns the image list, which therefore lives as long as the buttons that draw from
    // it.
    auto* Glyphs = new TImageList(this);
    Glyphs->SetName("HeaderFooterGlyphs");
    AddHeaderFooterGlyphs(*Glyphs);
    ToolBar1->SetImages(Glyphs);
    int Separators = 0;
    for (const auto& Entry : Buttons) {
        if (Entry.Button == FontCmd || Entry.Button == BoldCmd) {
            auto* Separator = new TToolButton(this);
            Separator->SetName("Separator" + IntToStr(++Separators));
            Separator->SetStyle(tbsSeparator);
            Separator->SetParent(ToolBar1);
        }
        Entry.Button = new TToolButton(this);
        Entry.Button->SetName(Entry.Name);
        Entry.Button->SetHint(Entry.Hint);
        Entry.Button->SetShowHint(true);
        Entry.Button->SetStyle(Entry.Style);
        // The enum value serves directly as the image index, so the image list must hold its
        // pictures in the order of THeaderFooterGlyph.
        Entry.Button->SetImageIndex(static_cast<int>(Entry.Glyph));
        Entry.Button->SetParent(ToolBar1);
    }
    // Buttons of one kind share a handler, which tells them apart by comparing Sender with the
    // button members.
    for (TToolButton* Button : {PageNumCmd, PagesCmd, TimeCmd, DateCmd, TitleCmd})
        Button->OnClick = {this, &TForm25::MacroCmdClick};
    FontCmd->OnClick = {this, &TForm25::FontCmdClick};
    for (TToolButton* Button : {BoldCmd, ItalicCmd, UnderlineCmd})
        Button->OnClick = {this, &TForm25::StyleCmdClick};

    // Header, then footer: the same controls one below the other.
    const auto Section = [this](int Top, const char* Part, TRichEdit*& Left, TRichEdit*& Center, TRichEdit*& Right,
                                TCheckBox*& Mirror, TCheckBox*& Line, TCheckBox*& Box, TCheckBox*& Shadow,
                                TKitColorComboBox*& LineColor, TKitColorComboBox*& ShadowColor) {
        const AnsiString P = Part;
        // Part is "Header" or "Footer", so entry 0 becomes "REHeaderLeft" or "REFooterLeft". The
        // declarations below pick the names by index, so a change of order here must be followed
        // there. The array outlives the call, which keeps the c_str() pointers valid. The group
        // box, entry 9, is declared ahead of the controls that name it as their parent.
        const AnsiString Names[] = {"RE" + P + "Left",   "RE" + P + "Center", "RE" + P + "Right",  "CB" + P + "Mirror",
                                    "CB" + P + "Line",   "CB" + P + "Box",    "CB" + P + "Shadow", "PB" + P + "Line",
                                    "PB" + P + "Shadow", "Group" + P,         "Label" + P};
        DeclareComponents(
            this,
            {
                Decl<TLabel>(Names[10].c_str(), "ScrollBox1", {4, Top, 100, 13}, {{"Caption", Part}}),
                Decl(Left, Names[0].c_str(), "ScrollBox1", {4, Top + 16, 136, 60}),
                Decl(Center, Names[1].c_str(), "ScrollBox1", {144, Top + 16, 136, 60}),
                Decl(Right, Names[2].c_str(), "ScrollBox1", {284, Top + 16, 136, 60}),
                Decl(Mirror, Names[3].c_str(), "ScrollBox1", {4, Top + 80, 140, 17}, {{"Caption", "Mirror position"}}),
                Decl<TGroupBox>(Names[9].c_str(), "ScrollBox1", {150, Top + 80, 270, 70}, {{"Caption", "Setting:"}}),
                Decl(Line, Names[4].c_str(), Names[9].c_str(), {8, 16, 90, 17}, {{"Caption", "Line above"}}),
                Decl(Box, Names[5].c_str(), Names[9].c_str(), {8, 32, 90, 17}, {{"Caption", "Box"}}),
                Decl(Shadow, Names[6].c_str(), Names[9].c_str(), {8, 48, 90, 17}, {{"Caption", "Shadow"}}),
                Decl(LineColor, Names[7].c_str(), Names[9].c_str(), {110, 14, 150, 22}),
                Decl(ShadowColor, Names[8].c_str(), Names[9].c_str(), {110, 42, 150, 22}),
            });
        for (TRichEdit* Edit : {Left, Center, Right}) {
            // Without wrapping a long item stays on one line. That matters because AddLines makes
            // one item of each line, and LineStart counts one break per line.
            Edit->SetWordWrap(false);
            Edit->SetScrollBars(ssBoth);
            Edit->OnEnter = {this, &TForm25::RichEditEnter};
            Edit->OnSelectionChange = {this, &TForm25::RichEditSelectionChange};
        }
        for (TKitColorComboBox* Picker : {LineColor, ShadowColor})
            Picker->SetOptions({coText, coSysColors, coCustomColors});
    };
    // A section reaches from Top to Top + 80 + 70, so the header takes 30 to 180, below the 24
    // pixel toolbar, and the footer 190 to 340. The pointer arguments of one type are told apart
    // by order alone; a swapped pair would still compile.
    Section(30, "Header", REHeaderLeft, REHeaderCenter, REHeaderRight, CBHeaderMirror, CBHeaderLine, CBHeaderBox,
            CBHeaderShadow, PBHeaderLine, PBHeaderShadow);
    Section(190, "Footer", REFooterLeft, REFooterCenter, REFooterRight, CBFooterMirror, CBFooterLine, CBFooterBox,
            CBFooterShadow, PBFooterLine, PBFooterShadow);

    FontDialog1 = new TFontDialog(this);
    FontDialog1->SetName("FontDialog1");
    Button1->OnClick = {this, &TForm25::Button1Click};
    // Cancel needs no handler, as its modal result closes the dialog. Print has none set here,
    // since Button1Click must accept the margins first.
    Button2->SetModalResult(mrCancel);
    CBUnits->OnChange = {this, &TForm25::CBUnitsChange};
    // Each path spells out the form, the component and the property, so renaming a component above
    // means changing its path here too.
    Language1 = MakeWindowTranslator(this, {
                                               "Form25.Caption",
                                               "Form25.TabSheet1.Caption",
                                               "Form25.TabSheet2.Caption",
                                               "Form25.Button1.Caption",
                                               "Form25.Button2.Caption",
                                               "Form25.CBLineNumbers.Caption",
                                               "Form25.CBWrap.Caption",
                                               "Form25.CBLineNumbersInMargin.Caption",
                                               "Form25.CBMirrorMargins.Caption",
                                               "Form25.CBColors.Caption",
                                               "Form25.CBHighlight.Caption",
                                           });
    OnShow = {this, &TForm25::FormShow};
    // Gives the command handlers a target before any rich edit has been entered.
    CurrentEditor = REHeaderLeft;
}

// The rich edits go after this body: their last notices must not reach a half-destroyed dialog.
TForm25::~TForm25() {
    for (TRichEdit* Edit : {REHeaderLeft, REHeaderCenter, REHeaderRight, REFooterLeft, REFooterCenter, REFooterRight})
        if (Edit) {
            Edit->OnEnter = {};
            Edit->OnSelectionChange = {};
        }
    // The selection and toolbar handlers return at once when this is null.
    CurrentEditor = nullptr;
}

// Puts each edit at the index of its margin constant, so that position N here, in TMarginTexts and
// in a reported problem mean the same margin. The ten constants must fill 0 to 9 without gaps: a
// slot left out stays null, and ShownMargins and ShowMargins use every slot without a test.
std::array<TEdit*, 10> TForm25::MarginEdits() const {
    std::array<TEdit*, 10> Edits{};
    using M = TSrcEditPrintMargins;
    Edits[M::mLeft] = EditLeft;
    Edits[M::mRight] = EditRight;
    Edits[M::mTop] = EditTop;
    Edits[M::mBottom] = EditBottom;
    Edits[M::mGutter] = EditGutter;
    Edits[M::mHeader] = EditHeader;
    Edits[M::mFooter] = EditFooter;
    Edits[M::mHFInternalMargin] = EditHFInternalMargin;
    Edits[M::mLeftHFTextIndent] = EditLeftHFTextIndent;
    Edits[M::mRightHFTextIndent] = EditRightHFTextIndent;
    return Edits;
}

TMarginTexts TForm25::ShownMargins() const {
    // Starting from the last shown state carries its unit and exact values along; the loop then
    // replaces just the texts with what the edits hold now, including anything typed since.
    TMarginTexts Texts = fShown;
    const auto Edits = MarginEdits();
    for (std::size_t Index = 0; Index < Edits.size(); ++Index)
        Texts.Texts[Index] = Edits[Index]->Text();
    return Texts;
}

// Edits, remembered state and picker are set together, because a later unit change takes the old
// unit from fShown while the picker already stands on the new one.
void TForm25::ShowMargins(const TMarginTexts& Texts) {
    const auto Edits = MarginEdits();
    for (std::size_t Index = 0; Index < Edits.size(); ++Index)
        Edits[Index]->SetText(Texts.Texts[Index]);
    fShown = Texts;
    CBUnits->SetItemIndex(static_cast<int>(Texts.Unit));
}

// The texts follow the unit, so that a margin keeps its size on the page whatever it is shown in.
void TForm25::CBUnitsChange(TObject*) {
    const int Index = CBUnits->ItemIndex();
    // The index is -1 when nothing is selected. The upper bound relies on thousandths of inches
    // being the last unit in the enum, as it is in the list of names.
    if (Index < 0 || Index > muThousandthsOfInches)
        return;
    // These texts still carry the old unit, as fShown has not been touched yet, so the conversion
    // knows both where it starts and where it goes. ShowMargins then makes the converted texts the
    // new starting point.
    TMarginTexts Texts = ShownMargins();
    ConvertMarginTexts(Texts, static_cast<TUnitSystem>(Index));
    ShowMargins(Texts);
}

// Gives the override when one is set; otherwise the physical page of the printer in pixels is
// divided by its pixels per millimetre. For example, 2100 pixels at 10 per millimetre make 210 mm.
TPageSizeMm TForm25::PageSize() const {
    if (PageSizeOverride)
        return *PageSizeOverride;
    TSrcEditPrinterInfo Info;
    Info.UpdatePrinter();
    // A resolution that is zero or negative gives a default page size instead of a division by it.
    if (Info.PixelsPerMmX() <= 0 || Info.PixelsPerMmY() <= 0)
        return {};
    return {Info.PhysicalWidth() / Info.PixelsPerMmX(), Info.PhysicalHeight() / Info.PixelsPerMmY()};
}

// Print closes the dialog only with margins that can be stored.
void TForm25::Button1Click(TObject*) {
    // The check is a trial store into a throw-away object. It applies the same rules as
    // StoreToSrcEditPrint, yet a refused Print leaves the print component untouched.
    TSrcEditPrintMargins Scratch;
    if (const auto Problem = StoreMarginTexts(ShownMargins(), Scratch, PageSize())) {
        // The reported margin is an index into MarginEdits, which leads to the edit at fault.
        // Returning without a modal result keeps the dialog open.
        RefuseField(MarginEdits()[Problem->Margin], Problem->Message);
        return;
    }
    SetModalResult(mrOk);
}

// Runs on every showing, so a dialog used again is translated anew and starts from the left header
// edit. The selection handler is called directly, with the current editor as its sender so that it
// passes its own check, because the caret line may still be that of an earlier showing.
void TForm25::FormShow(TObject*) {
    TranslateFromChosenLanguage(Language1);
    CurrentEditor = REHeaderLeft;
    EnableCommands();
    RichEditSelectionChange(CurrentEditor);
}

// The commands are enabled only if the current editor has the focus at the moment of the call. The
// calls come when the dialog is shown and when a rich edit is entered.
void TForm25::EnableCommands() {
    const bool Enabled = CurrentEditor && CurrentEditor->Focused();
    for (TToolButton* Button :
         {PageNumCmd, PagesCmd, TimeCmd, DateCmd, TitleCmd, FontCmd, BoldCmd, ItalicCmd, UnderlineCmd})
        Button->SetEnabled(Enabled);
}

void TForm25::RichEditEnter(TObject* Sender) {
    if (ComponentState().Contains(csDestroying))
        return;
    // A sender that is not a rich edit leaves the current editor as it was.
    if (auto* Edit = As<TCustomRichEdit>(Sender))
        CurrentEditor = Edit;
    EnableCommands();
}

void TForm25::RichEditSelectionChange(TObject* Sender) {
    // Only the current editor's caret counts, and none while the dialog is going away.
    if (!CurrentEditor || Sender != CurrentEditor || ComponentState().Contains(csDestroying) ||
        CurrentEditor->ComponentState().Contains(csDestroying))
        return;
    const int Start = CurrentEditor->SelStart();
    int Line = 0;
    for (int Offset = 0; Line + 1 < CurrentEditor->Lines()->Count(); ++Line) {
        Offset += LineLength(CurrentEditor, Line) + 1;
        if (Offset > Start)
            break;
    }
    CaretLine = Line;
}

void TForm25::MacroCmdClick(TObject* Sender) {
    if (!CurrentEditor)
        return;
    // Title is the case left over, so any further button wired to this handler needs a test of its
    // own before it.
    const char* Macro = Sender == PageNumCmd ? "$PAGENUM$"
                        : Sender == PagesCmd ? "$PAGECOUNT$"
                        : Sender == TimeCmd  ? "$TIME$"
                        : Sender == DateCmd  ? "$DATE$"
                                             : "$TITLE$";
    // The macro goes in as plain text at the caret, replacing a selection if there is one.
    CurrentEditor->SetSelText(Macro);
}

// Selects a whole line so that the attribute change that follows covers all of it, since an item
// has one font for its line. The caret is saved first because selecting moves it; RestoreCaret
// must follow each call. Callers check CurrentEditor beforehand. A line past the end leaves the
// selection alone.
void TForm25::SelectLine(int Line) {
    SavedSelStart = CurrentEditor->SelStart();
    if (Line < CurrentEditor->Lines()->Count())
        CurrentEditor->Select(LineStart(CurrentEditor, Line), LineLength(CurrentEditor, Line));
}

// Restores the position only: with length 0, a stretch the user had selected comes back as a caret
// at its start. The font and style commands do not change the text, so the saved offset still
// fits.
void TForm25::RestoreCaret() {
    CurrentEditor->Select(SavedSelStart, 0);
}

void TForm25::FontCmdClick(TObject*) {
    if (!CurrentEditor)
        return;
    SelectLine(CaretLine);
    // The font dialog opens with the line's present attributes. If it is cancelled the line is not
    // changed, but the caret is still put back.
    FontDialog1->Font()->Assign(CurrentEditor->SelAttributes());
    if (FontDialog1->Execute())
        CurrentEditor->SelAttributes()->Assign(FontDialog1->Font());
    RestoreCaret();
}

void TForm25::StyleCmdClick(TObject* Sender) {
    if (!CurrentEditor)
        return;
    // Underline is what remains when the sender is neither Bold nor Italic.
    const TFontStyle Style = Sender == BoldCmd ? fsBold : Sender == ItalicCmd ? fsItalic : fsUnderline;
    SelectLine(CaretLine);
    // Toggles one style and keeps the others: clicking Bold on a bold italic line leaves italic,
    // and clicking it again gives both.
    TFontStyles Styles = CurrentEditor->SelAttributes()->Style();
    if (Styles.Contains(Style))
        Styles.Exclude(Style);
    else
        Styles.Include(Style);
    CurrentEditor->SelAttributes()->SetStyle(Styles);
    RestoreCaret();
}

// ---- Copying the settings ---------------------------------------------------------------------------------

void TForm25::LoadFromSrcEditPrint(TSrcEditPrint* Print) {
    // The edits are emptied here because LoadHeaderFooter skips an edit that has no items; without
    // this it would keep the lines of an earlier load.
    for (TRichEdit* Edit : {REHeaderLeft, REHeaderCenter, REHeaderRight, REFooterLeft, REFooterCenter, REFooterRight})
        Edit->Lines()->Clear();
    // Also sets the state from which a later change of unit converts.
    ShowMargins(MarginTextsOf(*Print->Margins()));
    CBMirrorMargins->SetChecked(Print->Margins()->MirrorMargins());
    CBLineNumbers->SetChecked(Print->LineNumbers);
    CBLineNumbersInMargin->SetChecked(Print->LineNumbersInMargin);
    CBColors->SetChecked(Print->Colors);
    CBHighlight->SetChecked(Print->Highlight);
    CBWrap->SetChecked(Print->Wrap);
    // The default fonts go in before the items are loaded, so that the font of each item is
    // applied over them afterwards.
    for (TRichEdit* Edit : {REHeaderLeft, REHeaderCenter, REHeaderRight})
        Edit->Font()->Assign(Print->Header()->DefaultFont());
    for (TRichEdit* Edit : {REFooterLeft, REFooterCenter, REFooterRight})
        Edit->Font()->Assign(Print->Footer()->DefaultFont());
    // Used for header and footer alike, and the counterpart of StoreFrame, which takes its
    // arguments in the same order. Line, Box and Shadow have one type, so only their order keeps
    // them apart.
    const auto LoadFrame = [](THeaderFooter* Part, TCheckBox* Line, TCheckBox* Box, TCheckBox* Shadow,
                              TKitColorComboBox* LineColor, TKitColorComboBox* ShadowColor, TCheckBox* Mirror) {
        Line->SetChecked(Part->FrameTypes().Contains(ftLine));
        Box->SetChecked(Part->FrameTypes().Contains(ftBox));
        Shadow->SetChecked(Part->FrameTypes().Contains(ftShaded));
        LineColor->SetColorValue(Part->LineColor());
        ShadowColor->SetColorValue(Part->ShadedColor());
        Mirror->SetChecked(Part->MirrorPosition());
    };
    LoadFrame(Print->Header(), CBHeaderLine, CBHeaderBox, CBHeaderShadow, PBHeaderLine, PBHeaderShadow, CBHeaderMirror);
    LoadFrame(Print->Footer(), CBFooterLine, CBFooterBox, CBFooterShadow, PBFooterLine, PBFooterShadow, CBFooterMirror);
    LoadHeaderFooter(Print->Header(), REHeaderLeft, REHeaderCenter, REHeaderRight);
    LoadHeaderFooter(Print->Footer(), REFooterLeft, REFooterCenter, REFooterRight);
}

// Each edit's lines are set in one go and then given their fonts.
void TForm25::LoadHeaderFooter(THeaderFooter* Part, TRichEdit* Left, TRichEdit* Center, TRichEdit* Right) {
    for (TRichEdit* Edit : {Left, Center, Right}) {
        std::vector<const THeaderFooterItem*> Items;
        for (int Index = 0; Index < Part->Count(); ++Index) {
            const THeaderFooterItem* Item = Part->Get(Index);
            // An item that is neither left nor right justified goes to the centre edit. Items keep
            // their order within an edit: left "A", right "B", left "C" gives the left edit the
            // lines "A" and "C".
            if ((Item->Alignment == taLeftJustify ? Left : Item->Alignment == taRightJustify ? Right : Center) == Edit)
                Items.push_back(Item);
        }
        if (Items.empty())
            continue;
        TStringList Lines;
        for (const THeaderFooterItem* Item : Items)
            Lines.Add(Item->Text);
        Edit->Lines()->Assign(&Lines);
        // The count is tested because the edit may report fewer lines than were assigned; a font
        // without a line is left out.
        for (std::size_t Line = 0; Line < Items.size(); ++Line)
            if (static_cast<int>(Line) < Edit->Lines()->Count())
                LineAttributes(Edit, static_cast<int>(Line))->Assign(Items[Line]->Font.get());
    }
}

std::optional<TMarginProblem> TForm25::StoreToSrcEditPrint(TSrcEditPrint* Print) {
    // The margins come first because this is the one step that can report a problem: returning
    // here leaves all the settings below as they were.
    if (auto Problem = StoreMarginTexts(ShownMargins(), *Print->Margins(), PageSize()))
        return Problem;
    Print->Margins()->SetMirrorMargins(CBMirrorMargins->Checked());
    Print->LineNumbers = CBLineNumbers->Checked();
    Print->LineNumbersInMargin = CBLineNumbersInMargin->Checked();
    Print->Colors = CBColors->Checked();
    Print->Highlight = CBHighlight->Checked();
    Print->Wrap = CBWrap->Checked();
    // The reverse of LoadFrame; a frame setting added to one has to be added to the other, or it
    // is lost between loading and storing.
    const auto StoreFrame = [](THeaderFooter* Part, TCheckBox* Line, TCheckBox* Box, TCheckBox* Shadow,
                               TKitColorComboBox* LineColor, TKitColorComboBox* ShadowColor, TCheckBox* Mirror) {
        Part->SetFrameTypes(FrameTypesOf(Line, Box, Shadow));
        Part->SetLineColor(LineColor->ColorValue());
        Part->SetShadedColor(ShadowColor->ColorValue());
        Part->SetMirrorPosition(Mirror->Checked());
    };
    StoreFrame(Print->Header(), CBHeaderLine, CBHeaderBox, CBHeaderShadow, PBHeaderLine, PBHeaderShadow,
               CBHeaderMirror);
    StoreFrame(Print->Footer(), CBFooterLine, CBFooterBox, CBFooterShadow, PBFooterLine, PBFooterShadow,
               CBFooterMirror);
    StoreHeaderFooter(Print->Header(), REHeaderLeft, REHeaderCenter, REHeaderRight);
    StoreHeaderFooter(Print->Footer(), REFooterLeft, REFooterCenter, REFooterRight);
    return std::nullopt;
}

// AddLines appends, so the old items must be cleared first, or each store would add the lines once
// more.
void TForm25::StoreHeaderFooter(THeaderFooter* Part, TRichEdit* Left, TRichEdit* Center, TRichEdit* Right) {
    Part->Clear();
    AddLines(Part, Left, taLeftJustify);
    AddLines(Part, Center, taCenter);
    AddLines(Part, Right, taRightJustify);
}

// Makes one item per line and numbers them from 1 in each edit. Empty lines become items too, so
// "A", "" and "B" get the numbers 1, 2 and 3, and "B" stays on the third line when loaded again.
void TForm25::AddLines(THeaderFooter* Part, TRichEdit* Edit, TAlignment Alignment) {
    for (int Line = 0; Line < Edit->Lines()->Count(); ++Line) {
        // The font lasts for one pass of the loop, so Add must not hold on to the pointer it is
        // given.
        TFont Font;
        Font.Assign(LineAttributes(Edit, Line).get());
        Part->Add(Edit->Lines()->Get(Line), &Font, Alignment, Line + 1);
    }
}

// Stores nothing itself: after true, StoreToSrcEditPrint still has to be called, and its result
// looked at, because it checks the margins again.
bool ExecutePrintSetting(TForm25* Dialog) {
    return Dialog->ShowModal() == mrOk;
}
