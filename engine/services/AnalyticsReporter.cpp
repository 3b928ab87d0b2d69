#include "engine/services/AnalyticsReporter.h"

#include "engine/services/FileAnalyticsReporter.h"

namespace engine {

namespace {

std::shared_ptr<AnalyticsReporter>& Installed() {
    static std::shared_ptr<AnalyticsReporter> installed;
    return installed;
}

}  // namespace

AnalyticsReporter& AnalyticsReporter::Current() {
    if (!Installed()) Installed() = std::make_shared<FileAnalyticsReporter>();
    return *Installed();
}

void AnalyticsReporter::SetCurrent(std::shared_ptr<AnalyticsReporter> reporter) {
    Installed() = std::move(reporter);
}

}  // namespace engine
