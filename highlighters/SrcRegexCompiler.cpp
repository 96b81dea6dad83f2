// The compiler of TRegex: a recursive-descent parser, one routine per level of the syntax, that emits the
// byte-code program as it reads, then derives the first-character data the search uses to skip positions.
#include "highlighters/SrcRegexProgram.h"

#include <algorithm>

namespace SrcRegexProgram {
namespace {

// What a parsed piece tells the level above it.
constexpr unsigned pfHasWidth = 1;         // matches at least one character
constexpr unsigned pfSimple = 2;           // one fixed-width character atom that a repetition may count
// Reaches DeriveSearchShortcuts by way of Compile, which then looks for a literal that every match
// must contain.
constexpr unsigned pfStartsWithRepeat = 4; // begins with a repetition

// Beyond this the 32-bit offsets of the nodes could overflow.
constexpr std::size_t MaxProgramSize = std::size_t{1} << 30;

// Lies outside 0..255, the values Peek returns for real characters, so no byte of the expression
// can be taken for the end.
constexpr int EndOfText = -1;

// Tells where a literal run must stop. ']' and '}' are not in the list, so outside a class they
// are ordinary characters.
bool IsMeta(int C) noexcept {
    constexpr std::string_view MetaChars = "^$.[()|?+*\\{";
    return C != EndOfText && MetaChars.find(static_cast<char>(C)) != std::string_view::npos;
}

// The blanks that modifier x ignores; a fixed set, independent of the SpaceChars setting behind
// "\s".
bool IsBlank(int C) noexcept {
    return C == ' ' || C == '\t' || C == '\n' || C == '\r';
}

bool IsDigit(int C) noexcept {
    return C >= '0' && C <= '9';
}

// Gives -1 for anything that is no hexadecimal digit, EndOfText included.
int HexValue(int C) noexcept {
    if (IsDigit(C))
        return C - '0';
    if (C >= 'a' && C <= 'f')
        return C - 'a' + 10;
    if (C >= 'A' && C <= 'F')
        return C - 'A' + 10;
    return -1;
}

TCharSet CharsOf(std::string_view Text) noexcept {
    TCharSet Result;
    for (const char C : Text)
        Result.Include(static_cast<unsigned char>(C));
    return Result;
}

// Serves one expression: the parsing routines share the cursor fPos and append to fCode, which
// Compile finally moves out. Nodes are passed around as indices into fCode, since pointers would
// not survive its growth.
class TRegexCompiler {
public:
    TRegexCompiler(std::string_view Expression, const TRegexCompileSettings& Settings)
        : fExpression(Expression), fSettings(Settings), fModifiers(Settings.Modifiers) {}

    // The program and the flags of the whole expression.
    std::vector<std::uint8_t> Compile(unsigned& Flags);

private:
    // Looks without moving; the cast makes characters from 128 up positive, which keeps them apart
    // from EndOfText.
    int Peek(std::size_t Ahead = 0) const noexcept {
        return fPos + Ahead < fExpression.size() ? static_cast<unsigned char>(fExpression[fPos + Ahead]) : EndOfText;
    }
    bool AtEnd() const noexcept { return fPos >= fExpression.size(); }
    bool Modifier(TRegexModifiers Bit) const noexcept { return (fModifiers & Bit) != 0; }
    // Reports the current fPos, which is why some callers move the cursor before they fail.
    [[noreturn]] void Fail(int Code) const { throw TRegexFailure{Code, static_cast<int>(fPos)}; }
    void SkipBlanks() noexcept;
    // With modifier x: blanks, and '#' comments up to and including their line break.
    void SkipExtended() noexcept;

    // Only checks the size limit; it allocates nothing.
    void Reserve(std::size_t Size) const;
    int Emit(TRegexOpcode Op);
    void EmitByte(std::uint8_t Value) { fCode.push_back(Value); }
    void EmitInt(int Value);
    // Puts a node with OperandSize zero bytes of operand in front of the node at Node, which moves up.
    void InsertNode(TRegexOpcode Op, int Node, int OperandSize);
    int NextOf(int Node) const noexcept;
    void SetNext(int Node, int Target) noexcept;
    // Points the last node of the chain that starts at Node to Target.
    void Tail(int Node, int Target) noexcept;
    // Tail on the operand of an alternative node; nothing for other nodes.
    void OperandTail(int Node, int Target) noexcept;

    int ParseAlternatives(bool Group, unsigned& Flags);
    int ParseAlternative(unsigned& Flags);
    int ParsePiece(unsigned& Flags);
    void EmitRepetition(int Atom, unsigned AtomFlags, int Quantifier, int Min, int Max, bool Greedy);
    // The position just after a count in braces at the parse position, or 0 when none starts there.
    std::size_t CountEnd() const noexcept;
    void ParseCount(int& Min, int& Max);
    int ParseCountNumber();
    int ParseAtom(unsigned& Flags);
    int ParseParenthesis(unsigned& Flags);
    int ParseEscape(unsigned& Flags);
    int ParseLiteralRun(unsigned& Flags);
    unsigned char ParseEscapedChar();
    unsigned char ParseHexCode();
    int ParseClass();
    unsigned char ParseClassChar();
    // The members of "\d", "\s" or "\w" by its letter.
    TCharSet ShorthandMembers(int Letter) const noexcept;
    void AddRange(TCharSet& Members, unsigned char First, unsigned char Last) const;
    int EmitLiteral(std::string_view Text);
    int EmitCharClass(TCharSet Members, bool Negated);

    std::string_view fExpression;
    std::size_t fPos = 0;
    // A reference, like the view above: both must outlive the compiler object.
    const TRegexCompileSettings& fSettings;
    TRegexModifiers fModifiers;
    // Number 0 belongs to the whole match.
    int fNextGroup = 1;
    std::vector<std::uint8_t> fCode;
};

std::vector<std::uint8_t> TRegexCompiler::Compile(unsigned& Flags) {
    // ExecPrim checks this first byte before each search. It also shifts the nodes, so the first
    // one does not sit at index 0.
    fCode.push_back(Magic);
    ParseAlternatives(false, Flags);
    return std::move(fCode);
}

void TRegexCompiler::SkipBlanks() noexcept {
    while (IsBlank(Peek()))
        ++fPos;
}

void TRegexCompiler::SkipExtended() noexcept {
    if (!Modifier(rmExtended))
        return;
    // Loops because a comment may be followed by blanks and a further comment. The line break that
    // ends a comment is itself a blank and goes with the next round.
    for (;;) {
        SkipBlanks();
        if (Peek() != '#')
            return;
        while (!AtEnd() && Peek() != '\n' && Peek() != '\r')
            ++fPos;
    }
}

// --- Emission ----------------------------------------------------------------------------------------------------

void TRegexCompiler::Reserve(std::size_t Size) const {
    if (fCode.size() + Size > MaxProgramSize)
        Fail(reTooBig);
}

// A node starts with its opcode, followed by the 32-bit distance to the next node. That distance
// stays 0, meaning no next node, until Tail or SetNext fills it in. Operands are appended by the
// caller.
int TRegexCompiler::Emit(TRegexOpcode Op) {
    Reserve(NodeHeaderSize);
    const int Node = static_cast<int>(fCode.size());
    fCode.push_back(Op);
    fCode.insert(fCode.end(), NodeHeaderSize - 1, 0);
    return Node;
}

void TRegexCompiler::EmitInt(int Value) {
    fCode.insert(fCode.end(), 4, 0);
    WriteInt(&fCode[fCode.size() - 4], Value);
}

// Distances are relative, so links within the part that moves up stay right. A link across the
// insertion point would break; hence only the atom emitted last is wrapped, before any earlier
// node is linked to it.
void TRegexCompiler::InsertNode(TRegexOpcode Op, int Node, int OperandSize) {
    Reserve(NodeHeaderSize + OperandSize);
    fCode.insert(fCode.begin() + Node, NodeHeaderSize + OperandSize, 0);
    fCode[Node] = Op;
}

// The distance may be negative, as for a jump back to the start of a loop.
int TRegexCompiler::NextOf(int Node) const noexcept {
    const int Offset = ReadInt(&fCode[Node + 1]);
    return Offset == 0 ? NoNode : Node + Offset;
}

void TRegexCompiler::SetNext(int Node, int Target) noexcept {
    WriteInt(&fCode[Node + 1], Target - Node);
}

// Walks to the node without a successor and links that one. The chain must not be circular yet, or
// the walk would not end.
void TRegexCompiler::Tail(int Node, int Target) noexcept {
    for (int Next = NextOf(Node); Next != NoNode; Next = NextOf(Node))
        Node = Next;
    SetNext(Node, Target);
}

void TRegexCompiler::OperandTail(int Node, int Target) noexcept {
    if (fCode[Node] == opAlternative)
        Tail(OperandNode(Node), Target);
}

// --- Alternatives, pieces and repetitions ----------------------------------------------------------------------

// The whole expression, or a group after its '('. Inline modifiers last to the end of it.
int TRegexCompiler::ParseAlternatives(bool Group, unsigned& Flags) {
    // Restored at the end, so in "(a(?i)b|c)d" the modifier covers b and c but not d.
    const TRegexModifiers OuterModifiers = fModifiers;
    int GroupNumber = 0;
    int First = NoNode;
    int Last = NoNode;
    if (Group) {
        // Number 0 is taken by the whole match, which leaves 1 to 14 for groups.
        if (fNextGroup >= GroupCount)
            Fail(reTooManyGroups);
        // Taken before the content is parsed, so groups are numbered by their opening parentheses:
        // in "((a)b)" the outer one is 1 and the inner one 2.
        GroupNumber = fNextGroup++;
        // The group number is part of the opcode, so the node needs no operand.
        First = Last = Emit(static_cast<TRegexOpcode>(opGroupOpen + GroupNumber));
    }
    // Starts set and is lost as soon as one alternative may match nothing: "(a|)" has no width,
    // and a '*' after it is refused.
    Flags = pfHasWidth;
    for (;;) {
        unsigned AlternativeFlags = 0;
        const int Alternative = ParseAlternative(AlternativeFlags);
        if (First == NoNode)
            First = Alternative;
        else
            SetNext(Last, Alternative);
        Last = Alternative;
        if (!(AlternativeFlags & pfHasWidth))
            Flags &= ~pfHasWidth;
        // One alternative that starts with a repetition is enough.
        Flags |= AlternativeFlags & pfStartsWithRepeat;
        if (Peek() != '|')
            break;
        ++fPos;
    }
    const int End = Emit(Group ? static_cast<TRegexOpcode>(opGroupClose + GroupNumber) : opStop);
    // Must come before the walk below, which follows the next links and stops at End.
    SetNext(Last, End);
    // Whichever alternative matches, its content has to continue at the common end node. A group's
    // opening node is in this chain too, and OperandTail passes over it.
    for (int Node = First; Node != End; Node = NextOf(Node))
        OperandTail(Node, End);
    if (Group) {
        if (Peek() != ')')
            Fail(reMissingGroupEnd);
        ++fPos;
    } else if (!AtEnd()) {
        Fail(Peek() == ')' ? reStrayGroupEnd : reJunkOnEnd);
    }
    fModifiers = OuterModifiers;
    return First;
}

// The content lies directly behind the opcodeheader of the alternative node and is found by
// position, so the alternative's own next link remains free to lead to the next choice.
int TRegexCompiler::ParseAlternative(unsigned& Flags) {
    Flags = 0;
    const int Alternative = Emit(opAlternative);
    int Previous = NoNode;
    while (!AtEnd() && Peek() != '|' && Peek() != ')') {
        unsigned PieceFlags = 0;
        const int Piece = ParsePiece(PieceFlags);
        // One piece with width gives the whole sequence width, while only the first piece can make
        // it start with a repetition.
        Flags |= PieceFlags & pfHasWidth;
        if (Previous == NoNode)
            Flags |= PieceFlags & pfStartsWithRepeat;
        else
            Tail(Previous, Piece);
        Previous = Piece;
    }
    // An alternative needs a node as content, even in "a|" or "()"; without this one, the next
    // node emitted would be taken for it.
    if (Previous == NoNode)
        Emit(opEmpty);
    return Alternative;
}

int TRegexCompiler::ParsePiece(unsigned& Flags) {
    unsigned AtomFlags = 0;
    const int Atom = ParseAtom(AtomFlags);
    SkipExtended();
    Flags = AtomFlags;
    const int Quantifier = Peek();
    // A '{' that opens no valid count is not a quantifier; the next piece then reads it as a
    // literal.
    if (Quantifier == '{' ? CountEnd() == 0 : Quantifier != '*' && Quantifier != '+' && Quantifier != '?')
        return Atom;
    // Repeating something that may match nothing could go round without progress. '?' is exempt
    // because it runs its operand at most once.
    if (Quantifier != '?' && !(AtomFlags & pfHasWidth))
        Fail(reEmptyOperand);
    int Min = 0;
    int Max = 1;
    if (Quantifier == '{') {
        ParseCount(Min, Max);
    } else {
        ++fPos;
        Min = Quantifier == '+' ? 1 : 0;
        Max = Quantifier == '?' ? 1 : MaxCount;
    }
    SkipExtended();
    // A '?' after the quantifier makes it lazy in any case; without one, modifier g decides.
    bool Greedy = Modifier(rmGreedy);
    if (Peek() == '?') {
        ++fPos;
        Greedy = false;
        SkipExtended();
    }
    // A second quantifier, as in "a**" or "a{2}{3}", has no atom of its own.
    const int After = Peek();
    if (After == '*' || After == '+' || After == '?' || (After == '{' && CountEnd() != 0))
        Fail(reNestedQuantifier);
    EmitRepetition(Atom, AtomFlags, Quantifier, Min, Max, Greedy);
    switch (Quantifier) {
    case '*':
        Flags = pfStartsWithRepeat;
        break;
    case '+':
        Flags = pfHasWidth | pfStartsWithRepeat;
        break;
    case '?':
        Flags = 0;
        break;
    default:
        // "{2,3}" has width and starts with a repetition, "{0,3}" only the latter, and "{0}"
        // neither.
        Flags = (Min > 0 ? pfHasWidth : 0u) | (Max > 0 ? pfStartsWithRepeat : 0u);
        break;
    }
    // Still the start of the piece, because EmitRepetition inserts its leading nodes at this same
    // index.
    return Atom;
}

// Wraps the atom at Atom, the last thing emitted, into the repetition; the piece still starts at Atom.
void TRegexCompiler::EmitRepetition(int Atom, unsigned AtomFlags, int Quantifier, int Min, int Max, bool Greedy) {
    const bool Simple = (AtomFlags & pfSimple) != 0;
    // The cheapest form: one node in front of the character test, which the matcher can repeat by
    // counting.
    if (Simple && (Quantifier == '*' || Quantifier == '+')) {
        const bool Star = Quantifier == '*';
        InsertNode(Greedy ? (Star ? opStar : opPlus) : (Star ? opStarLazy : opPlusLazy), Atom, 0);
    } else if (Simple && (Quantifier == '{' || !Greedy)) {
        // The operand holds Min and Max, four bytes each. A lazy '?' on a simple atom comes here
        // as well, with the counts 0 and 1.
        InsertNode(Greedy ? opCount : opCountLazy, Atom, 8);
        WriteInt(&fCode[OperandNode(Atom)], Min);
        WriteInt(&fCode[OperandNode(Atom) + 4], Max);
    } else if (Quantifier == '{' || !Greedy) {
        // A counted loop: enter, the body, then the loop node that counts and leads back to the body.
        InsertNode(opLoopEnter, Atom, 0);
        // The inserted node has no operand, so the body begins right behind its header.
        const int Body = OperandNode(Atom);
        const int Loop = Emit(Greedy ? opLoop : opLoopLazy);
        EmitInt(Min);
        EmitInt(Max);
        // Stored as a distance, here a negative one, so it stays right if the whole loop is moved
        // up by a later insertion.
        EmitInt(Body - Loop);
        // Entering leads to the loop node first, not to the body, so a minimum of 0 can skip the
        // body altogether.
        Tail(Atom, Loop);
        Tail(Body, Loop);
    } else if (Quantifier == '*') {
        // A choice between the atom followed by a jump back to the choice, and nothing.
        InsertNode(opAlternative, Atom, 0);
        // The content of the choice now ends in the jump back.
        OperandTail(Atom, Emit(opLoopBack));
        // Follows the content to the jump just linked and points it at the choice, closing the
        // circle. It has to come second, or the jump would not be at the end of the chain.
        OperandTail(Atom, Atom);
        Tail(Atom, Emit(opAlternative));
        // The second alternative finds this node as its content, and the chain of the piece ends
        // here, where the next piece is attached.
        Tail(Atom, Emit(opEmpty));
    } else if (Quantifier == '+') {
        // The atom, then a choice between a jump back to it and nothing.
        const int Choice = Emit(opAlternative);
        Tail(Atom, Choice);
        // Emitted directly behind the choice, which makes the jump its content. DeriveLoopData
        // relies on this neighbourhood to find the choice from the jump.
        Tail(Emit(opLoopBack), Atom);
        Tail(Choice, Emit(opAlternative));
        Tail(Atom, Emit(opEmpty));
    } else {
        // '?': a choice between the atom and nothing.
        InsertNode(opAlternative, Atom, 0);
        Tail(Atom, Emit(opAlternative));
        // Content of the second alternative and meeting point of both ways: the atom is led here
        // as well, so the following piece needs only one link.
        const int Nothing = Emit(opEmpty);
        Tail(Atom, Nothing);
        OperandTail(Atom, Nothing);
    }
}

// Accepts "{2}", "{2,}" and "{2,5}", but not "{,5}", whose brace is then read as a literal. The
// cursor does not move, so callers can test before they decide.
std::size_t TRegexCompiler::CountEnd() const noexcept {
    std::size_t P = fPos + 1;
    const auto SkipDigits = [&] {
        const std::size_t Start = P;
        while (P < fExpression.size() && IsDigit(fExpression[P]))
            ++P;
        return P > Start;
    };
    if (!SkipDigits())
        return 0;
    if (P < fExpression.size() && fExpression[P] == ',') {
        ++P;
        SkipDigits();
    }
    return P < fExpression.size() && fExpression[P] == '}' ? P + 1 : 0;
}

// At a '{' that CountEnd accepts.
void TRegexCompiler::ParseCount(int& Min, int& Max) {
    ++fPos;
    Min = Max = ParseCountNumber();
    if (Peek() == ',') {
        ++fPos;
        // "{2,}" has no upper bound and gets MaxCount.
        Max = IsDigit(Peek()) ? ParseCountNumber() : MaxCount;
    }
    // The closing brace; CountEnd has already made sure that it is there.
    ++fPos;
    if (Max < Min)
        Fail(reCountMinAboveMax);
}

int TRegexCompiler::ParseCountNumber() {
    // Eight digits give at most 99999999, which fits an int; a ninth digit is refused before it is
    // added. Leading zeros count as digits too.
    constexpr int MaxDigits = 8;
    int Value = 0;
    for (int Digits = 0; IsDigit(Peek()); ++Digits, ++fPos) {
        if (Digits == MaxDigits)
            Fail(reCountTooBig);
        Value = Value * 10 + (Peek() - '0');
    }
    return Value;
}

// --- Atoms ---------------------------------------------------------------------------------------------------------

int TRegexCompiler::ParseAtom(unsigned& Flags) {
    Flags = 0;
    // ParsePiece skips blanks and comments after each piece, so this case arises at the start of
    // an alternative. The caller expects a node, hence the opSkip.
    if (Modifier(rmExtended) && (IsBlank(Peek()) || Peek() == '#')) {
        SkipExtended();
        return Emit(opSkip);
    }
    // Without line separators and without a pair there are no lines to tell apart, so '^' and '$'
    // keep to the ends of the text even under modifier m.
    const bool LineAnchors = Modifier(rmMultiLine) && fSettings.LineAnchors;
    switch (Peek()) {
    case '^':
        ++fPos;
        return Emit(LineAnchors ? opLineStart : opTextStart);
    case '$':
        ++fPos;
        return Emit(LineAnchors ? opLineEnd : opTextEnd);
    case '.':
        ++fPos;
        if (Modifier(rmSingleLine)) {
            Flags = pfHasWidth | pfSimple;
            return Emit(opAnyChar);
        }
        // Not pfSimple, so ".*" becomes a choice with a jump back and ".{2}" a counted loop, where
        // modifier s would allow a counting node.
        Flags = pfHasWidth;
        return Emit(opAnyButLineEnd);
    case '[':
        ++fPos;
        Flags = pfHasWidth | pfSimple;
        return ParseClass();
    case '(':
        ++fPos;
        return ParseParenthesis(Flags);
    case '|':
    case ')':
    case EndOfText:
        // ParseAlternative stops before these, so no expression should lead here.
        Fail(reInternalUrp);
    case '?':
    case '+':
    case '*':
        // Moves on first, so the reported position includes the quantifier.
        ++fPos;
        Fail(reQuantifierFollowsNothing);
    case '\\':
        ++fPos;
        return ParseEscape(Flags);
    default:
        return ParseLiteralRun(Flags);
    }
}

// After '(': a comment, inline modifiers or a group.
int TRegexCompiler::ParseParenthesis(unsigned& Flags) {
    if (Peek() != '?') {
        unsigned GroupFlags = 0;
        const int Group = ParseAlternatives(true, GroupFlags);
        // A group is not simple even around a single character, because its opening and closing
        // nodes take part in every pass: "(a)*" becomes a choice with a jump back.
        Flags = GroupFlags & (pfHasWidth | pfStartsWithRepeat);
        return Group;
    }
    const bool Comment = Peek(1) == '#';
    fPos += Comment ? 2 : 1;
    // The first ')' ends the comment or the modifier list, so a comment cannot contain one.
    const std::size_t Close = fExpression.find(')', fPos);
    if (Close == std::string_view::npos) {
        fPos = fExpression.size();
        Fail(Comment ? reUnclosedComment : reUnrecognizedModifier);
    }
    // The letters change fModifiers at once and hold until ParseAlternatives restores the outer
    // ones. Anything that is no modifier letter fails here, "(?:a)" among others.
    if (!Comment && !ApplyModifierLetters(fExpression.substr(fPos, Close - fPos), fModifiers)) {
        fPos = Close;
        Fail(reUnrecognizedModifier);
    }
    fPos = Close + 1;
    return Emit(opSkip);
}

// After '\'.
int TRegexCompiler::ParseEscape(unsigned& Flags) {
    if (AtEnd())
        Fail(reTrailingBackslash);
    const int C = Peek();
    // Steps over the letter before it emits the node.
    const auto EscapeNode = [&](TRegexOpcode Op, unsigned NodeFlags) {
        ++fPos;
        Flags = NodeFlags;
        return Emit(Op);
    };
    const auto Class = [&](std::string_view Members, bool Negated) {
        ++fPos;
        Flags = pfHasWidth | pfSimple;
        return EmitCharClass(CharsOf(Members), Negated);
    };
    switch (C) {
    case 'd':
        return EscapeNode(opDigit, pfHasWidth | pfSimple);
    case 'D':
        return EscapeNode(opNonDigit, pfHasWidth | pfSimple);
    case 's':
    case 'S':
        // The set is written into the program, so the characters in force at compile time are the
        // ones that count.
        return Class(fSettings.SpaceChars, C == 'S');
    case 'w':
    case 'W':
        return Class(fSettings.WordChars, C == 'W');
    case 'b':
        return EscapeNode(opWordBound, 0);
    case 'B':
        return EscapeNode(opNotWordBound, 0);
    case 'A':
        // Unlike '^' and '$', "\A" and "\Z" ignore modifier m.
        return EscapeNode(opTextStart, 0);
    case 'Z':
        return EscapeNode(opTextEnd, 0);
    default:
        break;
    }
    // One digit only: "\12" is a reference to group 1 followed by the character '2'. "\0" is no
    // reference and falls through to the literal '0'.
    if (C >= '1' && C <= '9') {
        const int BackRef = EscapeNode(Modifier(rmCaseInsensitive) ? opBackRefCI : opBackRef, pfHasWidth | pfSimple);
        EmitByte(static_cast<std::uint8_t>(C - '0'));
        return BackRef;
    }
    Flags = pfHasWidth | pfSimple;
    // A local suffices, since EmitLiteral appends the byte to fCode.
    const char Char = static_cast<char>(ParseEscapedChar());
    return EmitLiteral({&Char, 1});
}

// The characters up to the next meta character (the first may be a '{' that starts no count). A run followed by
// a quantifier leaves its last character to the quantifier.
int TRegexCompiler::ParseLiteralRun(unsigned& Flags) {
    const bool Extended = Modifier(rmExtended);
    std::string Text(1, static_cast<char>(Peek()));
    std::size_t LastStart = fPos++;
    for (;;) {
        // Blanks inside a run vanish under modifier x, so "a b" yields the single literal "ab".
        if (Extended)
            SkipBlanks();
        const int C = Peek();
        if (C == EndOfText || IsMeta(C) || (Extended && C == '#'))
            break;
        // The place in the expression is kept apart from the text length, because skipped blanks
        // make the two differ.
        LastStart = fPos++;
        Text += static_cast<char>(C);
    }
    const int After = Peek();
    // A quantifier binds to one character: "abc*" emits "ab" and puts the cursor back on 'c',
    // which the next piece reads together with the '*'. A single character stays whole, as it is
    // the atom itself.
    if (Text.size() > 1 && (After == '*' || After == '+' || After == '?' || After == '{')) {
        Text.pop_back();
        fPos = LastStart;
    }
    Flags = pfHasWidth | (Text.size() == 1 ? pfSimple : 0u);
    return EmitLiteral(Text);
}

// At the character after a '\' that stands for a character.
unsigned char TRegexCompiler::ParseEscapedChar() {
    // Characters without a special meaning stand for themselves, so "\." is a dot.
    const int C = Peek();
    ++fPos;
    switch (C) {
    case 't':
        return 9;
    case 'n':
        return 10;
    case 'r':
        return 13;
    case 'f':
        return 12;
    case 'a':
        return 7;
    case 'e':
        return 27;
    case 'x':
        return ParseHexCode();
    default:
        return static_cast<unsigned char>(C);
    }
}

// After "\x": two hexadecimal digits, or one or two in braces.
unsigned char TRegexCompiler::ParseHexCode() {
    int Value = 0;
    if (Peek() == '{') {
        ++fPos;
        for (int Digits = 0;; ++Digits, ++fPos) {
            if (AtEnd())
                Fail(reNoHexCode);
            if (Peek() == '}')
                break;
            const int Digit = HexValue(Peek());
            if (Digit < 0)
                Fail(reBadHexDigit);
            // A third digit is refused, which keeps the value within 0..255. "\x{41}" gives 4 * 16
            // + 1 = 65.
            if (Digits == 2)
                Fail(reHexCodeTooBig);
            Value = Value * 16 + Digit;
        }
        ++fPos;
        return static_cast<unsigned char>(Value);
    }
    // Without braces exactly two digits are needed; "\x4" at the end of the expression fails.
    for (int Digits = 0; Digits < 2; ++Digits, ++fPos) {
        if (AtEnd())
            Fail(reNoHexCode);
        const int Digit = HexValue(Peek());
        if (Digit < 0)
            Fail(reBadHexDigit);
        Value = Value * 16 + Digit;
    }
    return static_cast<unsigned char>(Value);
}

// After '['.
int TRegexCompiler::ParseClass() {
    const bool Negated = Peek() == '^';
    if (Negated)
        ++fPos;
    TCharSet Members;
    // The last member when it was a single character, which a '-' may extend into a range.
    int Single = EndOfText;
    // A ']' in first place is a member and does not close the class, so "[]a]" holds ']' and 'a'.
    if (Peek() == ']') {
        Members.Include(']');
        Single = ']';
        ++fPos;
    }
    for (;;) {
        const int C = Peek();
        if (C == EndOfText)
            Fail(reUnmatchedClass);
        if (C == ']') {
            ++fPos;
            break;
        }
        // The '-' makes a range only between two ends. In "[-a]" nothing precedes it and in "[a-]"
        // the class closes after it, so both take it as a member.
        if (C == '-' && Single != EndOfText && Peek(1) != EndOfText && Peek(1) != ']') {
            ++fPos;
            const int Next = Peek(1);
            if (Peek() == '\\' &&
                (Next == 'd' || Next == 'D' || Next == 's' || Next == 'S' || Next == 'w' || Next == 'W')) {
                // A shorthand cannot end a range, so in "[a-\d]" the '-' is a plain member and the
                // next round reads "\d".
                Members.Include('-');
            } else {
                AddRange(Members, static_cast<unsigned char>(Single), ParseClassChar());
            }
            // The end of a range cannot begin another: "[a-c-e]" holds a to c, '-' and 'e'.
            Single = EndOfText;
            continue;
        }
        if (C == '\\' && (Peek(1) == 'd' || Peek(1) == 's' || Peek(1) == 'w')) {
            Members = Members + ShorthandMembers(Peek(1));
            fPos += 2;
            Single = EndOfText;
            continue;
        }
        Single = ParseClassChar();
        Members.Include(static_cast<unsigned char>(Single));
    }
    return EmitCharClass(Members, Negated);
}

TCharSet TRegexCompiler::ShorthandMembers(int Letter) const noexcept {
    if (Letter == 'd')
        return TCharSet::Range('0', '9');
    return CharsOf(Letter == 's' ? fSettings.SpaceChars : fSettings.WordChars);
}

// Consumes one member, escaped or not. The caller must have checked that the expression has not
// ended.
unsigned char TRegexCompiler::ParseClassChar() {
    if (Peek() != '\\')
        return static_cast<unsigned char>(fExpression[fPos++]);
    ++fPos;
    if (AtEnd())
        Fail(reClassTrailingBackslash);
    return ParseEscapedChar();
}

void TRegexCompiler::AddRange(TCharSet& Members, unsigned char First, unsigned char Last) const {
    // Code page 1251 keeps YO and yo outside the ranges of the other letters.
    constexpr unsigned char CapitalA = 192, CapitalYa = 223, SmallA = 224, SmallYa = 255;
    constexpr unsigned char CapitalYo = 168, SmallYo = 184;
    // These cases must come before the order check, since the last one runs backwards in code
    // values, from 224 to 223, and would be refused there. It stands for both cases of the whole
    // alphabet.
    if (Modifier(rmRussianRanges)) {
        if (First == SmallA && Last == SmallYa) {
            Members = Members + TCharSet::Range(SmallA, SmallYa) + TCharSet{SmallYo};
            return;
        }
        if (First == CapitalA && Last == CapitalYa) {
            Members = Members + TCharSet::Range(CapitalA, CapitalYa) + TCharSet{CapitalYo};
            return;
        }
        if (First == SmallA && Last == CapitalYa) {
            Members = Members + TCharSet::Range(CapitalA, SmallYa) + TCharSet{CapitalYo, SmallYo};
            return;
        }
    }
    if (Last < First)
        Fail(reInvalidRange);
    Members = Members + TCharSet::Range(First, Last);
}

// The operand is the length in four bytes followed by the characters, so "abc" takes seven bytes
// behind the header.
int TRegexCompiler::EmitLiteral(std::string_view Text) {
    const int Node = Emit(Modifier(rmCaseInsensitive) ? opLiteralCI : opLiteral);
    Reserve(4 + Text.size());
    EmitInt(static_cast<int>(Text.size()));
    fCode.insert(fCode.end(), Text.begin(), Text.end());
    return Node;
}

int TRegexCompiler::EmitCharClass(TCharSet Members, bool Negated) {
    // Character 0 is never a member, so a plain class leaves it out and a negated bit map lets it
    // in.
    Members.Exclude(0);
    if (Modifier(rmCaseInsensitive)) {
        // The other cases go into a copy, so the loop tests only the members given in the
        // expression.
        TCharSet BothCases = Members;
        for (unsigned C = 1; C < 256; ++C)
            if (Members.Contains(static_cast<unsigned char>(C)))
                BothCases.Include(InvertCase(static_cast<unsigned char>(C)));
        Members = BothCases;
    }
    std::vector<std::uint8_t> Listed;
    // Stops at the fourth member, which already rules out the short form.
    for (unsigned C = 1; C < 256 && Listed.size() <= 3; ++C)
        if (Members.Contains(static_cast<unsigned char>(C)))
            Listed.push_back(static_cast<std::uint8_t>(C));
    if (!Listed.empty() && Listed.size() <= 3) {
        const int Node = Emit(Negated ? opNoneOf3 : opOneOf3);
        // The short form always has three bytes; a shorter list repeats its last member, so "[ab]"
        // is stored as a, b, b.
        for (std::size_t I = 0; I < 3; ++I)
            EmitByte(Listed[std::min(I, Listed.size() - 1)]);
        return Node;
    }
    // One bit per character: 'A' = 65 is bit 1 of byte 8. Negation is worked into the bits, so the
    // same opcode serves both kinds of class.
    const int Node = Emit(opCharSet);
    for (unsigned Byte = 0; Byte < CharSetSize; ++Byte) {
        std::uint8_t Bits = 0;
        for (unsigned Bit = 0; Bit < 8; ++Bit)
            if (Members.Contains(static_cast<unsigned char>(Byte * 8 + Bit)) != Negated)
                Bits |= static_cast<std::uint8_t>(1u << Bit);
        EmitByte(Bits);
    }
    return Node;
}

// --- First-character data ----------------------------------------------------------------------------------------

TCharSet AllChars() noexcept {
    return TCharSet::Range(0, 255);
}

TCharSet ChosenChars(const std::uint8_t* Chars) noexcept {
    return TCharSet{Chars[0], Chars[1], Chars[2]};
}

// The characters at which a match can begin. Each node is walked once: what a node adds does not depend on how
// the walk came to it, and loops (a loop body that can be empty leads back to its loop node) end there.
TCharSet FirstCharsOf(const TRegexProgram& Program) {
    TCharSet Result;
    // Indexed by code position; without these marks the jump back of a loop would keep the walk
    // going for ever.
    std::vector<bool> Walked(Program.Code.size());
    std::vector<int> Pending{FirstNode};
    while (!Pending.empty()) {
        int Node = Pending.back();
        Pending.pop_back();
        while (Node != NoNode && !Walked[Node]) {
            Walked[Node] = true;
            const TRegexOpcode Op = Program.Op(Node);
            // Stays NoNode for a node that consumes a character, since what follows it cannot be
            // the first character.
            int Next = NoNode;
            switch (Op) {
            case opStop:
                break;
            // These consume nothing, so the walk goes on behind them. Their conditions are not
            // checked, which can only make the set larger.
            case opTextStart:
            case opLineStart:
            case opTextEnd:
            case opLineEnd:
            case opLoopBack:
            case opEmpty:
            case opSkip:
            case opWordBound:
            case opNotWordBound:
            case opLoopEnter:
                Next = Program.Next(Node);
                break;
            case opAlternative: {
                const int Following = Program.Next(Node);
                // A lone alternative is no choice, and the walk goes straight into its content.
                if (Following == NoNode || Program.Op(Following) != opAlternative) {
                    Next = OperandNode(Node);
                    break;
                }
                // Each choice is walked on its own. What follows the construct is reached through
                // the ends of their contents, so the next link of the last one need not be
                // followed.
                for (int Choice = Node; Choice != NoNode && Program.Op(Choice) == opAlternative;
                     Choice = Program.Next(Choice))
                    Pending.push_back(OperandNode(Choice));
                break;
            }
            case opLiteral:
            case opLiteralCI: {
                const std::string_view Text = Program.LiteralText(Node);
                const auto First = static_cast<unsigned char>(Text[0]);
                Result.Include(First);
                if (Op == opLiteralCI)
                    Result.Include(InvertCase(First));
                break;
            }
            case opAnyChar:
            case opAnyButLineEnd:
            case opBackRef:
            case opBackRefCI:
                // The text of a back reference is unknown here, and line ends are left to the
                // matcher. A set that is too large costs time, while one that is too small would
                // skip matches.
                Result = AllChars();
                break;
            case opDigit:
                Result = Result + TCharSet::Range('0', '9');
                break;
            case opNonDigit:
                Result = Result + (AllChars() - TCharSet::Range('0', '9'));
                break;
            case opOneOf3:
                Result = Result + ChosenChars(Program.Operand(Node));
                break;
            case opNoneOf3:
                Result = Result + (AllChars() - ChosenChars(Program.Operand(Node)));
                break;
            case opCharSet:
                for (unsigned C = 0; C < 256; ++C)
                    if (CharSetContains(Program.Operand(Node), static_cast<unsigned char>(C)))
                        Result.Include(static_cast<unsigned char>(C));
                break;
            case opStar:
            case opStarLazy:
                Pending.push_back(RepeatedNode(Program, Node));
                // Zero repetitions are possible, so the match may also begin with what follows;
                // after opPlus it may not.
                Next = Program.Next(Node);
                break;
            case opPlus:
            case opPlusLazy:
                Pending.push_back(RepeatedNode(Program, Node));
                break;
            case opCount:
            case opCountLazy:
            case opLoop:
            case opLoopLazy: {
                const bool Loop = Op == opLoop || Op == opLoopLazy;
                // A loop finds its body through its third operand, whereas a counting node has the
                // repeated node behind its own operand.
                Pending.push_back(Loop ? Node + Program.IntOperand(Node, 2) : RepeatedNode(Program, Node));
                if (Program.IntOperand(Node, 0) == 0)
                    Next = Program.Next(Node);
                break;
            }
            default:
                if (Op > opGroupOpen && Op <= opLastGroupClose && Op != opGroupClose) {
                    Next = Program.Next(Node);
                    break;
                }
                throw TRegexFailure{reCorruptOpcode, 0};
            }
            Node = Next;
        }
    }
    return Result;
}

// The first node of the single alternative of the whole expression, or NoNode when there is a choice.
int SoleAlternativeStart(const TRegexProgram& Program) {
    const int Following = Program.Next(FirstNode);
    return Following != NoNode && Program.Op(Following) == opAlternative ? NoNode : OperandNode(FirstNode);
}

void DeriveSearchShortcuts(TRegexProgram& Program, bool StartsWithRepeat) {
    const int Start = SoleAlternativeStart(Program);
    if (Start != NoNode) {
        // Only the case-sensitive literal qualifies, since opLiteralCI can begin with either of
        // two characters.
        if (Program.Op(Start) == opLiteral)
            Program.FirstLiteral = static_cast<unsigned char>(Program.LiteralText(Start)[0]);
        else if (Program.Op(Start) == opTextStart)
            Program.Anchored = true;
        if (StartsWithRepeat) {
            std::string_view Longest;
            // Follows next links only. The contents of groups and choices hang on operands and are
            // passed over, so each literal met here is part of every match.
            for (int Node = Start; Node != NoNode && Program.Op(Node) != opStop; Node = Program.Next(Node))
                if (Program.Op(Node) == opLiteral && Program.LiteralText(Node).size() >= Longest.size())
                    Longest = Program.LiteralText(Node);
            Program.RequiredLiteral = Longest;
        }
    }
    Program.FirstChars = FirstCharsOf(Program);
}

// Must agree with what the emitting routines append, because DeriveLoopData steps through the code
// by these sizes. A repeated node is no operand: it counts as the next node.
int OperandSize(const TRegexProgram& Program, int Node) noexcept {
    switch (Program.Op(Node)) {
    case opLiteral:
    case opLiteralCI:
        return 4 + Program.IntOperand(Node, 0);
    case opCharSet:
        return CharSetSize;
    case opOneOf3:
    case opNoneOf3:
        return 3;
    case opBackRef:
    case opBackRefCI:
        return 1;
    case opCount:
    case opCountLazy:
        return 8;
    case opLoop:
    case opLoopLazy:
        return 12;
    default:
        return 0;
    }
}

bool IsCountingRepetition(TRegexOpcode Op) noexcept {
    return Op == opStar || Op == opStarLazy || Op == opPlus || Op == opPlusLazy || Op == opCount || Op == opCountLazy;
}

// A back reference compares text of any length, although the parser marks it pfSimple so that a
// counting node can repeat it.
bool IsSingleCharTest(TRegexOpcode Op) noexcept {
    return Op != opBackRef && Op != opBackRefCI;
}

// The counted loops around Node, outermost first: those whose body (from the node after its opLoopEnter) up to
// and including its loop node holds Node. Counted loops nest, so the outer ones begin first.
std::vector<int> LoopsAround(const TRegexProgram& Program, const std::vector<int>& LoopNodes, int Node) {
    std::vector<int> Around;
    for (const int Loop : LoopNodes) {
        const int Body = Loop + Program.IntOperand(Loop, 2);
        if (Body <= Node && Node <= Loop)
            Around.push_back(Loop);
    }
    // A loop node comes after its body, so the scan lists inner loops before outer ones; the start
    // of the body gives the wanted order.
    std::sort(Around.begin(), Around.end(),
              [&Program](int A, int B) { return A + Program.IntOperand(A, 2) < B + Program.IntOperand(B, 2); });
    return Around;
}

// What the matcher needs to end loops whose passes consume nothing and to remember failures.
void DeriveLoopData(TRegexProgram& Program) {
    const int Size = static_cast<int>(Program.Code.size());
    // The three tables are indexed by code position, with -1 for a node that has no entry.
    Program.LoopPassStart.assign(Program.Code.size(), -1);
    Program.MemoSlot.assign(Program.Code.size(), -1);
    Program.RunSlot.assign(Program.Code.size(), -1);
    std::vector<int> Remembered;
    std::vector<int> LoopNodes;
    // Gives a node the next free slot, once only, even if several repetitions lead to it.
    const auto Remember = [&](int Node) {
        if (Node != NoNode && Program.MemoSlot[Node] < 0) {
            Program.MemoSlot[Node] = static_cast<int>(Remembered.size());
            Remembered.push_back(Node);
        }
    };
    // Goes through the code in storage order rather than along the links, so each node is seen
    // exactly once.
    for (int Node = FirstNode; Node < Size; Node += NodeHeaderSize + OperandSize(Program, Node)) {
        const TRegexOpcode Op = Program.Op(Node);
        if (Op == opBackRef || Op == opBackRefCI) {
            Program.EmptyPassesPossible = true;
        } else if (Op == opLoop || Op == opLoopLazy) {
            LoopNodes.push_back(Node);
            Remember(Node);
        } else if (IsCountingRepetition(Op)) {
            // Every number of repetitions continues at this node, so it is tried again and again
            // from different positions.
            Remember(Program.Next(Node));
            if (IsSingleCharTest(Program.Op(RepeatedNode(Program, Node))))
                Program.RunSlot[Node] = Program.RunSlots++;
        }
        if (Op != opLoopBack)
            continue;
        // '*' leads back to its choice between a pass and the exit; '+' sits in the choice after its pass
        // and leads back to the pass.
        const int PassStart = Program.Next(Node);
        // The '+' form has its choice directly in front of the jump, one bare header back.
        const int Choice = Program.Op(PassStart) == opAlternative ? PassStart : Node - NodeHeaderSize;
        Program.LoopPassStart[PassStart] = static_cast<int>(Program.LoopBacks.size());
        // The exit is the content of the second alternative, and the index noted in LoopPassStart
        // is the one this entry receives.
        Program.LoopBacks.push_back({Node, OperandNode(Program.Next(Choice))});
        Remember(PassStart);
    }
    // Has to wait for the end of the scan, because the loop nodes around a node lie behind it. The
    // entries follow the order of the memo slots.
    for (const int Node : Remembered)
        Program.MemoLoops.push_back(LoopsAround(Program, LoopNodes, Node));
    // A back reference's text depends on the way the match came, and its passes may consume nothing.
    Program.Memoisable = !Program.EmptyPassesPossible;
}

} // namespace

// Parsing comes first, as both derivations read the finished code and move nothing in it. A faulty
// expression leaves as a TRegexFailure, which TRegex::CompileRegex turns into an ERegex.
TRegexProgram CompileRegexProgram(std::string_view Expression, const TRegexCompileSettings& Settings) {
    TRegexProgram Program;
    unsigned Flags = 0;
    Program.Code = TRegexCompiler(Expression, Settings).Compile(Flags);
    DeriveSearchShortcuts(Program, (Flags & pfStartsWithRepeat) != 0);
    DeriveLoopData(Program);
    return Program;
}

} // namespace SrcRegexProgram
