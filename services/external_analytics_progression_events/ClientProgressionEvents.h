#pragma once

#include "platform/engine/core/Signal.h"

#include <cstdint>
#include <functional>

namespace KorvaneModules::ExternalAnalyticsProgressionEvents {

// The game's progress as the partner progression events hear it: a completed level or chapter by
// its number. Each subscription lasts as long as its returned handle.
class IClientProgressionEvents {
public:
    virtual ~IClientProgressionEvents() = default;
    [[nodiscard]] virtual Engine::Subscription
    SubscribeLevelCompleted(std::function<void(std::int32_t)> handler) = 0;
    [[nodiscard]] virtual Engine::Subscription
    SubscribeChapterCompleted(std::function<void(std::int32_t)> handler) = 0;
};

} // namespace KorvaneModules::ExternalAnalyticsProgressionEvents
