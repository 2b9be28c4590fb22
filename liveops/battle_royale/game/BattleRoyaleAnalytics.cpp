/*
 * Turns changes of a run into analytics events and feature-interaction notices. The listener
 * subscribes to the rules events and calls the reporter, which reads progress, player count and
 * attempt from the progression and logs one event object. The interaction analytics takes a
 * separate path: it fills a data record and hands it to the notifier. Apart from the reward
 * package no figure comes with the event itself, so the numbers sent are those the progression
 * holds when the handler runs.
 */
#include "liveops/battle_royale/game/BattleRoyaleAnalytics.h"

#include "liveops/battle_royale/BattleRoyaleRuns.h"

namespace BR = KorvaneModules::BattleRoyale;

namespace Client::BattleRoyale {

using KorvaneAnalytics::EventParameter;
using KorvaneModules::JSON::Value;

std::vector<EventParameter> BattleRoyaleBaseEvent::Parameters() const {
    return {{"FeatureInstanceID", Value(FeatureInstanceID), true},
            {"CurrentProgress", Value(CurrentProgress), true},
            {"PlayersAlive", Value(PlayersAlive), true},
            {"AttemptNumber", Value(AttemptNumber), true}};
}

// Extends the base list, so the four shared parameters keep their order and RewardAmount comes
// fifth.
std::vector<EventParameter> BattleRoyaleRewardClaimedEvent::Parameters() const {
    std::vector<EventParameter> parameters = BattleRoyaleBaseEvent::Parameters();
    parameters.push_back({"RewardAmount", Value(RewardAmount), true});
    return parameters;
}

// The analytics and the progression are used unchecked and must be set; a null activation only
// gives an empty id.
void BattleRoyaleAnalyticsReporter::SendFeatureProgressed() {
    analytics_->LogEvent(std::make_shared<BattleRoyaleProgressedEvent>(
        ActiveFeatureInstanceId(), progression_->GetProgress(),
        progression_->GetNumberOfPlayersInCurrentRun(), progression_->GetCurrentAttempt()));
}

void BattleRoyaleAnalyticsReporter::SendSprintFailed() {
    analytics_->LogEvent(std::make_shared<BattleRoyaleFailedEvent>(
        ActiveFeatureInstanceId(), progression_->GetProgress(),
        progression_->GetNumberOfPlayersInCurrentRun(), progression_->GetCurrentAttempt()));
}

void BattleRoyaleAnalyticsReporter::SendRewardClaimed(std::int32_t rewardsClaimed) {
    analytics_->LogEvent(std::make_shared<BattleRoyaleRewardClaimedEvent>(
        ActiveFeatureInstanceId(), progression_->GetProgress(),
        progression_->GetNumberOfPlayersInCurrentRun(), progression_->GetCurrentAttempt(), rewardsClaimed));
}

BattleRoyaleAnalyticsListener::BattleRoyaleAnalyticsListener(
    std::shared_ptr<IBattleRoyaleAnalyticsReporter> reporter,
    const std::shared_ptr<BR::IBattleRoyaleEvents>& events)
    : reporter_(std::move(reporter)) {
    // The handlers hold this raw pointer; reporter_ keeps its object alive for as long as the
    // listener exists.
    IBattleRoyaleAnalyticsReporter* r = reporter_.get();
    // Start, update and reset all send the same progress event and differ only in the figures
    // read; a failure has an event of its own.
    subscriptions_.push_back(events->SprintStarted().Subscribe([r] { r->SendFeatureProgressed(); }));
    subscriptions_.push_back(events->SprintUpdated().Subscribe([r] { r->SendFeatureProgressed(); }));
    subscriptions_.push_back(events->SprintReset().Subscribe([r] { r->SendFeatureProgressed(); }));
    subscriptions_.push_back(events->SprintFailed().Subscribe([r] { r->SendSprintFailed(); }));
    subscriptions_.push_back(
        events->RewardsDistributed().Subscribe([r](const KorvaneModules::GameItems::GameItemsPackage& p) {
            // Only the first item counts: amounts of 500 and 20 report 500. The check comes first
            // because front() needs an item, and an empty package reports 0.
            r->SendRewardClaimed(p.Items.empty() ? 0 : p.Items.front().Amount);
        }));
}

BattleRoyaleInteractionAnalytics::BattleRoyaleInteractionAnalytics(
    std::shared_ptr<KorvaneModules::FeatureManager::Analytics::IFeatureInteractionNotifier> notifier,
    std::shared_ptr<Feature::IBattleRoyaleActivation> activation,
    const std::shared_ptr<BattleRoyaleEvents>& hub, const std::shared_ptr<BR::IBattleRoyaleEvents>& events,
    std::shared_ptr<BR::IBattleRoyaleProgression> progression)
    : notifier_(std::move(notifier)), activation_(std::move(activation)),
      progression_(std::move(progression)) {
    // Captures this, so the object has to stay at its address while the subscription lives.
    introShown_ = hub->IntroViewShown().Subscribe([this] {
        KorvaneModules::FeatureManager::Analytics::FeatureInteractedData data;
        data.FeatureInstanceId = activation_->FeatureID();
        notifier_->NotifyFeatureInteracted(data);
    });
    updated_ = events->SprintUpdated().Subscribe([this] {
        KorvaneModules::FeatureManager::Analytics::FeatureMilestoneReachedData data;
        data.FeatureInstanceId = activation_->FeatureID();
        data.MilestoneType = "";
        data.Milestone = progression_->GetProgress();
        data.Iteration = 0;
        // Read in the same handler as Milestone, so the flag and the progress describe the same
        // moment.
        data.Completed = progression_->GetProgressionState() == BR::BattleRoyaleProgressionState::Completed;
        notifier_->NotifyFeatureMilestoneReached(data);
    });
}

} // namespace Client::BattleRoyale
