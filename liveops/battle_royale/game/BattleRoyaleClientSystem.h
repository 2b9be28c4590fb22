/*
 * Declares a composition root that receives the rules objects, the activation and the surrounding
 * services as shared pointers, and keeps what it builds from them in its own members. Those
 * members hold the small helpers alive: the restart flow runs on the feature and the placement
 * flow, while the events listener knows the restart flow only weakly and relies on the root to own
 * it. The listener and the side-button refresher work in two steps, a constructor that just stores
 * and an Initialize that has to follow before they react to anything. The developer commands stand
 * apart as static functions over one set of weak references, so they never keep the game side
 * alive.
 */
#pragma once

// Puts the battle royale's game side together once at start-up and registers it with the
// progression framework, the placements, the consequences and the level-streak tracking; and the
// small glue that only the composition uses: the restart flow, the hub's listener, the side
// buttons' refresh and the developer commands.
#include "base/reflection/Forward.h"
#include "core/di/SystemComposition.h"
#include "core/fibers/EnumeratorResult.h"
#include "core/fibers/Fiber.h"
#include "core/fibers/Routine.h"
#include "core/flows/IFlow.h"
#include "liveops/battle_royale/BattleRoyaleCooldown.h"
#include "liveops/battle_royale/BattleRoyaleGameSide.h"
#include "liveops/battle_royale/BattleRoyaleRuns.h"
#include "liveops/battle_royale/BattleRoyaleSprint.h"
#include "liveops/battle_royale/game/BattleRoyaleAssets.h"
#include "liveops/battle_royale/game/BattleRoyaleFeature.h"
#include "liveops/battle_royale/game/BattleRoyaleRun.h"
#include "platform/engine/core/Signal.h"

#include <memory>
#include <vector>

namespace KorvaneModules::Analytics {
// A forward declaration is enough for these collaborators because the header names them only
// inside shared_ptr. Code that calls into one of them has to include its full header.
class IAnalytics;
}
namespace KorvaneModules::CanvasViewPresentation {
class IViewPresenter;
}
namespace KorvaneModules::FeatureSideButtons {
class IFeatureSideButtonsRefresher;
}
namespace KorvaneModules::Placements {
class IPlacementRunnableRegistry;
}
namespace KorvaneModules::RewardGiver {
class IRewardFlowFactory;
}
namespace KorvaneModules::LevelStreakTracking {
class IIncompleteLevelAttemptsObserverRegisterer;
}
namespace FeaturesCommon::ProgressionFeature {
class IManagedProgressionFeatureFactory;
class IProgressionFeatureAssetsFactory;
struct ProgressionFeature;
} // namespace FeaturesCommon::ProgressionFeature

namespace KorvaneModules::UserImages {
class IUserImagesUpdater;
}

namespace Client::BattleRoyale {

// The classes held below as shared_ptr members can stay incomplete here, because a shared_ptr
// fixes its deleter when the object is created. A unique_ptr member would need the full type
// wherever the owner is destroyed.
class BattleRoyaleMainViewController;
class BattleRoyaleRewardController;
class BattleRoyaleLobbyViewController;
class BattleRoyaleProgressionFeatureButtonController;
class BattleRoyaleAnalyticsReporter;
class BattleRoyaleAnalyticsListener;
class BattleRoyaleInteractionAnalytics;
class BattleRoyaleAvatarContainerLifecycleHandler;
class BattleRoyaleInfoViewLifecycleHandler;
class BattleRoyaleIntroViewLifecycleHandler;

// Makes sure the player has a public profile before a run; the box is false when none resulted.
// The game's profile views sit above this package: the composition adapts them.
class IProfileCreator {
public:
    virtual ~IProfileCreator() = default;
    // The answer comes back through the box because the return value is the routine itself, which
    // may run on over several frames. Both sides share the box, so it stays valid whichever lets
    // go first; read it only after the routine has finished.
    virtual Fibers::Routine TryCreateProfile(std::shared_ptr<Fibers::EnumeratorResult<bool>> hasProfile) = 0;
};

// The intro again, then the placement flow: a press of Play starts a run.
class BattleRoyaleRestartPlacementFlow final : public KorvaneModules::PuzzleGames::GameCore::IFlow {
public:
    // Stores both collaborators and starts nothing; the intro and the placement flow begin only
    // with Run.
    BattleRoyaleRestartPlacementFlow(
        std::shared_ptr<const FeaturesCommon::ProgressionFeature::ProgressionFeature> feature,
        std::shared_ptr<BattleRoyalePlacementFlow> placementFlow)
        : feature_(std::move(feature)), placementFlow_(std::move(placementFlow)) {}
    Fibers::Routine Run() override;
    // Nothing to undo on exit: the flow holds no state beyond its two pointers.
    void OnExit() override {}

private:
    // Pointer to const: the flow can use the feature record but not replace its parts.
    std::shared_ptr<const FeaturesCommon::ProgressionFeature::ProgressionFeature> feature_;
    std::shared_ptr<BattleRoyalePlacementFlow> placementFlow_;
};

// Resets the feature's intro state when a run fails and makes the restart flow the hub's restart.
class BattleRoyaleEventsListener final {
public:
    // The flow arrives as a shared_ptr but is kept as a weak_ptr, so the listener's claim on it
    // ends with this constructor. Some other owner must keep it alive, which
    // BattleRoyaleClientSystem does through its restartFlow_ member.
    BattleRoyaleEventsListener(
        std::shared_ptr<BattleRoyaleRestartPlacementFlow> restartFlow,
        std::shared_ptr<BattleRoyaleEvents> hub,
        std::shared_ptr<FeaturesCommon::ProgressionFeature::IProgressionFeaturesModel> featuresModel)
        : restartFlow_(std::move(restartFlow)), hub_(std::move(hub)),
          featuresModel_(std::move(featuresModel)) {}
    // Separate from the constructor, which only stores its arguments. Until this runs, reset_ is
    // empty and the listener takes no part in a failed run or a restart.
    void Initialize();

private:
    // The hub's hook holds the flow weakly: the flow holds the feature, whose client holds the hub.
    std::weak_ptr<BattleRoyaleRestartPlacementFlow> restartFlow_;
    std::shared_ptr<BattleRoyaleEvents> hub_;
    // Shared with the rest of the progression framework, so the intro state reset here is the one
    // other readers of the model see.
    std::shared_ptr<FeaturesCommon::ProgressionFeature::IProgressionFeaturesModel> featuresModel_;
    // Kept as a member so that the subscription lasts as long as the listener and not just for the
    // length of Initialize.
    Engine::Subscription reset_;
};

// Once the pot is handed out the button has nothing left to offer: the side buttons are rebuilt.
class BattleRoyaleSideButtonRefresher final {
public:
    // Only stores the two collaborators; no signal is listened to before Initialize.
    BattleRoyaleSideButtonRefresher(
        std::shared_ptr<KorvaneModules::FeatureSideButtons::IFeatureSideButtonsRefresher> refresher,
        std::shared_ptr<KorvaneModules::BattleRoyale::IBattleRoyaleEvents> events)
        : refresher_(std::move(refresher)), events_(std::move(events)) {}
    // Has to be called once the object exists, and the object has to be kept afterwards, since the
    // subscription is one of its members.
    void Initialize();

private:
    std::shared_ptr<KorvaneModules::FeatureSideButtons::IFeatureSideButtonsRefresher> refresher_;
    std::shared_ptr<KorvaneModules::BattleRoyale::IBattleRoyaleEvents> events_;
    // Declared last and therefore destroyed first, while refresher_ and events_ are still there
    // for a callback to use.
    Engine::Subscription distributed_;
};

// Developer console group "BattleRoyale"; every command does nothing until collaborators are handed in.
class BattleRoyaleCommandHandler final {
public:
    // No instance can be made, so whatever the commands need between calls has to live in static
    // storage behind Injected and CommandFiber.
    BattleRoyaleCommandHandler() = delete;
    // Takes strong pointers but the record behind Injected holds weak ones, so handing the
    // collaborators in does not extend their lives.
    static void InjectDependencies(
        std::shared_ptr<BattleRoyaleMainFlow> mainFlow, std::shared_ptr<IBattleRoyaleActivator> activator,
        std::shared_ptr<KorvaneModules::BattleRoyale::IBattleRoyaleSprintAggregate> sprintAggregate,
        std::shared_ptr<FeaturesCommon::ProgressionFeature::IProgressionFeatureAssets> assets,
        std::shared_ptr<IBattleRoyaleViewAnimationState> animationState);
    static void OpenMainView();
    static void IsActive();
    static void AreAssetsAvailable();
    static void StartSprint();
    static void UpdateSprint();

private:
    // Weak references, because static storage lasts until the program ends and strong ones would
    // hold the battle royale's objects that long. A default record has only empty pointers, so
    // lock() gives null both before injection and after the owners are gone; each command has to
    // test for that.
    struct Dependencies {
        std::weak_ptr<BattleRoyaleMainFlow> mainFlow;
        std::weak_ptr<IBattleRoyaleActivator> activator;
        std::weak_ptr<KorvaneModules::BattleRoyale::IBattleRoyaleSprintAggregate> sprintAggregate;
        std::weak_ptr<FeaturesCommon::ProgressionFeature::IProgressionFeatureAssets> assets;
        std::weak_ptr<IBattleRoyaleViewAnimationState> animationState;
    };
    // Returned by reference so that the injection and the commands work on one and the same
    // record.
    static Dependencies& Injected();
    // One fiber shared by the commands, for those that start work lasting longer than the call
    // itself.
    static Fibers::Fiber& CommandFiber();
};

// Owns the composed game side. Its members are shared pointers, so destroying the system drops its
// references, and an object that someone else still holds lives on.
class BattleRoyaleClientSystem final : public KorvaneModules::SystemComposition::ISystemComposer {
public:
    // The arguments come roughly from the inside out: the rules objects, the activation, the
    // progression framework, then the general services. The user images updater is the one that
    // may be left out. It has to stay last, as a default argument must be, and code that uses it
    // has to allow for null.
    BattleRoyaleClientSystem(
        std::shared_ptr<KorvaneModules::BattleRoyale::IBattleRoyaleTime> time,
        std::shared_ptr<KorvaneModules::BattleRoyale::IBattleRoyaleEvents> events,
        std::shared_ptr<KorvaneModules::BattleRoyale::IBattleRoyaleRewards> rewards,
        std::shared_ptr<KorvaneModules::BattleRoyale::IBattleRoyaleSprintAggregate> sprintAggregate,
        std::shared_ptr<KorvaneModules::BattleRoyale::IBattleRoyaleProgression> progression,
        std::shared_ptr<KorvaneModules::BattleRoyale::IBattleRoyaleFeatureDataRetriever> featureDataRetriever,
        std::shared_ptr<IBattleRoyaleActivator> activator,
        std::shared_ptr<Feature::IBattleRoyaleFeatureHandler> featureHandler,
        std::shared_ptr<Feature::IBattleRoyaleActivation> activation,
        std::shared_ptr<FeaturesCommon::ProgressionFeature::IManagedProgressionFeatureFactory>
            progressionFeatureFactory,
        std::shared_ptr<FeaturesCommon::ProgressionFeature::IProgressionFeatureAssetsFactory>
            progressionFeatureAssetsFactory,
        std::shared_ptr<FeaturesCommon::ProgressionFeature::IProgressionFeaturesModel>
            progressionFeaturesModel,
        std::shared_ptr<KorvaneModules::ProfileSynchronization::IProfileAccess> profileAccess,
        std::shared_ptr<KorvaneModules::Analytics::IAnalytics> analytics,
        std::shared_ptr<KorvaneModules::ProfileAvatars::IProfileAvatars> profileAvatars,
        std::shared_ptr<KorvaneModules::CanvasViewPresentation::IViewPresenter> viewPresenter,
        std::shared_ptr<KorvaneModules::FeatureSideButtons::IFeatureSideButtonsRefresher>
            sideButtonsRefresher,
        std::shared_ptr<KorvaneModules::Consequences::IConsequenceRegistry> consequenceRegistry,
        std::shared_ptr<KorvaneModules::RuntimeTools::IInternetConnectionStatus> connectionStatus,
        std::shared_ptr<IProfileCreator> profileCreator,
        std::shared_ptr<KorvaneModules::FeatureManager::IFeatureManager> featureManager,
        std::shared_ptr<KorvaneModules::RewardGiver::IRewardFlowFactory> rewardFlowFactory,
        std::shared_ptr<KorvaneModules::Placements::IPlacementRunnableRegistry> placementRunnableRegistry,
        std::shared_ptr<KorvaneModules::FeatureThemes::IFeatureThemeNameProviderRegisterer>
            themeNameProviderRegisterer,
        std::shared_ptr<KorvaneModules::LevelStreakTracking::IIncompleteLevelAttemptsObserverRegisterer>
            incompleteLevelAttemptsObserverRegisterer,
        std::shared_ptr<KorvaneModules::UserImages::IUserImagesUpdater> userImagesUpdater = nullptr);

    // What tests drive; not products.
    const std::shared_ptr<const FeaturesCommon::ProgressionFeature::ProgressionFeature>& Feature() const {
        // The accessor shares its name with the nested namespace. The constructor can still write
        // Feature::IBattleRoyaleActivation, because a name before :: is looked up only among
        // namespaces, types and templates. The reference returned is to the member, so copy the
        // pointer if it must outlive the system.
        return feature_;
    }
    const std::shared_ptr<BattleRoyaleProgressionFeatureAssets>& Assets() const { return assets_; }
    const std::shared_ptr<IBattleRoyaleReadyQuery>& ReadyQuery() const { return ready_; }
    const std::shared_ptr<BattleRoyaleMainFlow>& MainFlow() const { return mainFlow_; }
    const std::shared_ptr<BattleRoyaleConsequence>& Consequence() const { return consequence_; }

private:
    // Members are released in reverse order of declaration: the text and picture handlers go
    // first, then the listeners, then the restart flow and the feature, and the assets last. Keep
    // a new member below the ones it relies on.
    std::shared_ptr<BattleRoyaleProgressionFeatureAssets> assets_;
    std::shared_ptr<IBattleRoyaleReadyQuery> ready_;
    std::shared_ptr<BattleRoyaleMainFlow> mainFlow_;
    std::shared_ptr<BattleRoyaleConsequence> consequence_;
    std::shared_ptr<const FeaturesCommon::ProgressionFeature::ProgressionFeature> feature_;
    // The strong reference behind the weak one in BattleRoyaleEventsListener; without it the
    // restart flow would be gone once composition ended, unless something else held it.
    std::shared_ptr<BattleRoyaleRestartPlacementFlow> restartFlow_;
    // Held for its subscription, as is the refresher below: were either dropped, its member
    // subscription would go with it.
    std::shared_ptr<BattleRoyaleEventsListener> eventsListener_;
    std::shared_ptr<BattleRoyaleSideButtonRefresher> sideButtonRefresher_;
    std::shared_ptr<BattleRoyaleAnalyticsListener> analyticsListener_;
    std::shared_ptr<BattleRoyaleInteractionAnalytics> interactionAnalytics_;
    std::shared_ptr<BattleRoyaleAvatarContainerLifecycleHandler> avatarPictures_;
    std::shared_ptr<BattleRoyaleIntroViewLifecycleHandler> introTexts_;
    std::shared_ptr<BattleRoyaleInfoViewLifecycleHandler> infoTexts_;
};

void RegisterBattleRoyaleClientTypes(KorvaneModules::ReflectionUtilities::TypeRegistry& registry);
// The kind of build is passed in, so the caller decides it, and the command types can be
// registered apart from the ordinary client types.
void RegisterBattleRoyaleClientCommandTypes(KorvaneModules::ReflectionUtilities::TypeRegistry& registry,
                                            bool developmentBuild);

} // namespace Client::BattleRoyale
