#pragma once

#include "board/engine/board/ISystem.h"
#include "board/engine/gravity/GameboardConfig.h"

#include <memory>

namespace BoardEngine {

// Carries the run's motion tuning into one board. The config is shared by every board of the run,
// never copied: a board reads the same object its recording copies.
class ConfigSystem final : public SystemNoStart {
public:
    // None stands for the built-in defaults.
    explicit ConfigSystem(std::shared_ptr<const IGameboardConfig> gameboardConfig)
        : gameboardConfig_(gameboardConfig != nullptr ? std::move(gameboardConfig)
                                                      : std::make_shared<GameboardConfig>()) {}

    const IGameboardConfig& Get() const { return *gameboardConfig_; }
    const std::shared_ptr<const IGameboardConfig>& Shared() const { return gameboardConfig_; }

private:
    std::shared_ptr<const IGameboardConfig> gameboardConfig_;
};

} // namespace BoardEngine
