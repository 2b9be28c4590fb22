#pragma once

#include "base/logging/ILogCategory.h"

namespace Client::Story::TransitionLogging {

class LogCategory : public KorvaneModules::KorvaneLogging::NamedLogCategory {
public:
    LogCategory() : NamedLogCategory("StoryTransition") {}
    static const LogCategory& Instance() {
        static const LogCategory instance;
        return instance;
    }
};

} // namespace Client::Story::TransitionLogging
