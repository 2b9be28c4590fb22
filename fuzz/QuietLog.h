#pragma once

// Readers log every refusal; at fuzzing speed that is millions of lines, so the targets drop them.
#include "platform/engine/core/Debug.h"

#include <string>

namespace FuzzSupport {

inline void SilenceEngineLog() {
    Engine::Debug::SetSink([](Engine::LogType, const std::string&) {});
}

} // namespace FuzzSupport
