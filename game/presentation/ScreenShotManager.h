#pragma once

#include <string>

#include "engine/core/Manager.h"
#include "engine/core/Routine.h"
#include "engine/render/Texture2D.h"

namespace game {

/// Saves the screen as a PNG file in the data folder's "Images" when the capture button calls
/// UIManager.CaptureScreen. The win panel is hidden for the captured frame and shown again
/// (replaying its "Show") afterwards, whether or not the save worked.
///
/// Each file is "Brindlemoor - Ostrevant" + a new GUID + ".png", written atomically, so a failed
/// save (no picture, as in headless runs; a full disk; "Images" not writable) leaves no file and
/// writes no log line; only a good save logs "Captured". Failures are never shown to the player.
class ScreenShotManager : public engine::Manager<ScreenShotManager> {
public:
    static constexpr const char* kFolder = "Images";
    static constexpr const char* kFilePrefix = "Brindlemoor - Ostrevant";

    /// Starts the capture routine. Each start captures once, so two starts save two files.
    /// The routine ends with this manager (or its object switched off) before the frame ends:
    /// then nothing is saved and the win panel stays hidden until it is shown again.
    void StartRecordingFrame();
    /// Writes `texture` as a new file, then shows the win panel again. A null texture is a
    /// failed capture: nothing is written.
    void SaveTexture(const engine::Texture2D* texture);

    /// A new file name: the prefix, immediately followed by a new GUID, then ".png".
    static std::string NewFileName();

private:
    /// Hides the win panel, waits for the end of the frame, captures it and saves it.
    engine::Routine RecordFrame();
    /// Naming, encoding, the folder and the write; false at the first step that fails.
    static bool WriteImage(const engine::Texture2D& texture);
};

}  // namespace game
