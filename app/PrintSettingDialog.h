// The "Print Setting" dialog, class TForm25: the print component's margins and options on one page, its header and
// footer lines (with their fonts, frames and colours) on the other. It copies the settings from the component and back;
// the margins are checked before the dialog closes with Print and stored only all together.
#pragma once

#include "app/PrintMarginTexts.h"
#include "platform/win/Forms.h"

#include <array>
#include <optional>

class TSrcEditPrint;
class THeaderFooter;
class TPageControl;
class TTabSheet;
class TComboBox;
class TEdit;
class TCheckBox;
class TRichEdit;
class TCustomRichEdit;
class TToolBar;
class TToolButton;
class TScrollBox;
class TKitColorComboBox;
class TButton;
class TFontDialog;
class TLanguage;

class TForm25 : public TForm {
    QUILL_CLASS(TForm25, TForm)

public:
    explicit TForm25(TComponent* AOwner);
    ~TForm25() override;

    void LoadFromSrcEditPrint(TSrcEditPrint* Print);
    // Stores the dialog's settings; when the margins cannot be stored (see StoreMarginTexts) nothing is stored
    // and the problem is returned.
    std::optional<TMarginProblem> StoreToSrcEditPrint(TSrcEditPrint* Print);

    TPageControl* PageControl1 = nullptr;
    TTabSheet* TabSheet1 = nullptr;
    TTabSheet* TabSheet2 = nullptr;
    TComboBox* CBUnits = nullptr;
    TEdit* EditLeft = nullptr;
    TEdit* EditRight = nullptr;
    TEdit* EditTop = nullptr;
    TEdit* EditBottom = nullptr;
    TEdit* EditGutter = nullptr;
    TEdit* EditHeader = nullptr;
    TEdit* EditFooter = nullptr;
    TEdit* EditHFInternalMargin = nullptr;
    TEdit* EditLeftHFTextIndent = nullptr;
    TEdit* EditRightHFTextIndent = nullptr;
    TCheckBox* CBLineNumbers = nullptr;
    TCheckBox* CBLineNumbersInMargin = nullptr;
    TCheckBox* CBMirrorMargins = nullptr;
    TCheckBox* CBColors = nullptr;
    TCheckBox* CBHighlight = nullptr;
    TCheckBox* CBWrap = nullptr;

    TScrollBox* ScrollBox1 = nullptr;
    TToolBar* ToolBar1 = nullptr;
    TToolButton* PageNumCmd = nullptr;
    TToolButton* PagesCmd = nullptr;
    TToolButton* TimeCmd = nullptr;
    TToolButton* DateCmd = nullptr;
    TToolButton* TitleCmd = nullptr;
    TToolButton* FontCmd = nullptr;
    TToolButton* BoldCmd = nullptr;
    TToolButton* ItalicCmd = nullptr;
    TToolButton* UnderlineCmd = nullptr;
    TRichEdit* REHeaderLeft = nullptr;
    TRichEdit* REHeaderCenter = nullptr;
    TRichEdit* REHeaderRight = nullptr;
    TRichEdit* REFooterLeft = nullptr;
    TRichEdit* REFooterCenter = nullptr;
    TRichEdit* REFooterRight = nullptr;
    TCheckBox* CBHeaderMirror = nullptr;
    TCheckBox* CBHeaderLine = nullptr;
    TCheckBox* CBHeaderBox = nullptr;
    TCheckBox* CBHeaderShadow = nullptr;
    TKitColorComboBox* PBHeaderLine = nullptr;
    TKitColorComboBox* PBHeaderShadow = nullptr;
    TCheckBox* CBFooterMirror = nullptr;
    TCheckBox* CBFooterLine = nullptr;
    TCheckBox* CBFooterBox = nullptr;
    TCheckBox* CBFooterShadow = nullptr;
    TKitColorComboBox* PBFooterLine = nullptr;
    TKitColorComboBox* PBFooterShadow = nullptr;
    TButton* Button1 = nullptr; // "Print"
    TButton* Button2 = nullptr; // "Cancel"
    TFontDialog* FontDialog1 = nullptr;
    TLanguage* Language1 = nullptr;

    // The rich edit the header commands act on, the line of its caret (from 0), and a caret kept across one
    // command.
    TCustomRichEdit* CurrentEditor = nullptr;
    int CaretLine = 0;
    int SavedSelStart = 0;

    // The margin texts as the dialog shows them.
    TMarginTexts ShownMargins() const;
    // The page the margins are checked against; a test puts its own in place.
    std::optional<TPageSizeMm> PageSizeOverride;

    void CBUnitsChange(TObject* Sender);
    void Button1Click(TObject* Sender);
    void MacroCmdClick(TObject* Sender);
    void FontCmdClick(TObject* Sender);
    void StyleCmdClick(TObject* Sender);
    void RichEditEnter(TObject* Sender);
    void RichEditSelectionChange(TObject* Sender);

private:
    void FormShow(TObject* Sender);
    std::array<TEdit*, 10> MarginEdits() const;
    void ShowMargins(const TMarginTexts& Texts);
    TPageSizeMm PageSize() const;
    void SelectLine(int Line);
    void RestoreCaret();
    void EnableCommands();
    void LoadHeaderFooter(THeaderFooter* Part, TRichEdit* Left, TRichEdit* Center, TRichEdit* Right);
    void StoreHeaderFooter(THeaderFooter* Part, TRichEdit* Left, TRichEdit* Center, TRichEdit* Right);
    void AddLines(THeaderFooter* Part, TRichEdit* Edit, TAlignment Alignment);

    // The margin texts as last shown (with their unit and exact values), so that a change of the picker
    // converts from them.
    TMarginTexts fShown;
};

// Shows the dialog; true exactly when it closed with Print.
bool ExecutePrintSetting(TForm25* Dialog);
