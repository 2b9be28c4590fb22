#pragma once

#include "boot/placements/Placements.h"
#include "core/di/SystemComposition.h"
#include "core/fibers/Routine.h"
#include "liveops/home_screen_actions/HomeScreenActions.h"
#include "platform/engine/core/Signal.h"

#include <memory>

namespace KorvaneModules::CanvasViewPresentation {
class ITopViewGetter;
class IViewPresenter;
} // namespace KorvaneModules::CanvasViewPresentation
namespace KorvaneModules::PuzzleGames::GameCore {
class IFullScreenManager;
}
namespace KorvaneModules::ViewFramework {
class IView;
}
namespace Client::LevelSessionClient {
class IPendingClickInvalidator;
}

namespace Client::Placements {

// Whether a view is the home screen's main view; the main view's owner answers it.
class IMainViewIdentifier {
public:
    virtual ~IMainViewIdentifier() = default;
    virtual bool IsMainView(const KorvaneModules::ViewFramework::IView& view) const = 0;
};

class IPostLevelPlacementRunner {
public:
    virtual ~IPostLevelPlacementRunner() = default;
    virtual Fibers::Routine Run() = 0;
};

// Runs the "PostLevel" runnables in their configured order, straight from the registry: no
// context check, no view limit.
class PostLevelPlacementRunner final : public IPostLevelPlacementRunner {
public:
    static constexpr const char* PLACEMENT_LOCATION = "PostLevel";

    explicit PostLevelPlacementRunner(
        std::shared_ptr<KorvaneModules::Placements::IPlacementRunnableRegistry> registry)
        : registry_(std::move(registry)) {}

    Fibers::Routine Run() override;

private:
    std::shared_ptr<KorvaneModules::Placements::IPlacementRunnableRegistry> registry_;
};

// Placements run only over the main flow's main view.
class PlacementContextValidator final : public KorvaneModules::Placements::IPlacementContextValidator {
public:
    PlacementContextValidator(
        std::shared_ptr<KorvaneModules::PuzzleGames::GameCore::IFullScreenManager> fullScreenManager,
        std::shared_ptr<KorvaneModules::CanvasViewPresentation::ITopViewGetter> topViewGetter,
        std::shared_ptr<IMainViewIdentifier> mainViewIdentifier)
        : fullScreenManager_(std::move(fullScreenManager)), topViewGetter_(std::move(topViewGetter)),
          mainViewIdentifier_(std::move(mainViewIdentifier)) {}

    bool CanRunPlacement(std::shared_ptr<KorvaneModules::Placements::IPlacementRunnable> next) override;
    // The main flow holds the screen, whatever view is over its main view.
    bool MainFlowOwnsScreen() const;

private:
    std::shared_ptr<KorvaneModules::PuzzleGames::GameCore::IFullScreenManager> fullScreenManager_;
    std::shared_ptr<KorvaneModules::CanvasViewPresentation::ITopViewGetter> topViewGetter_;
    std::shared_ptr<IMainViewIdentifier> mainViewIdentifier_;
};

class HomeScreenPlacementAction final : public KorvaneModules::HomeScreenActions::IHomeScreenAction {
public:
    static constexpr const char* PLACEMENT_LOCATION = "HomeScreen";

    // Without `homeAlone` the run starts at once, as the runner's own validator allows it or not.
    HomeScreenPlacementAction(
        std::shared_ptr<KorvaneModules::Placements::IPlacementRunner> placementRunner,
        std::shared_ptr<Client::LevelSessionClient::IPendingClickInvalidator> pendingClickInvalidator,
        std::shared_ptr<PlacementContextValidator> homeAlone = nullptr)
        : placementRunner_(std::move(placementRunner)),
          pendingClickInvalidator_(std::move(pendingClickInvalidator)), homeAlone_(std::move(homeAlone)) {}

    std::string Id() const override { return "Placements"; }
    Fibers::Routine Run() override;

private:
    // Held weakly: the placement runner reaches the home-screen actions again through its runnables
    // and validator, and the two would keep each other, and the whole composition, alive.
    std::weak_ptr<KorvaneModules::Placements::IPlacementRunner> placementRunner_;
    std::weak_ptr<Client::LevelSessionClient::IPendingClickInvalidator> pendingClickInvalidator_;
    std::shared_ptr<PlacementContextValidator> homeAlone_;
};

// Tells the placement runner of every view the presenter has shown.
class PlacementEvents final : public KorvaneModules::Placements::IPlacementEvents {
public:
    explicit PlacementEvents(KorvaneModules::CanvasViewPresentation::IViewPresenter& viewPresenter);
    Engine::Signal<>& ViewDidShow() override { return viewDidShow_; }

private:
    Engine::Signal<> viewDidShow_;
    Engine::Subscription viewShown_;
};

class PostLevelPlacementRunnerSystemComposer final
    : public KorvaneModules::SystemComposition::ISystemComposer {
public:
    explicit PostLevelPlacementRunnerSystemComposer(
        std::shared_ptr<KorvaneModules::Placements::IPlacementRunnableRegistry> registry)
        : postLevelPlacementRunner_(std::make_shared<PostLevelPlacementRunner>(std::move(registry))),
          postLevelPlacementRunner(postLevelPlacementRunner_) {}
    const std::shared_ptr<PostLevelPlacementRunner>& PostLevelPlacementRunnerProduct() const {
        return postLevelPlacementRunner_;
    }

private:
    std::shared_ptr<PostLevelPlacementRunner> postLevelPlacementRunner_;

public:
    std::shared_ptr<IPostLevelPlacementRunner> postLevelPlacementRunner;
};

class MainScreenPlacementActionSystemComposer final
    : public KorvaneModules::SystemComposition::ISystemComposer {
public:
    MainScreenPlacementActionSystemComposer(
        const std::shared_ptr<KorvaneModules::HomeScreenActions::IHomeScreenActionsFacade>& facade,
        std::shared_ptr<KorvaneModules::Placements::IPlacementRunner> placementRunner,
        std::shared_ptr<Client::LevelSessionClient::IPendingClickInvalidator> pendingClickInvalidator,
        std::shared_ptr<KorvaneModules::PuzzleGames::GameCore::IFullScreenManager> fullScreenManager,
        std::shared_ptr<KorvaneModules::CanvasViewPresentation::ITopViewGetter> topViewGetter,
        std::shared_ptr<IMainViewIdentifier> mainViewIdentifier) {
        // The game's own check of home standing alone, not the runner's validator, which a smoke
        // test may set to refuse every placement for good.
        auto homeAlone = std::make_shared<PlacementContextValidator>(
            std::move(fullScreenManager), std::move(topViewGetter), std::move(mainViewIdentifier));
        facade->HomeScreenActionsRegisterer().Register(std::make_shared<HomeScreenPlacementAction>(
            std::move(placementRunner), std::move(pendingClickInvalidator), std::move(homeAlone)));
    }
};

class PlacementClientSystemComposer final : public KorvaneModules::SystemComposition::ISystemComposer {
public:
    PlacementClientSystemComposer(
        const std::shared_ptr<KorvaneModules::CanvasViewPresentation::IViewPresenter>& viewPresenter,
        std::shared_ptr<KorvaneModules::PuzzleGames::GameCore::IFullScreenManager> fullScreenManager,
        std::shared_ptr<KorvaneModules::CanvasViewPresentation::ITopViewGetter> topViewGetter,
        std::shared_ptr<IMainViewIdentifier> mainViewIdentifier);

    const std::shared_ptr<PlacementContextValidator>& Validator() const { return placementContextValidator_; }
    const std::shared_ptr<PlacementEvents>& Events() const { return placementEvents_; }

private:
    std::shared_ptr<PlacementContextValidator> placementContextValidator_;
    std::shared_ptr<PlacementEvents> placementEvents_;

public:
    std::shared_ptr<KorvaneModules::Placements::IPlacementContextValidator> placementContextValidator;
    std::shared_ptr<KorvaneModules::Placements::IPlacementEvents> placementEvents;
};

} // namespace Client::Placements
