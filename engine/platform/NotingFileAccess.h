#pragma once

#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/platform/FileAccess.h"

namespace engine {

/// A FileAccess that passes every read on to another one and notes each path asked for
/// (read or looked up, found or not), so a host can tell which files a scene was built from:
/// the scene file, its includes, its textures, fonts and sounds. A file that was asked for but
/// missing is noted too, since creating it may be what fixes a load.
///
/// The reads themselves are those of the wrapped access; only the note is extra state. Not
/// thread-safe: read and take the notes on the engine's thread.
class NotingFileAccess : public FileAccess {
public:
    /// `files` must not be null.
    explicit NotingFileAccess(std::shared_ptr<const FileAccess> files) : files_(std::move(files)) {}

    std::vector<std::uint8_t> ReadBytes(std::string_view path) const override;
    bool Exists(std::string_view path) const override;
    std::string DisplayName(std::string_view path) const override {
        return files_->DisplayName(path);
    }

    /// The paths asked for since the previous call, each once, in sorted order; clears them.
    std::vector<std::string> TakeNoted();

private:
    void Note(std::string_view path) const;

    std::shared_ptr<const FileAccess> files_;
    mutable std::set<std::string> noted_;
};

}  // namespace engine
