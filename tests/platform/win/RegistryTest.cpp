// The registry under a test key of HKEY_CURRENT_USER (removed afterwards): typed round trips, the errors of
// missing or mistyped values, relative and absolute paths, enumeration and deleting whole trees.
#include "platform/win/Registry.h"

#include "platform/core/StringLists.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <string>
#include <vector>

namespace {

// Works on a real key below HKEY_CURRENT_USER through one TRegistry that the fixture opens before
// each test and closes after it. Values are written and read back, and errors are compared by
// message text. Opening a key moves the object to it, so later relative names depend on the last
// successful open; the tests go back by an absolute path before they continue. A second TRegistry
// does the cleaning, so the one under test has no part in it.
const AnsiString kTestKey = "Software\\QuillverseTests\\Registry";

class RegistryTest : public ::testing::Test {
protected:
    void SetUp() override {
        TRegistry Cleaner;
        // Removes what an interrupted run may have left. The result is ignored, since normally
        // there is nothing to delete.
        Cleaner.DeleteKey(kTestKey);
        ASSERT_TRUE(Reg.OpenKey(kTestKey, true));
    }
    void TearDown() override {
        // The key is let go before its tree is deleted from one level higher, which leaves no
        // empty parent behind.
        Reg.CloseKey();
        TRegistry Cleaner;
        Cleaner.DeleteKey("Software\\QuillverseTests");
        EXPECT_FALSE(Cleaner.KeyExists("Software\\QuillverseTests"));
    }

    // Runs an action on the fixture's Reg and turns its error into text. Being a plain function
    // pointer, it takes lambdas without captures. Other exception types pass through and fail the
    // test.
    std::string ErrorOf(void (*Action)(TRegistry&)) {
        try {
            Action(Reg);
        } catch (const ERegistryException& E) {
            return E.Message();
        }
        return "no exception";
    }

    // The order in which the registry lists names is not part of the test, so lists are sorted
    // before comparing.
    static std::vector<AnsiString> Sorted(TStrings& Strings) {
        std::vector<AnsiString> Result;
        for (int I = 0; I < Strings.Count(); ++I)
            Result.push_back(Strings.Strings(I));
        std::sort(Result.begin(), Result.end());
        return Result;
    }

    TRegistry Reg;
};

TEST_F(RegistryTest, ValuesRoundTrip) {
    // The registry's DWORD has no sign, so -1 and INT_MIN show that the bits come back as the same
    // int.
    for (int Value : {0, -1, 42, INT_MAX, INT_MIN}) {
        Reg.WriteInteger("Number", Value);
        EXPECT_EQ(Reg.ReadInteger("Number"), Value);
    }
    for (const AnsiString& Value : {AnsiString(""), AnsiString("text"), AnsiString("\xC0\xE1\xE2 cp1251")}) {
        Reg.WriteString("Text", Value);
        EXPECT_EQ(Reg.ReadString("Text"), Value);
    }
    for (bool Value : {true, false}) {
        Reg.WriteBool("Flag", Value);
        EXPECT_EQ(Reg.ReadBool("Flag"), Value);
    }
    EXPECT_TRUE(Reg.ValueExists("Flag"));
    EXPECT_TRUE(Reg.DeleteValue("Flag"));
    EXPECT_FALSE(Reg.ValueExists("Flag"));
    // Deleting a value that is already gone answers false and does not throw.
    EXPECT_FALSE(Reg.DeleteValue("Flag"));
}

TEST_F(RegistryTest, MissingAndMistypedValuesRaiseTheirMessages) {
    Reg.WriteString("Text", "abc");
    Reg.WriteInteger("Number", 7);
    EXPECT_EQ(ErrorOf([](TRegistry& R) { R.ReadInteger("Missing"); }), "Failed to get data for 'Missing'");
    EXPECT_EQ(ErrorOf([](TRegistry& R) { R.ReadBool("Missing"); }), "Failed to get data for 'Missing'");
    EXPECT_EQ(ErrorOf([](TRegistry& R) { R.ReadInteger("Text"); }), "Invalid data type for 'Text'");
    EXPECT_EQ(ErrorOf([](TRegistry& R) { R.ReadString("Number"); }), "Invalid data type for 'Number'");
    EXPECT_EQ(Reg.ReadString("Missing"), "") << "a missing string reads as empty";

    // A second object with read access, so that Reg keeps its own right to write. ErrorOf acts on
    // Reg, hence the try block written out below.
    TRegistry ReadOnly;
    ASSERT_TRUE(ReadOnly.OpenKeyReadOnly(kTestKey));
    EXPECT_EQ(ReadOnly.Access(), static_cast<REGSAM>(KEY_READ));
    EXPECT_EQ(ReadOnly.ReadString("Text"), "abc");
    try {
        ReadOnly.WriteString("Text", "changed");
        ADD_FAILURE() << "no exception";
    } catch (const ERegistryException& E) {
        EXPECT_EQ(E.Message(), "Failed to set data for 'Text'");
    }
}

TEST_F(RegistryTest, StringsStoredWithoutATerminatorReadToTheirEnd) {
    const char Data[] = {'a', 'b', 'c'};
    // Written through the API with a size of 3, so no terminator is stored, a form that
    // WriteString need not produce.
    ASSERT_EQ(::RegSetValueExA(Reg.CurrentKey(), "Raw", 0, REG_SZ, reinterpret_cast<const BYTE*>(Data), 3),
              ERROR_SUCCESS);
    EXPECT_EQ(Reg.ReadString("Raw"), "abc");
    const char WithZero[] = {'a', 0, 'c'};
    ASSERT_EQ(::RegSetValueExA(Reg.CurrentKey(), "Raw", 0, REG_SZ, reinterpret_cast<const BYTE*>(WithZero), 3),
              ERROR_SUCCESS);
    // The text ends at the first zero, though three bytes are stored.
    EXPECT_EQ(Reg.ReadString("Raw"), "a");
}

TEST_F(RegistryTest, PathsAreRelativeToTheOpenKeyUnlessTheyStartWithABackslash) {
    EXPECT_EQ(Reg.CurrentPath(), kTestKey);
    ASSERT_TRUE(Reg.OpenKey("Child\\Grandchild", true));
    EXPECT_EQ(Reg.CurrentPath(), kTestKey + "\\Child\\Grandchild");
    Reg.WriteInteger("Depth", 2);

    EXPECT_FALSE(Reg.OpenKey("Missing", false));
    EXPECT_EQ(Reg.CurrentPath(), kTestKey + "\\Child\\Grandchild") << "a failed open keeps the current key";
    EXPECT_EQ(Reg.ReadInteger("Depth"), 2);

    // The leading backslash leads back from the grandchild to the test key. Without it the path
    // would be looked up below the current key.
    ASSERT_TRUE(Reg.OpenKey("\\" + kTestKey, false));
    EXPECT_EQ(Reg.CurrentPath(), kTestKey);
    EXPECT_TRUE(Reg.KeyExists("Child\\Grandchild"));
    EXPECT_TRUE(Reg.KeyExists("\\" + kTestKey + "\\Child"));
    // Looked up directly below the test key, which holds Child; names deeper down are not searched
    // for.
    EXPECT_FALSE(Reg.KeyExists("Grandchild"));

    Reg.CloseKey();
    EXPECT_EQ(Reg.CurrentKey(), nullptr);
    EXPECT_EQ(Reg.CurrentPath(), "");
    EXPECT_TRUE(Reg.KeyExists(kTestKey)) << "without an open key paths start at the root";
}

TEST_F(RegistryTest, NamesAreListedAndTreesDeletedWhole) {
    Reg.WriteString("One", "1");
    Reg.WriteInteger("Two", 2);
    // One call creates the three missing levels. The path is absolute, as is the next, because
    // each open moves the current key.
    ASSERT_TRUE(Reg.OpenKey("\\" + kTestKey + "\\A\\Deep\\Deeper", true));
    ASSERT_TRUE(Reg.OpenKey("\\" + kTestKey + "\\B", true));
    ASSERT_TRUE(Reg.OpenKey("\\" + kTestKey, false));

    TStringList Names;
    // An entry from before, which must be gone afterwards: the lists are replaced, not added to.
    Names.Add("stale");
    Reg.GetKeyNames(&Names);
    EXPECT_EQ(Sorted(Names), (std::vector<AnsiString>{"A", "B"}));
    Reg.GetValueNames(&Names);
    EXPECT_EQ(Sorted(Names), (std::vector<AnsiString>{"One", "Two"}));

    // A still contains Deep\Deeper, so this succeeds only if subkeys are deleted along with it.
    EXPECT_TRUE(Reg.DeleteKey("A"));
    EXPECT_FALSE(Reg.KeyExists("A"));
    EXPECT_TRUE(Reg.KeyExists("B"));
    EXPECT_FALSE(Reg.DeleteKey("A"));
}

} // namespace
