/*
 * Reads files through DiskFileAccess from a real temporary folder tree and checks which paths it
 * serves, refuses or reports as missing. Exists answers false for anything that cannot be read as
 * a file under the root, while the reading calls throw a FileAccessError whose kind tells the
 * cases apart. The fixture builds the tree anew for each test, and the tests differ mainly in the
 * path they ask for.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "engine/platform/DiskFileAccess.h"
#include "engine/services/TempFolder.h"

namespace {

namespace fs = std::filesystem;
using engine::DiskFileAccess;
using engine::FileAccessError;
using engine::FileErrorKind;

/// levels/ with files, a folder, and links that stay inside or lead out; outside/ and
/// levels-2/ (a sibling whose name starts like the root) beside it.
class FileAccessTest : public ::testing::Test {
protected:
    FileAccessTest() {
        const fs::path& base = folder_.Path();
        fs::create_directories(base / "levels" / "sub");
        fs::create_directories(base / "outside");
        fs::create_directories(base / "levels-2");
        folder_.Write("levels/a.json", "inside");
        folder_.Write("levels/sub/b.json", "nested");
        folder_.Write("outside/secret.json", "hidden-content");
        folder_.Write("levels-2/near.json", "near");
        fs::create_symlink("a.json", base / "levels" / "alias.json");
        fs::create_symlink("sub", base / "levels" / "subalias");
        // A relative link target is resolved from the folder that holds the link, so this one
        // climbs from levels/ to its sibling outside/.
        fs::create_symlink("../outside/secret.json", base / "levels" / "linkout.json");
        fs::create_symlink("/etc/passwd", base / "levels" / "passwd.json");
        fs::create_symlink("../outside", base / "levels" / "outdir");
        // The resolved path begins with the same characters as the root, so a plain prefix
        // comparison without a separator would take levels-2 for a part of levels.
        fs::create_symlink("../levels-2/near.json", base / "levels" / "prefix.json");
        fs::create_symlink("gone.json", base / "levels" / "dangling.json");
    }

    // Must stay declared before files_, whose initializer uses its path. Both are built before the
    // constructor body runs, so files_ is given a root that does not exist until the body creates
    // levels/.
    TempFolder folder_;
    DiskFileAccess files_{folder_.Path() / "levels"};
};

TEST_F(FileAccessTest, ReadsFilesAndLinksThatStayInsideTheRoot) {
    const std::pair<const char*, const char*> cases[] = {
        {"a.json", "inside"},
        {"sub/b.json", "nested"},
        {"alias.json", "inside"},
        {"subalias/b.json", "nested"},
        {"./a.json", "inside"},
    };
    for (const auto& [path, contents] : cases) {
        SCOPED_TRACE(path);
        EXPECT_TRUE(files_.Exists(path));
        EXPECT_EQ(files_.ReadText(path), contents);
    }
}

// A check on the path's text alone lets every link here through: only the resolved path tells.
TEST_F(FileAccessTest, RefusesEveryPathThatLeadsOutsideTheRoot) {
    const char* cases[] = {"linkout.json", "passwd.json",    "outdir/secret.json",
                           "prefix.json",  "../outside/secret.json", "sub/../../outside/secret.json",
                           "/etc/passwd",  ""};
    for (const char* path : cases) {
        SCOPED_TRACE(path);
        EXPECT_FALSE(files_.Exists(path));
        try {
            files_.ReadBytes(path);
            // Reached only when the read did not throw, which would otherwise pass unnoticed.
            ADD_FAILURE() << "read " << path;
        } catch (const FileAccessError& error) {
            EXPECT_EQ(error.Kind(), FileErrorKind::Refused) << error.what();
            // The message must not quote what the link points to: neither the text of secret.json
            // nor a typical line of /etc/passwd.
            EXPECT_EQ(std::string(error.what()).find("hidden-content"), std::string::npos) << error.what();
            EXPECT_EQ(std::string(error.what()).find("root:"), std::string::npos) << error.what();
        }
    }
}

TEST_F(FileAccessTest, MissingAndUnreadableFilesSaySoByName) {
    struct Case {
        const char* path;
        FileErrorKind kind;
        const char* reason;
    };
    // The dangling link points to a name inside the root, so it counts as missing, not refused. A
    // path that goes on below a plain file is missing too, while a folder exists but cannot be
    // read as a file.
    const Case cases[] = {
        {"missing.json", FileErrorKind::Missing, "no such file"},
        {"dangling.json", FileErrorKind::Missing, "no such file"},
        {"a.json/x.json", FileErrorKind::Missing, "no such file"},
        {"sub", FileErrorKind::Unreadable, "is a folder"},
    };
    for (const Case& item : cases) {
        SCOPED_TRACE(item.path);
        EXPECT_FALSE(files_.Exists(item.path));
        try {
            files_.ReadBytes(item.path);
            ADD_FAILURE() << "read " << item.path;
        } catch (const FileAccessError& error) {
            EXPECT_EQ(error.Kind(), item.kind);
            EXPECT_EQ(std::string(error.what()),
                      files_.DisplayName(item.path) + ": " + error.Reason());
            EXPECT_NE(error.Reason().find(item.reason), std::string::npos) << error.Reason();
        }
    }
}

TEST_F(FileAccessTest, ARootThatIsALinkOrMissingIsHandled) {
    fs::create_symlink("levels", folder_.Path() / "linked-levels");
    DiskFileAccess linked(folder_.Path() / "linked-levels");
    // The file resolves to a path under levels/, not linked-levels/, so the root has to be
    // resolved as well before the two are compared.
    EXPECT_EQ(linked.ReadText("sub/b.json"), "nested");
    EXPECT_THROW(linked.ReadBytes("linkout.json"), FileAccessError);

    // Building the object on an absent root must not throw; the error comes with the read, as
    // Missing and not as Refused.
    DiskFileAccess none(folder_.Path() / "no-such-folder");
    EXPECT_FALSE(none.Exists("a.json"));
    try {
        none.ReadBytes("a.json");
        ADD_FAILURE();
    } catch (const FileAccessError& error) {
        EXPECT_EQ(error.Kind(), FileErrorKind::Missing);
    }
}

TEST(FileAccessNamesTest, DisplayNamesJoinTheRootAsGiven) {
    EXPECT_EQ(DiskFileAccess("levels").DisplayName("1.json"), "levels/1.json");
    EXPECT_EQ(DiskFileAccess("").DisplayName("1.json"), "1.json");
}

}  // namespace
