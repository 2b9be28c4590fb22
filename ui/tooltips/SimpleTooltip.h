#pragma once

#include "base/reflection/Forward.h"
#include "boot/component_lifecycle/ComponentLifecycleHandler.h"
#include "boot/component_lifecycle/LifecycleBroadcasting.h"
#include "core/di/SystemComposition.h"
#include "core/fibers/Fiber.h"
#include "platform/engine/core/Forward.h"
#include "platform/engine/core/Ref.h"
#include "platform/engine/core/Signal.h"
#include "platform/engine/math/AnimationCurve.h"
#include "platform/engine/math/Vector2.h"
#include "platform/engine/ui/RectTransform.h"

#include <memory>

namespace KorvaneModules::CameraStacking {
class ICameraStack;
}

namespace Client::Tooltips {

class SimpleTooltipWidget;
using TooltipEvent = Engine::Signal<SimpleTooltipWidget*>;

class ISimpleTooltipWidget {
public:
    virtual ~ISimpleTooltipWidget() = default;
    virtual TooltipEvent& Shown() = 0;
    virtual Engine::UI::RectTransform* ContentRoot() const = 0;
    virtual void SetCanShow(bool canShow) = 0;
    virtual void Show() = 0;
    virtual void Hide() = 0;
};

// A panel its owner fills that scales in and out, closes on the next press anywhere, nudges
// itself once to lie on screen, and opens only when the game's one tooltip handler grants it.
class SimpleTooltipWidget final : public KorvaneModules::ComponentLifecycle::ComponentLifecycleBroadcaster,
                                  public ISimpleTooltipWidget {
public:
    static constexpr const char* NotInitializedError = "SimpleTooltipWidget was not initialized correctly";

    SimpleTooltipWidget() = default;
    SimpleTooltipWidget(const SimpleTooltipWidget& other);

    // Template settings.
    Engine::Ref<Engine::Transform> activablePivot;
    Engine::Ref<Engine::Transform> scalePivot;
    Engine::AnimationCurve scaleCurveIn;
    Engine::AnimationCurve scaleCurveOut;
    Engine::Ref<Engine::UI::RectTransform> contentRoot;
    float baseVisibilityOffsetValue = 50.0f;
    bool shouldAutoCloseWithInput = true;

    void Initialize(std::shared_ptr<KorvaneModules::CameraStacking::ICameraStack> cameraStack);
    void Show() override;
    void Hide() override;
    void Reset();
    void SetCanShow(bool canShow) override { canShow_ = canShow; }
    Engine::UI::RectTransform* ContentRoot() const override { return contentRoot.get(); }
    bool IsOpen() const { return tooltipOpen_; }

    TooltipEvent& Shown() override { return shown_; }
    TooltipEvent& Hidden() { return hidden_; }
    TooltipEvent& ResetInvoked() { return resetInvoked_; }
    TooltipEvent& ShowInvoked() { return showInvoked_; }
    // Raised when a granted open finds no content and shows nothing: the grant goes back.
    TooltipEvent& OpenedEmpty() { return openedEmpty_; }

protected:
    void Update() override;
    void OnDestroy() override;

private:
    Fibers::Routine OpenRoutine();
    Fibers::Routine CloseRoutine();
    Fibers::Routine CurveScale(Engine::AnimationCurve curve);
    // The number of corners on screen; adds the corrections of the others to the offset.
    int CountCornersOnScreen();
    void SetPivotActive(bool active);

    std::shared_ptr<KorvaneModules::CameraStacking::ICameraStack> cameraStack_;
    Engine::Ref<Engine::UI::RectTransform> scalePivotRectTransform_;
    std::unique_ptr<Fibers::Fiber> openFiber_ = std::make_unique<Fibers::Fiber>(Fibers::FiberBucket::Manual);
    std::unique_ptr<Fibers::Fiber> closeFiber_ = std::make_unique<Fibers::Fiber>(Fibers::FiberBucket::Manual);
    bool tooltipOpen_ = false;
    bool positionCalculated_ = false;
    Engine::Vector2 visibilityOffset_;
    bool canShow_ = false;
    TooltipEvent shown_, hidden_, resetInvoked_, showInvoked_, openedEmpty_;
};

// One tooltip at a time. The grant belongs to the widget that got it: only that widget's hiding,
// reset, destruction or empty open gives it back.
class SimpleTooltipHandler final
    : public KorvaneModules::ComponentLifecycle::ComponentLifecycleHandler<SimpleTooltipWidget> {
public:
    explicit SimpleTooltipHandler(std::shared_ptr<KorvaneModules::CameraStacking::ICameraStack> cameraStack);
    void InitializeComponent(SimpleTooltipWidget* widget) override;
    void TeardownComponent(SimpleTooltipWidget* widget) override;
    bool IsThereActiveTooltip() const { return activeTooltip_ != nullptr; }

private:
    struct Subscriptions {
        SimpleTooltipWidget* widget;
        Engine::Subscription showInvoked, hidden, resetInvoked, openedEmpty;
    };
    void Release(SimpleTooltipWidget* widget);

    std::shared_ptr<KorvaneModules::CameraStacking::ICameraStack> cameraStack_;
    SimpleTooltipWidget* activeTooltip_ = nullptr;
    std::vector<Subscriptions> subscriptions_;
};

// Built by the container with the camera stack; holds the game's one tooltip handler.
class SimpleTooltipSystem final : public KorvaneModules::SystemComposition::ISystemComposer {
public:
    explicit SimpleTooltipSystem(std::shared_ptr<KorvaneModules::CameraStacking::ICameraStack> cameraStack)
        : handler_(std::make_unique<SimpleTooltipHandler>(std::move(cameraStack))) {}

private:
    std::unique_ptr<SimpleTooltipHandler> handler_;
};

void RegisterSimpleTooltipTypes(KorvaneModules::ReflectionUtilities::TypeRegistry& registry);

} // namespace Client::Tooltips
