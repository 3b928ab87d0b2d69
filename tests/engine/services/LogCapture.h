/*
 * Gives tests a scoped log sink that stores lines with their levels for later checks.
 */
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "engine/services/Log.h"

/// Captures every log line while alive, then puts the stderr sink back.
class LogCapture {
public:
    LogCapture() {
        // The sink keeps a pointer to this object, so it must not be copied or moved while
        // installed.
        engine::Log::SetSink([this](engine::LogLevel level, std::string_view message) {
            lines_.emplace_back(level, std::string(message));
        });
    }
    // This restores the default sink, not an earlier capture, so instances do not nest.
    ~LogCapture() { engine::Log::ResetSink(); }
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    const std::vector<std::pair<engine::LogLevel, std::string>>& Lines() const { return lines_; }
    int Count(engine::LogLevel level) const {
        int count = 0;
        for (const auto& line : lines_) count += line.first == level ? 1 : 0;
        return count;
    }

private:
    std::vector<std::pair<engine::LogLevel, std::string>> lines_;
};
