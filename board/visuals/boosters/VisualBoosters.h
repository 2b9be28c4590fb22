#pragma once

#include "board/engine/grid/Coord.h"
#include "board/rules/boosters/BoosterTypes.h"
#include "board/visuals/board/BoardEffect.h"
#include "board/visuals/board/IVisualPieceDestructionHandler.h"
#include "board/visuals/board/VisualSystem.h"
#include "board/visuals/haptics/VisualPowerPieceHapticFeedback.h"
#include "core/fibers/Fiber.h"
#include "platform/engine/core/Component.h"
#include "platform/engine/core/Ref.h"
#include "platform/engine/core/Signal.h"
#include "platform/engine/math/Vector3.h"

#include <map>
#include <memory>
#include <typeindex>
#include <vector>

namespace BoardEngine {

class BoosterSystem;
class IBoosterDefinition;
class IGoalsTracker;
class IPiece;
class VisualBoard;
class VisualCollectGoalsSystem;
struct BoosterSettings;
struct HitInfo;

// The view of one booster type, spawned from the effects pool at each use.
class IVisualBooster : public BoardEffect {
public:
    virtual std::type_index BoosterType() const = 0;
    virtual Coord GetEffectSpawnPos(Coord target, VisualBoard& visualBoard) = 0;
    virtual void SetupBoosterPlacement(VisualBoard& visualBoard) = 0;

protected:
    IVisualBooster() = default;
    IVisualBooster(const IVisualBooster& other) : BoardEffect(other) {}

    // The view reads its booster and the board's pieces from frame to frame, and both belong to
    // the board: the view stops (back to its pool) when the board's boosters go, so a board freed
    // while the view plays is never read again. Held for the length of one use.
    [[nodiscard]] Engine::Subscription StopWhenBoostersGo(VisualBoard& visualBoard);
};

// A view of boosters of type T: spawned with the booster, its visual board and its state data.
template <class T> class VisualBooster : public IVisualBooster {
public:
    std::type_index BoosterType() const override { return typeid(T); }

protected:
    VisualBooster() = default;
    VisualBooster(const VisualBooster& other) : IVisualBooster(other) {}

    Fibers::Routine AnimationLogic(const EffectParameters& parameters) override {
        T* definition = nullptr;
        VisualBoard* visualBoard = nullptr;
        std::shared_ptr<void> stateData;
        if (!parameters.empty())
            if (const auto* booster = std::any_cast<IBoosterDefinition*>(&parameters[0]))
                definition = dynamic_cast<T*>(*booster);
        if (parameters.size() > 1)
            if (const auto* board = std::any_cast<VisualBoard*>(&parameters[1])) visualBoard = *board;
        if (parameters.size() > 2)
            if (const auto* data = std::any_cast<std::shared_ptr<void>>(&parameters[2])) stateData = *data;
        if (definition == nullptr || visualBoard == nullptr) co_return;
        const Engine::Subscription boostersGoing = StopWhenBoostersGo(*visualBoard);
        co_yield AnimationLogic(*definition, *visualBoard, std::move(stateData));
    }
    // Both references stand for as long as the routine runs: the view is stopped before either goes.
    virtual Fibers::Routine AnimationLogic(T& definition, VisualBoard& visualBoard,
                                           std::shared_ptr<void> stateData) = 0;
};

// Lets a piece that dies with a fall-off state tumble off the board before its view is released.
class BoosterPieceFallOffBoardAnimation final : public Engine::ScriptBehaviour,
                                                public IVisualPieceDestructionHandler {
public:
    BoosterPieceFallOffBoardAnimation() = default;
    BoosterPieceFallOffBoardAnimation(const BoosterPieceFallOffBoardAnimation& other)
        : ScriptBehaviour(other), IVisualPieceDestructionHandler(other), Velocity(other.Velocity),
          Gravity(other.Gravity) {}

    Engine::Vector3 Velocity;
    Engine::Vector3 Gravity{0.0f, -15.0f, 0.0f};

    void DoDestroy(KorvaneModules::PersistentObjectPooling::IPersistentObjectPool& pool) override;
    bool IsFalling() const { return !animationFiber_.IsTerminated(); }

protected:
    void OnDestroy() override { animationFiber_.Terminate(); }

private:
    Fibers::Routine DestroyAnimation(KorvaneModules::PersistentObjectPooling::IPersistentObjectPool* pool);

    Fibers::Fiber animationFiber_;
};

// Spawns each booster's view as it runs, and lets pieces knocked off by a booster fall.
class VisualBoosterSystem final : public VisualSystem {
public:
    VisualBoosterSystem() = default;
    VisualBoosterSystem(const VisualBoosterSystem& other)
        : VisualSystem(other), visualBoosterTemplates(other.visualBoosterTemplates) {}

    std::vector<const Engine::GameObject*> visualBoosterTemplates;

    void Initialize(GameBoard& gameBoard, VisualBoard& visualBoard) override;
    void CleanUp() override;
    void VisualizeBooster(Coord target, IBoosterDefinition* booster);

private:
    void OnBoosterPlacementStarted(IBoosterDefinition* booster);
    void OnBoosterStarted(IBoosterDefinition* booster, Coord target);
    void OnSpawnedPowerPiece(IPiece* piece, Coord coord, IBoosterDefinition* booster);
    void OnPieceHit(const HitInfo& hitInfo);
    IVisualBooster* TemplateFor(const IBoosterDefinition& booster) const;

    BoosterSystem* boosterSystem_ = nullptr;
    VisualBoard* visualBoard_ = nullptr;
    std::map<std::type_index, const Engine::GameObject*> visualBoosters_;
    IGoalsTracker* goalsTracker_ = nullptr;
    VisualCollectGoalsSystem* collectGoalsSystem_ = nullptr;
    Engine::Vector3 blownPieceGravity_{0.0f, -20.0f, 0.0f};
    std::vector<Engine::Subscription> subscriptions_;
    // One listener per use of a power-piece booster, until its piece is made.
    std::map<IBoosterDefinition*, Engine::Subscription> pendingSpawns_;
};

// A burst and a pulse on the new power piece, once its drop is under way.
template <class T> class VisualBoosterSpawnPowerPieceBase : public VisualBooster<T> {
public:
    const Engine::GameObject* spawnEffect = nullptr;
    HapticSequence hapticFeedbackSequence;

    Coord GetEffectSpawnPos(Coord target, VisualBoard&) override { return target; }
    void SetupBoosterPlacement(VisualBoard&) override {}
    virtual void RunSpawnEffect(BoosterSpawnPowerPieceBase& definition, VisualBoard& visualBoard);

    static constexpr float BURST_PROGRESS = 0.1f;

protected:
    VisualBoosterSpawnPowerPieceBase() = default;
    VisualBoosterSpawnPowerPieceBase(const VisualBoosterSpawnPowerPieceBase& other)
        : VisualBooster<T>(other), spawnEffect(other.spawnEffect),
          hapticFeedbackSequence(other.hapticFeedbackSequence) {}

    Fibers::Routine AnimationLogic(T& definition, VisualBoard& visualBoard, std::shared_ptr<void>) override {
        RunSpawnEffect(definition, visualBoard);
        co_return;
    }
    using VisualBooster<T>::AnimationLogic;
};

// Shows the burst of one spawn booster's run on its new piece; shared by the three views.
void ShowPowerPieceSpawnBurst(BoosterSpawnPowerPieceBase& definition, VisualBoard& visualBoard,
                              const Engine::GameObject* spawnEffect, HapticSequence hapticFeedbackSequence);

template <class T>
void VisualBoosterSpawnPowerPieceBase<T>::RunSpawnEffect(BoosterSpawnPowerPieceBase& definition,
                                                         VisualBoard& visualBoard) {
    ShowPowerPieceSpawnBurst(definition, visualBoard, spawnEffect, hapticFeedbackSequence);
}

class VisualBoosterSpawnBomb final : public VisualBoosterSpawnPowerPieceBase<BoosterSpawnBomb> {
public:
    VisualBoosterSpawnBomb() = default;
    VisualBoosterSpawnBomb(const VisualBoosterSpawnBomb& other) : VisualBoosterSpawnPowerPieceBase(other) {}
};

class VisualBoosterSpawnMagic final : public VisualBoosterSpawnPowerPieceBase<BoosterSpawnMagic> {
public:
    VisualBoosterSpawnMagic() = default;
    VisualBoosterSpawnMagic(const VisualBoosterSpawnMagic& other) : VisualBoosterSpawnPowerPieceBase(other) {}
};

class VisualBoosterSpawnRocket final : public VisualBoosterSpawnPowerPieceBase<BoosterSpawnRocket> {
public:
    VisualBoosterSpawnRocket() = default;
    VisualBoosterSpawnRocket(const VisualBoosterSpawnRocket& other)
        : VisualBoosterSpawnPowerPieceBase(other) {}
};

} // namespace BoardEngine
