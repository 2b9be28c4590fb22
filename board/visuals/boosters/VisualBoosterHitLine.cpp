/*
 * Drives a rake down a column or a mower along a row while the board's logic sweeps the same line.
 * Each view's `AnimationLogic` takes its line from the booster state and runs `Rake` or `Mow`,
 * which place the tool, wait out its entrance, pulse the haptics and hand over to `MoveTool`.
 * `MoveTool` reads speed, direction and completion from the shared line state and writes none of
 * them, so the logic decides when the drive ends. The bounce runs beside this from `Update`, on
 * the pivot instead of the tool.
 */
#include "board/visuals/boosters/VisualBoosterHitLine.h"

#include "board/engine/board/GameBoard.h"
#include "board/engine/grid/ICells.h"
#include "board/rules/boosters/BoosterSettings.h"
#include "board/visuals/board/IVisualHapticFeedbackSystem.h"
#include "board/visuals/board/VisualBoard.h"
#include "core/fibers/FiberHelper.h"
#include "foundation/spine_extensions/SpineExtensions.h"
#include "platform/engine/animation/Animator.h"
#include "platform/engine/animation/SkeletonBehaviour.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/Transform.h"
#include "platform/engine/loop/Time.h"
#include "platform/engine/render/ParticleSystem.h"

#include <cmath>
#include <numbers>

namespace BoardEngine {

// Walks from the start cell down to y 0, or right to the last column, and keeps the first and last
// enabled cells it meets. Gaps do not end the walk: from y 5 with cells at 4, 3 and 1, the start
// is 4 and the edge is 1.
void VisualBoosterHitLineTool::FindBoardEdges(const GameBoard& board, Coord start) {
    const ICells& cells = board.Cells();
    bool found = false;
    Coord first;
    Coord last;
    const auto visit = [&](Coord at) {
        if (cells.Get(at, CellsFilter::OnlyEnabledCells) == nullptr) return;
        if (!found) first = at;
        found = true;
        last = at;
    };
    if (Vertical())
        for (std::int32_t y = start.y; y >= 0; --y)
            visit(Coord(start.x, y));
    else
        for (std::int32_t x = start.x; x < cells.Columns(); ++x)
            visit(Coord(x, start.y));
    // A line without an enabled cell leaves both edges as they were.
    if (!found) return;
    boardStart_ = first;
    boardEdge_ = last;
}

void VisualBoosterHitLineTool::SetupTool(Engine::Transform& tool, const GameBoard& board,
                                         const BoosterHitLineState& line) {
    // The board's local space counts in cells.
    tool.SetLocalPosition(
        {static_cast<float>(line.origin.x) + offset.x, static_cast<float>(line.origin.y) + offset.y, 0.0f});
    if (Engine::Transform* pivot = rotationPivot.get())
        pivot->SetLocalEulerAngles({0.0f, 0.0f, Vertical() ? -90.0f : 0.0f});
    FindBoardEdges(board, line.origin);
    // Both axes are shifted, but `MoveTool` compares just the one it drives along: a column ending
    // at y 0 has its target at -1.5, a row ending at x 8 at 9.5.
    targetBoardEdgePosition_ = {static_cast<float>(boardEdge_.x) + RakeParticlesOffset,
                                static_cast<float>(boardEdge_.y) - RakeParticlesOffset, 0.0f};
    // Both flags latch during a drive, so a second drive of the same view would have no trail
    // unless they were cleared here.
    trailStarted_ = false;
    trailStopped_ = false;
    ShowPicture(true);
    if (Engine::GameObject* trail = particlesObject.get()) trail->SetActive(true);
}

// Three outcomes: play; stop and wipe the living particles; or stop emitting and let the living
// ones run out. `clear` counts for nothing while `play` is true.
void VisualBoosterHitLineTool::SetParticles(bool play, bool clear) {
    for (const auto& system : particles) {
        Engine::ParticleSystem* p = system.get();
        if (p == nullptr) continue;
        if (play)
            p->Play();
        else if (clear) {
            p->Stop();
            p->Clear();
        } else
            p->Stop(true, Engine::ParticleSystemStopBehavior::StopEmitting);
    }
}

// Steps the tool once a frame. The line is taken by value, so the routine shares its ownership and
// the state stays alive between frames.
Fibers::Routine VisualBoosterHitLineTool::MoveTool(Engine::Transform* tool,
                                                   std::shared_ptr<BoosterHitLineState> line) {
    const auto along = [this](Engine::Vector3 p) { return Vertical() ? p.y : p.x; };
    const float start = static_cast<float>(Vertical() ? boardStart_.y : boardStart_.x);
    for (;;) {
        // The one way out. Reaching the board's edge just stops the particles; the tool drives on
        // past it until the logic completes the sweep.
        if (line->complete) {
            SetParticles(false, true);
            if (Engine::GameObject* trail = particlesObject.get()) trail->SetActive(false);
            co_return;
        }
        const Engine::Vector3 p = tool->localPosition();
        // Within 0.15 of the first enabled cell, so with a start of 4 the trail begins between
        // 3.85 and 4.15. A tool whose offset sets it further back drives up to the board without a
        // trail.
        if (!trailStarted_ && std::abs(along(p) - start) <= MinDistance) {
            trailStarted_ = true;
            SetParticles(true, false);
        }
        if (!trailStopped_ && std::abs(along(p) - along(targetBoardEdgePosition_)) <= MinDistance) {
            trailStopped_ = true;
            SetParticles(false, false);
        }
        // Frame time, not board time: nothing keeps the tool and the hits in step.
        const float step = line->speed * Engine::Time::deltaTime();
        tool->SetLocalPosition({p.x + static_cast<float>(line->dir.x) * step,
                                p.y + static_cast<float>(line->dir.y) * step, p.z});
        co_yield nullptr;
    }
}

// Swings the picture across its drive, in x for the rake and in y for the mower. With a distance
// of 0.1 it moves between -0.1 and 0.1.
void VisualBoosterHitLineTool::Bounce(float deltaTime) {
    if (Engine::Transform* pivot = rotationPivot.get()) {
        Engine::Vector3 p = pivot->localPosition();
        (Vertical() ? p.x : p.y) = std::sin(jumpAnimTime_) * rakeJumpDistance;
        pivot->SetLocalPosition(p);
    }
    jumpAnimTime_ += deltaTime * jumpSpeed;
    // Sine repeats after a full turn, so taking one off keeps the phase small without a visible
    // jump.
    if (jumpAnimTime_ > 2.0f * std::numbers::pi_v<float>) jumpAnimTime_ -= 2.0f * std::numbers::pi_v<float>;
}

void VisualBoosterHitLineTool::PlayHaptics(VisualBoard& visualBoard) const {
    if (IVisualHapticFeedbackSystem* haptics = visualBoard.VisualHapticFeedbackSystem();
        haptics != nullptr && hapticFeedbackSequence != nullptr)
        haptics->PlaySequence(hapticFeedbackSequence, 0.0f);
}

void VisualBoosterHitColumn::ShowPicture(bool shown) {
    if (Engine::Skeletal::SkeletonAnimation* skeleton = spine.get()) skeleton->gameObject()->SetActive(shown);
}

void VisualBoosterHitColumn::Update() {
    VisualBooster::Update();
    Bounce(Engine::Time::deltaTime());
}

Fibers::Routine VisualBoosterHitColumn::AnimationLogic(BoosterHitColumn& /*definition*/,
                                                       VisualBoard& visualBoard,
                                                       std::shared_ptr<void> stateData) {
    // The line boosters' state data is a booster state.
    const auto* state = static_cast<const BoosterState*>(stateData.get());
    GameBoard* board = visualBoard.Board();
    // Without a line to follow there is no sweep to show, and the view ends at once.
    if (state == nullptr || state->vertical == nullptr || board == nullptr) co_return;
    co_yield Rake(board, &visualBoard, state->vertical);
    ShowPicture(false);
}

Fibers::Routine VisualBoosterHitColumn::Rake(GameBoard* board, VisualBoard* visualBoard,
                                             std::shared_ptr<BoosterHitLineState> line) {
    co_yield nullptr;
    SetupTool(*transform(), *board, *line);
    if (Engine::Skeletal::SkeletonAnimation* skeleton = spine.get()) {
        // Old tracks are dropped and the pose is set to the first frame before playing, so a view
        // used again does not start from the pose its last run left.
        skeleton->AnimationState().ClearTracks();
        SpineExtensions::SetToAnimationTimeInstantly(*skeleton, 0, initialAnimationName, 0.0f);
        SpineExtensions::PlayAnimation(*skeleton, 0, initialAnimationName, false);
    }
    // The wait comes from the view's own setting, not from the animation's length.
    co_yield Fibers::FiberHelper::Wait(waitForInitialAnimationDuration);
    // Looped, because the length of the drive is not known until the logic completes the line.
    if (Engine::Skeletal::SkeletonAnimation* skeleton = spine.get())
        SpineExtensions::PlayAnimation(*skeleton, 0, idleAnimationName, true);
    PlayHaptics(*visualBoard);
    co_yield MoveTool(transform(), std::move(line));
    ShowPicture(false);
}

// Hashed on the first call and then shared by the mowers.
int VisualBoosterHitRow::IsDrivingHash() {
    static const int hash = Engine::Animator::StringToHash(IsDrivingParameter);
    return hash;
}

void VisualBoosterHitRow::ShowPicture(bool shown) {
    if (Engine::Animator* animator = lawnMowerAnimator.get()) animator->gameObject()->SetActive(shown);
}

void VisualBoosterHitRow::Update() {
    VisualBooster::Update();
    Bounce(Engine::Time::deltaTime());
}

Fibers::Routine VisualBoosterHitRow::AnimationLogic(BoosterHitRow& /*definition*/, VisualBoard& visualBoard,
                                                    std::shared_ptr<void> stateData) {
    const auto* state = static_cast<const BoosterState*>(stateData.get());
    GameBoard* board = visualBoard.Board();
    if (state == nullptr || state->horizontal == nullptr || board == nullptr) co_return;
    co_yield Mow(board, &visualBoard, state->horizontal);
    ShowPicture(false);
}

Fibers::Routine VisualBoosterHitRow::Mow(GameBoard* board, VisualBoard* visualBoard,
                                         std::shared_ptr<BoosterHitLineState> line) {
    co_yield nullptr;
    SetupTool(*transform(), *board, *line);
    if (Engine::Animator* animator = lawnMowerAnimator.get()) {
        // Rebinding returns the animator to its default state, so a mower used before starts its
        // drive afresh.
        animator->Rebind();
        animator->SetBool(IsDrivingHash(), false);
        animator->SetBool(IsDrivingHash(), true);
    }
    // The mower starts exactly when the logic's first hit is due.
    const auto* settings = board->Setup().Get<BoosterSettings>();
    // Without the settings there is no wait, and the mower drives off at once.
    co_yield Fibers::FiberHelper::Wait(settings != nullptr ? settings->LawnMowerAnticipationDuration : 0.0f);
    PlayHaptics(*visualBoard);
    co_yield MoveTool(transform(), std::move(line));
    ShowPicture(false);
}

} // namespace BoardEngine
