#pragma once

#include "board/visuals/goals/GoalPanel.h"
#include "platform/engine/core/Component.h"
#include "platform/engine/core/Forward.h"
#include "platform/engine/core/Ref.h"
#include "platform/engine/math/Vector3.h"
#include "platform/engine/ui/Forward.h"

#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

namespace Engine {
class Camera;
} // namespace Engine
namespace BoardEngine {
class IGameboardSession;
class IGoalData;
} // namespace BoardEngine

namespace BrisevaleGameboardGameCore {

// A row of goal slots centred on its container; goal pieces flying from the board land in them.
class BrisevaleGameboardGameCoreCollectGoalPanel final : public Engine::ScriptBehaviour,
                                                         public BoardEngine::ICollectGoalPanel {
public:
    BrisevaleGameboardGameCoreCollectGoalPanel() = default;
    BrisevaleGameboardGameCoreCollectGoalPanel(const BrisevaleGameboardGameCoreCollectGoalPanel& other);

    // Template settings.
    Engine::Ref<Engine::UI::RectTransform> slotContainer;
    const Engine::GameObject* slotPrefab = nullptr;
    float slotSpacing = 180.0f;
    Engine::Ref<Engine::UI::RectTransform> animatingPivot;
    // None: the rectangle of the nearest canvas above.
    Engine::Ref<Engine::UI::RectTransform> canvasRect;

    // One slot per remaining goal of the session, in the goals' order.
    void SetupGoals(BoardEngine::IGameboardSession& session, Engine::Camera* boardCamera);
    BoardEngine::VisualGoalSlot* SlotOf(const BoardEngine::IGoalData& goalData) const;
    float AddedZValue() const { return addedZValue_; }

    void TransferFlyingPieceToPanelLayer(Engine::GameObject& flyingPiece,
                                         BoardEngine::IGoalData& goalData) override;
    Engine::Vector3 GetFinalPosition(BoardEngine::IGoalData& goalData) const override;
    Engine::Vector3 GetGoalIconSize(BoardEngine::IGoalData& goalData) const override;
    void UpdateGoalNumber(BoardEngine::IGoalData& goalData, std::int32_t amountCollected) override;

protected:
    void LateUpdate() override;

private:
    Engine::UI::Canvas* Canvas();

    // The goals are kept so their slots' keys stay valid for the session.
    std::vector<std::pair<std::shared_ptr<BoardEngine::IGoalData>, Engine::Ref<BoardEngine::VisualGoalSlot>>>
        slotsByGoal_;
    Engine::Ref<Engine::Camera> boardCamera_;
    Engine::Ref<Engine::UI::Canvas> canvas_;
    float addedZValue_ = 0.0f;
    bool canvasPlacedThisFrame_ = false;
};

} // namespace BrisevaleGameboardGameCore
