#pragma once

#include "base/reflection/Forward.h"
#include "core/analytics/IAnalytics.h"
#include "core/di/SystemComposition.h"
#include "platform/engine/core/Signal.h"

#include <memory>
#include <string>

namespace KorvaneModules::CanvasViewPresentation {
class IViewPresenter;
}

namespace KorvaneModules::CanvasViewAnalytics {

// "viewShown", category "UI": "This event is sent whenever a IView is shown."
class ViewShownEvent final : public KorvaneAnalytics::AnalyticsEvent {
public:
    static constexpr const char* Name = "viewShown";
    static constexpr const char* Category = "UI";
    std::string EventCategory() const override { return Category; }
    explicit ViewShownEvent(std::string viewName) : ViewName(std::move(viewName)) {}
    std::string EventName() const override { return Name; }
    std::vector<KorvaneAnalytics::EventParameter> Parameters() const override;

    // "The name of the view that was shown."
    KorvaneAnalytics::RequiredParam<std::string> ViewName;
};

// "viewClosed", category "UI": "This event is sent whenever a IView is closed."
class ViewClosedEvent final : public KorvaneAnalytics::AnalyticsEvent {
public:
    static constexpr const char* Name = "viewClosed";
    static constexpr const char* Category = "UI";
    std::string EventCategory() const override { return Category; }
    explicit ViewClosedEvent(std::string viewName) : ViewName(std::move(viewName)) {}
    std::string EventName() const override { return Name; }
    std::vector<KorvaneAnalytics::EventParameter> Parameters() const override;

    // "The name of the view that was closed."
    KorvaneAnalytics::RequiredParam<std::string> ViewName;
};

// Reports every view the presenter shows or hides.
class CanvasViewPresentationAnalytics {
public:
    CanvasViewPresentationAnalytics(CanvasViewPresentation::IViewPresenter& viewPresenter,
                                    std::shared_ptr<Analytics::IAnalytics> analytics);

    // The object's name without the "(Clone)" of a template's copy, trimmed.
    static std::string CleanViewName(std::string name);

private:
    std::shared_ptr<Analytics::IAnalytics> analytics_;
    Engine::Subscription shown_;
    Engine::Subscription hidden_;
};

class CanvasViewAnalyticsSystemComposer final : public SystemComposition::ISystemComposer {
public:
    CanvasViewAnalyticsSystemComposer(std::shared_ptr<CanvasViewPresentation::IViewPresenter> viewPresenter,
                                      std::shared_ptr<Analytics::IAnalytics> analytics);

private:
    // The presenter lives for the run; holding it keeps the listener's subscriptions valid.
    std::shared_ptr<CanvasViewPresentation::IViewPresenter> viewPresenter_;
    std::unique_ptr<CanvasViewPresentationAnalytics> listener_;
};

void RegisterCanvasViewAnalyticsTypes(ReflectionUtilities::TypeRegistry& registry);

} // namespace KorvaneModules::CanvasViewAnalytics
