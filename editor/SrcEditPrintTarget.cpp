/*
 * Provides two places to print to: the system printer, reached through the shared Printer()
 * object, and a set of pages recorded in memory as enhanced metafiles. The recording target
 * follows the printer's order of calls, BeginDoc, NewPage between pages, then EndDoc or Abort, and
 * raises an exception when a call comes out of turn. Its canvas is attached to the page being
 * recorded, and to a reference device context at other times. ReadPage walks the records of a
 * finished page and rebuilds its texts and shapes, tracking the drawing state as it goes.
 */
#include "editor/SrcEditPrintTarget.h"

#include "platform/core/StringLists.h"
#include "platform/win/Printers.h"

#include <map>

namespace {

// A temporary target is enough, as TSystemPrintTarget::DeviceCaps reads everything from the shared
// Printer().
bool AskSystemPrinter(TPrinterDeviceCaps& Caps) {
    return TSystemPrintTarget().DeviceCaps(Caps);
}

// Printer information measured anywhere in the program reads the selected printer.
const bool gPrinterCapsInstalled = (SetPrinterCapsHook(&AskSystemPrinter), true);

} // namespace

bool TSystemPrintTarget::DeviceCaps(TPrinterDeviceCaps& Caps) {
    // Checked before the handle is asked for; with no printer installed Caps is left as the caller
    // passed it.
    if (Printer()->Printers()->Count() == 0)
        return false;
    const HDC DC = Printer()->Handle();
    Caps.PhysicalWidth = ::GetDeviceCaps(DC, PHYSICALWIDTH);
    Caps.PhysicalHeight = ::GetDeviceCaps(DC, PHYSICALHEIGHT);
    Caps.PrintableWidth = ::GetDeviceCaps(DC, HORZRES);
    Caps.PrintableHeight = ::GetDeviceCaps(DC, VERTRES);
    Caps.LeftOffset = ::GetDeviceCaps(DC, PHYSICALOFFSETX);
    Caps.TopOffset = ::GetDeviceCaps(DC, PHYSICALOFFSETY);
    Caps.DpiX = ::GetDeviceCaps(DC, LOGPIXELSX);
    Caps.DpiY = ::GetDeviceCaps(DC, LOGPIXELSY);
    return true;
}

TCanvas* TSystemPrintTarget::Canvas() {
    return Printer()->Canvas();
}

void TSystemPrintTarget::SetTitle(const AnsiString& Title) {
    Printer()->SetTitle(Title);
}

void TSystemPrintTarget::BeginDoc() {
    Printer()->BeginDoc();
}

void TSystemPrintTarget::NewPage() {
    Printer()->NewPage();
}

void TSystemPrintTarget::EndDoc() {
    Printer()->EndDoc();
}

void TSystemPrintTarget::Abort() {
    Printer()->Abort();
}

bool TSystemPrintTarget::Printing() const {
    return Printer()->Printing();
}

// ---- Pages recorded as metafiles ----------------------------------------------------------------------------

TMetafilePrintTarget::TMetafilePrintTarget(const TPrinterDeviceCaps& Caps)
    : fCaps(Caps), fReference(::CreateCompatibleDC(nullptr)), fCanvas(std::make_unique<TCanvas>()) {
    if (!fReference)
        throw EOutOfResources("Cannot make a device context to lay out pages");
    // Gives the canvas a device context before any page is started, so that text can be measured
    // for the layout.
    fCanvas->SetHandle(fReference);
}

TMetafilePrintTarget::~TMetafilePrintTarget() {
    if (fRecording) {
        // The canvas leaves the recording first, because CloseEnhMetaFile ends the life of that
        // device context. The unfinished page is then deleted, as it is not yet in fPages.
        fCanvas->SetHandle(fReference);
        ::DeleteEnhMetaFile(::CloseEnhMetaFile(fRecording));
    }
    // Detached before DeleteDC, since the canvas object outlives the body of this destructor.
    fCanvas->SetHandle(nullptr);
    DiscardPages();
    ::DeleteDC(fReference);
}

bool TMetafilePrintTarget::DeviceCaps(TPrinterDeviceCaps& Caps) {
    // The capabilities given at construction define the page, not those of the reference device
    // context.
    Caps = fCaps;
    return true;
}

void TMetafilePrintTarget::StartPage() {
    // Without a file name the metafile is kept in memory, and without a rectangle its bounds
    // follow from what is drawn.
    fRecording = ::CreateEnhMetaFileA(fReference, nullptr, nullptr, nullptr);
    if (!fRecording)
        throw EOutOfResources("Cannot record a page");
    fCanvas->SetHandle(fRecording);
}

// Ends the recording and hands the metafile to the caller, who must store or delete it.
HENHMETAFILE TMetafilePrintTarget::FinishPage() {
    fCanvas->SetHandle(fReference);
    const HENHMETAFILE Page = ::CloseEnhMetaFile(fRecording);
    // Cleared before the check, so that after a failure the target no longer counts as recording.
    fRecording = nullptr;
    if (!Page)
        throw EOutOfResources("Cannot record a page");
    return Page;
}

void TMetafilePrintTarget::DiscardPages() noexcept {
    for (HENHMETAFILE Page : fPages)
        ::DeleteEnhMetaFile(Page);
    fPages.clear();
}

void TMetafilePrintTarget::BeginDoc() {
    if (fRecording)
        throw EInvalidOperation("Printing in progress");
    // The pages of the previous job stay readable until this point; their handles are invalid
    // afterwards.
    DiscardPages();
    // The first page is opened here, so BeginDoc and EndDoc alone yield one page, and one NewPage
    // between them yields two.
    StartPage();
}

void TMetafilePrintTarget::NewPage() {
    if (!fRecording)
        throw EInvalidOperation("Printer is not currently printing");
    fPages.push_back(FinishPage());
    StartPage();
}

void TMetafilePrintTarget::EndDoc() {
    if (!fRecording)
        throw EInvalidOperation("Printer is not currently printing");
    fPages.push_back(FinishPage());
}

void TMetafilePrintTarget::Abort() {
    if (!fRecording)
        throw EInvalidOperation("Printer is not currently printing");
    ::DeleteEnhMetaFile(FinishPage());
    // The pages already finished go too, so an aborted job leaves none to read.
    DiscardPages();
}

// ---- Reading a page back ------------------------------------------------------------------------------------

namespace {

struct TFontLook {
    bool Bold = false;
    bool Italic = false;
};

// Follows the drawing state through the records of one page, because a text record does not carry
// its own colours, alignment or font. The initial values are those of a fresh device context,
// which applies to a page that never sets them.
struct TPageReader {
    TRecordedPage Page;
    UINT TextAlign = TA_TOP;
    COLORREF TextColor = 0;
    COLORREF BkColor = 0xFFFFFF;
    int BkMode = OPAQUE;
    std::map<DWORD, TFontLook> Fonts;
    TFontLook Font;
    TPoint Position;

    AnsiString TextOf(const ENHMETARECORD* Record, const EMRTEXT& Text, bool Wide) const {
        // offString counts bytes from the start of the whole record, not from the EMRTEXT inside
        // it.
        const auto* Bytes = reinterpret_cast<const char*>(Record) + Text.offString;
        const int Count = static_cast<int>(Text.nChars);
        if (!Wide)
            return AnsiString(Bytes, static_cast<std::size_t>(Count));
        const auto* Chars = reinterpret_cast<const wchar_t*>(Bytes);
        // The first call only asks for the size, as one wide character may need more than one byte
        // in the ANSI code page. The length is passed explicitly, so no terminating zero is
        // counted.
        const int Size = ::WideCharToMultiByte(CP_ACP, 0, Chars, Count, nullptr, 0, nullptr, nullptr);
        AnsiString Result(static_cast<std::size_t>(Size), '\0');
        ::WideCharToMultiByte(CP_ACP, 0, Chars, Count, Result.data(), Size, nullptr, nullptr);
        return Result;
    }

    void Read(const ENHMETARECORD* Record) {
        switch (Record->iType) {
        case EMR_SETTEXTALIGN:
            TextAlign = reinterpret_cast<const EMRSETTEXTALIGN*>(Record)->iMode;
            break;
        case EMR_SETTEXTCOLOR:
            TextColor = reinterpret_cast<const EMRSETTEXTCOLOR*>(Record)->crColor;
            break;
        case EMR_SETBKCOLOR:
            BkColor = reinterpret_cast<const EMRSETBKCOLOR*>(Record)->crColor;
            break;
        case EMR_SETBKMODE:
            BkMode = static_cast<int>(reinterpret_cast<const EMRSETBKMODE*>(Record)->iMode);
            break;
        case EMR_EXTCREATEFONTINDIRECTW: {
            const auto* Create = reinterpret_cast<const EMREXTCREATEFONTINDIRECTW*>(Record);
            const LOGFONTW& Log = Create->elfw.elfLogFont;
            // Only the creation record describes the font; later records name it by this index.
            // Weights from 700 count as bold, so a semibold 600 does not.
            Fonts[Create->ihFont] = {Log.lfWeight >= FW_BOLD, Log.lfItalic != 0};
            break;
        }
        case EMR_DELETEOBJECT:
            // Pens and brushes reuse the slots of deleted fonts.
            Fonts.erase(reinterpret_cast<const EMRDELETEOBJECT*>(Record)->ihObject);
            break;
        case EMR_SELECTOBJECT: {
            const auto Found = Fonts.find(reinterpret_cast<const EMRSELECTOBJECT*>(Record)->ihObject);
            // Pens and brushes are selected by the same record; their indexes are not in Fonts and
            // leave the current font as it is.
            if (Found != Fonts.end())
                Font = Found->second;
            break;
        }
        case EMR_EXTTEXTOUTW:
        case EMR_EXTTEXTOUTA: {
            const EMRTEXT& Text = reinterpret_cast<const EMREXTTEXTOUTW*>(Record)->emrtext;
            TRecordedText Out;
            Out.Origin = {Text.ptlReference.x, Text.ptlReference.y};
            Out.Text = TextOf(Record, Text, Record->iType == EMR_EXTTEXTOUTW);
            // TA_BASELINE is 24 and shares a bit with TA_BOTTOM, which is 8. Testing for a nonzero
            // result would take bottom-aligned text for baseline text.
            Out.Baseline = (TextAlign & TA_BASELINE) == TA_BASELINE;
            Out.Color = static_cast<TColor>(TextColor);
            Out.Background = static_cast<TColor>(BkColor);
            // ETO_OPAQUE fills the text's rectangle even when the background mode is transparent.
            Out.Opaque = BkMode == OPAQUE || (Text.fOptions & ETO_OPAQUE) != 0;
            Out.Bold = Font.Bold;
            Out.Italic = Font.Italic;
            Page.Texts.push_back(std::move(Out));
            break;
        }
        case EMR_MOVETOEX: {
            const POINTL& To = reinterpret_cast<const EMRMOVETOEX*>(Record)->ptl;
            Position = {To.x, To.y};
            break;
        }
        case EMR_LINETO: {
            const POINTL& To = reinterpret_cast<const EMRLINETO*>(Record)->ptl;
            // A line record holds only its end point; the start is where the last move or line
            // left Position.
            Page.Shapes.push_back({TRecordedShape::rsLine, {Position.X, Position.Y, To.x, To.y}});
            Position = {To.x, To.y};
            break;
        }
        case EMR_RECTANGLE: {
            // The record keeps the box inclusive of its right and bottom edges; the drawing call did not.
            const RECTL& Box = reinterpret_cast<const EMRRECTANGLE*>(Record)->rclBox;
            Page.Shapes.push_back({TRecordedShape::rsRectangle, {Box.left, Box.top, Box.right + 1, Box.bottom + 1}});
            break;
        }
        case EMR_BITBLT: {
            const auto* Blt = reinterpret_cast<const EMRBITBLT*>(Record);
            // PatBlt calls are recorded as this type. The record gives a width and height, so 10,
            // 20 with size 30 by 5 becomes the box 10, 20, 40, 25.
            Page.Shapes.push_back(
                {TRecordedShape::rsFill, {Blt->xDest, Blt->yDest, Blt->xDest + Blt->cxDest, Blt->yDest + Blt->cyDest}});
            break;
        }
        default:
            break;
        }
    }
};

int CALLBACK ReadRecord(HDC, HANDLETABLE*, const ENHMETARECORD* Record, int, LPARAM Reader) {
    reinterpret_cast<TPageReader*>(Reader)->Read(Record);
    // Zero would stop the enumeration after this record.
    return 1;
}

} // namespace

TRecordedPage TMetafilePrintTarget::ReadPage(int Index) const {
    TPageReader Reader;
    ::EnumEnhMetaFile(nullptr, Page(Index), ReadRecord, &Reader, nullptr);
    // The page is a member of a local object, so it would be copied without the explicit move.
    return std::move(Reader.Page);
}
