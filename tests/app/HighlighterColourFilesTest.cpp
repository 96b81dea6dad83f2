// The colour files of the twelve highlighters: written and read back identical, the load and save orders,
// and a damaged file that leaves its highlighter alone and is reported once.
#include "app/HighlighterColourFiles.h"

#include "editor/SrcEditHighlighter.h"
#include "platform/core/Components.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

namespace {

// Holds one highlighter for each language and an empty folder to save into, so that every test
// starts with unchanged attributes and no colour files.
class HighlighterColourFiles : public ::testing::Test {
protected:
    HighlighterColourFiles() {
        std::filesystem::remove_all(fFolder);
        std::filesystem::create_directories(fFolder);
        for (const THighlighterLanguage& Language : HighlighterLanguages())
            fHighlighters[Language.Caption] = Language.Create(&fOwner);
    }
    ~HighlighterColourFiles() override { std::filesystem::remove_all(fFolder); }

    // The function returned refers to the fixture and must not outlive it. A caption without a
    // highlighter throws from at, where the index operator would quietly add a null pointer.
    THighlighterOfLanguage Lookup() {
        return [this](const THighlighterLanguage& L) { return fHighlighters.at(L.Caption); };
    }
    // Reads in binary mode, so that line ends are compared too. A file that cannot be opened gives
    // an empty string and no error.
    std::string FileText(const char* Relative) const {
        std::ifstream In(fFolder / Relative, std::ios::binary);
        std::ostringstream Text;
        Text << In.rdbuf();
        return Text.str();
    }
    AnsiString Folder() const { return fFolder.string(); }

    std::filesystem::path fFolder = std::filesystem::temp_directory_path() / "quill-colour-files";
    // The owner passed to every Create call; the map below keeps plain pointers, and the fixture
    // deletes none of them itself. Being declared first, the owner is destroyed after the map.
    TComponent fOwner{nullptr};
    std::map<std::string, TSrcCustomHighlighter*> fHighlighters;
};

TEST_F(HighlighterColourFiles, TablesNameEveryLanguageOnceInEachOrder) {
    ASSERT_EQ(HighlighterLanguages().size(), 12u);
    for (auto Order : {ColourFileLoadOrder(), ColourFileSaveOrder(), ParserSyncOrder()}) {
        // The set drops repeated entries, so a language listed twice in place of another would
        // leave fewer than 12.
        std::set<const THighlighterLanguage*> Seen(Order.begin(), Order.end());
        EXPECT_EQ(Seen.size(), 12u);
    }
    // Both caption lists hold the twelve languages after an entry for plain text, hence 13. That
    // first entry has no highlighter, so the loop starts at 1 and the lookup of PlainTextCaption
    // gives null.
    for (auto Captions : {ParserMenuCaptions(), ParserComboCaptions()}) {
        ASSERT_EQ(Captions.size(), 13u);
        EXPECT_STREQ(Captions[0], PlainTextCaption);
        for (std::size_t I = 1; I < Captions.size(); ++I)
            EXPECT_NE(FindHighlighterLanguage(Captions[I]), nullptr) << Captions[I];
    }
    EXPECT_STREQ(ColourFileLoadOrder().front()->Caption, "CSS");
    EXPECT_STREQ(ColourFileSaveOrder().front()->Caption, "VBScript");
    // The file name is not always the caption: ObjectPascal is kept in pascal.txt.
    EXPECT_EQ(FindHighlighterLanguage("ObjectPascal")->ColourFile, std::string("ini\\highlighter\\pascal.txt"));
    EXPECT_EQ(FindHighlighterLanguage(PlainTextCaption), nullptr);
}

TEST_F(HighlighterColourFiles, WrittenFilesReadBackIdentical) {
    TSrcCustomHighlighter* Css = fHighlighters.at("CSS");
    TSrcHighlighterAttributes* Attr = Css->GetAttribute(0);
    Attr->SetForeground(static_cast<TColor>(0x00123456));
    Attr->SetBackground(clYellow);
    // Two style bits are set together, to show that they are stored as a combination: 1 + 8 must
    // come back as 9.
    Attr->SetStyleFromInteger(1 + 8);
    ASSERT_TRUE(SaveColourFiles(Folder(), Lookup()));
    // The table's paths use backslashes, which std::filesystem takes as separators on Windows
    // only. The name after the last one is therefore cut out, css.txt from
    // ini\\highlighter\\css.txt, and joined to the folders one by one.
    for (const THighlighterLanguage& Language : HighlighterLanguages()) {
        const std::string Relative = Language.ColourFile;
        EXPECT_TRUE(
            std::filesystem::exists(fFolder / "ini" / "highlighter" / Relative.substr(Relative.rfind('\\') + 1)))
            << Relative;
    }
    // Must be read now, since the second save below writes over the same file.
    const std::string Written = FileText("ini/highlighter/css.txt");

    // A second set of highlighters that never saw the changes made above: the changed colours and
    // style can reach it only through the files.
    TComponent OtherOwner(nullptr);
    std::map<std::string, TSrcCustomHighlighter*> Fresh;
    for (const THighlighterLanguage& Language : HighlighterLanguages())
        Fresh[Language.Caption] = Language.Create(&OtherOwner);
    THighlighterColourLoader Loader;
    int Reports = 0;
    Loader.Load(
        Folder(), [&](const THighlighterLanguage& L) { return Fresh.at(L.Caption); },
        [&](const AnsiString&) { ++Reports; });
    EXPECT_EQ(Reports, 0);
    const TSrcHighlighterAttributes* Read = Fresh.at("CSS")->GetAttribute(0);
    EXPECT_EQ(Read->Foreground(), static_cast<TColor>(0x00123456));
    EXPECT_EQ(Read->Background(), clYellow);
    EXPECT_EQ(Read->GetStyleAsInteger(), 9);

    ASSERT_TRUE(SaveColourFiles(Folder(), [&](const THighlighterLanguage& L) { return Fresh.at(L.Caption); }));
    // Equal bytes after loading and saving again show that the round trip neither loses nor alters
    // an entry of this file.
    EXPECT_EQ(FileText("ini/highlighter/css.txt"), Written);
}

// The SQL file has a sound foreground and a damaged background. The sound value must not be
// applied either: a file counts as a whole, so a highlighter never ends up half changed.
TEST_F(HighlighterColourFiles, DamagedFileLeavesItsHighlighterAloneAndIsReportedOnce) {
    ASSERT_TRUE(SaveColourFiles(Folder(), Lookup()));
    TSrcCustomHighlighter* Sql = fHighlighters.at("SQL");
    const AnsiString Section = Sql->GetAttribute(0)->Name();
    // Taken after the save but before the load, as the value the damaged file must leave in place.
    const TColor Before = Sql->GetAttribute(0)->Foreground();
    std::ofstream(fFolder / "ini" / "highlighter" / "sql.txt", std::ios::binary)
        << "[" << Section << "]\r\nForeground=255\r\nBackground=blue\r\n";
    // A file with missing sections is sound: those attributes stay as they are.
    std::ofstream(fFolder / "ini" / "highlighter" / "css.txt", std::ios::binary) << "[Nothing]\r\nStyle=1\r\n";

    // One loader serves both rounds. The second round meets the same damage again and must stay
    // silent.
    THighlighterColourLoader Loader;
    std::vector<AnsiString> Reports;
    for (int Round = 0; Round < 2; ++Round)
        Loader.Load(Folder(), Lookup(), [&](const AnsiString& Message) { Reports.push_back(Message); });
    // A single report for two rounds also shows that the CSS file with its unknown section raised
    // none. The check stops the test here, because the next line reads the first report.
    ASSERT_EQ(Reports.size(), 1u);
    EXPECT_NE(Reports[0].find("sql.txt"), AnsiString::npos);
    EXPECT_EQ(Sql->GetAttribute(0)->Foreground(), Before);
}

} // namespace
