/*
 * Tests how long debug lines stay listed as frames pass, also with time paused, and that a physics
 * world's collider outlines arrive in the colours asked for. DebugLines runs as a system of the
 * fixture's engine, so Frames ages the lines and Lines() shows what is left.
 */
#include "PhysicsFixture.h"
#include "engine/render/DebugLines.h"

namespace {

using engine::DebugLines;
using engine::Rgba;
using engine::Vec3;

class DebugLinesTest : public PhysicsTest {
protected:
    // The engine owns the system; lines_ only refers to it. engine_ belongs to a base class, so it
    // exists before this runs.
    DebugLinesTest() : lines_(engine_.AddSystem(std::make_unique<DebugLines>())) {}

    DebugLines& lines_;
};

TEST_F(DebugLinesTest, LinesLiveTheirSecondsAndAtLeastTheirFrame) {
    lines_.AddLine({0, 0, 0}, {1, 0, 0}, Rgba::White(), 0.0f);
    lines_.AddLine({0, 0, 0}, {0, 1, 0}, Rgba::White(), 0.1f, false);
    Frames(1);
    ASSERT_EQ(lines_.Lines().size(), 2u);  // both drawn in the frame they were added for
    EXPECT_FALSE(lines_.Lines()[1].DepthTest);
    Frames(1);
    ASSERT_EQ(lines_.Lines().size(), 1u);
    EXPECT_EQ(lines_.Lines()[0].To, Vec3(0, 1, 0));
    Frames(4);  // 0.12 s in
    EXPECT_TRUE(lines_.Lines().empty());
}

TEST_F(DebugLinesTest, LinesRedrawnEveryFrameDoNotPileUpWhilePaused) {
    // No scaled time passes, so lines aged by it alone would pile up to 10.
    engine_.GetTime().timeScale = 0.0f;
    for (int i = 0; i < 10; ++i) {
        lines_.AddLine({0, 0, 0}, {1, 1, 1});
        Frames(1);
        EXPECT_EQ(lines_.Lines().size(), 1u);
    }
}

TEST_F(DebugLinesTest, ColliderOutlinesComeInTheirKindsColours) {
    AddBox("Solid", {0, 0, 0});
    AddBox("Trigger", {3, 0, 0}, {1, 1, 1}, true);
    Rgba solid{0, 1, 0};
    Rgba trigger{1, 0, 0};
    world_->DrawColliders(lines_, 0.0f, solid, trigger);
    int solidLines = 0;
    int triggerLines = 0;
    for (const engine::DebugLine& line : lines_.Lines()) {
        solidLines += line.Color == solid ? 1 : 0;
        triggerLines += line.Color == trigger ? 1 : 0;
    }
    EXPECT_EQ(solidLines, 12);  // the edges of a box
    EXPECT_EQ(triggerLines, 12);
}

}  // namespace
