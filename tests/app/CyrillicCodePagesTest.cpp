// Cyrillic code-page conversions between the five pages, and transliteration both ways.
#include "app/CyrillicCodePages.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace {

using enum TCyrCodePage;

std::string Bytes(std::initializer_list<int> Codes) {
    std::string S;
    for (int Code : Codes)
        S += static_cast<char>(Code);
    return S;
}

// Code page 1251 words.
const std::string Mir = Bytes({204, 232, 240}); // Мир
const std::string Da = Bytes({196, 224});       // Да

TEST(CyrillicCodePages, KnownWordsConvert) {
    struct TCase {
        TCyrCodePage Source, Target;
        std::string Text, Expected;
    };
    const TCase Cases[] = {
        {Win, Koi8R, Mir, Bytes({237, 201, 210})},
        {Koi8R, Win, Bytes({237, 201, 210}), Mir},
        {Win, Dos, Da, Bytes({132, 160})},
        {Dos, Win, Bytes({132, 160}), Da},
        {Win, Iso8859, Bytes({223}), Bytes({207})},
        {Win, Iso8859, Bytes({255}), Bytes({239})},
        {Win, Dos, Bytes({240, 255}), Bytes({224, 239})}, // р and я: the small letters after п
        {Win, Koi8U, Mir + "\r\n" + Mir, Bytes({237, 201, 210, 13, 10, 237, 201, 210})},
    };
    for (const TCase& Case : Cases)
        EXPECT_EQ(ConvertCodePage(Case.Text, Case.Source, Case.Target), Case.Expected);
}

TEST(CyrillicCodePages, EveryPageHoldsSixtyFourDistinctUpperHalfCodes) {
    for (TCyrCodePage Page : CyrCodePages) {
        const TCyrLetterTable& Table = CyrLetterTable(Page);
        const std::set<unsigned char> Codes(Table.begin(), Table.end());
        EXPECT_EQ(Codes.size(), Table.size()) << static_cast<int>(Page);
        EXPECT_GE(*Codes.begin(), 128) << static_cast<int>(Page);
    }
    EXPECT_EQ(CyrLetterTable(Koi8R), CyrLetterTable(Koi8U));
}

TEST(CyrillicCodePages, LettersComeBackAndEverythingElseStays) {
    for (TCyrCodePage Source : CyrCodePages)
        for (TCyrCodePage Target : CyrCodePages) {
            const TCyrLetterTable& Letters = CyrLetterTable(Source);
            const std::string Text(Letters.begin(), Letters.end());
            EXPECT_EQ(ConvertCodePage(ConvertCodePage(Text, Source, Target), Target, Source), Text)
                << static_cast<int>(Source) << '>' << static_cast<int>(Target);
            const TByteMap Map = CodePageMap(Source, Target);
            const std::set<unsigned char> LetterCodes(Letters.begin(), Letters.end());
            for (int B = 0; B < 256; ++B) {
                if (!LetterCodes.contains(static_cast<unsigned char>(B))) {
                    EXPECT_EQ(Map[static_cast<std::size_t>(B)], B)
                        << static_cast<int>(Source) << '>' << static_cast<int>(Target) << " byte " << B;
                }
            }
        }
    // Ё and ё of code page 1251, digits, Latin letters, blanks and line breaks pass unchanged.
    const std::string Plain = Bytes({168, 184}) + "09 Az\r\n";
    EXPECT_EQ(ConvertCodePage(Plain, Win, Dos), Plain);
}

TEST(Transliteration, CyrillicToLatin) {
    struct TCase {
        std::string Text, Expected;
    };
    const TCase Cases[] = {
        {Bytes({217, 232}) + "!", Bytes({217}) + "i!"},                            // Щи!: Щ has no replacement
        {"<b>" + Mir + "</b>", "<b>Mir</b>"},                                      // markup stays
        {Bytes({168, 184, 215, 247, 216, 248, 223, 255}), "YOyoChchShshYaya"},     // Ё ё Ч ч Ш ш Я я
        {Bytes({194, 198, 202, 213, 214, 226, 230, 234, 245, 246}), "VJKHCvjkhc"}, // В Ж К Х Ц and small
        {Bytes({218, 219, 220, 221, 222}), Bytes({218, 219, 220, 221, 222})},      // Ъ Ы Ь Э Ю stay
    };
    for (const TCase& Case : Cases)
        EXPECT_EQ(Translit(Case.Text), Case.Expected);
}

TEST(Transliteration, LatinToCyrillic) {
    struct TCase {
        std::string Text, Expected;
    };
    const TCase Cases[] = {
        {"Uzel", Bytes({211, 231, 229, 235})},                        // Узел
        {Mir + " 1.", Mir + " 1."},                                   // Cyrillic letters stay
        {"qwxy", Bytes({234, 226, 245, 251})},                        // к в х ы
        {"ChashaYaZhTs", Bytes({215, 224, 248, 224, 223, 198, 214})}, // groups before single letters
        {"YOyo", Bytes({168, 184})},
        {"Paul guy", Bytes({207, 224, 243, 235, 32, 227, 243, 251})}, // no group crosses ordinary words
    };
    for (const TCase& Case : Cases)
        EXPECT_EQ(DeTranslit(Case.Text), Case.Expected) << Case.Text;
    // A word of letters with replacements comes back from its transliteration.
    EXPECT_EQ(DeTranslit(Translit(Bytes({215, 224, 248, 224}))), Bytes({215, 224, 248, 224}));
}

} // namespace
