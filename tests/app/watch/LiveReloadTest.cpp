/*
 * Tests that an edit to a scene file on disk reloads the running scene, that a file which fails to
 * load leaves the old scene in place under an error panel, and that text is wrapped to a given
 * width. The fixture writes a scene and the piece it includes into a temporary folder, loads the
 * scene and lets the reloader look once. The reload tests then rewrite the piece with Edit, call
 * Settle, and read the outcome from the scene, the log and the overlay. Time is a counter in the
 * fixture, so nothing sleeps.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <sstream>
#include <string>

#include "app/GameSession.h"
#include "app/LiveReload.h"
#include "app/LoadErrorOverlay.h"
#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/services/TempFolder.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"
#include "support/TestPaths.h"

namespace {

namespace fs = std::filesystem;

const char* kScene = R"({"format": 1, "include": ["prefabs/piece.json"],
                         "objects": [{"id": "ground", "name": "Ground"}]})";
const char* kPiece = R"({"format": 1, "objects": [{"id": "cone", "name": "Cone"}]})";
// Swaps the cone for a barrel, so looking up the two ids tells which version of the piece is live.
const char* kEditedPiece = R"({"format": 1, "objects": [{"id": "barrel", "name": "Barrel"}]})";

class LiveReloadTest : public ::testing::Test {
protected:
    LiveReloadTest()
        : session_({levels_.Path().string(), (data_.Path()).string(), 1, 540, 960}),
          reload_(session_, levels_.Path().string(), log_, {0.0, 0.0}) {
        fs::create_directories(levels_.Path() / "prefabs");
        fs::create_directories(levels_.Path() / "fonts");  // the overlay's text needs the font
        fs::copy_file(testing_support::SourceDir() + "/levels/fonts/DejaVuSans.ttf",
                      levels_.Path() / "fonts/DejaVuSans.ttf");
        Edit("w.json", kScene);
        Edit("prefabs/piece.json", kPiece);
        // Both files must be on disk by now, because the scene pulls in the piece while it loads.
        // The update after it gives the reloader its first look, so the watch list is filled
        // before a test body starts.
        session_.Engine().LoadScene("w");
        reload_.Update(Tick());
    }

    void Edit(const std::string& file, const std::string& text) {
        levels_.Write(file, text);
        // Two writes in quick succession could get equal modification times, so the stamp is moved
        // on by hand and each edit differs from the one before.
        stamp_ += std::chrono::seconds(1);
        fs::last_write_time(levels_.Path() / file, stamp_);
    }
    /// Two updates: one sees the edit, the next finds it settled and reloads.
    void Settle() {
        reload_.Update(Tick());
        reload_.Update(Tick());
    }
    double Tick() { return now_ += 1.0; }
    bool Has(const char* id) { return session_.Engine().GetScene().FindById(id) != nullptr; }

    TempFolder levels_;
    TempFolder data_;
    std::ostringstream log_;
    app::GameSession session_;
    app::LiveReload reload_;
    fs::file_time_type stamp_ = fs::file_time_type::clock::now();
    double now_ = 0.0;
};

TEST_F(LiveReloadTest, WatchesTheSceneAndItsIncludesAndReloadsOnAnEdit) {
    auto files = reload_.Watcher().Files();
    EXPECT_NE(std::find(files.begin(), files.end(), "w.json"), files.end());
    EXPECT_NE(std::find(files.begin(), files.end(), "prefabs/piece.json"), files.end());

    Edit("prefabs/piece.json", kEditedPiece);
    Settle();
    EXPECT_TRUE(Has("barrel"));
    EXPECT_FALSE(Has("cone"));
    EXPECT_NE(log_.str().find("reloaded scene w"), std::string::npos) << log_.str();
}

TEST_F(LiveReloadTest, ABrokenEditKeepsTheOldSceneAndShowsWhyUntilItIsFixed) {
    // The misspelt key makes the load fail, and its name has to turn up in the panel's text below.
    Edit("prefabs/piece.json", R"({"format": 1, "objects": [{"id": "cone", "nme": "Cone"}]})");
    Settle();
    EXPECT_TRUE(Has("cone"));  // the old scene runs on
    EXPECT_NE(log_.str().find("piece.json"), std::string::npos) << log_.str();
    EXPECT_NE(log_.str().find("(the old scene stays)"), std::string::npos) << log_.str();

    const engine::SceneObject* panel = reload_.Overlay().Panel();
    ASSERT_NE(panel, nullptr);
    const auto* text = panel->GetComponentInChildren<engine::Text>();
    ASSERT_NE(text, nullptr);
    // A result of 0 from rfind with start position 0 means that the text begins with the heading.
    EXPECT_EQ(text->Value.rfind(app::LoadErrorOverlay::kHeading, 0), 0u);
    EXPECT_NE(text->Value.find("nme"), std::string::npos) << text->Value;
    // The panel is drawn: its band, then its glyphs.
    session_.Engine().Frame(1.0f / 60.0f);
    const auto& quads = session_.Engine().GetSystem<engine::UiSystem>()->DrawList().quads;
    // Stops the test here if little was drawn, since front() and back() need a list that is not
    // empty.
    ASSERT_GT(quads.size(), 20u);
    EXPECT_EQ(quads.front().texture, nullptr);
    EXPECT_GT(quads.front().color.r, 0.3f);
    EXPECT_NE(quads.back().texture, nullptr);

    Edit("prefabs/piece.json", kEditedPiece);
    Settle();
    EXPECT_TRUE(Has("barrel"));
    EXPECT_EQ(reload_.Overlay().Panel(), nullptr);  // gone with the old scene
}

TEST(WrapTextTest, BreaksAtSpacesKeepsLineBreaksAndSplitsLongWords) {
    struct Case {
        const char* text;
        std::size_t width;
        const char* expected;
    };
    // The width counts bytes: each accented letter takes two, so a second one would make 4 and
    // overflow a width of 3. A line may fill the width exactly, as "second line" does with 11,
    // while "three four" has 10 and is broken at 9.
    const Case cases[] = {
        {"short", 10, "short"},
        {"one two three four", 9, "one two\nthree\nfour"},
        {"first\nsecond line here", 11, "first\nsecond line\nhere"},
        {"abcdefghij", 4, "abcd\nefgh\nij"},
        {"\xC3\xA9\xC3\xA9\xC3\xA9", 3, "\xC3\xA9\n\xC3\xA9\n\xC3\xA9"},  // never inside a character
    };
    for (const Case& c : cases) EXPECT_EQ(app::WrapText(c.text, c.width), c.expected) << c.text;
}

}  // namespace
