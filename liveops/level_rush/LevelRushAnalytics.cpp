/*
 * Turns level rush happenings into analytics events and hands them to the analytics service.
 * LevelRushAnalytics subscribes to three signals in its constructor; each callback looks up the id
 * of the active instance and passes it to the reporter. The reporter adds values read from the
 * progression, builds the matching event object and logs it. Parameters() then lays out an event's
 * fields as name and value entries.
 */
#include "liveops/level_rush/LevelRushAnalytics.h"

namespace KorvaneModules::LevelRush {

using JSON::Value;
using KorvaneAnalytics::EventParameter;

std::vector<EventParameter> LevelRushBaseEvent::Parameters() const {
    return {{"FeatureInstanceID", Value(FeatureInstanceID), true},
            {"CurrentProgress", Value(CurrentProgress), true},
            {"TierReached", Value(TierReached), true}};
}

// The call names the base class explicitly, since a plain Parameters() would call this override
// again without end. The base's three entries stay first and PreviousProgress is added as the
// fourth.
std::vector<EventParameter> LevelRushRegressedEvent::Parameters() const {
    std::vector<EventParameter> parameters = LevelRushBaseEvent::Parameters();
    parameters.push_back({"PreviousProgress", Value(PreviousProgress), true});
    return parameters;
}

std::vector<EventParameter> LevelRushRewardClaimedEvent::Parameters() const {
    return {{"FeatureInstanceID", Value(FeatureInstanceID), true}, {"TierClaimed", Value(TierClaimed), true}};
}

void LevelRushAnalyticsReporter::SendFeatureProgressed(const std::string& activeFeatureInstanceId,
                                                       ILevelRushProgression& progression) {
    analytics->LogEvent(std::make_shared<LevelRushProgressedEvent>(
        activeFeatureInstanceId, progression.CurrentStage(), progression.CurrentTierIndex()));
}

// The progression is read at the moment of sending, so it can only give the stage as it stands
// now. The stage held at the failure has to arrive as an argument, and it becomes
// PreviousProgress.
void LevelRushAnalyticsReporter::SendFeatureRegressed(const std::string& activeFeatureInstanceId,
                                                      ILevelRushProgression& progression,
                                                      std::int32_t stageAtFailure) {
    analytics->LogEvent(std::make_shared<LevelRushRegressedEvent>(
        activeFeatureInstanceId, progression.CurrentStage(), progression.CurrentTierIndex(), stageAtFailure));
}

void LevelRushAnalyticsReporter::SendRewardClaimed(const std::string& activeFeatureInstanceId,
                                                   std::int32_t tierClaimed) {
    analytics->LogEvent(std::make_shared<LevelRushRewardClaimedEvent>(activeFeatureInstanceId, tierClaimed));
}

LevelRushAnalytics::LevelRushAnalytics(FeatureManager::FeatureHandler featureHandler,
                                       std::shared_ptr<FeatureManager::IFeatureManager> featureManager,
                                       std::shared_ptr<ILevelRushProgression> progression,
                                       ILevelRushProgressionEvents& progressionEvents,
                                       std::shared_ptr<ILevelRushRewards> rewards,
                                       std::shared_ptr<ILevelRushAnalyticsReporter> analyticsReporter)
    : featureHandler(std::move(featureHandler)), featureManager_(std::move(featureManager)),
      progression(std::move(progression)), rewards(std::move(rewards)),
      analyticsReporter(std::move(analyticsReporter)) {
    // The callbacks reach members through this-> because the constructor parameters have the same
    // names and were already moved from. The id is looked up anew for every signal, so an instance
    // activated after construction is reported under its own id.
    progressed_ = progressionEvents.FeatureProgressed().Subscribe([this] {
        this->analyticsReporter->SendFeatureProgressed(ActiveFeatureInstanceId(), *this->progression);
    });
    regressed_ = progressionEvents.FeatureRegressed().Subscribe([this](std::int32_t stageAtFailure) {
        this->analyticsReporter->SendFeatureRegressed(ActiveFeatureInstanceId(), *this->progression,
                                                      stageAtFailure);
    });
    claimed_ = this->rewards->TierClaimed().Subscribe([this](std::int32_t tierClaimed) {
        this->analyticsReporter->SendRewardClaimed(ActiveFeatureInstanceId(), tierClaimed);
    });
}

// Gives an empty string when the handler or the manager is missing, or when the manager has no
// activated feature for the handler. Events are still sent in that case, with an empty
// FeatureInstanceID.
std::string LevelRushAnalytics::ActiveFeatureInstanceId() {
    if (!featureHandler || !featureManager_) return std::string();
    FeatureManager::ActivatedFeature active = featureManager_->GetActivatedFeature(featureHandler);
    return active ? active->Id() : std::string();
}

} // namespace KorvaneModules::LevelRush
