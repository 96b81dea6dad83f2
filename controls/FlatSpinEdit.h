// The flat number fields: an edit that takes only a number within its bounds and shows it with fixed
// decimals, the spin edit that steps it with a small up/down button or the arrow keys, and that button.
#pragma once

#include "controls/FlatControls.h"
#include "controls/NumericInput.h"
#include "platform/win/Buttons.h"

class TFlatSpinButton : public TWinControl {
    QUILL_CLASS(TFlatSpinButton, TWinControl)

public:
    explicit TFlatSpinButton(TComponent* AOwner);

    TTimerSpeedButton* UpButton() const noexcept { return fUpButton; }
    TTimerSpeedButton* DownButton() const noexcept { return fDownButton; }
    TBitmap* UpGlyph() const noexcept { return fUpButton->Glyph(); }
    // Null puts the default arrow back with one image.
    void SetUpGlyph(TBitmap* Value) { SetGlyph(fUpButton, Value, "FLATSPINUP"); }
    TBitmap* DownGlyph() const noexcept { return fDownButton->Glyph(); }
    void SetDownGlyph(TBitmap* Value) { SetGlyph(fDownButton, Value, "FLATSPINDOWN"); }
    TNumGlyphs UpNumGlyphs() const noexcept { return fUpButton->NumGlyphs(); }
    void SetUpNumGlyphs(TNumGlyphs Value) { fUpButton->SetNumGlyphs(Value); }
    TNumGlyphs DownNumGlyphs() const noexcept { return fDownButton->NumGlyphs(); }
    void SetDownNumGlyphs(TNumGlyphs Value) { fDownButton->SetNumGlyphs(Value); }
    bool Flat() const noexcept { return fUpButton->Flat(); }
    void SetFlat(bool Value);
    TWinControl* FocusControl() const noexcept { return fFocusControl; }
    void SetFocusControl(TWinControl* Value);
    // The half that Space clicks and that shows the focus rectangle.
    TTimerSpeedButton* FocusedButton() const noexcept { return fFocusedButton; }

    TNotifyEvent OnUpClick;
    TNotifyEvent OnDownClick;

    void SetBounds(int ALeft, int ATop, int AWidth, int AHeight) override;
    void Dispatch(TMessage& Message) override;

protected:
    void KeyDown(unsigned short& Key, TShiftState Shift) override;
    void Loaded() override;
    void Notification(TComponent* AComponent, TOperation Operation) override;

private:
    TTimerSpeedButton* MakeHalf(const char* DefaultGlyph);
    void SetGlyph(TTimerSpeedButton* Half, TBitmap* Value, const char* DefaultGlyph);
    void LayoutHalves();
    void SetFocusedButton(TTimerSpeedButton* Half);
    void HalfMouseDown(TObject* Sender, TMouseButton Button, TShiftState Shift, int X, int Y);
    void HalfClick(TObject* Sender);

    TTimerSpeedButton* fUpButton;
    TTimerSpeedButton* fDownButton;
    TTimerSpeedButton* fFocusedButton;
    TWinControl* fFocusControl = nullptr;
};

// A flat edit for a number between MinValue and MaxValue with a fixed number of decimals. Leaving it with a
// text that is no number (an empty one included) or lies outside the bounds leaves the text as it is and tells
// OnOutOfRange; the dialog refuses it when confirmed (TNumberFieldChecks). Escape puts back the value the field
// had on entry.
class TCustomFlatFloatEdit : public TCustomFlatEdit {
    QUILL_CLASS(TCustomFlatFloatEdit, TCustomFlatEdit)

public:
    explicit TCustomFlatFloatEdit(TComponent* AOwner);

    // The text as a number; a text that is no number reads as MinValue.
    double Value();
    // Clamped to the bounds (unless they are equal) and shown with the decimals.
    void SetValue(double AValue);
    double MinValue() const noexcept { return fRange.MinValue; }
    void SetMinValue(double AValue) { fRange.SetMinValue(AValue); }
    double MaxValue() const noexcept { return fRange.MaxValue; }
    void SetMaxValue(double AValue) { fRange.SetMaxValue(AValue); }
    int Decimals() const noexcept { return fDecimals; }
    // Cut to 18; the text is shown again with the new count.
    void SetDecimals(int AValue);
    TAlignment Alignment() const noexcept { return fAlignment; }
    void SetAlignment(TAlignment AValue);
    char Separator() const noexcept { return fSeparator; }

    // Called when the field is left with a text out of range.
    TNotifyEvent OnOutOfRange;

protected:
    void CreateParams(TCreateParams& Params) override;
    void KeyPress(char& Key) override;
    void DoEnter() override;
    void DoExit() override;

private:
    AnsiString Formatted(double AValue) const { return FormatFixedNumber(AValue, fDecimals, fSeparator); }

    char fSeparator;
    double fOldValue = 0;
    int fDecimals = 2;
    TAlignment fAlignment = taRightJustify;
    TNumericRange fRange;
};

class TCustomFlatFloatSpinEdit : public TCustomFlatFloatEdit {
    QUILL_CLASS(TCustomFlatFloatSpinEdit, TCustomFlatFloatEdit)

public:
    explicit TCustomFlatFloatSpinEdit(TComponent* AOwner);

    TFlatSpinButton* Button() const noexcept { return fButton; }
    double Increment() const noexcept { return fIncrement; }
    void SetIncrement(double AValue) noexcept { fIncrement = AValue; }
    // Off: the value changes only by stepping.
    bool EditorEnabled() const noexcept { return fEditorEnabled; }
    void SetEditorEnabled(bool AValue) noexcept { fEditorEnabled = AValue; }
    void UpClick(TObject* Sender);
    void DownClick(TObject* Sender);

    void Dispatch(TMessage& Message) override;

protected:
    void CreateParams(TCreateParams& Params) override;
    void CreateWnd() override;
    void KeyDown(unsigned short& Key, TShiftState Shift) override;
    void KeyPress(char& Key) override;
    void FlatChanged() override;

private:
    void Step(double By);
    int MinHeight();
    // Keeps the text clear of the button.
    void SetEditRect();
    void PlaceButton();

    TFlatSpinButton* fButton;
    double fIncrement = 1;
    bool fEditorEnabled = true;
};

class TFlatSpinEdit : public TCustomFlatFloatSpinEdit {
    QUILL_CLASS(TFlatSpinEdit, TCustomFlatFloatSpinEdit)

public:
    explicit TFlatSpinEdit(TComponent* AOwner);
};
