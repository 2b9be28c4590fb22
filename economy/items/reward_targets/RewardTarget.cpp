/*
 * Decides which item ids a booster button accepts, ranks canvases by depth, and moves transforms.
 * Placement runs along one path: SetWorldPosition converts the point into the parent's space and
 * passes it to SetLocalPosition, which adjusts a rectangle's anchored position before it writes
 * the transform.
 */
#include "economy/items/reward_targets/RewardTarget.h"

#include "economy/items/reward_targets/CanvasHelper.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/Transform.h"
#include "platform/engine/render/Camera.h"
#include "platform/engine/ui/Canvas.h"
#include "platform/engine/ui/RectTransform.h"

namespace KorvaneModules::Rewards {

Engine::Transform* BoosterRewardTarget::CollectPosition() const {
    return transform();
}

bool BoosterRewardTarget::SupportsId(const std::string& itemId) const {
    for (const std::string& booster : boosterItems) {
        // With "Hammer" in the list, "Hammer" and "Hammer_Unlimited" match and "Hammers" does not.
        // An empty list accepts nothing.
        if (itemId == booster || itemId == booster + "_Unlimited") return true;
    }
    return false;
}

float CanvasHelper::GetStackDepth(const Engine::Transform* transform) {
    if (transform == nullptr) return 0.0f;
    const auto* canvas = transform->gameObject()->GetComponentInParent<Engine::UI::Canvas>();
    if (canvas == nullptr) return 0.0f;
    const Engine::UI::Canvas* root = canvas->rootCanvas();
    // Without a root to report, the canvas that was found stands in for it.
    if (root == nullptr) root = canvas;
    if (const Engine::Camera* camera = root->worldCamera()) return camera->depth();
    return static_cast<float>(root->sortingOrder());
}

void RectPlacement::SetLocalPosition(Engine::Transform* transform, float x, float y, float z) {
    if (transform == nullptr) return;
    if (auto* rect = transform->gameObject()->GetComponent<Engine::UI::RectTransform>();
        rect != nullptr && rect->parentRect() != nullptr) {
        // The local position is the anchor point plus the anchored position.
        rect->SetAnchoredPosition(rect->anchoredPosition());
        // Local minus anchored position is the anchor point. With local x 130 and anchored x 30 it
        // is 100, so a target x of 150 gives an anchored x of 50.
        const Engine::Vector3 synced = transform->localPosition();
        const Engine::Vector2 anchored = rect->anchoredPosition();
        rect->SetAnchoredPosition({x - (synced.x - anchored.x), y - (synced.y - anchored.y)});
    }
    // Needed for rectangles too, since the anchored position carries no z.
    transform->SetLocalPosition({x, y, z});
}

void RectPlacement::SetWorldPosition(Engine::Transform* transform, float x, float y, float z) {
    if (transform == nullptr) return;
    const Engine::Transform* parent = transform->parent();
    const Engine::Vector3 local =
        parent != nullptr ? parent->InverseTransformPoint({x, y, z}) : Engine::Vector3{x, y, z};
    SetLocalPosition(transform, local.x, local.y, local.z);
}

} // namespace KorvaneModules::Rewards
