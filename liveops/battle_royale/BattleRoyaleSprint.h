/*
 * Splits a sprint into four operations, each behind its own small interface and each with two
 * implementations: a plain one that changes the run, and a wrapper that calls another
 * implementation and then raises an event. The aggregate joins start, update and terminate and
 * only forwards, so what a call does depends on the objects it was given. Reset stays apart from
 * the aggregate. The cool-down has one interface for asking about the time and another for
 * starting and stopping it; a failed sprint uses the second.
 */
#pragma once

#include "liveops/battle_royale/BattleRoyaleElimination.h"
#include "liveops/battle_royale/BattleRoyaleGameSide.h"
#include "liveops/battle_royale/BattleRoyaleRuns.h"
#include "platform/engine/core/Signal.h"

#include <cstdint>
#include <memory>

namespace KorvaneModules::BattleRoyale {

// The sprint operations over a run (start, update, terminate, reset), each also with its event, and
// the cool-down they start.

class IBattleRoyaleSprintStarter {
public:
    virtual ~IBattleRoyaleSprintStarter() = default;
    virtual void StartSprint() = 0;
};
class IBattleRoyaleSprintUpdater {
public:
    virtual ~IBattleRoyaleSprintUpdater() = default;
    // One call moves a running sprint forward by one step, so calling it twice for the same win
    // would count two.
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
// Virtual inheritance keeps a single copy of each interface in a class that also reaches one of
// them by another path.
class IBattleRoyaleSprintAggregate : public virtual IBattleRoyaleSprintStarter,
                                     public virtual IBattleRoyaleSprintUpdater,
                                     public virtual IBattleRoyaleSprintTerminator {};

// Reading side of the cool-down: nothing here starts or stops it.
class IBattleRoyaleCooldown {
public:
    virtual ~IBattleRoyaleCooldown() = default;
    virtual bool IsActive() = 0;
    virtual std::int32_t GetSecondsLeft() = 0;
};

// Controlling side of the cool-down. Start takes a duration but returns an end time, so the two
// numbers must not be mixed up.
class IBattleRoyaleCooldownLifetime {
public:
    virtual ~IBattleRoyaleCooldownLifetime() = default;
    virtual Engine::Signal<>& Expired() = 0;
    // The end of the running cool-down, started with that duration when none runs.
    virtual std::int64_t Start(std::int32_t durationInSeconds) = 0;
    virtual void Stop() = 0;
};

// Needs the settings only for the starting number of players; the other numbers of the new run are
// the old attempt plus one and a progress of 0.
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

// Asks the elimination algorithm for the player count at a single progress value, whereas the
// starter runs Calculate on the player elimination once per sprint.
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

// Takes the persisted state beside the progression because the cool-down's end time is not part of
// the progression interface.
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

// Changes only the state: attempt, progress, player count and claim flags stay as they are until
// the next start rewrites them. A reset is not limited to a running sprint.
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
        // The operation comes first so that a listener reading the run sees the new values. If it
        // throws, the event is not raised.
        inner_->StartSprint();
        events_->InvokeSprintStarted();
    }

private:
    // Held by interface, so a further wrapper can stand here in place of the plain starter.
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
        // Also raised for the update that completes the run. Completion has no event of its own,
        // so a listener tells it apart by reading the progression state.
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

// Gives callers one object for running a sprint. It raises no events itself; those come from its
// parts when they are the WithEvent wrappers.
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
    // Shared ownership lets a part be used elsewhere too, as the cheats do with the starter.
    std::shared_ptr<IBattleRoyaleSprintStarter> starter_;
    std::shared_ptr<IBattleRoyaleSprintUpdater> updater_;
    std::shared_ptr<IBattleRoyaleSprintTerminator> terminator_;
};

} // namespace KorvaneModules::BattleRoyale
