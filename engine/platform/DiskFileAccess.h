#pragma once

#include <filesystem>
#include <string>
#include <string_view>

#include "engine/platform/FileAccess.h"

namespace engine {

/// FileAccess over a folder of the real file system (std::filesystem): the desktop and headless
/// builds use it, and so does the browser build, over the file system Emscripten packs the
/// levels into.
///
/// Every read resolves the path with its symbolic links (std::filesystem::canonical) and
/// refuses a file whose resolved path is not inside the resolved root, so a link inside the
/// folder can point elsewhere inside it but never out of it. The root is resolved at each read,
/// so it may be created or moved after construction.
///
/// What can bite: the check and the open are two steps, so a process that can swap a folder of
/// the root for a link between them can still win that race. Nothing the game or a scene file
/// does can; a hostile local user with write access to the levels folder could.
class DiskFileAccess : public FileAccess {
public:
    /// `root` is the folder as the user gave it (relative to the working folder or absolute);
    /// "" is the working folder.
    explicit DiskFileAccess(std::filesystem::path root);

    const std::filesystem::path& Root() const { return root_; }

    std::vector<std::uint8_t> ReadBytes(std::string_view path) const override;
    bool Exists(std::string_view path) const override;
    std::string DisplayName(std::string_view path) const override;

    /// The real file `path` names, links resolved, checked to lie inside the root. Throws
    /// FileAccessError like ReadBytes (Refused, Missing) without opening anything.
    std::filesystem::path Resolve(std::string_view path) const;

private:
    /// The root for messages, quoted.
    std::string RootLabel() const;

    std::filesystem::path root_;
};

}  // namespace engine
