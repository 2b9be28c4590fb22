/*
 * A small event hierarchy, the reporter that fills it and two subscribers that trigger it. The
 * base event carries the four figures common to the run's events, and the derived ones add their
 * names and, for a claimed reward, one more number. The listener knows the reporter only through
 * its interface, so the wiring does not depend on how events are logged. Both subscribers do their
 * work from the constructor on: the owner builds them and keeps them alive, since their
 * subscriptions are members.
 */
#pragma once

// The battle royale's own analytics events, sent after the rules package changed the run, and the
// feature-interaction notices every scheduled feature sends.
#include "core/analytics/IAnalytics.h"
#include "liveops/battle_royale/BattleRoyaleRuns.h"
#include "liveops/battle_royale/game/BattleRoyaleFeature.h"
#include "liveops/battle_royale/game/BattleRoyaleRun.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace Client::BattleRoyale {

// A snapshot: the figures are copied in when the event is built, so later changes to the run do
// not alter it. The event name is left to the derived classes.
class BattleRoyaleBaseEvent : public KorvaneAnalytics::AnalyticsEvent {
public:
    static constexpr const char* Category = "BattleRoyale";
    std::string EventCategory() const override { return Category; }

    BattleRoyaleBaseEvent(std::string featureInstanceId, std::int32_t currentProgress,
                          std::int32_t playersAlive, std::int32_t attemptNumber)
        : FeatureInstanceID(std::move(featureInstanceId)), CurrentProgress(currentProgress),
          PlayersAlive(playersAlive), AttemptNumber(attemptNumber) {}
    std::vector<KorvaneAnalytics::EventParameter> Parameters() const override;

    // Empty when the reporter was built without an activation.
    std::string FeatureInstanceID;
    std::int32_t CurrentProgress;
    std::int32_t PlayersAlive;
    std::int32_t AttemptNumber;
};

// Inherits the base constructor and parameter list; only the event name tells it from the failed
// event.
class BattleRoyaleProgressedEvent final : public BattleRoyaleBaseEvent {
public:
    static constexpr const char* Name = "battleRoyaleProgress";
    using BattleRoyaleBaseEvent::BattleRoyaleBaseEvent;
    std::string EventName() const override { return Name; }
};

class BattleRoyaleFailedEvent final : public BattleRoyaleBaseEvent {
public:
    static constexpr const char* Name = "battleRoyaleFailed";
    using BattleRoyaleBaseEvent::BattleRoyaleBaseEvent;
    std::string EventName() const override { return Name; }
};

// Needs its own constructor and parameter list, because it carries a fifth value that the
// inherited ones do not know.
class BattleRoyaleRewardClaimedEvent final : public BattleRoyaleBaseEvent {
public:
    static constexpr const char* Name = "battleRoyaleRewardClaimed";
    BattleRoyaleRewardClaimedEvent(std::string featureInstanceId, std::int32_t currentProgress,
                                   std::int32_t playersAlive, std::int32_t attemptNumber,
                                   std::int32_t rewardAmount)
        : BattleRoyaleBaseEvent(std::move(featureInstanceId), currentProgress, playersAlive, attemptNumber),
          RewardAmount(rewardAmount) {}
    std::string EventName() const override { return Name; }
    std::vector<KorvaneAnalytics::EventParameter> Parameters() const override;

    // The amount of the first item in the distributed package, or 0 for an empty one, as the
    // listener passes it.
    std::int32_t RewardAmount;
};

class IBattleRoyaleAnalyticsReporter {
public:
    virtual ~IBattleRoyaleAnalyticsReporter() = default;
    virtual void SendFeatureProgressed() = 0;
    virtual void SendSprintFailed() = 0;
    // The only call that takes a value, since the claimed amount comes with the event and is not
    // read from the progression.
    virtual void SendRewardClaimed(std::int32_t rewardsClaimed) = 0;
};

// Reads the run at the moment of the call; without an active instance the id is empty.
class BattleRoyaleAnalyticsReporter final : public IBattleRoyaleAnalyticsReporter {
public:
    BattleRoyaleAnalyticsReporter(
        std::shared_ptr<KorvaneModules::Analytics::IAnalytics> analytics,
        std::shared_ptr<Feature::IBattleRoyaleActivation> activation,
        std::shared_ptr<KorvaneModules::BattleRoyale::IBattleRoyaleProgression> progression)
        : analytics_(std::move(analytics)), activation_(std::move(activation)),
          progression_(std::move(progression)) {}
    void SendFeatureProgressed() override;
    void SendSprintFailed() override;
    void SendRewardClaimed(std::int32_t rewardsClaimed) override;
    // Does the null check in one place for the three Send methods; an activation that is set
    // decides itself which id it returns.
    std::string ActiveFeatureInstanceId() { return activation_ ? activation_->FeatureID() : std::string(); }

private:
    std::shared_ptr<KorvaneModules::Analytics::IAnalytics> analytics_;
    std::shared_ptr<Feature::IBattleRoyaleActivation> activation_;
    std::shared_ptr<KorvaneModules::BattleRoyale::IBattleRoyaleProgression> progression_;
};

// Has no methods besides the constructor: it connects five rules events to the reporter's three
// calls.
class BattleRoyaleAnalyticsListener final {
public:
    BattleRoyaleAnalyticsListener(
        std::shared_ptr<IBattleRoyaleAnalyticsReporter> reporter,
        const std::shared_ptr<KorvaneModules::BattleRoyale::IBattleRoyaleEvents>& events);

private:
    // Keep this above subscriptions_: members are destroyed in reverse order, so the
    // subscriptions, whose handlers hold a raw pointer to the reporter, go first.
    std::shared_ptr<IBattleRoyaleAnalyticsReporter> reporter_;
    std::vector<Engine::Subscription> subscriptions_;
};

// Sends one notice when the intro is shown, taken from the client's own event hub, and one for
// each sprint update, taken from the rules events.
class BattleRoyaleInteractionAnalytics final {
public:
    BattleRoyaleInteractionAnalytics(
        std::shared_ptr<KorvaneModules::FeatureManager::Analytics::IFeatureInteractionNotifier> notifier,
        std::shared_ptr<Feature::IBattleRoyaleActivation> activation,
        const std::shared_ptr<BattleRoyaleEvents>& hub,
        const std::shared_ptr<KorvaneModules::BattleRoyale::IBattleRoyaleEvents>& events,
        std::shared_ptr<KorvaneModules::BattleRoyale::IBattleRoyaleProgression> progression);

private:
    std::shared_ptr<KorvaneModules::FeatureManager::Analytics::IFeatureInteractionNotifier> notifier_;
    std::shared_ptr<Feature::IBattleRoyaleActivation> activation_;
    std::shared_ptr<KorvaneModules::BattleRoyale::IBattleRoyaleProgression> progression_;
    // Declared last so that they are destroyed before the notifier, activation and progression
    // which their handlers reach through this.
    Engine::Subscription introShown_, updated_;
};

} // namespace Client::BattleRoyale
