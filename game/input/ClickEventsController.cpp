/*
 * Turns the first touch into click and swipe signals, and stored screen points into world points.
 * Each frame CheckTouches raises the signal for the touch's phase; the source's handlers,
 * subscribed to those same signals, read the current pixel and store it through
 * StoreSourcePosition. On release the stored initial and end positions decide between a swipe and
 * a plain click. World points are not stored: every request casts a fresh ray from the main
 * camera, so the answer follows the camera and the colliders as they are at that moment.
 */
#include "game/input/ClickEventsController.h"

#include <cmath>
#include <limits>

#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/input/Input.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/Camera.h"
#include "engine/render/DebugLines.h"
#include "game/support/Support.h"

namespace game {
namespace {

/// The one subscriber every hub signal starts with, so no list is ever empty.
void DoNothing() {}

constexpr float kRayLineLength = 1000.0f;
constexpr float kRayLineSeconds = 0.1f;
constexpr engine::Rgba kRayLineColor{0, 0, 1, 1};

}  // namespace

ClickEventsController::ClickEventsController() {
    for (engine::Signal* signal :
         {&OnClickDown, &OnClickUp, &OnClickUpNoSwiped, &OnClickHold, &OnClickStationary,
          &OnInitialPositionSet, &OnSwipeRight, &OnSwipeLeft, &OnSwipeUp, &OnSwipeDown}) {
        signal->Subscribe(&DoNothing);
    }
}

void ClickEventsController::OnCreate() {
    if (!IsTouch) {
        // Removal waits for the end of the frame, so OnStart and OnFrame can still be called; this
        // flag makes them do nothing.
        removedAtCreation_ = true;
        GetScene().Destroy(*this);
        return;
    }
    // Comes after the IsTouch check, so a hub that removes itself never becomes the registered
    // instance.
    RegisterInstance();
    // At creation, so these stand before everything subscribed before the first frame.
    OnClickHold.Subscribe(this, &ClickEventsController::SetIsHoldedTrue);
    OnClickUp.Subscribe(this, &ClickEventsController::SetIsHoldedFalse);
}

// The position handlers join only now. A handler subscribed to OnClickDown earlier runs before
// them and still sees the previous touch's InitialPosition; OnInitialPositionSet is raised once
// the new one is stored.
void ClickEventsController::OnStart() {
    if (removedAtCreation_) return;
    SubscribePositionHandlers();
}

void ClickEventsController::OnFrame() {
    if (removedAtCreation_) return;
    CheckTouches();
}

engine::Input* ClickEventsController::GetInput() const {
    return GetEngine().GetSystem<engine::Input>();
}

void ClickEventsController::CheckTouches() {
    engine::Input* input = GetInput();
    if (!input || input->TouchCount() < 1) return;
    switch (input->GetTouch(0).phase) {
        case engine::TouchPhase::Began:
            OnClickDown.Raise();
            break;
        case engine::TouchPhase::Moved:
            OnClickHold.Raise();
            break;
        case engine::TouchPhase::Stationary:
            OnClickHold.Raise();
            OnClickStationary.Raise();
            break;
        case engine::TouchPhase::Ended:
            // Must come before CheckSwipes: the source's handler stores EndPosition during this
            // signal, and the check would otherwise measure to the end of the previous touch.
            OnClickUp.Raise();
            if (!CheckSwipes()) OnClickUpNoSwiped.Raise();
            break;
        case engine::TouchPhase::Canceled:
            // The system took the finger away (the window lost focus): no signal, but the hold
            // is over, or whatever steers while IsHolded would go on with no finger down.
            SetIsHoldedFalse();
            break;
    }
}

void ClickEventsController::CheckClicks() {
    engine::Input* input = GetInput();
    if (!input) return;
    if (input->GetMouseButtonDown(0)) {
        OnClickDown.Raise();
    } else if (input->GetMouseButtonUp(0)) {
        OnClickUp.Raise();
        if (!CheckSwipes()) OnClickUpNoSwiped.Raise();
    }
    if (input->GetMouseButton(0)) OnClickHold.Raise();
}

// From (100, 200) to (160, 220) with SwipeDistanceRequired 50, the distance is about 63 and the
// direction about (0.95, 0.32), so OnSwipeRight is raised.
bool ClickEventsController::CheckSwipes() {
    engine::Vec3 direction = Support::GetMovementDirectionForPoints(InitialPosition, EndPosition);
    float distance = Support::GetDistanceBetweenTwoVectors(InitialPosition, EndPosition);
    // A distance equal to the requirement already counts as a swipe. With the default of 0 no
    // release is too short, so OnClickUpNoSwiped is not raised.
    if (distance < SwipeDistanceRequired) return false;
    if (std::abs(direction.x) > std::abs(direction.y)) {
        (direction.x > 0 ? OnSwipeRight : OnSwipeLeft).Raise();
    } else {
        (direction.y > 0 ? OnSwipeUp : OnSwipeDown).Raise();
    }
    return true;
}

void ClickEventsController::SetInitialPosition(engine::Vec3 initialPosition) {
    InitialPosition = initialPosition;
    // Starts the hold at the touch point, so GetInitialToHold is zero for a new touch instead of
    // reaching back to where the last one was held.
    HoldPosition = initialPosition;
    OnInitialPositionSet.Raise();
}

void ClickEventsController::StoreSourcePosition(PositionSlot slot) {
    std::optional<engine::Vec2> pixel = SourcePixel();
    // Without a pixel the slot keeps its old value, and OnInitialPositionSet is not raised either.
    if (!pixel) return;
    engine::Vec3 point{pixel->x, pixel->y, 0.0f};
    switch (slot) {
        case PositionSlot::Initial:
            SetInitialPosition(point);
            break;
        case PositionSlot::Hold:
            SetHoldPosition(point);
            break;
        case PositionSlot::End:
            SetEndPosition(point);
            break;
    }
}

engine::Vec3 ClickEventsController::GetRayPoint(engine::Vec3 point) const {
    engine::Camera* camera = engine::Camera::Main(GetScene());
    if (!camera) return point;
    engine::Ray ray = camera->ScreenPointToRay(point);
    // Drawn before the physics lookup, so the line appears even when there is no physics world or
    // the ray hits nothing.
    if (ShowRay) DrawRay(ray);
    engine::PhysicsWorld* physics = GetEngine().GetSystem<engine::PhysicsWorld>();
    if (!physics) return point;
    // The mask -129 has every bit set except bit 7 (value 128), which is what leaves layer 7 out.
    auto hit = physics->Raycast(ray, std::numeric_limits<float>::infinity(), NotRaycastableLayer);
    return hit ? hit->Point : point;
}

void ClickEventsController::DrawRay(const engine::Ray& ray) const {
    engine::DebugLines* lines = GetEngine().GetSystem<engine::DebugLines>();
    if (!lines) return;
    lines->AddLine(ray.origin, ray.origin + ray.direction * kRayLineLength, kRayLineColor,
                   kRayLineSeconds, true);
}

engine::Vec3 ClickEventsController::GetInitialToEndDirection() const {
    // Held in a local to fix the order of the two casts: C++ leaves the order in which arguments
    // are evaluated open, and with ShowRay the initial point's line is to come first.
    engine::Vec3 initial = GetInitialWorldPosition();
    return Support::GetMovementDirectionForPoints(initial, GetEndWorldPosition());
}

engine::Vec3 ClickEventsController::GetInitialToHoldDirection() const {
    engine::Vec3 initial = GetInitialWorldPosition();
    return Support::GetMovementDirectionForPoints(initial, GetHoldWorldPosition());
}

engine::Vec3 ClickEventsController::GetInitialToEndWorld() const {
    // The later point's ray goes first; with ShowRay the lines come out in that order.
    engine::Vec3 end = GetEndWorldPosition();
    return end - GetInitialWorldPosition();
}

engine::Vec3 ClickEventsController::GetInitialToHoldWorld() const {
    // Cast first for the same reason as in GetInitialToEndWorld. Both casts use the camera as it
    // is now, so the result can change under a still finger when the camera moves.
    engine::Vec3 hold = GetHoldWorldPosition();
    return hold - GetInitialWorldPosition();
}

bool ClickEventsController::IsMouseMoved() const {
    engine::Input* input = GetInput();
    if (!input) return false;
    if (input->GetAxis("Mouse X") < -MouseMoveOffset) return true;
    return input->GetAxis("Mouse X") > MouseMoveOffset;
}

}  // namespace game
