#pragma once

#include "economy/items/reward_targets/RewardTarget.h"
#include "platform/engine/core/Forward.h"
#include "platform/engine/core/Ref.h"
#include "platform/engine/math/Vector2.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace KorvaneModules::Rewards {

// A target lifted out of its place (into a view drawn above it), restorable.
class ElevatedTarget {
public:
    explicit ElevatedTarget(Engine::Transform* target);
    // Leaves a placeholder of the target's size when its parent lays out its children.
    void MoveTo(Engine::Transform* host, int hostSiblingIndex);
    void Restore();
    Engine::GameObject* Target() const;

private:
    Engine::Ref<Engine::Transform> target_;
    Engine::Ref<Engine::Transform> originalParent_;
    int siblingIndex_ = 0;
    int originalLayer_ = 0;
    float originalLocalZ_ = 0.0f;
    Engine::Ref<Engine::GameObject> placeholder_;
    // A target stretched over part of its parent is pinned to its size while lifted (under the
    // host the same anchors would stretch it over the host); its own rect comes back on restore.
    struct Stretch {
        Engine::Vector2 anchorMin, anchorMax, sizeDelta, anchoredPosition;
    };
    std::optional<Stretch> stretch_;
};

// One target claimed by flights: the first holder switches it on and lifts it, the last one undoes.
class RewardTargetClaim {
public:
    explicit RewardTargetClaim(RewardTarget* target) : target_(target) {}
    RewardTarget* Target() const { return target_.get(); }
    void Hold(Engine::Transform* host, int hostSiblingIndex);
    void Release();
    int Holders() const { return holders_; }

private:
    Engine::Ref<RewardTarget> target_;
    int holders_ = 0;
    bool wasActivated_ = false;
    std::unique_ptr<ElevatedTarget> elevation_;
};

// Finds which counter a flight goes to, and claims it.
class RewardTargets {
public:
    // The highest-drawn target on screen that supports the id and is not drawn above the view.
    RewardTarget* Find(const Engine::Transform* view, const std::string& itemId) const;
    std::shared_ptr<RewardTargetClaim> Claim(RewardTarget* target, Engine::Transform* host,
                                             int hostSiblingIndex);
    std::size_t ClaimCount() const { return claims_.size(); }

private:
    std::vector<std::shared_ptr<RewardTargetClaim>> claims_;
};

} // namespace KorvaneModules::Rewards
