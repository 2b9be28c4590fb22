/*
 * Turns a watched rewarded video into coins on the won screen. LevelWonRewardedAdsPlacement
 * creates a controller, listens to its reward signal and hands it the view. When the signal comes,
 * it looks up the coins in the level rewards config, gives them, queues them for display and calls
 * back. The composer starts the chain with a presenter that has no videos, so controllers from its
 * factory leave the slot empty.
 */
#include "services/ads/RewardedVideoAds.h"

#include "economy/items/items_service/IItems.h"
#include "foundation/configuration/ConfigurationInterfaces.h"
#include "foundation/reflection/TypeRegistry.h"
#include "game/level_rewards/LevelRewardsConfig.h"
#include "game/level_rewards/PendingVisualRewards.h"
#include "game/map_elements_visuals/CurrentLevelDifficultyProvider.h"

namespace KorvaneModules::Ads {

// A null view or presenter counts as no video. Otherwise the text from the view's
// SupportsAdsWidgetContext becomes the Name of the context the presenter is asked about.
void RewardedVideoAdsViewController::SetupView(std::shared_ptr<IRewardedVideoAdsView> view) {
    view_ = std::move(view);
    // The widget and the video itself come with the ad mediation; without a video the slot stays
    // empty.
    hasVideo_ = view_ && presenter_ && presenter_->CanShowRewardedVideo({view_->SupportsAdsWidgetContext()});
}

void LevelWonRewardedAdsPlacement::Setup(std::shared_ptr<IRewardedVideoAdsView> view,
                                         std::function<void()> onRewardsReceived) {
    // Drops an earlier subscription and controller first, so a repeated Setup cannot have one
    // video paid twice.
    CleanUp();
    onRewardsReceived_ = std::move(onRewardsReceived);
    controller_ = controllerFactory_->Create();
    if (!controller_) return;
    // Subscribed before SetupView, so a reward raised during that call is not missed. The lambda
    // ignores the rewards in the signal, as the handler works out its own, and it holds a plain
    // this pointer, so the subscription must end before the placement does.
    rewardsReceived_ =
        controller_->RewardsReceived().Subscribe([this](const AdRewards&) { HandleRewardsReceived(); });
    controller_->SetupView(std::move(view));
}

// The subscription ends first, while the controller behind the signal is still held. Setup and the
// destructor call this too, so it has to work when nothing is set up.
void LevelWonRewardedAdsPlacement::CleanUp() {
    rewardsReceived_.Reset();
    if (controller_) controller_->CleanUp();
    controller_.reset();
}

void LevelWonRewardedAdsPlacement::HandleRewardsReceived() {
    std::shared_ptr<Client::LevelRewards::LevelRewardsConfig> config =
        levelRewardsConfig_ ? levelRewardsConfig_->Get() : nullptr;
    // Default values stand in when the getter is missing or returns no config, so there is still
    // an amount to look up.
    const Client::LevelRewards::LevelRewardsConfig fallback;
    const auto difficulty = difficultyProvider_ ? difficultyProvider_->GetCurrentLevelDifficulty()
                                                : Client::MapElementsVisuals::MapLevelDifficulty::Normal;
    // If the config gives 50 coins for the current difficulty, one entry of 50 is given to the
    // player and the same list is queued for display. The difficulty is read at payout, not at
    // Setup.
    const std::int32_t coins = (config ? *config : fallback).GetItemAmount(difficulty, "Coin");
    const AdRewards rewards{GameItems::GameItemAmount(GameItems::GameItemId("Inventory", "Coin"), coins)};
    Items::ItemContext context;
    context.SourceCategory = SourceCategory;
    context.Location = Location;
    // The callback runs last, so it finds the coins already given and queued.
    if (items_) items_->Give(rewards, context);
    if (pendingVisualRewards_) pendingVisualRewards_->Add(rewards);
    if (onRewardsReceived_) onRewardsReceived_();
}

LevelWonRewardedAdsPlacementFactory::LevelWonRewardedAdsPlacementFactory(
    std::shared_ptr<IRewardedVideoAdsViewControllerFactory> controllerFactory,
    std::shared_ptr<Client::LevelRewards::IPendingVisualRewardsRepository> pendingVisualRewards,
    std::shared_ptr<::KorvaneModules::Configuration::IConfigurationGetterFactory> configurationGetterFactory,
    std::shared_ptr<Items::IItems> items,
    std::shared_ptr<Client::MapElementsVisuals::ICurrentLevelDifficultyProvider> difficultyProvider)
    : controllerFactory_(std::move(controllerFactory)),
      pendingVisualRewards_(std::move(pendingVisualRewards)),
      levelRewardsConfig_(
          configurationGetterFactory
              ? configurationGetterFactory->GetConfiguration<Client::LevelRewards::LevelRewardsConfig>()
              : nullptr),
      items_(std::move(items)), difficultyProvider_(std::move(difficultyProvider)) {}

std::shared_ptr<IRewardedAdsPlacement> LevelWonRewardedAdsPlacementFactory::Create() {
    return std::make_shared<LevelWonRewardedAdsPlacement>(controllerFactory_, pendingVisualRewards_,
                                                          levelRewardsConfig_, items_, difficultyProvider_);
}

// The factory keeps its own pointer to the presenter, so assigning another one to the public field
// later does not reach the controllers it creates.
RewardedVideoAdsSystemComposer::RewardedVideoAdsSystemComposer()
    : rewardedVideoPresenter(std::make_shared<NoVideoRewardedVideoPresenter>()),
      rewardedVideoAdsViewControllerFactory(
          std::make_shared<RewardedVideoAdsViewControllerFactory>(rewardedVideoPresenter)) {}

void RegisterRewardedVideoAdsTypes(ReflectionUtilities::TypeRegistry& registry) {
    auto assembly = registry.Assembly("com.zarozudidado.ads");
    assembly.Interface<IRewardedVideoPresenter>("KorvaneModules.Ads.IRewardedVideoPresenter");
    assembly.Interface<IRewardedVideoAdsViewControllerFactory>(
        "KorvaneModules.Ads.IRewardedVideoAdsViewControllerFactory");
    assembly.Class<RewardedVideoAdsSystemComposer>("KorvaneModules.Ads.RewardedVideoAdsSystemComposer")
        .Implements<::KorvaneModules::SystemComposition::ISystemComposer>()
        .Constructor<>()
        .Field("rewardedVideoPresenter", &RewardedVideoAdsSystemComposer::rewardedVideoPresenter)
        .Field("rewardedVideoAdsViewControllerFactory",
               &RewardedVideoAdsSystemComposer::rewardedVideoAdsViewControllerFactory);
}

} // namespace KorvaneModules::Ads
