// Highlighter colours in the registry: this program's own layout (one subkey per attribute) and the two
// layouts of another program's editor colours that highlighters can import. Only the Win32 build has a
// registry; elsewhere every registry operation reports failure.
#include "editor/SrcEditHighlighterSettings.h"

#if defined(_WIN32)

#include "editor/SrcEditHighlighterRegistry.h"
#include "platform/core/ScopeGuard.h"
#include "platform/core/Strings.h"

#include <array>
#include <optional>

namespace {

// The 16 colours the imported layouts number.
constexpr std::array<TColor, 16> ImportPalette = {
    TColor(0x000000), TColor(0x000080), TColor(0x008000), TColor(0x008080), TColor(0x800000), TColor(0x800080),
    TColor(0x808000), TColor(0xC0C0C0), TColor(0x808080), TColor(0x0000FF), TColor(0x00FF00), TColor(0x00FFFF),
    TColor(0xFF0000), TColor(0xFF00FF), TColor(0xFFFF00), TColor(0xFFFFFF)};

// A palette index outside the palette fails the attribute's import.
TColor PaletteColor(int Index) {
    // Tested while still signed, because the cast below would turn -1 into a huge index.
    if (Index < 0 || Index >= static_cast<int>(ImportPalette.size()))
        throw EConvertError("Palette index %d out of range", {Index});
    return ImportPalette[static_cast<std::size_t>(Index)];
}

// Anything but "0" or "FALSE" in any letter case counts as true, an empty string included.
bool IsTrue(const AnsiString& Value) {
    return !(SameText(Value, "FALSE") || Value == "0");
}

// The text up to the next comma; Text keeps what follows that comma.
AnsiString NextField(AnsiString& Text) {
    // Without a comma Comma is npos, so Field takes the whole text and Text becomes empty. Further
    // calls then return empty fields: "a,b" gives "a", "b", "", and so on.
    const std::size_t Comma = Text.find(',');
    AnsiString Field = Text.substr(0, Comma);
    Text = Comma == AnsiString::npos ? AnsiString() : Text.substr(Comma + 1);
    return Field;
}

// Both readers return a complete set of colours in this form, so nothing reaches an attribute
// until its whole entry has been decoded.
struct TImportedColors {
    TColor Foreground;
    TColor Background;
    TFontStyles Style;
};

// The older layout: one string value "x,x,styles,default fg,default bg,fg index,bg index".
std::optional<TImportedColors> ReadOldLayout(TSrcRegistryRoot RootKey, const AnsiString& AttrKey,
                                             const AnsiString& AttrName) {
    TBetterRegistry Reg;
    Reg.SetRootKey(static_cast<HKEY>(RootKey));
    if (!Reg.OpenKeyReadOnly(AttrKey) || !Reg.ValueExists(AttrName))
        return std::nullopt;
    AnsiString Rest = Reg.ReadString(AttrName);
    std::array<AnsiString, 7> Fields;
    // A value with fewer than seven fields leaves the last ones empty, and text after a seventh
    // comma is ignored.
    for (AnsiString& Field : Fields)
        Field = NextField(Rest);
    TImportedColors Colors;
    // The index is converted only when the default flag is not "1". For "0,0,B,0,1,9,15" the
    // background is clWindow and the 15 is never looked at, while the foreground is palette entry
    // 9, TColor(0x0000FF).
    Colors.Background = Fields[4] == "1" ? clWindow : PaletteColor(StrToInt(Fields[6]));
    Colors.Foreground = Fields[3] == "1" ? clWindowText : PaletteColor(StrToInt(Fields[5]));
    const std::pair<char, TFontStyle> Letters[] = {{'B', fsBold}, {'I', fsItalic}, {'U', fsUnderline}};
    // Letters are found anywhere in the field but only as capitals, so "IB" sets bold and italic.
    for (const auto& [Letter, Style] : Letters)
        if (Fields[2].find(Letter) != AnsiString::npos)
            Colors.Style.Include(Style);
    return Colors;
}

// The newer layout: a subkey per attribute with seven values, all required.
std::optional<TImportedColors> ReadNewLayout(TSrcRegistryRoot RootKey, const AnsiString& AttrKey,
                                             const AnsiString& AttrName) {
    TBetterRegistry Reg;
    Reg.SetRootKey(static_cast<HKEY>(RootKey));
    if (!Reg.OpenKeyReadOnly(AttrKey + "\\" + AttrName))
        return std::nullopt;
    const char* Names[] = {"Foreground Color",   "Background Color",  "Bold", "Italic", "Underline",
                           "Default Foreground", "Default Background"};
    // Checked before anything is read, so an incomplete subkey counts as absent.
    for (const char* Name : Names)
        if (!Reg.ValueExists(Name))
            return std::nullopt;
    const int ForegroundIndex = Reg.ReadInteger("Foreground Color");
    const int BackgroundIndex = Reg.ReadInteger("Background Color");
    TImportedColors Colors;
    // An index outside the palette does no harm while its default flag is true, since PaletteColor
    // is then not called.
    Colors.Background = IsTrue(Reg.ReadString("Default Background")) ? clWindow : PaletteColor(BackgroundIndex);
    Colors.Foreground = IsTrue(Reg.ReadString("Default Foreground")) ? clWindowText : PaletteColor(ForegroundIndex);
    const std::pair<const char*, TFontStyle> Flags[] = {
        {"Bold", fsBold}, {"Italic", fsItalic}, {"Underline", fsUnderline}};
    for (const auto& [Name, Style] : Flags)
        if (IsTrue(Reg.ReadString(Name)))
            Colors.Style.Include(Style);
    return Colors;
}

// The rights matter on the way back too: a load must not need write access to reopen the parent
// key.
enum class TRights : std::uint8_t { ReadOnly, ReadWrite };

// Reopens, when the scope is left, the path Reg stands on now, with the rights it is used with.
auto ReturnToCurrentPath(TBetterRegistry& Reg, TRights Rights) {
    // Path is copied when the guard is made, so the guard has to exist before the subkey is
    // opened. The leading backslash makes the path start at the root key instead of the subkey
    // open by then. Reg is held by reference and must outlive the guard.
    return TScopeGuard([&Reg, Rights, Path = "\\" + Reg.CurrentPath()] {
        if (Rights == TRights::ReadOnly)
            Reg.OpenKeyReadOnly(Path);
        else
            Reg.OpenKey(Path, false);
    });
}

} // namespace

// Decodes the entry completely before the first setter runs, so a missing value or a bad index
// leaves the attribute as it was.
bool TSrcHighlighterAttributes::LoadFromIdeRegistry(TSrcRegistryRoot RootKey, const AnsiString& AttrKey,
                                                    const AnsiString& AttrName, bool OldStyle) {
    try {
        const auto Colors =
            OldStyle ? ReadOldLayout(RootKey, AttrKey, AttrName) : ReadNewLayout(RootKey, AttrKey, AttrName);
        if (!Colors)
            return false;
        SetBackground(Colors->Background);
        SetForeground(Colors->Foreground);
        SetStyle(Colors->Style);
        return true;
    } catch (const Exception&) {
        // A field that is not a number or an index outside the palette ends here and is reported
        // just like a missing entry.
        return false;
    }
}

bool TSrcHighlighterAttributes::LoadFromRegistry(TBetterRegistry* Reg) {
    // The caller passes the same Reg for each attribute in turn. Without the return, the next name
    // would be looked up beneath this attribute's subkey.
    const auto Restore = ReturnToCurrentPath(*Reg, TRights::ReadOnly);
    if (!Reg->OpenKeyReadOnly(fName))
        return false;
    // The default is ignored: a value that is not there gives nothing, and its property stays
    // unchanged. The result is true once the subkey opens, even if it holds none of the settings.
    ApplyAttributeSettings(*this, [Reg](const char* Name, int) -> std::optional<int> {
        if (!Reg->ValueExists(Name))
            return std::nullopt;
        return Reg->ReadInteger(Name);
    });
    return true;
}

bool TSrcHighlighterAttributes::SaveToRegistry(TBetterRegistry* Reg) const {
    const auto Restore = ReturnToCurrentPath(*Reg, TRights::ReadWrite);
    // Creates the subkey on the first save; fName is relative to the key the caller has open.
    if (!Reg->OpenKey(fName, true))
        return false;
    for (const TSrcAttributeSetting& Setting : AttributeSettings(*this))
        Reg->WriteInteger(Setting.Name, Setting.Value);
    return true;
}

// Stops at the first attribute whose subkey does not open. Attributes loaded before it keep their
// new colours, as there is no rollback like the one in ImportAttributes.
bool TSrcCustomHighlighter::LoadFromRegistry(TSrcRegistryRoot RootKey, const AnsiString& Key) {
    TBetterRegistry Reg;
    Reg.SetRootKey(static_cast<HKEY>(RootKey));
    if (!Reg.OpenKeyReadOnly(Key))
        return false;
    bool AllLoaded = true;
    for (int I = 0; I < GetAttribCount() && AllLoaded; ++I)
        AllLoaded = GetAttribute(I)->LoadFromRegistry(&Reg);
    return AllLoaded;
}

// Creates Key when needed and stops at the first attribute that fails; subkeys already written
// stay in the registry.
bool TSrcCustomHighlighter::SaveToRegistry(TSrcRegistryRoot RootKey, const AnsiString& Key) {
    TBetterRegistry Reg;
    Reg.SetRootKey(static_cast<HKEY>(RootKey));
    if (!Reg.OpenKey(Key, true))
        return false;
    bool AllSaved = true;
    for (int I = 0; I < GetAttribCount() && AllSaved; ++I)
        AllSaved = GetAttribute(I)->SaveToRegistry(&Reg);
    return AllSaved;
}

#else

bool TSrcHighlighterAttributes::LoadFromIdeRegistry(TSrcRegistryRoot, const AnsiString&, const AnsiString&, bool) {
    return false;
}

// The pointer is not used, and the attribute keeps its present colours.
bool TSrcHighlighterAttributes::LoadFromRegistry(TBetterRegistry*) {
    return false;
}

bool TSrcHighlighterAttributes::SaveToRegistry(TBetterRegistry*) const {
    return false;
}

bool TSrcCustomHighlighter::LoadFromRegistry(TSrcRegistryRoot, const AnsiString&) {
    return false;
}

bool TSrcCustomHighlighter::SaveToRegistry(TSrcRegistryRoot, const AnsiString&) {
    return false;
}

#endif
