/*
 * Ties a cool-down timer to an end time kept in the persisted state. The aligner reads the stored
 * end and drives the timer through its lifetime interface, the time class aligns before each
 * cool-down query, and the event handler reacts to the expiry. The collaborators are shared
 * pointers used without null checks, except for the handler's feature events, so they must be
 * handed in complete.
 */
#pragma once

#include "liveops/battle_royale/BattleRoyaleGameSide.h"
#include "liveops/battle_royale/BattleRoyaleRuns.h"
#include "liveops/battle_royale/BattleRoyaleSprint.h"
#include "platform/engine/core/Signal.h"

#include <cstdint>
#include <functional>
#include <memory>

namespace KorvaneModules::TimeTracking {
class ITimeTracker;
}

namespace KorvaneModules::BattleRoyale {

// The persistent timer "attempt_failed": the cool-down runs exactly while it exists.
class Cooldown final : public IBattleRoyaleCooldown, public IBattleRoyaleCooldownLifetime {
public:
    // Start, Stop, the queries and the expiry filter all find the timer by this string, so another
    // timer with the same identifier would be taken for the cool-down.
    static constexpr const char* TIMER_IDENTIFIER = "attempt_failed";

    explicit Cooldown(std::shared_ptr<TimeTracking::ITimeTracker> timeTracker);
    bool IsActive() override;
    std::int32_t GetSecondsLeft() override;
    Engine::Signal<>& Expired() override { return expired_; }
    std::int64_t Start(std::int32_t durationInSeconds) override;
    void Stop() override;

private:
    std::shared_ptr<TimeTracking::ITimeTracker> timeTracker_;
    Engine::Signal<> expired_;
    // The callback captures this object and raises expired_. Being declared after expired_, the
    // subscription is destroyed before it.
    Engine::Subscription timerExpired_;
};

using UnixNow = std::function<std::int64_t()>;

class IBattleRoyaleCooldownAligner {
public:
    virtual ~IBattleRoyaleCooldownAligner() = default;
    // Meant to be called before each query; an end that was already handled changes nothing.
    virtual void Align() = 0;
};

// Rebuilds the timer from the stored end (a save from another device), once per stored end and
// process; the time left is clamped to the configured duration.
class BattleRoyaleCooldownAligner final : public IBattleRoyaleCooldownAligner {
public:
    BattleRoyaleCooldownAligner(std::shared_ptr<IBattleRoyaleActiveFeatureQuerier> feature,
                                std::shared_ptr<IBattleRoyaleProgression> progression,
                                std::shared_ptr<IBattleRoyalePersistedState> state,
                                std::shared_ptr<IBattleRoyaleFeatureDataRetriever> data,
                                std::shared_ptr<IBattleRoyaleCooldownLifetime> cooldown, UnixNow now)
        : feature_(std::move(feature)), progression_(std::move(progression)), state_(std::move(state)),
          data_(std::move(data)), cooldown_(std::move(cooldown)), now_(std::move(now)) {}
    void Align() override;

private:
    std::shared_ptr<IBattleRoyaleActiveFeatureQuerier> feature_;
    std::shared_ptr<IBattleRoyaleProgression> progression_;
    std::shared_ptr<IBattleRoyalePersistedState> state_;
    std::shared_ptr<IBattleRoyaleFeatureDataRetriever> data_;
    std::shared_ptr<IBattleRoyaleCooldownLifetime> cooldown_;
    // Must count in the same unit and from the same epoch as the stored end, since Align subtracts
    // one from the other.
    UnixNow now_;
    // 0 can stand for "none yet" because Align turns away ends below 1. Only the latest end is
    // remembered, so the ends A, B and A again are aligned three times.
    std::int64_t lastAlignedCooldownEndUnixTime_ = 0;
};

class IBattleRoyaleTime {
public:
    virtual ~IBattleRoyaleTime() = default;
    // The time left of the feature itself, not of the cool-down; 0 without an active feature.
    virtual std::int32_t GetSecondsLeft() = 0;
    virtual bool HasActiveCooldownTimer() = 0;
    virtual std::int32_t GetCooldownTimeInSeconds() = 0;
    virtual void ResetCooldown() = 0;
};

// The feature countdown, the aligned cool-down queries and the cool-down clearing in one.
class BattleRoyaleTime final : public IBattleRoyaleTime {
public:
    BattleRoyaleTime(std::shared_ptr<IBattleRoyaleActiveFeatureQuerier> feature,
                     std::shared_ptr<IBattleRoyaleCooldownAligner> aligner,
                     std::shared_ptr<Cooldown> cooldown, std::shared_ptr<IBattleRoyalePersistedState> state)
        : feature_(std::move(feature)), aligner_(std::move(aligner)), cooldown_(std::move(cooldown)),
          state_(std::move(state)) {}
    std::int32_t GetSecondsLeft() override {
        return feature_->HasActiveFeature() ? feature_->GetSecondsLeft() : 0;
    }
    bool HasActiveCooldownTimer() override;
    std::int32_t GetCooldownTimeInSeconds() override;
    void ResetCooldown() override;

private:
    std::shared_ptr<IBattleRoyaleActiveFeatureQuerier> feature_;
    std::shared_ptr<IBattleRoyaleCooldownAligner> aligner_;
    // Held as the concrete class, so the queries and Stop are reachable through one pointer.
    std::shared_ptr<Cooldown> cooldown_;
    std::shared_ptr<IBattleRoyalePersistedState> state_;
};

// A cool-down never carries over between feature instances; its expiry readies the run.
class CooldownEventHandler final {
public:
    // All the wiring happens here; the class has no other methods and acts only through its
    // subscriptions.
    CooldownEventHandler(std::shared_ptr<IBattleRoyaleCooldownLifetime> cooldown,
                         std::shared_ptr<IBattleRoyaleActiveFeatureQuerier> feature,
                         std::shared_ptr<IBattleRoyaleSprintResetter> resetter,
                         std::shared_ptr<IBattleRoyaleFeatureEvents> featureEvents,
                         std::shared_ptr<IBattleRoyalePersistedState> state);

private:
    std::shared_ptr<IBattleRoyaleCooldownLifetime> cooldown_;
    std::shared_ptr<IBattleRoyaleActiveFeatureQuerier> feature_;
    std::shared_ptr<IBattleRoyaleSprintResetter> resetter_;
    std::shared_ptr<IBattleRoyalePersistedState> state_;
    // Declared last and therefore destroyed first, before the pointers that their callbacks use.
    Engine::Subscription activated_, deactivated_, expired_;
};

} // namespace KorvaneModules::BattleRoyale
