/*
 * Counts holds per item id and tells matching reward targets when a reward animation begins and
 * ends. The first hold of an id begins the active targets that support it, further holds only
 * raise the count, and the last release ends the targets still listed. Targets that come or go in
 * between are added or removed through the two Notify methods. The rule throughout is that a
 * target is listed under an id exactly while it owes one EndRewardAnimation for it.
 */
#include "economy/rewards/targets/RewardTargetHolds.h"

#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/Scene.h"

#include <algorithm>

namespace KorvaneModules::Rewards {

namespace {

// The ids of the holds one caller took; each is given back once.
class ItemsHold final : public IRewardTargetHold {
public:
    ItemsHold(std::weak_ptr<RewardTargetHolds> holds, std::vector<std::string> itemIds)
        : holds_(std::move(holds)), itemIds_(std::move(itemIds)) {}
    // Destruction releases nothing: a caller that drops the handle without calling Release leaves
    // its holds counted.
    ~ItemsHold() override = default;
    void Release() override {
        auto holds = holds_.lock();
        // Taking the ids out first makes a second or nested call find an empty list, so no hold is
        // given back twice.
        std::vector<std::string> ids = std::move(itemIds_);
        itemIds_.clear();
        if (!holds) return;
        for (const std::string& id : ids)
            holds->ReleaseItem(id);
    }

private:
    std::weak_ptr<RewardTargetHolds> holds_;
    std::vector<std::string> itemIds_;
};

// A reference whose target was destroyed yields null and so does not match a live target.
bool Contains(const std::vector<Engine::Ref<RewardTarget>>& targets, const RewardTarget* target) {
    return std::any_of(targets.begin(), targets.end(), [&](const auto& t) { return t.get() == target; });
}

} // namespace

std::vector<RewardTarget*> FindRewardTargets(bool includeInactive) {
    std::vector<RewardTarget*> targets;
    for (Engine::GameObject* root : Engine::Scene::GetRootGameObjects()) {
        for (RewardTarget* target : root->GetComponentsInChildren<RewardTarget>(includeInactive)) {
            // A component can be disabled on an active object, which the child search alone does
            // not filter out.
            if (includeInactive || target->isActiveAndEnabled()) targets.push_back(target);
        }
    }
    return targets;
}

std::shared_ptr<IRewardTargetHold>
RewardTargetHolds::HoldArriving(const std::vector<GameItems::GameItemAmount>& rewards) {
    // Equal ids are not merged: two entries of one id take two holds and are listed twice, so
    // Release gives back both. Targets are begun with the first entry's amount.
    std::vector<std::string> ids;
    ids.reserve(rewards.size());
    for (const auto& reward : rewards)
        ids.push_back(HoldItem(RewardAnimationData::Arriving(reward.Id, reward.Amount)));
    // weak_from_this needs this object to be owned by a shared_ptr; without one the handle would
    // be empty and its Release would do nothing.
    return std::make_shared<ItemsHold>(weak_from_this(), std::move(ids));
}

std::shared_ptr<IRewardTargetHold> RewardTargetHolds::Hold(const RewardAnimationData& animation) {
    return std::make_shared<ItemsHold>(weak_from_this(), std::vector<std::string>{HoldItem(animation)});
}

std::string RewardTargetHolds::HoldItem(const RewardAnimationData& animation) {
    const std::string id = animation.Item.ItemName();
    if (auto found = heldItems_.find(id); found != heldItems_.end()) {
        // The new animation data is dropped here; targets keep showing what the first hold began.
        ++found->second.HoldCount;
        return id;
    }
    HeldItem held{1, animation, {}};
    std::vector<RewardTarget*> begun;
    for (RewardTarget* target : FindRewardTargets(false)) {
        if (!target->SupportsId(id)) continue;
        held.Targets.emplace_back(target);
        begun.push_back(target);
    }
    // Stored before any target is begun, so a target that calls back into the holds finds itself
    // listed and is not begun a second time.
    heldItems_.insert_or_assign(id, held);
    for (RewardTarget* target : begun)
        target->BeginRewardAnimation(animation);
    return id;
}

void RewardTargetHolds::ReleaseItem(const std::string& itemId) {
    auto found = heldItems_.find(itemId);
    if (found == heldItems_.end()) return;
    if (--found->second.HoldCount > 0) return;
    // The list is moved out and the entry erased before targets are told, so a callback that takes
    // or releases holds cannot disturb this loop.
    std::vector<Engine::Ref<RewardTarget>> targets = std::move(found->second.Targets);
    heldItems_.erase(itemId);
    for (const auto& target : targets) {
        if (RewardTarget* alive = target.get()) alive->EndRewardAnimation();
    }
}

// Brings a target that appears mid-flight up to date, once for each held id it supports and does
// not yet have. The animations are gathered first because beginning one may call back and change
// the map being walked.
void RewardTargetHolds::NotifyTargetAvailable(RewardTarget* target) {
    std::vector<RewardAnimationData> toBegin;
    for (auto& [id, held] : heldItems_) {
        if (!target->SupportsId(id) || Contains(held.Targets, target)) continue;
        held.Targets.emplace_back(target);
        toBegin.push_back(held.Animation);
    }
    for (const auto& animation : toBegin)
        target->BeginRewardAnimation(animation);
}

void RewardTargetHolds::NotifyTargetUnavailable(RewardTarget* target) {
    int removed = 0;
    for (auto& [id, held] : heldItems_) {
        const bool heldHere = Contains(held.Targets, target);
        // Also drops references to targets that were destroyed in the meantime.
        std::erase_if(held.Targets, [&](const auto& t) { return t.get() == target || !t; });
        if (heldHere) ++removed;
    }
    // One end for each id it was listed under, matching the begins it received: held for two ids,
    // it is ended twice.
    for (int i = 0; i < removed; ++i)
        target->EndRewardAnimation();
}

// Null when the id is not held. The pointer leads into the map, so it must not be kept past the
// entry's release.
const RewardTargetHolds::HeldItem* RewardTargetHolds::Find(const std::string& itemId) const {
    auto found = heldItems_.find(itemId);
    return found == heldItems_.end() ? nullptr : &found->second;
}

} // namespace KorvaneModules::Rewards
