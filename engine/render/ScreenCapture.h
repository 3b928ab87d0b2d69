#pragma once

#include <memory>
#include <vector>

#include "engine/core/EngineSystem.h"
#include "engine/render/Texture2D.h"

namespace engine {

class Engine;

/// What the window backend gives the engine to read the frame it has drawn.
class FrameReader {
public:
    virtual ~FrameReader() = default;
    /// Copies the finished frame into `target` (resized to the frame, bottom row first, then
    /// `Apply()`d). False, with `target` untouched, when no finished frame is there to read:
    /// before this frame's render, or after it was shown.
    virtual bool ReadFrame(Texture2D& target) = 0;
};

/// One "capture the finished frame into this texture" request.
struct CaptureRequest {
    std::shared_ptr<Texture2D> Target;
    /// The frame this request was made in has been rendered (or there is no renderer).
    bool Done = false;
    /// The texture holds that frame. Stays false in headless runs.
    bool Captured = false;
};

/// Screen capture into a Texture2D. An engine system, so one per engine:
/// `engine.GetSystem<ScreenCapture>()` (added by AddStandardSystems).
///
/// Two ways in:
/// - `Request(texture)` any time in a frame: fulfilled right after that frame's render, so the
///   texture shows the finished frame (UI included). Check the returned request afterwards,
///   from a routine waiting for the end of the frame or in a later frame.
/// - `CaptureNow(texture)` from a routine waiting for the end of the frame (`co_await
///   EndOfFrame()`): reads the frame just rendered at once. Earlier in the frame there is no
///   finished frame to read and it returns false.
///
/// Without a window (headless runs, tests) nothing is captured: requests end Done and not
/// Captured, `CaptureNow` returns false, and the textures are left untouched.
class ScreenCapture : public EngineSystem {
public:
    /// Asks for this frame's finished image in `target`. A null target is refused (nullptr).
    std::shared_ptr<const CaptureRequest> Request(std::shared_ptr<Texture2D> target);
    /// Reads the finished frame into `target` now; see the class comment for when that works.
    bool CaptureNow(Texture2D& target);
    /// A new texture holding the finished frame, or nullptr when nothing could be read.
    std::shared_ptr<Texture2D> CaptureNewTexture();

    // Backend side ------------------------------------------------------------------------

    /// The backend's reader; nullptr (the default) for headless runs. Not owned: the backend
    /// clears it before the reader goes away.
    void SetReader(FrameReader* reader) { reader_ = reader; }
    FrameReader* Reader() const { return reader_; }
    /// Fulfils every waiting request from the reader. The renderer calls it right after
    /// drawing; without a reader the requests end not captured.
    void FulfillPending();
    std::size_t PendingCount() const { return pending_.size(); }

    /// Frame step 9. Without a reader nobody else will fulfil the requests: end them here.
    void Render() override;

private:
    std::vector<std::shared_ptr<CaptureRequest>> pending_;
    FrameReader* reader_ = nullptr;
};

}  // namespace engine
