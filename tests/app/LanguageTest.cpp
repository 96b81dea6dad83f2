// The interface translator: which component a path reaches, what a language file changes and what it leaves,
// how values of each property kind are set, and how a damaged file is told without stopping the rest.
#include "app/Language.h"

#include "platform/core/Properties.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

class TLangWidget : public TComponent {
    QUILL_CLASS(TLangWidget, TComponent)

public:
    TLangWidget(TComponent* AOwner, const char* AName) : TComponent(AOwner) { SetName(AName); }

    AnsiString Caption = "design";
    int Width = 10;
    bool Visible = true;
    TStrings* Items() const { return fItems.get(); }
    void SetItems(TStrings* Value) {
        fItems->Assign(Value);
        ++ItemsWrites;
    }
    TStrings* Lines() const { return fLines.get(); }
    int ItemsWrites = 0;

private:
    std::unique_ptr<TStringList> fItems = std::make_unique<TStringList>();
    std::unique_ptr<TStringList> fLines = std::make_unique<TStringList>();
};

QUILL_PUBLISHED(TLangWidget, Property("Caption", &TLangWidget::Caption, &TLangWidget::Caption),
                Property("Width", &TLangWidget::Width, &TLangWidget::Width),
                Property("Visible", &TLangWidget::Visible, &TLangWidget::Visible),
                Property("Items", &TLangWidget::Items, &TLangWidget::SetItems), Property("Lines", &TLangWidget::Lines));

// A window "Form31" under a root that stands for the application, with a label and a panel holding a button.
class LanguageTest : public ::testing::Test {
protected:
    LanguageTest() {
        std::filesystem::create_directories(fFolder);
        Language->SetSeparator(";");
    }
    ~LanguageTest() override { std::filesystem::remove_all(fFolder); }

    AnsiString WriteFile(const char* Name, std::string_view Contents) {
        const std::filesystem::path Path = fFolder / Name;
        std::ofstream(Path, std::ios::binary) << Contents;
        return Path.string();
    }
    // Translates Paths from a file holding Contents.
    void Translate(std::string_view Contents, std::vector<const char*> Paths) {
        Language->SetLanguageFile(WriteFile("lang.lng", Contents));
        Language->Properties()->Clear();
        for (const char* Path : Paths)
            Language->Properties()->Add(Path);
        Language->Translate();
    }

    TComponent Root{nullptr};
    TLangWidget* Form = new TLangWidget(&Root, "Form31");
    TLangWidget* Label = new TLangWidget(Form, "Label1");
    TLangWidget* Panel = new TLangWidget(Form, "Panel1");
    TLangWidget* Button = new TLangWidget(Panel, "Button1");
    TLangWidget* Other = new TLangWidget(&Root, "Form32");
    TLanguage* Language = new TLanguage(Form);
    std::filesystem::path fFolder = std::filesystem::temp_directory_path() / "quill-language";
};

TEST_F(LanguageTest, PathsReachComponentsThroughTheirOwners) {
    struct TCase {
        const char* Path;
        const char* Reached; // null: no component changes
    };
    const TCase Cases[] = {
        {"Form31.Caption", "Form31"},
        {"Form31.Label1.Caption", "Label1"},
        {"  form31 .  LABEL1 . caption  ", "Label1"},
        {"Form31.Panel1.Button1.CAPTION", "Button1"},
        {"Form32.Caption", "Form32"},
        {"Form31.Button1.Caption", nullptr}, // the button belongs to the panel, not the window
        {"Label1.Caption", nullptr},         // a path starts at a window
        {"Form31.Missing.Label1.Caption", nullptr},
        {"Form31.Label1.NoSuchProperty", nullptr},
        {"Form31..Caption", nullptr},
    };
    for (const TCase& Case : Cases) {
        SCOPED_TRACE(Case.Path);
        for (TLangWidget* Widget : {Form, Label, Panel, Button, Other})
            Widget->Caption = "design";
        const std::string Contents = std::string("[Translations]\r\n") + Case.Path + "=translated\r\n";
        Translate(Contents, {Case.Path});
        for (TLangWidget* Widget : {Form, Label, Panel, Button, Other}) {
            const bool Expected = Case.Reached && Widget->Name() == Case.Reached;
            EXPECT_EQ(Widget->Caption, Expected ? "translated" : "design") << Widget->Name();
        }
    }
}

// Only keys the file has change anything: a language without a key keeps the text of the one before it.
TEST_F(LanguageTest, MissingKeysAndEmptyValuesKeepTheCurrentText) {
    Translate("[Translations]\nForm31.Caption=Окно\nForm31.Label1.Caption=Метка\n",
              {"Form31.Caption", "Form31.Label1.Caption", "Form31.Panel1.Caption"});
    EXPECT_EQ(Form->Caption, "Окно");
    EXPECT_EQ(Label->Caption, "Метка");
    EXPECT_EQ(Panel->Caption, "design");

    Translate("[Translations]\nform31.caption=Window\nForm31.Label1.Caption=\n",
              {"Form31.Caption", "Form31.Label1.Caption", "Form31.Panel1.Caption"});
    EXPECT_EQ(Form->Caption, "Window");
    EXPECT_EQ(Label->Caption, "Метка");
}

// Lines that are no key, other sections and a missing file are passed over; the keys that are fine count.
TEST_F(LanguageTest, MalformedLinesAndMissingFilesChangeNothingElse) {
    Translate("garbage line\n[Other]\nForm31.Label1.Caption=other section\n[Translations]\n=no key\n"
              "Form31.Caption\n[broken\nForm31.Panel1.Caption=panel\nForm31.Panel1.Caption=second of a repeat\n",
              {"Form31.Caption", "Form31.Label1.Caption", "Form31.Panel1.Caption", "", "   "});
    EXPECT_EQ(Form->Caption, "design");
    EXPECT_EQ(Label->Caption, "design");
    EXPECT_EQ(Panel->Caption, "panel");

    Language->SetLanguageFile((fFolder / "absent.lng").string());
    EXPECT_NO_THROW(Language->Translate());
    Language->SetLanguageFile("");
    EXPECT_NO_THROW(Language->Translate());
    EXPECT_EQ(Panel->Caption, "panel");
}

TEST_F(LanguageTest, ValuesAreSetByTheKindOfTheirProperty) {
    Translate("[Translations]\nForm31.Width=42\nForm31.Label1.Width=$1F\nForm31.Items= one ;two;; three ; \n"
              "Form31.Lines=a;b\nForm31.Visible=False\n",
              {"Form31.Width", "Form31.Label1.Width", "Form31.Items", "Form31.Lines", "Form31.Visible"});
    EXPECT_EQ(Form->Width, 42);
    EXPECT_EQ(Label->Width, 31);
    EXPECT_EQ(Form->Items()->Text(), "one\r\ntwo\r\n\r\nthree\r\n");
    EXPECT_EQ(Form->ItemsWrites, 1);
    EXPECT_EQ(Form->Lines()->Text(), "a\r\nb\r\n");
    // A kind a language file cannot hold keeps its value.
    EXPECT_TRUE(Form->Visible);
}

// A number that does not read is told once, after every other path of the file was applied.
TEST_F(LanguageTest, AValueThatDoesNotFitIsToldAfterTheRestWasApplied) {
    try {
        Translate("[Translations]\nForm31.Width=wide\nForm31.Label1.Width=99999999999\nForm31.Caption=after\n",
                  {"Form31.Width", "Form31.Label1.Width", "Form31.Caption"});
        FAIL() << "no error";
    } catch (const ELanguageError& E) {
        EXPECT_NE(E.Message().find("Form31.Width = wide"), std::string::npos) << E.Message();
        EXPECT_NE(E.Message().find("Form31.Label1.Width"), std::string::npos) << E.Message();
    }
    EXPECT_EQ(Form->Width, 10);
    EXPECT_EQ(Label->Width, 10);
    EXPECT_EQ(Form->Caption, "after");
}

struct TTranslationEvents : TObject {
    void Before(TObject*) { Seen.push_back("before"); }
    void After(TObject*) { Seen.push_back("after"); }
    void Translating(TObject*, TComponent* Component, const AnsiString& Property, const AnsiString& Old,
                     AnsiString& New) {
        Seen.push_back(Component->Name() + "." + Property + ": " + Old + " -> " + New);
        if (Property == "Caption")
            New = "[" + New + "]";
    }
    std::vector<std::string> Seen;
};

TEST_F(LanguageTest, EventsSurroundTheTranslationAndMayChangeAValue) {
    TTranslationEvents Events;
    Language->OnBeforeTranslation = {&Events, &TTranslationEvents::Before};
    Language->OnAfterTranslation = {&Events, &TTranslationEvents::After};
    Language->OnTranslate = {&Events, &TTranslationEvents::Translating};
    Translate("[Translations]\nForm31.Label1.Caption=Label\nForm31.Width=5\nForm31.Panel1.Caption=\n",
              {"Form31.Label1.Caption", "Form31.Width", "Form31.Panel1.Caption"});
    EXPECT_EQ(Events.Seen,
              (std::vector<std::string>{"before", "Label1.Caption: design -> Label", "Form31.Width:  -> 5", "after"}));
    EXPECT_EQ(Label->Caption, "[Label]");
    EXPECT_EQ(Form->Width, 5);
}

TEST_F(LanguageTest, ABlankSeparatorBecomesAComma) {
    for (const char* Blank : {"", "   "}) {
        Language->SetSeparator(Blank);
        EXPECT_EQ(Language->Separator(), ",");
    }
    Language->SetSeparator(" | ");
    EXPECT_EQ(Language->Separator(), " | ");
    // The separator's own blanks are part of it.
    Translate("[Translations]\nForm31.Items=a | b|c\n", {"Form31.Items"});
    EXPECT_EQ(Form->Items()->Text(), "a\r\nb|c\r\n");
}

// The translator's own list is a published property, so a window's description can fill it.
TEST_F(LanguageTest, ThePathListIsACopyOfWhatIsAssigned) {
    TStringList Paths;
    Paths.Add("Form31.Caption");
    SetObjectProp(Language, GetPropInfo(Language, "properties"), &Paths);
    Paths.Add("Form31.Width");
    EXPECT_EQ(Language->Properties()->Text(), "Form31.Caption\r\n");
}

} // namespace
