#include "engine/services/Preferences.h"

#include <limits>
#include <nlohmann/json.hpp>
#include <system_error>

#include "engine/services/Log.h"

namespace engine {

namespace {

// Valid UTF-8 is all a JSON key needs; the serialiser throws on anything else.
bool IsValidKey(std::string_view key) {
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
    Load();
}

Preferences& Preferences::Shared() {
    // One object for the process, reloaded in place, so references to it never dangle.
    static Preferences shared(DataDirectory::Current());
    if (!(shared.Directory() == DataDirectory::Current())) {
        shared = Preferences(DataDirectory::Current());
    }
    return shared;
}

void Preferences::Load() {
    std::string text;
    std::string error;
    switch (directory_.ReadFile(kFileName, text, &error)) {
        case DataDirectory::ReadStatus::Missing:
            return;
        case DataDirectory::ReadStatus::Failed:
            Log::Warning("preferences unreadable, starting empty: " + error);
            corruptFileOnDisk_ = true;
            return;
        case DataDirectory::ReadStatus::Read:
            break;
    }
    nlohmann::json document = nlohmann::json::parse(text, nullptr, false);
    if (document.is_discarded() || !document.is_object()) {
        Log::Warning("preferences file " + (directory_.Root() / kFileName).string() +
                     " is not a JSON object, starting empty");
        corruptFileOnDisk_ = true;
        return;
    }
    for (const auto& [key, value] : document.items()) {
        std::int32_t number = 0;
        if (ReadInt32(value, number)) values_.emplace(key, number);
    }
}

bool Preferences::MoveCorruptFileAside() {
    std::error_code code;
    std::filesystem::path original = directory_.Root() / kFileName;
    auto status = std::filesystem::symlink_status(original, code);
    if (status.type() == std::filesystem::file_type::not_found) {
        corruptFileOnDisk_ = false;  // gone since we read it: nothing left to protect
        return true;
    }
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
    dirty_ = true;
    if (corruptFileOnDisk_ && !MoveCorruptFileAside()) return false;
    nlohmann::json document = nlohmann::json::object();
    for (const auto& [key, value] : values_) document[key] = value;
    std::string error;
    if (!directory_.WriteFileAtomic(kFileName, document.dump(2) + "\n", &error)) {
        Log::Error("cannot save preferences: " + error);
        return false;
    }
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
    if (found != values_.end() && found->second == value && !dirty_) return true;
    values_.insert_or_assign(std::string(key), value);
    return Save();
}

bool Preferences::HasKey(std::string_view key) const {
    return values_.find(key) != values_.end();
}

bool Preferences::DeleteKey(std::string_view key) {
    auto found = values_.find(key);
    if (found == values_.end()) return !dirty_ || Save();
    values_.erase(found);
    return Save();
}

bool Preferences::DeleteAll() {
    values_.clear();
    return Save();
}

}  // namespace engine
