#pragma once

#include "board/engine/level_data/LevelEnums.h"
#include "game/gameboard_core/hud/BrisevaleGameboardGameCoreCollectGoalPanel.h"
#include "game/gameboard_core/hud/BrisevaleGameboardGameCoreMovesCounter.h"
#include "game/gameboard_core/hud/IGameboardHud.h"
#include "platform/engine/core/Component.h"
#include "platform/engine/core/Ref.h"
#include "platform/engine/ui/Forward.h"

namespace BrisevaleGameboardGameCore {

inline constexpr const char* GameHudPath = "BrisevaleGameboardGameCore/RaviZezu/GameHud";

// The board's heads-up display: the goal panel and the moves counter, with the anchors the
// tutorial points at.
class BrisevaleGameboardGameCoreHud final : public Engine::ScriptBehaviour, public IGameboardHud {
public:
    BrisevaleGameboardGameCoreHud() = default;
    BrisevaleGameboardGameCoreHud(const BrisevaleGameboardGameCoreHud& other)
        : ScriptBehaviour(other), collectGoalPanel(other.collectGoalPanel), movesCounter(other.movesCounter) {
    }

    // Template settings.
    Engine::Ref<BrisevaleGameboardGameCoreCollectGoalPanel> collectGoalPanel;
    Engine::Ref<BrisevaleGameboardGameCoreMovesCounter> movesCounter;

    BrisevaleGameboardGameCoreCollectGoalPanel* CollectGoalPanel() const override {
        return collectGoalPanel.get();
    }
    void Setup(std::shared_ptr<BoardEngine::IGameboardSession> session, Engine::Camera* boardCamera) override;
    // Passed on to the HUD's difficulty theme when it has one.
    void SetDifficulty(BoardEngine::LevelDifficulty difficulty);
    Engine::UI::RectTransform* GoalsPivot() const;
    Engine::UI::RectTransform* MovesPivot() const;
};

// The HUD template and the HUD's component types. Safe to call again.
void RegisterGameHudTemplate();

} // namespace BrisevaleGameboardGameCore
