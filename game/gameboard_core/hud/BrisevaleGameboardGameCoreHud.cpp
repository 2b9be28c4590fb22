/*
 * Forwards a session to the goal panel and the moves counter, and exposes their rectangles as
 * anchors. Either part may be unset, in which case it is skipped or its anchor is null.
 */
#include "game/gameboard_core/hud/BrisevaleGameboardGameCoreHud.h"

#include "board/visuals/goals/GoalFlights.h"
#include "game/gameboard_core/theming/DifficultySpriteTheme.h"
#include "platform/engine/core/ComponentTypes.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/Transform.h"
#include "platform/engine/ui/RectTransform.h"

namespace BrisevaleGameboardGameCore {

void BrisevaleGameboardGameCoreHud::Setup(std::shared_ptr<BoardEngine::IGameboardSession> session,
                                          Engine::Camera* boardCamera) {
    // Must run before the panel's setup, because new slots copy their layer from the slot
    // container, which gets it here.
    if (Engine::Transform* parent = transform()->parent())
        BoardEngine::TempHelper::SetLayerRecursively(*gameObject(), parent->gameObject()->layer());
    if (session == nullptr) return;
    // The panel borrows the session by reference, so it goes before the counter's call, which
    // moves the pointer away.
    if (auto* panel = collectGoalPanel.get()) panel->SetupGoals(*session, boardCamera);
    if (auto* counter = movesCounter.get()) counter->Setup(std::move(session));
}

void BrisevaleGameboardGameCoreHud::SetDifficulty(BoardEngine::LevelDifficulty difficulty) {
    if (auto* theme = GetComponent<DifficultySpriteTheme>()) theme->SetDifficulty(difficulty);
}

Engine::UI::RectTransform* BrisevaleGameboardGameCoreHud::GoalsPivot() const {
    auto* panel = collectGoalPanel.get();
    return panel != nullptr ? panel->slotContainer.get() : nullptr;
}

Engine::UI::RectTransform* BrisevaleGameboardGameCoreHud::MovesPivot() const {
    auto* counter = movesCounter.get();
    return counter != nullptr ? counter->GetComponent<Engine::UI::RectTransform>() : nullptr;
}

} // namespace BrisevaleGameboardGameCore
