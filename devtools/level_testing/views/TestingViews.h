#pragma once

#include "board/visuals/goals/GoalPanel.h"
#include "core/fibers/Routine.h"
#include "devtools/level_testing/RaviZezu.h"
#include "platform/engine/core/Component.h"
#include "platform/engine/core/Ref.h"

#include <cstdint>
#include <memory>
#include <string>

namespace Engine {
class Camera;
class Transform;
} // namespace Engine
namespace Engine::UI {
class Text;
}
namespace BoardEngine {
class IGoalData;
}

namespace BoardEngineLevelTesting {

class BoardEngineLevelTestingIMGUIBoosters;
class BoardEngineLevelTestingIMGUITutorialVisuals;

// Hosts the board of the level under test: the session's visuals fitted into the board area, the
// moves left, the immediate-mode boosters bar and tutorial visuals on the same object. Without a
// game HUD of its own it is the goal panel that collected pieces fly to.
class BoardEngineLevelTestingGameView final : public Engine::ScriptBehaviour,
                                              public BoardEngine::ICollectGoalPanel,
                                              public ITestingGameView {
public:
    // Template fields.
    Engine::Ref<Engine::UI::Text> movesLabel;
    Engine::Ref<Engine::Transform> boardArea;
    Engine::Ref<Engine::Transform> goalPanel;

    Engine::GameObject* gameObject() const override { return Engine::Component::gameObject(); }
    void Init(BoardEngine::IGameboardSession& session,
              std::shared_ptr<BoardEngine::LevelAsset> levelAsset) override;
    void DestroyView() override;
    void MovesAmountChanged(std::int32_t movesLeft);

    void TransferFlyingPieceToPanelLayer(Engine::GameObject& flyingPiece,
                                         BoardEngine::IGoalData& goalData) override;
    Engine::Vector3 GetFinalPosition(BoardEngine::IGoalData& goalData) const override;
    Engine::Vector3 GetGoalIconSize(BoardEngine::IGoalData& goalData) const override;
    void UpdateGoalNumber(BoardEngine::IGoalData& goalData, std::int32_t amountCollected) override;

    // The world size the board is fitted into: most of what the camera sees.
    static Engine::Vector2 BoardAreaSize(const Engine::Camera& camera);

private:
    BoardEngine::IGameboardSession* session_ = nullptr;
    // The input event system this view made, when the scene had none.
    Engine::Ref<Engine::GameObject> testingEventSystem_;
};

// Counts a goal down on the fallback goal panel, never below nothing.
class BoardEngineLevelTestingGoalSlot final : public Engine::ScriptBehaviour {
public:
    std::int32_t amount = 0;
    Engine::Ref<Engine::UI::Text> amountLabel;

    void Initialize(BoardEngine::IGoalData& goal);
    void DecreaseAmount(std::int32_t amountCollected);
};

// The attempt's result, with a way on: dismiss, or continue with more moves.
class BoardEngineLevelTestingMessageView final : public Engine::ScriptBehaviour, public ITestingMessageView {
public:
    // The moves the continue button asks for.
    static constexpr std::int32_t ContinueMoves = 5;

    // Template fields.
    Engine::Ref<Engine::UI::Text> label;
    Engine::Ref<Engine::GameObject> wonPivot;
    Engine::Ref<Engine::GameObject> lostPivot;

    std::int32_t AddMovesToAttemptResult() const override { return addMovesToAttemptResult_; }
    Engine::GameObject* gameObject() const override { return Engine::Component::gameObject(); }
    void DestroyView() override;
    Fibers::Routine ShowMessage(std::string message, bool wonLevel) override;
    void ContinueAttempt(std::int32_t moves) override;
    void Dismissed() { dismissed_ = true; }
    bool IsDismissed() const { return dismissed_; }

private:
    bool dismissed_ = false;
    std::int32_t addMovesToAttemptResult_ = 0;
};

// The two views' templates, "LevelTesting/GameView_Testing" and "LevelTesting/MessageView"; a path
// registered already is left as it is.
void RegisterLevelTestingViewTemplates();

} // namespace BoardEngineLevelTesting
