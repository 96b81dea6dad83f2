// The editor settings of the main settings file: [EditorSetting], edited by the "Editor Setting" dialog, and
// the editor colours of [TEditForm]. Read on demand into one value, never kept between uses.
#pragma once

#include "platform/core/Colors.h"
#include "platform/core/Types.h"

#include <array>
#include <span>

class TIniFile;

inline constexpr const char* EditorSettingSection = "EditorSetting";
inline constexpr const char* EditorColorSection = "TEditForm";

// A check box of the dialog and the key it stores under (its control name).
struct TEditorFlagKey {
    const char* Key;
    const char* Caption;
    bool Default;
};

// The gutter flags in the order they are applied: visible, auto size, line numbers, zero start, leading
// zeros, gutter font style.
std::span<const TEditorFlagKey> GutterFlagKeys() noexcept;
// "ckBookmarkKeys", "ckBookmarkVisible", "ckWantTabs".
std::span<const TEditorFlagKey> BookmarkFlagKeys() noexcept;
// The twenty editing options in the order they are applied; OptionFlags of the editor side follow it.
std::span<const TEditorFlagKey> OptionFlagKeys() noexcept;

// A number field of the dialog, its key and the range the editor takes.
struct TEditorNumberKey {
    const char* Key;
    const char* Caption;
    int Default;
    int Min;
    int Max;
};
// "eRightEdge", "eLineSpacing", "eTabWidth". The dialog shows "0" for a missing line spacing while an editor
// gets 1 (DialogLineSpacingDefault).
std::span<const TEditorNumberKey> NumberKeys() noexcept;
inline constexpr int DialogLineSpacingDefault = 0;

struct TEditorSettings {
    AnsiString GutterFontName = "Terminal";
    int GutterFontSize = 8;
    AnsiString EditorFontName = "Courier New";
    int EditorFontSize = 10;
    // In the order of GutterFlagKeys, BookmarkFlagKeys and OptionFlagKeys.
    std::array<bool, 6> Gutter{};
    std::array<bool, 3> Bookmarks{};
    std::array<bool, 20> Options{};
    TColor GutterColor = clBtnFace;
    // In the order of NumberKeys.
    std::array<int, 3> Numbers{};
    TColor EdgeColor = clBlack;
    TColor Background = clWhite;
    TColor FontColor = clRed;
    TColor SelectedBackground = clNavy;
    TColor SelectedForeground = clWhite;
};

// Every value from the file, a missing one taking its default. A number that holds no integer or lies
// outside its range, a flag that is no integer and a colour that is no colour text take their default too,
// so one typo spoils one setting, not every page change.
TEditorSettings ReadEditorSettings(const TIniFile& Settings);

// The colour of a key: a colour name or a number; Default for anything else.
TColor ReadSettingColor(const TIniFile& Settings, const char* Section, const char* Key, TColor Default);

// The number key's value when Text is an integer in its range.
bool ParseSettingNumber(const TEditorNumberKey& Key, std::string_view Text, int& Value);
