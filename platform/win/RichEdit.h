// The rich edit control over RichEdit 2.0: its lines (loaded and saved as RTF or plain text), the selection,
// the character attributes of the selection, of the default text and of any character range, the paragraph
// attributes, and the change events.
#pragma once

#include "platform/core/FontStyles.h"
#include "platform/core/Properties.h"
#include "platform/win/Controls.h"

#include <memory>
#include <string>

class TStrings;
class TCustomRichEdit;

enum TConsistentAttribute : std::uint8_t { caBold, caColor, caFace, caItalic, caSize, caStrikeOut, caUnderline };
using TConsistentAttributes = TSet<TConsistentAttribute>;
enum TNumberingStyle : std::uint8_t { nsNone, nsBullet };
QUILL_ENUM(TNumberingStyle, "nsNone", "nsBullet");

// The character attributes of the selection, of the text typed into an empty control (the default), or of a
// range of characters. Reading a range or the selection whose characters differ gives the first character's
// attributes, and ConsistentAttributes tells which ones all of them share; writing sets all of them. A range is
// read and written without moving the selection or raising OnSelectionChange.
class TTextAttributes : public TPersistent {
    QUILL_CLASS(TTextAttributes, TPersistent)

public:
    enum TKind : std::uint8_t { akSelection, akDefault, akRange };
    TTextAttributes(TCustomRichEdit* RichEdit, TKind Kind, int Start = 0, int Length = 0);

    // From a font or other attributes; AssignTo gives a font these attributes.
    void Assign(TPersistent* Source) override;

    AnsiString Name() const;
    void SetName(const AnsiString& Value);
    // In points.
    int Size() const;
    void SetSize(int Value);
    // In pixels of the screen, negative as a font's character height.
    int Height() const;
    void SetHeight(int Value);
    TColor Color() const;
    void SetColor(TColor Value);
    TFontStyles Style() const;
    void SetStyle(TFontStyles Value);
    std::uint8_t Charset() const;
    void SetCharset(std::uint8_t Value);
    TConsistentAttributes ConsistentAttributes() const;

protected:
    void AssignTo(TPersistent* Dest) override;

private:
    struct TFormat;
    TFormat Read() const;
    void Write(const TFormat& Format);

    TCustomRichEdit* fRichEdit;
    TKind fKind;
    int fStart;
    int fLength;
};

// The paragraph attributes of the selection (of its first paragraph when reading). Indents are in points.
class TParaAttributes : public TPersistent {
    QUILL_CLASS(TParaAttributes, TPersistent)

public:
    explicit TParaAttributes(TCustomRichEdit* RichEdit) : fRichEdit(RichEdit) {}

    void Assign(TPersistent* Source) override;

    TAlignment Alignment() const;
    void SetAlignment(TAlignment Value);
    TNumberingStyle Numbering() const;
    void SetNumbering(TNumberingStyle Value);
    int FirstIndent() const { return Indent(inFirst); }
    void SetFirstIndent(int Value) { SetIndent(inFirst, Value); }
    int LeftIndent() const { return Indent(inLeft); }
    void SetLeftIndent(int Value) { SetIndent(inLeft, Value); }
    int RightIndent() const { return Indent(inRight); }
    void SetRightIndent(int Value) { SetIndent(inRight, Value); }

private:
    enum TIndent : std::uint8_t { inFirst, inLeft, inRight };
    int Indent(TIndent Which) const;
    void SetIndent(TIndent Which, int Points);

    struct TFormat;
    TFormat Read() const;
    void Write(const TFormat& Format);

    TCustomRichEdit* fRichEdit;
};

// The control's Font is the attributes of new text (DefAttributes); Color is the background.
class TCustomRichEdit : public TWinControl {
    QUILL_CLASS(TCustomRichEdit, TWinControl)

public:
    explicit TCustomRichEdit(TComponent* AOwner);
    ~TCustomRichEdit() override;

    // The paragraphs as lines (with WordWrap on, the lines as shown). LoadFromFile and LoadFromStream read RTF
    // unless PlainText is set (a text that does not start as RTF is read as plain text); saving writes RTF
    // unless PlainText is set.
    TStrings* Lines() const noexcept;
    bool PlainText() const noexcept { return fPlainText; }
    void SetPlainText(bool Value) noexcept { fPlainText = Value; }
    // The whole content as rich text, as the control writes it whatever PlainText says, its text in UTF-8: in the
    // system's code page the control would write a letter the code page lacks as a look-alike.
    std::string RichText();
    // The whole text in UTF-16, read in one call: a paragraph mark is a CR, a table cell's end a tab, and in Wine's
    // control a table row's start and its end are each a CR LF.
    std::u16string UnicodeText();
    // Whether the system's control can be trusted with rich text; CheckRichText throws EReadError, saying what and
    // where, for rich text it cannot.
    static bool TakesRichText(std::string_view Rtf);
    static void CheckRichText(std::string_view Rtf);

    // The selection in characters from 0; a line break counts as one character.
    int SelStart();
    void SetSelStart(int Value);
    int SelLength();
    void SetSelLength(int Value);
    AnsiString SelText();
    // Replaces the selection (undoably); the caret ends after the new text.
    void SetSelText(const AnsiString& Value);
    void SelectAll();
    void ClearSelection() { SetSelText(""); }
    // Sets the selection without raising OnSelectionChange.
    void Select(int Start, int Length);

    TTextAttributes* SelAttributes() const noexcept { return fSelAttributes.get(); }
    void SetSelAttributes(TTextAttributes* Value) { fSelAttributes->Assign(Value); }
    TTextAttributes* DefAttributes() const noexcept { return fDefAttributes.get(); }
    void SetDefAttributes(TTextAttributes* Value) { fDefAttributes->Assign(Value); }
    // The attributes of Length characters from Start.
    std::unique_ptr<TTextAttributes> RangeAttributes(int Start, int Length);
    TParaAttributes* Paragraph() const noexcept { return fParagraph.get(); }

    bool ReadOnly() const noexcept { return fReadOnly; }
    void SetReadOnly(bool Value);
    bool WordWrap() const noexcept { return fWordWrap; }
    void SetWordWrap(bool Value);
    bool HideSelection() const noexcept { return fHideSelection; }
    void SetHideSelection(bool Value);
    TScrollStyle ScrollBars() const noexcept { return fScrollBars; }
    void SetScrollBars(TScrollStyle Value);
    bool Modified();
    void SetModified(bool Value);
    void Clear();

    TNotifyEvent OnChange;
    TNotifyEvent OnSelectionChange;

    void Dispatch(TMessage& Message) override;

protected:
    void CreateParams(TCreateParams& Params) override;
    void CreateWnd() override;
    void DestroyWnd() override;
    virtual void Change();
    virtual void SelectionChange();

private:
    friend class TRichEditStrings;
    friend class TTextAttributes;
    friend class TParaAttributes;
    friend class TSelectionKeeper;
    // Replaces the selection (or everything) by Data in the format (SF_RTF or SF_TEXT).
    void StreamIn(const std::string& Data, unsigned Format, bool SelectionOnly);
    // The position after the last character: a paragraph mark counts once, and each UTF-16 unit.
    int TextEnd();
    std::string StreamOut(unsigned Format);
    void ApplyWordWrap();
    void ApplyColor();
    void ApplyEventMask();

    std::unique_ptr<TStrings> fLines;
    std::unique_ptr<TTextAttributes> fSelAttributes;
    std::unique_ptr<TTextAttributes> fDefAttributes;
    std::unique_ptr<TParaAttributes> fParagraph;
    bool fPlainText = false;
    bool fReadOnly = false;
    bool fWordWrap = true;
    bool fHideSelection = true;
    TScrollStyle fScrollBars = ssNone;
    int fSelectionEventsOff = 0;
    // What the window held when it was destroyed for re-creation.
    std::string fSavedContent;
    int fSavedSelStart = 0;
    int fSavedSelLength = 0;
    bool fSavedModified = false;
};

class TRichEdit : public TCustomRichEdit {
    QUILL_CLASS(TRichEdit, TCustomRichEdit)

public:
    explicit TRichEdit(TComponent* AOwner) : TCustomRichEdit(AOwner) {}
};
