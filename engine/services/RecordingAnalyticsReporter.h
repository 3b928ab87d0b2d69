#pragma once

#include <string>
#include <vector>

#include "engine/services/AnalyticsReporter.h"

namespace engine {

/// Keeps every report in memory, in order, for tests and the simulator.
class RecordingAnalyticsReporter : public AnalyticsReporter {
public:
    /// One recorded report.
    struct Entry {
        std::string Event;
        nlohmann::json Fields;
    };

    using AnalyticsReporter::Report;
    void Report(std::string_view event, const nlohmann::json& fields) override;

    const std::vector<Entry>& Entries() const { return entries_; }
    void Clear() { entries_.clear(); }

private:
    std::vector<Entry> entries_;
};

}  // namespace engine
