// TStrings and TStringList: text and comma-text splitting and joining, name=value pairs, sorted
// lists with duplicates and Find, update counting and change events, loading and saving.
#include "platform/core/StringLists.h"
#include "platform/core/Exceptions.h"
#include "platform/core/Files.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <vector>

namespace {

// Copies the texts in list order, so that a test can compare a whole list in one assertion and a
// failure prints all of it. Objects attached to the items are not included.
std::vector<AnsiString> Items(const TStrings& L) {
    std::vector<AnsiString> Result;
    for (int I = 0; I < L.Count(); ++I)
        Result.push_back(L[I]);
    return Result;
}

TEST(StringLists, TextSplitsAtEveryLineEndWithoutAnEmptyLastLine) {
    struct TCase {
        // A view with its own length, because one row has a zero byte inside its text. A plain C
        // string would end there before SetText ever saw the rest.
        std::string_view Text;
        std::vector<AnsiString> Lines;
    };
    const TCase Cases[] = {
        {"", {}},
        {"a", {"a"}},
        {"a\r\n", {"a"}},
        {"a\r\nb", {"a", "b"}},
        {"a\nb\rc\r\nd", {"a", "b", "c", "d"}},
        {"a\n\nb\n", {"a", "", "b"}},
        {"\r\n", {""}},
        {"a\r\r\n", {"a", ""}},
        {"\n\r", {"", ""}},                              // LF then a lone CR: two line ends
        {std::string_view("a\nb\0c\nd", 7), {"a", "b"}}, // a zero byte ends the text
    };
    for (const TCase& C : Cases) {
        TStringList L;
        L.SetText(C.Text);
        // PrintToString escapes line ends and zero bytes, which would otherwise garble the failure
        // message.
        EXPECT_EQ(Items(L), C.Lines) << testing::PrintToString(std::string(C.Text));
    }
}

TEST(StringLists, TextJoinsWithCrLfAfterEveryLine) {
    TStringList L;
    EXPECT_EQ(L.Text(), "");
    L.Add("a");
    L.Add("");
    L.Add("b");
    // The empty middle item still gets its own line end, and the last line gets one too. SetText
    // adds no empty item for that final line end, so the text reads back to the same three items.
    EXPECT_EQ(L.Text(), "a\r\n\r\nb\r\n");
}

TEST(StringLists, CommaTextQuotesWhatNeedsIt) {
    struct TCase {
        std::vector<AnsiString> Lines;
        const char* CommaText;
    };
    const TCase Cases[] = {
        {{}, ""},
        {{""}, "\"\""},
        {{"a", "b"}, "a,b"},
        {{"a b", "c,d", "say \"x\"", "tab\there"}, "\"a b\",\"c,d\",\"say \"\"x\"\"\",\"tab\there\""},
        {{"a", "", "b"}, "a,,b"},
        {{"\xC0\xE1"}, "\xC0\xE1"}, // high bytes are no reason to quote
    };
    for (const TCase& C : Cases) {
        TStringList L;
        for (const AnsiString& S : C.Lines)
            L.Add(S);
        EXPECT_EQ(L.CommaText(), C.CommaText);
        // For the row without items the size check is already true, so Lines[0] is not touched on
        // an empty vector.
        if (C.Lines.size() != 1 || !C.Lines[0].empty()) { // a single empty item reads back as ""
            TStringList Back;
            Back.SetCommaText(L.CommaText());
            EXPECT_EQ(Items(Back), C.Lines) << C.CommaText;
        }
    }
}

TEST(StringLists, CommaTextSplitsAtCommasAndBlanks) {
    struct TCase {
        const char* CommaText;
        std::vector<AnsiString> Lines;
    };
    // Blanks next to a comma belong to the separator, while a blank between two words separates by
    // itself. A comma at the end still opens one more, empty item, so two commas make three items.
    // Inside quotes commas and blanks are plain text, a doubled quote stands for one, and a
    // missing closing quote lets the item run to the end. Brackets do not group.
    const TCase Cases[] = {
        {"a, b ,c", {"a", "b", "c"}},
        {"a b", {"a", "b"}},
        {"  a", {"a"}},
        {"a,", {"a", ""}},
        {",,", {"", "", ""}},
        {"\"x, y\",z", {"x, y", "z"}},
        {"\"a\"\"b\"", {"a\"b"}},
        {"\"open", {"open"}},
        {"\"\"", {""}},
        {"(a,b)", {"(a", "b)"}},
    };
    for (const TCase& C : Cases) {
        TStringList L;
        L.SetCommaText(C.CommaText);
        EXPECT_EQ(Items(L), C.Lines) << C.CommaText;
    }
}

TEST(StringLists, NamesAndValues) {
    TStringList L;
    // The name ends at the first equals sign, so the second line has the value "x=y". A line
    // without the sign has neither name nor value, and IndexOfName does not find it by its text.
    L.SetText("Key=1\nother=x=y\nplain\nKEY=2\n");
    EXPECT_EQ(L.Names(0), "Key");
    EXPECT_EQ(L.Names(2), "");
    EXPECT_EQ(L.ValueFromIndex(1), "x=y");
    EXPECT_EQ(L.ValueFromIndex(2), "");
    EXPECT_EQ(L.Values("key"), "1"); // first match, without regard to case
    EXPECT_EQ(L.IndexOfName("OTHER"), 1);
    EXPECT_EQ(L.IndexOfName("plain"), -1);
    // An existing name is changed in place and keeps its index, while an unknown name is appended
    // as a new last line.
    L.SetValues("other", "z");
    EXPECT_EQ(L[1], "other=z");
    L.SetValues("new", "v");
    EXPECT_EQ(L[4], "new=v");
    // An empty value deletes the line. Only the first match goes: "Key=1" disappears and "KEY=2",
    // which has the same name apart from case, stays.
    L.SetValues("Key", "");
    EXPECT_EQ(Items(L), (std::vector<AnsiString>{"other=z", "plain", "KEY=2", "new=v"}));
}

TEST(StringLists, SortedListKeepsOrderAndHandlesDuplicates) {
    struct TCase {
        TDuplicates Duplicates;
        std::vector<AnsiString> Expected;
    };
    const TCase Cases[] = {
        {dupIgnore, {"a", "B", "c"}}, {dupAccept, {"a", "b", "B", "c"}}, // an equal text goes before the ones there
    };
    for (const TCase& C : Cases) {
        TStringList L;
        // Sorting is on before the first Add, so each text goes straight to its sorted place and
        // the duplicate rule applies to it.
        L.SetSorted(true);
        L.SetDuplicates(C.Duplicates);
        // The final "b" equals the "B" already there, since the list ignores case by default.
        // dupIgnore drops it and keeps the older spelling; dupAccept puts it in front of "B".
        for (const char* S : {"c", "B", "a", "b"})
            L.Add(S);
        EXPECT_EQ(Items(L), C.Expected);
    }
    TStringList Strict;
    Strict.SetSorted(true);
    Strict.SetDuplicates(dupError);
    Strict.Add("x");
    try {
        // "X" counts as a duplicate of "x" because case is ignored. The refused text must not be
        // left in the list, hence the count of 1 below.
        Strict.Add("X");
        FAIL() << "no error";
    } catch (const EStringListError& E) {
        EXPECT_EQ(E.Message(), "String list does not allow duplicates");
    }
    EXPECT_EQ(Strict.Count(), 1);
}

TEST(StringLists, FindReportsTheFirstMatchOrTheInsertionPoint) {
    TStringList L;
    L.SetSorted(true);
    L.SetDuplicates(dupAccept);
    for (const char* S : {"b", "d", "d", "d", "f"})
        L.Add(S);
    struct TCase {
        const char* S;
        bool Found;
        int Index;
    };
    // With b, d, d, d, f in the list, "D" reports 1, the first of the three equal items. "e" is
    // missing and reports 4, the place where it would go in front of "f". "g" reports 5, which
    // equals Count and is therefore no valid item index.
    const TCase Cases[] = {{"a", false, 0}, {"b", true, 0}, {"c", false, 1}, {"D", true, 1},
                           {"e", false, 4}, {"f", true, 4}, {"g", false, 5}};
    for (const TCase& C : Cases) {
        // Starts at a value that no row expects, so a Find that left Index unset for a missing
        // text would be noticed.
        int Index = -1;
        EXPECT_EQ(L.Find(C.S, Index), C.Found) << C.S;
        EXPECT_EQ(Index, C.Index) << C.S;
    }
    EXPECT_EQ(L.IndexOf("F"), 4);
    EXPECT_EQ(L.IndexOf("zz"), -1);
}

TEST(StringLists, CaseSensitivityChangesMatchingAndOrder) {
    TStringList L;
    L.SetText("b\nA\na\nB\n");
    // Without regard to case the "A" at index 1 matches first. Once case counts, only the "a" at
    // index 2 does.
    EXPECT_EQ(L.IndexOf("a"), 1);
    L.SetCaseSensitive(true);
    EXPECT_EQ(L.IndexOf("a"), 2);
    // Turning sorting on orders the items already in the list. With case sensitivity the small
    // letter comes before its capital, which is not the order of the byte values.
    L.SetSorted(true);
    EXPECT_EQ(Items(L), (std::vector<AnsiString>{"a", "A", "b", "B"}));
    // Changes the comparison while the list is sorted. Find relies on the order matching the
    // comparison in force, so it must still succeed after the switch. Both "b" and "B" are matches
    // now, so the index is not checked.
    L.SetCaseSensitive(false);
    int Index = -1;
    EXPECT_TRUE(L.Find("B", Index));
}

TEST(StringLists, SortedListRefusesPositionalChanges) {
    TStringList L;
    L.SetSorted(true);
    L.Add("a");
    // A position chosen by the caller could break the sorted order, so both calls raise and leave
    // the list as it was.
    EXPECT_THROW(L.Insert(0, "b"), EStringListError);
    EXPECT_THROW(L.SetStrings(0, "b"), EStringListError);
    EXPECT_EQ(Items(L), std::vector<AnsiString>{"a"});
}

TEST(StringLists, IndexErrorsNameTheIndex) {
    TStringList L;
    L.Add("a");
    struct TCase {
        const char* What;
        std::function<void()> Action;
        const char* Message;
    };
    // The rows share one list of a single item. That works because every action raises before it
    // changes anything. Exchange gets one valid and one invalid index, and the message must name
    // the invalid one.
    const TCase Cases[] = {
        {"Get", [&] { (void)L.Get(1); }, "List index out of bounds (1)"},
        {"Delete", [&] { L.Delete(-1); }, "List index out of bounds (-1)"},
        {"Insert", [&] { L.Insert(2, "x"); }, "List index out of bounds (2)"},
        {"Exchange", [&] { L.Exchange(0, 5); }, "List index out of bounds (5)"},
        {"Objects", [&] { (void)L.Objects(3); }, "List index out of bounds (3)"},
    };
    for (const TCase& C : Cases) {
        try {
            C.Action();
            ADD_FAILURE() << C.What << " did not raise";
        } catch (const EStringListError& E) {
            EXPECT_EQ(E.Message(), C.Message) << C.What;
        }
    }
}

// Records the two list events in the order they arrive, so that a test can check both their number
// and their sequence.
class TChangeLog : public TObject {
public:
    std::vector<AnsiString> Events;
    void Changing(TObject*) { Events.push_back("changing"); }
    void Change(TObject*) { Events.push_back("change"); }
};

TEST(StringLists, OnlyTheOutermostUpdateReportsChanges) {
    // Declared before the list so that it outlives it: the event handlers set below point to this
    // object.
    TChangeLog Log;
    TStringList L;
    L.OnChanging = {&Log, &TChangeLog::Changing};
    L.OnChange = {&Log, &TChangeLog::Change};
    L.Add("a");
    EXPECT_EQ(Log.Events, (std::vector<AnsiString>{"changing", "change"}));
    Log.Events.clear();
    {
        TStringsUpdate Outer(L);
        {
            TStringsUpdate Inner(L);
            L.Add("b");
            // Two changes inside the nested bracket produce no events of their own. The only entry
            // so far came from opening Outer, and closing Inner adds none.
            L.Delete(0);
        }
        EXPECT_EQ(Log.Events, std::vector<AnsiString>{"changing"});
    }
    // The closing event arrives when Outer is destroyed, once for both changes.
    EXPECT_EQ(Log.Events, (std::vector<AnsiString>{"changing", "change"}));
    Log.Events.clear();
    L.SetText("x\ny\nz");
    EXPECT_EQ(Log.Events, (std::vector<AnsiString>{"changing", "change"})); // one bracket for all lines

    // A stray EndUpdate leaves the count at zero: the next bracket still holds its change back.
    L.EndUpdate();
    EXPECT_EQ(L.UpdateCount(), 0);
    Log.Events.clear();
    {
        TStringsUpdate Update(L);
        L.Add("w");
        EXPECT_EQ(Log.Events, std::vector<AnsiString>{"changing"});
    }
    EXPECT_EQ(Log.Events, (std::vector<AnsiString>{"changing", "change"}));
}

TEST(StringLists, ObjectsTravelWithTheirTexts) {
    // The list stores just the addresses of these local objects. They are declared ahead of it so
    // that the pointers stay valid for its whole life.
    TObject A, B;
    TStringList L;
    L.AddObject("a", &A);
    L.AddObject("b", &B);
    L.Add("c");
    // Move takes the item out and puts it back at index 2, so a, b, c becomes b, c, a. The
    // exchange below then swaps the two ends and gives a, c, b, with each object still beside its
    // text.
    L.Move(0, 2);
    EXPECT_EQ(Items(L), (std::vector<AnsiString>{"b", "c", "a"}));
    EXPECT_EQ(L.Objects(2), &A);
    L.Exchange(0, 2);
    EXPECT_EQ(L.Objects(0), &A);
    EXPECT_EQ(L.IndexOfObject(&B), 2);

    TStringList Copy;
    Copy.Add("old");
    // Assign replaces what was there, so "old" is gone. AddStrings below appends instead: the
    // three items become six, and index 3 is "a" again with its object.
    Copy.Assign(&L);
    EXPECT_TRUE(Copy.Equals(&L));
    EXPECT_EQ(Copy.Objects(2), &B);
    Copy.AddStrings(&L);
    EXPECT_EQ(Copy.Count(), 6);
    EXPECT_EQ(Copy.Objects(3), &A);
}

TEST(StringLists, CustomSortUsesTheGivenOrder) {
    TStringList L;
    L.SetText("bb\na\nccc\n");
    // The callback receives indexes, not texts, and a negative result puts the first item ahead.
    // Longer texts win here: for "bb" and "ccc" it returns 3 - 2 = 1, so "bb" goes behind. The
    // casts are needed because subtracting unsigned sizes would wrap around instead of going
    // negative.
    L.CustomSort([](TStringList* List, int I1, int I2) {
        return static_cast<int>(List->Get(I2).size()) - static_cast<int>(List->Get(I1).size());
    });
    EXPECT_EQ(Items(L), (std::vector<AnsiString>{"ccc", "bb", "a"}));
}

TEST(StringLists, SaveAndLoadThroughAFile) {
    const std::filesystem::path Folder = std::filesystem::temp_directory_path() / "quill-stringlists";
    std::filesystem::create_directories(Folder);
    const AnsiString Name = (Folder / "lines.txt").string();
    TStringList L;
    L.SetText("one\ntwo\n");
    L.SaveToFile(Name);
    // The lines came in with bare LF but are written with CR LF, since saving uses the same
    // joining as Text().
    EXPECT_EQ(LoadFileBytes(Name), "one\r\ntwo\r\n");
    TStringList Back;
    Back.LoadFromFile(Name);
    EXPECT_EQ(Items(Back), (std::vector<AnsiString>{"one", "two"}));
    EXPECT_THROW(Back.LoadFromFile((Folder / "missing.txt").string()), EFOpenError);
    std::filesystem::remove_all(Folder);
}

} // namespace
