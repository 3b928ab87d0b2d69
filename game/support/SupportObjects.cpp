// The Support routines that work on scene objects, sprites, clips and UI rectangles.
#include "engine/audio/AudioClip.h"
#include "engine/render/Texture2D.h"
#include "engine/ui/RectTransform.h"
#include "game/support/Support.h"

namespace game {

engine::Ref<engine::SceneObject> Support::GetRandomSceneObject(
    const std::vector<engine::Ref<engine::SceneObject>>& objects) {
    // An empty list and a drawn entry that is itself missing both end as null, so the caller must
    // check the result.
    return GetRandomElement(objects).value_or(nullptr);
}

std::shared_ptr<engine::Texture2D> Support::GetRandomSprite(
    const std::vector<std::shared_ptr<engine::Texture2D>>& sprites) {
    return GetRandomElement(sprites).value_or(nullptr);
}

std::shared_ptr<engine::AudioClip> Support::GetRandomAudioClip(
    const std::vector<std::shared_ptr<engine::AudioClip>>& clip) {
    // GetRandomElement copies the shared_ptr, so the clip stays alive for as long as the caller
    // holds the result.
    return GetRandomElement(clip).value_or(nullptr);
}

void Support::SetActivationOfObjects(const std::vector<engine::Ref<engine::SceneObject>>& objects,
                                     bool activation) {
    // The list is walked by reference, so nothing that SetActive sets off may add or remove
    // entries meanwhile.
    for (const auto& object : objects) {
        if (object) object->SetActive(activation);
    }
}

void Support::SetObjectsParentsAsSceneObject(engine::Ref<engine::SceneObject> parent,
                                             const std::vector<engine::Ref<engine::SceneObject>>& mini) {
    for (const auto& object : mini) {
        if (object) object->SetParent(parent.Get(), true);
    }
}

bool Support::IsUIMatchesWithPosition(Vec3 matchingPosition, const engine::RectTransform* uiPosition,
                                      float scaling) {
    if (!uiPosition) return false;
    Vec3 anchored = uiPosition->AnchoredPosition3D;
    // A rect x of 40 at scaling 2 gives 40, so differences up to 40 match. The sign of x carries
    // over: -40 leaves an empty band and no match.
    float half = 0.5f * scaling * uiPosition->GetRect().x;
    return IsNumberBetweenGivenNumberOffset(matchingPosition.x, anchored.x, half) &&
           IsNumberBetweenGivenNumberOffset(matchingPosition.y, anchored.z, half);
}

}  // namespace game
