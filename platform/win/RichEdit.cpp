// The rich edit control over the system's RichEdit 2.0 class (riched20): the control, its lines, and its text
// and paragraph attributes.
#include "platform/win/RichEdit.h"

#include "platform/core/Format.h"
#include "platform/core/RtfCheck.h"
#include "platform/core/Streams.h"
#include "platform/core/StringLists.h"
#include "platform/win/Forms.h"

#include <richedit.h>

#include <algorithm>
#include <cstring>

namespace {

// The riched20 library registers this window class name itself, so LoadRichEditLibrary has to
// succeed before a window of the class can be created.
constexpr const char* RichEditClass = "RichEdit20A";
// The rich edit gives font heights and indents in twips, 1/1440 inch, and a point is 1/72 inch:
// 1440 / 72 = 20. A 12-point font is therefore a yHeight of 240.
constexpr int TwipsPerPoint = 20;
// The code page number by which the rich edit's text messages ask for UTF-16.
constexpr UINT Utf16CodePage = 1200;

// The system's rich edit library, loaded once for the run.
void LoadRichEditLibrary() {
    // The static runs the load on the first call and keeps its result. After a failed load later
    // calls do not try again, they just throw again.
    static const HMODULE Library = ::LoadLibraryA("riched20.dll");
    if (!Library)
        throw EOutOfResources("Cannot load the rich edit library riched20.dll");
}

// Feeds a string to EM_STREAMIN.
struct TStreamInSource {
    // Borrowed, not owned: the string must stay alive and unchanged until EM_STREAMIN returns, as
    // Position counts bytes into it.
    const std::string* Data;
    std::size_t Position = 0;
};

// The control calls this repeatedly during EM_STREAMIN, and each call hands over the next piece
// and advances Position. With 10,000 bytes and a buffer of 4,096 the calls give 4,096, 4,096 and
// 1,808 bytes; a count of 0 then ends the stream.
DWORD CALLBACK ReadSource(DWORD_PTR Cookie, LPBYTE Buffer, LONG Count, LONG* Done) {
    auto* Source = reinterpret_cast<TStreamInSource*>(Cookie);
    const std::size_t Left = Source->Data->size() - Source->Position;
    // Count is signed, so it is raised to at least 0 before the cast; a negative one would
    // otherwise turn into a huge size.
    const std::size_t Taken = std::min(Left, static_cast<std::size_t>(std::max<LONG>(Count, 0)));
    std::memcpy(Buffer, Source->Data->data() + Source->Position, Taken);
    Source->Position += Taken;
    *Done = static_cast<LONG>(Taken);
    // Zero means no error. The end of the data is told by the count in Done, not by this result.
    return 0;
}

// The counterpart of ReadSource for EM_STREAMOUT: the cookie is the string that StreamOut returns,
// and each piece is added at its end.
DWORD CALLBACK WriteTarget(DWORD_PTR Cookie, LPBYTE Buffer, LONG Count, LONG* Done) {
    auto* Target = reinterpret_cast<std::string*>(Cookie);
    // Appending can only fail for lack of memory: the error code stops the stream instead of an exception.
    try {
        Target->append(reinterpret_cast<const char*>(Buffer), static_cast<std::size_t>(std::max<LONG>(Count, 0)));
    } catch (...) {
        // The control stops and puts this value into the stream's dwError, which StreamOut turns
        // into an EWriteError.
        return 1;
    }
    *Done = Count;
    return 0;
}

// Turns CR LF, a lone LF and a lone CR into one CR each: "a\r\nb\nc\rd" becomes "a\rb\rc\rd".
// Empty lines survive, since "\r\n\r\n" gives two CRs.
std::string WithCrBreaks(const std::string& Data) {
    std::string Result;
    Result.reserve(Data.size());
    for (std::size_t I = 0; I < Data.size(); ++I) {
        // The CR before this LF has already been copied. The test looks at the source rather than
        // at Result, where a converted LF is a CR too and "\n\n" would shrink to one break.
        if (Data[I] == '\n' && I > 0 && Data[I - 1] == '\r')
            continue;
        Result += Data[I] == '\n' ? '\r' : Data[I];
    }
    return Result;
}

// What the system's rich edit may be handed. Wine's keeps 32 open groups and writes past its group stack on a
// deeper one, and writes past its buffer on a control word of a thousand letters, either of which ends the process;
// Windows' own control reads deeper text.
TRtfLimits RichEditLimits() {
    // Wine's ntdll exports wine_get_version and Windows' own does not. The answer cannot change
    // during the run, so it is looked up once.
    static const bool Wine = ::GetProcAddress(::GetModuleHandleA("ntdll.dll"), "wine_get_version") != nullptr;
    TRtfLimits Limits;
    Limits.GroupDepth = Wine ? 32 : 0;
    return Limits;
}

// Data shorter than five characters compares as different, so empty or cut-off data counts as
// plain text. Nothing is skipped before the signature: a leading blank also makes it text.
bool IsRtf(const std::string& Data) {
    return Data.compare(0, 5, "{\\rtf") == 0;
}

// Reads from the stream's current position, not from its start; a position at or past the end
// gives an empty string. The string is then cut to the number of bytes that Read reports.
std::string ReadWhole(TStream& Stream) {
    std::string Data(static_cast<std::size_t>(std::max<Int64>(Stream.Size() - Stream.Position(), 0)), '\0');
    Data.resize(static_cast<std::size_t>(Stream.Read(Data.data(), static_cast<int>(Data.size()))));
    return Data;
}

} // namespace

// Keeps the selection where it is while the control is worked on through it (a range's attributes), without
// raising OnSelectionChange.
class TSelectionKeeper {
public:
    // Events go off before the selection is touched. The switch is a counter, so a keeper may be
    // alive while Select or another keeper turns events off and on again.
    explicit TSelectionKeeper(TCustomRichEdit& RichEdit) : fRichEdit(RichEdit) {
        ++fRichEdit.fSelectionEventsOff;
        fRichEdit.ApplyEventMask();
        ::SendMessageA(fRichEdit.Handle(), EM_EXGETSEL, 0, reinterpret_cast<LPARAM>(&fSaved));
    }
    // The selection is put back while events are still off; with the mask restored first, the move
    // back would raise OnSelectionChange.
    ~TSelectionKeeper() {
        ::SendMessageA(fRichEdit.Handle(), EM_EXSETSEL, 0, reinterpret_cast<LPARAM>(&fSaved));
        --fRichEdit.fSelectionEventsOff;
        fRichEdit.ApplyEventMask();
    }
    // A copy would restore the selection twice and lower the counter twice, below the number of
    // holders.
    TSelectionKeeper(const TSelectionKeeper&) = delete;
    TSelectionKeeper& operator=(const TSelectionKeeper&) = delete;

private:
    TCustomRichEdit& fRichEdit;
    // Character positions, not text: they fit again afterwards because changing attributes moves
    // no characters.
    CHARRANGE fSaved{};
};

namespace {

// When the control answers EM_GETCHARFORMAT for a selection, a mask bit stays set only if that
// attribute is the same throughout. ConsistentAttributes translates those bits with this table.
constexpr std::pair<TConsistentAttribute, DWORD> ConsistentBits[] = {
    {caBold, CFM_BOLD}, {caColor, CFM_COLOR},         {caFace, CFM_FACE},          {caItalic, CFM_ITALIC},
    {caSize, CFM_SIZE}, {caStrikeOut, CFM_STRIKEOUT}, {caUnderline, CFM_UNDERLINE}};

} // namespace

// ---- TRichEditStrings --------------------------------------------------------------------------------

// The lines of a rich edit, read from and written to its window.
class TRichEditStrings : public TStrings {
    QUILL_CLASS(TRichEditStrings, TStrings)

public:
    // The control owns this object through fLines and is only pointed to here. Nothing is cached,
    // so each call asks the window for its present text.
    explicit TRichEditStrings(TCustomRichEdit* RichEdit) : fRichEdit(RichEdit) {}

    // The index counts lines as displayed, so with word wrap on one long paragraph can take up
    // several. EM_LINELENGTH wants a character position within the line, not the line's number,
    // hence the EM_LINEINDEX before it.
    AnsiString Get(int Index) const override {
        CheckIndex(Index, GetCount() - 1);
        HWND Window = fRichEdit->Handle();
        const LRESULT Start = ::SendMessageA(Window, EM_LINEINDEX, static_cast<WPARAM>(Index), 0);
        const LRESULT Length = ::SendMessageA(Window, EM_LINELENGTH, static_cast<WPARAM>(Start), 0);
        TEXTRANGEA Range{{static_cast<LONG>(Start), static_cast<LONG>(Start + Length)}, nullptr};
        // One byte more than the line, for the terminating zero that EM_GETTEXTRANGE writes; the
        // resize below drops it again.
        AnsiString Text(static_cast<std::size_t>(Length) + 1, '\0');
        Range.lpstrText = Text.data();
        Text.resize(
            static_cast<std::size_t>(::SendMessageA(Window, EM_GETTEXTRANGE, 0, reinterpret_cast<LPARAM>(&Range))));
        return Text;
    }

    // The control always holds a last, empty paragraph after a final line break; like a list of lines that the
    // text is split into, that one does not count.
    int GetCount() const override {
        // For "a\rb\r" the control reports three lines, the last one empty, and the result is 2.
        // For "a\rb" it is 2 as well, and an empty control, which reports one empty line, gives 0.
        HWND Window = fRichEdit->Handle();
        const auto Count = static_cast<int>(::SendMessageA(Window, EM_GETLINECOUNT, 0, 0));
        const LRESULT LastStart = ::SendMessageA(Window, EM_LINEINDEX, static_cast<WPARAM>(Count - 1), 0);
        return ::SendMessageA(Window, EM_LINELENGTH, static_cast<WPARAM>(LastStart), 0) == 0 ? Count - 1 : Count;
    }

    // The replaced range ends before the line's break, which stays in place. An S with breaks of
    // its own therefore turns the line into several.
    void Put(int Index, const AnsiString& S) override {
        CheckIndex(Index, GetCount() - 1);
        const int Start = LineStart(Index);
        ReplaceRange(Start, Start + static_cast<int>(Get(Index).size()), S);
    }

    // Index may equal GetCount(), which appends; a smaller one pushes the line there down.
    void Insert(int Index, const AnsiString& S) override {
        CheckIndex(Index, GetCount());
        if (Index < GetCount()) {
            const int Start = LineStart(Index);
            // The range is empty, so nothing is overwritten: the new text and its break land in
            // front of the old line.
            ReplaceRange(Start, Start, S + "\r");
            return;
        }
        // After the last line: a line break first when the text does not end in one (then no paragraph follows
        // the last line).
        const int End = TextLength();
        const bool NeedsBreak = GetCount() > 0 && LineStart(GetCount()) < 0;
        ReplaceRange(End, End, (NeedsBreak ? "\r" : "") + S);
    }

    void Delete(int Index) override {
        CheckIndex(Index, GetCount() - 1);
        const int Start = LineStart(Index);
        const int Next = Index + 1 < GetCount() ? LineStart(Index + 1) : TextLength();
        // The last line takes the break before it along.
        ReplaceRange(Index + 1 < GetCount() || Index == 0 ? Start : Start - 1, Next, "");
    }

    void Clear() override { fRichEdit->StreamIn("", SF_TEXT, false); }

    void SetText(std::string_view Value) override { fRichEdit->StreamIn(std::string(Value), SF_TEXT, false); }

    // Rich text is recognised by its signature and only while PlainText is off. Otherwise the
    // bytes go in as text, so that an RTF document shows its source.
    void LoadFromStream(TStream& Stream) override {
        const std::string Data = ReadWhole(Stream);
        fRichEdit->StreamIn(Data, !fRichEdit->PlainText() && IsRtf(Data) ? SF_RTF : SF_TEXT, false);
    }

    // The format follows PlainText alone: with it off, even text without attributes is written as
    // RTF, which LoadFromStream recognises by its signature.
    void SaveToStream(TStream& Stream) override {
        const std::string Data = fRichEdit->StreamOut(fRichEdit->PlainText() ? SF_TEXT : SF_RTF);
        Stream.WriteBuffer(Data.data(), static_cast<int>(Data.size()));
    }

private:
    // Last is GetCount() - 1 where a line must exist and GetCount() where one is inserted. For an
    // empty list the former is -1, so every index is refused.
    void CheckIndex(int Index, int Last) const {
        if (Index < 0 || Index > Last)
            Error("List index out of bounds (%d)", Index);
    }

    // -1 past the last line.
    int LineStart(int Index) const {
        return static_cast<int>(::SendMessageA(fRichEdit->Handle(), EM_LINEINDEX, static_cast<WPARAM>(Index), 0));
    }

    // Asks for an exact count of characters rather than an estimate. Each line break counts as
    // one, as in selection positions, so the result can serve as the end of a range.
    int TextLength() const {
        GETTEXTLENGTHEX Query{GTL_NUMCHARS | GTL_PRECISE, CP_ACP};
        return static_cast<int>(
            ::SendMessageA(fRichEdit->Handle(), EM_GETTEXTLENGTHEX, reinterpret_cast<WPARAM>(&Query), 0));
    }

    // Works through the control's selection: streaming with SFF_SELECTION replaces what is
    // selected, or inserts at an empty range. The earlier selection is not put back.
    void ReplaceRange(int Start, int End, const AnsiString& Text) {
        fRichEdit->Select(Start, End - Start);
        fRichEdit->StreamIn(Text, SF_TEXT, true);
    }

    TCustomRichEdit* fRichEdit;
};

// ---- TCustomRichEdit ---------------------------------------------------------------------------------

TCustomRichEdit::TCustomRichEdit(TComponent* AOwner)
    : TWinControl(AOwner), fLines(std::make_unique<TRichEditStrings>(this)),
      fSelAttributes(std::make_unique<TTextAttributes>(this, TTextAttributes::akSelection)),
      fDefAttributes(std::make_unique<TTextAttributes>(this, TTextAttributes::akDefault)),
      fParagraph(std::make_unique<TParaAttributes>(this)) {
    SetBounds(Left(), Top(), 185, 89);
    SetTabStop(true);
    SetColor(clWindow);
    SetParentColor(false);
}

TCustomRichEdit::~TCustomRichEdit() = default;

TStrings* TCustomRichEdit::Lines() const noexcept {
    return fLines.get();
}

void TCustomRichEdit::CreateParams(TCreateParams& Params) {
    // Must come before the class name is used below, since loading the library is what registers
    // it.
    LoadRichEditLibrary();
    inherited::CreateParams(Params);
    CreateSubClass(Params, RichEditClass);
    // These styles are fixed when the window is created, which is why the setters for word wrap,
    // scroll bars and hidden selection rebuild it. ES_NOHIDESEL is the inverse of its field: it
    // keeps the selection visible without the focus.
    Params.Style |= ES_MULTILINE | WS_BORDER | (fWordWrap ? 0 : ES_AUTOHSCROLL) | (fHideSelection ? 0 : ES_NOHIDESEL) |
                    (fReadOnly ? ES_READONLY : 0);
    Params.Style |= (fScrollBars == ssVertical || fScrollBars == ssBoth ? WS_VSCROLL : 0) |
                    (fScrollBars == ssHorizontal || fScrollBars == ssBoth ? WS_HSCROLL : 0);
    if (TabStop())
        Params.Style |= WS_TABSTOP;
}

void TCustomRichEdit::CreateWnd() {
    inherited::CreateWnd();
    // The class's default limit of 32,767 characters would cut longer documents.
    ::SendMessageA(fHandle, EM_EXLIMITTEXT, 0, 0x7FFFFFF0);
    ApplyWordWrap();
    ApplyColor();
    // The default format is set before the saved content comes back, so text that is streamed in
    // with its own attributes keeps them.
    fDefAttributes->Assign(Font());
    if (!fSavedContent.empty()) {
        // The order matters: the selection needs the text to be there, and the modified flag goes
        // last because filling the control may change it.
        StreamIn(fSavedContent, SF_RTF, false);
        fSavedContent.clear();
        Select(fSavedSelStart, fSavedSelLength);
        ::SendMessageA(fHandle, EM_SETMODIFY, fSavedModified, 0);
    }
    // A new rich edit window sends no change or selection notifications until its event mask is
    // set, so this is needed even when there was no content to restore.
    ApplyEventMask();
}

void TCustomRichEdit::DestroyWnd() {
    // A new window (another style) gets the text back with its attributes, the selection and the modified flag.
    if (!ComponentState().Contains(csDestroying)) {
        fSavedContent = StreamOut(SF_RTF);
        fSavedSelStart = SelStart();
        fSavedSelLength = SelLength();
        fSavedModified = Modified();
    }
    inherited::DestroyWnd();
}

// Change notifications stay on throughout; selection notifications are on only while the counter
// is 0. Without a window nothing is sent, and CreateWnd calls this again.
void TCustomRichEdit::ApplyEventMask() {
    if (HandleAllocated())
        ::SendMessageA(fHandle, EM_SETEVENTMASK, 0, ENM_CHANGE | (fSelectionEventsOff ? 0 : ENM_SELCHANGE));
}

void TCustomRichEdit::ApplyColor() {
    // The mask keeps the three colour bytes of the COLORREF and clears the top one.
    if (HandleAllocated())
        ::SendMessageA(fHandle, EM_SETBKGNDCOLOR, 0, static_cast<LPARAM>(SysColorToRGB(Color()) & 0xFFFFFF));
}

void TCustomRichEdit::ApplyWordWrap() {
    // A line width of 1 turns wrapping off; 0 wraps at the window's edge.
    if (HandleAllocated())
        ::SendMessageA(fHandle, EM_SETTARGETDEVICE, 0, fWordWrap ? 0 : 1);
}

// The same test as CheckRichText, for callers that want an answer instead of an exception; nothing
// is loaded.
bool TCustomRichEdit::TakesRichText(std::string_view Rtf) {
    return !RtfRefusal(Rtf, RichEditLimits());
}

void TCustomRichEdit::CheckRichText(std::string_view Rtf) {
    if (const std::optional<TRtfRefusal> Refusal = RtfRefusal(Rtf, RichEditLimits()))
        throw EReadError(
            ::Format("Cannot read the rich text: %s at byte %d", {Refusal->Reason, static_cast<int>(Refusal->Offset)}));
}

// Counts in UTF-16 units with one per line break, which is the measure UnicodeText needs for its
// buffer.
int TCustomRichEdit::TextEnd() {
    GETTEXTLENGTHEX Query{GTL_NUMCHARS | GTL_PRECISE, Utf16CodePage};
    return static_cast<int>(::SendMessageA(Handle(), EM_GETTEXTLENGTHEX, reinterpret_cast<WPARAM>(&Query), 0));
}

void TCustomRichEdit::StreamIn(const std::string& Data, unsigned Format, bool SelectionOnly) {
    // The check runs before the control is touched, so a refused document leaves the present text
    // as it was. Testing the bit also catches formats that combine SF_RTF with other flags.
    if (Format & SF_RTF)
        CheckRichText(Data);
    // Text reaches the control in pieces, and a CR LF split between two of them would make two breaks: every
    // line break goes in as the control's own, a single CR.
    const std::string Text = Format == SF_TEXT ? WithCrBreaks(Data) : std::string();
    // Source points at a local or at the caller's string; both outlive the call, because
    // SendMessage returns only when streaming is over.
    TStreamInSource Source{Format == SF_TEXT ? &Text : &Data};
    EDITSTREAM Stream{reinterpret_cast<DWORD_PTR>(&Source), 0, &ReadSource};
    ::SendMessageA(Handle(), EM_STREAMIN, Format | (SelectionOnly ? SFF_SELECTION : 0),
                   reinterpret_cast<LPARAM>(&Stream));
    // ReadSource reports no errors, so a code here comes from the control itself.
    if (Stream.dwError)
        throw EReadError("Cannot read the rich text");
}

std::string TCustomRichEdit::StreamOut(unsigned Format) {
    std::string Data;
    EDITSTREAM Stream{reinterpret_cast<DWORD_PTR>(&Data), 0, &WriteTarget};
    ::SendMessageA(Handle(), EM_STREAMOUT, Format, reinterpret_cast<LPARAM>(&Stream));
    // Set when WriteTarget ran out of memory, for instance; the exception keeps a partly filled
    // string from being returned.
    if (Stream.dwError)
        throw EWriteError("Cannot write the rich text");
    return Data;
}

std::string TCustomRichEdit::RichText() {
    // With SF_USECODEPAGE the high word of the format names the code page, so the RTF comes out in
    // UTF-8 instead of the system's ANSI code page.
    return StreamOut((CP_UTF8 << 16) | SF_USECODEPAGE | SF_RTF);
}

std::u16string TCustomRichEdit::UnicodeText() {
    // The extra unit is for the terminating zero. Query.cb is in bytes: a text of 5 units gets a
    // buffer of 6 and a cb of 12.
    std::u16string Text(static_cast<std::size_t>(TextEnd()) + 1, u'\0');
    GETTEXTEX Query{};
    Query.cb = static_cast<DWORD>(Text.size() * sizeof(char16_t));
    // Leaves each line break a single CR. Expanding them to CR LF would need more room than
    // TextEnd counted.
    Query.flags = GT_DEFAULT;
    Query.codepage = Utf16CodePage;
    const LRESULT Copied =
        ::SendMessageA(Handle(), EM_GETTEXTEX, reinterpret_cast<WPARAM>(&Query), reinterpret_cast<LPARAM>(Text.data()));
    // Cuts off the terminating zero and keeps the length within 0 and the buffer's size less one,
    // whatever the control returns.
    Text.resize(static_cast<std::size_t>(std::clamp<LRESULT>(Copied, 0, static_cast<LRESULT>(Text.size()) - 1)));
    return Text;
}

int TCustomRichEdit::SelStart() {
    CHARRANGE Range{};
    ::SendMessageA(Handle(), EM_EXGETSEL, 0, reinterpret_cast<LPARAM>(&Range));
    return Range.cpMin;
}

void TCustomRichEdit::SetSelStart(int Value) {
    // Equal ends make an empty selection, so setting the start drops any earlier length;
    // SetSelLength has to come after it.
    CHARRANGE Range{Value, Value};
    ::SendMessageA(Handle(), EM_EXSETSEL, 0, reinterpret_cast<LPARAM>(&Range));
}

int TCustomRichEdit::SelLength() {
    CHARRANGE Range{};
    ::SendMessageA(Handle(), EM_EXGETSEL, 0, reinterpret_cast<LPARAM>(&Range));
    return Range.cpMax - Range.cpMin;
}

void TCustomRichEdit::SetSelLength(int Value) {
    CHARRANGE Range{};
    ::SendMessageA(Handle(), EM_EXGETSEL, 0, reinterpret_cast<LPARAM>(&Range));
    // The start stays and the end moves: start 3 with a Value of 4 selects 3 to 7.
    Range.cpMax = Range.cpMin + Value;
    ::SendMessageA(Handle(), EM_EXSETSEL, 0, reinterpret_cast<LPARAM>(&Range));
}

// Unlike SetSelStart and SetSelLength, moves the selection without raising OnSelectionChange.
// Inside a TSelectionKeeper the counter goes from 1 to 2 and back to 1, so events remain off.
void TCustomRichEdit::Select(int Start, int Length) {
    ++fSelectionEventsOff;
    ApplyEventMask();
    CHARRANGE Range{Start, Start + Length};
    ::SendMessageA(Handle(), EM_EXSETSEL, 0, reinterpret_cast<LPARAM>(&Range));
    --fSelectionEventsOff;
    ApplyEventMask();
}

AnsiString TCustomRichEdit::SelText() {
    AnsiString Text(static_cast<std::size_t>(SelLength()) + 1, '\0');
    Text.resize(
        static_cast<std::size_t>(::SendMessageA(Handle(), EM_GETSELTEXT, 0, reinterpret_cast<LPARAM>(Text.data()))));
    return Text;
}

// The TRUE makes the replacement undoable. The text is passed as a C string and so ends at its
// first zero byte.
void TCustomRichEdit::SetSelText(const AnsiString& Value) {
    ::SendMessageA(Handle(), EM_REPLACESEL, TRUE, reinterpret_cast<LPARAM>(Value.c_str()));
}

void TCustomRichEdit::SelectAll() {
    // An end of -1 with a start of 0 stands for the whole text, so no length has to be asked for.
    CHARRANGE Range{0, -1};
    ::SendMessageA(Handle(), EM_EXSETSEL, 0, reinterpret_cast<LPARAM>(&Range));
}

// The caller owns the result, which points back to this control and must not outlive it. Start and
// Length are fixed numbers: they do not follow the text when something before them is edited.
std::unique_ptr<TTextAttributes> TCustomRichEdit::RangeAttributes(int Start, int Length) {
    return std::make_unique<TTextAttributes>(this, TTextAttributes::akRange, Start, Length);
}

// Can be changed on a live window by message, so no rebuild is needed; the field lets CreateParams
// give the next window the same state.
void TCustomRichEdit::SetReadOnly(bool Value) {
    fReadOnly = Value;
    if (HandleAllocated())
        ::SendMessageA(fHandle, EM_SETREADONLY, Value, 0);
}

// Rebuilding the window sends the content through DestroyWnd and CreateWnd as RTF, so an unchanged
// value returns early.
void TCustomRichEdit::SetWordWrap(bool Value) {
    if (fWordWrap == Value)
        return;
    fWordWrap = Value;
    RecreateWnd();
}

void TCustomRichEdit::SetHideSelection(bool Value) {
    if (fHideSelection == Value)
        return;
    fHideSelection = Value;
    RecreateWnd();
}

void TCustomRichEdit::SetScrollBars(TScrollStyle Value) {
    if (fScrollBars == Value)
        return;
    fScrollBars = Value;
    RecreateWnd();
}

bool TCustomRichEdit::Modified() {
    // Without a window the answer is false, and none is created just to ask.
    return HandleAllocated() && ::SendMessageA(fHandle, EM_GETMODIFY, 0, 0) != 0;
}

void TCustomRichEdit::SetModified(bool Value) {
    ::SendMessageA(Handle(), EM_SETMODIFY, Value, 0);
}

void TCustomRichEdit::Clear() {
    fLines->Clear();
}

void TCustomRichEdit::Change() {
    if (OnChange)
        OnChange(this);
}

void TCustomRichEdit::SelectionChange() {
    if (OnSelectionChange)
        OnSelectionChange(this);
}

void TCustomRichEdit::Dispatch(TMessage& Message) {
    switch (Message.Msg) {
    case CM_FONTCHANGED:
        // The control's font is what new text is typed in; the text already there keeps its own attributes.
        if (HandleAllocated())
            fDefAttributes->Assign(Font());
        return;
    case CM_COLORCHANGED:
        ApplyColor();
        inherited::Dispatch(Message);
        return;
    case CN_COMMAND:
        // The high word holds the notification code. Changes reported while the control is being
        // created are not passed on to OnChange.
        if (HIWORD(Message.WParam) == EN_CHANGE && !(fControlState.Contains(csCreating)))
            Change();
        return;
    case CN_NOTIFY:
        // Arrives only while the event mask asks for it, so Select and TSelectionKeeper silence
        // OnSelectionChange at its source.
        if (reinterpret_cast<const NMHDR*>(Message.LParam)->code == EN_SELCHANGE)
            SelectionChange();
        return;
    default:
        inherited::Dispatch(Message);
    }
}

QUILL_PUBLISHED(TCustomRichEdit,
                Property("HideSelection", &TCustomRichEdit::HideSelection, &TCustomRichEdit::SetHideSelection),
                Property("Lines", &TCustomRichEdit::Lines),
                Property("PlainText", &TCustomRichEdit::PlainText, &TCustomRichEdit::SetPlainText),
                Property("ReadOnly", &TCustomRichEdit::ReadOnly, &TCustomRichEdit::SetReadOnly),
                Property("ScrollBars", &TCustomRichEdit::ScrollBars, &TCustomRichEdit::SetScrollBars),
                Property("WordWrap", &TCustomRichEdit::WordWrap, &TCustomRichEdit::SetWordWrap),
                Property("OnChange", &TCustomRichEdit::OnChange),
                Property("OnSelectionChange", &TCustomRichEdit::OnSelectionChange));

// ---- TTextAttributes ---------------------------------------------------------------------------------

struct TTextAttributes::TFormat {
    CHARFORMAT2A Data{};
    // The control tells the structure's version by cbSize, so it must be set before any message.
    // The rest starts at zero, with an empty mask that changes nothing until a setter adds bits.
    TFormat() { Data.cbSize = sizeof(Data); }
};

// Start and Length matter for akRange only; the other kinds address the selection or the default
// format.
TTextAttributes::TTextAttributes(TCustomRichEdit* RichEdit, TKind Kind, int Start, int Length)
    : fRichEdit(RichEdit), fKind(Kind), fStart(Start), fLength(Length) {}

TTextAttributes::TFormat TTextAttributes::Read() const {
    TFormat Format;
    HWND Window = fRichEdit->Handle();
    if (fKind == akRange) {
        // The control can report the format of its selection or its default, not of an arbitrary
        // range. The range is therefore selected for a moment, and the keeper puts the selection
        // back at the end of this block.
        TSelectionKeeper Keeper(*fRichEdit);
        CHARRANGE Range{fStart, fStart + fLength};
        ::SendMessageA(Window, EM_EXSETSEL, 0, reinterpret_cast<LPARAM>(&Range));
        ::SendMessageA(Window, EM_GETCHARFORMAT, SCF_SELECTION, reinterpret_cast<LPARAM>(&Format.Data));
    } else {
        ::SendMessageA(Window, EM_GETCHARFORMAT, fKind == akSelection ? SCF_SELECTION : SCF_DEFAULT,
                       reinterpret_cast<LPARAM>(&Format.Data));
    }
    return Format;
}

// Only attributes named in the format's dwMask change, which lets each setter fill in one field
// and leave the others alone.
void TTextAttributes::Write(const TFormat& Format) {
    HWND Window = fRichEdit->Handle();
    const auto Data = reinterpret_cast<LPARAM>(&Format.Data);
    if (fKind == akRange) {
        TSelectionKeeper Keeper(*fRichEdit);
        CHARRANGE Range{fStart, fStart + fLength};
        ::SendMessageA(Window, EM_EXSETSEL, 0, reinterpret_cast<LPARAM>(&Range));
        ::SendMessageA(Window, EM_SETCHARFORMAT, SCF_SELECTION, Data);
    } else if (fKind == akSelection) {
        ::SendMessageA(Window, EM_SETCHARFORMAT, SCF_SELECTION, Data);
    } else {
        ::SendMessageA(Window, EM_SETCHARFORMAT, SCF_DEFAULT, Data);
        // An empty control types in the format of its last paragraph mark, which takes the default too.
        if (::GetWindowTextLengthA(Window) == 0)
            ::SendMessageA(Window, EM_SETCHARFORMAT, SCF_ALL, Data);
    }
}

AnsiString TTextAttributes::Name() const {
    return Read().Data.szFaceName;
}

// The copy holds at most LF_FACESIZE - 1 characters and a terminating zero, so a longer name is
// cut.
void TTextAttributes::SetName(const AnsiString& Value) {
    TFormat Format;
    Format.Data.dwMask = CFM_FACE;
    ::lstrcpynA(Format.Data.szFaceName, Value.c_str(), LF_FACESIZE);
    Write(Format);
}

int TTextAttributes::Size() const {
    // Whole points only: 210 twips, or 10.5 points, reads as 10.
    return Read().Data.yHeight / TwipsPerPoint;
}

void TTextAttributes::SetSize(int Value) {
    TFormat Format;
    Format.Data.dwMask = CFM_SIZE;
    Format.Data.yHeight = Value * TwipsPerPoint;
    Write(Format);
}

int TTextAttributes::Height() const {
    // Negative, as Windows fonts give a character height without internal leading. At 96 pixels
    // per inch 12 points give -16.
    return -::MulDiv(Size(), Screen->PixelsPerInch(), 72);
}

void TTextAttributes::SetHeight(int Value) {
    // The sign is ignored and the height is rounded to whole points, so it may not read back
    // unchanged: at 96 pixels per inch -14 is 10.5 points, stored as 11, which reads as -15.
    SetSize(::MulDiv(std::abs(Value), 72, Screen->PixelsPerInch()));
}

TColor TTextAttributes::Color() const {
    const TFormat Format = Read();
    // Automatic colour follows the system's window text colour, so crTextColor says nothing then
    // and the symbolic clWindowText is returned. SetColor maps it back the same way.
    return Format.Data.dwEffects & CFE_AUTOCOLOR ? clWindowText : static_cast<TColor>(Format.Data.crTextColor);
}

void TTextAttributes::SetColor(TColor Value) {
    TFormat Format;
    Format.Data.dwMask = CFM_COLOR;
    if (Value == clWindowText)
        Format.Data.dwEffects = CFE_AUTOCOLOR;
    else
        Format.Data.crTextColor = static_cast<COLORREF>(SysColorToRGB(Value)) & 0xFFFFFF;
    Write(Format);
}

namespace {

struct TStyleEffect {
    TFontStyle Style;
    DWORD Mask;
    DWORD Effect;
};

// Shared by Style, SetStyle and Assign, so a style added here is read and written by all three.
constexpr TStyleEffect StyleEffects[] = {{fsBold, CFM_BOLD, CFE_BOLD},
                                         {fsItalic, CFM_ITALIC, CFE_ITALIC},
                                         {fsUnderline, CFM_UNDERLINE, CFE_UNDERLINE},
                                         {fsStrikeOut, CFM_STRIKEOUT, CFE_STRIKEOUT}};

} // namespace

TFontStyles TTextAttributes::Style() const {
    const TFormat Format = Read();
    TFontStyles Result;
    for (const TStyleEffect& Entry : StyleEffects)
        if (Format.Data.dwEffects & Entry.Effect)
            Result.Include(Entry.Style);
    return Result;
}

void TTextAttributes::SetStyle(TFontStyles Value) {
    TFormat Format;
    for (const TStyleEffect& Entry : StyleEffects) {
        // Every style's mask bit is set, whether or not Value contains it, so missing styles are
        // switched off: setting just fsBold on italic text makes it bold and no longer italic.
        Format.Data.dwMask |= Entry.Mask;
        if (Value.Contains(Entry.Style))
            Format.Data.dwEffects |= Entry.Effect;
    }
    Write(Format);
}

std::uint8_t TTextAttributes::Charset() const {
    return Read().Data.bCharSet;
}

void TTextAttributes::SetCharset(std::uint8_t Value) {
    TFormat Format;
    Format.Data.dwMask = CFM_CHARSET;
    Format.Data.bCharSet = Value;
    Write(Format);
}

// For text that is partly bold the control clears CFM_BOLD, and caBold is left out of the result.
TConsistentAttributes TTextAttributes::ConsistentAttributes() const {
    const DWORD Mask = Read().Data.dwMask;
    TConsistentAttributes Result;
    for (const auto& [Attribute, Bit] : ConsistentBits)
        if (Mask & Bit)
            Result.Include(Attribute);
    return Result;
}

// Takes a TFont or other text attributes, gathers the values first and sends them in a single
// Write. Other sources go to the inherited method.
void TTextAttributes::Assign(TPersistent* Source) {
    TFormat Format;
    CHARFORMAT2A& Data = Format.Data;
    AnsiString Name;
    TFontStyles Style;
    TColor Color;
    if (auto* Font = As<TFont>(Source)) {
        Name = Font->Name();
        Data.yHeight = Font->Size() * TwipsPerPoint;
        Style = Font->Style();
        Color = Font->Color();
        Data.bCharSet = Font->Charset();
    } else if (auto* Attributes = As<TTextAttributes>(Source)) {
        const CHARFORMAT2A Other = Attributes->Read().Data;
        Name = Other.szFaceName;
        // Copied in twips, so a height of 10.5 points survives here, while a TFont delivers whole
        // points.
        Data.yHeight = Other.yHeight;
        Style = Attributes->Style();
        Color = Attributes->Color();
        Data.bCharSet = Other.bCharSet;
    } else {
        inherited::Assign(Source);
        return;
    }
    // All attributes are written, including any that were mixed in the source; the target becomes
    // uniform in them.
    Data.dwMask = CFM_FACE | CFM_SIZE | CFM_COLOR | CFM_CHARSET;
    ::lstrcpynA(Data.szFaceName, Name.c_str(), LF_FACESIZE);
    if (Color == clWindowText)
        Data.dwEffects |= CFE_AUTOCOLOR;
    else
        Data.crTextColor = static_cast<COLORREF>(SysColorToRGB(Color)) & 0xFFFFFF;
    for (const TStyleEffect& Entry : StyleEffects) {
        Data.dwMask |= Entry.Mask;
        if (Style.Contains(Entry.Style))
            Data.dwEffects |= Entry.Effect;
    }
    Write(Format);
}

// The opposite direction of Assign, filling a TFont. The size is cut to whole points, and colour
// and style come from Color and Style, which read the control again and translate its flags.
void TTextAttributes::AssignTo(TPersistent* Dest) {
    auto* Font = As<TFont>(Dest);
    if (!Font) {
        inherited::AssignTo(Dest);
        return;
    }
    const TFormat Format = Read();
    Font->SetName(Format.Data.szFaceName);
    Font->SetSize(Format.Data.yHeight / TwipsPerPoint);
    Font->SetColor(Color());
    Font->SetStyle(Style());
    Font->SetCharset(Format.Data.bCharSet);
}

// ---- TParaAttributes -----------------------------------------------------------------------------------

struct TParaAttributes::TFormat {
    PARAFORMAT2 Data{};
    TFormat() { Data.cbSize = sizeof(Data); }
};

// Paragraph messages work on the paragraphs the selection touches; unlike text attributes there is
// no range or default kind.
TParaAttributes::TFormat TParaAttributes::Read() const {
    TFormat Format;
    ::SendMessageA(fRichEdit->Handle(), EM_GETPARAFORMAT, 0, reinterpret_cast<LPARAM>(&Format.Data));
    return Format;
}

void TParaAttributes::Write(const TFormat& Format) {
    ::SendMessageA(fRichEdit->Handle(), EM_SETPARAFORMAT, 0, reinterpret_cast<LPARAM>(&Format.Data));
}

TAlignment TParaAttributes::Alignment() const {
    // Anything other than right or centred, such as justified text, reads as left.
    switch (Read().Data.wAlignment) {
    case PFA_RIGHT:
        return taRightJustify;
    case PFA_CENTER:
        return taCenter;
    default:
        return taLeftJustify;
    }
}

void TParaAttributes::SetAlignment(TAlignment Value) {
    // Indexed by TAlignment, so the entries must stay in the order left, right, centre of its
    // values.
    constexpr WORD Alignments[] = {PFA_LEFT, PFA_RIGHT, PFA_CENTER};
    TFormat Format;
    Format.Data.dwMask = PFM_ALIGNMENT;
    Format.Data.wAlignment = Alignments[Value];
    Write(Format);
}

TNumberingStyle TParaAttributes::Numbering() const {
    // Only bullets are recognised; numbered paragraphs read as nsNone.
    return Read().Data.wNumbering == PFN_BULLET ? nsBullet : nsNone;
}

void TParaAttributes::SetNumbering(TNumberingStyle Value) {
    TFormat Format;
    Format.Data.dwMask = PFM_NUMBERING;
    Format.Data.wNumbering = Value == nsBullet ? PFN_BULLET : 0;
    Write(Format);
}

namespace {

struct TIndentField {
    DWORD Mask;
    // A member pointer, so that Indent and SetIndent can serve all three fields with the same
    // code.
    LONG PARAFORMAT2::*Field;
};

// By TParaAttributes::TIndent.
constexpr TIndentField IndentFields[] = {{PFM_STARTINDENT, &PARAFORMAT2::dxStartIndent},
                                         {PFM_OFFSET, &PARAFORMAT2::dxOffset},
                                         {PFM_RIGHTINDENT, &PARAFORMAT2::dxRightIndent}};

} // namespace

// Which picks the table row, so TIndent and the table must keep the same order. A stored 720 twips
// reads as 36 points, with fractions cut off.
int TParaAttributes::Indent(TIndent Which) const {
    return Read().Data.*IndentFields[Which].Field / TwipsPerPoint;
}

void TParaAttributes::SetIndent(TIndent Which, int Points) {
    TFormat Format;
    // Just this indent's bit is set, so the other two stay as they are.
    Format.Data.dwMask = IndentFields[Which].Mask;
    Format.Data.*IndentFields[Which].Field = Points * TwipsPerPoint;
    Write(Format);
}

void TParaAttributes::Assign(TPersistent* Source) {
    auto* Other = As<TParaAttributes>(Source);
    if (!Other) {
        inherited::Assign(Source);
        return;
    }
    TFormat Format = Other->Read();
    // Replaces the mask that came with the reading, so just these five properties are copied and
    // others, such as tab stops or spacing, stay as they are in the target.
    Format.Data.dwMask = PFM_ALIGNMENT | PFM_NUMBERING | PFM_STARTINDENT | PFM_OFFSET | PFM_RIGHTINDENT;
    Write(Format);
}
