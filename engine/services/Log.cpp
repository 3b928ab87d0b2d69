/*
 * Sends each line to the current sink and then to the trace. Write copies the sink's shared
 * pointer under the slot's mutex and calls it after unlocking, while SetSink swaps in a new
 * pointer under the same mutex.
 */
#include "engine/services/Log.h"

#include <cstdio>
#include <memory>
#include <mutex>
#include <string>

#include "engine/services/Trace.h"

namespace engine {

namespace {

void WriteToStderr(LogLevel level, std::string_view message) {
    std::string line = "[" + std::string(ToString(level)) + "] ";
    line.append(message);
    line.push_back('\n');
    // The whole line goes out in one fwrite, so lines from different threads do not interleave.
    std::fwrite(line.data(), 1, line.size(), stderr);
}

// The sink lives behind a shared pointer so a line in flight keeps the sink it started with
// even if another thread swaps it.
struct SinkSlot {
    std::mutex mutex;
    std::shared_ptr<const Log::Sink> sink = std::make_shared<const Log::Sink>(WriteToStderr);
};

SinkSlot& Slot() {
    // Built on first use, so logging works even while other files' statics are being initialised.
    static SinkSlot slot;
    return slot;
}

}  // namespace

std::string_view ToString(LogLevel level) {
    switch (level) {
        case LogLevel::Info:
            return "info";
        case LogLevel::Warning:
            return "warning";
        case LogLevel::Error:
            return "error";
    }
    return "unknown";
}

void Log::Write(LogLevel level, std::string_view message) {
    std::shared_ptr<const Sink> sink;
    {
        std::lock_guard lock(Slot().mutex);
        sink = Slot().sink;
    }
    // Calling an empty function would throw, so a silenced log skips it.
    if (*sink) (*sink)(level, message);
    Trace::WriteLog(ToString(level), message);
}

void Log::SetSink(Sink sink) {
    auto shared = std::make_shared<const Sink>(std::move(sink));
    std::lock_guard lock(Slot().mutex);
    Slot().sink = std::move(shared);
}

void Log::ResetSink() {
    SetSink(WriteToStderr);
}

}  // namespace engine
