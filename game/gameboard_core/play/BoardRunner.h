#pragma once

#include "board/engine/level_data/LevelIntro.h"
#include "board/engine/play/BoardInputTypes.h"
#include "board/engine/play/LevelAttempts.h"
#include "core/fibers/Routine.h"
#include "game/gameboard_core/play/LevelContentReader.h"
#include "platform/engine/core/Forward.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/Ref.h"
#include "platform/engine/core/Signal.h"
#include "platform/engine/math/Vector2.h"
#include "platform/engine/ui/Forward.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace BoardEngine {
class IBoardInput;
class IGameboardAccess;
class IGameboardSession;
class ILevelAsset;
class LevelIntroPieceTrigger;
namespace AudioCore {
class IAudioPlayerFactory;
}
} // namespace BoardEngine
namespace Engine {
class Camera;
} // namespace Engine
namespace KorvaneModules::Transitions {
class ITransitionController;
}

namespace BrisevaleGameboardGameCore {

class BrisevaleGameboardGameCoreHud;

class IBoardInGameBoosterActivationFlow;
class IBoardPreLevelPowerUpSpawnFlow;
class TutorialBoosterHandler;

// Relays the fired intro triggers of the pieces on the board being played to the intro flow.
class BrisevaleGameboardGameCoreLevelIntroTriggers final : public BoardEngine::ILevelIntroTriggers {
public:
    Engine::Signal<const std::string&>& Triggered() override { return triggered_; }
    void SetBoardInputBlocked(bool isBlocked) override;
    // Subscribes once to each piece type's trigger among the pieces on the session's board now.
    void Attach(BoardEngine::IGameboardSession& session);
    void Detach();
    std::size_t SubscribedCount() const { return subscribedTriggers_.size(); }

private:
    Engine::Signal<const std::string&> triggered_;
    std::vector<BoardEngine::LevelIntroPieceTrigger*> subscribedTriggers_;
    std::vector<Engine::Subscription> subscriptions_;
    BoardEngine::IBoardInput* boardInput_ = nullptr;
};

// Where the board goes and how large it may be, in the mount's local space.
struct BoardArea {
    Engine::Transform* area = nullptr;
    Engine::Vector2 size;
};

// Plays one level's board inside the board screen: creates the session and its visuals, fits the
// board into the view's area, waits for the screen's transition, runs the intro, the tutorial and
// the pre-level boosters, then the attempt until the board reaches an end state.
class BrisevaleGameboardGameCoreBoardRunner {
public:
    static constexpr float BOARD_FILL_FRACTION = 0.9f;
    static constexpr const char* BoardBoundsMountName = "Board Bounds Mount";

    BrisevaleGameboardGameCoreBoardRunner(
        std::shared_ptr<BoardEngine::IGameboardAccess> gameboardAccess,
        std::shared_ptr<BoardEngine::ILevelIntroFlow> levelIntroFlow,
        std::shared_ptr<TutorialBoosterHandler> boosterTutorialHandler,
        std::shared_ptr<KorvaneModules::Transitions::ITransitionController> transitionController,
        std::shared_ptr<BoardEngine::AudioCore::IAudioPlayerFactory> audioPlayerFactory);
    ~BrisevaleGameboardGameCoreBoardRunner();
    BrisevaleGameboardGameCoreBoardRunner(const BrisevaleGameboardGameCoreBoardRunner&) = delete;
    BrisevaleGameboardGameCoreBoardRunner& operator=(const BrisevaleGameboardGameCoreBoardRunner&) = delete;

    // A level the board refuses ends at once as `Failed`, with a logged error.
    Fibers::Routine RunLevel(std::shared_ptr<BoardEngine::ILevelAsset> levelAsset,
                             Engine::Transform* boardMount, Engine::Camera* camera,
                             Engine::UI::RectTransform* boardBounds, Engine::Transform* hudParent,
                             std::shared_ptr<IBoardPreLevelPowerUpSpawnFlow> preLevelBoosterActivationFlow,
                             std::shared_ptr<IBoardInGameBoosterActivationFlow> inGameBoosterActivationFlow,
                             std::shared_ptr<BoardEngine::BoardStateResult> result);
    Fibers::Routine ContinueWithExtraMoves(std::int32_t extraMoves, std::string continueType,
                                           std::shared_ptr<BoardEngine::BoardStateResult> result);
    // A developer's win or lose request: a tutorial still waiting for its taps would keep the
    // attempt from ever checking, so the level stops waiting for it and its visuals go away.
    void CutTutorialShort();
    bool IsWaitingForTutorial() const { return waitingForTutorial_; }
    // Raised with the sorting order of the tutorial's visuals once they cover the view, and with
    // false once the level no longer waits for the tutorial.
    Engine::Signal<bool, int>& TutorialOverlayChanged() { return tutorialOverlayChanged_; }
    void Destroy();
    // Registered on the board's input when the board is made; kept until the runner goes, so
    // that it outlives the board.
    void SetInputBlock(std::shared_ptr<BoardEngine::IInputBlockingSystem> block) {
        inputBlock_ = std::move(block);
    }

    // The area of the board: the projected bounds when they project onto the board's plane,
    // otherwise the mount with the fill fraction of the camera's view.
    BoardArea GetBoardArea(Engine::UI::RectTransform* boardBounds, Engine::Transform& boardMount,
                           const Engine::Camera& camera);
    // The bounds' corners, through the UI camera and the board camera onto the mount's plane, in
    // the mount's local space. False, with both zero, when a corner misses the plane.
    static bool TryGetBoardBoundsInWorldSpace(const Engine::UI::RectTransform& bounds,
                                              const Engine::Transform& boardMount,
                                              const Engine::Camera& boardCamera, Engine::Vector2& centre,
                                              Engine::Vector2& size);
    static Engine::Vector2 FallbackAreaSize(float orthographicSize, float aspect);

    BoardEngine::IGameboardSession* Session() const { return session_.get(); }
    BrisevaleGameboardGameCoreLevelIntroTriggers* LevelIntroTriggers() const {
        return levelIntroTriggers_.get();
    }
    Engine::GameObject* BoardBoundsMount() const { return boardBoundsMount_.get(); }

private:
    Fibers::Routine PlayTutorialIfPresent(Engine::Transform* hudParent);
    void StartDynamicIntros(const std::shared_ptr<BoardEngine::ILevelAsset>& levelAsset);

    std::shared_ptr<BoardEngine::IGameboardAccess> gameboardAccess_;
    std::shared_ptr<BoardEngine::ILevelIntroFlow> levelIntroFlow_;
    std::shared_ptr<TutorialBoosterHandler> boosterTutorialHandler_;
    std::shared_ptr<KorvaneModules::Transitions::ITransitionController> transitionController_;
    std::shared_ptr<BoardEngine::AudioCore::IAudioPlayerFactory> audioPlayerFactory_;
    BrisevaleGameboardGameCoreLevelContentReader levelContentReader_;
    std::shared_ptr<BoardEngine::IInputBlockingSystem> inputBlock_;
    std::shared_ptr<BoardEngine::IGameboardSession> session_;
    std::shared_ptr<IBoardInGameBoosterActivationFlow> inGameBoosterActivationFlow_;
    Engine::Ref<Engine::GameObject> boardBoundsMount_;
    Engine::Ref<BrisevaleGameboardGameCoreHud> hud_;
    // From the first tutorial step to the end of the board screen.
    Engine::Ref<Engine::GameObject> tutorialVisualsObject_;
    Engine::Signal<bool, int> tutorialOverlayChanged_;
    bool waitingForTutorial_ = false;
    bool tutorialCutShort_ = false;
    std::shared_ptr<BrisevaleGameboardGameCoreLevelIntroTriggers> levelIntroTriggers_;
};

} // namespace BrisevaleGameboardGameCore
