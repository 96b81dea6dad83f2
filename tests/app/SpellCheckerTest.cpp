// The spell checker's word lists and a check driven through a scripted dialog: Skip, Change, Add, Skip All
// and Cancel, the user list written only after a confirmed check that added a word.
#include "app/SpellChecker.h"

#include "platform/core/Exceptions.h"
#include "platform/core/Files.h"
#include "platform/core/ScopeGuard.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <vector>

namespace {

// Checks a word list kept as sorted lines of text, and a speller that stops at each unknown word
// and hands control to a dialog callback. The fixture puts a small main list in a temporary
// folder, and its helper plays a table of steps as that dialog, comparing the word shown at each
// stop. The callback's return value confirms or cancels the whole check, and the tests then look
// at the outcome, the caller's text and the user list on disk. Later tests cover when the main
// list is read and what a failed write of the user list leaves behind.
TEST(WordList, AWordIsKnownOnlyAsAWholeLine) {
    struct TCase {
        const char* Word;
        bool Known;
    };
    // Lookup ignores case, so "ZOO" is found. "cat" and "at" are parts of the line "cats" and must
    // not match, and "apple\r\ncats" occurs in the text but spans two lines.
    const TCase Cases[] = {
        {"apple", true}, // the first line
        {"zoo", true},   // the last line, without a line end
        {"ZOO", true},   {"Cats", true}, {"cat", false}, {"at", false}, {"pear", true}, {"apple\r\ncats", false},
    };
    const TWordList List("apple\r\ncats\npear\r\nzoo");
    for (const TCase& Case : Cases)
        EXPECT_EQ(List.Contains(Case.Word), Case.Known) << Case.Word;
}

TEST(WordList, AddKeepsTheLinesSortedAndWhole) {
    TWordList List("dog\r\nzoo"); // a hand-made file without a final line end
    // Words are stored in lower case at their sorted place: "cat" goes before the first line,
    // "emu" between "dog" and "zoo". The last line also gains the line end it lacked, otherwise a
    // later word could run into it.
    List.Add("Cat");
    List.Add("emu");
    EXPECT_EQ(List.Text(), "cat\r\ndog\r\nemu\r\nzoo\r\n");
    EXPECT_TRUE(List.Contains("cat"));
    EXPECT_TRUE(List.Contains("zoo"));

    // The first word added to an empty list must still form a complete line.
    TWordList Empty;
    Empty.Add("one");
    EXPECT_EQ(Empty.Text(), "one\r\n");
}

// Skip, Change and Add call the speller and may move on to another word. Ok and Cancel call
// nothing and end the dialog through the callback's result.
enum class TAction { Skip, Change, Add, Ok, Cancel };
struct TStep {
    const char* Word; // the unknown word the dialog shows
    TAction Action;
    const char* Text = ""; // the edit field for Change and Add
};
struct TScript {
    const char* Name;
    std::vector<TStep> Steps;
    TSpellOutcome Outcome;
    const char* Text;     // the document after the check
    const char* UserFile; // nullptr: not written
};

// Against the main list this text has four stops: Cat (the list has only "cats"), xyzzy, t and
// qqq. The apostrophe and the digits separate words, so "don't" gives the known "don" and the
// unknown "t", and "42banana" gives the known "banana".
const char* const Document = "Cat apple xyzzy, don't 42banana qqq";

class Speller : public testing::Test {
protected:
    void SetUp() override {
        // The folder carries the running test's name, so tests of this fixture do not share files.
        // Clearing it first removes what an interrupted run left behind.
        Dir = std::filesystem::temp_directory_path() /
              ("quill-speller-" + std::string(testing::UnitTest::GetInstance()->current_test_info()->name()));
        std::filesystem::remove_all(Dir);
        std::filesystem::create_directories(Dir);
        MainFile = (Dir / "quillverse.dic").string();
        UserFile = (Dir / "user.dic").string();
        // The temporary stream closes at the end of the statement, so the bytes are written before
        // a speller reads them. The user list is not created here; tests rely on its absence.
        std::ofstream(MainFile, std::ios::binary) << "apple\r\nbanana\r\ncats\r\ndon";
    }
    void TearDown() override { std::filesystem::remove_all(Dir); }

    // Runs the check with a dialog that plays the steps, each on the word it expects.
    TSpellOutcome Check(TqenSpeller& Speller, AnsiString& Text, const std::vector<TStep>& Steps) {
        // Declared outside the callback so the steps used can still be counted after the check has
        // returned.
        std::size_t Next = 0;
        const TSpellOutcome Outcome = Speller.Spell(Text, [&](TqenSpeller& Dialog) {
            while (Next < Steps.size()) {
                const TStep& Step = Steps[Next++];
                // A fatal assertion cannot be used here because the callback returns a value, so a
                // mismatch is recorded and the script goes on.
                EXPECT_EQ(Dialog.Word(), Step.Word);
                bool More = true;
                switch (Step.Action) {
                case TAction::Skip:
                    More = Dialog.Skip();
                    break;
                case TAction::Change:
                    More = Dialog.Change(Step.Text);
                    break;
                case TAction::Add:
                    More = Dialog.Add(Step.Text);
                    break;
                case TAction::Ok:
                    return true;
                case TAction::Cancel:
                    return false;
                }
                // A false result means no unknown word is left, and the dialog then confirms. In
                // the first script this happens after qqq is skipped.
                if (!More)
                    return true;
            }
            // Reached when the speller still shows a word but the script has run out; cancelling
            // ends the check.
            ADD_FAILURE() << "the dialog was still open after the last step";
            return false;
        });
        // Also catches a dialog that never opened, since the count then stays at 0.
        EXPECT_EQ(Next, Steps.size()) << "steps left over";
        return Outcome;
    }

    std::filesystem::path Dir;
    std::string MainFile, UserFile;
};

TEST_F(Speller, DialogScripts) {
    using enum TAction;
    // An empty Change keeps the word, so "don't" survives in the second script. Add stores the
    // edited word in lower case and leaves the document alone: "Feline" is listed while "Cat"
    // stays. Cancel drops the earlier changes and the added word together. In the last script "Cat
    // Cat" is not stopped at again; the next stop is xyzzy, and Ok at t leaves the rest as it is.
    const TScript Scripts[] = {
        {"skip every word",
         {{"Cat", Skip}, {"xyzzy", Skip}, {"t", Skip}, {"qqq", Skip}},
         TSpellOutcome::Confirmed,
         Document,
         nullptr},
        {"change, add, empty change",
         {{"Cat", Change, "Dog"}, {"xyzzy", Add, "Xyzzy"}, {"t", Change, ""}, {"qqq", Change, "q"}},
         TSpellOutcome::Confirmed,
         "Dog apple xyzzy, don't 42banana q",
         "xyzzy\r\n"},
        {"add the edited word, then skip all",
         {{"Cat", Add, "Feline"}, {"xyzzy", Ok}},
         TSpellOutcome::Confirmed,
         Document,
         "feline\r\n"},
        {"cancel after changes and an add",
         {{"Cat", Change, "cats"}, {"xyzzy", Add, "xyzzy"}, {"t", Change, "x"}, {"qqq", Cancel}},
         TSpellOutcome::Cancelled,
         Document,
         nullptr},
        {"the replacement is not checked again",
         {{"Cat", Change, "Cat Cat"}, {"xyzzy", Skip}, {"t", Ok}},
         TSpellOutcome::Confirmed,
         "Cat Cat apple xyzzy, don't 42banana qqq",
         nullptr},
    };
    for (const TScript& Script : Scripts) {
        SCOPED_TRACE(Script.Name);
        // A list written by the script before would make its words known: "xyzzy" from the second
        // script would remove a stop the third expects.
        std::filesystem::remove(UserFile);
        TqenSpeller Speller(nullptr);
        Speller.LoadDictionary(MainFile);
        Speller.LoadUserDictionary(UserFile);
        AnsiString Text = Document;
        EXPECT_EQ(Check(Speller, Text, Script.Steps), Script.Outcome);
        EXPECT_EQ(Text, Script.Text);
        if (Script.UserFile)
            EXPECT_EQ(LoadFileBytes(UserFile), Script.UserFile);
        else
            EXPECT_FALSE(FileExists(UserFile));
    }
}

TEST_F(Speller, AddedWordsAreKnownAndReadBack) {
    TqenSpeller Speller(nullptr);
    Speller.LoadDictionary(MainFile);
    Speller.LoadUserDictionary(UserFile);
    AnsiString Text = "qqq";
    EXPECT_EQ(Check(Speller, Text, {{"qqq", TAction::Add, "qqq"}}), TSpellOutcome::Confirmed);

    // A second speller shares no memory with the first, so knowing the word proves it came from
    // the file.
    TqenSpeller Again(nullptr);
    Again.LoadDictionary(MainFile);
    Again.LoadUserDictionary(UserFile);
    EXPECT_TRUE(Again.IsKnownWord("QQQ"));
    EXPECT_EQ(Again.Spell(Text, [](TqenSpeller&) { return false; }), TSpellOutcome::AllKnown);
}

TEST_F(Speller, NoDialogWithoutAListOrWithoutUnknownWords) {
    const auto NoDialog = [](TqenSpeller&) {
        ADD_FAILURE() << "the dialog opened";
        return true;
    };
    TqenSpeller Speller(nullptr);
    AnsiString Text = "qqq";
    // Naming a missing file does not throw; the check reports it as its outcome and leaves the
    // text alone.
    Speller.LoadDictionary((Dir / "missing.dic").string());
    EXPECT_EQ(Speller.Spell(Text, NoDialog), TSpellOutcome::NoDictionary);
    EXPECT_EQ(Text, "qqq");

    Speller.LoadDictionary(MainFile);
    // Digits, punctuation, blanks and line breaks all separate words, and empty text counts as all
    // known.
    for (const char* Known : {"", "apple, banana42cats don", "APPLE\r\nCats"}) {
        Text = Known;
        EXPECT_EQ(Speller.Spell(Text, NoDialog), TSpellOutcome::AllKnown) << Known;
        EXPECT_EQ(Text, Known);
    }
}

// The start names the main list; it is read at the first check, as its file is then, and once: a later change
// waits for the list to be named again.
TEST_F(Speller, TheMainListIsReadWhenFirstNeeded) {
    TqenSpeller Speller(nullptr);
    Speller.LoadDictionary(MainFile);
    // Rewritten after the list was named but before any lookup, so "zebra" is found and "banana"
    // is not.
    std::ofstream(MainFile, std::ios::binary) << "apple\r\nzebra\r\n";
    EXPECT_TRUE(Speller.IsKnownWord("Zebra"));
    EXPECT_FALSE(Speller.IsKnownWord("banana"));
    // The list is already in memory, so this change stays unseen until the same name is given
    // again below.
    std::ofstream(MainFile, std::ios::binary) << "other\r\n";
    EXPECT_TRUE(Speller.IsKnownWord("zebra"));
    Speller.LoadDictionary(MainFile);
    EXPECT_TRUE(Speller.IsKnownWord("other"));
}

TEST_F(Speller, ContextIsAtMostSeventyFiveCharactersFromTheWord) {
    TqenSpeller Speller(nullptr);
    Speller.LoadDictionary(MainFile);
    // The unknown word is 100 characters long, so the context is cut inside it: 75 of its letters,
    // and nothing of the "apple " before it.
    AnsiString Text = "apple " + std::string(100, 'x');
    Speller.Spell(Text, [](TqenSpeller& Dialog) {
        EXPECT_EQ(Dialog.Context(), std::string(75, 'x'));
        return false;
    });
}

TEST_F(Speller, AUserListThatCannotBeWrittenLeavesTheTextAlone) {
    TqenSpeller Speller(nullptr);
    Speller.LoadDictionary(MainFile);
    Speller.LoadUserDictionary(UserFile);
    // Makes the write fail at its Replace step. The setter returns the previous hook, which the
    // guard puts back however the test ends.
    const TSafeWriteFaultHook Saved =
        SetSafeWriteFaultHook([](TSafeWriteStep Step) { return Step == TSafeWriteStep::Replace; });
    const TScopeGuard Restore([&] { SetSafeWriteFaultHook(Saved); });
    AnsiString Text = "Cat qqq";
    // The exception leaves the helper before its count of steps. "Cat" had already been changed,
    // yet the text below is untouched: the caller's text may be replaced only once the user list
    // is written.
    EXPECT_THROW(Check(Speller, Text, {{"Cat", TAction::Change, "cats"}, {"qqq", TAction::Add, "qqq"}}), Exception);
    EXPECT_EQ(Text, "Cat qqq");
    EXPECT_FALSE(FileExists(UserFile));
}

} // namespace
