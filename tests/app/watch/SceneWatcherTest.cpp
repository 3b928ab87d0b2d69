#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

#include "app/SceneWatcher.h"
#include "engine/services/TempFolder.h"

namespace {

namespace fs = std::filesystem;

/// A levels folder whose files get a new modification time on every edit, a second apart, so
/// the tests do not depend on the file system's clock resolution.
class WatchedFolder {
public:
    WatchedFolder() { fs::create_directories(folder_.Path() / "prefabs"); }

    void Edit(const std::string& file, const std::string& text) {
        folder_.Write(file, text);
        stamp_ += std::chrono::seconds(1);
        fs::last_write_time(folder_.Path() / file, stamp_);
    }
    void Remove(const std::string& file) { fs::remove(folder_.Path() / file); }
    const fs::path& Path() const { return folder_.Path(); }

private:
    TempFolder folder_;
    fs::file_time_type stamp_ = fs::file_time_type::clock::now();
};

/// What Poll answered at each time, in order.
std::vector<bool> PollAt(app::SceneWatcher& watcher, const std::vector<double>& times) {
    std::vector<bool> answers;
    for (double time : times) answers.push_back(watcher.Poll(time));
    return answers;
}

TEST(SceneWatcherTest, AChangeIsReportedOnceAfterItSettles) {
    WatchedFolder levels;
    levels.Edit("1.json", "{}");
    levels.Edit("prefabs/hud.json", "{}");
    app::SceneWatcher watcher(levels.Path(), {0.25, 0.5});
    watcher.Watch({"1.json", "prefabs/hud.json"});
    EXPECT_FALSE(watcher.Poll(0.0));

    levels.Edit("prefabs/hud.json", "{ }");
    // 0.125: too soon to look; 0.25: seen, settling; 0.5: not settled yet; 0.75: reported;
    // then quiet.
    EXPECT_EQ(PollAt(watcher, {0.125, 0.25, 0.5, 0.75, 1.0, 5.0}),
              (std::vector<bool>{false, false, false, true, false, false}));

    // A save in several writes: each write starts the wait afresh.
    levels.Edit("1.json", "{\"format\"");
    EXPECT_EQ(PollAt(watcher, {6.0, 6.25}), (std::vector<bool>{false, false}));
    levels.Edit("1.json", "{\"format\": 1}");
    EXPECT_EQ(PollAt(watcher, {6.5, 6.75, 7.0}), (std::vector<bool>{false, false, true}));
}

TEST(SceneWatcherTest, FilesThatAppearOrDisappearCountOthersDoNot) {
    WatchedFolder levels;
    levels.Edit("1.json", "{}");
    levels.Edit("2.json", "{}");
    app::SceneWatcher watcher(levels.Path(), {0.0, 0.0});
    // A missing include is watched too: creating it may be the fix.
    watcher.Watch({"1.json", "prefabs/missing.json", "../outside.json", "/etc/hostname"});
    EXPECT_EQ(watcher.Files(), (std::vector<std::string>{"1.json", "prefabs/missing.json"}));

    levels.Edit("2.json", "{ }");  // not watched
    EXPECT_EQ(PollAt(watcher, {1, 2}), (std::vector<bool>{false, false}));
    levels.Edit("prefabs/missing.json", "{}");
    EXPECT_EQ(PollAt(watcher, {3, 4}), (std::vector<bool>{false, true}));
    levels.Remove("1.json");
    EXPECT_EQ(PollAt(watcher, {5, 6}), (std::vector<bool>{false, true}));

    // Add keeps what it already watches as it was: the change to 1.json is still seen.
    levels.Edit("1.json", "{}");
    watcher.Add({"1.json", "2.json"});
    EXPECT_EQ(PollAt(watcher, {7, 8}), (std::vector<bool>{false, true}));
}

}  // namespace
