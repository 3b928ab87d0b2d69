/*
 * Checks component fields that hold records and lists of records: how they are read from a scene,
 * copied with their object and written back. The fixture loads the same two objects anew for each
 * test, so a copy made in one does not show up in another.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "CoreTestTypes.h"
#include "support/TestWorld.h"

using namespace engine;
using core_tests::Board;

namespace {

// "far" stands after the board that refers to it, so references must also work forwards. The first
// pin has no Label, and the second pin and Main have no Count, which leaves those to the defaults.
constexpr const char* kBoards = R"({"objects": [
  {"id": "board", "components": [ {"type": "Board", "type_": "fancy",
     "Main": {"Label": "main", "Target": {"ref": "board"}},
     "Pins": [ {"Count": 3, "Target": {"ref": "far"}}, {"Label": "b", "Target": {"ref": "board"}} ]} ]},
  {"id": "far"} ]})";

class RecordFieldTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Must come before the load, which finds the component type by its name.
        core_tests::RegisterCoreTestTypes();
        world_.Load(kBoards);
        // Points into the scene held by world_, so it is good only as long as that scene is.
        board_ = &world_.Get<Board>("board");
    }
    testing_support::TestWorld world_;
    Board* board_ = nullptr;
};

TEST_F(RecordFieldTest, RecordsReadByMemberWithDefaultsForMissingKeys) {
    SceneObject* far = world_.Scene().FindById("far");
    EXPECT_EQ(board_->Main.Label, "main");
    EXPECT_EQ(board_->Main.Count, 0);
    EXPECT_EQ(board_->Main.Target.Get(), &board_->Owner());
    ASSERT_EQ(board_->Pins.size(), 2u);
    EXPECT_EQ(board_->Pins[0].Label, "pin");
    EXPECT_EQ(board_->Pins[0].Count, 3);
    EXPECT_EQ(board_->Pins[0].Target.Get(), far);
    EXPECT_EQ(board_->Pins[1].Label, "b");
}

// A setting named like a reserved key is read from, and written to, "type_".
TEST_F(RecordFieldTest, ReservedKeySettingReadsFromTheUnderscoredKey) {
    EXPECT_EQ(board_->type, "fancy");
    const FieldInfo* field = board_->Type()->FindField("type");
    ASSERT_NE(field, nullptr);
    EXPECT_EQ(field->write(*board_), "fancy");
}

// References inside records follow the copy like top-level ones: into the copy when they point
// inside the copied hierarchy, unchanged when they point outside it.
TEST_F(RecordFieldTest, InstantiationCopiesRecordsAndRemapsTheirReferences) {
    SceneObject* copy = world_.Scene().Instantiate(board_->Owner());
    Board* copied = copy->GetComponent<Board>();
    ASSERT_NE(copied, nullptr);
    EXPECT_EQ(copied->Main.Target.Get(), copy);
    EXPECT_EQ(copied->Pins[0].Target.Get(), world_.Scene().FindById("far"));
    EXPECT_EQ(copied->Pins[1].Target.Get(), copy);
    EXPECT_EQ(copied->Pins[0].Count, 3);
    EXPECT_EQ(copied->type, "fancy");
}

TEST_F(RecordFieldTest, RecordsWriteBackAsTheyAreRead) {
    const FieldInfo* pins = board_->Type()->FindField("Pins");
    // The keys missing from the input appear here with their defaults, "pin" and 0: writing gives
    // every member. The order of keys within an object does not affect the comparison.
    nlohmann::json expected = nlohmann::json::parse(R"([
      {"Label": "pin", "Count": 3, "Target": {"ref": "far"}},
      {"Label": "b", "Count": 0, "Target": {"ref": "board"}} ])");
    EXPECT_EQ(pins->write(*board_), expected);
}

}  // namespace
