// The interface translator: the language file is read once per translation and every listed path is set from
// it; what does not fit is left alone and told once at the end.
#include "app/Language.h"

#include "platform/core/IniFiles.h"
#include "platform/core/Properties.h"
#include "platform/core/Strings.h"

#include <map>

namespace {

constexpr char kTranslationsSection[] = "Translations";
constexpr char kDefaultSeparator[] = ",";

// The values of the section by key, keys compared as the ini lookups compare them; the first of a repeated
// key wins, as a lookup by its name would find it.
std::map<AnsiString, AnsiString> ReadTranslations(const AnsiString& FileName) {
    std::map<AnsiString, AnsiString> Values;
    if (FileName.empty())
        return Values;
    TStringList Pairs;
    TIniFile(FileName).ReadSectionValues(kTranslationsSection, &Pairs);
    for (int Index = 0; Index < Pairs.Count(); ++Index) {
        const AnsiString Pair = Pairs[Index];
        const std::size_t Equal = Pair.find('=');
        Values.try_emplace(AnsiUpperCase(Pair.substr(0, Equal)), Pair.substr(Equal + 1));
    }
    return Values;
}

TComponent* TopOwner(TComponent* Component) {
    while (Component->Owner())
        Component = Component->Owner();
    return Component;
}

// The window a path's first name stands for: one the top of the ownership tree (the application) owns, or
// else the translator's own window, which the main window owns when it makes its dialogs itself.
TComponent* PathWindow(TComponent* Translator, const AnsiString& Name) {
    if (TComponent* Window = TopOwner(Translator)->FindComponent(Name))
        return Window;
    TComponent* Own = Translator->Owner();
    return Own && SameText(Own->Name(), Name) ? Own : nullptr;
}

// The pieces of Value between separators, trimmed; a last piece that is only blanks is dropped.
void SplitListValue(std::string_view Value, std::string_view Separator, TStrings& Lines) {
    std::size_t Start = 0;
    for (std::size_t Found; (Found = Value.find(Separator, Start)) != std::string_view::npos;
         Start = Found + Separator.size())
        Lines.Add(Trim(Value.substr(Start, Found - Start)));
    if (const AnsiString Rest = Trim(Value.substr(Start)); !Rest.empty())
        Lines.Add(Rest);
}

bool IsStringList(const TPropInfo* Prop) {
    const TClass Class = Prop->PropType()->ClassType;
    return Prop->Kind() == tkClass && Class && Class->InheritsFrom(TStrings::StaticClass());
}

AnsiString CurrentText(const TComponent* Component, const TPropInfo* Prop) {
    return Prop && Prop->Kind() == tkString ? GetStrProp(Component, Prop) : AnsiString();
}

} // namespace

QUILL_PUBLISHED(TLanguage, Property("LanguageFile", &TLanguage::LanguageFile, &TLanguage::SetLanguageFile),
                Property("Properties", &TLanguage::Properties, &TLanguage::SetProperties),
                Property("Separator", &TLanguage::Separator, &TLanguage::SetSeparator),
                Property("OnBeforeTranslation", &TLanguage::OnBeforeTranslation),
                Property("OnAfterTranslation", &TLanguage::OnAfterTranslation),
                Property("OnTranslate", &TLanguage::OnTranslate));

TLanguage::TLanguage(TComponent* AOwner) : TComponent(AOwner), fProperties(std::make_unique<TStringList>()) {}

TLanguage::~TLanguage() = default;

void TLanguage::SetProperties(TStrings* Value) {
    fProperties->Assign(Value);
}

void TLanguage::SetSeparator(const AnsiString& Value) {
    fSeparator = Trim(Value).empty() ? AnsiString(kDefaultSeparator) : Value;
}

void TLanguage::Translate() {
    if (OnBeforeTranslation)
        OnBeforeTranslation(this);
    const std::map<AnsiString, AnsiString> Values = ReadTranslations(fLanguageFile);
    AnsiString Misfits;
    for (int Index = 0; Index < fProperties->Count(); ++Index) {
        const AnsiString Path = fProperties->Get(Index);
        if (Trim(Path).empty())
            continue;
        const auto Found = Values.find(AnsiUpperCase(Trim(Path)));
        if (Found != Values.end() && !TranslateProperty(Path, Found->second))
            Misfits += "\n" + Trim(Path) + " = " + Found->second;
    }
    if (OnAfterTranslation)
        OnAfterTranslation(this);
    if (!Misfits.empty())
        throw ELanguageError(fLanguageFile + ": these values do not fit their properties and were left out:" + Misfits);
}

bool TLanguage::TranslateProperty(const AnsiString& Path, AnsiString Value) {
    AnsiString Rest = Trim(Path);
    if (Rest.empty())
        return true;
    TComponent* Component = TopOwner(this);
    for (std::size_t Dot, Step = 0; Component && (Dot = Rest.find('.')) != AnsiString::npos; ++Step) {
        const AnsiString Name = Trim(Rest.substr(0, Dot));
        Rest = Rest.substr(Dot + 1);
        if (Name.empty())
            Component = nullptr;
        else
            Component = Step == 0 ? PathWindow(this, Name) : Component->FindComponent(Name);
    }
    if (!Component || Value.empty())
        return true;
    const AnsiString PropertyName = Trim(Rest);
    const TPropInfo* Prop = GetPropInfo(Component, PropertyName);
    if (OnTranslate)
        OnTranslate(this, Component, PropertyName, CurrentText(Component, Prop), Value);
    if (!Prop || (!Prop->IsWritable() && !IsStringList(Prop)))
        return true;
    switch (Prop->Kind()) {
    case tkString:
        SetStrProp(Component, Prop, Value);
        return true;
    case tkInteger:
    case tkInt64: {
        Int64 Number = 0;
        if (!TryStrToInt64(Value, Number) || (Prop->Kind() == tkInteger && Number != static_cast<int>(Number)))
            return false;
        SetOrdProp(Component, Prop, Number);
        return true;
    }
    case tkClass: {
        if (!IsStringList(Prop))
            return true;
        TStringList Lines;
        SplitListValue(Value, fSeparator.empty() ? AnsiString(kDefaultSeparator) : fSeparator, Lines);
        if (Prop->IsWritable())
            SetObjectProp(Component, Prop, &Lines);
        else if (auto* Current = As<TStrings>(GetObjectProp(Component, Prop)))
            Current->Assign(&Lines);
        return true;
    }
    default:
        // Other kinds hold no text a language file could give them; they keep their value.
        return true;
    }
}
