// An edit box with a button inside its right edge, and on it the file-name edit whose button runs a file
// dialog and which takes files dropped on it.
#pragma once

#include "controls/KitExCtrls.h"
#include "platform/core/ShortCuts.h"
#include "platform/win/Dialogs.h"
#include "platform/win/StdCtrls.h"
#include "support/KitTypes.h"

#include <memory>

QUILL_EXCEPTION(EComboEditError, EKitException);

enum TGlyphKind : std::uint8_t { gkCustom, gkDefault, gkDropDown, gkEllipsis };
enum TKitClipBoardCommand : std::uint8_t { caCopy, caCut, caPaste, caUndo };
using TKitClipBoardCommands = TSet<TKitClipBoardCommand>;
enum TFileDialogKind : std::uint8_t { dkOpen, dkSave, dkOpenPicture, dkSavePicture };
QUILL_ENUM(TGlyphKind, "gkCustom", "gkDefault", "gkDropDown", "gkEllipsis");
QUILL_ENUM(TKitClipBoardCommand, "caCopy", "caCut", "caPaste", "caUndo");
QUILL_ENUM(TFileDialogKind, "dkOpen", "dkSave", "dkOpenPicture", "dkSavePicture");

using TExecOpenDialogEvent = TEvent<void(TObject* Sender, AnsiString& Name, bool& Action)>;

class TKitCustomComboEdit;

// The button inside the edit: after painting it draws a separator line along its left edge.
class TKitEditButton : public TKitExSpeedButton {
    QUILL_CLASS(TKitEditButton, TKitExSpeedButton)

public:
    TKitEditButton(TComponent* AOwner, TKitCustomComboEdit* Edit);

protected:
    void Paint() override;
    void MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) override;

private:
    TKitCustomComboEdit* fEdit;
};

class TKitCustomComboEdit : public TCustomMaskEdit {
    QUILL_CLASS(TKitCustomComboEdit, TCustomMaskEdit)

public:
    explicit TKitCustomComboEdit(TComponent* AOwner);
    ~TKitCustomComboEdit() override;

    TShortCut ClickKey() const noexcept { return fClickKey; }
    void SetClickKey(TShortCut Value) noexcept { fClickKey = Value; }
    bool ReadOnly() const noexcept { return fReadOnly; }
    void SetReadOnly(bool Value);
    bool DirectInput() const noexcept { return fDirectInput; }
    void SetDirectInput(bool Value);
    TAlignment Alignment() const noexcept { return fAlignment; }
    void SetAlignment(TAlignment Value);
    TGlyphKind GlyphKind() const noexcept { return fGlyphKind; }
    void SetGlyphKind(TGlyphKind Value);
    TKitClipBoardCommands ClipBoardCommands() const noexcept { return fClipBoardCommands; }
    // A set without cut, paste and undo makes the edit read-only.
    void SetClipBoardCommands(TKitClipBoardCommands Value);
    int GroupIndex() const noexcept { return fGroupIndex; }
    void SetGroupIndex(int Value) noexcept { fGroupIndex = Value; }
    TColor DisabledColor() const noexcept { return fDisabledColor; }
    void SetDisabledColor(TColor Value);
    TColor DisabledTextColor() const noexcept { return fDisabledTextColor; }
    void SetDisabledTextColor(TColor Value);

    TKitEditButton* Button() const noexcept { return fButton; }
    int ButtonWidth() const noexcept { return fButton->Width(); }
    // Shows the button only for widths of 2 or more; a width not smaller than the client width is refused.
    void SetButtonWidth(int Value);
    const AnsiString& ButtonHint() const noexcept { return fButton->Hint(); }
    void SetButtonHint(const AnsiString& Value) { fButton->SetHint(Value); }
    bool ButtonFlat() const noexcept { return fButton->Flat(); }
    void SetButtonFlat(bool Value) { fButton->SetFlat(Value); }
    TBitmap* Glyph() const noexcept { return fButton->Glyph(); }
    // Makes GlyphKind gkCustom.
    void SetGlyph(TBitmap* Value);
    int NumGlyphs() const noexcept { return fButton->NumGlyphs(); }
    void SetNumGlyphs(int Value) { fButton->SetNumGlyphs(Value); }
    // Whether the stored form needs ButtonWidth: it differs from what the glyph kind implies.
    bool StoresButtonWidth() const;

    // Runs the button's click as a press of it would (nothing while ReadOnly).
    void DoClick();

    TNotifyEvent OnButtonClick;

    void WndProc(TMessage& Message) override;

protected:
    void CreateParams(TCreateParams& Params) override;
    void CreateWnd() override;
    void KeyDown(unsigned short& Key, TShiftState Shift) override;
    void KeyPress(char& Key) override;
    void DoEnter() override;
    void Resize() override;
    // What a click of the button does: OnButtonClick here.
    virtual void ButtonClick();
    // The bitmap of gkDefault for this class and how many glyphs it holds; none here.
    virtual TBitmap* DefaultBitmap() const { return nullptr; }
    virtual int DefaultNumGlyphs() const { return 1; }
    // Clears the text of the other edits of the group.
    void ClearGroup();
    bool EditCanModify() const noexcept { return !fReadOnly; }

private:
    void ButtonClicked(TObject* Sender);
    void UpdateEditRect();
    void UpdateReadOnly();
    void ApplyGlyphKind();
    void PaintDisabled(TMessage& Message);
    int DefaultButtonWidth() const;

    TWinControl* fHolder = nullptr;
    TKitEditButton* fButton = nullptr;
    TShortCut fClickKey = scAlt | VK_DOWN;
    bool fReadOnly = false;
    bool fDirectInput = true;
    TAlignment fAlignment = taLeftJustify;
    TGlyphKind fGlyphKind = gkCustom;
    TKitClipBoardCommands fClipBoardCommands{caCopy, caCut, caPaste, caUndo};
    int fGroupIndex = -1;
    TColor fDisabledColor = clWindow;
    TColor fDisabledTextColor = clGrayText;
};

class TKitFileDirEdit : public TKitCustomComboEdit {
    QUILL_CLASS(TKitFileDirEdit, TKitCustomComboEdit)

public:
    explicit TKitFileDirEdit(TComponent* AOwner);

    bool AcceptFiles() const noexcept { return fAcceptFiles; }
    void SetAcceptFiles(bool Value);

    virtual AnsiString GetLongName() = 0;
    virtual AnsiString GetShortName() = 0;
    virtual void ReceptFileDir(const AnsiString& Name) = 0;
    virtual void ClearFileList() {}

    TNotifyEvent OnDropFiles;
    TExecOpenDialogEvent OnBeforeDialog;
    TExecOpenDialogEvent OnAfterDialog;

    void WndProc(TMessage& Message) override;

protected:
    void CreateWnd() override;
    void DestroyWnd() override;
    TBitmap* DefaultBitmap() const override;
    void DropFiles(HANDLE Drop);

    bool fMultipleFiles = false;

private:
    bool fAcceptFiles = true;
};

class TKitFilenameEdit : public TKitFileDirEdit {
    QUILL_CLASS(TKitFilenameEdit, TKitFileDirEdit)

public:
    explicit TKitFilenameEdit(TComponent* AOwner);
    ~TKitFilenameEdit() override;

    // The text as a file name: the text when such a file exists, else the program part of the text read as
    // a command line.
    AnsiString FileName();
    // Raises EComboEditError for a value that is no valid file name; a value with a blank is shown quoted.
    void SetFileName(const AnsiString& Value);

    TFileDialogKind DialogKind() const noexcept { return fDialogKind; }
    void SetDialogKind(TFileDialogKind Value);
    TOpenDialog* Dialog() const noexcept { return fDialog.get(); }
    TOpenOptions DialogOptions() const noexcept { return fDialog->Options(); }
    void SetDialogOptions(TOpenOptions Value);
    const AnsiString& Filter() const noexcept { return fDialog->Filter(); }
    void SetFilter(const AnsiString& Value) { fDialog->SetFilter(Value); }
    const AnsiString& DialogTitle() const noexcept { return fDialog->Title(); }
    void SetDialogTitle(const AnsiString& Value) { fDialog->SetTitle(Value); }
    const AnsiString& InitialDir() const noexcept { return fDialog->InitialDir(); }
    void SetInitialDir(const AnsiString& Value) { fDialog->SetInitialDir(Value); }
    const AnsiString& DefaultExt() const noexcept { return fDialog->DefaultExt(); }
    void SetDefaultExt(const AnsiString& Value) { fDialog->SetDefaultExt(Value); }
    int FilterIndex() const noexcept { return fDialog->FilterIndex(); }
    void SetFilterIndex(int Value) { fDialog->SetFilterIndex(Value); }
    TStrings* HistoryList() const noexcept { return fDialog->HistoryList(); }
    // The names a multiple drop or dialog gave.
    TStrings* FileList() const noexcept { return fDialog->Files(); }

    AnsiString GetLongName() override;
    AnsiString GetShortName() override;
    void ReceptFileDir(const AnsiString& Name) override;
    void ClearFileList() override;

protected:
    void ButtonClick() override;

private:
    void SetQuotedText(const AnsiString& Name);

    std::unique_ptr<TOpenDialog> fDialog;
    TFileDialogKind fDialogKind = dkOpen;
};
