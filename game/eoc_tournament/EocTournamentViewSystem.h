/*
 * Declares the composer that builds the tournament's view side, the struct that carries its
 * services, and three small adapters between the tournament and the game's interfaces. The title
 * and map-end adapters answer from one shared set of hook conditions, and the third passes a
 * request to start a level on to the game's starter. Both constructors of the composer lead to the
 * private Compose, which creates the objects, registers them where a registry is given and keeps
 * the main ones in members. There is no separate start step: once the composer is constructed,
 * everything is registered.
 */
#pragma once

// The end-of-content tournament's view side as the game composes it: its screens and flows,
// the main-screen buttons, the side button, the placement step, the consequence and the hooks into
// the level title and the map end, which sit in this layer because their registries do.

#include "base/reflection/Forward.h"
#include "core/di/SystemComposition.h"
#include "game/level_map/MapEndSpriteProviderRegistry.h"
#include "game/level_session/LevelSessionViews.h"
#include "liveops/eoc_tournament/EocTournamentPackage.h"
#include "liveops/eoc_tournament/game/EocTournamentActivation.h"
#include "liveops/eoc_tournament/game/EocTournamentScreens.h"

#include <memory>
#include <optional>
#include <string>

namespace KorvaneModules::Prerequisites {
// Named here only inside shared pointers, so a declaration is enough; the .cpp includes the full
// type because it calls RegisterProvider.
class IPrerequisites;
}
namespace Client::LevelSessionClient {
// Declared only; the full type is needed just where the starter is called, in the .cpp.
class ILevelSessionStarter;
}
namespace Client::EocTournament {
// The .cpp includes the full type, which it needs to build the prerequisites provider and the
// analytics.
class IEocTournamentFeatureHandler;
}

namespace Client::EocTournament {

// Holds no title of its own: both answers are asked of the conditions at each call, so a change in
// the league shows at the next question. The conditions must not be null, as neither method
// checks.
class EocTournamentLevelTitleProvider final : public Client::LevelSessionClient::ILevelTitleProvider {
public:
    explicit EocTournamentLevelTitleProvider(std::shared_ptr<EocTournamentHookConditions> conditions)
        : conditions_(std::move(conditions)) {}
    bool CanProvide() override { return conditions_->CanProvide(); }
    // The optional lets the conditions answer with no title at all.
    std::optional<std::string> GetTitle() override { return conditions_->Title(); }

private:
    std::shared_ptr<EocTournamentHookConditions> conditions_;
};

// Tells the map to ask again for its end picture when the player joins or the league goes.
class EocTournamentMapEndSpriteProvider final : public Client::MainMap::IMapEndSpriteProvider {
public:
    // The two event sources may be null and need to live only as long as this call, apart from
    // whatever the subscriptions themselves require. The conditions are not checked and must be
    // given.
    EocTournamentMapEndSpriteProvider(
        std::shared_ptr<EocTournamentHookConditions> conditions,
        std::shared_ptr<Client::MainMap::IMapEndSpriteProviderRegistry> registry,
        KorvaneModules::EocTournament::IEocLeaderboardEvents* leaderboardEvents,
        IEocTournamentActivationEvents* activationEvents);
    bool CanProvide() override { return conditions_->CanProvide(); }
    // The picture is looked up at each call and not stored here, which is why a notification to
    // the registry is enough to bring a new one onto the map.
    std::shared_ptr<Engine::Sprite> GetMapEndSprite() override { return conditions_->MapEndSprite(); }

private:
    // The same object as the level title provider's when Compose builds them.
    std::shared_ptr<EocTournamentHookConditions> conditions_;
    // The registry holds this provider.
    std::weak_ptr<Client::MainMap::IMapEndSpriteProviderRegistry> registry_;
    // One for joining, one for the league's deactivation. Each stays empty if its source was null
    // at construction.
    Engine::Subscription joined_, deactivated_;
};

// Lets the tournament's buttons start a level through the interface of their own package, without
// knowing the game's starter.
class EocTournamentLevelSessionStarter final : public IEocTournamentLevelSessionStarter {
public:
    explicit EocTournamentLevelSessionStarter(
        std::shared_ptr<Client::LevelSessionClient::ILevelSessionStarter> starter)
        : starter_(std::move(starter)) {}
    void TryStartLevelSession() override;

private:
    // May be null; starting a level then does nothing.
    std::shared_ptr<Client::LevelSessionClient::ILevelSessionStarter> starter_;
};

// The order of the fields is part of the contract: the container's constructor fills the struct by
// position, so a field added or moved here needs the same change in that list. Fields of different
// pointer types catch a wrong order at compile time, but a missing last entry goes unnoticed and
// stays null.
struct EocTournamentViewServices {
    std::shared_ptr<KorvaneModules::MainLevelsProgression::IMainLevelsProgression> mainLevelsProgression;
    std::shared_ptr<IEocTournamentActivation> activation;
    std::shared_ptr<KorvaneModules::EocTournament::IEocTournamentActiveQuery> activeQuery;
    std::shared_ptr<KorvaneModules::EocTournament::IEocTournamentLevelProgress> levelProgress;
    std::shared_ptr<KorvaneModules::EocTournament::IEocTournamentModel> tournamentModel;
    std::shared_ptr<KorvaneModules::EocTournament::IEocTournamentCloud> tournamentCloud;
    std::shared_ptr<KorvaneModules::RuntimeTools::IInternetConnectionStatus> connectionStatus;
    std::shared_ptr<Client::LevelClimbClient::IProfileCreator> profileCreator;
    std::shared_ptr<KorvaneModules::EocTournament::IEocTournamentRewardModel> rewardModel;
    // Wrapped in an EocTournamentLevelSessionStarter before the buttons see it.
    std::shared_ptr<Client::LevelSessionClient::ILevelSessionStarter> levelSessionStarter;
    ViewPresenter viewPresenter;
    std::shared_ptr<KorvaneModules::UserImages::IUserImagesUpdater> userImagesUpdater;
    std::shared_ptr<KorvaneModules::RewardGiver::IRewardGiver> rewardGiver;
    std::shared_ptr<IEocTournamentDeactivator> deactivator;
    std::shared_ptr<KorvaneModules::EocTournament::IEocLeaderboardEvents> leaderboardEvents;
    // Null is allowed; the end flow is then not offered at placements.
    std::shared_ptr<KorvaneModules::Placements::IPlacementRunnableRegistry> placementRunnableRegistry;
    std::shared_ptr<IEocTournamentActivationEvents> activationEvents;
    std::shared_ptr<KorvaneModules::Consequences::IConsequenceRegistry> consequenceRegistry;
    // Made by the container's constructor, not passed to it; a caller that fills the struct itself
    // must supply it. Nearly every screen and hook is built with it.
    std::shared_ptr<IEocTournamentAssets> assets;
    // When null, the prerequisite registration is skipped and interactions with the instance are
    // not reported.
    std::shared_ptr<IEocTournamentFeatureHandler> featureHandler;
    // Used only together with the factory, the feature handler and the prerequisites provider: if
    // one of the four is null, no prerequisite is registered.
    std::shared_ptr<KorvaneModules::Prerequisites::IPrerequisites> prerequisites;
    std::shared_ptr<KorvaneModules::FeatureManager::IFeatureMetaDataPrerequisitesProviderFactory>
        metaDataPrerequisitesProviderFactory;
    std::shared_ptr<IEocTournamentPrerequisitesProvider> prerequisitesProvider;
    // Decides, with the assets and the model, both when the side button shows and when the title
    // and map-end hooks apply.
    std::shared_ptr<IEocModeProvider> eocModeProvider;
    // Null skips the side button's registration, though its controller is still built.
    std::shared_ptr<KorvaneModules::FeatureSideButtons::IFeatureSideButtonsRegistry> sideButtonsRegistry;
    std::shared_ptr<KorvaneModules::FeatureSideButtons::IFeatureSideButtonsRefresher> sideButtonsRefresher;
    std::shared_ptr<KorvaneModules::FeatureSideButtonAnimations::IFeatureSideButtonAnimatorRegistry>
        animatorRegistry;
    // Also passed into the map-end provider, which tells it about changes.
    std::shared_ptr<Client::MainMap::IMapEndSpriteProviderRegistry> mapEndSpriteProviderRegistry;
    std::shared_ptr<Client::LevelSessionClient::ILevelTitleProviderRegistry> levelTitleProviderRegistry;
    std::shared_ptr<Client::Rewards::IRewardWidgetFactory> rewardWidgetFactory;
    std::shared_ptr<KorvaneModules::TournamentCommon::ITournamentInfoViewModel> infoViewModel;
    std::shared_ptr<KorvaneModules::EocTournament::IEocTournamentBotsDataInitializer> botsDataInitializer;
};

// Builds and registers the whole view side; no products. What tests drive is kept readable.
class EocTournamentViewSystemComposer final : public KorvaneModules::SystemComposition::ISystemComposer {
public:
    // For a caller that has all services at hand, including the assets and the mode.
    explicit EocTournamentViewSystemComposer(const EocTournamentViewServices& services);
    // As the container builds it: the bundle's assets and the mode are made here, since no other
    // system asks for them.
    EocTournamentViewSystemComposer(
        std::shared_ptr<KorvaneModules::MainLevelsProgression::IMainLevelsProgression> mainLevelsProgression,
        std::shared_ptr<IEocTournamentActivation> activation,
        std::shared_ptr<KorvaneModules::EocTournament::IEocTournamentActiveQuery> activeQuery,
        std::shared_ptr<KorvaneModules::EocTournament::IEocTournamentLevelProgress> levelProgress,
        std::shared_ptr<KorvaneModules::EocTournament::IEocTournamentModel> tournamentModel,
        std::shared_ptr<KorvaneModules::EocTournament::IEocTournamentCloud> tournamentCloud,
        std::shared_ptr<KorvaneModules::RuntimeTools::IInternetConnectionStatus> connectionStatus,
        std::shared_ptr<Client::LevelClimbClient::IProfileCreator> profileCreator,
        std::shared_ptr<KorvaneModules::EocTournament::IEocTournamentRewardModel> rewardModel,
        std::shared_ptr<Client::LevelSessionClient::ILevelSessionStarter> levelSessionStarter,
        ViewPresenter viewPresenter,
        std::shared_ptr<KorvaneModules::UserImages::IUserImagesUpdater> userImagesUpdater,
        std::shared_ptr<KorvaneModules::RewardGiver::IRewardGiver> rewardGiver,
        std::shared_ptr<IEocTournamentDeactivator> deactivator,
        std::shared_ptr<KorvaneModules::EocTournament::IEocLeaderboardEvents> leaderboardEvents,
        std::shared_ptr<KorvaneModules::Placements::IPlacementRunnableRegistry> placementRunnableRegistry,
        std::shared_ptr<IEocTournamentActivationEvents> activationEvents,
        std::shared_ptr<KorvaneModules::Consequences::IConsequenceRegistry> consequenceRegistry,
        std::shared_ptr<IEocTournamentFeatureHandler> featureHandler,
        std::shared_ptr<KorvaneModules::Prerequisites::IPrerequisites> prerequisites,
        std::shared_ptr<KorvaneModules::FeatureManager::IFeatureMetaDataPrerequisitesProviderFactory>
            metaDataPrerequisitesProviderFactory,
        std::shared_ptr<KorvaneModules::FeatureSideButtons::IFeatureSideButtonsRegistry> sideButtonsRegistry,
        std::shared_ptr<KorvaneModules::FeatureSideButtons::IFeatureSideButtonsRefresher>
            sideButtonsRefresher,
        std::shared_ptr<KorvaneModules::FeatureSideButtonAnimations::IFeatureSideButtonAnimatorRegistry>
            animatorRegistry,
        std::shared_ptr<Client::MainMap::IMapEndSpriteProviderRegistry> mapEndSpriteProviderRegistry,
        std::shared_ptr<Client::LevelSessionClient::ILevelTitleProviderRegistry> levelTitleProviderRegistry,
        std::shared_ptr<Client::Rewards::IRewardWidgetFactory> rewardWidgetFactory,
        std::shared_ptr<KorvaneModules::TournamentCommon::ITournamentInfoViewModel> infoViewModel,
        std::shared_ptr<KorvaneModules::EocTournament::IEocTournamentBotsDataInitializer> botsDataInitializer,
        std::shared_ptr<KorvaneModules::Configuration::IConfigurationGetterFactory> configGetterFactory,
        std::shared_ptr<KorvaneModules::ViewAssetBundles::IViewAssetBundlesFacade> viewAssetBundlesFacade,
        std::shared_ptr<KorvaneModules::FeatureThemes::IFeatureThemeNameProviderRegisterer>
            themeNameProviderRegisterer);

    // Set during construction and not replaced afterwards, as for the other accessors here.
    const std::shared_ptr<EocTournamentMainFlow>& MainFlow() const { return mainFlow_; }
    const std::shared_ptr<EocTournamentEndFlow>& EndFlow() const { return endFlow_; }
    const std::shared_ptr<EocTournamentSideButtonController>& SideButtonController() const {
        return sideButtonController_;
    }
    const std::shared_ptr<EocTournamentGameMainViewButtonsInstantiatorLifecycleHandler>&
    ButtonsHandler() const {
        return buttonsHandler_;
    }

private:
    // Called once by each constructor. It assigns the members below and registers new objects, so
    // a second call would register everything twice.
    void Compose(const EocTournamentViewServices& services);

    std::shared_ptr<EocTournamentMainFlow> mainFlow_;
    // Held by the main flow and the placement runnable as well, so all of them act on one end
    // flow.
    std::shared_ptr<EocTournamentEndFlow> endFlow_;
    std::shared_ptr<EocTournamentSideButtonController> sideButtonController_;
    // Not registered anywhere by Compose, so this member is what keeps it alive.
    std::shared_ptr<EocTournamentGameMainViewButtonsInstantiatorLifecycleHandler> buttonsHandler_;
    // Has no accessor and is handed to nothing else; it is stored only so that it lives as long as
    // the composer.
    std::shared_ptr<EocTournamentTooltipLifecycleController> tooltipController_;
};

// Must run before the container is asked to build the composer by its registered name or
// parameters.
void RegisterEocTournamentViewTypes(KorvaneModules::ReflectionUtilities::TypeRegistry& registry);

} // namespace Client::EocTournament
