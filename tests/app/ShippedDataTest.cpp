// The data files the program ships, each read through the program's own reader: the word list made at build
// time, the typo corrections, the colour files, the editor settings and the special-character and smiley
// collections. A shipped file that does not load, or loads less than it holds, fails here.
#include "app/Base64.h"
#include "app/EditorSettings.h"
#include "app/HighlighterColourFiles.h"
#include "app/SpellChecker.h"
#include "app/XmlCollections.h"
#include "editor/SrcAutoCorrectRules.h"
#include "editor/SrcEditHighlighter.h"
#include "platform/core/Components.h"
#include "platform/core/Files.h"
#include "platform/core/IniFiles.h"
#include "platform/core/StringLists.h"
#include "platform/core/Strings.h"
#include "support/KitGIFFile.h"
#include "tests/app/BuildFolders.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <map>
#include <optional>
#include <set>
#include <string>

namespace {

// A path below one of the build's data roots: the project's data folder or the folder the build lays out beside
// the program, which also holds what the build makes. The Win32 build runs under Wine, which shows the build
// machine's files as drive Z:.
AnsiString DataPath(std::string_view Root, std::string_view Relative) {
#ifdef _WIN32
    AnsiString Path = "Z:";
#else
    AnsiString Path;
#endif
    for (const char C : Root)
        Path += C == '/' ? '\\' : C;
    return Path + "\\" + AnsiString(Relative);
}

AnsiString Shipped(std::string_view Relative) {
    return DataPath(buildfolders::ShippedData(), Relative);
}

AnsiString LaidOut(std::string_view Relative) {
    return DataPath(buildfolders::LaidOutData(), Relative);
}

// The English word list, loaded once for the whole program: it is large.
const TqenSpeller& EnglishSpeller() {
    static TComponent Owner(nullptr);
    static TqenSpeller* Speller = [] {
        auto* Made = new TqenSpeller(&Owner);
        Made->LoadDictionary(LaidOut("dic\\quillverse.dic"));
        return Made;
    }();
    return *Speller;
}

TEST(ShippedWordList, HoldsTheEnglishWordsOnePerLineAsTheCheckerReadsThem) {
    const AnsiString FileName = LaidOut("dic\\quillverse.dic");
    ASSERT_TRUE(FileExists(FileName)) << FileName << " was not made: is the system's word list (wamerican) there?";
    const AnsiString Text = LoadFileBytes(FileName);
    ASSERT_FALSE(Text.empty());
    ASSERT_EQ(Text.substr(Text.size() - 2), "\r\n");
    // Lower-case letters only, CR LF after every word, each word greater than the one before: sorted, no repeats.
    std::size_t Count = 0;
    std::string_view Previous;
    for (std::size_t Start = 0; Start < Text.size(); ++Count) {
        const std::size_t End = Text.find("\r\n", Start);
        ASSERT_NE(End, AnsiString::npos);
        const std::string_view Word = std::string_view(Text).substr(Start, End - Start);
        ASSERT_FALSE(Word.empty()) << "an empty line after " << Previous;
        ASSERT_TRUE(std::ranges::all_of(Word, [](char C) { return C >= 'a' && C <= 'z'; })) << Word;
        ASSERT_LT(Previous, Word);
        Previous = Word;
        Start = End + 2;
    }
    EXPECT_GT(Count, 70000u);
}

TEST(ShippedWordList, KnowsEnglishWordsAndThePiecesOfContractions) {
    struct TCase {
        const char* Word;
        bool Known;
    };
    const TCase Cases[] = {
        {"the", true},
        {"The", true},
        {"receive", true},
        {"zucchini", true},
        {"a", true},
        // "don't", "doesn't", "John's": the checker reads the letters either side of an apostrophe as words.
        {"don", true},
        {"doesn", true},
        {"t", true},
        {"s", true},
        {"teh", false},
        {"recieve", false},
        {"asunci", false}, // the head of an accented word is no word
    };
    for (const TCase& Case : Cases)
        EXPECT_EQ(EnglishSpeller().IsKnownWord(Case.Word), Case.Known) << Case.Word;
}

TEST(ShippedTypoCorrections, LoadAsPairsOfAMisspeltAndAKnownWord) {
    // As the auto-correction component reads its pairs from [Replace].
    TStringList List;
    ReplaceItemsFromText(TIniFile(Shipped("ini\\replace.ini")).ReadString("Replace", "ReplaceItems", ""), List);
    TStrings* Items = &List;
    ASSERT_EQ(Items->Count(), 154);
    EXPECT_EQ(Items->Get(0), "abotu,about");
    EXPECT_GE(Items->IndexOf("teh,the"), 0);
    EXPECT_GE(Items->IndexOf("recieve,receive"), 0);
    std::set<AnsiString> Wrong;
    for (int Index = 0; Index < Items->Count(); ++Index) {
        const AnsiString Item = Items->Get(Index);
        const AnsiString Misspelt = ReplaceItemHalf(Item, true);
        const AnsiString Correction = ReplaceItemHalf(Item, false);
        // A correct word among them would be "corrected" while typed; a blank in it would never match.
        EXPECT_FALSE(EnglishSpeller().IsKnownWord(Misspelt)) << Item;
        EXPECT_EQ(Misspelt.find_first_of(" \t"), AnsiString::npos) << Item;
        EXPECT_TRUE(Wrong.insert(Misspelt).second) << "twice: " << Misspelt;
        // A correction's words, read as the checker reads them, are known.
        AnsiString Word;
        for (const char C : Correction + " ") {
            if ((C >= 'a' && C <= 'z') || (C >= 'A' && C <= 'Z')) {
                Word += C;
                continue;
            }
            if (!Word.empty()) {
                EXPECT_TRUE(EnglishSpeller().IsKnownWord(Word)) << Item << ": " << Word;
            }
            Word.clear();
        }
    }
}

// The attributes a colour scheme must tell apart in every language that has them.
constexpr const char* kDistinctRoles[] = {
    "Comment",         "String",       "Reserved word", "Number",     "Attribute Name",
    "Attribute Value", "Element Name", "Value",         "Identifier", "Asp"};

TEST(ShippedColourFiles, EveryFileSetsEveryAttributeOfItsLanguageAndNothingElse) {
    TComponent Owner(nullptr);
    for (const THighlighterLanguage& Language : HighlighterLanguages()) {
        SCOPED_TRACE(Language.ColourFile);
        const AnsiString FileName = Shipped(Language.ColourFile);
        TSrcCustomHighlighter* Highlighter = Language.Create(&Owner);
        ASSERT_TRUE(FileExists(FileName));
        ASSERT_TRUE(ColourFileIsSound(*Highlighter, FileName));
        EXPECT_TRUE(Highlighter->LoadFromFile(FileName)) << "an attribute has no section";

        std::set<AnsiString> Attributes;
        for (int Index = 0; Index < Highlighter->GetAttribCount(); ++Index)
            Attributes.insert(Highlighter->GetAttribute(Index)->Name());
        TStringList Sections;
        TIniFile(FileName).ReadSections(&Sections);
        EXPECT_EQ(Sections.Count(), static_cast<int>(Attributes.size()));
        for (int Index = 0; Index < Sections.Count(); ++Index)
            EXPECT_TRUE(Attributes.contains(Sections[Index])) << "no attribute reads [" << Sections[Index] << "]";

        // Only blanks are left to the editor's text colour; the main roles each have a colour of their own.
        std::map<TColor, AnsiString> RoleOfColour;
        for (int Index = 0; Index < Highlighter->GetAttribCount(); ++Index) {
            const TSrcHighlighterAttributes* Attribute = Highlighter->GetAttribute(Index);
            const AnsiString& Name = Attribute->Name();
            if (Name != "Space" && Name != "Whitespace") {
                EXPECT_NE(Attribute->Foreground(), clNone) << Name;
            }
            if (std::ranges::find(kDistinctRoles, Name) == std::end(kDistinctRoles))
                continue;
            const auto [Other, Fresh] = RoleOfColour.emplace(Attribute->Foreground(), Name);
            EXPECT_TRUE(Fresh) << Name << " has the colour of " << Other->second;
        }
    }
}

TEST(ShippedColourFiles, GiveTheSchemeColours) {
    struct TCase {
        const char* Language;
        const char* Attribute;
        TColor Foreground;
        TFontStyles Style;
    };
    const TCase Cases[] = {
        {"HTML", "Comment", 0x008000, {fsItalic}},
        {"HTML", "Reserved word", 0x800000, {fsBold}},
        {"HTML", "Value", 0xFF0000, {}},
        {"HTML", "Text", 0x000000, {}},
        {"XML", "Element Name", 0x800000, {fsBold}},
        {"XML", "Attribute Value", 0xFF0000, {}},
        {"PHP", "Variable", 0x2D52A0, {}},
        {"C++", "String", 0x000080, {}},
        {"ObjectPascal", "Reserved word", 0x800000, {fsBold}},
    };
    TComponent Owner(nullptr);
    for (const TCase& Case : Cases) {
        const THighlighterLanguage* Language = FindHighlighterLanguage(Case.Language);
        ASSERT_NE(Language, nullptr);
        TSrcCustomHighlighter* Highlighter = Language->Create(&Owner);
        Highlighter->LoadFromFile(Shipped(Language->ColourFile));
        const TSrcHighlighterAttributes* Attribute = nullptr;
        for (int Index = 0; Index < Highlighter->GetAttribCount(); ++Index)
            if (Highlighter->GetAttribute(Index)->Name() == Case.Attribute)
                Attribute = Highlighter->GetAttribute(Index);
        ASSERT_NE(Attribute, nullptr) << Case.Language << " " << Case.Attribute;
        EXPECT_EQ(Attribute->Foreground(), Case.Foreground) << Case.Language << " " << Case.Attribute;
        EXPECT_EQ(Attribute->Style(), Case.Style) << Case.Language << " " << Case.Attribute;
        EXPECT_EQ(Attribute->Background(), clNone) << Case.Language << " " << Case.Attribute;
    }
}

TEST(ShippedSettings, GiveBlackTextTabKeysAndTheDialogsDefaults) {
    const TIniFile Settings(Shipped("ini\\quillverse.ini"));
    const TEditorSettings Read = ReadEditorSettings(Settings);
    EXPECT_EQ(Read.FontColor, clBlack);
    EXPECT_EQ(Read.Background, clWhite);
    EXPECT_TRUE(Read.Bookmarks[2]) << "Want tabs";
    for (std::size_t Index = 0; Index < Read.Gutter.size(); ++Index)
        EXPECT_EQ(Read.Gutter[Index], GutterFlagKeys()[Index].Default) << GutterFlagKeys()[Index].Key;
    for (std::size_t Index = 0; Index < Read.Options.size(); ++Index)
        EXPECT_EQ(Read.Options[Index], OptionFlagKeys()[Index].Default) << OptionFlagKeys()[Index].Key;
    EXPECT_EQ(Read.EditorFontName, "Courier New");
    EXPECT_EQ(Read.Numbers[2], 8) << "tab width";

    // A misspelt key or a value the reader cannot take would silently give the default.
    std::set<AnsiString> Known = {"GUTTERFS", "GUTTERFN", "EDITORFS", "EDITORFN", "GUTERCOLOR", "EDGECOLOR"};
    for (const auto& Keys : {GutterFlagKeys(), BookmarkFlagKeys(), OptionFlagKeys()})
        for (const TEditorFlagKey& Key : Keys) {
            Known.insert(AnsiUpperCase(Key.Key));
            int Flag = -1;
            EXPECT_TRUE(TryStrToInt(Settings.ReadString(EditorSettingSection, Key.Key, ""), Flag)) << Key.Key;
        }
    for (const TEditorNumberKey& Key : NumberKeys()) {
        Known.insert(AnsiUpperCase(Key.Key));
        int Number = 0;
        EXPECT_TRUE(ParseSettingNumber(Key, Settings.ReadString(EditorSettingSection, Key.Key, ""), Number)) << Key.Key;
    }
    TStringList Keys;
    Settings.ReadSection(EditorSettingSection, &Keys);
    EXPECT_EQ(Keys.Count(), static_cast<int>(Known.size()));
    for (int Index = 0; Index < Keys.Count(); ++Index)
        EXPECT_TRUE(Known.contains(AnsiUpperCase(Keys[Index]))) << "unknown key " << Keys[Index];
    for (const char* Key :
         {"Editor_Color", "Editor_FontColor", "Editor_SelectedColorBackground", "Editor_SelectedColorForeground"}) {
        TColor Colour = clNone;
        EXPECT_TRUE(IdentToColor(Settings.ReadString(EditorColorSection, Key, ""), Colour)) << Key;
    }
}

// The text of Text between Opening and Closing, the first Closing after Opening; none when either is missing.
std::optional<std::string> Between(std::string_view Text, std::string_view Opening, std::string_view Closing) {
    const std::size_t Start = Text.find(Opening);
    if (Start == std::string_view::npos)
        return std::nullopt;
    const std::size_t End = Text.find(Closing, Start + Opening.size());
    if (End == std::string_view::npos)
        return std::nullopt;
    return std::string(Text.substr(Start + Opening.size(), End - Start - Opening.size()));
}

bool IsEntity(std::string_view Text) {
    return Text.size() > 2 && Text.front() == '&' && Text.back() == ';' &&
           std::ranges::all_of(Text.substr(1, Text.size() - 2), [](char C) { return std::isalnum(C) != 0; });
}

TEST(ShippedSpecialCharacters, AreTheHtmlEntitiesWithTheirCodePoints) {
    TSpecialCollection Specials;
    Specials.LoadFromFile(Shipped("snippets\\special.xml"));
    ASSERT_EQ(Specials.Count(), 252);
    std::map<std::string, std::string> CodePoints;
    for (int Index = 0; Index < Specials.Count(); ++Index) {
        const TSpecialCollectionItem* Item = Specials.GetItemByIndex(Index);
        // "&name;  U+XXXX  character name": the caption names what is put in.
        const std::string Caption = Item->f_name;
        EXPECT_TRUE(IsEntity(Item->f_special)) << Item->f_special;
        ASSERT_EQ(Caption.substr(0, Item->f_special.size() + 4), Item->f_special + "  U+") << Caption;
        const std::string CodePoint = Caption.substr(Item->f_special.size() + 4, 4);
        EXPECT_TRUE(std::ranges::all_of(CodePoint, [](char C) { return std::isxdigit(C) && !std::islower(C); }))
            << Caption;
        EXPECT_EQ(Caption.substr(Item->f_special.size() + 8, 2), "  ") << Caption;
        EXPECT_GT(Caption.size(), Item->f_special.size() + 10) << "no character name: " << Caption;
        EXPECT_TRUE(CodePoints.emplace(Item->f_special, CodePoint).second) << "twice: " << Item->f_special;
    }
    const std::map<std::string, std::string> Known = {{"&nbsp;", "00A0"},   {"&amp;", "0026"},   {"&copy;", "00A9"},
                                                      {"&Alpha;", "0391"},  {"&alpha;", "03B1"}, {"&euro;", "20AC"},
                                                      {"&hearts;", "2665"}, {"&rArr;", "21D2"},  {"&lArr;", "21D0"}};
    for (const auto& [Name, CodePoint] : Known)
        EXPECT_EQ(CodePoints[Name], CodePoint) << Name;
    EXPECT_EQ(Specials.GetItemByIndex(0)->f_special, "&quot;") << "in code point order";
}

TEST(ShippedSmileys, PutInTheirDrawnPicturesWhole) {
    TSmileyCollection Smileys;
    Smileys.LoadFromFile(Shipped("snippets\\smiley.xml"));
    ASSERT_EQ(Smileys.Count(), 12);
    EXPECT_EQ(Smileys.GetItemByIndex(0)->f_name, ":-)  smile");
    for (int Index = 0; Index < Smileys.Count(); ++Index) {
        const TSmileyCollectionItem* Item = Smileys.GetItemByIndex(Index);
        SCOPED_TRACE(Item->f_name);
        const std::string Tag = Item->f_smiley;
        const std::optional<std::string> Data = Between(Tag, "<img src=\"data:image/gif;base64,", "\"");
        const std::optional<std::string> Face = Between(Tag, "\" width=\"19\" height=\"19\" alt=\"", "\">");
        ASSERT_TRUE(Data && Face) << Tag;
        EXPECT_EQ(Tag.substr(Tag.size() - 2), "\">");
        EXPECT_EQ(Item->f_name.substr(0, Face->size() + 2), *Face + "  ") << "the caption starts with the face";
        // The picture in the tag is the shipped drawing, and it reads as a 19 x 19 GIF.
        const AnsiString Picture = Base64DecodeText(*Data);
        const AnsiString Drawing = Item->f_name.substr(Item->f_name.rfind(' ') + 1);
        EXPECT_EQ(Picture, LoadFileBytes(Shipped("snippets\\smiley\\" + Drawing + ".gif")));
        TStringStream Stream(Picture);
        TGIFFile Gif;
        Gif.ReadStream(static_cast<Int64>(Picture.size()), Stream, true);
        EXPECT_EQ(Gif.ScreenWidth, 19);
        EXPECT_EQ(Gif.ScreenHeight, 19);
        ASSERT_EQ(Gif.Frames.size(), 1u);
        EXPECT_FALSE(Gif.Frames[0]->Corrupted);
        EXPECT_NE(Gif.Frames[0]->TransparentColor, clNone) << "drawn on a transparent ground";
    }
}

} // namespace
