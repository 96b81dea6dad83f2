// The SQL scanner beyond its golden dumps: the keyword dictionary, the dialects' word lists and scanning
// rules, table names, dialect changes and their notifications, and registration.
#include "highlighters/SrcHighlighterSQL.h"

#include "platform/core/Charset.h"
#include "platform/core/Exceptions.h"

#include "tests/highlighters/AttributeTesting.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using Sql = TSrcSQLHighlighter;

// --- The dictionary ---------------------------------------------------------------------------------------

std::vector<AnsiString> ChainWords(const TSrcHashEntry* Head) {
    // A null Head skips the loop and gives an empty list, so the helper also serves for a slot
    // that holds no words.
    std::vector<AnsiString> Words;
    for (; Head; Head = Head->NextEntry())
        Words.push_back(Head->Keyword());
    return Words;
}

// The chain is built by Put itself: an entry goes in before the first longer one and after those
// of its own length. With the six words below, "a" arrives fourth yet ends up at the head, and
// "ff" lands behind "bb" but before "ccc".
TEST(SrcHashEntry, ChainsKeepShorterWordsFirstAndEqualLengthsInArrivalOrder) {
    TSrcHashEntryList List;
    for (const char* Word : {"ccc", "bb", "ddd", "a", "eeee", "ff"})
        List.Put(3, std::make_unique<TSrcHashEntry>(Word, 6));
    EXPECT_EQ(ChainWords(List.Get(3)), (std::vector<AnsiString>{"a", "bb", "ff", "ccc", "ddd", "eeee"}));
    // Put at index 3 stretches the list to four slots. Slot 0 is then in range but empty, while -1
    // and 4 lie outside, and Get answers null for both situations instead of throwing.
    EXPECT_EQ(List.Count(), 4);
    EXPECT_EQ(List.Get(0), nullptr);
    EXPECT_EQ(List.Get(-1), nullptr);
    EXPECT_EQ(List.Get(4), nullptr);
    // Get hands out the head of the chain, so after the sorting these values belong to "a", the
    // shortest word, and not to "ccc", which was put in first.
    EXPECT_EQ(List.Get(3)->KeywordLength(), 1);
    EXPECT_EQ(List.Get(3)->TokenKind(), 6);
}

// Words are compared without regard to case, and a repeat raises an exception. The chain must come
// out of the refusal with the same three words in the same order.
TEST(SrcHashEntry, AWordAlreadyInTheChainIsRefusedAndTheChainKept) {
    TSrcHashEntryList List;
    for (const char* Word : {"Select", "from", "zzzzzzz"})
        List.Put(0, std::make_unique<TSrcHashEntry>(Word, 6));
    // The two repeats meet their twins at different places: "From" at the head of the chain,
    // "SELECT" one entry further on.
    for (const char* Duplicate : {"SELECT", "From"}) {
        // Put has to throw here. If it returns, ADD_FAILURE records the miss and the loop still
        // goes on to the next duplicate.
        try {
            List.Put(0, std::make_unique<TSrcHashEntry>(Duplicate, 1));
            ADD_FAILURE() << Duplicate << " was added twice";
        } catch (const Exception& E) {
            // The message quotes the word as it stands in the chain, not as it was offered:
            // "SELECT" is answered with "Select", and "From" with "from". Wrapping one side in
            // AnsiString makes the comparison one of text, not of pointers.
            EXPECT_EQ(E.Message(), "Keyword \"" + AnsiString(Duplicate == AnsiString("SELECT") ? "Select" : "from") +
                                       "\" already in list");
        }
    }
    EXPECT_EQ(ChainWords(List.Get(0)), (std::vector<AnsiString>{"from", "Select", "zzzzzzz"}));
    // Clear drops the slots themselves, not just the entries in them, so the count falls from 1 to
    // 0.
    List.Clear();
    EXPECT_EQ(List.Count(), 0);
}

// A word is a longest run of characters from the given set, and whatever lies outside the set
// separates. Runs of separators, at the start, in the middle or at the end, give no empty words:
// ",,ab,,,c," gives just "ab" and "c". Whether '@' belongs to a word is therefore the caller's
// choice, as the last two rows show with one and the same list.
TEST(SrcHashEntry, WordListsSplitAtEveryCharacterOutsideTheWordSet) {
    const TCharSet Letters = TCharSet::Range('a', 'z');
    struct TCase {
        const char* List;
        TCharSet Chars;
        std::vector<AnsiString> Words;
    } const Cases[] = {
        {"abc,de,f", Letters, {"abc", "de", "f"}},
        {",,ab,,,c,", Letters, {"ab", "c"}},
        {"a", Letters, {"a"}},
        {"", Letters, {}},
        {",", Letters, {}},
        {"@@a,b", Letters, {"a", "b"}},
        {"@@a,b", Letters + TCharSet{'@'}, {"@@a", "b"}},
    };
    for (const TCase& C : Cases) {
        // Receives the callbacks of one row. It is declared inside the loop so that each row
        // starts with an empty Words.
        struct TCollector {
            std::vector<AnsiString> Words;
            void Add(const AnsiString& Word, int Kind) {
                // The kind handed to EnumerateKeywords comes back unchanged with each word, which
                // lets one callback serve several lists.
                EXPECT_EQ(Kind, 4);
                Words.push_back(Word);
            }
        } Collector;
        // The callback is an object and method pair, so Collector has to stay alive until the call
        // returns.
        EnumerateKeywords(4, C.List, C.Chars, {&Collector, &TCollector::Add});
        EXPECT_EQ(Collector.Words, C.Words) << C.List;
    }
}

// --- Words of the dialects --------------------------------------------------------------------------------

// The kind of Word scanned alone, or -1 when it is not one token.
int KindOfWord(Sql& H, const AnsiString& Word) {
    // The range goes back to its start first; otherwise a comment or string left open by an
    // earlier scan would swallow the word.
    H.ResetRange();
    H.SetLine(Word, 0);
    // SetLine has already scanned the first token, so its kind and text must be read before Next
    // replaces them.
    const int Kind = H.GetTokenKind();
    const bool Whole = H.GetToken() == Word;
    H.Next();
    // Both conditions are needed: the first token must equal the word, letter case included, and
    // nothing may follow it. "order details", for one, would give -1, because its first token is
    // just "order".
    return Whole && H.GetEol() ? Kind : -1;
}

// One highlighter goes through the rows, so each change of dialect must also drop the words of the
// dialect before it. "varchar" shows this: an identifier in sqlStandard, a data type in sqlMSSQL7.
// The mixed spellings, such as "VarChar" and "ZONE", check that letter case plays no part in the
// lookup.
TEST(SrcHighlighterSQL, EachDialectGivesItsListsWordsTheirKinds) {
    struct TCase {
        TSQLDialect Dialect;
        const char* Word;
        int Kind;
    } const Cases[] = {
        {sqlStandard, "active", Sql::tkKey},
        {sqlStandard, "WORK", Sql::tkKey},
        {sqlStandard, "varchar", Sql::tkIdentifier},
        {sqlInterbase6, "blob", Sql::tkDatatype},
        {sqlInterbase6, "VarChar", Sql::tkDatatype},
        {sqlInterbase6, "gen_id", Sql::tkFunction},
        {sqlInterbase6, "yearday", Sql::tkKey},
        {sqlMSSQL7, "absolute", Sql::tkKey},
        {sqlMSSQL7, "writetext", Sql::tkKey},
        {sqlMSSQL7, "varchar", Sql::tkDatatype},
        {sqlMSSQL7, "@@connections", Sql::tkFunction},
        {sqlMSSQL7, "year", Sql::tkFunction},
        {sqlMySQL, "zerofill", Sql::tkKey},
        {sqlMySQL, "set", Sql::tkDatatype},
        {sqlMySQL, "year_month", Sql::tkFunction},
        {sqlOracle, "access", Sql::tkKey},
        {sqlOracle, "without", Sql::tkKey},
        {sqlOracle, "varchar2", Sql::tkDatatype},
        {sqlOracle, "zero_divide", Sql::tkException},
        {sqlOracle, "vsize", Sql::tkFunction},
        {sqlOracle, "utl_tcp", Sql::tkDefaultPackage},
        {sqlOracle, "xor", Sql::tkPLSQL},
        {sqlOracle, "whenever", Sql::tkSQLPlus},
        {sqlOracle, "x#1", Sql::tkIdentifier},
        {sqlSybase, "absolute", Sql::tkKey},
        {sqlSybase, "ZONE", Sql::tkKey},
        {sqlSybase, "integer", Sql::tkKey},
        {sqlIngres, "varying", Sql::tkDatatype},
        {sqlIngres, "work", Sql::tkKey},
        {sqlIngres, "_bintim", Sql::tkFunction},
        {sqlIngres, "varbyte", Sql::tkFunction},
        {sqlMSSQL2K, "writetext", Sql::tkKey},
        {sqlMSSQL2K, "VARCHAR", Sql::tkDatatype},
        {sqlMSSQL2K, "fn_virtualfilestats", Sql::tkFunction},
        {sqlMSSQL2K, "year", Sql::tkFunction},
        // Weightless characters match one another: any digit where a listed word has one.
        {sqlMySQL, "int1", Sql::tkKey},
        {sqlMySQL, "int9", Sql::tkKey},
        {sqlMySQL, "int", Sql::tkDatatype},
        {sqlMySQL, "inta", Sql::tkIdentifier},
        // A word that hashes like a listed one but is longer or shorter.
        {sqlSybase, "selects", Sql::tkIdentifier},
        {sqlSybase, "selec", Sql::tkIdentifier},
    };
    Sql H(nullptr);
    for (const TCase& C : Cases) {
        H.SetSQLDialect(C.Dialect);
        EXPECT_EQ(KindOfWord(H, C.Word), C.Kind) << static_cast<int>(C.Dialect) << " " << C.Word;
    }
}

// IsKeyword is narrower than "is in the dictionary". "prompt" has a kind of its own when scanned
// in sqlOracle, yet the answer is false, while a data type such as "varchar" in sqlInterbase6
// counts. It also looks at the word alone: "@@ERROR" is a keyword here in sqlMSSQL2K, although the
// scanner gives it the variable kind. The empty word is answered with false.
TEST(SrcHighlighterSQL, IsKeywordAnswersForTheKindsThatAreKeywords) {
    struct TCase {
        TSQLDialect Dialect;
        const char* Word;
        bool Keyword;
    } const Cases[] = {
        {sqlInterbase6, "varchar", true}, {sqlOracle, "REM", false},   {sqlOracle, "prompt", false},
        {sqlOracle, "dbms_output", true}, {sqlOracle, "others", true}, {sqlOracle, "loop", true},
        {sqlMSSQL2K, "@@ERROR", true},    {sqlSybase, "select", true}, {sqlSybase, "nothing", false},
        {sqlSybase, "", false},
    };
    Sql H(nullptr);
    for (const TCase& C : Cases) {
        H.SetSQLDialect(C.Dialect);
        EXPECT_EQ(H.IsKeyword(C.Word), C.Keyword) << static_cast<int>(C.Dialect) << " " << C.Word;
    }
}

// --- Scanning ---------------------------------------------------------------------------------------------

struct TTok {
    AnsiString Text;
    int Kind;
    // The defaulted comparison lets whole token vectors be compared at once, text and kind
    // together.
    bool operator==(const TTok&) const = default;
};

// Lets a failed comparison print its tokens readably, for example "x"/ followed by the number of
// the kind.
std::ostream& operator<<(std::ostream& Out, const TTok& T) {
    return Out << '"' << T.Text << "\"/" << T.Kind;
}

// The line's tokens but its blanks, scanned from Range; the range at its end goes to EndRange.
std::vector<TTok> Scan(Sql& H, const AnsiString& Line, TSrcRangeState Range, TSrcRangeState& EndRange) {
    std::vector<TTok> Tokens;
    // The range has to be set before SetLine, because SetLine scans the first token at once and
    // must already know whether the line begins inside a comment or a string.
    H.SetRange(Range);
    for (H.SetLine(Line, 0); !H.GetEol(); H.Next())
        if (H.GetTokenKind() != Sql::tkSpace)
            Tokens.push_back({H.GetToken(), H.GetTokenKind()});
    // Read after the last token, this is the state the following line would start from.
    EndRange = H.GetRange();
    return Tokens;
}

TEST(SrcHighlighterSQL, LinesScanByTheirDialectsRules) {
    // Short names for the kinds, so that a row of expected tokens stays readable.
    constexpr int Cm = Sql::tkComment, Id = Sql::tkIdentifier, Kw = Sql::tkKey, Nm = Sql::tkNumber, St = Sql::tkString,
                  Sy = Sql::tkSymbol, Un = Sql::tkUnknown, Va = Sql::tkVariable, Fn = Sql::tkFunction,
                  Pl = Sql::tkSQLPlus;
    struct TCase {
        TSQLDialect Dialect;
        const char* Line;
        // The range the line begins in, as the line above it would have left it.
        TSrcRangeState Start;
        std::vector<TTok> Tokens;
        // The range expected after the last token. In sqlStandard "'it\\'s'" ends in 2, as the
        // backslash does not escape there and the third quote opens a new string; in sqlMySQL the
        // same text is one closed string and ends in 0.
        TSrcRangeState End;
    } const Cases[] = {
        // Comments.
        {sqlStandard, "--x", 0, {{"--x", Cm}}, 0},
        {sqlStandard, "-x", 0, {{"-", Sy}, {"x", Id}}, 0},
        {sqlStandard, "a/*b*/c", 0, {{"a", Id}, {"/*b*/", Cm}, {"c", Id}}, 0},
        {sqlStandard, "/*/ x", 0, {{"/*/ x", Cm}}, 1},
        {sqlStandard, "x */ y", 1, {{"x */", Cm}, {"y", Id}}, 0},
        {sqlStandard, "# x", 1, {{"# x", Cm}}, 1},
        {sqlOracle, "select x remark y", 0, {{"select", Kw}, {"x", Id}, {"remark y", Cm}}, 0},
        {sqlOracle, "rem", 0, {{"rem", Cm}}, 0},
        {sqlOracle, "PROMPT Oracle", 0, {{"PROMPT", Pl}, {"Oracle", Id}}, 0},
        {sqlMySQL, "# note", 0, {{"", Cm}, {"# note", Cm}}, 0},
        {sqlMySQL, "a # b", 0, {{"a", Id}, {"#", Un}, {"b", Id}}, 0},
        {sqlMySQL, "# ends it", 1, {{"# ends it", Cm}}, 0},
        {sqlSybase, "# x", 0, {{"#", Un}, {"x", Id}}, 0},
        // Strings.
        {sqlStandard, "'ab' c", 0, {{"'ab'", St}, {"c", Id}}, 0},
        {sqlStandard, "'open", 0, {{"'open", St}}, 2},
        {sqlStandard, "rest' x", 2, {{"rest'", St}, {"x", Id}}, 0},
        {sqlStandard, "' x", 2, {{"'", St}, {"x", Id}}, 0},
        {sqlStandard, "'a''b'", 0, {{"'a'", St}, {"'b'", St}}, 0},
        {sqlStandard, "'it\\'s'", 0, {{"'it\\'", St}, {"s", Id}, {"'", St}}, 2},
        {sqlMySQL, "'it\\'s'", 0, {{"'it\\'s'", St}}, 0},
        {sqlMySQL, "'a\\'", 0, {{"'a\\'", St}}, 2},
        {sqlStandard, "\"a\"\"b\"", 0, {{"\"a\"\"b\"", St}}, 0},
        {sqlStandard, "\"a\\\"b\" c", 0, {{"\"a\\\"b\"", St}, {"c", Id}}, 0},
        {sqlStandard, "\"open", 0, {{"\"open", St}}, 0},
        // Numbers.
        {sqlStandard, "1..10", 0, {{"1", Nm}, {".", Sy}, {".", Sy}, {"10", Nm}}, 0},
        {sqlStandard, "12.5 1-2 3.", 0, {{"12.5", Nm}, {"1-2", Nm}, {"3.", Nm}}, 0},
        // Variables.
        {sqlMSSQL7, "@@ROWCOUNT @x :y", 0, {{"@@ROWCOUNT", Fn}, {"@x", Va}, {":", Sy}, {"y", Id}}, 0},
        {sqlMSSQL7, "@@ @@nothing", 0, {{"@@", Va}, {"@@nothing", Id}}, 0},
        {sqlMSSQL2K, "@@ERROR @@x", 0, {{"@@ERROR", Va}, {"@@x", Va}}, 0},
        {sqlSybase, "@@x :y", 0, {{"@", Va}, {"@x", Va}, {":", Sy}, {"y", Id}}, 0},
        {sqlOracle, ":x @x", 0, {{":x", Va}, {"@", Sy}, {"x", Id}}, 0},
        {sqlIngres, ":x @x", 0, {{":x", Va}, {"@x", Va}}, 0},
        {sqlMySQL, ":x @x", 0, {{":", Sy}, {"x", Id}, {"@", Sy}, {"x", Id}}, 0},
        // Symbols.
        {sqlStandard,
         "<<= << <= < >> >= => == &&",
         0,
         {{"<<=", Sy}, {"<<", Sy}, {"<=", Sy}, {"<", Sy}, {">>", Sy}, {">=", Sy}, {"=>", Sy}, {"==", Sy}, {"&&", Sy}},
         0},
        {sqlStandard,
         "||| += ++ != %= *= ^= /= -=",
         0,
         {{"||", Sy},
          {"|", Sy},
          {"+=", Sy},
          {"++", Sy},
          {"!=", Sy},
          {"%=", Sy},
          {"*=", Sy},
          {"^=", Sy},
          {"/=", Sy},
          {"-", Sy},
          {"=", Sy}},
         0},
        {sqlStandard,
         "(),.;?[]{}~",
         0,
         {{"(", Sy},
          {")", Sy},
          {",", Sy},
          {".", Sy},
          {";", Sy},
          {"?", Sy},
          {"[", Sy},
          {"]", Sy},
          {"{", Sy},
          {"}", Sy},
          {"~", Sy}},
         0},
        {sqlStandard, "$\\`\x7F\xC0", 0, {{"$", Un}, {"\\", Un}, {"`", Un}, {"\x7F", Un}, {"\xC0", Un}}, 0},
        // A range the scanner never gives is taken as none.
        {sqlStandard, "'a", 7, {{"'a", St}}, 2},
    };
    Sql H(nullptr);
    for (const TCase& C : Cases) {
        H.SetSQLDialect(C.Dialect);
        // No row expects -1, so an End that Scan failed to fill would show up as a difference.
        TSrcRangeState End = -1;
        // Scan must run before End is looked at, hence two separate statements in this order.
        EXPECT_EQ(Scan(H, C.Line, C.Start, End), C.Tokens) << static_cast<int>(C.Dialect) << " " << C.Line;
        EXPECT_EQ(End, C.End) << static_cast<int>(C.Dialect) << " " << C.Line;
    }
}

// With a double-byte locale in force, 0x82 is a lead byte and takes 0xA0 with it, though 0xA0 is
// not in the lead set. The "x" after the pair must start a token of its own. In the literal, "x"
// is no hexadecimal digit and so ends the escape before it.
TEST(SrcHighlighterSQL, ALeadByteTakesItsTrailByteIntoOneUnknownToken) {
    TSysLocale DoubleByte;
    DoubleByte.FarEast = true;
    DoubleByte.LeadBytes = TCharSet::Range(0x81, 0x9F);
    // The override is a local object, which ties the double-byte setting to this test's scope.
    const TSysLocaleOverride Locale(DoubleByte);
    Sql H(nullptr);
    TSrcRangeState End = -1;
    EXPECT_EQ(Scan(H, "\x82\xA0x", 0, End),
              (std::vector<TTok>{{"\x82\xA0", Sql::tkUnknown}, {"x", Sql::tkIdentifier}}));
}

// --- Dialects, table names and notifications --------------------------------------------------------------

struct TChangeCounter {
    int Count = 0;
    // The sender is ignored; the tests just count how often the event arrives.
    void Changed(TObject*) { ++Count; }
};

// A new highlighter starts as sqlSybase, so setting that dialect again changes nothing and must
// stay silent. Moving to sqlOracle notifies exactly once, and "varchar2" turning from identifier
// into data type proves that the dictionary was rebuilt as well.
TEST(SrcHighlighterSQL, OnlyARealDialectChangeRebuildsAndNotifies) {
    Sql H(nullptr);
    TChangeCounter Counter;
    H.HookAttrChangeEvent({&Counter, &TChangeCounter::Changed});
    H.SetSQLDialect(sqlSybase);
    EXPECT_EQ(Counter.Count, 0);
    EXPECT_EQ(KindOfWord(H, "varchar2"), Sql::tkIdentifier);
    H.SetSQLDialect(sqlOracle);
    EXPECT_EQ(Counter.Count, 1);
    EXPECT_EQ(KindOfWord(H, "varchar2"), Sql::tkDatatype);
    // Counter is declared after H and so is destroyed before it. Unhooking here keeps H from
    // holding the address of a dead counter; the same object and method pair identifies the
    // handler to remove.
    H.UnhookAttrChangeEvent({&Counter, &TChangeCounter::Changed});
}

// Table names rank below the dialect's own words: "select" stays a keyword. A repeated name in
// other case is passed over without an exception. A name with a blank or a dot is neither entered
// whole nor cut into its parts, which is why "details" and "Items" remain identifiers.
TEST(SrcHighlighterSQL, TableNamesJoinTheDictionaryUnlessTheyCannotBeAWord) {
    Sql H(nullptr);
    TChangeCounter Counter;
    H.HookAttrChangeEvent({&Counter, &TChangeCounter::Changed});
    TStringList Names;
    for (const char* Name : {"Orders", "ORDERS", "select", "order details", "dbo.Items", "", "ab.aaaaj"})
        Names.Add(Name);
    H.SetTableNames(&Names);
    // How many notifications handing over a whole list causes is left open; there must be at least
    // one.
    EXPECT_GE(Counter.Count, 1);
    struct TCase {
        const char* Word;
        int Kind;
    } const Cases[] = {
        {"orders", Sql::tkTableName},
        {"select", Sql::tkKey},
        {"order", Sql::tkKey},
        {"details", Sql::tkIdentifier},
        {"Items", Sql::tkIdentifier},
        // Same hash, same length, and its digit weighs what the name's dot does.
        {"ab1aaaaj", Sql::tkIdentifier},
    };
    for (const TCase& C : Cases)
        EXPECT_EQ(KindOfWord(H, C.Word), C.Kind) << C.Word;
    // A table name is found by the scanner, but its kind does not count as a keyword.
    EXPECT_FALSE(H.IsKeyword("Orders"));

    // An edit of the owned list rebuilds as well, and a dialect change keeps the names.
    const int Before = Counter.Count;
    // Editing the list through the accessor bypasses SetTableNames, so the highlighter must notice
    // the list's own change. One added name makes exactly one notification.
    H.TableNames()->Add("Clients");
    EXPECT_EQ(Counter.Count, Before + 1);
    // "Clients" came in through the owned list and "Orders" through SetTableNames; both must
    // survive the rebuild for the new dialect.
    H.SetSQLDialect(sqlMSSQL2K);
    EXPECT_EQ(KindOfWord(H, "clients"), Sql::tkTableName);
    EXPECT_EQ(KindOfWord(H, "orders"), Sql::tkTableName);
    H.UnhookAttrChangeEvent({&Counter, &TChangeCounter::Changed});
}

// After Assign the target has the source's dialect and colours, while its list of table names
// stays empty. The last check scans a word, because copying the dialect value without rebuilding
// the dictionary would leave "varchar2" an identifier.
TEST(SrcHighlighterSQL, AssignCopiesTheDialectButNotTheTableNames) {
    Sql Source(nullptr), Target(nullptr);
    Source.SetSQLDialect(sqlOracle);
    Source.TableNames()->Add("Orders");
    Source.CommentAttri()->SetForeground(clRed);
    Target.Assign(&Source);
    EXPECT_EQ(Target.SQLDialect(), sqlOracle);
    EXPECT_EQ(Target.TableNames()->Count(), 0);
    EXPECT_EQ(Target.CommentAttri()->Foreground(), clRed);
    EXPECT_EQ(KindOfWord(Target, "varchar2"), Sql::tkDatatype);
}

// The characters that form a word depend on the dialect: '@' joins in the two sqlMSSQL dialects,
// '#' and '$' together in sqlOracle. Upper-half letters such as 0xC0 belong in each row's dialect,
// but the sign at 0xD7 does not.
TEST(SrcHighlighterSQL, WordCharactersAndSampleFollowTheDialect) {
    struct TCase {
        TSQLDialect Dialect;
        bool At, Hash;
        // Just the beginning of the sample; an empty string means that the dialect has none.
        const char* SampleStart;
    } const Cases[] = {
        {sqlStandard, false, false, ""},
        {sqlInterbase6, false, false, "/* Interbase sample source */\r\nSET TERM !! ;\r\n\r\n"},
        {sqlMSSQL7, true, false, ""},
        {sqlOracle, false, true, "PROMPT Oracle sample source\r\ndeclare\r\n"},
        {sqlSybase, false, false, ""},
        {sqlMSSQL2K, true, false, ""},
    };
    Sql H(nullptr);
    for (const TCase& C : Cases) {
        H.SetSQLDialect(C.Dialect);
        const TCharSet Chars = H.GetIdentChars();
        EXPECT_EQ(Chars.Contains('@'), C.At) << static_cast<int>(C.Dialect);
        EXPECT_EQ(Chars.Contains('#'), C.Hash) << static_cast<int>(C.Dialect);
        EXPECT_EQ(Chars.Contains('$'), C.Hash) << static_cast<int>(C.Dialect);
        EXPECT_TRUE(Chars.Contains('\xC0') && !Chars.Contains('\xD7')) << static_cast<int>(C.Dialect);
        // An empty SampleStart compares a prefix of length zero and passes with whatever sample
        // there is, so the next check on emptiness is the one that counts for those rows.
        EXPECT_EQ(H.GetSampleSource().substr(0, std::string_view(C.SampleStart).size()), C.SampleStart);
        EXPECT_EQ(H.GetSampleSource().empty(), *C.SampleStart == 0);
    }
    H.SetSQLDialect(sqlOracle);
    // The sample's last line carries no line break after "end;".
    EXPECT_TRUE(H.GetSampleSource().ends_with("    null;\r\nend;"));
}

// Each row ties an accessor to the attribute's name and its default style. Names are compared as
// text, so renaming one here or in the highlighter breaks the test.
TEST(SrcHighlighterSQL, AttributesAreUncolouredWithTheirStyles) {
    Sql H(nullptr);
    ExpectUncolouredAttributes(H, {
                                      {H.CommentAttri(), "Comment", {fsItalic}},
                                      {H.DataTypeAttri(), "Data type", {fsBold}},
                                      {H.DefaultPackageAttri(), "Default packages", {fsBold}},
                                      {H.ExceptionAttri(), "Exception", {fsItalic}},
                                      {H.FunctionAttri(), "Function", {fsBold}},
                                      {H.IdentifierAttri(), "Identifier", {}},
                                      {H.KeyAttri(), "Reserved word", {fsBold}},
                                      {H.NumberAttri(), "Number", {}},
                                      {H.PLSQLAttri(), "Reserved word (PL/SQL)", {fsBold}},
                                      {H.SpaceAttri(), "Space", {}},
                                      {H.SQLPlusAttri(), "SQL*Plus command", {fsBold}},
                                      {H.StringAttri(), "String", {}},
                                      {H.SymbolAttri(), "Symbol", {}},
                                      {H.TableNameAttri(), "Table name", {}},
                                      {H.VariableAttri(), "Variable", {}},
                                  });
    // Out of the fifteen attributes, just these six go into the check of default attributes. Data
    // types, functions and the other special word kinds are not among them.
    ExpectDefaultAttributes(
        H, {H.CommentAttri(), H.IdentifierAttri(), H.KeyAttri(), H.StringAttri(), H.SpaceAttri(), H.SymbolAttri()});
}

// The class is reached by its registered name and an instance made through the class object,
// without naming the constructor. The two lookups come first because the rest depends on the class
// they find.
TEST(SrcHighlighterSQL, IsRegisteredWithItsNameFilterAndStartState) {
    const TClass Class = Sql::StaticClass();
    EXPECT_GE(HighlighterClasses().IndexOf(Class), 0);
    ASSERT_EQ(GetClass("TSrcSQLHighlighter"), Class);
    // Created without an owner, so the unique_ptr is what frees it.
    std::unique_ptr<TObject> Created(Class->Create(nullptr));
    auto* H = As<Sql>(Created.get());
    ASSERT_NE(H, nullptr);
    EXPECT_EQ(H->GetLanguageName(), "SQL");
    EXPECT_EQ(H->GetDefaultFilter(), "SQL Files (*.sql)|*.sql");
    EXPECT_EQ(H->SQLDialect(), sqlSybase);
    // A new instance starts outside any comment or string, so its first line can be scanned
    // without a call to ResetRange.
    EXPECT_EQ(H->GetRange(), Sql::rsNone);
    EXPECT_EQ(H->GetSampleSource(), "");
}

// Writing the properties by name must have the full effect of the setters. That is why a word is
// scanned after each write: the dictionary has to follow, not just the stored value.
TEST(SrcHighlighterSQL, DialectAndTableNamesArePublished) {
    Sql H(nullptr);
    EXPECT_EQ(GetPropText(&H, "SQLDialect"), "sqlSybase");
    SetPropText(&H, "SQLDialect", "sqlOracle");
    EXPECT_EQ(H.SQLDialect(), sqlOracle);
    EXPECT_EQ(KindOfWord(H, "varchar2"), Sql::tkDatatype);
    TStringList Names;
    Names.Add("Orders");
    SetObjectProp(&H, GetPropInfo(&H, "TableNames"), &Names);
    EXPECT_EQ(KindOfWord(H, "orders"), Sql::tkTableName);
}

} // namespace
