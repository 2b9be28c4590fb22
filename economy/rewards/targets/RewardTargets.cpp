/*
 * Finds the reward target that suits a view and lends it out, moved under a host for as long as
 * someone holds it. Find chooses a target, Claim creates or reuses the shared claim for it, and
 * the claim counts its holders. The first holder activates and elevates the target if needed; the
 * last release undoes both in reverse order. ElevatedTarget records the original place when
 * constructed, so it must be made before anything moves the target.
 */
#include "economy/rewards/targets/RewardTargets.h"

#include "economy/items/reward_targets/CanvasHelper.h"
#include "economy/rewards/targets/RewardTargetHolds.h"
#include "foundation/runtime_tools/GameObjectExtensions.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/Transform.h"
#include "platform/engine/ui/Canvas.h"
#include "platform/engine/ui/Layout.h"
#include "platform/engine/ui/RectTransform.h"

namespace KorvaneModules::Rewards {

namespace {
// A target that is itself switched off still counts if its parent is active, because a claim can
// switch it on.
bool OnScreen(const RewardTarget& target) {
    if (target.gameObject()->activeInHierarchy()) return true;
    const Engine::Transform* parent = target.transform()->parent();
    return parent != nullptr && parent->gameObject()->activeInHierarchy();
}
} // namespace

ElevatedTarget::ElevatedTarget(Engine::Transform* target)
    : target_(target), originalParent_(target->parent()), siblingIndex_(target->GetSiblingIndex()),
      originalLayer_(target->gameObject()->layer()), originalLocalZ_(target->localPosition().z) {}

Engine::GameObject* ElevatedTarget::Target() const {
    Engine::Transform* target = target_.get();
    return target != nullptr ? target->gameObject() : nullptr;
}

void ElevatedTarget::MoveTo(Engine::Transform* host, int hostSiblingIndex) {
    Engine::Transform* target = target_.get();
    if (target == nullptr || host == nullptr) return;
    // Applies pending layout first, so the positions and sizes read below are current.
    Engine::UI::Canvas::ForceUpdateCanvases();
    Engine::Transform* parent = originalParent_.get();
    auto* rect = target->gameObject()->GetComponent<Engine::UI::RectTransform>();
    if (parent != nullptr && rect != nullptr &&
        parent->gameObject()->GetComponent<Engine::UI::LayoutGroup>() != nullptr) {
        Engine::GameObject* placeholder = Engine::GameObject::Create("RewardTargetPlaceholder", parent);
        placeholder->SetLayer(originalLayer_);
        auto* placed = Engine::UI::RectTransform::Of(placeholder);
        placed->SetAnchorMin(rect->anchorMin());
        placed->SetAnchorMax(rect->anchorMax());
        placed->SetPivot(rect->pivot());
        placed->SetSizeDelta(rect->sizeDelta());
        placed->SetAnchoredPosition(rect->anchoredPosition());
        placeholder->transform()->SetLocalScale(target->localScale());
        placeholder->transform()->SetSiblingIndex(siblingIndex_);
        placeholder_ = placeholder;
    }
    // Stretched anchors tie the size to the parent, so the target would change size under the
    // host. In a parent 400 wide, anchors 0 to 1 with a size delta of -20 give a width of 380;
    // with both anchors at 0.5, a size delta of 380 keeps that width anywhere.
    if (rect != nullptr &&
        (rect->anchorMin().x != rect->anchorMax().x || rect->anchorMin().y != rect->anchorMax().y)) {
        stretch_ = Stretch{rect->anchorMin(), rect->anchorMax(), rect->sizeDelta(), rect->anchoredPosition()};
        // Position and size are read before the anchors change, since changing them moves and
        // resizes the rect; the position is then put back.
        const Engine::Vector3 world = target->position();
        const Engine::Vector2 size = rect->rect().size();
        rect->SetAnchorMin({0.5f, 0.5f});
        rect->SetAnchorMax({0.5f, 0.5f});
        rect->SetSizeDelta(size);
        target->SetPosition(world);
    }
    target->SetParent(host, true);
    target->SetSiblingIndex(hostSiblingIndex);
    GameObjectExtensions::SetLayerRecursively(target->gameObject(), host->gameObject()->layer());
    // Flattens depth to the host's plane; the original depth is kept for Restore.
    const Engine::Vector3 local = target->localPosition();
    RectPlacement::SetLocalPosition(target, local.x, local.y, 0.0f);
}

// The target goes back only if both it and its old parent still exist, but the placeholder is
// removed either way.
void ElevatedTarget::Restore() {
    Engine::Transform* target = target_.get();
    Engine::Transform* parent = originalParent_.get();
    if (target != nullptr && parent != nullptr) {
        Engine::UI::Canvas::ForceUpdateCanvases();
        target->SetParent(parent, true);
        target->SetSiblingIndex(siblingIndex_);
        GameObjectExtensions::SetLayerRecursively(target->gameObject(), originalLayer_);
        const Engine::Vector3 local = target->localPosition();
        RectPlacement::SetLocalPosition(target, local.x, local.y, originalLocalZ_);
        // Written after the reparenting, because stretched anchors and their offsets only have
        // meaning relative to the original parent.
        if (auto* rect = target->gameObject()->GetComponent<Engine::UI::RectTransform>(); rect && stretch_) {
            rect->SetAnchorMin(stretch_->anchorMin);
            rect->SetAnchorMax(stretch_->anchorMax);
            rect->SetSizeDelta(stretch_->sizeDelta);
            rect->SetAnchoredPosition(stretch_->anchoredPosition);
        }
    }
    stretch_.reset();
    if (Engine::GameObject* placeholder = placeholder_.get()) {
        // Switched off before Destroy so the layout stops counting it at once, even if destruction
        // comes later.
        placeholder->SetActive(false);
        Engine::Object::Destroy(placeholder);
    }
    placeholder_ = nullptr;
}

void RewardTargetClaim::Hold(Engine::Transform* host, int hostSiblingIndex) {
    // Only the first holder's host and index take effect; later holders just raise the count.
    if (++holders_ != 1) return;
    RewardTarget* target = target_.get();
    if (target == nullptr) return;
    // Remembers whether this claim did the switching on, so Release hides only what was hidden
    // before. It comes before the elevation so that the target is active when measured.
    if (!target->gameObject()->activeSelf()) {
        target->gameObject()->SetActive(true);
        wasActivated_ = true;
    }
    if (host != nullptr && CanvasHelper::IsAbove(host, target->transform())) {
        elevation_ = std::make_unique<ElevatedTarget>(target->transform());
        elevation_->MoveTo(host, hostSiblingIndex);
    }
}

void RewardTargetClaim::Release() {
    // Surplus calls are ignored, so the count cannot fall below zero. With two holders the first
    // release goes from 2 to 1 and changes nothing; the second restores the target.
    if (holders_ <= 0 || --holders_ > 0) return;
    if (elevation_) {
        elevation_->Restore();
        elevation_.reset();
    }
    if (wasActivated_) {
        if (RewardTarget* target = target_.get()) target->gameObject()->SetActive(false);
        wasActivated_ = false;
    }
}

// Of the candidates that support the id, are on screen and do not lie above the view, the topmost
// wins. When neither of two is above the other the earlier one stays, and with no candidate the
// result is null.
RewardTarget* RewardTargets::Find(const Engine::Transform* view, const std::string& itemId) const {
    RewardTarget* chosen = nullptr;
    for (RewardTarget* candidate : FindRewardTargets(true)) {
        if (!candidate->SupportsId(itemId) || !OnScreen(*candidate) ||
            CanvasHelper::IsAbove(candidate->transform(), view))
            continue;
        if (chosen == nullptr || CanvasHelper::IsAbove(candidate->transform(), chosen->transform()))
            chosen = candidate;
    }
    return chosen;
}

std::shared_ptr<RewardTargetClaim> RewardTargets::Claim(RewardTarget* target, Engine::Transform* host,
                                                        int hostSiblingIndex) {
    // Drops claims whose target is gone, walking backwards. std::next(it).base() is the forward
    // iterator to the current element, and erase returns the one after it: with A, dead, C the
    // result is C, and the reverse iterator made from that refers to A.
    for (auto it = claims_.rbegin(); it != claims_.rend();) {
        if ((*it)->Target() == nullptr)
            it = std::make_reverse_iterator(claims_.erase(std::next(it).base()));
        else
            ++it;
    }
    std::shared_ptr<RewardTargetClaim> claim;
    // Sharing one claim per target keeps a second caller from elevating a target that has already
    // been moved, which would record the host as its original place.
    for (const auto& existing : claims_) {
        if (existing->Target() == target) {
            claim = existing;
            break;
        }
    }
    if (!claim) claim = claims_.emplace_back(std::make_shared<RewardTargetClaim>(target));
    // Each Claim call adds a holder, so each needs its own Release.
    claim->Hold(host, hostSiblingIndex);
    return claim;
}

} // namespace KorvaneModules::Rewards
