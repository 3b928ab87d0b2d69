#pragma once

#include <memory>
#include <nlohmann/json.hpp>
#include <string_view>

namespace engine {

/// Where the game's analytics events go. Reporting never throws and never fails the caller:
/// implementations deal with (and log) their own errors. Use from the main thread.
class AnalyticsReporter {
public:
    virtual ~AnalyticsReporter() = default;

    /// Records `event` with `fields` (normally a JSON object; null means no fields).
    virtual void Report(std::string_view event, const nlohmann::json& fields) = 0;
    /// Records `event` with no fields.
    void Report(std::string_view event) { Report(event, nlohmann::json::object()); }

    /// The process-wide reporter: the one last set, else a FileAnalyticsReporter that follows
    /// DataDirectory::Current().
    static AnalyticsReporter& Current();
    /// Installs `reporter` for the whole process; nullptr goes back to the default.
    static void SetCurrent(std::shared_ptr<AnalyticsReporter> reporter);
};

}  // namespace engine
