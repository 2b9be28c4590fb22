#pragma once

#include "base/reflection/Forward.h"
#include "core/di/SystemComposition.h"

#include <memory>

namespace BoardEngine {

class IGameboardConfig;

// Loads "GameBoard/GameboardConfig" once per run and offers it as the run's single
// `IGameboardConfig`; a missing or bad asset is logged and the defaults serve.
class GameboardConfigSystemComposer final : public KorvaneModules::SystemComposition::ISystemComposer {
public:
    GameboardConfigSystemComposer();

    std::shared_ptr<IGameboardConfig> gameboardConfig;
};

void RegisterGameboardConfigTypes(KorvaneModules::ReflectionUtilities::TypeRegistry& registry);

} // namespace BoardEngine
