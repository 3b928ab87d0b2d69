/*
 * Splits the single reparenting over two hooks chosen by the flag, so `Parent` is ignored whenever
 * the GameManager route is on.
 */
#include "game/behaviours/SetParent.h"

#include "game/gameflow/GameManager.h"

namespace game {

void SetParent::OnCreate() {
    if (!SetParentAsGameManager) Owner().SetParent(Parent.Get(), true);
}

void SetParent::OnStart() {
    if (!SetParentAsGameManager) return;
    if (GameManager* manager = GameManager::Instance.Get()) {
        Owner().SetParent(&manager->Owner(), true);
    }
}

}  // namespace game
