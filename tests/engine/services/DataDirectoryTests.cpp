/*
 * Tests where the data directory is placed, which file names it accepts, and what its reads,
 * writes and appends leave on disk when they succeed or fail. Most tests work in a temporary
 * folder and compare exact file contents or folder listings, so stray files count as failures too.
 * Two scoped helpers change process-wide state, environment variables and the file size limit, and
 * undo it when they go out of scope.
 */
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <cstdlib>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "TempFolder.h"
#include "engine/services/DataDirectory.h"

namespace {

using engine::DataDirectory;
namespace fs = std::filesystem;

// Sets (or unsets, with nullopt) an environment variable and puts the old value back at the end.
class ScopedEnv {
public:
    ScopedEnv(const char* name, std::optional<std::string> value) : name_(name) {
        // The old value is copied into a string first, since setenv may invalidate the pointer
        // getenv returned.
        if (const char* old = std::getenv(name)) old_ = old;
        if (value) {
            setenv(name, value->c_str(), 1);
        } else {
            unsetenv(name);
        }
    }
    ~ScopedEnv() {
        // A variable that was unset goes back to unset, which is not the same as being set to an
        // empty string.
        if (old_) {
            setenv(name_, old_->c_str(), 1);
        } else {
            unsetenv(name_);
        }
    }
    ScopedEnv(const ScopedEnv&) = delete;
    ScopedEnv& operator=(const ScopedEnv&) = delete;

private:
    // The pointer is kept, not the text, so the name must outlive this object; a string literal
    // does.
    const char* name_;
    std::optional<std::string> old_;
};

// Files in `folder`, by name, sorted.
std::vector<std::string> Listing(const fs::path& folder) {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder)) {
        names.push_back(entry.path().filename().string());
    }
    // directory_iterator promises no order, so comparisons with a fixed list need the sort.
    std::sort(names.begin(), names.end());
    return names;
}

TEST(DataDirectoryTest, ResolutionOrder) {
    struct Case {
        const char* Label;
        std::string Explicit;
        std::optional<std::string> OwnVariable;
        std::optional<std::string> Xdg;
        std::string Expected;
    };
    // Going down the rows, the higher-ranked sources drop out one by one. An explicit path or the
    // own variable is the whole folder, while XDG and home get "ostrevant" added below them. In
    // the last row "/a/./b/../c" loses the "." and the "b/.." pair and becomes "/a/c".
    const Case cases[] = {
        {"explicit first", "/e/dir", "/own", "/xdg", "/e/dir"},
        {"own variable next", "", "/own", "/xdg", "/own"},
        {"then XDG", "", std::nullopt, "/xdg", "/xdg/ostrevant"},
        {"empty own variable is unset", "", "", "/xdg", "/xdg/ostrevant"},
        {"then home", "", std::nullopt, std::nullopt, "/home/player/.local/share/ostrevant"},
        {"empty XDG is unset", "", std::nullopt, "", "/home/player/.local/share/ostrevant"},
        {"relative XDG is unset", "", std::nullopt, "rel", "/home/player/.local/share/ostrevant"},
        {"result is normalised", "/a/./b/../c", std::nullopt, std::nullopt, "/a/c"},
    };
    ScopedEnv home("HOME", "/home/player");
    for (const Case& test : cases) {
        SCOPED_TRACE(test.Label);
        // Both live for one pass of the loop, so no row sees the variables of the row before it.
        ScopedEnv own("OSTREVANT_DATA_DIR", test.OwnVariable);
        ScopedEnv xdg("XDG_DATA_HOME", test.Xdg);
        EXPECT_EQ(DataDirectory::Resolve(test.Explicit), fs::path(test.Expected));
    }
    // A relative explicit path is anchored at the working folder.
    EXPECT_EQ(DataDirectory::Resolve("saves"), fs::current_path() / "saves");
}

TEST(DataDirectoryTest, UnsafeNamesAreRefusedEverywhere) {
    TempFolder temp;
    // This folder does not exist yet, so a refused name has to be turned away before a write
    // creates its parent folder.
    DataDirectory data(temp.Path() / "data");
    // The length 3 keeps the NUL inside the name; from the bare literal the string would end at
    // "a", which is an acceptable name.
    const std::string unsafe[] = {
        "", ".", "..", "../escape", "a/b", "/tmp/abs", "x/..", std::string("a\0b", 3), "sub/"};
    for (const std::string& name : unsafe) {
        SCOPED_TRACE(testing::Message() << "name \"" << name << "\"");
        EXPECT_FALSE(DataDirectory::IsSafeName(name));
        EXPECT_FALSE(data.ChildPath(name));
        std::string error;
        EXPECT_FALSE(data.WriteFileAtomic(name, "x", &error));
        EXPECT_NE(error, "");
        EXPECT_FALSE(data.AppendToFile(name, "x"));
        EXPECT_FALSE(data.Subfolder(name));
        std::string contents;
        EXPECT_EQ(data.ReadFile(name, contents), DataDirectory::ReadStatus::Failed);
    }
    EXPECT_EQ(Listing(temp.Path()), std::vector<std::string>{})
        << "nothing may be created, not even the folder itself";

    // Dots are refused when they make up the whole name, as "." or "..", not when they merely lead
    // or sit inside a longer one.
    for (const char* name : {"prefs.json", ".hidden", "..dots", "a..b", "with space"}) {
        EXPECT_TRUE(DataDirectory::IsSafeName(name)) << name;
        EXPECT_EQ(data.ChildPath(name), data.Root() / name);
    }
}

TEST(DataDirectoryTest, WritesCreateTheFolderAndLeaveNoTemporaries) {
    TempFolder temp;
    DataDirectory data(temp.Path() / "deep" / "data");
    ASSERT_TRUE(data.WriteFileAtomic("save.txt", "first"));
    // The second write replaces the whole file, whereas the appends below add up.
    ASSERT_TRUE(data.WriteFileAtomic("save.txt", "second"));
    ASSERT_TRUE(data.AppendToFile("log.txt", "a\n"));
    ASSERT_TRUE(data.AppendToFile("log.txt", "b\n"));
    EXPECT_EQ(temp.Read("deep/data/save.txt"), "second");
    EXPECT_EQ(temp.Read("deep/data/log.txt"), "a\nb\n");
    // The exact listing would show any temporary file the two atomic writes had left behind.
    EXPECT_EQ(Listing(data.Root()), (std::vector<std::string>{"log.txt", "save.txt"}));

    std::string contents;
    EXPECT_EQ(data.ReadFile("save.txt", contents), DataDirectory::ReadStatus::Read);
    EXPECT_EQ(contents, "second");
    // Missing means there is no such entry; something that exists but cannot be read as a file,
    // like the folder "shots" below, is Failed and comes with an error text.
    EXPECT_EQ(data.ReadFile("absent.txt", contents), DataDirectory::ReadStatus::Missing);

    std::optional<DataDirectory> shots = data.Subfolder("shots");
    ASSERT_TRUE(shots);
    ASSERT_TRUE(shots->WriteFileAtomic("1.png", "png"));
    EXPECT_EQ(temp.Read("deep/data/shots/1.png"), "png");
    std::string error;
    EXPECT_EQ(data.ReadFile("shots", contents, &error), DataDirectory::ReadStatus::Failed);
    EXPECT_NE(error, "");
}

// Caps the size of files this process may write, the way a full disk would stop it.
class ScopedFileSizeLimit {
public:
    // The limit covers every file the whole process writes, so keep an instance's scope down to
    // the write under test.
    explicit ScopedFileSizeLimit(rlim_t bytes) {
        getrlimit(RLIMIT_FSIZE, &old_);
        oldHandler_ = std::signal(SIGXFSZ, SIG_IGN);  // fail the write instead of killing us
        rlimit limit = old_;
        // Just the soft limit is lowered. The hard limit stays, which lets an unprivileged process
        // raise the soft one again in the destructor.
        limit.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &limit);
    }
    ~ScopedFileSizeLimit() {
        // The limit is lifted before the signal handler returns, so no oversized write can meet
        // the default action, which ends the process.
        setrlimit(RLIMIT_FSIZE, &old_);
        std::signal(SIGXFSZ, oldHandler_);
    }
    ScopedFileSizeLimit(const ScopedFileSizeLimit&) = delete;
    ScopedFileSizeLimit& operator=(const ScopedFileSizeLimit&) = delete;

private:
    rlimit old_{};
    void (*oldHandler_)(int) = nullptr;
};

TEST(DataDirectoryTest, FailedWriteKeepsTheOldFile) {
    struct Case {
        const char* Label;
        std::function<bool(const DataDirectory&, std::string*)> WriteUnderFault;
        bool NeedsUnprivileged;  // root writes into read-only folders anyway
    };
    // 64 KiB is far above the 1024-byte cap, so the write breaks off partway, while the 12 bytes
    // of "old contents" are written before the cap applies.
    const std::string big(64 * 1024, 'n');
    const Case cases[] = {
        {"disk full",
         [&big](const DataDirectory& data, std::string* error) {
             ScopedFileSizeLimit limit(1024);
             return data.WriteFileAtomic("save.txt", big, error);
         },
         false},
        {"read-only folder",
         [&big](const DataDirectory& data, std::string* error) {
             // Without write permission on the folder no entry can be created, renamed or removed
             // in it, though save.txt can still be read.
             fs::permissions(data.Root(), fs::perms::owner_read | fs::perms::owner_exec);
             bool written = data.WriteFileAtomic("save.txt", big, error);
             // Restored before returning, because emptying the folder later needs write permission
             // on it.
             fs::permissions(data.Root(), fs::perms::owner_all);
             return written;
         },
         true},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.Label);
        if (test.NeedsUnprivileged && geteuid() == 0) continue;
        TempFolder temp;
        DataDirectory data(temp.Path());
        ASSERT_TRUE(data.WriteFileAtomic("save.txt", "old contents"));
        std::string error;
        EXPECT_FALSE(test.WriteUnderFault(data, &error));
        EXPECT_NE(error, "");
        EXPECT_EQ(temp.Read("save.txt"), "old contents");
        // The failed attempt may not leave a half-written temporary file beside the old one
        // either.
        EXPECT_EQ(Listing(temp.Path()), std::vector<std::string>{"save.txt"});
    }
}

TEST(DataDirectoryTest, AnAppendIsAWholeLineOrNothing) {
    TempFolder temp;
    DataDirectory data(temp.Path());
    ASSERT_TRUE(data.AppendToFile("log.jsonl", "{\"n\": 1}\n"));
    std::string error;
    {
        // The disk fills up 20 bytes into a 100-byte line.
        ScopedFileSizeLimit limit(temp.Read("log.jsonl").size() + 20);
        // The log holds 9 bytes, so the cap is 29 and the full line would bring it to 109.
        EXPECT_FALSE(data.AppendToFile("log.jsonl", std::string(99, 'x') + "\n", &error));
    }
    EXPECT_NE(error, "");
    // The 20 bytes that did fit have to be taken back, or the next append would continue a broken
    // line.
    EXPECT_EQ(temp.Read("log.jsonl"), "{\"n\": 1}\n");
    ASSERT_TRUE(data.AppendToFile("log.jsonl", "{\"n\": 2}\n"));
    EXPECT_EQ(temp.Read("log.jsonl"), "{\"n\": 1}\n{\"n\": 2}\n");
}

TEST(DataDirectoryTest, AnAppendAfterATornLineStartsANewOne) {
    TempFolder temp;
    temp.Write("log.jsonl", "{\"n\": 1}\n{\"n\": 2, \"cut");  // a crash mid-line
    DataDirectory data(temp.Path());
    ASSERT_TRUE(data.AppendToFile("log.jsonl", "{\"n\": 3}\n"));
    // The torn piece stays but is closed with a newline first, so it spoils one line and the new
    // entry can still be parsed.
    EXPECT_EQ(temp.Read("log.jsonl"), "{\"n\": 1}\n{\"n\": 2, \"cut\n{\"n\": 3}\n");
}

TEST(DataDirectoryTest, FolderThatCannotBeMadeIsReported) {
    TempFolder temp;
    temp.Write("blocker", "a file where a folder should be");
    // A regular file stands in the middle of the path, so no folder can be made below it.
    DataDirectory data(temp.Path() / "blocker" / "data");
    std::string error;
    EXPECT_FALSE(data.Ensure(&error));
    EXPECT_NE(error.find("blocker"), std::string::npos) << error;
    EXPECT_FALSE(data.WriteFileAtomic("save.txt", "x", &error));
    EXPECT_FALSE(data.AppendToFile("log.txt", "x", &error));
    std::string contents;
    // A blocked path is Failed, not Missing, so a caller can tell it from a file that was never
    // written.
    EXPECT_EQ(data.ReadFile("save.txt", contents, &error), DataDirectory::ReadStatus::Failed);
    EXPECT_EQ(temp.Read("blocker"), "a file where a folder should be");
}

}  // namespace
