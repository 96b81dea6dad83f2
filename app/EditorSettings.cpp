// Reading the editor settings: every key with the default written beside it, a damaged value counting as
// missing.
#include "app/EditorSettings.h"

#include "platform/core/IniFiles.h"
#include "platform/core/Strings.h"

namespace {

// Turns the text values of a settings file into one TEditorSettings, falling back to a default
// value by value. Constant tables give each flag and number its key, caption and default; the same
// tables are handed out as spans, from which the settings dialog builds its controls.
// ReadEditorSettings walks them by index, so the position of a row is also the position of its
// value in the result arrays. Nothing is cached: each call reads the TIniFile it is given.
constexpr TEditorFlagKey GutterFlags[] = {
    {"ckGutterVisible", "Visible", true},
    {"ckGutterAutosize", "Autosize", true},
    {"ckGutterShowLineNumbers", "Show line numbers", true},
    {"ckGutterStartAtZero", "Start at zero", false},
    {"ckGutterShowLeaderZeros", "Show leading zeros", false},
    {"cbGutterFont", "Use Gutter Font", false},
};

// Callers use these rows by position: the third value ends up in SetWantTabs, so a reordering here
// must be repeated where the values are applied.
constexpr TEditorFlagKey BookmarkFlags[] = {
    {"ckBookmarkKeys", "Bookmark keys", true},
    {"ckBookmarkVisible", "Bookmarks visible", true},
    {"ckWantTabs", "Want tabs", false},
};

// Row order must match OptionOfKey on the editor side. The compiler checks only the number of
// options there, not that each key meets its own option.
constexpr TEditorFlagKey OptionFlags[] = {
    {"ckAutoIndent", "Auto indent", true},
    {"ckDragAndDropEditing", "Drag and drop editing", true},
    {"ckDragAndDropFiles", "Drag and drop files", false},
    {"ckAltSetsColumnMode", "Alt sets column mode", true},
    {"ckKeepCaretX", "Maintain caret column", false},
    {"ckSmartTabs", "Smart tabs", true},
    {"ckSmartTabDelete", "Smart tab delete", true},
    {"ckRightMouseMoves", "Right mouse moves cursor", false},
    {"ckEnhanceHomeKey", "Enhance Home Key", false},
    {"ckHideShowScrollbars", "Hide scrollbars as necessary", false},
    {"ckHalfPageScroll", "Half page scroll", false},
    {"ckScrollByOneLess", "Scroll by one less", false},
    {"ckScrollPastEOF", "Scroll past end of file", false},
    {"ckScrollPastEOL", "Scroll past end of line", false},
    {"ckShowScrollHint", "Show scroll hint", true},
    {"ckScrollHintFollows", "Scroll hint follows mouse", false},
    {"ckTabsToSpaces", "Tabs to spaces", true},
    {"ckTrimTrailingSpaces", "Trim trailing spaces", true},
    {"ckGroupUndo", "Group undo", true},
    {"ckDisableScrollArrows", "Disable scroll arrows", false},
};

// The ranges keep a value the editor can show: an edge column within a long line, spacing that leaves lines
// readable, and the editor's own tab-width limit.
constexpr TEditorNumberKey Numbers[] = {
    {"eRightEdge", "Edge Column:", 80, 0, 1024},
    {"eLineSpacing", "Extra Lines:", 1, 0, 100},
    {"eTabWidth", "Tab Width:", 8, 1, 256},
};

// The font sizes stay out of Numbers because the dialog makes an edit field for each row there,
// and the result array has room for just those three. The empty captions are never shown.
constexpr TEditorNumberKey GutterFontSize = {"GutterFS", "", 8, 1, 400};
constexpr TEditorNumberKey EditorFontSize = {"EditorFS", "", 10, 1, 400};

// Starts from the default and ignores the parser's answer, since a refused text leaves Value as it
// was. A tab width of "300" is above 256, so 8 is returned.
int ReadNumber(const TIniFile& Ini, const TEditorNumberKey& Key) {
    int Value = Key.Default;
    ParseSettingNumber(Key, Ini.ReadString(EditorSettingSection, Key.Key, ""), Value);
    return Value;
}

// N comes from the result array, not from Keys, so the table passed in must have at least N rows.
template <std::size_t N>
void ReadFlags(const TIniFile& Ini, std::span<const TEditorFlagKey> Keys, std::array<bool, N>& Flags) {
    for (std::size_t I = 0; I < N; ++I) {
        int Value = 0;
        // Any nonzero integer counts as true: "2" sets the flag, "0" clears it, and "yes" is no
        // integer, so the key's default is taken.
        Flags[I] =
            TryStrToInt(Ini.ReadString(EditorSettingSection, Keys[I].Key, ""), Value) ? Value != 0 : Keys[I].Default;
    }
}

} // namespace

// The span points into a constant table that lives as long as the program, so callers may keep it.
std::span<const TEditorFlagKey> GutterFlagKeys() noexcept {
    return GutterFlags;
}
std::span<const TEditorFlagKey> BookmarkFlagKeys() noexcept {
    return BookmarkFlags;
}
std::span<const TEditorFlagKey> OptionFlagKeys() noexcept {
    return OptionFlags;
}
std::span<const TEditorNumberKey> NumberKeys() noexcept {
    return Numbers;
}

TColor ReadSettingColor(const TIniFile& Settings, const char* Section, const char* Key, TColor Default) {
    const AnsiString Text = Settings.ReadString(Section, Key, "");
    TColor Color = Default;
    int Number = 0;
    // A colour name is tried first and a number only when that fails. When both fail, Color still
    // holds Default.
    if (!IdentToColor(Text, Color) && TryStrToInt(Text, Number))
        Color = static_cast<TColor>(Number);
    return Color;
}

// Value is written only on success, which lets callers preload it with a fallback. Both bounds are
// allowed: an edge column of 0 or 1024 passes, 1025 does not.
bool ParseSettingNumber(const TEditorNumberKey& Key, std::string_view Text, int& Value) {
    int Parsed = 0;
    if (!TryStrToInt(Text, Parsed) || Parsed < Key.Min || Parsed > Key.Max)
        return false;
    Value = Parsed;
    return true;
}

TEditorSettings ReadEditorSettings(const TIniFile& Settings) {
    TEditorSettings Result;
    Result.GutterFontSize = ReadNumber(Settings, GutterFontSize);
    Result.GutterFontName = Settings.ReadString(EditorSettingSection, "GutterFN", "Terminal");
    Result.EditorFontSize = ReadNumber(Settings, EditorFontSize);
    Result.EditorFontName = Settings.ReadString(EditorSettingSection, "EditorFN", "Courier New");
    ReadFlags(Settings, GutterFlags, Result.Gutter);
    // The key is spelled "GuterColor" in the dialog as well; changing it in one place would cut
    // the reader off from the stored colour.
    Result.GutterColor = ReadSettingColor(Settings, EditorSettingSection, "GuterColor", clBtnFace);
    for (std::size_t I = 0; I < Result.Numbers.size(); ++I)
        Result.Numbers[I] = ReadNumber(Settings, Numbers[I]);
    Result.EdgeColor = ReadSettingColor(Settings, EditorSettingSection, "EdgeColor", clBlack);
    ReadFlags(Settings, BookmarkFlags, Result.Bookmarks);
    ReadFlags(Settings, OptionFlags, Result.Options);
    // From here on the colours come from the other section, which the dialog's SaveSettings does
    // not write.
    Result.Background = ReadSettingColor(Settings, EditorColorSection, "Editor_Color", clWhite);
    Result.FontColor = ReadSettingColor(Settings, EditorColorSection, "Editor_FontColor", clRed);
    Result.SelectedBackground =
        ReadSettingColor(Settings, EditorColorSection, "Editor_SelectedColorBackground", clNavy);
    Result.SelectedForeground =
        ReadSettingColor(Settings, EditorColorSection, "Editor_SelectedColorForeground", clWhite);
    return Result;
}
