#pragma once

#include "base/reflection/Forward.h"
#include "boot/component_lifecycle/ComponentLifecycleHandler.h"
#include "core/di/SystemComposition.h"
#include "liveops/feature_manager/IFeatureManager.h"
#include "platform/engine/core/Ref.h"
#include "platform/engine/ui/Forward.h"
#include "platform/system/DateTime.h"
#include "ui/canvas_elements/CanvasElements.h"

#include <cstdint>
#include <limits>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace Client::FeatureTimer {

// How long a feature type still runs.
class IFeatureTimer {
public:
    virtual ~IFeatureTimer() = default;
    // The source text shown once the time is up; empty for none.
    virtual std::string CustomLabel() = 0;
    virtual std::string FeatureType() = 0;
    virtual std::int32_t GetSecondsLeft() = 0;
};

// The active instance's time left, as the feature manager's stabilized clock sees it.
class FeatureDurationTimer final : public IFeatureTimer {
public:
    FeatureDurationTimer(std::shared_ptr<KorvaneModules::FeatureManager::IFeatureManager> featureManager,
                         KorvaneModules::FeatureManager::FeatureHandler featureTypeHandler)
        : featureManager_(std::move(featureManager)), featureTypeHandler_(std::move(featureTypeHandler)) {}

    std::string CustomLabel() override { return "Ended"; }
    std::string FeatureType() override;
    std::int32_t GetSecondsLeft() override;

private:
    std::shared_ptr<KorvaneModules::FeatureManager::IFeatureManager> featureManager_;
    KorvaneModules::FeatureManager::FeatureHandler featureTypeHandler_;
};

class IFeatureTimerRegistry {
public:
    virtual ~IFeatureTimerRegistry() = default;
    // A second timer for one feature type throws.
    virtual void Register(std::shared_ptr<IFeatureTimer> featureTimer) = 0;
    // Registers a duration timer for the handler's feature type.
    virtual void Register(KorvaneModules::FeatureManager::FeatureHandler featureTypeHandler) = 0;
    // Null when none is registered.
    virtual std::shared_ptr<IFeatureTimer> GetFeatureTimer(const std::string& featureType) = 0;
};

class FeatureTimerRegistry final : public IFeatureTimerRegistry {
public:
    explicit FeatureTimerRegistry(
        std::shared_ptr<KorvaneModules::FeatureManager::IFeatureManager> featureManager)
        : featureManager_(std::move(featureManager)) {}

    void Register(std::shared_ptr<IFeatureTimer> featureTimer) override;
    void Register(KorvaneModules::FeatureManager::FeatureHandler featureTypeHandler) override;
    std::shared_ptr<IFeatureTimer> GetFeatureTimer(const std::string& featureType) override;

private:
    std::map<std::string, std::shared_ptr<IFeatureTimer>> featureTimers_;
    std::shared_ptr<KorvaneModules::FeatureManager::IFeatureManager> featureManager_;
};

// A countdown label of a feature view. It asks its timer once when it is created and again only
// when its own count reaches zero, and rewrites its label only when the shown seconds change.
class FeatureTimerWidget final : public KorvaneModules::ComponentLifecycle::ComponentLifecycleBroadcaster {
public:
    FeatureTimerWidget() = default;
    FeatureTimerWidget(const FeatureTimerWidget& other)
        : ComponentLifecycleBroadcaster(other), timerText(other.timerText), featureType(other.featureType) {}

    // Template settings.
    Engine::Ref<Engine::UI::Text> timerText;
    Client::CanvasElements::FeatureTypeDropdown featureType;

    const std::string& FeatureType() const { return featureType.FeatureType(); }
    void Initialize(std::shared_ptr<IFeatureTimer> timer);
    // The seconds the label counts from; never below 0.
    std::int64_t GetSecondsLeft();
    void UpdateText();
    const std::shared_ptr<IFeatureTimer>& Timer() const { return featureTimer_; }
    // Counts down from the timer's value now: a feature whose timer changes its end says so.
    void UpdateCache();

protected:
    void Update() override { UpdateText(); }

private:
    std::shared_ptr<IFeatureTimer> featureTimer_;
    // In 64 bits, so a timer's extreme answer minus the time elapsed cannot wrap.
    std::int64_t lastSecondsLeft_ = std::numeric_limits<std::int32_t>::min();
    std::int64_t secondsToEnd_ = std::numeric_limits<std::int32_t>::min();
    System::DateTime cachedAt_;
};

class FeatureTimerWidgetLifecycleHandler final
    : public KorvaneModules::ComponentLifecycle::ComponentLifecycleHandler<FeatureTimerWidget> {
public:
    explicit FeatureTimerWidgetLifecycleHandler(std::shared_ptr<IFeatureTimerRegistry> featureTimerRegistry)
        : ComponentLifecycleHandler(InitializationTiming::Creation),
          featureTimerRegistry_(std::move(featureTimerRegistry)) {}
    void InitializeComponent(FeatureTimerWidget* widget) override;
    void TeardownComponent(FeatureTimerWidget* widget) override;
    const std::vector<FeatureTimerWidget*>& CreatedTimers() const { return createdTimers_; }

private:
    std::shared_ptr<IFeatureTimerRegistry> featureTimerRegistry_;
    std::vector<FeatureTimerWidget*> createdTimers_;
};

class FeatureTimerSystemComposer final : public KorvaneModules::SystemComposition::ISystemComposer {
public:
    explicit FeatureTimerSystemComposer(
        std::shared_ptr<KorvaneModules::FeatureManager::IFeatureManager> featureManager);

    std::shared_ptr<IFeatureTimerRegistry> featureTimerRegistry;
    std::shared_ptr<FeatureTimerWidgetLifecycleHandler> widgetLifecycleHandler;
};

void RegisterFeatureTimerTypes(KorvaneModules::ReflectionUtilities::TypeRegistry& registry);

} // namespace Client::FeatureTimer
