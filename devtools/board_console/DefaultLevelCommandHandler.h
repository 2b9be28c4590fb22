#pragma once

#include "base/reflection/Forward.h"
#include "devtools/console/BaseCommandHandler.h"

#include <cstdint>
#include <memory>

namespace KorvaneModules::MainLevelsProgression {
class IMainLevelsProgressor;
}

// "Level GoToLevel": makes a number the player's current main level. The progressor is handed in
// from outside; until it is, the command says so and changes nothing.
class DefaultLevelCommandHandler final : public BaseCommandHandler {
public:
    static void InjectDependencies(
        std::shared_ptr<KorvaneModules::MainLevelsProgression::IMainLevelsProgressor> mainLevelsProgressor);
    static void GoToLevel(std::int32_t levelNumber);

private:
    static std::shared_ptr<KorvaneModules::MainLevelsProgression::IMainLevelsProgressor>& Progressor();
};

void RegisterDefaultLevelCommandTypes(KorvaneModules::ReflectionUtilities::TypeRegistry& registry);
