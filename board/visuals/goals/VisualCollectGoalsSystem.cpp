/*
 * Turns goal events into visuals: a collected piece sends a pooled flying piece from its board
 * view to the goal panel, and the goal's number changes on landing. OnPieceCollected prepares the
 * flight and hands it to the fiber runner, which Update steps; the landing callback plays the end
 * sound, releases the piece and updates the panel. When there is no flying piece or no view, the
 * number changes at once. Per-frame counters stagger pieces collected together, while a running z
 * offset carries over between frames. The panel and the pool are injected separately from
 * Initialize.
 */
#include "board/visuals/goals/VisualCollectGoalsSystem.h"

#include "base/logging/Log.h"
#include "board/engine/board/GameBoard.h"
#include "board/engine/clusters/Matchable.h"
#include "board/engine/pieces/ColorableState.h"
#include "board/engine/pieces/IPiece.h"
#include "board/engine/pieces/IPieceDefinition.h"
#include "board/engine/play/MovesTracker.h"
#include "board/visuals/board/EffectParametersOf.h"
#include "board/visuals/board/VisualBoard.h"
#include "board/visuals/board/VisualPiece.h"
#include "board/visuals/goals/LogCategory.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/Transform.h"

#include <algorithm>

namespace BoardEngine {

// Copies the template settings only; the pool, panel, subscriptions and running flights stay with
// their own instance, so a copy needs its own Initialize and injections.
VisualCollectGoalsSystem::VisualCollectGoalsSystem(const VisualCollectGoalsSystem& other)
    : VisualSystem(other), startCollect(other.startCollect), endCollect(other.endCollect),
      database(other.database), delayPerClusterPiece(other.delayPerClusterPiece),
      maxDelayPerCluster(other.maxDelayPerCluster), offsetPerClusterPiece(other.offsetPerClusterPiece),
      maxOffsetPerClusterPiece(other.maxOffsetPerClusterPiece),
      pieceGoalTrailEffect(other.pieceGoalTrailEffect) {}

namespace {

// The count of pieces of `clusterId` seen before this one, counting this one in.
std::int32_t NextOfCluster(std::vector<std::pair<std::int32_t, std::int32_t>>& counts,
                           std::int32_t clusterId) {
    // The post-increment hands out 0, 1, 2 and so on within a cluster; a new entry below stores 1
    // because its 0 is given out there and then.
    for (auto& [id, count] : counts)
        if (id == clusterId) return count++;
    counts.emplace_back(clusterId, 1);
    return 0;
}

} // namespace

void VisualCollectGoalsSystem::Initialize(GameBoard& gameBoard, VisualBoard& visualBoard) {
    visualBoard_ = &visualBoard;
    goalsTracker_ = gameBoard.GetSystem<IGoalsTracker>();
    // Without a goals tracker nothing is subscribed, so no goal event reaches this system.
    if (goalsTracker_ == nullptr) return;
    subscriptions_.push_back(goalsTracker_->Events().PieceCollected().Subscribe(
        [this](IGoalData* goal, IPiece* piece) { OnPieceCollected(goal, piece); }));
    subscriptions_.push_back(goalsTracker_->Events().PieceAdded().Subscribe(
        [this](IGoalData* goal, IPiece* piece) { OnPieceAdded(goal, piece); }));
}

void VisualCollectGoalsSystem::InjectPool(std::shared_ptr<PersistentPool> persistedPool) {
    // Until this has run there are no flying pieces, and collected goals are counted at once.
    pool_ = std::make_unique<VisualCollectGoalPool>(database, std::move(persistedPool));
}

VisualGoalPiece* VisualCollectGoalsSystem::CreateGoalPiece(const std::string& pieceId) {
    return pool_ != nullptr ? pool_->AcquireGoalPiece(pieceId) : nullptr;
}

bool VisualCollectGoalsSystem::HasAnimatingGoalPiece(IPiece* piece) const {
    return piece != nullptr && pool_ != nullptr && pool_->HasAnimatingGoalPiece(piece->Definition().Id());
}

void VisualCollectGoalsSystem::Update() {
    if (!fiberRunner_.IsDone()) fiberRunner_.Step();
}

void VisualCollectGoalsSystem::LateUpdate() {
    // Indexes restart every frame, so only pieces collected in the same frame are staggered
    // against each other. currentZOffset_ is left alone because flights outlast the frame.
    clusterIdCounter_.clear();
    nonMatchableGoalsThisFrame_ = 0;
}

void VisualCollectGoalsSystem::OnPieceCollected(IGoalData* goalData, IPiece* piece) {
    // Without a panel there is no number to count down and no place to fly to.
    if (goalData == nullptr || collectGoalPanel_ == nullptr) return;
    VisualAnimatingGoalPiece* flyingPiece = piece != nullptr && pool_ != nullptr
                                                ? pool_->AcquireAnimatingGoalPiece(piece->Definition().Id())
                                                : nullptr;
    if (flyingPiece == nullptr) {
        CountDownGoal(VisualGoalInfo(goalData, nullptr));
        return;
    }
    VisualPiece* view = visualBoard_->GetVisualPiece(piece);
    if (view == nullptr) {
        KorvaneModules::KorvaneLogging::Log::Warning(GoalVisualsLogging::LogCategory::Instance(), [&] {
            return "Goal piece " + piece->Definition().Id() + " has no view to fly from; counted at once";
        });
        // The flying piece is already acquired, and with no flight to release it later it has to
        // go back here.
        pool_->ReleaseAnimatingGoalPiece(flyingPiece);
        CountDownGoal(VisualGoalInfo(goalData, nullptr));
        return;
    }

    std::int32_t index = 0;
    if (const auto* matchable = piece->GetState<MatchableState>()) {
        index = NextOfCluster(clusterIdCounter_, matchable->clusterId);
    } else {
        // The pre-increment starts these pieces at 1, so even the first gets a delay and a spread,
        // whereas the first of a cluster has index 0 and gets neither.
        index = ++nonMatchableGoalsThisFrame_;
    }
    // With the default settings, index 8 gives a delay of 0.4, a spread of 0.8 and a flight delay
    // capped at 0.3. The uncapped delay still goes into the z positions below.
    const float delay = delayPerClusterPiece * static_cast<float>(index);
    const float offsetRange = offsetPerClusterPiece * static_cast<float>(index);
    const float flightDelay = std::clamp(delay, 0.0f, maxDelayPerCluster);

    const auto* colorable = piece->GetState<ColorableState>();
    const MatchColors colors = colorable != nullptr ? colorable->Colors : MatchColors::None;
    flyingPiece->Initialize(colors);

    const Engine::Transform& viewTransform = *view->transform();
    // Order matters: the piece takes the view's place first, the customizer may then change it,
    // and the start position is read after both.
    SetInitialPositionOfAnimatingPiece(*flyingPiece, *piece, viewTransform, *goalData);
    if (auto* customizer = view->gameObject()->GetComponent<IVisualGoalCustomizer>())
        customizer->Customize(*flyingPiece);

    Engine::Transform& flying = *flyingPiece->transform();
    const Engine::Vector3 start = flying.position();
    float rx = 0.0f, ry = 0.0f;
    if (flyingPiece->SupportsRandomPositionOffset()) {
        // The draw covers the full spread and is capped afterwards, so with a spread of 0.8 and a
        // cap of 0.3 a draw of 0.5 becomes 0.3.
        rx = std::clamp(random_.RangeFloat(-offsetRange, offsetRange), -maxOffsetPerClusterPiece,
                        maxOffsetPerClusterPiece);
        ry = std::clamp(random_.RangeFloat(-offsetRange, offsetRange), -maxOffsetPerClusterPiece,
                        maxOffsetPerClusterPiece);
    }
    // Read before this flight adds its own step, so a flight launched with one other in the air is
    // shifted by one step. It lowers the start only, not the end point.
    const float zAtLaunch = currentZOffset_;
    const Engine::Vector3 target = collectGoalPanel_->GetFinalPosition(*goalData);
    const float targetZ = flying.position().z;
    const Engine::Vector3 iconSize = collectGoalPanel_->GetGoalIconSize(*goalData);
    // The panel gives x and y, while z stays the piece's own, less the uncapped delay.
    const Engine::Vector3 endPoint(target.x, target.y, targetZ - delay);

    visualBoard_->SoundPlayer().Play(startCollect);
    const int layer = gameObject()->layer();
    IVisualBoardPool* effects = visualBoard_->EffectsPool();
    if (effects != nullptr && view->gameObject()->GetComponent<NoEffectTrail>() == nullptr) {
        // A view's own trail replaces the shared one only if it names an effect.
        const auto* custom = view->gameObject()->GetComponent<CustomEffectTrail>();
        const Engine::GameObject* trail = custom != nullptr && custom->TrailEffect() != nullptr
                                              ? custom->TrailEffect()
                                              : pieceGoalTrailEffect;
        if (trail != nullptr) {
            BoardEffect* spawned =
                effects->SpawnEffectInstance(*trail, {0, 0, 0}, layer, nullptr,
                                             EffectParametersOf(flyingPiece->gameObject(), endPoint, colors));
            if (spawned != nullptr) spawned->transform()->SetLocalPosition({0, 0, 0});
        }
    }
    const Engine::Vector3 local = viewTransform.localPosition();
    // The effect's z is one below the view's but never above -1: a view at 2 gives -1, a view at
    // -3 gives -4.
    if (effects != nullptr)
        flyingPiece->SetupPreAnimationEffects(*effects, {local.x, local.y, std::min(local.z - 1.0f, -1.0f)},
                                              layer, endPoint);

    const MovesTracker* moves = visualBoard_->Board()->GetSystem<MovesTracker>();
    // Without a moves tracker the flight is not marked as one of the last moves.
    const bool lastMoves = moves != nullptr && moves->CurrentMoves() < 2;
    // Shared by the callback and Fly, so a landing is counted once, whichever of them reports it
    // first.
    auto landed = std::make_shared<bool>(false);
    VisualAnimatingGoalPieceParams parameters(
        lastMoves, VisualGoalInfo(goalData, flyingPiece),
        [this, landed](const VisualGoalInfo& info) {
            if (*landed) return;
            *landed = true;
            OnAnimatingGoalPieceDone(info);
        },
        {start.x + rx, start.y + ry, start.z - delay - zAtLaunch}, endPoint, iconSize, flightDelay);
    fiberRunner_.Run(Fly(flyingPiece->Animate(parameters), parameters, landed));
    // OnAnimatingGoalPieceDone takes this step back, so each launch needs exactly one landing.
    currentZOffset_ += DelayPerClusterPiece();
}

// The arguments are taken by value because the routine keeps running after OnPieceCollected has
// returned.
Fibers::Routine VisualCollectGoalsSystem::Fly(Fibers::Routine flight,
                                              VisualAnimatingGoalPieceParams parameters,
                                              std::shared_ptr<bool> landed) {
    co_yield std::move(flight);
    // A SimpleSpriteGoalPiece, for instance, ends its flight without reporting; landing it here
    // releases it and changes the number.
    if (!*landed) parameters.TriggerOnAnimatingGoalPieceDone();
}

void VisualCollectGoalsSystem::SetInitialPositionOfAnimatingPiece(VisualAnimatingGoalPiece& flyingPiece,
                                                                  IPiece& piece,
                                                                  const Engine::Transform& view,
                                                                  IGoalData& goalData) {
    Engine::Transform& flying = *flyingPiece.transform();
    // Sharing the view's parent lets the view's local position and scale be applied as they are.
    flying.SetParent(view.parent(), true);
    const Coord size =
        piece.CellOccupancy() != nullptr ? piece.CellOccupancy()->CalculateSize() : Coord(1, 1);
    // Shifts to the middle of a piece that covers several cells: a size of 2 by 1 moves it 0.5 in
    // x and 0 in y. A piece without occupancy counts as 1 by 1 and is not shifted.
    flying.SetLocalPosition(view.localPosition() + Engine::Vector3(static_cast<float>(size.x - 1) / 2.0f,
                                                                   static_cast<float>(size.y - 1) / 2.0f,
                                                                   0.0f));
    flying.SetLocalScale(view.localScale());
    collectGoalPanel_->TransferFlyingPieceToPanelLayer(*flyingPiece.gameObject(), goalData);
}

void VisualCollectGoalsSystem::OnAnimatingGoalPieceDone(const VisualGoalInfo& info) {
    visualBoard_->SoundPlayer().Play(endCollect);
    // The info still points at the released piece afterwards, but CountDownGoal reads only its
    // goal data.
    if (pool_ != nullptr) pool_->ReleaseAnimatingGoalPiece(info.VisualPiece());
    CountDownGoal(info);
    // The floor at 0 keeps float rounding from leaving a small negative offset once the last
    // flight has landed.
    currentZOffset_ = std::max(0.0f, currentZOffset_ - DelayPerClusterPiece());
}

void VisualCollectGoalsSystem::CountDownGoal(const VisualGoalInfo& info) {
    if (collectGoalPanel_ != nullptr && info.GoalData() != nullptr)
        collectGoalPanel_->UpdateGoalNumber(*info.GoalData(), 1);
}

void VisualCollectGoalsSystem::OnPieceAdded(IGoalData* goalData, IPiece* /*piece*/) {
    // The sign is the reverse of CountDownGoal's: a collected piece passes 1, a gained one -1.
    if (collectGoalPanel_ != nullptr && goalData != nullptr)
        collectGoalPanel_->UpdateGoalNumber(*goalData, -1);
}

} // namespace BoardEngine
