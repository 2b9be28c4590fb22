#pragma once

#include "base/reflection/Forward.h"
#include "boot/component_lifecycle/ComponentLifecycleHandler.h"
#include "core/di/SystemComposition.h"
#include "liveops/feature_side_buttons/FeatureSideButtonsPriorityConfig.h"
#include "platform/engine/core/Component.h"
#include "platform/engine/core/Forward.h"
#include "platform/engine/core/Ref.h"

#include <cstddef>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace KorvaneModules::Configuration {
class IConfigurationGetterFactory;
}

namespace KorvaneModules::FeatureSideButtons {

// The base component of a home-screen side button.
class FeatureSideButtonInstance : public Engine::ScriptBehaviour {
public:
    FeatureSideButtonInstance() = default;
    FeatureSideButtonInstance(const FeatureSideButtonInstance&) = default;
};

class IFeatureSideButtonFactory {
public:
    virtual ~IFeatureSideButtonFactory() = default;
    virtual std::string Id() = 0;
    virtual bool CanBeShown() = 0;
    virtual FeatureSideButtonInstance* CreateInstance() = 0;
    // The instance may already read as destroyed: its container went first.
    virtual void DestroyInstance(FeatureSideButtonInstance* instance) = 0;
};

// A factory that may show its button in one container before the priority configuration lists it.
class IFeatureSideButtonAllowUnconfigured {
public:
    virtual ~IFeatureSideButtonAllowUnconfigured() = default;
    virtual std::string ContainerId() = 0;
};

// Placed on a view template's UI object: its buttons become its children. The category id names
// the container's entry in the priority configuration.
class FeatureSideButtonContainer final : public ComponentLifecycle::ComponentLifecycleBroadcaster {
public:
    FeatureSideButtonContainer() = default;
    FeatureSideButtonContainer(const FeatureSideButtonContainer& other)
        : ComponentLifecycleBroadcaster(other), categoryId(other.categoryId) {}

    std::string categoryId;
    const std::string& CategoryId() const { return categoryId; }
};

using FactoryPtr = std::shared_ptr<IFeatureSideButtonFactory>;

class IFeatureSideButtonsRegistry {
public:
    virtual ~IFeatureSideButtonsRegistry() = default;
    virtual const std::vector<FactoryPtr>& Factories() const = 0;
    virtual void Register(FactoryPtr factory) = 0;
    virtual void Unregister(const FactoryPtr& factory) = 0;
};

// Factories in registration order; one registered twice is listed twice.
class FeatureSideButtonsRegistry final : public IFeatureSideButtonsRegistry {
public:
    const std::vector<FactoryPtr>& Factories() const override { return factories_; }
    void Register(FactoryPtr factory) override;
    // Removes the first occurrence.
    void Unregister(const FactoryPtr& factory) override;

private:
    std::vector<FactoryPtr> factories_;
};

class IFeatureSideButtonPriority {
public:
    virtual ~IFeatureSideButtonPriority() = default;
    // The factories whose buttons the container shows, in display order.
    virtual std::vector<FactoryPtr> GetFactoriesForContainer(const std::string& containerId) = 0;
};

class FeatureSideButtonPriority final : public IFeatureSideButtonPriority {
public:
    // Logs what of the configuration it cannot honour as written.
    FeatureSideButtonPriority(std::shared_ptr<const FeatureSideButtonsPriorityConfig> config,
                              std::shared_ptr<IFeatureSideButtonsRegistry> registry);
    std::vector<FactoryPtr> GetFactoriesForContainer(const std::string& containerId) override;

private:
    const FeatureSideButtonContainerConfig* FindContainer(const std::string& containerId) const;
    void ReportUnknownPriority(const std::string& containerId, const std::string& id);
    void ReportCut(const std::string& containerId, const std::vector<FactoryPtr>& shown, std::size_t most);

    std::shared_ptr<const FeatureSideButtonsPriorityConfig> config_;
    std::shared_ptr<IFeatureSideButtonsRegistry> registry_;
    std::set<std::string> reportedUnknown_;
    // The buttons that could show but wait for room ("container/id"), said once until they show.
    std::set<std::string> waitingForRoom_;
};

// One shown button and the factory that made it.
struct ActiveFeatureButton {
    std::weak_ptr<FeatureSideButtonInstance> instance;
    FactoryPtr Factory;
    FeatureSideButtonInstance* Instance() const { return instance.lock().get(); }
};

// The shown buttons of one container, in display order, which is also their order among the
// container object's children.
class ContainerButtons {
public:
    explicit ContainerButtons(FeatureSideButtonContainer* container) : container(container) {}

    ActiveFeatureButton& operator[](std::size_t index) { return buttons[index]; }
    const ActiveFeatureButton& operator[](std::size_t index) const { return buttons[index]; }
    std::size_t Count() const { return buttons.size(); }
    // False when the factory made no button.
    bool Create(const FactoryPtr& factory);
    void Destroy(std::size_t index);
    void SetIndex(std::size_t from, std::size_t index);
    // The index of the first button that matches; Count() when none does.
    std::size_t Find(const std::function<bool(const ActiveFeatureButton&)>& predicate) const;

    Engine::Ref<FeatureSideButtonContainer> container;
    std::vector<ActiveFeatureButton> buttons;
};

class IFeatureSideButtonsRefresher {
public:
    virtual ~IFeatureSideButtonsRefresher() = default;
    // Rebuilds the containers on screen, asking every factory again.
    virtual void RefreshActiveContainers() = 0;
};

// For a screen that takes its container off screen and back while the container lives on.
class IFeatureSideButtonsContainers {
public:
    virtual ~IFeatureSideButtonsContainers() = default;
    // The transform's container builds its buttons, unless it shows them already.
    virtual void AttachContainer(Engine::Transform* container) = 0;
    virtual void DetachContainer(Engine::Transform* container) = 0;
};

// Keeps the buttons of every live container as the priority says.
class FeatureSideButtonController final : public IFeatureSideButtonsRefresher,
                                          public IFeatureSideButtonsContainers {
public:
    explicit FeatureSideButtonController(std::shared_ptr<IFeatureSideButtonPriority> priority)
        : priority_(std::move(priority)) {}

    void AddContainer(FeatureSideButtonContainer* container);
    void RemoveContainer(FeatureSideButtonContainer* container);
    // Buttons that stay keep their objects; only their order changes.
    void RefreshActiveContainers() override;
    void AttachContainer(Engine::Transform* container) override;
    void DetachContainer(Engine::Transform* container) override;

    const ContainerButtons* ButtonsOf(const FeatureSideButtonContainer* container) const;

private:
    ContainerButtons& ButtonsFor(FeatureSideButtonContainer* container);
    bool IsKnown(const FeatureSideButtonContainer* container) const;
    void Refresh(FeatureSideButtonContainer& container);

    std::shared_ptr<IFeatureSideButtonPriority> priority_;
    std::vector<Engine::Ref<FeatureSideButtonContainer>> containers_;
    std::map<const FeatureSideButtonContainer*, ContainerButtons> containerButtons_;
};

class FeatureSideButtonContainerLifecycleHandler final
    : public ComponentLifecycle::ComponentLifecycleHandler<FeatureSideButtonContainer> {
public:
    explicit FeatureSideButtonContainerLifecycleHandler(
        std::shared_ptr<FeatureSideButtonController> controller)
        : ComponentLifecycleHandler(InitializationTiming::Creation), controller_(std::move(controller)) {}
    void InitializeComponent(FeatureSideButtonContainer* container) override;
    void TeardownComponent(FeatureSideButtonContainer* container) override;

private:
    std::shared_ptr<FeatureSideButtonController> controller_;
};

// Reads "FeatureSideButtonsPriority" once: the record in force at composition holds for the run.
class FeatureSideButtonsSystem final : public SystemComposition::ISystemComposer {
public:
    explicit FeatureSideButtonsSystem(
        const std::shared_ptr<Configuration::IConfigurationGetterFactory>& configurationGetterFactory);
    // Over a record of the caller's.
    explicit FeatureSideButtonsSystem(std::shared_ptr<const FeatureSideButtonsPriorityConfig> config);

    std::shared_ptr<IFeatureSideButtonsRegistry> registry;
    std::shared_ptr<IFeatureSideButtonsRefresher> refresher;
    std::shared_ptr<IFeatureSideButtonsContainers> containerHost;
    std::shared_ptr<FeatureSideButtonController> controller;

private:
    std::shared_ptr<FeatureSideButtonContainerLifecycleHandler> lifecycleHandler_;
};

void RegisterFeatureSideButtonsTypes(ReflectionUtilities::TypeRegistry& registry);

} // namespace KorvaneModules::FeatureSideButtons
