#pragma once

#include "core/di/SystemComposition.h"
#include "core/fibers/Routine.h"
#include "core/json/Record.h"
#include "economy/shop/IShop.h"
#include "foundation/configuration/ConfigurationInterfaces.h"
#include "liveops/tournaments/cloud/TournamentRequests.h"
#include "liveops/tournaments/common/TournamentFeatureActivation.h"
#include "liveops/tournaments/common/TournamentLeaderboard.h"
#include "platform/engine/core/Signal.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Korvane {
class IUserSettings;
}
namespace KorvaneModules::FeatureManager {
class IFeatureActivation;
}

namespace KorvaneModules::ReflectionUtilities {
class TypeRegistry;
}

namespace KorvaneModules::TournamentCommon {

// One reward line: an item in its "Domain|Item" text form and its amount.
struct TournamentReward {
    std::optional<std::string> Id;
    std::int32_t Amount = 0;
};

// What the ranks MinimumRank to MaximumRank (both included) pay.
struct TournamentRankReward {
    std::int32_t MinimumRank = 0;
    std::int32_t MaximumRank = 0;
    std::optional<std::vector<TournamentReward>> Rewards = std::vector<TournamentReward>();
};

// One league tier; tiers are listed from the lowest upwards.
struct TournamentLeagueTierConfig {
    // For the people who edit the configuration; nothing reads it.
    std::optional<std::string> Identifier;
    // Ranks at or above it (numerically at or below) are promoted.
    std::int32_t ThresholdForPromotion = 0;
    // Ranks at or below it (numerically at or above) are demoted.
    std::int32_t ThresholdForDemotion = 0;
    std::optional<std::vector<TournamentRankReward>> RankRewards = std::vector<TournamentRankReward>();
};

void DescribeJson(KorvaneModules::JSON::RecordBuilder<TournamentReward>& r);
void DescribeJson(KorvaneModules::JSON::RecordBuilder<TournamentRankReward>& r);
void DescribeJson(KorvaneModules::JSON::RecordBuilder<TournamentLeagueTierConfig>& r);

using RewardList = std::vector<TournamentReward>;
using RankRewardList = std::vector<TournamentRankReward>;
using TierList = std::vector<TournamentLeagueTierConfig>;

enum class LeagueSegment : std::int32_t { Remain = 0, Demoted = 1, Promoted = 2 };

// "Remain", "Demoted" or "Promoted".
std::string LeagueSegmentName(LeagueSegment segment);

// The records that feature configurations and meta data implement. A null list is "not given".
class ITournamentWithLeagueTiersConfig {
public:
    virtual ~ITournamentWithLeagueTiersConfig() = default;
    virtual const TierList* Tiers() const = 0;
    virtual const RewardList* DefaultRewards() const = 0;
};

class ITournamentWithLeagueTiersMetaData {
public:
    virtual ~ITournamentWithLeagueTiersMetaData() = default;
    virtual const TierList* Tiers() const = 0;
    virtual const RewardList* DefaultRewards() const = 0;
};

class ITournamentWithRankRewards {
public:
    virtual ~ITournamentWithRankRewards() = default;
    virtual const RankRewardList* RankRewards() const = 0;
    virtual void SetRankRewards(std::optional<RankRewardList> value) = 0;
    virtual const RewardList* DefaultRewards() const = 0;
    virtual void SetDefaultRewards(std::optional<RewardList> value) = 0;
};

class IConfigWithParticipationRewards {
public:
    virtual ~IConfigWithParticipationRewards() = default;
    virtual const RewardList* ParticipationRewards() const = 0;
};

// What a feature pays when its tournament is unavailable; read by the features themselves.
class ITournamentCompensationConfig {
public:
    virtual ~ITournamentCompensationConfig() = default;
    virtual const RewardList* TournamentUnavailableCompensation() const = 0;
};

// What a tournament feature supplies.
class ITierPersistedState {
public:
    virtual ~ITierPersistedState() = default;
    virtual std::int32_t GetTier() = 0;
    virtual void SetTier(std::int32_t value) = 0;
};

class ITournamentLeagueTiersMetaDataProvider {
public:
    virtual ~ITournamentLeagueTiersMetaDataProvider() = default;
    virtual std::shared_ptr<const ITournamentWithLeagueTiersMetaData> GetMetaData() = 0;
};

class ITournamentProgression {
public:
    virtual ~ITournamentProgression() = default;
    virtual void ClaimTournamentReward() = 0;
    virtual bool HasClaimedTournamentReward() = 0;
};

class ITournamentProgressionMaximumRank : public ITournamentProgression {
public:
    virtual std::int32_t GetMaximumRankToGetReward(std::int32_t tier) = 0;
};

class ITournamentTextProvider {
public:
    virtual ~ITournamentTextProvider() = default;
    virtual std::string GetLocalizedErrorMessage(TournamentCloud::TournamentRequestError error) = 0;
    virtual std::string
    GetLocalizedLeaderboardErrorMessage(TournamentCloud::TournamentRequestError error) = 0;
    virtual std::string GetLocalizedRewardErrorMessage(TournamentCloud::TournamentRequestError error) = 0;
    virtual std::string GetLocalizedAlreadyPresentedErrorMessage() = 0;
};

class ILeagueTextProvider : public ITournamentTextProvider {
public:
    virtual std::string GetLocalizedLeagueTierTitle(std::int32_t tier) = 0;
    virtual std::string GetLocalizedShortLeagueTierTitle(std::int32_t tier) = 0;
};

// ---- league tiers ---------------------------------------------------------------------------

class ITournamentLeagueTiers {
public:
    virtual ~ITournamentLeagueTiers() = default;
    virtual std::int32_t CurrentTier() = 0;
    virtual std::int32_t NumberOfTiers() = 0;
    virtual LeagueSegment GetSegmentForRank(std::int32_t rank) = 0;
    // Null when there are no tiers.
    virtual std::optional<TournamentLeagueTierConfig> GetCurrentTierConfig() = 0;
    virtual void ResolveTier(std::int32_t rankAtTournamentEnd) = 0;
    virtual RewardList GetRewardsForTierRank(std::int32_t rankAtTournamentEnd) = 0;
};

// The meta data's tiers take the configuration's place when it lists any. An empty tier list is
// a configuration fault: it is logged at Error and answers "no tier" (Remain, no move, defaults).
class TournamentLeagueTiers final : public ITournamentLeagueTiers {
public:
    TournamentLeagueTiers(
        std::shared_ptr<Configuration::IConfigGetter<ITournamentWithLeagueTiersConfig>> config,
        std::shared_ptr<ITierPersistedState> tierState,
        std::shared_ptr<ITournamentLeagueTiersMetaDataProvider> metaDataProvider);

    std::int32_t CurrentTier() override;
    std::int32_t NumberOfTiers() override;
    LeagueSegment GetSegmentForRank(std::int32_t rank) override;
    std::optional<TournamentLeagueTierConfig> GetCurrentTierConfig() override;
    void ResolveTier(std::int32_t rankAtTournamentEnd) override;
    RewardList GetRewardsForTierRank(std::int32_t rankAtTournamentEnd) override;

private:
    TierList TiersInForce();
    // The tier list in force and the clamped tier, or none (logged) for an empty list.
    std::optional<std::pair<TierList, std::int32_t>> Lookup(const char* operation);

    std::shared_ptr<Configuration::IConfigGetter<ITournamentWithLeagueTiersConfig>> config_;
    std::shared_ptr<ITierPersistedState> tierState_;
    std::shared_ptr<ITournamentLeagueTiersMetaDataProvider> metaDataProvider_;
};

class ITournamentTierResolver {
public:
    virtual ~ITournamentTierResolver() = default;
    virtual void ResolveTier() = 0;
};

class TournamentTierResolver final : public ITournamentTierResolver {
public:
    TournamentTierResolver(std::shared_ptr<ITournamentLeaderboardGetter> leaderboardGetter,
                           std::shared_ptr<ITournamentLeagueTiers> leagueTiers);
    void ResolveTier() override;

private:
    std::shared_ptr<ITournamentLeaderboardGetter> leaderboardGetter_;
    std::shared_ptr<ITournamentLeagueTiers> leagueTiers_;
};

// ---- rank rewards ---------------------------------------------------------------------------

class ITournamentRankReward {
public:
    virtual ~ITournamentRankReward() = default;
    virtual RewardList GetRankRewards(std::int32_t rank) = 0;
    virtual std::int32_t GetRankRewardIndex(std::int32_t rank) = 0;
    virtual std::int32_t GetMaximumRankToGetReward() = 0;
};

class TournamentRewards final : public ITournamentRankReward {
public:
    // Sorts the ranges by their lowest rank; ranges that overlap pay the one that starts lower.
    TournamentRewards(RankRewardList rankRewards, RewardList defaultRewards);

    RewardList GetRankRewards(std::int32_t rank) override;
    // 2147483647 when no range holds the rank.
    std::int32_t GetRankRewardIndex(std::int32_t rank) override;
    // 0 without ranges.
    std::int32_t GetMaximumRankToGetReward() override;

    static std::shared_ptr<TournamentRewards>
    CreateFromConfigWithRankRewards(const ITournamentWithRankRewards& config,
                                    const ITournamentWithRankRewards* metaData);
    static std::shared_ptr<TournamentRewards>
    CreateFromConfigWithTier(std::int32_t tier, const ITournamentWithLeagueTiersConfig& config,
                             const ITournamentWithLeagueTiersMetaData* metaData);

    const RankRewardList& Ranges() const { return rankRewards_; }

private:
    RankRewardList rankRewards_;
    RewardList defaultRewards_;
};

class ITournamentRewardGetter {
public:
    virtual ~ITournamentRewardGetter() = default;
    virtual RewardList GetCurrentRankRewards() = 0;
};

class TournamentRewardGetter final : public ITournamentRewardGetter {
public:
    TournamentRewardGetter(std::shared_ptr<ITournamentLeaderboardGetter> leaderboardGetter,
                           std::shared_ptr<ITournamentRankReward> rankReward);
    RewardList GetCurrentRankRewards() override;

private:
    std::shared_ptr<ITournamentLeaderboardGetter> leaderboardGetter_;
    std::shared_ptr<ITournamentRankReward> rankReward_;
};

// ---- eligibility and participation --------------------------------------------------------------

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
    Engine::Subscription leaderboardUpdated_;
};

class ITournamentParticipationRewardsGetter {
public:
    virtual ~ITournamentParticipationRewardsGetter() = default;
    virtual RewardList Get() = 0;
};

class TournamentParticipationRewardsGetter final : public ITournamentParticipationRewardsGetter {
public:
    explicit TournamentParticipationRewardsGetter(
        std::shared_ptr<Configuration::IConfigGetter<IConfigWithParticipationRewards>> config);
    RewardList Get() override;

private:
    std::shared_ptr<Configuration::IConfigGetter<IConfigWithParticipationRewards>> config_;
};

class ITournamentParticipationRewardsClaimer {
public:
    virtual ~ITournamentParticipationRewardsClaimer() = default;
    virtual Engine::Signal<>& ParticipationRewardClaimed() = 0;
    virtual void ClaimParticipationRewards(const Purchasing::Context& context) = 0;
    virtual void SetParticipationRewardAsClaimed() = 0;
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
    Engine::Signal<> claimed_;
};

// The item amounts of reward lines, in order; an id that is not an item id is passed on as parsed.
std::vector<GameItems::GameItemAmount> ToItemAmounts(const RewardList& rewards);

// ---- claim policy, validation, repository -----------------------------------------------------

class IRewardClaimer {
public:
    virtual ~IRewardClaimer() = default;
    virtual void ClaimReward(ITournamentProgression& tournamentProgression) = 0;
};

class RewardClaimerDefault final : public IRewardClaimer {
public:
    void ClaimReward(ITournamentProgression& tournamentProgression) override;
};

// A development build's claimer: with ForceAllowRewards set, nothing is claimed, so the same
// reward can be collected again and again while a flow is being tried.
class RewardClaimerCheats final : public IRewardClaimer {
public:
    void ClaimReward(ITournamentProgression& tournamentProgression) override;
    bool ForceAllowRewards = false;
};

class IRewardValidator {
public:
    virtual ~IRewardValidator() = default;
    virtual bool IsValidResponseResult(TournamentCloud::PresentResponseResult result) = 0;
};

// Presented and PreviouslyPresented are answers to show; every other value is a failure.
class RewardValidator final : public IRewardValidator {
public:
    bool IsValidResponseResult(TournamentCloud::PresentResponseResult result) override;
};

class ITournamentFeatureTypeIdGetter {
public:
    virtual ~ITournamentFeatureTypeIdGetter() = default;
    virtual std::string FeatureTypeID() const = 0;
};

// A reward record waiting for its presentation flow; the feature's own class.
class ITournamentCommonRewardData {
public:
    virtual ~ITournamentCommonRewardData() = default;
};

class IRewardDataFactory {
public:
    virtual ~IRewardDataFactory() = default;
    virtual std::shared_ptr<ITournamentCommonRewardData>
    CreateRankRewardData(const ITournamentFeatureTypeIdGetter& typeId, std::int32_t rank,
                         const RewardList& rewards, const std::string& analyticsTag) = 0;
    virtual std::shared_ptr<ITournamentCommonRewardData>
    CreateOtherRewardData(const ITournamentFeatureTypeIdGetter& typeId, const RewardList& rewards,
                          const std::string& analyticsTag) = 0;
    virtual std::shared_ptr<ITournamentCommonRewardData>
    CreateGoalRewardData(const ITournamentFeatureTypeIdGetter& typeId, const RewardList& rewards,
                         const std::string& analyticsTag, std::int32_t goalIndex, std::int32_t goalCount) = 0;
};

class IRewardDataRegistry {
public:
    virtual ~IRewardDataRegistry() = default;
    virtual void Register(std::shared_ptr<ITournamentCommonRewardData> rewardData) = 0;
};

class IRewardDataRepository {
public:
    virtual ~IRewardDataRepository() = default;
    virtual const std::vector<std::shared_ptr<ITournamentCommonRewardData>>& Get() const = 0;
};

// Registration order; a record already held is not added twice.
class RewardDataRepository final : public IRewardDataRegistry, public IRewardDataRepository {
public:
    void Register(std::shared_ptr<ITournamentCommonRewardData> rewardData) override;
    const std::vector<std::shared_ptr<ITournamentCommonRewardData>>& Get() const override { return data_; }

private:
    std::vector<std::shared_ptr<ITournamentCommonRewardData>> data_;
};

class RewardDataRepositoryFactory {
public:
    std::shared_ptr<RewardDataRepository> CreateRewardDataRepository() const {
        return std::make_shared<RewardDataRepository>();
    }
};

struct TournamentRewardFlowWithFlowIdData {
    std::string FlowId;
    std::shared_ptr<IRewardDataRepository> RewardDataRepository;
};

template <class T> class ITournamentRewardFlow {
public:
    virtual ~ITournamentRewardFlow() = default;
    virtual Fibers::Routine Run(T parameters) = 0;
};

class ITournamentRewardFlows {
public:
    virtual ~ITournamentRewardFlows() = default;
    virtual std::shared_ptr<ITournamentRewardFlow<std::shared_ptr<IRewardDataRepository>>>
    GetRewardFlowDefault() = 0;
    virtual std::shared_ptr<ITournamentRewardFlow<TournamentRewardFlowWithFlowIdData>>
    GetRewardFlowWithFlowId() = 0;
};

// ---- the league outcome screen ----------------------------------------------------------------

struct LeagueTierOutcomeViewData {
    LeagueSegment Segment = LeagueSegment::Remain;
    std::int32_t NewTier = 0;
    std::shared_ptr<ILeagueTextProvider> TextProvider;
};

class ILeagueTierOutcomeView {
public:
    virtual ~ILeagueTierOutcomeView() = default;
    virtual Engine::Signal<>& CloseClicked() = 0;
    virtual void Initialize(const LeagueTierOutcomeViewData& data) = 0;
};

// NewTier is the tier stored when asked: after ResolveTier, the tier the player moved to.
class LeagueTierOutcomeViewDataGatherer {
public:
    LeagueTierOutcomeViewDataGatherer(std::shared_ptr<ITournamentLeagueTiers> leagueTiers,
                                      std::shared_ptr<ILeagueTextProvider> textProvider,
                                      std::shared_ptr<ITournamentLeaderboardGetter> leaderboardGetter);
    // Needs a leaderboard; without one it logs and answers Remain at the current tier.
    LeagueTierOutcomeViewData GetData();

private:
    std::shared_ptr<ITournamentLeagueTiers> leagueTiers_;
    std::shared_ptr<ILeagueTextProvider> textProvider_;
    std::shared_ptr<ITournamentLeaderboardGetter> leaderboardGetter_;
};

// The common products of tournaments. A development build hands out the cheats claimer, whose
// flag is off until a developer turns it on.
class TournamentCommonSystemComposer : public SystemComposition::ISystemComposer {
public:
    TournamentCommonSystemComposer();

    std::shared_ptr<IRewardValidator> rewardValidator;
    std::shared_ptr<IRewardClaimer> rewardClaimer;
};

void RegisterTournamentCommonTypes(ReflectionUtilities::TypeRegistry& registry);

} // namespace KorvaneModules::TournamentCommon
