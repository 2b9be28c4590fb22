#include "game/leaderboard_tab/LeaderboardTab.h"

#include "boot/content/ISystemContentLoader.h"
#include "foundation/configuration/ConfigurationInterfaces.h"
#include "game/main_flow/ConditionalTabClickWirer.h"
#include "game/main_flow/MainFlowTabButton.h"

namespace Client::Leaderboard {

LeaderboardTabController::LeaderboardTabController(
    std::shared_ptr<ILeaderboardViewDisplayer> viewDisplayer, std::shared_ptr<ILeaderboardAssets> assets,
    std::shared_ptr<ILeaderboardTabShowConditions> showConditions,
    std::shared_ptr<::MainFlowTabs::IConditionalTabClickWirer> conditionalTabClickWirer,
    std::shared_ptr<KorvaneModules::Configuration::IConfigurationRepository> configurationRepository)
    : viewDisplayer_(std::move(viewDisplayer)), assets_(std::move(assets)),
      showConditions_(std::move(showConditions)),
      conditionalTabClickWirer_(std::move(conditionalTabClickWirer)),
      configurationRepository_(std::move(configurationRepository)) {
    configurationUpdated_ =
        configurationRepository_->ConfigurationUpdated().Subscribe([this] { OnConfigurationUpdated(); });
}

std::shared_ptr<::MainFlowTabs::MainFlowTabButton> LeaderboardTabController::CreateTabButton() {
    auto button = assets_->CreateLeaderboardTabButton();
    if (button && conditionalTabClickWirer_) {
        auto conditions = showConditions_;
        conditionalTabClickWirer_->Wire(button.get(), [conditions] { return conditions->CanShow(); });
    }
    return button;
}

void LeaderboardTabController::OnConfigurationUpdated() {
    const bool available = CanCreateTabButton();
    if (available == wasAvailable_) return;
    wasAvailable_ = available;
    RaiseAvailabilityChanged();
}

LeaderboardViewPrewarmer::LeaderboardViewPrewarmer(
    std::shared_ptr<ILeaderboardViewDisplayer> viewDisplayer,
    std::shared_ptr<ILeaderboardTabShowConditions> showConditions,
    std::shared_ptr<KorvaneModules::Configuration::IConfigurationRepository> configurationRepository,
    KorvaneModules::SystemContentLoader::ISystemContentLoader& contentLoader)
    : viewDisplayer_(std::move(viewDisplayer)), showConditions_(std::move(showConditions)),
      configurationRepository_(std::move(configurationRepository)) {
    configurationUpdated_ =
        configurationRepository_->ConfigurationUpdated().Subscribe([this] { PrewarmIfPossible(); });
    contentLoader.RegisterInitializer(InitializerId, PrewarmTask(), 1);
}

Fibers::Routine LeaderboardViewPrewarmer::PrewarmTask() {
    PrewarmIfPossible();
    co_return;
}

void LeaderboardViewPrewarmer::PrewarmIfPossible() {
    if (showConditions_->CanShow()) viewDisplayer_->Prewarm();
}

Fibers::Routine
ProfileViewsForLeaderboard::ShowProfileEditView(std::shared_ptr<Fibers::EnumeratorResult<bool>> result) {
    auto controller = profileViewControllersFactory_->CreateProfileEditViewController();
    co_yield controller->ShowView(result);
}

Fibers::Routine ProfileViewsForLeaderboard::ShowProfile(
    std::shared_ptr<KorvaneModules::ProfileSynchronization::ProfileData> profileData) {
    co_yield profileViewShower_->ShowProfile(std::move(profileData));
}

LeaderboardClientAdaptersSystemComposer::LeaderboardClientAdaptersSystemComposer(
    std::shared_ptr<IProfileViewControllersFactory> profileViewControllersFactory,
    std::shared_ptr<IProfileViewShower> profileViewShower,
    std::shared_ptr<ProfileViewsEvents> profileViewsEvents,
    std::shared_ptr<ILeaderboardConfigProvider> leaderboardConfigProvider,
    std::shared_ptr<ILeaderboardAssets> leaderboardAssets, std::shared_ptr<ITeamsAssets> teamsAssets) {
    profileViewsForLeaderboard = std::make_shared<ProfileViewsForLeaderboard>(
        std::move(profileViewControllersFactory), std::move(profileViewShower),
        std::move(profileViewsEvents));
    leaderboardTabShowConditions = std::make_shared<LeaderboardTabShowConditions>(
        std::move(leaderboardConfigProvider), std::move(leaderboardAssets), std::move(teamsAssets));
}

LeaderboardClientPrewarmSystemComposer::LeaderboardClientPrewarmSystemComposer(
    std::shared_ptr<KorvaneModules::SystemContentLoader::ISystemContentLoader> systemContentLoader,
    std::shared_ptr<KorvaneModules::Configuration::IConfigurationRepository> configurationRepository,
    std::shared_ptr<ILeaderboardViewDisplayer> viewDisplayer,
    std::shared_ptr<ILeaderboardTabShowConditions> showConditions) {
    leaderboardViewPrewarmer =
        std::make_shared<LeaderboardViewPrewarmer>(std::move(viewDisplayer), std::move(showConditions),
                                                   std::move(configurationRepository), *systemContentLoader);
}

LeaderboardClientMainFlowTabSystemComposer::LeaderboardClientMainFlowTabSystemComposer(
    std::shared_ptr<::MainFlowTabs::IMainFlowTabsRegistry> tabsRegistry,
    std::shared_ptr<ILeaderboardViewDisplayer> viewDisplayer,
    std::shared_ptr<ILeaderboardTabShowConditions> showConditions,
    std::shared_ptr<ILeaderboardAssets> leaderboardAssets,
    std::shared_ptr<KorvaneModules::Configuration::IConfigurationRepository> configurationRepository,
    std::shared_ptr<::MainFlowTabs::IConditionalTabClickWirer> conditionalTabClickWirer) {
    leaderboardTabController = std::make_shared<LeaderboardTabController>(
        std::move(viewDisplayer), std::move(leaderboardAssets), std::move(showConditions),
        std::move(conditionalTabClickWirer), std::move(configurationRepository));
    tabsRegistry->AddTabHandler(leaderboardTabController);
}

} // namespace Client::Leaderboard
