// The application's XML collections and their files: each of the six lists read from and written
// to its file byte for byte, the name lists, the leniency of reading, and what a damaged or
// unwritable file does to a collection.
#include "app/XmlCollections.h"

#include "platform/core/Files.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>

namespace {

// Gives each test an empty folder and one file name in it, fName. The file does not exist until a
// test writes it.
class XmlCollections : public ::testing::Test {
protected:
    void SetUp() override {
        fFolder = std::filesystem::temp_directory_path() / "quill-xml-collections";
        // Clears what a run that never reached TearDown may have left, so that no test starts with
        // an old list.xml.
        std::filesystem::remove_all(fFolder);
        std::filesystem::create_directories(fFolder);
        fName = (fFolder / "list.xml").string();
    }
    void TearDown() override {
        // The hook is set through a free function and outlives the test object. Resetting it here
        // keeps a test that ended early from making the writes of later tests fail.
        SetSafeWriteFaultHook(nullptr);
        std::filesystem::remove_all(fFolder);
    }

    std::filesystem::path fFolder;
    AnsiString fName;
};

// One list to check: how to create it, its root and item element names, the exact file contents,
// and the names expected from its items in file order.
struct TFileCase {
    std::function<std::unique_ptr<TXMLCollection>()> Make;
    const char* Root;
    const char* Item;
    std::string File;
    std::vector<AnsiString> Names;
};

// Wraps the construction of T in a function returning the base class, so that one table can hold
// different collection classes and each case creates its own object.
template <class T> std::function<std::unique_ptr<TXMLCollection>()> Maker() {
    return [] { return std::make_unique<T>(); };
}

// Reads the name through the published property, because the loop sees the collections only as
// TXMLCollection and has no static type with an f_name member.
AnsiString NameOf(TXMLCollection& C, int Index) {
    return GetPropText(C.GetItem(Index), "f_name");
}

TEST_F(XmlCollections, EachListReadsItsFileAndWritesItBackByteForByte) {
    // These texts must match what the writer produces, not merely what the reader accepts. Fields
    // stand in ascending order of name, a CR LF follows each field and each item, and none follows
    // the declaration or the root tags. Characters such as quotes, +, parentheses, $ and bytes
    // above 127 are hexadecimal references, and a line break inside a value is &#x0D;&#x0A;.
    const TFileCase Cases[] = {
        {Maker<TProjectCollection>(),
         "Project-list",
         "Project",
         "<?xml version = \"1.0\"?><Project-list><Project><f_filelist>C:\\site\\index.html&#x0D;&#x0A;"
         "C:\\site\\a b.css</f_filelist>\r\n<f_name>Site</f_name>\r\n</Project>\r\n"
         "<Project><f_filelist></f_filelist>\r\n<f_name>Empty</f_name>\r\n</Project>\r\n</Project-list>",
         {"Site", "Empty"}},
        {Maker<TProgrammCollection>(),
         "Programm-list",
         "Programm",
         "<?xml version = \"1.0\"?><Programm-list><Programm><f_line>&#x22;C:\\Program Files\\Notepad&#x2B;&#x2B;"
         "\\notepad&#x2B;&#x2B;.exe&#x22;</f_line>\r\n<f_name>Notepad&#x2B;&#x2B;</f_name>\r\n</Programm>\r\n"
         "<Programm><f_line>calc.exe</f_line>\r\n<f_name>&#xCA;&#xE0;&#xEB;&#xFC;&#xEA;</f_name>\r\n</Programm>\r\n"
         "</Programm-list>",
         {"Notepad++", "\xCA\xE0\xEB\xFC\xEA"}},
        {Maker<TScriptCollection>(),
         "Script-list",
         "Script",
         "<?xml version = \"1.0\"?><Script-list><Script><f_line>&#x3C;script&#x3E;alert&#x28;1&#x29;;"
         "&#x3C;/script&#x3E;</f_line>\r\n<f_name>Alert</f_name>\r\n</Script>\r\n</Script-list>",
         {"Alert"}},
        {Maker<TColorShemeCollection>(),
         "ColorSheme-list",
         "ColorSheme",
         "<?xml version = \"1.0\"?><ColorSheme-list><ColorSheme><f_name>Night</f_name>\r\n"
         "<f_stbc>clHighlight</f_stbc>\r\n<f_stfc>clWhite</f_stfc>\r\n<f_tbc>clBlack</f_tbc>\r\n"
         "<f_tfc>&#x24;0000FF00</f_tfc>\r\n</ColorSheme>\r\n</ColorSheme-list>",
         {"Night"}},
        {Maker<TSpecialCollection>(),
         "Special-list",
         "Special",
         "<?xml version = \"1.0\"?><Special-list><Special><f_name>Copyright &#xA9;</f_name>\r\n"
         "<f_special>&#x26;copy;</f_special>\r\n</Special>\r\n</Special-list>",
         {"Copyright \xA9"}},
        {Maker<TSmileyCollection>(),
         "Smiley-list",
         "Smiley",
         "<?xml version = \"1.0\"?><Smiley-list><Smiley><f_name>Smile</f_name>\r\n"
         "<f_smiley>:-&#x29;</f_smiley>\r\n</Smiley>\r\n</Smiley-list>",
         {"Smile"}},
    };
    for (const TFileCase& C : Cases) {
        SCOPED_TRACE(C.Root);
        const auto Collection = C.Make();
        EXPECT_EQ(Collection->ElementName(), C.Root);
        EXPECT_EQ(Collection->ItemElementName(), C.Item);
        SaveFileSafely(fName, C.File);
        Collection->LoadFromFile(fName);
        // An ASSERT, because the loop below indexes Names by the collection's count and would run
        // past its end if the file gave too many items.
        ASSERT_EQ(Collection->Count(), static_cast<int>(C.Names.size()));
        for (int I = 0; I < Collection->Count(); ++I)
            EXPECT_EQ(NameOf(*Collection, I), C.Names[static_cast<std::size_t>(I)]);
        // The seed file is removed so that the bytes compared below can only come from SaveToFile.
        DeleteFile(fName);
        Collection->SaveToFile(fName);
        EXPECT_EQ(LoadFileBytes(fName), C.File);
    }
}

TEST_F(XmlCollections, FieldsAndNameListsComeFromTheItems) {
    TProjectCollection Projects;
    Projects.AddProject("Site");
    // The final line break is lost even though it is written as character references: values are
    // trimmed after the references are decoded. The break between the two names is inside the
    // value and stays.
    Projects.GetItemByIndex(0)->f_filelist = "a.html\r\nb.css\r\n";
    TProjectCollection Read;
    Read.SetRootXML(Projects.GetRootXML());
    ASSERT_EQ(Read.Count(), 1);
    EXPECT_EQ(Read.GetItemByIndex(0)->f_name, "Site");
    EXPECT_EQ(Read.GetItemByIndex(0)->f_filelist, "a.html\r\nb.css"); // values are trimmed on reading

    TScriptCollection Scripts;
    Scripts.AddScript("s", "  body\r\n");
    TColorShemeCollection Schemes;
    Schemes.AddSheme("n", "tbc", "tfc", "stbc", "stfc");
    const auto* Scheme = Schemes.GetItemByIndex(0);
    // Each argument is the name of the field it should reach, so the joined text shows at once if
    // two of the colour parameters are swapped.
    EXPECT_EQ(Scheme->f_tbc + Scheme->f_tfc + Scheme->f_stbc + Scheme->f_stfc, "tbctfcstbcstfc");
    TProgrammCollection Programs;
    Programs.AddProgramm("Editor", "edit.exe");
    Programs.AddProgramm("Viewer", "view.exe");
    EXPECT_EQ(Programs.GetItemByIndex(1)->f_line, "view.exe");

    TStringList Names;
    // GetProgramm replaces what the list holds. The same list is then reused for the other
    // collections, and the empty project collection at the end has to leave it with no entries.
    Names.Add("stale");
    Programs.GetProgramm(&Names);
    EXPECT_EQ(Names.CommaText(), "Editor,Viewer");
    Scripts.GetScript(&Names);
    EXPECT_EQ(Names.CommaText(), "s");
    Schemes.GetSheme(&Names);
    EXPECT_EQ(Names.CommaText(), "n");
    TProjectCollection().GetProject(&Names);
    EXPECT_EQ(Names.Count(), 0);
    // Two items have the indexes 0 and 1, so 2 is the first index out of range.
    EXPECT_THROW(Programs.GetItemByIndex(2), EListError);
    // The item class is checked on construction: a plain TCollectionItem is not an XML item and is
    // refused before any item exists.
    EXPECT_THROW(TXMLCollection(CollectionItemClass<TCollectionItem>()), EInvalidOperation);
}

TEST_F(XmlCollections, AnEmptyCollectionIsTheDeclarationAndAnEmptyRoot) {
    TSmileyCollection Smileys;
    Smileys.SaveToFile(fName);
    // With no items there is no line break either; the root tags follow the declaration directly.
    EXPECT_EQ(LoadFileBytes(fName), "<?xml version = \"1.0\"?><Smiley-list></Smiley-list>");
    TSmileyCollection Read;
    Read.LoadFromFile(fName);
    EXPECT_EQ(Read.Count(), 0);
}

TEST_F(XmlCollections, LoadingReplacesTheItemsWhateverTheFileHolds) {
    struct TCase {
        const char* Label;
        const char* File; // null: no file
        std::vector<AnsiString> Names;
    };
    // The root is found in any letter case and after other top-level elements, but an item tag has
    // to match exactly. An item with an attribute ends the walk, so the well-formed "c" after it
    // is not read. An unclosed item has already been added when its end is missed, which is why it
    // stays with a blank name.
    const TCase Cases[] = {
        {"missing file", nullptr, {}},
        {"empty file", "", {}},
        {"no root", "<?xml version = \"1.0\"?><Other></Other>", {}},
        {"lenient layout",
         "<?xml version=\"1.0\" encoding=\"windows-1251\"?>\r\n<!DOCTYPE x [ ]>\r\n<Head>h</Head>\r\n"
         "<special-LIST>\r\n  <Special>\r\n    <F_NAME> one </F_NAME>\r\n    <f_unknown>u</f_unknown>\r\n"
         "  </Special>\r\n  <Special></Special>\r\n</special-LIST>",
         {"one", ""}},
        {"item tag in another case", "<Special-list><special><f_name>x</f_name></special></Special-list>", {}},
        {"attributes end the walk",
         "<Special-list><Special><f_name>a</f_name></Special><Special id=\"2\"><f_name>b</f_name></Special>"
         "<Special><f_name>c</f_name></Special></Special-list>",
         {"a"}},
        {"unclosed item",
         "<Special-list><Special><f_name>a</f_name></Special><Special><f_name>b</f_name></Special-list>",
         {"a", ""}},
    };
    for (const TCase& C : Cases) {
        SCOPED_TRACE(C.Label);
        // Removes the previous case's file, so that a null File means no file wherever the case
        // stands in the table.
        DeleteFile(fName);
        if (C.File)
            SaveFileSafely(fName, C.File);
        TSpecialCollection Specials;
        // One item is present before loading. The cases that expect no names show that the old
        // items go even when the file is missing, empty or without the root.
        Specials.Add();
        Specials.LoadFromFile(fName);
        ASSERT_EQ(Specials.Count(), static_cast<int>(C.Names.size()));
        for (int I = 0; I < Specials.Count(); ++I)
            EXPECT_EQ(Specials.GetItemByIndex(I)->f_name, C.Names[static_cast<std::size_t>(I)]);
    }
}

TEST_F(XmlCollections, ADamagedFileKeepsWhatLoadedAndACopyOfItself) {
    // &#xG1; is not a hexadecimal reference, so decoding the second item's name fails.
    const std::string Damaged = "<?xml version = \"1.0\"?><Programm-list><Programm><f_name>ok</f_name></Programm>\r\n"
                                "<Programm><f_name>bad &#xG1;</f_name></Programm>\r\n"
                                "<Programm><f_name>lost</f_name></Programm>\r\n</Programm-list>";
    SaveFileSafely(fName, Damaged);
    TProgrammCollection Programs;
    EXPECT_THROW(Programs.LoadFromFile(fName), EConvertError);
    // The failing item was added before its fields were read, so it counts as the second one,
    // without its name. The third is not reached, and the first keeps its values.
    ASSERT_EQ(Programs.Count(), 2);
    EXPECT_EQ(Programs.GetItemByIndex(0)->f_name, "ok");
    // The damaged bytes are copied beside the file, so saving the partly loaded collection over it
    // does not destroy the only copy.
    EXPECT_EQ(LoadFileBytes(fName + ".bak"), Damaged);
}

TEST_F(XmlCollections, AFileThatCannotBeWrittenLeavesTheOldFileAndTheCollection) {
    TSmileyCollection Smileys;
    Smileys.SaveToFile(fName);
    const AnsiString Before = LoadFileBytes(fName);
    // Now the collection differs from the file, so a write that did go through would change the
    // bytes compared below.
    Smileys.Add();
    // The hook is asked at each step of a safe write, and answering true makes that step fail.
    // Here it is the creation of the file, before any byte is written.
    SetSafeWriteFaultHook([](TSafeWriteStep Step) { return Step == TSafeWriteStep::Create; });
    EXPECT_THROW(Smileys.SaveToFile(fName), EFCreateError);
    // The hook has to go before the last check, which must fail because of the absent folder and
    // not because of the simulated fault.
    SetSafeWriteFaultHook(nullptr);
    EXPECT_EQ(LoadFileBytes(fName), Before);
    EXPECT_EQ(Smileys.Count(), 1);
    EXPECT_THROW(Smileys.SaveToFile((fFolder / "no such folder" / "x.xml").string()), EFCreateError);
}

} // namespace
