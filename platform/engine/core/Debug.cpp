/*
 * Sends each message to the installed sink, or to stderr while that sink is empty.
 */
#include "platform/engine/core/Debug.h"

#include <cstdio>

namespace Engine {
namespace {

Debug::Sink& CurrentSink() {
    static Debug::Sink sink;
    return sink;
}

void WriteToStderr(LogType type, const std::string& message) {
    const char* prefix = type == LogType::Error ? "error: " : type == LogType::Warning ? "warning: " : "";
    std::fprintf(stderr, "%s%s\n", prefix, message.c_str());
}

} // namespace

Debug::Sink Debug::SetSink(Sink sink) {
    // A moved-from std::function has an unspecified value, so the assignment after this is what
    // settles the sink, even when the new one is empty.
    Sink previous = std::move(CurrentSink());
    CurrentSink() = std::move(sink);
    return previous;
}

void Debug::Write(LogType type, const std::string& message) {
    if (const Sink& sink = CurrentSink()) {
        sink(type, message);
    } else {
        WriteToStderr(type, message);
    }
}

} // namespace Engine
