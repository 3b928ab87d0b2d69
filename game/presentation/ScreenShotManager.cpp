/*
 * Captures the screen to a PNG file through a routine that hides the win panel, waits for the
 * frame to end, takes the picture and stores it. SaveTexture shows the panel again whatever
 * WriteImage returns, so the hide at the start is matched on failure too.
 */
#include "game/presentation/ScreenShotManager.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/render/Png.h"
#include "engine/render/ScreenCapture.h"
#include "engine/services/DataDirectory.h"
#include "engine/services/Guid.h"
#include "engine/services/Log.h"
#include "game/presentation/UIManager.h"

namespace game {

std::string ScreenShotManager::NewFileName() {
    return std::string(kFilePrefix) + engine::Guid::New().ToString() + ".png";
}

void ScreenShotManager::StartRecordingFrame() { StartRoutine(RecordFrame()); }

engine::Routine ScreenShotManager::RecordFrame() {
    if (UIManager* ui = UIManager::Instance.Get()) ui->DeactivateYouWinUi();
    // This wait must stay between the hide and the capture: the picture is taken when the frame
    // ends, with the panel already off.
    co_await engine::EndOfFrame();
    std::shared_ptr<engine::Texture2D> image;
    if (auto* capture = GetEngine().GetSystem<engine::ScreenCapture>())
        image = capture->CaptureNewTexture();  // nullptr without a window
    SaveTexture(image.get());
}  // the image goes with `image`

void ScreenShotManager::SaveTexture(const engine::Texture2D* texture) {
    if (texture && WriteImage(*texture)) engine::Log::Info("Captured");
    if (UIManager* ui = UIManager::Instance.Get()) ui->ShowYouWinUi();
}

bool ScreenShotManager::WriteImage(const engine::Texture2D& texture) {
    std::string name = NewFileName();
    std::vector<std::uint8_t> png = engine::Png::Encode(texture);
    // An empty encoding counts as a failure and returns before the folder is asked for.
    if (png.empty()) return false;
    std::optional<engine::DataDirectory> folder =
        engine::DataDirectory::Current().Subfolder(kFolder);
    if (!folder) return false;
    return folder->WriteFileAtomic(
        name, std::string_view(reinterpret_cast<const char*>(png.data()), png.size()));
}

}  // namespace game
