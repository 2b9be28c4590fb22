/*
 * Flies item icons between a counter and a point of a screen through a chain of coroutines. Move
 * finds and claims the counter, Transfer holds its label and runs the icon flights beside a
 * delayed count, and an exchange runs two moves in turn under one more hold. Claims and holds are
 * recorded in two lists of the animator. Whichever comes first, the routine's exit or the
 * animator's destruction, gives an entry back, and the other then finds nothing left to release.
 */
#include "economy/rewards/view/InventoryTransferAnimator.h"

#include "core/fibers/Fiber.h"
#include "core/fibers/FiberAnimation.h"
#include "core/fibers/FiberHelper.h"
#include "economy/items/reward_targets/CanvasHelper.h"
#include "economy/rewards/view/FloatAwayEffect.h"
#include "foundation/runtime_tools/GameObjectExtensions.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/Transform.h"
#include "platform/engine/ui/Canvas.h"

#include <algorithm>

namespace Client::RewardGiver {

namespace {
using KorvaneModules::GameItems::GameItemAmount;
using KorvaneModules::Rewards::FlyingItemPath;
using KorvaneModules::Rewards::FlyingItemsSchedule;
using KorvaneModules::Rewards::RectPlacement;
using KorvaneModules::Rewards::RewardAnimationData;
using KorvaneModules::Rewards::RewardTarget;

// Drops the depth, so that both ends of a path lie in the animator's own plane.
Engine::Vector3 Flat(Engine::Vector3 v) {
    return {v.x, v.y, 0.0f};
}
} // namespace

// Being in the list is what entitles a hold to its release, so a second call for the same hold
// does nothing. The entry is erased first, so a call made from within Release would not find it
// again. Pass a separate copy of the pointer, not a reference to the list's element, because the
// erase changes that element.
void InventoryTransferAnimator::GiveBack(
    const std::shared_ptr<KorvaneModules::Rewards::IRewardTargetHold>& hold) {
    auto found = std::find(heldLabels_.begin(), heldLabels_.end(), hold);
    if (found == heldLabels_.end()) return;
    heldLabels_.erase(found);
    hold->Release();
}

// Works like the overload for holds. If the same claim is listed twice, one call removes one entry
// and releases once, which keeps the claim's holder count matched to the entries.
void InventoryTransferAnimator::GiveBack(
    const std::shared_ptr<KorvaneModules::Rewards::RewardTargetClaim>& claim) {
    auto found = std::find(targetClaims_.begin(), targetClaims_.end(), claim);
    if (found == targetClaims_.end()) return;
    targetClaims_.erase(found);
    claim->Release();
}

void InventoryTransferAnimator::OnDestroy() {
    // The lists are emptied before anything is released, so an exit action that runs meanwhile
    // finds no entry and cannot release twice.
    auto holds = std::move(heldLabels_);
    auto claims = std::move(targetClaims_);
    heldLabels_.clear();
    targetClaims_.clear();
    // Released newest first, and labels before claims, the reverse of the order in which Move and
    // Transfer take them.
    for (auto it = holds.rbegin(); it != holds.rend(); ++it)
        (*it)->Release();
    for (auto it = claims.rbegin(); it != claims.rend(); ++it)
        (*it)->Release();
    ComponentLifecycleBroadcaster::OnDestroy();
}

Fibers::Routine InventoryTransferAnimator::AnimateSpend(GameItemAmount item, Engine::Transform* destination) {
    return Move(this, std::move(item), destination, true);
}

Fibers::Routine InventoryTransferAnimator::AnimateCollect(GameItemAmount item, Engine::Transform* source) {
    return Move(this, std::move(item), source, false);
}

// A plain function rather than a coroutine: the hold is taken during the call itself and does not
// depend on when the routine is first resumed.
Fibers::Routine InventoryTransferAnimator::AnimateExchange(GameItemAmount spent, GameItemAmount received,
                                                           Engine::Transform* pivot) {
    std::shared_ptr<KorvaneModules::Rewards::IRewardTargetHold> hold;
    if (rewardTargetHolds_) {
        hold = rewardTargetHolds_->Hold(RewardAnimationData::Arriving(received.Id, received.Amount));
        heldLabels_.push_back(hold);
    }
    return Exchange(this, std::move(hold), std::move(spent), std::move(received), pivot);
}

Fibers::Routine
InventoryTransferAnimator::Exchange(Engine::Ref<InventoryTransferAnimator> self,
                                    std::shared_ptr<KorvaneModules::Rewards::IRewardTargetHold> hold,
                                    GameItemAmount spent, GameItemAmount received,
                                    Engine::Ref<Engine::Transform> pivot) {
    // Registered before the first move, so the hold is returned however the routine ends. It spans
    // both moves and so outlasts the hold that the second one takes for itself; it is null when
    // there is no holds service.
    co_yield Fibers::Fiber::OnExit{[self, hold] {
        if (InventoryTransferAnimator* alive = self.get(); alive != nullptr && hold) alive->GiveBack(hold);
    }};
    co_yield Move(self, std::move(spent), pivot, true);
    co_yield Move(self, std::move(received), pivot, false);
}

Fibers::Routine InventoryTransferAnimator::Move(Engine::Ref<InventoryTransferAnimator> self,
                                                GameItemAmount item, Engine::Ref<Engine::Transform> point,
                                                bool spending) {
    InventoryTransferAnimator* animator = self.get();
    // Nothing has been claimed at these early exits, so they have nothing to give back.
    if (animator == nullptr || !animator->rewardTargets_ || !point) co_return;
    auto config = spending ? animator->spentItemsConfig : animator->collectedItemsConfig;
    RewardTarget* target = animator->rewardTargets_->Find(animator->transform(), item.Id.ItemName());
    if (target == nullptr || !config) co_return;
    // The child count as sibling index asks for a place after the animator's present children.
    auto claim =
        animator->rewardTargets_->Claim(target, animator->transform(), animator->transform()->childCount());
    // Listed before the exit action is yielded, so that OnDestroy can already find the claim.
    animator->targetClaims_.push_back(claim);
    co_yield Fibers::Fiber::OnExit{[self, claim] {
        if (InventoryTransferAnimator* alive = self.get()) alive->GiveBack(claim);
    }};
    // Claiming can move the counter, so the layout is brought up to date before the positions are
    // read.
    Engine::UI::Canvas::ForceUpdateCanvases();
    const Engine::Vector3 counter = target->CollectPosition()->position();
    const Engine::Vector3 other = point->position();
    // Spending flies from the counter to the point and collecting the other way; the animation
    // data and the two ends have to agree on this.
    const RewardAnimationData animation = spending ? RewardAnimationData::Leaving(item.Id, item.Amount)
                                                   : RewardAnimationData::Arriving(item.Id, item.Amount);
    co_yield Transfer(self, animation, config, target, spending ? counter : other,
                      spending ? other : counter);
}

Fibers::Routine InventoryTransferAnimator::Transfer(
    Engine::Ref<InventoryTransferAnimator> self, RewardAnimationData animation,
    std::shared_ptr<const KorvaneModules::Rewards::IFlyingItemsAnimationConfig> config,
    Engine::Ref<RewardTarget> target, Engine::Vector3 from, Engine::Vector3 to) {
    InventoryTransferAnimator* animator = self.get();
    if (animator == nullptr || !animator->rewardTargetHolds_) co_return;
    auto hold = animator->rewardTargetHolds_->Hold(animation);
    animator->heldLabels_.push_back(hold);
    co_yield Fibers::Fiber::OnExit{[self, hold] {
        if (InventoryTransferAnimator* alive = self.get()) alive->GiveBack(hold);
    }};
    const FlyingItemsSchedule schedule(*config, animation.Amount);
    Engine::Transform* local = animator->transform();
    // The ends arrive in world space and are converted to the animator's local space, because
    // FlyIcon parents the icons to the animator and sets local positions.
    const FlyingItemPath path(config, Flat(local->InverseTransformPoint(from)),
                              Flat(local->InverseTransformPoint(to)));
    std::vector<Fibers::Routine> flights;
    for (int i = 0; i < schedule.IconCount(); ++i)
        flights.push_back(
            FlyIcon(self, animation.Item, path, schedule.GetDelayForIcon(i), schedule.Duration()));
    // The count waits for one flight's duration from the start, so it begins as an icon with no
    // delay lands, while later icons may still be in the air.
    flights.push_back(Count(target, schedule.Duration(), schedule.CountDuration()));
    co_yield Fibers::FiberHelper::RunParallel(std::move(flights));
}

Fibers::Routine InventoryTransferAnimator::FlyIcon(Engine::Ref<InventoryTransferAnimator> self,
                                                   KorvaneModules::GameItems::GameItemId id,
                                                   FlyingItemPath path, float delay, float duration) {
    co_yield Fibers::FiberHelper::Wait(delay);
    // Looked up after the wait, since the animator may have gone in the meantime; no widget has
    // been made by then.
    InventoryTransferAnimator* animator = self.get();
    if (animator == nullptr || !animator->rewardWidgetFactory_) co_return;
    // The icon stands for no amount of its own: it is configured with 0 and then refreshed with
    // default data.
    Rewards::RewardWidget* widget = animator->rewardWidgetFactory_->GetConfiguredRewardWidget(id, 0);
    if (widget == nullptr) co_return;
    widget->Refresh(Rewards::RewardWidgetData{});
    Engine::Ref<Engine::Transform> icon = widget->transform();
    icon->SetParent(animator->transform(), false);
    GameObjectExtensions::SetLayerRecursively(widget->gameObject(), animator->gameObject()->layer());
    MakeUnmaskable(widget->gameObject());
    // The step captures only the icon's handle and a copy of the path, so it does nothing once the
    // icon is destroyed and never needs the animator.
    co_yield FiberAnimation::Animate(duration, [icon, path](float t) {
        Engine::Transform* moving = icon.get();
        if (moving == nullptr) return;
        const Engine::Vector3 at = path.GetPositionAt(t);
        RectPlacement::SetLocalPosition(moving, at.x, at.y, at.z);
        moving->SetLocalScale(path.GetScaleAt(t));
    });
    if (Engine::Transform* landed = icon.get()) Engine::Object::Destroy(landed->gameObject());
}

Fibers::Routine InventoryTransferAnimator::Count(Engine::Ref<RewardTarget> target, float duration,
                                                 float countDuration) {
    // Waits without the animator, needing only the target, which may be gone by the end of the
    // wait.
    co_yield Fibers::FiberHelper::Wait(duration);
    if (RewardTarget* alive = target.get()) alive->StartCountingReward(countDuration);
}

} // namespace Client::RewardGiver
