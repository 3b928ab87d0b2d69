/*
 * Checks when a screen capture is answered within a frame, with and without a window to read from.
 * Photographer files a request in its frame hook, tries an immediate read, and starts a routine
 * that reads again at the end of the frame. FakeWindow registers itself as the reader and answers
 * pending requests while rendering. Each test runs one step and looks at what these ways of
 * capturing gave.
 */
#include <gtest/gtest.h>

#include <memory>

#include "RenderChecks.h"
#include "engine/core/Component.h"
#include "engine/core/Routine.h"
#include "engine/core/Scene.h"
#include "engine/render/ScreenCapture.h"
#include "support/TestWorld.h"

namespace {

using engine::CaptureRequest;
using engine::ScreenCapture;
using engine::Texture2D;

/// Stands in for the window: a "frame" of one known pixel, readable only between its render
/// and the end of that frame, as the real one is before the buffers swap.
class FakeWindow : public engine::FrameReader, public engine::EngineSystem {
public:
    // The capture system is handed a plain pointer to this object, so the destructor clears it
    // again. The capture system must still be alive at that point.
    explicit FakeWindow(ScreenCapture& capture) : capture_(capture) { capture_.SetReader(this); }
    ~FakeWindow() override { capture_.SetReader(nullptr); }

    bool ReadFrame(Texture2D& target) override {
        // Refuses before touching the target, so a read that comes too early leaves the caller's
        // texture as it was.
        if (!drawn_) return false;
        target.Reinitialize(1, 1);
        target.SetPixel(0, 0, render_test::Bytes(1, 2, 3));
        target.Apply();
        return true;
    }
    void SampleInput() override { drawn_ = false; }  // the previous frame has been shown
    void Render() override {
        // Set before the pending requests are fulfilled, since ReadFrame returns false until the
        // frame counts as drawn.
        drawn_ = true;
        capture_.FulfillPending();
    }

private:
    ScreenCapture& capture_;
    bool drawn_ = false;
};

/// Asks for a capture in its frame hook and reads one at the end of the frame.
class Photographer : public engine::Component {
public:
    // The 2 x 2 size differs from the fake frame's 1 x 1, so the width alone tells whether a
    // capture was written.
    std::shared_ptr<Texture2D> requested = std::make_shared<Texture2D>(2, 2);
    std::shared_ptr<const CaptureRequest> request;
    // Starts as true so that false proves the early attempt was made and refused.
    bool capturedEarly = true;
    std::shared_ptr<Texture2D> atEndOfFrame;

    void OnFrame() override {
        if (request) return;
        auto& capture = *GetEngine().GetSystem<ScreenCapture>();
        request = capture.Request(requested);
        Texture2D early;
        capturedEarly = capture.CaptureNow(early);
        StartRoutine(ReadAtEndOfFrame());
    }

private:
    engine::Routine ReadAtEndOfFrame() {
        co_await engine::EndOfFrame();
        atEndOfFrame = GetEngine().GetSystem<ScreenCapture>()->CaptureNewTexture();
    }
};

Photographer& AddPhotographer(testing_support::TestWorld& world) {
    world.Load(R"({ "format": 1, "objects": [ { "id": "o" } ] })");
    return *world.Object("o").AddComponent<Photographer>();
}

TEST(ScreenCaptureTest, HeadlessRunsCaptureNothingAndLeaveTheTextureAlone) {
    testing_support::TestWorld world;
    Photographer& photographer = AddPhotographer(world);
    world.Step();
    ASSERT_NE(photographer.request, nullptr);
    // A request is finished even when there is nothing to read, so code waiting on Done does not
    // wait forever; Captured tells the two outcomes apart.
    EXPECT_TRUE(photographer.request->Done);
    EXPECT_FALSE(photographer.request->Captured);
    EXPECT_EQ(photographer.requested->Width(), 2);
    // Apply raises the version, so a version still at 1 shows that the texture was never applied.
    EXPECT_EQ(photographer.requested->Version(), 1u);
    EXPECT_EQ(photographer.atEndOfFrame, nullptr);
    EXPECT_EQ(world.Engine().GetSystem<ScreenCapture>()->PendingCount(), 0u);
}

TEST(ScreenCaptureTest, RequestsAndEndOfFrameReadsSeeTheRenderedFrame) {
    testing_support::TestWorld world;
    auto& capture = *world.Engine().GetSystem<ScreenCapture>();
    world.Engine().AddSystem(std::make_unique<FakeWindow>(capture));
    Photographer& photographer = AddPhotographer(world);
    world.Step();
    EXPECT_FALSE(photographer.capturedEarly);  // nothing drawn yet in that frame
    ASSERT_TRUE(photographer.request->Done);
    EXPECT_TRUE(photographer.request->Captured);
    EXPECT_EQ(photographer.requested->Width(), 1);
    EXPECT_EQ(photographer.requested->GetPixel(0, 0), render_test::Bytes(1, 2, 3));
    ASSERT_NE(photographer.atEndOfFrame, nullptr);
    EXPECT_EQ(photographer.atEndOfFrame->GetPixel(0, 0), render_test::Bytes(1, 2, 3));
    EXPECT_EQ(capture.Request(nullptr), nullptr);
}

}  // namespace
