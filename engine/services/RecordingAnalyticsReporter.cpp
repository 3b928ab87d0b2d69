/*
 * Keeps a copy of each report in memory, in call order.
 */
#include "engine/services/RecordingAnalyticsReporter.h"

namespace engine {

void RecordingAnalyticsReporter::Report(std::string_view event, const nlohmann::json& fields) {
    entries_.push_back({std::string(event), fields});
}

}  // namespace engine
