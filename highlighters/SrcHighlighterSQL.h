// The SQL line scanner for eight dialects: words are looked up in a keyword dictionary built from the
// dialect's word lists and the user's table names, so reserved words, data types, functions, exception
// and package names, PL/SQL words, SQL*Plus commands and table names each show in their own colours.
#pragma once

#include "highlighters/SrcHighlighterHashEntries.h"
#include "highlighters/SrcHighlighterScanner.h"
#include "platform/core/Properties.h"

enum TSQLDialect : std::uint8_t {
    sqlStandard,
    sqlInterbase6,
    sqlMSSQL7,
    sqlMySQL,
    sqlOracle,
    sqlSybase,
    sqlIngres,
    sqlMSSQL2K
};
QUILL_ENUM(TSQLDialect, "sqlStandard", "sqlInterbase6", "sqlMSSQL7", "sqlMySQL", "sqlOracle", "sqlSybase", "sqlIngres",
           "sqlMSSQL2K");

class TSrcSQLHighlighter : public TSrcScannerHighlighter {
    QUILL_CLASS(TSrcSQLHighlighter, TSrcScannerHighlighter)

public:
    enum TSQLTokenKind : std::uint8_t {
        tkComment,
        tkDatatype,
        tkDefaultPackage,
        tkException,
        tkFunction,
        tkIdentifier,
        tkKey,
        tkNull,
        tkNumber,
        tkSpace,
        tkPLSQL,
        tkSQLPlus,
        tkString,
        tkSymbol,
        tkTableName,
        tkUnknown,
        tkVariable
    };

    enum TSQLRangeState : std::uint8_t {
        rsNone,    // nothing open
        rsComment, // inside a block comment
        rsString   // inside a single-quoted string
    };

    explicit TSrcSQLHighlighter(TComponent* AOwner);

    // The language's attributes, one row each.
    static std::span<const TSrcAttributeSpec> AttributeTable();

    // Copies the dialect of another SQL highlighter as well, but not its table names.
    void Assign(TPersistent* Source) override;
    // The standard word characters, with "@" in the MS SQL dialects and "#" and "$" in Oracle's.
    TCharSet GetIdentChars() const override;
    AnsiString GetLanguageName() const override;
    AnsiString GetSampleSource() const override;
    // Whether the word is a data type, package, exception, function, reserved or PL/SQL word of the dialect.
    bool IsKeyword(const AnsiString& AKeyword) const override;

    TSQLDialect SQLDialect() const noexcept { return fDialect; }
    // Rebuilds the dictionary when the dialect really changes.
    void SetSQLDialect(TSQLDialect Value);
    // Every change of the list rebuilds the dictionary.
    TStrings* TableNames() const noexcept { return fTableNames.get(); }
    void SetTableNames(TStrings* Value);
    TSrcHighlighterAttributes* CommentAttri() const noexcept { return KindAttribute(tkComment); }
    TSrcHighlighterAttributes* DataTypeAttri() const noexcept { return KindAttribute(tkDatatype); }
    TSrcHighlighterAttributes* DefaultPackageAttri() const noexcept { return KindAttribute(tkDefaultPackage); }
    TSrcHighlighterAttributes* ExceptionAttri() const noexcept { return KindAttribute(tkException); }
    TSrcHighlighterAttributes* FunctionAttri() const noexcept { return KindAttribute(tkFunction); }
    TSrcHighlighterAttributes* IdentifierAttri() const noexcept { return KindAttribute(tkIdentifier); }
    TSrcHighlighterAttributes* KeyAttri() const noexcept { return KindAttribute(tkKey); }
    TSrcHighlighterAttributes* NumberAttri() const noexcept { return KindAttribute(tkNumber); }
    TSrcHighlighterAttributes* PLSQLAttri() const noexcept { return KindAttribute(tkPLSQL); }
    TSrcHighlighterAttributes* SpaceAttri() const noexcept { return KindAttribute(tkSpace); }
    TSrcHighlighterAttributes* SQLPlusAttri() const noexcept { return KindAttribute(tkSQLPlus); }
    TSrcHighlighterAttributes* StringAttri() const noexcept { return KindAttribute(tkString); }
    TSrcHighlighterAttributes* SymbolAttri() const noexcept { return KindAttribute(tkSymbol); }
    TSrcHighlighterAttributes* TableNameAttri() const noexcept { return KindAttribute(tkTableName); }
    TSrcHighlighterAttributes* VariableAttri() const noexcept { return KindAttribute(tkVariable); }

protected:
    void ScanToken() override;

private:
    void MakeMethodTables();
    void InitializeKeywords();
    void PutTableNamesInKeywordList();
    void DoAddKeyword(const AnsiString& AKeyword, int AKind);
    void TableNamesChanged(TObject* Sender);
    bool IsMSSQL() const noexcept { return fDialect == sqlMSSQL7 || fDialect == sqlMSSQL2K; }

    // The hash of the word at Word (its length goes to Length) and the kind the dictionary gives it.
    int KeyHash(const char* Word, int& Length) const noexcept;
    int IdentKind(const char* Word, int& Length) const noexcept;
    bool IsIdentChar(unsigned char C) const noexcept { return fIdentifiers->Contains(C); }

    void WordProc();
    void NumberProc();
    void QuoteProc();
    void DoubleQuoteProc();
    void VariableProc();
    void MinusProc();
    void SlashProc();
    // A symbol of one character, or two when the second is in the first one's set of continuations.
    void OperatorProc();
    void HashProc();
    // The part on this line of a block comment, from Run: through its "*/" or up to the line's end.
    void ConsumeComment();
    // The rest of the line's text, as one comment token.
    void ConsumeLine();
    void CommentRule();
    void StringRule();

    TSrcHashEntryList fKeywords;
    std::unique_ptr<TStringList> fTableNames;
    TSQLDialect fDialect = sqlStandard;
    const TCharSet* fIdentifiers;
    const TSrcHashWeights* fWeights;
};
