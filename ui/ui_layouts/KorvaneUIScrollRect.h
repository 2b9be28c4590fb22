#pragma once

#include "platform/engine/core/Signal.h"
#include "platform/engine/math/Vector2.h"
#include "platform/engine/ui/ScrollRect.h"

#include <cstdint>
#include <functional>

namespace Code::Modules::Client::UILayouts {

enum class PrimaryDirection : std::int32_t { Undecided = 0, Vertical = 1, Horizontal = 2 };

// A component above a scroll view that takes its horizontal drags (a pager around a list).
class IHorizontalScrollOverride {
public:
    virtual ~IHorizontalScrollOverride() = default;
    virtual Engine::UI::ScrollRect* ScrollRect() const = 0;
    virtual void OnDragStart() = 0;
    virtual void OnDragUpdated() = 0;
    virtual void OnDragEnd() = 0;
};

// A scroll view that locks each drag to the axis its first movement takes, and hands horizontal
// drags to an enclosing override when there is one.
class KorvaneUIScrollRect final : public Engine::UI::ScrollRect {
public:
    KorvaneUIScrollRect() = default;

    void SetScrollPosition(Engine::Vector2 position);
    PrimaryDirection Direction() const { return primaryDirection_; }

    // Raised after each layout of the view.
    [[nodiscard]] Engine::Subscription SubscribeLayoutComplete(std::function<void()> handler) {
        return onLayoutComplete_.Subscribe(std::move(handler));
    }
    void LayoutComplete() override;

    void OnBeginDrag(Engine::UI::PointerEventData& eventData) override;
    void OnDrag(Engine::UI::PointerEventData& eventData) override;
    void OnEndDrag(Engine::UI::PointerEventData& eventData) override;

private:
    IHorizontalScrollOverride* FindOverride() const;

    Engine::Signal<> onLayoutComplete_;
    // Looked up after each layout and again when a drag begins, so a drag never holds an override
    // that was destroyed since the last layout.
    IHorizontalScrollOverride* overrideHorizontalScroll_ = nullptr;
    Engine::Vector2 startDragPosition_;
    PrimaryDirection primaryDirection_ = PrimaryDirection::Undecided;
};

} // namespace Code::Modules::Client::UILayouts
