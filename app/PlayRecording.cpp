/*
 * Attaches a recorder to the engine's Input and later writes what it gathered to a file. The
 * constructor also notes the scene name and screen size, so it has to run once the scene to be
 * replayed is loaded; Save puts both into the replay command it prints.
 */
#include "app/PlayRecording.h"

#include <ostream>

#include "engine/core/Engine.h"
#include "engine/input/Input.h"

namespace app {

PlayRecording::PlayRecording(std::string file, engine::Engine& engine)
    : file_(std::move(file)), engine_(engine), recorder_(std::make_shared<engine::InputRecorder>()) {
    scene_ = engine.GetScene().Name();
    width_ = engine.GetScreen().width;
    height_ = engine.GetScreen().height;
    if (auto* input = engine.GetSystem<engine::Input>()) input->SetRecorder(recorder_);
}

int PlayRecording::Save(std::ostream& out, std::ostream& error) const {
    std::string why;
    if (!recorder_->Save(file_, &why)) {
        error << "ostrevant: the recording was not saved: " << why << "\n";
        return 1;
    }
    out << "recorded " << recorder_->EntryCount() << " input entries to " << file_
        << "; replay with: ostrevant simulate --scene " << scene_ << " --screen " << width_ << "x"
        << height_ << " --input " << file_ << "\n";
    const auto& screen = engine_.GetScreen();
    // A changed size only warns: the file is already written, so the result stays 0.
    if (screen.width != width_ || screen.height != height_) {
        error << "ostrevant: the window was resized during the recording (" << width_ << "x"
              << height_ << " to " << screen.width << "x" << screen.height
              << "): the replay will not match where the size changed\n";
    }
    return 0;
}

}  // namespace app
