// The spell checker's word lists read from any file: every lower-case line is a known word, an added word
// joins the list without breaking a line, and the list written after a check reads back the same words.
// Input: a first line with the word to add, then the list file's bytes.
#include "app/SpellChecker.h"
#include "app/TextTransforms.h"
#include "fuzz/FuzzSupport.h"
#include "platform/core/Files.h"
#include "platform/core/Strings.h"

namespace {

bool IsLowerCase(std::string_view Line) {
    return LowerCase(Line) == Line;
}

void CheckListKeepsItsWords(const TWordList& List, std::string_view Text) {
    for (std::string_view Line : SplitLines(Text))
        if (IsLowerCase(Line))
            FUZZ_CHECK(List.Contains(Line));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* Data, std::size_t Size) {
    TFuzzInput Input(Data, Size);
    const std::string_view NewWord = Input.Line();
    const std::string_view Text = Input.Rest();

    TWordList List(Text);
    CheckListKeepsItsWords(List, Text);
    if (NewWord.find_first_of("\r\n") == std::string_view::npos) {
        List.Add(NewWord);
        FUZZ_CHECK(List.Contains(NewWord));
        CheckListKeepsItsWords(List, Text);
        CheckListKeepsItsWords(TWordList(List.Text()), Text);
    }

    // A check of the list's own text that adds every unknown word leaves no word unknown, and the user list
    // it writes reads back with every word known.
    const std::string MainFile = FuzzScratchDir() + "/main.dic";
    const std::string UserFile = FuzzScratchDir() + "/user.dic";
    SaveFileSafely(MainFile, Text);
    DeleteFile(UserFile);
    TqenSpeller Speller(nullptr);
    Speller.LoadDictionary(MainFile);
    Speller.LoadUserDictionary(UserFile);
    AnsiString Document(NewWord);
    Speller.Spell(Document, [](TqenSpeller& Dialog) {
        while (Dialog.Add(Dialog.Word())) {
        }
        return true;
    });
    TqenSpeller Again(nullptr);
    Again.LoadDictionary(MainFile);
    Again.LoadUserDictionary(UserFile);
    AnsiString Checked(NewWord);
    FUZZ_CHECK(Text.empty() || Again.Spell(Checked, [](TqenSpeller&) { return false; }) == TSpellOutcome::AllKnown);
    return 0;
}
