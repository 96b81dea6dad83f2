// Thumbnails: the parts (title bar, shadow, image), the file's information, loading and naming, fitting the
// picture into the panel, and the button look.
#include "support/KitThumbnails.h"

#include "support/KitThumbLayout.h"

// The drop shadow: a rectangle of the colour it was made with.
class TKitThumbShadow : public TGraphicControl {
    QUILL_CLASS(TKitThumbShadow, TGraphicControl)
public:
    explicit TKitThumbShadow(TComponent* AOwner) : TGraphicControl(AOwner) {}

protected:
    // The rectangle is in the control's own coordinates; CalculateImageSize places the control
    // behind the picture, shifted by ThumbShadowOffset.
    void Paint() override {
        Canvas()->Brush()->SetColor(Color());
        Canvas()->FillRect(Rect(0, 0, Width(), Height()));
    }
};

namespace {

// "C:\pics\a.jpg" gives "a.jpg". A path without a separator is returned whole, and one that ends
// in a separator gives an empty name.
AnsiString NamePart(const AnsiString& Path) {
    const std::size_t Slash = Path.find_last_of("\\/:");
    return Slash == AnsiString::npos ? Path : Path.substr(Slash + 1);
}

} // namespace

TKitThumbnail::TKitThumbnail(TComponent* AOwner)
    : TKitBaseThumbnail(AOwner), fTitleBar(new TKitThumbTitle(this)), fShadow(new TKitThumbShadow(this)),
      fImage(new TKitThumbImage(this)), fTitleFont(std::make_unique<TFont>()) {
    const auto* View = As<TKitBaseThumbView>(AOwner);
    const TSize Size = View ? View->ThumbSize() : TSize{120, 120};
    // The initialiser list has already made the title bar, shadow and image. This order matters
    // because a change of size can lead through Resize to CalculateImageSize, which uses all
    // three.
    SetBounds(10, 10, Size.cx, Size.cy);
    SetBevel(bvRaised);
    fTitleBar->SetParent(this);
    fTitleBar->SetAlign(alTop);
    fTitleBar->SetHeight(ThumbTitleHeight);
    fTitleBar->SetBevel(bvLowered);
    fTitleBar->SetParentColor(true);
    fShadow->SetParent(this);
    fShadow->SetColor(ShadowColor);
    fShadow->SetVisible(false);
    fImage->SetParent(this);
    fImage->OnLoaded = {this, &TKitThumbnail::ImageLoaded};
    // Connected last, so the changes a user makes to TitleFont are passed on to the title bar by
    // TitleFontChanged.
    fTitleFont->OnChange = {this, &TKitThumbnail::TitleFontChanged};
}

TKitThumbnail::~TKitThumbnail() {
    // The handler uses the title bar, so it is disconnected before the parts and the font are torn
    // down.
    fTitleFont->OnChange = {};
}

void TKitThumbnail::TitleFontChanged(TObject*) {
    fTitleBar->SetFont(fTitleFont.get());
}

void TKitThumbnail::ImageLoaded(TObject*) {
    // SetFileName clears the flag before each load and only the image's OnLoaded sets it again, so
    // it stays false when the load fails.
    fImageReady = true;
}

bool TKitThumbnail::ShowShadow() const noexcept {
    return fShadow->Visible();
}

void TKitThumbnail::SetShowShadow(bool Value) {
    fShadow->SetVisible(Value);
}

void TKitThumbnail::SetTitle(const AnsiString& Value) {
    fTitle = Value;
    fTitleBar->SetCaption(Value);
}

std::uint16_t TKitThumbnail::ClientWidth() const noexcept {
    // The limit at 0 must come before the cast: a width of 5 would give -3, which wraps to 65533
    // as an unsigned 16-bit number.
    return static_cast<std::uint16_t>(std::max(Width() - 8, 0));
}

std::uint16_t TKitThumbnail::ClientHeight() const noexcept {
    // The title bar takes room only when it has a place and is visible. A panel 120 high leaves 97
    // for the picture with the bar and 112 without it.
    const bool Bar = fTitlePlacement != tpNone && fTitleBar->Visible();
    return static_cast<std::uint16_t>(std::max(Height() - (Bar ? ThumbTitleHeight : 0) - 8, 0));
}

void TKitThumbnail::SetTitlePlacement(TTitlePos Value) {
    if (Value == fTitlePlacement)
        return;
    // The bar is shown again only when the placement leaves tpNone. A move between top and bottom
    // keeps a bar hidden that ShowTitle has switched off.
    const bool WasHidden = fTitlePlacement == tpNone;
    fTitlePlacement = Value;
    if (Value == tpNone) {
        fTitleBar->SetVisible(false);
    } else {
        fTitleBar->SetAlign(Value == tpUp ? alTop : alBottom);
        if (WasHidden)
            fTitleBar->SetVisible(true);
    }
    // The placement changes both the room for the picture and its vertical shift, so the image is
    // laid out again.
    CalculateImageSize();
}

// The size a reduced picture must fit: the view's thumbnails, or this thumbnail outside a view.
TSize TKitThumbnail::ReducedSize() const {
    if (const auto* View = As<TKitBaseThumbView>(Owner()))
        return View->ThumbSize();
    return {Width(), Height()};
}

void TKitThumbnail::SetMinimizeMemory(bool Value) {
    if (Value == fMinimizeMemory)
        return;
    fMinimizeMemory = Value;
    TGraphic* Graphic = fImage->Picture()->Graphic();
    if (!Graphic || Graphic->Empty())
        return;
    // Reducing discards detail, so switching the option off has to read the file again. Without a
    // file name the reduced picture stays. The reload goes straight to the picture, so the image's
    // OnLoaded is not called.
    if (Value) {
        const TSize Max = ReducedSize();
        fImage->ScaleDown(Max.cx, Max.cy);
    } else if (!fImage->FileName().empty()) {
        fImage->Picture()->LoadFromFile(fImage->FileName());
    }
}

// The new name is loaded first and stored in fFile only afterwards. If the load throws, or is
// reported through OnInvalidImage under another name than the image holds, the function leaves
// before the title and the stored path change. An empty Value skips loading and counts as done.
void TKitThumbnail::SetFileName(const AnsiString& Value) {
    const AnsiString Previous = fFile.Path();
    bool Loaded = Value.empty();
    if (!Value.empty()) {
        TFileName Found;
        Found.SetPath(Value);
        if (!Found.Path().empty()) {
            fAccessed = FileTimeText(Found.Accessed);
            fChanged = FileTimeText(Found.Written);
            fCreated = FileTimeText(Found.Created);
        }
        if (AutoLoad) {
            fImageReady = false;
            fImage->LoadFromFile(Value);
            // A failure handled by OnInvalidImage returns normally, so success is judged by the
            // name the image now holds.
            Loaded = fImage->FileName() == Value;
            TGraphic* Graphic = fImage->Picture()->Graphic();
            // The size is taken before the reduction below, so ImageWidth and ImageHeight describe
            // the picture as it was decoded, and the layout is worked out from those numbers.
            fImageWidth = Graphic ? Graphic->Width() : 0;
            fImageHeight = Graphic ? Graphic->Height() : 0;
            // This makes the next Paint settle the title again, asking OnGetTitle if it is
            // assigned.
            fTitleDone = false;
            CalculateImageSize();
            fImage->Show();
            if (fMinimizeMemory && Loaded) {
                const TSize Max = ReducedSize();
                fImage->ScaleDown(Max.cx, Max.cy);
            }
        } else {
            // Without AutoLoad the name is accepted as it stands, and the picture and its size are
            // left alone.
            Loaded = true;
        }
    }
    if (!Loaded)
        return;
    // A title the user set survives; one that named the previous file follows the new one.
    if (fTitle.empty() || fTitle == NamePart(Previous))
        SetTitle(NamePart(Value));
    fFile.SetPath(Value);
    if (!Value.empty() && fFile.Path().empty())
        return;
    Invalidate();
}

// Centres the fitted picture, then moves it by half the title bar, away from the bar. In a 120 x
// 120 panel with the bar on top, a 3000 x 2000 picture is fitted to 90 x 60: Left is 60 - 45 = 15
// and Top is 60 - 30 + 7 = 37. With no picture the fitted size is 0 x 0, so image and shadow
// shrink to nothing.
void TKitThumbnail::CalculateImageSize() {
    const TSize Fit = FitIntoRoom(fImageWidth, fImageHeight, ClientWidth(), ClientHeight());
    const int Left = static_cast<int>(Width() / 2.0 - Fit.cx / 2.0);
    int Top = Height() / 2 - Fit.cy / 2;
    if (fTitleBar->Visible() && fTitlePlacement == tpUp)
        Top += ThumbTitleHeight / 2;
    else if (fTitleBar->Visible() && fTitlePlacement == tpDown)
        Top -= ThumbTitleHeight / 2;
    fImage->SetBounds(Left, Top, Fit.cx, Fit.cy);
    fShadow->SetBounds(Left + ThumbShadowOffset, Top + ThumbShadowOffset, Fit.cx, Fit.cy);
}

void TKitThumbnail::Resize() {
    inherited::Resize();
    CalculateImageSize();
}

void TKitThumbnail::Paint() {
    if (!fTitleDone) {
        // The flag is set before the handler and SetTitle run, so a repaint they cause does not
        // start this step again. It starts out true, so no title is asked for before a load.
        fTitleDone = true;
        AnsiString Name = fTitle;
        // The handler receives the current title and may change it in place. Without a handler an
        // existing title is kept, and the file's name fills in only for an empty one.
        if (OnGetTitle)
            OnGetTitle(this, FileName(), Name);
        else if (Name.empty())
            Name = NamePart(FileName());
        SetTitle(Name);
    }
    inherited::Paint();
}

void TKitThumbnail::Dispatch(TMessage& Message) {
    // Sent by TKitThumbImage::SetAngle after a quarter turn: a picture of 200 x 133 is now 133 x
    // 200, so the stored size is read again before fitting. The message ends here and is not
    // passed to the base class.
    if (Message.Msg == WM_THUMBREFIT) {
        TGraphic* Graphic = fImage->Picture()->Graphic();
        fImageWidth = Graphic ? Graphic->Width() : 0;
        fImageHeight = Graphic ? Graphic->Height() : 0;
        CalculateImageSize();
        return;
    }
    inherited::Dispatch(Message);
}

// The title bar takes the opposite bevel of the panel, matching the constructor's raised panel and
// lowered bar when released.
void TKitThumbnail::PressedLook(bool Pressed) {
    SetBevel(Pressed ? bvLowered : bvRaised);
    fTitleBar->SetBevel(Pressed ? bvRaised : bvLowered);
}

void TKitThumbnail::MouseInput(TMessage& Message) {
    if (!AsButton)
        return;
    switch (Message.Msg) {
    case WM_LBUTTONDOWN:
        PressedLook(true);
        break;
    case WM_MOUSEMOVE:
        // While the button is held, the look follows the pointer: it is released when the pointer
        // leaves the panel and pressed again when it returns.
        if (Message.WParam & MK_LBUTTON) {
            // The coordinates are signed 16-bit values. Without the cast to short, a point one
            // pixel left of the panel would read as 65535 and not as -1.
            const TPoint P{static_cast<short>(LOWORD(Message.LParam)), static_cast<short>(HIWORD(Message.LParam))};
            PressedLook(Rect(0, 0, Width(), Height()).Contains(P));
        }
        break;
    case WM_LBUTTONUP:
        PressedLook(false);
        break;
    default:
        break;
    }
}

// Properties whose change must act at once, such as FileName or TitlePlacement, are written
// through setters; AsButton, AutoLoad, ShadowColor and StreamFileType are plain fields, so writing
// them triggers nothing.
QUILL_PUBLISHED(TKitThumbnail, Property("FileName", &TKitThumbnail::FileName, &TKitThumbnail::SetFileName),
                Property("Title", &TKitThumbnail::Title, &TKitThumbnail::SetTitle),
                Property("TitleColor", &TKitThumbnail::TitleColor, &TKitThumbnail::SetTitleColor, "TColor"),
                Property("TitleFont", &TKitThumbnail::TitleFont),
                Property("TitlePlacement", &TKitThumbnail::TitlePlacement, &TKitThumbnail::SetTitlePlacement),
                Property("ShowTitle", &TKitThumbnail::ShowTitle, &TKitThumbnail::SetShowTitle),
                Property("AsButton", &TKitThumbnail::AsButton, &TKitThumbnail::AsButton),
                Property("MinimizeMemory", &TKitThumbnail::MinimizeMemory, &TKitThumbnail::SetMinimizeMemory),
                Property("AutoLoad", &TKitThumbnail::AutoLoad, &TKitThumbnail::AutoLoad),
                Property("ShowShadow", &TKitThumbnail::ShowShadow, &TKitThumbnail::SetShowShadow),
                Property("ShadowColor", &TKitThumbnail::ShadowColor, &TKitThumbnail::ShadowColor, "TColor"),
                Property("StreamFileType", &TKitThumbnail::StreamFileType, &TKitThumbnail::StreamFileType),
                Property("ImageWidth", &TKitThumbnail::ImageWidth),
                Property("ImageHeight", &TKitThumbnail::ImageHeight),
                Property("ImageReady", &TKitThumbnail::ImageReady), Property("FileSize", &TKitThumbnail::FileSize),
                Property("FileCreated", &TKitThumbnail::FileCreated),
                Property("FileChanged", &TKitThumbnail::FileChanged),
                Property("FileAccessed", &TKitThumbnail::FileAccessed),
                Property("OnGetTitle", &TKitThumbnail::OnGetTitle));
