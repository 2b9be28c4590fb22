#pragma once

#include "board/engine/pieces/MatchColors.h"
#include "board/visuals/catalogue/VisualPieceCollection.h"
#include "board/visuals/goals/GoalFlights.h"
#include "core/fibers/Fiber.h"
#include "platform/engine/core/Component.h"
#include "platform/engine/core/Forward.h"
#include "platform/engine/core/Ref.h"
#include "platform/engine/core/Signal.h"
#include "platform/engine/math/AnimationCurve.h"
#include "platform/engine/math/Vector3.h"
#include "platform/engine/ui/Forward.h"

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace Engine {
class ParticleSystem;
} // namespace Engine

namespace KorvaneModules::PersistentObjectPooling {
class IPersistentObjectPool;
}

namespace BoardEngine {

class IGoalData;
class ILevelAttempt;
class LevelAttemptTimer;

// Where goal flights go: the panel that lists the level's goals.
class ICollectGoalPanel {
public:
    virtual ~ICollectGoalPanel() = default;
    // Takes the flying piece onto the panel's flight layer, keeping its place and size on screen.
    virtual void TransferFlyingPieceToPanelLayer(Engine::GameObject& flyingPiece, IGoalData& goalData) = 0;
    // World position where a flight of the goal ends.
    virtual Engine::Vector3 GetFinalPosition(IGoalData& goalData) const = 0;
    virtual Engine::Vector3 GetGoalIconSize(IGoalData& goalData) const = 0;
    // +1 when a flight lands, −1 when the goal gains a piece, 0 for a state change.
    virtual void UpdateGoalNumber(IGoalData& goalData, std::int32_t amountCollected) = 0;
};

// Paths lie below the "VisualGoals/" resource folder.
struct VisualStaticGoalEntry : BaseResourcePieceEntry {};
struct VisualAnimatingGoalEntry : BaseResourcePieceEntry {};

// Which template shows each goal piece id on the panel, and which one flies.
struct VisualGoalsPrefabDatabase {
    std::vector<VisualStaticGoalEntry> staticGoals;
    std::vector<VisualAnimatingGoalEntry> animatingGoals;
    const std::vector<VisualStaticGoalEntry>& StaticGoals() const { return staticGoals; }
    const std::vector<VisualAnimatingGoalEntry>& AnimatingGoals() const { return animatingGoals; }
};

// Goal visuals and flying pieces, loaded once per id and taken from the persistent goal pool.
class VisualCollectGoalPool {
public:
    using Pool = KorvaneModules::PersistentObjectPooling::IPersistentObjectPool;
    using PathMap = std::map<std::string, std::string>;
    using TemplateCache = std::map<std::string, const Engine::GameObject*>;
    static constexpr const char* ResourceFolder = "VisualGoals/";

    VisualCollectGoalPool(const VisualGoalsPrefabDatabase& database, std::shared_ptr<Pool> persistedPool);

    // None when the id has no template.
    VisualGoalPiece* AcquireGoalPiece(const std::string& pieceId);
    VisualAnimatingGoalPiece* AcquireAnimatingGoalPiece(const std::string& pieceId);
    bool HasAnimatingGoalPiece(const std::string& pieceId) const;
    void ReleaseGoalPiece(VisualGoalPiece* piece);
    void ReleaseAnimatingGoalPiece(VisualAnimatingGoalPiece* piece);

    // The template of a goal id carrying a T, loaded at most once; a missing one is remembered.
    template <class T>
    static const Engine::GameObject* LoadGoalPiece(const std::string& id, const PathMap& paths,
                                                   TemplateCache& cache);

private:
    static const Engine::GameObject* LoadTemplate(const std::string& path,
                                                  bool (*carries)(const Engine::GameObject&));

    std::shared_ptr<Pool> persistedPool_;
    PathMap staticGoalPathCache_;
    PathMap animatingGoalPathCache_;
    TemplateCache staticGoalsCache_;
    TemplateCache animatingGoalsCache_;
};

// One goal's slot: its picture, the amount left, and the completion mark with its celebration.
// The slot counts on its own from the goal's amount at set-up, moving only with landings and
// gained pieces, so the number lags the goal's logic by the flights in the air.
class VisualGoalSlot final : public Engine::ScriptBehaviour {
public:
    VisualGoalSlot() = default;
    VisualGoalSlot(const VisualGoalSlot& other);

    // Template settings.
    Engine::Ref<Engine::UI::Text> goalAmountLabel;
    Engine::Ref<Engine::UI::RectTransform> visualsPivot;
    Engine::Ref<Engine::GameObject> checkmark;
    Engine::Ref<Engine::GameObject> goalCompleteAnimationBouncePivot;
    Engine::Ref<Engine::GameObject> goalCompleteAnimationScalePivot;
    Engine::Vector3 goalCompleteAnimationBounceOffset{0, 10, 0};
    Engine::AnimationCurve goalCompleteAnimationBounce =
        Engine::AnimationCurve({{0, 0}, {0.15f, 1}, {0.3f, 0}});
    Engine::AnimationCurve goalCompleteAnimationScale = Engine::AnimationCurve::EaseInOut(0, 0, 0.3f, 1);
    Engine::Ref<Engine::ParticleSystem> goalCompleteParticles;

    void Initialize(IGoalData& goalData, VisualGoalPiece* visuals);
    void UpdateGoalAmount(std::int32_t amountCollected);
    void TriggerGoalCompleteAnimation();
    bool IsMatch(const std::string& pieceId, MatchColors colors) const;
    Engine::Vector3 GetPivotPosition() const;
    Engine::Vector3 GetVisualPivotSize() const;

    std::int32_t GoalAmountLeft() const { return goalAmountLeft_; }
    bool IsCompleteAnimationRunning() const { return !goalCompeleteAnimationFiber_.IsTerminated(); }

protected:
    void OnDestroy() override { goalStateChanged_.Reset(); }

private:
    void GoalStateChanged() { UpdateGoalAmount(0); }
    void UpdateClearGoal(std::int32_t amountCollected);
    void UpdateCollectItemGoal(std::int32_t amountCollected);
    void ShowNumber(std::int32_t number);
    Fibers::Routine GoalCompleteAnimation();

    std::string pieceId_;
    MatchColors colors_ = MatchColors::None;
    std::int32_t goalAmountLeft_ = 0;
    Engine::Vector3 restBouncePosition_{0, 0, 0};
    Engine::Vector3 restMarkScale_{1, 1, 1};
    IGoalData* goalData_ = nullptr;
    Engine::Subscription goalStateChanged_;
    Fibers::Fiber goalCompeleteAnimationFiber_{Fibers::FiberBucket::Update};
};

// A vertical goal panel with a countdown label for timed levels. Its host calls
// InjectLevelAttempt and SetupGoals before the board runs, then hands it to the goal visuals.
class VisualCollectGoalWidget final : public Engine::ScriptBehaviour, public ICollectGoalPanel {
public:
    VisualCollectGoalWidget() = default;
    VisualCollectGoalWidget(const VisualCollectGoalWidget& other);

    static constexpr float GoalIconSize = 67.0f;

    // Template settings.
    Engine::Ref<Engine::GameObject> animatingPivot;
    const Engine::GameObject* slotPrefab = nullptr;
    Engine::Ref<Engine::UI::VerticalLayoutGroup> verticalSlotGrid;
    Engine::Ref<Engine::UI::RectTransform> canvasRect;
    Engine::Ref<Engine::UI::Text> timerLabel;

    void InjectLevelAttempt(ILevelAttempt& levelAttempt);
    // The map's order is the slots' order from the top.
    void SetupGoals(const std::vector<std::pair<IGoalData*, VisualGoalPiece*>>& goals);
    void ClearSlots() { slots_.clear(); }
    VisualGoalSlot* SlotOf(IGoalData& goalData) const;

    void TransferFlyingPieceToPanelLayer(Engine::GameObject& flyingPiece, IGoalData& goalData) override;
    Engine::Vector3 GetFinalPosition(IGoalData& goalData) const override;
    Engine::Vector3 GetGoalIconSize(IGoalData& goalData) const override;
    void UpdateGoalNumber(IGoalData& goalData, std::int32_t amountCollected) override;

protected:
    void LateUpdate() override;

private:
    std::map<IGoalData*, VisualGoalSlot*> slots_;
    Engine::Ref<Engine::UI::Canvas> canvas_;
    LevelAttemptTimer* timer_ = nullptr;
    float addedZValue_ = 0.0f;
    bool canvasPlacedThisFrame_ = false;
};

} // namespace BoardEngine
