#pragma once

#include "boot/canvas_view_presentation/CanvasView.h"
#include "boot/canvas_view_presentation/CanvasViewInterfaces.h"
#include "core/fibers/Fiber.h"
#include "platform/engine/core/GameObject.h"

#include <memory>
#include <string>

namespace CanvasViewTests {

using namespace KorvaneModules::CanvasViewPresentation;

// A screen view with every option the presenter reads.
class TestView : public CanvasView, public ISortedCanvasView, public IFullScreenView {
public:
    TestView() = default;
    TestView(const TestView&) = default;
    CanvasViewSortOrder SortOrder() const override { return sortOrder; }
    bool HideViewsBelow() const override { return hideViewsBelow; }

    CanvasViewSortOrder sortOrder = CanvasViewSortOrder::Default;
    bool hideViewsBelow = false;
};

// A view that only names its OnTop wish.
class PlainCanvasView : public CanvasView {
public:
    PlainCanvasView() = default;
    PlainCanvasView(const PlainCanvasView&) = default;
};

// Entry and exit animations of a fixed number of frames each, counting their runs.
class TestRevealAnimator : public Engine::ScriptBehaviour, public IViewRevealAnimator {
public:
    TestRevealAnimator() = default;
    TestRevealAnimator(const TestRevealAnimator&) = default;
    Fibers::Routine AnimateIn() override { return Frames(&animateInRuns); }
    Fibers::Routine AnimateOut() override { return Frames(&animateOutRuns); }

    int frames = 2;
    int animateInRuns = 0;
    int animateOutRuns = 0;

private:
    Fibers::Routine Frames(int* runs) {
        ++*runs;
        for (int i = 0; i < frames; ++i)
            co_yield nullptr;
    }
};

template <class T = TestView> std::shared_ptr<T> MakeView(const std::string& name) {
    return CanvasView::Shared(Engine::GameObject::Create(name)->AddComponent<T>());
}

} // namespace CanvasViewTests
