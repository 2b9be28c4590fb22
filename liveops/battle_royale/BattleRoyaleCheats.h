#pragma once

#include "base/reflection/Forward.h"
#include "liveops/battle_royale/BattleRoyaleGameSide.h"
#include "liveops/battle_royale/BattleRoyaleSprint.h"

#include <cstdint>
#include <memory>

namespace KorvaneModules::BattleRoyale {

class BattleRoyaleCheats final {
public:
    // With a querier, a success is only made up while an event runs: the sprint is drawn from its
    // settings.
    BattleRoyaleCheats(std::shared_ptr<IBattleRoyalePersistedState> state,
                       std::shared_ptr<IBattleRoyaleSprintStarter> starter,
                       std::shared_ptr<IBattleRoyaleActiveFeatureQuerier> featureQuerier = nullptr)
        : state_(std::move(state)), starter_(std::move(starter)), featureQuerier_(std::move(featureQuerier)) {
    }
    void SetCurrentNumberOfPlayers(std::int32_t numberOfPlayers) {
        state_->SetNumberOfPlayersInCurrentRun(numberOfPlayers);
    }
    void SetCurrentSuccessIndex(std::int32_t successIndex) { state_->SetProgress(successIndex); }
    void SetSuccess();

private:
    std::shared_ptr<IBattleRoyalePersistedState> state_;
    std::shared_ptr<IBattleRoyaleSprintStarter> starter_;
    std::shared_ptr<IBattleRoyaleActiveFeatureQuerier> featureQuerier_;
};

// Developer console group "BattleRoyale" over the cheats of the composed sprint system. Commands
// run before a sprint system exists, or after it is gone, change nothing.
class BattleRoyaleCommands final {
public:
    BattleRoyaleCommands() = delete;
    static void Inject(std::shared_ptr<BattleRoyaleCheats> cheats);
    static void SetSuccess();
    static void SetCurrentNumberOfPlayers(std::int32_t numberOfPlayers);
    static void SetSuccessIndex(std::int32_t successIndex);

private:
    static inline std::weak_ptr<BattleRoyaleCheats> cheats_;
};

// The commands exist only in a development build.
void RegisterBattleRoyaleCommandTypes(ReflectionUtilities::TypeRegistry& registry, bool developmentBuild);
void RegisterBattleRoyaleCommandTypes(ReflectionUtilities::TypeRegistry& registry);

} // namespace KorvaneModules::BattleRoyale
