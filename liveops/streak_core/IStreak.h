/*
 * Sets the contracts between a streak and its user. The user supplies the stored state, the
 * definition, the availability and a reset signal; the core offers queries, progress, refill and
 * rewards, joined in IStreak. A change fetches the state from the user, alters it and hands it
 * back, so the user stays the owner of what is stored. IStreakFactory and IStreakCore create a
 * streak from the same five collaborators.
 */
#pragma once

#include "liveops/streak_core/StreakRecords.h"
#include "platform/engine/core/Signal.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace KorvaneModules::Progressor {
// Declared only, since this header passes it by shared pointer; code that calls it needs the full
// header.
class IProgressor;
}

namespace KorvaneModules::StreakCore {

// Supplied by the streak's user.
class IStreakStateAccess {
public:
    virtual ~IStreakStateAccess() = default;
    // A record the core may change before it hands it back.
    virtual std::shared_ptr<StreakPersistableState> GetCurrentState() = 0;
    // Called once at the end of a change. The core keeps no copy, so a record not stored here is
    // lost.
    virtual void HandleStateUpdated(std::shared_ptr<StreakPersistableState> updatedState) = 0;
};

class IStreakDefinitionRetriever {
public:
    virtual ~IStreakDefinitionRetriever() = default;
    // Asked again on every operation, so a changed definition counts at once.
    virtual std::shared_ptr<const StreakDefinition> Get() = 0;
};

class IStreakAvailabilityProvider {
public:
    virtual ~IStreakAvailabilityProvider() = default;
    // Read afresh when needed, so a new value counts from the next call without rebuilding the
    // streak.
    virtual StreakAvailabilityState Get() = 0;
};

class IStreakResetter {
public:
    virtual ~IStreakResetter() = default;
    // Subscribed to once, when the streak is created. Return a lasting signal: one swapped in
    // later would not reach existing streaks.
    virtual Engine::Signal<>& StreakReset() = 0;
};

// Offered by the core.
class IStreakStateRetriever {
public:
    virtual ~IStreakStateRetriever() = default;
    virtual StreakState GetStreakState() = 0;
};

class IStreakProgression {
public:
    virtual ~IStreakProgression() = default;
    virtual void IncrementStreakProgress() = 0;
    // Clears the tier and the current length; the top length stays.
    virtual void ResetStreakProgress() = 0;
};

class IStreakTierRewardsRetriever {
public:
    virtual ~IStreakTierRewardsRetriever() = default;
    // Tiers 1 to the current one, equal items summed.
    virtual StreakReward GetCurrentStreakTierRewards() = 0;
    // Gives that one tier's own items, counted from 1; a tier out of range gives an empty reward.
    virtual StreakReward GetStreakTierRewards(std::int32_t tier) = 0;
};

class IStreakMaxTierApplier {
public:
    virtual ~IStreakMaxTierApplier() = default;
    // Moves the tier only and leaves the streak length alone.
    virtual void SetStreakTierToMax() = 0;
};

class IStreakRefill {
public:
    virtual ~IStreakRefill() = default;
    virtual std::int32_t GetStreakRefillCost() = 0;
    virtual bool CanRefillStreak() = 0;
    virtual StreakRefillResult TryRefillStreak(const StreakContext& context) = 0;
};

class IStreakRewardGranter {
public:
    virtual ~IStreakRewardGranter() = default;
    virtual void GrantCurrentStreakTierRewards(const StreakContext& context) = 0;
    // Gives just the items passed in; an empty list gives nothing.
    virtual void GrantRewardsForStreak(const std::vector<GameItems::GameItemAmount>& rewardItems,
                                       const StreakContext& context) = 0;
};

class IStreak : public IStreakStateRetriever,
                public IStreakProgression,
                public IStreakTierRewardsRetriever,
                public IStreakMaxTierApplier,
                public IStreakRefill,
                public IStreakRewardGranter {};

class IStreakFactory {
public:
    virtual ~IStreakFactory() = default;
    // The progressor and the resetter may be null, and the streak then moves by direct calls
    // alone. The other three are used untested and must be set.
    virtual std::shared_ptr<IStreak>
    CreateStreak(std::shared_ptr<IStreakStateAccess> stateAccess,
                 std::shared_ptr<IStreakDefinitionRetriever> definitionRetriever,
                 std::shared_ptr<IStreakAvailabilityProvider> availabilityProvider,
                 std::shared_ptr<Progressor::IProgressor> progressor,
                 std::shared_ptr<IStreakResetter> resetter) = 0;
};

class IStreakCore {
public:
    virtual ~IStreakCore() = default;
    virtual std::shared_ptr<IStreak>
    CreateStreak(std::shared_ptr<IStreakStateAccess> stateAccess,
                 std::shared_ptr<IStreakDefinitionRetriever> definitionRetriever,
                 std::shared_ptr<IStreakAvailabilityProvider> availabilityProvider,
                 std::shared_ptr<Progressor::IProgressor> progressor,
                 std::shared_ptr<IStreakResetter> resetter) = 0;
};

} // namespace KorvaneModules::StreakCore
