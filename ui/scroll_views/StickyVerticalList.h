#pragma once

#include "core/fibers/Fiber.h"
#include "platform/engine/core/Component.h"
#include "platform/engine/core/Forward.h"
#include "platform/engine/core/Ref.h"
#include "platform/engine/core/Signal.h"
#include "platform/engine/math/Vector3.h"
#include "platform/engine/ui/Forward.h"
#include "platform/engine/ui/RectTransform.h"

namespace KorvaneModules::KorvaneUI {

// A row a sticky list can pin.
class IStickyListEntry {
public:
    virtual ~IStickyListEntry() = default;
    virtual Engine::GameObject* EntryGameObject() const = 0;
    // A copy of a row made from a template is built anew, blank: the row puts what it shows on it.
    virtual void ShowOnCopy(Engine::GameObject& /*copy*/) const {}
};

// A vertical scroll list that keeps the local player's (or team's) row in sight: while the real row
// is scrolled out below the viewport a copy of it shows at the bottom edge, while it is out above, a
// copy at the top edge. Derived lists add their rows, then call InitializeStickyValues.
class StickyVerticalList : public Engine::ScriptBehaviour {
public:
    StickyVerticalList() = default;
    // What a template sets is copied; the pin belongs to the list it was made for.
    StickyVerticalList(const StickyVerticalList& other);

    Engine::Ref<Engine::UI::ScrollRect> scrollRect;
    bool shouldStickToBottom = true;
    float bottomOffset = 0;
    bool shouldStickToTop = true;
    float topOffset = 0;
    Engine::Ref<Engine::Transform> bottomStickyContainer;
    Engine::Ref<Engine::Transform> topStickyContainer;

    // Pins `entry` (or nothing): copies it into both containers, listens to the scroll and
    // evaluates one frame later, once the frame's layout has placed the rows.
    void InitializeStickyValues(IStickyListEntry* entry);
    // Destroys the copies in both containers, bottom first.
    void CleanPreviousStickyElements();
    // What a scroll change runs: which copy the row's place asks for.
    void EvaluateSticky();

    bool IsBottomStickyShown() const;
    bool IsTopStickyShown() const;
    bool IsPinning() const { return static_cast<bool>(stickyRect); }
    bool IsListeningToScroll() const { return static_cast<bool>(scrolled); }

protected:
    // The creation step: both containers hidden.
    void Awake() override { HideStickyElements(); }
    // Back in sight (a tab switch): the pin is evaluated again a frame later.
    void OnEnable() override;
    // A window that moved or changed size without a scroll (a view's canvas takes the screen's size
    // at its first draw, after the list was filled) is evaluated again.
    void LateUpdate() override;
    void OnDestroy() override;

    void HideStickyElements();

private:
    void StartDeferredEvaluation();
    Fibers::Routine EvaluateNextFrame();

    Engine::Ref<Engine::UI::RectTransform> stickyRect;
    // Reused by every evaluation, which runs on each scroll step.
    Engine::Vector3 stickyCorners[4];
    Engine::Vector3 viewportCorners[4];
    // The window's bottom and top at the last evaluation, once there was one.
    bool evaluated_ = false;
    float evaluatedViewBottom_ = 0, evaluatedViewTop_ = 0;
    Fibers::Fiber initScrollFiber{Fibers::FiberBucket::Update};
    Engine::Subscription scrolled;
};

} // namespace KorvaneModules::KorvaneUI
