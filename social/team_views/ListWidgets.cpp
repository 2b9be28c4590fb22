/*
 * Implements the list and grid widgets that the controllers in the header drive, plus two small
 * helpers its templates call. Rebuilding a list empties the container, adds the given transforms
 * in order and forces a layout pass. Scrolling to the bottom is a short hold spread over Update
 * calls, because new entries change the content's height after the jump. The hold's flag and timer
 * are shared by JumpToBottom, Update and IsAtBottom.
 */
#include "social/team_views/ListWidgets.h"

#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/Object.h"
#include "platform/engine/core/Transform.h"
#include "platform/engine/loop/Time.h"
#include "platform/engine/ui/Layout.h"
#include "platform/engine/ui/RectTransform.h"
#include "platform/engine/ui/ScrollRect.h"

namespace KorvaneModules::Teams {

namespace {

// Sets the object first, then goes down through its children, so nested parts of an entry get the
// same layer as its root.
void SetLayerRecursively(Engine::GameObject& object, int layer) {
    object.SetLayer(layer);
    Engine::Transform* transform = object.transform();
    for (int i = 0; i < transform->childCount(); ++i)
        SetLayerRecursively(*transform->GetChild(i)->gameObject(), layer);
}

} // namespace

// Kept out of the header so that the entry template can call it without the GameObject and Object
// headers.
void DestroyEntryObject(Engine::Component& entry) {
    if (Engine::GameObject* object = entry.gameObject()) Engine::Object::Destroy(object);
}

void UnparentTransform(Engine::Transform* transform) {
    // Null is accepted, so a widget without a transform needs no check by the caller.
    if (transform) transform->SetParent(nullptr, false);
}

bool TeamListWidget::IsMoving() const {
    const Engine::UI::ScrollRect* scroll = scrollRect.get();
    // Uses the length of the velocity, so movement in either direction counts. A speed of exactly
    // 0.05 is still at rest, and so is a list without a scroll rect.
    return scroll != nullptr && scroll->velocity().magnitude() > 0.05f;
}

namespace {

// A column shorter than its viewport stays at the top: its bottom is in view already, and moving
// its low edge to the viewport's would leave it out of view while the layout settles.
bool Overflows(Engine::UI::ScrollRect& scroll) {
    // With a content height of 800 and a viewport of 600 the list overflows; at 600 and 600 it
    // does not. A missing content or viewport also gives false.
    const Engine::UI::RectTransform* content = scroll.content();
    const Engine::UI::RectTransform* viewport = scroll.viewport();
    // A viewport not laid out yet has no height: nothing to scroll in.
    return content && viewport && viewport->rect().height > 0 &&
           content->rect().height > viewport->rect().height;
}

} // namespace

void TeamListWidget::JumpToBottom() {
    // A call during a running hold is ignored, so repeated calls do not extend it: one made 0.3 s
    // into a 0.5 s hold leaves the end where it was.
    if (moveToBottom_) return;
    if (Engine::UI::ScrollRect* scroll = scrollRect.get(); scroll && Overflows(*scroll))
        scroll->SetNormalizedPosition({0, 0});
    // The hold starts even when nothing overflows yet, since the new entries may outgrow the
    // viewport once they are laid out.
    moveToBottomTimer_ = 0;
    moveToBottom_ = true;
}

void TeamListWidget::Update() {
    if (!moveToBottom_) return;
    Engine::UI::ScrollRect* scroll = scrollRect.get();
    // Held at the bottom while the layout of new entries settles.
    if (moveToBottomTimer_ < maxDurationMovingToBottom) {
        moveToBottomTimer_ += Engine::Time::deltaTime();
        // The division is sound because this branch needs a timer below the duration, and the
        // timer starts at 0, so the duration is above 0. The clamp covers the last frame, which
        // can step past the end.
        const float t = std::clamp(moveToBottomTimer_ / maxDurationMovingToBottom, 0.0f, 1.0f);
        if (scroll && Overflows(*scroll)) {
            const float y = scroll->verticalNormalizedPosition();
            // Moves a share t of the remaining way to 0. At 0.25 s of 0.5 s, t is 0.5 and a
            // position of 0.4 becomes 0.2. The position is read anew each frame, so shifts caused
            // by the layout are corrected too.
            scroll->SetNormalizedPosition({0, y + (0 - y) * t});
        }
    } else {
        if (scroll && Overflows(*scroll)) scroll->SetNormalizedPosition({0, 0});
        moveToBottom_ = false;
    }
}

void TeamListWidget::JumpToTarget(Engine::Vector2 target) {
    if (Engine::UI::ScrollRect* scroll = scrollRect.get()) scroll->SetNormalizedPosition(target);
}

bool TeamListWidget::IsAtBottom() const {
    if (moveToBottom_) return true;
    const Engine::UI::ScrollRect* scroll = scrollRect.get();
    // The tolerance accepts small leftovers: 0.008 counts as the bottom, 0.02 does not.
    return scroll != nullptr && scroll->verticalNormalizedPosition() <= 0.01f;
}

void TeamListWidget::ShowLoadingGraphics() {
    if (Engine::GameObject* pivot = loadingPivot.get()) pivot->SetActive(true);
}

void TeamListWidget::HideLoadingGraphics() {
    if (Engine::GameObject* pivot = loadingPivot.get()) pivot->SetActive(false);
}

void TeamListWidget::ShowNoEntriesPivot() {
    if (Engine::GameObject* pivot = noEntriesPivot.get()) pivot->SetActive(true);
}

void TeamListWidget::HideNoEntriesPivot() {
    if (Engine::GameObject* pivot = noEntriesPivot.get()) pivot->SetActive(false);
}

bool TeamListWidget::HasAnyEntries() const {
    const Engine::UI::RectTransform* group = verticalGroup.get();
    return group != nullptr && group->transform()->childCount() > 0;
}

void TeamListWidget::RecreateList(const std::vector<Engine::Transform*>& elements) {
    Engine::UI::RectTransform* group = verticalGroup.get();
    if (group == nullptr) return;
    Engine::Transform* container = group->transform();
    // The controller detached the entries it keeps: what is left (template placeholders) goes.
    for (int i = container->childCount() - 1; i >= 0; --i) {
        // Goes from the last child to the first because detaching a child shortens the container
        // and would shift the indices still to be visited.
        Engine::Transform* child = container->GetChild(i);
        child->SetParent(nullptr, false);
        Engine::Object::Destroy(child->gameObject());
    }
    for (Engine::Transform* element : elements) {
        if (element == nullptr) continue;
        element->SetParent(container, false);
        // Clears the offset and scale an entry may bring from its prefab or former parent.
        element->SetLocalPosition(Engine::Vector3(0, 0, 0));
        element->SetLocalScale(Engine::Vector3(1, 1, 1));
        SetLayerRecursively(*element->gameObject(), group->gameObject()->layer());
    }
    if (Engine::UI::RectTransform* root = groupRecalculationRoot.get())
        Engine::UI::LayoutRebuilder::ForceRebuildLayoutImmediate(root);
}

void TeamGridWidget::DestroyAllContent() {
    Engine::UI::GridLayoutGroup* group = gridGroup.get();
    if (group == nullptr) return;
    Engine::Transform* container = group->transform();
    for (int i = container->childCount() - 1; i >= 0; --i) {
        Engine::Transform* child = container->GetChild(i);
        if (child == nullptr) continue;
        // Off the grid at once, so the new elements are its only children this frame.
        child->SetParent(nullptr, false);
        Engine::Object::Destroy(child->gameObject());
    }
}

void TeamGridWidget::RecreateList(const std::vector<Engine::Transform*>& elements) {
    // An element that is still a child of the grid would be destroyed here, so callers must pass
    // elements that are outside it.
    DestroyAllContent();
    Engine::UI::GridLayoutGroup* group = gridGroup.get();
    if (group == nullptr) return;
    Engine::Transform* container = group->transform();
    for (Engine::Transform* element : elements) {
        if (element == nullptr) continue;
        element->SetParent(container, false);
        element->SetLocalPosition(Engine::Vector3(0, 0, 0));
        element->SetLocalScale(Engine::Vector3(1, 1, 1));
        SetLayerRecursively(*element->gameObject(), group->gameObject()->layer());
    }
}

} // namespace KorvaneModules::Teams
