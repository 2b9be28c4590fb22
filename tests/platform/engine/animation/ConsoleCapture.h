#pragma once

#include "platform/engine/core/Debug.h"

#include <string>
#include <utility>
#include <vector>

namespace AnimationTestSupport {

// Collects the engine console for the life of a test and restores the previous sink.
class ConsoleCapture {
public:
    ConsoleCapture() {
        previous_ = Engine::Debug::SetSink([this](Engine::LogType type, const std::string& message) {
            lines.emplace_back(type, message);
        });
    }
    ~ConsoleCapture() { Engine::Debug::SetSink(std::move(previous_)); }
    ConsoleCapture(const ConsoleCapture&) = delete;
    ConsoleCapture& operator=(const ConsoleCapture&) = delete;

    int Count(Engine::LogType type) const {
        int n = 0;
        for (const auto& line : lines) n += line.first == type ? 1 : 0;
        return n;
    }

    std::vector<std::pair<Engine::LogType, std::string>> lines;

private:
    Engine::Debug::Sink previous_;
};

} // namespace AnimationTestSupport
