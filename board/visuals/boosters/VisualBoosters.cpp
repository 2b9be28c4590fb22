/*
 * Links booster events to what is shown on the board. VisualBoosterSystem subscribes in
 * Initialize, maps each booster type to a view template, and spawns the matching view from the
 * effects pool when a booster starts, or once its piece exists if it creates a power piece. Piece
 * hits take a separate path: a piece knocked out by a booster gets a fall component, whose fiber
 * later moves it and returns it to its pool. Power-piece bursts work outside the system, through a
 * listener that removes itself.
 */
#include "board/visuals/boosters/VisualBoosters.h"

#include "board/engine/board/AttackSystem.h"
#include "board/engine/board/AttackTypes.h"
#include "board/engine/board/GameBoard.h"
#include "board/engine/board/IGameBoardSetupRepository.h"
#include "board/engine/pieces/Health.h"
#include "board/engine/pieces/IPiece.h"
#include "board/engine/play/GoalsTracker.h"
#include "board/rules/boosters/BoosterEvents.h"
#include "board/rules/boosters/BoosterFallOffBoardState.h"
#include "board/rules/boosters/BoosterSettings.h"
#include "board/rules/boosters/BoosterSystem.h"
#include "board/visuals/board/IVisualHapticFeedbackSystem.h"
#include "board/visuals/board/VisualBoard.h"
#include "board/visuals/board/VisualPiece.h"
#include "board/visuals/goals/VisualCollectGoalsSystem.h"
#include "foundation/pooling/PersistentObjectPool.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/Transform.h"
#include "platform/engine/loop/Time.h"

#include <algorithm>

namespace BoardEngine {

namespace Pooling = KorvaneModules::PersistentObjectPooling;

// ---- pieces knocked off -----------------------------------------------------------------------

void BoosterPieceFallOffBoardAnimation::DoDestroy(Pooling::IPersistentObjectPool& pool) {
    // The release is postponed until the fall is over, so the pool must outlive the fiber that
    // holds its address.
    animationFiber_.Start(DestroyAnimation(&pool));
}

Fibers::Routine BoosterPieceFallOffBoardAnimation::DestroyAnimation(Pooling::IPersistentObjectPool* pool) {
    Engine::GameObject* view = gameObject();
    // The handler serves this one destruction: a reused view is released as usual.
    co_yield Fibers::FiberOnExit{[this, view, pool] {
        pool->Release(view);
        // Only this component is destroyed. The game object goes back to the pool, and a later
        // user must not find an old fall attached to it.
        Engine::Object::Destroy(this);
    }};
    Engine::Transform* t = view->transform();
    Engine::Vector3 local = t->localPosition();
    local.z -= 3.0f;
    t->SetLocalPosition(local);
    // The height is local to the parent. Nothing else ends the loop, so Gravity has to pull
    // downwards: a piece that never drops below -10 would never leave it.
    while (t->localPosition().y > -10.0f) {
        const float dt = Engine::Time::deltaTime();
        // Velocity is updated before position. With a vertical velocity of 4, gravity of -10 and a
        // frame of 0.1, velocity becomes 3 and the piece rises by 0.3.
        Velocity = Velocity + Gravity * dt;
        t->SetLocalPosition(t->localPosition() + Velocity * dt);
        co_yield nullptr;
    }
}

// ---- a view's use ----------------------------------------------------------------------------

Engine::Subscription IVisualBooster::StopWhenBoostersGo(VisualBoard& visualBoard) {
    // The caller has to keep the returned subscription for as long as the view should react, and
    // no longer than the view lives, since the handler captures it. Without a board or booster
    // system the result is empty and nothing will stop the view from here.
    GameBoard* board = visualBoard.Board();
    auto* boosters = board != nullptr ? board->GetSystem<BoosterSystem>() : nullptr;
    if (boosters == nullptr) return {};
    // Deactivated, the view ends its routine and is free in its pool again.
    return boosters->Going().Subscribe([this] {
        if (Engine::GameObject* view = gameObject()) view->SetActive(false);
    });
}

// ---- the system -------------------------------------------------------------------------------

void VisualBoosterSystem::Initialize(GameBoard& gameBoard, VisualBoard& visualBoard) {
    // Dropping the old listeners first keeps a repeated call from handling each event twice.
    CleanUp();
    visualBoard_ = &visualBoard;
    if (AttackSystem* attacks = gameBoard.Attacking())
        subscriptions_.push_back(
            attacks->PieceHit().Subscribe([this](const HitInfo& hit) { OnPieceHit(hit); }));
    // Without settings the gravity keeps the value it already had.
    if (const auto* settings = gameBoard.Setup().Get<BoosterSettings>())
        blownPieceGravity_ = settings->BlownPieceGravity;
    goalsTracker_ = gameBoard.GetSystem<IGoalsTracker>();
    boosterSystem_ = gameBoard.GetSystem<BoosterSystem>();
    collectGoalsSystem_ = visualBoard.gameObject()->GetComponent<VisualCollectGoalsSystem>();
    if (boosterSystem_ != nullptr) {
        subscriptions_.push_back(boosterSystem_->BoosterEvents().OnBoosterPlacementStarted().Subscribe(
            [this](IBoosterDefinition* booster) { OnBoosterPlacementStarted(booster); }));
        subscriptions_.push_back(boosterSystem_->BoosterEvents().OnBoosterStarted().Subscribe(
            [this](IBoosterDefinition* booster, Coord target) { OnBoosterStarted(booster, target); }));
    }
    visualBoosters_.clear();
    for (const Engine::GameObject* templateObject : visualBoosterTemplates) {
        const auto* view =
            templateObject != nullptr ? templateObject->GetComponent<IVisualBooster>() : nullptr;
        // Null templates and those without a view component are skipped. If two templates name the
        // same booster type, the later one in the list wins.
        if (view != nullptr) visualBoosters_[view->BoosterType()] = templateObject;
    }
}

// Drops the listeners only. The board pointer, the system pointers and the template map stay as
// they are until the next Initialize.
void VisualBoosterSystem::CleanUp() {
    subscriptions_.clear();
    pendingSpawns_.clear();
}

IVisualBooster* VisualBoosterSystem::TemplateFor(const IBoosterDefinition& booster) const {
    // typeid on a reference gives the dynamic type, so a booster finds a template registered for
    // exactly its own class, not one registered for a base class.
    const auto found = visualBoosters_.find(typeid(booster));
    return found != visualBoosters_.end() ? found->second->GetComponent<IVisualBooster>() : nullptr;
}

void VisualBoosterSystem::OnBoosterPlacementStarted(IBoosterDefinition* booster) {
    if (booster == nullptr || visualBoard_ == nullptr) return;
    // This calls the component on the template itself; no instance is spawned during placement.
    if (IVisualBooster* view = TemplateFor(*booster)) view->SetupBoosterPlacement(*visualBoard_);
}

void VisualBoosterSystem::OnBoosterStarted(IBoosterDefinition* booster, Coord target) {
    // These boosters decide their cell when the piece is created, so the view waits for that event
    // and uses its coordinate instead of the target. The entry is keyed by booster, so starting
    // the same one again replaces the earlier listener.
    if (auto* spawning = dynamic_cast<BoosterSpawnPowerPieceBase*>(booster)) {
        pendingSpawns_[booster] = spawning->PowerPieceCreated.Subscribe(
            [this](IPiece* piece, Coord coord, BoosterSpawnPowerPieceBase* definition) {
                OnSpawnedPowerPiece(piece, coord, definition);
            });
        return;
    }
    VisualizeBooster(target, booster);
}

void VisualBoosterSystem::OnSpawnedPowerPiece(IPiece*, Coord coord, IBoosterDefinition* booster) {
    // One view per use: the listener goes with its first piece.
    pendingSpawns_.erase(booster);
    VisualizeBooster(coord, booster);
}

void VisualBoosterSystem::VisualizeBooster(Coord target, IBoosterDefinition* booster) {
    if (booster == nullptr || visualBoard_ == nullptr) return;
    const auto found = visualBoosters_.find(typeid(*booster));
    if (found == visualBoosters_.end()) return;
    // Not checked for null, because Initialize stores only templates that have this component.
    IVisualBooster* view = found->second->GetComponent<IVisualBooster>();
    // The view has the last word on the cell: for a target of (3, 5) the shuffle view still
    // answers (0, 0).
    const Coord cell = view->GetEffectSpawnPos(target, *visualBoard_);
    IVisualBoardPool* pool = visualBoard_->EffectsPool();
    if (pool == nullptr) return;
    // The last argument carries what the spawned view works with: the booster, the visual board
    // and the booster's state for this use.
    pool->SpawnEffectInstance(*found->second, {static_cast<float>(cell.x), static_cast<float>(cell.y), 0.0f},
                              gameObject()->layer(), nullptr,
                              {booster, visualBoard_, booster->BoosterStateData()});
}

void VisualBoosterSystem::OnPieceHit(const HitInfo& hitInfo) {
    IPiece* piece = hitInfo.piece;
    if (piece == nullptr || visualBoard_ == nullptr) return;
    const auto* health = piece->GetState<HealthState>();
    const auto* fallOff = piece->GetState<BoosterFallOffBoardState>();
    // Only a piece that has run out of hit points and also carries the fall-off state is thrown.
    // Other hits leave the view alone.
    if (health == nullptr || health->HitPoints() >= 1 || fallOff == nullptr) return;
    // A piece already being animated towards a goal keeps that animation, as a fall would compete
    // for the same view.
    if (goalsTracker_ != nullptr && goalsTracker_->HasActiveGoal(piece) && collectGoalsSystem_ != nullptr &&
        collectGoalsSystem_->HasAnimatingGoalPiece(piece))
        return;
    VisualPiece* view = visualBoard_->GetVisualPiece(piece);
    if (view == nullptr) return;
    // The fall itself starts in DoDestroy, whose fiber reads Gravity and Velocity, so both are
    // filled in here beforehand.
    auto* animation = view->gameObject()->AddComponent<BoosterPieceFallOffBoardAnimation>();
    animation->Gravity = blownPieceGravity_;
    animation->Velocity = {fallOff->Velocity.x, fallOff->Velocity.y, 0.0f};
}

// ---- power-piece bursts -----------------------------------------------------------------------

void ShowPowerPieceSpawnBurst(BoosterSpawnPowerPieceBase& definition, VisualBoard& visualBoard,
                              const Engine::GameObject* spawnEffect, HapticSequence hapticFeedbackSequence) {
    if (spawnEffect == nullptr) return;
    // The handler shares ownership of its own subscription, so no caller has to store it and the
    // handler can end it from inside.
    auto subscription = std::make_shared<Engine::Subscription>();
    // The piece may come after the visual board has gone.
    const Engine::Ref<VisualBoard> board(&visualBoard);
    *subscription = definition.PowerPieceSpawnProgress.Subscribe(
        [subscription, board, spawnEffect, hapticFeedbackSequence](IPiece* powerPiece, float progress) {
            if (progress <= VisualBoosterSpawnPowerPieceBase<BoosterSpawnBomb>::BURST_PROGRESS) return;
            // Clearing the subscription can release the handler that owns it, so this local share
            // keeps the Subscription object alive until the assignment has finished.
            const auto keepAlive = subscription;
            *subscription = {};
            // The listener is already gone at this point, so if the board, view or pool is missing
            // the burst is skipped, not retried.
            VisualBoard* visuals = board.get();
            VisualPiece* view =
                visuals != nullptr && powerPiece != nullptr ? visuals->GetVisualPiece(powerPiece) : nullptr;
            if (view == nullptr || visuals->EffectsPool() == nullptr) return;
            const Engine::Vector3 p = view->transform()->localPosition();
            // The burst sits at least 5 below the piece in z and never above -5: a piece at 2
            // gives -5, and a piece at -4 gives -9.
            visuals->EffectsPool()->SpawnEffectInstance(*spawnEffect, {p.x, p.y, std::min(p.z - 5.0f, -5.0f)},
                                                        view->gameObject()->layer(), nullptr, {});
            if (IVisualHapticFeedbackSystem* haptics = visuals->VisualHapticFeedbackSystem();
                haptics != nullptr && hapticFeedbackSequence != nullptr)
                haptics->PlaySequence(hapticFeedbackSequence, 0.0f);
        });
}

} // namespace BoardEngine
