/*
 * Declares the component that flies item icons between a counter and a screen point, and the
 * handler that gives it its services. Inject has to come before an animation is run: without
 * targets a move ends at once, and without holds a transfer does. The public methods return
 * routines, and the holds and claims these take stay in the component's lists until the routine
 * exits or the component is destroyed.
 */
#pragma once

#include "boot/component_lifecycle/ComponentLifecycleHandler.h"
#include "core/fibers/Routine.h"
#include "economy/rewards/targets/RewardFlights.h"
#include "economy/rewards/targets/RewardTargetHolds.h"
#include "economy/rewards/targets/RewardTargets.h"
#include "economy/rewards/widgets/RewardWidget.h"

#include <memory>
#include <vector>

namespace Client::RewardGiver {

// Icons flying between a counter and a point of a screen while the counter holds its old amount:
// spending, collecting, or both in turn.
class InventoryTransferAnimator final
    : public KorvaneModules::ComponentLifecycle::ComponentLifecycleBroadcaster {
public:
    InventoryTransferAnimator() = default;
    // Copies only the configs, which the two animators then share. The lists start empty because
    // their entries are owed one release each, by the original; the services stay null until
    // Inject is called on the copy.
    InventoryTransferAnimator(const InventoryTransferAnimator& other)
        : ComponentLifecycleBroadcaster(other), spentItemsConfig(other.spentItemsConfig),
          collectedItemsConfig(other.collectedItemsConfig) {}

    // Flies from the item's counter to the destination. With a null destination, no matching
    // target or no config the routine ends without flying anything.
    Fibers::Routine AnimateSpend(KorvaneModules::GameItems::GameItemAmount item,
                                 Engine::Transform* destination);
    // The same flight reversed, from the source to the counter, under the other config.
    Fibers::Routine AnimateCollect(KorvaneModules::GameItems::GameItemAmount item, Engine::Transform* source);
    // The received item's counters are held from this call on.
    Fibers::Routine AnimateExchange(KorvaneModules::GameItems::GameItemAmount spent,
                                    KorvaneModules::GameItems::GameItemAmount received,
                                    Engine::Transform* pivot);

    // Replaces only the services. Holds and claims already listed are unaffected, as they are
    // released through their own pointers.
    void Inject(std::shared_ptr<Rewards::IRewardWidgetFactory> factory,
                std::shared_ptr<KorvaneModules::Rewards::IRewardTargetHolds> holds,
                std::shared_ptr<KorvaneModules::Rewards::RewardTargets> targets) {
        rewardWidgetFactory_ = std::move(factory);
        rewardTargetHolds_ = std::move(holds);
        rewardTargets_ = std::move(targets);
    }
    // Holds not yet given back. An exchange accounts for one by itself, and for two while one of
    // its transfers is running.
    std::size_t HeldCount() const { return heldLabels_.size(); }
    // Claims not yet given back, one for each move in progress; an exchange runs its moves in turn
    // and so has at most one at a time.
    std::size_t ClaimCount() const { return targetClaims_.size(); }

    // Read when a move starts; a null config makes spending end before a counter is claimed.
    std::shared_ptr<KorvaneModules::Rewards::IFlyingItemsAnimationConfig> spentItemsConfig;
    std::shared_ptr<KorvaneModules::Rewards::IFlyingItemsAnimationConfig> collectedItemsConfig;

protected:
    // Gives back everything still listed, for routines that have not reached their exit.
    void OnDestroy() override;

private:
    // The routines take a handle to the animator: they end quietly once it is gone.
    static Fibers::Routine Move(Engine::Ref<InventoryTransferAnimator> self,
                                KorvaneModules::GameItems::GameItemAmount item,
                                Engine::Ref<Engine::Transform> point, bool spending);
    // Takes both ends in world space; the conversion to the animator's space is done inside.
    static Fibers::Routine Transfer(
        Engine::Ref<InventoryTransferAnimator> self, KorvaneModules::Rewards::RewardAnimationData animation,
        std::shared_ptr<const KorvaneModules::Rewards::IFlyingItemsAnimationConfig> config,
        Engine::Ref<KorvaneModules::Rewards::RewardTarget> target, Engine::Vector3 from, Engine::Vector3 to);
    // The path is in the animator's local space. The widget is created only after the delay, so a
    // waiting icon is not yet on screen.
    static Fibers::Routine FlyIcon(Engine::Ref<InventoryTransferAnimator> self,
                                   KorvaneModules::GameItems::GameItemId id,
                                   KorvaneModules::Rewards::FlyingItemPath path, float delay, float duration);
    static Fibers::Routine Count(Engine::Ref<KorvaneModules::Rewards::RewardTarget> target, float duration,
                                 float countDuration);
    // The hold is taken by the caller and may be null; the routine sees to its return.
    static Fibers::Routine Exchange(Engine::Ref<InventoryTransferAnimator> self,
                                    std::shared_ptr<KorvaneModules::Rewards::IRewardTargetHold> hold,
                                    KorvaneModules::GameItems::GameItemAmount spent,
                                    KorvaneModules::GameItems::GameItemAmount received,
                                    Engine::Ref<Engine::Transform> pivot);
    // Both overloads release only what is still listed, which makes them harmless to call after
    // OnDestroy.
    void GiveBack(const std::shared_ptr<KorvaneModules::Rewards::IRewardTargetHold>& hold);
    void GiveBack(const std::shared_ptr<KorvaneModules::Rewards::RewardTargetClaim>& claim);

    // Each entry here and in the claims list is owed exactly one Release, so remove an entry only
    // together with its release.
    std::vector<std::shared_ptr<KorvaneModules::Rewards::IRewardTargetHold>> heldLabels_;
    std::vector<std::shared_ptr<KorvaneModules::Rewards::RewardTargetClaim>> targetClaims_;
    std::shared_ptr<Rewards::IRewardWidgetFactory> rewardWidgetFactory_;
    std::shared_ptr<KorvaneModules::Rewards::IRewardTargetHolds> rewardTargetHolds_;
    std::shared_ptr<KorvaneModules::Rewards::RewardTargets> rewardTargets_;
};

// Supplies animators with the services at the creation stage, so that they are in place before a
// routine is run.
class InventoryTransferAnimatorLifecycleHandler final
    : public KorvaneModules::ComponentLifecycle::ComponentLifecycleHandler<InventoryTransferAnimator> {
public:
    InventoryTransferAnimatorLifecycleHandler(
        std::shared_ptr<Rewards::IRewardWidgetFactory> factory,
        std::shared_ptr<KorvaneModules::Rewards::IRewardTargetHolds> holds,
        std::shared_ptr<KorvaneModules::Rewards::RewardTargets> targets)
        : ComponentLifecycleHandler(InitializationTiming::Creation), factory_(std::move(factory)),
          holds_(std::move(holds)), targets_(std::move(targets)) {}
    void InitializeComponent(InventoryTransferAnimator* animator) override {
        // Passes copies of the shared pointers, so the handler keeps its own for the next
        // animator.
        animator->Inject(factory_, holds_, targets_);
    }

private:
    std::shared_ptr<Rewards::IRewardWidgetFactory> factory_;
    std::shared_ptr<KorvaneModules::Rewards::IRewardTargetHolds> holds_;
    std::shared_ptr<KorvaneModules::Rewards::RewardTargets> targets_;
};

} // namespace Client::RewardGiver
