/*
 * Queues capture requests and settles them in one batch: the backend calls FulfillPending after
 * drawing, or Render does when no reader is set.
 */
#include "engine/render/ScreenCapture.h"

namespace engine {

std::shared_ptr<const CaptureRequest> ScreenCapture::Request(std::shared_ptr<Texture2D> target) {
    if (!target) return nullptr;
    auto request = std::make_shared<CaptureRequest>();
    request->Target = std::move(target);
    // Queue and caller share this object, so what FulfillPending writes later shows through the
    // returned pointer.
    pending_.push_back(request);
    return request;
}

bool ScreenCapture::CaptureNow(Texture2D& target) {
    return reader_ && reader_->ReadFrame(target);
}

std::shared_ptr<Texture2D> ScreenCapture::CaptureNewTexture() {
    auto texture = std::make_shared<Texture2D>();
    return CaptureNow(*texture) ? texture : nullptr;
}

void ScreenCapture::FulfillPending() {
    // Taken first: a reader that starts a routine must not see the list change under it.
    std::vector<std::shared_ptr<CaptureRequest>> requests = std::move(pending_);
    pending_.clear();
    for (auto& request : requests) {
        request->Captured = CaptureNow(*request->Target);
        // Set even when the read failed, so a waiting routine does not wait on.
        request->Done = true;
    }
}

void ScreenCapture::Render() {
    if (!reader_) FulfillPending();
}

}  // namespace engine
