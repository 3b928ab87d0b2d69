#pragma once

#include <string>

namespace engine {

/// `type` and `enabled` are the keys of a component entry itself, so a setting with one of those
/// names is written with a trailing underscore in scene files and reports:
/// `{"type": "CarPart", "type_": "Spoiler"}`.
inline bool IsReservedComponentKey(const std::string& name) {
    return name == "type" || name == "enabled";
}

/// The key under which a component entry holds the setting `field`.
inline std::string SettingKeyOfField(const std::string& field) {
    return IsReservedComponentKey(field) ? field + "_" : field;
}

/// The setting that the key `key` of a component entry names (the inverse of SettingKeyOfField).
inline std::string FieldNameOfKey(const std::string& key) {
    if (key.size() > 1 && key.back() == '_') {
        std::string name = key.substr(0, key.size() - 1);
        if (IsReservedComponentKey(name)) return name;
    }
    return key;
}

}  // namespace engine
