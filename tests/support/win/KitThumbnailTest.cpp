// Thumbnails and the thumbnail view on a folder of pictures made by the test (GIF and BMP files, and files that
// are not pictures): loading and fitting, titles, reduction, turning, scanning, selection by keys and mouse,
// painting, and a folder of many pictures filled while the window answers input.
#include "platform/win/Jpeg.h"
#include "support/KitGIF.h"
#include "support/KitThumbviews.h"
#include "tests/platform/win/TestHost.h"
#include "tests/support/GIFTesting.h"
#include "tests/support/win/IconTesting.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>

using namespace testhost;

namespace {

namespace fs = std::filesystem;

// A folder of the test's own, removed afterwards.
class TPictureFolder {
public:
    TPictureFolder() : fPath(fs::temp_directory_path() / ("quill-thumbs-" + std::to_string(::GetCurrentProcessId()))) {
        fs::remove_all(fPath);
        fs::create_directories(fPath);
    }
    ~TPictureFolder() { fs::remove_all(fPath); }

    AnsiString Path() const { return fPath.string(); }
    AnsiString File(const char* Name) const { return (fPath / Name).string(); }

    // A picture of one colour with a white left half: a GIF for ".gif" names, a JPEG for ".jpg" ones (padded after
    // its end to PadTo bytes when given), else a 24-bit BMP.
    AnsiString Picture(const char* Name, int Width, int Height, TColor Color, std::uintmax_t PadTo = 0) const {
        TBitmap Bitmap;
        Bitmap.SetPixelFormat(pf24bit);
        Bitmap.SetSize(Width, Height);
        Bitmap.Canvas()->Brush()->SetColor(Color);
        Bitmap.Canvas()->FillRect(Rect(0, 0, Width, Height));
        Bitmap.Canvas()->Brush()->SetColor(clWhite);
        Bitmap.Canvas()->FillRect(Rect(0, 0, Width / 2, Height));
        if (fs::path(Name).extension() == ".gif") {
            TKitGIFImage Gif;
            Gif.Assign(&Bitmap);
            Gif.SaveToFile(File(Name));
        } else if (fs::path(Name).extension() == ".jpg") {
            TJPEGImage Jpeg;
            Jpeg.Assign(&Bitmap);
            Jpeg.SaveToFile(File(Name));
            if (PadTo > fs::file_size(File(Name)))
                fs::resize_file(File(Name), PadTo);
        } else {
            Bitmap.SaveToFile(File(Name));
        }
        return File(Name);
    }

    AnsiString Text(const char* Name, const char* Content) const {
        std::ofstream(File(Name)) << Content;
        return File(Name);
    }

private:
    fs::path fPath;
};

// The view fills from the message loop: the test lets it run until every thumbnail is made.
void WaitForThumbnails(TKitThumbView* View) {
    ASSERT_TRUE(PumpUntil([View] { return !View->Filling(); }));
}

// Handles the queue's messages one at a time, as the message loop does, until Done answers true (or about ten
// seconds have gone); says whether Done answered true. The filling view always has its next step due, so a loop
// that empties the queue would not come back before the view is full.
bool HandleMessagesUntil(const std::function<bool(const MSG&)>& Done) {
    const DWORD Start = ::GetTickCount();
    MSG Message;
    while (::GetTickCount() - Start < 10000)
        if (::PeekMessageA(&Message, nullptr, 0, 0, PM_REMOVE)) {
            ::TranslateMessage(&Message);
            ::DispatchMessageA(&Message);
            if (Done(Message))
                return true;
        } else {
            ::MsgWaitForMultipleObjects(0, nullptr, FALSE, 10, QS_ALLINPUT);
        }
    return false;
}

struct TRecorder {
    std::vector<AnsiString> Invalid;
    std::vector<int> Progress;
    int Started = -1;
    int Stopped = 0;
    int BreakAt = 0;
    void InvalidImage(TObject*, const AnsiString& Name) { Invalid.push_back(Name); }
    void Start(TObject*, int Max) { Started = Max; }
    void Step(TObject*, int Position, bool& Break) {
        Progress.push_back(Position);
        Break = Position == BreakAt;
    }
    void Stop(TObject*) { ++Stopped; }
};

TEST(Thumbnail, LoadsFitsAndNamesThePicture) {
    THost Host;
    TPictureFolder Folder;
    auto* Thumb = new TKitThumbnail(Host.Form());
    Thumb->SetParent(Host.Form());
    Thumb->SetBounds(0, 0, 188, 173); // room for the picture: 180 x 150
    Thumb->SetMinimizeMemory(false);
    const struct {
        int Width, Height;
        TRect Image;
    } Cases[] = {
        {100, 50, Bounds(44, 68, 100, 50)}, // whole, centred, moved down by half the title bar
        {400, 100, Bounds(4, 71, 180, 45)}, // 45 %
    };
    for (const auto& C : Cases) {
        const AnsiString Name = Folder.Picture("pic.gif", C.Width, C.Height, clBlue);
        Thumb->SetFileName(Name);
        EXPECT_EQ(Thumb->ImageWidth(), C.Width);
        EXPECT_EQ(Thumb->Image()->BoundsRect(), C.Image) << C.Width << " x " << C.Height;
        EXPECT_EQ(Thumb->FileName(), Name);
        EXPECT_GT(Thumb->FileSize(), 0);
        EXPECT_FALSE(Thumb->FileChanged().empty());
        Thumb->SetFileName("");
    }

    const AnsiString First = Folder.Picture("first.bmp", 10, 10, clRed);
    const AnsiString Second = Folder.Picture("second.bmp", 10, 10, clLime);
    Thumb->SetFileName(First);
    EXPECT_EQ(Thumb->Title(), "first.bmp");
    Thumb->SetFileName(Second);
    EXPECT_EQ(Thumb->Title(), "second.bmp") << "a title that named the previous file follows the new one";
    Thumb->SetTitle("Mine");
    Thumb->SetFileName(First);
    EXPECT_EQ(Thumb->Title(), "Mine") << "a title the user set survives";
}

// A picture 400 x 100, white on its left half, in 180 x 45 of room: stretched it shows whole; at its own size
// only its white left part fits.
TEST(Thumbnail, StretchOffShowsThePictureAtItsOwnSize) {
    THost Host;
    TPictureFolder Folder;
    auto* Thumb = new TKitThumbnail(Host.Form());
    Thumb->SetParent(Host.Form());
    Thumb->SetBounds(0, 0, 188, 173);
    Thumb->SetMinimizeMemory(false);
    Thumb->SetFileName(Folder.Picture("wide.bmp", 400, 100, clBlue));
    const TRect Image = Thumb->Image()->BoundsRect();
    for (bool Stretch : {true, false}) {
        SetPropText(Thumb->Image(), "Stretch", Stretch ? "True" : "False");
        auto Surface = PaintControl(Thumb);
        EXPECT_EQ(Surface->Pixel(Image.Right - 3, Image.Top + 3), Stretch ? clBlue : clWhite) << Stretch;
    }
}

TEST(Thumbnail, ReducesAndTurnsThePicture) {
    THost Host;
    TPictureFolder Folder;
    auto* Thumb = new TKitThumbnail(Host.Form());
    Thumb->SetParent(Host.Form());
    Thumb->SetBounds(0, 0, 200, 200);
    Thumb->SetFileName(Folder.Picture("wide.bmp", 600, 400, clBlue));
    TKitThumbImage* Image = Thumb->Image();
    TGraphic* Reduced = Image->Picture()->Graphic();
    EXPECT_EQ(Reduced->Width(), 199) << "fitted into 200 x 200 with a single-precision percentage";
    EXPECT_EQ(Reduced->Height(), 133);
    EXPECT_TRUE(Image->Modified());

    Image->SetAngle(AT90);
    EXPECT_EQ(Image->Picture()->Graphic()->Width(), 133) << "a quarter turn swaps width and height";
    EXPECT_EQ(Image->Picture()->Bitmap()->Canvas()->Pixels(60, 10), clWhite) << "the left half is now on top";
    EXPECT_EQ(Image->Picture()->Bitmap()->Canvas()->Pixels(60, 190), clBlue);
    EXPECT_EQ(Thumb->ImageWidth(), 133) << "the thumbnail refits the turned picture";
    Image->SetAngle(AT270);
    EXPECT_EQ(Image->Picture()->Bitmap()->Canvas()->Pixels(60, 10), clBlue) << "a half turn from 90";
    Image->SetAngle(AT0);
    EXPECT_FALSE(Image->Modified());

    TIcon Icon;
    auto IconData = giftest::StreamOf(icontest::IconFile(clRed));
    Icon.LoadFromStream(*IconData);
    Image->Picture()->SetIcon(&Icon);
    Image->SetAngle(AT90);
    EXPECT_EQ(Image->Angle(), AT0) << "an icon is not turned";
}

TEST(Thumbnail, JpegFilesDecodeAtAScaleChosenByTheirSize) {
    THost Host;
    TPictureFolder Folder;
    auto* Thumb = new TKitThumbnail(Host.Form());
    Thumb->SetParent(Host.Form());
    const struct {
        std::uintmax_t FileSize;
        int Width;
    } Cases[] = {{0, 64}, {3'000'000, 32}, {7'000'001, 8}};
    for (const auto& C : Cases) {
        Thumb->SetFileName(Folder.Picture("photo.jpg", 64, 48, clBlue, C.FileSize));
        EXPECT_EQ(Thumb->ImageWidth(), C.Width) << C.FileSize << " bytes";
        Thumb->SetFileName("");
    }
    TKitThumbImage Alone(nullptr);
    Alone.LoadFromFile(Folder.Picture("photo.jpg", 64, 48, clBlue, 7'000'001));
    EXPECT_EQ(Alone.Picture()->Width(), 64) << "full size outside a thumbnail";
}

TEST(Thumbnail, UnreadablePictureIsReportedOrRaised) {
    TPictureFolder Folder;
    const AnsiString Broken = Folder.Text("broken.gif", "not a picture");
    THost Host;
    auto* Thumb = new TKitThumbnail(Host.Form());
    Thumb->SetParent(Host.Form());
    EXPECT_THROW(Thumb->SetFileName(Broken), Exception);
    TRecorder Recorder;
    Thumb->Image()->OnInvalidImage = {&Recorder, &TRecorder::InvalidImage};
    Thumb->SetFileName(Broken);
    EXPECT_EQ(Recorder.Invalid, std::vector<AnsiString>{Broken});
}

class ThumbViewTest : public ::testing::Test {
protected:
    void SetUp() override {
        Folder.Picture("c.gif", 40, 30, clBlue);
        Folder.Picture("a.bmp", 30, 40, clRed);
        Folder.Picture("b.gif", 20, 20, clLime);
        Folder.Text("notes.txt", "not shown");
        Folder.Text("d.gif", "no picture");
        Folder.Picture("e.jpg", 30, 30, clYellow);
        View = new TKitThumbView(Host.Form());
        View->SetParent(Host.Form());
        View->SetBounds(0, 0, 600, 480);
        View->OnInvalidImage = {&Recorder, &TRecorder::InvalidImage};
    }

    std::vector<AnsiString> Titles() const {
        std::vector<AnsiString> Result;
        for (int I = 0; I < View->Count(); ++I)
            Result.push_back(View->Thumbs(I)->Title());
        return Result;
    }

    TPictureFolder Folder;
    THost Host;
    TKitThumbView* View = nullptr;
    TRecorder Recorder;
};

TEST_F(ThumbViewTest, ShowsThePicturesOfAFolder) {
    View->SetDirectory(Folder.Path());
    WaitForThumbnails(View);
    EXPECT_EQ(Titles(), (std::vector<AnsiString>{"a.bmp", "b.gif", "c.gif", "d.gif", "e.jpg"}));
    EXPECT_EQ(Recorder.Invalid, std::vector<AnsiString>{Folder.File("d.gif")}) << "reported, not raised";
    EXPECT_EQ(View->Selected(), 0);
    EXPECT_EQ(View->SelectedFile(), Folder.File("a.bmp"));
    EXPECT_EQ(View->Thumbs(1)->BoundsRect(), Bounds(4, 208, 200, 200)) << "two a column in 480 pixels";
    EXPECT_EQ(View->Thumbs(2)->BoundsRect(), Bounds(208, 4, 200, 200));

    View->SetSize(50);
    EXPECT_EQ(View->Thumbs(2)->BoundsRect(), Bounds(4, 212, 100, 100)) << "four a column at half size";

    auto Surface = PaintControl(Host.Form());
    const TRect Image = View->Thumbs(0)->Image()->BoundsRect();
    const TPoint Corner = View->Thumbs(0)->BoundsRect().TopLeft();
    EXPECT_EQ(Surface->Pixel(Corner.X + Image.Right - 2, Corner.Y + Image.Top + 2), clRed);
    EXPECT_EQ(Surface->Pixel(Corner.X + Image.Left + 1, Corner.Y + Image.Top + 2), clWhite);
}

TEST_F(ThumbViewTest, ScanCanBeCancelledAndFiltered) {
    View->OnStartScanning = {&Recorder, &TRecorder::Start};
    View->OnScanProgress = {&Recorder, &TRecorder::Step};
    View->OnStopScanning = {&Recorder, &TRecorder::Stop};
    Recorder.BreakAt = 1;
    View->SetDirectory(Folder.Path());
    WaitForThumbnails(View);
    EXPECT_EQ(View->Count(), 0);
    EXPECT_EQ(Recorder.Started, 4);
    EXPECT_EQ(Recorder.Stopped, 1);

    Recorder.BreakAt = 0;
    View->SetFilter("*.gif;*.GIF");
    View->SetDirectory(Folder.Path());
    WaitForThumbnails(View);
    EXPECT_EQ(Titles(), (std::vector<AnsiString>{"b.gif", "c.gif", "d.gif"})) << "a file matching two masks once";

    View->SetDirectory(Folder.File("missing"));
    EXPECT_EQ(View->Count(), 0);
    View->SetSelectedFile(Folder.File("c.gif"));
    WaitForThumbnails(View);
    EXPECT_EQ(View->Selected(), 1);
}

TEST_F(ThumbViewTest, KeysAndMouseMoveTheSelection) {
    // Stored forms set the view through its published properties, as text.
    SetPropText(View, "ScrollMode", "smVertical"); // two a row in 600 pixels
    SetPropText(View, "Directory", Folder.Path());
    WaitForThumbnails(View);
    EXPECT_EQ(GetPropText(View, "Count"), "5");
    EXPECT_EQ(GetPropText(View, "Size"), "100");
    struct {
        unsigned short Key;
        int Selected;
    } Steps[] = {{VK_RIGHT, 1}, {VK_RIGHT, 2}, {VK_DOWN, 4}, {VK_DOWN, 4},
                 {VK_UP, 2},    {VK_END, 4},   {VK_LEFT, 3}, {VK_HOME, 0}};
    View->SetFocus();
    for (const auto& S : Steps) {
        KeyDown(View, S.Key);
        EXPECT_EQ(View->Selected(), S.Selected) << "key " << S.Key;
    }

    int Changes = 0;
    struct TCounter {
        int& Count;
        void Changed(TObject*) { ++Count; }
    } Counter{Changes};
    View->OnChange = {&Counter, &TCounter::Changed};
    const TRect Second = View->Thumbs(1)->BoundsRect();
    MouseDown(View->Thumbs(1)->Image(), mbLeft, 2, 2);
    MouseUp(View->Thumbs(1)->Image(), mbLeft, 2, 2);
    EXPECT_EQ(View->Selected(), 1) << "a click on a thumbnail's image reaches the view";
    EXPECT_EQ(Changes, 1);
    MouseDown(View, mbLeft, Second.Right + 1, Second.Top + 5);
    MouseUp(View, mbLeft, Second.Right + 1, Second.Top + 5);
    EXPECT_EQ(View->Selected(), -1) << "between thumbnails nothing is selected";
    EXPECT_EQ(View->Thumbs(1)->TitleColor(), View->Thumbs(1)->Color());
}

TEST(ThumbView, SelectionScrollsIntoView) {
    TPictureFolder Folder;
    for (const char* Name : {"1.bmp", "2.bmp", "3.bmp", "4.bmp", "5.bmp", "6.bmp", "7.bmp", "8.bmp", "9.bmp"})
        Folder.Picture(Name, 8, 8, clRed);
    THost Host;
    auto* View = new TKitThumbView(Host.Form());
    View->SetParent(Host.Form());
    View->SetBounds(0, 0, 600, 480);
    for (TScrollMode Mode : {smBoth, smVertical, smHorizontal}) {
        View->SetScrollMode(Mode);
        View->SetDirectory(Folder.Path());
        WaitForThumbnails(View);
        const bool Horizontal = Mode == smHorizontal;
        View->SetSelected(8);
        const TKitThumbnail* Last = View->Thumbs(8);
        EXPECT_GT(Horizontal ? View->HorzPosition() : View->VertPosition(), 0) << int(Mode);
        EXPECT_LE(Horizontal ? Last->Left() + Last->Width() : Last->Top() + Last->Height(),
                  Horizontal ? View->TControl::ClientWidth() : View->TControl::ClientHeight())
            << int(Mode) << ": the last thumbnail is wholly visible";
        View->SetSelected(0);
        EXPECT_EQ(View->HorzPosition() + View->VertPosition(), 0) << int(Mode);
    }
}

// Thousands of pictures: the view lists them at once and makes their thumbnails a few at a time, so input that
// arrives meanwhile is answered before the next ones are made.
TEST(ThumbView, AFolderOfManyPicturesFillsWhileInputIsAnswered) {
    TPictureFolder Folder;
    const AnsiString First = Folder.Picture("0000.gif", 8, 8, clRed);
    std::ifstream Source(First, std::ios::binary);
    const std::string Bytes{std::istreambuf_iterator<char>(Source), std::istreambuf_iterator<char>()};
    constexpr int Pictures = 2000;
    for (int I = 1; I < Pictures; ++I) {
        char Name[16];
        std::snprintf(Name, sizeof Name, "%04d.gif", I);
        std::ofstream(Folder.File(Name), std::ios::binary) << Bytes;
    }
    THost Host;
    auto* View = new TKitThumbView(Host.Form());
    View->SetParent(Host.Form());
    View->SetBounds(0, 0, 600, 480);
    TRecorder Recorder;
    View->OnStopScanning = {&Recorder, &TRecorder::Stop};
    View->SetDirectory(Folder.Path());
    EXPECT_TRUE(View->Filling());
    EXPECT_LT(View->Count(), Pictures) << "the thumbnails are not all made before the call returns";

    // More than the view shows (three columns of two), so that End scrolls.
    ASSERT_TRUE(HandleMessagesUntil([View](const MSG&) { return View->Count() > 8; }));
    // A key that waits in the queue is handled before the next thumbnails are made.
    ::PostMessageA(View->Handle(), WM_KEYDOWN, VK_END, 0);
    const int MadeBeforeTheKey = View->Count();
    ASSERT_TRUE(HandleMessagesUntil([](const MSG& Message) { return Message.message == WM_KEYDOWN; }));
    EXPECT_EQ(View->Count(), MadeBeforeTheKey);
    EXPECT_EQ(View->Selected(), MadeBeforeTheKey - 1) << "End went to the last thumbnail made so far";
    EXPECT_TRUE(View->Filling());

    // A thumbnail made after the view scrolled lands where the scrolled grid puts it: two a column of 200 x 200
    // pixels, 4 apart.
    EXPECT_GT(View->HorzPosition(), 0);
    ASSERT_TRUE(HandleMessagesUntil([&](const MSG&) { return View->Count() > MadeBeforeTheKey; }));
    const int Number = View->Count();
    const int Column = (Number + 1) / 2;
    const TKitThumbnail* Later = View->Thumbs(Number - 1);
    EXPECT_EQ(Later->Left() + View->HorzPosition(), (Column - 1) * 200 + Column * 4) << Number;

    // A view nobody sees waits, and goes on once it shows again.
    View->SetVisible(false);
    Pump();
    const int MadeWhileHidden = View->Count();
    Pump();
    EXPECT_EQ(View->Count(), MadeWhileHidden);
    EXPECT_TRUE(View->Filling());
    View->SetVisible(true);
    ASSERT_TRUE(HandleMessagesUntil([&](const MSG&) { return View->Count() > MadeWhileHidden; }));

    View->SetDirectory("");
    EXPECT_FALSE(View->Filling());
    EXPECT_EQ(View->Count(), 0);
    Pump();
    EXPECT_EQ(View->Count(), 0) << "leaving the folder stops its filling";
    EXPECT_EQ(Recorder.Stopped, 0);
}

} // namespace
