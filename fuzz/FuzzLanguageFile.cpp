// The interface translator on any language file: every key of its section is translated over a small tree of
// windows; only ELanguageError may come out, and a text property reached by a key holds that key's value.
// Input: the separator on the first line, then the file's bytes.
#include "app/Language.h"
#include "fuzz/FuzzSupport.h"
#include "platform/core/IniFiles.h"
#include "platform/core/Properties.h"
#include "platform/core/Strings.h"

#include <fstream>

namespace {

class TFuzzWidget : public TComponent {
    QUILL_CLASS(TFuzzWidget, TComponent)

public:
    TFuzzWidget(TComponent* AOwner, const char* AName) : TComponent(AOwner) { SetName(AName); }

    AnsiString Caption;
    int Width = 0;
    Int64 Big = 0;
    bool Visible = true;
    TStrings* Items() const { return fItems.get(); }
    void SetItems(TStrings* Value) { fItems->Assign(Value); }
    TStrings* Lines() const { return fLines.get(); }

private:
    std::unique_ptr<TStringList> fItems = std::make_unique<TStringList>();
    std::unique_ptr<TStringList> fLines = std::make_unique<TStringList>();
};

QUILL_PUBLISHED(TFuzzWidget, Property("Caption", &TFuzzWidget::Caption, &TFuzzWidget::Caption),
                Property("Width", &TFuzzWidget::Width, &TFuzzWidget::Width),
                Property("Big", &TFuzzWidget::Big, &TFuzzWidget::Big),
                Property("Visible", &TFuzzWidget::Visible, &TFuzzWidget::Visible),
                Property("Items", &TFuzzWidget::Items, &TFuzzWidget::SetItems), Property("Lines", &TFuzzWidget::Lines));

// The window's components: "Form1" with "Label1" and "Panel1", the panel holding "Button1".
struct TFuzzWindows {
    TComponent Root{nullptr};
    TFuzzWidget* Form = new TFuzzWidget(&Root, "Form1");
    TFuzzWidget* Label = new TFuzzWidget(Form, "Label1");
    TFuzzWidget* Panel = new TFuzzWidget(Form, "Panel1");
    TFuzzWidget* Button = new TFuzzWidget(Panel, "Button1");
    TLanguage* Language = new TLanguage(Form);
};

void WriteFileBytes(const std::string& FileName, std::string_view Bytes) {
    std::ofstream File(FileName, std::ios::binary | std::ios::trunc);
    File.write(Bytes.data(), static_cast<std::streamsize>(Bytes.size()));
}

// The path with the blanks around its names dropped.
AnsiString PathOf(std::string_view Key) {
    AnsiString Path;
    std::size_t Start = 0;
    for (std::size_t Dot; (Dot = Key.find('.', Start)) != std::string_view::npos; Start = Dot + 1)
        Path += Trim(Key.substr(Start, Dot - Start)) + ".";
    return Path + Trim(Key.substr(Start));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* Data, std::size_t Size) {
    TFuzzInput Input(Data, Size);
    const std::string_view Separator = Input.Line();
    const std::string FileName = FuzzScratchDir() + "/language.lng";
    WriteFileBytes(FileName, Input.Rest());

    TFuzzWindows Windows;
    Windows.Language->SetSeparator(AnsiString(Separator));
    Windows.Language->SetLanguageFile(FileName);
    const TIniFile File(FileName);
    File.ReadSection("Translations", Windows.Language->Properties());
    try {
        Windows.Language->Translate();
    } catch (const ELanguageError&) {
        // A value that did not fit its property; every other path is still applied and checked below.
    }
    // The last path that reaches the label with a value decides its caption.
    TStrings* Keys = Windows.Language->Properties();
    bool Reached = false;
    AnsiString Expected;
    for (int Index = 0; Index < Keys->Count(); ++Index) {
        const AnsiString Key = Keys->Get(Index);
        const AnsiString Value = File.ReadString("Translations", Key, "");
        if (!Value.empty() && SameText(PathOf(Key), "Form1.Label1.Caption")) {
            Reached = true;
            Expected = Value;
        }
    }
    FUZZ_CHECK(!Reached || Windows.Label->Caption == Expected);
    return 0;
}
