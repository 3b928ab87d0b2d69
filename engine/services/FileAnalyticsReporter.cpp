/*
 * Turns each report into one line of JSON and appends it to a file in the data folder. Report
 * calls FormatLine, adds the newline and hands the text to the directory. failing_ carries the
 * outcome over to the next report, so a run of failures is logged once.
 */
#include "engine/services/FileAnalyticsReporter.h"

#include "engine/services/Log.h"

namespace engine {

std::string FileAnalyticsReporter::FormatLine(std::string_view event,
                                              const nlohmann::json& fields) const {
    nlohmann::json line = nlohmann::json::object();
    if (fields.is_object()) {
        line = fields;
    } else if (!fields.is_null()) {
        line["fields"] = fields;
    }
    // Set after the caller's fields are copied in, so it replaces a field of the same name:
    // {"event": 5} reported as "start" is written with "start".
    line["event"] = std::string(event);
    if (clock_) line["t"] = clock_();
    // Replace bad UTF-8 rather than throw: a report must never fail the game.
    return line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

void FileAnalyticsReporter::Report(std::string_view event, const nlohmann::json& fields) {
    const DataDirectory& directory = directory_ ? *directory_ : DataDirectory::Current();
    std::string error;
    bool written = false;
    try {
        written = directory.AppendToFile(kFileName, FormatLine(event, fields) + "\n", &error);
    } catch (const std::exception& exception) {
        error = exception.what();  // a throwing clock, or out of memory
    }
    if (written) {
        failing_ = false;
    } else if (!failing_) {
        failing_ = true;
        Log::Error("analytics not recorded (further failures not logged until one succeeds): " +
                   error);
    }
}

}  // namespace engine
