// The About box and what it tells about this build.
#include "app/AboutBox.h"

#include "app/ChosenLanguage.h"
#include "app/Language.h"
#include "controls/FlatButtons.h"
#include "platform/core/Strings.h"
#include "platform/win/ComCtrls.h"
#include "platform/win/ExtCtrls.h"
#include "platform/win/FormDecl.h"
#include "platform/win/StdCtrls.h"

#include <shellapi.h>

namespace {

// Builds the whole About form in its constructor: two report lists and a read-only licence text,
// on one page each, above a panel with the Cancel button. The rows come from constants in this
// file, so showing the form only has to translate its captions. The lists share one double-click
// handler, which looks at the selected row of the first list and passes that row's third column to
// OpenUrl unless the text is "none". OpenUrl is a replaceable function, set here to call the
// shell.
struct TCreditRow {
    const char* Name;
    const char* Authors;
};

// What the program file holds or ships besides its own code (the versions tools/setup builds).
constexpr TCreditRow kCredits[] = {
    {"GCC 12 C++ runtime", "Free Software Foundation"},
    {"libjpeg-turbo 2.1.5", "The libjpeg-turbo Project; Independent JPEG Group"},
    {"mingw-w64 runtime", "The mingw-w64 project"},
    {"tidy-html5 5.6.0", "HTML Tidy Advocacy Community Group"},
};

// The parts described here are also the rows of kCredits, so adding a library or moving to a new
// version means changing both places. The lines end in "\r\n" because a Windows edit control
// breaks lines on that pair.
constexpr const char* kLicenceText =
    "Quillverse 2.0\r\n"
    "\r\n"
    "Parts of other authors that this program is built with or ships:\r\n"
    "\r\n"
    "libjpeg-turbo 2.1.5 (reading and writing JPEG pictures), linked into the program: the IJG License, the "
    "Modified (3-clause) BSD License and the zlib License. This software is based in part on the work of the "
    "Independent JPEG Group.\r\n"
    "\r\n"
    "tidy-html5 5.6.0 (the HTML checker, utils\\tidy.exe): the W3C Software Notice and License.\r\n"
    "\r\n"
    "GCC 12 C++ runtime (libstdc++ and libgcc), linked into the program: the GNU General Public License 3 with "
    "the GCC Runtime Library Exception.\r\n"
    "\r\n"
    "mingw-w64 runtime and winpthreads, linked into the program: permissive licences (public domain, the Zope "
    "Public License 2.1 and the MIT License).\r\n";

void AddColumn(TListView* List, const char* Caption, int Width) {
    TListColumn* Column = List->Columns()->Add();
    Column->SetCaption(Caption);
    Column->SetWidth(Width);
}

void SetUpReportList(TListView* List) {
    List->SetViewStyle(vsReport);
    List->SetReadOnly(true);
    List->SetRowSelect(true);
    List->SetGridLines(true);
    List->SetColumnClick(false);
}

// Caption fills the first column and Rest the following ones in order, so sub-item 0 is the second
// column and sub-item 1 the third.
TListItem* AddRow(TListView* List, const char* Caption, std::initializer_list<const char*> Rest) {
    TListItem* Row = List->Items()->Add();
    Row->SetCaption(Caption);
    for (const char* Text : Rest)
        Row->SubItems()->Add(Text);
    return Row;
}

} // namespace

TAbout::TAbout(TComponent* AOwner) : TForm(AOwner) {
    TLoadingScope Loading(this);
    SetName("About");
    SetCaption("About");
    SetBorderStyle(bsToolWindow);
    SetPosition(poScreenCenter);
    SetClientWidth(312);
    SetClientHeight(284);
    // The heights add up to the client height: 249 for the pages and 35 for the panel make 284.
    DeclareComponents(this, {
                                Decl(Panel1, "Panel1", "", {0, 249, 312, 35}, {{"Caption", ""}}),
                                Decl(PageControl1, "PageControl1", "", {0, 0, 312, 249}),
                                Decl(FlatButton1, "FlatButton1", "Panel1", {230, 5, 75, 25},
                                     {{"Caption", "Cancel"}, {"Cancel", "True"}}),
                            });
    Panel1->SetAlign(alBottom);
    PageControl1->SetAlign(alClient);
    FlatButton1->SetModalResult(mrCancel);
    // The array holds the addresses of the member pointers, so each pass of the loop stores its
    // new sheet in the field itself. The pass with I = 0 sets TabSheet1, named "TabSheet1" and
    // captioned "Developers".
    TTabSheet** Sheets[] = {&TabSheet1, &TabSheet2, &TabSheet3};
    const char* Captions[] = {"Developers", "Credits", "License"};
    for (int I = 0; I < 3; ++I) {
        *Sheets[I] = new TTabSheet(this);
        (*Sheets[I])->SetName("TabSheet" + IntToStr(I + 1));
        (*Sheets[I])->SetCaption(Captions[I]);
        (*Sheets[I])->SetPageControl(PageControl1);
    }
    PageControl1->SetActivePage(TabSheet1);
    // These controls name the sheets as their parents, so this second batch has to wait until the
    // loop above has created and named them.
    DeclareComponents(this, {
                                Decl(ListView1, "ListView1", "TabSheet1", {0, 0, 304, 221}),
                                Decl(ListView2, "ListView2", "TabSheet2", {0, 0, 304, 221}),
                                Decl(Memo1, "Memo1", "TabSheet3", {0, 0, 304, 221}),
                            });
    for (TControl* Page :
         {static_cast<TControl*>(ListView1), static_cast<TControl*>(ListView2), static_cast<TControl*>(Memo1)})
        Page->SetAlign(alClient);
    SetUpReportList(ListView1);
    AddColumn(ListView1, "Name", 100);
    AddColumn(ListView1, "E-Mail", 90);
    AddColumn(ListView1, "URL", 90);
    AddRow(ListView1, "Quillverse 2.0", {"none", "none"});
    SetUpReportList(ListView2);
    // Sorting by text orders the rows by their first column, whatever their order in kCredits.
    ListView2->SetSortType(stText);
    // The two widths add up to 304, the declared width of the list.
    AddColumn(ListView2, "Name", 144);
    AddColumn(ListView2, "Authors", 160);
    for (const TCreditRow& Credit : kCredits)
        AddRow(ListView2, Credit.Name, {Credit.Authors});
    Memo1->SetReadOnly(true);
    Memo1->SetScrollBars(ssVertical);
    Memo1->SetText(kLicenceText);
    ListView1->OnDblClick = {this, &TAbout::ListView1DblClick};
    ListView2->OnDblClick = {this, &TAbout::ListView1DblClick};
    Language1 = new TLanguage(this);
    Language1->SetName("Language1");
    for (const char* Path :
         {"About.Caption", "About.TabSheet1.Caption", "About.TabSheet2.Caption", "About.TabSheet3.Caption"})
        Language1->Properties()->Add(Path);
    // The window handle is read when an address is opened, not when the function is stored. The
    // null verb asks the shell for its default action.
    OpenUrl = [this](const AnsiString& Url) {
        ::ShellExecuteA(Handle(), nullptr, Url.c_str(), nullptr, nullptr, SW_SHOWNORMAL);
    };
    OnShow = {this, &TAbout::FormShow};
}

void TAbout::FormShow(TObject*) {
    TranslateFromChosenLanguage(Language1);
}

void TAbout::ListView1DblClick(TObject*) {
    const TListItem* Row = ListView1->Selected();
    // Selected gives null when no row is selected. The count check keeps the read of sub-item 1 in
    // range for a row with fewer columns.
    if (!Row || Row->SubItems()->Count() < 2)
        return;
    const AnsiString Url = Row->SubItems()->Get(1);
    // The row "Quillverse 2.0" has the sub-items "none" and "none", so a double-click on it ends
    // here.
    if (Url != "none")
        OpenUrl(Url);
}
