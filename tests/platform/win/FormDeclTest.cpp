// Forms declared as tables: a dialog of many controls built from one table, every component found by name
// with its class, parent, bounds and property texts, controls placed on notebook pages, property paths
// into nested objects and string lists, and the failures of a bad row.
#include "platform/win/FormDecl.h"

#include "platform/core/StringLists.h"
#include "platform/win/Buttons.h"
#include "platform/win/ExtCtrls.h"
#include "platform/win/Menus.h"
#include "platform/win/Tabs.h"
#include "platform/win/Timers.h"
#include "tests/platform/win/TestHost.h"

#include <gtest/gtest.h>

#include <string>

using namespace testhost;

namespace {

// A control over a system window class, of the kind the native wrappers are, with a published property;
// it counts how often loading ends for it.
class TProbeEdit : public TWinControl {
    // Serves the NameEdit row of the dialog below and the loading test, where LoadedCount shows
    // how often a table ended loading for it.
    QUILL_CLASS(TProbeEdit, TWinControl)

public:
    explicit TProbeEdit(TComponent* AOwner) : TWinControl(AOwner) { SetTabStop(true); }
    int LoadedCount = 0;

protected:
    void CreateParams(TCreateParams& Params) override {
        inherited::CreateParams(Params);
        // The inherited call fills Params first; this then bases the window class on the system's
        // EDIT control, so the style added next acts on a real edit box.
        CreateSubClass(Params, "EDIT");
        // Without this style a single-line edit refuses text that no longer fits its width.
        Params.Style |= ES_AUTOHSCROLL;
    }
    void Loaded() override {
        // The base finishes its own end of loading before the call is counted.
        inherited::Loaded();
        ++LoadedCount;
    }
};

// Publishing under this name is what lets the row text {"Text", "untitled"} and the path
// "NameEdit.Text" reach the getter and setter.
QUILL_PUBLISHED(TProbeEdit, Property("Text", &TProbeEdit::Text, &TProbeEdit::SetText));

// A dialog built the way the application's windows are: one table of its components.
class TDeclaredForm : public TForm {
    QUILL_CLASS(TDeclaredForm, TForm)

public:
    // The fields start null and are filled through rows of the form Decl(Field, "Name", ...). Rows
    // written as Decl<T>("Name", ...) have no field, so their components are reached by
    // FindComponent.
    TPanel* Header = nullptr;
    TLabel* Title = nullptr;
    TShape* Swatch = nullptr;
    TPanel* Tools = nullptr;
    TSpeedButton* AddButton = nullptr;
    TSpeedButton* BoldButton = nullptr;
    TSpeedButton* ItalicButton = nullptr;
    TTimerSpeedButton* Spin = nullptr;
    TPanel* Side = nullptr;
    TScrollBox* Box = nullptr;
    TNotebook* Book = nullptr;
    TTabSet* TabSet1 = nullptr;
    TProbeEdit* NameEdit = nullptr;
    TPopupMenu* Popup = nullptr;
    TTimer* Ticker = nullptr;
    TLabel* FmTitle = nullptr;

    explicit TDeclaredForm(TComponent* AOwner) : TForm(AOwner) {
        SetBounds(0, 0, 400, 300);
        // A row gives name, parent, bounds as left, top, width and height, and then property
        // texts. An empty parent means the form here, and every named parent stands above its
        // children. Pages comes before ActivePage and Tabs before TabIndex, so the list is written
        // ahead of the selection that refers to it. Popup and Ticker are no controls and have
        // neither parent nor bounds.
        DeclareComponents(
            this,
            {
                Decl(Header, "Header", "", {0, 0, 400, 41},
                     {{"BevelOuter", "bvLowered"}, {"Caption", "Wizard"}, {"Alignment", "taLeftJustify"}}),
                Decl(Title, "Title", "Header", {8, 8, 200, 13}, {{"Caption", "&Name:"}, {"Transparent", "True"}}),
                Decl<TImage>("Logo", "Header", {350, 4, 32, 32}, {{"Stretch", "True"}, {"Proportional", "True"}}),
                Decl(Swatch, "Swatch", "Header", {300, 8, 24, 24},
                     {{"Shape", "stCircle"}, {"Brush.Color", "255"}, {"Pen.Width", "2"}}),
                Decl<TBevel>("Line", "", {0, 44, 400, 2}, {{"Shape", "bsTopLine"}}),
                Decl(Tools, "Tools", "", {0, 48, 400, 30}, {{"BevelOuter", "bvNone"}, {"BorderWidth", "2"}}),
                Decl(AddButton, "AddButton", "Tools", {2, 2, 60, 26}, {{"Caption", "&Add"}, {"Flat", "True"}}),
                Decl<TSpeedButton>("DeleteButton", "Tools", {64, 2, 60, 26}, {{"Caption", "&Delete"}}),
                Decl<TSpeedButton>("EditButton", "Tools", {126, 2, 60, 26}, {{"Caption", "&Edit"}}),
                Decl(BoldButton, "BoldButton", "Tools", {188, 2, 26, 26}, {{"GroupIndex", "1"}, {"Caption", "B"}}),
                Decl(ItalicButton, "ItalicButton", "Tools", {216, 2, 26, 26},
                     {{"GroupIndex", "1"}, {"Caption", "I"}, {"Down", "True"}}),
                Decl(Spin, "Spin", "Tools", {244, 2, 15, 26}, {{"TimeBtnState", "[tbAllowTimer]"}}),
                Decl<TSpeedButton>("DoneButton", "Tools", {330, 2, 60, 26}, {{"Caption", "&Done"}}),
                Decl(Side, "Side", "", {0, 80, 120, 200}, {{"BevelOuter", "bvNone"}}),
                Decl<TSplitter>("Split", "", {120, 80, 3, 200}, {{"MinSize", "40"}, {"Beveled", "True"}}),
                Decl(Box, "Box", "Side", {0, 0, 120, 200},
                     {{"BorderStyle", "bsNone"}, {"VertScrollBar.Increment", "16"}}),
                Decl<TLabel>("Label1", "Box", {4, 4, 100, 13}, {{"Caption", "First"}}),
                Decl<TLabel>("Label2", "Box", {4, 24, 100, 13}, {{"Caption", "Second"}}),
                Decl<TLabel>("Label3", "Box", {4, 44, 100, 13}, {{"Caption", "Third"}, {"AutoSize", "False"}}),
                Decl<TLabel>("Label4", "Box", {4, 64, 100, 13},
                             {{"Caption", "Fourth"}, {"Alignment", "taRightJustify"}}),
                Decl(NameEdit, "NameEdit", "Box", {4, 84, 100, 21}, {{"Text", "untitled"}}),
                Decl(Book, "Book", "", {123, 80, 277, 180}, {{"Pages", "fm\nsm\nbm"}, {"ActivePage", "sm"}}),
                Decl(TabSet1, "TabSet1", "", {123, 260, 277, 21}, {{"Tabs", "FM\nSM\nBM"}, {"TabIndex", "1"}}),
                Decl(Popup, "Popup", {{"AutoPopup", "False"}, {"Alignment", "paRight"}}),
                Decl(Ticker, "Ticker"),
            });
        // Controls of a notebook page: the page is the table's default parent.
        DeclareComponents(this,
                          {
                              Decl(FmTitle, "FmTitle", "", {8, 8, 200, 13}, {{"Caption", "File Manager ..."}}),
                              Decl<TShape>("FmMark", "", {8, 30, 10, 10}, {{"Shape", "stSquare"}}),
                              Decl<TBevel>("FmLine", "", {8, 44, 200, 2}, {{"Shape", "bsBottomLine"}}),
                              Decl<TPanel>("FmPanel", "", {8, 50, 200, 60}, {{"Caption", ""}}),
                              Decl<TLabel>("FmHint", "FmPanel", {4, 4, 100, 13}, {{"Caption", "Drop files here"}}),
                          },
                          Book->FindPage("fm"));
    }
};

class FormDeclTest : public ::testing::Test {
protected:
    // The test framework builds a new fixture for each test, so each starts with its own host and
    // drops it at the end.
    THost Host;
};

TEST_F(FormDeclTest, EveryDeclaredComponentIsFoundByNameWithItsClassParentAndProperties) {
    TDeclaredForm Form(nullptr);
    // Parent is null for components that are no controls, and a null Path skips the property
    // check, which also leaves Text unused.
    struct TCase {
        const char* Name;
        TClass Class;
        const char* Parent;
        const char* Path;
        const char* Text;
    };
    // This list mirrors the two tables of TDeclaredForm by hand, so a row added there needs an
    // entry here. A parent of "fm" is the caption of a notebook page. BoldButton's Down is not set
    // in its row, so "False" checks the default beside ItalicButton's declared "True".
    const TCase Cases[] = {
        {"Header", TPanel::StaticClass(), "Form", "BevelOuter", "bvLowered"},
        {"Title", TLabel::StaticClass(), "Header", "Caption", "&Name:"},
        {"Logo", TImage::StaticClass(), "Header", "Proportional", "True"},
        {"Swatch", TShape::StaticClass(), "Header", "Brush.Color", "255"},
        {"Line", TBevel::StaticClass(), "Form", "Shape", "bsTopLine"},
        {"Tools", TPanel::StaticClass(), "Form", "BorderWidth", "2"},
        {"AddButton", TSpeedButton::StaticClass(), "Tools", "Flat", "True"},
        {"DeleteButton", TSpeedButton::StaticClass(), "Tools", "Caption", "&Delete"},
        {"EditButton", TSpeedButton::StaticClass(), "Tools", "Caption", "&Edit"},
        {"BoldButton", TSpeedButton::StaticClass(), "Tools", "Down", "False"},
        {"ItalicButton", TSpeedButton::StaticClass(), "Tools", "Down", "True"},
        {"Spin", TTimerSpeedButton::StaticClass(), "Tools", "TimeBtnState", "[tbAllowTimer]"},
        {"DoneButton", TSpeedButton::StaticClass(), "Tools", "Caption", "&Done"},
        {"Side", TPanel::StaticClass(), "Form", "BevelOuter", "bvNone"},
        {"Split", TSplitter::StaticClass(), "Form", "MinSize", "40"},
        {"Box", TScrollBox::StaticClass(), "Side", "VertScrollBar.Increment", "16"},
        {"Label1", TLabel::StaticClass(), "Box", "Caption", "First"},
        {"Label2", TLabel::StaticClass(), "Box", "Caption", "Second"},
        {"Label3", TLabel::StaticClass(), "Box", "AutoSize", "False"},
        {"Label4", TLabel::StaticClass(), "Box", "Alignment", "taRightJustify"},
        {"NameEdit", TProbeEdit::StaticClass(), "Box", "Text", "untitled"},
        {"Book", TNotebook::StaticClass(), "Form", "ActivePage", "sm"},
        {"TabSet1", TTabSet::StaticClass(), "Form", "TabIndex", "1"},
        {"Popup", TPopupMenu::StaticClass(), nullptr, "Alignment", "paRight"},
        {"Ticker", TTimer::StaticClass(), nullptr, nullptr, nullptr},
        {"FmTitle", TLabel::StaticClass(), "fm", "Caption", "File Manager ..."},
        {"FmMark", TShape::StaticClass(), "fm", "Shape", "stSquare"},
        {"FmLine", TBevel::StaticClass(), "fm", "Shape", "bsBottomLine"},
        {"FmPanel", TPanel::StaticClass(), "fm", "Caption", ""},
        {"FmHint", TLabel::StaticClass(), "FmPanel", "Caption", "Drop files here"},
    };
    // The constructor gives the form no name, and the parent check below compares names, so the
    // form gets the one the cases expect.
    Form.SetName("Form");
    // The first table has 25 rows and the second 5, which makes 30. The notebook's pages must not
    // count among the form's own components, or the sum would not match.
    EXPECT_EQ(Form.ComponentCount(), static_cast<int>(std::size(Cases)));
    for (const TCase& Case : Cases) {
        SCOPED_TRACE(Case.Name);
        TComponent* Found = Form.FindComponent(Case.Name);
        // A fatal check, because the lines below dereference Found.
        ASSERT_NE(Found, nullptr);
        // Compares the exact class, so a TSpeedButton in place of the TTimerSpeedButton would
        // fail.
        EXPECT_EQ(Found->ClassType(), Case.Class);
        EXPECT_EQ(Found->Owner(), &Form);
        // Popup and Ticker are no controls and skip the parent check.
        if (auto* Control = As<TControl>(Found)) {
            ASSERT_NE(Control->Parent(), nullptr);
            // A notebook page is known by its caption, any other parent by its component name.
            const AnsiString ParentName =
                Is<TPage>(Control->Parent()) ? Control->Parent()->Caption() : Control->Parent()->Name();
            EXPECT_EQ(ParentName, Case.Parent);
        }
        if (Case.Path) {
            // Reads the value back as text, in the same spelling the table uses, so
            // "[tbAllowTimer]" or "255" must survive the way in and out.
            EXPECT_EQ(GetPropPath(Found, Case.Path), Case.Text);
        }
    }
}

TEST_F(FormDeclTest, FieldsBoundsAndTheEndOfLoadingComeFromTheTable) {
    TDeclaredForm Form(nullptr);
    EXPECT_EQ(Form.Tools->BoundsRect(), Bounds(0, 48, 400, 30));
    // Bounds are relative to the parent: the button sits at 2, 2 inside Tools, although Tools
    // itself starts at 48.
    EXPECT_EQ(Form.AddButton->BoundsRect(), Bounds(2, 2, 60, 26));
    EXPECT_EQ(Form.Ticker, Form.FindComponent("Ticker"));
    // The pages are fm, sm and bm, and ActivePage was given as "sm", which is index 1.
    EXPECT_EQ(Form.Book->PageIndex(), 1);
    // The row's text "FM\nSM\nBM" becomes one tab per line.
    EXPECT_EQ(Form.TabSet1->Tabs()->Count(), 3);
    // The constructor declares two tables, yet loading ends once for NameEdit: the second call
    // must not end it again for components of the first.
    EXPECT_EQ(Form.NameEdit->LoadedCount, 1);
    // Auto-sized labels take their text's size once loading is over.
    EXPECT_EQ(Form.Title->Width(), TextExtentOf(Form.Title->Font(), "Name:").cx);
    EXPECT_EQ(Form.FindComponent("Label3")->ClassType(), TLabel::StaticClass());
    // With AutoSize off the label keeps the 100 of its row instead of shrinking to the text
    // "Third".
    EXPECT_EQ(static_cast<TLabel*>(Form.FindComponent("Label3"))->Width(), 100) << "not auto-sized";
    // Grouped buttons of the table behave as a group.
    Form.BoldButton->SetDown(true);
    // Both buttons have GroupIndex 1 and the table left ItalicButton down, so pressing BoldButton
    // has to release it.
    EXPECT_FALSE(Form.ItalicButton->Down());
}

TEST_F(FormDeclTest, InsideTheFormsOwnLoadingScopeLoadedWaitsForTheForm) {
    TForm Form(nullptr);
    TProbeEdit* Edit = nullptr;
    {
        // While this outer scope is open, the two DeclareComponents calls must not end loading
        // themselves. The closing brace destroys the scope, and that is when Loaded arrives, once
        // for the edit.
        TLoadingScope Loading(&Form);
        DeclareComponents(&Form, {Decl(Edit, "Edit", "", {0, 0, 80, 21})});
        DeclareComponents(&Form, {Decl<TLabel>("Label", "", {0, 30, 80, 13})});
        EXPECT_EQ(Edit->LoadedCount, 0);
    }
    EXPECT_EQ(Edit->LoadedCount, 1);
}

TEST_F(FormDeclTest, TranslationAndStorageReachEveryControlByNameAndPropertyPath) {
    TDeclaredForm Form(nullptr);
    // Each key is a component name, a dot and a property path, as a translation or settings store
    // would hold it. The tab texts end each line with \r\n, the last one too, because the text
    // read back must equal the one written.
    const std::pair<const char*, const char*> Stored[] = {{"Title.Caption", "&Имя:"},
                                                          {"Book.ActivePage", "bm"},
                                                          {"TabSet1.TabIndex", "2"},
                                                          {"Swatch.Pen.Color", "65280"},
                                                          {"TabSet1.Tabs", "One\r\nTwo\r\nThree\r\n"},
                                                          {"NameEdit.Text", "page.html"}};
    for (const auto& [Key, Value] : Stored) {
        const std::string K = Key;
        // Splits at the first dot, so that "Swatch.Pen.Color" gives the component "Swatch" and the
        // path "Pen.Color", which goes on through the nested pen object.
        TComponent* Component = Form.FindComponent(K.substr(0, K.find('.')));
        ASSERT_NE(Component, nullptr) << Key;
        SetPropPath(Component, K.substr(K.find('.') + 1), Value);
        // Read back right after its own write, before the next key can change the same component.
        EXPECT_EQ(GetPropPath(Component, K.substr(K.find('.') + 1)), Value) << Key;
    }
    // "bm" is the third page, index 2; these last checks ask the objects themselves and not the
    // property texts.
    EXPECT_EQ(Form.Book->PageIndex(), 2);
    EXPECT_EQ(Form.Swatch->Pen()->Color(), 65280);
    EXPECT_EQ(Form.TabSet1->Tabs()->Strings(0), "One");
}

TEST_F(FormDeclTest, ABadRowRaisesNamingTheComponentAndLeavesNothingHalfMade) {
    // Build is a plain function pointer, which the lambdas below convert to because they capture
    // nothing. MessagePart need only occur somewhere in the exception's message.
    struct TCase {
        const char* What;
        void (*Build)(TForm* Form);
        const char* MessagePart;
    };
    // For property failures the message starts with the component and the full path as written in
    // the row, then says which property stopped it. The first four cases have a single row, while
    // the last two have a good row ahead of the bad one.
    const TCase Cases[] = {
        {"unknown property",
         [](TForm* F) {
             DeclareComponents(F, {Decl<TLabel>("Bad", "", {0, 0, 10, 10}, {{"Captoin", "x"}})});
         },
         "Bad.Captoin: Property Captoin does not exist"},
        {"unknown enumeration value",
         [](TForm* F) {
             DeclareComponents(F, {Decl<TBevel>("Bad", "", {0, 0, 10, 10}, {{"Shape", "bsRound"}})});
         },
         "Bad.Shape: Invalid property value"},
        {"path through a value",
         [](TForm* F) {
             // Shape holds an enumeration value, so the path cannot go on to Color. The message
             // gives the whole path but blames Shape.
             DeclareComponents(F, {Decl<TShape>("Bad", "", {0, 0, 10, 10}, {{"Shape.Color", "1"}})});
         },
         "Bad.Shape.Color: Property Shape holds no object"},
        {"parent not declared",
         [](TForm* F) {
             DeclareComponents(F, {Decl<TLabel>("Bad", "Nowhere", {0, 0, 10, 10})});
         },
         "Parent Nowhere of Bad"},
        {"parent not windowed",
         [](TForm* F) {
             // A label has no window of its own and so cannot hold children; the row for Host
             // itself succeeds and stays on the form.
             DeclareComponents(F,
                               {Decl<TLabel>("Host", "", {0, 0, 10, 10}), Decl<TLabel>("Bad", "Host", {0, 0, 10, 10})});
         },
         "Parent Host of Bad"},
        {"name taken",
         [](TForm* F) {
             // The names differ only in case and still clash. The search for "bad" is
             // case-sensitive, so the message must name the second row as it was written.
             DeclareComponents(F, {Decl<TLabel>("Bad", "", {0, 0, 10, 10}), Decl<TLabel>("bad", "", {})});
         },
         "bad"},
    };
    for (const TCase& Case : Cases) {
        SCOPED_TRACE(Case.What);
        // A new form for each case, so that leftovers of one failure cannot be counted in the
        // next.
        TForm Form(nullptr);
        try {
            Case.Build(&Form);
            // Records the failure without leaving the test, so the checks after the try block
            // still run.
            ADD_FAILURE() << "no exception";
        } catch (const Exception& E) {
            EXPECT_NE(E.Message().find(Case.MessagePart), std::string::npos) << E.Message();
        }
        // Only rows that succeeded stay; the failing row's component is gone.
        for (int I = 0; I < Form.ComponentCount(); ++I)
            EXPECT_NE(Form.Components(I)->Name(), "") << "an unnamed leftover";
        // None is left after a table of one bad row, and one after a good row followed by a bad
        // one.
        EXPECT_LE(Form.ComponentCount(), 1);
        // Each row here is a control placed on the form, so the two counts must agree. A failed
        // control still listed by its parent but no longer by its owner, or the other way round,
        // would show here.
        EXPECT_EQ(Form.ControlCount(), Form.ComponentCount());
    }
}

} // namespace
