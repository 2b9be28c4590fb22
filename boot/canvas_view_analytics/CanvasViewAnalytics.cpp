/*
 * Turns a presenter's shown and hidden signals into analytics events that carry the view's cleaned
 * name. The composer holds the presenter and owns the listener, whose two subscriptions do the
 * work from construction on. Each signal builds a new event and passes it to the analytics
 * service, and the event supplies its parameters when asked.
 */
#include "boot/canvas_view_analytics/CanvasViewAnalytics.h"

#include "base/reflection/TypeRegistry.h"
#include "foundation/view_framework/IView.h"
#include "foundation/view_framework/IViewPresenter.h"
#include "platform/engine/core/GameObject.h"

namespace KorvaneModules::CanvasViewAnalytics {

namespace {

// A null view or a view without an object yields an empty name, so the event is still sent.
std::string ViewName(const ViewFramework::IView* view) {
    const Engine::GameObject* viewObject = view != nullptr ? view->ViewGameObject() : nullptr;
    return CanvasViewPresentationAnalytics::CleanViewName(viewObject != nullptr ? viewObject->name()
                                                                                : std::string());
}

} // namespace

// Inside the event classes, ViewName means the member, which hides the free function of the same
// name above.
std::vector<KorvaneAnalytics::EventParameter> ViewShownEvent::Parameters() const {
    return {{"ViewName", JSON::Value(ViewName.paramValue), true}};
}

std::vector<KorvaneAnalytics::EventParameter> ViewClosedEvent::Parameters() const {
    return {{"ViewName", JSON::Value(ViewName.paramValue), true}};
}

// The handlers capture this, so the listener must stay at one address while subscribed; the
// composer holds it by unique_ptr. analytics_ is declared before the subscriptions, so it is set
// before a handler can run.
CanvasViewPresentationAnalytics::CanvasViewPresentationAnalytics(
    CanvasViewPresentation::IViewPresenter& viewPresenter, std::shared_ptr<Analytics::IAnalytics> analytics)
    : analytics_(std::move(analytics)),
      shown_(viewPresenter.ViewShown().Subscribe([this](ViewFramework::IView* view) {
          analytics_->LogEvent(std::make_shared<ViewShownEvent>(ViewName(view)));
      })),
      hidden_(viewPresenter.ViewHidden().Subscribe([this](ViewFramework::IView* view) {
          analytics_->LogEvent(std::make_shared<ViewClosedEvent>(ViewName(view)));
      })) {}

std::string CanvasViewPresentationAnalytics::CleanViewName(std::string name) {
    static constexpr std::string_view Clone = "(Clone)";
    // Searches again from the erased position, which also catches adjacent repeats:
    // "Panel(Clone)(Clone) " becomes "Panel ", and the trim below leaves "Panel".
    for (auto at = name.find(Clone); at != std::string::npos; at = name.find(Clone, at))
        name.erase(at, Clone.size());
    constexpr const char* WhiteSpace = " \t\n\r\f\v";
    const auto first = name.find_first_not_of(WhiteSpace);
    // A name that is empty or all white space ends here, before npos could enter the length
    // arithmetic.
    if (first == std::string::npos) return {};
    return name.substr(first, name.find_last_not_of(WhiteSpace) - first + 1);
}

// The listener is built from the member, since the parameter has been moved from by then; this
// relies on viewPresenter_ being declared first. The presenter must not be null.
CanvasViewAnalyticsSystemComposer::CanvasViewAnalyticsSystemComposer(
    std::shared_ptr<CanvasViewPresentation::IViewPresenter> viewPresenter,
    std::shared_ptr<Analytics::IAnalytics> analytics)
    : viewPresenter_(std::move(viewPresenter)),
      listener_(std::make_unique<CanvasViewPresentationAnalytics>(*viewPresenter_, std::move(analytics))) {}

// The parameter names are listed in the same order as the constructor's arguments.
void RegisterCanvasViewAnalyticsTypes(ReflectionUtilities::TypeRegistry& registry) {
    auto package = registry.Assembly("com.zarozudidado.canvasviewanalytics");
    package
        .Class<CanvasViewAnalyticsSystemComposer>(
            "KorvaneModules.CanvasViewAnalytics.CanvasViewAnalyticsSystemComposer")
        .Implements<SystemComposition::ISystemComposer>()
        .Constructor<std::shared_ptr<CanvasViewPresentation::IViewPresenter>,
                     std::shared_ptr<Analytics::IAnalytics>>({.Parameters = {"viewPresenter", "analytics"}});
}

} // namespace KorvaneModules::CanvasViewAnalytics
