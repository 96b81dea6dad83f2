// The Perl line scanner: its dictionary, character tables and routines.
#include "highlighters/SrcHighlighterPerl.h"

#include <array>
#include <vector>

namespace {

// Splits a line of Perl into coloured tokens. The first character picks a routine from the table
// filled by MakeMethodTables, and the routine sets the token's kind and moves Run past it.
// WordProc first takes the punctuation variables and the "%" and "x" operators, then leaves other
// words to IdentProc and the shared keyword table, whose entries already carry the token kind to
// give. Punctuation operators are matched against lists in which a longer form stands before a
// shorter one that begins it. No routine here sets a line state, so nothing is carried from one
// line to the next.
constexpr int KeywordTableSize = 2168;

// Words are runs of these, so that "$ARGV", "@INC" and "%INC" are looked up whole.
constexpr TCharSet WordChars =
    TCharSet{'$', '%', '@', '_'} + TCharSet::Range('0', '9') + TCharSet::Range('A', 'Z') + TCharSet::Range('a', 'z');

// A word hashes to the sum of its character codes.
const TSrcHashWeights& PerlWeights() noexcept {
    // Characters outside WordChars keep the weight 0 from the empty braces. The same weights serve
    // to build the table and to hash the words of the text; if the two differed, words would be
    // looked for in the wrong place.
    static const TSrcHashWeights Weights = [] {
        TSrcHashWeights W{};
        for (int C = 0; C < 256; ++C)
            if (WordChars.Contains(static_cast<unsigned char>(C)))
                W[static_cast<std::size_t>(C)] = C;
        return W;
    }();
    return Weights;
}

// The sum alone does not tell words apart: "do" is 100 + 111 and "ne" is 110 + 101, both 211, so
// the text has to be compared as well. The prefix counts too: "$ARGV" and "@ARGV" differ by the
// codes 36 and 64.
int PerlHash(const char* Word, int& Length) noexcept {
    return WeightedHash(Word, Length, WordChars, PerlWeights());
}

// The lookup is case sensitive, so "Print" is an identifier. Quoting words such as "q" and "qw"
// are coloured as words only: no routine here follows their delimiters, and the text between them
// is split like other code.
constexpr std::string_view Keywords[] = {"abs",
                                         "accept",
                                         "alarm",
                                         "atan2",
                                         "bind",
                                         "binmode",
                                         "bless",
                                         "caller",
                                         "chdir",
                                         "chmod",
                                         "chomp",
                                         "chop",
                                         "chown",
                                         "chr",
                                         "chroot",
                                         "close",
                                         "closedir",
                                         "connect",
                                         "cos",
                                         "crypt",
                                         "dbmclose",
                                         "dbmopen",
                                         "defined",
                                         "delete",
                                         "die",
                                         "do",
                                         "dump",
                                         "each",
                                         "else",
                                         "elsif",
                                         "endgrent",
                                         "endhostent",
                                         "endnetent",
                                         "endprotoent",
                                         "endpwent",
                                         "endservent",
                                         "eof",
                                         "eval",
                                         "exec",
                                         "exists",
                                         "exit",
                                         "exp",
                                         "fcntl",
                                         "fileno",
                                         "flock",
                                         "for",
                                         "foreach",
                                         "fork",
                                         "format",
                                         "formline",
                                         "getc",
                                         "getgrent",
                                         "getgrgid",
                                         "getgrnam",
                                         "gethostbyaddr",
                                         "gethostbyname",
                                         "gethostent",
                                         "getlogin",
                                         "getnetbyaddr",
                                         "getnetbyname",
                                         "getnetent",
                                         "getpeername",
                                         "getpgrp",
                                         "getppid",
                                         "getpriority",
                                         "getprotobyname",
                                         "getprotobynumber",
                                         "getprotoent",
                                         "getpwent",
                                         "getpwnam",
                                         "getpwuid",
                                         "getservbyname",
                                         "getservbyport",
                                         "getservent",
                                         "getsockname",
                                         "getsockopt",
                                         "glob",
                                         "gmtime",
                                         "goto",
                                         "grep",
                                         "hex",
                                         "if",
                                         "import",
                                         "index",
                                         "int",
                                         "ioctl",
                                         "join",
                                         "keys",
                                         "kill",
                                         "last",
                                         "lc",
                                         "lcfirst",
                                         "length",
                                         "link",
                                         "listen",
                                         "local",
                                         "localtime",
                                         "log",
                                         "lstat",
                                         "m",
                                         "map",
                                         "mkdir",
                                         "msgctl",
                                         "msgget",
                                         "msgrcv",
                                         "msgsnd",
                                         "my",
                                         "next",
                                         "no",
                                         "oct",
                                         "open",
                                         "opendir",
                                         "ord",
                                         "pack",
                                         "package",
                                         "pipe",
                                         "pop",
                                         "pos",
                                         "print",
                                         "push",
                                         "q",
                                         "qq",
                                         "quotemeta",
                                         "qw",
                                         "qx",
                                         "rand",
                                         "read",
                                         "readdir",
                                         "readlink",
                                         "recv",
                                         "redo",
                                         "ref",
                                         "rename",
                                         "require",
                                         "reset",
                                         "return",
                                         "reverse",
                                         "rewinddir",
                                         "rindex",
                                         "rmdir",
                                         "scalar",
                                         "seek",
                                         "seekdir",
                                         "select",
                                         "semctl",
                                         "semget",
                                         "semop",
                                         "send",
                                         "setgrent",
                                         "sethostent",
                                         "setnetent",
                                         "setpgrp",
                                         "setpriority",
                                         "setprotoent",
                                         "setpwent",
                                         "setservent",
                                         "setsockopt",
                                         "shift",
                                         "shmctl",
                                         "shmget",
                                         "shmread",
                                         "shmwrite",
                                         "shutdown",
                                         "sin",
                                         "sleep",
                                         "socket",
                                         "socketpair",
                                         "sort",
                                         "splice",
                                         "split",
                                         "sprintf",
                                         "sqrt",
                                         "srand",
                                         "stat",
                                         "study",
                                         "sub",
                                         "substr",
                                         "symlink",
                                         "syscall",
                                         "sysread",
                                         "system",
                                         "syswrite",
                                         "tell",
                                         "telldir",
                                         "tie",
                                         "time",
                                         "times",
                                         "tr",
                                         "truncate",
                                         "uc",
                                         "ucfirst",
                                         "umask",
                                         "undef",
                                         "unless",
                                         "unlink",
                                         "unpack",
                                         "unshift",
                                         "untie",
                                         "use",
                                         "utime",
                                         "values",
                                         "vec",
                                         "wait",
                                         "waitpid",
                                         "wantarray",
                                         "warn",
                                         "while",
                                         "write"};

// Operators spelled as words get tkOperator, while those made of punctuation get tkSymbol from
// OperatorProc. The repetition operator "x" is not listed, as WordProc has its own test for it.
constexpr std::string_view WordOperators[] = {"and", "cmp", "eq", "ge", "gt", "le", "lt", "ne", "not", "or", "xor"};

constexpr std::string_view Pragmas[] = {"constant", "diagnostics", "integer", "less", "locale",
                                        "sigtrap",  "strict",      "subs",    "vars"};

// Stored with the prefix, which is part of the run that is hashed and compared: "$ARGV" and
// "@ARGV" need a row each, and a bare "ARGV" matches neither. Variables such as "$_" and "$1" are
// not listed here; WordProc recognises them through DollarFollowers.
constexpr std::string_view SpecialVariables[] = {"$ACCUMULATOR",
                                                 "$ARG",
                                                 "$ARGV",
                                                 "@ARGV",
                                                 "$BASETIME",
                                                 "$CHILD_ERROR",
                                                 "$DEBUGGING",
                                                 "$EFFECTIVE_GROUP_ID",
                                                 "$EFFECTIVE_USER_ID",
                                                 "$EGID",
                                                 "$ENV",
                                                 "$ERRNO",
                                                 "$EUID",
                                                 "$EVAL_ERROR",
                                                 "$EXECUTABLE_NAME",
                                                 "$FORMAT_FORMFEED",
                                                 "$FORMAT_LINE_BREAK_CHARACTERS",
                                                 "$FORMAT_LINES_LEFT",
                                                 "$FORMAT_LINES_PER_PAGE",
                                                 "$FORMAT_NAME",
                                                 "$FORMAT_PAGE_NUMBER",
                                                 "$FORMAT_TOP_NAME",
                                                 "$GID",
                                                 "%INC",
                                                 "@INC",
                                                 "$INPLACE_EDIT",
                                                 "$INPUT_LINE_NUMBER",
                                                 "$INPUT_RECORD_SEPARATOR",
                                                 "$LAST_PAREN_MATCH",
                                                 "$LIST_SEPARATOR",
                                                 "$MATCH",
                                                 "$MULTILINE_MATCHING",
                                                 "$NR",
                                                 "$OFMT",
                                                 "$ORS",
                                                 "$OS_ERROR",
                                                 "$OUTPUT_AUTOFLUSH",
                                                 "$OUTPUT_FIELD_SEPARATOR",
                                                 "$PERL_VERSION",
                                                 "$PERLDB",
                                                 "$PID",
                                                 "$POSTMATCH",
                                                 "$PREMATCH",
                                                 "$PROCESS_ID",
                                                 "$PROGRAM_NAME",
                                                 "$REAL_GROUP_ID",
                                                 "$REAL_USER_ID",
                                                 "$RS",
                                                 "$SIG",
                                                 "$SUBSCRIPT_SEPARATOR",
                                                 "$SUBSEP",
                                                 "$SYSTEM_FD_MAX",
                                                 "$UID",
                                                 "$WARNING"};

// Joins the four lists into one table. An entry's kind is the token kind itself, so a hit needs no
// second look at the lists. The constructor passes on the table's address, which stays valid
// because the table is static, and all highlighter objects share it.
const TSrcKeywordTable& KeywordTable() {
    static const TSrcKeywordTable Table = [] {
        std::vector<TSrcKeyword> Entries;
        const auto Add = [&Entries](std::span<const std::string_view> Words, std::uint8_t Kind) {
            for (std::string_view Word : Words)
                Entries.push_back({Word, Kind});
        };
        Add(Keywords, TSrcPerlHighlighter::tkKey);
        Add(WordOperators, TSrcPerlHighlighter::tkOperator);
        Add(Pragmas, TSrcPerlHighlighter::tkPragma);
        Add(SpecialVariables, TSrcPerlHighlighter::tkVariable);
        return TSrcKeywordTable(KeywordTableSize, Entries, PerlHash, PerlWeights(), TSrcKeywordTable::TCase::Sensitive);
    }();
    return Table;
}

// The characters that make a special variable of two characters after "$".
constexpr TCharSet DollarFollowers = TCharSet{'!', '"', '#', '$', '%', '&', '\'', '(', ')',  '*', '+', '-', '.', '/',
                                              ':', ';', '<', '=', '>', '?', '@',  '[', '\\', ']', '_', '`', '|', '~'} +
                                     TCharSet::Range('0', '9');
// The letters that make a special variable of three characters after "$^".
constexpr TCharSet CaretLetters = TCharSet{'A', 'D', 'F', 'I', 'L', 'P', 'T', 'W', 'X'};
// What may continue a number, tested character by character with no check of the whole form:
// "0xFF", "1_000" and "3.14" each pass as a run of members. Letters up to F are accepted without a
// leading "0x" too.
constexpr TCharSet NumberChars = TCharSet{'X', 'x', '_', '.', '-'} + TCharSet::Range('0', '9') +
                                 TCharSet::Range('A', 'F') + TCharSet::Range('a', 'f');

// The operators by first character, longer forms first; the character alone is always one.
const std::array<std::vector<std::string_view>, 256>& OperatorForms() {
    static const std::array<std::vector<std::string_view>, 256> Forms = [] {
        std::array<std::vector<std::string_view>, 256> F;
        for (std::string_view Form :
             {"!=",  "!~", "&&=", "&&", "&=", "**=", "**", "*=",  "++", "+=", "--", "-=",  "->", "/=", "::",
              "<<=", "<<", "<=>", "<=", "==", "=>",  "=~", ">>=", ">>", ">=", "^=", "||=", "||", "|="})
            F[static_cast<unsigned char>(Form[0])].push_back(Form);
        // A character that begins none of the forms keeps an empty list.
        return F;
    }();
    return Forms;
}

// Kept apart from OperatorForms because "." is sent to NumberProc and not to OperatorProc. "..."
// comes before "..", which would otherwise take its first two characters.
constexpr std::string_view DotForms[] = {"...", "..", ".="};

constexpr const char* SampleSource = "#!/bin/perl\r\n"
                                     "require \"cgi-lib.pl\";\r\n"
                                     "use sigtrap;\r\n"
                                     "do 'envars.pl';\r\n"
                                     "$_ = $password1;\r\n"
                                     "sub WriteBack {\r\n"
                                     "        while ($_ ne \"fred\")    {\r\n"
                                     "                sleep 5;\r\n"
                                     "        }\r\n"
                                     "}";

// Right only while tkVariable has the highest value of the kinds; a kind placed after it must be
// named here instead.
constexpr std::uint8_t TokenKindCount = TSrcPerlHighlighter::tkVariable + 1;

} // namespace

// tkUnknown has a row of its own, so characters that no routine claims can be coloured differently
// from symbols. tkNull, the end of a line, has no row. The rows are static, so the span stays
// valid for both the constructor and the registration.
std::span<const TSrcAttributeSpec> TSrcPerlHighlighter::AttributeTable() {
    static constexpr TSrcAttributeSpec Table[] = {
        {"CommentAttri", SrcAttrName::Comment, {tkComment}, daComment, {fsItalic}},
        {"IdentifierAttri", SrcAttrName::Identifier, {tkIdentifier}, daIdentifier},
        {"InvalidAttri", SrcAttrName::IllegalChar, {tkUnknown}},
        {"KeyAttri", SrcAttrName::ReservedWord, {tkKey}, daKeyword, {fsBold}},
        {"NumberAttri", SrcAttrName::Number, {tkNumber}},
        {"OperatorAttri", "Operator", {tkOperator}},
        {"PragmaAttri", "Pragma", {tkPragma}, daNone, {fsBold}},
        {"SpaceAttri", SrcAttrName::Space, {tkSpace}, daWhitespace, {}, clWindow},
        {"StringAttri", SrcAttrName::String, {tkString}, daString},
        {"SymbolAttri", SrcAttrName::Symbol, {tkSymbol}, daSymbol},
        {"VariableAttri", SrcAttrName::Variable, {tkVariable}, daNone, {fsBold}},
    };
    return Table;
}

// The keyword table goes to the base class because a listed word's kind depends on its text alone,
// unlike in a language where the surrounding state decides. IdentProc can then do the lookup
// without help from this class.
TSrcPerlHighlighter::TSrcPerlHighlighter(TComponent* AOwner)
    : TSrcScannerHighlighter(AOwner, {.Attributes = AttributeTable(),
                                      .TokenKindCount = TokenKindCount,
                                      .EolKind = tkNull,
                                      .SpaceKind = tkSpace,
                                      .SymbolKind = tkSymbol,
                                      .IdentifierKind = tkIdentifier,
                                      .UnknownKind = tkUnknown,
                                      .Keywords = &KeywordTable(),
                                      .Identifiers = StandardIdentifierChars()}) {
    MakeMethodTables();
    InitDefaultFilter("Perl Files (*.pl,*.pm,*.cgi)|*.pl;*.pm;*.cgi");
}

// Ties each first character to its routine. The sets named after the common routines do not
// overlap, so their order among themselves is free; a character moved to another routine has to
// leave its old set.
void TSrcPerlHighlighter::MakeMethodTables() {
    SetCommonProcs(&TSrcPerlHighlighter::UnknownProc);
    // "%" comes here although it is also the modulus operator, since only the next character tells
    // "%INC" from "%=". "x" arrives among the letters and needs the same look ahead.
    SetProcs(TCharSet{'$', '%', '@', '_'} + TCharSet::Range('A', 'Z') + TCharSet::Range('a', 'z'),
             &TSrcPerlHighlighter::WordProc);
    SetProcs(TCharSet{'.'} + TCharSet::Range('0', '9'), &TSrcPerlHighlighter::NumberProc);
    SetProc('#', &TSrcPerlHighlighter::CommentProc);
    SetProc('"', &TSrcPerlHighlighter::DoubleQuoteProc);
    SetProc('\'', &TSrcPerlHighlighter::ApostropheProc);
    // These are the twelve characters that begin a form in OperatorForms. A new form with another
    // first character needs that character added here, or its list is not consulted.
    SetProcs(TCharSet{'!', '&', '*', '+', '-', '/', ':', '<', '=', '>', '^', '|'}, &TSrcPerlHighlighter::OperatorProc);
    SetProcs(TCharSet{'(', ')', ',', ';', '?', '[', '\\', ']', '{', '}', '~'}, &TSrcPerlHighlighter::SymbolProc);
}

// The prefixes belong to a word here as they do in WordChars, so "$ARGV" is one word to callers of
// this method as well as to the keyword lookup.
TCharSet TSrcPerlHighlighter::GetIdentChars() const {
    return TSrcScannerHighlighter::GetIdentChars() + TCharSet{'$', '%', '@'};
}

AnsiString TSrcPerlHighlighter::GetLanguageName() const {
    return "Perl";
}

AnsiString TSrcPerlHighlighter::GetSampleSource() const {
    return SampleSource;
}

// Ends a token of known length. The caller must have made sure that Length characters are left on
// the line, as nothing is checked here.
void TSrcPerlHighlighter::Take(std::uint8_t Kind, int Length) {
    fTokenID = Kind;
    Run += Length;
}

// Tries the forms that the table lookup cannot recognise and leaves the rest to IdentProc. "$_" is
// taken as two characters and "$^W" as three. "$ARGV" falls through, is found in the table and
// becomes tkVariable; "$name" falls through too, is not found and becomes an identifier.
void TSrcPerlHighlighter::WordProc() {
    const unsigned char First = Current();
    // First is no line end, so the character after it is on the line.
    const unsigned char Second = At(Run + 1);
    if (First == '$') {
        // Has to come before the lookup: followers such as "!" and "/" are not word characters, so
        // a run read by IdentProc would stop right after the "$".
        if (DollarFollowers.Contains(Second)) {
            Take(tkVariable, 2);
            return;
        }
        if (Second == '^') {
            // Second is "^" here, so Run + 2 is at most the end of the line and may be read.
            if (CaretLetters.Contains(At(Run + 2))) {
                Take(tkVariable, 3);
                return;
            }
            // "$^" is a variable itself. Before another character, as in "$^;", both tests fail
            // and IdentProc gets the "$", leaving "^" to OperatorProc.
            if (AtLineBreak(Run + 2)) {
                Take(tkVariable, 2);
                return;
            }
        }
    } else if (First == '%' || First == 'x') {
        // With nothing after it on the line the character cannot begin a longer name, so it is
        // taken as the operator.
        if (AtLineBreak(Run + 1)) {
            Take(tkSymbol, 1);
            return;
        }
        // "%=" and "x=" are assignment operators of two characters. With other followers, as in
        // "%INC" and "xor", the word goes on to IdentProc.
        if (Second == '=') {
            Take(tkSymbol, 2);
            return;
        }
    }
    IdentProc();
}

// Serves numbers and the dot operators. ".5" is a number, while a dot before another dot, "=", "_"
// or a letter is a symbol: in "$a.foo" the dot joins two words.
void TSrcPerlHighlighter::NumberProc() {
    if (Current() == '.') {
        const unsigned char After = At(Run + 1);
        const bool Symbol = After == '.' || After == '=' || After == '_' || (After >= 'A' && After <= 'Z') ||
                            (After >= 'a' && After <= 'z');
        if (Symbol) {
            // A dot before a letter or "_" matches none of the DotForms and is taken alone, so the
            // word after it is scanned as a word.
            FormProc(tkSymbol, DotForms);
            return;
        }
    }
    // The first character is taken without a test, since the table sends only digits and "." here.
    // Run has thus moved by at least one before the loop can return.
    fTokenID = tkNumber;
    ++Run;
    for (;;) {
        const unsigned char C = Current();
        if (!NumberChars.Contains(C))
            return;
        // C is no line end, so the character after it is on the line.
        const unsigned char After = At(Run + 1);
        // In "1..10" the number ends after "1": its dot is followed by another, and both are left
        // for the next token, which finds ".." in DotForms. "3.14" goes on, as a digit follows its
        // dot.
        if ((C == '.' && After == '.') || (C == '-' && After != 'e' && After != 'E'))
            return;
        ++Run;
    }
}

// The "#" of "$#" does not get here, because WordProc has taken it together with the "$".
// Otherwise "$#list" would turn the rest of its line into a comment.
void TSrcPerlHighlighter::CommentProc() {
    RestOfLineProc(tkComment);
}

void TSrcPerlHighlighter::DoubleQuoteProc() {
    // Three quotes open one string: the third does not close an empty one.
    if (LookingAt("\"\"\""))
        Run += 2;
    // After the skip Run stands on the third quote, which then serves as the opening one, while
    // the token still begins at the first. Without three quotes Run has not moved, and an empty
    // string closes at its second quote.
    QuotedProc(tkString, '"', true);
}

// A quote directly after "$" is taken by WordProc as part of a variable, so one that gets here
// opens a string.
void TSrcPerlHighlighter::ApostropheProc() {
    QuotedProc(tkString, '\'', false);
}

// The character under Run selects the list. The kind is tkSymbol even though these are operators;
// tkOperator comes only from the words in the keyword table. A "<" before a space matches no
// listed form and comes out as a single character.
void TSrcPerlHighlighter::OperatorProc() {
    FormProc(tkSymbol, OperatorForms()[Current()]);
}

namespace {
// Runs during static initialisation, and the constant exists only to make the call. AttributeTable
// can be used this early, whatever the order in which other static objects are set up, because its
// rows are constexpr.
[[maybe_unused]] const int PerlRegistration =
    RegisterScannerClass(TSrcPerlHighlighter::StaticClass(), TSrcPerlHighlighter::AttributeTable());
}
