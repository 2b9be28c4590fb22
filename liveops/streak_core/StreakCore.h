/*
 * Declares the streak object and the chain that creates it. StreakCoreSystemComposer builds a
 * StreakCoreFacade over a StreakFactory; a call to the facade's CreateStreak goes to the factory,
 * which wires the parts and returns them as one Streak. The items service enters at the composer
 * and is passed down to the factory, which shares it with the streaks it makes. Streak holds no
 * state of its own beyond the handles to its parts.
 */
#pragma once

#include "base/reflection/Forward.h"
#include "core/di/SystemComposition.h"
#include "liveops/streak_core/IStreak.h"

#include <memory>

namespace KorvaneModules::Items {
// A declaration is enough for shared pointers to it and keeps the items header out of the files
// that include this one.
class IItems;
}

namespace KorvaneModules::StreakCore {

// One streak over the parts its factory made; every call goes to the part that owns it.
class Streak final : public IStreak {
public:
    // The first six parts are used without a null test and must be set; only the driver may be
    // null.
    Streak(std::shared_ptr<IStreakStateRetriever> stateRetriever,
           std::shared_ptr<IStreakProgression> progression,
           std::shared_ptr<IStreakTierRewardsRetriever> tierRewardsRetriever,
           std::shared_ptr<IStreakMaxTierApplier> maxTierApplier, std::shared_ptr<IStreakRefill> refill,
           std::shared_ptr<IStreakRewardGranter> rewardGranter, std::shared_ptr<void> driver);

    // This and the calls below add no checks or locking; rules such as availability and tier
    // limits live in the parts.
    StreakState GetStreakState() override { return stateRetriever_->GetStreakState(); }
    void IncrementStreakProgress() override { progression_->IncrementStreakProgress(); }
    void ResetStreakProgress() override { progression_->ResetStreakProgress(); }
    StreakReward GetCurrentStreakTierRewards() override {
        return tierRewardsRetriever_->GetCurrentStreakTierRewards();
    }
    StreakReward GetStreakTierRewards(std::int32_t tier) override {
        return tierRewardsRetriever_->GetStreakTierRewards(tier);
    }
    void SetStreakTierToMax() override { maxTierApplier_->SetStreakTierToMax(); }
    std::int32_t GetStreakRefillCost() override { return refill_->GetStreakRefillCost(); }
    bool CanRefillStreak() override { return refill_->CanRefillStreak(); }
    StreakRefillResult TryRefillStreak(const StreakContext& context) override {
        return refill_->TryRefillStreak(context);
    }
    void GrantCurrentStreakTierRewards(const StreakContext& context) override {
        rewardGranter_->GrantCurrentStreakTierRewards(context);
    }
    void GrantRewardsForStreak(const std::vector<GameItems::GameItemAmount>& rewardItems,
                               const StreakContext& context) override {
        rewardGranter_->GrantRewardsForStreak(rewardItems, context);
    }

private:
    // Some parts also hold one another, as the refill does with the state retriever, so a part can
    // be shared inside the streak.
    std::shared_ptr<IStreakStateRetriever> stateRetriever_;
    std::shared_ptr<IStreakProgression> progression_;
    std::shared_ptr<IStreakTierRewardsRetriever> tierRewardsRetriever_;
    std::shared_ptr<IStreakMaxTierApplier> maxTierApplier_;
    std::shared_ptr<IStreakRefill> refill_;
    std::shared_ptr<IStreakRewardGranter> rewardGranter_;
    // The progression driver: it listens to the signals for as long as the streak lives.
    std::shared_ptr<void> driver_;
};

// Keeps only the items service, so streaks from one factory share that service and nothing else
// unless the caller passes them the same collaborators.
class StreakFactory final : public IStreakFactory {
public:
    explicit StreakFactory(std::shared_ptr<Items::IItems> items) : items_(std::move(items)) {}
    // Makes new parts on each call. Two streaks given the same state access would both change the
    // same stored record, and both would count a shared progress signal.
    std::shared_ptr<IStreak> CreateStreak(std::shared_ptr<IStreakStateAccess> stateAccess,
                                          std::shared_ptr<IStreakDefinitionRetriever> definitionRetriever,
                                          std::shared_ptr<IStreakAvailabilityProvider> availabilityProvider,
                                          std::shared_ptr<Progressor::IProgressor> progressor,
                                          std::shared_ptr<IStreakResetter> resetter) override;

private:
    std::shared_ptr<Items::IItems> items_;
};

// Puts IStreakCore in front of the factory, so users of the core don't depend on IStreakFactory.
class StreakCoreFacade final : public IStreakCore {
public:
    explicit StreakCoreFacade(std::shared_ptr<IStreakFactory> factory) : factory_(std::move(factory)) {}
    std::shared_ptr<IStreak> CreateStreak(std::shared_ptr<IStreakStateAccess> stateAccess,
                                          std::shared_ptr<IStreakDefinitionRetriever> definitionRetriever,
                                          std::shared_ptr<IStreakAvailabilityProvider> availabilityProvider,
                                          std::shared_ptr<Progressor::IProgressor> progressor,
                                          std::shared_ptr<IStreakResetter> resetter) override {
        // The handles were taken by value, so moving them on saves a second round of reference
        // counting.
        return factory_->CreateStreak(std::move(stateAccess), std::move(definitionRetriever),
                                      std::move(availabilityProvider), std::move(progressor),
                                      std::move(resetter));
    }

private:
    std::shared_ptr<IStreakFactory> factory_;
};

// The entry point for composition: its constructor builds the facade and the factory, so
// streakCore is ready as soon as the composer exists.
class StreakCoreSystemComposer final : public SystemComposition::ISystemComposer {
public:
    explicit StreakCoreSystemComposer(std::shared_ptr<Items::IItems> items);
    // Public because the type registration reads it through a member pointer under the name
    // "streakCore".
    std::shared_ptr<IStreakCore> streakCore;
};

// Registers the composer and two of the interfaces; the streak and its factory are not registered,
// as they are built directly.
void RegisterStreakCoreTypes(ReflectionUtilities::TypeRegistry& registry);

} // namespace KorvaneModules::StreakCore
