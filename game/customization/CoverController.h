#pragma once

#include "engine/core/Ref.h"
#include "engine/core/Signal.h"
#include "game/customization/Cover.h"
#include "game/customization/IActivate.h"

namespace game {

class CoverAnimationController;

/// A cover the car can wear (bear, bubble, diamond), shown and hidden by its
/// CoverAnimationController: OnCoverShown sets the flag, then plays "Show"; OnCoverHidden clears
/// it, then plays "Hide". A show while shown, or a hide while hidden, does nothing.
///
/// A cover without a CoverAnimationController still shows and hides: it switches the mesh
/// renderers on its object and its descendants on and off instead, and starts hidden.
class CoverController : public Cover, public IActivate {
public:
    /// The CoverAnimationController on this object, found before the first frame.
    engine::Ref<CoverAnimationController> animation;
    engine::Signal OnCoverShown;
    engine::Signal OnCoverHidden;

    void OnStart() override;

    /// Raises OnCoverShown unless shown.
    void ShowCover();
    /// Raises OnCoverHidden while shown.
    void HideCover();

    bool IsActivated() const override { return isActivated_; }
    void SetIsActivatedTrue() override { isActivated_ = true; }
    void SetIsActivatedFalse() override { isActivated_ = false; }

    /// `IsActivated`.
    void WriteState(nlohmann::json& state) const override;

private:
    void PlayShow();
    void PlayHide();
    void ShowRenderers() { SetRenderersEnabled(true); }
    void HideRenderers() { SetRenderersEnabled(false); }
    void SetRenderersEnabled(bool enabled);

    bool isActivated_ = false;
};

}  // namespace game
