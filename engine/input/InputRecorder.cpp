#include "engine/input/InputRecorder.h"

#include <algorithm>
#include <cmath>

#include "engine/services/DataDirectory.h"

namespace engine {
namespace {

bool IsFinal(TouchPhase phase) {
    return phase == TouchPhase::Ended || phase == TouchPhase::Canceled;
}

// Frame times summed from float frame lengths read 0.30000001564621925: written to the
// microsecond they read 0.3, and a replay still takes them in the same frame, since an entry
// is due up to InputScriptPlayer::kTimeTolerance (1 us) after its frame's time.
double ScriptTime(double frameTime) { return std::round(frameTime * 1e6) / 1e6; }

}  // namespace

void InputRecorder::PushTouch(int fingerId, TouchPhase phase, Vec2 position) {
    auto down = std::find(down_.begin(), down_.end(), fingerId);
    bool isDown = down != down_.end();
    if (phase == TouchPhase::Began && isDown) phase = TouchPhase::Moved;
    if (phase != TouchPhase::Began && !isDown) return;  // Input drops it too
    // Stationary says nothing a replay needs: Input reports a finger that did not move as such.
    if (phase == TouchPhase::Stationary) return;
    if (phase == TouchPhase::Began) down_.push_back(fingerId);
    if (IsFinal(phase)) down_.erase(down);

    bool samePlace = phase == TouchPhase::Moved && !pending_.empty() &&
                     pending_.back().phase == TouchPhase::Moved &&
                     pending_.back().fingerId == fingerId;
    if (samePlace) {
        pending_.back().position = position;
        return;
    }
    pending_.push_back({fingerId, phase, position});
}

void InputRecorder::Stamp(double frameTime) {
    for (const PendingTouch& touch : pending_) {
        Json entry = {{"t", ScriptTime(frameTime)},
                      {"touch", TouchPhaseName(touch.phase)},
                      {"x", touch.position.x},
                      {"y", touch.position.y}};
        if (touch.fingerId != 0) entry["finger"] = touch.fingerId;
        entries_.push_back(std::move(entry));
    }
    pending_.clear();
}

void InputRecorder::RecordCall(double frameTime, const Json& call) {
    entries_.push_back({{"t", ScriptTime(frameTime)}, {"call", call}});
}

Json InputRecorder::ToJson() const {
    Json entries = Json::array();
    for (const Json& entry : entries_) entries.push_back(entry);
    return entries;
}

std::string InputRecorder::ToText() const {
    if (entries_.empty()) return "[]\n";
    std::string text = "[\n";
    for (std::size_t i = 0; i < entries_.size(); ++i) {
        text += "  " + entries_[i].dump() + (i + 1 < entries_.size() ? ",\n" : "\n");
    }
    return text + "]\n";
}

bool InputRecorder::Save(const std::filesystem::path& path, std::string* error) const {
    std::error_code ignored;
    std::filesystem::path absolute = std::filesystem::absolute(path, ignored);
    if (absolute.empty()) absolute = path;
    DataDirectory folder(absolute.parent_path());
    return folder.WriteFileAtomic(absolute.filename().string(), ToText(), error);
}

}  // namespace engine
