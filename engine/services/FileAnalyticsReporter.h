#pragma once

#include <functional>
#include <optional>
#include <string>

#include "engine/services/AnalyticsReporter.h"
#include "engine/services/DataDirectory.h"

namespace engine {

/// The default reporter: appends one JSON object per report, on its own line, to
/// analytics.jsonl in a data folder: {"event": <name>, <fields...>, "t": <clock>}.
/// "event" (and "t", when a clock is set) win over fields of the same name. Fields that are not
/// an object are kept under "fields". Text that is not valid UTF-8 is replaced, not refused.
/// A failed write is logged once (until a write succeeds again) and never reaches the caller.
class FileAnalyticsReporter : public AnalyticsReporter {
public:
    static constexpr std::string_view kFileName = "analytics.jsonl";

    /// Writes into whatever DataDirectory::Current() is at each report.
    FileAnalyticsReporter() = default;
    /// Writes into `directory`.
    explicit FileAnalyticsReporter(DataDirectory directory) : directory_(std::move(directory)) {}

    /// Stamps each line with "t": clock() (for instance the game time); none by default.
    void SetClock(std::function<double()> clock) { clock_ = std::move(clock); }

    using AnalyticsReporter::Report;
    void Report(std::string_view event, const nlohmann::json& fields) override;

    /// The JSON line (without the newline) that Report would write.
    std::string FormatLine(std::string_view event, const nlohmann::json& fields) const;

private:
    std::optional<DataDirectory> directory_;
    std::function<double()> clock_;
    bool failing_ = false;  // the last write failed and was logged
};

}  // namespace engine
