// The editor side of the editor settings: fonts, gutter, right edge, spacing, bookmarks, options and colours.
#include "app/EditorSettingsApply.h"

#include "app/EditorSettings.h"
#include "editor/SrcEdit.h"
#include "editor/SrcEditMiscClasses.h"
#include "editor/SrcEditMiscClassesWin32.h"

namespace {

// The option each key of OptionFlagKeys sets, in the same order.
constexpr TSrcEditorOption OptionOfKey[] = {
    eoAutoIndent,     eoDragDropEditing,    eoDropFiles,      eoAltSetsColumnMode,
    eoKeepCaretX,     eoSmartTabs,          eoSmartTabDelete, eoRightMouseMovesCursor,
    eoEnhanceHomeKey, eoHideShowScrollbars, eoHalfPageScroll, eoScrollByOneLess,
    eoScrollPastEof,  eoScrollPastEol,      eoShowScrollHint, eoScrollHintFollows,
    eoTabsToSpaces,   eoTrimTrailingSpaces, eoGroupUndo,      eoDisableScrollArrows,
};
// Catches an option added on one side only. Two swapped rows would still compile, so compare the
// order by hand.
static_assert(std::size(OptionOfKey) == std::tuple_size_v<decltype(TEditorSettings::Options)>);

} // namespace

// Reads every value from Settings again on each call. To set several editors from one reading,
// call ReadEditorSettings once and use the other overload.
void ApplyEditorSettings(TCustomSrcEdit* Editor, const TIniFile& Settings) {
    ApplyEditorSettings(Editor, ReadEditorSettings(Settings));
}

// Expects an Editor that is not null and settings whose arrays follow the key tables, since the
// values are picked by position.
void ApplyEditorSettings(TCustomSrcEdit* Editor, const TEditorSettings& Settings) {
    TSrcGutter* Gutter = Editor->Gutter();
    Gutter->Font()->SetSize(Settings.GutterFontSize);
    Gutter->Font()->SetName(Settings.GutterFontName);
    Editor->Font()->SetSize(Settings.EditorFontSize);
    Editor->Font()->SetName(Settings.EditorFontName);

    // The indexes are rows of GutterFlags: 0 is "ckGutterVisible" and 5 is "cbGutterFont". A row
    // inserted in the middle would shift the later flags onto the wrong setters.
    Gutter->SetVisible(Settings.Gutter[0]);
    Gutter->SetAutoSize(Settings.Gutter[1]);
    Gutter->SetShowLineNumbers(Settings.Gutter[2]);
    Gutter->SetZeroStart(Settings.Gutter[3]);
    Gutter->SetLeadingZeros(Settings.Gutter[4]);
    Gutter->SetUseFontStyle(Settings.Gutter[5]);
    Gutter->SetColor(Settings.GutterColor);

    // Rows of NumberKeys: 0 is the edge column, 1 the extra line spacing, 2 the tab width.
    Editor->SetRightEdge(Settings.Numbers[0]);
    Editor->SetRightEdgeColor(Settings.EdgeColor);
    Editor->SetExtraLineSpacing(Settings.Numbers[1]);
    Editor->SetTabWidth(Settings.Numbers[2]);

    // The key field is set without a change notice: only the glyphs need a repaint.
    Editor->BookMarkOptions()->EnableKeys = Settings.Bookmarks[0];
    Editor->BookMarkOptions()->SetGlyphsVisible(Settings.Bookmarks[1]);
    // Replaces the value TMTabSheet gives a new editor, so a file without "ckWantTabs" turns it
    // off again.
    Editor->SetWantTabs(Settings.Bookmarks[2]);

    // Writes both true and false, so an option cleared in the file is also cleared in an editor
    // that had it on. Index 5, for example, carries "ckSmartTabs" to eoSmartTabs. Options outside
    // the table, such as eoTabIndent, are left as they are.
    for (std::size_t I = 0; I < std::size(OptionOfKey); ++I)
        Editor->SetOptionFlag(OptionOfKey[I], Settings.Options[I]);

    Editor->SetColor(Settings.Background);
    Editor->Font()->SetColor(Settings.FontColor);
    Editor->SelectedColor()->SetBackground(Settings.SelectedBackground);
    Editor->SelectedColor()->SetForeground(Settings.SelectedForeground);
}
