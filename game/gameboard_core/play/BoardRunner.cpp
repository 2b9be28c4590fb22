/*
 * Plays one level on a board session, from creating the session to tearing down what was built for
 * it. RunLevel sets up the HUD and the visuals in a single step with input off, then waits in turn
 * for the transition, the reveal, the intro, the tutorial and the pre-level power-ups before it
 * starts the attempt. ContinueWithExtraMoves runs the attempt again on the same session. Destroy
 * undoes the setup and depends on its order, as the session owns the input and booster objects
 * that others point to. The intro triggers pass signals from the pieces to the intro flow.
 */
#include "game/gameboard_core/play/BoardRunner.h"

#include "base/logging/Log.h"
#include "board/assembly/GameboardSession.h"
#include "board/engine/board/GameBoard.h"
#include "board/engine/level_data/LevelAsset.h"
#include "board/engine/level_data/LevelIntroPieceTrigger.h"
#include "board/engine/pieces/IPieceDefinition.h"
#include "board/engine/pieces/IPieces.h"
#include "board/engine/play/BoardInput.h"
#include "board/engine/play/MovesTracker.h"
#include "board/engine/recorder/SuperMagicEvent.h"
#include "board/engine/tutorials/DynamicTutorialSystemFactory.h"
#include "board/visuals/reveal/VisualBoardRevealSystem.h"
#include "board/visuals/sounds/SoundEffectSystem.h"
#include "economy/boosters/BoosterButtons.h"
#include "game/gameboard_core/hud/BrisevaleGameboardGameCoreHud.h"
#include "game/gameboard_core/play/BoardBoosterFlows.h"
#include "game/gameboard_core/play/LogCategory.h"
#include "game/gameboard_core/play/TutorialBoosters.h"
#include "game/gameboard_core/theming/DifficultySpriteTheme.h"
#include "game/gameboard_core/tutorial/BrisevaleGameboardGameCoreTutorialVisuals.h"
#include "game/level_flow/PauseView.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/Transform.h"
#include "platform/engine/math/Mathf.h"
#include "platform/engine/math/Vector3.h"
#include "platform/engine/render/Camera.h"
#include "platform/engine/ui/Canvas.h"
#include "platform/engine/ui/RectTransform.h"
#include "ui/transitions/ITransitionController.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace BrisevaleGameboardGameCore {

using namespace BoardEngine;
using KorvaneModules::Boosters::GameCore::BoostersContainerWidget;

// Does nothing before Attach and after Detach, when there is no board input to switch.
void BrisevaleGameboardGameCoreLevelIntroTriggers::SetBoardInputBlocked(bool isBlocked) {
    if (boardInput_ == nullptr) return;
    if (isBlocked)
        boardInput_->DisableInput();
    else
        boardInput_->EnableInput();
}

// The input is stored before the board is checked, so blocking works even for a session without a
// board. The caller must Detach before the session goes, because the input is a plain pointer into
// it.
void BrisevaleGameboardGameCoreLevelIntroTriggers::Attach(IGameboardSession& session) {
    boardInput_ = session.BoardInput();
    IGameboardSessionBoard* board = session.SessionBoard();
    if (board == nullptr) return;
    board->Board().Pieces().IterateAllPieces([this](IPiece* piece) {
        if (piece == nullptr) return;
        auto* trigger = piece->Definition().GetComponent<LevelIntroPieceTrigger>();
        // Triggers sit on the piece definition, which several pieces can share. Five pieces with
        // one definition give one subscription here; without the search a single trigger would
        // raise triggered_ five times.
        if (trigger == nullptr || std::find(subscribedTriggers_.begin(), subscribedTriggers_.end(),
                                            trigger) != subscribedTriggers_.end())
            return;
        subscribedTriggers_.push_back(trigger);
        // The lambda captures this object, so the subscription is stored where Detach can drop it.
        subscriptions_.push_back(
            trigger->OnTriggered().Subscribe([this](const std::string& id) { triggered_.Raise(id); }));
    });
}

// Subscriptions go first, so no trigger can reach this object while the rest is cleared. Later
// calls to SetBoardInputBlocked are ignored until the next Attach.
void BrisevaleGameboardGameCoreLevelIntroTriggers::Detach() {
    subscriptions_.clear();
    subscribedTriggers_.clear();
    boardInput_ = nullptr;
}

BrisevaleGameboardGameCoreBoardRunner::BrisevaleGameboardGameCoreBoardRunner(
    std::shared_ptr<IGameboardAccess> gameboardAccess, std::shared_ptr<ILevelIntroFlow> levelIntroFlow,
    std::shared_ptr<TutorialBoosterHandler> boosterTutorialHandler,
    std::shared_ptr<KorvaneModules::Transitions::ITransitionController> transitionController,
    std::shared_ptr<AudioCore::IAudioPlayerFactory> audioPlayerFactory)
    : gameboardAccess_(std::move(gameboardAccess)), levelIntroFlow_(std::move(levelIntroFlow)),
      boosterTutorialHandler_(std::move(boosterTutorialHandler)),
      transitionController_(std::move(transitionController)),
      audioPlayerFactory_(std::move(audioPlayerFactory)) {}

// Covers a runner dropped without an explicit Destroy. After one, the session, mount, tutorial
// visuals and HUD are already gone, and only the booster flow's utility is cleared once more.
BrisevaleGameboardGameCoreBoardRunner::~BrisevaleGameboardGameCoreBoardRunner() {
    Destroy();
}

// An orthographic size is half the view's height, so size 12 with aspect 0.5 gives a view 12 wide
// and 24 high, which is then scaled by the fill fraction.
Engine::Vector2 BrisevaleGameboardGameCoreBoardRunner::FallbackAreaSize(float orthographicSize,
                                                                        float aspect) {
    return {2.0f * orthographicSize * aspect * BOARD_FILL_FRACTION,
            2.0f * orthographicSize * BOARD_FILL_FRACTION};
}

// Carries the corners of a UI rectangle onto the plane of the board mount: UI world space to
// screen, screen to a ray from the board camera, ray to the plane, and from there to the mount's
// local space. The box around the four points is the result. Centre and size are reset first and
// stay so when it returns false.
bool BrisevaleGameboardGameCoreBoardRunner::TryGetBoardBoundsInWorldSpace(
    const Engine::UI::RectTransform& bounds, const Engine::Transform& boardMount,
    const Engine::Camera& boardCamera, Engine::Vector2& centre, Engine::Vector2& size) {
    centre = {};
    size = {};
    // Pending layout changes would otherwise leave the corners at their old places.
    Engine::UI::Canvas::ForceUpdateCanvases();
    const std::array<Engine::Vector3, 4> corners = bounds.GetWorldCorners();
    const Engine::UI::Canvas* canvas = bounds.GetComponentInParent<Engine::UI::Canvas>();
    // On an overlay canvas the corners are already in screen coordinates, so no camera is used. A
    // canvas without a world camera is treated the same way.
    const Engine::Camera* uiCamera =
        canvas != nullptr && canvas->rootCanvas()->renderMode() != Engine::UI::RenderMode::ScreenSpaceOverlay
            ? canvas->rootCanvas()->worldCamera()
            : nullptr;
    const Engine::Vector3 planePoint = boardMount.position();
    Engine::Vector3 normal = boardMount.forward();
    // A forward vector too short to normalise becomes zero, which makes facing zero below and ends
    // in a false result instead of a division by almost nothing.
    normal = normal.magnitude() < 0.00001f ? Engine::Vector3() : normal.normalized();
    // One direction serves all four corners, which fits an orthographic camera, whose rays are
    // parallel.
    const Engine::Vector3 direction = boardCamera.transform()->forward();
    float minX = std::numeric_limits<float>::max(), minY = minX;
    float maxX = std::numeric_limits<float>::lowest(), maxY = maxX;
    for (const Engine::Vector3& corner : corners) {
        const Engine::Vector3 screen = uiCamera != nullptr ? uiCamera->WorldToScreenPoint(corner) : corner;
        const Engine::Vector3 origin = boardCamera.ScreenToWorldPoint({screen.x, screen.y, 0.0f});
        const float facing = Engine::Vector3::Dot(direction, normal);
        // Zero means that the camera looks along the plane and the ray never meets it. The test
        // has to come before the division.
        if (Engine::Mathf::Approximately(facing, 0.0f)) return false;
        // With an origin at z -10, the plane at z 0 and both vectors along +z, this is 10 / 1 = 10
        // units.
        const float distance = Engine::Vector3::Dot(planePoint - origin, normal) / facing;
        // Rejects a plane behind the camera. Written as a negated comparison, it also rejects a
        // distance that is not a number.
        if (!(distance > 0.0f)) return false;
        // Measured in the mount's local space, because GetBoardArea uses the centre as a local
        // position under that mount.
        const Engine::Vector3 local = boardMount.InverseTransformPoint(origin + direction * distance);
        minX = std::min(minX, local.x);
        maxX = std::max(maxX, local.x);
        minY = std::min(minY, local.y);
        maxY = std::max(maxY, local.y);
    }
    const Engine::Vector2 projected(maxX - minX, maxY - minY);
    // A rectangle without width or height is refused, so the caller uses its fallback instead of
    // fitting the board into nothing.
    if (!(projected.x > 0.0f && projected.y > 0.0f)) return false;
    size = projected;
    // Local x from -4 to 6 gives a centre of 1 and a width of 10.
    centre = {(minX + maxX) * 0.5f, (minY + maxY) * 0.5f};
    return true;
}

// Without usable bounds the area is centred on the board mount itself. Otherwise a child object is
// placed at the centre of the bounds and remembered in boardBoundsMount_, so that Destroy can
// remove it. The field holds one mount, so this is meant to be called once per level.
BoardArea BrisevaleGameboardGameCoreBoardRunner::GetBoardArea(Engine::UI::RectTransform* boardBounds,
                                                              Engine::Transform& boardMount,
                                                              const Engine::Camera& camera) {
    Engine::Vector2 centre, size;
    if (boardBounds == nullptr ||
        !TryGetBoardBoundsInWorldSpace(*boardBounds, boardMount, camera, centre, size))
        return {&boardMount, FallbackAreaSize(camera.orthographicSize(), camera.aspect())};
    Engine::GameObject* mount = Engine::GameObject::Create(BoardBoundsMountName);
    mount->transform()->SetParent(&boardMount, /*worldPositionStays=*/false);
    mount->transform()->SetLocalPosition({centre.x, centre.y, 0.0f});
    boardBoundsMount_ = mount;
    return {mount->transform(), size};
}

Fibers::Routine BrisevaleGameboardGameCoreBoardRunner::RunLevel(
    std::shared_ptr<ILevelAsset> levelAsset, Engine::Transform* boardMount, Engine::Camera* camera,
    Engine::UI::RectTransform* boardBounds, Engine::Transform* hudParent,
    std::shared_ptr<IBoardPreLevelPowerUpSpawnFlow> preLevelBoosterActivationFlow,
    std::shared_ptr<IBoardInGameBoosterActivationFlow> inGameBoosterActivationFlow,
    std::shared_ptr<BoardStateResult> result) {
    session_ = gameboardAccess_->CreateSession(
        levelAsset, std::make_shared<MovesAdjustmentResult>(),
        std::make_shared<KorvaneModules::DynamicLevelTutorials::MockedDynamicTutorialSystemFactory>(),
        std::make_shared<InactiveSuperMagicEvent>(), GameboardInitializationMode::Immediate);
    // Handled before anything else is created, so there is nothing to undo. The caller still gets
    // a result, a failed board, and need not treat a refused level separately.
    if (!session_) {
        KorvaneModules::KorvaneLogging::Log::Error(LogCategory::Instance(), [&] {
            return "The board refused level '" + (levelAsset ? levelAsset->Name() : std::string()) +
                   "': the attempt ends as lost";
        });
        result->value = BoardState::Failed;
        co_return;
    }
    // The session's input receives a plain pointer, so inputBlock_ has to stay alive as long as
    // that input may consult it.
    if (inputBlock_) {
        if (IBoardInput* input = session_->BoardInput())
            input->RegisterInputBlockingSystem(inputBlock_.get());
    }
    // Destroy takes the handler out of this slot again.
    if (auto slot = session_->TutorialBoosterHandlers(); slot && boosterTutorialHandler_)
        slot->Set(boosterTutorialHandler_);
    std::shared_ptr<LevelData> levelData = levelAsset ? levelAsset->LevelData() : nullptr;
    const LevelBasicData* basic = levelData ? levelData->FindBasicData() : nullptr;
    // A level without data or basic data is themed as Normal.
    const LevelDifficulty difficulty = basic != nullptr ? basic->Difficulty : LevelDifficulty::Normal;
    // The HUD, themed by the level's difficulty, under the board view; the visuals fly collected
    // pieces into its goal panel.
    RegisterGameHudTemplate();
    if (hudParent != nullptr) {
        // The HUD is optional from here on: if the template yields no object or no HUD component,
        // hud_ stays empty and the board is still played.
        if (Engine::GameObject* hudObject = Engine::Object::Instantiate(GameHudPath)) {
            hud_ = hudObject->GetComponent<BrisevaleGameboardGameCoreHud>();
            if (hud_) hud_->SetDifficulty(difficulty);
            hudObject->transform()->SetParent(hudParent, /*worldPositionStays=*/false);
        }
    }
    // The board opens piece by piece once the screen is shown: its views wait at nothing till then.
    Engine::Ref<BoardEngine::VisualBoardRevealSystem> reveal;
    if (camera != nullptr && boardMount != nullptr) {
        // The HUD has to exist by now, because the visuals are given its goal panel when they are
        // created.
        ICollectGoalPanel* goalPanel = hud_ ? hud_->CollectGoalPanel() : nullptr;
        if (IGameboardVisuals* visuals = session_->CreateVisuals(goalPanel, nullptr, camera)) {
            if (auto* sound = visuals->GetSystem<SoundEffectSystem>())
                sound->InjectDependencies(audioPlayerFactory_);
            if (Engine::Transform* root = visuals->RootTransform()) {
                if (auto* theme = root->gameObject()->GetComponent<DifficultySpriteTheme>())
                    theme->SetDifficulty(difficulty);
            }
            const BoardArea area = GetBoardArea(boardBounds, *boardMount, *camera);
            visuals->InsertIntoArea(*area.area, area.size, FitAreaParameters{6, 6, 9, 13});
            if (auto* system = visuals->GetSystem<BoardEngine::VisualBoardRevealSystem>()) {
                // No frame passes between creating the visuals and this call, so the pieces are
                // not seen before the reveal. The reference is kept for RevelPieces below, which
                // brings them in.
                system->HidePieces();
                reveal = system;
            }
        }
    }
    if (hud_) hud_->Setup(session_, camera);
    // Kept as a member so that Destroy can clear the utility, which comes from this session,
    // before the session is destroyed.
    inGameBoosterActivationFlow_ = inGameBoosterActivationFlow;
    IBoosterUtility* boosterUtility = session_->BoosterUtility();
    if (inGameBoosterActivationFlow_) inGameBoosterActivationFlow_->SetBoosterUtility(boosterUtility);
    if (boosterTutorialHandler_) boosterTutorialHandler_->SetBoosterUtility(boosterUtility);

    // Held as references and not plain pointers, because they are used again after many frames and
    // the widgets may be gone by then.
    Engine::Ref<BoostersContainerWidget> boosters;
    Engine::Ref<Client::LevelFlow::PauseButton> pauseButton;
    if (hudParent != nullptr) {
        boosters = hudParent->gameObject()->GetComponentInChildren<BoostersContainerWidget>(true);
        pauseButton = hudParent->gameObject()->GetComponentInChildren<Client::LevelFlow::PauseButton>(true);
    }
    IBoardInput* input = session_->BoardInput();
    // From here until the steps below are done the player can use neither board, boosters nor
    // pause, so nothing can interfere with the opening.
    if (input != nullptr) input->DisableInput();
    if (boosters) boosters->SetAllBoostersNonInteractable();
    if (pauseButton) pauseButton->SetInteractable(false);

    if (transitionController_) {
        // Both conditions are needed: a view may be active without moving, and an animation may be
        // running without an active view.
        while (transitionController_->HasActiveTransitionView() ||
               transitionController_->IsAnimatingTransition())
            co_yield nullptr;
    }
    // Looked up again after the wait. If the reveal system has been destroyed meanwhile, the step
    // is skipped.
    if (BoardEngine::VisualBoardRevealSystem* system = reveal.get())
        co_yield system->RevelPieces(1.0f, false);
    if (levelIntroFlow_) co_yield levelIntroFlow_->Run(levelContentReader_.Read(levelAsset));
    co_yield PlayTutorialIfPresent(hudParent);

    // The input is fetched from the session again instead of reusing the pointer from before the
    // waits.
    if ((input = session_->BoardInput()) != nullptr) input->EnableInput();
    if (preLevelBoosterActivationFlow) co_yield preLevelBoosterActivationFlow->Run(session_);
    // Enabled a second time so that play starts with the input on, whatever state the power-up
    // flow left it in.
    if ((input = session_->BoardInput()) != nullptr) input->EnableInput();
    // The boosters and the pause button come back only now, so they cannot be used while the
    // pre-level power-ups are still being placed.
    if (boosters) boosters->RestoreBoosterInteractability();
    if (pauseButton) pauseButton->SetInteractable(true);
    StartDynamicIntros(levelAsset);

    // The attempt fills the result when it ends. Without one the result is set to failed here, so
    // the caller does not wait for an outcome that cannot come.
    if (ILevelAttempt* attempt = session_->LevelAttempt()) {
        co_yield attempt->RunAttempt(result);
    } else {
        KorvaneModules::KorvaneLogging::Log::Error(LogCategory::Instance(),
                                                   [] { return "The board session has no level attempt"; });
        result->value = BoardState::Failed;
    }
}

// Runs the session's tutorial and returns when it ends or when CutTutorialShort is called. It
// needs the HUD only for the visuals: without them the tutorial is still played, but no overlay
// change is announced.
Fibers::Routine BrisevaleGameboardGameCoreBoardRunner::PlayTutorialIfPresent(Engine::Transform* hudParent) {
    if (!session_ || !session_->HasTutorial()) co_return;
    std::shared_ptr<BrisevaleGameboardGameCoreTutorialVisuals> visuals;
    if (hudParent != nullptr && hud_) {
        visuals = CreateTutorialVisuals(*hudParent, session_, hud_->GoalsPivot(), hud_->MovesPivot());
        // Remembered so that a cut can hide the object and Destroy can remove it.
        if (visuals) tutorialVisualsObject_ = visuals->gameObject();
    }
    if (boosterTutorialHandler_) {
        boosterTutorialHandler_->SetTutorialRunning(true);
        std::shared_ptr<TutorialBoosterHandler> handler = boosterTutorialHandler_;
        // The flag is cleared on exit, so it does not stay set if the routine is stopped midway.
        // The lambda holds the handler itself and does not need this runner.
        co_yield Fibers::Fiber::OnExit{[handler] { handler->SetTutorialRunning(false); }};
    }
    // Stepped here rather than yielded, so that a cut can stop waiting for it between two frames.
    tutorialCutShort_ = false;
    // Opens the window in which CutTutorialShort has an effect. The cut flag is cleared just
    // before, so an earlier cut cannot end this tutorial.
    waitingForTutorial_ = true;
    const int overlayOrder = BrisevaleGameboardGameCoreTutorialVisuals::OVERLAY_SORTING_ORDER;
    if (visuals) tutorialOverlayChanged_.Raise(true, overlayOrder);
    // The manual bucket leaves the stepping to this routine; in another bucket the fiber could
    // also be advanced elsewhere.
    Fibers::Fiber tutorial{Fibers::FiberBucket::Manual};
    tutorial.Start(session_->PlayTutorial(visuals));
    // The first step is taken at once, so a tutorial that ends immediately costs no frame.
    tutorial.Step();
    // A cut made while this waits is noticed at the next check, after one more step of the
    // tutorial.
    while (!tutorial.IsTerminated() && !tutorialCutShort_) {
        co_yield nullptr;
        tutorial.Step();
    }
    waitingForTutorial_ = false;
    // Pairs with the raise above and uses the same order, so listeners can undo what they did. It
    // is reached after a cut as well.
    if (visuals) tutorialOverlayChanged_.Raise(false, overlayOrder);
    if (tutorialCutShort_) {
        // A tutorial that was cut has not put its visuals away itself. They are only hidden here;
        // Destroy removes them.
        if (Engine::GameObject* shown = tutorialVisualsObject_.get()) shown->SetActive(false);
    }
}

// Outside the wait the call is ignored, so callers need not know whether a tutorial is running.
void BrisevaleGameboardGameCoreBoardRunner::CutTutorialShort() {
    if (waitingForTutorial_) tutorialCutShort_ = true;
}

// Needs the session, so RunLevel calls it after the setup. The triggers are attached before the
// flow starts, so the flow does not miss a signal and can block input from its first moment.
void BrisevaleGameboardGameCoreBoardRunner::StartDynamicIntros(
    const std::shared_ptr<ILevelAsset>& levelAsset) {
    if (!levelIntroFlow_ || session_->SessionBoard() == nullptr) return;
    levelIntroTriggers_ = std::make_shared<BrisevaleGameboardGameCoreLevelIntroTriggers>();
    levelIntroTriggers_->Attach(*session_);
    levelIntroFlow_->StartDynamicIntros(levelContentReader_.Read(levelAsset), levelIntroTriggers_);
}

// The moves are added before the attempt runs again, so it starts with them available. Without a
// session the result is left as the caller passed it.
Fibers::Routine BrisevaleGameboardGameCoreBoardRunner::ContinueWithExtraMoves(
    std::int32_t extraMoves, std::string continueType, std::shared_ptr<BoardStateResult> result) {
    if (!session_) co_return;
    session_->AddMoves(extraMoves, continueType);
    if (ILevelAttempt* attempt = session_->LevelAttempt()) co_yield attempt->RunAttempt(result);
}

// Takes things down from the users to the owner: first the intro flow and the booster flow let go
// of the session's objects, then the session goes, and last the scene objects made by this runner.
void BrisevaleGameboardGameCoreBoardRunner::Destroy() {
    if (levelIntroTriggers_) {
        // The flow is stopped while the triggers are still attached, so it can still unblock the
        // input as it ends. Detach then drops the pointer into the session.
        if (levelIntroFlow_) levelIntroFlow_->StopDynamicIntros();
        levelIntroTriggers_->Detach();
        levelIntroTriggers_.reset();
    }
    if (inGameBoosterActivationFlow_) inGameBoosterActivationFlow_->ClearBoosterUtility();
    if (session_) {
        // No later tutorial step of the board may reach the screen, even if the session outlives it.
        if (auto slot = session_->TutorialBoosterHandlers(); slot && boosterTutorialHandler_)
            slot->Reset(boosterTutorialHandler_.get());
        // The visuals belong to the session, so they are cleaned up before it is destroyed.
        if (IGameboardVisuals* visuals = session_->Visuals()) visuals->CleanUp();
        session_->Destroy();
        session_.reset();
    }
    // Removed after the session, because the visuals were placed under this mount.
    if (Engine::GameObject* mount = boardBoundsMount_.get()) Engine::Object::Destroy(mount);
    boardBoundsMount_ = nullptr;
    if (Engine::GameObject* tutorialVisuals = tutorialVisualsObject_.get())
        Engine::Object::Destroy(tutorialVisuals);
    tutorialVisualsObject_ = nullptr;
    // Destroys the whole object that was instantiated, not just the HUD component on it.
    if (BrisevaleGameboardGameCoreHud* hud = hud_.get()) Engine::Object::Destroy(hud->gameObject());
    hud_ = nullptr;
}

} // namespace BrisevaleGameboardGameCore
