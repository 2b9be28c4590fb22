/*
 * Declares how the level-end services are wired together: shared collaborators go in through a
 * constructor, and the finished flows come out as public shared_ptr fields for other code to read.
 * There are four ways in, told apart by argument count: one Dependencies bundle, the same 23
 * pointers passed one by one, and two shorter lists of 11 and 12 for the continue side. The fields
 * have meaning only after construction, and the class declares no separate start step. Ownership
 * is shared throughout, so a service taken from a field can outlive the composer.
 */
#pragma once

#include "base/reflection/Forward.h"
#include "core/di/SystemComposition.h"

#include <memory>

namespace BoardEngine {
// Forward declarations are enough here because a shared_ptr may point to an incomplete type; the
// full definition is needed where an object is created, called or converted to a base pointer.
// Each one must sit in the namespace of the real class, since a declaration in the wrong namespace
// introduces a different, undefined type.
class IGameBoardClientInputBlockerGate;
}
namespace KorvaneModules::Analytics {
class IAnalytics;
}
namespace KorvaneModules::Boosters {
class IBoosterButtonControllerFactory;
class IBoosterButtonPrefabProvider;
class IBoosterRegistry;
class IBoosterSelector;
class IRefillBoosterFlowRunner;
} // namespace KorvaneModules::Boosters
namespace KorvaneModules::Lives {
class ILives;
}
namespace KorvaneModules::MainLevelsProgression {
class IMainLevelsProgression;
}
namespace KorvaneModules::CanvasViewPresentation {
class IViewPresenter;
}
namespace KorvaneModules::Configuration {
class IConfigurationGetterFactory;
class IConfigurationRepository;
} // namespace KorvaneModules::Configuration
namespace KorvaneModules::Consequences {
class IConsequenceRegistry;
class IConsequenceState;
class IConsequencesConfigGetter;
} // namespace KorvaneModules::Consequences
namespace KorvaneModules::LevelAbstractions {
class ILevelSessionEvents;
}
namespace KorvaneModules::Purchasing {
class IPurchaseRunnerFactory;
class IShop;
} // namespace KorvaneModules::Purchasing
namespace Client::Consequences {
// Inside Client::LevelEndFlow a bare Consequences:: resolves to this Client namespace before the
// KorvaneModules one, so the KorvaneModules consequence types need their full path below.
class IConsequencesAssets;
}
namespace Client::LevelRewards {
class ILevelRewardsProviderRepository;
}
namespace Client::LivesRefill {
class ILivesRefillFlowFactory;
}
namespace Client::Rewards {
class IRewardWidgetFactory;
}

namespace Client::LevelEndFlow {

// Only the names of these interfaces are given here. Code that calls through one of the composer's
// public fields has to include the header that defines the interface.
class IAskForContinueReasonState;
class IConsequencesPopulator;
class IContinueCountReader;
class IContinueEvents;
class IContinueEventsNotifier;
class IContinueFlowRunner;
class IContinueRewardDataGetter;
class IFailedFlowRunner;
class ILevelEndConsequenceReporter;
class IQuitFlowRunner;
class ILevelEndConsequencesProvider;
// IRaviZezuAssets in PlayFlowAssets.h derives from this interface, which is how a provider that
// answers per selected game can be passed in as playFlowAssets.
class IOutOfMovesPlayFlowAssets;

// Builds the level-end flows once, from one set of dependencies and one asset model.
class LevelEndFlowSystemComposer final : public KorvaneModules::SystemComposition::ISystemComposer {
public:
    // Everything the failed, continue and quit flows are built over.
    struct Dependencies {
        // A field left out of an initialiser becomes a null shared_ptr and still compiles, unlike
        // a missing argument to the 23-parameter constructor. Designated initialisers must follow
        // this declaration order, and the long constructor lists its parameters in the same order,
        // so add a new dependency at the same position in both.
        std::shared_ptr<KorvaneModules::CanvasViewPresentation::IViewPresenter> viewPresenter;
        // The continue-only constructors do not take this, nor the lives, progression, level
        // rewards, booster, reward widget and input blocker pointers: 11 of the 23 fields reach
        // the composer only through the two full constructors.
        std::shared_ptr<LivesRefill::ILivesRefillFlowFactory> livesRefillFlowFactory;
        std::shared_ptr<KorvaneModules::Lives::ILives> lives;
        std::shared_ptr<Client::Consequences::IConsequencesAssets> consequencesAssets;
        std::shared_ptr<KorvaneModules::Consequences::IConsequenceState> consequenceState;
        std::shared_ptr<KorvaneModules::Consequences::IConsequenceRegistry> consequenceRegistry;
        std::shared_ptr<KorvaneModules::Consequences::IConsequencesConfigGetter> consequencesConfigGetter;
        std::shared_ptr<KorvaneModules::Purchasing::IPurchaseRunnerFactory> purchaseRunners;
        std::shared_ptr<KorvaneModules::Configuration::IConfigurationGetterFactory>
            configurationGetterFactory;
        std::shared_ptr<KorvaneModules::Configuration::IConfigurationRepository> configurationRepository;
        // A provider that is not null can still return a null view instantiator: the decorator in
        // PlayFlowAssets.cpp does so when the selected game has no entry. Test the result of the
        // call as well as this pointer. That decorator looks up the selection on each call, so a
        // kept result may belong to a game selected earlier.
        std::shared_ptr<IOutOfMovesPlayFlowAssets> playFlowAssets;
        std::shared_ptr<KorvaneModules::LevelAbstractions::ILevelSessionEvents> levelSessionEvents;
        std::shared_ptr<KorvaneModules::MainLevelsProgression::IMainLevelsProgression> mainLevelsProgression;
        std::shared_ptr<LevelRewards::ILevelRewardsProviderRepository> levelRewardsProviderRepository;
        std::shared_ptr<KorvaneModules::Boosters::IBoosterSelector> boosterSelector;
        std::shared_ptr<KorvaneModules::Boosters::IBoosterRegistry> boosterRegistry;
        std::shared_ptr<KorvaneModules::Boosters::IBoosterButtonControllerFactory>
            boosterButtonControllerFactory;
        std::shared_ptr<KorvaneModules::Boosters::IBoosterButtonPrefabProvider> boosterButtonPrefabProvider;
        std::shared_ptr<KorvaneModules::Boosters::IRefillBoosterFlowRunner> refillBoosterFlowRunner;
        std::shared_ptr<Rewards::IRewardWidgetFactory> rewardWidgetFactory;
        std::shared_ptr<KorvaneModules::Purchasing::IShop> shop;
        std::shared_ptr<KorvaneModules::Analytics::IAnalytics> analytics;
        std::shared_ptr<BoardEngine::IGameBoardClientInputBlockerGate> inputBlocker;
    };

    // Being explicit, this does not let a Dependencies value turn silently into a composer. The
    // bundle is taken by value, so a caller that is done with it can move it in and avoid copying
    // 23 shared pointers.
    explicit LevelEndFlowSystemComposer(Dependencies dependencies);
    // The game's: every flow, the out-of-moves view chosen by the selected game's play-flow assets.
    LevelEndFlowSystemComposer(
        std::shared_ptr<KorvaneModules::CanvasViewPresentation::IViewPresenter> viewPresenter,
        std::shared_ptr<LivesRefill::ILivesRefillFlowFactory> livesRefillFlowFactory,
        std::shared_ptr<KorvaneModules::Lives::ILives> lives,
        std::shared_ptr<Client::Consequences::IConsequencesAssets> consequencesAssets,
        std::shared_ptr<KorvaneModules::Consequences::IConsequenceState> consequenceState,
        std::shared_ptr<KorvaneModules::Consequences::IConsequenceRegistry> consequenceRegistry,
        std::shared_ptr<KorvaneModules::Consequences::IConsequencesConfigGetter> consequencesConfigGetter,
        std::shared_ptr<KorvaneModules::Purchasing::IPurchaseRunnerFactory> purchaseRunners,
        std::shared_ptr<KorvaneModules::Configuration::IConfigurationGetterFactory>
            configurationGetterFactory,
        std::shared_ptr<KorvaneModules::Configuration::IConfigurationRepository> configurationRepository,
        std::shared_ptr<IOutOfMovesPlayFlowAssets> playFlowAssets,
        std::shared_ptr<KorvaneModules::LevelAbstractions::ILevelSessionEvents> levelSessionEvents,
        std::shared_ptr<KorvaneModules::MainLevelsProgression::IMainLevelsProgression> mainLevelsProgression,
        std::shared_ptr<LevelRewards::ILevelRewardsProviderRepository> levelRewardsProviderRepository,
        std::shared_ptr<KorvaneModules::Boosters::IBoosterSelector> boosterSelector,
        std::shared_ptr<KorvaneModules::Boosters::IBoosterRegistry> boosterRegistry,
        std::shared_ptr<KorvaneModules::Boosters::IBoosterButtonControllerFactory>
            boosterButtonControllerFactory,
        std::shared_ptr<KorvaneModules::Boosters::IBoosterButtonPrefabProvider> boosterButtonPrefabProvider,
        std::shared_ptr<KorvaneModules::Boosters::IRefillBoosterFlowRunner> refillBoosterFlowRunner,
        std::shared_ptr<Rewards::IRewardWidgetFactory> rewardWidgetFactory,
        std::shared_ptr<KorvaneModules::Purchasing::IShop> shop,
        std::shared_ptr<KorvaneModules::Analytics::IAnalytics> analytics,
        std::shared_ptr<BoardEngine::IGameBoardClientInputBlockerGate> inputBlocker);
    // The continue side alone, for what plays no failed or quit flow.
    // Until the selected game offers play-flow assets the out-of-moves view is the level-end one.
    LevelEndFlowSystemComposer(
        std::shared_ptr<KorvaneModules::CanvasViewPresentation::IViewPresenter> viewPresenter,
        std::shared_ptr<Client::Consequences::IConsequencesAssets> consequencesAssets,
        std::shared_ptr<KorvaneModules::Consequences::IConsequenceState> consequenceState,
        std::shared_ptr<KorvaneModules::Consequences::IConsequenceRegistry> consequenceRegistry,
        std::shared_ptr<KorvaneModules::Consequences::IConsequencesConfigGetter> consequencesConfigGetter,
        std::shared_ptr<KorvaneModules::Purchasing::IPurchaseRunnerFactory> purchaseRunners,
        std::shared_ptr<KorvaneModules::Configuration::IConfigurationGetterFactory>
            configurationGetterFactory,
        std::shared_ptr<KorvaneModules::Configuration::IConfigurationRepository> configurationRepository,
        std::shared_ptr<KorvaneModules::LevelAbstractions::ILevelSessionEvents> levelSessionEvents,
        std::shared_ptr<KorvaneModules::Purchasing::IShop> shop,
        std::shared_ptr<KorvaneModules::Analytics::IAnalytics> analytics);
    // Takes the 11 pointers of the constructor above plus playFlowAssets, placed between
    // configurationRepository and levelSessionEvents. A parameter added to the 11-pointer form
    // would give both 12, leaving only the pointer types to separate them, and a call passing
    // nullptr could then become ambiguous.
    LevelEndFlowSystemComposer(
        std::shared_ptr<KorvaneModules::CanvasViewPresentation::IViewPresenter> viewPresenter,
        std::shared_ptr<Client::Consequences::IConsequencesAssets> consequencesAssets,
        std::shared_ptr<KorvaneModules::Consequences::IConsequenceState> consequenceState,
        std::shared_ptr<KorvaneModules::Consequences::IConsequenceRegistry> consequenceRegistry,
        std::shared_ptr<KorvaneModules::Consequences::IConsequencesConfigGetter> consequencesConfigGetter,
        std::shared_ptr<KorvaneModules::Purchasing::IPurchaseRunnerFactory> purchaseRunners,
        std::shared_ptr<KorvaneModules::Configuration::IConfigurationGetterFactory>
            configurationGetterFactory,
        std::shared_ptr<KorvaneModules::Configuration::IConfigurationRepository> configurationRepository,
        std::shared_ptr<IOutOfMovesPlayFlowAssets> playFlowAssets,
        std::shared_ptr<KorvaneModules::LevelAbstractions::ILevelSessionEvents> levelSessionEvents,
        std::shared_ptr<KorvaneModules::Purchasing::IShop> shop,
        std::shared_ptr<KorvaneModules::Analytics::IAnalytics> analytics);

    // Like the other fields here, this is null until a constructor assigns it. The continue-only
    // constructors are not meant to provide a failed flow, so code that may receive a composer
    // built that way must check before calling.
    std::shared_ptr<IFailedFlowRunner> failedFlowRunner;
    std::shared_ptr<IContinueFlowRunner> continueFlowRunner;
    // Events and notifier are exposed as two interfaces, so a consumer can depend on one without
    // the other.
    std::shared_ptr<IContinueEvents> continueEvents;
    std::shared_ptr<IContinueEventsNotifier> continueEventsNotifier;
    std::shared_ptr<IContinueRewardDataGetter> continueRewardDataGetter;
    std::shared_ptr<IAskForContinueReasonState> askForContinueReasonState;
    std::shared_ptr<IContinueCountReader> continueCountReader;
    // The null rule of failedFlowRunner applies here too, because the continue-only constructors
    // leave out the quit side.
    std::shared_ptr<IQuitFlowRunner> quitFlowRunner;
    // What the quit flow is built over.
    std::shared_ptr<ILevelEndConsequencesProvider> levelEndConsequencesProvider;
    std::shared_ptr<ILevelEndConsequenceReporter> levelEndConsequenceReporter;
    // The type is the general IConsequencesPopulator, so only the field name tells a reader which
    // populator this is.
    std::shared_ptr<IConsequencesPopulator> unlimitedLivesFallbackPopulator;
};

// Takes the registry by reference and does not own it. RegisterPlayFlowAssetsTypes, the
// counterpart in PlayFlowAssets.cpp, spells out constructor parameters and field names by hand, so
// check this registration too when the composer's constructors or public fields change.
void RegisterLevelEndFlowTypes(KorvaneModules::ReflectionUtilities::TypeRegistry& registry);

} // namespace Client::LevelEndFlow
