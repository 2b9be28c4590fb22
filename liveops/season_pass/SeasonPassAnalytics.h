/*
 * Declares the season pass analytics listeners and the initializer that switches them with the
 * season. SeasonPassAnalytics is a plain event builder with no subscriptions; the three listeners
 * implement ISeasonPassFeatureInitializer, subscribing in Initialize and dropping the
 * subscriptions in Teardown. Their callbacks capture the bare object pointer, so a subscription
 * must not outlive the object that made it.
 */
#pragma once

#include "liveops/season_pass/SeasonPassFeature.h"
#include "liveops/season_pass/SeasonPassPurchase.h"
#include "liveops/season_pass/SeasonPassRules.h"
#include "liveops/season_pass/SeasonPassStages.h"
#include "liveops/season_pass/SeasonPassVault.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace KorvaneModules::SeasonPass2 {

class SeasonPassAnalytics {
public:
    // The services are dereferenced without a check when an event is logged, so none of them may
    // be null.
    SeasonPassAnalytics(std::shared_ptr<Analytics::IAnalytics> analytics,
                        std::shared_ptr<SeasonPassFeatureIdRetriever> featureId,
                        std::shared_ptr<ISeasonPassPurchaser> purchaser,
                        std::shared_ptr<ISeasonPassPointsReader> points,
                        std::shared_ptr<SeasonPassStageResolver> stages)
        : analytics_(std::move(analytics)), featureId_(std::move(featureId)),
          purchaser_(std::move(purchaser)), points_(std::move(points)), stages_(std::move(stages)) {}
    void LogPointsReceivedEvent();
    void LogRewardClaimedEvent(const SeasonPassRewardIdentifier& identifier);
    void LogNewStageEvent(std::int32_t newStage);
    void LogPurchasedEvent(const std::string& origin);

private:
    std::shared_ptr<Analytics::IAnalytics> analytics_;
    std::shared_ptr<SeasonPassFeatureIdRetriever> featureId_;
    std::shared_ptr<ISeasonPassPurchaser> purchaser_;
    std::shared_ptr<ISeasonPassPointsReader> points_;
    // Read for the purchase event, which reports the stage at the moment of logging; the new-stage
    // event gets its stage as an argument.
    std::shared_ptr<SeasonPassStageResolver> stages_;
};

// Forwards four signals to SeasonPassAnalytics: purchase, single stage unlocked, points added and
// reward claimed. It builds no event itself, so changes to event contents belong in that class.
class SeasonPassAnalyticsSender final : public ISeasonPassFeatureInitializer {
public:
    SeasonPassAnalyticsSender(std::shared_ptr<SeasonPassAnalytics> analytics,
                              std::shared_ptr<ISeasonPassPurchaser> purchaser,
                              std::shared_ptr<SeasonPassStageEvents> stageEvents,
                              std::shared_ptr<ISeasonPassPointsReader> points,
                              std::shared_ptr<SeasonPassRewardClaimer> claimer)
        : analytics_(std::move(analytics)), purchaser_(std::move(purchaser)),
          stageEvents_(std::move(stageEvents)), points_(std::move(points)), claimer_(std::move(claimer)) {}
    void Initialize() override;
    void Teardown() override { subscriptions_.clear(); }

private:
    // This is the event builder, whereas the member of the same name in SeasonPassVaultAnalytics
    // is the analytics service itself.
    std::shared_ptr<SeasonPassAnalytics> analytics_;
    std::shared_ptr<ISeasonPassPurchaser> purchaser_;
    std::shared_ptr<SeasonPassStageEvents> stageEvents_;
    std::shared_ptr<ISeasonPassPointsReader> points_;
    std::shared_ptr<SeasonPassRewardClaimer> claimer_;
    // Declared last and so destroyed first: the callbacks are released before the services they
    // reach through this object.
    std::vector<Engine::Subscription> subscriptions_;
};

// Logs the coins that an addition of points brings to the vault. It builds its event directly,
// because SeasonPassAnalytics does not know the vault.
class SeasonPassVaultAnalytics final : public ISeasonPassFeatureInitializer {
public:
    SeasonPassVaultAnalytics(std::shared_ptr<Analytics::IAnalytics> analytics,
                             std::shared_ptr<SeasonPassFeatureIdRetriever> featureId,
                             std::shared_ptr<SeasonPassVault> vault,
                             std::shared_ptr<ISeasonPassPointsReader> points,
                             std::shared_ptr<ISeasonPassPurchaser> purchaser)
        : analytics_(std::move(analytics)), featureId_(std::move(featureId)), vault_(std::move(vault)),
          points_(std::move(points)), purchaser_(std::move(purchaser)) {}
    void Initialize() override;
    // Assigning an empty subscription drops the current one, as clearing the vector does in the
    // other listeners.
    void Teardown() override { subscription_ = {}; }

private:
    void OnPointsAdded();
    std::shared_ptr<Analytics::IAnalytics> analytics_;
    std::shared_ptr<SeasonPassFeatureIdRetriever> featureId_;
    std::shared_ptr<SeasonPassVault> vault_;
    std::shared_ptr<ISeasonPassPointsReader> points_;
    std::shared_ptr<ISeasonPassPurchaser> purchaser_;
    Engine::Subscription subscription_;
};

// Reports to the feature manager's notifier instead of the analytics service: a claimed reward
// counts as an interaction, an unlocked stage as a milestone.
class SeasonPassInteractionAnalytics final : public ISeasonPassFeatureInitializer {
public:
    SeasonPassInteractionAnalytics(
        std::shared_ptr<KorvaneModules::FeatureManager::Analytics::IFeatureInteractionNotifier> notifier,
        std::shared_ptr<SeasonPassFeatureIdRetriever> featureId,
        std::shared_ptr<SeasonPassRewardClaimer> claimer, std::shared_ptr<SeasonPassStageEvents> stageEvents)
        : notifier_(std::move(notifier)), featureId_(std::move(featureId)), claimer_(std::move(claimer)),
          stageEvents_(std::move(stageEvents)) {}
    void Initialize() override;
    void Teardown() override { subscriptions_.clear(); }

private:
    std::shared_ptr<KorvaneModules::FeatureManager::Analytics::IFeatureInteractionNotifier> notifier_;
    std::shared_ptr<SeasonPassFeatureIdRetriever> featureId_;
    std::shared_ptr<SeasonPassRewardClaimer> claimer_;
    std::shared_ptr<SeasonPassStageEvents> stageEvents_;
    std::vector<Engine::Subscription> subscriptions_;
};

// Switches the season's listeners on while an instance is active.
class SeasonPassFeatureInitializer {
public:
    SeasonPassFeatureInitializer(std::shared_ptr<SeasonPassFeatureEvents> events,
                                 std::shared_ptr<SeasonPassActiveFeatureQuerier> active)
        : events_(std::move(events)), active_(std::move(active)) {}
    // Stores the listener without starting it. One added after Initialize during an active season
    // stays idle until the next activation.
    void RegisterInitializer(std::shared_ptr<ISeasonPassFeatureInitializer> initializer);
    void Initialize();

private:
    std::shared_ptr<SeasonPassFeatureEvents> events_;
    std::shared_ptr<SeasonPassActiveFeatureQuerier> active_;
    // Shared ownership, so a listener that the composer does not keep elsewhere still lives as
    // long as this object. The order of entries is the order of both start and teardown.
    std::vector<std::shared_ptr<ISeasonPassFeatureInitializer>> initializers_;
    // Kept apart from the listeners' own subscriptions: these two stay in place when a season
    // ends, so that the next activation is noticed.
    Engine::Subscription activated_, deactivated_;
};

} // namespace KorvaneModules::SeasonPass2
