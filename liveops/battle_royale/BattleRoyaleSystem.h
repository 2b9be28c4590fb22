/*
 * Offers the battle royale as two composers whose constructors do the wiring and whose public
 * fields are the result. BattleRoyaleSystem comes first, since it produces the progression and the
 * cool-down lifetime that the sprint system takes as arguments. Both need the same persisted state
 * object: the progression writes the player count there and the rewards read it back to work out
 * the share.
 */
#pragma once

#include "core/di/SystemComposition.h"
#include "liveops/battle_royale/BattleRoyaleCheats.h"
#include "liveops/battle_royale/BattleRoyaleCooldown.h"
#include "liveops/battle_royale/BattleRoyaleGameSide.h"
#include "liveops/battle_royale/BattleRoyaleRuns.h"
#include "liveops/battle_royale/BattleRoyaleSprint.h"

#include <memory>

namespace KorvaneModules::Random {
// A forward declaration is enough, since this header only names pointers to the type.
class IRandom;
}
namespace KorvaneModules::TimeTracking {
class ITimeTracker;
}

// The battle royale's rules: a run of won levels against simulated players, eliminated after each
// win until a final field shares the prize; a failed run may wait out a cool-down.

namespace KorvaneModules::BattleRoyale {

class BattleRoyaleSystem final : public SystemComposition::ISystemComposer {
public:
    BattleRoyaleSystem(std::shared_ptr<IBattleRoyaleActiveFeatureQuerier> featureQuerier,
                       std::shared_ptr<IBattleRoyaleFeatureDataRetriever> featureDataRetriever,
                       std::shared_ptr<IBattleRoyalePersistedState> persistedState,
                       std::shared_ptr<TimeTracking::ITimeTracker> timeTracker, UnixNow now = nullptr);

    // Set by the time the constructor returns, and shared, so a holder can keep a part after this
    // object is gone.
    std::shared_ptr<IBattleRoyaleProgression> progression;
    std::shared_ptr<IBattleRoyaleTime> time;
    std::shared_ptr<IBattleRoyaleCooldownLifetime> cooldownLifetime;
};

class BattleRoyaleSprintSystem final : public SystemComposition::ISystemComposer {
public:
    // The two random sources default to the engine's; a replay passes seeded ones.
    BattleRoyaleSprintSystem(std::shared_ptr<IBattleRoyaleRewardGiver> rewardGiver,
                             std::shared_ptr<IBattleRoyaleFeatureDataRetriever> featureDataRetriever,
                             std::shared_ptr<IBattleRoyaleProgression> progression,
                             std::shared_ptr<IBattleRoyaleUpcomingLevelsRepository> upcomingLevelsRepository,
                             std::shared_ptr<IBattleRoyaleActiveFeatureQuerier> featureQuerier,
                             std::shared_ptr<IBattleRoyaleCooldownLifetime> cooldown,
                             std::shared_ptr<IBattleRoyalePersistedState> persistedState,
                             std::shared_ptr<IBattleRoyaleFeatureEvents> featureEvents,
                             std::shared_ptr<Random::IRandom> levelWeightRandom = nullptr,
                             std::shared_ptr<Random::IRandom> finalAmountRandom = nullptr);

    std::shared_ptr<IBattleRoyaleRewards> rewards;
    std::shared_ptr<IBattleRoyaleEvents> battleRoyaleEvents;
    // Start, update and terminate raise their events when called through here; reset cannot be
    // reached from it.
    std::shared_ptr<IBattleRoyaleSprintAggregate> battleRoyaleSprintAggregate;
    std::shared_ptr<BattleRoyaleCheats> cheats;

private:
    // Held here because none of the other parts is given it: without this member the handler would
    // be destroyed as soon as the constructor ended.
    std::shared_ptr<CooldownEventHandler> cooldownEventHandler_;
};

} // namespace KorvaneModules::BattleRoyale
