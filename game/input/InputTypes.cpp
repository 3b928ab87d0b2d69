/*
 * Ties the text names of the pointer hub and its touch and mouse sources to the C++ members behind
 * them. The hub comes first, with its settings, signals, two polls and position operations; the
 * sources then name it as their base and add just their own position operations. The strings stand
 * apart from the member names, so changing one breaks whatever refers to it by that name.
 */
#include "game/input/InputTypes.h"

#include "engine/core/TypeRegistry.h"
#include "game/input/ClickController.h"
#include "game/input/ClickEventsController.h"
#include "game/input/TouchController.h"

namespace game {

void RegisterInputTypes(engine::TypeRegistry& registry) {
    using Hub = ClickEventsController;
    // NotRaycastableLayer is fixed at construction, not a per-level setting.
    registry.Add<Hub>("ClickEventsController")
        .Field("SwipeDistanceRequired", &Hub::SwipeDistanceRequired)
        .Field("IsTouch", &Hub::IsTouch)
        .Field("ShowRay", &Hub::ShowRay)
        .Field("MouseMoveOffset", &Hub::MouseMoveOffset)
        .Signal("OnClickDown", &Hub::OnClickDown)
        .Signal("OnClickUp", &Hub::OnClickUp)
        .Signal("OnClickUpNoSwiped", &Hub::OnClickUpNoSwiped)
        .Signal("OnClickHold", &Hub::OnClickHold)
        .Signal("OnClickStationary", &Hub::OnClickStationary)
        .Signal("OnInitialPositionSet", &Hub::OnInitialPositionSet)
        .Signal("OnSwipeRight", &Hub::OnSwipeRight)
        .Signal("OnSwipeLeft", &Hub::OnSwipeLeft)
        .Signal("OnSwipeUp", &Hub::OnSwipeUp)
        .Signal("OnSwipeDown", &Hub::OnSwipeDown)
        .Operation("CheckTouches", &Hub::CheckTouches)
        .Operation("CheckClicks", &Hub::CheckClicks)
        .Operation("SetInitialPosition", &Hub::SetInitialPosition)
        .Operation("SetHoldPosition", &Hub::SetHoldPosition)
        .Operation("SetEndPosition", &Hub::SetEndPosition);

    // Hub is passed as the base type, so only what this source adds is listed; the settings and
    // signals it shares with the mouse source are in the hub's entry above.
    registry.Add<TouchController, Hub>("TouchController")
        .Operation("SetInitialTouchPosition", &TouchController::SetInitialTouchPosition)
        .Operation("SetHoldTouchPosition", &TouchController::SetHoldTouchPosition)
        .Operation("SetEndTouchPosition", &TouchController::SetEndTouchPosition);

    // Same shape as the touch source: one operation for each position slot, initial, hold and end.
    registry.Add<ClickController, Hub>("ClickController")
        .Operation("SetInitialMousePosition", &ClickController::SetInitialMousePosition)
        .Operation("SetHoldMousePosition", &ClickController::SetHoldMousePosition)
        .Operation("SetEndMousePosition", &ClickController::SetEndMousePosition);
}

}  // namespace game
