#pragma once

#include "core/di/SystemComposition.h"
#include "platform/engine/core/Component.h"
#include "platform/engine/core/Ref.h"

#include <memory>
#include <string>
#include <vector>

namespace Engine {
class Transform;
}
namespace KorvaneModules::ReflectionUtilities {
class TypeRegistry;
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
    virtual void DestroyInstance(FeatureSideButtonInstance* instance) = 0;
};

class IFeatureSideButtonsRegistry {
public:
    virtual ~IFeatureSideButtonsRegistry() = default;
    virtual void Register(std::shared_ptr<IFeatureSideButtonFactory> factory) = 0;
};

class IFeatureSideButtonsRefresher {
public:
    virtual ~IFeatureSideButtonsRefresher() = default;
    // Rebuilds the containers on screen, asking every factory again.
    virtual void RefreshActiveContainers() = 0;
};

// Where a screen puts its side-button container while it shows it.
class IFeatureSideButtonsContainers {
public:
    virtual ~IFeatureSideButtonsContainers() = default;
    // Builds the container's buttons at once.
    virtual void AttachContainer(Engine::Transform* container) = 0;
    virtual void DetachContainer(Engine::Transform* container) = 0;
};

// The containers on screen and the factories of their buttons. A screen attaches its container
// while it shows it; each refresh destroys the buttons there and creates those that can be shown,
// in registration order.
class FeatureSideButtonsContainers final : public IFeatureSideButtonsRegistry,
                                           public IFeatureSideButtonsRefresher,
                                           public IFeatureSideButtonsContainers {
public:
    void Register(std::shared_ptr<IFeatureSideButtonFactory> factory) override;
    void RefreshActiveContainers() override;
    void AttachContainer(Engine::Transform* container) override;
    // Destroys the container's buttons through their factories.
    void DetachContainer(Engine::Transform* container) override;

private:
    struct Shown {
        std::shared_ptr<IFeatureSideButtonFactory> factory;
        Engine::Ref<FeatureSideButtonInstance> instance;
    };
    struct Container {
        Engine::Ref<Engine::Transform> root;
        std::vector<Shown> buttons;
    };
    static void Clear(Container& container);

    std::vector<std::shared_ptr<IFeatureSideButtonFactory>> factories_;
    std::vector<Container> containers_;
};

class FeatureSideButtonsSystem final : public SystemComposition::ISystemComposer {
public:
    FeatureSideButtonsSystem();

    std::shared_ptr<FeatureSideButtonsContainers> featureSideButtonsContainers;
    std::shared_ptr<IFeatureSideButtonsRegistry> featureSideButtonsRegistry;
    std::shared_ptr<IFeatureSideButtonsRefresher> featureSideButtonsRefresher;
    std::shared_ptr<IFeatureSideButtonsContainers> featureSideButtonsContainerHost;
};

void RegisterFeatureSideButtonsTypes(ReflectionUtilities::TypeRegistry& registry);

} // namespace KorvaneModules::FeatureSideButtons
