/*
 * Takes a booster from the player's choice to its finished effect, as one routine that can last
 * many frames. It settles a target, asks the definition whether it can run there, and hands the
 * run to the booster system. The outcome goes into a shared result box, which the caller can read
 * while the routine is still going. The two signals enclose the run: placed before it, used after
 * it and before the cool-down.
 */
#include "board/rules/boosters/BoosterUtility.h"

#include "board/engine/board/BoardClock.h"
#include "board/engine/board/BoardTime.h"
#include "board/engine/board/IGameBoard.h"
#include "board/engine/play/BoardInput.h"
#include "board/engine/play/GoalsTracker.h"
#include "board/engine/play/MovesTracker.h"
#include "board/rules/boosters/BoosterRegistry.h"
#include "board/rules/boosters/BoosterSystem.h"
#include "board/rules/boosters/IBoosterDefinition.h"
#include "board/rules/boosters/IGameBoardSpaceTransformation.h"
#include "core/fibers/Fiber.h"
#include "platform/engine/loop/Input.h"
#include "platform/engine/ui/EventSystem.h"

namespace BoardEngine {

// The systems are looked up once, here, and may be null; one added to the board later is not
// noticed.
BoosterUtility::BoosterUtility(IGameBoard& gameboard_,
                               std::shared_ptr<const IGameBoardSpaceTransformation> spaceTransformation_,
                               BoosterSystem& boosterSystem_)
    : gameboard_(gameboard_), spaceTransformation_(std::move(spaceTransformation_)),
      boosterSystem_(boosterSystem_), goalsTracker_(gameboard_.GetSystem<IGoalsTracker>()),
      boardInput_(gameboard_.GetSystem<IBoardInput>()), movesTracker_(gameboard_.GetSystem<IMovesTracker>()) {
}

IBoosterDefinition* BoosterUtility::TryGetBooster(const std::string& boosterId) const {
    return boosterSystem_.Registry().TryGetBooster(boosterId);
}
const std::vector<std::string>& BoosterUtility::AllBoosterTypes() const {
    return boosterSystem_.Registry().BoosterIds();
}
const std::vector<std::string>& BoosterUtility::AllBoosterNames() const {
    return boosterSystem_.Registry().BoosterNames();
}

// A missing tracker does not stand in the way. With a moves tracker at least one move must be
// left, so 1 passes and 0 does not.
bool BoosterUtility::CanTakeBooster() const {
    if (goalsTracker_ != nullptr && goalsTracker_->AreAllGoalsComplete()) return false;
    return movesTracker_ == nullptr || movesTracker_->CurrentMoves() >= 1;
}

Fibers::Routine BoosterUtility::TryPlaceAndRunBooster(std::string boosterId, bool handleInput,
                                                      BoosterResultBox result) {
    if (!result) result = std::make_shared<Fibers::EnumeratorResult<BoosterActivationResult>>();
    // Reset first, so a reused box does not show an earlier outcome; an unknown id leaves this
    // default value.
    result->value = BoosterActivationResult{};
    if (handleInput && boardInput_ != nullptr) {
        boardInput_->DisableInput();
        IBoardInput* input = boardInput_;
        // The fiber gets the re-enabling as an exit action, so the early returns below need no
        // call of their own. Input stays off through the run and the cool-down.
        co_yield Fibers::Fiber::OnExit{[input] { input->EnableInput(); }};
    }
    IBoosterDefinition* booster = TryGetBooster(boosterId);
    if (booster == nullptr) co_return;
    boosterSystem_.SetupPlacement(booster);
    Coord target = BoosterActivationResult::NoCell();
    // Without input handling the target stays the no-cell value, which power-piece boosters take
    // as automatic placement and the shuffle refuses.
    const bool waitForPress = handleInput && booster->RequiresPosition();
    while (true) {
        // Asked again on every turn of the wait, since the goals or moves may change while the
        // player is choosing.
        if (!CanTakeBooster()) {
            result->value.resultCode = BoosterActivationResult::ResultCode::Cancelled;
            co_return;
        }
        if (!waitForPress) break;
        co_yield nullptr;
        if (const auto press = TryGetInputPosition(); press && spaceTransformation_) {
            const Coord pressed = spaceTransformation_->ScreenPosToCoord(*press);
            // A press outside the white list is ignored and the wait goes on, whereas a listed
            // cell the booster refuses ends the routine as `InvalidLocation`.
            if (boardInput_ == nullptr || boardInput_->IsWhiteListed(pressed)) {
                target = pressed;
                break;
            }
        }
    }
    result->value.activationPoint = target;
    if (!booster->CanRunAt(gameboard_, target)) {
        result->value.resultCode = BoosterActivationResult::ResultCode::InvalidLocation;
        co_return;
    }
    // Set before the effect starts: it tells that the placement was accepted, not that the run is
    // over.
    result->value.resultCode = BoosterActivationResult::ResultCode::Success;
    onBoosterPlaced_.Raise(boosterId, target);
    co_yield boosterSystem_.CheckAndRunBooster(boosterId, target);
    onBoosterUsed_.Raise(boosterId, target);
    co_yield BoardTime::WaitFrameTime(gameboard_.Clock(), booster->CoolDownDelay());
}

// Touches are tried before the mouse, and the first new one away from the interface wins. The
// mouse is asked about as pointer -1.
std::optional<Engine::Vector2> BoosterUtility::TryGetInputPosition() {
    for (const Engine::Touch& touch : Engine::Input::touches())
        if (touch.phase == Engine::TouchPhase::Began && !IsOverUi(touch.fingerId, touch.position))
            return touch.position;
    if (Engine::Input::GetMouseButtonDown(0)) {
        const Engine::Vector3 mouse = Engine::Input::mousePosition();
        const Engine::Vector2 position(mouse.x, mouse.y);
        if (!IsOverUi(-1, position)) return position;
    }
    return std::nullopt;
}

bool BoosterUtility::IsOverUi(int pointerId, Engine::Vector2 screenPosition) {
    Engine::UI::EventSystem* eventSystem = Engine::UI::EventSystem::current();
    // Without an event system nothing counts as interface, so every press reaches the board.
    if (eventSystem == nullptr) return false;
    if (eventSystem->IsPointerOverGameObject(pointerId)) return true;
    raycastResults_ = Engine::UI::EventSystem::RaycastAll(screenPosition);
    for (const auto& hit : raycastResults_)
        if (hit.graphic != nullptr) return true;
    return false;
}

} // namespace BoardEngine
