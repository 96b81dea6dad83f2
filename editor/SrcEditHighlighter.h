// The contract between the editor and its syntax highlighters: named display attributes, the abstract
// line scanner the editor pulls tokens from, colour settings files and registry keys, and the list of
// highlighter classes every highlighter unit registers itself in.
#pragma once

#include "editor/SrcEditMiscClasses.h"
#include "platform/core/Colors.h"
#include "platform/core/Components.h"
#include "platform/core/FontStyles.h"
#include "platform/core/StringLists.h"

#include <cstdint>
#include <vector>

class TIniFile;
class TBetterRegistry;

// Where a scanner stands at the end of a line (inside a comment, a tag ...). Opaque: compared only for
// equality. Highlighters produce non-negative values; the line list marks lines without a state with -1.
using TSrcRangeState = std::int32_t;

// Standard roles for GetDefaultAttribute.
constexpr int daComment = 0;
constexpr int daIdentifier = 1;
constexpr int daKeyword = 2;
constexpr int daString = 3;
constexpr int daWhitespace = 4;
constexpr int daSymbol = 5;

enum TSrcHighlighterCapability : std::uint8_t { hcUserSettings, hcRegistry };
using TSrcHighlighterCapabilities = TSet<TSrcHighlighterCapability>;

// A registry root key (a Win32 HKEY) carried through portable code; the registry operations exist only in
// the Win32 build and report failure elsewhere.
using TSrcRegistryRoot = void*;

// One named token style. Its name is fixed, is its key in the highlighter's attribute list and its section
// name in colour files.
class TSrcHighlighterAttributes : public TPersistent {
    QUILL_CLASS(TSrcHighlighterAttributes, TPersistent)

public:
    explicit TSrcHighlighterAttributes(const AnsiString& AName);

    // Copies the name, then the colours and style; notifies once when any of them changed.
    void Assign(TPersistent* Source) override;
    virtual void Changed();
    // Imports the attribute from another program's colour layout in the registry (OldStyle: the older
    // single-string layout); true when the attribute was set.
    virtual bool LoadFromIdeRegistry(TSrcRegistryRoot RootKey, const AnsiString& AttrKey, const AnsiString& AttrName,
                                     bool OldStyle);

    TColor Background() const noexcept { return fBackground; }
    void SetBackground(TColor Value);
    TColor Foreground() const noexcept { return fForeground; }
    void SetForeground(TColor Value);
    TFontStyles Style() const noexcept { return fStyle; }
    void SetStyle(TFontStyles Value);
    const AnsiString& Name() const noexcept { return fName; }

    // The current values become the ones a form stream leaves out.
    void SaveDefaultValues();
    bool IsBackgroundStored() const noexcept { return fBackground != fBackgroundDefault; }
    bool IsForegroundStored() const noexcept { return fForeground != fForegroundDefault; }
    bool IsStyleStored() const noexcept { return fStyle != fStyleDefault; }

    // Bold 1 + italic 2 + underline 4 + strike-out 8.
    int GetStyleAsInteger() const noexcept;
    // Applies the bits one style at a time, so each effective step notifies; other bits are ignored.
    void SetStyleFromInteger(int Value);

    // The attribute's section of a colour file; false when the section holds no key at all.
    bool LoadFromFile(TIniFile* Ini);
    // Appends the attribute's section to the text of a colour file being written.
    void SaveToFile(AnsiString& FileText) const;
    // The attribute's subkey below the registry object's current key; false when it cannot be opened.
    bool LoadFromRegistry(TBetterRegistry* Reg);
    bool SaveToRegistry(TBetterRegistry* Reg) const;

    TNotifyEvent OnChange;

private:
    TColor fBackground;
    TColor fBackgroundDefault;
    TColor fForeground;
    TColor fForegroundDefault;
    AnsiString fName;
    TFontStyles fStyle;
    TFontStyles fStyleDefault;
};

// The abstract line scanner. The caller restores the state stored for a line (ResetRange for the first),
// hands the line over with SetLine, reads the current token and calls Next until GetEol; GetRange is then
// the state in force where the next line begins.
class TSrcCustomHighlighter : public TComponent {
    QUILL_CLASS(TSrcCustomHighlighter, TComponent)

public:
    // The word-break set a highlighter starts with; an editor without a highlighter breaks words at it too.
    static constexpr TCharSet DefaultWordBreakChars{'!', '"', '\'', '(', ')', '*',  '+', ',', '-', '.', '/',
                                                    ':', ';', '=',  '?', '[', '\\', ']', '^', '{', '|', '}'};

    explicit TSrcCustomHighlighter(TComponent* AOwner);
    ~TSrcCustomHighlighter() override;

    // Copies the attributes of equal name, the word-break set, the filter and Enabled; the sample text only
    // between highlighters of one class.
    void Assign(TPersistent* Source) override;

    virtual int GetAttribCount() const;
    // By index in name order; null outside 0..count-1.
    virtual TSrcHighlighterAttributes* GetAttribute(int Index) const;
    // The attribute playing a standard role (daComment ...); null when the language has none.
    virtual TSrcHighlighterAttributes* GetDefaultAttribute(int Index) const = 0;
    virtual AnsiString GetDefaultFilter() const;
    virtual TCharSet GetIdentChars() const;
    virtual void SetWordBreakChars(const TCharSet& Chars);
    virtual AnsiString GetSampleSource() const;
    virtual bool IsFilterStored() const;
    virtual void SetDefaultFilter(const AnsiString& Value);
    virtual void SetSampleSource(const AnsiString& Value);
    virtual TSrcHighlighterCapabilities GetCapabilities() const;
    virtual AnsiString GetLanguageName() const;

    // The token-pull protocol. SetLine keeps a pointer into NewValue, which the caller keeps alive and
    // unchanged until it is done with the line, and makes the first token current.
    virtual bool GetEol() const = 0;
    virtual TSrcRangeState GetRange() const;
    virtual AnsiString GetToken() const = 0;
    virtual TSrcHighlighterAttributes* GetTokenAttribute() const = 0;
    virtual int GetTokenKind() const = 0;
    virtual int GetTokenPos() const = 0;
    virtual bool IsKeyword(const AnsiString& AKeyword) const;
    virtual void Next() = 0;
    virtual void SetLine(const AnsiString& NewValue, int LineNumber) = 0;
    // A temporary would be gone before its tokens are read.
    void SetLine(const AnsiString&& NewValue, int LineNumber) = delete;
    virtual void SetRange(TSrcRangeState Value);
    virtual void ResetRange();

    // Another program's colour settings, by number; false when there are none.
    virtual bool UseUserSettings(int SettingIndex);
    virtual void EnumUserSettings(TStrings* Settings);

    // Below Key of RootKey, one subkey per attribute; false when a key cannot be opened or an attribute
    // fails. Always false in a build without a registry.
    virtual bool LoadFromRegistry(TSrcRegistryRoot RootKey, const AnsiString& Key);
    virtual bool SaveToRegistry(TSrcRegistryRoot RootKey, const AnsiString& Key);

    // A colour file: one ini section per attribute. LoadFromFile is true only when every attribute found
    // its section. SaveToFile writes the whole file at once, replacing anything it held before; it is false
    // when the file could not be written, and the old file is then kept as it was.
    bool LoadFromFile(const AnsiString& AFileName);
    bool SaveToFile(const AnsiString& AFileName) const;

    void AddAttribute(TSrcHighlighterAttributes* Attr);
    void FreeAttributes();
    void HookAttrChangeEvent(const TNotifyEvent& Handler);
    void UnhookAttrChangeEvent(const TNotifyEvent& Handler);
    // Points every attribute's OnChange to Handler and records its current values as its defaults.
    void SetAttributesOnChange(const TNotifyEvent& Handler);
    // Every token up to the line's end, as the state scans after each edit run it.
    virtual void NextToEol();

    bool Enabled() const noexcept { return fEnabled; }
    void SetEnabled(bool Value);
    const TCharSet& WordBreakChars() const noexcept { return fWordBreakSet; }

protected:
    // Calls the hooked change handlers with the highlighter as sender.
    void AttributeChanged(TObject* Sender);
    // Sets the filter without notification, as a constructor does.
    void InitDefaultFilter(const AnsiString& Value) { fDefaultFilter = Value; }

private:
    TStringList fAttributes;
    TSrcNotifyEventChain fChangeHandlers;
    bool fEnabled = true;
    TCharSet fWordBreakSet;
    AnsiString fDefaultFilter;
};

// The registered highlighter classes, in registration order. Lives for the whole program.
class TSrcHighlighterList {
public:
    int Count() const noexcept { return static_cast<int>(fClasses.size()); }
    TClass operator[](int Index) const { return fClasses.at(static_cast<std::size_t>(Index)); }
    int IndexOf(TClass AClass) const noexcept;
    // Appends AClass unless it is there already; returns its index.
    int Add(TClass AClass);

private:
    std::vector<TClass> fClasses;
};

TSrcHighlighterList& HighlighterClasses();
// Adds a highlighter class to HighlighterClasses (once) and to the class registry; returns its index.
int RegisterHighlighterClass(TClass AClass);
