/*
 * Shows what a locked area still needs: an icon, a ribbon in the goal's colour and a number. When
 * a piece is collected, a copy of it flies from its place on the board to the icon, and only its
 * landing squeezes the icon and sets the number counting. If no flight can be made, the number
 * counts at once. Flights, squeeze and count are separate fibers stepped by Update, while
 * AnimateOut is handed to the area's opening, which runs it.
 */
#include "board/visuals/unlockable_area/VisualUnlockableAreaGoal.h"

#include "board/engine/areas/UnlockableArea.h"
#include "board/engine/pieces/ColorableState.h"
#include "board/engine/pieces/ICellOccupancy.h"
#include "board/engine/pieces/IPiece.h"
#include "board/engine/play/GoalsTracker.h"
#include "board/visuals/board/IVisualHapticFeedbackSystem.h"
#include "board/visuals/board/VisualBoard.h"
#include "board/visuals/board/VisualPiece.h"
#include "board/visuals/goals/GoalFlights.h"
#include "board/visuals/goals/GoalPanel.h"
#include "board/visuals/goals/VisualCollectGoalsSystem.h"
#include "board/visuals/sprites/VisualSprite.h"
#include "core/fibers/FiberHelper.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/Object.h"
#include "platform/engine/core/Transform.h"
#include "platform/engine/loop/Time.h"
#include "platform/engine/ui/Text.h"

#include <algorithm>
#include <cstdlib>

namespace BoardEngine {

namespace VisualUnlockableAreaGoalHelpers {

// Used on a flying piece, which comes from a pool and has to take on this display's layer.
void SetLayerRecursively(Engine::GameObject& object, int layer) {
    object.SetLayer(layer);
    for (int i = 0; i < object.transform()->childCount(); ++i)
        SetLayerRecursively(*object.transform()->GetChild(i)->gameObject(), layer);
}

// A flight that ends without reporting its landing still lands, or the area would never open.
Fibers::Routine FlyAndLand(Fibers::Routine flight, VisualAnimatingGoalPieceParams parameters,
                           std::shared_ptr<bool> landed) {
    // Waits out the flight, then looks at the flag that the landing callback sets. The flag is
    // shared, so both see the same value.
    co_yield std::move(flight);
    if (!*landed) parameters.TriggerOnAnimatingGoalPieceDone();
}

float CurveLength(const Engine::AnimationCurve& curve) {
    return curve.keys().empty() ? 0.0f : curve.keys().back().time;
}

} // namespace VisualUnlockableAreaGoalHelpers

VisualUnlockableAreaGoal::VisualUnlockableAreaGoal(const VisualUnlockableAreaGoal& other)
    : ScriptBehaviour(other), goalPivot(other.goalPivot), squeezeAnimationPivot(other.squeezeAnimationPivot),
      ribbon(other.ribbon), goalText(other.goalText), squeezeDuration(other.squeezeDuration),
      squeezeScaleEffectX(other.squeezeScaleEffectX), squeezeScaleEffectY(other.squeezeScaleEffectY),
      goalAlphaCurve(other.goalAlphaCurve), spritesToAlphaOut(other.spritesToAlphaOut),
      ribbonAnimateOnY(other.ribbonAnimateOnY), ribbonAnimateDuration(other.ribbonAnimateDuration),
      destroyGoalPieceDelay(other.destroyGoalPieceDelay), perPieceDelay(other.perPieceDelay),
      pivotForGoalSpawning(other.pivotForGoalSpawning), goalPieceLocalPosition(other.goalPieceLocalPosition),
      onGoalCollectedHapticFeedbackSequence(other.onGoalCollectedHapticFeedbackSequence) {}

// Maps the goal's colours to a sprite name. None, and any value not listed, falls back to green,
// so there is always a name to ask for. The template names its sprites through this function too.
std::string VisualUnlockableAreaGoal::GetRibbonSpriteName(MatchColors colors) {
    switch (colors) {
    case MatchColors::Red:
        return "Ribbon_Red";
    case MatchColors::Purple:
        return "Ribbon_Purple";
    case MatchColors::Blue:
        return "Ribbon_Blue";
    case MatchColors::Yellow:
        return "Ribbon_Yellow";
    case MatchColors::Pink:
        return "Ribbon_Pink";
    case MatchColors::Orange:
        return "Ribbon_Orange";
    default:
        return "Ribbon_Green";
    }
}

// Goes at most maxDelta from current towards target and never past it: from 5 to 2 with a step of
// 1 gives 4.
std::int32_t VisualUnlockableAreaGoal::MoveTowards(std::int32_t current, std::int32_t target,
                                                   std::int32_t maxDelta) {
    // Worked out in 64 bits, since the distance between two 32-bit values may not fit into 32.
    const std::int64_t difference = std::int64_t{target} - current;
    if (std::llabs(difference) <= maxDelta) return target;
    return current + maxDelta * Sign(static_cast<std::int32_t>(std::clamp<std::int64_t>(difference, -1, 1)));
}

// Clears what an earlier Initialize left: handlers, the running count and squeeze, and the icon.
// The icon goes immediately, so the old one never shows beside the new one.
void VisualUnlockableAreaGoal::Reset() {
    subscriptions_.clear();
    goalTextFiber_.Terminate();
    squeezeAnimationFiber_.Terminate();
    if (VisualGoalPiece* icon = goalPiece_.get()) Engine::Object::DestroyImmediate(icon->gameObject());
    goalPiece_ = nullptr;
}

// Marks the display as gone before the fibers end, because a landing callback holds a plain this
// and checks alive_ before using it.
void VisualUnlockableAreaGoal::OnDestroy() {
    *alive_ = false;
    fiberRunner_.Terminate();
    squeezeAnimationFiber_.Terminate();
    goalTextFiber_.Terminate();
}

void VisualUnlockableAreaGoal::Initialize(UnlockableArea& area,
                                          VisualCollectGoalsSystem* visualCollectGoalsSystem,
                                          VisualBoard& visualBoard) {
    Reset();
    area_ = &area;
    visualCollectGoalsSystem_ = visualCollectGoalsSystem;
    visualBoard_ = &visualBoard;
    currentlyAnimatedPieces_ = 0;
    currentPerPieceDelay_ = 0.0f;
    IGoalData* goal = area.Goal();
    // Without a goal there is nothing to show or to listen to; ribbon and number stay as they
    // were.
    if (goal == nullptr) return;
    if (visualCollectGoalsSystem_ != nullptr) {
        // The icon is optional: without the goals system, or if it makes no piece, the ribbon and
        // the number still work.
        if (VisualGoalPiece* icon = visualCollectGoalsSystem_->CreateGoalPiece(goal->PieceId())) {
            icon->Initialize(goal->Colors());
            if (Engine::Transform* pivot = goalPivot.get()) icon->transform()->SetParent(pivot, false);
            icon->transform()->SetLocalPosition(goalPieceLocalPosition);
            icon->transform()->SetLocalScale({1.0f, 1.0f, 1.0f});
            goalPiece_ = icon;
        }
    }
    if (VisualSprite* sprite = ribbon.get()) sprite->SetSpriteName(GetRibbonSpriteName(goal->Colors()));
    subscriptions_.push_back(
        goal->PieceCollected().Subscribe([this](IPiece* piece) { OnGoalPieceCollected(piece); }));
    subscriptions_.push_back(
        goal->PieceAdded().Subscribe([this](IPiece* piece) { OnGoalPieceAdded(piece); }));
    // Set directly, so the first number appears at once instead of counting up to it.
    currentVisualGoal_ = goal->GoalAmountLeft();
    ShowCount();
}

void VisualUnlockableAreaGoal::Update() {
    fiberRunner_.Step();
    if (!squeezeAnimationFiber_.IsTerminated()) squeezeAnimationFiber_.Step();
    if (!goalTextFiber_.IsTerminated()) goalTextFiber_.Step();
}

void VisualUnlockableAreaGoal::ShowCount() {
    if (Engine::UI::Text* text = goalText.get()) text->SetText(std::to_string(currentVisualGoal_));
}

// Starts one flight for a collected piece, or just updates the number if the pool, the flying
// piece or the piece's view is missing.
void VisualUnlockableAreaGoal::OnGoalPieceCollected(IPiece* piece) {
    Engine::Transform* spawnPivot = pivotForGoalSpawning.get();
    if (spawnPivot == nullptr || area_ == nullptr || area_->Goal() == nullptr) return;
    VisualCollectGoalPool* pool =
        visualCollectGoalsSystem_ != nullptr ? visualCollectGoalsSystem_->Pool() : nullptr;
    VisualAnimatingGoalPiece* flying = pool != nullptr && piece != nullptr
                                           ? pool->AcquireAnimatingGoalPiece(piece->Definition().Id())
                                           : nullptr;
    VisualPiece* view =
        flying != nullptr && visualBoard_ != nullptr ? visualBoard_->GetVisualPiece(piece) : nullptr;
    // A flying piece was taken from the pool but has no view to start from, so it goes straight
    // back.
    if (flying != nullptr && view == nullptr) pool->ReleaseAnimatingGoalPiece(flying);
    if (flying == nullptr || view == nullptr) {
        StartGoalTextUpdateRoutine();
        return;
    }
    // Counted only once the flight is certain; OnGoalAnimationDone takes it off again.
    ++currentlyAnimatedPieces_;
    IGoalData* goal = area_->Goal();
    const auto* colorable = piece->GetState<ColorableState>();
    // The piece's own colour wins over the goal's, so that the flying copy looks like what was
    // collected.
    flying->Initialize(colorable != nullptr ? colorable->Colors : goal->Colors());
    Engine::Transform& flight = *flying->transform();
    flight.SetParent(spawnPivot->parent(), true);
    VisualUnlockableAreaGoalHelpers::SetLayerRecursively(*flying->gameObject(), gameObject()->layer());
    // A piece that states no occupancy counts as one cell.
    const Coord size =
        piece->CellOccupancy() != nullptr ? piece->CellOccupancy()->CalculateSize() : Coord(1, 1);
    // Shifts the start from the piece's first cell to its middle: a piece 2 wide and 1 high moves
    // by 0.5 and 0.
    flight.SetLocalPosition(
        view->transform()->localPosition() +
        Engine::Vector3(static_cast<float>(size.x - 1) / 2.0f, static_cast<float>(size.y - 1) / 2.0f, 0.0f));
    flight.SetLocalScale(view->transform()->localScale());
    // Lets the piece's view adjust the flying copy, after the colours and scale have been set.
    if (auto* customizer = view->gameObject()->GetComponent<IVisualGoalCustomizer>())
        customizer->Customize(*flying);
    Engine::Vector3 from = flight.position();
    // The waiting time also serves as a depth offset, so pieces that start together do not share
    // one plane: the first lies 11 nearer the negative side, the next 11.1.
    from.z -= 11.0f + currentPerPieceDelay_;
    Engine::Transform* pivot = goalPivot.get();
    // Without a pivot the piece stays where it is and only its depth changes.
    Engine::Vector3 to = pivot != nullptr ? pivot->position() : from;
    to.z -= 1.0f;
    const Engine::Vector3 goalSize =
        pivot != nullptr ? pivot->localScale() : Engine::Vector3(1.0f, 1.0f, 1.0f);
    // Tells the callback whether this display still exists without keeping it alive.
    std::weak_ptr<bool> alive = alive_;
    auto landed = std::make_shared<bool>(false);
    VisualAnimatingGoalPieceParams parameters(
        false, VisualGoalInfo(goal, flying),
        [this, alive, landed](const VisualGoalInfo& info) {
            // A landing counts once, whether the flight reports it or FlyAndLand does so
            // afterwards.
            if (*landed) return;
            *landed = true;
            if (const auto live = alive.lock(); live != nullptr && *live) OnGoalAnimationDone(info);
        },
        from, to, goalSize, currentPerPieceDelay_);
    fiberRunner_.Run(
        VisualUnlockableAreaGoalHelpers::FlyAndLand(flying->Animate(parameters), parameters, landed));
    // Raised after use, so the first piece leaves without waiting and each further one leaves
    // perPieceDelay later.
    currentPerPieceDelay_ += perPieceDelay;
}

// Runs once per landing: feedback, return of the flying piece to the pool, squeeze and count.
void VisualUnlockableAreaGoal::OnGoalAnimationDone(const VisualGoalInfo& info) {
    if (visualBoard_ != nullptr)
        if (IVisualHapticFeedbackSystem* haptics = visualBoard_->VisualHapticFeedbackSystem())
            haptics->PlaySequence(onGoalCollectedHapticFeedbackSequence, 0.0f);
    // Initialize may have set the counter to 0 while a flight was still under way; its landing
    // must not push it below.
    currentlyAnimatedPieces_ = std::max(0, currentlyAnimatedPieces_ - 1);
    if (visualCollectGoalsSystem_ != nullptr && visualCollectGoalsSystem_->Pool() != nullptr)
        visualCollectGoalsSystem_->Pool()->ReleaseAnimatingGoalPiece(info.VisualPiece());
    // A squeeze already running is left alone, so landings close together share one. Starting over
    // halfway would take the squeezed scale for the resting one.
    if (squeezeAnimationFiber_.IsTerminated()) squeezeAnimationFiber_.Start(AnimatePieceCollection());
    StartGoalTextUpdateRoutine();
    // Each landing takes back what its start added, so the wait returns to 0 when no pieces are in
    // flight.
    currentPerPieceDelay_ = std::max(0.0f, currentPerPieceDelay_ - perPieceDelay);
}

void VisualUnlockableAreaGoal::StartGoalTextUpdateRoutine() {
    if (goalTextFiber_.IsTerminated()) goalTextFiber_.Start(GoalTextUpdateRoutine());
}

// Counts the shown number one by one to the amount left, with a pause after each step: from 5 to 2
// it shows 4, 3 and 2. The amount is read anew each time, so pieces collected or added meanwhile
// are followed, upwards as well.
Fibers::Routine VisualUnlockableAreaGoal::GoalTextUpdateRoutine() {
    for (;;) {
        const IGoalData* goal = area_ != nullptr ? area_->Goal() : nullptr;
        if (goal == nullptr || currentVisualGoal_ == goal->GoalAmountLeft()) co_return;
        currentVisualGoal_ = MoveTowards(currentVisualGoal_, goal->GoalAmountLeft(), 1);
        ShowCount();
        co_yield Fibers::FiberHelper::Wait(CounterStepSeconds);
    }
}

// Scales the pivot by the two curves, relative to the scale it had at the start.
Fibers::Routine VisualUnlockableAreaGoal::AnimatePieceCollection() {
    Engine::Transform* pivot = squeezeAnimationPivot.get();
    if (pivot == nullptr) co_return;
    const Engine::Vector3 base = pivot->localScale();
    for (float elapsed = 0.0f; elapsed < squeezeDuration; elapsed += Engine::Time::deltaTime()) {
        const float t = squeezeDuration > 0.0f ? elapsed / squeezeDuration : 1.0f;
        pivot->SetLocalScale(
            {squeezeScaleEffectX.Evaluate(t) * base.x, squeezeScaleEffectY.Evaluate(t) * base.y, 1.0f});
        co_yield Fibers::FiberHelper::WaitForFrames(1);
    }
    // The last frame usually falls short of the end of the curves, so the resting scale is put
    // back exactly. A duration of 0 skips the loop and comes straight here.
    pivot->SetLocalScale(base);
}

// Ends with the slowest of the three. With the template's times that is 0.3 seconds, while the
// background needs 0.5.
Fibers::Routine VisualUnlockableAreaGoal::AnimateOut() {
    co_yield Fibers::FiberHelper::RunParallel(AlphaAnimateSpritesOut(), AnimateRibbonOut(),
                                              TimedDestroyGoalPiece());
}

Fibers::Routine VisualUnlockableAreaGoal::AlphaAnimateSpritesOut() {
    const float length = VisualUnlockableAreaGoalHelpers::CurveLength(goalAlphaCurve);
    for (float elapsed = 0.0f;; elapsed += Engine::Time::deltaTime()) {
        const float alpha = goalAlphaCurve.Evaluate(std::min(elapsed, length));
        for (const Engine::Ref<VisualSprite>& ref : spritesToAlphaOut)
            if (VisualSprite* sprite = ref.get()) {
                // Only the alpha changes; the sprite keeps its tint.
                Engine::Color c = sprite->Color();
                c.a = alpha;
                sprite->SetColor(c);
            }
        if (elapsed >= length) co_return;
        co_yield Fibers::FiberHelper::WaitForFrames(1);
    }
}

Fibers::Routine VisualUnlockableAreaGoal::AnimateRibbonOut() {
    VisualSprite* sprite = ribbon.get();
    if (sprite == nullptr) co_return;
    Engine::Transform* moved = sprite->transform();
    const Engine::Vector3 base = moved->localPosition();
    for (float elapsed = 0.0f; elapsed < ribbonAnimateDuration; elapsed += Engine::Time::deltaTime()) {
        // Even movement: 0.15 seconds into 0.3, the ribbon has risen 0.25 of its 0.5. A duration
        // of 0 never gets here, so there is no division by zero.
        const float t = elapsed / ribbonAnimateDuration;
        moved->SetLocalPosition({base.x, base.y + ribbonAnimateOnY * t, base.z});
        co_yield Fibers::FiberHelper::WaitForFrames(1);
    }
    // Sets the exact end position, which the loop stops short of, and then hides the ribbon.
    moved->SetLocalPosition({base.x, base.y + ribbonAnimateOnY, base.z});
    sprite->gameObject()->SetActive(false);
}

Fibers::Routine VisualUnlockableAreaGoal::TimedDestroyGoalPiece() {
    co_yield Fibers::FiberHelper::Wait(destroyGoalPieceDelay);
    // Looked up after the wait, since the icon may have gone in the meantime.
    if (VisualGoalPiece* icon = goalPiece_.get()) Engine::Object::Destroy(icon->gameObject());
    goalPiece_ = nullptr;
}

} // namespace BoardEngine
