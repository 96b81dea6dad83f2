// Highlighter colours in the registry. This build has no registry class yet, so every registry operation
// reports failure.
#include "editor/SrcEditHighlighter.h"

bool TSrcHighlighterAttributes::LoadFromIdeRegistry(TSrcRegistryRoot, const AnsiString&, const AnsiString&, bool) {
    return false;
}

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
