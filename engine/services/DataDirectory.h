#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

/// The app's persistent data folder (preferences, analytics, captures) and safe file access in it.
/// Every file helper takes a plain file name, never a path: names with '/', NUL, "." or "..", and
/// empty names are refused, so nothing from outside can reach past the folder. The folder itself
/// is created on demand, by the first helper that needs it.
/// A DataDirectory is a small value (a path); copies refer to the same folder.
class DataDirectory {
public:
    /// Outcome of reading a file.
    enum class ReadStatus { Read, Missing, Failed };

    /// The folder to use: `explicitPath` (from --data-dir) when given and not empty, else
    /// $OSTREVANT_DATA_DIR, else $XDG_DATA_HOME/ostrevant, else ~/.local/share/ostrevant.
    /// Empty variables count as unset, and so does a relative $XDG_DATA_HOME (as the XDG rules
    /// say). The result is absolute. Creates nothing.
    static std::filesystem::path Resolve(const std::filesystem::path& explicitPath = {});

    /// The folder the process uses; resolved from the environment on first use unless set.
    /// Current and SetCurrent belong to the main thread.
    static const DataDirectory& Current();
    /// Makes `directory` the process-wide folder. Services that follow the current folder
    /// (the shared preferences, the default analytics reporter) switch at their next use.
    static void SetCurrent(DataDirectory directory);

    /// A folder at `root`, made absolute. Creates nothing.
    explicit DataDirectory(std::filesystem::path root);

    const std::filesystem::path& Root() const { return root_; }

    /// True when `name` names a file directly inside the folder (see the class comment).
    static bool IsSafeName(std::string_view name);
    /// Root() / name, or nothing when the name is unsafe.
    std::optional<std::filesystem::path> ChildPath(std::string_view name) const;

    /// Creates the folder (and its parents) if missing. False, with `error` set, on failure.
    bool Ensure(std::string* error = nullptr) const;
    /// Creates the subfolder `name` if missing and returns it as a DataDirectory of its own.
    std::optional<DataDirectory> Subfolder(std::string_view name,
                                           std::string* error = nullptr) const;

    /// Replaces file `name` with `contents` atomically: a temporary file in the same folder is
    /// written, flushed to disk and renamed over the old one. On any failure (disk full, folder
    /// missing or read-only) the old file is left exactly as it was, the temporary is removed,
    /// and false is returned with `error` set.
    bool WriteFileAtomic(std::string_view name, std::string_view contents,
                         std::string* error = nullptr) const;
    /// Appends `contents` (whole lines, each ending in '\n') to file `name`, created if missing,
    /// all or nothing: when the write fails part way (disk full), the file is cut back to its
    /// length before the call and false is returned with `error` set. A file that does not end
    /// in '\n' (a line torn by a crash) gets a '\n' first, so the new text starts a line of its
    /// own. Appends from several processes are serialised by an advisory lock on the file.
    bool AppendToFile(std::string_view name, std::string_view contents,
                      std::string* error = nullptr) const;
    /// Reads file `name` whole into `contents`. Missing is not an error; anything else that stops
    /// the read (a folder in its place, no permission, an unsafe name) is Failed with `error` set.
    ReadStatus ReadFile(std::string_view name, std::string& contents,
                        std::string* error = nullptr) const;

    bool operator==(const DataDirectory&) const = default;

private:
    std::filesystem::path root_;
};

}  // namespace engine
