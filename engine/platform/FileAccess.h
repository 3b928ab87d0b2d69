#pragma once

#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

/// Why a file could not be read.
enum class FileErrorKind {
    Refused,     ///< the path is not allowed: absolute, "..", or it leads outside the root
    Missing,     ///< nothing is there
    Unreadable,  ///< something is there but cannot be read as a file (a folder, no permission)
};

/// A failed read. what() is "<display name>: <reason>"; Reason() is the part after the name.
class FileAccessError : public std::runtime_error {
public:
    FileAccessError(FileErrorKind kind, const std::string& displayName, const std::string& reason)
        : std::runtime_error(displayName + ": " + reason), kind_(kind), reason_(reason) {}

    FileErrorKind Kind() const { return kind_; }
    const std::string& Reason() const { return reason_; }

private:
    FileErrorKind kind_;
    std::string reason_;
};

/// Read access to the files under one root folder: the levels folder (scene files, includes,
/// textures, fonts, sounds) or the data folder. This is the engine's only way to read game
/// files, so a new platform plugs in by providing one (see DiskFileAccess).
///
/// Paths are relative to the root, parts separated by '/'. Every implementation must refuse
/// (FileErrorKind::Refused) an empty path, an absolute one, one with a ".." part, and one that
/// leads outside the root once symbolic links are resolved, so nothing a scene file names can
/// reach past its folder.
///
/// Implementations hold no per-read state; reads may be repeated and return the file as it is
/// at that moment.
class FileAccess {
public:
    /// Files larger than this are refused as unreadable: no game file comes near it, and a
    /// hostile one must not exhaust memory.
    static constexpr std::uintmax_t kMaxFileBytes = std::uintmax_t{256} << 20;

    virtual ~FileAccess() = default;

    /// The whole file at `path`. Throws FileAccessError (see the class comment for Refused;
    /// Missing when nothing is there; Unreadable for a folder, a special file, a file over
    /// kMaxFileBytes or a failed read).
    virtual std::vector<std::uint8_t> ReadBytes(std::string_view path) const = 0;
    /// True when ReadBytes(path) would find a regular file (inside the root). Reads nothing.
    virtual bool Exists(std::string_view path) const = 0;
    /// The name of `path` in messages: the root as it was given, then '/', then the path
    /// ("levels/1.json"); just the path when the root was given as "".
    virtual std::string DisplayName(std::string_view path) const = 0;

    /// ReadBytes as text, byte for byte.
    std::string ReadText(std::string_view path) const {
        std::vector<std::uint8_t> bytes = ReadBytes(path);
        return std::string(bytes.begin(), bytes.end());
    }
};

}  // namespace engine
