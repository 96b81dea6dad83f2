// The interface translator, class TLanguage: a component that sets listed published properties of the program's windows
// from the "Translations" section of a language file, each property named by a dotted path of component
// names from the top of the ownership tree.
#pragma once

#include "platform/core/Components.h"
#include "platform/core/Events.h"
#include "platform/core/Exceptions.h"
#include "platform/core/StringLists.h"

#include <memory>

using TLanguageNotifyEvent = TEvent<void(TObject* Sender, TComponent* AComponent, const AnsiString& PropertyName,
                                         const AnsiString& OldValue, AnsiString& NewValue)>;

// A language file that could not be read, or values that did not fit their properties; raised once, after
// everything else of the file has been applied.
QUILL_EXCEPTION(ELanguageError, Exception);

class TLanguage : public TComponent {
    QUILL_CLASS(TLanguage, TComponent)

public:
    explicit TLanguage(TComponent* AOwner);
    ~TLanguage() override;

    const AnsiString& LanguageFile() const noexcept { return fLanguageFile; }
    void SetLanguageFile(const AnsiString& Value) { fLanguageFile = Value; }
    TStrings* Properties() const noexcept { return fProperties.get(); }
    void SetProperties(TStrings* Value);
    const AnsiString& Separator() const noexcept { return fSeparator; }
    // A separator that is only blanks would split nothing sensibly; "," takes its place.
    void SetSeparator(const AnsiString& Value);

    // Applies the language file to every path of Properties. A path without a value, or one that reaches
    // no component or property, changes nothing. A file that cannot be read changes nothing; a value that
    // does not fit its property leaves that property alone; both raise ELanguageError after the rest was
    // applied, so a caller reports a damaged file once and goes on.
    void Translate();
    // Sets the property at Path to Value (an empty value changes nothing); false when the value did not fit.
    bool TranslateProperty(const AnsiString& Path, AnsiString Value);

    TNotifyEvent OnBeforeTranslation;
    TNotifyEvent OnAfterTranslation;
    TLanguageNotifyEvent OnTranslate;

private:
    AnsiString fLanguageFile;
    std::unique_ptr<TStringList> fProperties;
    AnsiString fSeparator;
};
