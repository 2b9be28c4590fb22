#pragma once

// Claim policy, validation of the answers, and the reward records waiting to be shown.

#include "liveops/tournaments/common/TournamentRewardRecords.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace KorvaneModules::TournamentCommon {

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

} // namespace KorvaneModules::TournamentCommon
