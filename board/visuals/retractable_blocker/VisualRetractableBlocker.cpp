/*
 * Draws a whole chain of blocker links as one curved hose, owned by the link at its start, and
 * shortens it when the chain retracts. OnInitialized binds the view to the piece's state and runs
 * OnChainBuilt, which collects the chain's cells, draws the mesh and scatters decorations along
 * it. Each mesh update then comes back through UpdateHoseObjects, which moves the nozzle and
 * slides the decorations. Retraction runs as a fiber that plays the tap's animation while the mesh
 * shrinks.
 */
#include "board/visuals/retractable_blocker/VisualRetractableBlocker.h"

#include "base/random/EngineRandom.h"
#include "board/engine/grid/ICell.h"
#include "board/engine/pieces/IPiece.h"
#include "board/visuals/board/BoardEffect.h"
#include "board/visuals/board/VisualBoard.h"
#include "board/visuals/board/VisualPiece.h"
#include "core/fibers/FiberHelper.h"
#include "foundation/spine_extensions/SpineExtensions.h"
#include "platform/engine/animation/Animation.h"
#include "platform/engine/animation/SkeletonBehaviour.h"
#include "platform/engine/animation/SkeletonDataAsset.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/Transform.h"
#include "platform/engine/math/Vector2.h"

#include <algorithm>
#include <cmath>

namespace BoardEngine {

namespace {

void SetActive(Engine::GameObject* object, bool active) {
    if (object != nullptr) object->SetActive(active);
}

} // namespace

// Copies the configured parts and settings only. The running fiber, subscriptions, chain points
// and recorded time scale are left out, so a copy binds afresh in OnInitialized. A new setting has
// to be added to this list by hand.
VisualRetractableBlocker::VisualRetractableBlocker(const VisualRetractableBlocker& other)
    : VisualBusyState(other), IConcealableVisual(other), curveCalculator(other.curveCalculator),
      curvedMesh(other.curvedMesh), spine(other.spine), retractAnimation(other.retractAnimation),
      retractDuration(other.retractDuration), nozzle(other.nozzle), hoseJoiner(other.hoseJoiner),
      objectsAlongTheHose(other.objectsAlongTheHose),
      minimumDistanceBetweenHoseObjects(other.minimumDistanceBetweenHoseObjects),
      disallowHoseObjectAtDistanceFromNozzle(other.disallowHoseObjectAtDistanceFromNozzle),
      disableHoseObjectsAtIndex(other.disableHoseObjectsAtIndex),
      objectPlacementRandomWeight(other.objectPlacementRandomWeight), clearEffect(other.clearEffect) {}

// A unit segment counts as 2 * (intervals - 1) vertices, so the first retraction takes three
// quarters of one and later ones a full one: 5 intervals give 6, then 8. In the default rounding
// mode halves go to the even number, so 4 intervals give 4 first.
std::int32_t VisualRetractableBlocker::RetractionSteps(bool firstRetraction, std::int32_t intervals) {
    return static_cast<std::int32_t>(std::nearbyint((firstRetraction ? 1.5 : 2.0) * (intervals - 1)));
}

// Vector2::Angle is unsigned, so downward directions are mirrored to cover the full circle: (0,-1)
// measures 90 and becomes 270. Pointing right gives 360, the same rotation as 0, and so does a
// near-zero direction.
float VisualRetractableBlocker::AngleOf(Engine::Vector3 direction) {
    const Engine::Vector2 d{direction.x, direction.y};
    const float a = d.magnitude() < 1e-15f ? 0.0f : Engine::Vector2::Angle({1.0f, 0.0f}, d);
    return direction.y <= 0.0f ? 360.0f - a : a;
}

// Hiding works through scale, which leaves the active flags set by UpdateObjectStates untouched.
void VisualRetractableBlocker::Show() {
    transform()->SetLocalScale({1.0f, 1.0f, 1.0f});
}
void VisualRetractableBlocker::Hide() {
    transform()->SetLocalScale({0.0f, 0.0f, 0.0f});
}

void VisualRetractableBlocker::OnInitialized() {
    VisualBusyState::OnInitialized();
    // A pooled view may still be running a retraction for its previous piece; end it before
    // binding to the new state.
    fiberRunner_.Terminate();
    VisualBoard* board = GetVisualBoard();
    visualBoardPool = board != nullptr ? board->EffectsPool() : nullptr;
    retractableBlockerState_ = GetVisualPiece()->Piece()->GetState<RetractableBlockerState>();
    if (retractableBlockerState_ != nullptr) {
        Own(retractableBlockerState_->ChainBuilt().Subscribe([this] { OnChainBuilt(); }));
        Own(retractableBlockerState_->ChainCleared().Subscribe([this] { OnChainCleared(); }));
        Own(retractableBlockerState_->ChainRetracted().Subscribe([this] { OnRetracted(); }));
    }
    // Everything starts hidden, since only the start link turns its parts on again.
    for (const Engine::Ref<Engine::Transform>& decoration : objectsAlongTheHose)
        if (Engine::Transform* t = decoration.get()) t->gameObject()->SetActive(false);
    if (Engine::Transform* n = nozzle.get()) n->gameObject()->SetActive(false);
    SetActive(hoseJoiner.get(), false);
    if (Sollery::BoardEngine::CurvedMesh* mesh = curvedMesh.get()) curveCalculator.curvedMesh = mesh;
    if (Engine::Skeletal::SkeletonAnimation* skeleton = spine.get()) {
        // Recorded once, because the skeleton's own value is overwritten below. An animation
        // lasting 0.5 with a retractDuration of 0.4 runs at 1.25 times this speed.
        if (!templateTimeScale_) templateTimeScale_ = skeleton->timeScale;
        const auto& data = skeleton->skeletonDataAsset();
        const auto animation =
            data != nullptr ? data->GetSkeletonData()->FindAnimation(retractAnimation) : nullptr;
        // Set from the template's value at every binding, so a pooled view keeps the same speed.
        if (animation != nullptr && animation->Duration() > 0.0f && retractDuration > 0.0f)
            skeleton->timeScale = *templateTimeScale_ * animation->Duration() / retractDuration;
    }
    // The chain may have been built before the subscription above, so draw what exists now instead
    // of waiting for the event.
    OnChainBuilt();
}

// Keeps the busy state waiting frame by frame until the retraction reaches 1, or until the view no
// longer holds that state. Holds is tested first, ahead of reading the state itself.
Fibers::Routine VisualRetractableBlocker::VisualizeBusyState(RetractableBlockerBusyState& state) {
    while (Holds(&state) && state.RetractionPercent < 1.0f)
        co_yield Fibers::FiberHelper::WaitForFrames(1);
}

void VisualRetractableBlocker::OnDestroy() {
    fiberRunner_.Terminate();
    VisualBusyState::OnDestroy();
}

void VisualRetractableBlocker::UpdateObjectStates() {
    const bool start = IsStart();
    if (Engine::Skeletal::SkeletonAnimation* skeleton = spine.get()) skeleton->gameObject()->SetActive(start);
    if (Engine::Transform* n = nozzle.get()) n->gameObject()->SetActive(start);
    SetActive(hoseJoiner.get(), start);
}

// Runs at binding and again whenever the chain is rebuilt. Links other than the start only update
// their visibility and leave the drawing to the start.
void VisualRetractableBlocker::OnChainBuilt() {
    UpdateObjectStates();
    if (!IsStart()) return;
    chainPoints_.clear();
    for (const RetractableBlockerState* link = retractableBlockerState_; link != nullptr;
         link = link->Child) {
        // Links without a piece or a cell are passed over, and the walk goes on to their children.
        const ICell* cell = link->Piece != nullptr ? link->Piece->Cell() : nullptr;
        if (cell == nullptr) continue;
        // Several links may share a cell; keeping the first visit only stops the curve from
        // getting a repeated point while preserving the chain's order.
        if (std::find(chainPoints_.begin(), chainPoints_.end(), cell->coord()) == chainPoints_.end())
            chainPoints_.push_back(cell->coord());
    }
    Sollery::BoardEngine::CurvedMesh* mesh = curvedMesh.get();
    // The flag keeps repeated builds from subscribing again. This comes before the drawing below,
    // so updates raised while drawing are heard too.
    if (mesh != nullptr && !listensToCurveChanges_) {
        meshUpdated_ = mesh->MeshUpdated().Subscribe(
            [this](const Sollery::BoardEngine::CurvedMesh::MeshInfo& info) { UpdateHoseObjects(info); });
        listensToCurveChanges_ = true;
    }
    DrawFullMesh();
}

void VisualRetractableBlocker::DrawFullMesh() {
    if (Sollery::BoardEngine::CurvedMesh* mesh = curvedMesh.get()) mesh->ClearMesh();
    CalculateGroupMesh();
}

void VisualRetractableBlocker::CalculateGroupMesh() {
    // The hose is drawn in the start point's own space: its cell is the origin.
    std::vector<Coord> relative;
    relative.reserve(chainPoints_.size());
    // Cells (3,4) and (3,5) become (0,0) and (0,1). With no points the loop does not run, so
    // front() is never called on an empty list.
    for (const Coord& at : chainPoints_)
        relative.push_back(at - chainPoints_.front());
    auto curve = curveCalculator.CalculateConnectedCurve(relative);
    curveSegments_ = curveCalculator.ConvertCurvesToSingleUnits(curve);
    if (Sollery::BoardEngine::CurvedMesh* mesh = curvedMesh.get()) mesh->DrawMesh(curveSegments_);
    // A full redraw restores the hose's whole length, so the next retraction is again the shorter
    // first one.
    firstRetraction_ = true;
    UpdateObjectStates();
    // Must follow DrawMesh, because the placement reads the mesh's vertex count.
    InitializeObjectsAlongCurveMesh();
}

void VisualRetractableBlocker::InitializeObjectsAlongCurveMesh() {
    KorvaneModules::Random::IRandom& random = ViewRandomOf(GetVisualBoard());
    hoseObjects_.clear();
    // Skipped segments draw no vertices: a decoration past the drawn hose would sit at its origin.
    const std::int64_t sampled =
        static_cast<std::int64_t>(curveSegments_.size()) * (curveCalculator.Intervals() - 1) * 2;
    const std::int64_t drawn = curvedMesh.get() != nullptr ? curvedMesh->VertexCount() : sampled;
    // Three segments at 5 intervals sample 3 * 4 * 2 = 24 vertices. Keeping 4 free leaves 20, so
    // four decorations get a spacing of 5, and a weight of 0.2 draws each gap from 4 to 6. On a
    // very short hose this can be negative, and then the decorations are hidden.
    const std::int64_t usable = std::min(sampled, drawn) - disallowHoseObjectAtDistanceFromNozzle;
    const auto count = static_cast<std::int64_t>(objectsAlongTheHose.size());
    const std::int64_t spacing = count > 0 ? usable / count : 0;
    const float base = static_cast<float>(std::max<std::int64_t>(minimumDistanceBetweenHoseObjects, spacing));
    const float lo = base - objectPlacementRandomWeight * base;
    const float hi = base + objectPlacementRandomWeight * base;
    std::int64_t sum = 0;
    for (const Engine::Ref<Engine::Transform>& decoration : objectsAlongTheHose) {
        Engine::Transform* t = decoration.get();
        if (t == nullptr) break;
        // Gaps add up, so each decoration is placed relative to the one before it; the cast drops
        // the fraction of each gap.
        sum += static_cast<std::int64_t>(random.RangeFloat(lo, hi));
        if (sum > usable) {
            t->gameObject()->SetActive(false);
            continue;
        }
        t->gameObject()->SetActive(true);
        // An even index turns the decoration by 180 degrees, so the random gaps also vary which
        // way they face.
        hoseObjects_.push_back({t, sum % 2 == 0, static_cast<std::int32_t>(sum)});
    }
    // Zero steps puts the decorations in place without sliding them.
    UpdateObjectsAlongTheHose(0);
}

// Steps are subtracted from each stored index: at 14, a retraction by 8 leaves 6, and the next
// gives -2, below disableHoseObjectsAtIndex, so it is hidden. Hidden ones keep counting down and
// are shown again only by a full redraw.
void VisualRetractableBlocker::UpdateObjectsAlongTheHose(std::int32_t steps) {
    Sollery::BoardEngine::CurvedMesh* mesh = curvedMesh.get();
    if (mesh == nullptr) return;
    const float z = mesh->transform()->localPosition().z - 0.25f;
    for (HoseObject& object : hoseObjects_) {
        object.currentIndex -= steps;
        Engine::Transform* t = object.tranform.get();
        if (t == nullptr) continue;
        if (object.currentIndex < disableHoseObjectsAtIndex) {
            t->gameObject()->SetActive(false);
            continue;
        }
        const Engine::Vector3 at = mesh->GetVertexIndexPosition(object.currentIndex);
        t->SetLocalPosition({at.x, at.y, z});
        const float angle = AngleOf(mesh->GetVertexIndexDirection(object.currentIndex)) +
                            (object.upsideDirection ? 180.0f : 0.0f);
        t->SetLocalEulerAngles({0.0f, 0.0f, angle});
    }
}

void VisualRetractableBlocker::UpdateHoseObjects(const Sollery::BoardEngine::CurvedMesh::MeshInfo& info) {
    if (!IsStart()) return;
    Sollery::BoardEngine::CurvedMesh* mesh = curvedMesh.get();
    if (Engine::Transform* n = nozzle.get(); n != nullptr && mesh != nullptr) {
        n->SetLocalPosition(
            {info.CurveEndPoint.x, info.CurveEndPoint.y, mesh->transform()->localPosition().z - 0.001f});
        n->SetLocalEulerAngles({0.0f, 0.0f, AngleOf(info.CurveEndPointDirection)});
    }
    // The stored indices change with every call, so this count is treated as the vertices removed
    // since the last update, not as a running total.
    UpdateObjectsAlongTheHose(info.VerticesRemoved);
}

// Only the start link owns the drawn hose, so the call does nothing on the others.
void VisualRetractableBlocker::Retract() {
    if (IsStart()) fiberRunner_.Run(RunRetractionAnimation());
}

Fibers::Routine VisualRetractableBlocker::RunRetractionAnimation() {
    // Started on track 0 without looping and not waited for, so it plays while the mesh shrinks.
    if (Engine::Skeletal::SkeletonAnimation* skeleton = spine.get())
        SpineExtensions::PlayAnimation(*skeleton, 0, retractAnimation, false);
    // The step count is read before the flag is cleared. Clearing it ahead of the yield means a
    // retraction begun during this one already uses the full length.
    const std::int32_t steps = RetractionSteps(firstRetraction_, curveCalculator.Intervals());
    firstRetraction_ = false;
    if (Sollery::BoardEngine::CurvedMesh* mesh = curvedMesh.get())
        co_yield mesh->ReverseAnimateMesh(steps, retractDuration);
}

void VisualRetractableBlocker::OnChainCleared() {
    if (clearEffect == nullptr || visualBoardPool == nullptr) return;
    Engine::Vector3 at = transform()->localPosition();
    // Moves the effect one unit toward smaller z than the view, the same direction the decorations
    // are offset from the hose.
    at.z -= 1.0f;
    visualBoardPool->SpawnEffectInstance(*clearEffect, at, gameObject()->layer(), nullptr, {});
}

} // namespace BoardEngine
