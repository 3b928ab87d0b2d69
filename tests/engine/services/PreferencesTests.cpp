/*
 * Tests integer preferences kept as one JSON object in prefs.json of a data directory. Most tests
 * write through one instance and read through a fresh one, which shows what reached the disk and
 * not just what is held in memory. Others cover damaged files, failed writes, and several
 * instances or processes sharing a folder.
 */
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <climits>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "LogCapture.h"
#include "TempFolder.h"
#include "engine/services/Preferences.h"

namespace {

using engine::DataDirectory;
using engine::LogLevel;
using engine::Preferences;

TEST(PreferencesTest, ValuesSurviveIntoANewInstance) {
    TempFolder temp;
    DataDirectory data(temp.Path() / "data");
    {
        Preferences prefs(data);
        EXPECT_EQ(prefs.GetInt("Level", 1), 1);
        EXPECT_FALSE(prefs.HasKey("Level"));
        EXPECT_TRUE(prefs.SetInt("Level", 7));
        EXPECT_TRUE(prefs.SetInt("Coins", INT_MIN));
        EXPECT_TRUE(prefs.SetInt("Best", INT_MAX));
        // Quotes, non-ASCII letters and the empty key below must all survive the trip through
        // JSON.
        EXPECT_TRUE(prefs.SetInt("Färg \"kleur\"", -3));
        EXPECT_TRUE(prefs.SetInt("", 9));
        EXPECT_TRUE(prefs.SetInt("Gone", 5));
        EXPECT_TRUE(prefs.DeleteKey("Gone"));
        // Deleting a key that is absent counts as success.
        EXPECT_TRUE(prefs.DeleteKey("NeverThere"));
        EXPECT_EQ(prefs.GetInt("Level"), 7);
    }
    Preferences reopened(data);
    EXPECT_EQ(reopened.GetInt("Level"), 7);
    EXPECT_EQ(reopened.GetInt("Coins"), INT_MIN);
    EXPECT_EQ(reopened.GetInt("Best"), INT_MAX);
    EXPECT_EQ(reopened.GetInt("Färg \"kleur\""), -3);
    EXPECT_EQ(reopened.GetInt(""), 9);
    EXPECT_FALSE(reopened.HasKey("Gone"));

    EXPECT_TRUE(reopened.DeleteAll());
    EXPECT_FALSE(Preferences(data).HasKey("Level"));
    // Clearing leaves a file with an empty object rather than removing it.
    EXPECT_EQ(nlohmann::json::parse(temp.Read("data/prefs.json")), nlohmann::json::object());
}

TEST(PreferencesTest, OnlyThirtyTwoBitIntegersAreRead) {
    TempFolder temp;
    // tooBig and tooSmall lie one step beyond INT_MAX and INT_MIN. 3.0 parses as a float, so it is
    // skipped although its value is whole.
    temp.Write("prefs.json", R"({"int": 5, "min": -2147483648, "max": 2147483647,
        "tooBig": 2147483648, "tooSmall": -2147483649, "float": 1.5, "wholeFloat": 3.0,
        "text": "7", "bool": true, "null": null, "list": [1], "object": {"a": 1}})");
    Preferences prefs{DataDirectory(temp.Path())};
    EXPECT_EQ(prefs.GetInt("int"), 5);
    EXPECT_EQ(prefs.GetInt("min"), INT_MIN);
    EXPECT_EQ(prefs.GetInt("max"), INT_MAX);
    for (const char* skipped :
         {"tooBig", "tooSmall", "float", "wholeFloat", "text", "bool", "null", "list", "object"}) {
        EXPECT_FALSE(prefs.HasKey(skipped)) << skipped;
        EXPECT_EQ(prefs.GetInt(skipped, -1), -1) << skipped;
    }
}

TEST(PreferencesTest, UnreadableFileIsKeptAsideNotOverwritten) {
    // "[1, 2, 3]" and "42" are valid JSON but not objects, so they count as unreadable too. The
    // last entry gives its length because it contains a NUL.
    const std::string badFiles[] = {
        "not json at all", "{\"Level\": 3", "[1, 2, 3]", "42", "", std::string("\xff\xfe\0{", 4)};
    for (const std::string& bad : badFiles) {
        SCOPED_TRACE(testing::Message() << "contents \"" << bad << "\"");
        TempFolder temp;
        temp.Write("prefs.json", bad);
        // Takes the first backup name, so the damaged file has to go to corrupt-2 and leave this
        // one alone.
        temp.Write("prefs.json.corrupt-1", "kept earlier");
        LogCapture log;
        {
            // Reading alone leaves the file as it is.
            Preferences prefs{DataDirectory(temp.Path())};
            EXPECT_FALSE(prefs.HasKey("Level"));
        }
        EXPECT_EQ(temp.Read("prefs.json"), bad);

        Preferences prefs{DataDirectory(temp.Path())};
        EXPECT_EQ(prefs.GetInt("Level", 1), 1);
        // The first change is what moves the damaged file aside and starts a new one.
        ASSERT_TRUE(prefs.SetInt("Level", 2));
        EXPECT_EQ(temp.Read("prefs.json.corrupt-1"), "kept earlier");
        EXPECT_EQ(temp.Read("prefs.json.corrupt-2"), bad);
        EXPECT_EQ(Preferences(DataDirectory(temp.Path())).GetInt("Level"), 2);
        EXPECT_GE(log.Count(LogLevel::Warning), 1);
    }
}

TEST(PreferencesTest, FolderInPlaceOfTheFileIsKeptAside) {
    TempFolder temp;
    // A folder of that name blocks the file just as damaged contents do, and moves aside with
    // everything in it.
    std::filesystem::create_directory(temp.Path() / "prefs.json");
    temp.Write("prefs.json/inside.txt", "keep me");
    LogCapture log;
    Preferences prefs{DataDirectory(temp.Path())};
    ASSERT_TRUE(prefs.SetInt("Level", 4));
    EXPECT_EQ(temp.Read("prefs.json.corrupt-1/inside.txt"), "keep me");
    EXPECT_EQ(Preferences(DataDirectory(temp.Path())).GetInt("Level"), 4);
}

TEST(PreferencesTest, FailedWriteIsReportedAndTheValueStillHolds) {
    TempFolder temp;
    temp.Write("blocker", "a file where the data folder should be");
    DataDirectory data(temp.Path() / "blocker" / "data");
    LogCapture log;
    Preferences prefs(data);
    // False reports the failed save alone; the new value is still kept in memory.
    EXPECT_FALSE(prefs.SetInt("Level", 3));
    EXPECT_EQ(prefs.GetInt("Level"), 3);
    EXPECT_EQ(log.Count(LogLevel::Error), 1);

    // Once the folder can be made, the next change writes everything held so far.
    std::filesystem::remove(temp.Path() / "blocker");
    EXPECT_TRUE(prefs.SetInt("Coins", 10));
    Preferences reopened(data);
    EXPECT_EQ(reopened.GetInt("Level"), 3);
    EXPECT_EQ(reopened.GetInt("Coins"), 10);
}

TEST(PreferencesTest, TwoWritersOfOneFolderKeepEachOthersKeys) {
    TempFolder temp;
    DataDirectory data(temp.Path());
    Preferences first(data);
    Preferences second(data);  // read before `first` wrote anything
    ASSERT_TRUE(first.SetInt("A", 1));
    // The second instance was loaded while the folder was empty, so it must pick up A from disk
    // before writing B, or A would be lost.
    ASSERT_TRUE(second.SetInt("B", 2));
    ASSERT_TRUE(first.DeleteKey("A"));
    // Writing C may not bring A back, and has to keep the B that the other instance wrote.
    ASSERT_TRUE(first.SetInt("C", 3));
    Preferences reopened(data);
    EXPECT_FALSE(reopened.HasKey("A"));
    EXPECT_EQ(reopened.GetInt("B"), 2);
    EXPECT_EQ(reopened.GetInt("C"), 3);
    // A write brings in what the others wrote.
    EXPECT_EQ(first.GetInt("B"), 2);
}

TEST(PreferencesTest, ProcessesWritingOneFolderAtOnceLoseNothing) {
    constexpr int kWriters = 4;
    constexpr int kKeysEach = 30;  // every write waits for the disk: kept small
    TempFolder temp;
    DataDirectory data(temp.Path());
    std::vector<pid_t> children;
    for (int writer = 0; writer < kWriters; ++writer) {
        // Forking gives real separate processes, so nothing held in memory can coordinate the
        // writers; each child opens its own Preferences.
        pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            Preferences prefs(data);
            bool allWritten = true;
            for (int key = 0; key < kKeysEach; ++key) {
                // SetInt stands to the left of && so that it still runs after an earlier key has
                // failed.
                allWritten =
                    prefs.SetInt(std::to_string(writer) + "-" + std::to_string(key), key) &&
                    allWritten;
            }
            // _exit keeps the child from running on into the parent's part of the test and from
            // flushing output buffers copied by the fork.
            _exit(allWritten ? 0 : 1);
        }
        children.push_back(child);
    }
    for (pid_t child : children) {
        int status = 0;
        // All children are waited for before the file is read, so the count below sees its final
        // state.
        ASSERT_EQ(waitpid(child, &status, 0), child);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    }
    nlohmann::json file = nlohmann::json::parse(temp.Read("prefs.json"));
    // Keys are unique per writer, as in "0-0" to "3-29", so 4 times 30 must give 120; one write
    // overwriting another's would leave fewer.
    EXPECT_EQ(file.size(), static_cast<std::size_t>(kWriters * kKeysEach));
    Preferences reopened(data);
    EXPECT_EQ(reopened.GetInt("3-29", -1), 29);
}

TEST(PreferencesTest, KeyThatIsNotUtf8IsRefused) {
    TempFolder temp;
    LogCapture log;
    Preferences prefs{DataDirectory(temp.Path())};
    EXPECT_FALSE(prefs.SetInt("bad\xff", 1));
    // Unlike a value whose save failed, a refused key is not held in memory either.
    EXPECT_FALSE(prefs.HasKey("bad\xff"));
    EXPECT_EQ(log.Count(LogLevel::Error), 1);
    EXPECT_TRUE(prefs.SetInt("good", 1));  // and the file is still writable
}

TEST(PreferencesTest, SharedFollowsTheCurrentDataDirectory) {
    TempFolder first;
    TempFolder second;
    const DataDirectory previous = DataDirectory::Current();
    DataDirectory::SetCurrent(DataDirectory(first.Path()));
    // The reference stays valid across directory changes: Shared() returns the same object and
    // switches its contents to the current folder.
    Preferences& shared = Preferences::Shared();
    shared.SetInt("Level", 5);

    DataDirectory::SetCurrent(DataDirectory(second.Path()));
    EXPECT_FALSE(Preferences::Shared().HasKey("Level"));
    EXPECT_EQ(&Preferences::Shared(), &shared);

    DataDirectory::SetCurrent(DataDirectory(first.Path()));
    // Back in the first folder the 5 is found again, so the switch away neither lost it nor
    // carried it into the second.
    EXPECT_EQ(Preferences::Shared().GetInt("Level"), 5);
    DataDirectory::SetCurrent(previous);
}

}  // namespace
