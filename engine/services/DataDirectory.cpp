/*
 * Picks the folder for the game's data and reads, replaces and appends to files directly inside
 * it. Each file operation first turns a plain name into a child path, refusing names that could
 * lead elsewhere, and the writing ones then create the folder if needed. Failures come back as a
 * return value plus an optional message, so `error` may be null throughout. One process-wide
 * instance sits in a static slot, filled on first use or by an explicit replacement.
 */
#include "engine/services/DataDirectory.h"

#include <fcntl.h>
#include <pwd.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <system_error>
#include <vector>

namespace engine {

namespace fs = std::filesystem;

namespace {

constexpr const char* kFolderName = "ostrevant";

std::string Getenv(const char* name) {
    const char* value = std::getenv(name);
    return value ? std::string(value) : std::string();
}

fs::path HomeFolder() {
    std::string home = Getenv("HOME");
    if (!home.empty()) return home;
    // No $HOME (some service launches): ask the user database.
    if (const passwd* entry = getpwuid(getuid()); entry && entry->pw_dir && *entry->pw_dir) {
        // The user database entry lives in storage a later getpwuid call may overwrite; returning
        // a path copies the text out.
        return entry->pw_dir;
    }
    return fs::current_path();
}

// Takes the error number as an argument so that callers can save errno before cleanup calls change
// it.
void SetError(std::string* error, const std::string& what, int errorNumber) {
    if (error) *error = what + ": " + std::strerror(errorNumber);
}

void SetError(std::string* error, const std::string& what) {
    if (error) *error = what;
}

// Writes all of `contents`, riding over short writes and signals.
bool WriteAll(int fd, std::string_view contents) {
    // If 10 bytes are due and write takes 4, the next round offers the remaining 6. On failure
    // errno is left for the caller, and bytes already written stay in the file, so undoing them is
    // the caller's job.
    while (!contents.empty()) {
        ssize_t written = ::write(fd, contents.data(), contents.size());
        if (written < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        contents.remove_prefix(static_cast<std::size_t>(written));
    }
    return true;
}

// Makes a finished rename survive a power cut. Best effort: some file systems refuse it.
void SyncFolder(const fs::path& folder) {
    int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

// The child path for `name`, or nothing (with `error` set) when the name is unsafe.
std::optional<fs::path> CheckedChild(const DataDirectory& directory, std::string_view name,
                                     std::string* error) {
    std::optional<fs::path> child = directory.ChildPath(name);
    if (!child) SetError(error, "unsafe name \"" + std::string(name) + "\"");
    return child;
}

// As CheckedChild, and the folder exists afterwards, ready for the file to be written.
std::optional<fs::path> WritableChild(const DataDirectory& directory, std::string_view name,
                                      std::string* error) {
    std::optional<fs::path> child = CheckedChild(directory, name, error);
    if (!child || !directory.Ensure(error)) return std::nullopt;
    return child;
}

// Null until the first Current() or SetCurrent().
struct CurrentSlot {
    std::unique_ptr<DataDirectory> directory;
};

CurrentSlot& Slot() {
    // A function-local static is built on first call, so use during another source file's static
    // initialization still finds it ready.
    static CurrentSlot slot;
    return slot;
}

}  // namespace

// The first source that yields a value wins: argument, OSTREVANT_DATA_DIR, XDG_DATA_HOME, home
// folder. The first two are taken as the complete path, while the others get the folder name
// added: XDG_DATA_HOME=/data gives /data/ostrevant. A relative XDG_DATA_HOME is skipped. Nothing
// is created here.
fs::path DataDirectory::Resolve(const fs::path& explicitPath) {
    fs::path chosen;
    if (!explicitPath.empty()) {
        chosen = explicitPath;
    } else if (std::string fromEnv = Getenv("OSTREVANT_DATA_DIR"); !fromEnv.empty()) {
        chosen = fromEnv;
    } else if (fs::path xdg = Getenv("XDG_DATA_HOME"); !xdg.empty() && xdg.is_absolute()) {
        chosen = xdg / kFolderName;
    } else {
        chosen = HomeFolder() / ".local" / "share" / kFolderName;
    }
    std::error_code ignored;
    fs::path absolute = fs::absolute(chosen, ignored);
    // An empty result means fs::absolute failed, so the path is kept as chosen. Normalizing is
    // purely textual: /a/b/../c becomes /a/c without looking at symbolic links.
    return absolute.empty() ? chosen : absolute.lexically_normal();
}

// The environment is consulted only when the slot is empty, so later changes to the variables have
// no effect. The reference is valid until the next SetCurrent, which destroys the object behind
// it.
const DataDirectory& DataDirectory::Current() {
    if (!Slot().directory) Slot().directory = std::make_unique<DataDirectory>(Resolve());
    return *Slot().directory;
}

void DataDirectory::SetCurrent(DataDirectory directory) {
    Slot().directory = std::make_unique<DataDirectory>(std::move(directory));
}

DataDirectory::DataDirectory(fs::path root) {
    std::error_code ignored;
    fs::path absolute = fs::absolute(root, ignored);
    root_ = absolute.empty() ? std::move(root) : absolute.lexically_normal();
}

// A name must be a single path component. A NUL is refused because the system calls take C strings
// and would stop there, opening a different file than the one named.
bool DataDirectory::IsSafeName(std::string_view name) {
    if (name.empty() || name == "." || name == "..") return false;
    return name.find('/') == std::string_view::npos && name.find('\0') == std::string_view::npos;
}

std::optional<fs::path> DataDirectory::ChildPath(std::string_view name) const {
    if (!IsSafeName(name)) return std::nullopt;
    return root_ / fs::path(std::string(name));
}

bool DataDirectory::Ensure(std::string* error) const {
    std::error_code code;
    fs::create_directories(root_, code);
    // The error code decides, not the return value, which is also false when the folder already
    // exists.
    if (code) {
        SetError(error, "cannot create data folder " + root_.string() + ": " + code.message());
        return false;
    }
    return true;
}

std::optional<DataDirectory> DataDirectory::Subfolder(std::string_view name,
                                                      std::string* error) const {
    std::optional<fs::path> path = CheckedChild(*this, name, error);
    if (!path) return std::nullopt;
    DataDirectory child(*path);
    // Creates missing parents too, so this folder need not exist beforehand.
    if (!child.Ensure(error)) return std::nullopt;
    return child;
}

// Writes a temporary file, flushes it, then renames it over the target, so a reader opening the
// name finds either the old contents or the new, not a mixture. mkostemp creates files readable
// and writable by the owner alone, and the replaced file ends up with those permissions.
bool DataDirectory::WriteFileAtomic(std::string_view name, std::string_view contents,
                                    std::string* error) const {
    std::optional<fs::path> target = WritableChild(*this, name, error);
    if (!target) return false;

    // A unique temporary beside the target, so the rename stays on one file system.
    std::string pattern = (root_ / ("." + std::string(name) + ".tmp-XXXXXX")).string();
    // mkostemp fills in the X characters in place, so it needs a writable, NUL-terminated buffer.
    std::vector<char> temporary(pattern.begin(), pattern.end());
    temporary.push_back('\0');
    int fd = ::mkostemp(temporary.data(), O_CLOEXEC);
    if (fd < 0) {
        SetError(error, "cannot create a temporary file in " + root_.string(), errno);
        return false;
    }
    // Names the first stage that failed; null means all is well so far. Later stages check it, so
    // a failed write or flush never reaches the rename and the old target stays.
    const char* step = nullptr;
    if (!WriteAll(fd, contents)) {
        step = "cannot write";
    } else if (::fsync(fd) != 0) {
        step = "cannot flush";
    }
    // Saved before close and unlink can overwrite errno; meaningful only when `step` is set.
    int failure = errno;
    if (::close(fd) != 0 && !step) {
        step = "cannot close";
        failure = errno;
    }
    if (!step && std::rename(temporary.data(), target->c_str()) != 0) {
        step = "cannot replace";
        failure = errno;
    }
    if (step) {
        ::unlink(temporary.data());
        SetError(error, std::string(step) + " " + target->string(), failure);
        return false;
    }
    // The new contents are already in place by now, so a failed folder sync does not turn the
    // result into a failure.
    SyncFolder(root_);
    return true;
}

bool DataDirectory::AppendToFile(std::string_view name, std::string_view contents,
                                 std::string* error) const {
    std::optional<fs::path> target = WritableChild(*this, name, error);
    if (!target) return false;
    // Read access is needed for looking at the last byte; O_APPEND puts each write at the current
    // end of the file.
    int fd = ::open(target->c_str(), O_RDWR | O_APPEND | O_CREAT | O_CLOEXEC, 0644);
    if (fd < 0) {
        SetError(error, "cannot open " + target->string(), errno);
        return false;
    }
    // Other processes appending to the same file wait, so the length read below stays true
    // until this append is whole or undone. The lock goes with the close.
    while (::flock(fd, LOCK_EX) != 0 && errno == EINTR) {
    }
    const char* step = nullptr;
    int failure = 0;
    struct stat status {};
    std::string piece;
    if (::fstat(fd, &status) != 0) {
        step = "cannot read the length of";
        failure = errno;
    } else {
        // A file that does not end a line (torn by a crash) gets its line ended first, so the
        // new text never glues onto a broken one.
        char last = '\n';
        // A 10-byte file is checked at offset 9. An empty file keeps the preset '\n', so no blank
        // line is put in front of its first text.
        if (status.st_size > 0 && ::pread(fd, &last, 1, status.st_size - 1) != 1) last = '\n';
        if (last != '\n') piece = "\n";
        piece.append(contents);
        if (!WriteAll(fd, piece)) {
            step = "cannot append to";
            // Taken before ftruncate can change errno. If a 100-byte file grew to 130 before the
            // failure, the cut goes back to 100, the length read under the lock.
            failure = errno;
            // All or nothing: cut off what part of it made it (a full disk takes some bytes).
            while (::ftruncate(fd, status.st_size) != 0 && errno == EINTR) {
            }
        }
    }
    if (::close(fd) != 0 && !step) {
        step = "cannot append to";
        failure = errno;
    }
    if (step) SetError(error, std::string(step) + " " + target->string(), failure);
    return !step;
}

// Missing is reported without touching `error`, so callers can treat a file not yet written as a
// normal case. `contents` holds data only when the result is Read; an empty file also counts as
// Read.
DataDirectory::ReadStatus DataDirectory::ReadFile(std::string_view name, std::string& contents,
                                                  std::string* error) const {
    contents.clear();
    std::optional<fs::path> target = CheckedChild(*this, name, error);
    if (!target) return ReadStatus::Failed;
    int fd = ::open(target->c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        if (errno == ENOENT) return ReadStatus::Missing;
        SetError(error, "cannot open " + target->string(), errno);
        return ReadStatus::Failed;
    }
    char buffer[16 * 1024];
    for (;;) {
        ssize_t count = ::read(fd, buffer, sizeof buffer);
        if (count == 0) break;
        if (count < 0) {
            if (errno == EINTR) continue;
            SetError(error, "cannot read " + target->string(), errno);
            ::close(fd);
            // Drops the chunks read before the error, so a partial file is not mistaken for a
            // whole one.
            contents.clear();
            return ReadStatus::Failed;
        }
        contents.append(buffer, static_cast<std::size_t>(count));
    }
    ::close(fd);
    return ReadStatus::Read;
}

}  // namespace engine
