/*
 * Tests saving a picture as a PNG in the "Images" folder and the return of the win panel
 * afterwards. The fixture redirects the data folder to a scratch directory and loads a scene whose
 * win panel starts visible, so a test hides the panel, saves, and then looks at three results: the
 * files on disk, the log lines and the "Show" plays in the trace. Successful saves and failing
 * ones share these helpers. The failing ones run as one parameterised test, since each must end in
 * the same state.
 */
#include <gtest/gtest.h>

#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <regex>
#include <string>
#include <vector>

#include "engine/render/Png.h"
#include "engine/render/Texture2D.h"
#include "engine/services/DataDirectory.h"
#include "game/presentation/ScreenShotManager.h"
#include "game/presentation/UIManager.h"
#include "support/TestWorld.h"

namespace {

namespace fs = std::filesystem;
using game::ScreenShotManager;
using game::UIManager;
using testing_support::TestWorld;

/// The HUD's managers with a screenshot saver, an end panel holding the win panel (both shown,
/// as on the win screen), and the UI manager's settings given.
std::string Scene(const std::string& uiSettings) {
    // `uiSettings` continues the UIManager object, so it is either empty or starts with a comma as
    // kWinPanel does.
    return R"({"objects": [
      {"id": "ui", "components": [{"type": "UIManager")" + uiSettings + R"(}, {"type": "ScreenShotManager"}]},
      {"id": "end", "children": [
        {"id": "win", "components": [{"type": "Animator"}]} ]} ]})";
}

constexpr const char* kWinPanel =
    R"(, "GameEndParent": {"ref": "end"}, "YouWinUi": {"ref": "win", "component": "Animator"})";

/// A scratch data folder for one test; the previous folder comes back afterwards.
class ScreenShotTest : public ::testing::Test {
protected:
    // The current folder is copied into previous_ before the body replaces it, which lets the
    // destructor put it back before the scratch folder is deleted.
    ScreenShotTest() : previous_(engine::DataDirectory::Current()) {
        char pattern[] = "/tmp/ostrevant-screenshots-XXXXXX";
        folder = mkdtemp(pattern);
        engine::DataDirectory::SetCurrent(engine::DataDirectory(folder));
    }
    ~ScreenShotTest() override {
        engine::DataDirectory::SetCurrent(previous_);
        fs::remove_all(folder);
    }

    void Load(const std::string& uiSettings = kWinPanel) {
        world.Load(Scene(uiSettings));
        world.Step();
        // Drops what loading and the first frame recorded, so Logged and ShowsPlayed report only
        // what the test itself caused.
        world.ClearTrace();
    }
    ScreenShotManager& Saver() { return world.Get<ScreenShotManager>("ui"); }
    bool WinShown() { return world.Object("win").ActiveInHierarchy(); }
    std::vector<std::string> Files() {
        std::vector<std::string> names;
        // directory_iterator throws on a folder that does not exist, and "Images" is absent until
        // a save creates it. The names come back in no particular order.
        if (!fs::is_directory(folder / "Images")) return names;
        for (const auto& entry : fs::directory_iterator(folder / "Images"))
            names.push_back(entry.path().filename().string());
        return names;
    }
    std::vector<std::string> Logged() {
        std::vector<std::string> lines;
        for (const auto& entry : world.EntriesOf("log")) lines.push_back(entry["log"]);
        return lines;
    }
    std::vector<std::string> ShowsPlayed() {
        std::vector<std::string> shows;
        for (const auto& entry : world.EntriesOf("animation")) {
            if (entry["animation"] == "Show") shows.push_back(entry["object"]);
        }
        return shows;
    }
    /// A 3 x 2 picture with a red bottom-left pixel.
    static engine::Texture2D Picture() {
        engine::Texture2D picture(3, 2);
        picture.SetPixel(0, 0, {1, 0, 0, 1});
        return picture;
    }

    fs::path folder;
    TestWorld world{0.02f};

private:
    engine::DataDirectory previous_;
};

TEST(ScreenShotNameTest, IsThePrefixThenALowercaseGuidThenPng) {
    std::string first = ScreenShotManager::NewFileName();
    // The hex digits are grouped 8-4-4-4-12 and must be lowercase. regex_match needs the whole
    // name to fit, so extra characters at either end fail too.
    std::regex shape("Brindlemoor - Ostrevant[0-9a-f]{8}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{12}\\.png");
    EXPECT_TRUE(std::regex_match(first, shape)) << first;
    EXPECT_NE(first, ScreenShotManager::NewFileName());
}

TEST_F(ScreenShotTest, ASaveWritesANewPngIntoImagesAndBringsTheWinPanelBack) {
    Load();
    // The panel starts visible, so it has to be hidden first; otherwise finding it shown at the
    // end would prove nothing.
    world.Get<UIManager>("ui").DeactivateYouWinUi();
    engine::Texture2D picture = Picture();
    Saver().SaveTexture(&picture);
    Saver().SaveTexture(&picture);  // a second file beside the first, in the folder made once

    std::vector<std::string> files = Files();
    ASSERT_EQ(files.size(), 2u);
    EXPECT_NE(files[0], files[1]);
    // Both files hold the same picture, so it does not matter which one the directory listing gave
    // first.
    std::ifstream file(folder / "Images" / files[0], std::ios::binary);
    std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(file), {}};
    auto decoded = engine::Png::Decode(bytes);
    ASSERT_TRUE(decoded);
    EXPECT_EQ(decoded->Width(), 3);
    EXPECT_EQ(decoded->Height(), 2);
    // The red pixel was set at (0, 0), the bottom left. If encoding and decoding disagreed on the
    // row order, it would come back at (0, 1) instead.
    EXPECT_EQ(decoded->GetPixel(0, 0).r, 1.0f);
    EXPECT_EQ(Logged(), (std::vector<std::string>{"Captured", "Captured"}));
    EXPECT_TRUE(WinShown());
    // Each save asks the panel to show again, even when the previous save has already brought it
    // back.
    EXPECT_EQ(ShowsPlayed(), (std::vector<std::string>{"win", "win"}));
}

TEST_F(ScreenShotTest, WithoutAWinPanelTheFileIsStillWritten) {
    Load("");
    engine::Texture2D picture = Picture();
    Saver().SaveTexture(&picture);
    EXPECT_EQ(Files().size(), 1u);
    EXPECT_EQ(Logged(), std::vector<std::string>{"Captured"});
    EXPECT_TRUE(ShowsPlayed().empty());
}

/// A save that cannot succeed: no file, no log line, and the win panel back all the same.
struct FailedSave {
    const char* name;
    bool headlessCapture;   // through UIManager.CaptureScreen, with no window to read
    bool imagesIsAFile;     // "Images" cannot be made a folder
    bool emptyPicture;      // nothing to encode
};

// GoogleTest finds this overload by argument type and prints the case name in failure messages.
void PrintTo(const FailedSave& c, std::ostream* out) { *out << c.name; }

class FailedScreenShotTest : public ScreenShotTest,
                             public ::testing::WithParamInterface<FailedSave> {};

TEST_P(FailedScreenShotTest, LeavesNoFileLogsNothingAndShowsTheWinPanelAgain) {
    const FailedSave& c = GetParam();
    Load();
    // The temporary stream closes at the end of the statement, leaving a regular file where the
    // folder should go, so creating the folder fails.
    if (c.imagesIsAFile) std::ofstream(folder / "Images") << "not a folder";
    if (c.headlessCapture) {
        world.Get<UIManager>("ui").CaptureScreen();
        EXPECT_FALSE(WinShown());  // hidden for the captured frame
        // The capture is finished during the next frame. With no window there are no pixels to
        // read, yet the panel must still return.
        world.Step();
    } else {
        // A default Texture2D has no pixels, so the encoder has nothing to work on.
        engine::Texture2D picture = c.emptyPicture ? engine::Texture2D() : Picture();
        world.Get<UIManager>("ui").DeactivateYouWinUi();
        Saver().SaveTexture(&picture);
    }
    std::vector<std::string> left;  // every file in the data folder, temporaries included
    for (const auto& entry : fs::recursive_directory_iterator(folder)) {
        if (entry.is_regular_file()) left.push_back(fs::relative(entry.path(), folder).string());
    }
    // In the "ImagesIsAFile" case the blocking file made above is the one file allowed to remain.
    // An empty "Images" folder would pass, because only regular files are collected.
    EXPECT_EQ(left, c.imagesIsAFile ? std::vector<std::string>{"Images"} : std::vector<std::string>{});
    EXPECT_TRUE(Logged().empty());
    EXPECT_TRUE(WinShown());
    EXPECT_EQ(ShowsPlayed(), std::vector<std::string>{"win"});
}

// The flags follow the field order: headlessCapture, imagesIsAFile, emptyPicture. One is set per
// case, so a failure points at one cause.
INSTANTIATE_TEST_SUITE_P(
    Failures, FailedScreenShotTest,
    ::testing::Values(FailedSave{"HeadlessCapture", true, false, false},
                      FailedSave{"ImagesIsAFile", false, true, false},
                      FailedSave{"EmptyPicture", false, false, true}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
