/*
 * Draws a box of coloured figures that mirrors a blocker's state, one skeleton per item still in
 * it. When a piece is bound, the figures are built, laid out and then weighed, in that order,
 * because the weights read the rows that the layout assigns. After that, the state's removal event
 * plays the hits and drops one figure, while an idle loop picks figures by weight at random
 * intervals. The figure list and the weight map hold the same raw pointers and have to change
 * together. Each figure plays its animations on one fiber, stepped from Update.
 */
#include "board/visuals/mega_multi_color_blocker/VisualMegaMultiColorBlocker.h"

#include "base/logging/Log.h"
#include "base/random/EngineRandom.h"
#include "board/engine/board/GameBoard.h"
#include "board/engine/pieces/IPiece.h"
#include "board/engine/play/GoalsTracker.h"
#include "board/rules/mega_multi_color_blocker/MegaMultiColorBlocker.h"
#include "board/rules/picker/ListPickers.h"
#include "board/visuals/board/VisualBoard.h"
#include "board/visuals/board/VisualPiece.h"
#include "board/visuals/element_support/LogCategory.h"
#include "board/visuals/goals/AnimatedGoalPieces.h"
#include "board/visuals/skeleton/SpineBoardUtils.h"
#include "core/fibers/FiberHelper.h"
#include "foundation/spine_extensions/SpineExtensions.h"
#include "platform/engine/animation/Animation.h"
#include "platform/engine/animation/SkeletonBehaviour.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/Transform.h"

#include <algorithm>
#include <limits>

namespace BoardEngine {

namespace {

namespace Logging = KorvaneModules::KorvaneLogging;

// The bounds may come in either order, as callers pass configured values: 1.3 and 1.0 still draw
// from 1.0 to 1.3.
float RandomRange(float from, float to) {
    KorvaneModules::Random::EngineRandom random;
    return random.RangeFloat(std::min(from, to), std::max(from, to));
}

} // namespace

// ---- the item figure ----

void VisualMegaMultiColorItem::ApplySkin(bool setupPose) {
    // Without a skeleton or a skin name for the colour the figure keeps its present look.
    // Resetting the slots makes them take the new skin's attachments; RunIdle passes false and
    // leaves them as they are.
    Engine::Skeletal::SkeletonAnimation* skeleton = spine.get();
    if (skeleton == nullptr) return;
    const std::string skin = skinsData.GetSkinName(currentColor_);
    if (skin.empty()) return;
    skeleton->Skeleton().SetSkin(skin);
    if (setupPose) skeleton->Skeleton().SetSlotsToSetupPose();
}

void VisualMegaMultiColorItem::SetColor(MatchColors color) {
    currentColor_ = color;
    ApplySkin(true);
    animFiber_.Start(RunStatic());
}

// A request made during a hit is dropped, not queued. RunStatic follows the idle so that the
// figure ends in its resting pose, whatever the idle's last frame.
void VisualMegaMultiColorItem::RunIdleAnimation(bool isItemInFrontRow, bool isFewLeft) {
    if (isPlayingHit_) return;
    animFiber_.Start(Fibers::FiberHelper::RunSerial(RunIdle(isItemInFrontRow, isFewLeft), RunStatic()));
}

// Two flags guard this: isPlayingHit_ keeps idles out while RunHit lasts, and canPlayHit_ refuses
// another hit until the cooldown is over. The cooldown runs beside the hit, so it counts from the
// request and not from the animation's end.
void VisualMegaMultiColorItem::RunHitAnimation(bool useDelayBeforePlay) {
    if (!canPlayHit_) return;
    isPlayingHit_ = true;
    canPlayHit_ = false;
    animFiber_.Start(Fibers::FiberHelper::RunParallel(RunHit(useDelayBeforePlay), RunHitCooldown()));
}

Fibers::Routine VisualMegaMultiColorItem::RunStatic() {
    Engine::Skeletal::SkeletonAnimation* skeleton = spine.get();
    if (skeleton == nullptr) co_return;
    co_yield SpineBoardUtils::SetEnabledStateAndWaitForFrame(skeleton, true, false);
    skeleton->AnimationState().ClearTracks();
    SpineExtensions::SetToAnimationEndTimeInstantly(*skeleton, 0, staticAnimation);
    // The skeleton stays on for one more step after taking the pose, so that the pose can reach
    // what is drawn before it is switched off.
    co_yield nullptr;
    co_yield SpineBoardUtils::SetEnabledStateAndWaitForFrame(skeleton, false, false);
}

Fibers::Routine VisualMegaMultiColorItem::RunIdle(bool isItemInFrontRow, bool isFewLeft) {
    Engine::Skeletal::SkeletonAnimation* skeleton = spine.get();
    if (skeleton == nullptr) co_return;
    co_yield SpineBoardUtils::SetEnabledStateAndWaitForFrame(skeleton, true, false);
    ApplySkin(false);
    // Few items left outranks the row: with four figures in the box, even one in the front row
    // plays from the few-left list.
    const std::vector<std::string>& idles = isFewLeft          ? fewLeftIdleAnimations
                                            : isItemInFrontRow ? frontRowIdleAnimations
                                                               : behindRowIdleAnimations;
    // The lists share one cursor; a shorter list starts over rather than reading past its end.
    if (!idles.empty()) {
        // A cursor of 3 left by a longer list falls back to 0 on a list of two; entry 0 plays and
        // the cursor moves to 1.
        if (currentIdleIdx_ >= idles.size()) currentIdleIdx_ = 0;
        const auto entry = SpineExtensions::PlayAnimation(*skeleton, 0, idles[currentIdleIdx_], false);
        if (entry != nullptr) entry->SetTimeScale(idleAnimationScale);
        currentIdleIdx_ = (currentIdleIdx_ + 1) % idles.size();
        co_yield SpineExtensions::WaitForEnd(entry);
    }
    co_yield SpineBoardUtils::SetEnabledStateAndWaitForFrame(skeleton, false, false);
}

Fibers::Routine VisualMegaMultiColorItem::RunHit(bool useDelayBeforePlay) {
    // Registered before the first way out, so the flag is also cleared when there is no skeleton.
    // Left set, it would turn away every later idle.
    co_yield Fibers::Fiber::OnExit{[this] { isPlayingHit_ = false; }};
    Engine::Skeletal::SkeletonAnimation* skeleton = spine.get();
    if (skeleton == nullptr) co_return;
    co_yield SpineBoardUtils::SetEnabledStateAndWaitForFrame(skeleton, true, false);
    ApplySkin(true);
    // Each of several figures draws its own delay, up to 0.1 seconds by default, so they do not
    // all jump in step.
    if (useDelayBeforePlay)
        co_yield Fibers::FiberHelper::Wait(RandomRange(0.0f, hitAnimationDelayUpperRange));
    skeleton->AnimationState().ClearTracks();
    const auto entry = SpineExtensions::PlayAnimation(*skeleton, 0, hitAnimation, false);
    // By default a delayed hit plays at a random 1.0 to 1.3 times speed, an undelayed one at
    // exactly 1.3.
    if (entry != nullptr)
        entry->SetTimeScale(useDelayBeforePlay
                                ? RandomRange(delayedHitAnimationTimeScaleLowerRange, hitAnimationTimeScale)
                                : hitAnimationTimeScale);
    co_yield SpineExtensions::WaitForEnd(entry);
    skeleton->AnimationState().ClearTracks();
    SpineExtensions::SetToAnimationEndTimeInstantly(*skeleton, 0, staticAnimation);
    ApplySkin(true);
    co_yield nullptr;
    co_yield SpineBoardUtils::SetEnabledStateAndWaitForFrame(skeleton, false, false);
}

Fibers::Routine VisualMegaMultiColorItem::RunHitCooldown() {
    co_yield Fibers::FiberHelper::Wait(hitAnimationCooldown);
    canPlayHit_ = true;
}

// ---- the placer ----

std::vector<std::int32_t> VisualMegaMultiColorBlockerItemPlacer::RowSizes(std::int32_t itemCount) {
    // The sizes add up to itemCount, and from four items on each row holds two or three. Six items
    // give 3, 3; seven give 2, 3, 2; eight give 2, 3, 3. One to three items make a single row, and
    // zero or fewer make none.
    std::vector<std::int32_t> rows;
    if (itemCount <= 0) return rows;
    if (itemCount <= 2) return {itemCount};
    if (itemCount % 3 == 0) return std::vector<std::int32_t>(static_cast<std::size_t>(itemCount / 3), 3);
    rows.push_back(2);
    std::int32_t left = itemCount - 2;
    // Stopping at three or fewer keeps the last row from holding a single item: seven items leave
    // 5, then 2, and eight leave 6, then 3.
    while (left > 3) {
        rows.push_back(3);
        left -= 3;
    }
    rows.push_back(left);
    return rows;
}

std::vector<std::string> VisualMegaMultiColorBlockerItemPlacer::LayoutErrors() const {
    std::vector<std::string> errors;
    // Boxes of up to three items make a single row, which the grid cannot lay out.
    if (CustomFormationCount() < 3) errors.emplace_back(TooFewRowsError);
    for (std::size_t k = 0; k < customFormations.size(); ++k) {
        const auto& slots = customFormations[k].slots;
        if (slots.size() != k + 1)
            errors.push_back("Formation " + std::to_string(k) + " holds " + std::to_string(slots.size()) +
                             " slots, not " + std::to_string(k + 1) + ".");
        for (const auto& slot : slots)
            if (slot.get() == nullptr) errors.push_back("Formation " + std::to_string(k) + " misses a slot.");
    }
    if (parametricFormationParent.get() == nullptr) errors.emplace_back("No parent for the computed grid.");
    return errors;
}

void VisualMegaMultiColorBlockerItemPlacer::PlaceItemsWithCustomFormation(
    const std::vector<VisualMegaMultiColorItem*>& items) const {
    if (items.empty() || items.size() > customFormations.size()) return;
    const auto& slots = customFormations[items.size() - 1].slots;
    // A null slot leaves its item under the parent it already has. No coordinate is set here, so
    // the items stay at row 0 and all count as front row.
    for (std::size_t i = 0; i < items.size() && i < slots.size(); ++i)
        if (MegaMultiColorItemSlot* slot = slots[i].get())
            items[i]->transform()->SetParent(slot->transform(), false);
}

bool VisualMegaMultiColorBlockerItemPlacer::PlaceItemsWithParametricFormation(
    const std::vector<VisualMegaMultiColorItem*>& items) const {
    const std::vector<std::int32_t> rows = RowSizes(static_cast<std::int32_t>(items.size()));
    const auto rowCount = static_cast<std::int32_t>(rows.size());
    // The height step below divides by rowCount - 1, so a single row is refused. This turns away
    // boxes of zero to three items.
    if (rowCount < 2) {
        Logging::Log::Error(ElementViews::LogCategory::Instance(),
                            [] { return std::string(TooFewRowsError); });
        return false;
    }
    if (Engine::Transform* parent = parametricFormationParent.get())
        for (VisualMegaMultiColorItem* item : items)
            item->transform()->SetParent(parent, false);
    const Engine::Vector3 lo = minPositionForParametricFormation;
    const Engine::Vector3 hi = maxPositionForParametricFormation;
    float bottom = lo.y;
    // The bottom row sinks to make room for more than four rows. With the default positions four
    // rows start at -0.66, five at -0.73, and six or more at -0.8.
    if (rowCount >= 4)
        bottom = lo.y + std::clamp((rowCount - 4) * 0.5f, 0.0f, 1.0f) * (minYForSixRows - lo.y);
    std::size_t next = 0;
    for (std::int32_t r = 0; r < rowCount; ++r) {
        const float along = static_cast<float>(r) / static_cast<float>(rowCount - 1);
        const float y = r == rowCount - 1 ? hi.y : bottom + (hi.y - bottom) * along;
        const float z = lo.z + (hi.z - lo.z) * std::clamp(along, 0.0f, 1.0f);
        const std::int32_t k = rows[static_cast<std::size_t>(r)];
        for (std::int32_t j = 0; j < k && next < items.size(); ++j, ++next) {
            // A row of two stands at -0.3 and 0.3 whatever the configured width. A row of three
            // spans it, by default at -0.5, 0 and 0.5.
            float x = 0.0f;
            if (k < 3)
                x = j == 0 ? -0.3f : 0.3f;
            else
                x = j == k - 1 ? hi.x
                               : lo.x + (hi.x - lo.x) * static_cast<float>(j) / static_cast<float>(k - 1);
            // The middle of three is drawn in front of its neighbours.
            const float itemZ = k == 3 && j == 1 ? z - 0.01f : z;
            items[next]->transform()->SetLocalPosition({x, y, itemZ});
            items[next]->SetCoordinate(j, r);
        }
    }
    return true;
}

// ---- the blocker ----

void VisualMegaMultiColorBlocker::Customize(VisualAnimatingGoalPiece& goalPiece) {
    if (lastItemColors_ == MatchColors::None) return;
    if (auto* colorable = dynamic_cast<ColorableSpineAnimatingGoalPiece*>(&goalPiece))
        colorable->SetSpriteColor(lastItemColors_);
}

void VisualMegaMultiColorBlocker::DestroyItems() {
    for (VisualMegaMultiColorItem* item : visualColorItems_)
        Engine::Object::DestroyImmediate(item->gameObject());
    visualColorItems_.clear();
    visualColorItemsToWeightMap_.clear();
}

void VisualMegaMultiColorBlocker::OnInitialized() {
    // The view may still hold the figures of an earlier piece. The idle loop stops first, because
    // it picks among the figures that DestroyItems deletes.
    animRunner_.Terminate();
    DestroyItems();
    lastItemColors_ = MatchColors::None;
    blockerState_ = GetVisualPiece()->Piece()->GetState<MegaMultiColorBlockerState>();
    VisualBoard* board = GetVisualBoard();
    GameBoard* gameBoard = board != nullptr ? board->Board() : nullptr;
    goalsTracker_ = gameBoard != nullptr ? gameBoard->GetSystem<IGoalsTracker>() : nullptr;
    Subscribe();
    if (blockerState_ == nullptr || colorItemTemplate == nullptr) return;
    for (MatchColors color : blockerState_->Items()) {
        Engine::GameObject* object = Engine::Object::Instantiate(*colorItemTemplate, transform());
        object->SetActive(true);
        auto* item = object->GetComponent<VisualMegaMultiColorItem>();
        // A template without the component yields no figure, so the list may be shorter than the
        // state's items but never holds a null.
        if (item == nullptr) {
            Engine::Object::DestroyImmediate(object);
            continue;
        }
        item->SetColor(color);
        visualColorItems_.push_back(item);
    }
    if (VisualMegaMultiColorBlockerItemPlacer* placer = itemPlacer.get()) {
        // The figures made are counted, not the state's items. With three formations, three
        // figures use the last one and five go to the grid as rows of 2 and 3.
        if (placer->CustomFormationCount() < static_cast<std::int32_t>(visualColorItems_.size())) {
            // The box is drawn without its items rather than with them in a heap.
            if (!placer->PlaceItemsWithParametricFormation(visualColorItems_))
                for (VisualMegaMultiColorItem* item : visualColorItems_)
                    item->gameObject()->SetActive(false);
        } else {
            placer->PlaceItemsWithCustomFormation(visualColorItems_);
        }
    }
    ComputeWeights();
    if (board == nullptr || !board->ShouldDisablePieceIdleAnimations()) animRunner_.Start(RunIdleLoop());
}

void VisualMegaMultiColorBlocker::Subscribe() {
    // OnInitialized and OnEnable both come here. Without the release a second handler would stay
    // subscribed, and one removed item could cost the box two figures.
    ReleaseSubscriptions();
    if (blockerState_ != nullptr)
        Own(blockerState_->ColorItemRemoved().Subscribe(
            [this](MatchColors color) { OnColorItemRemoved(color); }));
}

void VisualMegaMultiColorBlocker::OnEnable() {
    // A pool enables the view before binding it to its next piece: the state it knew died with the
    // last board.
    if (GetVisualPiece() == nullptr || GetVisualPiece()->Piece() == nullptr) blockerState_ = nullptr;
    if (blockerState_ != nullptr && !blockerState_->Items().empty()) Subscribe();
}

void VisualMegaMultiColorBlocker::OnDisable() {
    ReleaseSubscriptions();
    animRunner_.Terminate();
}

void VisualMegaMultiColorBlocker::OnDestroy() {
    animRunner_.Terminate();
    visualColorItems_.clear();
    visualColorItemsToWeightMap_.clear();
}

std::int32_t VisualMegaMultiColorBlocker::FrontRow() const {
    // The front is the lowest row still occupied, so the next row up takes over once the bottom
    // one is empty. An empty box returns the largest int32, which is no real row.
    std::int32_t front = std::numeric_limits<std::int32_t>::max();
    for (const VisualMegaMultiColorItem* item : visualColorItems_)
        front = std::min(front, item->InBoxCoord().second);
    return front;
}

// Rebuilt after each removal, since losing the last figure of a row moves the front. In rows of 2
// and 3 the front two weigh 8 each and the others 1 each.
void VisualMegaMultiColorBlocker::ComputeWeights() {
    visualColorItemsToWeightMap_.clear();
    const std::int32_t front = FrontRow();
    for (VisualMegaMultiColorItem* item : visualColorItems_)
        visualColorItemsToWeightMap_[item] = item->InBoxCoord().second == front
                                                 ? FRONT_ROW_ITEM_ANIMATION_WEIGHT
                                                 : BACK_ROW_ITEM_ANIMATION_WEIGHT;
}

void VisualMegaMultiColorBlocker::SpawnEffect(const Engine::GameObject& effect, Engine::Vector3 at,
                                              std::optional<MatchColors> color) {
    VisualBoard* board = GetVisualBoard();
    if (board == nullptr || board->EffectsPool() == nullptr) return;
    EffectParameters parameters;
    if (color.has_value()) parameters.emplace_back(*color);
    board->EffectsPool()->SpawnEffectInstance(effect, at, gameObject()->layer(), nullptr,
                                              std::move(parameters));
}

void VisualMegaMultiColorBlocker::OnColorItemRemoved(MatchColors color) {
    if (Engine::Animation* box = boxAnimation.get()) box->Play();
    // Counted before the removal: with two figures left both hits are staggered, and the last
    // figure is hit without delay.
    const bool several = visualColorItems_.size() > 1;
    for (VisualMegaMultiColorItem* item : visualColorItems_)
        item->RunHitAnimation(several);
    const Engine::Vector3 p = transform()->localPosition();
    // The depth is capped at -1: a box at z 0.2 puts the effect at -1, a box at -0.5 puts it at
    // -1.5.
    if (blockerState_ != nullptr && blockerState_->HitPoints() == 0 && clearEffect != nullptr)
        SpawnEffect(*clearEffect, {p.x + 0.5f, p.y + 0.5f, std::min(p.z - 1.0f, -1.0f)}, std::nullopt);
    // Among figures of the same colour the first in the list goes, which in the computed grid is
    // the one in the lowest row, leftmost first.
    const auto found =
        std::find_if(visualColorItems_.begin(), visualColorItems_.end(),
                     [color](const VisualMegaMultiColorItem* item) { return item->CurrentColor() == color; });
    if (found == visualColorItems_.end()) return;
    VisualMegaMultiColorItem* item = *found;
    IPiece* piece = GetVisualPiece()->Piece();
    // While the piece is an active goal the item's own effect is left out. The colour is stored
    // either way, for Customize to give to a goal piece.
    if (itemClearEffect != nullptr && (goalsTracker_ == nullptr || !goalsTracker_->HasActiveGoal(piece))) {
        const Engine::Vector3 d = transform()->InverseTransformPoint(item->transform()->position());
        SpawnEffect(*itemClearEffect, {p.x + d.x, p.y + 0.75f + d.y, std::min(p.z + d.z - 1.0f, -1.0f)},
                    color);
    }
    lastItemColors_ = color;
    // The pointer was copied out of the iterator because erase invalidates it. List and map let go
    // of the figure before it is destroyed.
    visualColorItems_.erase(found);
    visualColorItemsToWeightMap_.erase(item);
    Engine::Object::DestroyImmediate(item->gameObject());
    ComputeWeights();
}

Fibers::Routine VisualMegaMultiColorBlocker::RunIdleLoop() {
    while (true) {
        // The wait opens each round, so an empty box still yields instead of spinning. The figure
        // is picked after the wait and not held across one, because a removal may delete it in
        // between.
        co_yield Fibers::FiberHelper::Wait(RandomRange(minIdleInterval, maxIdleInterval));
        if (visualColorItemsToWeightMap_.empty()) continue;
        VisualMegaMultiColorItem* item = WeightedPicker::Pick(visualColorItemsToWeightMap_);
        item->RunIdleAnimation(item->InBoxCoord().second == FrontRow(),
                               visualColorItems_.size() < FewLeftItems);
    }
}

} // namespace BoardEngine
