/*
 * Declares the pending reward record, the store that keeps it, and two fixed views that present it
 * through the same interfaces as a live ad sequence. A reward is marked, asked about by context,
 * read through the preview and then consumed. The preview itself checks neither level nor context,
 * so the question has to come first.
 */
#pragma once

#include "core/json/Record.h"
#include "economy/ads/rewarded/AdRewards.h"
#include "platform/engine/core/Signal.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

namespace KorvaneModules::Ads {
class IGameProgressionProvider;
}
namespace KorvaneModules::ApplicationLifeCycle {
class IApplicationLifeCycleEvents;
}
namespace KorvaneModules::KorvanePrefs {
template <class T> class ILocalStorageObject;
}

// Rewards won on a screen before a level, kept until the player plays that level or moves on.
namespace KorvaneModules::RewardedVideoAds {

// Saved as ("Ads", "PreLevelPersistedReward").
struct PersistedAdReward {
    // Null and an empty list both count as nothing pending.
    std::optional<std::vector<GameItems::GameItemAmount>> Rewards;
    std::int32_t Level = 0;
    std::optional<std::string> Context;
};
void DescribeJson(JSON::RecordBuilder<PersistedAdReward>& r);

class IPersistedRewardsByContext {
public:
    virtual ~IPersistedRewardsByContext() = default;
    virtual bool ShouldPersistForContext(const std::string& context) = 0;
};

class IPersistedRewardedAdRewards {
public:
    virtual ~IPersistedRewardedAdRewards() = default;
    virtual void MarkRewardAsPending(const GameItemAmounts& rewards,
                                     const std::string& levelPlayingContext) = 0;
    // May change state: a matching context with an outdated level erases the record.
    virtual bool IsThereAnyPendingRewardForContext(const std::optional<std::string>& levelPlayingContext) = 0;
    // Does not consume: repeated calls show the same amounts until the record is replaced.
    virtual std::shared_ptr<IRewardedVideoAdsSequence> PreviewPendingRewardSequence() = 0;
    virtual void ConsumePersistedSequence() = 0;
};

class PersistedRewardedAdRewards final : public IPersistedRewardedAdRewards {
public:
    static constexpr const char* StorageDomain = "Ads";
    static constexpr const char* StorageKey = "PreLevelPersistedReward";

    // A sequence of what was already won: completed, one term per amount.
    class UnlockedRewardedVideoAdSequence final : public IRewardedVideoAdsSequence {
    public:
        explicit UnlockedRewardedVideoAdSequence(GameItemAmounts rewards) : rewards_(std::move(rewards)) {}
        bool CompletedSequence() const override { return true; }
        // Three amounts read as term 3 of 3. A finished RewardedVideoAdsSequence of three reads 4,
        // so only CompletedSequence tells the end for both kinds.
        std::int32_t CurrentSequenceTerm() const override {
            return static_cast<std::int32_t>(rewards_.size());
        }
        std::int32_t SequenceLength() const override { return static_cast<std::int32_t>(rewards_.size()); }
        void StepToNextTerm() override {}
        std::shared_ptr<IAdRewards> GetRewardsForNextAd() override { return nullptr; }
        std::vector<std::shared_ptr<IAdRewards>> GetRewardsForAllTerms() override;

    private:
        GameItemAmounts rewards_;
    };

    // One amount list that counts as unlocked from construction. Unlocking and clearing do
    // nothing, so a caller cannot redraw or lose what was won.
    class UnlockedAdRewards final : public IAdRewards {
    public:
        // The copy into possible_ must come before the move; members initialize in declaration
        // order, so possible_ has to stay declared first.
        explicit UnlockedAdRewards(GameItemAmounts rewards)
            : possible_(rewards), unlocked_(std::move(rewards)) {}
        const GameItemAmounts& PossibleRewards() const override { return possible_; }
        const std::optional<GameItemAmounts>& UnlockedRewards() const override { return unlocked_; }
        void UnlockReward(const RewardSelectionData*) override {}
        void ClearUnlockedRewards() override {}
        bool DidUnlockRewards() const override { return true; }

    private:
        GameItemAmounts possible_;
        std::optional<GameItemAmounts> unlocked_;
    };

    PersistedRewardedAdRewards(std::shared_ptr<KorvanePrefs::ILocalStorageObject<PersistedAdReward>> storage,
                               std::shared_ptr<Ads::IGameProgressionProvider> progression,
                               ApplicationLifeCycle::IApplicationLifeCycleEvents* lifeCycleEvents);

    void MarkRewardAsPending(const GameItemAmounts& rewards, const std::string& levelPlayingContext) override;
    bool IsThereAnyPendingRewardForContext(const std::optional<std::string>& levelPlayingContext) override;
    std::shared_ptr<IRewardedVideoAdsSequence> PreviewPendingRewardSequence() override;
    // Overwrites the record with an empty reward list instead of deleting it, in storage too.
    void ConsumePersistedSequence() override { MarkRewardAsPending({}, ""); }

private:
    void Load();

    std::shared_ptr<KorvanePrefs::ILocalStorageObject<PersistedAdReward>> storage_;
    std::shared_ptr<Ads::IGameProgressionProvider> progression_;
    // Empty until Load or MarkRewardAsPending runs, which reads as nothing pending.
    std::optional<PersistedAdReward> pending_;
    // The handler calls Load on this object; declared last, the subscription is destroyed before
    // the fields Load uses.
    Engine::Subscription bootCompleted_;
};

} // namespace KorvaneModules::RewardedVideoAds
