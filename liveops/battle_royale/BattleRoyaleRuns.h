#pragma once

#include "economy/game_items/GameItemsPackage.h"
#include "liveops/battle_royale/BattleRoyaleElimination.h"
#include "liveops/battle_royale/BattleRoyaleGameSide.h"
#include "platform/engine/core/Signal.h"

#include <cstdint>
#include <memory>

namespace KorvaneModules::BattleRoyale {

// A run: its progression, its events, its prize and the sprint operations over them.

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
    virtual std::int32_t ProgressRequiredForCompletion() = 0;
};

// A stored state outside the four reads as Ready, logged.
class BattleRoyaleProgression final : public IBattleRoyaleProgression {
public:
    BattleRoyaleProgression(std::shared_ptr<IBattleRoyalePersistedState> state,
                            std::shared_ptr<IBattleRoyaleFeatureDataRetriever> data)
        : state_(std::move(state)), data_(std::move(data)) {}
    BattleRoyaleProgressionState GetProgressionState() override;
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

class IBattleRoyaleEvents {
public:
    virtual ~IBattleRoyaleEvents() = default;
    virtual Engine::Signal<>& SprintStarted() = 0;
    virtual Engine::Signal<>& SprintFailed() = 0;
    virtual Engine::Signal<>& SprintUpdated() = 0;
    virtual Engine::Signal<>& SprintReset() = 0;
    virtual Engine::Signal<GameItems::GameItemsPackage>& RewardsDistributed() = 0;
};

class IBattleRoyaleEventsInvoker {
public:
    virtual ~IBattleRoyaleEventsInvoker() = default;
    virtual void InvokeSprintStarted() = 0;
    virtual void InvokeSprintFailed() = 0;
    virtual void InvokeSprintUpdated() = 0;
    virtual void InvokeSprintReset() = 0;
    virtual void InvokeRewardsDistributed(const GameItems::GameItemsPackage& package) = 0;
};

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
    Engine::Signal<> started_, failed_, updated_, reset_;
    Engine::Signal<GameItems::GameItemsPackage> distributed_;
};

class IBattleRoyaleRewards {
public:
    virtual ~IBattleRoyaleRewards() = default;
    virtual GameItems::GameItemsPackage GetRewards() = 0;
    virtual void TryToClaimRewards() = 0;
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
    bool HasClaimedRewards() override { return state_->GetRewardClaimed(); }
    void ReadyToClaimReward() override { state_->SetReadyToClaimReward(true); }

private:
    std::shared_ptr<IBattleRoyaleFeatureDataRetriever> data_;
    std::shared_ptr<IBattleRoyalePersistedState> state_;
    std::shared_ptr<IBattleRoyaleRewardGiver> giver_;
    std::shared_ptr<IBattleRoyaleEventsInvoker> events_;
};

class IBattleRoyaleSprintStarter {
public:
    virtual ~IBattleRoyaleSprintStarter() = default;
    virtual void StartSprint() = 0;
};
class IBattleRoyaleSprintUpdater {
public:
    virtual ~IBattleRoyaleSprintUpdater() = default;
    virtual void UpdateSprint() = 0;
};
class IBattleRoyaleSprintTerminator {
public:
    virtual ~IBattleRoyaleSprintTerminator() = default;
    virtual void TerminateSprint() = 0;
};
class IBattleRoyaleSprintResetter {
public:
    virtual ~IBattleRoyaleSprintResetter() = default;
    virtual void ResetSprint() = 0;
};
class IBattleRoyaleSprintAggregate : public virtual IBattleRoyaleSprintStarter,
                                     public virtual IBattleRoyaleSprintUpdater,
                                     public virtual IBattleRoyaleSprintTerminator {};

class IBattleRoyaleCooldown {
public:
    virtual ~IBattleRoyaleCooldown() = default;
    virtual bool IsActive() = 0;
    virtual std::int32_t GetSecondsLeft() = 0;
};

class IBattleRoyaleCooldownLifetime {
public:
    virtual ~IBattleRoyaleCooldownLifetime() = default;
    virtual Engine::Signal<>& Expired() = 0;
    // The end of the running cool-down, started with that duration when none runs.
    virtual std::int64_t Start(std::int32_t durationInSeconds) = 0;
    virtual void Stop() = 0;
};

class BattleRoyaleSprintStarter final : public IBattleRoyaleSprintStarter {
public:
    BattleRoyaleSprintStarter(std::shared_ptr<IBattleRoyaleRewards> rewards,
                              std::shared_ptr<IBattleRoyaleProgression> progression,
                              std::shared_ptr<IBattleRoyaleFeatureDataRetriever> data,
                              std::shared_ptr<IBattleRoyalePlayerElimination> elimination)
        : rewards_(std::move(rewards)), progression_(std::move(progression)), data_(std::move(data)),
          elimination_(std::move(elimination)) {}
    void StartSprint() override;

private:
    std::shared_ptr<IBattleRoyaleRewards> rewards_;
    std::shared_ptr<IBattleRoyaleProgression> progression_;
    std::shared_ptr<IBattleRoyaleFeatureDataRetriever> data_;
    std::shared_ptr<IBattleRoyalePlayerElimination> elimination_;
};

class BattleRoyaleSprintUpdater final : public IBattleRoyaleSprintUpdater {
public:
    BattleRoyaleSprintUpdater(std::shared_ptr<IBattleRoyaleProgression> progression,
                              std::shared_ptr<IBattleRoyaleEliminationAlgorithm> elimination,
                              std::shared_ptr<IBattleRoyaleActiveFeatureQuerier> feature)
        : progression_(std::move(progression)), elimination_(std::move(elimination)),
          feature_(std::move(feature)) {}
    void UpdateSprint() override;

private:
    std::shared_ptr<IBattleRoyaleProgression> progression_;
    std::shared_ptr<IBattleRoyaleEliminationAlgorithm> elimination_;
    std::shared_ptr<IBattleRoyaleActiveFeatureQuerier> feature_;
};

class BattleRoyaleSprintTerminator final : public IBattleRoyaleSprintTerminator {
public:
    BattleRoyaleSprintTerminator(std::shared_ptr<IBattleRoyaleProgression> progression,
                                 std::shared_ptr<IBattleRoyaleFeatureDataRetriever> data,
                                 std::shared_ptr<IBattleRoyaleCooldownLifetime> cooldown,
                                 std::shared_ptr<IBattleRoyalePersistedState> state)
        : progression_(std::move(progression)), data_(std::move(data)), cooldown_(std::move(cooldown)),
          state_(std::move(state)) {}
    void TerminateSprint() override;

private:
    std::shared_ptr<IBattleRoyaleProgression> progression_;
    std::shared_ptr<IBattleRoyaleFeatureDataRetriever> data_;
    std::shared_ptr<IBattleRoyaleCooldownLifetime> cooldown_;
    std::shared_ptr<IBattleRoyalePersistedState> state_;
};

class BattleRoyaleSprintResetter final : public IBattleRoyaleSprintResetter {
public:
    explicit BattleRoyaleSprintResetter(std::shared_ptr<IBattleRoyaleProgression> progression)
        : progression_(std::move(progression)) {}
    void ResetSprint() override { progression_->SetProgressionState(BattleRoyaleProgressionState::Ready); }

private:
    std::shared_ptr<IBattleRoyaleProgression> progression_;
};

// Each runs its operation, then raises its event whether or not anything changed.
class BattleRoyaleSprintStarterWithEvent final : public IBattleRoyaleSprintStarter {
public:
    BattleRoyaleSprintStarterWithEvent(std::shared_ptr<IBattleRoyaleSprintStarter> inner,
                                       std::shared_ptr<IBattleRoyaleEventsInvoker> events)
        : inner_(std::move(inner)), events_(std::move(events)) {}
    void StartSprint() override {
        inner_->StartSprint();
        events_->InvokeSprintStarted();
    }

private:
    std::shared_ptr<IBattleRoyaleSprintStarter> inner_;
    std::shared_ptr<IBattleRoyaleEventsInvoker> events_;
};
class BattleRoyaleSprintUpdaterWithEvent final : public IBattleRoyaleSprintUpdater {
public:
    BattleRoyaleSprintUpdaterWithEvent(std::shared_ptr<IBattleRoyaleSprintUpdater> inner,
                                       std::shared_ptr<IBattleRoyaleEventsInvoker> events)
        : inner_(std::move(inner)), events_(std::move(events)) {}
    void UpdateSprint() override {
        inner_->UpdateSprint();
        events_->InvokeSprintUpdated();
    }

private:
    std::shared_ptr<IBattleRoyaleSprintUpdater> inner_;
    std::shared_ptr<IBattleRoyaleEventsInvoker> events_;
};
class BattleRoyaleSprintTerminatorWithEvent final : public IBattleRoyaleSprintTerminator {
public:
    BattleRoyaleSprintTerminatorWithEvent(std::shared_ptr<IBattleRoyaleSprintTerminator> inner,
                                          std::shared_ptr<IBattleRoyaleEventsInvoker> events)
        : inner_(std::move(inner)), events_(std::move(events)) {}
    void TerminateSprint() override {
        inner_->TerminateSprint();
        events_->InvokeSprintFailed();
    }

private:
    std::shared_ptr<IBattleRoyaleSprintTerminator> inner_;
    std::shared_ptr<IBattleRoyaleEventsInvoker> events_;
};
class BattleRoyaleSprintResetterWithEvent final : public IBattleRoyaleSprintResetter {
public:
    BattleRoyaleSprintResetterWithEvent(std::shared_ptr<IBattleRoyaleSprintResetter> inner,
                                        std::shared_ptr<IBattleRoyaleEventsInvoker> events)
        : inner_(std::move(inner)), events_(std::move(events)) {}
    void ResetSprint() override {
        inner_->ResetSprint();
        events_->InvokeSprintReset();
    }

private:
    std::shared_ptr<IBattleRoyaleSprintResetter> inner_;
    std::shared_ptr<IBattleRoyaleEventsInvoker> events_;
};

class BattleRoyaleSprintAggregate final : public IBattleRoyaleSprintAggregate {
public:
    BattleRoyaleSprintAggregate(std::shared_ptr<IBattleRoyaleSprintStarter> starter,
                                std::shared_ptr<IBattleRoyaleSprintUpdater> updater,
                                std::shared_ptr<IBattleRoyaleSprintTerminator> terminator)
        : starter_(std::move(starter)), updater_(std::move(updater)), terminator_(std::move(terminator)) {}
    void StartSprint() override { starter_->StartSprint(); }
    void UpdateSprint() override { updater_->UpdateSprint(); }
    void TerminateSprint() override { terminator_->TerminateSprint(); }

private:
    std::shared_ptr<IBattleRoyaleSprintStarter> starter_;
    std::shared_ptr<IBattleRoyaleSprintUpdater> updater_;
    std::shared_ptr<IBattleRoyaleSprintTerminator> terminator_;
};

} // namespace KorvaneModules::BattleRoyale
