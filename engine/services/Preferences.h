#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "engine/services/DataDirectory.h"

namespace engine {

/// Integers under text keys, kept in prefs.json in a data folder and written (atomically) on
/// every change. Reads never touch the disk; the file is read once, when the object is made.
///
/// A prefs.json that cannot be read or parsed counts as empty. It is never overwritten: before
/// the next write it is renamed to prefs.json.corrupt-<n> (the first n not taken), and if that
/// rename fails nothing is written. Entries whose value is not a 32-bit integer are skipped when
/// reading (and so dropped at the next write). When a write fails, the change still holds in
/// memory, the call returns false and the error is logged; the next change tries again.
///
/// Several processes may share one folder: every write reads the file again under an advisory
/// lock (prefs.json.lock beside it), applies this object's changes (set, delete, delete all)
/// on top of what the others wrote, and writes the result atomically; memory then holds that
/// merged state. Between writes, reads see what the file held at the last read or write.
///
/// Not thread-safe: use from the main thread.
class Preferences {
public:
    static constexpr std::string_view kFileName = "prefs.json";
    static constexpr std::string_view kLockFileName = "prefs.json.lock";

    /// Loads `directory`/prefs.json (missing means empty). Creates nothing until the first write.
    explicit Preferences(DataDirectory directory);

    /// The preferences of DataDirectory::Current(). If the current folder has changed since the
    /// last call, they are reloaded from the new folder; the object stays the same, so a
    /// reference kept from an earlier call sees the new folder's values after this call.
    static Preferences& Shared();

    /// The value under `key`, or `defaultValue` when there is none.
    int GetInt(std::string_view key, int defaultValue = 0) const;
    /// Stores `value` under `key` and writes the file. False when the write failed (the value
    /// still holds in memory) or when `key` is not valid UTF-8 (nothing stored).
    bool SetInt(std::string_view key, int value);
    bool HasKey(std::string_view key) const;
    /// Removes `key` and writes the file if it was there. False when the write failed.
    bool DeleteKey(std::string_view key);
    /// Removes every key and writes the (empty) file. False when the write failed.
    bool DeleteAll();

    const DataDirectory& Directory() const { return directory_; }

private:
    using Values = std::map<std::string, std::int32_t, std::less<>>;
    enum class DiskState { Read, Missing, Unreadable };

    /// The file's entries into `values` (emptied first).
    DiskState ReadValues(Values& values) const;
    /// Merges the pending changes into the file under the lock; see the class comment.
    bool Save();
    bool MoveCorruptFileAside();

    DataDirectory directory_;
    Values values_;
    // Changes not yet in the file: a value, or nullopt for a deleted key; applied after
    // clearPending_ (DeleteAll) at the next write.
    std::map<std::string, std::optional<std::int32_t>, std::less<>> pending_;
    bool clearPending_ = false;
    bool corruptFileOnDisk_ = false;  // still holds an unreadable file that must be kept aside
    bool dirty_ = false;              // the last write failed, so the file is behind memory
};

}  // namespace engine
