// The application's user data lists and the published fields their files hold.
#include "app/XmlCollections.h"

namespace {

// Publishes the text members of the item classes under the names used in their files, and fills
// new items for the collections. Field makes a property that reads and writes the same member, and
// each QUILL_PUBLISHED list ties such properties to one class. The Add methods get an item from
// the inherited AddItem and then assign its fields, without looking for an existing item of the
// same name.
template <class TItem> detail::TPropDecl Field(const char* Name, AnsiString TItem::*Member) {
    return Property(Name, Member, Member);
}

} // namespace

// The strings are separate from the member names: renaming a member leaves the published name
// alone, while changing a string changes the name the files are matched by.
QUILL_PUBLISHED(TProjectCollectionItem, Field("f_filelist", &TProjectCollectionItem::f_filelist),
                Field("f_name", &TProjectCollectionItem::f_name));
QUILL_PUBLISHED(TProgrammCollectionItem, Field("f_line", &TProgrammCollectionItem::f_line),
                Field("f_name", &TProgrammCollectionItem::f_name));
QUILL_PUBLISHED(TScriptCollectionItem, Field("f_line", &TScriptCollectionItem::f_line),
                Field("f_name", &TScriptCollectionItem::f_name));
QUILL_PUBLISHED(TColorShemeCollectionItem, Field("f_name", &TColorShemeCollectionItem::f_name),
                Field("f_stbc", &TColorShemeCollectionItem::f_stbc),
                Field("f_stfc", &TColorShemeCollectionItem::f_stfc), Field("f_tbc", &TColorShemeCollectionItem::f_tbc),
                Field("f_tfc", &TColorShemeCollectionItem::f_tfc));
QUILL_PUBLISHED(TSpecialCollectionItem, Field("f_name", &TSpecialCollectionItem::f_name),
                Field("f_special", &TSpecialCollectionItem::f_special));
QUILL_PUBLISHED(TSmileyCollectionItem, Field("f_name", &TSmileyCollectionItem::f_name),
                Field("f_smiley", &TSmileyCollectionItem::f_smiley));

// Only the name is set; f_filelist is left for the caller to fill.
void TProjectCollection::AddProject(const AnsiString& Name) {
    AddItem()->f_name = Name;
}

void TProgrammCollection::AddProgramm(const AnsiString& Name, const AnsiString& Line) {
    TProgrammCollectionItem* Item = AddItem();
    Item->f_name = Name;
    Item->f_line = Line;
}

void TScriptCollection::AddScript(const AnsiString& Name, const AnsiString& Text) {
    TScriptCollectionItem* Item = AddItem();
    Item->f_name = Name;
    // The script's whole text goes into f_line, the field name that programs use for their start
    // line.
    Item->f_line = Text;
}

// The order here is text colours before selection colours, unlike the published list above. All
// five parameters have the same type, so swapped arguments would still compile.
void TColorShemeCollection::AddSheme(const AnsiString& Name, const AnsiString& Tbc, const AnsiString& Tfc,
                                     const AnsiString& Stbc, const AnsiString& Stfc) {
    TColorShemeCollectionItem* Item = AddItem();
    Item->f_name = Name;
    Item->f_tbc = Tbc;
    Item->f_tfc = Tfc;
    Item->f_stbc = Stbc;
    Item->f_stfc = Stfc;
}
