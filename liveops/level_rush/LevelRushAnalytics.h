/*
 * Declares the level rush analytics events, the reporter that builds and logs them, and the
 * listener that decides when to send. Progress and regress events share a base that carries
 * instance id, progress and tier, while the claim event stands apart with its own two values. The
 * listener knows only the reporter interface, so what is sent can change without touching the
 * subscriptions. Events own copies of their values and do not refer back to the progression after
 * they are built.
 */
#pragma once

#include "core/analytics/IAnalytics.h"
#include "liveops/level_rush/ILevelRush.h"

#include <cstdint>
#include <memory>
#include <string>

namespace KorvaneModules::LevelRush {

// Holds the category and the three values that the progressed and regressed events have in common.
// It does not override EventName, so each derived event supplies its own.
class LevelRushBaseEvent : public KorvaneAnalytics::AnalyticsEvent {
public:
    static constexpr const char* Category = "LevelRush2";
    std::string EventCategory() const override { return Category; }
    static constexpr const char* FeatureInstanceIDDescription =
        "The feature instance id of the active Level Rush scheduled feature.";
    static constexpr const char* CurrentProgressDescription =
        "The current progress after completing a level.";
    static constexpr const char* TierReachedDescription =
        "The reward tier reached by the player when completing a level.";

    LevelRushBaseEvent(std::string featureInstanceId, std::int32_t currentProgress, std::int32_t tierReached)
        : FeatureInstanceID(std::move(featureInstanceId)), CurrentProgress(currentProgress),
          TierReached(tierReached) {}
    std::vector<KorvaneAnalytics::EventParameter> Parameters() const override;

    std::string FeatureInstanceID;
    // The reporter fills this from the progression's CurrentStage() when it builds the event.
    std::int32_t CurrentProgress;
    // Taken from CurrentTierIndex() as it is, with no one added, unlike the tier numbers typed in
    // the console, which count from 1.
    std::int32_t TierReached;
};

// Adds no data of its own: it inherits the base constructor and the base Parameters(), and differs
// only in its name and description.
class LevelRushProgressedEvent final : public LevelRushBaseEvent {
public:
    static constexpr const char* Name = "levelRushProgressed";
    static constexpr const char* Description = "The Level Rush progressed event is sent every time a user "
                                               "playing Level Rush 2 completes a level for the "
                                               "first time and thereby progressing in the feature.";
    using LevelRushBaseEvent::LevelRushBaseEvent;
    std::string EventName() const override { return Name; }
};

// Carries both sides of the fall. With a stage of 6 at the failure and a stage of 4 when the event
// is built, CurrentProgress is 4 and PreviousProgress is 6.
class LevelRushRegressedEvent final : public LevelRushBaseEvent {
public:
    static constexpr const char* Name = "levelRushRegressed";
    static constexpr const char* Description = "The Level Rush regressed event is sent every time a user "
                                               "playing Level Rush 2 is forced back to the start "
                                               "of a tier due to successive level failures";
    static constexpr const char* PreviousProgressDescription = "The progress before failure.";
    // The last two integers are easy to swap, as the compiler accepts either order: the tier comes
    // third and the earlier progress fourth.
    LevelRushRegressedEvent(std::string featureInstanceId, std::int32_t currentProgress,
                            std::int32_t tierReached, std::int32_t previousProgress)
        : LevelRushBaseEvent(std::move(featureInstanceId), currentProgress, tierReached),
          PreviousProgress(previousProgress) {}
    std::string EventName() const override { return Name; }
    std::vector<KorvaneAnalytics::EventParameter> Parameters() const override;

    std::int32_t PreviousProgress;
};

// Derives straight from AnalyticsEvent, because a claim reports the tier claimed and not the
// current progress or tier reached. It therefore repeats the category and the instance id that the
// other two events get from their base.
class LevelRushRewardClaimedEvent final : public KorvaneAnalytics::AnalyticsEvent {
public:
    static constexpr const char* Name = "levelRushRewardClaimed";
    static constexpr const char* Category = "LevelRush2";
    std::string EventCategory() const override { return Category; }
    static constexpr const char* Description =
        "The Level Rush reward claim event is sent every time a user playing Level Rush 2 claims a reward";
    static constexpr const char* TierClaimedDescription = "The reward tier claimed by the player.";
    LevelRushRewardClaimedEvent(std::string featureInstanceId, std::int32_t tierClaimed)
        : FeatureInstanceID(std::move(featureInstanceId)), TierClaimed(tierClaimed) {}
    std::string EventName() const override { return Name; }
    std::vector<KorvaneAnalytics::EventParameter> Parameters() const override;

    std::string FeatureInstanceID;
    std::int32_t TierClaimed;
};

// The caller passes in the instance id, so an implementation needs no access to the feature
// manager. The progression comes by reference and must be valid for the length of the call.
class ILevelRushAnalyticsReporter {
public:
    virtual ~ILevelRushAnalyticsReporter() = default;
    virtual void SendFeatureProgressed(const std::string& activeFeatureInstanceId,
                                       ILevelRushProgression& progression) = 0;
    virtual void SendFeatureRegressed(const std::string& activeFeatureInstanceId,
                                      ILevelRushProgression& progression, std::int32_t stageAtFailure) = 0;
    virtual void SendRewardClaimed(const std::string& activeFeatureInstanceId, std::int32_t tierClaimed) = 0;
};

class LevelRushAnalyticsReporter final : public ILevelRushAnalyticsReporter {
public:
    // The service is used without a null check on every send, so a reporter must be given a real
    // one.
    explicit LevelRushAnalyticsReporter(std::shared_ptr<Analytics::IAnalytics> analytics)
        : analytics(std::move(analytics)) {}
    void SendFeatureProgressed(const std::string& activeFeatureInstanceId,
                               ILevelRushProgression& progression) override;
    void SendFeatureRegressed(const std::string& activeFeatureInstanceId, ILevelRushProgression& progression,
                              std::int32_t stageAtFailure) override;
    void SendRewardClaimed(const std::string& activeFeatureInstanceId, std::int32_t tierClaimed) override;

private:
    std::shared_ptr<Analytics::IAnalytics> analytics;
};

// Turns the progression's and the rewards' events into analytics events.
class LevelRushAnalytics final {
public:
    // Subscribes at once, so progression, rewards and analyticsReporter must all be set before any
    // signal fires, and rewards already during construction. The progressionEvents reference is
    // used only here and is not stored.
    LevelRushAnalytics(FeatureManager::FeatureHandler featureHandler,
                       std::shared_ptr<FeatureManager::IFeatureManager> featureManager,
                       std::shared_ptr<ILevelRushProgression> progression,
                       ILevelRushProgressionEvents& progressionEvents,
                       std::shared_ptr<ILevelRushRewards> rewards,
                       std::shared_ptr<ILevelRushAnalyticsReporter> analyticsReporter);

    // Empty while no level rush is active.
    std::string ActiveFeatureInstanceId();

private:
    // Identifies the feature whose activated instance is looked up for each event.
    FeatureManager::FeatureHandler featureHandler;
    std::shared_ptr<FeatureManager::IFeatureManager> featureManager_;
    std::shared_ptr<ILevelRushProgression> progression;
    std::shared_ptr<ILevelRushRewards> rewards;
    std::shared_ptr<ILevelRushAnalyticsReporter> analyticsReporter;
    // Declared last, so these are destroyed first, while the members that the callbacks use still
    // exist. The callbacks capture this, so keep new members that they use above this line.
    Engine::Subscription progressed_, regressed_, claimed_;
};

} // namespace KorvaneModules::LevelRush
