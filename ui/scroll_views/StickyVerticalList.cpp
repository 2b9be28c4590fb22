/*
 * Compares the world corners of one pinned row with those of the viewport and shows one of two
 * prepared copies, or neither. InitializeStickyValues replaces the scroll subscription, builds the
 * copies and starts a fiber for the first comparison. After that, scroll changes lead to
 * EvaluateSticky directly, and LateUpdate calls it when the viewport itself has moved. LateUpdate
 * stays idle until an evaluation has recorded the viewport's edges.
 */
#include "ui/scroll_views/StickyVerticalList.h"

#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/Object.h"
#include "platform/engine/core/Transform.h"
#include "platform/engine/ui/Layout.h"
#include "platform/engine/ui/RectTransform.h"
#include "platform/engine/ui/ScrollRect.h"

#include <cmath>

namespace KorvaneModules::KorvaneUI {

namespace {

void DestroyChildren(Engine::Transform* container) {
    if (container == nullptr) return;
    // Runs from the last child down, because each pass takes a child out of the container and
    // would shift the indices still to come.
    for (int i = container->childCount() - 1; i >= 0; --i) {
        Engine::GameObject* child = container->GetChild(i)->gameObject();
        // Out of the container at once: the next copy is placed in the same frame.
        child->transform()->SetParent(nullptr, false);
        Engine::Object::DestroyImmediate(child);
    }
}

void SetLayerRecursively(Engine::GameObject& object, int layer) {
    object.SetLayer(layer);
    Engine::Transform* t = object.transform();
    for (int i = 0; i < t->childCount(); ++i)
        SetLayerRecursively(*t->GetChild(i)->gameObject(), layer);
}

void SetShown(const Engine::Ref<Engine::Transform>& container, bool shown) {
    if (container) container->gameObject()->SetActive(shown);
}

} // namespace

StickyVerticalList::StickyVerticalList(const StickyVerticalList& other)
    : ScriptBehaviour(other), scrollRect(other.scrollRect), shouldStickToBottom(other.shouldStickToBottom),
      bottomOffset(other.bottomOffset), shouldStickToTop(other.shouldStickToTop), topOffset(other.topOffset),
      bottomStickyContainer(other.bottomStickyContainer), topStickyContainer(other.topStickyContainer) {}

void StickyVerticalList::InitializeStickyValues(IStickyListEntry* entry) {
    // The old subscription goes first, so a repeated call does not leave two listeners and a null
    // entry leaves none.
    scrolled.Reset();
    evaluated_ = false;
    Engine::GameObject* row = entry != nullptr ? entry->EntryGameObject() : nullptr;
    if (row == nullptr) {
        // A fiber still waiting from an earlier call finds this empty in EvaluateSticky and does
        // nothing. The old copies stay in their hidden containers until the next call with a row.
        stickyRect = nullptr;
        HideStickyElements();
        return;
    }
    stickyRect = Engine::UI::RectTransform::Of(row);
    if (scrollRect)
        scrolled = scrollRect->onValueChanged().AddListener([this](Engine::Vector2) { EvaluateSticky(); });

    CleanPreviousStickyElements();
    // The row's height is read right after this, so the layout has to be settled now and not at
    // the end of the frame.
    if (scrollRect && scrollRect->content())
        Engine::UI::LayoutRebuilder::ForceRebuildLayoutImmediate(scrollRect->content());
    const float height = stickyRect ? stickyRect->rect().height : 0.0f;
    const auto placeCopy = [&](const Engine::Ref<Engine::Transform>& container, float y) {
        if (!container) return;
        Engine::GameObject* copy = Engine::Object::Instantiate(*row, container.get());
        if (copy == nullptr) return;
        SetLayerRecursively(*copy, gameObject()->layer());
        copy->transform()->SetLocalPosition({0, y, 0});
        if (auto* rect = Engine::UI::RectTransform::Of(copy)) rect->SetAnchoredPosition({0, y});
        entry->ShowOnCopy(*copy);
    };
    if (shouldStickToBottom) placeCopy(bottomStickyContainer, 0);
    // The top copy is lowered by half the row's height: a row 80 units high puts it at y = -40,
    // while the bottom copy stays at 0.
    if (shouldStickToTop) placeCopy(topStickyContainer, -0.5f * height);
    HideStickyElements();
    StartDeferredEvaluation();
}

void StickyVerticalList::CleanPreviousStickyElements() {
    DestroyChildren(bottomStickyContainer.get());
    DestroyChildren(topStickyContainer.get());
}

void StickyVerticalList::EvaluateSticky() {
    if (!stickyRect) return;
    Engine::UI::RectTransform* viewport = scrollRect ? scrollRect->viewport() : nullptr;
    if (viewport == nullptr) return;
    stickyRect->GetWorldCorners(stickyCorners);
    viewport->GetWorldCorners(viewportCorners);
    // Corners run bottom-left, top-left, top-right, bottom-right; y grows upward.
    const float rowBottom = stickyCorners[0].y, rowTop = stickyCorners[1].y;
    const float viewBottom = viewportCorners[0].y, viewTop = viewportCorners[1].y;
    // A positive offset moves the limit into the viewport: with viewBottom 100 and bottomOffset
    // 20, a row whose top is at 115 already counts as below, since 115 < 120.
    const bool below = shouldStickToBottom && rowTop < viewBottom + bottomOffset;
    // The bottom wins if both tests hold, so at most one copy shows.
    const bool above = !below && shouldStickToTop && rowBottom > viewTop - topOffset;
    SetShown(bottomStickyContainer, below);
    SetShown(topStickyContainer, above);
    evaluated_ = true;
    evaluatedViewBottom_ = viewBottom;
    evaluatedViewTop_ = viewTop;
}

void StickyVerticalList::LateUpdate() {
    if (!evaluated_ || !stickyRect || !scrollRect) return;
    Engine::UI::RectTransform* viewport = scrollRect->viewport();
    if (viewport == nullptr) return;
    viewport->GetWorldCorners(viewportCorners);
    constexpr float Moved = 0.5f;
    // The edges are compared with those of the last evaluation, not of the last frame, so a slow
    // drift adds up and still triggers once it passes half a unit.
    if (std::abs(viewportCorners[0].y - evaluatedViewBottom_) > Moved ||
        std::abs(viewportCorners[1].y - evaluatedViewTop_) > Moved)
        EvaluateSticky();
}

bool StickyVerticalList::IsBottomStickyShown() const {
    return bottomStickyContainer && bottomStickyContainer->gameObject()->activeSelf();
}

bool StickyVerticalList::IsTopStickyShown() const {
    return topStickyContainer && topStickyContainer->gameObject()->activeSelf();
}

void StickyVerticalList::OnEnable() {
    if (!stickyRect) return;
    // A copy chosen before the list was disabled would otherwise show during the frame the fiber
    // waits.
    HideStickyElements();
    StartDeferredEvaluation();
}

void StickyVerticalList::OnDestroy() {
    // The routine and the scroll listener both work through this object's pointer, so both end
    // before the object goes.
    initScrollFiber.Terminate();
    scrolled.Reset();
}

void StickyVerticalList::HideStickyElements() {
    SetShown(bottomStickyContainer, false);
    SetShown(topStickyContainer, false);
}

void StickyVerticalList::StartDeferredEvaluation() {
    // Dropping a pending wait first means that several calls in a row lead to one evaluation.
    initScrollFiber.Terminate();
    initScrollFiber.Start(EvaluateNextFrame());
}

Fibers::Routine StickyVerticalList::EvaluateNextFrame() {
    co_yield nullptr;
    EvaluateSticky();
}

} // namespace KorvaneModules::KorvaneUI
