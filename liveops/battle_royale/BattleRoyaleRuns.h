/*
 * Defines what a run is made of: its stored progression, the signals raised about it and the prize
 * at its end. Progression and rewards read through to the persisted state on each call instead of
 * caching it, so a change made through one is seen by the other when they share that state. A
 * prize becomes claimable through ReadyToClaimReward, is claimed once through TryToClaimRewards,
 * and can be claimed again only after ResetRewardsClaimed and a new ready mark.
 */
#pragma once

#include "economy/game_items/GameItemsPackage.h"
#include "liveops/battle_royale/BattleRoyaleGameSide.h"
#include "platform/engine/core/Signal.h"

#include <cstdint>
#include <memory>

namespace KorvaneModules::BattleRoyale {

// A run: its progression, its events and its prize.
class IBattleRoyaleProgression {
public:
    virtual ~IBattleRoyaleProgression() = default;
    virtual BattleRoyaleProgressionState GetProgressionState() = 0;
    virtual void SetProgressionState(BattleRoyaleProgressionState value) = 0;
    virtual std::int32_t GetCurrentAttempt() = 0;
    virtual void SetCurrentAttempt(std::int32_t value) = 0;
    virtual std::int32_t GetProgress() = 0;
    virtual void SetProgress(std::int32_t value) = 0;
    virtual std::int32_t GetNumberOfPlayersInCurrentRun() = 0;
    virtual void SetNumberOfPlayersInCurrentRun(std::int32_t value) = 0;
    // The goal that GetProgress is measured against. It comes from the settings and not from the
    // saved run, so it has no setter.
    virtual std::int32_t ProgressRequiredForCompletion() = 0;
};

// A stored state outside the four reads as Ready, logged.
class BattleRoyaleProgression final : public IBattleRoyaleProgression {
public:
    BattleRoyaleProgression(std::shared_ptr<IBattleRoyalePersistedState> state,
                            std::shared_ptr<IBattleRoyaleFeatureDataRetriever> data)
        : state_(std::move(state)), data_(std::move(data)) {}
    BattleRoyaleProgressionState GetProgressionState() override;
    // Writes the state unchecked; the range check sits on the read side.
    void SetProgressionState(BattleRoyaleProgressionState value) override {
        state_->SetProgressionState(value);
    }
    std::int32_t GetCurrentAttempt() override { return state_->GetCurrentAttempt(); }
    void SetCurrentAttempt(std::int32_t value) override { state_->SetCurrentAttempt(value); }
    std::int32_t GetProgress() override { return state_->GetProgress(); }
    void SetProgress(std::int32_t value) override { state_->SetProgress(value); }
    std::int32_t GetNumberOfPlayersInCurrentRun() override {
        return state_->GetNumberOfPlayersInCurrentRun();
    }
    void SetNumberOfPlayersInCurrentRun(std::int32_t value) override {
        state_->SetNumberOfPlayersInCurrentRun(value);
    }
    std::int32_t ProgressRequiredForCompletion() override {
        return data_->GetProgressRequiredForCompletion();
    }

private:
    std::shared_ptr<IBattleRoyalePersistedState> state_;
    std::shared_ptr<IBattleRoyaleFeatureDataRetriever> data_;
};

// Listening side of the events. The signals are handed out by reference and are members of
// BattleRoyaleEvents, so a reference is valid only while that object lives.
class IBattleRoyaleEvents {
public:
    virtual ~IBattleRoyaleEvents() = default;
    virtual Engine::Signal<>& SprintStarted() = 0;
    virtual Engine::Signal<>& SprintFailed() = 0;
    virtual Engine::Signal<>& SprintUpdated() = 0;
    virtual Engine::Signal<>& SprintReset() = 0;
    virtual Engine::Signal<GameItems::GameItemsPackage>& RewardsDistributed() = 0;
};

// Raising side, for code that changes a run or hands out the prize; it gives no way to subscribe.
class IBattleRoyaleEventsInvoker {
public:
    virtual ~IBattleRoyaleEventsInvoker() = default;
    virtual void InvokeSprintStarted() = 0;
    virtual void InvokeSprintFailed() = 0;
    virtual void InvokeSprintUpdated() = 0;
    virtual void InvokeSprintReset() = 0;
    virtual void InvokeRewardsDistributed(const GameItems::GameItemsPackage& package) = 0;
};

// One object implements both sides, so a signal raised through the invoker reaches those who
// subscribed through IBattleRoyaleEvents. Both sides must therefore be given the same instance.
class BattleRoyaleEvents final : public IBattleRoyaleEvents, public IBattleRoyaleEventsInvoker {
public:
    Engine::Signal<>& SprintStarted() override { return started_; }
    Engine::Signal<>& SprintFailed() override { return failed_; }
    Engine::Signal<>& SprintUpdated() override { return updated_; }
    Engine::Signal<>& SprintReset() override { return reset_; }
    Engine::Signal<GameItems::GameItemsPackage>& RewardsDistributed() override { return distributed_; }
    void InvokeSprintStarted() override { started_.Raise(); }
    void InvokeSprintFailed() override { failed_.Raise(); }
    void InvokeSprintUpdated() override { updated_.Raise(); }
    void InvokeSprintReset() override { reset_.Raise(); }
    void InvokeRewardsDistributed(const GameItems::GameItemsPackage& package) override {
        distributed_.Raise(package);
    }

private:
    // These four carry no data; a listener that needs the run's numbers reads them from the
    // progression.
    Engine::Signal<> started_, failed_, updated_, reset_;
    // Carries the share that was claimed, not the full pool.
    Engine::Signal<GameItems::GameItemsPackage> distributed_;
};

class IBattleRoyaleRewards {
public:
    virtual ~IBattleRoyaleRewards() = default;
    virtual GameItems::GameItemsPackage GetRewards() = 0;
    virtual void TryToClaimRewards() = 0;
    // Works the share out from the current player count on each call and changes nothing, so the
    // result can differ before and after a sprint update.
    virtual GameItems::GameItemsPackage GetFinalReward() = 0;
    virtual void ResetRewardsClaimed() = 0;
    virtual bool HasClaimedRewards() = 0;
    virtual void ReadyToClaimReward() = 0;
};

class BattleRoyaleRewards final : public IBattleRoyaleRewards {
public:
    static constexpr const char* SourceCategory = "BattleRoyale";
    static constexpr const char* AnalyticsTag = "battle-royale";

    BattleRoyaleRewards(std::shared_ptr<IBattleRoyaleFeatureDataRetriever> data,
                        std::shared_ptr<IBattleRoyalePersistedState> state,
                        std::shared_ptr<IBattleRoyaleRewardGiver> giver,
                        std::shared_ptr<IBattleRoyaleEventsInvoker> events)
        : data_(std::move(data)), state_(std::move(state)), giver_(std::move(giver)),
          events_(std::move(events)) {}
    GameItems::GameItemsPackage GetRewards() override { return data_->GetRewardsPackage(); }
    // Marks the prize claimed before it is given, so an interrupted hand-out is never repeated.
    void TryToClaimRewards() override;
    // The first item shared among the players left (0 with none left); the others whole.
    GameItems::GameItemsPackage GetFinalReward() override;
    void ResetRewardsClaimed() override;
    // True from the moment a claim begins, even while the giver is still at work, since the flag
    // is set first.
    bool HasClaimedRewards() override { return state_->GetRewardClaimed(); }
    // Only sets the flag; the hand-out waits for TryToClaimRewards. The progression state is not
    // consulted, so the caller decides when a run has earned its prize.
    void ReadyToClaimReward() override { state_->SetReadyToClaimReward(true); }

private:
    std::shared_ptr<IBattleRoyaleFeatureDataRetriever> data_;
    std::shared_ptr<IBattleRoyalePersistedState> state_;
    // May be null: a claim then skips the hand-out but still raises the event.
    std::shared_ptr<IBattleRoyaleRewardGiver> giver_;
    std::shared_ptr<IBattleRoyaleEventsInvoker> events_;
};

} // namespace KorvaneModules::BattleRoyale
