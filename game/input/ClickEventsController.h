#pragma once

#include <optional>

#include "engine/core/Manager.h"
#include "engine/core/Signal.h"
#include "engine/math/Ray.h"
#include "engine/math/Vec2.h"
#include "engine/math/Vec3.h"
#include "game/input/IClickEventsController.h"
#include "game/input/IClickPosition.h"

namespace engine {
class Input;
}

namespace game {

/// The scene's single source of pointer input (a per-scene manager reached through Instance).
///
/// Every frame it polls the first touch and raises its signals: OnClickDown in the frame a
/// touch begins (and nothing else then), OnClickHold in every frame it is held, followed by
/// OnClickStationary when it did not move, and OnClickUp when it ends, followed by one swipe
/// signal or OnClickUpNoSwiped. Canceled touches raise nothing but end the hold. It keeps the
/// touch's initial, hold and end screen positions (filled in by the concrete source,
/// TouchController or ClickController) and turns screen points into world points with a ray from
/// the main camera.
///
/// Abstract: a scene holds one of the two sources. A hub with IsTouch false removes itself at
/// creation and does nothing else: it does not register, subscribe or poll.
///
/// Reads engine::Input from the engine's systems; without it the polls do nothing.
class ClickEventsController : public engine::Manager<ClickEventsController>,
                              public IClickEventsController,
                              public IClickPosition {
public:
    /// Layers the screen-to-world ray may hit: every layer except layer 7.
    static constexpr int kNotRaycastableLayer = -129;

    // Settings.
    /// Least distance in pixels from the initial to the end position for a swipe.
    float SwipeDistanceRequired = 0.0f;
    /// Whether this hub stays; false removes it at creation.
    bool IsTouch = false;
    /// Draws every screen-to-world ray as a debug line.
    bool ShowRay = false;
    /// Dead band of the horizontal mouse movement in IsMouseMoved.
    float MouseMoveOffset = 0.0f;
    /// Layer mask of the screen-to-world ray; always kNotRaycastableLayer.
    int NotRaycastableLayer = kNotRaycastableLayer;

    // Signals; each starts with one shared do-nothing entry, so none is ever empty.
    engine::Signal OnClickDown;
    engine::Signal OnClickUp;
    engine::Signal OnClickUpNoSwiped;
    engine::Signal OnClickHold;
    engine::Signal OnClickStationary;
    engine::Signal OnInitialPositionSet;
    engine::Signal OnSwipeRight;
    engine::Signal OnSwipeLeft;
    engine::Signal OnSwipeUp;
    engine::Signal OnSwipeDown;

    // State.
    /// True from the first hold of a touch until its release. Set by the hub's own OnClickHold
    /// and OnClickUp handlers, and cleared by a canceled touch (which raises no signal).
    bool IsHolded = false;
    /// Screen positions (pixels from the bottom-left, z 0) of the current or last touch. They
    /// start at zero and keep their values while no finger is down.
    engine::Vec3 InitialPosition;
    engine::Vec3 HoldPosition;
    engine::Vec3 EndPosition;

    void OnCreate() override;
    void OnStart() override;
    void OnFrame() override;

    // IClickEventsController.
    engine::Signal& GetOnClickDown() override { return OnClickDown; }
    engine::Signal& GetOnClickUp() override { return OnClickUp; }
    engine::Signal& GetOnClickHold() override { return OnClickHold; }
    /// The touch poll on touch 0; runs once per frame.
    void CheckTouches() override;
    /// The same contract on the left mouse button, except that the frame in which it goes down
    /// raises OnClickDown and then OnClickHold. Nothing calls it.
    void CheckClicks() override;

    /// Classifies the last release (InitialPosition to EndPosition) and raises one swipe
    /// signal; true when it did. Equal horizontal and vertical parts make a vertical swipe.
    bool CheckSwipes();

    // IClickPosition.
    engine::Vec3 GetInitialPosition() const override { return InitialPosition; }
    engine::Vec3 GetHoldPosition() const override { return HoldPosition; }
    engine::Vec3 GetEndPosition() const override { return EndPosition; }
    engine::Vec3 GetInitialWorldPosition() const override { return GetRayPoint(InitialPosition); }
    engine::Vec3 GetHoldWorldPosition() const override { return GetRayPoint(HoldPosition); }
    engine::Vec3 GetEndWorldPosition() const override { return GetRayPoint(EndPosition); }
    /// The first collider point under screen point `point` along the main camera's ray (no
    /// distance limit, layers of NotRaycastableLayer). Returns `point` unchanged, in pixels,
    /// when the ray hits nothing, or there is no main camera or no physics world.
    engine::Vec3 GetRayPoint(engine::Vec3 point) const override;
    /// Unit direction from the initial world point to the end world point.
    engine::Vec3 GetInitialToEndDirection() const override;

    /// Unit direction from the initial world point to the hold world point.
    engine::Vec3 GetInitialToHoldDirection() const;
    /// HoldPosition - InitialPosition, in pixels.
    engine::Vec3 GetInitialToHold() const { return HoldPosition - InitialPosition; }
    /// End world point - initial world point.
    engine::Vec3 GetInitialToEndWorld() const;
    /// Hold world point - initial world point.
    engine::Vec3 GetInitialToHoldWorld() const;

    /// InitialPosition and HoldPosition = `initialPosition`, then raises OnInitialPositionSet.
    virtual void SetInitialPosition(engine::Vec3 initialPosition);
    virtual void SetHoldPosition(engine::Vec3 holdPosition) { HoldPosition = holdPosition; }
    virtual void SetEndPosition(engine::Vec3 endPosition) { EndPosition = endPosition; }

protected:
    /// Abstract: only the sources are made.
    ClickEventsController();

    /// The engine's input, or nullptr when the engine runs without one.
    engine::Input* GetInput() const;
    /// The source's before-first-frame subscriptions: its three position handlers.
    virtual void SubscribePositionHandlers() = 0;

    /// Which stored position a source handler fills.
    enum class PositionSlot { Initial, Hold, End };
    /// The screen pixel the source reads now (touch 0, or the mouse), or none.
    virtual std::optional<engine::Vec2> SourcePixel() const = 0;
    /// The body of every source handler: SourcePixel() as (x, y, 0) into `slot` through
    /// SetInitialPosition, SetHoldPosition or SetEndPosition; nothing without a pixel.
    void StoreSourcePosition(PositionSlot slot);

private:
    void SetIsHoldedTrue() { IsHolded = true; }
    void SetIsHoldedFalse() { IsHolded = false; }
    /// Whether "Mouse X" of this frame leaves the dead band MouseMoveOffset. Nothing calls it.
    bool IsMouseMoved() const;
    void DrawRay(const engine::Ray& ray) const;

    bool removedAtCreation_ = false;
};

}  // namespace game
