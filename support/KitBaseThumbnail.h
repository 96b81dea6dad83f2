// The base classes of thumbnails: a bevelled panel, the thumbnail panel and its title bar, the image, and the
// scrolling view, which pass mouse and key input up from the inner parts to the thumbnail and on to the view;
// and the file information a thumbnail keeps.
#pragma once

#include "platform/core/Events.h"
#include "platform/win/Controls.h"
#include "platform/win/ExtCtrls.h"
#include "platform/win/Graphics.h"

// The class library's bevel kinds; a thumbnail panel draws bvRaised and bvLowered, and nothing for the others.
using TThumbBevel = TBevelCut;

// A windowed panel: its colour, a one-pixel bevel and its caption centred. Background erasing is left out,
// since the panel paints all of itself.
class TKitThumbPanel : public TCustomControl {
    QUILL_CLASS(TKitThumbPanel, TCustomControl)
public:
    explicit TKitThumbPanel(TComponent* AOwner);

    TThumbBevel Bevel() const noexcept { return fBevel; }
    void SetBevel(TThumbBevel Value);
    void Dispatch(TMessage& Message) override;

protected:
    void Paint() override;

private:
    TThumbBevel fBevel = bvRaised;
};

class TKitBaseThumbView;

// The thumbnail panel; inside a view it hands all mouse input to the view (in the view's coordinates).
class TKitBaseThumbnail : public TKitThumbPanel {
    QUILL_CLASS(TKitBaseThumbnail, TKitThumbPanel)
public:
    explicit TKitBaseThumbnail(TComponent* AOwner);
    void Dispatch(TMessage& Message) override;

protected:
    // Sees a mouse message before it goes on to the view (the button look of a thumbnail).
    virtual void MouseInput(TMessage&) {}
};

// The title bar of a thumbnail: hands mouse, wheel and key input to its thumbnail.
class TKitThumbTitle : public TKitThumbPanel {
    QUILL_CLASS(TKitThumbTitle, TKitThumbPanel)
public:
    explicit TKitThumbTitle(TComponent* AOwner);
    void Dispatch(TMessage& Message) override;
};

// An image stretched over the control, or at its own size from the top-left corner when Stretch is off; inside a
// thumbnail it hands the mouse to the thumbnail. With IgnoreMouse it is never the target of the mouse: its
// messages go to its parent.
class TKitBaseThumbImage : public TGraphicControl {
    QUILL_CLASS(TKitBaseThumbImage, TGraphicControl)
public:
    explicit TKitBaseThumbImage(TComponent* AOwner);
    ~TKitBaseThumbImage() override;

    TPicture* Picture() const noexcept { return fPicture.get(); }
    bool Stretch() const noexcept { return fStretch; }
    void SetStretch(bool Value);
    bool IgnoreMouse = false;
    void Dispatch(TMessage& Message) override;

protected:
    void Paint() override;

private:
    void PictureChanged(TObject* Sender);

    std::unique_ptr<TPicture> fPicture;
    bool fStretch = true;
};

// A scrolling box: its children move by the scroll positions, and the scroll bars cover their extent.
class TKitBaseThumbView : public TCustomControl {
    QUILL_CLASS(TKitBaseThumbView, TCustomControl)
public:
    explicit TKitBaseThumbView(TComponent* AOwner);

    int HorzPosition() const noexcept { return fPosition.X; }
    int VertPosition() const noexcept { return fPosition.Y; }
    void SetHorzPosition(int Value) { ScrollTo(Value, fPosition.Y); }
    void SetVertPosition(int Value) { ScrollTo(fPosition.X, Value); }
    // Moves the content so that (X, Y) of it is at the top-left corner, within the scroll range.
    void ScrollTo(int X, int Y);
    // Fits the scroll bars to the extent of the children.
    void UpdateScrollRange();
    // The size new thumbnails of this view take.
    virtual TSize ThumbSize() const { return {120, 120}; }
    void Dispatch(TMessage& Message) override;

protected:
    void CreateParams(TCreateParams& Params) override;
    void Paint() override;

private:
    TSize ContentSize();
    void Scroll(int Bar, int Code);

    TPoint fPosition;
};

// The file a thumbnail shows: names, path, times (the file system's, as 64-bit numbers) and size.
class TFileName {
public:
    // Reads the file's information when Value names another file; a missing file clears the path.
    void SetPath(const AnsiString& Value);
    const AnsiString& Path() const noexcept { return fPath; }
    const AnsiString& LongName() const noexcept { return fLongName; }
    const AnsiString& ShortName() const noexcept { return fShortName; }
    std::uint64_t Created = 0;
    std::uint64_t Accessed = 0;
    std::uint64_t Written = 0;
    std::uint32_t Size = 0;

private:
    AnsiString fPath;
    AnsiString fLongName;
    AnsiString fShortName;
};

// The text of a file time in local time, as the class library formats dates and times.
AnsiString FileTimeText(std::uint64_t FileTime);
