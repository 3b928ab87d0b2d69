/*
 * Routes both lookup and replacement of the process-wide reporter through one ServiceSlot
 * instantiation, so the two calls have to keep using the same alias.
 */
#include "engine/services/AnalyticsReporter.h"

#include "engine/services/FileAnalyticsReporter.h"
#include "engine/services/ServiceSlot.h"

namespace engine {

using AnalyticsSlot = ServiceSlot<AnalyticsReporter, FileAnalyticsReporter>;

AnalyticsReporter& AnalyticsReporter::Current() {
    return AnalyticsSlot::Current();
}

void AnalyticsReporter::SetCurrent(std::shared_ptr<AnalyticsReporter> reporter) {
    AnalyticsSlot::Install(std::move(reporter));
}

}  // namespace engine
