#pragma once

#include "board/engine/play/LevelAttempts.h"
#include "core/fibers/Fiber.h"
#include "core/fullscreen/IFullScreenOwner.h"
#include "game/gameboard_core/layer/GameboardLayer.h"
#include "game/gameboard_screen/IGameboardScreen.h"
#include "game/view_pattern/WaitableResult.h"
#include "platform/engine/core/Signal.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace BoardEngine {
class IGameboardAccess;
class ILevelAsset;
class ILevelIntroFlow;
namespace AudioCore {
class IAudioPlayerFactory;
}
} // namespace BoardEngine
namespace KorvaneModules::Boosters {
class IBooster;
class IBoosterButtonControllerFactory;
class IBoosterEvents;
class IBoosterSelector;
} // namespace KorvaneModules::Boosters
namespace KorvaneModules::CameraStacking {
class ICameraStack;
}
namespace KorvaneModules::CanvasViewPresentation {
class IViewPresenter;
}
namespace KorvaneModules::Transitions {
class ITransitionController;
}
namespace Client::LevelEndFlow {
class IContinueFlowRunner;
struct ContinueResults;
} // namespace Client::LevelEndFlow

namespace BrisevaleGameboardGameCore {

class BrisevaleGameboardGameCoreBoardRunner;
class IBoardInGameBoosterActivationFlow;
class IBoardPreLevelPowerUpSpawnFlow;
class IBrisevaleGameboardGameCoreView;
class ILevelCheatRequester;
class ITutorialForcedBoosterUse;
class TutorialBoosterHandler;

enum class BrisevaleGameboardGameCoreViewOutcome : std::int32_t { Win = 0, Lose = 1 };
using ViewOutcomeResult = Client::LevelFlow::WaitableResult<BrisevaleGameboardGameCoreViewOutcome>;

// The source under which a continue's moves are added, and the reason the continue offer gives.
inline constexpr const char* OutOfMovesContinueReason = "You ran out of moves!";

// The board screen's templates among the app's built-in resources.
class BrisevaleGameboardGameCoreRaviZezuAssets {
public:
    // None, logged, when the template is missing or carries no layer.
    BrisevaleGameboardGameCoreLayer* CreateBrisevaleGameboardGameCoreLayer() const;
    std::shared_ptr<IBrisevaleGameboardGameCoreView> CreateBrisevaleGameboardGameCoreView() const;
};

class IBrisevaleGameboardGameCoreViewController {
public:
    virtual ~IBrisevaleGameboardGameCoreViewController() = default;
    virtual std::function<void()>& OnContinued() = 0;
    virtual Fibers::Routine Run(std::shared_ptr<ViewOutcomeResult> result) = 0;
    virtual void SetEndFlowBackdropVisible(bool visible) = 0;
    virtual void TearDown() = 0;
};

class IBrisevaleGameboardGameCoreViewControllerFactory {
public:
    virtual ~IBrisevaleGameboardGameCoreViewControllerFactory() = default;
    virtual std::shared_ptr<IBrisevaleGameboardGameCoreViewController>
    Create(std::shared_ptr<BoardEngine::ILevelAsset> levelAsset, BoardRenderTarget boardTarget) = 0;
};

// What every board screen's view controller works with. Any booster service may be none: its
// part of the screen is then left out.
struct ViewControllerCollaborators {
    std::shared_ptr<KorvaneModules::CanvasViewPresentation::IViewPresenter> viewPresenter;
    std::shared_ptr<Client::LevelEndFlow::IContinueFlowRunner> continueFlowRunner;
    std::vector<std::shared_ptr<KorvaneModules::Boosters::IBooster>> inGameBoosters;
    std::shared_ptr<KorvaneModules::Boosters::IBoosterEvents> boosterEvents;
    std::shared_ptr<ITutorialForcedBoosterUse> tutorialForcedBoosterUse;
    std::shared_ptr<KorvaneModules::Boosters::IBoosterSelector> boosterSelector;
    std::shared_ptr<IBoardInGameBoosterActivationFlow> inGameBoosterActivationFlow;
    std::shared_ptr<IBoardPreLevelPowerUpSpawnFlow> preLevelBoosterActivationFlow;
    std::shared_ptr<KorvaneModules::Boosters::IBoosterButtonControllerFactory> controllerFactory;
    std::shared_ptr<BoardEngine::IGameboardAccess> gameboardAccess;
    std::shared_ptr<ILevelCheatRequester> levelCheatRequester;
    std::shared_ptr<BoardEngine::ILevelIntroFlow> levelIntroFlow;
    std::shared_ptr<KorvaneModules::Transitions::ITransitionController> transitionController;
    std::shared_ptr<BoardEngine::AudioCore::IAudioPlayerFactory> audioPlayerFactory;
};

// Shows the board view, plays the real board (or, without one, waits for the developer buttons),
// serves the booster buttons and the continue offers, and sets the screen's outcome.
class BrisevaleGameboardGameCoreViewController final : public IBrisevaleGameboardGameCoreViewController {
public:
    BrisevaleGameboardGameCoreViewController(ViewControllerCollaborators collaborators,
                                             std::shared_ptr<BoardEngine::ILevelAsset> levelAsset,
                                             BoardRenderTarget boardTarget);
    ~BrisevaleGameboardGameCoreViewController() override;

    std::function<void()>& OnContinued() override { return onContinued_; }
    Fibers::Routine Run(std::shared_ptr<ViewOutcomeResult> result) override;
    void SetEndFlowBackdropVisible(bool visible) override;
    void TearDown() override;

    IBrisevaleGameboardGameCoreView* View() const { return gameView_.get(); }
    BrisevaleGameboardGameCoreBoardRunner* BoardRunner() const { return boardRunner_.get(); }
    TutorialBoosterHandler* BoosterHandler() const { return tutorialBoosterHandler_.get(); }

private:
    Fibers::Routine RunRealBoard(std::shared_ptr<ViewOutcomeResult> result);
    Fibers::Routine WaitForResult(std::shared_ptr<ViewOutcomeResult> result);
    Fibers::Routine
    RunContinueFlow(std::shared_ptr<Fibers::EnumeratorResult<Client::LevelEndFlow::ContinueResults>> results);
    void OnBoosterTapped(const std::shared_ptr<KorvaneModules::Boosters::IBooster>& booster);
    // What the player does with an in-level booster chosen and waiting on the board.
    static std::string BoosterHint(const std::string& boosterId);
    void DeselectOtherBoosters(const std::string& boosterId);
    // A booster tapped while another one's effect plays waits, lit, for that booster to end.
    void KeepBoosterTap(const std::shared_ptr<KorvaneModules::Boosters::IBooster>& booster);
    Fibers::Routine RunKeptBooster();
    void DropKeptBooster();

    ViewControllerCollaborators c_;
    std::shared_ptr<BoardEngine::ILevelAsset> levelAsset_;
    BoardRenderTarget boardTarget_;
    BrisevaleGameboardGameCoreRaviZezuAssets raviZezuAssets_;
    Fibers::Fiber inGameBoosterFiber_{Fibers::FiberBucket::Update};
    Fibers::Fiber keptBoosterFiber_{Fibers::FiberBucket::Update};
    std::string runningBoosterId_;
    bool boosterEffectPlays_ = false;
    std::shared_ptr<KorvaneModules::Boosters::IBooster> keptBooster_;
    std::shared_ptr<IBrisevaleGameboardGameCoreView> gameView_;
    std::unique_ptr<BrisevaleGameboardGameCoreBoardRunner> boardRunner_;
    std::shared_ptr<TutorialBoosterHandler> tutorialBoosterHandler_;
    std::function<void()> onContinued_ = [] {};
};

class BrisevaleGameboardGameCoreViewControllerFactory final
    : public IBrisevaleGameboardGameCoreViewControllerFactory {
public:
    explicit BrisevaleGameboardGameCoreViewControllerFactory(ViewControllerCollaborators collaborators)
        : c_(std::move(collaborators)) {}
    std::shared_ptr<IBrisevaleGameboardGameCoreViewController>
    Create(std::shared_ptr<BoardEngine::ILevelAsset> levelAsset, BoardRenderTarget boardTarget) override;

private:
    ViewControllerCollaborators c_;
};

// The full-screen owner of one attempt: puts up the board's world layer when it becomes the top
// screen and hands the level to its view controller; everything goes when it is popped.
class BrisevaleGameboardGameCoreScreen final : public KorvaneModules::PuzzleGames::GameCore::IFullScreenOwner,
                                               public IGameboardScreen {
public:
    BrisevaleGameboardGameCoreScreen(
        std::shared_ptr<KorvaneModules::CameraStacking::ICameraStack> cameraStack,
        std::shared_ptr<IBrisevaleGameboardGameCoreViewControllerFactory> gameViewControllerFactory,
        std::shared_ptr<BoardEngine::ILevelAsset> levelAsset);
    ~BrisevaleGameboardGameCoreScreen() override;

    Fibers::Routine ScreenAcquired() override;
    void ScreenLost() override;
    void ScreenReady() override;
    void SetEndFlowBackdropVisible(bool visible);

    // Raised each time the player takes a continue, before its moves are added.
    Engine::Signal<> OnContinued;
    const std::shared_ptr<ViewOutcomeResult> result = std::make_shared<ViewOutcomeResult>();

    const Fibers::Fiber& ScreenFiber() const { return fiber_; }
    IBrisevaleGameboardGameCoreViewController* ViewController() const { return gameViewController_.get(); }
    const std::shared_ptr<BrisevaleGameboardGameCoreCameraLayer>& CameraLayer() const {
        return gameCameraLayer_;
    }

private:
    std::shared_ptr<KorvaneModules::CameraStacking::ICameraStack> cameraStack_;
    std::shared_ptr<IBrisevaleGameboardGameCoreViewControllerFactory> gameViewControllerFactory_;
    std::shared_ptr<BoardEngine::ILevelAsset> levelAsset_;
    Fibers::Fiber fiber_{Fibers::FiberBucket::Update};
    BrisevaleGameboardGameCoreRaviZezuAssets raviZezuAssets_;
    std::shared_ptr<BrisevaleGameboardGameCoreCameraLayer> gameCameraLayer_;
    std::shared_ptr<IBrisevaleGameboardGameCoreViewController> gameViewController_;
};

} // namespace BrisevaleGameboardGameCore
