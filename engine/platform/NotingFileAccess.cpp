/*
 * Records paths in a set before forwarding reads and lookups, until TakeNoted empties it.
 */
#include "engine/platform/NotingFileAccess.h"

namespace engine {

std::vector<std::uint8_t> NotingFileAccess::ReadBytes(std::string_view path) const {
    // Noted first, so a read that throws still leaves its path.
    Note(path);
    return files_->ReadBytes(path);
}

bool NotingFileAccess::Exists(std::string_view path) const {
    Note(path);
    return files_->Exists(path);
}

std::vector<std::string> NotingFileAccess::TakeNoted() {
    std::vector<std::string> paths(noted_.begin(), noted_.end());
    noted_.clear();
    return paths;
}

void NotingFileAccess::Note(std::string_view path) const {
    noted_.emplace(path);
}

}  // namespace engine
