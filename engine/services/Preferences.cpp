/*
 * Keeps integers in memory and mirrors them to a JSON file. Setters change values_ at once, note
 * the change in pending_ or clearPending_, and call Save, which rereads the file under a lock,
 * replays the noted changes on it, writes the result and adopts it as the new values_. The notes
 * are dropped only after a successful write, so the next save repeats what a failed one could not
 * store. Getters look at values_ alone.
 */
#include "engine/services/Preferences.h"

#include <limits>
#include <nlohmann/json.hpp>
#include <system_error>

#include "engine/services/FileLock.h"
#include "engine/services/Log.h"

namespace engine {

namespace {

// Valid UTF-8 is all a JSON key needs; the serialiser throws on anything else.
bool IsValidKey(std::string_view key) {
    // Dumping the key as a JSON string runs the serialiser's own UTF-8 check, so a key accepted
    // here cannot make the dump in Save throw over its encoding.
    try {
        (void)nlohmann::json(std::string(key)).dump();
        return true;
    } catch (const nlohmann::json::exception&) {
        return false;
    }
}

// The 32-bit integer stored in `value`, or false when it holds anything else.
bool ReadInt32(const nlohmann::json& value, std::int32_t& result) {
    constexpr auto kMin = std::numeric_limits<std::int32_t>::min();
    constexpr auto kMax = std::numeric_limits<std::int32_t>::max();
    // Tested first because is_number_integer is also true for unsigned numbers:
    // 18446744073709551615 read as a signed 64-bit value would be -1 and pass the range check
    // below.
    if (value.is_number_unsigned()) {
        auto number = value.get<std::uint64_t>();
        if (number > static_cast<std::uint64_t>(kMax)) return false;
        result = static_cast<std::int32_t>(number);
        return true;
    }
    if (value.is_number_integer()) {
        auto number = value.get<std::int64_t>();
        if (number < kMin || number > kMax) return false;
        result = static_cast<std::int32_t>(number);
        return true;
    }
    return false;
}

}  // namespace

Preferences::Preferences(DataDirectory directory) : directory_(std::move(directory)) {
    corruptFileOnDisk_ = ReadValues(values_) == DiskState::Unreadable;
}

Preferences& Preferences::Shared() {
    // One object for the process, reloaded in place, so references to it never dangle.
    static Preferences shared(DataDirectory::Current());
    if (!(shared.Directory() == DataDirectory::Current())) {
        // Replaces the whole state, pending changes included, so changes meant for the old folder
        // never reach the new one.
        shared = Preferences(DataDirectory::Current());
    }
    return shared;
}

Preferences::DiskState Preferences::ReadValues(Values& values) const {
    values.clear();
    std::string text;
    std::string error;
    switch (directory_.ReadFile(kFileName, text, &error)) {
        case DataDirectory::ReadStatus::Missing:
            return DiskState::Missing;
        case DataDirectory::ReadStatus::Failed:
            Log::Warning("preferences unreadable, starting empty: " + error);
            return DiskState::Unreadable;
        case DataDirectory::ReadStatus::Read:
            break;
    }
    // With exceptions turned off, a syntax error gives a discarded value; an empty file ends up
    // there too.
    nlohmann::json document = nlohmann::json::parse(text, nullptr, false);
    if (document.is_discarded() || !document.is_object()) {
        Log::Warning("preferences file " + (directory_.Root() / kFileName).string() +
                     " is not a JSON object, starting empty");
        return DiskState::Unreadable;
    }
    for (const auto& [key, value] : document.items()) {
        std::int32_t number = 0;
        if (ReadInt32(value, number)) values.emplace(key, number);
    }
    return DiskState::Read;
}

// Runs while Save holds the lock, so no other process that takes the lock can claim the chosen
// name between the exists check and the rename, which could replace that file.
bool Preferences::MoveCorruptFileAside() {
    std::error_code code;
    std::filesystem::path original = directory_.Root() / kFileName;
    auto status = std::filesystem::symlink_status(original, code);
    if (status.type() == std::filesystem::file_type::not_found) {
        corruptFileOnDisk_ = false;  // gone since we read it: nothing left to protect
        return true;
    }
    // With .corrupt-1 and .corrupt-2 taken, the file becomes .corrupt-3. An error from exists or
    // rename ends the search, and code carries its reason to the log line below.
    for (int n = 1; n < std::numeric_limits<int>::max(); ++n) {
        std::filesystem::path kept = original;
        kept += ".corrupt-" + std::to_string(n);
        if (std::filesystem::exists(kept, code) || code) {
            if (code) break;
            continue;
        }
        std::filesystem::rename(original, kept, code);
        if (code) break;
        Log::Warning("kept unreadable preferences as " + kept.string());
        corruptFileOnDisk_ = false;
        return true;
    }
    Log::Error("cannot keep unreadable preferences " + original.string() +
               " aside, not writing: " + code.message());
    return false;
}

bool Preferences::Save() {
    // Set before the first step that can fail and cleared only after the write, so each early
    // return leaves it true.
    dirty_ = true;
    std::string error;
    if (!directory_.Ensure(&error)) {
        Log::Error("cannot save preferences: " + error);
        return false;
    }
    // Read, change and write under one lock: another process writing the same folder meanwhile
    // would otherwise lose its keys to our older copy of the file.
    FileLock lock(directory_.Root() / kLockFileName);
    if (!lock.Locked()) {
        Log::Error("cannot save preferences: " + lock.Error());
        return false;
    }
    Values merged;
    if (ReadValues(merged) == DiskState::Unreadable) {
        corruptFileOnDisk_ = true;
        if (!MoveCorruptFileAside()) return false;
        merged.clear();
    }
    // The clear goes first, then the changes per key: DeleteAll followed by SetInt("a", 1), both
    // still unsaved, leaves just a = 1 whatever the file held.
    if (clearPending_) merged.clear();
    for (const auto& [key, change] : pending_) {
        if (change) {
            merged.insert_or_assign(key, *change);
        } else {
            merged.erase(key);
        }
    }
    nlohmann::json document = nlohmann::json::object();
    for (const auto& [key, value] : merged) document[key] = value;
    if (!directory_.WriteFileAtomic(kFileName, document.dump(2) + "\n", &error)) {
        Log::Error("cannot save preferences: " + error);
        return false;
    }
    // The file now holds our changes and every other writer's: memory follows it.
    values_ = std::move(merged);
    pending_.clear();
    clearPending_ = false;
    dirty_ = false;
    return true;
}

int Preferences::GetInt(std::string_view key, int defaultValue) const {
    auto found = values_.find(key);
    return found == values_.end() ? defaultValue : found->second;
}

bool Preferences::SetInt(std::string_view key, int value) {
    if (!IsValidKey(key)) {
        Log::Error("preference key is not valid UTF-8, not stored");
        return false;
    }
    auto found = values_.find(key);
    // An equal value needs no write unless an earlier write failed; then even a repeated set tries
    // the save again.
    if (found != values_.end() && found->second == value && !dirty_) return true;
    values_.insert_or_assign(std::string(key), value);
    pending_.insert_or_assign(std::string(key), value);
    return Save();
}

bool Preferences::HasKey(std::string_view key) const {
    return values_.find(key) != values_.end();
}

bool Preferences::DeleteKey(std::string_view key) {
    auto found = values_.find(key);
    // There is nothing to delete, but a save still owed from a failed write is tried now.
    if (found == values_.end()) return !dirty_ || Save();
    values_.erase(found);
    pending_.insert_or_assign(std::string(key), std::nullopt);
    return Save();
}

bool Preferences::DeleteAll() {
    values_.clear();
    // Earlier changes per key no longer matter once everything goes; those made after this are
    // noted anew and survive the clear.
    pending_.clear();
    clearPending_ = true;
    return Save();
}

}  // namespace engine
