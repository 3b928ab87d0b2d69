#include "engine/services/Trace.h"

#include "engine/core/SceneObject.h"

namespace engine {
namespace {

Trace::Sink& CurrentSink() {
    static Trace::Sink sink;
    return sink;
}

}  // namespace

void Trace::SetSink(Sink sink) { CurrentSink() = std::move(sink); }

bool Trace::Enabled() { return static_cast<bool>(CurrentSink()); }

void Trace::Write(nlohmann::json entry) {
    if (CurrentSink()) CurrentSink()(std::move(entry));
}

std::string Trace::ObjectName(const SceneObject& object) {
    return object.FileId().empty() ? object.Path() : object.FileId();
}

}  // namespace engine
