// Highlighter colour files: one ini section per attribute, named after it, with the attribute's three settings;
// the names and order of those settings, which the registry keeps too; and imports of other programs' colours.
#include "editor/SrcEditHighlighterSettings.h"

#include "platform/core/Files.h"
#include "platform/core/IniFiles.h"
#include "platform/core/Strings.h"

#include <memory>
#include <vector>

namespace {

constexpr const char* BackgroundName = "Background";
constexpr const char* ForegroundName = "Foreground";
constexpr const char* StyleName = "Style";
constexpr const char* LineEnd = "\r\n";

} // namespace

std::array<TSrcAttributeSetting, 3> AttributeSettings(const TSrcHighlighterAttributes& Attr) {
    return {{{BackgroundName, static_cast<int>(Attr.Background())},
             {ForegroundName, static_cast<int>(Attr.Foreground())},
             {StyleName, Attr.GetStyleAsInteger()}}};
}

void ApplyAttributeSettings(TSrcHighlighterAttributes& Attr, const TSrcSettingReader& Read) {
    if (const auto Value = Read(BackgroundName, clWindow))
        Attr.SetBackground(static_cast<TColor>(*Value));
    if (const auto Value = Read(ForegroundName, clWindowText))
        Attr.SetForeground(static_cast<TColor>(*Value));
    if (const auto Value = Read(StyleName, 0))
        Attr.SetStyleFromInteger(*Value);
}

bool ImportAttributes(std::span<const TSrcImportedAttribute> Attributes, const TSrcAttributeImporter& Import) {
    std::vector<std::unique_ptr<TSrcHighlighterAttributes>> Kept;
    for (const TSrcImportedAttribute& Imported : Attributes) {
        Kept.push_back(std::make_unique<TSrcHighlighterAttributes>(Imported.Attr->Name()));
        Kept.back()->Assign(Imported.Attr);
    }
    for (const TSrcImportedAttribute& Imported : Attributes)
        if (!Import(*Imported.Attr, Imported.ImportName)) {
            for (std::size_t I = 0; I < Kept.size(); ++I)
                Attributes[I].Attr->Assign(Kept[I].get());
            return false;
        }
    return true;
}

bool TSrcHighlighterAttributes::LoadFromFile(TIniFile* Ini) {
    TStringList Keys;
    Ini->ReadSection(fName, &Keys);
    if (Keys.Count() == 0)
        return false;
    ApplyAttributeSettings(*this, [&](const char* Name, int Default) -> std::optional<int> {
        if (Keys.IndexOf(Name) < 0)
            return std::nullopt;
        return Ini->ReadInteger(fName, Name, Default);
    });
    return true;
}

void TSrcHighlighterAttributes::SaveToFile(AnsiString& FileText) const {
    FileText.append("[").append(fName).append("]").append(LineEnd);
    for (const TSrcAttributeSetting& Setting : AttributeSettings(*this))
        FileText.append(Setting.Name).append("=").append(IntToStr(Setting.Value)).append(LineEnd);
}

bool TSrcCustomHighlighter::LoadFromFile(const AnsiString& AFileName) {
    // Every attribute from one reading of the file.
    TIniFile Ini(AFileName, TIniReading::Once);
    bool AllFound = true;
    for (int I = 0; I < GetAttribCount(); ++I)
        AllFound = GetAttribute(I)->LoadFromFile(&Ini) && AllFound;
    return AllFound;
}

bool TSrcCustomHighlighter::SaveToFile(const AnsiString& AFileName) const {
    // One write of the whole file: a failure part-way leaves the old file, never a mix of old and new.
    AnsiString FileText;
    for (int I = 0; I < GetAttribCount(); ++I)
        GetAttribute(I)->SaveToFile(FileText);
    try {
        SaveFileSafely(AFileName, FileText);
        return true;
    } catch (const EStreamError&) {
        return false;
    }
}
