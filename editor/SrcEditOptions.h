// The editor's options: the behaviours a user switches on and off, as one set. They stand apart from the control
// so that the objects the control owns (the command interpreter, the undo engine) can read and switch them too.
#pragma once

#include "platform/core/Types.h"

#include <cstdint>

enum TSrcEditorOption : std::uint8_t {
    eoAltSetsColumnMode,
    eoAutoIndent,
    eoAutoSizeMaxLeftChar,
    eoDisableScrollArrows,
    eoDragDropEditing,
    eoDropFiles,
    eoEnhanceHomeKey,
    eoGroupUndo,
    eoHalfPageScroll,
    eoHideShowScrollbars,
    eoKeepCaretX,
    eoNoCaret,
    eoNoSelection,
    eoRightMouseMovesCursor,
    eoScrollByOneLess,
    eoScrollHintFollows,
    eoScrollPastEof,
    eoScrollPastEol,
    eoShowScrollHint,
    eoShowSpecialChars,
    eoSmartTabDelete,
    eoSmartTabs,
    eoSpecialLineDefaultFg,
    eoTabIndent,
    eoTabsToSpaces,
    eoTrimTrailingSpaces
};
using TSrcEditorOptions = TSet<TSrcEditorOption>;
constexpr TSrcEditorOptions SrcDefaultOptions = TSrcEditorOptions::FromBits(0x03360092);
