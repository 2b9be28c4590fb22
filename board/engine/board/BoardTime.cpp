#include "board/engine/board/BoardTime.h"

#include "platform/engine/loop/Time.h"

namespace BoardEngine {

namespace {
float overrideStep = 0.0f;
}

float BoardTime::DeltaTime() { return overrideStep > 0.0f ? overrideStep : Engine::Time::fixedDeltaTime(); }

void BoardTime::OverrideDeltaTime(float seconds) { overrideStep = seconds; }

Fibers::Routine BoardTime::Wait(float seconds) {
    float elapsed = 0.0f;
    while (elapsed < seconds) {
        elapsed += DeltaTime();
        co_yield nullptr;
    }
}

Fibers::Routine BoardTime::DoUntilSeconds(float seconds, std::function<void(float)> callback) {
    float elapsed = 0.0f;
    while (elapsed < seconds) {
        callback(elapsed / seconds);
        elapsed += DeltaTime();
        co_yield nullptr;
    }
}

} // namespace BoardEngine
