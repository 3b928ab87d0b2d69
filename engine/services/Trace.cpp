/*
 * Keeps one process-wide sink together with the id of the thread that installed it; Write passes
 * each entry straight to that sink, and WriteLog adds a thread check before doing so.
 */
#include "engine/services/Trace.h"

#include <thread>

#include "engine/core/SceneObject.h"

namespace engine {
namespace {

Trace::Sink& CurrentSink() {
    static Trace::Sink sink;
    return sink;
}

std::thread::id& SinkThread() {
    static std::thread::id thread;
    return thread;
}

}  // namespace

void Trace::SetSink(Sink sink) {
    CurrentSink() = std::move(sink);
    SinkThread() = std::this_thread::get_id();
}

bool Trace::Enabled() { return static_cast<bool>(CurrentSink()); }

void Trace::Write(nlohmann::json entry) {
    if (CurrentSink()) CurrentSink()(std::move(entry));
}

void Trace::WriteLog(std::string_view level, std::string_view message) {
    // Lines from another thread are dropped, not queued, so log entries reach the sink only on its
    // own thread.
    if (!CurrentSink() || std::this_thread::get_id() != SinkThread()) return;
    Write({{"log", std::string(message)}, {"level", std::string(level)}});
}

std::string Trace::ObjectName(const SceneObject& object) {
    return object.FileId().empty() ? object.Path() : object.FileId();
}

}  // namespace engine
