/*
 * Separates two kinds of payment: rank rewards, whose eligibility is remembered from leaderboard
 * updates, and participation rewards, which come from the configuration whatever the rank. The
 * eligibility class works by itself once constructed, through its subscription, while the claimer
 * acts when it is called. Both read and write their flags through the same custom data getter
 * type, so the flags belong to the feature instance and not to these objects.
 */
#pragma once

// Who is paid: the eligibility latch and the participation rewards.

#include "economy/purchasing/IShop.h"
#include "liveops/tournaments/common/TournamentFeatureActivation.h"
#include "liveops/tournaments/common/TournamentRewardRecords.h"
#include "liveops/tournaments/common/TournamentRewards.h"

#include <memory>
#include <vector>

namespace Korvane {
// Both forward-declared types are used here only behind shared_ptr, so their full headers are not
// needed.
class IUserSettings;
}
namespace KorvaneModules::FeatureManager {
class IFeatureActivation;
}

namespace KorvaneModules::TournamentCommon {

// Answers for this moment and may go back to false when the rank changes.
// ITournamentRewardEligibility reads the remembered answer instead.
class ITournamentRewardEligibilityChecker {
public:
    virtual ~ITournamentRewardEligibilityChecker() = default;
    virtual bool CheckIfEligibleForReward() = 0;
};

class ITournamentRewardEligibility {
public:
    virtual ~ITournamentRewardEligibility() = default;
    virtual bool GetWasEligibleForReward() = 0;
    virtual void SetEligibleForReward() = 0;
};

// A latch: once a leaderboard update finds the player on a paying rank, the instance stays eligible.
class TournamentRewardEligibility final : public ITournamentRewardEligibility,
                                          public ITournamentRewardEligibilityChecker {
public:
    // The events object is used only during construction to subscribe and is not stored. The
    // pointers are called without null checks, so they must all be set.
    TournamentRewardEligibility(std::shared_ptr<Korvane::IUserSettings> userSettings,
                                std::shared_ptr<FeatureManager::IFeatureActivation> featureActivation,
                                std::shared_ptr<ITournamentFeatureInstanceCustomDataGetter> customData,
                                std::shared_ptr<ITournamentRewardGetter> rewardGetter,
                                ILeaderboardUpdatedEvents& leaderboardEvents);

    bool GetWasEligibleForReward() override;
    void SetEligibleForReward() override;
    bool CheckIfEligibleForReward() override;

private:
    std::shared_ptr<Korvane::IUserSettings> userSettings_;
    std::shared_ptr<FeatureManager::IFeatureActivation> featureActivation_;
    std::shared_ptr<ITournamentFeatureInstanceCustomDataGetter> customData_;
    std::shared_ptr<ITournamentRewardGetter> rewardGetter_;
    // The handler captures this. As the last member, the subscription is destroyed first, while
    // the pointers the handler uses still exist.
    Engine::Subscription leaderboardUpdated_;
};

// Kept apart from the claimer, so a screen can list the rewards without being able to pay them.
class ITournamentParticipationRewardsGetter {
public:
    virtual ~ITournamentParticipationRewardsGetter() = default;
    virtual RewardList Get() = 0;
};

class TournamentParticipationRewardsGetter final : public ITournamentParticipationRewardsGetter {
public:
    explicit TournamentParticipationRewardsGetter(
        std::shared_ptr<Configuration::IConfigGetter<IConfigWithParticipationRewards>> config);
    // Reads the configuration on each call, and answers an empty list when there is no
    // configuration or it names no participation rewards.
    RewardList Get() override;

private:
    std::shared_ptr<Configuration::IConfigGetter<IConfigWithParticipationRewards>> config_;
};

class ITournamentParticipationRewardsClaimer {
public:
    virtual ~ITournamentParticipationRewardsClaimer() = default;
    // Raised at the end of SetParticipationRewardAsClaimed, and so also at the end of
    // ClaimParticipationRewards, which calls it.
    virtual Engine::Signal<>& ParticipationRewardClaimed() = 0;
    virtual void ClaimParticipationRewards(const Purchasing::Context& context) = 0;
    // Can be called alone: it marks, saves and signals without giving an item, which suits rewards
    // that were handed out by another route.
    virtual void SetParticipationRewardAsClaimed() = 0;
    // Also false when the instance has no custom data, so false does not prove that a claim is
    // possible.
    virtual bool HasClaimedParticipationRewards() = 0;
};

class TournamentParticipationRewardsClaimer final : public ITournamentParticipationRewardsClaimer {
public:
    TournamentParticipationRewardsClaimer(
        std::shared_ptr<Purchasing::IShop> shop, std::shared_ptr<Korvane::IUserSettings> userSettings,
        std::shared_ptr<ITournamentFeatureInstanceCustomDataGetter> customData,
        std::shared_ptr<ITournamentParticipationRewardsGetter> rewards);

    Engine::Signal<>& ParticipationRewardClaimed() override { return claimed_; }
    void ClaimParticipationRewards(const Purchasing::Context& context) override;
    void SetParticipationRewardAsClaimed() override;
    bool HasClaimedParticipationRewards() override;

private:
    std::shared_ptr<Purchasing::IShop> shop_;
    std::shared_ptr<Korvane::IUserSettings> userSettings_;
    std::shared_ptr<ITournamentFeatureInstanceCustomDataGetter> customData_;
    std::shared_ptr<ITournamentParticipationRewardsGetter> rewards_;
    // Owned by value and handed out by reference, so that reference is valid only as long as the
    // claimer lives.
    Engine::Signal<> claimed_;
};

// The item amounts of reward lines, in order; an id that is not an item id is passed on as parsed.
std::vector<GameItems::GameItemAmount> ToItemAmounts(const RewardList& rewards);

} // namespace KorvaneModules::TournamentCommon
