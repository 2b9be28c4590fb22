/*
 * Declares the parts of the screen shown before a level: the test for whether it appears, the
 * gathering of its data, the creation of its view, its way on and off the screen, and the
 * controller that drives a run. The controller gets its view from the assets and passes the
 * gatherer and a presentation to a generic view controller. It watches the presentation's flag to
 * learn when the view is fully in. Collaborators arrive as shared pointers through the
 * constructors.
 */
#pragma once

#include "core/fibers/Fiber.h"
#include "foundation/configuration/ConfigurationInterfaces.h"
#include "game/level_playing_context/CurrentLevelPlayingContextGetter.h"
#include "game/level_session/IPreLevelView.h"
#include "game/level_session/PreLevelConfiguration.h"
#include "game/level_session/pre_level/PreLevelView.h"
#include "game/view_pattern/WaitableResult.h"
#include "ui/simple_views/SimpleViews.h"

#include <memory>

namespace KorvaneModules::CanvasViewPresentation {
class IViewPresenter;
}
namespace KorvaneModules::MainLevelsProgression {
class IMainLevelsProgression;
}
namespace Client::StraightToMultipleLevels {
class IStraightToMultipleLevels;
}
namespace Client::LevelRewards {
class ILevelRewardsProviderRepository;
}

namespace Client::LevelSessionClient {

// Shown from the configured level on, except while a new player is sent straight into levels.
class PreLevelViewAvailability final : public IPreLevelViewAvailability {
public:
    PreLevelViewAvailability(
        std::shared_ptr<KorvaneModules::Configuration::IConfigGetter<PreLevelConfiguration>> configuration,
        std::shared_ptr<KorvaneModules::MainLevelsProgression::IMainLevelsProgression> progression,
        std::shared_ptr<Client::StraightToMultipleLevels::IStraightToMultipleLevels> straightToLevels)
        : configuration_(std::move(configuration)), progression_(std::move(progression)),
          straightToLevels_(std::move(straightToLevels)) {}

    // Being sent straight to levels is tested first and overrules the threshold; after that the
    // current level must have reached a threshold that is not negative.
    bool HasPreLevelView() override;

private:
    // Asked again on every check, so the answer follows whatever configuration the getter returns
    // at that moment.
    std::shared_ptr<KorvaneModules::Configuration::IConfigGetter<PreLevelConfiguration>> configuration_;
    std::shared_ptr<KorvaneModules::MainLevelsProgression::IMainLevelsProgression> progression_;
    std::shared_ptr<Client::StraightToMultipleLevels::IStraightToMultipleLevels> straightToLevels_;
};

class ILevelTitleProviderRegistry;

using IPreLevelViewDataGatherer = SimpleViews::IViewDataGatherer<PreLevelViewData>;

// Builds a new data object on each Get from the progression and the rewards, which are required,
// and from the title registry and playing context, which may be null.
class PreLevelViewDataGatherer final : public IPreLevelViewDataGatherer {
public:
    PreLevelViewDataGatherer(
        std::shared_ptr<KorvaneModules::MainLevelsProgression::IMainLevelsProgression> progression,
        std::shared_ptr<LevelRewards::ILevelRewardsProviderRepository> rewards,
        std::shared_ptr<ILevelTitleProviderRegistry> titles = nullptr,
        std::shared_ptr<Client::LevelPlayingContext::ICurrentLevelPlayingContextGetter> playingContext =
            nullptr)
        : progression_(std::move(progression)), rewards_(std::move(rewards)), titles_(std::move(titles)),
          playingContext_(std::move(playingContext)) {}

    PreLevelViewData Get() override;

private:
    std::shared_ptr<KorvaneModules::MainLevelsProgression::IMainLevelsProgression> progression_;
    std::shared_ptr<LevelRewards::ILevelRewardsProviderRepository> rewards_;
    // May be null, as may the playing context below; Get then leaves the matching part of the data
    // at its default.
    std::shared_ptr<ILevelTitleProviderRegistry> titles_;
    std::shared_ptr<Client::LevelPlayingContext::ICurrentLevelPlayingContextGetter> playingContext_;
};

// Source of the view, kept behind an interface so that the controller does not depend on how the
// view is built.
class ILevelSessionClientAssets {
public:
    virtual ~ILevelSessionClientAssets() = default;
    virtual std::shared_ptr<PreLevelView> CreatePreLevelView() = 0;
    // Hands the view over through the result box, since a routine cannot return it directly; the
    // box holds the view once the routine has finished.
    virtual Fibers::Routine CreatePreLevelViewAsync(
        std::shared_ptr<Fibers::EnumeratorResult<std::shared_ptr<PreLevelView>>> result) = 0;
};

class LevelSessionClientAssets final : public ILevelSessionClientAssets {
public:
    // The template is registered on construction, so it is there before either creation method
    // asks for the view by its path.
    LevelSessionClientAssets() { RegisterPreLevelViewTemplate(); }
    std::shared_ptr<PreLevelView> CreatePreLevelView() override;
    Fibers::Routine CreatePreLevelViewAsync(
        std::shared_ptr<Fibers::EnumeratorResult<std::shared_ptr<PreLevelView>>> result) override;
};

// Shows the view with the presenter's animation and leaves without one.
class PreLevelViewPresentation final : public SimpleViews::ISimpleViewPresentation {
public:
    explicit PreLevelViewPresentation(
        std::shared_ptr<KorvaneModules::CanvasViewPresentation::IViewPresenter> presenter)
        : presenter_(std::move(presenter)) {}

    Fibers::Routine Show(std::shared_ptr<KorvaneModules::ViewFramework::IView> view) override;
    // Removes the view at once and yields nothing, so a fiber that waits on it is not held up by
    // an exit animation.
    Fibers::Routine Hide(std::shared_ptr<KorvaneModules::ViewFramework::IView> view) override;

    // Starts false and is set once by Show. RunView keeps its own pointer to the presentation in
    // order to poll it, so a presentation serves a single run.
    bool HasFinishedShowing = false;

private:
    std::shared_ptr<KorvaneModules::CanvasViewPresentation::IViewPresenter> presenter_;
};

// Bundles the booster collaborators so that they can be copied into a run together. Copying the
// struct copies shared pointers, so the copies still refer to the same services.
struct PreLevelBoosterServices {
    // Shared with whoever reads the selection after the run: on Play the choices stay in it, on
    // Back they are cleared.
    std::shared_ptr<KorvaneModules::Boosters::IBoosterSelector> selector;
    std::shared_ptr<KorvaneModules::Boosters::IBoosterRegistry> registry;
    std::shared_ptr<KorvaneModules::Boosters::IBoosterButtonControllerFactory> buttonControllerFactory;
    // May be null; the view is then initialized with a null button prefab.
    std::shared_ptr<KorvaneModules::Boosters::IBoosterButtonPrefabProvider> buttonTemplateProvider;
    // Used only for a tapped booster with no amount, no free amount and no unlimited use.
    std::shared_ptr<KorvaneModules::Boosters::IRefillBoosterFlowRunner> refillBoosterFlowRunner;
};

// One run of the pre-level view: pre-selects the unlimited boosters, opens the refill of a booster
// the player has none of, and ends on Play (selection kept) or Back (selection cleared).
class PreLevelViewController final : public IPreLevelViewController {
public:
    PreLevelViewController(
        std::shared_ptr<KorvaneModules::CanvasViewPresentation::IViewPresenter> viewPresenter,
        std::shared_ptr<ILevelSessionClientAssets> assets,
        std::shared_ptr<IPreLevelViewDataGatherer> dataGatherer, PreLevelBoosterServices boosters,
        std::shared_ptr<Rewards::IRewardWidgetFactory> rewardWidgetFactory)
        : viewPresenter_(std::move(viewPresenter)), assets_(std::move(assets)),
          dataGatherer_(std::move(dataGatherer)), boosters_(std::move(boosters)),
          rewardWidgetFactory_(std::move(rewardWidgetFactory)) {}

    // Not a coroutine itself: it reads the members during the call and returns the routine made by
    // RunView, so nothing touches this object once the routine is running.
    Fibers::Routine
    Run(KorvaneModules::LevelSessionRunner::ResultBox<KorvaneModules::LevelSessionRunner::PreAttemptResult>
            result) override;

private:
    // Picks the boosters whose activation mode is PreLevel; others in the registry are neither
    // pre-selected nor given a button here.
    static std::vector<std::shared_ptr<KorvaneModules::Boosters::IBooster>>
    PreLevelBoosters(const PreLevelBoosterServices& boosters);
    // Static and with by-value parameters on purpose: the arguments live in the coroutine's frame,
    // so the run can outlast the controller. Turning a parameter into a reference, or using a
    // member inside, would break that.
    static Fibers::Routine RunView(
        std::shared_ptr<KorvaneModules::CanvasViewPresentation::IViewPresenter> viewPresenter,
        std::shared_ptr<ILevelSessionClientAssets> assets,
        std::shared_ptr<IPreLevelViewDataGatherer> dataGatherer, PreLevelBoosterServices boosters,
        std::shared_ptr<Rewards::IRewardWidgetFactory> rewardWidgetFactory,
        KorvaneModules::LevelSessionRunner::ResultBox<KorvaneModules::LevelSessionRunner::PreAttemptResult>
            result);

    std::shared_ptr<KorvaneModules::CanvasViewPresentation::IViewPresenter> viewPresenter_;
    std::shared_ptr<ILevelSessionClientAssets> assets_;
    std::shared_ptr<IPreLevelViewDataGatherer> dataGatherer_;
    // Copied into RunView at each call, which keeps the services alive for as long as the run
    // needs them.
    PreLevelBoosterServices boosters_;
    std::shared_ptr<Rewards::IRewardWidgetFactory> rewardWidgetFactory_;
};

} // namespace Client::LevelSessionClient
