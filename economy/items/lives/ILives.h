/*
 * Sets out how lives are counted, filled and spent, and which inventory item stands for them.
 * Contexts travel as pointers, so a caller without a reason to give can pass null.
 */
#pragma once

#include "platform/engine/core/Signal.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace KorvaneModules::Lives {

// Why lives change.
struct LivesContext {
    // Optional fields let an implementation tell unset from empty and supply its own default.
    std::optional<std::string> SourceDetails;
    std::optional<std::string> Location;
    std::optional<std::string> AnalyticsTag;
};

class ILives {
public:
    virtual ~ILives() = default;
    // The caller must keep the returned subscription. The handler gets no count and has to read
    // GetLivesCount itself.
    [[nodiscard]] virtual Engine::Subscription SubscribeLifeCountChanged(std::function<void()> handler) = 0;
    virtual std::int32_t GetLivesCount() = 0;
    // Gives the lives missing to the limit.
    virtual void FillAllLives(const LivesContext* context) = 0;
    // Takes one life unless lives are unlimited.
    virtual void ConsumeOneLife(const LivesContext* context) = 0;
    virtual bool IsOutOfLives() = 0;
    virtual std::int32_t LifeRegenerationMaxCount() = 0;
    virtual std::int32_t GetRegenerationTimeLeft() = 0;
    virtual bool HasUnlimitedLives() = 0;
    virtual std::int32_t GetTimeLeftForUnlimitedLives() = 0;
};

class ILivesItemIdProvider {
public:
    virtual ~ILivesItemIdProvider() = default;
    virtual std::string LivesItemId() const = 0;
};

} // namespace KorvaneModules::Lives
