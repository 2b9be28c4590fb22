/*
 * Turns season pass signals into analytics events and feature notifications. SeasonPassAnalytics
 * builds events from the current feature, points, purchase and stage state, and
 * SeasonPassAnalyticsSender calls it from its subscriptions. The vault and interaction listeners
 * subscribe on their own and report straight to their service. SeasonPassFeatureInitializer holds
 * listeners of this kind, starts them in registration order when a season is or becomes active,
 * and tears them down on deactivation, so they are best registered before its Initialize runs.
 */
#include "liveops/season_pass/SeasonPassAnalytics.h"

#include "liveops/season_pass/SeasonPassSourceHelpers.h"

#include <algorithm>

namespace FM = KorvaneModules::FeatureManager;

namespace KorvaneModules::SeasonPass2 {

using Detail::Clamp32;

namespace {

// One event of the season pass: its name and its parameters, all required.
class SeasonPassEvent final : public KorvaneAnalytics::AnalyticsEvent {
public:
    static constexpr const char* Category = "SeasonPass2";
    std::string EventCategory() const override { return Category; }
    SeasonPassEvent(std::string name, std::vector<KorvaneAnalytics::EventParameter> parameters)
        : name_(std::move(name)), parameters_(std::move(parameters)) {}
    std::string EventName() const override { return name_; }
    std::vector<KorvaneAnalytics::EventParameter> Parameters() const override { return parameters_; }

private:
    std::string name_;
    std::vector<KorvaneAnalytics::EventParameter> parameters_;
};

// The trailing true marks the parameter as required; building parameters through this helper keeps
// that flag the same in all events here.
KorvaneAnalytics::EventParameter Parameter(std::string name, JSON::Value value) {
    return {std::move(name), std::move(value), true};
}

} // namespace

void SeasonPassAnalytics::LogPointsReceivedEvent() {
    // TotalPoints is the balance read at logging time, not the amount just added: a step from 100
    // to 130 is reported as 130.
    analytics_->LogEvent(std::make_shared<SeasonPassEvent>(
        "seasonPass2ReceivePoints",
        std::vector<KorvaneAnalytics::EventParameter>{
            Parameter("FeatureInstanceId", JSON::Value(featureId_->GetFeatureInstanceId())),
            Parameter("TotalPoints", JSON::Value(points_->GetPoints())),
            Parameter("PurchasedSeasonPass", JSON::Value(purchaser_->HasPurchasedSeasonPass()))}));
}

void SeasonPassAnalytics::LogRewardClaimedEvent(const SeasonPassRewardIdentifier& identifier) {
    analytics_->LogEvent(std::make_shared<SeasonPassEvent>(
        "seasonPass2ClaimReward",
        std::vector<KorvaneAnalytics::EventParameter>{
            Parameter("FeatureInstanceId", JSON::Value(featureId_->GetFeatureInstanceId())),
            Parameter("Stage", JSON::Value(identifier.Stage)),
            Parameter("Tier", JSON::Value(identifier.Tier)),
            Parameter("PurchasedSeasonPass", JSON::Value(purchaser_->HasPurchasedSeasonPass()))}));
}

// The stage comes from the caller while the balance is read here, so two stages unlocked by one
// addition can carry the same points. The balance goes under the key Points, not TotalPoints as in
// the points event.
void SeasonPassAnalytics::LogNewStageEvent(std::int32_t newStage) {
    analytics_->LogEvent(std::make_shared<SeasonPassEvent>(
        "seasonPass2StageAchieved",
        std::vector<KorvaneAnalytics::EventParameter>{
            Parameter("FeatureInstanceId", JSON::Value(featureId_->GetFeatureInstanceId())),
            Parameter("Stage", JSON::Value(newStage)), Parameter("Points", JSON::Value(points_->GetPoints())),
            Parameter("PurchasedSeasonPass", JSON::Value(purchaser_->HasPurchasedSeasonPass()))}));
}

void SeasonPassAnalytics::LogPurchasedEvent(const std::string& origin) {
    analytics_->LogEvent(std::make_shared<SeasonPassEvent>(
        "seasonPass2Purchased",
        std::vector<KorvaneAnalytics::EventParameter>{
            Parameter("FeatureInstanceId", JSON::Value(featureId_->GetFeatureInstanceId())),
            Parameter("SeasonPassStage", JSON::Value(stages_->CurrentStageNumber())),
            Parameter("Origin", JSON::Value(origin))}));
}

void SeasonPassAnalyticsSender::Initialize() {
    // Initialize can run twice without a Teardown between, first for a season already active and
    // then on activation. Dropping the old subscriptions keeps one signal from being logged twice.
    subscriptions_.clear();
    // The origin is fixed, because the purchaser's signal does not tell which screen started the
    // purchase.
    subscriptions_.push_back(
        purchaser_->SeasonPassPurchased().Subscribe([this] { analytics_->LogPurchasedEvent("MainView"); }));
    subscriptions_.push_back(stageEvents_->SingleStageUnlocked().Subscribe(
        [this](std::int32_t stage) { analytics_->LogNewStageEvent(stage); }));
    subscriptions_.push_back(
        points_->PointsAdded().Subscribe([this] { analytics_->LogPointsReceivedEvent(); }));
    subscriptions_.push_back(claimer_->RewardClaimed().Subscribe(
        [this](const SeasonPassRewardIdentifier& id) { analytics_->LogRewardClaimedEvent(id); }));
}

void SeasonPassVaultAnalytics::Initialize() {
    subscription_ = points_->PointsAdded().Subscribe([this] { OnPointsAdded(); });
}

void SeasonPassVaultAnalytics::OnPointsAdded() {
    // Read once, so that the threshold test, the step difference and the logged total all use the
    // same balance.
    const std::int32_t points = points_->GetPoints();
    // A negative result ends the handler without an event; zero goes on to the step comparison.
    if (vault_->PointsOverLastStage(points) < 0) return;
    // Compares whole vault steps before and after the addition. Going from 3 steps to 5 with a
    // fill of 50 per step reports 100 coins; points that complete no new step give 0 and log
    // nothing. The 64-bit type lets the product be clamped to 32 bits instead of overflowing
    // first.
    const std::int64_t added = vault_->Steps(points) - vault_->Steps(points_->GetPreviousPoints());
    if (added <= 0) return;
    analytics_->LogEvent(std::make_shared<SeasonPassEvent>(
        "seasonPass2VaultCoinsAdded",
        std::vector<KorvaneAnalytics::EventParameter>{
            Parameter("FeatureInstanceId", JSON::Value(featureId_->GetFeatureInstanceId())),
            Parameter("TotalPoints", JSON::Value(points)),
            Parameter("PurchasedSeasonPass", JSON::Value(purchaser_->HasPurchasedSeasonPass())),
            Parameter("AmountCoinsAdded", JSON::Value(Clamp32(added * vault_->FillAmountPerStage()))),
            Parameter("TotalAmountCoinsAdded", JSON::Value(vault_->GetVaultFillAmount())),
            Parameter("Capacity", JSON::Value(vault_->Capacity())),
            Parameter("PointsRequiredToProgress", JSON::Value(vault_->PointsPerStage())),
            Parameter("IsFull", JSON::Value(vault_->IsFull()))}));
}

void SeasonPassInteractionAnalytics::Initialize() {
    subscriptions_.clear();
    subscriptions_.push_back(claimer_->RewardClaimed().Subscribe([this](const SeasonPassRewardIdentifier&) {
        notifier_->NotifyFeatureInteracted({featureId_->GetFeatureInstanceId()});
    }));
    // An unlocked stage is reported as a milestone that leaves the feature uncompleted, with the
    // iteration fixed at zero.
    subscriptions_.push_back(stageEvents_->SingleStageUnlocked().Subscribe([this](std::int32_t stage) {
        FM::Analytics::FeatureMilestoneReachedData data;
        data.FeatureInstanceId = featureId_->GetFeatureInstanceId();
        data.MilestoneType = "stage";
        data.Milestone = stage;
        data.Completed = false;
        data.Iteration = 0;
        notifier_->NotifyFeatureMilestoneReached(data);
    }));
}

void SeasonPassFeatureInitializer::RegisterInitializer(
    std::shared_ptr<ISeasonPassFeatureInitializer> initializer) {
    // Null is rejected, and a listener already held is ignored by pointer identity, since a second
    // entry would start it twice per activation.
    if (!initializer ||
        std::find(initializers_.begin(), initializers_.end(), initializer) != initializers_.end())
        return;
    initializers_.push_back(std::move(initializer));
}

void SeasonPassFeatureInitializer::Initialize() {
    // A season that is already active when this runs is started here directly rather than left to
    // the activation signal subscribed below.
    if (active_->HasActiveFeature())
        for (const auto& initializer : initializers_)
            initializer->Initialize();
    activated_ = events_->FeatureActivated().Subscribe([this] {
        for (const auto& initializer : initializers_)
            initializer->Initialize();
    });
    deactivated_ = events_->FeatureDeactivated().Subscribe([this] {
        for (const auto& initializer : initializers_)
            initializer->Teardown();
    });
}

} // namespace KorvaneModules::SeasonPass2
