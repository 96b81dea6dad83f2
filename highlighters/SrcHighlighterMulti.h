// The multi-language highlighter: runs of a line between a scheme's start and end markers (found by regular
// expressions) are scanned by that scheme's highlighter, the rest by a default highlighter, and the markers are
// shown with the scheme's marker attribute. The line state packs the active scheme and its scanner's state.
#pragma once

#include "editor/SrcEditHighlighter.h"
#include "platform/core/Collections.h"
#include "platform/core/Events.h"

#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <tuple>
#include <vector>

class TRegex;
class TSrcMultiHighlighter;

// May move, resize, change or veto (empty text or length below 1) a marker just found; Sender is the
// multi-language highlighter and StartPos is 1-based in the line.
using TOnCheckMarker = TEvent<void(TObject* Sender, int& StartPos, int& MarkerLen, AnsiString& MarkerText)>;
// Expression: a start or end expression whose search of a line ran out of its step budget.
using TOnExpressionTooCostly = TEvent<void(TObject* Sender, const AnsiString& Expression)>;

// One marker found in the current line.
class TgmMarker : public TObject {
    QUILL_CLASS(TgmMarker, TObject)

public:
    TgmMarker(int AScheme, int AStartPos, int AMarkerLen, AnsiString AMarkerText, bool AIsOpenMarker)
        : fScheme(AScheme), fStartPos(AStartPos), fMarkerLen(AMarkerLen), fMarkerText(std::move(AMarkerText)),
          fIsOpenMarker(AIsOpenMarker) {}

    int fScheme;
    int fStartPos; // 1-based
    int fMarkerLen;
    AnsiString fMarkerText;
    bool fIsOpenMarker;
};

// One embedded language: where its blocks start and end, and what scans them.
class TgmScheme : public TCollectionItem {
    QUILL_CLASS(TgmScheme, TCollectionItem)

public:
    explicit TgmScheme(TCollection* Collection);
    ~TgmScheme() override;

    // Copies the expressions, the highlighter, the marker attribute's values, the name and the handlers.
    void Assign(TPersistent* Source) override;
    AnsiString GetDisplayName() const override;
    // Sets SchemeName without signalling a change.
    void SetDisplayName(const AnsiString& Value) override;

    bool CaseSensitive() const noexcept { return fCaseSensitive; }
    void SetCaseSensitive(bool Value);
    const AnsiString& StartExpr() const noexcept { return fStartExpr; }
    void SetStartExpr(const AnsiString& Value);
    const AnsiString& EndExpr() const noexcept { return fEndExpr; }
    void SetEndExpr(const AnsiString& Value);
    TSrcCustomHighlighter* Highlighter() const noexcept { return fHighlighter; }
    void SetHighlighter(TSrcCustomHighlighter* Value);
    TSrcHighlighterAttributes* MarkerAttri() const noexcept { return fMarkerAttri.get(); }
    // Takes over the values of Value; the scheme keeps its own attribute.
    void SetMarkerAttri(TSrcHighlighterAttributes* Value);
    const AnsiString& SchemeName() const noexcept { return fSchemeName; }
    void SetSchemeName(const AnsiString& Value) { fSchemeName = Value; }

    // Text as the scheme matches it: upper-cased, escapes included, unless case-sensitive.
    AnsiString ConvertExpr(const AnsiString& Text) const;

    TOnCheckMarker OnCheckStartMarker;
    TOnCheckMarker OnCheckEndMarker;

private:
    friend class TSrcMultiHighlighter;
    TSrcMultiHighlighter* OwningHighlighter() const noexcept;
    void MarkerAttriChanged(TObject* Sender);
    void SetExpr(AnsiString& Field, const AnsiString& Value);

    bool fCaseSensitive = true;
    AnsiString fStartExpr;
    AnsiString fEndExpr;
    TSrcCustomHighlighter* fHighlighter = nullptr;
    std::unique_ptr<TSrcHighlighterAttributes> fMarkerAttri;
    AnsiString fSchemeName;
};

class TgmSchemes : public TCollection {
    QUILL_CLASS(TgmSchemes, TCollection)

public:
    explicit TgmSchemes(TSrcMultiHighlighter* AOwner);

    TgmScheme* Items(int Index) const { return static_cast<TgmScheme*>(TCollection::Items(Index)); }
    TPersistent* GetOwner() const override;

protected:
    void Update(TCollectionItem* Item) override;
    // Attaches a scheme's highlighter while the scheme belongs here.
    void Notify(TCollectionItem* Item, TCollectionNotification Action) override;

private:
    TSrcMultiHighlighter* fOwner;
};

class TSrcMultiHighlighter : public TSrcCustomHighlighter {
    QUILL_CLASS(TSrcMultiHighlighter, TSrcCustomHighlighter)

public:
    explicit TSrcMultiHighlighter(TComponent* AOwner);
    ~TSrcMultiHighlighter() override;

    int GetAttribCount() const override;
    // The marker attributes of the schemes in scheme order, then the highlighter's own.
    TSrcHighlighterAttributes* GetAttribute(int Index) const override;
    TSrcHighlighterAttributes* GetDefaultAttribute(int Index) const override;
    TCharSet GetIdentChars() const override;
    AnsiString GetLanguageName() const override;
    AnsiString GetSampleSource() const override;
    void SetSampleSource(const AnsiString& Value) override;

    bool GetEol() const override;
    TSrcRangeState GetRange() const override;
    AnsiString GetToken() const override;
    TSrcHighlighterAttributes* GetTokenAttribute() const override;
    int GetTokenKind() const override;
    int GetTokenPos() const override;
    void Next() override;
    using TSrcCustomHighlighter::SetLine;
    // Raises ERegex for an invalid expression and for an open scheme without an end expression.
    void SetLine(const AnsiString& NewValue, int LineNumber) override;
    void SetRange(TSrcRangeState Value) override;
    void ResetRange() override;

    TgmSchemes* Schemes() const noexcept { return fSchemes.get(); }
    void SetSchemes(TgmSchemes* Value);
    TSrcCustomHighlighter* DefaultHighlighter() const noexcept { return fDefaultHighlighter; }
    // Raises Exception for the highlighter itself, keeping the old value.
    void SetDefaultHighlighter(TSrcCustomHighlighter* Value);
    const AnsiString& DefaultLanguageName() const noexcept { return fDefaultLanguageName; }
    void SetDefaultLanguageName(const AnsiString& Value) { fDefaultLanguageName = Value; }

    // Schemes come from users and settings files, so every marker search has a step budget: an expression
    // that runs out of it finds nothing on that line, and is reported here once. It is not tried again on the
    // later lines of the document, until a scan starts again from the first line (a document loaded, or this
    // highlighter set on an editor again) or the schemes change.
    TOnExpressionTooCostly OnExpressionTooCostly;

protected:
    void Notification(TComponent* AComponent, TOperation Operation) override;

private:
    friend class TgmScheme;
    friend class TgmSchemes;

    // What a line state stands for when it does not fit the plain packing.
    using TStoredState = std::tuple<int, TSrcRangeState, TSrcRangeState>; // scheme, inner state, default's state

    // A highlighter reference moved from Old to New; attaches and detaches by whether anything else here
    // still refers to them. Leaving is the scheme that is dropping its reference, if any.
    void ReplaceReference(TSrcCustomHighlighter* Old, TSrcCustomHighlighter* New, const TgmScheme* Leaving);
    int References(const TSrcCustomHighlighter* H, const TgmScheme* Leaving) const;
    void Attach(TSrcCustomHighlighter* H);
    void Detach(TSrcCustomHighlighter* H);
    void Changed();

    // The highlighter that scans the inside of scheme Index; null when it has none it can use.
    TSrcCustomHighlighter* SchemeScanner(int Index) const;
    bool TakesPart(const TgmScheme* Scheme) const;
    TSrcCustomHighlighter* ActiveHighlighter() const;

    void FindMarkers(const AnsiString& Line);
    bool SearchMarker(TRegex& Regex, const AnsiString& Expression, const AnsiString& Text);
    void CheckMarker(const TgmScheme* Scheme, int StartPos, int MarkerLen, bool IsOpen, const AnsiString& Line);
    const TgmMarker& MarkerAt(int Index) const;
    // Makes the next marker the current token when the scan has reached it.
    bool TakeMarker();
    void BeginRun();
    void FollowActive();
    void SwitchAt(const TgmMarker& Marker);
    // Forgets the line, so that nothing reaches a highlighter that was replaced or is going away.
    void ClearLine();

    TSrcRangeState PackState(int Scheme, TSrcRangeState Inner, TSrcRangeState SavedDefault) const;
    void RestoreState(int Scheme, TSrcRangeState Inner, TSrcRangeState SavedDefault);

    std::vector<std::unique_ptr<TgmMarker>> fMarkers;
    int fMarker = -1; // the marker that is the current token
    int fNextMarker = 0;
    int fCurrScheme = -1;
    AnsiString fTmpLine;          // the run the active highlighter scans
    TSrcRangeState fTmpRange = 0; // the default highlighter's state while a scheme is active
    std::unique_ptr<TgmSchemes> fSchemes;
    TSrcCustomHighlighter* fDefaultHighlighter = nullptr;
    AnsiString fDefaultLanguageName;
    AnsiString fLine;
    int fLineNumber = 0;
    int fTokenPos = 0; // 0-based
    int fRun = 1;      // 1-based, just after the current token
    AnsiString fSampleSource;
    int fRunStart = 0; // 0-based position of the current run in the line
    bool fEol = true;
    // States that need more than the plain packing, numbered in order of first use.
    mutable std::vector<TStoredState> fStoredStates;
    mutable std::map<TStoredState, int> fStoredStateIndex;
    std::set<AnsiString> fCostlyExpressions; // reported already
    std::set<AnsiString> fGivenUp;           // out of budget in the document being scanned
};
