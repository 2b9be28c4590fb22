#pragma once

#include "base/reflection/Forward.h"
#include "liveops/level_rush/ILevelRush.h"

#include <cstdint>
#include <memory>

namespace KorvaneModules::LevelRush {

class LevelRushCheats final {
public:
    LevelRushCheats(std::shared_ptr<ILevelRushActivator> activator,
                    std::shared_ptr<ILevelRushPersistedState> persistedState,
                    std::shared_ptr<ILevelRushRewards> rewards,
                    std::shared_ptr<ILevelRushMetaDataReader> metaDataReader)
        : activator(std::move(activator)), persistedState(std::move(persistedState)),
          rewards(std::move(rewards)), metaDataReader(std::move(metaDataReader)) {}

    bool TryActivateFeature() { return activator->TryActivate(); }
    bool TryDeactivateFeature() { return activator->TryDeactivate(false); }
    // From 0 to the tier count (the ladder done); moving down takes back the claims it passes.
    void SetCurrentTierIndex(std::int32_t index);
    // Only a positive count.
    void SetAttempts(std::int32_t attempts);

private:
    std::shared_ptr<ILevelRushActivator> activator;
    std::shared_ptr<ILevelRushPersistedState> persistedState;
    std::shared_ptr<ILevelRushRewards> rewards;
    std::shared_ptr<ILevelRushMetaDataReader> metaDataReader;
};

// The developer console's "LevelRush" commands; each does nothing until cheats are injected. The
// slot does not keep the cheats alive: whoever injects them owns them, so a run that ends takes its
// feature manager with it.
class LevelRushCommands final {
public:
    LevelRushCommands() = delete;
    static void Inject(std::shared_ptr<LevelRushCheats> cheats);
    static void TryActivate();
    static void TryDeactivate();
    // Tier numbers count from 1.
    static void SetTier(std::int32_t tierNumber);
    static void SetAttempts(std::int32_t amount);

private:
    static inline std::weak_ptr<LevelRushCheats> cheats;
};

// The commands exist only in a development build.
void RegisterLevelRushCommandTypes(ReflectionUtilities::TypeRegistry& registry, bool developmentBuild);

} // namespace KorvaneModules::LevelRush
