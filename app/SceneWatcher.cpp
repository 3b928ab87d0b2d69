/*
 * Detects that a set of files has changed and come to rest, by comparing snapshots of their times
 * and sizes. Watch and Add store the baseline. A due Poll takes a new snapshot, holds one that
 * differs from the baseline as pending, and makes it the baseline once it has stayed the same for
 * the settle time.
 */
#include "app/SceneWatcher.h"

namespace app {
namespace {

// Only paths inside the levels folder are watched: the levels files refuse the others anyway.
bool IsInsideFolder(const std::string& file) {
    std::filesystem::path path(file);
    if (file.empty() || path.is_absolute()) return false;
    // The check is per path part and purely textual: "a/../b" is refused although it stays inside,
    // "a..b" passes.
    for (const auto& part : path) {
        if (part == "..") return false;
    }
    return true;
}

}  // namespace

void SceneWatcher::Watch(const std::vector<std::string>& files) {
    watched_.clear();
    changed_.reset();
    Add(files);
}

void SceneWatcher::Add(const std::vector<std::string>& files) {
    for (const std::string& file : files) {
        if (!IsInsideFolder(file) || watched_.count(file)) continue;
        watched_[file] = Look(file);
        // A pending snapshot needs the new file too, or the next Poll would see a difference and
        // restart the settle time.
        if (changed_) (*changed_)[file] = watched_[file];
    }
}

bool SceneWatcher::Poll(double nowSeconds) {
    if (lastPoll_ && nowSeconds - *lastPoll_ < timing_.pollSeconds) return false;
    lastPoll_ = nowSeconds;
    Stamps now = LookAll();
    if (now == watched_) {
        changed_.reset();  // changed and changed back: nothing to do
        return false;
    }
    if (!changed_ || now != *changed_) {
        changed_ = now;  // still changing: wait until it settles
        changedAt_ = nowSeconds;
        return false;
    }
    // With the default timing, a change first seen at 1.0 s is still too young at 1.2 s and is
    // reported at 1.4 s.
    if (nowSeconds - changedAt_ < timing_.settleSeconds) return false;
    watched_ = std::move(now);
    changed_.reset();
    return true;
}

std::vector<std::string> SceneWatcher::Files() const {
    std::vector<std::string> files;
    for (const auto& [file, stamp] : watched_) files.push_back(file);
    return files;
}

std::optional<SceneWatcher::Stamp> SceneWatcher::Look(const std::string& file) const {
    std::error_code error;
    std::filesystem::path path = levels_ / file;
    auto modified = std::filesystem::last_write_time(path, error);
    if (error) return std::nullopt;
    auto size = std::filesystem::file_size(path, error);
    if (error) return std::nullopt;
    return Stamp{modified, size};
}

SceneWatcher::Stamps SceneWatcher::LookAll() const {
    Stamps stamps;
    for (const auto& [file, stamp] : watched_) stamps[file] = Look(file);
    return stamps;
}

}  // namespace app
