/*
 * Moves and scales piece views for landings, merges, matches, spawn drops and delayed deaths, and
 * plays spine clips, with coroutines that set a pose and then yield. The routines that follow a
 * busy state over time loop while Holds accepts that state and read its progress again after each
 * yield. A landing has no such state: it runs on its own fiber, stepped by UpdateVisuals, and
 * counts time with the board clock. Movement curves come from a settings component on the visual
 * board's object, and a missing component has a fallback wherever it is used.
 */
#include "board/visuals/piece_motion/PieceMotionVisuals.h"

#include "board/engine/board/BoardClock.h"
#include "board/engine/board/GameBoard.h"
#include "board/rules/power/Magic.h"
#include "board/visuals/board/BoardEffect.h"
#include "board/visuals/board/VisualBoard.h"
#include "foundation/spine_extensions/SpineExtensions.h"
#include "platform/engine/animation/SkeletonBehaviour.h"
#include "platform/engine/animation/TrackEntry.h"
#include "platform/engine/core/GameObject.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace BoardEngine {

namespace {

const VisualMovementSettings* MovementSettingsOf(const VisualComponent& part) {
    const VisualBoard* board = part.GetVisualBoard();
    return board != nullptr ? board->gameObject()->GetComponent<VisualMovementSettings>() : nullptr;
}

// Without a board or clock the step is 0, so a landing holds its pose and a merge snaps to its
// cell only at full progress.
float BoardStep(const VisualComponent& part) {
    const VisualBoard* board = part.GetVisualBoard();
    if (board == nullptr || board->Board() == nullptr || board->Board()->Clock() == nullptr) return 0.0f;
    return board->Board()->Clock()->DeltaTime();
}

// t is not clamped, so a curve value above 1 or below 0 carries the result past either end.
Engine::Vector3 Blend(Engine::Vector3 from, Engine::Vector3 to, float t) {
    return from + (to - from) * t;
}

} // namespace

// Reads only the last key, so keys must be in time order. A curve without keys has length 0.
float CurveLength(const Engine::AnimationCurve& curve) {
    return curve.keys().empty() ? 0.0f : curve.keys().back().time;
}

void VisualLandingUsingTransform::OnInitialized() {
    // A pooled view bound again cuts the landing of its previous piece and stands at rest.
    if (!fiber_.IsTerminated()) {
        // A terminated routine never reaches its own closing lines, so the rest pose is set here
        // by hand.
        fiber_.Terminate();
        if (Engine::Transform* s = squashPivot.get()) s->SetLocalScale({1.0f, 1.0f, 1.0f});
        if (Engine::Transform* b = bouncePivot.get()) b->SetLocalPosition({0.0f, 0.0f, 0.0f});
    }
    Own(GetVisualPiece()->Landed.Subscribe([this] { fiber_.Start(LandAnimation()); }));
    // Runs on the first binding only. Later ones find the pivot set; making another each time
    // would nest the graphics one level deeper per reuse.
    if (!bouncePivot) {
        Engine::Transform* own = transform();
        Engine::GameObject* pivot = Engine::GameObject::Create(PivotName);
        pivot->SetLayer(gameObject()->layer());
        pivot->transform()->SetParent(own, false);
        pivot->transform()->SetLocalPosition({0.0f, 0.0f, 0.0f});
        pivot->transform()->SetLocalScale({1.0f, 1.0f, 1.0f});
        bouncePivot = pivot->transform();
        // In child order, so the graphics keep their order (and their draw order on ties).
        for (int i = 0; i < own->childCount() && own->childCount() > 1;) {
            // Moving a child out shifts the next one into index i, so i advances only past the
            // pivot itself. With children A, B and pivot, A and then B leave from index 0, and the
            // loop stops with the pivot alone.
            Engine::Transform* child = own->GetChild(i);
            if (child == pivot->transform())
                ++i;
            else
                child->SetParent(pivot->transform(), false);
        }
    }
    // Sharing one transform is fine here: the squash writes only its scale and the bounce only its
    // position.
    if (!squashPivot) squashPivot = bouncePivot;
}

float VisualLandingUsingTransform::StepLength() const {
    return BoardStep(*this);
}

Fibers::Routine VisualLandingUsingTransform::LandAnimation() {
    if (!squashPivot && !bouncePivot) co_return;
    // Looked up at each landing: a pooled view may land on another visual board than the last one.
    settings_ = MovementSettingsOf(*this);
    // No settings means no curves, so the piece lands without moving.
    if (settings_ == nullptr) co_return;
    // A new landing ends the last one before it runs, so only one routine reads the copies.
    squash_ = settings_->landingSquashCurve;
    bounce_ = settings_->landingBounceCurve;
    const Engine::AnimationCurve& squash = squash_;
    const Engine::AnimationCurve& bounce = bounce_;
    const float squashLength = CurveLength(squash);
    const float bounceLength = CurveLength(bounce);
    const Engine::Vector3 restScale(1.0f, 1.0f, 1.0f);
    // The pose at curve value 1: wider and flatter. At 0.5 the scale is 1.075 by 0.9.
    const Engine::Vector3 fullSquash(1.15f, 0.8f, 1.0f);
    const Engine::Vector3 rest(0.0f, 0.0f, 0.0f);
    const Engine::Vector3 up(0.0f, 1.0f, 0.0f);
    for (float t = 0.0f;;) {
        // The pivots are read through their refs on each pass, as either may be gone after a
        // yield. The shorter curve holds its last value: with lengths 0.2 and 0.5, at t = 0.3 the
        // squash is still evaluated at 0.2.
        if (Engine::Transform* s = squashPivot.get())
            s->SetLocalScale(Blend(restScale, fullSquash, squash.Evaluate(std::min(t, squashLength))));
        if (Engine::Transform* b = bouncePivot.get())
            b->SetLocalPosition(Blend(rest, up, bounce.Evaluate(std::min(t, bounceLength))));
        // Tested after posing, so the end of both curves is shown before the routine leaves.
        if (t >= squashLength && t >= bounceLength) break;
        co_yield nullptr;
        t += StepLength();
    }
    // Curves need not end at 0, so the rest pose is set outright.
    if (Engine::Transform* s = squashPivot.get()) s->SetLocalScale(restScale);
    if (Engine::Transform* b = bouncePivot.get()) b->SetLocalPosition(rest);
}

void VisualMerge::OnInitialized() {
    VisualBusyState::OnInitialized();
    offsetSystem_ = GetVisualBoard()->gameObject()->GetComponent<IVisualPositionOffsetSystem>();
}

Engine::Vector3 VisualMerge::MergePosition(const Engine::AnimationCurve& curve, Coord from, Coord to, float p,
                                           float boardStep, Engine::Vector3 offset) {
    // Progress is stretched over the curve's length, and the result is clamped so that the view
    // never leaves the line between the two cells.
    const float a = std::clamp(curve.Evaluate(p * CurveLength(curve)), 0.0f, 1.0f);
    const float dx = static_cast<float>(to.x - from.x);
    const float dy = static_cast<float>(to.y - from.y);
    // Depth depends on the whole distance, not on progress: a piece from 3 cells away stays 0.03
    // behind the offset's depth all the way.
    const float z = offset.z + 0.01f * std::sqrt(dx * dx + dy * dy);
    // Snaps early when one more board step would finish the merge: p = 0.95 with a step of 0.06
    // gives 1.01, so the view already stands on the target cell.
    if (p + boardStep >= 1.0f)
        return {offset.x + static_cast<float>(to.x), offset.y + static_cast<float>(to.y), z};
    return {offset.x + static_cast<float>(from.x) + a * dx, offset.y + static_cast<float>(from.y) + a * dy,
            z};
}

void VisualMerge::Place(const VisualMovementSettings* settings, Coord from, Coord to, float p) {
    // Without settings the slide is linear, at even speed.
    const Engine::AnimationCurve curve = settings != nullptr
                                             ? settings->mergePiecesCurve
                                             : Engine::AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 1.0f);
    const Engine::Vector3 offset =
        offsetSystem_ != nullptr ? offsetSystem_->NormalPieceOffset() : Engine::Vector3();
    GetVisualPiece()->transform()->SetLocalPosition(
        MergePosition(curve, from, to, p, BoardStep(*this), offset));
}

Fibers::Routine VisualMerge::VisualizeBusyState(MergeBusyState& state) {
    if (mergeSound) GetVisualBoard()->SoundPlayer().Play(mergeSound);
    const VisualMovementSettings* settings = MovementSettingsOf(*this);
    const MergeBusyState* held = &state;
    // The cells are copied: the state may be gone by the time the view is placed for the last time.
    const Coord from = state.from;
    const Coord to = state.to;
    // Holds must be asked before progress is read, because the state may have ended during the
    // yield.
    while (Holds(held)) {
        Place(settings, from, to, held->progress);
        co_yield nullptr;
    }
    // Puts the view on the merge cell even if the state ended short of full progress.
    Place(settings, from, to, 1.0f);
}

Fibers::Routine VisualSimpleMatchAnim::VisualizeBusyState(SimpleMatchBusyState& state) {
    const SimpleMatchBusyState* held = &state;
    while (Holds(held) && held->progress < 1.0f) {
        // Progress goes in unstretched, so the curve's keys are read on a 0 to 1 scale. The
        // default curve gives 0.75 at progress 0.25.
        const float s = scaleCurve.Evaluate(held->progress);
        transform()->SetLocalScale({s, s, s});
        co_yield nullptr;
    }
}

Fibers::Routine VisualMergeSpawnBusyState::VisualizeBusyState(MergeSpawnBusyState& /*state*/) {
    VisualBoard* board = GetVisualBoard();
    if (spawnEffect == nullptr || board == nullptr || board->EffectsPool() == nullptr) co_return;
    BoardEffect* effect = board->EffectsPool()->SpawnEffectInstance(
        *spawnEffect, transform()->localPosition(), gameObject()->layer(), nullptr, {});
    // Parented after spawning, so the effect moves along with the piece's view.
    if (effect != nullptr) effect->transform()->SetParent(GetVisualPiece()->transform(), true);
}

float VisualSpawnDrop::ScaleFactor(const VisualMovementSettings* settings, float progress) const {
    if (settings == nullptr) return 1.0f;
    // Progress 0.5 on a curve 0.4 long reads it at 0.2.
    return settings->spawnDropCurve.Evaluate(progress * CurveLength(settings->spawnDropCurve));
}

Fibers::Routine VisualSpawnDrop::VisualizeBusyState(SpawnDropAnimationBusyState& state) {
    const Engine::Ref<Engine::Transform> animated = AnimatedTransform();
    if (!animated) co_return;
    const Engine::Vector3 scale = animated->localScale();
    const Engine::Vector3 position = animated->localPosition();
    // Registered before anything is changed, with the rest values held by copy. The ref is checked
    // again because the transform may be destroyed before the fiber ends.
    co_yield Fibers::FiberOnExit{[animated, scale, position] {
        if (Engine::Transform* t = animated.get()) {
            t->SetLocalScale(scale);
            t->SetLocalPosition(position);
        }
    }};
    animated->SetLocalPosition(position + Engine::Vector3(0.0f, 0.0f, DepthOffset()));
    const VisualMovementSettings* settings = MovementSettingsOf(*this);
    const SpawnDropAnimationBusyState* held = &state;
    while (Holds(held) && held->Progress < 1.0f) {
        // Multiplies the saved scale, not the current one; otherwise the factors would compound
        // from frame to frame.
        if (Engine::Transform* t = animated.get())
            t->SetLocalScale(scale * ScaleFactor(settings, held->Progress));
        co_yield nullptr;
    }
}

void VisualSpawnDropForMagic::OnInitialized() {
    VisualSpawnDrop::OnInitialized();
    // Read again at each binding, since a pooled view may get a different piece.
    isPieceSuperMagic_ = GetVisualPiece()->Piece()->GetState<SuperMagicState>() != nullptr;
}

float VisualSpawnDropForMagic::ScaleFactor(const VisualMovementSettings* settings, float progress) const {
    // The routine still runs its full length for a super-magic piece; factor 1 and depth offset 0
    // just leave nothing to see.
    return isPieceSuperMagic_ ? 1.0f : VisualSpawnDrop::ScaleFactor(settings, progress);
}

Fibers::Routine VisualDelayedDeathScaleDown::VisualizeBusyState(DelayedDeath::BusyState& state) {
    const DelayedDeath::BusyState* held = &state;
    while (Holds(held)) {
        // Hiding happens only at full progress. If the state is let go sooner, the loop ends and
        // the object keeps its last scale, such as 0.25 at progress 0.75.
        if (held->Progress >= 1.0f) {
            gameObject()->SetActive(false);
            co_return;
        }
        const float shrink = 1.0f - std::clamp(held->Progress, 0.0f, 1.0f);
        transform()->SetLocalScale({shrink, shrink, shrink});
        co_yield nullptr;
    }
}

// The name is taken by value so that the coroutine keeps its own copy across the wait. The
// skeleton is a plain pointer and must outlive the routine up to that wait.
Fibers::Routine VisualPieceSpineHelper::PlayAnimationAndWait(Engine::Skeletal::SkeletonAnimation* skeleton,
                                                             std::string animationName, bool loop,
                                                             float startTime, float timeScale) {
    if (skeleton == nullptr) co_return;
    skeleton->Initialize();
    // An unknown animation ends the routine at once, so the caller does not wait for a clip that
    // never plays.
    if (!skeleton->IsValid() || skeleton->Skeleton().Data().FindAnimation(animationName) == nullptr)
        co_return;
    auto entry = SpineExtensions::PlayAnimation(*skeleton, 0, animationName, loop, false);
    if (entry == nullptr) co_return;
    entry->SetTrackTime(startTime);
    entry->SetTimeScale(timeScale);
    // A zero-length update applies the pose at startTime now, without advancing the clip.
    skeleton->Update(0.0f);
    co_yield SpineExtensions::WaitForEnd(entry);
}

} // namespace BoardEngine
