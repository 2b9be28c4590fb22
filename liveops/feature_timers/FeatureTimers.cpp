/*
 * Counts down the time left of features in text labels. The registry maps a feature type to its
 * timer; the lifecycle handler looks up that timer when a widget is created and hands it over.
 * From then on each widget update subtracts the elapsed time from a cached answer, and the timer,
 * which reads the feature manager, is asked again only once that count runs out.
 */
#include "liveops/feature_timers/FeatureTimers.h"

#include "base/reflection/AssemblyFilter.h"
#include "base/reflection/TypeRegistry.h"
#include "core/localization/L.h"
#include "platform/engine/core/ComponentTypes.h"
#include "platform/engine/ui/Text.h"
#include "platform/system/Exceptions.h"
#include "platform/system/TimeSpan.h"
#include "ui/timers/TimeFormattingUtility.h"

#include <algorithm>

namespace Client::FeatureTimer {

using KorvaneModules::FeatureManager::FeatureHandler;
using KorvaneModules::FeatureManager::IFeatureManager;

std::string FeatureDurationTimer::FeatureType() {
    return featureTypeHandler_ ? featureTypeHandler_->FeatureType() : std::string();
}

std::int32_t FeatureDurationTimer::GetSecondsLeft() {
    // Without a manager the feature counts as over.
    return featureManager_ ? featureManager_->GetStabilizedTimeLeftToFeatureDurationEnd(featureTypeHandler_)
                           : 0;
}

void FeatureTimerRegistry::Register(std::shared_ptr<IFeatureTimer> featureTimer) {
    if (!featureTimer) return;
    // Read before the move, because the error text still needs the type when featureTimer may
    // already be empty.
    const std::string type = featureTimer->FeatureType();
    if (!featureTimers_.emplace(type, std::move(featureTimer)).second)
        throw System::ArgumentException("An item with the same key has already been added. Key: " + type);
}

void FeatureTimerRegistry::Register(FeatureHandler featureTypeHandler) {
    if (!featureTypeHandler) return;
    // The cast selects the IFeatureTimer overload, so the duplicate check applies here too.
    Register(std::static_pointer_cast<IFeatureTimer>(
        std::make_shared<FeatureDurationTimer>(featureManager_, std::move(featureTypeHandler))));
}

std::shared_ptr<IFeatureTimer> FeatureTimerRegistry::GetFeatureTimer(const std::string& featureType) {
    auto found = featureTimers_.find(featureType);
    return found == featureTimers_.end() ? nullptr : found->second;
}

void FeatureTimerWidget::Initialize(std::shared_ptr<IFeatureTimer> timer) {
    featureTimer_ = std::move(timer);
    // A widget without a timer keeps the text it has.
    if (!featureTimer_) return;
    UpdateCache();
    UpdateText();
}

void FeatureTimerWidget::UpdateCache() {
    if (!featureTimer_) return;
    secondsToEnd_ = featureTimer_->GetSecondsLeft();
    // Stored together with the answer, since the elapsed time is measured from this moment.
    cachedAt_ = System::DateTime::UtcNow();
}

std::int64_t FeatureTimerWidget::GetSecondsLeft() {
    // Whole seconds, truncated toward zero.
    const std::int64_t elapsed =
        (System::DateTime::UtcNow() - cachedAt_).Ticks() / System::TimeSpan::TicksPerSecond;
    // With 90 seconds cached and 30.7 seconds elapsed, elapsed is 30 and 60 is returned.
    const std::int64_t left = secondsToEnd_ - elapsed;
    if (left > 0) return left;
    // The count has run out, so the timer is asked again in case the end has moved. While it keeps
    // answering 0 or less, each call asks again and returns 0.
    UpdateCache();
    return std::max<std::int64_t>(secondsToEnd_, 0);
}

void FeatureTimerWidget::UpdateText() {
    if (!featureTimer_) return;
    const std::int64_t seconds = GetSecondsLeft();
    // The initial lastSecondsLeft_ is negative, which GetSecondsLeft never returns, so the first
    // call gets past this check.
    if (seconds == lastSecondsLeft_) return;
    Engine::UI::Text* label = timerText.get();
    const std::string customLabel = featureTimer_->CustomLabel();
    // At 0 seconds a timer with a custom label takes the else branch; one without shows the
    // formatted zero time.
    if (seconds > 0 || customLabel.empty()) {
        if (label != nullptr)
            label->SetText(Code::GameUI::TimeFormattingUtility::GetSignificantShorthandTime(
                System::TimeSpan::FromTicks(seconds * System::TimeSpan::TicksPerSecond)));
        lastSecondsLeft_ = seconds;
    } else {
        if (label != nullptr) label->SetText(::L::Get(customLabel));
        // seconds is 0 here, so the following updates return early until the timer reports time
        // left again.
        lastSecondsLeft_ = 0;
    }
}

void FeatureTimerWidgetLifecycleHandler::InitializeComponent(FeatureTimerWidget* widget) {
    // The lookup happens once, so a timer registered after the widget's creation is not picked up
    // here.
    widget->Initialize(featureTimerRegistry_->GetFeatureTimer(widget->FeatureType()));
    createdTimers_.push_back(widget);
}

void FeatureTimerWidgetLifecycleHandler::TeardownComponent(FeatureTimerWidget* widget) {
    // The list holds plain pointers it does not own, so a widget must leave it at teardown.
    std::erase(createdTimers_, widget);
}

// The handler is built from the featureTimerRegistry member, which therefore has to stay declared
// before widgetLifecycleHandler.
FeatureTimerSystemComposer::FeatureTimerSystemComposer(std::shared_ptr<IFeatureManager> featureManager)
    : featureTimerRegistry(std::make_shared<FeatureTimerRegistry>(std::move(featureManager))),
      widgetLifecycleHandler(std::make_shared<FeatureTimerWidgetLifecycleHandler>(featureTimerRegistry)) {}

void RegisterFeatureTimerTypes(KorvaneModules::ReflectionUtilities::TypeRegistry& registry) {
    auto package = registry.Assembly(KorvaneModules::ReflectionUtilities::GameAssemblySimpleName);
    package.Interface<IFeatureTimerRegistry>("Client.FeatureTimer.IFeatureTimerRegistry");
    package.Interface<IFeatureTimer>("Client.FeatureTimer.IFeatureTimer");
    package.Class<FeatureTimerRegistry>("Client.FeatureTimer.FeatureTimerRegistry")
        .Implements<IFeatureTimerRegistry>();
    package.Class<FeatureTimerSystemComposer>("Client.FeatureTimer.FeatureTimerSystemComposer")
        .Implements<KorvaneModules::SystemComposition::ISystemComposer>()
        .Constructor<std::shared_ptr<IFeatureManager>>({.Parameters = {"featureManager"}})
        .Field("featureTimerRegistry", &FeatureTimerSystemComposer::featureTimerRegistry);
    Engine::ComponentTypes::Register<FeatureTimerWidget>("Client.FeatureTimer.FeatureTimerWidget");
}

} // namespace Client::FeatureTimer
